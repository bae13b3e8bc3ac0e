#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <tuple>

namespace engine {

void ComponentList::Add(Component& component) {
    if (component.listedIn_ & bit_) return;
    component.listedIn_ |= bit_;
    Entry entry{component.gameObject().CreationIndex(), component.AttachIndex(), Handle<Component>(&component)};
    auto before = [](const Entry& a, const Entry& b) {
        return std::tie(a.object, a.component) < std::tie(b.object, b.component);
    };
    // Most components join as their new object wakes, after every one listed: no search then.
    if (entries_.empty() || !before(entry, entries_.back())) {
        entries_.push_back(std::move(entry));
        return;
    }
    entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry, before), std::move(entry));
}

}  // namespace engine
