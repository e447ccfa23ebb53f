#pragma once
// TConfigure, "Configuration": the user's preferences on five tabs under a header band. The boxes of the "Avancées"
// and "Impression" tabs write their own value whenever their state changes; the others only change `state`, which
// outlives the window so that the boxes keep what the previous showing left. What OK applies is the caller's.

#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "config/core/config_choices.h"
#include "platform/unique_handle.h"
#include "uikit/dialog.h"
#include "uikit/kyr_wizard.h"

namespace quillon::settings {
class SettingsStore;
}

namespace quillon::config {

struct SampleFont {
    std::wstring name;
    int points = 10;

    friend bool operator==(const SampleFont&, const SampleFont&) = default;
};

// The font dialog: fixed-pitch fonts only, preset with `current`; nothing when cancelled.
using FontChooser = std::function<std::optional<SampleFont>(HWND owner, const SampleFont& current)>;
std::optional<SampleFont> ChooseFixedPitchFont(HWND owner, const SampleFont& current);

// What the boxes hold between showings.
struct ConfigState {
    bool sortLabels = false;
    bool minimize = false;
    ShellBoxes shell;
    SampleFont sample;
};

class TConfigure : public uikit::Dialog {
public:
    static constexpr int kClientWidth = 480;
    static constexpr int kClientHeight = 368;
    static constexpr WORD kHeaderId = 100;
    static constexpr WORD kPagesId = 101;
    static constexpr WORD kSortLabelsId = 110;  // CheckBox6
    static constexpr WORD kMinimizeId = 111;    // CheckBox7
    static constexpr WORD kSampleId = 120;      // FontPanel
    static constexpr WORD kFontId = 121;
    static constexpr WORD kShellId = 130;         // CheckBox1
    static constexpr WORD kEditEntryId = 131;     // CheckBox3
    static constexpr WORD kStepEntryId = 132;     // CheckBox4
    static constexpr WORD kCompileEntryId = 133;  // CheckBox5
    static constexpr WORD kFolderEntryId = 134;   // CheckBox2
    // The instant boxes, in the order of kInstantBoxes.
    static constexpr WORD kFirstInstantId = 140;

    // `installed` follows settings::kShellEntries; `editorFont` is the editor's font now.
    TConfigure(ConfigState& state,
               settings::SettingsStore& store,
               const std::array<bool, 4>& installed,
               SampleFont editorFont,
               FontChooser chooseFont);

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void OnOK() override;

private:
    void ShowShellBoxes() const;
    void ReadShellBoxes();
    void ShowSample();
    void PickSampleFont();

    ConfigState& state_;
    settings::SettingsStore& store_;
    std::array<bool, 4> installed_;
    SampleFont editorFont_;
    FontChooser chooseFont_;
    SampleFont sample_;
    uikit::TKyrWizard header_;
    platform::FontHandle sampleFont_;
    COLORREF pageColour_ = 0;
    platform::BrushHandle pageBrush_;
};

}  // namespace quillon::config
