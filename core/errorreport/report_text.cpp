/*
 * Builds the French text of an error report from data already gathered. FormatReport appends to a
 * single string, section by section: heading, error, call stack, system, modules. AddLine closes a
 * line with CR LF and AddItem indents it first, while small formatters turn one fact at a time
 * into text. Absent facts get a fallback wording or are left out, so a half-filled Report still
 * gives a readable page.
 */
#include "core/errorreport/report_text.h"

#include <cstdio>
#include <string_view>

namespace quillon::errorreport {
namespace {

constexpr std::string_view kBreak = "\r\n";
constexpr std::string_view kIndent = "  ";
constexpr std::uint64_t kMegabyte = 1024 * 1024;

// minimumDigits counts the digits after 0x: Hex(0x1A2B, 8) gives 0x00001A2B and Hex(0x1A2B, 1)
// gives 0x1A2B. The longest 64-bit value takes 19 characters with its terminator, which fits the
// buffer.
std::string Hex(std::uint64_t value, int minimumDigits) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%0*llX", minimumDigits, static_cast<unsigned long long>(value));
    return text;
}

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string FormatTime(const LocalTime& time) {
    return TwoDigits(time.day) + "/" + TwoDigits(time.month) + "/" + std::to_string(time.year) + " " +
           TwoDigits(time.hour) + ":" + TwoDigits(time.minute) + ":" + TwoDigits(time.second);
}

// A message may hold several lines, with any break; each continues under the first.
std::string IndentContinuationLines(std::string_view message) {
    std::string text;
    for (std::size_t i = 0; i < message.size(); ++i) {
        const char c = message[i];
        if (c == '\r' || c == '\n') {
            // CR LF counts as one break, so its LF is skipped here; otherwise each such break
            // would leave a blank line.
            if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n')
                ++i;
            text += kBreak;
            // Four spaces put the continuation two columns deeper than the indent AddItem gives
            // the first line.
            text += "    ";
        } else {
            text += c;
        }
    }
    return text;
}

std::string FormatKind(const Report& report) {
    if (report.kind == ErrorKind::CppException) {
        return report.typeName.empty() ? "exception C++" : "exception C++ " + report.typeName;
    }
    std::string text = "exception système " + Hex(report.code, 8);
    if (!report.typeName.empty())
        text += " (" + report.typeName + ")";
    return text;
}

// Whole megabytes, rounded down: 1572864 bytes give "1 Mo".
std::string FormatMegabytes(std::uint64_t bytes) {
    return std::to_string(bytes / kMegabyte) + " Mo";
}

// The available amount is worded as a part of the total, so without a total it is not shown even
// when known.
std::string FormatMemory(const SystemFacts& system) {
    if (!system.physicalMemoryTotal)
        return "inconnue";
    std::string text = FormatMegabytes(*system.physicalMemoryTotal);
    if (system.physicalMemoryAvailable)
        text += ", dont " + FormatMegabytes(*system.physicalMemoryAvailable) + " disponibles";
    return text;
}

std::string PadRight(std::string text, std::size_t width) {
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

// A version longer than 16 characters is kept whole and pushes its own path to the right.
std::string FormatModule(const ModuleFacts& module) {
    return FormatAddress(module.base) + "  " + Hex(module.size, 8) + "  " +
           PadRight(module.version.empty() ? "-" : module.version, 16) + "  " + module.path;
}

void AddLine(std::string& text, std::string_view line) {
    text += line;
    text += kBreak;
}

void AddItem(std::string& text, std::string_view item) {
    text += kIndent;
    AddLine(text, item);
}

}  // namespace

// 0xFFFFFFFF still takes eight digits; 0x100000000 takes sixteen and becomes 0x0000000100000000.
std::string FormatAddress(std::uint64_t address) {
    return Hex(address, address > 0xFFFFFFFFu ? 16 : 8);
}

std::string FormatFrame(const StackFrame& frame) {
    // A minimum of one digit leaves the offset unpadded, and a zero offset prints as 0x0.
    std::string text = frame.module.empty() ? FormatAddress(frame.address) : frame.module + "+" + Hex(frame.offset, 1);
    if (!frame.symbol.empty())
        text += " " + frame.symbol;
    return text;
}

std::string FormatWindowsVersion(const WindowsVersion& version) {
    std::string text = "Windows " + std::to_string(version.major) + "." + std::to_string(version.minor) + " (build " +
                       std::to_string(version.build) + ")";
    if (!version.servicePack.empty())
        text += " " + version.servicePack;
    if (!version.wineVersion.empty())
        text += ", sous Wine " + version.wineVersion;
    return text;
}

std::string FormatReport(const Report& report) {
    std::string text;
    AddLine(text, "Rapport d'erreur de Quillon");
    if (report.time)
        AddLine(text, "Date : " + FormatTime(*report.time));

    text += kBreak;
    AddLine(text, "Erreur");
    AddItem(text, "Type : " + FormatKind(report));
    AddItem(text, "Message : " + (report.message.empty() ? std::string("(aucun message)")
                                                         : IndentContinuationLines(report.message)));

    text += kBreak;
    AddLine(text, "Pile d'appels");
    // With no frames the loop below adds nothing, so this line keeps the section from being empty.
    if (report.frames.empty())
        AddItem(text, "(indisponible)");
    for (const auto& frame : report.frames)
        AddItem(text, FormatFrame(frame));

    text += kBreak;
    AddLine(text, "Système");
    AddItem(text, "Version : " + FormatWindowsVersion(report.system.windows));
    AddItem(text, "Mémoire physique : " + FormatMemory(report.system));

    text += kBreak;
    AddLine(text, "Modules chargés (" + std::to_string(report.system.modules.size()) + ")");
    for (const auto& module : report.system.modules)
        AddItem(text, FormatModule(module));
    return text;
}

}  // namespace quillon::errorreport
