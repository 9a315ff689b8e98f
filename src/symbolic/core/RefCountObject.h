// Intrusive reference counting for objects shared through handles: graph
// objects, byte buffers of the binary expression format, the cancellation hook.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

// Base of objects shared through RefHandle. A new object starts with count 0
// (it does not count itself); the first handle made from it takes it to 1, and
// the release of the last handle deletes it.
//
// Thread contract: counts are plain (non-atomic) integers. An object and all
// handles to it belong to one thread at a time; values cross threads only as
// private copies of serialised buffers.
//
// The count is 32 bits wide so that a widely shared object cannot wrap to a
// negative count and be deleted while handles still refer to it.
class RefCountObject {
public:
    RefCountObject() = default;
    virtual ~RefCountObject() = default;

    // A copy is a new object: it starts unshared whatever the original's count.
    RefCountObject(const RefCountObject&) noexcept {}
    RefCountObject& operator=(const RefCountObject&) noexcept { return *this; }

    std::int32_t GetRefCount() const noexcept { return count_; }

private:
    template <class T> friend class RefHandle;

    void AddReference() noexcept { ++count_; }
    // Drops one reference; deletes the object when this was the last one
    // (count 1 or less), leaving the count as it was.
    void ReleaseReference() noexcept {
        if (count_ <= 1) {
            delete this;
        } else {
            --count_;
        }
    }

    std::int32_t count_ = 0;
};

// Handle owning one reference to a RefCountObject (or a class derived from it),
// or null. Typed handles are this template over the derived class
// (RefHandle<SCBufObject>, RefHandle<AlgebraCancel>); RefHandle<> is untyped.
// Copy, assign and release are inline and allocation-free.
template <class T = RefCountObject>
class RefHandle {
    static_assert(std::is_base_of_v<RefCountObject, T>, "RefHandle needs a RefCountObject");

public:
    RefHandle() noexcept = default;

    // Takes a reference to the object (null allowed): a freshly created object
    // then has count 1 and belongs to this handle.
    explicit RefHandle(T* object) noexcept : object_(object) { Acquire(); }

    RefHandle(const RefHandle& other) noexcept : object_(other.object_) { Acquire(); }
    RefHandle(RefHandle&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

    // A handle of a derived class converts to a handle of its base.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefHandle(const RefHandle<U>& other) noexcept : object_(other.Get()) { Acquire(); }

    ~RefHandle() { Release(); }

    RefHandle& operator=(const RefHandle& other) noexcept { return Assign(other); }
    RefHandle& operator=(RefHandle&& other) noexcept {
        if (this != &other) {
            Release();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }

    // Shares the other's object. The new reference is taken before the old one
    // is dropped, so assigning from a handle owned only by the old object is safe.
    RefHandle& Assign(const RefHandle& other) noexcept {
        if (object_ == other.object_) {
            return *this;
        }
        T* incoming = other.object_;
        if (incoming != nullptr) {
            static_cast<RefCountObject*>(incoming)->AddReference();
        }
        Release();
        object_ = incoming;
        return *this;
    }

    // Drops the reference and leaves the handle null.
    void Reset() noexcept {
        Release();
        object_ = nullptr;
    }

    T* Get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    bool IsNull() const noexcept { return object_ == nullptr; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

    friend bool operator==(const RefHandle& a, const RefHandle& b) noexcept {
        return a.object_ == b.object_;
    }

private:
    void Acquire() noexcept {
        if (object_ != nullptr) {
            static_cast<RefCountObject*>(object_)->AddReference();
        }
    }
    void Release() noexcept {
        if (object_ != nullptr) {
            static_cast<RefCountObject*>(object_)->ReleaseReference();
        }
    }

    T* object_ = nullptr;
};
