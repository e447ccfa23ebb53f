#pragma once
// The "Aller au label..." box: a small tool window over the editor with a field and the file's labels with their
// line numbers; the list keeps the labels whose name contains what is typed. Enter or a double click goes to the
// label picked (the first one when none is), Escape closes.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/core/label_navigation.h"
#include "platform/unique_handle.h"
#include "uikit/window.h"

namespace quillon::analysis {

class LabelFinderBox : public uikit::Window {
public:
    static constexpr wchar_t kClassName[] = L"QuillonLabelFinderBox";
    static constexpr int kFieldId = 1;
    static constexpr int kListId = 2;

    // Given the 0-based line of the label chosen, once the box has closed.
    std::function<void(std::int32_t lineIndex)> onChoose;

    bool Create(HWND owner);
    // Shown centred on `over` with an empty field, listing `labels`.
    void Open(std::vector<LabelLine> labels, HWND over);
    void Close();
    bool IsOpen() const;

    HWND Field() const { return field_; }
    HWND List() const { return list_; }
    // The labels the list shows, in its order.
    const std::vector<LabelLine>& Shown() const { return shown_; }

    // Enter, Escape and the arrows in the field, from the message loop. True when taken.
    bool PreTranslateMessage(const MSG& message);

protected:
    bool OnCreate() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnClose() override;

private:
    void Refilter();
    void Choose();

    HWND owner_ = nullptr;
    HWND field_ = nullptr;
    HWND list_ = nullptr;
    std::vector<LabelLine> labels_;
    std::vector<LabelLine> shown_;
};

}  // namespace quillon::analysis
