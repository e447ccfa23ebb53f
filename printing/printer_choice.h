#pragma once
// The printer the commands print on: the system's print and printer-setup dialogs, and the choice they leave,
// kept for the later prints and the preview (the system's default printer until one is chosen).

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

namespace quillon::printing {

struct DcDeleter {
    void operator()(HDC dc) const { ::DeleteDC(dc); }
};
using PrinterDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

class GlobalMemory {
public:
    GlobalMemory() = default;
    GlobalMemory(const GlobalMemory&) = delete;
    GlobalMemory& operator=(const GlobalMemory&) = delete;
    ~GlobalMemory() { Reset(); }
    HGLOBAL Get() const { return handle_; }
    void Reset(HGLOBAL handle = nullptr);

private:
    HGLOBAL handle_ = nullptr;
};

class PrinterChoice {
public:
    // The print dialog over `owner`: the chosen printer's context, or null when cancelled.
    PrinterDc AskPrinter(HWND owner);
    // The printer-setup dialog; the choice stays for the later prints.
    void AskSetup(HWND owner);
    // The current printer's context without a dialog; null when there is no printer.
    PrinterDc CurrentPrinter();
    // Empty when there is no printer.
    std::wstring CurrentPrinterName();

private:
    PrinterDc Run(HWND owner, DWORD flags);

    GlobalMemory devMode_;
    GlobalMemory devNames_;
};

}  // namespace quillon::printing
