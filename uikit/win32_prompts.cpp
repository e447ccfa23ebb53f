/*
 * Answers the program's prompts with real dialogs, by passing each request to the matching dialog
 * function together with the owner window. The owner is read at each call, so SetOwner affects the
 * next prompt, and the results come back unchanged.
 */
#include "uikit/win32_prompts.h"

#include "uikit/file_dialogs.h"
#include "uikit/input_box.h"
#include "uikit/message_dialog.h"

namespace quillon::uikit {

ui::MessageAnswer Win32Prompts::Message(ui::MessageKind kind, std::string_view text, ui::MessageButtons buttons) {
    return ShowMessage(owner_, kind, text, buttons);
}

std::optional<std::filesystem::path> Win32Prompts::OpenFile(const ui::FileDialogRequest& request) {
    return ShowOpenFileDialog(owner_, request);
}

std::optional<std::filesystem::path> Win32Prompts::SaveFile(const ui::FileDialogRequest& request) {
    return ShowSaveFileDialog(owner_, request);
}

std::optional<std::string> Win32Prompts::InputBox(std::string_view caption,
                                                  std::string_view prompt,
                                                  std::string_view initialText) {
    // Qualified because the bare name would find this member first, which has no owner parameter.
    return uikit::InputBox(owner_, caption, prompt, initialText);
}

std::optional<std::filesystem::path> Win32Prompts::PickFolder(std::string_view title,
                                                              const std::filesystem::path& initialFolder) {
    return ShowFolderPicker(owner_, title, initialFolder);
}

}  // namespace quillon::uikit
