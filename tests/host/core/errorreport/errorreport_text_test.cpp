/*
 * Checks the French text that FormatReport builds from a Report, and the helpers FormatFrame and
 * FormatWindowsVersion on their own. The fixture fills in one complete report; its first test
 * compares the whole text, and the others change a few facts and look for the lines that must
 * change with them. Expected lines end in CRLF, so an expectation written with a bare LF would not
 * match.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/errorreport/report_text.h"

namespace quillon::errorreport {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ReportTextTest : public ::testing::Test {
protected:
    ReportTextTest() {
        report_.kind = ErrorKind::CppException;
        report_.typeName = "std::runtime_error";
        report_.message = "Le fichier est introuvable";
        // Month, day, hour, minute and second all have one digit so that zero padding shows: the
        // date must read 05/03/2024, day first, and the time 09:07:02.
        report_.time = LocalTime{2024, 3, 5, 9, 7, 2};
        // Three forms of line: module with symbol, module alone, and an address inside neither
        // module listed below. 0x00401A2B is the base 0x00400000 plus the offset 0x1A2B.
        report_.frames = {
            {0x00401A2B, "Quillon.exe", 0x1A2B, "RunCommand"},
            {0x7C801234, "kernel32.dll", 0x1234, ""},
            {0x12345678, "", 0, ""},
        };
        report_.system.windows = {6, 1, 7601, "Service Pack 1", ""};
        // The ull suffix makes the product 64-bit; 4 GiB is 2^32 and would overflow a 32-bit int.
        report_.system.physicalMemoryTotal = 4ull * 1024 * 1024 * 1024;
        report_.system.physicalMemoryAvailable = 1536ull * 1024 * 1024;
        report_.system.modules = {
            {"C:\\Quillon\\Quillon.exe", 0x00400000, 0x00120000, "6.2.0.2"},
            {"C:\\Windows\\system32\\kernel32.dll", 0x7C800000, 0x000F6000, ""},
        };
    }

    // GoogleTest builds a new fixture object for each test, so a test may change this report
    // without affecting the next.
    Report report_;
};

TEST_F(ReportTextTest, ListsEverySectionInOrder) {
    // An empty module version prints as "-", padded so that the paths stay in one column, and the
    // 2 in the last heading is the number of modules.
    const std::string expected =
        "Rapport d'erreur de Quillon\r\n"
        "Date : 05/03/2024 09:07:02\r\n"
        "\r\n"
        "Erreur\r\n"
        "  Type : exception C++ std::runtime_error\r\n"
        "  Message : Le fichier est introuvable\r\n"
        "\r\n"
        "Pile d'appels\r\n"
        "  Quillon.exe+0x1A2B RunCommand\r\n"
        "  kernel32.dll+0x1234\r\n"
        "  0x12345678\r\n"
        "\r\n"
        "Système\r\n"
        "  Version : Windows 6.1 (build 7601) Service Pack 1\r\n"
        "  Mémoire physique : 4096 Mo, dont 1536 Mo disponibles\r\n"
        "\r\n"
        "Modules chargés (2)\r\n"
        "  0x00400000  0x00120000  6.2.0.2           C:\\Quillon\\Quillon.exe\r\n"
        "  0x7C800000  0x000F6000  -                 C:\\Windows\\system32\\kernel32.dll\r\n";
    EXPECT_EQ(FormatReport(report_), expected);
}

TEST_F(ReportTextTest, StructuredExceptionShowsItsCodeAndName) {
    report_.kind = ErrorKind::StructuredException;
    report_.code = 0xC0000005;
    report_.typeName = "EXCEPTION_ACCESS_VIOLATION";
    EXPECT_THAT(FormatReport(report_),
                HasSubstr("  Type : exception système 0xC0000005 (EXCEPTION_ACCESS_VIOLATION)\r\n"));

    // Without a name the brackets go too, and the line ends right after the code.
    report_.typeName.clear();
    report_.code = 0xE0434352;
    EXPECT_THAT(FormatReport(report_), HasSubstr("  Type : exception système 0xE0434352\r\n"));
}

TEST_F(ReportTextTest, MissingFactsAreSaidPlainly) {
    report_.message.clear();
    report_.typeName.clear();
    report_.frames.clear();
    report_.time.reset();
    report_.system.physicalMemoryTotal.reset();
    report_.system.physicalMemoryAvailable.reset();
    const std::string text = FormatReport(report_);
    EXPECT_THAT(text, HasSubstr("  Type : exception C++\r\n"));
    EXPECT_THAT(text, HasSubstr("  Message : (aucun message)\r\n"));
    EXPECT_THAT(text, HasSubstr("Pile d'appels\r\n  (indisponible)\r\n"));
    EXPECT_THAT(text, HasSubstr("  Mémoire physique : inconnue\r\n"));
    // A missing time drops its line altogether, whereas a missing message, stack or memory size
    // leaves a placeholder.
    EXPECT_THAT(text, Not(HasSubstr("Date")));
}

TEST_F(ReportTextTest, MultiLineMessageKeepsEveryLineIndentedWithCrLf) {
    // LF, CRLF and a lone CR each count as one break. If CRLF counted as two, an extra line would
    // follow "seconde" and the expected text would not be found.
    report_.message = "première\nseconde\r\ntroisième\rquatrième";
    EXPECT_THAT(FormatReport(report_),
                HasSubstr("  Message : première\r\n    seconde\r\n    troisième\r\n    quatrième\r\n\r\n"));
}

TEST(FormatFrame, ModuleOffsetSymbolOrAddress) {
    struct Case {
        const char* label;
        StackFrame frame;
        const char* expected;
    };
    // Addresses are padded to 8 hexadecimal digits, or to 16 when they need more than 32 bits;
    // offsets are not padded. Offset 0 is still printed, because the empty module name, not the
    // offset, selects the address form.
    const Case cases[] = {
        {"module and offset", {0x00401000, "Quillon.exe", 0x1000, ""}, "Quillon.exe+0x1000"},
        {"offset zero", {0x00400000, "Quillon.exe", 0, ""}, "Quillon.exe+0x0"},
        {"symbol follows", {0x00401000, "Quillon.exe", 0xFF, "Foo::Bar(int)"}, "Quillon.exe+0xFF Foo::Bar(int)"},
        {"no module: padded address", {0x1234, "", 0, ""}, "0x00001234"},
        {"no module, symbol known", {0x1234, "", 0, "stub"}, "0x00001234 stub"},
        {"address above 4 GiB", {0x7FF612345678ull, "", 0, ""}, "0x00007FF612345678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFrame(c.frame), c.expected) << c.label;
}

TEST(FormatWindowsVersion, ServicePackAndWineAreAddedWhenKnown) {
    EXPECT_EQ(FormatWindowsVersion({10, 0, 19045, "", ""}), "Windows 10.0 (build 19045)");
    EXPECT_EQ(FormatWindowsVersion({6, 1, 7601, "Service Pack 1", "8.0"}),
              "Windows 6.1 (build 7601) Service Pack 1, sous Wine 8.0");
}

}  // namespace
}  // namespace quillon::errorreport
