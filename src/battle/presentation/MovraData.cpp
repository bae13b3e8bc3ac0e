#include "src/battle/presentation/MovraData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/ByteHash.h"
#include "engine/core/ByteReader.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

namespace {

using Fail = engine::Result<MovraData>;

/// One sprite of one frame.
struct SpriteRecord {
    int imageId = 0;  ///< index into the image list
    float r = 0, g = 0, b = 0, a = 0;
    float scaleX = 0, scaleY = 0, skewX = 0, skewY = 0;
    float posX = 0, posY = 0, posZ = 0;
};

/// The header's sheet size: below 1 is logged and becomes 1, so coordinates never divide by 0.
int SheetSize(int value, const char* warning) {
    if (value >= 1) return value;
    ZVDebug::LogWarning(ZVTool::Format(warning, value));
    return 1;
}

std::optional<int32_t> TakeInt32(MovraSource& in) {
    std::optional<std::span<const uint8_t>> bytes = in.Take(4);
    if (!bytes) return std::nullopt;
    return engine::ByteReader::Int32At(bytes->data());
}

/// Reads the image list; the reason on failure.
std::optional<std::string> ReadSheetImagesFromBytes(MovraSource& in, MovraData& data) {
    std::optional<int32_t> count = TakeInt32(in);
    if (!count) return "the file ends before its image count";
    if (*count < 0 || uint64_t(*count) * MovraData::kImageRecordSize > in.Remaining())
        return ZVTool::Format("it claims {0} images, more than its {1} remaining bytes hold", *count, in.Remaining());
    data.sheetImages.resize(size_t(*count));
    for (MovraSheet& image : data.sheetImages) {
        std::optional<std::span<const uint8_t>> bytes = in.Take(MovraData::kImageRecordSize);
        if (!bytes) return "the file ends inside its images";
        // The record holds its fields' bytes, so every read below succeeds.
        engine::ByteReader record(*bytes);
        image.imageId = *record.ReadInt32();
        image.name = *record.ReadString(MovraData::kNameSize);
        image.r = *record.ReadByte() != 0;
        image.x = float(*record.ReadInt32());
        image.y = float(*record.ReadInt32());
        image.width = float(*record.ReadInt32());
        image.height = float(*record.ReadInt32());
    }
    return std::nullopt;
}

/// Decodes the sprite record at `record` (its 48 bytes are there); the reason when it breaks the format.
std::optional<std::string> ReadSprite(const uint8_t* record, const MovraData& data, int frame, int slot,
                                      SpriteRecord& sprite) {
    using engine::ByteReader;
    sprite.imageId = ByteReader::Int32At(record);
    std::array<float*, 11> fields = {&sprite.r,     &sprite.g,     &sprite.b,    &sprite.a,
                                     &sprite.scaleX, &sprite.scaleY, &sprite.skewX, &sprite.skewY,
                                     &sprite.posX,  &sprite.posY,  &sprite.posZ};
    bool finite = true;
    for (size_t i = 0; i < fields.size(); ++i) {
        *fields[i] = ByteReader::FloatAt(record + 4 * (i + 1));
        finite &= std::isfinite(*fields[i]);
    }
    if (sprite.imageId < 0 || size_t(sprite.imageId) >= data.sheetImages.size())
        return ZVTool::Format("sprite {0} of frame {1} names image {2}, but there are {3}", slot, frame,
                              sprite.imageId, data.sheetImages.size());
    if (!finite) return ZVTool::Format("sprite {0} of frame {1} holds a value that is not a finite number", slot, frame);
    return std::nullopt;
}

/// Where frame drawing puts each sprite: the precomputed arrays of every distinct pose, grown a
/// pose at a time, and each image's list of uses (images of one name share their name's list,
/// so its uses stay in pose and slot order).
class AnimWriter {
public:
    AnimWriter(MovraData& data, size_t frameCount, float centreX, float centreY) : data_(data), anim_(data.movraAnim) {
        anim_.maxFrames = int(frameCount);
        anim_.maxSprites = data.maxSprites;
        anim_.sceneWidth = data.sceneWidth;
        anim_.sceneHeight = data.sceneHeight;
        anim_.poseOfFrame.reserve(frameCount);
        // Whole halves, as the format's makers computed them.
        const int hw = data.sceneWidth / 2, hh = data.sceneHeight / 2;
        data.centerCoordOffset = {-float(hw) * (centreX + 1), float(hh) * (1 - centreY), 0};
        usesOfImage_.reserve(data.sheetImages.size());
        // A map's entries stay where they are as others are added.
        for (const MovraSheet& image : data.sheetImages) usesOfImage_.push_back(&data.spriteLocationListBySpriteName[image.name]);
    }

    /// Starts a pose of empty slots; its index.
    uint32_t AddPose() {
        const size_t slots = size_t(data_.maxSprites);
        const uint32_t pose = uint32_t(anim_.PoseCount());
        anim_.spriteTransforms.resize(anim_.spriteTransforms.size() + slots * 4, engine::Vec3{});
        anim_.spriteColors.resize(anim_.spriteColors.size() + slots, engine::Color::Clear());
        anim_.spriteImageIDs.resize(anim_.spriteImageIDs.size() + slots, -1);
        return pose;
    }

    void Put(uint32_t pose, int slot, const SpriteRecord& s) {
        const size_t at = size_t(pose) * size_t(data_.maxSprites) + size_t(slot);
        for (size_t c = 0; c < 4; ++c) {
            const engine::Vec3 u = kUnitQuad[c];
            anim_.spriteTransforms[at * 4 + c] =
                engine::Vec3{s.scaleX * u.x + s.skewY * u.y + s.posX, s.skewX * u.x + s.scaleY * u.y + s.posY,
                             u.z + 0.001f * s.posZ} +
                data_.centerCoordOffset;
        }
        anim_.spriteColors[at] = {s.r, s.g, s.b, s.a};
        anim_.spriteImageIDs[at] = s.imageId;
        usesOfImage_[size_t(s.imageId)]->emplace_back(int(pose), slot);
    }

    void ShowPose(uint32_t pose) { anim_.poseOfFrame.push_back(pose); }

    /// Gives back the room the growth left over.
    void Finish() {
        anim_.spriteTransforms.shrink_to_fit();
        anim_.spriteColors.shrink_to_fit();
        anim_.spriteImageIDs.shrink_to_fit();
    }

private:
    static constexpr std::array<engine::Vec3, 4> kUnitQuad = {
        engine::Vec3{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    MovraData& data_;
    MovraAnim& anim_;
    std::vector<std::vector<std::pair<int, int>>*> usesOfImage_;
};

/// Reads the frames into their precomputed poses and the name index; the reason when the file
/// breaks the format. A frame whose sprite records are the bytes of an earlier frame's shows
/// that frame's pose: the same records give the same vertices, colours and images.
std::optional<std::string> ReadFramesFromBytes(MovraSource& in, MovraData& data, float centreX, float centreY) {
    std::optional<int32_t> count = TakeInt32(in);
    if (!count) return "the file ends before its frame count";
    // Every frame holds at least its sprite count.
    if (*count < 0 || uint64_t(*count) * 4 > in.Remaining())
        return ZVTool::Format("it claims {0} frames, more than its {1} remaining bytes hold", *count, in.Remaining());
    if (int64_t(*count) * data.maxSprites > MovraData::kMaxSlots)
        return ZVTool::Format("{0} frames of {1} sprites are more than the {2} sprite slots allowed", *count,
                              data.maxSprites, MovraData::kMaxSlots);
    AnimWriter anim(data, size_t(*count), centreX, centreY);
    // Each distinct frame's records (copies: the source's bytes last until its next piece) and its pose.
    std::deque<std::string> distinct;
    struct RecordsHash {
        size_t operator()(std::string_view records) const {
            return size_t(engine::ByteHash({reinterpret_cast<const uint8_t*>(records.data()), records.size()}));
        }
    };
    std::unordered_map<std::string_view, uint32_t, RecordsHash> poses;
    SpriteRecord sprite;
    for (int f = 0; f < *count; ++f) {
        std::optional<int32_t> sprites = TakeInt32(in);
        if (!sprites) return ZVTool::Format("the file ends before frame {0}", f);
        if (*sprites < 0 || *sprites > data.maxSprites)
            return ZVTool::Format("frame {0} has {1} sprites, outside its 0 to {2} slots", f, *sprites, data.maxSprites);
        std::optional<std::span<const uint8_t>> records = in.Take(size_t(*sprites) * MovraData::kSpriteRecordSize);
        if (!records) return ZVTool::Format("the file ends inside frame {0}", f);
        const std::string_view key(reinterpret_cast<const char*>(records->data()), records->size());
        auto known = poses.find(key);
        if (known == poses.end()) {
            const uint32_t pose = anim.AddPose();
            for (int k = 0; k < *sprites; ++k) {
                if (auto reason = ReadSprite(records->data() + size_t(k) * MovraData::kSpriteRecordSize, data, f, k, sprite))
                    return reason;
                anim.Put(pose, k, sprite);
            }
            known = poses.emplace(distinct.emplace_back(key), pose).first;
        }
        anim.ShowPose(known->second);
    }
    anim.Finish();
    return std::nullopt;
}

}  // namespace

SpriteVertices SheetImageUV(const MovraSheet& image, int sheetWidth, int sheetHeight) {
    const float w = float(sheetWidth), h = float(sheetHeight);
    const float u0 = image.x / w, u1 = (image.x + image.width) / w;
    const float vTop = (h - image.y) / h, vBottom = (h - image.y - image.height) / h;
    if (image.r) return {{u1, vTop}, {u1, vBottom}, {u0, vBottom}, {u0, vTop}};
    return {{u0, vTop}, {u1, vTop}, {u1, vBottom}, {u0, vBottom}};
}

engine::Result<MovraData> MovraData::Parse(std::span<const uint8_t> bytes, float centreX, float centreY) {
    MovraSpanSource source(bytes);
    return Parse(source, centreX, centreY);
}

engine::Result<MovraData> MovraData::Parse(MovraSource& in, float centreX, float centreY) {
    std::optional<std::span<const uint8_t>> headerBytes = in.Take(20);
    if (!headerBytes) return Fail::Fail(ZVTool::Format("the file ends inside its header ({0} bytes)", in.Size()));
    std::array<int32_t, 5> header{};
    for (size_t i = 0; i < header.size(); ++i) header[i] = engine::ByteReader::Int32At(headerBytes->data() + 4 * i);
    MovraData data;
    data.maxSprites = header[0];
    if (data.maxSprites < 0 || data.maxSprites > kMaxSprites)
        return Fail::Fail(ZVTool::Format("{0} sprites a frame is outside 0 to {1}", data.maxSprites, kMaxSprites));
    data.sheetWidth = SheetSize(header[1], "Sheet width is invalid: {0}");
    data.sheetHeight = SheetSize(header[2], "Sheet height is invalid: {0}");
    data.sceneWidth = header[3];
    data.sceneHeight = header[4];
    if (auto reason = ReadSheetImagesFromBytes(in, data)) return Fail::Fail(*reason);
    if (auto reason = ReadFramesFromBytes(in, data, centreX, centreY)) return Fail::Fail(*reason);

    data.spriteImageUV.reserve(data.sheetImages.size());
    for (const MovraSheet& image : data.sheetImages)
        data.spriteImageUV.push_back(SheetImageUV(image, data.sheetWidth, data.sheetHeight));
    return data;
}
