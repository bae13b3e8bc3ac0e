#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <tuple>

namespace engine {

void ComponentList::Add(Component& component) {
    if (component.listedIn_ & bit_) return;
    component.listedIn_ |= bit_;
    Entry entry{component.gameObject().CreationIndex(), component.AttachIndex(), Handle<Component>(&component)};
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, [](const Entry& a, const Entry& b) {
        return std::tie(a.object, a.component) < std::tie(b.object, b.component);
    });
    entries_.insert(at, std::move(entry));
}

}  // namespace engine
