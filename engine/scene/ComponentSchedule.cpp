#include "engine/scene/ComponentSchedule.h"

#include <typeinfo>

namespace engine {

namespace {
// What a pass of a full scan would take from `list`: enabled components of active objects;
// the others leave it, as do those `drop` is true for.
template <class Drop>
std::vector<Component*> Runnable(ComponentList& list, std::vector<Component*> out, Drop drop) {
    out.reserve(list.Size());
    list.Sweep([&](Component& c) { return !EnabledOnActiveObject(c) || drop(c); },
               [&](Component& c) { out.push_back(&c); });
    return out;
}

constexpr FrameHook kHooks[] = {FrameHook::Update, FrameHook::LateUpdate, FrameHook::FixedUpdate};
}  // namespace

void ComponentSchedule::Add(Component& component) {
    if (!component.Started()) unstarted_.Add(component);
    auto known = unusedByClass_.find(&typeid(component));
    const uint8_t unused = known == unusedByClass_.end() ? 0 : known->second;
    for (FrameHook hook : kHooks)
        if ((unused & uint8_t(hook)) == 0) ListOf(hook).Add(component);
}

std::vector<Component*> ComponentSchedule::ToStart() {
    return Runnable(unstarted_, Spare(), [](Component& c) { return c.Started(); });
}

std::vector<Component*> ComponentSchedule::ToCall(FrameHook hook) {
    return Runnable(ListOf(hook), Spare(), [&](Component& c) {
        if (c.UsesHook(hook)) return false;
        unusedByClass_[&typeid(c)] |= uint8_t(hook);
        return true;
    });
}

void ComponentSchedule::Recycle(std::vector<Component*> done) {
    done.clear();
    spare_.push_back(std::move(done));
}

std::vector<Component*> ComponentSchedule::Spare() {
    if (spare_.empty()) return {};
    std::vector<Component*> out = std::move(spare_.back());
    spare_.pop_back();
    return out;
}

ComponentList& ComponentSchedule::ListOf(FrameHook hook) {
    switch (hook) {
        case FrameHook::Update: return update_;
        case FrameHook::LateUpdate: return lateUpdate_;
        case FrameHook::FixedUpdate: break;
    }
    return fixedUpdate_;
}

}  // namespace engine
