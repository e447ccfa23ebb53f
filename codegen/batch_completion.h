#pragma once
// The editor's completion list: the batch commands and environment variables, opened by Ctrl+Space or a while
// after a typed ".".

#include "host/feature.h"

namespace quillon::host {
class FeatureHost;
}

namespace quillon::codegen {

class BatchCompletion : public host::Feature {
public:
    explicit BatchCompletion(host::FeatureHost& host) : host_(host) {}

    void DeclareActions(uikit::ActionList&) override {}
    bool CreateWindows() override;

private:
    host::FeatureHost& host_;
};

}  // namespace quillon::codegen
