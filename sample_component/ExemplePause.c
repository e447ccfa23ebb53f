/* ExemplePause: a complete Quillon component, the example of MakeComponents.htm.

   A component is a DLL placed in the "Components" folder of Quillon. Quillon calls its exports by name; each takes
   no argument and returns one 32-bit value. Texts are zero-terminated, in the Windows code page, and must stay
   valid after the call returns: Quillon copies them before it unloads the library, so static strings are the
   simplest choice.

   Build (32-bit, as Quillon ships):
       i686-w64-mingw32-gcc -shared -O2 -Wl,--enable-stdcall-fixup -o ExemplePause.dll ExemplePause.c ExemplePause.def
*/

#include <windows.h>

/* Required: the version of the contract the component follows. Quillon only lists components that answer 1. */
int WINAPI GetProtocolVersion(void) {
    return 1;
}

/* Required: the name shown in the components list. Returning NULL keeps the component out of the list. */
const char* WINAPI InitializeComponent(void) {
    return "Pause avec message";
}

/* Required: the batch text typed at the caret when the component is used. An empty text inserts nothing. */
const char* WINAPI ComponentExecute(void) {
    return "echo.\r\n"
           "echo Appuyez sur une touche pour continuer...\r\n"
           "pause > nul\r\n";
}

/* Optional: the description shown by "Informations", in the Windows code page. A hex escape goes on for as long
   as hex digits follow, hence the split strings after "\xe9". */
const char* WINAPI About(void) {
    return "Ins\xe8re une pause silencieuse pr\xe9" "c\xe9" "d\xe9" "e d'un message.";
}

/* Optional: the author shown by "Informations"; without it Quillon shows "(inconnu)". */
const char* WINAPI Author(void) {
    return "Norvane";
}
