#pragma once
// Dialog templates built in memory: the UI kit is a static library, whose resources would not reliably reach the
// program that links it. Positions are in dialog units; the font is the shell's dialog font, 8 points.

#include <windows.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace quillon::uikit {

enum class ControlClass : WORD { Button = 0x0080, Edit = 0x0081, Static = 0x0082, ListBox = 0x0083, ComboBox = 0x0085 };

struct DialogControl {
    ControlClass controlClass;
    std::wstring_view text;
    WORD id;
    DWORD style;  // WS_CHILD | WS_VISIBLE are always added
    short x, y, width, height;
    DWORD exStyle = 0;
};

class DialogTemplate {
public:
    // DS_SHELLFONT is always added to `style`.
    DialogTemplate(std::wstring_view caption, DWORD style, short width, short height);

    void Add(const DialogControl& control);

    // Valid until the next Add.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }

private:
    void AppendWord(WORD value);
    void AppendDword(DWORD value);
    void AppendText(std::wstring_view text);
    void AlignToDword();

    std::vector<std::byte> bytes_;
};

}  // namespace quillon::uikit
