#include "engine/core/Value.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// ---- Dictionary ----

namespace {
constexpr size_t kFirstCapacity = 4;
constexpr uint32_t kEmptySlot = UINT32_MAX;

size_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }

// The index's slots for `entries` entries: a power of two at least twice as many.
size_t SlotsFor(size_t entries) { return std::bit_ceil(std::max<size_t>(entries * 2, 2 * Dictionary::kIndexThreshold)); }
}  // namespace

Dictionary::Dictionary() = default;
Dictionary::Dictionary(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) Set(key, value);
}
Dictionary::Dictionary(std::vector<Entry> entries) : entries_(std::move(entries)) {
    if (entries_.size() >= kIndexThreshold ? BuildIndex() : !HasRepeatedKey()) return;
    // A key given twice, which documents rarely do: the slow way, one Set per entry.
    std::vector<Entry> given = std::move(entries_);
    Clear();
    entries_.reserve(given.size());
    for (Entry& entry : given) Set(entry.first, std::move(entry.second));
}
Dictionary::Dictionary(const Dictionary& other) : entries_(other.entries_) {
    if (!other.index_) return;
    const size_t size = size_t(other.index_[0]) + 2;
    index_ = std::make_unique_for_overwrite<uint32_t[]>(size);
    std::copy_n(other.index_.get(), size, index_.get());
}
Dictionary::Dictionary(Dictionary&& other) noexcept = default;
Dictionary& Dictionary::operator=(const Dictionary& other) {
    if (this != &other) *this = Dictionary(other);
    return *this;
}
Dictionary& Dictionary::operator=(Dictionary&& other) noexcept = default;
Dictionary::~Dictionary() = default;

size_t Dictionary::SlotOf(std::string_view key) const {
    const size_t mask = index_[0];
    for (size_t slot = HashOf(key) & mask;; slot = (slot + 1) & mask) {
        const uint32_t position = index_[1 + slot];
        if (position == kEmptySlot || entries_[position].first == key) return slot;
    }
}

bool Dictionary::BuildIndex() {
    assert(entries_.size() < kEmptySlot && "Dictionary: too many entries to index");
    const size_t slots = SlotsFor(entries_.size());
    index_ = std::make_unique_for_overwrite<uint32_t[]>(slots + 1);
    index_[0] = uint32_t(slots - 1);
    std::fill_n(index_.get() + 1, slots, kEmptySlot);
    for (size_t i = 0; i < entries_.size(); ++i) {
        uint32_t& slot = index_[1 + SlotOf(entries_[i].first)];
        if (slot != kEmptySlot) return false;
        slot = uint32_t(i);
    }
    return true;
}

bool Dictionary::HasRepeatedKey() const {
    for (size_t i = 1; i < entries_.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (entries_[i].first == entries_[j].first) return true;
    return false;
}

size_t Dictionary::PositionOf(std::string_view key) const {
    if (index_) {
        const uint32_t position = index_[1 + SlotOf(key)];
        return position == kEmptySlot ? kAbsent : position;
    }
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key) return i;
    return kAbsent;
}

Value& Dictionary::Append(std::string_view key, Value value) {
    // The key is copied before the entries may move: it can view a string inside this dictionary.
    std::string owned(key);
    // Design data is mostly dictionaries of a few keys: room for four at once spares them the
    // growth by one, two and four.
    if (entries_.capacity() == 0) entries_.reserve(kFirstCapacity);
    entries_.emplace_back(std::move(owned), std::move(value));
    if (index_ && entries_.size() * 2 <= size_t(index_[0]) + 1) {
        index_[1 + SlotOf(entries_.back().first)] = uint32_t(entries_.size() - 1);
    } else if (entries_.size() >= kIndexThreshold) {
        BuildIndex();  // the first index, or a larger one: the keys are distinct
    }
    return entries_.back().second;
}

Value& Dictionary::Set(std::string_view key, Value value) {
    if (Value* existing = Find(key)) return *existing = std::move(value);
    return Append(key, std::move(value));
}

const Value* Dictionary::Find(std::string_view key) const {
    size_t position = PositionOf(key);
    return position == kAbsent ? nullptr : &entries_[position].second;
}

Value* Dictionary::Find(std::string_view key) {
    size_t position = PositionOf(key);
    return position == kAbsent ? nullptr : &entries_[position].second;
}

bool Dictionary::Remove(std::string_view key) {
    size_t position = PositionOf(key);
    if (position == kAbsent) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    // Open addressing cannot drop one slot: the positions after it moved anyway.
    if (index_) BuildIndex();
    return true;
}

Value& Dictionary::operator[](std::string_view key) {
    if (Value* existing = Find(key)) return *existing;
    return Append(key, Value());
}

void Dictionary::Clear() {
    entries_.clear();
    index_.reset();
}

bool operator==(const Dictionary& a, const Dictionary& b) { return a.entries_ == b.entries_; }

// ---- Value ----

namespace {
// Exact: converting the int to double could round (2^53 + 1 would equal 2^53).
bool SameNumber(int64_t i, double d) {
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (!(d >= -kTwoTo63 && d < kTwoTo63) || d != std::trunc(d)) return false;
    return static_cast<int64_t>(d) == i;
}
}  // namespace

bool operator==(const Value& a, const Value& b) {
    if (auto* i = a.TryGet<int64_t>())
        if (auto* d = b.TryGet<double>()) return SameNumber(*i, *d);
    if (auto* d = a.TryGet<double>())
        if (auto* i = b.TryGet<int64_t>()) return SameNumber(*i, *d);
    return a.data_ == b.data_;
}

void Value::ReportMisuse(const char* misuse) {
    Log::Error(misuse, "Value");
    assert(!"Value accessor used on the wrong alternative");
}

}  // namespace engine
