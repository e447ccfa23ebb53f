#pragma once
// The settings the run commands own.

#include "settings/core/setting.h"

namespace quillon::run {

// The range window's check box and parameters, read at start-up and written back at close.
inline constexpr settings::FlagSetting kNoEchoSetting{"NoEcho", false};
inline constexpr settings::TextSetting kRunLineParamSetting{"RunLineParam", ""};
// The parameters of the test runs: read at the first show, written by the parameters window.
inline constexpr settings::TextSetting kBatchParamsSetting{"BatchParams", ""};
// The main window minimised while a test runs.
inline constexpr settings::FlagSetting kMinimizeSetting{"Minimize", false};
// A key to press at the end of the test runs; created when missing.
inline constexpr settings::FlagSetting kAutoPauseSetting{"AutoPause", true};
// The selection test runs without local echo; created when missing.
inline constexpr settings::FlagSetting kAutoNoEchoSetting{"AutoNoEcho", true};
// The step-by-step notice is no longer shown.
inline constexpr settings::FlagSetting kDisPAPMsgShowSetting{"DisPAPMsgShow", false};

}  // namespace quillon::run
