// The exports of KyrQl60.dll. Nothing may escape them: a C++ exception cannot cross into a caller written in
// another language, so a failure leaves the outputs at their "nothing happened" values.

#include "sharedlib/kyrql60.h"

#include "platform/wide.h"
#include "sharedlib/kyr_library.h"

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

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // Unloaded by FreeLibrary (not at process exit): the windows and classes point into code about to go.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr)
        KyrLibrary::Instance().DestroyWindows();
    return TRUE;
}

}  // extern "C"
