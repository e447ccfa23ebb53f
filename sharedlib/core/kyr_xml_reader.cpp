/*
 * Splits an XML byte stream into items, one for each call of Read, which leaves the item's name
 * and data in name_ and value_. Read looks at the next characters and hands over to a method for
 * that kind of markup. What must outlast a call is kept in pending_, which says where the next
 * call resumes, and openElements_, the names still to be closed. Lookahead works by putting
 * characters back into TXmlReaderStream. A reader must be opened before it yields anything, and an
 * error ends the reading.
 */
#include "sharedlib/core/kyr_xml_reader.h"

#include <string>

#include "sharedlib/core/kyr_cp1251.h"

namespace quillon::sharedlib {

namespace {

bool IsBlank(char c) {
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed and
    // count as blanks, which would break up Cyrillic names. Control characters count as blanks
    // too.
    return static_cast<unsigned char>(c) <= ' ';
}

bool IsStop(char c, bool blanks, std::string_view stops) {
    return (blanks && IsBlank(c)) || stops.find(c) != std::string_view::npos;
}

}  // namespace

TXmlReaderStream::TXmlReaderStream(ByteStream& stream, std::unique_ptr<ByteStream> owned)
    : owned_(std::move(owned)), reader_(stream) {}

bool TXmlReaderStream::Get(char& c) {
    if (pushedBack_.empty())
        return reader_.ReadChar(c);
    // Characters put back come out last in, first out, ahead of the stream.
    c = pushedBack_.back();
    pushedBack_.pop_back();
    return true;
}

// Consumes `expected` entirely or leaves the input as it was, which lets callers try several
// markers at one position.
bool TXmlReaderStream::Next(std::string_view expected) {
    std::size_t matched = 0;
    for (char c = 0; matched < expected.size(); ++matched) {
        if (!Get(c))
            break;
        if (c != expected[matched]) {
            Unget(c);
            break;
        }
    }
    if (matched == expected.size())
        return true;
    // The mismatched character is already back, so the matched ones go on top in reverse. For "--"
    // against "-x", first x and then - are put back, and reading gives "-x" again.
    while (matched > 0)
        Unget(expected[--matched]);
    return false;
}

void TXmlReader::Collector::Add(char c) {
    scratch_[used_++] = c;
    // Flushing one short of the end keeps the next write inside the buffer.
    if (used_ == scratch_.size() - 1)
        Flush();
}

void TXmlReader::Collector::Flush() {
    target_.append(scratch_.data(), used_);
    used_ = 0;
}

// The reader does not own this stream; the caller must keep it alive while reading.
void TXmlReader::Open(ByteStream& stream) {
    Close();
    stream_ = std::make_unique<TXmlReaderStream>(stream, nullptr);
    ended_ = false;
}

void TXmlReader::Open(std::unique_ptr<ByteStream> stream) {
    // Taken before the pointer is moved away. The object itself stays in place, so the reference
    // remains good; the pointer must not be null.
    ByteStream& source = *stream;
    Close();
    stream_ = std::make_unique<TXmlReaderStream>(source, std::move(stream));
    ended_ = false;
}

// Also run by both Open methods, so open elements and a half-read item of one document do not leak
// into the next.
void TXmlReader::Close() {
    stream_.reset();
    openElements_.clear();
    pending_ = Pending::None;
    ended_ = true;
}

void TXmlReader::Fail(std::string_view message) {
    // After an error Read reports the end of the document instead of resuming in the middle of
    // broken markup.
    ended_ = true;
    pending_ = Pending::None;
    throw EXmlReader(Utf8ToCp1251(std::string("Ошибка в XML-документе: ").append(message)));
}

// Reaching the end of input is no error here; the caller notices it at its next Get.
void TXmlReader::SkipBlanks() {
    char c = 0;
    while (Get(c)) {
        if (!IsBlank(c)) {
            stream_->Unget(c);
            return;
        }
    }
}

// Leaves the stop character in the stream for the caller to examine. The end of input also stops
// it, without an error.
void TXmlReader::ReadUntil(std::string& target, bool blanks, std::string_view stops) {
    Collector collector(scratch_, target);
    char c = 0;
    while (Get(c)) {
        if (IsStop(c, blanks, stops)) {
            stream_->Unget(c);
            return;
        }
        collector.Add(c);
    }
}

bool TXmlReader::Full(const Collector& collector) const {
    // Zero means no limit. Only text, comments and CDATA are split by it; attribute values,
    // instructions and document types come whole.
    return maxDataLength_ != 0 && collector.Size() >= maxDataLength_;
}

XmlItem TXmlReader::Read() {
    // Name and value last only until the next Read, so the caller has to take them before that.
    name_.clear();
    value_.clear();
    if (!stream_ || ended_)
        return XmlItem::EndOfDocument;
    // An unfinished item comes first: its next characters are not the start of new content.
    switch (pending_) {
        case Pending::Attributes:
            return ReadAttribute();
        case Pending::Text:
            return ReadText();
        case Pending::Comment:
            return ReadComment();
        case Pending::CData:
            return ReadCData();
        case Pending::None:
            break;
    }
    // Blanks outside elements are dropped, while inside an element they reach the caller as text.
    if (openElements_.empty())
        SkipBlanks();
    char c = 0;
    if (!Get(c)) {
        ended_ = true;
        return XmlItem::EndOfDocument;
    }
    if (c != '<') {
        if (openElements_.empty())
            Fail("текст вне элемента");
        stream_->Unget(c);
        return ReadText();
    }
    return ReadMarkup();
}

XmlItem TXmlReader::ReadMarkup() {
    char c = 0;
    if (!Get(c))
        Fail("неожидаемое завершение текста");
    switch (c) {
        case '!':
            // A failed Next restores the input, so each marker is tested from the same place.
            if (stream_->Next("--"))
                return ReadComment();
            if (stream_->Next("[CDATA["))
                return ReadCData();
            if (stream_->Next("DOCTYPE"))
                return ReadDocumentType();
            Fail("неизвестная специальная инструкция");
        case '/':
            return ReadEndTag();
        case '?':
            return ReadProcessingInstruction();
        default:
            stream_->Unget(c);
            return ReadStartTag();
    }
}

XmlItem TXmlReader::ReadStartTag() {
    ReadUntil(name_, true, "/>");
    if (name_.empty())
        Fail("не задано имя открывающего тэга элемента");
    SkipBlanks();
    char c = 0;
    if (!Get(c))
        Fail("ожидается \">\" для открывающего тэга элемента");
    // Checked before the push, so the stack never holds more than kMaxDepth names.
    if (openElements_.size() >= kMaxDepth)
        Fail("вложенность элементов больше " + std::to_string(kMaxDepth));
    // Copied, not moved, because name_ is also the result of this call.
    openElements_.push_back(name_);
    if (c != '>') {
        // Attributes or "/>" follow and are left to the next Read. "<a/>" therefore gives
        // StartElement now and EndElement on the following call.
        stream_->Unget(c);
        pending_ = Pending::Attributes;
    }
    return XmlItem::StartElement;
}

XmlItem TXmlReader::ReadAttribute() {
    char c = 0;
    if (!Get(c))
        Fail("ожидается атрибут элемента");
    if (c == '/') {
        if (!stream_->Next(">"))
            Fail("ожидается \"/>\"");
        pending_ = Pending::None;
        // No closing tag will supply the name, so it is taken from the stack.
        name_ = std::move(openElements_.back());
        openElements_.pop_back();
        return XmlItem::EndElement;
    }
    stream_->Unget(c);
    ReadUntil(name_, true, "=>");
    if (name_.empty())
        Fail("не задано имя атрибута элемента");
    SkipBlanks();
    if (!Get(c))
        Fail("ожидается атрибут элемента");
    if (c != '=')
        Fail("ожидается \"=\" для атрибута элемента");
    SkipBlanks();
    if (!Get(c))
        Fail("не задано значение атрибута элемента");
    if (c == '"' || c == '\'') {
        // Only the same quote ends the value; the other quote, "<" and ">" may appear in it.
        // Entity references are passed on unresolved.
        Collector collector(scratch_, value_);
        char inner = 0;
        while (true) {
            if (!Get(inner))
                Fail("ожидается атрибут элемента");
            if (inner == c)
                break;
            collector.Add(inner);
        }
    } else {
        stream_->Unget(c);
        ReadUntil(value_, true, "/>");
    }
    SkipBlanks();
    if (!Get(c))
        Fail("ожидается \">\" для открывающего тэга элемента");
    // Otherwise pending_ stays at Attributes and the next Read finds another attribute or "/>".
    if (c == '>')
        pending_ = Pending::None;
    else
        stream_->Unget(c);
    return XmlItem::Attribute;
}

XmlItem TXmlReader::ReadEndTag() {
    ReadUntil(name_, true, ">");
    if (name_.empty())
        Fail("не задано имя закрывающего тэга элемента");
    SkipBlanks();
    char c = 0;
    if (!Get(c) || c != '>')
        Fail("ожидается \">\" для закрывающего тэга элемента");
    // The empty test guards back(). Names must match exactly, letter case included.
    if (openElements_.empty() || openElements_.back() != name_)
        Fail("несоответствие имени закрывающего тэга имени открывающему");
    openElements_.pop_back();
    return XmlItem::EndElement;
}

XmlItem TXmlReader::ReadProcessingInstruction() {
    ReadUntil(name_, true, ">?");
    if (name_.empty())
        Fail("не задано имя в обрабатывающей инструкции");
    SkipBlanks();
    Collector collector(scratch_, value_);
    char c = 0;
    while (true) {
        if (!Get(c))
            Fail("ожидается \"?>\"");
        // A "?" without ">" after it is data. For <?xml version="1.0"?> the name is "xml" and the
        // value is version="1.0".
        if (c == '?' && stream_->Next(">"))
            return XmlItem::ProcessingInstruction;
        collector.Add(c);
    }
}

XmlItem TXmlReader::ReadDocumentType() {
    SkipBlanks();
    ReadUntil(name_, true, ">");
    if (name_.empty())
        Fail("не задано имя в типе документа");
    SkipBlanks();
    Collector collector(scratch_, value_);
    // Starts at 1 for the "<" of the DOCTYPE itself. In "a [<!ENTITY b "c">]>" the level goes to
    // 2, back to 1 and to 0 at the last ">", so the inner declaration stays in the value.
    std::size_t level = 1;
    char c = 0;
    while (true) {
        if (!Get(c))
            Fail("ожидается \">\" для типа документа");
        if (c == '<')
            ++level;
        else if (c == '>' && --level == 0)
            return XmlItem::DocumentType;
        collector.Add(c);
    }
}

XmlItem TXmlReader::ReadText() {
    pending_ = Pending::None;
    Collector collector(scratch_, value_);
    char c = 0;
    while (Get(c)) {
        if (c == '<') {
            stream_->Unget(c);
            break;
        }
        collector.Add(c);
        if (Full(collector)) {
            // Looks one character ahead so that no empty piece follows. With a limit of 4,
            // "abcdef<" gives "abcd" and then "ef", while "abcd<" gives one item.
            if (Get(c)) {
                stream_->Unget(c);
                if (c != '<')
                    pending_ = Pending::Text;
            }
            break;
        }
    }
    return XmlItem::Text;
}

XmlItem TXmlReader::ReadComment() {
    pending_ = Pending::None;
    Collector collector(scratch_, value_);
    char c = 0;
    while (true) {
        if (!Get(c))
            Fail("ожидается \"-->\"");
        // A hyphen that does not begin "-->" is part of the comment.
        if (c == '-' && stream_->Next("->"))
            return XmlItem::Comment;
        collector.Add(c);
        if (Full(collector)) {
            // Takes an end marker right after a full piece; otherwise the rest comes as further
            // Comment items.
            if (!stream_->Next("-->"))
                pending_ = Pending::Comment;
            return XmlItem::Comment;
        }
    }
}

// Both brackets have been read by the caller, so the closing ">" is what remains.
void TXmlReader::FinishCData() {
    SkipBlanks();
    char c = 0;
    if (!Get(c) || c != '>')
        Fail("ожидается \"]]>\"");
}

XmlItem TXmlReader::ReadCData() {
    pending_ = Pending::None;
    Collector collector(scratch_, value_);
    char c = 0;
    while (true) {
        if (!Get(c))
            Fail("ожидается \"]]\"");
        // A single "]" is data, as in "a]b".
        if (c == ']' && stream_->Next("]")) {
            FinishCData();
            return XmlItem::CData;
        }
        collector.Add(c);
        if (Full(collector)) {
            // As with comments, an end directly after a full piece is consumed now, which avoids
            // an empty last item.
            if (stream_->Next("]]"))
                FinishCData();
            else
                pending_ = Pending::CData;
            return XmlItem::CData;
        }
    }
}

}  // namespace quillon::sharedlib
