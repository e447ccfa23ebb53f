/*
 * Supplies the ready-made batch commands, cuts a command's text into lines for the document, and
 * lays out the menu that offers them. The table and the menu are tied together only by action
 * names: the menu lists "CmdGoto", and the table row of that name holds its caption, its insertion
 * mode and its text. A name changed in one must be changed in the other. The texts are written
 * with accents and "\n" breaks, and SnippetLines turns them into separate CP1252 lines.
 */
#include "codegen/core/snippets.h"

#include <array>

#include "core/encoding/utf.h"

namespace quillon::codegen {
namespace {

// The mode of nearly the whole table. Each text that spans several lines uses it, from the three
// "del" lines of CmdSilentDelAll1 to the if/else block of cmdIfNt.
constexpr SnippetMode kAbove = SnippetMode::kInsertAbove;
// Used by CmdGoto and CmdInsMarque. Both texts, "goto " and ": ", end in a blank that is part of
// the text: trimming it would join the keyword to whatever comes after it on the line.
constexpr SnippetMode kTyped = SnippetMode::kTypeAtLineStart;
// Used by CmdSilent alone, whose text is a single line. A "\n" in such a text would make
// SnippetLines return more than one line for it.
constexpr SnippetMode kAppend = SnippetMode::kAppendToLine;

// clang-format off
constexpr std::array kSnippets = {
    Snippet{"CmdSubstitue", "Cr&éer/Substituer une commande DOS", kAbove,
            "doskey [COMMANDE]=[SUBSTITUTION] REM Fonctionne uniquement en mode DOS Réel"},
    Snippet{"CmdSilent", "E&xécuter silencieusement une commande DOS", kAppend, "[commande]>nul"},
    Snippet{"CmdEmpty", "Afficher &ligne vide", kAbove, "echo."},
    Snippet{"CmdNoEcho", "Echo local &désactivé", kAbove, "@echo off"},
    Snippet{"CmdEcho", "Echo local &activé", kAbove, "echo on"},
    Snippet{"CmdGoto", "&Aller à une marque...", kTyped, "goto "},
    Snippet{"CmdInsMarque", "Insèrer une marque...", kTyped, ": "},
    Snippet{"CmdSetValVar", "Affecter &valeur à variable...", kAbove, "set Variable=[VALEUR]"},
    Snippet{"CmdSetVarVar", "Affecter variable à va&riable...", kAbove, "set Variable1=%Variable2%"},
    Snippet{"CmdDelVar", "&Effacer variable...", kAbove, "set Variable="},
    Snippet{"CmdDecVar", "&Décaler les variables d'environnement", kAbove, "shift"},
    Snippet{"CmdDispVar", "A&fficher les variables d'environnement", kAbove, "set"},
    Snippet{"CmdMd", "&Créer dossier...", kAbove, "md [NOM_DU_REPERTOIRE]"},
    Snippet{"Cmdrd", "&Supprimer dossier", kAbove, "rd [NOM_DU_REPERTOIRE]"},
    Snippet{"CmdRen", "&Renommer...", kAbove, "ren [Repertoire1] [Repertoire2]"},
    Snippet{"CmdMove", "&Déplacer", kAbove, "move [Repertoire1] [Repertoire2]"},
    Snippet{"CmdDelFile", "&Supprimer fichier...", kAbove, "del [NOM_DU_FICHIER]"},
    Snippet{"CmdRenFile", "&Renomer fichier...", kAbove, "ren [FICHIER1] [FICHIER2]"},
    Snippet{"CmdMoveFile", "&Déplacer fichier...", kAbove, "move [FICHIER1] [FICHIER2]"},
    Snippet{"CmdDispFile", "&Afficher contenu d'un fichier texte...", kAbove, "type [FICHIER]"},
    Snippet{"CmdPrintFile", "Imprimer fichier texte...", kAbove, "type [FICHIER]>lpt1 REM lpt1 est le port parallele n°1"},
    Snippet{"CmdCopyFile", "&Copier fichier", kAbove, "copy [FICHIER1] [FICHIER2]"},
    Snippet{"CmdDelAll", "&Tout supprimer", kAbove, "del *.*"},
    Snippet{"CmdShowFilesType", "Af&ficher les fichiers du type...", kAbove, "dir *.* REM Remplacez *.* par votre filtre"},
    Snippet{"cmdReconstitue", "Reconstit&uer un fichier...", kAbove, "copy /b fichier1.txt + fichier2.txt nouveau.txt>nul"},
    Snippet{"CmdWriteFile", "Ecrire dans un fichier (&ajout)", kAbove, "echo [Données]>>[FICHIER]"},
    Snippet{"CmdWriteFileEff", "Ecrire dans un fichier (&effacant ancien contenu)", kAbove, "echo [Données]>[FICHIER]"},
    Snippet{"CmdCmdRes", "Resultat d'une &commande (ajout)", kAbove, "COMMANDE>>[FICHIER]"},
    Snippet{"CmdCmdResEff", "Resultat d'une com&mande (effacant ancien contenu)", kAbove, "COMMANDE>[FICHIER]"},
    Snippet{"CmdSp", "Fichier batch comme &sous-programme", kAbove, "call [FICHIER]"},
    Snippet{"CmdCont", "Fichier batch (passer la &main)", kAbove, "[FICHIER]"},
    Snippet{"CmdInter", "&Interpreteur MS-DOS", kAbove, "%comspec%"},
    Snippet{"CmdOtherFiles", "&Autres fichiers...", kAbove, "start [FICHIER]"},
    Snippet{"CmdRoot", "Répertoire r&acine", kAbove, R"(cd\)"},
    Snippet{"CmdChDir", "Changer &repertoire courant", kAbove, "cd [CHEMIN]"},
    Snippet{"CmdSilentDelAll1", "Tout &supprimer, silencieusement (1)", kAbove, "del *.???\ndel *.??\ndel *.?"},
    Snippet{"CmdSilentDelAll2", "Tout s&upprimer, silencieusement (2)", kAbove, "echo o | erase *.* >nul"},
    Snippet{"CmdFormat", "&Formater", kAbove, "format [LECTEUR]"},
    Snippet{"CmdTestDrive", "&Test si un lecteur existe", kAbove, R"(if exist [LECTEUR]:\NUL goto LABEL)"},
    Snippet{"CmdCantEdit", "&Interdire les modification...", kAbove, "Attrib +r [FICHIER]"},
    Snippet{"CmdCanEdit", "&Permettre les modifications...", kAbove, "Attrib -r [FICHIER]"},
    Snippet{"CmdHide", "I&nvisible...", kAbove, "Attrib +h [FICHIER]"},
    Snippet{"CmdUnHide", "&Visible...", kAbove, "Attrib -h [FICHIER]"},
    Snippet{"CmdArchive", "&Archive...", kAbove, "Attrib +a [FICHIER]"},
    Snippet{"CmdUnArchive", "N'est &pas une archive...", kAbove, "Attrib -a [FICHIER]"},
    Snippet{"CmdIf", "Si [condition] alors... (IF)", kAbove, R"(if "%VARIABLE%"=="VALEUR" [COMMANDE])"},
    Snippet{"CmdNotIf", "Si [condition] n'est pas alors... (IF NOT)", kAbove,
            R"(if not "%VARIABLE%"=="VALEUR" [COMMANDE])"},
    Snippet{"CmdIfQQc", "Si [qqchose] existe alors...", kAbove, R"(if exist "FICHIER" [COMMANDE])"},
    Snippet{"CmdNotIfQqc", "Si [qqchose] n'existe pas alors...", kAbove, R"(if not exist "FICHIER" [COMMANDE])"},
    Snippet{"CmdIfErrorlevel", "Si ERRORLEVEL = [qqchose] alors...", kAbove,
            "if errorlevel 255 Goto LABEL REM Remplacez 255 par la bonne valeur !"},
    Snippet{"cmdIfNt", "Syntaxe Windows NT", kAbove,
            "if \"%Variable%\"==\"Valeur\" (\n"
            "   REM - Entrez ici le code si la condition est vraie\n"
            "   REM - Vous pouvez entrer du code sur plusieures lignes\n"
            ") else (\n"
            "   REM - Entrez ici le code si la condition est fausse\n"
            "   REM - Vous pouvez entrer du code sur plusieures lignes\n"
            ")"},
    Snippet{"cmdDefinedNt", "Si [variable d'envrionnement existe] alors... (Réservé Win NT)", kAbove,
            "if defined Variable_environnement [Commande]"},
    Snippet{"cmdNetView", "Voir les ressources réseau", kAbove, "net view"},
    Snippet{"cmdNetViewSpec", "Voir les ressources partagées d'un poste...", kAbove,
            "net view [\\\\POSTE]\n"
            "REM Exemple : \"net view \\\\BUREAU01"},
    Snippet{"cmdNetUse", "Monter un disque réseau comme disque local", kAbove,
            "net use [Disque:] [\\\\POSTE\\DOMAINE]\n"
            "REM [Disque:] représente une lettre de A à Z suivie de ':' correspondant au disque local à associer à la "
            "ressource réseau.\n"
            "REM [Disque:] peut-être remplacé par '*' pour désigner le prochain identificateur de disque disponible "
            "sur votre poste.\n"
            "REM Exemple : \"net use * \\\\BUREAU01\\c$\""},
    Snippet{"cmdNetDelete", "Déconnecter un disque réseau", kAbove,
            "net use [disque:] /DELETE\n"
            "REM Exemple : \"net use f: /DELETE"},
    Snippet{"cmdNetPing", "Ping sur domaine...", kAbove, "ping [domaine]"},
    Snippet{"cmdNetOpen", "Ouvrir une page web avec IE...", kAbove,
            "start explorer \"[URL]\"\n"
            "REM P. ex. ''start explorer \"http://www.example.com\"''"},
    Snippet{"cmdNetFTP", "Ouvrir FTP...", kAbove,
            "ftp -n [Adresse FTP]\n"
            "REM P. ex. \"ftp -n ftp.example.com\""},
    Snippet{"CmdPause", "&Pause...", kAbove, "pause"},
    Snippet{"CmdBreak", "Activer &break...", kAbove, "break on"},
    Snippet{"CmdShotDown", "E&teindre l'ordinateur", kAbove, R"(%windir%\RUNDLL32.EXE User.exe,ExitWindows)",
            "Attention, cette fonction éteindra Windows sans préavis !"},
    Snippet{"CmdPath", "Modifier &path...", kAbove, "set PATH=%PATH%;[CHEMIN_A_AJOUTER]"},
    Snippet{"CmdWait", "Tem&porisation...", kAbove,
            "choice /t:o,5>nul   REM Remplacez \"5\" par le délai en secondes de votre choix"},
    Snippet{"CmdWinDir", "Insèrer répertoire de &Windows", kAbove, "%windir%"},
    Snippet{"CmdBeep", "&Beep constant", kAbove, "choice /N < nul"},
    Snippet{"cmdSetColor", "Couleurs de la fenêtre (Win NT)", kAbove,
            "color 9f\n"
            "REM - Le premier chiffre correspond à la couleur de fond, et le second à celui de premier plan :\n"
            "REM 8 = Gris, 9 = Bleu, A = Vert, B = Cyan, C = Rouge, D = Rose, E = Jaune, F = Blanc \n"
            "REM 0 = Noir, 1 = Bleu foncé, 2 = Vert, 3 = Bleu-gris, 4 = Marron, 5 = Pourpre, 6 = Kaki, 7 = Gris clair"},
    Snippet{"cmdSetSessionTitle", "&Configurer le titre de la fenêtre (Win NT)", kAbove,
            "title [entrez ici le nom de la session]"},
    Snippet{"cmdGotoEOF", "Aller à la fin du &fichier (Win NT)", kAbove, "goto :EOF"},
    Snippet{"CmdDosVer", "&Version DOS", kAbove, "ver"},
};
// clang-format on

}  // namespace

// The rows come in table order, which is not a promise about the menu: CommandsMenu sets its own
// order.
std::span<const Snippet> Snippets() {
    // The table has static storage, so the span and references to its rows stay valid for the
    // whole run. Its size is deduced from the rows, so a new row needs no count changed.
    return kSnippets;
}

// Gives one more line than the text has "\n" characters, so the result is never empty: "pause"
// gives one line and CmdSilentDelAll1 gives three. The breaks themselves are not part of the
// lines.
std::vector<std::string> SnippetLines(const Snippet& snippet) {
    std::vector<std::string> lines;
    std::string_view rest = snippet.text;
    // The way out is in the middle, after the push, because the last line has no "\n" behind it
    // and would be lost if the loop stopped as soon as no break was found.
    for (;;) {
        const std::size_t end = rest.find('\n');
        // On the last line `end` is npos and substr takes all that remains, so that line needs no
        // case of its own. Cutting before converting is sound, since a "\n" byte never occurs
        // inside a multi-byte UTF-8 character. The accented letter of "Données" is two bytes in
        // the table and one in the result.
        lines.push_back(encoding::Utf8ToCp1252(rest.substr(0, end)));
        if (end == std::string_view::npos)
            return lines;
        rest.remove_prefix(end + 1);
    }
}

// Builds the whole tree anew on each call, with entries in the order they are listed. A bare
// string is an action's name; ToolCls, ToolEcho and ToolREM are keyword toggles and have no row in
// the table above. Captioned entries carry a menu text that differs from the table's: cmdIfNt is
// "Syntaxe Windows NT" there and "Si [condition] alors... (IF) - (Win NT)" here. In captions "&"
// marks the access key, and "&&" shows a real ampersand, as in "Boucles && sauts".
ui::MenuItemSpec CommandsMenu() {
    using ui::MenuItemSpec;
    // A pointer to the factory function, not an item: each separator() call in the lists makes a
    // fresh one, so the parentheses are needed.
    const auto separator = MenuItemSpec::Separator;
    // Also a function pointer, and such a pointer carries no default arguments, so each call gives
    // both the caption and the list. As the result is itself an item, the lists can nest: the
    // folder commands sit three levels deep.
    const auto submenu = MenuItemSpec::Submenu;
    // clang-format off
    return submenu("&Commandes", {
        "CmdSubstitue", "CmdSilent", separator(),
        submenu("&Affichage", {"ToolCls", "ToolEcho", "CmdEmpty", "CmdNoEcho", "CmdEcho"}),
        submenu("&Boucles && sauts", {"CmdGoto", "CmdInsMarque"}),
        submenu("&Variables", {"CmdSetValVar", "CmdSetVarVar", "CmdDelVar", "CmdDecVar", "CmdDispVar"}),
        submenu("Opération sur les &fichiers", {
            submenu("&Dossiers", {"CmdMd", "Cmdrd", "CmdRen", "CmdMove"}),
            submenu("&Fichiers", {"CmdDelFile", "CmdRenFile", "CmdMoveFile", "CmdDispFile", "CmdPrintFile",
                                  "CmdCopyFile", "CmdDelAll", "CmdShowFilesType", "cmdReconstitue"}),
            submenu("&Ecriture", {"CmdWriteFile", "CmdWriteFileEff", "CmdCmdRes", "CmdCmdResEff"}),
            submenu("&Lancer fichier", {"CmdSp", "CmdCont", "CmdInter", "CmdOtherFiles"}),
            separator(),
            "CmdRoot", "CmdChDir", "CmdSilentDelAll1", "CmdSilentDelAll2", "CmdFormat", "CmdTestDrive"}),
        submenu("A&ttributs des fichiers", {"CmdCantEdit", "CmdCanEdit", "CmdHide", "CmdUnHide", "CmdArchive",
                                            "CmdUnArchive"}),
        submenu("C&onditions", {
            "CmdIf", "CmdNotIf", "CmdIfQQc", "CmdNotIfQqc", "CmdIfErrorlevel",
            MenuItemSpec::Captioned("cmdIfNt", "Si [condition] alors... (IF) - (Win NT)"),
            MenuItemSpec::Captioned("cmdDefinedNt", "Si [variable d'environnement existe] alors... (Win NT)")}),
        submenu("&Réseau", {"cmdNetView", "cmdNetViewSpec", "cmdNetUse", "cmdNetDelete", separator(),
                            "cmdNetPing", "cmdNetOpen", "cmdNetFTP"}),
        submenu("Fonctions &spéciales...", {
            "ToolREM", separator(),
            "CmdPause", "CmdBreak", "CmdShotDown", "CmdPath", "CmdWait", "CmdWinDir", "CmdBeep", "cmdSetColor",
            "cmdSetSessionTitle", "cmdGotoEOF", separator(),
            "CmdDosVer"}),
    });
    // clang-format on
}

}  // namespace quillon::codegen
