/*
 * Keeps the list free of repeats and within its capacity, and carries it to and from INI text.
 * Reading splits the text into lines, finds the section's range, looks up the keys inside it and
 * rebuilds the list through Add, so stored repeats collapse. Writing uses the same helpers to find
 * what to replace, delete or append, then joins the lines again. The lines are views, so the text
 * behind them must stay alive while they are used.
 */
#include "documents/core/recent_files.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "core/encoding/utf.h"

namespace quillon::documents {
namespace {

// The upper-case form the file system compares with, for the scripts a French user's paths are written in.
char16_t FoldCase(char16_t c) {
    if (c >= u'a' && c <= u'z')
        return static_cast<char16_t>(c - 0x20);
    // Lower case lies 0x20 above upper case here, as 0xE9 to 0xC9; 0xF7 is the division sign,
    // which has no case.
    if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7)
        return static_cast<char16_t>(c - 0x20);
    // The capital of this letter lies outside Latin-1, so the subtraction above cannot reach it.
    if (c == 0x00FF)
        return 0x0178;
    // Pairs with the capital on the even code: 0x0101 folds to 0x0100. The ranges stop short of
    // 0x0138 and 0x0149, after which the parity changes.
    const bool evenIsUpper = (c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177);
    if (evenIsUpper && c % 2 == 1)
        return static_cast<char16_t>(c - 1);
    // Here the capital is on the odd code: 0x013A folds to 0x0139.
    const bool oddIsUpper = (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
    if (oddIsUpper && c % 2 == 0)
        return static_cast<char16_t>(c - 1);
    return c;
}

// Profile files are ANSI, and their section and key names compare ignoring ASCII case.
bool SameAsciiName(std::string_view left, std::string_view right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c; };
        return lower(a) == lower(b);
    });
}

std::string_view Trim(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// CR, LF and CR LF each end a line, and a final line break adds no empty line: "a\r\n\r\nb\r\n"
// gives "a", "" and "b".
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// The name of a section header line "[name]", or nothing for another line.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const std::size_t close = line.find(']');
    // The name starts at index 1, so its length is close - 1: in "[ab]" the bracket is at 3 and
    // the length is 2. Without a closing bracket the rest of the line is the name.
    return Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    std::string_view value = Trim(line.substr(equals + 1));
    // The size test keeps a value that is a single quote character from counting as its own pair,
    // which would make size - 2 wrap around.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return KeyLine{Trim(line.substr(0, equals)), value};
}

std::string RecentKeyName(std::size_t position) {
    return "MRU" + std::to_string(position);
}

// Where the recent-files section lies among the lines: its header and the line after its last line.
struct SectionRange {
    std::size_t header;
    std::size_t end;
};

// Takes the first section with the name; its range stops before the next header of any name, or at
// the end of the text.
std::optional<SectionRange> FindRecentSection(const std::vector<std::string_view>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i]);
        if (!name || !SameAsciiName(*name, kRecentFilesSection))
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end]))
            ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

// The line of the first key with this name in the section.
std::optional<std::size_t> FindKey(const std::vector<std::string_view>& lines,
                                   SectionRange section,
                                   std::string_view key) {
    for (std::size_t i = section.header + 1; i < section.end; ++i) {
        const auto keyLine = ParseKeyLine(lines[i]);
        if (keyLine && SameAsciiName(keyLine->key, key))
            return i;
    }
    return std::nullopt;
}

}  // namespace

bool SameFileName(std::u16string_view left, std::u16string_view right) {
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](char16_t a, char16_t b) { return FoldCase(a) == FoldCase(b); });
}

void RecentFiles::Add(std::u16string_view path) {
    // Removing first keeps the list free of repeats, and the new spelling of the path replaces the
    // old one.
    Remove(path);
    paths_.insert(paths_.begin(), std::u16string(path));
    if (paths_.size() > kRecentFilesCapacity)
        paths_.resize(kRecentFilesCapacity);
}

bool RecentFiles::Remove(std::u16string_view path) {
    const auto found =
        std::find_if(paths_.begin(), paths_.end(), [path](const std::u16string& p) { return SameFileName(p, path); });
    if (found == paths_.end())
        return false;
    paths_.erase(found);
    return true;
}

std::vector<std::u16string> RecentFiles::MenuCaptions(const FileTitleFunction& fileTitle) const {
    std::vector<std::u16string> captions;
    captions.reserve(paths_.size());
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        std::u16string caption = u"&";
        // One digit is enough because the capacity is 4: the items run from '1' to '4'. A title
        // "R&D.bat" in first place becomes "&1 R&&D.bat".
        caption += static_cast<char16_t>(u'1' + i);
        caption += u' ';
        for (const char16_t c : fileTitle(paths_[i])) {
            if (c == u'&')
                caption += u'&';
            caption += c;
        }
        captions.push_back(std::move(caption));
    }
    return captions;
}

RecentFiles ReadRecentFilesIni(std::string_view iniText) {
    const std::vector<std::string_view> lines = SplitLines(iniText);
    RecentFiles recentFiles;
    const auto section = FindRecentSection(lines);
    if (!section)
        return recentFiles;
    // Read MRU1 first so that it ends on top: each Add puts its path first, so add from the last position down.
    std::vector<std::u16string> paths;
    for (std::size_t position = 1; position <= kRecentFilesCapacity; ++position) {
        const auto line = FindKey(lines, *section, RecentKeyName(position));
        if (!line)
            continue;
        const std::string_view value = ParseKeyLine(lines[*line])->value;
        if (!value.empty())
            paths.push_back(encoding::Cp1252ToUtf16(value));
    }
    // When two keys hold the same path the lower number wins: A, B, a in MRU1 to MRU3 are added as
    // a, B, A and leave A, B.
    for (auto path = paths.rbegin(); path != paths.rend(); ++path)
        recentFiles.Add(*path);
    return recentFiles;
}

// Works on line indexes: a key that exists is overwritten in place, a surplus one is marked
// deleted, and a new one is held aside until the output is joined. With two paths and a file
// holding MRU1 and MRU3, MRU1 is replaced, MRU2 appended and MRU3 dropped.
std::string WriteRecentFilesIni(std::string_view iniText, const RecentFiles& recentFiles) {
    std::vector<std::string_view> lines = SplitLines(iniText);
    const std::vector<std::u16string>& paths = recentFiles.Paths();
    std::deque<std::string> written;  // owns the text of the lines written below; growing it moves none

    auto section = FindRecentSection(lines);
    if (!section) {
        if (paths.empty())
            return std::string(iniText);  // deleting keys of a missing section changes nothing
        written.push_back("[" + std::string(kRecentFilesSection) + "]");
        lines.push_back(written.back());
        section = SectionRange{lines.size() - 1, lines.size()};
    }

    // Sized after a missing header has been added, so it covers that line too. No line is inserted
    // or erased from here on, which keeps the indexes in the section range and in firstLines
    // valid.
    std::vector<bool> deleted(lines.size(), false);
    std::vector<std::string_view> appended;
    std::optional<std::size_t> firstLines[kRecentFilesCapacity];
    for (std::size_t position = 1; position <= kRecentFilesCapacity; ++position) {
        const std::string key = RecentKeyName(position);
        const auto line = FindKey(lines, *section, key);
        firstLines[position - 1] = line;
        if (position > paths.size()) {
            if (line)
                deleted[*line] = true;
            continue;
        }
        // The views stored below point into this string, so it has to live in the deque until the
        // result is built.
        written.push_back(key + "=" + encoding::Utf16ToCp1252(paths[position - 1]));
        if (line)
            lines[*line] = written.back();
        else
            appended.push_back(written.back());
    }
    // A key repeated further down would come back as soon as its first line is deleted: only the first one stays.
    for (std::size_t i = section->header + 1; i < section->end; ++i) {
        // Lines overwritten above still parse to the same key. The strict comparison with the
        // first index spares the first line itself, and a line without '=' skips the inner loop.
        const auto keyLine = ParseKeyLine(lines[i]);
        for (std::size_t position = 1; keyLine && position <= kRecentFilesCapacity; ++position) {
            if (firstLines[position - 1] && *firstLines[position - 1] < i &&
                SameAsciiName(keyLine->key, RecentKeyName(position)))
                deleted[i] = true;
        }
    }

    // New keys go after the section's last non-blank line, before the blank lines that separate it from the next.
    std::size_t insertAt = section->end;
    // Stopping at header + 1 keeps new keys below the header even when the section holds nothing
    // but blank lines.
    while (insertAt > section->header + 1 && Trim(lines[insertAt - 1]).empty())
        --insertAt;

    std::string result;
    result.reserve(iniText.size() + 64 * kRecentFilesCapacity);
    const auto appendLine = [&result](std::string_view line) {
        result += line;
        result += "\r\n";
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == insertAt)
            std::for_each(appended.begin(), appended.end(), appendLine);
        if (!deleted[i])
            appendLine(lines[i]);
    }
    // When the insertion point is past the last line the loop above never meets it, so the new
    // keys are written here.
    if (insertAt == lines.size())
        std::for_each(appended.begin(), appended.end(), appendLine);
    return result;
}

}  // namespace quillon::documents
