// The shared library's XML reader on any bytes: it loads a document or raises one of its errors, never crashes,
// hangs or recurses without bound. A document it loads writes itself back as a text that loads into the same
// document, and the pull reader gives the same data when told to cut long items into pieces.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "fuzz/fuzz_check.h"
#include "sharedlib/core/kyr_xml_dom.h"
#include "sharedlib/core/kyr_xml_reader.h"

namespace {

using namespace quillon::sharedlib;

// The document's text, or nothing when the input is refused.
bool Written(const std::string& xml, bool preserveWhiteSpace, std::string& written) {
    const auto document = MakeRef<TXmlDDocument>();
    document->SetPreserveWhiteSpace(preserveWhiteSpace);
    MemoryByteStream stream(xml);
    try {
        document->LoadFromStream(stream);
    } catch (const std::exception&) {
        return false;
    }
    written = document->Xml();
    const RefPtr<TXmlDNode> clone = document->CloneNode();
    FUZZ_CHECK(!clone->HasChildNodes());
    return true;
}

// Items as one text; data items of one kind in a row are joined, so that long ones cut at `maxDataLength` come
// back whole.
bool Items(const std::string& xml, std::size_t maxDataLength, std::string& items) {
    MemoryByteStream stream(xml);
    TXmlReader reader;
    reader.SetMaxDataLength(maxDataLength);
    reader.Open(stream);
    XmlItem previous = XmlItem::EndOfDocument;
    try {
        for (XmlItem item = reader.Read(); item != XmlItem::EndOfDocument; item = reader.Read()) {
            FUZZ_CHECK(reader.Depth() <= TXmlReader::kMaxDepth);
            const bool piece =
                item == previous && (item == XmlItem::Text || item == XmlItem::Comment || item == XmlItem::CData);
            if (!piece)
                items += "\x01" + std::to_string(static_cast<int>(item)) + reader.Name() + "\x02";
            items += reader.Value();
            previous = item;
        }
    } catch (const EXmlReader&) {
        return false;
    }
    FUZZ_CHECK(reader.Read() == XmlItem::EndOfDocument);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const bool preserveWhiteSpace = (data[0] & 1) != 0;
    const std::size_t maxDataLength = data[0] >> 1;
    const std::string xml(reinterpret_cast<const char*>(data + 1), size - 1);

    std::string whole;
    std::string pieces;
    const bool read = Items(xml, 0, whole);
    FUZZ_CHECK(Items(xml, maxDataLength, pieces) == read);
    if (read)
        FUZZ_CHECK(pieces == whole);

    std::string written;
    if (!Written(xml, preserveWhiteSpace, written))
        return 0;
    std::string rewritten;
    FUZZ_CHECK(Written(written, preserveWhiteSpace, rewritten));
    FUZZ_CHECK(rewritten == written);
    return 0;
}
