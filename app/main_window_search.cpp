// The main window's search commands: the system's Find and Replace dialogs over the editor, and F3.

#include "app/main_window.h"
#include "app/toolbar_images.h"

namespace quillon::app {

void TMain::DeclareSearchActions() {
    // What sets one search command apart from the others; the handler is a member function of
    // FindReplace, called on the window's own instance.
    struct Declaration {
        const char* name;
        const char* caption;
        const char* hint;
        ui::ShortCut shortCut;
        int image;
        void (documents::FindReplace::*handler)();
    };
    const Declaration declarations[] = {
        {"FindFind", "&Rechercher...", "Cherche une expression dans le fichier", ui::MakeShortCut('F', ui::kCtrlFlag),
         kImageFindFind, &documents::FindReplace::ShowFind},
        {"FindReplace", "R&emplacer...", "Cherche et remplace une occurence dans le fichier", ui::kNoShortCut, -1,
         &documents::FindReplace::ShowReplace},
        {"FindNext", "&Occurence suivante", "Affiche l'occurence suivante dans le fichier", ui::MakeShortCut(VK_F3),
         kImageFindNext, &documents::FindReplace::FindNext},
    };
    for (const Declaration& declaration : declarations) {
        // Copied out so that the lambda keeps the pointer itself and not a reference into this
        // local table.
        const auto handler = declaration.handler;
        actions_.Add(ui::MakeAction(declaration.name, declaration.caption, declaration.hint, declaration.shortCut,
                                    "Chercher", declaration.image, [this, handler] {
                                        // Tested when the command runs, not when it is declared,
                                        // so the actions can be declared before findReplace_ is
                                        // set. Until then the command does nothing.
                                        if (findReplace_)
                                            ((*findReplace_).*handler)();
                                    }));
    }
}

}  // namespace quillon::app
