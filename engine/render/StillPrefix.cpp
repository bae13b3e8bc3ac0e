/*
 * Decides for each frame how many leading draw records can come from a raster kept earlier. Next
 * turns the records into chained hashes, counts how many match the frame passed before, and
 * answers reuse, keep or neither. It records an answer of keep at once, so the caller has to make
 * that raster or call Forget.
 */
#include "engine/render/StillPrefix.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/render/ImageSprites.h"

namespace engine {

namespace {
// A 64-bit hash taking eight bytes a step: a frame's records are hashed every frame.
struct Hasher {
    uint64_t value = 14695981039346656037ull;
    void Word(uint64_t word) {
        value = (value ^ word) * 0x100000001B3ull;
        value ^= value >> 29;
    }
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (; size >= 8; bytes += 8, size -= 8) {
            uint64_t word;
            std::memcpy(&word, bytes, 8);
            Word(word);
        }
        // The last 0 to 7 bytes, with their count mixed in at the top, so that two zero bytes and
        // three hash differently.
        uint64_t tail = 0;
        std::memcpy(&tail, bytes, size);
        Word(tail ^ (uint64_t(size) << 56));
    }
    template <typename T>
    void Plain(const T& v) {
        // Hashes bytes, not values: 0.0f and -0.0f compare equal but hash differently, which only
        // costs a redraw.
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
    }
    void Text(std::string_view text) {
        Plain(text.size());
        Bytes(text.data(), text.size());
    }
    template <typename T>
    void Maybe(const std::optional<T>& v) {
        Plain(v.has_value());
        if (v) Plain(*v);
    }
    template <typename T>
    void Plains(const std::vector<T>& items) {
        Plain(items.size());
        if (!items.empty()) Bytes(items.data(), items.size() * sizeof(T));
    }
};

// Each value takes in the one before it, so a match at index n stands for records 0 to n in the
// same order.
uint64_t Chain(uint64_t before, uint64_t record) { return (before ^ record) * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull; }
}  // namespace

uint64_t StillPrefix::Hash(const DrawRecord& r) {
    Hasher h;
    h.Plain(r.kind);
    h.Plain(r.color);
    h.Maybe(r.clip);
    h.Text(r.sprite);
    h.Plain(r.rect);
    h.Plain(r.rotation);
    const bool flags[] = {r.flipX, r.flipY, r.additive, r.greyscale, r.sliced};
    h.Plain(flags);
    h.Plain(r.sliceSource);
    h.Plain(r.sliceScreen);
    h.Text(r.text);
    h.Plain(r.position);
    h.Plain(r.font);
    h.Plain(r.fontPixels);
    h.Plain(r.wrapPixels);
    h.Plain(r.align);
    h.Plain(r.lines.size());
    for (const DrawTextLine& line : r.lines) {
        h.Text(line.text);
        h.Plain(line.topLeft);
    }
    h.Plain(r.lineHeightPixels);
    h.Maybe(r.gradient);
    h.Plains(r.points);
    h.Plain(r.width);
    h.Plain(r.mask.has_value());
    if (r.mask) {
        h.Text(r.mask->texture);
        h.Plain(r.mask->offset);
        h.Plain(r.mask->scale);
    }
    h.Maybe(r.endColor);
    h.Plains(r.pointColors);
    h.Plains(r.pointWidths);
    h.Plain(r.addColor);
    h.Plains(r.vertices);
    h.Plains(r.indices);
    h.Plain(r.subtractColor);
    h.Maybe(r.bitFrame);
    return h.value;
}

bool StillPrefix::Repeatable(const DrawRecord& r) {
    return !(ImageSprites::IsKey(r.sprite) || (r.mask && ImageSprites::IsKey(r.mask->texture)));
}

StillPrefix::Plan StillPrefix::Next(const DrawList& frame) {
    if (frame.width != width_ || frame.height != height_) {
        width_ = frame.width;
        height_ = frame.height;
        // The hashes leave out the frame's size, so without this the same records at a new size
        // would match a raster of the old one.
        previous_.clear();
        kept_ = 0;
    }
    current_.clear();
    current_.reserve(frame.records.size());
    uint64_t chained = 0;
    size_t repeatable = frame.records.size();
    for (size_t i = 0; i < frame.records.size(); ++i) {
        const DrawRecord& r = frame.records[i];
        current_.push_back(chained = Chain(chained, Hash(r)));
        if (repeatable == frame.records.size() && !Repeatable(r)) repeatable = i;
    }

    // The leading records this frame shares with the last one.
    size_t still = 0;
    while (still < repeatable && still < previous_.size() && current_[still] == previous_[still]) ++still;
    // From here on previous_ holds this frame's hashes; the swap also lets both buffers keep their
    // memory.
    previous_.swap(current_);

    // One comparison checks the whole kept prefix against this frame. A raster of 40 records that
    // holds is reused until at least 56 match.
    const bool keptHolds = kept_ > 0 && kept_ <= previous_.size() && previous_[kept_ - 1] == keptHash_;
    // A kept raster is made again only when it would hold a good many more records.
    if (keptHolds && still < kept_ + kFewestKept) return {.reuse = kept_};
    // Keeping costs a copy of the whole screen: worth it only for a good share of the frame.
    if (still < std::max(kFewestKept, previous_.size() / 4)) {
        // In a frame of 400 records the bar is 100: 60 matching ones earn no new raster, but a
        // kept one of 40 that still holds is shown.
        if (keptHolds) return {.reuse = kept_};
        kept_ = 0;
        return {};
    }
    kept_ = still;
    // Here still is at least kFewestKept, so the index is in range.
    keptHash_ = previous_[still - 1];
    return {.keep = still};
}

// The hashes stay, so the very next frame can ask for a new raster if enough records match.
void StillPrefix::Forget() { kept_ = 0; }

}  // namespace engine
