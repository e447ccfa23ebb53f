/*
 * Works on the shell boxes as plain values. FollowInstalledEntries and SetMasterSwitch change a
 * ShellBoxes in place, WantedShellEntries reads the result as pairs of entry and wanted state, and
 * ShellEntryFailureMessage words the warning for one entry.
 */
#include "config/core/config_choices.h"

namespace quillon::config {

void SetMasterSwitch(ShellBoxes& boxes, bool ticked) {
    boxes.master = ticked;
    boxes.edit = ticked;
    boxes.stepByStep = ticked;
    boxes.compile = ticked;
    boxes.batchBoxesEnabled = ticked;
}

void FollowInstalledEntries(ShellBoxes& boxes, const std::array<bool, 4>& installed) {
    boxes.edit = boxes.edit || installed[0];
    boxes.stepByStep = boxes.stepByStep || installed[1];
    boxes.compile = boxes.compile || installed[2];
    // One batch-file entry is enough: with only installed[1] true, stepByStep is set and the call
    // ticks edit and compile as well.
    if (boxes.edit || boxes.stepByStep || boxes.compile)
        SetMasterSwitch(boxes, true);
    // The folder box stays outside the master switch, so ticking it never ticks the others.
    boxes.folder = boxes.folder || installed[3];
}

std::array<std::pair<settings::ShellEntry, bool>, 4> WantedShellEntries(const ShellBoxes& boxes) {
    return {{{settings::ShellEntry::EditWithQuillon, boxes.edit},
             {settings::ShellEntry::StepByStep, boxes.stepByStep},
             {settings::ShellEntry::Compile, boxes.compile},
             {settings::ShellEntry::DosEnvironment, boxes.folder}}};
}

}  // namespace quillon::config

namespace quillon::config {

std::string ShellEntryFailureMessage(settings::ShellEntry entry, bool installing, std::string_view reason) {
    std::string name;
    for (const char c : settings::DefinitionOf(entry).menuText) {
        if (c != '&')
            name += c;
    }
    std::string message = "L'entrée \"" + name + "\" du menu contextuel de Windows n'a pas pu être ";
    message += installing ? "ajoutée" : "supprimée";
    message += ".";
    if (!reason.empty()) {
        message += "\n\n";
        message += reason;
    }
    return message;
}

}  // namespace quillon::config
