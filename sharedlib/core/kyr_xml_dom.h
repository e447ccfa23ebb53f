#pragma once
// The reference-counted XML document tree, in the style of the W3C DOM, built from the pull parser's items and
// written back as XML text. Bytes of the ANSI code page throughout; the five predefined entities only. Tree
// errors are std::runtime_error, parsing errors EXmlReader, both with Russian messages in CP1251.

#include <cstdint>
#include <string>
#include <string_view>

#include "sharedlib/core/kyr_ref_object.h"
#include "sharedlib/core/kyr_text_reader.h"

namespace quillon::sharedlib {

enum class XmlNodeType : std::uint8_t {
    Element = 0,
    Attribute = 1,
    Text = 2,
    CDataSection = 3,
    EntityReference = 4,
    Entity = 5,
    ProcessingInstruction = 6,
    Comment = 7,
    Document = 8,
    DocumentType = 9,
    DocumentFragment = 10,
    Notation = 11,
};

std::string_view XmlNodeTypeName(XmlNodeType type);

// "&" first when escaping and last when unescaping, so that an escaped entity comes back exactly once.
std::string EscapeXml(std::string_view text);
std::string UnescapeXml(std::string_view text);

class TXmlDNode;

// The children or attributes of one node, each holding a reference. Adding a node links it to the owner and
// its neighbours; removing it unlinks it.
class TXmlDNodeList : public TRefObject {
public:
    TXmlDNodeList(RefKey key, TXmlDNode* owner) : TRefObject(key), owner_(owner) {}
    ~TXmlDNodeList() override;

    int Count() const { return items_.Count(); }
    // None when `index` is out of range.
    RefPtr<TXmlDNode> Item(int index) const;
    int IndexOf(const TXmlDNode* node) const;
    // The first item named `name` (letter case counts), and its index or -1.
    RefPtr<TXmlDNode> FindByName(std::string_view name, int* index = nullptr) const;

    // `index` -1 means at the end. The node may not be in a list already.
    void Insert(int index, const RefPtr<TXmlDNode>& node);
    void Add(const RefPtr<TXmlDNode>& node) { Insert(-1, node); }
    void Remove(const TXmlDNode* node);
    void Clear();
    // The owner is going away: its items lose their parent.
    void Detach();

private:
    TXmlDNode* At(int index) const;
    void Unlink(TXmlDNode* node);

    TXmlDNode* owner_;
    TRefObjectList items_;
};

class TXmlDNamedNodeMap : public TXmlDNodeList {
public:
    using TXmlDNodeList::TXmlDNodeList;
};

class TXmlDNode : public TRefObject {
public:
    ~TXmlDNode() override;

    XmlNodeType NodeType() const { return type_; }
    std::string_view NodeTypeName() const { return XmlNodeTypeName(type_); }
    const std::string& CachedName() const { return cachedName_; }
    const std::string& Prefix() const { return prefix_; }
    const std::string& LocalName() const { return localName_; }

    TXmlDNodeList& ChildNodes() const { return *childNodes_; }
    TXmlDNamedNodeMap& Attributes() const { return *attributes_; }
    RefPtr<TXmlDNode> ParentNode() const { return RefPtr<TXmlDNode>(parent_); }
    RefPtr<TXmlDNode> PreviousSibling() const { return RefPtr<TXmlDNode>(previous_); }
    RefPtr<TXmlDNode> NextSibling() const { return RefPtr<TXmlDNode>(next_); }

    virtual std::string NodeName() const { return cachedName_; }
    virtual std::string NodeValue() const { return {}; }
    virtual void SetNodeValue(std::string_view value);
    virtual std::string Text() const;
    virtual void SetText(std::string_view text);
    virtual std::string Xml() const = 0;
    virtual RefPtr<TXmlDNode> CloneNode() const = 0;

    RefPtr<TXmlDNode> FirstChild() const { return childNodes_->Item(0); }
    RefPtr<TXmlDNode> LastChild() const { return childNodes_->Item(childNodes_->Count() - 1); }
    bool HasChildNodes() const { return childNodes_->Count() > 0; }
    void AppendChild(const RefPtr<TXmlDNode>& node) { InsertChild(node, -1); }
    // `index` -1 means at the end. A node that has a parent leaves it first.
    void InsertChild(const RefPtr<TXmlDNode>& node, int index);
    void RemoveChild(const TXmlDNode* node) { childNodes_->Remove(node); }
    void RemoveChild(const RefPtr<TXmlDNode>& node) { childNodes_->Remove(node.get()); }
    void ClearChildren() { childNodes_->Clear(); }
    void ClearAttributes() { attributes_->Clear(); }
    RefPtr<TXmlDNode> FindChild(std::string_view name) const { return childNodes_->FindByName(name); }

protected:
    TXmlDNode(RefKey key, XmlNodeType type, std::string name);
    void Rename(std::string name);
    // The Text of the element, text and CDATA children, one after the other.
    std::string ChildText() const;
    std::string ChildXml() const;

private:
    friend class TXmlDNodeList;

    XmlNodeType type_;
    std::string cachedName_;
    std::string prefix_;
    std::string localName_;
    RefPtr<TXmlDNodeList> childNodes_;
    RefPtr<TXmlDNamedNodeMap> attributes_;
    // Not references: the list holds the node and keeps these links right.
    TXmlDNodeList* list_ = nullptr;
    TXmlDNode* parent_ = nullptr;
    TXmlDNode* previous_ = nullptr;
    TXmlDNode* next_ = nullptr;
};

class TXmlDAttribute;

class TXmlDElement : public TXmlDNode {
public:
    TXmlDElement(RefKey key, std::string tagName) : TXmlDNode(key, XmlNodeType::Element, std::move(tagName)) {}

    std::string Text() const override { return ChildText(); }
    void SetText(std::string_view text) override;
    std::string Xml() const override;
    RefPtr<TXmlDNode> CloneNode() const override;

    std::string GetAttribute(std::string_view name, std::string_view defaultValue = {}) const;
    // Changes the value of an existing attribute or adds one at the end.
    void SetAttribute(std::string_view name, std::string_view value);
    RefPtr<TXmlDAttribute> FindAttribute(std::string_view name) const;
};

class TXmlDAttribute : public TXmlDNode {
public:
    TXmlDAttribute(RefKey key, std::string name, std::string value)
        : TXmlDNode(key, XmlNodeType::Attribute, std::move(name)), value_(std::move(value)) {}

    std::string NodeValue() const override { return value_; }
    void SetNodeValue(std::string_view value) override { value_ = value; }
    std::string Text() const override { return value_; }
    void SetText(std::string_view text) override { value_ = text; }
    std::string Xml() const override;
    RefPtr<TXmlDNode> CloneNode() const override;

private:
    std::string value_;
};

class TXmlDCharacterData : public TXmlDNode {
public:
    std::string NodeValue() const override { return data_; }
    void SetNodeValue(std::string_view value) override { data_ = value; }
    std::string Text() const override { return data_; }
    void SetText(std::string_view text) override { data_ = text; }

protected:
    TXmlDCharacterData(RefKey key, XmlNodeType type, std::string name, std::string data)
        : TXmlDNode(key, type, std::move(name)), data_(std::move(data)) {}
    const std::string& Data() const { return data_; }

private:
    std::string data_;
};

class TXmlDText : public TXmlDCharacterData {
public:
    TXmlDText(RefKey key, std::string text) : TXmlDCharacterData(key, XmlNodeType::Text, "#text", std::move(text)) {}

    std::string Xml() const override { return EscapeXml(Data()); }
    RefPtr<TXmlDNode> CloneNode() const override;

protected:
    TXmlDText(RefKey key, XmlNodeType type, std::string name, std::string text)
        : TXmlDCharacterData(key, type, std::move(name), std::move(text)) {}
};

class TXmlDCDATASection : public TXmlDText {
public:
    TXmlDCDATASection(RefKey key, std::string text)
        : TXmlDText(key, XmlNodeType::CDataSection, "#cdata-section", std::move(text)) {}

    std::string Xml() const override { return "<![CDATA[" + Data() + "]]>"; }
    RefPtr<TXmlDNode> CloneNode() const override;
};

class TXmlDComment : public TXmlDCharacterData {
public:
    TXmlDComment(RefKey key, std::string text)
        : TXmlDCharacterData(key, XmlNodeType::Comment, "#comment", std::move(text)) {}

    std::string Xml() const override { return "<!--" + Data() + "-->"; }
    RefPtr<TXmlDNode> CloneNode() const override;
};

class TXmlDProcessingInstruction : public TXmlDNode {
public:
    TXmlDProcessingInstruction(RefKey key, std::string target, std::string data)
        : TXmlDNode(key, XmlNodeType::ProcessingInstruction, std::move(target)), data_(std::move(data)) {}

    std::string NodeValue() const override { return data_; }
    void SetNodeValue(std::string_view value) override { data_ = value; }
    std::string Text() const override { return data_; }
    void SetText(std::string_view text) override { data_ = text; }
    std::string Xml() const override { return "<?" + CachedName() + " " + data_ + "?>"; }
    RefPtr<TXmlDNode> CloneNode() const override;

private:
    std::string data_;
};

class TXmlDDocumentType : public TXmlDNode {
public:
    TXmlDDocumentType(RefKey key, std::string name);
    ~TXmlDDocumentType() override;

    std::string Text() const override { return {}; }
    std::string Xml() const override { return "<!DOCTYPE " + CachedName() + " [" + ChildXml() + "]>"; }
    RefPtr<TXmlDNode> CloneNode() const override;

    TXmlDNamedNodeMap& Entities() const { return *entities_; }
    TXmlDNamedNodeMap& Notations() const { return *notations_; }

private:
    RefPtr<TXmlDNamedNodeMap> entities_;
    RefPtr<TXmlDNamedNodeMap> notations_;
};

class TXmlDDocument : public TXmlDNode {
public:
    explicit TXmlDDocument(RefKey key) : TXmlDNode(key, XmlNodeType::Document, "#document") {}

    std::string Text() const override { return ChildText(); }
    void SetText(std::string_view text) override;
    std::string Xml() const override { return ChildXml(); }
    RefPtr<TXmlDNode> CloneNode() const override;

    bool PreserveWhiteSpace() const { return preserveWhiteSpace_; }
    void SetPreserveWhiteSpace(bool preserve) { preserveWhiteSpace_ = preserve; }

    // Replace the document's children and attributes by what the stream holds.
    void LoadFromStream(ByteStream& stream);
    void LoadFromFile(const std::string& path);

private:
    bool preserveWhiteSpace_ = false;
};

}  // namespace quillon::sharedlib
