#pragma once
// Finds every occurrence of a fixed set of patterns in one pass over a text (Aho-Corasick), so that asking
// "which lines contain which names" costs the length of the lines rather than lines x names.

#include <cstdint>
#include <string_view>
#include <vector>

namespace quillon::analysis {

class SubstringAutomaton {
public:
    SubstringAutomaton();

    // Adds a non-empty pattern before Build(); adding the same pattern again gives the same id. Ids count from 0.
    std::int32_t AddPattern(std::string_view pattern);
    std::int32_t PatternCount() const { return patternCount_; }

    // The id of a pattern added earlier, or -1.
    std::int32_t FindPattern(std::string_view pattern) const;

    // Links every state to its longest proper suffix; call once, after the last AddPattern.
    void Build();

    // Calls onMatch(patternId, lastCharIndex) for each occurrence, by increasing end, and at one end from the
    // longest pattern to the shortest. Each shorter one is a suffix of the one before, so a caller that has seen
    // a pattern already (and therefore its suffixes) returns false to skip the rest of that end.
    template <typename OnMatch>
    void ForEachMatch(std::string_view text, OnMatch&& onMatch) const {
        std::int32_t state = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            state = Next(state, static_cast<unsigned char>(text[i]));
            for (std::int32_t match = states_[state].patternId >= 0 ? state : states_[state].outputLink; match >= 0;
                 match = states_[match].outputLink) {
                if (!onMatch(states_[match].patternId, i))
                    break;
            }
        }
    }

private:
    struct State {
        std::int32_t parent = -1;
        std::int32_t depth = 0;
        std::int32_t fail = 0;
        std::int32_t outputLink = -1;  // nearest state on the fail chain that ends a pattern
        std::int32_t patternId = -1;
        unsigned char byte = 0;
    };

    // Transitions below the root live in one open-addressing table keyed by (state, byte): patterns are few
    // and short next to the texts, and a dense table per state would cost 1 KB each.
    class EdgeTable {
    public:
        std::int32_t Find(std::int32_t state, unsigned char byte) const;
        void Insert(std::int32_t state, unsigned char byte, std::int32_t child);

    private:
        static std::uint64_t Key(std::int32_t state, unsigned char byte) {
            return (static_cast<std::uint64_t>(state) << 8) | byte;
        }
        std::size_t Slot(std::uint64_t key) const;
        void Grow();

        std::vector<std::uint64_t> keys_;
        std::vector<std::int32_t> children_;
        std::size_t size_ = 0;
    };

    std::int32_t Child(std::int32_t state, unsigned char byte) const {
        return state == 0 ? rootChildren_[byte] : edges_.Find(state, byte);
    }

    std::int32_t Next(std::int32_t state, unsigned char byte) const {
        for (;;) {
            const std::int32_t child = Child(state, byte);
            if (child >= 0)
                return child;
            if (state == 0)
                return 0;
            state = states_[state].fail;
        }
    }

    std::vector<State> states_;
    std::vector<std::int32_t> rootChildren_;
    EdgeTable edges_;
    std::int32_t patternCount_ = 0;
};

}  // namespace quillon::analysis
