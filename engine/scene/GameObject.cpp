/*
 * Keeps each object's cached activeInHierarchy_ in step with its own flag and its parent's.
 * SetActive and OnHierarchyChanged both lead to RefreshActivation, which tells the components
 * first and then recurses into the children. Attach brings a late component to the same state.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/ActivationChanges.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : Object(std::move(name)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(const std::string& name) { return World::Current().Find(name); }

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are 0..31");
    layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : transform_.Children()) child->gameObject().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

// The flag lands on the root of this moment, and IsPersistent asks the root at its own call, so
// reparenting can change the answer.
void GameObject::DontDestroyOnLoad() { transform_.Root().gameObject().persistent_ = true; }

bool GameObject::IsPersistent() const {
    const Transform* t = &transform_;
    while (t->Parent()) t = t->Parent();
    return t->gameObject().persistent_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    raw->attachIndex_ = nextAttachIndex_++;
    kinds_ |= raw->kinds_;
    components_.push_back(std::move(component));
    // Comes last because handlers run from here may look the component up: its owner, index, kind
    // bits and list entry must be in place.
    if (activeInHierarchy_) raw->SetActiveState(true);
}

void GameObject::OnHierarchyChanged() { RefreshActivation(); }

void GameObject::RefreshActivation() {
    const Transform* parent = transform_.Parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // Descendants depend on this flag and their own, so an unchanged result ends the descent.
    if (now == activeInHierarchy_) return;
    // Set before any handler or child runs, since Attach and the children's refresh read it.
    activeInHierarchy_ = now;
    ++RunState::CurrentOrProcess().Get<ActivationChanges>().count;
    // Handlers may add components or children: walk copies, each on its range of the world's
    // stacks (a handler's own activations push above it and pop again).
    std::vector<Component*>& components = world_.activationComponents_;
    const size_t firstComponent = components.size();
    for (auto& c : components_) components.push_back(c.get());
    const size_t endComponent = components.size();
    // Indices stay valid when a nested call's push reallocates the shared vector. With 3 outer
    // entries and 2 components here, this call walks 3 and 4, then shrinks back to 3.
    for (size_t i = firstComponent; i < endComponent; ++i)
        if (Component* c = components[i]; !c->IsDestroyRequested()) c->SetActiveState(now);
    components.resize(firstComponent);
    std::vector<Transform*>& children = world_.activationChildren_;
    const size_t firstChild = children.size();
    children.insert(children.end(), transform_.Children().begin(), transform_.Children().end());
    const size_t endChild = children.size();
    for (size_t i = firstChild; i < endChild; ++i) children[i]->gameObject().RefreshActivation();
    children.resize(firstChild);
}

}  // namespace engine
