#pragma once
// TKyrGroupBox: a frame with a caption that holds controls of its own. The system's BUTTON class draws it in
// group-box style, so it follows the visual theme; the box passes its children's notifications on to its parent,
// the dialog, and tells it of double clicks (BN_DOUBLECLICKED).

#include <windows.h>

#include <string>

namespace quillon::uikit {

class TKyrGroupBox {
public:
    static constexpr SIZE kDefaultSize{185, 105};
    static constexpr int kDefaultBorderWidth = 8;
    // Room for the caption, above the border.
    static constexpr int kCaptionRoom = 6;
    static constexpr int kMaxCaptionLength = 512;

    TKyrGroupBox() = default;
    TKyrGroupBox(const TKyrGroupBox&) = delete;
    TKyrGroupBox& operator=(const TKyrGroupBox&) = delete;
    ~TKyrGroupBox();

    // An empty `bounds` size gives the default size. The box takes its parent's font.
    bool Create(HWND parent, int id, const RECT& bounds, const std::wstring& caption);

    HWND Handle() const { return hwnd_; }
    std::wstring Caption() const;
    void SetCaption(const std::wstring& caption);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);

    // Where the children go, in the box's client coordinates: inset by BorderWidth, and by kCaptionRoom more at
    // the top.
    RECT ContentArea() const;

private:
    static LRESULT CALLBACK
    SubclassProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR subclassId, DWORD_PTR data);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    int borderWidth_ = kDefaultBorderWidth;
};

}  // namespace quillon::uikit
