#pragma once
// The French message box of the whole program as data: captions, buttons and which answer Escape gives.

#include <string_view>
#include <vector>

namespace quillon::ui {

enum class MessageKind { Warning, Error, Information, Confirmation };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// "Avertissement", "Erreur", "Information", "Confirmation".
std::string_view MessageCaption(MessageKind kind);

struct MessageButton {
    MessageAnswer answer;
    std::string_view text;  // "OK", "&Oui", "&Non", "&Annuler"
};

// In the order shown, left to right; the first one is the default button.
std::vector<MessageButton> MessageButtonsOf(MessageButtons buttons);

// As with the system's own boxes, Escape and the close box only answer when the box has a Cancel button (Cancel)
// or nothing but OK (OK); a Yes/No question must be answered.
bool CanDismiss(MessageButtons buttons);
MessageAnswer DismissAnswer(MessageButtons buttons);

std::string_view ToString(MessageAnswer answer);

}  // namespace quillon::ui
