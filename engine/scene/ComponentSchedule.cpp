#include "engine/scene/ComponentSchedule.h"

#include <typeinfo>

namespace engine {

namespace {
constexpr FrameHook kHooks[] = {FrameHook::Update, FrameHook::LateUpdate, FrameHook::FixedUpdate};
}  // namespace

void ComponentSchedule::Add(Component& component) {
    if (!component.Started()) unstarted_.Add(component);
    auto known = unusedByClass_.find(&typeid(component));
    const uint8_t unused = known == unusedByClass_.end() ? 0 : known->second;
    for (FrameHook hook : kHooks)
        if ((unused & uint8_t(hook)) == 0 && component.UsesHook(hook)) ListOf(hook).Add(component);
}

void ComponentSchedule::Remove(Component& component) {
    unstarted_.Remove(component);
    for (FrameHook hook : kHooks) ListOf(hook).Remove(component);
}

void ComponentSchedule::Unused(Component& component, FrameHook hook) {
    unusedByClass_[&typeid(component)] |= uint8_t(hook);
    ListOf(hook).Remove(component);
}

void ComponentSchedule::Recycle(std::vector<Component*> done) {
    done.clear();
    spare_.push_back(std::move(done));
}

std::vector<Component*> ComponentSchedule::Copy(DueList& list) {
    std::vector<Component*> out;
    if (!spare_.empty()) {
        out = std::move(spare_.back());
        spare_.pop_back();
    }
    const std::vector<Component*>& items = list.Items();
    out.assign(items.begin(), items.end());
    return out;
}

DueList& ComponentSchedule::ListOf(FrameHook hook) {
    switch (hook) {
        case FrameHook::Update: return update_;
        case FrameHook::LateUpdate: return lateUpdate_;
        case FrameHook::FixedUpdate: break;
    }
    return fixedUpdate_;
}

}  // namespace engine
