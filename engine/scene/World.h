#pragma once
// Every game object of one engine, in creation order, and the deferred destruction rule.

#include "engine/core/CurrentInstance.h"
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ComponentSchedule.h"
#include "engine/scene/GameObject.h"

namespace engine {

class World : public CurrentInstance<World> {
public:
    World() = default;
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Creates an active object at the origin, under `parent` when one is given.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);

    /// Marks an object (with its children) or a component for destruction at the frame's end.
    void Destroy(Object* object);
    /// Frees everything marked, after OnDisable and OnDestroy ran once for each of its
    /// components. What those handlers destroy, or give a doomed object as a child, joins the
    /// same flush; nothing is freed before every handler ran. Called by the frame loop after
    /// the late segment. O(marked objects and their components).
    void FlushDestroyed();
    /// Marks every object whose root is not persistent (a scene change).
    void DestroyNonPersistent();
    /// Destroys and frees every object now (engine shutdown).
    void Clear();

    /// The first active object with this name, in creation order. O(objects).
    GameObject* Find(const std::string& name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            if (auto* c = o->GetComponent<T>()) return c;
        }
        return nullptr;
    }
    /// Every T of the objects (active ones only unless `includeInactive`), in creation order.
    /// O(components) with a dynamic_cast each: the frame's passes use registries instead.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (!includeInactive && !o->ActiveInHierarchy()) continue;
            for (T* c : o->GetComponents<T>()) out.push_back(c);
        }
        return out;
    }

    /// Runs Start (once) and then Update on every active, enabled component that existed
    /// when the pass began, in creation order; only where a class overrides the hook (see
    /// ComponentSchedule), as for LateUpdate and FixedUpdate. O(scheduled components).
    void RunUpdate();
    void RunLateUpdate();
    void RunFixedUpdate();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    /// This world's registry of the engine kind T, made at first use; the kind lists its
    /// components in it (see ComponentRegistry.h). O(1).
    template <class T>
    ComponentRegistry<T> Registry() {
        return ComponentRegistry<T>(registries_.try_emplace(&typeid(T), kRegistryBit).first->second);
    }

    size_t ObjectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

private:
    friend class Component;    // schedules itself when first awoken
    friend class GameObject;   // walks its activation on the stacks below
    struct Doomed;
    std::vector<Component*> SnapshotActiveComponents() const;
    void MarkTree(GameObject& object);
    void Gather(Doomed& doomed);
    void Free(Doomed& doomed);
    /// Drops the freed `doomed` objects from the list, keeping the others' order. O(doomed log
    /// objects + objects after the first doomed), looking into no live object when few go.
    void ForgetObjects(const std::vector<GameObject*>& doomed);
    static void RunDestroyCallbacks(Component& component);

    // A component is of one engine kind at most, so the registries share one listing bit
    // (the schedule's lists have the others).
    static constexpr uint8_t kRegistryBit = 16;
    // Keyed by the kind's type_info: its address names the type, without hashing its name.
    std::unordered_map<const std::type_info*, ComponentList> registries_;
    // The copies an activation walks (GameObject::RefreshActivation), one range per object on
    // the way down, so that a change of activation allocates nothing once they have grown.
    std::vector<Component*> activationComponents_;
    std::vector<Transform*> activationChildren_;
    ComponentSchedule schedule_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Handle<Object>> pending_;
    uint64_t nextCreationIndex_ = 0;
};

/// Marks an object or component of the current world for destruction at the frame's end.
void Destroy(Object* object);
inline void Destroy(Object& object) { Destroy(&object); }

}  // namespace engine
