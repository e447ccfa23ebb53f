// Finding piece by piece must answer as the search over the whole gathered text, wherever the pieces end: random
// texts in documents of tiny blocks, with patterns that touch line ends, words at piece edges and line breaks.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/document/document.h"
#include "core/editing/document_search.h"
#include "core/search/find.h"

namespace quillon::editing {
namespace {

std::string RandomText(std::mt19937& random, std::size_t length) {
    static constexpr char kAlphabet[] = "ab AB_\xE9\xC9\r\n\n.";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof(kAlphabet) - 2);
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += kAlphabet[pick(random)];
    return text;
}

TEST(FindInDocument, AnswersAsTheSearchOfTheGatheredText) {
    std::mt19937 random(20261216);
    // The patterns with a break come last: they gather the text, which leaves every block's room at the end.
    const char* patterns[] = {"a", "ab", "b a", "AB", "\xE9", "b.", "_a", "a\r\nb", "\n"};
    for (const std::size_t blockBytes : {4u, 9u, 32u}) {
        for (int round = 0; round < 40; ++round) {
            document::Document pieces(blockBytes);
            document::Document whole;
            const std::string loaded = RandomText(random, 120);
            pieces.Load(loaded);
            whole.Load(loaded);
            // Edits spread the blocks' room about, as typing does.
            for (int edit = 0; edit < 5; ++edit) {
                const std::size_t line = random() % whole.LineCount();
                const std::string typed = RandomText(random, 3);
                pieces.Type(document::Selection::Caret({line, 0}), typed);
                whole.Type(document::Selection::Caret({line, 0}), typed);
            }
            for (const char* pattern : patterns) {
                for (const bool matchCase : {false, true})
                    for (const bool wholeWord : {false, true})
                        for (const bool backwards : {false, true}) {
                            const search::SearchOptions options{matchCase, wholeWord, backwards};
                            const std::size_t from = random() % (whole.Size() + 2);
                            SCOPED_TRACE(::testing::Message()
                                         << "blocks " << blockBytes << ", pattern \"" << pattern << "\" from " << from
                                         << " case " << matchCase << " word " << wholeWord << " back " << backwards);
                            EXPECT_EQ(FindInDocument(pieces, from, pattern, options),
                                      search::Find(whole.View(), from, pattern, options));
                        }
            }
        }
    }
}

}  // namespace
}  // namespace quillon::editing
