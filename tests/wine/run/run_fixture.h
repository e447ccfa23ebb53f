#pragma once
// The fixture of the run commands' tests: the commands attached to a fake host (a real editor in a window, scripted
// prompts, a settings key of the tests' own, a real launcher), and a folder of the test's own where the batches
// under test write their evidence files.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/process_launcher.h"
#include "platform/files.h"
#include "platform/wide.h"
#include "run/core/run_settings.h"
#include "run/run_commands.h"
#include "run/wrapper_place.h"
#include "settings/settings_store.h"
#include "tests/kit/scripted_prompts.h"
#include "tests/wine/support/batch_runs.h"
#include "tests/wine/support/fake_host.h"
#include "tests/wine/support/temporary_folder.h"

namespace quillon::run_test {

using ui::MessageKind;
using ui::PromptKind;
using wine_test::DoDuringWait;
using wine_test::ExpectNoWatchdog;
using wine_test::ReadEvidence;
using wine_test::Watchdog;

constexpr char kTemporaryFolderWarning[] =
    "Impossible de sauvegarder votre fichier dans le même répertoire que le fichier enregistré. Le batch va être "
    "testé dans un répertoire temporaire.";
constexpr char kNotSavedError[] = "Votre fichier doit-être enregistré pour être testé par cette fonction.";
constexpr char kDebugModeWarning[] =
    "Vous êtes en mode Debug : La détection de fin de compilation n'est pas détectée par ce mode. Appuyez sur Ok "
    "lorsque la compilation est terminée.";

// A test folder and its evidence, without any window: for the launcher on its own.
class RunFolderTest : public ::testing::Test {
protected:
    std::filesystem::path Evidence(const std::string& name) const { return folder_ / name; }
    std::string EvidenceBatch(const std::string& extraLines = {}) const {
        return wine_test::EvidenceBatch(folder_, extraLines);
    }

    std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        platform::WriteFileBytes(path, bytes);
        return path;
    }

    wine_test::TemporaryFolder temporary_{"run"};
    const std::filesystem::path folder_ = temporary_.Path();
};

class RunTest : public RunFolderTest {
protected:
    RunTest() {
        // Runs end by themselves: no key to press after the script.
        host_.store.Write(run::kAutoPauseSetting, false);
    }
    ~RunTest() override {
        // As in the program, the window goes before the commands that live in it.
        host_.Destroy();
    }

    void SetUp() override { ASSERT_TRUE(host_.Attach(runs_)); }

    settings::SettingsStore& Settings() { return host_.store; }
    editor::BatchEditor& Editor() { return host_.editor; }

    // Applies `parameters` through the parameters window, as the user would.
    void ApplyParameters(const std::wstring& parameters) {
        DoDuringWait(200, [parameters] {
            const HWND dialog = ::FindWindowW(L"#32770", L"Param\u00E8tres");
            ASSERT_NE(dialog, nullptr);
            ::SetDlgItemTextW(dialog, run::TwndBatchParams::kEditId, parameters.c_str());
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
        });
        runs_.SoftSetParams();
    }

    wine_test::FakeHost host_;
    ui::ScriptedPrompts& prompts_ = host_.prompts;
    run::RunCommands runs_{host_};
};

}  // namespace quillon::run_test
