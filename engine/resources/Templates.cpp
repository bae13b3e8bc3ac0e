#include "engine/resources/Templates.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/core/ByteHash.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace engine {

namespace {
// What start-up registers, with room: the lists grow past it, they are not bounded by it.
constexpr size_t kExpectedTemplates = 640;
constexpr size_t kExpectedPathBytes = 24 * 1024;

uint64_t HashOf(std::string_view path) { return engine::StableHash(path); }

// The engine's run registers its own templates (the game's scenes do, a test its own), so a
// builder of an earlier run is never met.
class TemplateRegistry {
public:
    /// The builder registered at `path`, or nullptr.
    Templates::Builder* Find(std::string_view path) {
        const size_t slot = SlotOf(path, HashOf(path));
        return slots_.empty() || slots_[slot] == 0 ? nullptr : &entries_[slots_[slot] - 1].builder;
    }

    void Set(std::string_view path, Templates::Builder builder) {
        if (entries_.empty()) {
            entries_.reserve(kExpectedTemplates);
            text_.reserve(kExpectedPathBytes);
        }
        // At most three quarters full, so every probe ends at an empty slot soon.
        if ((entries_.size() + 1) * 4 > slots_.size() * 3) Reindex(std::max<size_t>(kExpectedTemplates * 4 / 3, 2 * slots_.size()));
        const size_t slot = SlotOf(path, HashOf(path));
        if (slots_[slot] != 0) {
            entries_[slots_[slot] - 1].builder = std::move(builder);
            return;
        }
        entries_.push_back({uint32_t(text_.size()), uint32_t(path.size()), std::move(builder)});
        text_.append(path);
        slots_[slot] = uint32_t(entries_.size());
    }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        paths.reserve(entries_.size());
        for (const Entry& e : entries_) paths.emplace_back(PathOf(e));
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    /// Logs that `path` names no template, the first time it is asked for.
    void ReportMissing(std::string_view path) {
        if (!reported_.emplace(path).second) return;
        Log::Error("No template registered at '" + std::string(path) + "'", "Templates");
    }

    void Clear() {
        reported_.clear();
        entries_.clear();
        text_.clear();
        slots_.clear();
    }

private:
    struct Entry {
        uint32_t at, size;  // the path in text_
        Templates::Builder builder;
    };

    std::string_view PathOf(const Entry& e) const { return std::string_view(text_).substr(e.at, e.size); }

    /// The slot that holds `path`, else the empty slot where it would go. Needs slots.
    size_t SlotOf(std::string_view path, uint64_t hash) const {
        if (slots_.empty()) return 0;
        const size_t mask = slots_.size() - 1;
        for (size_t slot = size_t(hash) & mask;; slot = (slot + 1) & mask) {
            const uint32_t index = slots_[slot];
            if (index == 0) return slot;
            const Entry& e = entries_[index - 1];
            if (PathOf(e) == path) return slot;
        }
    }

    /// Rebuilds the index with `size` slots (a power of two).
    void Reindex(size_t size) {
        size_t slots = 1;
        while (slots < size) slots *= 2;
        slots_.assign(slots, 0);
        for (size_t i = 0; i < entries_.size(); ++i) {
            const std::string_view path = PathOf(entries_[i]);
            slots_[SlotOf(path, HashOf(path))] = uint32_t(i + 1);
        }
    }

    std::vector<Entry> entries_;   // in registration order
    std::string text_;             // every path, one after the other
    std::vector<uint32_t> slots_;  // 1 + the entry's index, 0 for an empty slot
    std::set<std::string, std::less<>> reported_;  // the missing paths logged so far
};

TemplateRegistry& Registry() { return RunState::CurrentOrProcess().Get<TemplateRegistry>(); }
}  // namespace

void Templates::Register(std::string_view path, Builder builder) { Registry().Set(path, std::move(builder)); }

bool Templates::Contains(std::string_view path) { return Registry().Find(path) != nullptr; }

bool Templates::Expect(std::string_view path) {
    TemplateRegistry& registry = Registry();
    if (registry.Find(path)) return true;
    registry.ReportMissing(path);
    return false;
}

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
    TemplateRegistry& registry = Registry();
    const Builder* found = registry.Find(path);
    if (!found) {
        registry.ReportMissing(path);
        return nullptr;
    }
    Builder builder = *found;  // a copy: a builder may register further templates
    return builder(parent);
}

std::vector<std::string> Templates::Paths() { return Registry().Paths(); }

void Templates::Clear() { Registry().Clear(); }

}  // namespace engine
