#pragma once
// The "Exemples" commands of the "&Assistants" menu: the standard opening and closing lines of a batch file, and a
// counted loop built from two answers. Each change is one undo step and marks the document modified.

#include "host/feature.h"

namespace quillon::host {
class FeatureHost;
}

namespace quillon::codegen {

class SampleCommands : public host::Feature {
public:
    explicit SampleCommands(host::FeatureHost& host) : host_(host) {}

    void DeclareActions(uikit::ActionList& actions) override;

    void SampleStartBatchExecute();
    void SampleEndBatchExecute();
    // A count that is no whole number throws std::invalid_argument with the French message, for the error report.
    void SampleFORExecute();

private:
    host::FeatureHost& host_;
};

}  // namespace quillon::codegen
