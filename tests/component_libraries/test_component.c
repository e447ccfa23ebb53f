/* One small component per variant, chosen at compile time, for the component tests: each variant breaks one part
   of the contract or fills it in its own way. */

#include <stddef.h>
#include <windows.h>

#define VALID 0
#define PROTOCOL_2 1
#define NULL_NAME 2
#define EMPTY_EXECUTE 3
#define NO_AUTHOR 4
#define CRASH 5
#define ACCENTED 6
#define OVERFLOW 7

/* Never returns: each level keeps its block alive until the stack runs out. */
static int Deeper(volatile char* above) {
    volatile char block[4096];
    block[0] = above[0];
    return Deeper(block) + block[1];
}

int WINAPI GetProtocolVersion(void) {
    return VARIANT == PROTOCOL_2 ? 2 : 1;
}

const char* WINAPI InitializeComponent(void) {
    if (VARIANT == NULL_NAME)
        return NULL;
    /* "Modèle accentué" in the Windows code page. */
    return VARIANT == ACCENTED ? "Mod\xe8le accentu\xe9" : "Composant de test";
}

const char* WINAPI ComponentExecute(void) {
    if (VARIANT == CRASH) {
        volatile const char* nowhere = NULL;
        return (const char*)(size_t)*nowhere;
    }
    if (VARIANT == OVERFLOW) {
        volatile char start[1] = {0};
        return (const char*)(size_t)Deeper(start);
    }
    if (VARIANT == EMPTY_EXECUTE)
        return "";
    return VARIANT == ACCENTED ? "rem \xe9t\xe9\r\n" : "echo Bonjour\r\necho Au revoir";
}

const char* WINAPI About(void) {
    return "Un composant pour les tests.";
}

#if VARIANT != NO_AUTHOR
const char* WINAPI Author(void) {
    return "Atelier Quillon";
}
#endif
