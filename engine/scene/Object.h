#pragma once
// Base of everything the scene owns, and the weak handle that reads null once
// its object is destroyed.
#include <memory>
#include <string>

#include "engine/core/Assert.h"

namespace eng {

class Object {
public:
    Object() : mCell(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *mCell = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    // True from the moment destruction is requested (deferred or not).
    bool IsDestroyRequested() const { return mDestroyRequested; }

protected:
    friend class Scene;
    template <class T>
    friend class Ref;
    // Clears the handle cell: every Ref reads null from now on.
    void Invalidate() { *mCell = nullptr; }

    std::shared_ptr<Object*> mCell;
    std::string mName;
    bool mDestroyRequested = false;
};

// Weak reference to a scene object or component; null once it is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) mCell = static_cast<const Object*>(p)->mCell;
        mPtr = p;
    }
    T* Get() const { return (mCell && *mCell) ? mPtr : nullptr; }
    // Dereferencing a null or dead handle is a programmer error; code that
    // expects one tests the handle (or Get()) first.
    T* operator->() const {
        T* p = Get();
        KS_ASSERT(p != nullptr, "dereferenced a null or destroyed handle");
        return p;
    }
    T& operator*() const {
        T* p = Get();
        KS_ASSERT(p != nullptr, "dereferenced a null or destroyed handle");
        return *p;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        mCell.reset();
        mPtr = nullptr;
    }

private:
    std::shared_ptr<Object*> mCell;
    T* mPtr = nullptr;
};

}  // namespace eng
