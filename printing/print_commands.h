#pragma once
// Printing: Print (the print dialog, then the document under the window's caption), the printer setup and the
// print preview (the document under its bare path). The print options are read at the first show.

#include <windows.h>

#include <string>
#include <vector>

#include "host/feature.h"
#include "printing/print_engine.h"
#include "printing/printer_choice.h"

namespace quillon::host {
class FeatureHost;
}

namespace quillon::printing {

class PrintCommands : public host::Feature {
public:
    explicit PrintCommands(host::FeatureHost& host) : host_(host) {}

    void DeclareActions(uikit::ActionList& actions) override;
    void OnFirstShow() override;

    void FilePrint();
    void FileConfigPrint();
    void FileApercu();

    // Print's work once a printer is chosen: the document, titled with the main window's caption, on `printer`.
    void PrintDocument(HDC printer);
    // Reads the print options again from the settings (the first show, the configuration dialog's OK).
    void ApplySettings();
    const PrintEngine& Engine() const { return engine_; }

private:
    // The editor's lines, its font given to the print engine.
    std::vector<std::string> TakeEditor();

    host::FeatureHost& host_;
    PrintEngine engine_;
    PrinterChoice printer_;
};

}  // namespace quillon::printing
