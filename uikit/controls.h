#pragma once
// Typed views over a dialog's standard controls, in place of raw SendMessage and IsDlgButtonChecked calls. They
// hold only the handle and own nothing: make one where it is used, e.g. `uikit::CheckBox(Item(kEchoId)).Checked()`.
// Indexes are 0-based; -1 is "none", as the controls themselves say it.

#include <windows.h>

#include <string>
#include <string_view>

namespace quillon::uikit {

class Control {
public:
    explicit Control(HWND handle) : handle_(handle) {}

    HWND Handle() const { return handle_; }
    std::wstring Text() const;
    void SetText(std::wstring_view text) const;
    bool Enabled() const;
    void Enable(bool enabled) const;
    // Its own visible style, whether or not its parent is shown.
    bool Visible() const;
    void Show(bool visible) const;
    void Focus() const;
    // Without repainting: for controls set up before their dialog shows.
    void SetFont(HFONT font) const;

protected:
    HWND handle_;
};

class CheckBox : public Control {
public:
    using Control::Control;
    bool Checked() const;
    void SetChecked(bool checked) const;
};

class EditBox : public Control {
public:
    using Control::Control;
    void SelectAll() const;
    // Room between the border and the text, in pixels.
    void SetMargins(int left, int right) const;
};

class ListBox : public Control {
public:
    using Control::Control;
    int Count() const;
    // The new item's index.
    int Add(std::wstring_view text) const;
    void Clear() const;
    std::wstring ItemText(int index) const;
    int SelectedIndex() const;
    void Select(int index) const;
};

class ComboBox : public Control {
public:
    using Control::Control;
    int Count() const;
    int Add(std::wstring_view text) const;
    void Clear() const;
    std::wstring ItemText(int index) const;
    int SelectedIndex() const;
    void Select(int index) const;
};

// The radio buttons `firstId` to `lastId` of `dialog`, one group, their ids in a row.
class RadioGroup {
public:
    RadioGroup(HWND dialog, int firstId, int lastId) : dialog_(dialog), firstId_(firstId), lastId_(lastId) {}

    // The checked button's place in the group.
    int SelectedIndex() const;
    // Checks that button and clears the others.
    void Select(int index) const;

private:
    HWND dialog_;
    int firstId_;
    int lastId_;
};

// Gives `control`, a child of `dialog`, a hint shown as a tooltip when the mouse rests on it. The tooltip window
// belongs to the dialog and goes with it.
void AddHint(HWND dialog, HWND control, const std::wstring& text);

}  // namespace quillon::uikit
