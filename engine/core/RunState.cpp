#include "engine/core/RunState.h"

#include <mutex>
#include <unordered_map>

namespace engine {

RunState::~RunState() {
    closing_ = true;
    while (!values_.empty()) {
        auto [slot, value] = std::move(values_.back());
        values_.pop_back();
        slots_[slot] = nullptr;  // before the value goes: what its destructor asks for is made afresh
        value.reset();
    }
}

RunState& RunState::Process() {
    static RunState process{Detached{}};
    return process;
}

size_t RunState::SlotFor(std::type_index type) {
    // Type identity, not run state: a slot means the same type in every RunState of the process.
    // Locked: the first asks of two types on two threads would meet here.
    static std::mutex lock;
    static std::unordered_map<std::type_index, size_t> slots;
    const std::scoped_lock held(lock);
    return slots.try_emplace(type, slots.size()).first->second;
}

void RunState::Keep(size_t slot, std::shared_ptr<void> value) {
    // The vector grows here, after T's constructor, which may have asked for types of later slots.
    if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
    slots_[slot] = value.get();
    values_.emplace_back(slot, std::move(value));
}

}  // namespace engine
