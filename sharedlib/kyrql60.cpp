// The exports of KyrQl60.dll. Nothing may escape them: a C++ exception cannot cross into a caller written in
// another language, so a failure leaves the outputs at their "nothing happened" values.

#include "sharedlib/kyrql60.h"

#include <optional>
#include <string>

#include "platform/wide.h"
#include "sharedlib/core/kyr_version_numbers.h"
#include "sharedlib/kyr_handler_error.h"
#include "sharedlib/kyr_library.h"
#include "sharedlib/kyr_version_info.h"
#include "uikit/handler_errors.h"

namespace {

using quillon::sharedlib::KyrLibrary;

// The defaults are constants of the library; records only point at them.
constexpr char kDefaultContinue[] = "&Continuer";
constexpr char kDefaultCancel[] = "&Annuler";
constexpr char kDefaultDetails[] = "&D\xE9tails";  // CP1252

std::wstring Copied(const char* text) {
    return text != nullptr ? quillon::platform::WidenAnsi(text) : std::wstring();
}

}  // namespace

extern "C" {

void __stdcall KyrInitKyrMsgInfoIn(KyrMsgInfoIn* info) {
    if (info == nullptr)
        return;
    *info = KyrMsgInfoIn{};
    info->Kind = kKyrInformation;
    info->ContinueText = kDefaultContinue;
    info->CancelText = kDefaultCancel;
    info->DetailsText = kDefaultDetails;
}

void __stdcall KyrMessageDlg(KyrMsgInfoOut* result, HWND ownerWindow, KyrMsgInfoIn info) {
    if (result != nullptr)
        *result = KyrMsgInfoOut{0, 0};
    try {
        const KyrMsgInfoOut out = KyrLibrary::Instance().ShowMessage(ownerWindow, info);
        if (result != nullptr)
            *result = out;
    } catch (...) {
    }
}

void __stdcall ShowWaitMessage(const char* waitText) {
    try {
        KyrLibrary::Instance().ShowWait(Copied(waitText));
    } catch (...) {
    }
}

void __stdcall CloseWaitMessage() {
    try {
        KyrLibrary::Instance().CloseWait();
    } catch (...) {
    }
}

HWND __stdcall ShowProgressWaitMessage(const char* windowCaption, const char* descriptionText, HICON iconHandle) {
    try {
        return KyrLibrary::Instance().ShowProgress(Copied(windowCaption), Copied(descriptionText), iconHandle);
    } catch (...) {
        return nullptr;
    }
}

void __stdcall SetProgressWaitMessageProgress(std::int32_t progressStart,
                                              std::int32_t progressEnd,
                                              std::int32_t maxValue) {
    try {
        KyrLibrary::Instance().SetProgress(progressStart, progressEnd, maxValue);
    } catch (...) {
    }
}

BOOL __stdcall CloseProgressWaitMessage(HWND handle) {
    try {
        return KyrLibrary::Instance().CloseProgress(handle) ? TRUE : FALSE;
    } catch (...) {
        return FALSE;
    }
}

const char* __stdcall GetFileInfos(TInfo info, const char* fileName) {
    // The caller copies the text before calling again.
    static std::string result;
    try {
        const std::optional<std::string> text = quillon::sharedlib::ReadVersionText(fileName, info);
        if (!text)
            return nullptr;
        result = *text;
        return result.c_str();
    } catch (...) {
        return nullptr;
    }
}

void __stdcall DispatchVersionInfos(const char* versionText, VersionNumbers* numbers) {
    if (numbers == nullptr)
        return;
    *numbers = VersionNumbers{0, 0, 0, 0};
    if (versionText == nullptr)
        return;
    try {
        const quillon::sharedlib::VersionParts parts = quillon::sharedlib::SplitVersionText(versionText);
        *numbers = VersionNumbers{parts.major, parts.minor, parts.revision, parts.build};
    } catch (...) {
    }
}

const char* __stdcall DownLoadNewVersion(HWND ownerWindow, const char* updateInfoAddress, const char* infoLinkText) {
    // The caller copies the address before calling again.
    static std::string result;
    try {
        const std::optional<std::string> address =
            KyrLibrary::Instance().DownLoadNewVersion(ownerWindow, updateInfoAddress, infoLinkText);
        if (!address)
            return nullptr;
        result = *address;
        return result.c_str();
    } catch (...) {
        return nullptr;
    }
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // The library's copy of the window kit: a failing handler is reported to the user instead of ending the
    // caller's process. Storing a pointer is safe under the loader lock.
    if (reason == DLL_PROCESS_ATTACH)
        quillon::uikit::SetHandlerErrorReporter(&quillon::sharedlib::ReportLibraryHandlerError);
    // Unloaded by FreeLibrary (not at process exit): the windows and classes point into code about to go.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr)
        KyrLibrary::Instance().DestroyWindows();
    return TRUE;
}

}  // extern "C"
