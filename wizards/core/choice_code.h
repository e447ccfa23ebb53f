#pragma once
// The keyboard input wizard's code: a CHOICE line, one jump per answer key (highest exit level first, since a test
// of an exit level holds for every level at or above it), one labelled block per key, and the common end.

#include <string>

namespace quillon::wizards {

struct ChoiceChoices {
    std::string prompt;  // console bytes, as typed (accents already replaced)
    std::string keys;    // one byte per answer key, no separators
    bool hideKeys = false;
    bool caseSensitive = false;
    bool timeout = false;
    std::string defaultKey;  // with the timeout only
    std::string delay;       // as typed, unchecked
};

enum class ChoiceProblem {
    kNone,
    kGeneralIncomplete,   // no keys
    kAdvancedIncomplete,  // the timeout without its key or delay
    kDefaultNotAKey,      // the timeout's key is none of the answer keys (case-sensitive)
};

// The first problem found, in the order the user is told of them.
ChoiceProblem CheckChoice(const ChoiceChoices& choices);

// The code with CR LF between lines and none after the last. For choices CheckChoice accepts.
std::string ChoiceCode(const ChoiceChoices& choices);

}  // namespace quillon::wizards
