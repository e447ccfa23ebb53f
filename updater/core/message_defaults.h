/*
 * Holds fallback wording as compile-time UTF-8 views that ReadUpdateSettings passes to
 * ProfileFile::Read. Read returns a fallback unconverted and uncut, whereas a value from the file
 * is converted to UTF-8 and limited in length, so these literals must themselves be compiled as
 * UTF-8. Line breaks are written %%crlf, as a settings file has to write them, because its parser
 * ends a value at the end of the line. Whether tags such as <b> may appear depends on the
 * MacroForm that ReadUpdateSettings gives for the key.
 */
#pragma once
// The texts the updater shows when its settings file leaves a key out, before macro expansion.

#include <string_view>

namespace quillon::updater {

// Also becomes the window title when both AppName and Title are left out, since Title falls back
// to the application name.
inline constexpr std::string_view kDefaultAppName = "Application1";
// Expanded as plain text, hence no tags. The pieces of a literal are joined with nothing between
// them, so the blank that ends a piece is part of the sentence.
inline constexpr std::string_view kDefaultMsgAbort =
    "Attention ! Voulez-vous vraiment abandonner la procédure de mise à jour ?%%crlfVous pourrez relancer cette "
    "application en temps voulu pour continuer la mise à jour.";
inline constexpr std::string_view kDefaultHeader = "Mise à jour de %%a";
inline constexpr std::string_view kDefaultTxtSearch =
    "<b>Upstride recherche maintenant une nouvelle version de %%a sur Internet.</b>%%crlf%%crlfCette opération peut "
    "durer jusqu'à une minute selon l'état du réseau et la vitesse de votre connexion...";
// In button labels, & marks the next letter as the keyboard shortcut, by the Windows convention.
inline constexpr std::string_view kDefaultCpBtnCancel = "&Annuler";
inline constexpr std::string_view kDefaultTxtNoAvCp = "<i>(Non Disponible)</i>";
// Read without expansion, because %%v, %%d and %%n have no values until the manifest has arrived.
inline constexpr std::string_view kDefaultTxtUpdateExists =
    "<b>Une nouvelle version de %%a est disponible sur Internet.</b>%%crlf%%crlfInformations sur la nouvelle version "
    ":%%crlf%%crlf   <u>Version :</u> %%v%%crlf   <u>Date de mise à jour :</u> %%d%%crlf   <u>Nouveautés :</u> "
    "%%n%%crlf%%crlf";
inline constexpr std::string_view kDefaultTxtDownload =
    "Vous pouvez télécharger maintenant la nouvelle version de %%a en cliquant ci-dessous :";
inline constexpr std::string_view kDefaultTxtNoDownload =
    "<i>Attention : Cette nouvelle version n'est pas téléchargeable directement via Internet. Veuillez vous renseigner "
    "sur le site de l'éditeur du logiciel.</i>";
inline constexpr std::string_view kDefaultCpBtnOKEnd = "&Fermer";
inline constexpr std::string_view kDefaultCpBtnNext = "&Suivant >>";
inline constexpr std::string_view kDefaultCpDownloadBtn = "&Télécharger la nouvelle version...";
inline constexpr std::string_view kDefaultTxtNoUpdFound =
    "<b>Aucune nouvelle version de %%a n'est disponible sur internet.</b>%%crlf%%crlfVous pourrez réessayer "
    "ultérieurement en relançant ce programme en temps voulu.";
inline constexpr std::string_view kDefaultTxtError =
    "<b>Echec lors de la connexion. Impossible d'accèder à Internet et de récupérer les informations de mise à "
    "jour.</b>%%crlf%%crlfUpstride n'a pas réussi à se connecter à Internet. La mise à jour à été annulée.%%crlfSi "
    "vous n'arivez pas à vous connecter, vérifiez que votre modem est bien relié à votre ligne téléphonique. Si votre "
    "modem est un modèle externe, vérifiez qu'il est convenablement alimenté. Si la connexion échoue, et que toutes "
    "les conditions précédentes sont réalisées, contactez votre administrateur réseau, ou le constructeur de votre "
    "modem.%%crlf%%crlfSi ce message continue d'être affiché alors que vous êtes bien connecté à Internet, c'est que "
    "le fichier de mise à jour n'a pu être trouvé (il a pu être renommé, supprimé, ou déplacé sur le serveur et ne "
    "correspond plus avec l'adresse indiquée dans les instructions de mise à jour). Dans ce cas, veuillez contacter le "
    "créateur ou le distributeur de %%a.";
// Expanded as markup, unlike kDefaultMsgAbort. It quotes the word on the next button, so a change
// to kDefaultCpBtnNext needs the same change here.
inline constexpr std::string_view kDefaultMsgStartUpdate =
    "<b>Ce programme va rechercher une mise à jour de %%a.</b>%%crlf%%crlfPour utiliser ce programme maintenant vous "
    "devez :%%crlf    - Possèder un accès à Internet,%%crlf    - Etre actuellement connecté à Internet,%%crlf    - "
    "Avoir temporairement désactivé tout programme pouvant bloquer le transfert de données sur le réseau "
    "(firewall).%%crlf%%crlfPour continuer, cliquez sur \"Suivant\". Pour annuler, cliquez sur la case de fermeture de "
    "cette fenêtre.";

}  // namespace quillon::updater
