/*
 * Keeps one list of components for Start and one for each frame hook, beside a stack of the walks
 * under way. Add and Remove edit the lists and leave a note in the open walks, whose own copies
 * they don't touch. Wake can also extend a copy through Admit, which consults those notes.
 */
#include "engine/scene/ComponentSchedule.h"

#include <algorithm>
#include <typeinfo>

namespace engine {

namespace {
constexpr FrameHook kHooks[] = {FrameHook::Update, FrameHook::LateUpdate, FrameHook::FixedUpdate};

bool Holds(const std::vector<const Component*>& list, const Component& component) {
    return std::find(list.begin(), list.end(), &component) != list.end();
}
}  // namespace

void ComponentSchedule::Add(Component& component) {
    // The first note on a component stands for the whole walk: disabled then enabled leaves it in
    // left_ alone, enabled then disabled in joined_ alone, and Admit refuses the latter even if it
    // is enabled again.
    for (Walk* walk : walks_)
        if (!Holds(walk->left_, component) && !Holds(walk->joined_, component)) walk->joined_.push_back(&component);
    if (!component.Started()) unstarted_.Add(component);
    auto known = unusedByClass_.find(&typeid(component));
    const uint8_t unused = known == unusedByClass_.end() ? 0 : known->second;
    for (FrameHook hook : kHooks)
        if ((unused & uint8_t(hook)) == 0 && component.UsesHook(hook) && !component.HookAsleep(hook))
            ListOf(hook).Add(component);
}

void ComponentSchedule::Remove(Component& component) {
    for (Walk* walk : walks_)
        if (!Holds(walk->joined_, component) && !Holds(walk->left_, component)) walk->left_.push_back(&component);
    unstarted_.Remove(component);
    for (FrameHook hook : kHooks) ListOf(hook).Remove(component);
}

void ComponentSchedule::Unused(Component& component, FrameHook hook) {
    unusedByClass_[&typeid(component)] |= uint8_t(hook);
    // Others of the class that are already listed stay for now; Add and Wake skip the class for
    // this hook from here on.
    ListOf(hook).Remove(component);
}

void ComponentSchedule::Wake(Component& component, FrameHook hook) {
    auto known = unusedByClass_.find(&typeid(component));
    if (known != unusedByClass_.end() && (known->second & uint8_t(hook))) return;
    ListOf(hook).Add(component);
    for (Walk* walk : walks_)
        if (walk->hook_ == hook) walk->Admit(component);
}

ComponentSchedule::Walk::Walk(ComponentSchedule& schedule, FrameHook hook)
    : schedule_(schedule), hook_(hook), items_(schedule.Copy(schedule.ListOf(hook))) {
    schedule_.walks_.push_back(this);
}

ComponentSchedule::Walk::~Walk() {
    schedule_.walks_.pop_back();
    schedule_.Recycle(std::move(items_));
}

void ComponentSchedule::Walk::Admit(Component& component) {
    // The copy is in scan order: a place before the next one was passed already.
    const auto ahead = items_.begin() + std::ptrdiff_t(next_);
    const auto at = std::lower_bound(ahead, items_.end(), &component, [](const Component* a, const Component* b) {
        return DueList::KeyOf(*a) < DueList::KeyOf(*b);
    });
    if (at != items_.end() && *at == &component) return;  // still in the copy: it slept after the copy
    // The search starts at next_, so the last component handed out tells whether this one is late.
    // With creation indices 1, 3, 5 and next_ at 2, a 2 is refused because 3 is not below it,
    // while a 4 goes in before 5. Equal keys, a component woken during its own call, are refused
    // too.
    if (next_ > 0 && !(DueList::KeyOf(*items_[next_ - 1]) < DueList::KeyOf(component))) return;
    if (Holds(joined_, component)) return;
    items_.insert(at, &component);
}

void ComponentSchedule::Recycle(std::vector<Component*> done) {
    // Clearing keeps the capacity, which the assign in Copy reuses.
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
