#pragma once
// The entries of the gallery's first two pages, in the order shown: the window lists them, the commands carry the
// chosen one out, both from these tables.

#include <array>
#include <string_view>

#include "codegen/core/templates.h"

namespace quillon::wizards {

// The page "Nouveaux".
enum class NewPageEntry { kBlank, kWindows9x, kWindowsNt, kNewBatchWizard };
inline constexpr std::array<std::string_view, 4> kNewPageCaptions = {"Batch Vierge", "Batch Windows 95/98/Me",
                                                                     "Batch Windows NT", "Assistant nouveau Batch"};

// The page "Nouveaux d'après modèles", listed under the templates' own captions.
inline constexpr std::array<codegen::TemplateId, 6> kTemplatePageEntries = {
    codegen::TemplateId::kStandard,       codegen::TemplateId::kWithRemarks,
    codegen::TemplateId::kNeedsParameter, codegen::TemplateId::kExtendedEnvironment,
    codegen::TemplateId::kFolderBackup,   codegen::TemplateId::kDebugRoutines,
};

}  // namespace quillon::wizards
