/*
 * Builds the completion entries from a fixed table of rows. BatchCompletionEntries walks the table
 * once from top to bottom, derives the shown form where a row gives none, joins category, shown
 * form and description with tabs, and converts the result to CP1252. The text to insert comes from
 * the same row but keeps its own case, so the list can show one thing and type another. No state
 * is kept between calls: each call returns a new vector that owns its strings. SplitShownLine
 * later takes the tab layout apart again.
 */
#include "core/completion/batch_completion_entries.h"

#include <cctype>
#include <string>

#include "core/encoding/utf.h"

namespace quillon::completion {
namespace {

// These labels become the first column of the shown line. They must not contain a tab, because
// SplitShownLine ends the category at the first one and would push the rest of the label into the
// shown form. The category plays no part in CompletionList::Filter, which compares the inserted
// text alone.
constexpr char kBatch[] = "Commande Batch";
constexpr char kDos[] = "Commande MS-DOS";
constexpr char kNt[] = "Commande Windows NT";
// Marks the rows that join two commands with &, && or ||. The pipe row "| more" is filed under
// kDos instead.
constexpr char kNtSymbol[] = "Symbole Windows NT";
// Variables are inserted with their percent signs, so a non-empty typed word finds them only if it
// starts with %: "%te" matches "%temp%", "te" does not.
constexpr char kVariable[] = "Variable d'env.";
constexpr char kNtVariable[] = "Variable d'env. NT";

// Holds bare pointers to string literals, which live as long as the program, so nothing here is
// owned or freed. The order of the rows is the order of the list. Rows are neither sorted nor
// merged: "set" is there twice, under kDos and under kBatch, and both are listed.
struct Row {
    const char* category;
    // Serves as the text typed, the key the filter compares and, in upper case, the default shown
    // form. Changing it therefore changes which typed words find the row: "ec" keeps both "echo
    // off" and "echoconfig". Placeholders such as [Fichier] are part of the text and are inserted
    // with it.
    const char* insertText;
    // The blanks reach the description column unchanged, since SplitShownLine trims nothing.
    const char* description;          // its leading blanks set it off from the shown form
    // Only null means left out; an empty string would give an empty column. It stays the last
    // field so that rows can omit it. The row for "set Variable=" fills it in, and the list shows
    // "SET [Variable]=0" instead of "SET VARIABLE=".
    const char* shownForm = nullptr;  // the inserted text in upper case when left out
};

// UTF-8 here, CP1252 in the list.
// clang-format off
const Row kRows[] = {
    {kBatch, "@", "  Désactivé l'écho pour la commande à sa gauche"},
    {kBatch, ":", "  Définit un label, la cible d'un saut"},
    {kBatch, ":EOF", "  Insère le label toujours défini sous NT correspondant à la fin du fichier Batch"},
    {kBatch, "::", "  Insère une ligne de remarque"},
    {kDos, "| more", "  Affiche la sortie de la commande page par page"},
    {kNtSymbol, "[cmd1] & [cmd2]", "  Exécute CMD1 puis CMD2"},
    {kNtSymbol, "[cmd1] && [cmd2]", "  Exécute CMD1 puis CMD2 si CMD1 s'est correctement terminée"},
    {kNtSymbol, "[cmd1] || [cmd2]", "  Exécute CMD2 seulement si CMD1 a échoué"},
    {kBatch, "REM", "  Place une ligne en commentaire"},
    {kDos, "cls", "  Efface l'écran"},
    {kDos, "dir", "  Affiche la liste des fichiers et des sous-répertoires"},
    {kDos, "set", "  Affiche les variables d'environnement"},
    {kBatch, "echo off", "  N'affiche plus les commandes avant de les exécuter"},
    {kBatch, "echo on", "  Affiche les commandes avant de les exécuter"},
    {kBatch, "echo [Texte]", "  Affiche [Texte] à l'écran"},
    {kBatch, "echo [Texte]>>[Fichier]", "  Ajoute [Texte] à la fin de [Fichier]"},
    {kBatch, "echo [Texte]>[Fichier]", "  Remplace le contenu de [Fichier] par [Texte]"},
    {kBatch, "echo.", "  Affiche une ligne vide"},
    {kBatch, "echo", "  Affiche l'état de l'écho (ON ou OFF)"},
    {kBatch, "goto", "  Continue l'exécution au label indiqué"},
    {kBatch, "set Variable=[Valeur]", "  Donne la valeur [Valeur] à Variable"},
    {kBatch, "set Variable=%Variable2%", "  Donne à Variable la valeur de Variable2"},
    {kBatch, "set Variable=", " Supprime [Variable]", "SET [Variable]=0"},
    {kBatch, "set", "  Affiche les variables d'environnement définies"},
    {kBatch, "shift", "  Décale les paramètres du Batch d'un rang (%2 devient %1)"},
    {kDos, "md [Repertoire]", "  Crée un répertoire"},
    {kDos, "rd [Repertoire]", "  Supprime un répertoire vide"},
    {kDos, "mkdir [Repertoire]", "  Crée un répertoire"},
    {kDos, "rmdir [Repertoire]", "  Supprime un répertoire vide"},
    {kDos, "ren [Objet]", "  Renomme un fichier ou un répertoire"},
    {kDos, "del [Objet(s)]", "  Supprime un ou plusieurs fichiers"},
    {kDos, "erase [Objet(s)]", "  Supprime un ou plusieurs fichiers"},
    {kDos, "move [Objet1], [Objet2]", "  Déplace des fichiers ou renomme un répertoire"},
    {kDos, "type [Fichier]", "  Affiche le contenu d'un fichier texte"},
    {kDos, "call [Fichier]", "  Exécute un autre Batch puis revient à la ligne suivante"},
    {kDos, "cd [Repertoire]", "  Change de répertoire courant"},
    {kDos, "chdir [Repertoire]", "  Change de répertoire courant"},
    {kDos, "attrib +r [Fichier]", "  Met [Fichier] en lecture seule"},
    {kDos, "attrib -r [Fichier]", "  Retire la lecture seule de [Fichier]"},
    {kDos, "attrib +h [Fichier]", "  Cache [Fichier]"},
    {kDos, "attrib -h [Fichier]", "  Montre [Fichier] caché"},
    {kDos, "attrib +a [Fichier]", "  Donne l'attribut archive à [Fichier]"},
    {kDos, "attrib -a [Fichier]", "  Retire l'attribut archive de [Fichier]"},
    {kBatch, "break on", "  Vérifie Ctrl+C plus souvent"},
    {kBatch, "break off", "  Vérifie Ctrl+C seulement pendant les entrées et sorties"},
    {kBatch, "pause", "  Attend l'appui sur une touche"},
    {kNt, "color [Arriere plan][Premier plan]", "  Change les couleurs de la console"},
    {kNt, "title [Texte]", "  Change le titre de la fenêtre de la console"},
    {kNt, "assoc", "  Affiche ou modifie les associations des extensions de fichiers"},
    {kDos, "chcp", "  Affiche ou change la page de codes active"},
    {kDos, "chkdsk", "  Vérifie un disque et affiche un rapport"},
    {kNt, "chkntfs", "  Affiche ou modifie la vérification des disques au démarrage"},
    {kNt, "comp", "  Compare le contenu de deux fichiers"},
    {kNt, "compact", "  Affiche ou modifie la compression des fichiers NTFS"},
    {kDos, "date", "  Affiche ou modifie la date"},
    {kNt, "diskcomp", "  Compare le contenu de deux disquettes"},
    {kDos, "fc", "  Compare deux fichiers et affiche leurs différences"},
    {kDos, "find", "  Cherche un texte dans des fichiers"},
    {kBatch, "for [%Variable] in [ens] do [commande]", "  Exécute [commande] pour chaque élément de [ens]"},
    {kNt, "ftype [Type Fichier]=[CommandeOuverture]", "  Définit la commande qui ouvre un type de fichier"},
    {kNt, "graftabl [xxx]", "  Affiche les caractères étendus en mode graphique"},
    {kDos, "label [lect:][nom]", "  Crée, modifie ou supprime le nom de volume d'un disque"},
    {kDos, "mode", "  Configure les périphériques du système"},
    {kNt, "pushd", "  Mémorise le répertoire courant, puis en change"},
    {kNt, "popd", "  Revient au répertoire mémorisé par PUSHD"},
    {kNt, "recover", "  Récupère ce qui reste lisible d'un disque défectueux"},
    {kNt, "replace", "  Remplace des fichiers"},
    {kDos, "sort", "  Trie les lignes reçues en entrée"},
    {kDos, "start", "  Lance un programme dans une nouvelle fenêtre"},
    {kNt, "tree [lecteur:][chemin]", "  Affiche l'arborescence des répertoires"},
    {kDos, "xcopy", "  Copie des fichiers et des arborescences"},
    {kDos, "ctty", "  Change le périphérique de contrôle du système"},
    {kDos, "lock", "  Autorise l'accès direct au disque"},
    {kDos, "prompt", "  Change l'invite de commandes"},
    {kDos, "unlock", "  Interdit l'accès direct au disque"},
    {kDos, "choice", "  Attend que l'utilisateur choisisse une touche"},
    {kDos, "debug", "  Lance le débogueur MS-DOS"},
    {kDos, "deltree", "  Supprime un répertoire et tout son contenu"},
    {kDos, "extract", "  Extrait des fichiers d'une archive CAB"},
    {kDos, "subst", "  Associe un chemin à une lettre de lecteur"},
    {kBatch, "if [Variable]==[Valeur] [Commande]", "  Exécute [Commande] si [Variable] vaut [Valeur]"},
    {kBatch, "if not [Variable]==[Valeur] [Commande]", "  Exécute [Commande] si [Variable] ne vaut pas [Valeur]"},
    {kBatch, "if exist [Fichier] [Commande]", "  Exécute [Commande] si [Fichier] existe"},
    {kBatch, "if not exist [Fichier] [Commande]", "  Exécute [Commande] si [Fichier] n'existe pas"},
    {kBatch, "if errorlevel [Nombre] [Commande]", "Exécute [Commande] si ERRORLEVEL supérieur ou égal à [Nombre]"},
    {kNt, "if defined [V_env] [Commande]", "  Exécute [Commande] si la variable [V_env] est définie"},
    {kVariable, "%temp%", "  Répertoire des fichiers temporaires"},
    {kVariable, "%tmp%", "  Répertoire des fichiers temporaires"},
    {kVariable, "%comspec%", "  Chemin de l'interpréteur de commandes"},
    {kVariable, "%windir%", "  Répertoire de Windows"},
    {kNtVariable, "%systemroot%", "  Répertoire racine du système"},
    {kVariable, "%path%", "  Répertoires où chercher les programmes"},
    {kNtVariable, "%number_of_processors%", "  Nombre de processeurs"},
    {kNtVariable, "%os%", "  Nom du système d'exploitation"},
    {kNtVariable, "%processor_architecture%", "  Architecture du processeur"},
    {kNtVariable, "%processor_identifier%", "  Description du processeur"},
    {kNtVariable, "%processor_level%", "  Niveau du processeur"},
    {kNtVariable, "%processor_revision%", "  Révision du processeur"},
    {kVariable, "%prompt%", "  Invite de commandes"},
    {kVariable, "%winbootdir%", "  Répertoire de démarrage de Windows"},
    {kNtVariable, "%logonserver%", "  Serveur qui a ouvert la session"},
    {kNtVariable, "%username%", "  Nom de l'utilisateur"},
    {kNtVariable, "%homepath%", "  Répertoire personnel de l'utilisateur"},
    {kNtVariable, "%computername%", "  Nom de l'ordinateur"},
    {kNt, "setlocal", "  Commence une portée locale des variables d'environnement"},
    {kNt, "endlocal", "  Termine la portée locale des variables d'environnement"},
    {kNt, "at", "  Planifie l'exécution d'une commande"},
    {kNt, "convert", "  Convertit un volume FAT en NTFS"},
    {kNt, "diskperf", "  Active ou désactive les compteurs de performance des disques"},
    {kNt, "dosonly", "  N'autorise que les programmes MS-DOS depuis COMMAND.COM"},
    {kNt, "echoconfig", "  Affiche les messages pendant la lecture de CONFIG.NT"},
    {kNt, "findstr", "  Cherche des textes dans des fichiers"},
    {kDos, "net use", "  Connecte ou déconnecte un lecteur réseau"},
    {kDos, "net user", "  Gère les comptes des utilisateurs"},
    {kDos, "net accounts", "  Gère les règles des comptes des utilisateurs"},
    {kDos, "net computer", "  Ajoute ou retire un ordinateur du domaine"},
    {kDos, "net config", "  Affiche la configuration du réseau"},
    {kDos, "net continue", "  Reprend un service suspendu"},
    {kDos, "net file", "  Gère les fichiers partagés ouverts"},
    {kDos, "net helpmsg", "  Explique un message d'erreur du réseau"},
    {kDos, "net localgroup", "  Gère les groupes locaux"},
    {kDos, "net name", "  Gère les noms de messagerie"},
    {kDos, "net pause", "  Suspend un service"},
    {kDos, "net print", "  Gère les files d'impression"},
    {kDos, "net send", "  Envoie un message sur le réseau"},
    {kDos, "net share", "  Gère les ressources partagées"},
    {kDos, "net start", "  Démarre un service"},
    {kDos, "net stop", "  Arrête un service"},
    {kDos, "net statistics", "  Affiche les statistiques du réseau"},
    {kDos, "net time", "  Règle l'heure sur celle d'un autre ordinateur"},
    {kNt, "control", "  Ouvre le panneau de configuration"},
    {kNt, "finger", "  Affiche des informations sur un utilisateur distant"},
    {kNt, "shutdown -i", "  Ouvre la fenêtre d'arrêt à distance"},
    {kNt, "shutdown -s", "  Arrête l'ordinateur"},
    {kNt, "shutdown -r", "  Redémarre l'ordinateur"},
    {kNt, "shutdown -t [XX]", "  Arrête l'ordinateur dans [XX] secondes"},
    {kNt, "shutdown -f", "  Ferme les applications sans attendre"},
    {kDos, "ver", "  Affiche la version du système"},
    {kDos, "exit", "  Quitte l'interpréteur de commandes"},
    {kDos, "truename", "  Affiche le chemin complet d'un fichier"},
    {kDos, "keyb", "  Configure le clavier"},
    {kDos, "fdisk", "  Gère les partitions du disque dur"},
    {kDos, "format", "  Formate un disque"},
    {kDos, "copy", "  Copie des fichiers"},
    {kDos, "edit", "  Ouvre l'éditeur MS-DOS"},
    {kDos, "more", "  Affiche un texte page par page"},
};
// clang-format on

std::string UpperAscii(std::string text) {
    // std::toupper accepts only EOF or a value that fits an unsigned char. Where char is signed, a
    // byte such as 0xC3 would arrive as -61; the cast passes 195 instead. In the default "C"
    // locale only a to z change, so "echo [Texte]" becomes "ECHO [TEXTE]" with its space and
    // brackets intact. The texts passed in are plain ASCII, so working byte by byte cannot split a
    // UTF-8 character.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Gives one entry for each row with nothing skipped, so index i of the result belongs to row i of
// the table. A list built from this vector hands out the same indexes from Filter.
std::vector<CompletionEntry> BatchCompletionEntries() {
    std::vector<CompletionEntry> entries;
    // The final size is known, so the vector allocates once and need not move its strings while it
    // grows.
    entries.reserve(std::size(kRows));
    for (const Row& row : kRows) {
        // The null test has to come first, because building a std::string from a null pointer is
        // undefined. The branches have different types, const char* and std::string, and the
        // conditional converts the first to the second, so the variable owns its text either way.
        const std::string shown = row.shownForm != nullptr ? row.shownForm : UpperAscii(row.insertText);
        // The std::string around the category matters: a const char* plus '\t' would be pointer
        // arithmetic, not joining. Converting after the join keeps the columns, since a tab is the
        // same byte in UTF-8 and CP1252. The "cls" row gives the category "Commande MS-DOS", the
        // shown form "CLS" and a description whose "é" shrinks from two bytes to one, while its
        // inserted text stays "cls".
        entries.push_back({encoding::Utf8ToCp1252(std::string(row.category) + '\t' + shown + '\t' + row.description),
                           encoding::Utf8ToCp1252(row.insertText)});
    }
    return entries;
}

}  // namespace quillon::completion
