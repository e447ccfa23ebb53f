#include "uikit/dialog_template.h"

#include <cstring>

namespace quillon::uikit {
namespace {

// DLGTEMPLATEEX: dlgVer, signature, helpID, exStyle, style, then the item count.
constexpr std::size_t kItemCountOffset = 2 * sizeof(WORD) + 3 * sizeof(DWORD);
constexpr WORD kShellFontPoints = 8;

}  // namespace

DialogTemplate::DialogTemplate(std::wstring_view caption, DWORD style, short width, short height) {
    AppendWord(1);
    AppendWord(0xFFFF);
    AppendDword(0);
    AppendDword(0);
    AppendDword(style | DS_SHELLFONT);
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

void DialogTemplate::Add(const DialogControl& control) {
    AlignToDword();
    AppendDword(0);
    AppendDword(control.exStyle);
    AppendDword(control.style | WS_CHILD | WS_VISIBLE);
    for (const short value : {control.x, control.y, control.width, control.height}) {
        AppendWord(static_cast<WORD>(value));
    }
    AppendDword(control.id);
    AppendWord(0xFFFF);
    AppendWord(static_cast<WORD>(control.controlClass));
    AppendText(control.text);
    AppendWord(0);  // no creation data

    WORD count = 0;
    std::memcpy(&count, bytes_.data() + kItemCountOffset, sizeof(count));
    ++count;
    std::memcpy(bytes_.data() + kItemCountOffset, &count, sizeof(count));
}

void DialogTemplate::AppendWord(WORD value) {
    const auto* raw = reinterpret_cast<const std::byte*>(&value);
    bytes_.insert(bytes_.end(), raw, raw + sizeof(value));
}

void DialogTemplate::AppendDword(DWORD value) {
    const auto* raw = reinterpret_cast<const std::byte*>(&value);
    bytes_.insert(bytes_.end(), raw, raw + sizeof(value));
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
