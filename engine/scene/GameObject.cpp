#include "engine/scene/GameObject.h"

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
    if (activeInHierarchy_) raw->SetActiveState(true);
}

void GameObject::OnHierarchyChanged() { RefreshActivation(); }

void GameObject::RefreshActivation() {
    const Transform* parent = transform_.Parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Handlers may add components or children: walk copies.
    std::vector<Component*> components;
    for (auto& c : components_) components.push_back(c.get());
    for (Component* c : components)
        if (!c->IsDestroyRequested()) c->SetActiveState(now);
    std::vector<Transform*> children = transform_.Children();
    for (Transform* child : children) child->gameObject().RefreshActivation();
}

}  // namespace engine
