// Building a document from the pull parser's items.

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "sharedlib/core/kyr_cp1251.h"
#include "sharedlib/core/kyr_xml_dom.h"
#include "sharedlib/core/kyr_xml_reader.h"

namespace quillon::sharedlib {

namespace {

// Turns the parser's flat sequence of items into a tree. BuildDocument handles the top level;
// BuildElement takes everything from a start tag to its end tag and calls itself for child
// elements. All levels share reader_, whose Name and Value are used for the item just read, so a
// node has to be made from them before the next Read.
class TreeBuilder {
public:
    TreeBuilder(TXmlDDocument& document, ByteStream& stream) : document_(document) { reader_.Open(stream); }

    void BuildDocument() {
        for (XmlItem item = reader_.Read(); item != XmlItem::EndOfDocument; item = reader_.Read()) {
            switch (item) {
                case XmlItem::ProcessingInstruction:
                case XmlItem::DocumentType:
                case XmlItem::Comment:
                    document_.AppendChild(SimpleNode(item));
                    break;
                case XmlItem::StartElement:
                    BuildElement(document_);
                    break;
                // Items that belong inside an element, such as text or an attribute, are an error
                // at the top level.
                default:
                    throw std::runtime_error(Utf8ToCp1251("XML: неправильная конструкция в XML-документе"));
            }
        }
    }

private:
    // The reader bounds the nesting, and so this recursion.
    void BuildElement(TXmlDNode& parent) {
        const auto element = MakeRef<TXmlDElement>(reader_.Name());
        // Attached before its content is read, so after an exception the document still holds what
        // was built so far.
        parent.AppendChild(element);
        // Finds the attributes already given to this element. The raw pointers rely on the
        // element's attribute list holding the nodes.
        std::unordered_map<std::string, TXmlDNode*> attributes;
        for (XmlItem item = reader_.Read(); item != XmlItem::EndOfDocument; item = reader_.Read()) {
            switch (item) {
                case XmlItem::ProcessingInstruction:
                case XmlItem::DocumentType:
                case XmlItem::Comment:
                case XmlItem::CData:
                    element->AppendChild(SimpleNode(item));
                    break;
                case XmlItem::StartElement:
                    BuildElement(*element);
                    break;
                case XmlItem::Attribute:
                    SetAttribute(*element, attributes);
                    break;
                case XmlItem::Text:
                    // Tested before unescaping, so a line break written as a character reference
                    // does not count as indentation.
                    if (KeepsText(reader_.Value()))
                        element->AppendChild(MakeRef<TXmlDText>(UnescapeXml(reader_.Value())));
                    break;
                case XmlItem::EndElement:
                    // Nested calls have consumed the end tags of child elements, so this one must
                    // carry the current element's name.
                    if (reader_.Name() != element->CachedName()) {
                        throw std::runtime_error(
                            Utf8ToCp1251("XML: Имена открывающего и закрывающего тэгов не совпадают"));
                    }
                    return;
                case XmlItem::EndOfDocument:
                    return;
            }
        }
    }

    // A repeated name overwrites the earlier value. Looked up by hash: a tag of many attributes from a hostile
    // file may not take quadratic time.
    void SetAttribute(TXmlDElement& element, std::unordered_map<std::string, TXmlDNode*>& attributes) {
        std::string value = UnescapeXml(reader_.Value());
        if (const auto found = attributes.find(reader_.Name()); found != attributes.end()) {
            found->second->SetNodeValue(value);
            return;
        }
        const auto attribute = MakeRef<TXmlDAttribute>(reader_.Name(), std::move(value));
        element.Attributes().Add(attribute);
        attributes.emplace(reader_.Name(), attribute.get());
    }

    // Expects one of the four items its callers pass; the default branch makes a CDATA node of
    // whatever is left. For a document type only the name is kept.
    RefPtr<TXmlDNode> SimpleNode(XmlItem item) const {
        switch (item) {
            case XmlItem::ProcessingInstruction:
                return MakeRef<TXmlDProcessingInstruction>(reader_.Name(), reader_.Value());
            case XmlItem::DocumentType:
                return MakeRef<TXmlDDocumentType>(reader_.Name());
            case XmlItem::Comment:
                return MakeRef<TXmlDComment>(reader_.Value());
            default:
                return MakeRef<TXmlDCDATASection>(reader_.Value());
        }
    }

    // Indentation (blanks with a line break) is dropped; anything else, or blanks on one line, is kept.
    bool KeepsText(const std::string& text) const {
        if (document_.PreserveWhiteSpace() || text.find_first_of("\r\n") == std::string::npos)
            return true;
        for (const char c : text) {
            // Without the cast, bytes above 127 would be negative where char is signed, and
            // letters outside ASCII would pass for blanks.
            if (static_cast<unsigned char>(c) > ' ')
                return true;
        }
        return false;
    }

    TXmlDDocument& document_;
    TXmlReader reader_;
};

}  // namespace

// Old children and attributes go first, so a load replaces the content instead of adding to it.
// Errors from the builder pass on to the caller.
void TXmlDDocument::LoadFromStream(ByteStream& stream) {
    ClearChildren();
    ClearAttributes();
    TreeBuilder(*this, stream).BuildDocument();
}

void TXmlDDocument::LoadFromFile(const std::string& path) {
    // Opened before anything is cleared: if that fails, the exception leaves the present document
    // as it was.
    FileByteStream stream(path);
    LoadFromStream(stream);
}

}  // namespace quillon::sharedlib
