#include "uikit/modeless_dialogs.h"

#include <algorithm>
#include <vector>

namespace quillon::uikit {
namespace {

// Allocated while the thread has a registered dialog and freed with the last one: a thread-local object with a
// destructor would run it at thread exit, after KyrQl60.dll, which links the kit, may have been unloaded.
thread_local std::vector<HWND>* registered = nullptr;

}  // namespace

void RegisterModelessDialog(HWND dialog) {
    if (dialog == nullptr || IsModelessDialogRegistered(dialog))
        return;
    if (registered == nullptr)
        registered = new std::vector<HWND>;
    registered->push_back(dialog);
}

void UnregisterModelessDialog(HWND dialog) {
    if (registered == nullptr)
        return;
    std::erase(*registered, dialog);
    if (registered->empty()) {
        delete registered;
        registered = nullptr;
    }
}

bool IsModelessDialogRegistered(HWND dialog) {
    return registered != nullptr && std::ranges::find(*registered, dialog) != registered->end();
}

bool TranslateModelessDialogMessage(MSG& message) {
    if (registered == nullptr || message.hwnd == nullptr)
        return false;
    const auto contains = [&message](HWND dialog) {
        return ::IsWindowVisible(dialog) && (message.hwnd == dialog || ::IsChild(dialog, message.hwnd));
    };
    const auto found = std::ranges::find_if(*registered, contains);
    if (found == registered->end())
        return false;
    // Copied first: what the dialog manager runs may open or close a dialog, and so change the list.
    const HWND dialog = *found;
    return ::IsDialogMessageW(dialog, &message) != FALSE;
}

}  // namespace quillon::uikit
