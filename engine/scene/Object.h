#pragma once
// Base of everything that lives in the world and can be destroyed: game objects and components.
//
// Destruction is deferred: Destroy marks, and the world frees marked objects at the end of
// the frame, so nothing is freed while a list that holds it is being walked. Handles are
// weak: each object owns a life token, and a handle reads as null once the token is gone.

#include <cassert>
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    explicit Object(std::string name) : name_(std::move(name)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// The object's name; a component answers with its game object's name.
    virtual const std::string& Name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    /// True once Destroy was called; the object stays reachable until the frame ends.
    bool IsDestroyRequested() const { return destroyRequested_; }

    /// True once the world has freed the object's life (it is about to be deleted).
    bool HasEnded() const { return life_ == nullptr; }

    /// The token whose expiry tells handles the object is gone.
    std::weak_ptr<void> LifeToken() const { return life_; }

protected:
    void MarkDestroyRequested() { destroyRequested_ = true; }
    void EndLife() { life_.reset(); }

private:
    std::string name_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    bool destroyRequested_ = false;
};

/// A weak reference to an Object (or a subclass); reads as null once the object is freed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    /// Makes a handle to `object`; a null pointer makes a null handle.
    explicit Handle(T* object) : ptr_(object) {
        if (object) life_ = object->LifeToken();
    }
    /// Points the handle at `object` (null clears it).
    Handle& operator=(T* object) { return *this = Handle(object); }

    /// The object, or nullptr once it was freed. O(1).
    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferenced a handle to a destroyed object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// Two handles are equal when they name the same object (or are both null).
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    /// Identity with a live object: a handle whose object was freed equals no object, even
    /// one that now lives at the same address.
    bool operator==(const T* object) const { return Get() == object; }

    /// The same object seen as U, or a null handle when it is not a U.
    template <class U>
    Handle<U> As() const {
        Handle<U> h;
        if (U* p = dynamic_cast<U*>(Get())) h = Handle<U>(p);
        return h;
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

template <class T>
Handle<T> MakeHandle(T* object) {
    return Handle<T>(object);
}

}  // namespace engine
