#include "src/battle/presentation/MovraData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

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

/// The sprite records as read, all frames in one list: frame f's are [starts[f], starts[f + 1]).
struct Records {
    std::vector<SpriteRecord> sprites;
    std::vector<size_t> starts;

    std::span<const SpriteRecord> Frame(size_t f) const {
        return std::span<const SpriteRecord>(sprites).subspan(starts[f], starts[f + 1] - starts[f]);
    }
    size_t FrameCount() const { return starts.size() - 1; }
};

/// The header's sheet size: below 1 is logged and becomes 1, so coordinates never divide by 0.
int SheetSize(int value, const char* warning) {
    if (value >= 1) return value;
    ZVDebug::LogWarning(ZVTool::Format(warning, value));
    return 1;
}

/// Reads the image list; the reason on failure.
std::optional<std::string> ReadSheetImagesFromBytes(engine::ByteReader& in, MovraData& data) {
    std::optional<int32_t> count = in.ReadInt32();
    if (!count) return "the file ends before its image count";
    if (*count < 0 || uint64_t(*count) * MovraData::kImageRecordSize > in.Remaining())
        return ZVTool::Format("it claims {0} images, more than its {1} remaining bytes hold", *count, in.Remaining());
    data.sheetImages.resize(size_t(*count));
    for (MovraSheet& image : data.sheetImages) {
        // The count was checked against the bytes left, so every read below succeeds.
        image.imageId = *in.ReadInt32();
        image.name = *in.ReadString(MovraData::kNameSize);
        image.r = *in.ReadByte() != 0;
        image.x = float(*in.ReadInt32());
        image.y = float(*in.ReadInt32());
        image.width = float(*in.ReadInt32());
        image.height = float(*in.ReadInt32());
    }
    return std::nullopt;
}

/// Reads one sprite record whose bytes are known to be there; the reason when it breaks the format.
std::optional<std::string> ReadSprite(engine::ByteReader& in, const MovraData& data, int frame, int slot,
                                      SpriteRecord& sprite) {
    sprite.imageId = *in.ReadInt32();
    std::array<float*, 11> fields = {&sprite.r,     &sprite.g,     &sprite.b,    &sprite.a,
                                     &sprite.scaleX, &sprite.scaleY, &sprite.skewX, &sprite.skewY,
                                     &sprite.posX,  &sprite.posY,  &sprite.posZ};
    for (float* field : fields) *field = *in.ReadFloat();
    if (sprite.imageId < 0 || size_t(sprite.imageId) >= data.sheetImages.size())
        return ZVTool::Format("sprite {0} of frame {1} names image {2}, but there are {3}", slot, frame,
                              sprite.imageId, data.sheetImages.size());
    for (float* field : fields)
        if (!std::isfinite(*field))
            return ZVTool::Format("sprite {0} of frame {1} holds a value that is not a finite number", slot, frame);
    return std::nullopt;
}

std::optional<std::string> ReadFramesFromBytes(engine::ByteReader& in, const MovraData& data, Records& records) {
    std::optional<int32_t> count = in.ReadInt32();
    if (!count) return "the file ends before its frame count";
    // Every frame holds at least its sprite count.
    if (*count < 0 || uint64_t(*count) * 4 > in.Remaining())
        return ZVTool::Format("it claims {0} frames, more than its {1} remaining bytes hold", *count, in.Remaining());
    if (int64_t(*count) * data.maxSprites > MovraData::kMaxSlots)
        return ZVTool::Format("{0} frames of {1} sprites are more than the {2} sprite slots allowed", *count,
                              data.maxSprites, MovraData::kMaxSlots);
    // The bytes left bound the sprites, as the slots do.
    records.sprites.reserve(std::min(size_t(*count) * size_t(data.maxSprites), in.Remaining() / MovraData::kSpriteRecordSize));
    records.starts.reserve(size_t(*count) + 1);
    records.starts.push_back(0);
    for (int f = 0; f < *count; ++f) {
        std::optional<int32_t> sprites = in.ReadInt32();
        if (!sprites) return ZVTool::Format("the file ends before frame {0}", f);
        if (*sprites < 0 || *sprites > data.maxSprites)
            return ZVTool::Format("frame {0} has {1} sprites, outside its 0 to {2} slots", f, *sprites, data.maxSprites);
        if (uint64_t(*sprites) * MovraData::kSpriteRecordSize > in.Remaining())
            return ZVTool::Format("the file ends inside frame {0}", f);
        for (int k = 0; k < *sprites; ++k)
            if (auto reason = ReadSprite(in, data, f, k, records.sprites.emplace_back())) return reason;
        records.starts.push_back(records.sprites.size());
    }
    return std::nullopt;
}

void PopulateAnimData(MovraData& data, const Records& records, float centreX, float centreY) {
    MovraAnim& anim = data.movraAnim;
    const size_t frameCount = records.FrameCount(), slots = size_t(data.maxSprites);
    anim.maxFrames = int(frameCount);
    anim.maxSprites = data.maxSprites;
    anim.sceneWidth = data.sceneWidth;
    anim.sceneHeight = data.sceneHeight;
    anim.spriteTransforms.assign(frameCount * slots * 4, engine::Vec3{});
    anim.spriteColors.assign(frameCount * slots, engine::Color::Clear());
    anim.spriteImageIDs.assign(frameCount * slots, -1);

    const std::array<engine::Vec3, 4> unitQuad = {engine::Vec3{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    // Whole halves, as the format's makers computed them.
    const int hw = data.sceneWidth / 2, hh = data.sceneHeight / 2;
    data.centerCoordOffset = {-float(hw) * (centreX + 1), float(hh) * (1 - centreY), 0};

    for (size_t f = 0; f < frameCount; ++f) {
        const std::span<const SpriteRecord> sprites = records.Frame(f);
        for (size_t k = 0; k < sprites.size(); ++k) {
            const SpriteRecord& s = sprites[k];
            const size_t slot = f * slots + k;
            for (size_t c = 0; c < 4; ++c) {
                const engine::Vec3 u = unitQuad[c];
                anim.spriteTransforms[slot * 4 + c] =
                    engine::Vec3{s.scaleX * u.x + s.skewY * u.y + s.posX, s.skewX * u.x + s.scaleY * u.y + s.posY,
                                 u.z + 0.001f * s.posZ} +
                    data.centerCoordOffset;
            }
            anim.spriteColors[slot] = {s.r, s.g, s.b, s.a};
            anim.spriteImageIDs[slot] = s.imageId;
        }
    }
}

void PopulateSpriteLocationListBySpriteName(MovraData& data, const Records& records) {
    for (const MovraSheet& image : data.sheetImages) data.spriteLocationListBySpriteName.try_emplace(image.name);
    for (size_t f = 0; f < records.FrameCount(); ++f) {
        const std::span<const SpriteRecord> sprites = records.Frame(f);
        for (size_t k = 0; k < sprites.size(); ++k)
            data.spriteLocationListBySpriteName[data.sheetImages[size_t(sprites[k].imageId)].name].emplace_back(int(f), int(k));
    }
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
    engine::ByteReader in(bytes);
    std::array<int32_t, 5> header{};
    for (int32_t& field : header) {
        std::optional<int32_t> value = in.ReadInt32();
        if (!value) return Fail::Fail(ZVTool::Format("the file ends inside its header ({0} bytes)", bytes.size()));
        field = *value;
    }
    MovraData data;
    data.maxSprites = header[0];
    if (data.maxSprites < 0 || data.maxSprites > kMaxSprites)
        return Fail::Fail(ZVTool::Format("{0} sprites a frame is outside 0 to {1}", data.maxSprites, kMaxSprites));
    data.sheetWidth = SheetSize(header[1], "Sheet width is invalid: {0}");
    data.sheetHeight = SheetSize(header[2], "Sheet height is invalid: {0}");
    data.sceneWidth = header[3];
    data.sceneHeight = header[4];
    if (auto reason = ReadSheetImagesFromBytes(in, data)) return Fail::Fail(*reason);
    Records records;
    if (auto reason = ReadFramesFromBytes(in, data, records)) return Fail::Fail(*reason);

    data.spriteImageUV.reserve(data.sheetImages.size());
    for (const MovraSheet& image : data.sheetImages)
        data.spriteImageUV.push_back(SheetImageUV(image, data.sheetWidth, data.sheetHeight));
    // Everything drawing needs is precomputed; the records go with this call.
    PopulateAnimData(data, records, centreX, centreY);
    PopulateSpriteLocationListBySpriteName(data, records);
    return data;
}
