/*
 * Turns switch fields into one-off calls on a linked MovraSprite. Update takes each raised switch,
 * lowers it and passes on the fields beside it. Colours go through PairOffset first, and a typed
 * image name through ImageNamed.
 */
#include "src/battle/presentation/MovraSandbox.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr size_t kImageNameLength = 25;  // as the animation file stores every image name

/// The loaded file's name for `typed`: itself, or itself padded with zero characters; none
/// when the file holds neither.
std::optional<std::string> ImageNamed(const MovraSprite& player, const std::string& typed) {
    const std::vector<std::string> names = player.SpriteNames();
    std::string padded = typed;
    // String equality counts trailing zeros, so a typed "head" equals a stored 25-byte name only
    // after gaining 21 of them.
    if (padded.size() < kImageNameLength) padded.resize(kImageNameLength, '\0');
    for (const std::string& candidate : {typed, padded})
        if (std::find(names.begin(), names.end(), candidate) != names.end()) return candidate;
    return std::nullopt;
}

}  // namespace

// Per channel, 1 and 0 give no offset, while 0.25 and 0.5 give -0.25; nothing is clamped.
engine::Color MovraSandbox::PairOffset(engine::Color subtractive, engine::Color additive) {
    return {subtractive.r + additive.r - 1, subtractive.g + additive.g - 1, subtractive.b + additive.b - 1,
            subtractive.a + additive.a - 1};
}

// Drops colour requests raised earlier; the animation switches keep their values for the first
// Update.
void MovraSandbox::Awake() {
    setFillColor = false;
    setSpriteColorSwitch = false;
}

void MovraSandbox::Update() {
    MovraSprite* player = movraPlayer.Get();
    // Returning before any exchange leaves raised switches pending until there is a player.
    if (!player) return;
    if (std::exchange(setFillColor, false)) player->SetAnimationFillColour(PairOffset(subtractiveColor, additiveColor), true);
    if (std::exchange(setSpriteColorSwitch, false)) {
        if (std::optional<std::string> name = ImageNamed(*player, spriteName))
            player->PopulateIndividualSpriteColorOffset(*name, PairOffset(spriteSubtractiveColor, spriteAdditiveColor),
                                                        false);
        else
            engine::Log::Error("No sheet image " + spriteName + " in this animation.", gameObject().Name());
    }
    if (std::exchange(setAnimationSwitch, false)) {
        if (playOrQueueAnimation == PlayOrQueue::QueueAnimation)
            player->QueueAnimation(animName, playType, frameOffset, maxLoopCount, false, 1);
        else
            player->PlayAnimation(animName, playType, frameOffset, maxLoopCount, false, 1);
    }
    // Comes last, so with both switches raised the clear follows the play or queue call.
    if (std::exchange(clearAnimationQueue, false)) player->ClearAnimationQueue();
}
