// The link label's markup on any text and any width. Parsing: the runs' text is the markup without its tags, read
// the plain way (each "<" up to the first ">" after it); a break run per <br>; runs of one style and link merged;
// each link's text is that of its runs. Layout: fragments placed left to right on growing lines, none but a line's
// first wider than the line is left, and LinkAt finds each fragment's link.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/link_markup.h"

namespace {

using namespace quillon::ui;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

bool IsTagName(std::u16string_view name, bool& isBreak) {
    if (!name.empty() && name.front() == u'/')
        name.remove_prefix(1);
    std::u16string lower(name);
    for (char16_t& c : lower) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 0x20);
    }
    isBreak = lower == u"br" || lower == u"br/";
    return isBreak || lower == u"b" || lower == u"i" || lower == u"u" || lower == u"link";
}

// The markup's text without its tags, and its number of breaks.
std::u16string PlainText(std::u16string_view markup, std::size_t& breaks) {
    std::u16string text;
    breaks = 0;
    for (std::size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] == u'<') {
            const std::size_t close = markup.find(u'>', i);
            bool isBreak = false;
            if (close != std::u16string_view::npos && IsTagName(markup.substr(i + 1, close - i - 1), isBreak)) {
                breaks += isBreak ? 1 : 0;
                i = close;
                continue;
            }
        }
        text += markup[i];
    }
    return text;
}

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

std::u16string WithoutSpaces(std::u16string_view text) {
    std::u16string out;
    for (const char16_t c : text) {
        if (!IsSpace(c))
            out += c;
    }
    return out;
}

int Width(std::u16string_view text, const TextStyle& style) {
    int width = 0;
    for (const char16_t c : text)
        width += (1 + c % 13) * (style.bold ? 2 : 1);
    return width;
}

void CheckParse(std::u16string_view markup, const ParsedMarkup& parsed) {
    std::size_t breaks = 0;
    const std::u16string plain = PlainText(markup, breaks);
    std::u16string text;
    std::size_t breakRuns = 0;
    std::vector<std::u16string> linkTexts(parsed.linkTexts.size());
    for (std::size_t i = 0; i < parsed.runs.size(); ++i) {
        const MarkupRun& run = parsed.runs[i];
        Check(run.link >= -1 && run.link < static_cast<int>(parsed.linkTexts.size()));
        if (run.lineBreak) {
            Check(run.text.empty() && run.link == -1);
            ++breakRuns;
            continue;
        }
        Check(!run.text.empty());
        if (i > 0 && !parsed.runs[i - 1].lineBreak)
            Check(!(parsed.runs[i - 1].style == run.style && parsed.runs[i - 1].link == run.link));
        text += run.text;
        if (run.link >= 0)
            linkTexts[static_cast<std::size_t>(run.link)] += run.text;
    }
    Check(text == plain);
    Check(breakRuns == breaks);
    Check(linkTexts == parsed.linkTexts);
}

void CheckLayout(const ParsedMarkup& parsed, int maxWidth) {
    const MarkupLayout layout = LayoutMarkup(parsed, maxWidth, Width);
    std::u16string runText;
    for (const MarkupRun& run : parsed.runs)
        runText += run.text;
    std::u16string placed;
    const int lineWidth = std::max(1, maxWidth);
    for (std::size_t i = 0; i < layout.fragments.size(); ++i) {
        const PlacedFragment& fragment = layout.fragments[i];
        Check(!fragment.text.empty());
        Check(fragment.width == Width(fragment.text, fragment.style));
        if (i > 0) {
            const PlacedFragment& previous = layout.fragments[i - 1];
            Check(fragment.line >= previous.line);
            Check(fragment.line == previous.line ? fragment.x == previous.x + previous.width : fragment.x == 0);
        } else {
            Check(fragment.x == 0);
        }
        if (fragment.text != u" ")
            Check(fragment.x == 0 || fragment.x + fragment.width <= lineWidth);
        Check(fragment.line < layout.lineCount);
        Check(LinkAt(layout, 10, fragment.x, fragment.line * 10 + 5) == fragment.link);
        placed += fragment.text;
    }
    Check(WithoutSpaces(placed) == WithoutSpaces(runText));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int maxWidth = data[0] | (data[1] & 0x0F) << 8;
    // One unit per byte, so that tags are easy to reach; 0xFF and two more bytes give any unit.
    std::u16string markup;
    for (std::size_t i = 2; i < size; ++i) {
        if (data[i] == 0xFF && i + 2 < size) {
            markup += static_cast<char16_t>(data[i + 1] | data[i + 2] << 8);
            i += 2;
        } else {
            markup += static_cast<char16_t>(data[i]);
        }
    }
    const ParsedMarkup parsed = ParseLinkMarkup(markup);
    CheckParse(markup, parsed);
    CheckLayout(parsed, maxWidth);
    return 0;
}
