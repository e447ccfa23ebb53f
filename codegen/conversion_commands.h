#pragma once
// The character conversions: the whole document to the console's character set and back, the removal of accents,
// and the replacement of accented letters while typing, switched by a checked command kept across runs.

#include "codegen/core/document_conversion.h"
#include "host/feature.h"

namespace quillon::host {
class FeatureHost;
}

namespace quillon::codegen {

class ConversionCommands : public host::Feature {
public:
    explicit ConversionCommands(host::FeatureHost& host) : host_(host) {}

    void DeclareActions(uikit::ActionList& actions) override;
    bool CreateWindows() override;
    void LoadSettings() override;
    void SaveSettings() override;

    // Each is one undo step and marks the document modified; a document they leave as it was gets no step.
    void WizardANSIToOEMExecute();
    void WizardOEMToANSIExecute();
    void WizardAccentsExecute();
    void CmdSpecialChrExecute();

    bool AutoReplace() const { return autoReplace_; }

private:
    void ConvertWholeDocument(ByteConversion convert);
    void SetAutoReplace(bool on);
    void OnKeyPress(char& typed);

    host::FeatureHost& host_;
    uikit::ActionList* actions_ = nullptr;
    bool autoReplace_ = true;
};

}  // namespace quillon::codegen
