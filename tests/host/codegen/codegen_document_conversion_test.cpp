/*
 * Runs whole documents through ConvertDocument with the different byte tables and looks at the
 * text, line marks, modified flag and undo history afterwards. The expected text comes from
 * applying the same table byte by byte to the input, so the tests check the document handling and
 * not the tables' contents. Expected and actual text both hold single-byte characters, never
 * UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "codegen/core/document_conversion.h"
#include "core/encoding/accents.h"
#include "core/encoding/codepages.h"
#include "core/encoding/utf.h"

namespace quillon::codegen {
namespace {

// Every byte value but the two line breaks, sixteen to a line.
std::string AllBytes() {
    std::string text;
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            text += static_cast<char>(b);
        // Breaks follow bytes 15, 31 and so on up to 239: 15 breaks, hence 16 lines. The last line
        // gets none, because Bytewise appends it.
        if (b % 16 == 15 && b != 255)
            text += "\r\n";
    }
    return text;
}

// As the document gives its whole text back: every line followed by its break.
std::string Bytewise(const std::string& text, ByteConversion convert) {
    std::string out;
    // The breaks pass through the table too, so the expectation relies on CR and LF mapping to
    // themselves. The cast keeps bytes from 0x80 up from turning negative where char is signed.
    for (const char c : text)
        out += static_cast<char>(convert(static_cast<unsigned char>(c)));
    return out + "\r\n";
}

// Lets Bytewise also build the expected text after an undo.
unsigned char Unchanged(unsigned char byte) {
    return byte;
}

TEST(ConvertDocument, EveryByteFollowsItsTableAsOneUndoStep) {
    const struct {
        const char* label;
        ByteConversion convert;
    } conversions[] = {
        {"ANSI to OEM", &encoding::Cp1252ToCp850},
        {"OEM to ANSI", &encoding::Cp850ToCp1252},
        {"accent removal", &encoding::RemoveAccent},
    };
    for (const auto& conversion : conversions) {
        document::Document document;
        document.Load(AllBytes());
        document.SetMarks(3, document::kBreakpointMark);
        // Undo must hand back exactly this selection, the one given to the conversion.
        const document::Selection caret = document::Selection::Caret({2, 5});

        ASSERT_TRUE(ConvertDocument(document, conversion.convert, caret)) << conversion.label;
        EXPECT_EQ(document.WholeText(), Bytewise(AllBytes(), conversion.convert)) << conversion.label;
        EXPECT_EQ(document.LineCount(), 16u) << conversion.label;
        EXPECT_TRUE(document.IsModified()) << conversion.label;
        EXPECT_EQ(document.Marks(3), document::kBreakpointMark) << conversion.label << ": the lines stay";

        const auto undone = document.Undo();
        ASSERT_TRUE(undone.has_value()) << conversion.label;
        EXPECT_EQ(*undone, caret) << conversion.label;
        EXPECT_EQ(document.WholeText(), Bytewise(AllBytes(), &Unchanged)) << conversion.label;
        // One Undo has emptied the history, so all 16 lines were changed in one step.
        EXPECT_FALSE(document.CanUndo()) << conversion.label << ": a single step";
    }
}

// The round trip is lossless because both code pages contain every character used here; é, for
// example, goes from 0xE9 to 0x82 and back.
TEST(ConvertDocument, ConsoleAndBackGivesTheSameBytes) {
    document::Document document;
    const std::string text = encoding::Utf8ToCp1252("Été\r\n\r\necho Voilà, ça marche.\r\n");
    document.Load(text);
    ASSERT_TRUE(ConvertDocument(document, &encoding::Cp1252ToCp850, {}));
    EXPECT_EQ(document.Line(0), encoding::Utf8ToCp850("Été"));
    ASSERT_TRUE(ConvertDocument(document, &encoding::Cp850ToCp1252, {}));
    EXPECT_EQ(document.SaveBytes(), text);
    EXPECT_EQ(document.LineCount(), 3u) << "the empty line stays";
}

// An empty text and plain ASCII come out of the table unchanged, so the call returns false and
// must leave no trace in the document.
TEST(ConvertDocument, NothingToChangeMakesNoStep) {
    for (const char* text : {"", "echo off\r\npause"}) {
        document::Document document;
        document.Load(text);
        EXPECT_FALSE(ConvertDocument(document, &encoding::Cp1252ToCp850, {})) << '"' << text << '"';
        EXPECT_FALSE(document.IsModified());
        EXPECT_FALSE(document.CanUndo());
    }
}

}  // namespace
}  // namespace quillon::codegen
