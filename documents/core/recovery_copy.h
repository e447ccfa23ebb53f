#pragma once
// The recovery copy of a modified document: what it holds and when it is due. The copy keeps the text of a
// document that has not been saved so that a crash or a forced end of the Windows session loses at most the edits
// of the last idle period; the next start offers it back.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::documents {

// The idle time after the last edit before the copy is written.
inline constexpr std::chrono::seconds kRecoveryIdleDelay{30};

// A document as the copy keeps it: the path of its file in UTF-8 (empty for an untitled document) and its bytes.
struct RecoveredDocument {
    std::string path;
    std::string bytes;
    bool operator==(const RecoveredDocument&) const = default;
};

// The copy's content: a first line that identifies it, a line with the path, then the document's bytes as they are.
std::string RecoveryCopyText(const RecoveredDocument& document);
// None for a text that is no recovery copy (another file, one cut short before its path line).
std::optional<RecoveredDocument> ParseRecoveryCopy(std::string_view text);

// When the copy is due. An edit makes it stale; it is written once the document has been idle for the delay and
// is still modified; a save, or a document replaced or closed, makes it unneeded.
class RecoverySchedule {
public:
    using Clock = std::chrono::steady_clock;

    void TextChanged(Clock::time_point now) {
        stale_ = true;
        lastEdit_ = now;
    }
    // True when the copy should be written now.
    bool Due(Clock::time_point now, bool modified) const {
        return modified && stale_ && now - lastEdit_ >= kRecoveryIdleDelay;
    }
    // True when a copy should be written at once, whatever the idle time (the session is ending).
    bool Pending(bool modified) const { return modified && stale_; }
    void Written() { stale_ = false; }
    void Reset() { stale_ = false; }

private:
    bool stale_ = false;
    Clock::time_point lastEdit_{};
};

// A copy left behind by an instance that did not end normally, with the time it was last written.
struct AbandonedCopy {
    std::string name;
    std::uint64_t writeTime = 0;
};
// The copy to offer at start: the most recently written one; none when there is none. The others wait for the next
// starts, one offer at a time, so that no text is dropped unasked.
std::optional<std::size_t> CopyToOffer(const std::vector<AbandonedCopy>& copies);

// The question asked at start; `displayName` is the document's path or the untitled name (UTF-8).
std::string RecoveryQuestion(std::string_view displayName);

}  // namespace quillon::documents
