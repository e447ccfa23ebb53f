#pragma once
// The Help menu: the help page and the tutorial beside the program, the maker's web pages, the search for a new
// version through the updater program, and the About box. Everything but the About box is handed to the shell or
// to another program.

#include <filesystem>
#include <functional>
#include <string>

#include "host/feature.h"
#include "platform/shell.h"

namespace quillon::host {
class FeatureHost;
}

namespace quillon::help {

// Opens a document or an address as the shell does (platform::ShellOpen); tests record instead.
using ShellOpener = std::function<platform::ShellResult(const std::wstring& target)>;

class HelpCommands : public host::Feature {
public:
    // The side files live in `programFolder`. `runningFile`, the program whose version the About box shows, is
    // the running executable when empty; `open` is the shell's when empty.
    HelpCommands(host::FeatureHost& host,
                 std::filesystem::path programFolder,
                 ShellOpener open = {},
                 std::filesystem::path runningFile = {});

    void DeclareActions(uikit::ActionList& actions) override;

    void HelpContents();
    void HelpTutoriel();
    void HelpWebPage();
    void HelpToolKit();
    void HelpQLDos();
    // Starts the updater and waits for it with the window minimised and disabled; messages keep flowing.
    void HelpEnableUpstride();
    void HelpAbout();

private:
    platform::ShellResult Open(const std::wstring& target) const;
    void OpenAddress(const std::string& address) const;
    void RunUpdater(const std::filesystem::path& updater);

    host::FeatureHost& host_;
    std::filesystem::path programFolder_;
    ShellOpener open_;
    std::filesystem::path runningFile_;
};

}  // namespace quillon::help
