/*
 * Keeps the printer settings and names that the system dialogs leave in global memory, and opens
 * device contexts from them. Run passes the stored handles to PrintDlgW and takes back whatever it
 * returns, so each dialog starts from the previous choice. CurrentPrinter shows no dialog: it
 * reopens the stored printer, or first stores the system default.
 */
#include "printing/printer_choice.h"

#include <commdlg.h>

namespace quillon::printing {

// Passing the handle already held frees nothing, which Run relies on when the dialog hands back
// the same memory.
void GlobalMemory::Reset(HGLOBAL handle) {
    if (handle_ != nullptr && handle_ != handle)
        ::GlobalFree(handle_);
    handle_ = handle;
}

PrinterDc PrinterChoice::Run(HWND owner, DWORD flags) {
    PRINTDLGW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner;
    request.hDevMode = devMode_.Get();
    request.hDevNames = devNames_.Get();
    request.Flags = flags;
    request.nCopies = 1;
    const BOOL chosen = ::PrintDlgW(&request);
    // The dialog may have replaced the handles it was given, whatever the answer.
    devMode_.Reset(request.hDevMode);
    devNames_.Reset(request.hDevNames);
    if (!chosen)
        return nullptr;
    // Without PD_RETURNDC the dialog opens no context, so the setup dialog gives null even when
    // accepted; its outcome is the stored handles.
    return PrinterDc(request.hDC);
}

PrinterDc PrinterChoice::AskPrinter(HWND owner) {
    return Run(owner, PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE);
}

void PrinterChoice::AskSetup(HWND owner) {
    Run(owner, PD_PRINTSETUP);
}

PrinterDc PrinterChoice::CurrentPrinter() {
    // PD_RETURNDEFAULT fills both handles without showing a dialog, so later calls take the path
    // below.
    if (devNames_.Get() == nullptr)
        return Run(nullptr, PD_RETURNDEFAULT | PD_RETURNDC);
    const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(devNames_.Get()));
    if (names == nullptr)
        return nullptr;
    // DEVNAMES offsets count characters from the start of the structure, hence the wchar_t base.
    const auto* base = reinterpret_cast<const wchar_t*>(names);
    // A null mode is accepted by CreateDCW and means the device's default settings.
    const DEVMODEW* mode =
        devMode_.Get() != nullptr ? static_cast<const DEVMODEW*>(::GlobalLock(devMode_.Get())) : nullptr;
    PrinterDc dc(::CreateDCW(base + names->wDriverOffset, base + names->wDeviceOffset, nullptr, mode));
    if (mode != nullptr)
        ::GlobalUnlock(devMode_.Get());
    ::GlobalUnlock(devNames_.Get());
    return dc;
}

std::wstring PrinterChoice::CurrentPrinterName() {
    // CurrentPrinter is called here for its side effect of filling devNames_; its context is
    // deleted at once.
    if (devNames_.Get() == nullptr && !CurrentPrinter())
        return {};
    const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(devNames_.Get()));
    if (names == nullptr)
        return {};
    // The name is copied out before the memory is unlocked.
    std::wstring name = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
    ::GlobalUnlock(devNames_.Get());
    return name;
}

}  // namespace quillon::printing
