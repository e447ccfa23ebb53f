// The character conversions: the whole document to the console's characters and back, the accent removal, and the
// replacement of accented letters typed in the editor, switched by its checked command and its setting.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "codegen/conversion_commands.h"
#include "codegen/core/conversion_settings.h"
#include "core/encoding/utf.h"
#include "tests/wine/support/fake_host.h"

namespace quillon::codegen {
namespace {

class ConversionCommandsTest : public ::testing::Test {
protected:
    // The body of the destructor runs before the members go. Since commands is declared after host
    // it is destroyed first, so the window has to be gone by then or it could still pass messages
    // to it.
    ~ConversionCommandsTest() override { host.Destroy(); }

    // A failed assertion in SetUp makes gtest skip the test body, so no test runs on a host that
    // is only half set up.
    void SetUp() override { ASSERT_TRUE(host.Attach(commands)); }

    void Execute(const char* action) { host.actions.Execute(host.actions.CommandIdOf(action)); }
    bool Checked() const { return host.actions.Get("CmdSpecialChr").checked; }
    // A key as the keyboard sends it to the editor.
    void TypeKey(wchar_t character) { ::SendMessageW(host.editor.Handle(), WM_CHAR, character, 0); }

    wine_test::FakeHost host;
    ConversionCommands commands{host};
};

// Every byte value but the line breaks, sixteen to a line.
std::string AllBytes() {
    std::string text;
    // Starts at 1, so byte 0 is left out along with the two line breaks.
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            text += static_cast<char>(b);
        // Breaks follow the bytes 15, 31 and so on up to 239. Leaving out 255 avoids an empty last
        // line, so the text has 16 lines, the first one shorter by the missing bytes 0, 10 and 13.
        if (b % 16 == 15 && b != 255)
            text += "\r\n";
    }
    return text;
}

// The reference the command is compared with. The Buff functions take a length instead of looking
// for a final zero, and each byte gives one byte, so out can have the size of text from the start.
std::string SystemConversion(const std::string& text, bool toOem) {
    std::string out(text.size(), '\0');
    if (toOem)
        ::CharToOemBuffA(text.data(), out.data(), static_cast<DWORD>(text.size()));
    else
        ::OemToCharBuffA(text.data(), out.data(), static_cast<DWORD>(text.size()));
    return out;
}

TEST_F(ConversionCommandsTest, WholeDocumentConversionsGiveWhatTheSystemGivesAsOneUndoStep) {
    // The bytes expected in this file are those of code page 1252, and the system calls follow the
    // code page in force, so another locale would make the comparison meaningless.
    ASSERT_EQ(::GetACP(), 1252u) << "run under LC_ALL=fr_FR.UTF-8";
    const struct {
        const char* action;
        bool toOem;
    } cases[] = {{"WizardANSIToOEM", true}, {"WizardOEMToANSI", false}};
    for (const auto& c : cases) {
        host.editor.LoadText(AllBytes());
        // A place away from the start, so a conversion that reloaded the text and reset the caret
        // would be noticed.
        host.editor.SetCaret(3, 4);
        Execute(c.action);
        EXPECT_EQ(host.editor.Text(), SystemConversion(AllBytes(), c.toOem)) << c.action;
        EXPECT_TRUE(host.editor.IsModified()) << c.action;
        EXPECT_EQ(host.editor.CaretLine(), 3) << c.action;
        EXPECT_EQ(host.editor.CaretColumn(), 4) << c.action;
        // A single undo must bring back all lines and leave the history empty. Converting line by
        // line in separate steps would fail one of the two checks.
        host.editor.Undo();
        EXPECT_EQ(host.editor.Text(), AllBytes()) << c.action;
        EXPECT_FALSE(host.editor.CanUndo()) << c.action << ": one step";
    }
}

TEST_F(ConversionCommandsTest, ConsoleCharactersAndBackGiveTheSameBytes) {
    // These accented letters exist in both code pages, so the way there and back loses nothing.
    // That is not true of every character of page 1252.
    const std::string text = encoding::Utf8ToCp1252("Été\r\necho Voilà");
    host.editor.LoadText(text);
    Execute("WizardANSIToOEM");
    EXPECT_EQ(host.editor.Text(), encoding::Utf8ToCp850("Été\r\necho Voilà"));
    Execute("WizardOEMToANSI");
    EXPECT_EQ(host.editor.Text(), text);
}

TEST_F(ConversionCommandsTest, AccentRemovalKeepsTheWindowsCedillaAndCapitalE) {
    // The removal works on bytes without knowing their code page. Read as Windows text, é, è and à
    // lose their accents while É and ç stay.
    host.editor.LoadText(encoding::Utf8ToCp1252("Élève à l'école\r\nç"));
    Execute("WizardAccents");
    EXPECT_EQ(host.editor.Text(), encoding::Utf8ToCp1252("Éleve a l'ecole\r\nç"));
    EXPECT_TRUE(host.editor.IsModified());

    // The same text in console bytes loses all its accents, É and ç included, because those
    // letters have other byte values there.
    host.editor.LoadText(encoding::Utf8ToCp850("Élève à l'école\r\nç"));
    Execute("WizardAccents");
    EXPECT_EQ(host.editor.Text(), "Eleve a l'ecole\r\nc");
}

TEST_F(ConversionCommandsTest, AnEmptyOrPlainDocumentIsLeftUnmodified) {
    for (const char* text : {"", "echo off"}) {
        for (const char* action : {"WizardANSIToOEM", "WizardOEMToANSI", "WizardAccents"}) {
            // Nothing in either text has a different byte in the other code page, so a command
            // that finds nothing to change must add no undo step and must not mark the document as
            // modified.
            host.editor.LoadText(text);
            Execute(action);
            EXPECT_EQ(host.editor.Text(), text) << action;
            EXPECT_FALSE(host.editor.IsModified()) << action;
            EXPECT_FALSE(host.editor.CanUndo()) << action;
        }
    }
}

TEST_F(ConversionCommandsTest, TypedAccentsBecomeConsoleBytesWhileTheCommandIsChecked) {
    ASSERT_TRUE(Checked()) << "on by default";
    // é becomes 0x82 and È becomes 0xD4, their bytes in code page 850. ô and ë keep their Windows
    // bytes even in an echo line. Lines that are remarks, begun by REM, @rem or ::, are left alone
    // too, but "remarque" merely starts with the same letters and is converted.
    const struct {
        const char* line;  // UTF-8, before the key
        wchar_t key;
        bool checked;
        const char* stored;  // the line's bytes afterwards
    } cases[] = {
        {"", L'é', true, "\x82"},
        {"echo ", L'È', true, "echo \xD4"},
        {"remarque ", L'é', true, "remarque \x82"},
        {"  REM ", L'é', true, "  REM \xE9"},
        {"@rem x", L'é', true, "@rem x\xE9"},
        {":: x", L'à', true, ":: x\xE0"},
        {"echo ", L'ô', true, "echo \xF4"},
        {"echo ", L'ë', true, "echo \xEB"},
        {"", L'é', false, "\xE9"},
        {"echo ", L'à', false, "echo \xE0"},
    };
    for (const auto& c : cases) {
        // The command flips the state, so it runs only when the row wants the other one.
        if (Checked() != c.checked)
            Execute("CmdSpecialChr");
        ASSERT_EQ(Checked(), c.checked);
        host.editor.LoadText(encoding::Utf8ToCp1252(c.line));
        // Columns count from 1, so the place after the last character is the length plus one: 6
        // for "echo ", which has 5 characters.
        host.editor.SetCaret(1, static_cast<int>(host.editor.Document().LineLength(0)) + 1);
        TypeKey(c.key);
        EXPECT_EQ(host.editor.Document().Line(0), c.stored) << c.line << " checked " << c.checked;
    }
    // Text that does not come from the keyboard is never replaced.
    Execute("CmdSpecialChr");
    // The rows end with the command unchecked and the call above switches it on again. With it
    // off, the next check would pass without proving anything.
    ASSERT_TRUE(Checked());
    host.editor.LoadText("");
    host.editor.SetSelText("\xE9");
    EXPECT_EQ(host.editor.Text(), "\xE9");
}

TEST_F(ConversionCommandsTest, TheCheckedStateIsKeptAsAutoReplace) {
    // The command is checked by default, so a stored false shows that LoadSettings really applies
    // the setting.
    host.store.Write(kAutoReplaceSetting, false);
    commands.LoadSettings();
    EXPECT_FALSE(Checked());
    TypeKey(L'é');
    EXPECT_EQ(host.editor.Text(), "\xE9");

    // Switches the replacement back on. Saving must then overwrite the false stored at the start
    // of the test.
    Execute("CmdSpecialChr");
    commands.SaveSettings();
    EXPECT_EQ(host.store.TryRead(kAutoReplaceSetting), true);
}

}  // namespace
}  // namespace quillon::codegen
