/*
 * Keeps a tree of XML nodes that can be edited, copied and written out as text, and turns text
 * into its escaped form and back. InsertChild checks node kinds and ancestors, then passes the
 * node to TXmlDNodeList::Insert; attributes go straight into their own list. The lists hold the
 * references, while parent, sibling and list links inside a node are plain pointers, so each
 * change to a list has to update both. Xml and Text of a parent are built by recursion through
 * ChildXml and ChildText.
 */
#include "sharedlib/core/kyr_xml_dom.h"

#include <stdexcept>

#include "sharedlib/core/kyr_cp1251.h"

namespace quillon::sharedlib {

namespace {

// Messages in this code are UTF-8 literals and are converted here, just before the throw. Because
// it never returns, callers need no return or break after it.
[[noreturn]] void Fail(const std::string& utf8Message) {
    throw std::runtime_error(Utf8ToCp1251(utf8Message));
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Copies the gaps and replacements into a new string in one pass, so inserted text is not searched
// again. In "a&gt;b" the match is at 1, out becomes "a>", start moves to 5 and the tail "b"
// follows. `from` must not be empty, or the search would not advance.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string::npos; found = text.find(from, start)) {
        out.append(text, start, found - start).append(to);
        start = found + from.size();
    }
    // Any match moves start past zero, so zero means nothing was found and the text stays as it
    // is.
    if (start == 0)
        return;
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

enum class Acceptance : std::uint8_t { Accepted, Refused, NoChildren };

// Tells whether a parent of one kind may hold a child of another. NoChildren is kept apart from
// Refused so that InsertChild can say whether the child or the parent is the obstacle.
Acceptance Accepts(XmlNodeType parent, XmlNodeType child) {
    using T = XmlNodeType;
    switch (parent) {
        case T::Element:
        case T::DocumentFragment:
            return child == T::Element || child == T::Text || child == T::CDataSection || child == T::EntityReference ||
                           child == T::ProcessingInstruction || child == T::Comment || child == T::DocumentFragment
                       ? Acceptance::Accepted
                       : Acceptance::Refused;
        case T::Document:
            return child == T::Element || child == T::ProcessingInstruction || child == T::Comment ||
                           child == T::DocumentType || child == T::DocumentFragment
                       ? Acceptance::Accepted
                       : Acceptance::Refused;
        case T::EntityReference:
        case T::Entity:
        case T::DocumentType:
            return Acceptance::Accepted;
        // Attributes, text, CDATA, processing instructions, comments and notations end up here.
        default:
            return Acceptance::NoChildren;
    }
}

}  // namespace

std::string_view XmlNodeTypeName(XmlNodeType type) {
    // Indexed by the numeric value of XmlNodeType, so the order must match the enum.
    static constexpr std::string_view kNames[] = {
        "element",
        "attribute",
        "text",
        "cdatasection",
        "entityreference",
        "entity",
        "processinginstruction",
        "comment",
        "document",
        "documenttype",
        "documentfragment",
        "notation",
    };
    const auto index = static_cast<std::size_t>(type);
    // A value cast from outside the enum gives an empty name instead of a read past the table.
    return index < std::size(kNames) ? kNames[index] : std::string_view();
}

std::string EscapeXml(std::string_view text) {
    std::string out;
    // Enough when nothing needs escaping; otherwise the string grows.
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// References other than the five replaced here, such as "&#10;", stay as written.
std::string UnescapeXml(std::string_view text) {
    std::string out(text);
    if (out.find('&') == std::string::npos)
        return out;
    ReplaceAll(out, "&apos;", "'");
    ReplaceAll(out, "&quot;", "\"");
    ReplaceAll(out, "&gt;", ">");
    ReplaceAll(out, "&lt;", "<");
    // Has to be last: "&amp;lt;" becomes "&lt;" here and stays so. Done first, it would produce
    // "&lt;" for the later pass to turn into "<".
    ReplaceAll(out, "&amp;", "&");
    return out;
}

// Nodes held elsewhere can outlive the list, so their links to it are cut first.
TXmlDNodeList::~TXmlDNodeList() {
    Clear();
}

// The caller checks the range. The cast holds because Insert, the way into items_, takes only
// TXmlDNode.
TXmlDNode* TXmlDNodeList::At(int index) const {
    return static_cast<TXmlDNode*>(items_.Get(index));
}

RefPtr<TXmlDNode> TXmlDNodeList::Item(int index) const {
    // The lower bound matters to LastChild, which asks for index -1 when there are no children.
    return index >= 0 && index < Count() ? RefPtr<TXmlDNode>(At(index)) : nullptr;
}

int TXmlDNodeList::IndexOf(const TXmlDNode* node) const {
    return items_.IndexOf(node);
}

RefPtr<TXmlDNode> TXmlDNodeList::FindByName(std::string_view name, int* index) const {
    for (int i = 0; i < Count(); ++i) {
        // Compares the whole name, prefix included: "b" does not find "a:b".
        if (At(i)->CachedName() == name) {
            if (index != nullptr)
                *index = i;
            return RefPtr<TXmlDNode>(At(i));
        }
    }
    if (index != nullptr)
        *index = -1;
    return nullptr;
}

void TXmlDNodeList::Insert(int index, const RefPtr<TXmlDNode>& node) {
    // A node has room for one set of sibling links, hence one list at a time. A detached list has
    // no owner to give as parent and refuses as well.
    if (node->list_ != nullptr || owner_ == nullptr)
        Fail("XML: Нельзя добавлять узел в два списка");
    if (index == -1)
        index = Count();
    // Tested before anything changes, so a bad index leaves the list and the node untouched.
    if (index < 0 || index > Count())
        throw std::out_of_range(Utf8ToCp1251("XML: Индекс вне списка: " + std::to_string(index)));
    items_.Insert(index, node.get());
    // Neighbours are looked up after the insertion. Putting N at 1 into A, B gives A, N, B, so
    // previous is At(0) and next is At(2).
    TXmlDNode* const previous = index > 0 ? At(index - 1) : nullptr;
    TXmlDNode* const next = index + 1 < Count() ? At(index + 1) : nullptr;
    node->list_ = this;
    node->parent_ = owner_;
    node->previous_ = previous;
    node->next_ = next;
    if (previous != nullptr)
        previous->next_ = node.get();
    if (next != nullptr)
        next->previous_ = node.get();
}

// Joins the two neighbours to each other before clearing the node's own links, which are needed to
// find them. items_ is left to the caller.
void TXmlDNodeList::Unlink(TXmlDNode* node) {
    if (node->previous_ != nullptr)
        node->previous_->next_ = node->next_;
    if (node->next_ != nullptr)
        node->next_->previous_ = node->previous_;
    node->list_ = nullptr;
    node->parent_ = nullptr;
    node->previous_ = nullptr;
    node->next_ = nullptr;
}

void TXmlDNodeList::Remove(const TXmlDNode* node) {
    // The list_ test turns away a node that sits in another list before any search.
    const int index = node != nullptr && node->list_ == this ? IndexOf(node) : -1;
    if (index < 0)
        Fail("XML: Не найден подузел для удаления");
    // Unlinking comes first because Delete may drop the last reference and free the node.
    Unlink(At(index));
    items_.Delete(index);
}

void TXmlDNodeList::Clear() {
    while (Count() > 0) {
        // Works from the end, so the remaining items keep their indexes.
        Unlink(At(Count() - 1));
        items_.Delete(Count() - 1);
    }
}

// With no owner, a list that someone still holds can no longer take nodes through Insert.
void TXmlDNodeList::Detach() {
    Clear();
    owner_ = nullptr;
}

// The lists get a plain pointer to this node, so node and lists do not keep each other alive. The
// destructor has to withdraw that pointer.
TXmlDNode::TXmlDNode(RefKey key, XmlNodeType type, std::string name)
    : TRefObject(key),
      type_(type),
      childNodes_(MakeRef<TXmlDNodeList>(this)),
      attributes_(MakeRef<TXmlDNamedNodeMap>(this)) {
    Rename(std::move(name));
}

TXmlDNode::~TXmlDNode() {
    // Children and attributes may be held elsewhere; without this their parent_ would point at a
    // destroyed node.
    childNodes_->Detach();
    attributes_->Detach();
}

void TXmlDNode::Rename(std::string name) {
    cachedName_ = std::move(name);
    // Splits at the first colon: "a:b:c" gives prefix "a" and local name "b:c". Without a colon
    // the prefix is empty and the local name is the whole name.
    const std::size_t colon = cachedName_.find(':');
    prefix_ = colon == std::string::npos ? std::string() : cachedName_.substr(0, colon);
    localName_ = colon == std::string::npos ? cachedName_ : cachedName_.substr(colon + 1);
}

// The default for kinds without a value of their own; attributes, character data and processing
// instructions override it.
void TXmlDNode::SetNodeValue(std::string_view) {
    Fail("XML: Нельзя изменять значение узла " + Quoted(NodeTypeName()));
}

std::string TXmlDNode::Text() const {
    return {};
}

void TXmlDNode::SetText(std::string_view) {
    Fail("XML: Нельзя изменять текст узла " + Quoted(NodeTypeName()));
}

// A null node is ignored. The kind and ancestor checks run before the node leaves its old list, so
// a refusal by them changes nothing in the tree.
void TXmlDNode::InsertChild(const RefPtr<TXmlDNode>& node, int index) {
    if (!node)
        return;
    switch (Accepts(type_, node->type_)) {
        case Acceptance::Accepted:
            break;
        case Acceptance::Refused:
            Fail("XML: узел " + Quoted(NodeTypeName()) + " не может содержать подузел " + Quoted(node->NodeTypeName()));
        case Acceptance::NoChildren:
            Fail("XML: узел " + Quoted(NodeTypeName()) + " не может содержать подузлы");
    }
    // A node inside itself would hold its own last reference and never be freed.
    for (const TXmlDNode* ancestor = this; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor == node.get())
            Fail("XML: Нельзя добавлять узел в самого себя");
    }
    if (index < -1 || index > childNodes_->Count())
        throw std::out_of_range(Utf8ToCp1251("XML: Индекс вне списка: " + std::to_string(index)));
    // Holds a reference during the move, since the old list gives up its own in Remove.
    const RefPtr<TXmlDNode> kept = node;
    if (kept->list_ != nullptr)
        kept->list_->Remove(kept.get());
    childNodes_->Insert(index, kept);
}

std::string TXmlDNode::ChildText() const {
    std::string text;
    for (int i = 0; i < childNodes_->Count(); ++i) {
        const RefPtr<TXmlDNode> child = childNodes_->Item(i);
        const XmlNodeType type = child->NodeType();
        // Comments and processing instructions add nothing. For an element holding "x", a child
        // element with "y", a comment and "w", the result is "xyw".
        if (type == XmlNodeType::Element || type == XmlNodeType::Text || type == XmlNodeType::CDataSection)
            text += child->Text();
    }
    return text;
}

std::string TXmlDNode::ChildXml() const {
    std::string xml;
    for (int i = 0; i < childNodes_->Count(); ++i)
        xml += childNodes_->Item(i)->Xml();
    return xml;
}

void TXmlDElement::SetText(std::string_view text) {
    // Child elements go too, not just text. An empty text still adds a text node, so Xml then
    // writes "<a></a>" rather than "<a/>".
    ClearChildren();
    AppendChild(MakeRef<TXmlDText>(std::string(text)));
}

std::string TXmlDElement::Xml() const {
    std::string xml = "<" + CachedName();
    for (int i = 0; i < Attributes().Count(); ++i)
        xml.append(" ").append(Attributes().Item(i)->Xml());
    if (!HasChildNodes())
        return xml + "/>";
    return xml + ">" + ChildXml() + "</" + CachedName() + ">";
}

// Copies the name alone; attributes and children are not carried over, and the copy has no parent.
RefPtr<TXmlDNode> TXmlDElement::CloneNode() const {
    return MakeRef<TXmlDElement>(CachedName());
}

std::string TXmlDElement::GetAttribute(std::string_view name, std::string_view defaultValue) const {
    const RefPtr<TXmlDNode> attribute = Attributes().FindByName(name);
    // The default stands in for a missing attribute only; one with an empty value returns the
    // empty string.
    return attribute ? attribute->NodeValue() : std::string(defaultValue);
}

void TXmlDElement::SetAttribute(std::string_view name, std::string_view value) {
    if (const RefPtr<TXmlDNode> attribute = Attributes().FindByName(name))
        attribute->SetNodeValue(value);
    else
        Attributes().Add(MakeRef<TXmlDAttribute>(std::string(name), std::string(value)));
}

RefPtr<TXmlDAttribute> TXmlDElement::FindAttribute(std::string_view name) const {
    const RefPtr<TXmlDNode> found = Attributes().FindByName(name);
    // The attribute list accepts any kind of node, so the kind is checked before the cast.
    return found && found->NodeType() == XmlNodeType::Attribute
               ? RefPtr<TXmlDAttribute>(static_cast<TXmlDAttribute*>(found.get()))
               : nullptr;
}

std::string TXmlDAttribute::Xml() const {
    // Always written in double quotes, so a quote in the value must be escaped: a"b becomes
    // "a&quot;b".
    return CachedName() + "=\"" + EscapeXml(value_) + "\"";
}

RefPtr<TXmlDNode> TXmlDAttribute::CloneNode() const {
    return MakeRef<TXmlDAttribute>(CachedName(), value_);
}

RefPtr<TXmlDNode> TXmlDText::CloneNode() const {
    return MakeRef<TXmlDText>(Data());
}

// Overrides the copy inherited from TXmlDText, which would turn the section into plain text.
RefPtr<TXmlDNode> TXmlDCDATASection::CloneNode() const {
    return MakeRef<TXmlDCDATASection>(Data());
}

RefPtr<TXmlDNode> TXmlDComment::CloneNode() const {
    return MakeRef<TXmlDComment>(Data());
}

RefPtr<TXmlDNode> TXmlDProcessingInstruction::CloneNode() const {
    return MakeRef<TXmlDProcessingInstruction>(CachedName(), data_);
}

TXmlDDocumentType::TXmlDDocumentType(RefKey key, std::string name)
    : TXmlDNode(key, XmlNodeType::DocumentType, std::move(name)),
      entities_(MakeRef<TXmlDNamedNodeMap>(this)),
      notations_(MakeRef<TXmlDNamedNodeMap>(this)) {}

TXmlDDocumentType::~TXmlDDocumentType() {
    // The base destructor knows only the child and attribute lists, so these two are detached
    // here.
    entities_->Detach();
    notations_->Detach();
}

RefPtr<TXmlDNode> TXmlDDocumentType::CloneNode() const {
    return MakeRef<TXmlDDocumentType>(CachedName());
}

// Accepts allows no text directly under a document, so there is nowhere to put it.
void TXmlDDocument::SetText(std::string_view) {
    Fail("XML: Нельзя изменять текст узла " + Quoted(NodeTypeName()));
}

// The copy is an empty document with the same white space setting.
RefPtr<TXmlDNode> TXmlDDocument::CloneNode() const {
    auto copy = MakeRef<TXmlDDocument>();
    copy->SetPreserveWhiteSpace(preserveWhiteSpace_);
    return copy;
}

}  // namespace quillon::sharedlib
