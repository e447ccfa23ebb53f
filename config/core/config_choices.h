#pragma once
// What the configuration dialog decides without its window: the shell entries its boxes ask for, how the boxes
// follow the installed entries and the master switch, and which settings its instant boxes write.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "documents/core/document_settings.h"
#include "run/core/run_settings.h"
#include "settings/core/setting.h"
#include "settings/core/shell_entries.h"

namespace quillon::config {

// The "Associations" boxes. The master switch is never stored: it only drives the three batch-file boxes.
struct ShellBoxes {
    bool master = false;
    bool edit = false;
    bool stepByStep = false;
    bool compile = false;
    bool folder = false;
    bool batchBoxesEnabled = false;

    friend bool operator==(const ShellBoxes&, const ShellBoxes&) = default;
};

// The master switch clicked: the three batch-file boxes take its state and are enabled exactly when it is ticked.
void SetMasterSwitch(ShellBoxes& boxes, bool ticked);

// The dialog shown: an installed entry ticks its box, a missing one leaves it as it was; any ticked batch-file box
// then ticks the master switch, which ticks and enables all three. `installed` follows settings::kShellEntries.
void FollowInstalledEntries(ShellBoxes& boxes, const std::array<bool, 4>& installed);

// The state each entry is given on OK, in the order they are written.
std::array<std::pair<settings::ShellEntry, bool>, 4> WantedShellEntries(const ShellBoxes& boxes);

// The boxes of the "Avancées" and "Impression" tabs: each writes its own value whenever its state changes.
enum class InstantBox { AutoPause, AutoNoEcho, PreserveOldVersions, KeepSyntax, LineNumbers, UseColors, Wrap, Header };

struct InstantBoxSetting {
    InstantBox box;
    settings::FlagSetting setting;
};

inline constexpr std::array<InstantBoxSetting, 8> kInstantBoxes{{
    {InstantBox::AutoPause, run::kAutoPauseSetting},
    {InstantBox::AutoNoEcho, run::kAutoNoEchoSetting},
    {InstantBox::PreserveOldVersions, documents::kPreserveOldVersionSetting},
    {InstantBox::KeepSyntax, documents::kPrintKeepSyntaxSetting},
    {InstantBox::LineNumbers, documents::kPrintLineNumbersSetting},
    {InstantBox::UseColors, documents::kPrintUseColorsSetting},
    {InstantBox::Wrap, documents::kPrintWrapTextSetting},
    {InstantBox::Header, documents::kPrintHeaderSetting},
}};

// Created with their defaults when the dialog is shown, if missing, in this order.
inline constexpr std::array<settings::FlagSetting, 9> kCreatedOnShow{
    run::kDisPAPMsgShowSetting,
    run::kAutoPauseSetting,
    run::kAutoNoEchoSetting,
    documents::kPrintHeaderSetting,
    documents::kPrintKeepSyntaxSetting,
    documents::kPrintLineNumbersSetting,
    documents::kPrintUseColorsSetting,
    documents::kPrintWrapTextSetting,
    documents::kPreserveOldVersionSetting,
};

}  // namespace quillon::config

namespace quillon::config {

// The warning for one shell entry the registry refused, naming the entry by its menu text (UTF-8, without its
// accelerator mark) and giving the system's reason.
std::string ShellEntryFailureMessage(settings::ShellEntry entry, bool installing, std::string_view reason);

}  // namespace quillon::config
