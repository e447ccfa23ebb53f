#include "core/syntax/batch_lexer.h"

#include <array>
#include <string_view>

#include "core/encoding/cp1252_letters.h"
#include "core/syntax/batch_keywords.h"

namespace quillon::syntax {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsWordChar(char c) {
    return encoding::IsCp1252WordChar(static_cast<unsigned char>(c));
}

// Byte classes the lexer asks about for every byte, as one table.
enum ByteClass : unsigned char {
    kPlain = 1,         // never starts a token of its own, so a run of them is text in one piece
    kEndsLabel = 2,     // ends a label name after goto or call
    kPathModifier = 4,  // a %~ modifier: full path, drive, path, name, extension, short name, attributes, time, size
};

constexpr std::array<unsigned char, 256> kByteClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (unsigned c = 0; c < 256; ++c) {
        const auto ch = static_cast<char>(c);
        const bool blank = ch == ' ' || ch == '\t';
        if (!blank && !encoding::IsCp1252WordChar(static_cast<unsigned char>(c)) &&
            std::string_view("%!\"^&|<>()@=:").find(ch) == kNone) {
            classes[c] |= kPlain;
        }
        if (blank || std::string_view("&|<>()\"^%!").find(ch) != kNone)
            classes[c] |= kEndsLabel;
        if (std::string_view("fdpnxsatzFDPNXSATZ").find(ch) != kNone)
            classes[c] |= kPathModifier;
    }
    return classes;
}();

bool HasClass(char c, ByteClass byteClass) {
    return (kByteClasses[static_cast<unsigned char>(c)] & byteClass) != 0;
}

bool IsPlain(char c) {
    return HasClass(c, kPlain);
}

bool IsPathModifier(char c) {
    return HasClass(c, kPathModifier);
}

bool EndsLabelName(char c) {
    return HasClass(c, kEndsLabel);
}

bool EqualsIgnoringCase(std::string_view word, std::string_view lowerCase) {
    if (word.size() != lowerCase.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (encoding::Cp1252ToLower(static_cast<unsigned char>(word[i])) != static_cast<unsigned char>(lowerCase[i]))
            return false;
    }
    return true;
}

bool EndsWithContinuationCaret(std::string_view line) {
    std::size_t carets = 0;
    while (carets < line.size() && line[line.size() - 1 - carets] == '^')
        ++carets;
    return carets % 2 == 1;
}

enum class TargetExpected { None, Goto, Call };

// One pass over one line. Positions are byte offsets into the line.
class LineLexer {
public:
    LineLexer(std::string_view line, LineState atStart, std::vector<Token>& tokens)
        : line_(line), tokens_(tokens), openBlocks_(atStart.openBlocks) {
        tokens_.clear();
        freeText_ = atStart.continuation == Continuation::Text;
        commandStart_ = atStart.continuation == Continuation::None;
    }

    LineState Run(Continuation atStart) {
        if (atStart == Continuation::Comment) {
            CommentToEnd(0);
            return CommentState();
        }
        if (atStart == Continuation::None) {
            std::size_t first = 0;
            while (first < line_.size() && IsBlank(line_[first]))
                ++first;
            if (first < line_.size() && line_[first] == ':') {
                Emit(0, first, TokenKind::Text);
                const bool isComment = first + 1 < line_.size() && line_[first + 1] == ':';
                Emit(first, line_.size() - first, isComment ? TokenKind::Comment : TokenKind::Label);
                return State(Continuation::None);
            }
        }
        while (pos_ < line_.size()) {
            if (LexOne())
                return CommentState();
        }
        if (!endsWithCaret_)
            return State(Continuation::None);
        return State(freeText_ ? Continuation::Text : Continuation::Command);
    }

private:
    LineState State(Continuation continuation) const { return {continuation, static_cast<std::uint8_t>(openBlocks_)}; }

    void Emit(std::size_t start, std::size_t length, TokenKind kind) {
        if (length == 0)
            return;
        if (kind == TokenKind::Text && !tokens_.empty()) {
            Token& last = tokens_.back();
            if (last.kind == TokenKind::Text && last.start + last.length == start) {
                last.length += static_cast<std::uint32_t>(length);
                return;
            }
        }
        tokens_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length), kind});
    }

    // Emits [pos_, end) and moves past it.
    void Take(std::size_t end, TokenKind kind) {
        Emit(pos_, end - pos_, kind);
        pos_ = end;
    }

    void CommentToEnd(std::size_t start) {
        Emit(start, line_.size() - start, TokenKind::Comment);
        pos_ = line_.size();
    }

    // A comment goes on into the next line through a ^ at its end, as any command does.
    LineState CommentState() const {
        return State(EndsWithContinuationCaret(line_) ? Continuation::Comment : Continuation::None);
    }

    // Lexes the token at pos_; true when the rest of the line turned out to be a comment.
    bool LexOne() {
        const char c = line_[pos_];
        if (IsBlank(c)) {
            std::size_t end = pos_ + 1;
            while (end < line_.size() && IsBlank(line_[end]))
                ++end;
            Take(end, TokenKind::Text);
            return false;
        }
        if (expected_ != TargetExpected::None && LexLabelTarget())
            return false;
        expected_ = TargetExpected::None;

        if (c == '%' || c == '!') {
            const Scanned found = c == '%' ? ScanPercent(pos_) : ScanDelayed(pos_);
            Take(found.end, found.kind);
        } else if (c == '"') {
            LexString();
        } else if (c == '^') {
            endsWithCaret_ = pos_ + 1 == line_.size();
            Take(endsWithCaret_ ? pos_ + 1 : pos_ + 2, TokenKind::Escaped);
        } else if (const std::size_t length = RedirectionLength(); length > 0) {
            Take(pos_ + length, TokenKind::Redirection);
            return false;  // "> nul echo x" still has its command ahead
        } else if (c == '&' || c == '|') {
            const bool doubled = pos_ + 1 < line_.size() && line_[pos_ + 1] == c;
            Take(pos_ + (doubled ? 2 : 1), TokenKind::Operator);
            StartCommand();
            return false;
        } else if (c == '@' && commandStart_) {
            Take(pos_ + 1, TokenKind::Symbol);
            return false;
        } else if (c == '(' && !freeText_) {
            Take(pos_ + 1, TokenKind::Operator);
            if (openBlocks_ < LineState::kMaxOpenBlocks)
                ++openBlocks_;
            StartCommand();
            return false;
        } else if (c == ')' && (openBlocks_ > 0 || !freeText_)) {
            Take(pos_ + 1, TokenKind::Operator);
            if (openBlocks_ > 0)
                --openBlocks_;
            freeText_ = false;
        } else if (c == '=' && !freeText_ && pos_ + 1 < line_.size() && line_[pos_ + 1] == '=') {
            Take(pos_ + 2, TokenKind::Operator);
        } else if (IsWordChar(c)) {
            return LexWord();
        } else {
            std::size_t end = pos_ + 1;
            while (end < line_.size() && IsPlain(line_[end]))
                ++end;
            Take(end, TokenKind::Text);
        }
        commandStart_ = false;
        return false;
    }

    void StartCommand() {
        commandStart_ = true;
        freeText_ = false;
        expected_ = TargetExpected::None;
    }

    // After goto any name is a label; after call only a ":name" is (anything else is a program).
    bool LexLabelTarget() {
        const bool colon = line_[pos_] == ':';
        if (EndsLabelName(line_[pos_]) || (expected_ == TargetExpected::Call && !colon))
            return false;
        std::size_t end = pos_ + 1;
        while (end < line_.size() && !EndsLabelName(line_[end]))
            ++end;
        Take(end, TokenKind::Label);
        expected_ = TargetExpected::None;
        commandStart_ = false;
        return true;
    }

    bool LexWord() {
        const std::size_t start = pos_;
        std::size_t end = pos_;
        while (end < line_.size() && IsWordChar(line_[end]))
            ++end;
        const std::string_view word = line_.substr(start, end - start);
        const bool wasCommandStart = commandStart_;
        commandStart_ = false;

        if (wasCommandStart && EqualsIgnoringCase(word, "rem") && !EndsInPathOrName(end)) {
            CommentToEnd(start);
            return true;
        }
        if (freeText_) {
            Take(end, TokenKind::Text);
            return false;
        }
        if (IsNumber(word)) {
            Take(end, TokenKind::Number);
            return false;
        }
        if (!IsBatchKeyword(word) || PartOfPathOrName(start, end)) {
            Take(end, TokenKind::Text);
            return false;
        }
        Take(end, TokenKind::Keyword);
        if (EqualsIgnoringCase(word, "echo") || EqualsIgnoringCase(word, "set") || EqualsIgnoringCase(word, "title") ||
            EqualsIgnoringCase(word, "prompt")) {
            freeText_ = true;
        } else if (EqualsIgnoringCase(word, "goto")) {
            expected_ = TargetExpected::Goto;
        } else if (EqualsIgnoringCase(word, "call")) {
            expected_ = TargetExpected::Call;
        } else if (EqualsIgnoringCase(word, "do") || EqualsIgnoringCase(word, "else")) {
            commandStart_ = true;
        }
        return false;
    }

    static bool IsNumber(std::string_view word) {
        for (const char c : word) {
            if (!IsDigit(c))
                return false;
        }
        return true;
    }

    // "copy" in "C:\copy" or "my-copy" is a piece of a path or a name, not the command.
    bool PartOfPathOrName(std::size_t start, std::size_t end) const {
        if (start > 0 && std::string_view(".\\/:-").find(line_[start - 1]) != kNone)
            return true;
        return EndsInPathOrName(end);
    }

    bool EndsInPathOrName(std::size_t end) const { return end < line_.size() && line_[end] == '-'; }

    // > >> < with an optional handle in front (2>) and an optional handle behind (>&1).
    std::size_t RedirectionLength() const {
        std::size_t p = pos_;
        if (IsDigit(line_[p]) && p + 1 < line_.size() && (line_[p + 1] == '>' || line_[p + 1] == '<'))
            ++p;
        if (line_[p] == '>') {
            ++p;
            if (p < line_.size() && line_[p] == '>')
                ++p;
        } else if (line_[p] == '<') {
            ++p;
        } else {
            return 0;
        }
        if (p + 1 < line_.size() && line_[p] == '&' && IsDigit(line_[p + 1]))
            p += 2;
        return p - pos_;
    }

    // The end of a name closed by delimiter ("%name%", "!name!"), or kNone. A name is not empty and stops at the
    // first blank unless a ":" (substring or replacement) came first.
    std::size_t ClosedNameEnd(std::size_t from, char delimiter) const {
        bool modifierPart = false;
        for (std::size_t i = from; i < line_.size(); ++i) {
            const char c = line_[i];
            if (c == delimiter)
                return i > from ? i + 1 : kNone;
            if (!modifierPart && IsBlank(c))
                return kNone;
            if (c == ':')
                modifierPart = true;
        }
        return kNone;
    }

    // After "~": path modifiers, an optional "$NAME:" search, then the variable; its end, or kNone.
    std::size_t ModifiedVariableEnd(std::size_t from, bool loopVariable) const {
        std::size_t p = from;
        while (p < line_.size() && IsPathModifier(line_[p]))
            ++p;
        if (p < line_.size() && line_[p] == '$') {
            // The name ends at its colon; a "%" or a blank before it ends the search, so no stretch of the line is
            // searched twice and a line of "%~$%~$..." lexes in one pass.
            const std::size_t colon = line_.find_first_of(":% \t", p + 1);
            if (colon == kNone || line_[colon] != ':')
                return kNone;
            p = colon + 1;
        }
        if (p < line_.size() && (loopVariable ? IsAsciiLetter(line_[p]) : IsDigit(line_[p])))
            return p + 1;
        // %%~nxf: the last modifier letter was the loop variable itself.
        if (loopVariable && p > from && line_[p - 1] != ':')
            return p;
        return kNone;
    }

    struct Scanned {
        std::size_t end;
        TokenKind kind;
    };

    // The variable starting with the % at `at`; a lone % comes back as text.
    Scanned ScanPercent(std::size_t at) const {
        const std::size_t next = at + 1;
        if (next >= line_.size())
            return {next, TokenKind::Text};
        const char c = line_[next];
        if (c == '%') {
            std::size_t end = kNone;
            if (next + 1 < line_.size() && line_[next + 1] == '~') {
                end = ModifiedVariableEnd(next + 2, true);
            } else if (next + 1 < line_.size() && IsAsciiLetter(line_[next + 1])) {
                end = next + 2;
            }
            // Without a loop variable behind it, %% is a percent sign.
            return end != kNone ? Scanned{end, TokenKind::Variable} : Scanned{next + 1, TokenKind::Escaped};
        }
        if (IsDigit(c) || c == '*')
            return {next + 1, TokenKind::Variable};
        std::size_t end = c == '~' ? ModifiedVariableEnd(next + 1, false) : kNone;
        if (end == kNone)
            end = ClosedNameEnd(next, '%');
        return end != kNone ? Scanned{end, TokenKind::Variable} : Scanned{next, TokenKind::Text};
    }

    Scanned ScanDelayed(std::size_t at) const {
        const std::size_t end = ClosedNameEnd(at + 1, '!');
        return end != kNone ? Scanned{end, TokenKind::Variable} : Scanned{at + 1, TokenKind::Text};
    }

    // Up to the closing quote or the end of the line; operators and carets inside are plain characters, variables
    // are not.
    void LexString() {
        std::size_t pieceStart = pos_;
        std::size_t p = pos_ + 1;
        while (p < line_.size() && line_[p] != '"') {
            if (line_[p] != '%' && line_[p] != '!') {
                ++p;
                continue;
            }
            const Scanned found = line_[p] == '%' ? ScanPercent(p) : ScanDelayed(p);
            if (found.kind != TokenKind::Text) {
                Emit(pieceStart, p - pieceStart, TokenKind::String);
                Emit(p, found.end - p, found.kind);
                pieceStart = found.end;
            }
            p = found.end;
        }
        if (p < line_.size())
            ++p;
        Emit(pieceStart, p - pieceStart, TokenKind::String);
        pos_ = p;
    }

    std::string_view line_;
    std::vector<Token>& tokens_;
    std::size_t pos_ = 0;
    unsigned openBlocks_;
    bool commandStart_ = true;
    bool freeText_ = false;
    bool endsWithCaret_ = false;
    TargetExpected expected_ = TargetExpected::None;
};

}  // namespace

LineState LexBatchLine(std::string_view line, LineState atStart, std::vector<Token>& tokens) {
    return LineLexer(line, atStart, tokens).Run(atStart.continuation);
}

}  // namespace quillon::syntax
