/*
 * Turns a dialog request into the structure of the system's common dialogs, and the answer into an
 * optional path. The open and save functions share ShowFileDialog and differ only in the system
 * call it makes; the folder picker goes through PickFolder instead. A dialog that yields no choice
 * comes back as nullopt.
 */
#include "uikit/file_dialogs.h"

#include <commdlg.h>

#include <string>

#include "core/ui/file_filter.h"
#include "platform/wide.h"
#include "uikit/pick_folder.h"

namespace quillon::uikit {
namespace {

// Room for long paths, and for several names should a caller ever allow them.
constexpr std::size_t kFileBufferLength = 32768;

// Pairs of zero-terminated texts, ended by an empty one.
std::wstring SystemFilter(std::string_view filter) {
    // An entry with the description Text and the patterns *.txt gives 4 + 1 + 5 + 1 characters,
    // and the closing zero makes 12. Without entries that zero stands alone, a size of 1, which
    // ShowFileDialog takes as no filter.
    std::wstring pairs;
    for (const ui::FileFilterEntry& entry : ui::ParseFileFilter(filter)) {
        pairs += platform::Widen(entry.description);
        pairs += L'\0';
        pairs += platform::Widen(entry.patterns);
        pairs += L'\0';
    }
    pairs += L'\0';
    return pairs;
}

enum class FileDialogKind { Open, Save };

std::optional<std::filesystem::path> ShowFileDialog(HWND owner,
                                                    const ui::FileDialogRequest& request,
                                                    FileDialogKind kind) {
    // The structure below keeps bare pointers into these strings, so they must live unchanged
    // until the dialog returns.
    const std::wstring filter = SystemFilter(request.filter);
    const std::wstring title = platform::Widen(request.caption);
    const std::wstring defaultExtension = platform::Widen(request.defaultExtension);
    const std::wstring initialFolder = request.initialFolder.wstring();
    std::wstring file = request.fileName.wstring();
    // The buffer serves both ways: the suggested name goes in, padded with zeros, and the dialog
    // writes the chosen path over it.
    file.resize(kFileBufferLength, L'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.size() > 1 ? filter.c_str() : nullptr;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    // Counted in characters, not bytes.
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                   (request.overwritePrompt ? OFN_OVERWRITEPROMPT : 0) |
                   (request.fileMustExist ? OFN_FILEMUSTEXIST : 0) | (request.pathMustExist ? OFN_PATHMUSTEXIST : 0);

    const BOOL chosen = kind == FileDialogKind::Open ? ::GetOpenFileNameW(&dialog) : ::GetSaveFileNameW(&dialog);
    // Zero stands for a cancel and for a failure of the dialog alike.
    if (!chosen)
        return std::nullopt;
    // c_str() ends the path at its first zero; the string itself still has its full buffer length.
    return std::filesystem::path(file.c_str());
}

}  // namespace

std::optional<std::filesystem::path> ShowOpenFileDialog(HWND owner, const ui::FileDialogRequest& request) {
    return ShowFileDialog(owner, request, FileDialogKind::Open);
}

std::optional<std::filesystem::path> ShowSaveFileDialog(HWND owner, const ui::FileDialogRequest& request) {
    return ShowFileDialog(owner, request, FileDialogKind::Save);
}

std::optional<std::filesystem::path> ShowFolderPicker(HWND owner,
                                                      std::string_view title,
                                                      const std::filesystem::path& initialFolder) {
    std::wstring folder = initialFolder.wstring();
    // The string carries the starting folder in and the chosen one out.
    if (!PickFolder(owner, platform::Widen(title), folder))
        return std::nullopt;
    return std::filesystem::path(folder);
}

}  // namespace quillon::uikit
