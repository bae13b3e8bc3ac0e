#include "engine/core/Value.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// ---- Dictionary ----

namespace {
constexpr size_t kFirstCapacity = 4;
}  // namespace

Dictionary::Dictionary() = default;
Dictionary::Dictionary(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) Set(key, value);
}
Dictionary::Dictionary(const Dictionary& other)
    : entries_(other.entries_), index_(other.index_ ? std::make_unique<Index>(*other.index_) : nullptr) {}
Dictionary::Dictionary(Dictionary&& other) noexcept = default;
Dictionary& Dictionary::operator=(const Dictionary& other) {
    if (this != &other) *this = Dictionary(other);
    return *this;
}
Dictionary& Dictionary::operator=(Dictionary&& other) noexcept = default;
Dictionary::~Dictionary() = default;

size_t Dictionary::PositionOf(std::string_view key) const {
    if (index_) {
        auto found = index_->find(key);
        return found == index_->end() ? kAbsent : found->second;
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
    if (index_) {
        index_->emplace(entries_.back().first, entries_.size() - 1);
    } else if (entries_.size() >= kIndexThreshold) {
        index_ = std::make_unique<Index>();
        index_->reserve(entries_.size() * 2);
        for (size_t i = 0; i < entries_.size(); ++i) index_->emplace(entries_[i].first, i);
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
    // The index goes first: `key` may view the very entry that is erased.
    if (index_) {
        index_->erase(index_->find(key));
        for (auto& [indexedKey, indexedPosition] : *index_)
            if (indexedPosition > position) --indexedPosition;
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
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
