#pragma once
// External components: libraries in the "Components" folder of the program folder that hand back a piece of batch
// text to type at the caret. What makes a library a component, and the texts the two windows show of them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::components {

inline constexpr char kComponentsFolder[] = "Components";
inline constexpr char kComponentPattern[] = "*.dll";
inline constexpr char kGuideFile[] = "MakeComponents.htm";
inline constexpr std::int32_t kProtocolVersion = 1;

inline constexpr char kExportProtocol[] = "GetProtocolVersion";
inline constexpr char kExportInitialize[] = "InitializeComponent";
inline constexpr char kExportExecute[] = "ComponentExecute";
inline constexpr char kExportAbout[] = "About";
inline constexpr char kExportAuthor[] = "Author";

inline constexpr char kFolderError[] = "Impossible de créer le répertoire COMPONENTS.";
inline constexpr char kNotAComponent[] =
    "Impossible de charger le composant. Celui-ci ne doit pas être un plug-in Quillon.";
inline constexpr char kInstalled[] = "Composant Installé : ";
inline constexpr char kDeleteQuestion[] =
    "Etes vous sûr de bien vouloir supprimer ce composant ? Celui-ci sera effacé de votre disque et ne pourra plus "
    "être utilisé !";
inline constexpr char kUnknownAuthor[] = "(inconnu)";

// What a look at a library found; its texts already in UTF-8.
struct LibraryProbe {
    std::optional<std::int32_t> protocolVersion;  // none: no such export
    bool hasInitialize = false;
    bool hasExecute = false;
    std::optional<std::string> name;  // none: no export, or a null result
};

// The display name when the library is a component: protocol 1, both required exports, a name.
std::optional<std::string> ComponentName(const LibraryProbe& probe);

struct InstalledComponent {
    std::string fileName;  // as in the folder, UTF-8
    std::string name;      // display name, UTF-8
};

// A row of the add/remove list: the name in double quotes (cut to 255 characters), a blank, the file name in
// parentheses. Texts are UTF-8.
std::string RemovalRow(std::string_view name, std::string_view fileName);

// The information message: the name, the file name, the author ("(inconnu)" when the library gives none) and the
// about text.
std::string InformationText(std::string_view name,
                            std::string_view fileName,
                            const std::optional<std::string>& author,
                            std::string_view about);

// What adding says: installed, or kept because a component of that file name is there already.
std::string AddedText(std::string_view name, bool copied);

}  // namespace quillon::components
