/*
 * Checks how the choices of the Find and Replace dialogs become search requests. Find and Replace
 * convert the UTF-16 pattern to code page 1252, the form the documents are searched in, and
 * remember which kind of request came last. Repeat relies on that memory to choose the dialog to
 * read, then takes that dialog's present contents. A request is empty when there is nothing that
 * could be searched for. The remaining tests cover the exact conversion and the trimming of a
 * selection.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "documents/core/search_requests.h"

namespace quillon::documents {
namespace {

// The result is filled by position, so this order must follow the fields of DialogChoices. The
// replacement comes last among the parameters only so that it can be left out. Three neighbouring
// bools are easily swapped: they are down, wholeWord, matchCase.
DialogChoices Dialog(std::u16string findWhat,
                     bool down,
                     bool wholeWord,
                     bool matchCase,
                     std::u16string replaceWith = u"") {
    return {std::move(findWhat), std::move(replaceWith), down, wholeWord, matchCase};
}

TEST(SearchRequests, FindTranslatesTheFindDialogsChoices) {
    const struct {
        const char* label;
        // The dialog stores "down" while the options store "backwards", so the flag is inverted on
        // the way: down = false must give backwards = true. Default options therefore stand for a
        // forward search.
        DialogChoices dialog;
        search::SearchOptions expected;
    } cases[] = {
        {"down only, as both dialogs start", Dialog(u"fin", true, false, false), {}},
        {"up", Dialog(u"fin", false, false, false), {.backwards = true}},
        {"whole word", Dialog(u"fin", true, true, false), {.wholeWord = true}},
        {"match case upwards", Dialog(u"fin", false, false, true), {.matchCase = true, .backwards = true}},
    };
    for (const auto& c : cases) {
        // A new object for each row, so that LastKind can only come from this row's Find.
        SearchRequests requests;
        const auto request = requests.Find(c.dialog);
        ASSERT_TRUE(request) << c.label;
        EXPECT_EQ(request->action, SearchAction::kFind) << c.label;
        EXPECT_EQ(request->pattern, "fin") << c.label;
        EXPECT_EQ(request->options.backwards, c.expected.backwards) << c.label;
        EXPECT_EQ(request->options.wholeWord, c.expected.wholeWord) << c.label;
        EXPECT_EQ(request->options.matchCase, c.expected.matchCase) << c.label;
        EXPECT_EQ(requests.LastKind(), LastSearchKind::kFind) << c.label;
    }
}

TEST(SearchRequests, ReplaceAlwaysGoesForwardWithItsOwnBoxes) {
    SearchRequests requests;
    // The Replace dialog has no direction: a stale "up" in its choices must not turn the replacement backwards.
    const auto request = requests.Replace(Dialog(u"\u00E9t\u00E9", false, true, true, u"hiver \u20AC"), true);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->action, SearchAction::kReplaceAll);
    EXPECT_EQ(request->pattern, "\xE9t\xE9");
    // The replacement is converted like the pattern: the euro sign, U+20AC, is the single byte
    // 0x80 in code page 1252.
    EXPECT_EQ(request->replacement, "hiver \x80");
    EXPECT_FALSE(request->options.backwards);
    EXPECT_TRUE(request->options.wholeWord);
    EXPECT_TRUE(request->options.matchCase);
    // LastKind does not tell one replacement from all of them, so Repeat needs that difference
    // remembered separately.
    EXPECT_EQ(requests.LastKind(), LastSearchKind::kReplace);
}

TEST(SearchRequests, RepeatFollowsTheLastRequestWithTheDialogsCurrentChoices) {
    // The two dialogs differ in every choice and in their texts, so a request built from the wrong
    // one shows up at once.
    const DialogChoices findDialog = Dialog(u"goto", false, true, false);
    const DialogChoices replaceDialog = Dialog(u"echo", true, false, true, u"@echo");

    // This object is shared by all the rows below; each row's first request must replace the kind
    // left by the row before.
    SearchRequests requests;
    EXPECT_EQ(requests.LastKind(), LastSearchKind::kNone);
    EXPECT_FALSE(requests.Repeat(findDialog, replaceDialog)) << "before any search F3 has nothing to repeat";

    const struct {
        const char* label;
        SearchAction last;
        SearchAction repeated;
        std::string_view pattern;
    } cases[] = {
        {"find", SearchAction::kFind, SearchAction::kFind, "goto"},
        {"replace", SearchAction::kReplace, SearchAction::kReplace, "echo"},
        {"replace all stays replace all", SearchAction::kReplaceAll, SearchAction::kReplaceAll, "echo"},
    };
    for (const auto& c : cases) {
        if (c.last == SearchAction::kFind)
            requests.Find(Dialog(u"old text", true, false, false));
        else
            requests.Replace(Dialog(u"old text", true, false, false), c.last == SearchAction::kReplaceAll);
        // Asked twice, because a repeat must leave the remembered kind as it was for the next F3.
        for (int time = 0; time < 2; ++time) {
            const auto repeated = requests.Repeat(findDialog, replaceDialog);
            ASSERT_TRUE(repeated) << c.label;
            EXPECT_EQ(repeated->action, c.repeated) << c.label;
            EXPECT_EQ(repeated->pattern, c.pattern) << c.label << ": the dialog's current text, not the old one";
        }
    }
}

TEST(SearchRequests, RepeatedFindUsesTheFindDialogsDirection) {
    SearchRequests requests;
    requests.Find(Dialog(u"goto", true, false, false));
    // Every option comes from the first dialog: up and match case are taken over, while the whole
    // word box ticked in the Replace dialog must not leak in.
    const auto repeated = requests.Repeat(Dialog(u"goto", false, false, true), Dialog(u"x", true, true, false));
    ASSERT_TRUE(repeated);
    EXPECT_TRUE(repeated->options.backwards);
    EXPECT_TRUE(repeated->options.matchCase);
    EXPECT_FALSE(repeated->options.wholeWord);
}

TEST(SearchRequests, TextsNoDocumentCanHoldFindNothingButStillCount) {
    const std::u16string outside = u"\u0151";  // "ő": its best fit "o" would find every "o"
    SearchRequests requests;
    // No request comes back, yet the kind is remembered. F3 afterwards still reads the Find
    // dialog, whose text may have been corrected by then.
    EXPECT_FALSE(requests.Find(Dialog(outside, true, false, false)));
    EXPECT_EQ(requests.LastKind(), LastSearchKind::kFind);
    // An empty pattern gives no request either, even with a replacement filled in.
    EXPECT_FALSE(requests.Replace(Dialog(u"", true, false, false, u"x"), false));
    EXPECT_EQ(requests.LastKind(), LastSearchKind::kReplace);
}

TEST(ExactCp1252, KeepsOnlyTextsTheCodePageHolds) {
    // An empty text is a valid exact result and must differ from nullopt, which reports a
    // character that does not fit. U+0081 has no character assigned in the code page but keeps its
    // own byte, so a document containing it can still be searched.
    const struct {
        const char* label;
        std::u16string text;
        std::optional<std::string> expected;
    } cases[] = {
        {"ASCII", u"goto :fin", "goto :fin"},
        {"French letters and ligatures", u"\u00E9\u00C9\u0153\u0152", "\xE9\xC9\x9C\x8C"},
        {"euro and typographic quotes", u"\u20AC\u2019", "\x80\x92"},
        {"a byte the code page leaves undefined round-trips", u"\u0081", "\x81"},
        {"letter with only a best fit", u"a\u0151", std::nullopt},
        {"character outside the BMP", u"\U0001F600", std::nullopt},
        {"empty", u"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExactCp1252(c.text), c.expected) << c.label;
}

TEST(TrimmedSelection, DropsTheBlanksAroundOnly) {
    // Only the ends are trimmed. Letters such as \xE9 are negative where char is signed, so a test
    // for "not above a space" would wrongly strip them.
    const struct {
        const char* label;
        std::string_view selection;
        std::string_view expected;
    } cases[] = {
        {"spaces around", "  goto fin  ", "goto fin"},
        {"tabs and a line break", "\tgoto fin\r\n", "goto fin"},
        {"inner blanks kept", "echo  off", "echo  off"},
        {"accented letters are not blanks", "\xE9t\xE9 ", "\xE9t\xE9"},
        {"only blanks", " \t \r\n", ""},
        {"nothing selected", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimmedSelection(c.selection), c.expected) << c.label;
}

}  // namespace
}  // namespace quillon::documents
