#pragma once
// The texts printed above the body of every page: where each sits (line, alignment), in which font, and the
// macros they may hold. The header also has a text form, so that switching header printing off can set the texts
// aside and switching it on again brings the same ones back.

#include <string>
#include <string_view>
#include <vector>

namespace quillon::printing {

struct FontSpec {
    std::string name;  // UTF-8
    int points = 10;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

enum class Alignment { Left, Center, Right };

struct HeaderText {
    std::string text;  // UTF-8, macros unexpanded
    FontSpec font;
    Alignment alignment = Alignment::Left;
    int line = 1;  // from 1

    friend bool operator==(const HeaderText&, const HeaderText&) = default;
};

class PrintHeader {
public:
    void Add(HeaderText text) { texts_.push_back(std::move(text)); }
    void Clear() { texts_.clear(); }
    bool Empty() const { return texts_.empty(); }
    const std::vector<HeaderText>& Texts() const { return texts_; }

    // One text a line; fields apart with tabs, a tab, line break or backslash inside a field escaped.
    std::string ToText() const;
    // Replaces the texts with those of `text`; lines that do not read as a header text are skipped.
    void FromText(std::string_view text);

private:
    std::vector<HeaderText> texts_;
};

inline const FontSpec kHeaderFont{"Arial", 10};

// The three texts a fresh window prints: page count on the right of line 1; title on the left of line 2 and the
// date, time and `webAddress` on its right in small print.
PrintHeader DefaultHeader(std::string_view webAddress);

// Header printing on keeps the texts, or brings back the set-aside ones when there are none; off sets them aside
// in `saved` and empties the header. Off twice keeps what was set aside the first time.
void ApplyHeaderOption(bool printHeader, PrintHeader& header, std::string& saved);

struct MacroValues {
    int pageNumber = 1;
    int pageCount = 1;
    std::string title;  // UTF-8
    std::string date;
    std::string time;
};

// Replaces $PAGENUM$, $PAGECOUNT$, $TITLE$, $DATE$ and $TIME$, whatever their letter case; any other $...$ stays.
std::string ExpandMacros(std::string_view text, const MacroValues& values);

}  // namespace quillon::printing
