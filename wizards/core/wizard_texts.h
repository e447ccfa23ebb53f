#pragma once
// The texts the wizards share (UTF-8).

namespace quillon::wizards {

inline constexpr char kCodeCopiedMessage[] =
    "Le code a été copié dans le presse-papier. Utilisez le menu \"Edition\" > \"Coller\" pour le coller à l'endroit "
    "désiré dans votre code.";
// The keyboard input wizard's own wording, without blanks around the ">".
inline constexpr char kChoiceCodeCopiedMessage[] =
    "Le code a été copié dans le presse-papier. Utilisez le menu \"Edition\">\"Coller\" pour le coller à l'endroit "
    "désiré dans votre code.";

}  // namespace quillon::wizards
