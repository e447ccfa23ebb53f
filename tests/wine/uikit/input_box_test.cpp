/*
 * Opens the real input box and checks what it shows and what it returns. The call blocks until the
 * box closes, so each test first builds a probe whose steps run inside that call, copying what
 * they see into the test's locals or typing and pressing keys. The checks follow once the call has
 * returned. The last step has to close the box, or the probe's tick limit ends it with a failure.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dialog_probe.h"
#include "platform/wide.h"
#include "uikit/input_box.h"

namespace quillon::uikit {
namespace {

using testing::ButtonTexts;
using testing::ChildrenOfClass;
using testing::Click;
using testing::CloseWithTitleBar;
using testing::DialogProbe;
using testing::PressKey;
using testing::TextOf;
using testing::TypeText;

// A missing button is recorded as a failure without stopping the test, and the caller gets null.
// The text must match exactly, including any ampersand.
HWND ButtonNamed(HWND dialog, const wchar_t* text) {
    for (const HWND button : ChildrenOfClass(dialog, L"Button")) {
        if (TextOf(button) == text)
            return button;
    }
    ADD_FAILURE() << "no button " << platform::Narrow(text);
    return nullptr;
}

TEST(InputBox, ShowsCaptionPromptPresetAndFrenchButtons) {
    std::wstring caption, prompt, preset, buttons, focusClass;
    DialogProbe probe({[&](HWND dialog) {
        caption = TextOf(dialog);
        const auto labels = ChildrenOfClass(dialog, L"Static");
        // A missing control leaves the string empty, so the comparison below fails instead of
        // front() being called on an empty vector.
        if (!labels.empty())
            prompt = TextOf(labels.front());
        const auto edits = ChildrenOfClass(dialog, L"Edit");
        if (!edits.empty())
            preset = TextOf(edits.front());
        for (const auto& text : ButtonTexts(dialog))
            buttons += text + L";";
        focusClass = testing::ClassOf(::GetFocus());
        Click(ButtonNamed(dialog, L"OK"));
    }});
    const auto answer = InputBox(nullptr, "Titre de la page", "Inscrivez le titre du document :", "Mon été");

    EXPECT_EQ(caption, L"Titre de la page");
    EXPECT_EQ(prompt, L"Inscrivez le titre du document :");
    EXPECT_EQ(preset, L"Mon été");
    EXPECT_EQ(buttons, L"OK;Annuler;");
    EXPECT_EQ(focusClass, L"Edit") << "the field has the focus";
    EXPECT_EQ(answer, std::optional<std::string>("Mon été")) << "OK keeps the preset text";
}

TEST(InputBox, ReturnsTheTypedTextOnOkAndNothingOnCancel) {
    const struct {
        const char* label;
        std::function<void(HWND)> finish;
        // An empty optional stands for a cancelled box, which keeps it distinct from an empty text
        // that was accepted.
        std::optional<std::string> expected;
    } cases[] = {
        {"Enter", [](HWND) { PressKey(::GetFocus(), VK_RETURN); }, "12 répétitions"},
        {"OK button", [](HWND dialog) { Click(ButtonNamed(dialog, L"OK")); }, "12 répétitions"},
        {"Annuler button", [](HWND dialog) { Click(ButtonNamed(dialog, L"Annuler")); }, std::nullopt},
        {"Escape", [](HWND) { PressKey(::GetFocus(), VK_ESCAPE); }, std::nullopt},
        {"close box", [](HWND dialog) { CloseWithTitleBar(dialog); }, std::nullopt},
    };
    for (const auto& c : cases) {
        // The first step types and the second closes. The preset must be selected when the box
        // opens: the answer is the typed text alone, with nothing left of "remplacé".
        DialogProbe probe({[](HWND) { TypeText(::GetFocus(), L"12 répétitions"); }, c.finish});
        const auto answer = InputBox(nullptr, "Paramètres", "Entrez le nombre de répétitions :", "remplacé");
        EXPECT_EQ(probe.StepsRun(), 2u) << c.label;
        EXPECT_EQ(answer, c.expected) << c.label << ": got " << answer.value_or("(nothing)");
    }
}

TEST(InputBox, LongPromptWrapsAndPushesTheFieldDown) {
    RECT label{}, edit{};
    // Both rectangles are in screen coordinates, so they compare directly; they are read before
    // Escape because the controls go away with the box.
    DialogProbe probe({[&](HWND dialog) {
        ::GetWindowRect(ChildrenOfClass(dialog, L"Static").front(), &label);
        ::GetWindowRect(ChildrenOfClass(dialog, L"Edit").front(), &edit);
        PressKey(::GetFocus(), VK_ESCAPE);
    }});
    InputBox(
        nullptr, "Paramètres",
        "Veuillez indiquer le dossier source, depuis lequel les fichiers seront copiés, puis le dossier cible :", "");
    EXPECT_GE(edit.top, label.bottom) << "the field starts below the wrapped prompt";
    EXPECT_GT(label.bottom - label.top, 16) << "prompt height";
}

}  // namespace
}  // namespace quillon::uikit
