#pragma once
// The French texts of the compile command and its window, UTF-8.

#include <string>
#include <string_view>

namespace quillon::compile {

inline constexpr char kMissingCompilerMessage[] =
    "Impossible de compiler le fichier : compilateur introuvable.\r\n\r\n"
    "Le fichier \"Bat2Exec.com\" est une dépendance externe de Quillon. Si celui-ci n'existe pas, Quillon a été sans "
    "doute mal installé. Réinstallez correctement le logiciel avec le programme d'installation fourni par défaut.";

inline constexpr char kCompileFailedMessage[] =
    "Impossible de compiler votre fichier. Il contient certainement des erreurs. Quillon va afficher la fenêtre "
    "compilateur pour vous permettre de débogger votre batch.";

inline constexpr char kSaveCaption[] = "Enregistrer un fichier";

// The link "Bat2exec" of the window's header.
inline constexpr char kAboutCompilerMessage[] =
    "La compilation est effectuée par le programme externe \"Bat2Exec\". Ce programme peut aussi être utilisé seul : "
    "son fichier de documentation \"Bat2exec.doc\" en donne tous les détails.";

// The link "Liste ici.".
inline constexpr char kUnsupportedCommandsMessage[] =
    "Les commandes suivantes n'ont pu être correctement compilées : \r\n\r\n"
    "CHOICE (demande d'entrée clavier)\r\n\r\n"
    "EXIT\r\n";

// `target` is the chosen path, UTF-8.
inline std::string SuccessMessage(std::string_view target) {
    return "Fichier compilé avec succès, et placé dans " + std::string(target) + ".";
}

}  // namespace quillon::compile
