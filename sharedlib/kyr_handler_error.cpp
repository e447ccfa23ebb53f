/*
 * Turns the exception being handled into a message box, or a beep when even that fails.
 */
#include "sharedlib/kyr_handler_error.h"

#include <exception>
#include <string>

#include "platform/wide.h"

namespace quillon::sharedlib {

void ReportLibraryHandlerError(HWND window) noexcept {
    try {
        std::wstring text =
            L"Une erreur inattendue s'est produite dans une fenêtre de KyrQl60. L'action a été "
            L"abandonnée ; le programme continue.";
        try {
            // Rethrows what the caller is handling to reach its text; a type outside
            // std::exception leaves just the general message.
            std::rethrow_exception(std::current_exception());
        } catch (const std::exception& error) {
            text += L"\n\n" + platform::WidenAnsi(error.what());
        } catch (...) {
        }
        ::MessageBoxW(window, text.c_str(), L"Erreur", MB_OK | MB_ICONERROR);
    } catch (...) {
        ::MessageBeep(MB_ICONHAND);
    }
}

}  // namespace quillon::sharedlib
