#include "uikit/file_dialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <system_error>

#include "core/ui/file_filter.h"
#include "platform/wide.h"

namespace quillon::uikit {
namespace {

// Room for long paths, and for several names should a caller ever allow them.
constexpr std::size_t kFileBufferLength = 32768;

// Pairs of zero-terminated texts, ended by an empty one.
std::wstring SystemFilter(std::string_view filter) {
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
    const std::wstring filter = SystemFilter(request.filter);
    const std::wstring title = platform::Widen(request.caption);
    const std::wstring defaultExtension = platform::Widen(request.defaultExtension);
    const std::wstring initialFolder = request.initialFolder.wstring();
    std::wstring file = request.fileName.wstring();
    file.resize(kFileBufferLength, L'\0');

    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.size() > 1 ? filter.c_str() : nullptr;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
    dialog.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                   (request.overwritePrompt ? OFN_OVERWRITEPROMPT : 0) |
                   (request.fileMustExist ? OFN_FILEMUSTEXIST : 0) | (request.pathMustExist ? OFN_PATHMUSTEXIST : 0);

    const BOOL chosen = kind == FileDialogKind::Open ? ::GetOpenFileNameW(&dialog) : ::GetSaveFileNameW(&dialog);
    if (!chosen)
        return std::nullopt;
    return std::filesystem::path(file.c_str());
}

struct PidlDeleter {
    void operator()(ITEMIDLIST* pidl) const { ::CoTaskMemFree(pidl); }
};

class ScopedErrorMode {
public:
    explicit ScopedErrorMode(UINT mode) : previous_(::SetErrorMode(mode)) {}
    ScopedErrorMode(const ScopedErrorMode&) = delete;
    ScopedErrorMode& operator=(const ScopedErrorMode&) = delete;
    ~ScopedErrorMode() { ::SetErrorMode(previous_); }

private:
    UINT previous_;
};

int CALLBACK PreselectFolder(HWND browser, UINT message, LPARAM, LPARAM folder) {
    if (message == BFFM_INITIALIZED && folder != 0)
        ::SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, folder);
    return 0;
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
    std::error_code error;
    const std::wstring preselected =
        !initialFolder.empty() && std::filesystem::is_directory(initialFolder, error) ? initialFolder.wstring() : L"";
    const std::wstring wideTitle = platform::Widen(title);

    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    browse.lpszTitle = wideTitle.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    browse.lpfn = &PreselectFolder;
    browse.lParam = preselected.empty() ? 0 : reinterpret_cast<LPARAM>(preselected.c_str());

    const ScopedErrorMode quiet(SEM_FAILCRITICALERRORS);
    const std::unique_ptr<ITEMIDLIST, PidlDeleter> chosen(::SHBrowseForFolderW(&browse));
    if (!chosen)
        return std::nullopt;
    wchar_t path[MAX_PATH] = {};
    if (!::SHGetPathFromIDListW(chosen.get(), path))
        return std::nullopt;
    return std::filesystem::path(path);
}

}  // namespace quillon::uikit
