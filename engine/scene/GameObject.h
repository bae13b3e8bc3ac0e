#pragma once
// A named object in the world: a transform, a layer, an active flag and its components.
//
// Components are owned by their object and found by type with dynamic_cast; lookups walk
// the component list (a handful per object), so cache what a hot path needs. A lookup of an
// engine kind (ComponentKind) answers at once for an object that holds none of it.

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    /// Creates an object in the current world, under `parent` when one is given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    /// The first active object with this name in creation order, or nullptr. O(objects).
    static GameObject* Find(const std::string& name);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }
    Handle<GameObject> handle() { return Handle<GameObject>(this); }
    /// Increases with every object its world makes: the world's order of objects. O(1).
    uint64_t CreationIndex() const { return creationIndex_; }

    int Layer() const { return layer_; }
    void SetLayer(int layer);
    /// Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active. O(1).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; components of objects whose hierarchy state changes get
    /// OnEnable or OnDisable (and Awake on first activation).
    void SetActive(bool active);

    /// Keeps this object's root (and so this object) across scene loads.
    void DontDestroyOnLoad();
    /// True when the root of this object survives scene loads.
    bool IsPersistent() const;

    /// Adds a component; it is awoken at once when the object is active in the hierarchy.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    /// False when this object surely holds no T: T is an engine kind it has none of. O(1).
    template <class T>
    bool MayHold() const {
        if constexpr (requires { T::kKind; })
            return (kinds_ & uint16_t(T::kKind)) != 0;
        else
            return true;
    }

    /// The first component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        if (!MayHold<T>()) return nullptr;
        for (auto& c : components_)
            if (!c->IsDestroyRequested())
                if (auto* t = As<T>(*c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        if (!MayHold<T>()) return out;
        for (auto& c : components_)
            if (!c->IsDestroyRequested())
                if (auto* t = As<T>(*c)) out.push_back(t);
        return out;
    }
    /// This object's T, else the nearest ancestor's.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent())
            if (auto* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }
    /// This object's T, else the first in its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* c = GetComponent<T>()) return c;
        for (Transform* child : transform_.Children())
            if (auto* c = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    /// `c` as a T, or nullptr. A component of an engine kind is skipped by its kind bits, and
    /// one of exactly type T is taken without a dynamic_cast: layouts ask thousands a frame.
    /// A final T has no other type to be, so a miss costs no dynamic_cast either (a failed
    /// one walks the whole class tree of `c`); the names are compared where shared libraries
    /// may each hold their own type_info of one type.
    template <class T>
    static T* As(Component& c) {
        if constexpr (requires { T::kKind; })
            if (!c.HasKind(T::kKind)) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            if (&typeid(c) == &typeid(T)) return static_cast<T*>(&c);
            if constexpr (std::is_final_v<T>) return typeid(c) == typeid(T) ? static_cast<T*>(&c) : nullptr;
        }
        return dynamic_cast<T*>(&c);
    }
    void Attach(std::unique_ptr<Component> component);
    void OnHierarchyChanged();
    void RefreshActivation();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* c : GetComponents<T>()) out.push_back(c);
        for (Transform* child : transform_.Children())
            child->gameObject().CollectInChildren(out, includeInactive);
    }

    World& world_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t creationIndex_ = 0;
    uint16_t kinds_ = 0;  // the ComponentKind bits of components_ (destroyed ones until freed)
    uint64_t nextAttachIndex_ = 0;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool doomed_ = false;  // gathered by the world's flush that frees it
};

}  // namespace engine

template <class T>
T* engine::Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
