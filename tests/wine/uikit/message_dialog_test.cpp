/*
 * Opens the real message box for its kinds and button sets and checks its look, its answers and
 * the ways to dismiss it. ShowMessage blocks, so a probe built beforehand does the work from
 * inside the call: Inspect copies what the box shows into a Seen, then an action posts the click
 * or key that ends it. The tests compare the Seen and the returned answer afterwards, when the
 * windows no longer exist.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_probe.h"
#include "platform/wide.h"
#include "uikit/message_dialog.h"

namespace quillon::uikit {
namespace {

using testing::ButtonTexts;
using testing::ChildrenOfClass;
using testing::Click;
using testing::CloseWithTitleBar;
using testing::DialogProbe;
using testing::PressKey;
using testing::TextOf;
using ui::MessageAnswer;
using ui::MessageButtons;
using ui::MessageKind;

// Puts commas between the texts, the form used in the expected values: "&Oui" and "&Non" give
// "&Oui,&Non".
std::wstring Joined(const std::vector<std::wstring>& texts) {
    std::wstring joined;
    for (const auto& text : texts)
        joined += (joined.empty() ? L"" : L",") + text;
    return joined;
}

// Compares the raw window text, so callers must write the ampersand of the mnemonic. A missing
// button is recorded as a failure that lists the buttons found, and null is returned.
HWND ButtonNamed(HWND dialog, const std::wstring& text) {
    for (const HWND button : ChildrenOfClass(dialog, L"Button")) {
        if (TextOf(button) == text)
            return button;
    }
    ADD_FAILURE() << "no button " << platform::Narrow(text) << " among "
                  << platform::Narrow(Joined(ButtonTexts(dialog)));
    return nullptr;
}

// Converted from screen to the dialog's client coordinates, so it can be held against a client
// rectangle that starts at 0, 0.
RECT ClientRectOf(HWND dialog, HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int LineHeightOf(HWND label) {
    const HDC dc = ::GetDC(label);
    // A fresh device context does not carry the label's font, so that font is selected before
    // measuring. The previous object goes back in before the context is released.
    const HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(label, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, previous);
    ::ReleaseDC(label, dc);
    return metrics.tmHeight;
}

// A copy of what the box showed, since its windows are gone by the time of the checks. The
// defaults make a step that never ran fail: no icon, no texts, and fitsInside false.
struct Seen {
    std::wstring caption;
    std::wstring buttons;
    std::wstring text;
    HICON icon = nullptr;
    bool fitsInside = false;
};

// Reads what the user sees, then does `act`.
DialogProbe::Step Inspect(Seen& seen, std::function<void(HWND)> act) {
    // Holds the Seen by reference, so it must be declared before the probe and outlive it; the
    // action is moved into the step.
    return [&seen, act = std::move(act)](HWND dialog) {
        seen.caption = TextOf(dialog);
        seen.buttons = Joined(ButtonTexts(dialog));
        RECT client{};
        ::GetClientRect(dialog, &client);
        seen.fitsInside = true;
        // Ends up as the lowest edge of all static controls, icon included, so the buttons must
        // start below whichever of the two is taller.
        int textBottom = 0;
        for (const HWND label : ChildrenOfClass(dialog, L"Static")) {
            const RECT rect = ClientRectOf(dialog, label);
            textBottom = std::max<int>(textBottom, rect.bottom);
            // A static control without an icon answers 0, which is how the text label is told from
            // the icon.
            if (const auto icon = reinterpret_cast<HICON>(::SendMessageW(label, STM_GETICON, 0, 0))) {
                seen.icon = icon;
            } else {
                seen.text = TextOf(label);
            }
        }
        for (const HWND button : ChildrenOfClass(dialog, L"Button")) {
            const RECT rect = ClientRectOf(dialog, button);
            // The top edge is not tested here because the next condition covers it: textBottom
            // starts at 0, so a button above the client area also fails.
            const bool inside = rect.left >= 0 && rect.right <= client.right && rect.bottom <= client.bottom;
            if (!inside || rect.top < textBottom)
                seen.fitsInside = false;
        }
        // Comes last because it may close the box that was just read.
        act(dialog);
    };
}

TEST(MessageDialog, ShowsFrenchCaptionIconAndButtonsForEveryKindAndSet) {
    struct KindCase {
        MessageKind kind;
        const wchar_t* caption;
        const wchar_t* icon;
    } const kinds[] = {
        {MessageKind::Warning, L"Avertissement", IDI_WARNING},
        {MessageKind::Error, L"Erreur", IDI_ERROR},
        {MessageKind::Information, L"Information", IDI_INFORMATION},
        {MessageKind::Confirmation, L"Confirmation", IDI_QUESTION},
    };
    struct ButtonsCase {
        MessageButtons buttons;
        const wchar_t* texts;
        // The last button is the one clicked, so each set also proves that its final button gives
        // the right answer.
        const wchar_t* last;
        MessageAnswer lastAnswer;
    } const sets[] = {
        {MessageButtons::Ok, L"OK", L"OK", MessageAnswer::Ok},
        {MessageButtons::YesNo, L"&Oui,&Non", L"&Non", MessageAnswer::No},
        {MessageButtons::YesNoCancel, L"&Oui,&Non,&Annuler", L"&Annuler", MessageAnswer::Cancel},
    };
    // Four kinds times three sets open twelve boxes, each with a new Seen and a new probe.
    for (const auto& kind : kinds) {
        for (const auto& set : sets) {
            const std::string label = platform::Narrow(kind.caption) + " / " + platform::Narrow(set.texts);
            Seen seen;
            DialogProbe probe({Inspect(seen, [&](HWND dialog) { Click(ButtonNamed(dialog, set.last)); })});
            const MessageAnswer answer =
                ShowMessage(nullptr, kind.kind, "Le fichier est en lecture seule.", set.buttons);

            EXPECT_EQ(probe.StepsRun(), 1u) << label;
            EXPECT_EQ(seen.caption, kind.caption) << label;
            EXPECT_EQ(seen.buttons, set.texts) << label;
            EXPECT_EQ(seen.text, L"Le fichier est en lecture seule.") << label;
            // Handles can be compared because the system's own icons are shared: loading one again
            // gives the same handle.
            EXPECT_EQ(seen.icon, ::LoadIconW(nullptr, kind.icon)) << label;
            EXPECT_TRUE(seen.fitsInside) << label << ": buttons overlap the text or leave the box";
            EXPECT_EQ(answer, set.lastAnswer) << label << ": got " << ui::ToString(answer);
        }
    }
}

TEST(MessageDialog, EachButtonGivesItsAnswer) {
    const struct {
        const wchar_t* button;
        MessageAnswer answer;
    } cases[] = {
        {L"&Oui", MessageAnswer::Yes},
        {L"&Non", MessageAnswer::No},
        {L"&Annuler", MessageAnswer::Cancel},
    };
    // The set with three buttons covers all these answers, one box for each.
    for (const auto& c : cases) {
        DialogProbe probe({[&](HWND dialog) { Click(ButtonNamed(dialog, c.button)); }});
        const MessageAnswer answer = ShowMessage(nullptr, MessageKind::Confirmation, "Enregistrer les modifications ?",
                                                 MessageButtons::YesNoCancel);
        EXPECT_EQ(answer, c.answer) << platform::Narrow(c.button) << ": got " << ui::ToString(answer);
    }
}

TEST(MessageDialog, EnterChoosesTheFirstButton) {
    // The key goes to whatever control has the focus when the box opens; nothing moves the focus
    // first, so this tests the initial default.
    DialogProbe probe({[](HWND) { PressKey(::GetFocus(), VK_RETURN); }});
    const MessageAnswer answer = ShowMessage(nullptr, MessageKind::Confirmation, "Continuer ?", MessageButtons::YesNo);
    EXPECT_EQ(answer, MessageAnswer::Yes) << "got " << ui::ToString(answer);
}

// Escape and the close box answer like the system's own boxes: only with a Cancel button or a lone OK.
TEST(MessageDialog, EscapeAndCloseBoxAnswerOnlyWhereTheBoxCanBeDismissed) {
    const struct {
        const char* label;
        MessageButtons buttons;
        // Chooses between the close command of the title bar and the Escape key.
        bool useCloseBox;
        MessageAnswer answer;
    } cases[] = {
        {"Escape in an OK box", MessageButtons::Ok, false, MessageAnswer::Ok},
        {"close box of an OK box", MessageButtons::Ok, true, MessageAnswer::Ok},
        {"Escape with Cancel", MessageButtons::YesNoCancel, false, MessageAnswer::Cancel},
        {"close box with Cancel", MessageButtons::YesNoCancel, true, MessageAnswer::Cancel},
    };
    for (const auto& c : cases) {
        DialogProbe probe({[&](HWND dialog) {
            if (c.useCloseBox) {
                CloseWithTitleBar(dialog);
            } else {
                PressKey(::GetFocus(), VK_ESCAPE);
            }
        }});
        const MessageAnswer answer = ShowMessage(nullptr, MessageKind::Warning, "Attention", c.buttons);
        EXPECT_EQ(answer, c.answer) << c.label << ": got " << ui::ToString(answer);
    }

    // With only Yes and No there is no neutral answer, so both attempts must leave the box open.
    // The first step tries to dismiss it, and the second can run only if a dialog is still there
    // on a later tick.
    for (const bool useCloseBox : {false, true}) {
        bool stillOpen = false;
        UINT closeState = 0;
        DialogProbe probe({[&](HWND dialog) {
                               // Read from the window's system menu before the attempt, and kept
                               // as raw flags for the failure message.
                               closeState = ::GetMenuState(::GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND);
                               if (useCloseBox) {
                                   CloseWithTitleBar(dialog);
                               } else {
                                   PressKey(::GetFocus(), VK_ESCAPE);
                               }
                           },
                           [&](HWND dialog) {
                               stillOpen = true;
                               // Ends the box for good, so the No checked below comes from this
                               // click and not from the attempt to dismiss it.
                               Click(ButtonNamed(dialog, L"&Non"));
                           }});
        const MessageAnswer answer =
            ShowMessage(nullptr, MessageKind::Confirmation, "Supprimer ?", MessageButtons::YesNo);
        const char* label = useCloseBox ? "close box of a Yes/No box" : "Escape in a Yes/No box";
        EXPECT_TRUE(stillOpen) << label << " closed the box";
        EXPECT_TRUE(closeState & MF_GRAYED) << label << ": close box not greyed, state " << closeState;
        EXPECT_EQ(answer, MessageAnswer::No) << label << ": got " << ui::ToString(answer);
    }
}

TEST(MessageDialog, LongTextWrapsWithinTheScreenAndKeepsLineBreaksAndAmpersands) {
    // One text covers three risks: a first paragraph too long for one line, an explicit line
    // break, and an ampersand that a label could take for a mnemonic.
    const std::string text =
        "Impossible d'ouvrir le fichier à l'adresse \"C:\\Documents & Réglages\\essai.bat\". Celui-ci a peut-être "
        "été renommé, ou effacé. Celui-ci a peut-être été renommé, ou effacé. Celui-ci a peut-être été renommé.\n"
        "Deuxième ligne.";
    Seen seen;
    RECT box{};
    int textHeight = 0;
    int lineHeight = 0;
    // The measurements are taken inside the box's loop, before the click is posted, because the
    // label and its font can no longer be asked once ShowMessage returns.
    DialogProbe probe({Inspect(seen, [&](HWND dialog) {
        ::GetWindowRect(dialog, &box);
        for (const HWND label : ChildrenOfClass(dialog, L"Static")) {
            // Skips the icon, whose height says nothing about wrapping.
            if (::SendMessageW(label, STM_GETICON, 0, 0) == 0) {
                RECT rect{};
                ::GetWindowRect(label, &rect);
                textHeight = rect.bottom - rect.top;
                lineHeight = LineHeightOf(label);
            }
        }
        Click(ButtonNamed(dialog, L"OK"));
    })});
    ShowMessage(nullptr, MessageKind::Error, text, MessageButtons::Ok);

    EXPECT_EQ(seen.text, platform::Widen(text)) << "the text is shown as given";
    EXPECT_TRUE(seen.fitsInside);
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    // On a screen 1920 pixels wide the box must stay under 1920 * 3 / 4 = 1440.
    EXPECT_LT(box.right - box.left, screenWidth * 3 / 4) << "box width";
    EXPECT_GE(box.left, 0);
    // Fatal, because a line height of 0 would make the next check true for any text height.
    ASSERT_GT(lineHeight, 0);
    // The line break alone accounts for two lines; a third one shows that the first paragraph was
    // wrapped.
    EXPECT_GE(textHeight, 3 * lineHeight) << "wrapped over at least three lines; line height " << lineHeight;
}

}  // namespace
}  // namespace quillon::uikit
