/*
 * Exercises the XML node tree from both ends: documents parsed from memory or a file and written
 * back, and trees put together by hand with AppendChild, InsertChild and SetAttribute. Nodes are
 * reference counted and a parent's list holds one count per child; some tests read RefCount
 * directly, so an additional RefPtr there changes the expected figures. Failures are compared as
 * message text: MessageOf catches the exception, and Cp1251 converts the UTF-8 literal to the
 * bytes the messages use.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "sharedlib/core/kyr_xml_dom.h"
#include "sharedlib/core/kyr_xml_reader.h"
#include "xml_test_support.h"

namespace quillon::sharedlib {
namespace {

using testing::Cp1251;
using testing::MessageOf;

// The white space choice is made before the parse it governs. The stream is a local, so the
// document must have read all of it by the time LoadFromStream returns.
RefPtr<TXmlDDocument> Load(const std::string& xml, bool preserveWhiteSpace = false) {
    auto document = MakeRef<TXmlDDocument>();
    document->SetPreserveWhiteSpace(preserveWhiteSpace);
    MemoryByteStream stream(xml);
    document->LoadFromStream(stream);
    return document;
}

RefPtr<TXmlDElement> Element(const std::string& name) {
    return MakeRef<TXmlDElement>(name);
}

TEST(KyrXmlDom, DocumentsLoadAndWriteThemselvesBack) {
    // The written form is normalised: attribute values get double quotes and the internal subset
    // of a document type shrinks to empty brackets. Numeric and unknown references are not
    // resolved, so the ampersand of &#65; counts as plain text and is escaped on writing.
    struct Case {
        const char* xml;
        const char* written;
    } const cases[] = {
        {"<?xml version=\"1.0\"?>\r\n<!-- c -->\r\n<r a=\"1&amp;&lt;\" b='&apos;'>\r\n  <b>t &gt; u</b>\r\n"
         "  <e/><![CDATA[<x>&amp;]]></r>",
         "<?xml version=\"1.0\"?><!-- c --><r a=\"1&amp;&lt;\" b=\"&apos;\"><b>t &gt; u</b><e/>"
         "<![CDATA[<x>&amp;]]></r>"},
        // Two root elements both become children of the document.
        {"<a/><b/>", "<a/><b/>"},
        {"<!DOCTYPE html [<!ENTITY x \"y\">]><html/>", "<!DOCTYPE html []><html/>"},
        // "&amp;" is replaced last and once.
        {"<t>&lt;&amp;amp;</t>", "<t>&lt;&amp;amp;</t>"},
        {"<e value='&quot;&quot;'/>", "<e value=\"&quot;&quot;\"/>"},
        // Indentation goes, a blank on one line stays.
        {"<p>\n  <b>x</b> <i>y</i>\n</p>", "<p><b>x</b> <i>y</i></p>"},
        {"<p>\n  mot\n</p>", "<p>\n  mot\n</p>"},
        // An element left open keeps what it holds.
        {"<a><b c='1'>texte", "<a><b c=\"1\">texte</b></a>"},
        // A repeated attribute overwrites the earlier value in place.
        {"<a x='1' y='2' x='3'/>", "<a x=\"3\" y=\"2\"/>"},
        {"<a>&#65;&unknown;</a>", "<a>&amp;#65;&amp;unknown;</a>"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const RefPtr<TXmlDDocument> document = Load(c.xml);
        EXPECT_EQ(document->Xml(), c.written) << c.xml;
        // Reading the output again must reproduce it, even where the first input was repaired, as
        // with the element left open, whose closing tags are in the written form.
        EXPECT_EQ(Load(document->Xml())->Xml(), c.written) << c.xml;
    }
}

TEST(KyrXmlDom, ParsedValuesAreUnescapedAndTextsFollowTheWhiteSpaceRule) {
    const RefPtr<TXmlDDocument> document =
        Load("<t a='&lt;&amp;amp;' b='&quot;&quot;'>\n  <u>un</u> <v>\xE9</v>\n</t>");
    const auto root = document->FirstChild();
    ASSERT_TRUE(root);
    auto* const element = static_cast<TXmlDElement*>(root.get());
    EXPECT_EQ(element->GetAttribute("a"), "<&amp;");
    EXPECT_EQ(element->GetAttribute("b"), "\"\"");
    // The literal is split because a hex escape swallows every hex digit after it, and the f and a
    // that follow would be taken as part of \xE9.
    EXPECT_EQ(element->GetAttribute("c",
                                    "d\xE9"
                                    "faut"),
              "d\xE9"
              "faut");
    // The three children are u, the single blank and v; the runs with line breaks before u and
    // after v are dropped.
    EXPECT_EQ(root->ChildNodes().Count(), 3);
    EXPECT_EQ(root->Text(), "un \xE9");
    EXPECT_EQ(document->Text(), "un \xE9");

    const RefPtr<TXmlDDocument> preserved = Load("<t>\n  <u>un</u>\n</t>", true);
    // With white space preserved, u now stands between two text nodes made of the line-break runs,
    // which again makes three.
    EXPECT_EQ(preserved->FirstChild()->ChildNodes().Count(), 3);
}

TEST(KyrXmlDom, LoadingReplacesTheDocumentAndReadsFiles) {
    const auto document = Load("<a/>");
    const auto path = std::filesystem::temp_directory_path() / "kyr_xml_dom_test.xml";
    // The temporary ofstream is destroyed at the end of this statement, which flushes and closes
    // the file before LoadFromFile opens it.
    std::ofstream(path, std::ios::binary)
        << "<?xml version=\"1.0\"?><Textes><Message1 id='1'>Bonjour</Message1></Textes>";
    document->LoadFromFile(path.string());
    std::filesystem::remove(path);
    // The XML declaration and Textes make two; the element from the first load would make three if
    // loading added to the old children.
    EXPECT_EQ(document->ChildNodes().Count(), 2);
    const auto texts = document->FindChild("Textes");
    ASSERT_TRUE(texts);
    EXPECT_TRUE(texts->FindChild("Message1"));
    EXPECT_FALSE(texts->FindChild("message1"));
    EXPECT_EQ(texts->FindChild("Message1")->Text(), "Bonjour");
    EXPECT_THROW(document->LoadFromFile(path.string()), std::runtime_error);
}

TEST(KyrXmlDom, TreeErrorsWhileLoading) {
    // The first two messages carry the prefix of the tree and the third that of the reader, whose
    // error text passes through LoadFromStream unchanged.
    struct Case {
        const char* xml;
        std::string message;
    } const cases[] = {
        {"<a/><![CDATA[x]]>", "XML: неправильная конструкция в XML-документе"},
        {"<a><!DOCTYPE b></a>", "XML: узел \"element\" не может содержать подузел \"documenttype\""},
        {"<a><b></a>", "Ошибка в XML-документе: несоответствие имени закрывающего тэга имени открывающему"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf([&] { Load(c.xml); }), Cp1251(c.message)) << c.xml;
}

TEST(KyrXmlDom, NodeNamesValuesAndTexts) {
    const auto element = Element("ns:tag");
    element->SetAttribute("k", "v\"");
    element->AppendChild(MakeRef<TXmlDText>("a<b"));
    element->AppendChild(MakeRef<TXmlDCDATASection>("<c>"));
    element->AppendChild(MakeRef<TXmlDComment>("note"));
    element->AppendChild(MakeRef<TXmlDProcessingInstruction>("pi", "d"));
    EXPECT_EQ(element->Prefix(), "ns");
    EXPECT_EQ(element->LocalName(), "tag");
    // Text gathers the text and CDATA content and passes over the comment and the processing
    // instruction. Xml escapes the text node but writes the CDATA content as it is.
    EXPECT_EQ(element->Text(), "a<b<c>");
    EXPECT_EQ(element->Xml(), "<ns:tag k=\"v&quot;\">a&lt;b<![CDATA[<c>]]><!--note--><?pi d?></ns:tag>");

    struct Case {
        RefPtr<TXmlDNode> node;
        const char* name;
        const char* typeName;
        const char* value;
    } const cases[] = {
        {element, "ns:tag", "element", ""},
        {element->FindAttribute("k"), "k", "attribute", "v\""},
        {MakeRef<TXmlDText>("t"), "#text", "text", "t"},
        {MakeRef<TXmlDCDATASection>("t"), "#cdata-section", "cdatasection", "t"},
        {MakeRef<TXmlDComment>("t"), "#comment", "comment", "t"},
        {MakeRef<TXmlDProcessingInstruction>("x", "t"), "x", "processinginstruction", "t"},
        {MakeRef<TXmlDDocument>(), "#document", "document", ""},
        {MakeRef<TXmlDDocumentType>("d"), "d", "documenttype", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.node->NodeName(), c.name);
        EXPECT_EQ(c.node->CachedName(), c.name);
        EXPECT_EQ(c.node->NodeTypeName(), c.typeName);
        EXPECT_EQ(c.node->NodeValue(), c.value) << c.name;
        // The clone is shallow, which the element row shows: element holds four children and the
        // attribute k, yet its clone has neither.
        const RefPtr<TXmlDNode> clone = c.node->CloneNode();
        EXPECT_EQ(clone->NodeName(), c.name);
        EXPECT_EQ(clone->NodeValue(), c.value);
        EXPECT_FALSE(clone->HasChildNodes());
        EXPECT_EQ(clone->Attributes().Count(), 0);
    }

    // SetText swaps all four children for one text node and leaves the attributes alone.
    element->SetText("seul");
    EXPECT_EQ(element->Xml(), "<ns:tag k=\"v&quot;\">seul</ns:tag>");
    element->SetAttribute("k", "w");
    element->SetAttribute("l", "x");
    EXPECT_EQ(element->Xml(), "<ns:tag k=\"w\" l=\"x\">seul</ns:tag>");
}

TEST(KyrXmlDom, ValueAndTextOfContainersCannotBeSet) {
    const std::string value = "XML: Нельзя изменять значение узла ";
    const std::string text = "XML: Нельзя изменять текст узла ";
    const auto document = MakeRef<TXmlDDocument>();
    const auto type = MakeRef<TXmlDDocumentType>("d");
    const auto element = Element("e");
    // An element refuses SetNodeValue but accepts SetText, as the test above shows, so it has no
    // line among the text messages.
    EXPECT_EQ(MessageOf([&] { element->SetNodeValue("x"); }), Cp1251(value + "\"element\""));
    EXPECT_EQ(MessageOf([&] { document->SetNodeValue("x"); }), Cp1251(value + "\"document\""));
    EXPECT_EQ(MessageOf([&] { type->SetNodeValue("x"); }), Cp1251(value + "\"documenttype\""));
    EXPECT_EQ(MessageOf([&] { document->SetText("x"); }), Cp1251(text + "\"document\""));
    EXPECT_EQ(MessageOf([&] { type->SetText("x"); }), Cp1251(text + "\"documenttype\""));
}

TEST(KyrXmlDom, AppendRules) {
    // Builds a new node on each call. A node sits under one parent at a time, so shared instances
    // would let the pairs below disturb each other.
    const auto make = [](XmlNodeType type) -> RefPtr<TXmlDNode> {
        switch (type) {
            case XmlNodeType::Element:
                return Element("e");
            case XmlNodeType::Attribute:
                return MakeRef<TXmlDAttribute>("a", "v");
            case XmlNodeType::Text:
                return MakeRef<TXmlDText>("t");
            case XmlNodeType::CDataSection:
                return MakeRef<TXmlDCDATASection>("c");
            case XmlNodeType::ProcessingInstruction:
                return MakeRef<TXmlDProcessingInstruction>("p", "d");
            case XmlNodeType::Comment:
                return MakeRef<TXmlDComment>("c");
            case XmlNodeType::Document:
                return MakeRef<TXmlDDocument>();
            default:
                return MakeRef<TXmlDDocumentType>("d");
        }
    };
    using T = XmlNodeType;
    const T types[] = {T::Element, T::Attribute, T::Text,        T::CDataSection, T::ProcessingInstruction,
                       T::Comment, T::Document,  T::DocumentType};
    // Per parent, in the order of `types`: 1 accepted, 0 refused.
    struct Case {
        // For Document, 10001101 reads column by column: element yes, attribute no, text no, CDATA
        // no, processing instruction yes, comment yes, document no, document type yes. Reordering
        // `types` without rewriting these strings shifts their meaning.
        T parent;
        const char* accepted;
    } const cases[] = {
        {T::Element, "10111100"},      {T::Document, "10001101"},
        {T::DocumentType, "11111111"}, {T::Attribute, "00000000"},
        {T::Text, "00000000"},         {T::CDataSection, "00000000"},
        {T::Comment, "00000000"},      {T::ProcessingInstruction, "00000000"},
    };
    for (const Case& c : cases) {
        // A parent that takes no child at all has its own message, which leaves out the child's
        // type; the others name the refused type.
        const bool acceptsNothing = std::string(c.accepted) == "00000000";
        for (std::size_t i = 0; i < std::size(types); ++i) {
            const RefPtr<TXmlDNode> parent = make(c.parent);
            const RefPtr<TXmlDNode> child = make(types[i]);
            const std::string parentName(parent->NodeTypeName());
            const std::string childName(child->NodeTypeName());
            const std::string expected =
                c.accepted[i] == '1'
                    ? ""
                    : Cp1251("XML: узел \"" + parentName + "\" не может содержать " +
                             (acceptsNothing ? std::string("подузлы") : "подузел \"" + childName + "\""));
            EXPECT_EQ(MessageOf([&] { parent->AppendChild(child); }), expected) << parentName << " " << childName;
            // A refused child must also be left without a parent, so a failed append may not have
            // linked it already.
            EXPECT_EQ(child->ParentNode() == parent, c.accepted[i] == '1');
        }
    }
}

TEST(KyrXmlDom, ReferenceCountsFollowEveryHolder) {
    const auto parent = Element("p");
    const auto child = Element("c");
    // The local RefPtr is the first count, the parent's list adds the second and `held` the third.
    EXPECT_EQ(child->RefCount(), 1);
    parent->AppendChild(child);
    EXPECT_EQ(child->RefCount(), 2);
    {
        const RefPtr<TXmlDNode> held = parent->FirstChild();
        EXPECT_EQ(child->RefCount(), 3);
    }
    EXPECT_EQ(child->RefCount(), 2);

    // Moving to another parent keeps one list's reference.
    const auto other = Element("o");
    other->AppendChild(child);
    EXPECT_EQ(child->RefCount(), 2);
    EXPECT_FALSE(parent->HasChildNodes());
    EXPECT_EQ(child->ParentNode(), other);

    const RefPtr<TXmlDNode> clone = child->CloneNode();
    EXPECT_EQ(clone->RefCount(), 1);
    EXPECT_EQ(child->RefCount(), 2);
    EXPECT_FALSE(clone->ParentNode());

    other->RemoveChild(child);
    EXPECT_EQ(child->RefCount(), 1);
    EXPECT_FALSE(child->ParentNode());

    // A child outlives its parent as an orphan.
    RefPtr<TXmlDElement> last = Element("l");
    const auto grandChild = MakeRef<TXmlDText>("t");
    last->AppendChild(grandChild);
    // Dropping the last reference to the parent destroys it, and its list releases the text node,
    // from 2 back to 1. This works because a child does not count its parent; otherwise the two
    // would keep each other alive. The parent link has to be cleared as well, or it would point to
    // a destroyed node.
    last = nullptr;
    EXPECT_EQ(grandChild->RefCount(), 1);
    EXPECT_FALSE(grandChild->ParentNode());
}

TEST(KyrXmlDom, ListsLinkNeighboursAndRefuseWhatTheyCannotDo) {
    const auto parent = Element("p");
    const auto a = Element("a");
    const auto b = Element("b");
    const auto c = Element("c");
    parent->AppendChild(a);
    parent->AppendChild(c);
    parent->InsertChild(b, 1);
    EXPECT_EQ(parent->Xml(), "<p><a/><b/><c/></p>");
    EXPECT_EQ(a->NextSibling(), b);
    EXPECT_EQ(c->PreviousSibling(), b);
    EXPECT_EQ(parent->LastChild(), c);
    int index = 0;
    EXPECT_EQ(parent->ChildNodes().FindByName("c", &index), c);
    EXPECT_EQ(index, 2);
    // The index is written on failure too: -1, not the 2 left by the search before.
    EXPECT_FALSE(parent->ChildNodes().FindByName("C", &index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(parent->ChildNodes().Item(3));

    // Removal joins a and c to each other and clears the link from b, so b no longer leads back
    // into the list.
    parent->RemoveChild(b);
    EXPECT_EQ(a->NextSibling(), c);
    EXPECT_EQ(c->PreviousSibling(), a);
    EXPECT_FALSE(b->NextSibling());
    EXPECT_EQ(parent->ChildNodes().IndexOf(c.get()), 1);

    EXPECT_EQ(MessageOf([&] { parent->RemoveChild(b); }), Cp1251("XML: Не найден подузел для удаления"));
    // Adding to a list directly does not move a node as AppendChild does: a is already in the
    // child list, so the attribute list refuses it.
    EXPECT_EQ(MessageOf([&] { parent->Attributes().Add(a); }), Cp1251("XML: Нельзя добавлять узел в два списка"));
    // A node inside itself would keep itself alive.
    EXPECT_NE(MessageOf([&] { a->AppendChild(a); }), "");
    EXPECT_NE(MessageOf([&] { a->AppendChild(parent); }), "");
    EXPECT_EQ(a->ParentNode(), parent);

    parent->ClearChildren();
    EXPECT_FALSE(a->ParentNode());
    // The local reference is the one left, so the refused additions above have left no stray count
    // behind.
    EXPECT_EQ(a->RefCount(), 1);
}

TEST(KyrXmlDom, PlainListAdoptsTheReferenceItIsGiven) {
    const auto node = Element("n");
    {
        TXList list;
        // Detach hands over the count of the temporary RefPtr, and the list releases it when
        // destroyed. With node.get() the list would give back a count it never received, and the
        // node would be destroyed while still in use.
        list.Add(RefPtr<TXmlDNode>(node).Detach());
        EXPECT_EQ(node->RefCount(), 2);
    }
    EXPECT_EQ(node->RefCount(), 1);
    // This list takes a plain pointer and does its own counting, one up on Add and one down on
    // Remove.
    TRefObjectList counted;
    counted.Add(node.get());
    EXPECT_EQ(node->RefCount(), 2);
    counted.Remove(node.get());
    EXPECT_EQ(node->RefCount(), 1);
}

}  // namespace
}  // namespace quillon::sharedlib
