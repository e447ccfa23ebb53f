#pragma once
// Every modal question the program asks passes through this seam: the real one shows windows, the scripted one
// answers from a queue in tests. Whoever asks is handed a Prompts& by its owner.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/ui/message.h"

namespace quillon::ui {

struct FileDialogRequest {
    std::string caption{};                  // "Ouvrir un fichier"
    std::string filter{};                   // "Fichier Batch (*.bat)|*.bat|Tous les fichiers (*.*)|*.*"
    std::string defaultExtension{};         // "bat", added to a name typed without one
    std::filesystem::path fileName{};       // proposed name, may be empty
    std::filesystem::path initialFolder{};  // may be empty
    bool overwritePrompt = false;           // save: ask before replacing an existing file
    bool fileMustExist = false;             // open: refuse names of missing files
    bool pathMustExist = false;             // the folder part must exist
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // Texts are UTF-8. The caption follows from the kind.
    virtual MessageAnswer Message(MessageKind kind, std::string_view text, MessageButtons buttons) = 0;
    // The chosen file, or nothing when the user cancels.
    virtual std::optional<std::filesystem::path> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::filesystem::path> SaveFile(const FileDialogRequest& request) = 0;
    // The text as confirmed, or nothing when the user cancels.
    virtual std::optional<std::string> InputBox(std::string_view caption,
                                                std::string_view prompt,
                                                std::string_view initialText) = 0;
    // The chosen folder, or nothing when the user cancels. An initial folder that does not exist is ignored.
    virtual std::optional<std::filesystem::path> PickFolder(std::string_view title,
                                                            const std::filesystem::path& initialFolder) = 0;
};

}  // namespace quillon::ui
