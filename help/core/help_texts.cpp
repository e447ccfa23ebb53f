/*
 * Builds the messages that carry a run-time value by joining fixed UTF-8 French text around the
 * caller's text, which goes in unchanged.
 */
#include "help/core/help_texts.h"

namespace quillon::help {

std::string ReaderMissingMessage(std::string_view readerAddress) {
    return "Vous devez possèder AcrobatReader, disponible gratuitement sur " + std::string(readerAddress) +
           " pour pouvoir lire ce fichier.\r\n\r\nTélécharger le logiciel maintenant ?";
}

// The folder is joined to the file name as it stands: "C:\Q" without its final separator would
// read C:\QUpstride.exe in the message.
std::string MissingUpdaterMessage(std::string_view programFolder) {
    return "Impossible de trouver \"" + std::string(programFolder) +
           "Upstride.exe.\" Impossible de continuer la mise à jour.";
}

std::string UpdaterNotStartedMessage(std::string_view updaterPath) {
    return "Impossible de démarrer \"" + std::string(updaterPath) +
           "\". La recherche d'une nouvelle version de Quillon n'a pas pu commencer.";
}

std::string VersionLine(std::string_view fileVersion) {
    return "Version " + std::string(fileVersion);
}

}  // namespace quillon::help
