#include "engine/render/StillLayer.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {
constexpr int kMinTile = 16;
constexpr int kWordBits = 64;
// How far into the frame before a rebuild looks for each record: records that appear or go
// (a hit's number, a particle) shift the rest by a few places.
constexpr size_t kLookAhead = 32;
// How often a layer that holds tries to take in records that stopped changing, in frames.
constexpr int kRegrowFrames = 30;

// Every field of a record, so that a field added to DrawRecord fails to compile here until it
// takes part in the comparison: a change the layer missed would leave stale pixels on screen.
auto Fields(const DrawRecord& r) {
    const auto& [kind, color, clip, sprite, rect, rotation, flipX, flipY, additive, greyscale, sliced, sliceSource,
                 sliceScreen, text, position, font, fontPixels, wrapPixels, align, lines, lineHeightPixels, gradient,
                 points, width, mask, endColor, pointColors, pointWidths, addColor, vertices, indices, subtractColor,
                 bitFrame, alphaCutoff] = r;
    return std::tie(kind, color, clip, sprite, rect, rotation, flipX, flipY, additive, greyscale, sliced, sliceSource,
                    sliceScreen, text, position, font, fontPixels, wrapPixels, align, lines, lineHeightPixels, gradient,
                    points, width, mask, endColor, pointColors, pointWidths, addColor, vertices, indices,
                    subtractColor, bitFrame, alphaCutoff);
}

bool Same(const DrawRecord& a, const DrawRecord& b) { return Fields(a) == Fields(b); }
}  // namespace

void StillLayer::Tiles::Reset(int width, int height) {
    tileWidth_ = std::max(kMinTile, (width + kWordBits - 1) / kWordBits);
    tileHeight_ = kMinTile;
    rows_.assign(size_t(std::max(0, (height + tileHeight_ - 1) / tileHeight_)), 0);
}

uint64_t StillLayer::Tiles::Columns(PixelBox box) const {
    const int first = std::clamp(box.x0 / tileWidth_, 0, kWordBits - 1);
    const int last = std::clamp((box.x1 - 1) / tileWidth_, first, kWordBits - 1);
    const uint64_t upTo = last == kWordBits - 1 ? ~uint64_t(0) : (uint64_t(1) << (last + 1)) - 1;
    return upTo & ~((uint64_t(1) << first) - 1);
}

void StillLayer::Tiles::Mark(PixelBox box) {
    if (box.Empty() || rows_.empty()) return;
    const uint64_t columns = Columns(box);
    const int last = std::min(int(rows_.size()) - 1, (box.y1 - 1) / tileHeight_);
    for (int row = std::max(0, box.y0 / tileHeight_); row <= last; ++row) rows_[size_t(row)] |= columns;
}

bool StillLayer::Tiles::Any(PixelBox box) const {
    if (box.Empty() || rows_.empty()) return false;
    const uint64_t columns = Columns(box);
    const int last = std::min(int(rows_.size()) - 1, (box.y1 - 1) / tileHeight_);
    for (int row = std::max(0, box.y0 / tileHeight_); row <= last; ++row)
        if (rows_[size_t(row)] & columns) return true;
    return false;
}

StillLayer::Use StillLayer::Plan(const DrawList& frame, std::span<const PixelBox> bounds, const DrawList* previous) {
    bounds = bounds.first(std::min(frame.records.size(), bounds.size()));
    if (frame.width != width_ || frame.height != height_) {
        layer_.clear();
        width_ = frame.width;
        height_ = frame.height;
    }
    if (!layer_.empty() && Holds(frame, bounds)) {
        // Records that stopped changing join the layer only at a rebuild: try one now and
        // then, while records are drawn over it, and take it when it keeps more.
        if (++framesHeld_ < kRegrowFrames || keptCount_ == CountNonEmpty(bounds) || !previous) return Use::Kept;
        framesHeld_ = 0;
        const size_t held = layer_.size();
        if (!Rebuild(frame, bounds, *previous, candidate_, candidateKept_) || candidate_.size() <= held)
            return Use::Kept;
        Take();
        return Use::Rebuilt;
    }
    framesHeld_ = 0;
    if (previous && Rebuild(frame, bounds, *previous, candidate_, candidateKept_)) {
        Take();
        return Use::Rebuilt;
    }
    layer_.clear();
    kept_.assign(bounds.size(), 0);
    keptCount_ = 0;
    return Use::None;
}

size_t StillLayer::CountNonEmpty(std::span<const PixelBox> bounds) {
    return size_t(std::count_if(bounds.begin(), bounds.end(), [](PixelBox b) { return !b.Empty(); }));
}

void StillLayer::Take() {
    layer_.swap(candidate_);
    kept_.swap(candidateKept_);
    keptCount_ = layer_.size();
}

bool StillLayer::Holds(const DrawList& frame, std::span<const PixelBox> bounds) {
    kept_.assign(bounds.size(), 0);
    drawn_.Reset(frame.width, frame.height);
    size_t next = 0;  // the layer's next record to find
    for (size_t i = 0; i < bounds.size(); ++i) {
        if (bounds[i].Empty()) continue;
        if (next < layer_.size() && Same(frame.records[i], layer_[next]) && !drawn_.Any(bounds[i])) {
            kept_[i] = 1;
            ++next;
        } else {
            drawn_.Mark(bounds[i]);
        }
    }
    keptCount_ = next;
    return next == layer_.size();
}

bool StillLayer::Rebuild(const DrawList& frame, std::span<const PixelBox> bounds, const DrawList& previous,
                         std::vector<DrawRecord>& layer, std::vector<uint8_t>& kept) {
    layer.clear();
    kept.assign(bounds.size(), 0);
    drawn_.Reset(frame.width, frame.height);
    const std::vector<DrawRecord>& before = previous.records;
    size_t from = 0;  // the previous frame's records before this one are matched or passed
    for (size_t i = 0; i < bounds.size(); ++i) {
        if (bounds[i].Empty()) continue;
        const DrawRecord& record = frame.records[i];
        const size_t end = std::min(before.size(), from + kLookAhead);
        bool same = false;
        for (size_t k = from; k < end && !same; ++k)
            if (Same(before[k], record)) {
                same = true;
                from = k + 1;
            }
        if (same && !drawn_.Any(bounds[i])) {
            kept[i] = 1;
            layer.push_back(record);
        } else {
            drawn_.Mark(bounds[i]);
        }
    }
    return !layer.empty();
}

}  // namespace engine
