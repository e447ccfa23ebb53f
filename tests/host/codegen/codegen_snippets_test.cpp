// The snippet catalogue against its expected rows (caption, mode, lines as CP1252 bytes), and the "&Commandes"
// menu built from it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "codegen/core/snippets.h"

namespace quillon::codegen {
namespace {

// Short names that keep each row of the table below on one line. Nearly all rows use this mode.
constexpr SnippetMode kAbove = SnippetMode::kInsertAbove;
// Expected for just two rows, "goto " and ": ". Their trailing blank is part of the text and has
// to stay.
constexpr SnippetMode kTyped = SnippetMode::kTypeAtLineStart;
// Expected for CmdSilent alone, whose text "[commande]>nul" is the only one added to an existing
// line.
constexpr SnippetMode kAppend = SnippetMode::kAppendToLine;

// One hand-written row of the catalogue. Caption and lines use different encodings: an é takes two
// bytes in a caption and the single byte 0xE9 in a line, so text can't be copied from one field to
// the other without converting it.
struct ExpectedSnippet {
    // Compared with case, and the spelling is not uniform ("Cmdrd", "cmdIfNt", "CmdIf"). The menu
    // tree further down has to use the same spelling, or its count of entries fails.
    const char* action;
    // Compared with its "&" signs, which mark the access key in a Windows menu, so moving one to
    // another letter fails the test.
    const char* caption;  // UTF-8
    SnippetMode mode;
    // One string for each line, without its break; cmdIfNt has seven. Some literals are split
    // after an escape, as in "R\xE9" "el", because a hexadecimal escape takes in every hex digit
    // that follows: unsplit, the "e" would become part of the number. Letters such as "s" or "l"
    // need no split.
    std::vector<std::string> lines;  // CP1252
};

// Compares the catalogue row by row and by position, so a new snippet has to be added here at the
// same place as in the catalogue. A row inserted on one side only shows up first as a wrong count.
TEST(Snippets, EveryRowInOrderWithCaptionModeAndExactLines) {
    // clang-format off
    const ExpectedSnippet expected[] = {
        {"CmdSubstitue", "Cr&éer/Substituer une commande DOS", kAbove, {"doskey [COMMANDE]=[SUBSTITUTION] REM Fonctionne uniquement en mode DOS R\xE9" "el"}},
        {"CmdSilent", "E&xécuter silencieusement une commande DOS", kAppend, {"[commande]>nul"}},
        {"CmdEmpty", "Afficher &ligne vide", kAbove, {"echo."}},
        {"CmdNoEcho", "Echo local &désactivé", kAbove, {"@echo off"}},
        {"CmdEcho", "Echo local &activé", kAbove, {"echo on"}},
        {"CmdGoto", "&Aller à une marque...", kTyped, {"goto "}},
        {"CmdInsMarque", "Insèrer une marque...", kTyped, {": "}},
        {"CmdSetValVar", "Affecter &valeur à variable...", kAbove, {"set Variable=[VALEUR]"}},
        {"CmdSetVarVar", "Affecter variable à va&riable...", kAbove, {"set Variable1=%Variable2%"}},
        {"CmdDelVar", "&Effacer variable...", kAbove, {"set Variable="}},
        {"CmdDecVar", "&Décaler les variables d'environnement", kAbove, {"shift"}},
        {"CmdDispVar", "A&fficher les variables d'environnement", kAbove, {"set"}},
        {"CmdMd", "&Créer dossier...", kAbove, {"md [NOM_DU_REPERTOIRE]"}},
        {"Cmdrd", "&Supprimer dossier", kAbove, {"rd [NOM_DU_REPERTOIRE]"}},
        {"CmdRen", "&Renommer...", kAbove, {"ren [Repertoire1] [Repertoire2]"}},
        {"CmdMove", "&Déplacer", kAbove, {"move [Repertoire1] [Repertoire2]"}},
        {"CmdDelFile", "&Supprimer fichier...", kAbove, {"del [NOM_DU_FICHIER]"}},
        {"CmdRenFile", "&Renomer fichier...", kAbove, {"ren [FICHIER1] [FICHIER2]"}},
        {"CmdMoveFile", "&Déplacer fichier...", kAbove, {"move [FICHIER1] [FICHIER2]"}},
        {"CmdDispFile", "&Afficher contenu d'un fichier texte...", kAbove, {"type [FICHIER]"}},
        {"CmdPrintFile", "Imprimer fichier texte...", kAbove, {"type [FICHIER]>lpt1 REM lpt1 est le port parallele n\xB0" "1"}},
        {"CmdCopyFile", "&Copier fichier", kAbove, {"copy [FICHIER1] [FICHIER2]"}},
        {"CmdDelAll", "&Tout supprimer", kAbove, {"del *.*"}},
        {"CmdShowFilesType", "Af&ficher les fichiers du type...", kAbove, {"dir *.* REM Remplacez *.* par votre filtre"}},
        {"cmdReconstitue", "Reconstit&uer un fichier...", kAbove, {"copy /b fichier1.txt + fichier2.txt nouveau.txt>nul"}},
        {"CmdWriteFile", "Ecrire dans un fichier (&ajout)", kAbove, {"echo [Donn\xE9" "es]>>[FICHIER]"}},
        {"CmdWriteFileEff", "Ecrire dans un fichier (&effacant ancien contenu)", kAbove, {"echo [Donn\xE9" "es]>[FICHIER]"}},
        {"CmdCmdRes", "Resultat d'une &commande (ajout)", kAbove, {"COMMANDE>>[FICHIER]"}},
        {"CmdCmdResEff", "Resultat d'une com&mande (effacant ancien contenu)", kAbove, {"COMMANDE>[FICHIER]"}},
        {"CmdSp", "Fichier batch comme &sous-programme", kAbove, {"call [FICHIER]"}},
        {"CmdCont", "Fichier batch (passer la &main)", kAbove, {"[FICHIER]"}},
        {"CmdInter", "&Interpreteur MS-DOS", kAbove, {"%comspec%"}},
        {"CmdOtherFiles", "&Autres fichiers...", kAbove, {"start [FICHIER]"}},
        {"CmdRoot", "Répertoire r&acine", kAbove, {"cd\\"}},
        {"CmdChDir", "Changer &repertoire courant", kAbove, {"cd [CHEMIN]"}},
        {"CmdSilentDelAll1", "Tout &supprimer, silencieusement (1)", kAbove, {"del *.???", "del *.??", "del *.?"}},
        {"CmdSilentDelAll2", "Tout s&upprimer, silencieusement (2)", kAbove, {"echo o | erase *.* >nul"}},
        {"CmdFormat", "&Formater", kAbove, {"format [LECTEUR]"}},
        {"CmdTestDrive", "&Test si un lecteur existe", kAbove, {"if exist [LECTEUR]:\\NUL goto LABEL"}},
        {"CmdCantEdit", "&Interdire les modification...", kAbove, {"Attrib +r [FICHIER]"}},
        {"CmdCanEdit", "&Permettre les modifications...", kAbove, {"Attrib -r [FICHIER]"}},
        {"CmdHide", "I&nvisible...", kAbove, {"Attrib +h [FICHIER]"}},
        {"CmdUnHide", "&Visible...", kAbove, {"Attrib -h [FICHIER]"}},
        {"CmdArchive", "&Archive...", kAbove, {"Attrib +a [FICHIER]"}},
        {"CmdUnArchive", "N'est &pas une archive...", kAbove, {"Attrib -a [FICHIER]"}},
        {"CmdIf", "Si [condition] alors... (IF)", kAbove, {"if \"%VARIABLE%\"==\"VALEUR\" [COMMANDE]"}},
        {"CmdNotIf", "Si [condition] n'est pas alors... (IF NOT)", kAbove, {"if not \"%VARIABLE%\"==\"VALEUR\" [COMMANDE]"}},
        {"CmdIfQQc", "Si [qqchose] existe alors...", kAbove, {"if exist \"FICHIER\" [COMMANDE]"}},
        {"CmdNotIfQqc", "Si [qqchose] n'existe pas alors...", kAbove, {"if not exist \"FICHIER\" [COMMANDE]"}},
        {"CmdIfErrorlevel", "Si ERRORLEVEL = [qqchose] alors...", kAbove, {"if errorlevel 255 Goto LABEL REM Remplacez 255 par la bonne valeur !"}},
        {"cmdIfNt", "Syntaxe Windows NT", kAbove, {"if \"%Variable%\"==\"Valeur\" (", "   REM - Entrez ici le code si la condition est vraie", "   REM - Vous pouvez entrer du code sur plusieures lignes", ") else (", "   REM - Entrez ici le code si la condition est fausse", "   REM - Vous pouvez entrer du code sur plusieures lignes", ")"}},
        {"cmdDefinedNt", "Si [variable d'envrionnement existe] alors... (Réservé Win NT)", kAbove, {"if defined Variable_environnement [Commande]"}},
        {"cmdNetView", "Voir les ressources réseau", kAbove, {"net view"}},
        {"cmdNetViewSpec", "Voir les ressources partagées d'un poste...", kAbove, {"net view [\\\\POSTE]", "REM Exemple : \"net view \\\\BUREAU01"}},
        {"cmdNetUse", "Monter un disque réseau comme disque local", kAbove, {"net use [Disque:] [\\\\POSTE\\DOMAINE]", "REM [Disque:] repr\xE9sente une lettre de A \xE0 Z suivie de ':' correspondant au disque local \xE0 associer \xE0 la ressource r\xE9seau.", "REM [Disque:] peut-\xEAtre remplac\xE9 par '*' pour d\xE9signer le prochain identificateur de disque disponible sur votre poste.", "REM Exemple : \"net use * \\\\BUREAU01\\c$\""}},
        {"cmdNetDelete", "Déconnecter un disque réseau", kAbove, {"net use [disque:] /DELETE", "REM Exemple : \"net use f: /DELETE"}},
        {"cmdNetPing", "Ping sur domaine...", kAbove, {"ping [domaine]"}},
        {"cmdNetOpen", "Ouvrir une page web avec IE...", kAbove, {"start explorer \"[URL]\"", "REM P. ex. ''start explorer \"http://www.example.com\"''"}},
        {"cmdNetFTP", "Ouvrir FTP...", kAbove, {"ftp -n [Adresse FTP]", "REM P. ex. \"ftp -n ftp.example.com\""}},
        {"CmdPause", "&Pause...", kAbove, {"pause"}},
        {"CmdBreak", "Activer &break...", kAbove, {"break on"}},
        {"CmdShotDown", "E&teindre l'ordinateur", kAbove, {"%windir%\\RUNDLL32.EXE User.exe,ExitWindows"}},
        {"CmdPath", "Modifier &path...", kAbove, {"set PATH=%PATH%;[CHEMIN_A_AJOUTER]"}},
        {"CmdWait", "Tem&porisation...", kAbove, {"choice /t:o,5>nul   REM Remplacez \"5\" par le d\xE9lai en secondes de votre choix"}},
        {"CmdWinDir", "Insèrer répertoire de &Windows", kAbove, {"%windir%"}},
        {"CmdBeep", "&Beep constant", kAbove, {"choice /N < nul"}},
        {"cmdSetColor", "Couleurs de la fenêtre (Win NT)", kAbove, {"color 9f", "REM - Le premier chiffre correspond \xE0 la couleur de fond, et le second \xE0 celui de premier plan :", "REM 8 = Gris, 9 = Bleu, A = Vert, B = Cyan, C = Rouge, D = Rose, E = Jaune, F = Blanc ", "REM 0 = Noir, 1 = Bleu fonc\xE9, 2 = Vert, 3 = Bleu-gris, 4 = Marron, 5 = Pourpre, 6 = Kaki, 7 = Gris clair"}},
        {"cmdSetSessionTitle", "&Configurer le titre de la fenêtre (Win NT)", kAbove, {"title [entrez ici le nom de la session]"}},
        {"cmdGotoEOF", "Aller à la fin du &fichier (Win NT)", kAbove, {"goto :EOF"}},
        {"CmdDosVer", "&Version DOS", kAbove, {"ver"}},
    };
    // clang-format on
    const auto snippets = Snippets();
    // Has to be an ASSERT: the loop below runs to the size of the catalogue and would read past
    // the end of the expected table if the catalogue were longer.
    ASSERT_EQ(snippets.size(), std::size(expected));
    for (std::size_t i = 0; i < snippets.size(); ++i) {
        const Snippet& snippet = snippets[i];
        const ExpectedSnippet& row = expected[i];
        // Reports the position, since the name itself is what differs here. The checks after it
        // report the expected name, which is easier to find.
        EXPECT_EQ(snippet.action, row.action) << i;
        EXPECT_EQ(snippet.caption, row.caption) << row.action;
        EXPECT_EQ(snippet.mode, row.mode) << row.action;
        // SnippetLines turns the catalogue entry into separate lines; comparing whole vectors
        // catches a missing line as well as a changed byte.
        EXPECT_EQ(SnippetLines(snippet), row.lines) << row.action;
        // Only the shutdown warns.
        EXPECT_EQ(snippet.warning, std::string(row.action) == "CmdShotDown"
                                       ? "Attention, cette fonction éteindra Windows sans préavis !"
                                       : "")
            << row.action;
    }
}

// The menu flattened: one line per item, nested items indented, "-" for a separator, an own caption after " = ".
void Flatten(const ui::MenuItemSpec& item, const std::string& indent, std::vector<std::string>& out) {
    using Kind = ui::MenuItemSpec::Kind;
    // Separators carry neither name nor caption, so they become a bare "-" that shows only their
    // place and depth.
    if (item.kind == Kind::Separator) {
        out.push_back(indent + "-");
    } else if (item.kind == Kind::Action) {
        // A caption is written only if the menu item brings its own. In the tree below that is
        // true of cmdIfNt and cmdDefinedNt, whose menu captions differ from those in the
        // catalogue; the other actions appear by name alone.
        out.push_back(indent + item.actionName + (item.caption.empty() ? "" : " = " + item.caption));
    } else {
        // Whatever is neither separator nor action is taken as a submenu. Its heading comes first,
        // then its children two blanks deeper, so the list reads like the opened menu. CmdMd,
        // three levels below the root, ends up with six blanks in front.
        out.push_back(indent + "[" + item.caption + "]");
        for (const ui::MenuItemSpec& child : item.items)
            Flatten(child, indent + "  ", out);
    }
}

// Checks the menu in two ways. The flattened tree fixes order, nesting and separators; the count
// after it ties the menu to the catalogue, so a snippet added to the catalogue but left out of the
// menu is noticed even if the expected tree was never updated. ToolCls, ToolEcho and ToolREM are
// in the menu without being rows of the catalogue.
TEST(Snippets, CommandsMenuTree) {
    std::vector<std::string> flat;
    // The root is flattened as well, which is why the expected list starts with "[&Commandes]" and
    // everything else is indented at least once.
    Flatten(CommandsMenu(), "", flat);
    // Blanks count here: two for each level, exactly as Flatten writes them.
    const std::vector<std::string> expected = {
        "[&Commandes]",
        "  CmdSubstitue",
        "  CmdSilent",
        "  -",
        "  [&Affichage]",
        "    ToolCls",
        "    ToolEcho",
        "    CmdEmpty",
        "    CmdNoEcho",
        "    CmdEcho",
        "  [&Boucles && sauts]",
        "    CmdGoto",
        "    CmdInsMarque",
        "  [&Variables]",
        "    CmdSetValVar",
        "    CmdSetVarVar",
        "    CmdDelVar",
        "    CmdDecVar",
        "    CmdDispVar",
        "  [Opération sur les &fichiers]",
        "    [&Dossiers]",
        "      CmdMd",
        "      Cmdrd",
        "      CmdRen",
        "      CmdMove",
        "    [&Fichiers]",
        "      CmdDelFile",
        "      CmdRenFile",
        "      CmdMoveFile",
        "      CmdDispFile",
        "      CmdPrintFile",
        "      CmdCopyFile",
        "      CmdDelAll",
        "      CmdShowFilesType",
        "      cmdReconstitue",
        "    [&Ecriture]",
        "      CmdWriteFile",
        "      CmdWriteFileEff",
        "      CmdCmdRes",
        "      CmdCmdResEff",
        "    [&Lancer fichier]",
        "      CmdSp",
        "      CmdCont",
        "      CmdInter",
        "      CmdOtherFiles",
        "    -",
        "    CmdRoot",
        "    CmdChDir",
        "    CmdSilentDelAll1",
        "    CmdSilentDelAll2",
        "    CmdFormat",
        "    CmdTestDrive",
        "  [A&ttributs des fichiers]",
        "    CmdCantEdit",
        "    CmdCanEdit",
        "    CmdHide",
        "    CmdUnHide",
        "    CmdArchive",
        "    CmdUnArchive",
        "  [C&onditions]",
        "    CmdIf",
        "    CmdNotIf",
        "    CmdIfQQc",
        "    CmdNotIfQqc",
        "    CmdIfErrorlevel",
        "    cmdIfNt = Si [condition] alors... (IF) - (Win NT)",
        "    cmdDefinedNt = Si [variable d'environnement existe] alors... (Win NT)",
        "  [&Réseau]",
        "    cmdNetView",
        "    cmdNetViewSpec",
        "    cmdNetUse",
        "    cmdNetDelete",
        "    -",
        "    cmdNetPing",
        "    cmdNetOpen",
        "    cmdNetFTP",
        "  [Fonctions &spéciales...]",
        "    ToolREM",
        "    -",
        "    CmdPause",
        "    CmdBreak",
        "    CmdShotDown",
        "    CmdPath",
        "    CmdWait",
        "    CmdWinDir",
        "    CmdBeep",
        "    cmdSetColor",
        "    cmdSetSessionTitle",
        "    cmdGotoEOF",
        "    -",
        "    CmdDosVer",
    };
    EXPECT_EQ(flat, expected);

    // Every snippet sits in the menu exactly once.
    std::map<std::string, int> shown;
    // Cuts the bare action name out of each line. In "    cmdIfNt = Si ..." the name starts at 4
    // and " = " at 11, so 7 characters are taken. Without " = ", find returns npos, and the
    // difference is still so large that substr stops at the end of the line. Headings and
    // separators are counted too, under keys that no snippet has.
    for (const std::string& line : flat)
        ++shown[line.substr(line.find_first_not_of(' '), line.find(" = ") - line.find_first_not_of(' '))];
    // Reading a missing key through operator[] creates it with 0, so a snippet absent from the
    // menu fails with 0 instead of 1, and one listed twice fails with 2.
    for (const Snippet& snippet : Snippets())
        EXPECT_EQ(shown[std::string(snippet.action)], 1) << snippet.action;
}

}  // namespace
}  // namespace quillon::codegen
