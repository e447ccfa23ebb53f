/*
 * Ties the lifetime of counted objects to the lists that hold them. Insertions and removals change
 * the vector first and then call Notify, which decides whether a reference is added, adopted or
 * released.
 */
#include "sharedlib/core/kyr_ref_object.h"

#include <algorithm>
#include <memory>

namespace quillon::sharedlib {

void TRefObject::Release() noexcept {
    if (--refCount_ == 0)
        std::unique_ptr<TRefObject> last(this);
}

TXList::~TXList() {
    // In a base destructor the virtual call reaches only this class's Notify, which is why
    // TRefObjectList also clears in its own destructor.
    Clear();
}

int TXList::IndexOf(const TRefObject* item) const {
    const auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void TXList::Insert(int index, TRefObject* item) {
    items_.insert(items_.begin() + index, item);
    Notify(item, ListNotification::Added);
}

void TXList::Delete(int index) {
    TRefObject* const item = items_[static_cast<std::size_t>(index)];
    // The pointer leaves the vector before Notify, since the release there may destroy the item.
    items_.erase(items_.begin() + index);
    Notify(item, ListNotification::Deleted);
}

int TXList::Remove(const TRefObject* item) {
    const int index = IndexOf(item);
    if (index >= 0)
        Delete(index);
    return index;
}

void TXList::Clear() {
    // From the end, one at a time: an item freed here may not see a list that still names it.
    while (!items_.empty())
        Delete(Count() - 1);
}

void TXList::Notify(TRefObject* item, ListNotification action) {
    if (action == ListNotification::Deleted)
        item->Release();
}

void TRefObjectList::Notify(TRefObject* item, ListNotification action) {
    if (action == ListNotification::Added)
        item->AddRef();
    else
        item->Release();
}

}  // namespace quillon::sharedlib
