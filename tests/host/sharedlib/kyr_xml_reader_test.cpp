/*
 * Drives the pull reader through small documents and compares the items it hands out. Items feeds
 * a string to a TXmlReader, calls Read until EndOfDocument and prints each item as kind number,
 * name and value; the error tests run the same loop for the exception it raises. Name and Value
 * belong to the latest Read, so they are fetched before the next one. Entities come out undecoded
 * at this level.
 */
#include <gtest/gtest.h>

#include <string>

#include "sharedlib/core/kyr_xml_reader.h"
#include "xml_test_support.h"

namespace quillon::sharedlib {
namespace {

using testing::Cp1251;
using testing::MessageOf;

// Every item of `xml` as "kind name=value", joined by "|".
std::string Items(const std::string& xml, std::size_t maxDataLength = 0) {
    // Declared before the reader and so destroyed after it, since the reader does not own a stream
    // opened this way.
    MemoryByteStream stream(xml);
    TXmlReader reader;
    reader.SetMaxDataLength(maxDataLength);
    reader.Open(stream);
    std::string items;
    // The cap turns a reader that never reports the end into a failed comparison instead of a
    // hanging test.
    for (int guard = 0; guard < 1000; ++guard) {
        const XmlItem item = reader.Read();
        // The number is the enumerator's value, so renumbering XmlItem changes the expected
        // strings. A self-closed element gives 4 for its start, 5 for its end, then 8 for the end
        // of input.
        items += std::to_string(static_cast<int>(item));
        if (item == XmlItem::EndOfDocument)
            return items;
        items += " " + reader.Name() + "=" + reader.Value() + "|";
    }
    return items + "never ends";
}

TEST(KyrXmlReader, ItemsOfDocuments) {
    // Attributes follow their element's start as items of their own. An unquoted value stops
    // before the slash or the closing bracket, so b=1/ yields 1.
    struct Case {
        const char* xml;
        const char* items;
    } const cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", "0 xml=version=\"1.0\" encoding=\"UTF-8\"|4 a=|5 a=|8"},
        {"<a b=\"1\" c='x\"y' d=z e = 'w'>t&amp;</a>", "4 a=|6 b=1|6 c=x\"y|6 d=z|6 e=w|7 =t&amp;|5 a=|8"},
        {"<a b=1/>", "4 a=|6 b=1|5 a=|8"},
        {"<a  />", "4 a=|5 a=|8"},
        {"<!DOCTYPE root [<!ENTITY x \"<y>\">]><root></root >", "1 root=[<!ENTITY x \"<y>\">]|4 root=|5 root=|8"},
        {"<!DOCTYPE html><html/>", "1 html=|4 html=|5 html=|8"},
        {"<a><!-- c -- d ---><![CDATA[<x>] ]]  ></a>", "4 a=|2 = c -- d -|3 =<x>] |5 a=|8"},
        // Blanks are skipped outside every element and kept inside.
        {" \r\n<a> x <b/>\n</a>\t\n<c/>", "4 a=|7 = x |4 b=|5 b=|7 =\n|5 a=|4 c=|5 c=|8"},
        // An element left open simply ends with the input.
        {"<a><b>t", "4 a=|4 b=|7 =t|8"},
        {"<ns:a ns:b='1'>\xE9t\xE9</ns:a>", "4 ns:a=|6 ns:b=1|7 =\xE9t\xE9|5 ns:a=|8"},
        {"", "8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Items(c.xml), c.items) << c.xml;
}

TEST(KyrXmlReader, EndIsFinalAndDepthCountsOpenElements) {
    MemoryByteStream stream("<a><b>");
    TXmlReader reader;
    reader.Open(stream);
    EXPECT_EQ(reader.Read(), XmlItem::StartElement);
    EXPECT_EQ(reader.Depth(), 1u);
    EXPECT_EQ(reader.Read(), XmlItem::StartElement);
    EXPECT_EQ(reader.Depth(), 2u);
    // Reaching the end with a and b still open is no error, and further reads keep returning the
    // end, even after Close.
    EXPECT_EQ(reader.Read(), XmlItem::EndOfDocument);
    EXPECT_EQ(reader.Read(), XmlItem::EndOfDocument);
    reader.Close();
    EXPECT_EQ(reader.Read(), XmlItem::EndOfDocument);
}

TEST(KyrXmlReader, OwnedStreamIsReadAndFreed) {
    TXmlReader reader;
    // The reader is the sole owner here, so the stream has to live on inside it after Open
    // returns.
    reader.Open(std::make_unique<MemoryByteStream>("<a/>"));
    EXPECT_EQ(reader.Read(), XmlItem::StartElement);
    EXPECT_EQ(reader.Read(), XmlItem::EndElement);
    EXPECT_EQ(reader.Read(), XmlItem::EndOfDocument);
}

TEST(KyrXmlReader, LongDataComesWholeOrInPiecesOfTheMaximumLength) {
    // Ten characters with a maximum of 4 come as 4, 4 and 2, each piece repeating the kind, so a
    // consumer has to join them. An exact fit of 4 gives one piece with no empty one after it.
    EXPECT_EQ(Items("<a>abcdefghij</a>", 4), "4 a=|7 =abcd|7 =efgh|7 =ij|5 a=|8");
    EXPECT_EQ(Items("<a>abcd</a>", 4), "4 a=|7 =abcd|5 a=|8");
    EXPECT_EQ(Items("<a><!--abcdef--></a>", 4), "4 a=|2 =abcd|2 =ef|5 a=|8");
    EXPECT_EQ(Items("<a><![CDATA[abcdefgh]]></a>", 4), "4 a=|3 =abcd|3 =efgh|5 a=|8");

    // Beyond the scratch buffer, without any maximum.
    std::string text;
    // The cycling alphabet shows a piece put in the wrong place, which a run of one letter would
    // hide.
    for (int i = 0; i < 20000; ++i)
        text += static_cast<char>('a' + i % 26);
    EXPECT_EQ(Items("<a t='" + text + "'>" + text + "<!--" + text + "--></a>"),
              "4 a=|6 t=" + text + "|7 =" + text + "|2 =" + text + "|5 a=|8");
}

TEST(KyrXmlReader, ErrorMessages) {
    const std::string p = "Ошибка в XML-документе: ";
    // Close inputs can differ in message: after the attribute name b, a closing bracket reports
    // the missing equals sign, while the end of input reports a missing attribute.
    struct Case {
        std::string xml;
        std::string message;
    } const cases[] = {
        {"<? x?>", p + "не задано имя в обрабатывающей инструкции"},
        {"<?x data", p + "ожидается \"?>\""},
        {"<!DOCTYPE >", p + "не задано имя в типе документа"},
        {"<!DOCTYPE a [<b>]", p + "ожидается \">\" для типа документа"},
        {"<a><!-- x --", p + "ожидается \"-->\""},
        {"<a><![CDATA[x]", p + "ожидается \"]]\""},
        {"<a><![CDATA[x]] y", p + "ожидается \"]]>\""},
        {"<a", p + "ожидается \">\" для открывающего тэга элемента"},
        {"<a b='1'", p + "ожидается \">\" для открывающего тэга элемента"},
        {"< a>", p + "не задано имя открывающего тэга элемента"},
        {"<a></a", p + "ожидается \">\" для закрывающего тэга элемента"},
        {"<a></a b>", p + "ожидается \">\" для закрывающего тэга элемента"},
        {"<a></>", p + "не задано имя закрывающего тэга элемента"},
        {"<a><b></a></b>", p + "несоответствие имени закрывающего тэга имени открывающему"},
        {"</a>", p + "несоответствие имени закрывающего тэга имени открывающему"},
        {"<a b='1'/x>", p + "ожидается \"/>\""},
        {"<a b>", p + "ожидается \"=\" для атрибута элемента"},
        {"<a =1>", p + "не задано имя атрибута элемента"},
        {"<a b=", p + "не задано значение атрибута элемента"},
        {"<a b='1", p + "ожидается атрибут элемента"},
        {"<a b", p + "ожидается атрибут элемента"},
        {"<a><", p + "неожидаемое завершение текста"},
        {"<a><!x>", p + "неизвестная специальная инструкция"},
        {"<a/>x", p + "текст вне элемента"},
    };
    // Exceptions of types unrelated to EXmlReader escape MessageOf and fail the test.
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf<EXmlReader>([&] { Items(c.xml); }), Cp1251(c.message)) << c.xml;
}

TEST(KyrXmlReader, NestingDeeperThanTheLimitIsRefused) {
    std::string xml;
    // Opening tags alone are enough, because unclosed elements are accepted at the end of input.
    // Exactly kMaxDepth of them pass and one more throws. The expected message spells out 256, so
    // changing the constant means changing that text too.
    for (std::size_t i = 0; i < TXmlReader::kMaxDepth; ++i)
        xml += "<a>";
    EXPECT_EQ(MessageOf<EXmlReader>([&] { Items(xml); }), "");
    EXPECT_EQ(MessageOf<EXmlReader>([&] { Items(xml + "<a>"); }),
              Cp1251("Ошибка в XML-документе: вложенность элементов больше 256"));
}

}  // namespace
}  // namespace quillon::sharedlib
