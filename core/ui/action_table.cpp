/*
 * Keeps actions in declaration order and finds them by name or command id. An id is the first id
 * plus the position in the vector, and the name index stores positions too, so both stay valid as
 * the vector grows. Pointers and references to actions do not: a later Add may move them.
 */
#include "core/ui/action_table.h"

#include <stdexcept>

namespace quillon::ui {

int ActionTable::Add(Action action) {
    if (action.name.empty())
        throw std::invalid_argument("action without a name");
    if (indexByName_.count(action.name) != 0)
        throw std::invalid_argument("action declared twice: " + action.name);
    // Indexed before the push, while size() is still the new position and the name has not been
    // moved away.
    indexByName_.emplace(action.name, actions_.size());
    actions_.push_back(std::move(action));
    return firstCommandId_ + static_cast<int>(actions_.size() - 1);
}

const Action* ActionTable::Find(std::string_view name) const {
    const auto found = indexByName_.find(name);
    return found == indexByName_.end() ? nullptr : &actions_[found->second];
}

const Action* ActionTable::FindById(int commandId) const {
    const int index = commandId - firstCommandId_;
    if (index < 0 || index >= static_cast<int>(actions_.size()))
        return nullptr;
    return &actions_[static_cast<std::size_t>(index)];
}

Action& ActionTable::Get(std::string_view name) {
    return const_cast<Action&>(static_cast<const ActionTable&>(*this).Get(name));
}

const Action& ActionTable::Get(std::string_view name) const {
    const Action* action = Find(name);
    if (action == nullptr)
        throw std::invalid_argument("no action named " + std::string(name));
    return *action;
}

int ActionTable::CommandIdOf(const Action& action) const {
    // Works from the address, so the action must be this table's own element, not a copy.
    return firstCommandId_ + static_cast<int>(&action - actions_.data());
}

bool ActionTable::Execute(int commandId) const {
    const Action* action = FindById(commandId);
    if (action == nullptr)
        return false;
    if (!action->enabled || !action->onExecute)
        return true;
    // A copy, so that a handler which declares more actions does not run from a moved-away vector.
    const auto handler = action->onExecute;
    // The handler may add actions and leave the pointer above dangling, so nothing reads it
    // afterwards.
    handler();
    return true;
}

}  // namespace quillon::ui
