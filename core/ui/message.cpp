/*
 * Maps message kinds, button sets and answers to fixed texts and choices, without any state. The
 * returned views refer to string literals and so stay valid for the whole run.
 */
#include "core/ui/message.h"

namespace quillon::ui {
namespace {

constexpr MessageButton kOk{MessageAnswer::Ok, "OK"};
constexpr MessageButton kYes{MessageAnswer::Yes, "&Oui"};
constexpr MessageButton kNo{MessageAnswer::No, "&Non"};
constexpr MessageButton kCancel{MessageAnswer::Cancel, "&Annuler"};

}  // namespace

std::string_view MessageCaption(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return "Avertissement";
        case MessageKind::Error:
            return "Erreur";
        case MessageKind::Information:
            return "Information";
        case MessageKind::Confirmation:
            return "Confirmation";
    }
    // Reached only by a value outside the enumerators, which gives an empty caption.
    return {};
}

std::vector<MessageButton> MessageButtonsOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return {kOk};
        case MessageButtons::YesNo:
            return {kYes, kNo};
        case MessageButtons::YesNoCancel:
            return {kYes, kNo, kCancel};
    }
    return {};
}

bool CanDismiss(MessageButtons buttons) {
    return buttons != MessageButtons::YesNo;
}

MessageAnswer DismissAnswer(MessageButtons buttons) {
    // Ask CanDismiss first: for YesNo this returns Cancel, an answer that box has no button for.
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

// Gives the enumerator names, which differ from the French button texts.
std::string_view ToString(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Ok:
            return "Ok";
        case MessageAnswer::Yes:
            return "Yes";
        case MessageAnswer::No:
            return "No";
        case MessageAnswer::Cancel:
            return "Cancel";
    }
    return {};
}

}  // namespace quillon::ui
