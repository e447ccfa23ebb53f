#pragma once
// The French texts of the Help menu and of the About box, UTF-8.

#include <string>
#include <string_view>

namespace quillon::help {

inline constexpr char kHelpFileName[] = "AideQl.htm";
inline constexpr char kTutorialFileName[] = "Tutoriel.pdf";
inline constexpr char kUpdaterFileName[] = "Upstride.exe";

inline constexpr char kMissingHelpMessage[] =
    "Impossible de lancer l'aide : fichier \"AideQl.htm\" introuvable.\r\n\r\n"
    "Le fichier \"AideQl.htm\" est une dépendance externe de Quillon. Si celui-ci n'existe pas, Quillon a été sans "
    "doute mal installé. Réinstallez correctement le logiciel avec le programme d'installation fourni par défaut.";

inline constexpr char kMissingTutorialMessage[] =
    "Impossible de lancer le tutoriel : fichier PDF \"tutoriel.pdf\" introuvable.\r\n\r\n"
    "Le fichier \"tutoriel.pdf\" est une dépendance externe de Quillon. Si celui-ci n'existe pas, Quillon a été sans "
    "doute mal installé. Réinstallez correctement le logiciel avec le programme d'installation fourni par défaut.";

// The tutorial could not be opened: the offer to fetch a PDF reader from `readerAddress`.
std::string ReaderMissingMessage(std::string_view readerAddress);

// `programFolder` ends with its separator.
std::string MissingUpdaterMessage(std::string_view programFolder);

// The updater exists but the system refused to start it.
std::string UpdaterNotStartedMessage(std::string_view updaterPath);

inline constexpr char kAboutCaption[] = "A propos de Quillon";
inline constexpr char kProductLine[] = "Norvane Quillon 6";
inline constexpr char kSupportLinkMarkup[] =
    "Pour signaler des bugs ou suggérer des améliorations, cliquez <link>ici</link>";
inline constexpr char kUserLabel[] = "Utilisateur : ";
inline constexpr char kCompanyLabel[] = "Société :";
inline constexpr char kSecretMessage[] = "Norvane is not the answer. Norvane is the question. Yes is the answer.";

// "Version " and the file version text of the running program.
std::string VersionLine(std::string_view fileVersion);

}  // namespace quillon::help
