/*
 * Builds a trie of byte strings and links its states so that a text can be scanned without ever
 * stepping back. AddPattern grows the trie one state per new byte, with the root's children in a
 * flat array and the deeper edges in a hash table. Build then fills in the fail and output links
 * that the scan follows, so it has to run after the patterns are in and before the first scan.
 * FindPattern walks the trie edges alone and needs no links.
 */
#include "analysis/core/substring_automaton.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace quillon::analysis {
namespace {

// Cannot collide with a real key: a state number is not negative, so a key fills at most 39 bits.
constexpr std::uint64_t kEmptyKey = ~std::uint64_t{0};

}  // namespace

std::int32_t SubstringAutomaton::EdgeTable::Find(std::int32_t state, unsigned char byte) const {
    if (keys_.empty())
        return -1;
    const std::uint64_t key = Key(state, byte);
    // Linear probing, wrapped by a mask, so the capacity must be a power of two. The loop ends
    // because Insert keeps at least half of the slots empty.
    for (std::size_t slot = Slot(key);; slot = (slot + 1) & (keys_.size() - 1)) {
        if (keys_[slot] == key)
            return children_[slot];
        if (keys_[slot] == kEmptyKey)
            return -1;
    }
}

// The edge must not exist yet, as duplicates are not looked for; AddPattern inserts only after
// Child has found nothing.
void SubstringAutomaton::EdgeTable::Insert(std::int32_t state, unsigned char byte, std::int32_t child) {
    if ((size_ + 1) * 2 > keys_.size())
        Grow();
    const std::uint64_t key = Key(state, byte);
    std::size_t slot = Slot(key);
    while (keys_[slot] != kEmptyKey)
        slot = (slot + 1) & (keys_.size() - 1);
    keys_[slot] = key;
    children_[slot] = child;
    ++size_;
}

std::size_t SubstringAutomaton::EdgeTable::Slot(std::uint64_t key) const {
    // Fibonacci hashing: consecutive state numbers spread over the whole table.
    const std::uint64_t mixed = key * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mixed >> 32) & (keys_.size() - 1);
}

void SubstringAutomaton::EdgeTable::Grow() {
    std::vector<std::uint64_t> oldKeys = std::move(keys_);
    std::vector<std::int32_t> oldChildren = std::move(children_);
    const std::size_t capacity = oldKeys.empty() ? 64 : oldKeys.size() * 2;
    keys_.assign(capacity, kEmptyKey);
    children_.assign(capacity, -1);
    // Insert counts the entries again as they are placed anew, since a slot depends on the
    // capacity. It cannot call Grow from here, because the old entries fill at most a quarter of
    // the new table.
    size_ = 0;
    for (std::size_t i = 0; i < oldKeys.size(); ++i) {
        if (oldKeys[i] != kEmptyKey)
            Insert(static_cast<std::int32_t>(oldKeys[i] >> 8), static_cast<unsigned char>(oldKeys[i] & 0xFF),
                   oldChildren[i]);
    }
}

SubstringAutomaton::SubstringAutomaton() : states_(1), rootChildren_(256, -1) {}

// Shared prefixes share states: "he" and then "hers" make states 1 and 2, then 3 and 4, with id 0
// on state 2 and id 1 on state 4.
std::int32_t SubstringAutomaton::AddPattern(std::string_view pattern) {
    assert(!pattern.empty());
    std::int32_t state = 0;
    for (const char c : pattern) {
        const auto byte = static_cast<unsigned char>(c);
        std::int32_t child = Child(state, byte);
        if (child < 0) {
            child = static_cast<std::int32_t>(states_.size());
            states_.push_back(State{state, states_[state].depth + 1, 0, -1, -1, byte});
            if (state == 0)
                rootChildren_[byte] = child;
            else
                edges_.Insert(state, byte, child);
        }
        state = child;
    }
    if (states_[state].patternId < 0)
        states_[state].patternId = patternCount_++;
    return states_[state].patternId;
}

std::int32_t SubstringAutomaton::FindPattern(std::string_view pattern) const {
    std::int32_t state = 0;
    for (const char c : pattern) {
        state = Child(state, static_cast<unsigned char>(c));
        if (state < 0)
            return -1;
    }
    // A mere prefix of a pattern ends on a state whose patternId is -1, and an empty text stays at
    // the root.
    return state > 0 ? states_[state].patternId : -1;
}

void SubstringAutomaton::Build() {
    // States in order of depth (a counting sort), so that a state's fail link is known before its children's.
    std::int32_t maxDepth = 0;
    for (const State& state : states_)
        maxDepth = std::max(maxDepth, state.depth);
    // Counts are stored one place up, so that the running sum turns them into start positions:
    // depths 0, 1, 1, 2 give 0, 1, 2, 1 and then 0, 1, 3, 4.
    std::vector<std::int32_t> depthStart(static_cast<std::size_t>(maxDepth) + 2, 0);
    for (const State& state : states_)
        ++depthStart[static_cast<std::size_t>(state.depth) + 1];
    for (std::size_t d = 1; d < depthStart.size(); ++d)
        depthStart[d] += depthStart[d - 1];
    std::vector<std::int32_t> byDepth(states_.size());
    for (std::size_t s = 0; s < states_.size(); ++s)
        byDepth[static_cast<std::size_t>(depthStart[static_cast<std::size_t>(states_[s].depth)]++)] =
            static_cast<std::int32_t>(s);

    for (const std::int32_t s : byDepth) {
        State& state = states_[s];
        // A lookup from the root would find a depth-1 state itself, and a state that fails to
        // itself would trap Next in an endless loop.
        if (state.depth <= 1) {
            state.fail = 0;
            continue;
        }
        // With "she" and "he", the parent "sh" fails to "h", whose child by "e" is "he", so "she"
        // fails to "he".
        std::int32_t candidate = states_[state.parent].fail;
        std::int32_t target = Child(candidate, state.byte);
        while (target < 0 && candidate != 0) {
            candidate = states_[candidate].fail;
            target = Child(candidate, state.byte);
        }
        state.fail = target >= 0 ? target : 0;
        const State& fail = states_[state.fail];
        // The fail state is shallower, so its own output link is already final.
        state.outputLink = fail.patternId >= 0 ? state.fail : fail.outputLink;
    }
}

}  // namespace quillon::analysis
