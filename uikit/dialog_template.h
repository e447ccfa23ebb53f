#pragma once
// The bytes of an in-memory dialog template (DLGTEMPLATEEX and its items): the UI kit is a static library, whose
// resources would not reliably reach the program that links it. Positions are in dialog units; the font is the
// shell's dialog font, 8 points. Dialogs describe themselves with a DialogLayout (uikit/dialog_layout.h), from
// which the kit builds this.

#include <windows.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace quillon::uikit {

class Window;

struct TemplateItem {
    WORD atom = 0;                // a predefined class, or 0 for `className`
    std::wstring_view className;  // a registered class
    std::wstring_view text;
    DWORD id = 0;
    DWORD style = 0;  // WS_CHILD | WS_VISIBLE are always added
    DWORD exStyle = 0;
    short x = 0, y = 0, width = 0, height = 0;
    Window* object = nullptr;  // carried as creation data, for a control of one of our own Window classes
};

class DialogTemplate {
public:
    // DS_SHELLFONT is always added to `style`.
    DialogTemplate(std::wstring_view caption, DWORD style, DWORD exStyle, short width, short height);

    void Add(const TemplateItem& item);

    // Valid until the next Add.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }

private:
    void AppendWord(WORD value);
    void AppendDword(DWORD value);
    void AppendText(std::wstring_view text);
    void AppendBytes(const void* data, std::size_t size);
    void AlignToDword();

    std::vector<std::byte> bytes_;
};

}  // namespace quillon::uikit
