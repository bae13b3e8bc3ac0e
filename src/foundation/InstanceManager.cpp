#include "src/foundation/InstanceManager.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "engine/core/RunState.h"
#include "engine/scene/World.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/Singleton.h"

namespace {

// Generations are unique in the process, so a slot filled in an earlier engine's run (or
// before a reset) never matches the registry of this one.
uint64_t NextGeneration() {
    static std::atomic<uint64_t> last{0};
    return ++last;
}

struct Entry {
    std::unique_ptr<SingletonBase> plain;
    engine::Handle<engine::Component> component;
};

struct RegistryState {
    std::map<std::type_index, Entry> entries;
    // Plain instances replaced or dropped while a slot may still name them; freed on Reset.
    std::vector<std::unique_ptr<SingletonBase>> retired;
    std::vector<InstanceManager::Declaration> declarations;
    engine::Handle<engine::GameObject> singletonGO;
    uint64_t generation = NextGeneration();

    /// Frees every plain instance outside the containers: a destructor may look a
    /// singleton up, and must find an empty registry rather than one being torn down.
    void Drain() {
        auto drainedEntries = std::move(entries);
        auto drainedRetired = std::move(retired);
        entries.clear();
        retired.clear();
        drainedEntries.clear();
        drainedRetired.clear();
    }
    ~RegistryState() { Drain(); }
};

// The registry lasts the engine's run: a new engine starts with no singleton and no
// declaration of the last one.
RegistryState& State() { return engine::RunState::CurrentOrProcess().Get<RegistryState>(); }

void Retire(Entry& entry) {
    if (entry.plain) State().retired.push_back(std::move(entry.plain));
}

engine::GameObject& SingletonObject() {
    auto& state = State();
    engine::GameObject* go = state.singletonGO.Get();
    if (!go || go->IsDestroyRequested()) {
        go = engine::GameObject::Find(InstanceManager::singletonGOName);
        if (!go) go = engine::GameObject::Create(InstanceManager::singletonGOName);
        state.singletonGO = go->handle();
    }
    return *go;
}

}  // namespace

void InstanceManager::AddDeclaration(Declaration declaration) { State().declarations.push_back(std::move(declaration)); }

const std::vector<InstanceManager::Declaration>& InstanceManager::Declarations() { return State().declarations; }

void InstanceManager::ClearDeclarations() { State().declarations.clear(); }

void InstanceManager::SortDeclarations(const std::function<bool(std::string_view, std::string_view)>& before) {
    auto& d = State().declarations;
    std::stable_sort(d.begin(), d.end(), [&](const Declaration& a, const Declaration& b) { return before(a.name, b.name); });
}

uint64_t InstanceManager::Generation() { return State().generation; }

bool InstanceManager::IsCreationBlocked() {
    // Without an engine there is no spine, and so no quit. A run whose state is being torn
    // down (its singletons freed) makes none.
    if (!engine::RunState::HasCurrent()) return false;
    return engine::RunState::Current().Closing() || GameSpine::isGameQuitting();
}

void InstanceManager::RegisterInstance(SingletonBase* instance) {
    if (!instance) return;
    Entry& entry = State().entries[std::type_index(typeid(*instance))];
    if (entry.plain.get() == instance) return;
    Retire(entry);
    entry = Entry{std::unique_ptr<SingletonBase>(instance), {}};
}

void InstanceManager::RegisterInstance(engine::Component* instance) {
    if (!instance) return;
    Entry& entry = State().entries[std::type_index(typeid(*instance))];
    Retire(entry);
    entry = Entry{nullptr, engine::Handle<engine::Component>(instance)};
}

void InstanceManager::RegisterAllMonoSingletons() {
    // The active scene is everything that does not survive scene loads.
    for (auto& object : engine::World::Current().Objects()) {
        if (object->IsPersistent() || object->IsDestroyRequested()) continue;
        for (auto& component : object->Components())
            if (dynamic_cast<MonoSingletonBase*>(component.get())) RegisterInstance(component.get());
    }
}

void* InstanceManager::Find(std::type_index type) {
    auto& entries = State().entries;
    auto it = entries.find(type);
    if (it == entries.end()) return nullptr;
    if (it->second.plain) return dynamic_cast<void*>(it->second.plain.get());
    engine::Component* component = it->second.component.Get();
    return component ? dynamic_cast<void*>(component) : nullptr;
}

void* InstanceManager::Create(const Declaration& declaration) {
    if (void* existing = Find(declaration.type)) return existing;
    if (!declaration.isComponent) {
        SingletonBase* instance = declaration.createPlain();
        RegisterInstance(instance);
        return dynamic_cast<void*>(instance);
    }
    engine::Component* component = declaration.addComponent(SingletonObject());
    RegisterInstance(component);
    return dynamic_cast<void*>(component);
}

void InstanceManager::CreateAllInstances() {
    auto declarations = State().declarations;  // a creation hook may declare nothing, but stay safe
    for (const auto& declaration : declarations)
        if (!Find(declaration.type)) Create(declaration);
}

void InstanceManager::DestroyInstance(std::type_index type) {
    auto& entries = State().entries;
    auto it = entries.find(type);
    if (it == entries.end()) return;
    if (engine::Component* component = it->second.component.Get()) engine::Destroy(component);
    Retire(it->second);
    entries.erase(it);
}

void InstanceManager::DestroyAllInstance() {
    for (auto& [type, entry] : State().entries)
        if (engine::Component* component = entry.component.Get()) engine::Destroy(component);
    Reset();
}

void InstanceManager::Reset() {
    auto& state = State();
    state.generation = NextGeneration();
    state.Drain();
}
