#pragma once
// The actions of one window in declaration order, each with the command id its menu items, toolbar buttons and
// accelerators send.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/action.h"

namespace quillon::ui {

class ActionTable {
public:
    static constexpr int kDefaultFirstCommandId = 1000;

    explicit ActionTable(int firstCommandId = kDefaultFirstCommandId) : firstCommandId_(firstCommandId) {}

    // Returns the action's command id. Throws std::invalid_argument for an empty or repeated name.
    int Add(Action action);

    std::size_t Count() const { return actions_.size(); }
    const std::vector<Action>& Actions() const { return actions_; }

    // nullptr when there is no such action.
    const Action* Find(std::string_view name) const;
    const Action* FindById(int commandId) const;
    // Throws std::invalid_argument when there is no such action: a name in code that matches nothing is a bug.
    Action& Get(std::string_view name);
    const Action& Get(std::string_view name) const;

    int CommandIdOf(const Action& action) const;
    int CommandIdOf(std::string_view name) const { return CommandIdOf(Get(name)); }
    bool Owns(int commandId) const { return FindById(commandId) != nullptr; }

    // True when the id is one of ours, whether or not the handler ran: a disabled action swallows its command.
    bool Execute(int commandId) const;

private:
    int firstCommandId_;
    std::vector<Action> actions_;
    std::map<std::string, std::size_t, std::less<>> indexByName_;
};

}  // namespace quillon::ui
