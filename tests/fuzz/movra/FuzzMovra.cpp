// The reader of the binary animation files (MovraData::Parse). A file it accepts must keep
// the promises drawing relies on without checking again: every precomputed array has a full
// set of slots per frame, no frame has more sprites than slots, every sprite names an image
// of the file, and every use of an image is in the name index.

#include <cstdint>

#include "src/battle/presentation/MovraData.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

void CheckAccepted(const MovraData& data) {
    using fuzzsupport::Promise;
    const MovraAnim& anim = data.movraAnim;
    const size_t frames = size_t(data.FrameCount()), vertices = size_t(data.maxSprites) * 4;
    Promise(data.maxSprites >= 0 && data.maxSprites <= MovraData::kMaxSprites, "the slots of a frame are bounded");
    Promise(int64_t(frames) * data.maxSprites <= MovraData::kMaxSlots, "the slots of all frames are bounded");
    Promise(data.sheetWidth >= 1 && data.sheetHeight >= 1, "the sheet is at least one pixel");
    const size_t poses = anim.PoseCount();
    Promise(anim.maxFrames == data.FrameCount() && anim.maxSprites == data.maxSprites &&
                anim.poseOfFrame.size() == frames && poses <= frames &&
                anim.spriteTransforms.size() == poses * vertices &&
                anim.spriteColors.size() == poses * size_t(data.maxSprites) &&
                anim.spriteImageIDs.size() == poses * size_t(data.maxSprites),
            "every pose is precomputed, with every slot, and every frame has one");
    Promise(data.spriteImageUV.size() == data.sheetImages.size(), "every image has its coordinates");
    size_t uses = 0;
    for (size_t frame = 0; frame < frames; ++frame) {
        Promise(data.maxSprites == 0 || anim.poseOfFrame[frame] < poses, "a frame names a pose there is");
        for (int image : anim.ImageIds(frame)) {
            Promise(image >= -1 && image < int(data.sheetImages.size()), "a slot names an image or none");
            if (image >= 0) ++uses;
        }
    }
    size_t indexed = 0;
    for (const auto& [name, locations] : data.spriteLocationListBySpriteName) {
        Promise(name.size() == MovraData::kNameSize, "an image name is 25 characters");
        indexed += locations.size();
    }
    Promise(indexed == uses, "the name index holds every use of an image");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Result<MovraData> parsed = MovraData::Parse(fuzzsupport::Bytes(data, size));
    if (parsed)
        CheckAccepted(parsed.Value());
    else
        fuzzsupport::Promise(!parsed.Error().empty(), "a refused file says why");
    return 0;
}
