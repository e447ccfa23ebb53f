#pragma once
// Intrusive reference counting for the XML tree: an object dies when its last holder lets it go. RefPtr is the
// only holder callers use, so a count can neither be forgotten nor dropped twice; objects are created only by
// MakeRef, never on the stack or as members.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace quillon::sharedlib {

template <class T>
class RefPtr;
template <class T, class... Args>
RefPtr<T> MakeRef(Args&&... args);

// Only MakeRef can make one, so only MakeRef can call the constructors that take it.
class RefKey {
    RefKey() = default;
    template <class T, class... Args>
    friend RefPtr<T> MakeRef(Args&&... args);
};

class TRefObject {
public:
    explicit TRefObject(RefKey) {}
    TRefObject(const TRefObject&) = delete;
    TRefObject& operator=(const TRefObject&) = delete;
    virtual ~TRefObject() = default;

    void AddRef() noexcept { ++refCount_; }
    // Destroys the object when the count falls from 1 to 0.
    void Release() noexcept;
    std::int32_t RefCount() const noexcept { return refCount_; }

private:
    std::int32_t refCount_ = 0;
};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    explicit RefPtr(T* object) : object_(object) {
        if (object_ != nullptr)
            object_->AddRef();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    RefPtr(RefPtr<U>&& other) noexcept : object_(other.Detach()) {}
    ~RefPtr() {
        if (object_ != nullptr)
            object_->Release();
    }
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) noexcept { return a.object_ == nullptr; }

    // Hands the reference over to whoever takes the pointer.
    T* Detach() noexcept { return std::exchange(object_, nullptr); }

private:
    T* object_ = nullptr;
};

template <class T, class U>
bool operator==(const RefPtr<T>& a, const RefPtr<U>& b) noexcept {
    return a.get() == b.get();
}

template <class T, class... Args>
RefPtr<T> MakeRef(Args&&... args) {
    return RefPtr<T>(new T(RefKey{}, std::forward<Args>(args)...));
}

enum class ListNotification : std::uint8_t { Added, Deleted };

// A list of tree objects whose insertions and removals go through Notify. The plain list adopts the reference
// of each item it is given and releases it when the item leaves.
class TXList {
public:
    TXList() = default;
    TXList(const TXList&) = delete;
    TXList& operator=(const TXList&) = delete;
    virtual ~TXList();

    int Count() const { return static_cast<int>(items_.size()); }
    TRefObject* Get(int index) const { return items_[static_cast<std::size_t>(index)]; }
    int IndexOf(const TRefObject* item) const;

    void Add(TRefObject* item) { Insert(Count(), item); }
    // `index` in 0..Count().
    void Insert(int index, TRefObject* item);
    void Delete(int index);
    // The item's former index, or -1 when it was not in the list.
    int Remove(const TRefObject* item);
    void Clear();

protected:
    virtual void Notify(TRefObject* item, ListNotification action);

private:
    std::vector<TRefObject*> items_;
};

// Holds one reference of its own to each item.
class TRefObjectList : public TXList {
public:
    ~TRefObjectList() override { Clear(); }

protected:
    void Notify(TRefObject* item, ListNotification action) override;
};

}  // namespace quillon::sharedlib
