#pragma once
// The gallery's and wizards' commands attached to a fake main window whose program folder is a folder of the
// test's own, and the small steps that drive their dialogs through their controls.

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/wine/support/dialog_steps.h"
#include "tests/wine/support/fake_host.h"
#include "tests/wine/support/temporary_folder.h"
#include "wizards/new_items_commands.h"
#include "wizards/new_items_group_boxes.h"

namespace quillon::wizards::test {

inline std::wstring TextOf(HWND window) {
    return uikit::WindowText(window);
}

inline HWND ControlOf(HWND dialog, int id) {
    return FindControl(dialog, id);
}

inline void Click(HWND dialog, int id) {
    ::SendMessageW(ControlOf(dialog, id), BM_CLICK, 0, 0);
}

inline bool Checked(HWND dialog, int id) {
    return ::SendMessageW(ControlOf(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

inline bool Enabled(HWND dialog, int id) {
    return ::IsWindowEnabled(ControlOf(dialog, id)) != FALSE;
}

inline void SetText(HWND dialog, int id, const std::wstring& text) {
    ::SetWindowTextW(ControlOf(dialog, id), text.c_str());
}

class NewItemsFixture : public ::testing::Test {
protected:
    ~NewItemsFixture() override { host.Destroy(); }
    void SetUp() override { ASSERT_TRUE(host.Attach(commands)); }

    // Runs the action with `steps` played on the dialogs it opens; every step must have run.
    void Run(std::string_view action, std::vector<wine_test::DialogSteps::Step> steps) {
        const std::size_t count = steps.size();
        const wine_test::DialogSteps driver(std::move(steps));
        host.actions.Execute(host.actions.CommandIdOf(action));
        EXPECT_EQ(driver.StepsRun(), count) << "the dialog closed before every step ran";
    }

    std::string DocumentText() { return std::string(host.editor.Document().View()); }

    std::vector<std::string> MessagesAsked() const {
        std::vector<std::string> texts;
        for (const ui::AskedQuestion& question : host.prompts.Asked()) {
            if (question.prompt == ui::PromptKind::Message)
                texts.push_back(question.text);
        }
        return texts;
    }

    wine_test::TemporaryFolder programFolder{"newitems"};
    wine_test::FakeHost host;
    NewItemsCommands commands{host, programFolder.Path()};
};

}  // namespace quillon::wizards::test
