#pragma once
// An edit box whose typed accented letters become their console bytes (the typing accent table) while a switch
// says so: the wizards that take console text. The box holds code page 1252 text, so the console byte shows as
// the Windows sign of the same byte.

#include <windows.h>

#include <functional>

namespace quillon::wizards {

class AccentTyping {
public:
    AccentTyping() = default;
    AccentTyping(const AccentTyping&) = delete;
    AccentTyping& operator=(const AccentTyping&) = delete;
    ~AccentTyping();

    // `enabled` is asked at every key. The box must outlive nothing: the subclass goes with the box or with this.
    void Attach(HWND edit, std::function<bool()> enabled);

private:
    static LRESULT CALLBACK
    SubclassProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR subclassId, DWORD_PTR data);

    HWND edit_ = nullptr;
    std::function<bool()> enabled_;
};

}  // namespace quillon::wizards
