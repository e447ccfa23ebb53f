#pragma once
// The prompts seam as the user sees it: our French message box and input box, the system's file and folder
// dialogs, all owned by one window.

#include <windows.h>

#include "core/ui/prompts.h"

namespace quillon::uikit {

class Win32Prompts : public ui::Prompts {
public:
    explicit Win32Prompts(HWND owner = nullptr) : owner_(owner) {}

    // The window the questions are modal to; it may change once the main window exists.
    void SetOwner(HWND owner) { owner_ = owner; }
    HWND Owner() const { return owner_; }

    ui::MessageAnswer Message(ui::MessageKind kind, std::string_view text, ui::MessageButtons buttons) override;
    std::optional<std::filesystem::path> OpenFile(const ui::FileDialogRequest& request) override;
    std::optional<std::filesystem::path> SaveFile(const ui::FileDialogRequest& request) override;
    std::optional<std::string> InputBox(std::string_view caption,
                                        std::string_view prompt,
                                        std::string_view initialText) override;
    std::optional<std::filesystem::path> PickFolder(std::string_view title,
                                                    const std::filesystem::path& initialFolder) override;

private:
    HWND owner_;
};

}  // namespace quillon::uikit
