#pragma once
// The XML pull parser: one syntactic item per Read, on bytes of the ANSI code page, with no character-set
// conversion, no entity replacement and no check beyond what the items need. Errors are EXmlReader with Russian
// messages in CP1251.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sharedlib/core/kyr_text_reader.h"

namespace quillon::sharedlib {

class EXmlReader : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class XmlItem : std::uint8_t {
    ProcessingInstruction = 0,
    DocumentType = 1,
    Comment = 2,
    CData = 3,
    StartElement = 4,
    EndElement = 5,
    Attribute = 6,
    Text = 7,
    EndOfDocument = 8,
};

// A text reader with a push-back stack, so that the parser can look ahead and undo what it read.
class TXmlReaderStream {
public:
    TXmlReaderStream(ByteStream& stream, std::unique_ptr<ByteStream> owned);
    bool Get(char& c);
    void Unget(char c) { pushedBack_.push_back(c); }
    // Reads `expected` when it comes next; otherwise reads nothing.
    bool Next(std::string_view expected);

private:
    std::unique_ptr<ByteStream> owned_;
    TTextReader reader_;
    std::vector<char> pushedBack_;
};

class TXmlReader {
public:
    // Deeper documents are refused: the tree is built and freed recursively.
    static constexpr std::size_t kMaxDepth = 256;

    void Open(ByteStream& stream);
    void Open(std::unique_ptr<ByteStream> stream);
    void Close();

    XmlItem Read();
    const std::string& Name() const { return name_; }
    const std::string& Value() const { return value_; }
    std::size_t Depth() const { return openElements_.size(); }
    // 0 for none; otherwise longer texts, comments and CDATA sections come in several items of this length.
    void SetMaxDataLength(std::size_t length) { maxDataLength_ = length; }

private:
    enum class Pending : std::uint8_t { None, Attributes, Text, Comment, CData };

    // Collects bytes through the fixed scratch buffer into a result text.
    class Collector {
    public:
        Collector(std::array<char, 8192>& scratch, std::string& target) : scratch_(scratch), target_(target) {}
        ~Collector() { Flush(); }
        void Add(char c);
        std::size_t Size() const { return target_.size() + used_; }
        void Flush();

    private:
        std::array<char, 8192>& scratch_;
        std::string& target_;
        std::size_t used_ = 0;
    };

    bool Get(char& c) { return stream_->Get(c); }
    [[noreturn]] void Fail(std::string_view message);
    void SkipBlanks();
    // Bytes up to (not including) a blank (when `blanks`), one of `stops` or the end; the stop is pushed back.
    void ReadUntil(std::string& target, bool blanks, std::string_view stops);
    bool Full(const Collector& collector) const;

    XmlItem ReadMarkup();
    XmlItem ReadStartTag();
    XmlItem ReadAttribute();
    XmlItem ReadEndTag();
    XmlItem ReadProcessingInstruction();
    XmlItem ReadDocumentType();
    XmlItem ReadText();
    XmlItem ReadComment();
    XmlItem ReadCData();
    void FinishCData();

    std::unique_ptr<TXmlReaderStream> stream_;
    std::vector<std::string> openElements_;
    bool ended_ = true;
    Pending pending_ = Pending::None;
    std::string name_;
    std::string value_;
    std::size_t maxDataLength_ = 0;
    std::array<char, 8192> scratch_{};
};

}  // namespace quillon::sharedlib
