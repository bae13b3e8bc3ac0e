#include "engine/scene/World.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A failing behaviour must not take the frame down with it: report it as the platform
// log's exception and carry on with the next component.
template <class F>
void Guarded(Component* c, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(e.what(), c->Name());
    } catch (...) {
        Log::Exception("unknown exception", c->Name());
    }
}

bool Runnable(const Component* c) {
    return c->IsActiveAndEnabled() && !c->IsDestroyRequested() && !c->gameObject().IsDestroyRequested();
}
}  // namespace

World::~World() {
    Clear();
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* object = objects_.back().get();
    if (parent) object->transform().SetParent(parent, false);
    return object;
}

void World::MarkTree(GameObject& object) {
    object.MarkDestroyRequested();
    for (Transform* child : object.transform().Children()) MarkTree(child->gameObject());
}

void World::Destroy(Object* object) {
    if (!object || object->IsDestroyRequested()) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        MarkTree(*go);
    else if (auto* c = dynamic_cast<Component*>(object))
        c->MarkForDestroy();
    pending_.push_back(Handle<Object>(object));
}

void World::FlushDestroyed() {
    while (!pending_.empty()) {
        std::vector<Handle<Object>> batch;
        batch.swap(pending_);

        // First every callback of the batch, then the frees: handlers may still look at
        // anything destroyed in the same frame.
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        for (auto& h : batch) {
            Object* o = h.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                std::vector<GameObject*> tree{go};
                for (size_t i = 0; i < tree.size(); ++i)
                    for (Transform* child : tree[i]->transform().Children()) tree.push_back(&child->gameObject());
                objects.insert(objects.end(), tree.begin(), tree.end());
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                components.push_back(c);
            }
        }
        auto finish = [](Component* c) {
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                Guarded(c, [c] { c->OnDisable(); });
            }
            if (c->awoken_) Guarded(c, [c] { c->OnDestroy(); });
            c->StopAllRoutines();
        };
        for (Component* c : components) finish(c);
        for (GameObject* go : objects) {
            std::vector<Component*> own;
            for (auto& c : go->components_) own.push_back(c.get());
            for (Component* c : own) finish(c);
        }

        for (Component* c : components) {
            c->Kill();
            std::erase_if(c->gameObject().components_, [c](auto& p) { return p.get() == c; });
        }
        std::unordered_set<GameObject*> doomed(objects.begin(), objects.end());
        for (GameObject* go : objects) {
            if (Transform* parent = go->transform().Parent(); parent && !doomed.count(&parent->gameObject()))
                go->transform().DetachFromParent();
            for (auto& c : go->components_) c->Kill();
            go->EndLife();
        }
        std::erase_if(objects_, [&](auto& p) { return doomed.count(p.get()) > 0; });
    }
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
    auto snapshot = SnapshotActiveComponents();
    for (Component* c : snapshot)
        if (Runnable(c) && !c->started_) {
            c->started_ = true;
            Guarded(c, [c] { c->Start(); });
        }
    for (Component* c : snapshot)
        if (Runnable(c) && c->started_) Guarded(c, [c] { c->Update(); });
}

void World::RunLateUpdate() {
    for (Component* c : SnapshotActiveComponents())
        if (Runnable(c) && c->started_) Guarded(c, [c] { c->LateUpdate(); });
}

void World::RunFixedUpdate() {
    for (Component* c : SnapshotActiveComponents())
        if (Runnable(c) && c->started_) Guarded(c, [c] { c->FixedUpdate(); });
}

void World::BroadcastPause(bool paused) {
    for (Component* c : SnapshotActiveComponents())
        if (c->awoken_) Guarded(c, [c, paused] { c->OnApplicationPause(paused); });
}

void World::BroadcastFocus(bool focused) {
    for (Component* c : SnapshotActiveComponents())
        if (c->awoken_) Guarded(c, [c, focused] { c->OnApplicationFocus(focused); });
}

void World::BroadcastQuit() {
    for (Component* c : SnapshotActiveComponents())
        if (c->awoken_) Guarded(c, [c] { c->OnApplicationQuit(); });
}

void Destroy(Object* object) { World::Current().Destroy(object); }

}  // namespace engine
