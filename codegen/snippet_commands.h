#pragma once
// The command snippets of the "&Commandes" menu: one action per row of the snippet table, all carried out by the
// same insertion. Every insertion is one undo step and marks the document modified.

#include "codegen/core/snippets.h"
#include "host/feature.h"

namespace quillon::host {
class FeatureHost;
}

namespace quillon::codegen {

class SnippetCommands : public host::Feature {
public:
    explicit SnippetCommands(host::FeatureHost& host) : host_(host) {}

    void DeclareActions(uikit::ActionList& actions) override;

private:
    void Insert(const Snippet& snippet);

    host::FeatureHost& host_;
};

}  // namespace quillon::codegen
