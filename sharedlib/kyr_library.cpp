/*
 * Holds the state shared by the library's exports and turns their calls into windows. ShowMessage
 * and DownLoadNewVersion adopt the caller's window and wait for the user's answer, while the wait
 * and progress calls keep one current window of each kind between calls. A replaced or closed
 * window moves to released_, where it stays until a later call finds its handle gone.
 * DestroyWindows has to run last, while the library's code is still loaded.
 */
#include "sharedlib/kyr_library.h"

#include <algorithm>

#include "core/encoding/utf.h"
#include "platform/wide.h"
#include "sharedlib/core/kyr_message_text.h"
#include "sharedlib/core/kyr_upd_wiz_texts.h"
#include "sharedlib/kyr_macos_progress_bar.h"
#include "sharedlib/kyr_message_form.h"
#include "sharedlib/kyr_scroll_box.h"
#include "sharedlib/kyr_version_info.h"
#include "uikit/link_label.h"

#ifndef QUILLON_MAKER_ADDRESS
#error "QUILLON_MAKER_ADDRESS comes from the build (CMake cache variable QUILLON_MAKER_URL)"
#endif

#ifndef QUILLON_SUPPORT_ADDRESS
#error "QUILLON_SUPPORT_ADDRESS comes from the build (CMake cache variable QUILLON_SUPPORT_URL)"
#endif

namespace quillon::sharedlib {

KyrLibrary& KyrLibrary::Instance() {
    // Never destroyed: at process exit the windows go with the process, and destroying them from the loader's
    // detach notification is not safe.
    static KyrLibrary* const library = new KyrLibrary();
    return *library;
}

void KyrLibrary::AdoptApplicationWindow(HWND window) {
    applicationWindow_ = window;
}

HWND KyrLibrary::ApplicationWindow() const {
    // The adopted window belongs to the host and may have been destroyed since, so it is tested at
    // each use.
    return ::IsWindow(applicationWindow_) ? applicationWindow_ : nullptr;
}

std::wstring KyrLibrary::ApplicationTitle() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A path that does not fit is cut and reported with the full buffer size, so only a
        // smaller length is a whole path. The buffer grows from 260 to 520 to 1040 characters; a
        // failed call returns 0 and ends the loop with an empty path.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return platform::WidenAnsi(ApplicationTitleFromPath(platform::NarrowAnsi(path)));
}

KyrMsgInfoOut KyrLibrary::ShowMessage(HWND ownerWindow, const KyrMsgInfoIn& info) {
    // The adoption outlasts this call: later wait and progress windows are shown for the same
    // window.
    AdoptApplicationWindow(ownerWindow);
    return AskKyrMessage(ApplicationWindow(), KyrMessageRequest::FromRecord(info, ApplicationTitle()),
                         QUILLON_SUPPORT_ADDRESS);
}

namespace {

// A null module stands for the host's executable. The buffer grows as in ApplicationTitle.
std::wstring ModulePath(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string VersionText(const std::string& file, std::uint8_t info) {
    return ReadVersionText(file.c_str(), info).value_or(std::string());
}

}  // namespace

std::optional<std::string> KyrLibrary::DownLoadNewVersion(HWND ownerWindow,
                                                          const char* updateInfoAddress,
                                                          const char* infoLinkText) {
    AdoptApplicationWindow(ownerWindow);

    // Name and versions are read from the host program's file, not from the library's.
    const std::string host = platform::NarrowAnsi(ModulePath(nullptr));
    std::string productName = VersionText(host, kProductName);
    // A host without a version resource is still named; its version file section is then its file name.
    if (productName.empty())
        productName = platform::NarrowAnsi(ApplicationTitle());
    // The model takes UTF-8, so each CP1252 text is converted on the way in, whereas the request
    // below keeps the product name unconverted.
    UpdWizModel model(encoding::Cp1252ToUtf8(productName), encoding::Cp1252ToUtf8(VersionText(host, kProductVersion)),
                      encoding::Cp1252ToUtf8(VersionText(host, kFileVersion)),
                      encoding::Cp1252ToUtf8(infoLinkText != nullptr ? infoLinkText : ""));

    std::wstring folder = ModulePath(uikit::KitInstance());
    // Cuts after the last separator and keeps it: C:\App\Lib.dll gives C:\App\. With no separator,
    // npos + 1 wraps to 0 and the folder is empty, which makes the path below relative.
    folder.resize(folder.find_last_of(L"\\/") + 1);
    UpdWizRequest request;
    request.hostProductName = productName;
    request.updateInfoAddress = platform::WidenAnsi(updateInfoAddress != nullptr ? updateInfoAddress : "");
    request.pageTexts =
        UpdWizPageTexts(ReadUpdWizTextsFromFile(platform::NarrowAnsi(folder + L"Translations\\FrenchStr.xml")));
    request.makerAddress = QUILLON_MAKER_ADDRESS;

    TUpdWiz wizard(std::move(model), std::move(request), updateState_);
    if (wizard.ShowFor(ApplicationWindow()) != IDOK)
        return std::nullopt;
    // The state belongs to the library and not to the wizard, so what was read is kept for a later
    // run too.
    return updateState_.lastRead.download;
}

// A window object must outlive its window, and a null handle is the sign that it has. Windows
// still on screen stay in the list.
void KyrLibrary::ForgetReleased() {
    std::erase_if(released_, [](const std::unique_ptr<uikit::Window>& window) { return window->Handle() == nullptr; });
}

void KyrLibrary::ShowWait(const std::wstring& text) {
    ForgetReleased();
    auto form = std::make_unique<TWaitForm>();
    // A window shown again replaces the reference; the old one stays on screen until its owner closes it.
    if (wait_)
        released_.push_back(std::move(wait_));
    form->Show(ApplicationWindow(), text);
    // The new form becomes current only after Show has returned. If Show throws, wait_ is already
    // empty, since the old form was moved out first.
    wait_ = std::move(form);
}

void KyrLibrary::CloseWait() {
    ForgetReleased();
    if (!wait_)
        return;
    wait_->Close();
    released_.push_back(std::move(wait_));
}

HWND KyrLibrary::ShowProgress(const std::wstring& caption, const std::wstring& description, HICON icon) {
    ForgetReleased();
    auto form = std::make_unique<TProgressWaitForm>();
    if (progress_)
        released_.push_back(std::move(progress_));
    form->Show(ApplicationWindow(), caption, description, icon);
    progress_ = std::move(form);
    return progress_->Handle();
}

void KyrLibrary::SetProgress(int progressStart, int progressEnd, int maxValue) {
    // With no progress window, or one already destroyed, the update is dropped.
    if (progress_ && progress_->Handle() != nullptr)
        progress_->SetProgress(progressStart, progressEnd, maxValue);
}

bool KyrLibrary::CloseProgress(HWND handle) {
    ForgetReleased();
    // Only the current window's handle is accepted. If window A was replaced by B, closing with
    // A's handle returns false and leaves B open.
    if (!progress_ || handle == nullptr || progress_->Handle() != handle)
        return false;
    progress_->Close();
    released_.push_back(std::move(progress_));
    return true;
}

void KyrLibrary::DestroyWindows() {
    // The windows go before their classes, because UnregisterClassW fails while a window of the
    // class exists.
    wait_.reset();
    progress_.reset();
    released_.clear();
    // Registered under the library's own module by its copy of the window kit.
    const HINSTANCE instance = uikit::KitInstance();
    for (const wchar_t* className :
         {TWaitForm::kClassName, TProgressWaitForm::kClassName, TKyrProgressBar::kClassName,
          TKyrMacOsProgressBar::kClassName, KyrScrollBox::kClassName, uikit::LinkLabel::kClassName}) {
        ::UnregisterClassW(className, instance);
    }
}

}  // namespace quillon::sharedlib
