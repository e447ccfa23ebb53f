/*
 * Builds an extended dialog template byte by byte in bytes_, ready for the system to read from
 * memory. The constructor writes the header, the caption and the font; Add then pads to a DWORD
 * boundary, appends one item and raises the item count inside the header. The order of the appends
 * is the binary layout itself, so a field moved, dropped or widened shifts everything after it.
 */
#include "uikit/dialog_template.h"

#include <cstring>

#include "uikit/window.h"

namespace quillon::uikit {
namespace {

// DLGTEMPLATEEX: dlgVer, signature, helpID, exStyle, style, then the item count.
constexpr std::size_t kItemCountOffset = 2 * sizeof(WORD) + 3 * sizeof(DWORD);
constexpr WORD kShellFontPoints = 8;

}  // namespace

DialogTemplate::DialogTemplate(std::wstring_view caption, DWORD style, DWORD exStyle, short width, short height) {
    // Version 1 followed by 0xFFFF marks the extended form; without the pair the system would read
    // the older header layout.
    AppendWord(1);
    AppendWord(0xFFFF);
    AppendDword(0);
    AppendDword(exStyle);
    AppendDword(style | DS_SHELLFONT);
    // The item count, at byte 16 after two WORDs and three DWORDs; Add raises it in place.
    AppendWord(0);
    for (const short value : {short{0}, short{0}, width, height})
        AppendWord(static_cast<WORD>(value));
    AppendWord(0);  // no menu
    AppendWord(0);  // the standard dialog class
    AppendText(caption);
    AppendWord(kShellFontPoints);
    AppendWord(FW_NORMAL);
    bytes_.push_back(std::byte{0});  // not italic
    bytes_.push_back(std::byte{DEFAULT_CHARSET});
    AppendText(L"MS Shell Dlg");
}

void DialogTemplate::Add(const TemplateItem& item) {
    // Items must start on a DWORD boundary. A one-character caption ends the header at 66 bytes,
    // so two zero bytes bring the first item to 68.
    AlignToDword();
    AppendDword(0);
    AppendDword(item.exStyle);
    AppendDword(item.style | WS_CHILD | WS_VISIBLE);
    for (const short value : {item.x, item.y, item.width, item.height})
        AppendWord(static_cast<WORD>(value));
    AppendDword(item.id);
    // 0xFFFF announces a class atom; otherwise a zero-terminated class name takes the same place.
    if (item.atom != 0) {
        AppendWord(0xFFFF);
        AppendWord(item.atom);
    } else {
        AppendText(item.className);
    }
    AppendText(item.text);
    if (item.object != nullptr) {
        // The control receives the address of this size word in lpCreateParams, as Window::Create passes it.
        const WindowObjectData data = WindowObjectData::Of(item.object);
        AppendBytes(&data, sizeof(data));
    } else {
        AppendWord(0);  // no creation data
    }

    WORD count = 0;
    std::memcpy(&count, bytes_.data() + kItemCountOffset, sizeof(count));
    ++count;
    std::memcpy(bytes_.data() + kItemCountOffset, &count, sizeof(count));
}

void DialogTemplate::AppendWord(WORD value) {
    AppendBytes(&value, sizeof(value));
}

void DialogTemplate::AppendDword(DWORD value) {
    AppendBytes(&value, sizeof(value));
}

void DialogTemplate::AppendBytes(const void* data, std::size_t size) {
    const auto* raw = static_cast<const std::byte*>(data);
    bytes_.insert(bytes_.end(), raw, raw + size);
}

void DialogTemplate::AppendText(std::wstring_view text) {
    for (const wchar_t c : text)
        AppendWord(static_cast<WORD>(c));
    AppendWord(0);
}

void DialogTemplate::AlignToDword() {
    while (bytes_.size() % sizeof(DWORD) != 0)
        bytes_.push_back(std::byte{0});
}

}  // namespace quillon::uikit
