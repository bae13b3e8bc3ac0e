#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/Guard.h"
#include "engine/scene/DestroyRequests.h"

namespace engine {

namespace {

// Inline, on the fields: every scheduled component is checked again as its turn comes.
bool Runnable(const Component* c) {
    const GameObject& owner = c->gameObject();
    return c->Enabled() && owner.ActiveInHierarchy() && !c->IsDestroyRequested() && !owner.IsDestroyRequested();
}

}  // namespace

World::~World() {
    Clear();
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* object = objects_.back().get();
    object->creationIndex_ = nextCreationIndex_++;
    if (parent) object->transform().SetParent(parent, false);
    return object;
}

void World::MarkTree(GameObject& object) {
    object.MarkDestroyRequested();
    for (Transform* child : object.transform().Children()) MarkTree(child->gameObject());
}

void World::Destroy(Object* object) {
    if (!object || object->IsDestroyRequested()) return;
    ++RunState::CurrentOrProcess().Get<DestroyRequests>().count;
    if (auto* go = dynamic_cast<GameObject*>(object))
        MarkTree(*go);
    else if (auto* c = dynamic_cast<Component*>(object))
        c->MarkForDestroy();
    pending_.push_back(Handle<Object>(object));
}

// What one flush destroys, gathered over its rounds. A doomed object carries its mark
// (GameObject::doomed_) until it is freed, so membership needs no set of its own.
struct World::Doomed {
    std::vector<GameObject*> objects;  // each once
    std::vector<Component*> components;  // destroyed on their own, each once

    static bool Has(const GameObject& object) { return object.doomed_; }
    // Adds `root` and every descendant not doomed yet.
    void AddTree(GameObject& root) {
        if (!Add(root)) return;
        for (size_t i = objects.size() - 1; i < objects.size(); ++i)
            for (Transform* child : objects[i]->transform().Children()) Add(child->gameObject());
    }

private:
    bool Add(GameObject& object) {
        if (std::exchange(object.doomed_, true)) return false;
        objects.push_back(&object);
        return true;
    }
};

void World::FlushDestroyed() {
    if (pending_.empty()) return;
    // Every callback of every round first, then the frees: handlers may still look at
    // anything destroyed in the same frame.
    Doomed doomed;
    while (!pending_.empty()) {
        size_t firstObject = doomed.objects.size(), firstComponent = doomed.components.size();
        Gather(doomed);
        for (size_t i = firstComponent; i < doomed.components.size(); ++i) RunDestroyCallbacks(*doomed.components[i]);
        // By index: a handler may add components to its own object.
        for (size_t i = firstObject; i < doomed.objects.size(); ++i)
            for (size_t j = 0; j < doomed.objects[i]->components_.size(); ++j)
                RunDestroyCallbacks(*doomed.objects[i]->components_[j]);
        // A child that a handler gave to a doomed object goes with it (in the next round).
        for (GameObject* go : doomed.objects)
            for (Transform* child : go->transform().Children())
                if (!doomed.Has(child->gameObject())) Destroy(&child->gameObject());
    }
    Free(doomed);
}

void World::Gather(Doomed& doomed) {
    for (auto& h : std::exchange(pending_, {})) {
        Object* o = h.Get();
        if (auto* go = dynamic_cast<GameObject*>(o))
            doomed.AddTree(*go);
        else if (auto* c = dynamic_cast<Component*>(o))
            doomed.components.push_back(c);
    }
}

void World::RunDestroyCallbacks(Component& c) {
    // Once per component, however often and in whatever order it and its relatives were destroyed.
    if (std::exchange(c.destroyCalled_, true)) return;
    if (c.enableCalled_) c.RunOnDisable();
    if (c.awoken_) Guarded(c.Name(), [&c] { c.OnDestroy(); });
    c.StopAllRoutines();
}

void World::Free(Doomed& doomed) {
    // Out of the passes' lists before it goes: a component that a later round's handler added
    // to a doomed object never ran its OnDisable.
    for (Component* c : doomed.components) {
        schedule_.Remove(*c);
        c->Kill();
        GameObject& owner = c->gameObject();
        std::erase_if(owner.components_, [c](auto& p) { return p.get() == c; });
        owner.kinds_ = 0;
        for (auto& rest : owner.components_) owner.kinds_ |= rest->kinds_;
    }
    for (GameObject* go : doomed.objects) {
        if (Transform* parent = go->transform().Parent(); parent && !doomed.Has(parent->gameObject()))
            go->transform().DetachFromParent();
        for (auto& c : go->components_) {
            schedule_.Remove(*c);
            c->Kill();
        }
        go->EndLife();
    }
    ForgetObjects(doomed.objects);
}

void World::ForgetObjects(const std::vector<GameObject*>& doomed) {
    if (doomed.empty()) return;
    // Most of the world going (a scene's end): one look at every object costs least.
    if (doomed.size() * 8 >= objects_.size()) {
        std::erase_if(objects_, [](const auto& p) { return p->HasEnded(); });
        return;
    }
    // The list is in creation order, so each doomed object is found by its index: the live
    // objects before the first doomed one are not visited, nor any other live one looked into.
    std::vector<size_t> at;
    at.reserve(doomed.size());
    for (const GameObject* go : doomed) {
        auto found = std::lower_bound(objects_.begin(), objects_.end(), go->creationIndex_,
                                      [](const auto& p, uint64_t index) { return p->creationIndex_ < index; });
        assert(found != objects_.end() && found->get() == go);
        at.push_back(size_t(found - objects_.begin()));
    }
    std::sort(at.begin(), at.end());
    // The survivors close up in order, as a removal of the ended ones would move them.
    size_t kept = at.front();
    for (size_t k = 0; k < at.size(); ++k) {
        const size_t end = k + 1 < at.size() ? at[k + 1] : objects_.size();
        for (size_t i = at[k] + 1; i < end; ++i) objects_[kept++] = std::move(objects_[i]);
    }
    objects_.resize(kept);
}

void World::DestroyNonPersistent() {
    for (auto& o : objects_)
        if (!o->transform().Parent() && !o->IsPersistent()) Destroy(o.get());
}

void World::Clear() {
    for (auto& o : objects_)
        if (!o->transform().Parent()) Destroy(o.get());
    FlushDestroyed();
}

GameObject* World::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (o->ActiveInHierarchy() && !o->IsDestroyRequested() && o->Name() == name) return o.get();
    return nullptr;
}

std::vector<Component*> World::SnapshotActiveComponents() const {
    std::vector<Component*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) {
        if (!o->ActiveInHierarchy()) continue;
        for (auto& c : o->components_)
            if (c->Enabled()) out.push_back(c.get());
    }
    return out;
}

void World::RunUpdate() {
    // Both taken first: what a Start adds or wakes waits for the next frame.
    std::vector<Component*> starting = schedule_.ToStart();
    ComponentSchedule::Walk updating(schedule_, FrameHook::Update);
    for (Component* c : starting)
        if (Runnable(c) && !c->started_) {
            c->started_ = true;
            schedule_.Started(*c);
            Guarded(c->Name(), [c] { c->Start(); });
        }
    while (Component* c = updating.Next())
        if (Runnable(c) && c->started_) Guarded([c] { return c->Name(); }, [c] { c->Update(); });
    schedule_.Recycle(std::move(starting));
}

void World::RunLateUpdate() {
    ComponentSchedule::Walk calling(schedule_, FrameHook::LateUpdate);
    while (Component* c = calling.Next())
        if (Runnable(c) && c->started_) Guarded([c] { return c->Name(); }, [c] { c->LateUpdate(); });
}

void World::RunFixedUpdate() {
    ComponentSchedule::Walk calling(schedule_, FrameHook::FixedUpdate);
    while (Component* c = calling.Next())
        if (Runnable(c) && c->started_) Guarded([c] { return c->Name(); }, [c] { c->FixedUpdate(); });
}

void World::BroadcastPause(bool paused) {
    for (Component* c : SnapshotActiveComponents())
        if (c->awoken_) Guarded(c->Name(), [c, paused] { c->OnApplicationPause(paused); });
}

void World::BroadcastFocus(bool focused) {
    for (Component* c : SnapshotActiveComponents())
        if (c->awoken_) Guarded(c->Name(), [c, focused] { c->OnApplicationFocus(focused); });
}

void World::BroadcastQuit() {
    for (Component* c : SnapshotActiveComponents())
        if (c->awoken_) Guarded(c->Name(), [c] { c->OnApplicationQuit(); });
}

void Destroy(Object* object) { World::Current().Destroy(object); }

}  // namespace engine
