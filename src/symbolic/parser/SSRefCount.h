// Intrusive reference counting of the parser runtime's lexemes and stack
// elements, and SSRef, the counted handle that owns one reference.
// Counts are plain integers: objects stay on the thread of their parse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "symbolic/parser/SSException.h"

class SSRefCount {
public:
    SSRefCount(const SSRefCount&) = delete;
    SSRefCount& operator=(const SSRefCount&) = delete;
    virtual ~SSRefCount() = default;

    void addRef() noexcept { ++count_; }
    // Drops one reference; when it was the last and deleteAtZero is set the
    // object deletes itself. Releasing an object whose count is 0 raises code 28.
    void release(bool deleteAtZero)
    {
        if (count_ <= 0) {
            SSThrow(SSErrorRefCountBelowZero);
        }
        if (--count_ == 0 && deleteAtZero) {
            deleteSelf();
        }
    }
    std::int32_t refCount() const noexcept { return count_; }

protected:
    SSRefCount() = default;
    virtual void deleteSelf() { delete this; }

private:
    std::int32_t count_ = 0;
};

// Counted handle: taking an object adds a reference, dropping or replacing it
// releases that reference with deletion.
template <class T>
class SSRef {
public:
    SSRef() noexcept = default;
    SSRef(std::nullptr_t) noexcept {}
    explicit SSRef(T* object) noexcept : object_(object)
    {
        if (object_) {
            object_->addRef();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    SSRef(const SSRef<U>& other) noexcept : SSRef(other.get())
    {
    }
    SSRef(const SSRef& other) noexcept : SSRef(other.object_) {}
    SSRef(SSRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    SSRef& operator=(SSRef other) noexcept
    {
        std::swap(object_, other.object_);
        return *this;
    }
    ~SSRef() { reset(); }

    // A new T taken by a handle at once.
    template <class... Args>
    static SSRef make(Args&&... args)
    {
        return SSRef(new T(std::forward<Args>(args)...));
    }

    void reset()
    {
        if (T* old = std::exchange(object_, nullptr)) {
            old->release(true);
        }
    }
    T* get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};
