/*
 * Checks the default styles for batch text, the names of token kinds and the packing of a colour
 * into an integer. The style tests fix a few exact values and otherwise only ask that colours
 * differ, so the palette may change within those bounds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/syntax/token_styles.h"

namespace quillon::syntax {
namespace {

TEST(DefaultBatchStyles, CommentsGreenVariablesRedKeywordsBold) {
    const TokenStyleTable& styles = DefaultBatchStyles();
    EXPECT_EQ(StyleOf(styles, TokenKind::Comment).foreground, (Rgb{0, 128, 0}));
    EXPECT_EQ(StyleOf(styles, TokenKind::Variable).foreground, (Rgb{255, 0, 0}));
    EXPECT_TRUE(StyleOf(styles, TokenKind::Keyword).bold);
    EXPECT_FALSE(StyleOf(styles, TokenKind::Text).bold);
}

TEST(DefaultBatchStyles, LabelsRedirectionsAndOperatorsStandOut) {
    const TokenStyleTable& styles = DefaultBatchStyles();
    // Seeding the set with the text colour makes each insert compare a kind with plain text and
    // with the kinds before it.
    std::set<std::uint32_t> colours = {StyleOf(styles, TokenKind::Text).foreground.ToColorRef()};
    for (const TokenKind kind : {TokenKind::Label, TokenKind::Redirection, TokenKind::Operator}) {
        const std::uint32_t colour = StyleOf(styles, kind).foreground.ToColorRef();
        EXPECT_TRUE(colours.insert(colour).second)
            << TokenKindName(kind) << " shares its colour 0x" << std::hex << colour << " with another kind";
    }
}

TEST(Rgb, ColorRefIsBlueGreenRed) {
    // Red lands in the low byte: 0x12, 0x34, 0x56 become 0x00563412.
    EXPECT_EQ((Rgb{0x12, 0x34, 0x56}.ToColorRef()), 0x00563412u);
}

TEST(TokenKindName, EveryKindHasItsOwnName) {
    std::set<std::string> names;
    for (std::size_t k = 0; k < kTokenKindCount; ++k) {
        const std::string name(TokenKindName(static_cast<TokenKind>(k)));
        EXPECT_TRUE(names.insert(name).second) << "kind " << k << " repeats the name " << name;
    }
}

}  // namespace
}  // namespace quillon::syntax
