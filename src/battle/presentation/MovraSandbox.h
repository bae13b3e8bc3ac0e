#pragma once
// A developer's bench for a Movra player: switches that each act once, on the next frame, and
// clear themselves: set the fill colour, tint one sheet image, play or queue an animation,
// clear the queue. Colours come as pairs, a multiplicative tint and an additive colour, the
// offset being tint + (additive - (1, 1, 1, 1)).

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/battle/presentation/MovraSprite.h"
#include "src/foundation/ZVEnum.h"

class MovraSandbox : public engine::Component {
public:
    ZV_NESTED_ENUM(PlayOrQueue, int, PlayAnimation = 0, QueueAnimation = 1);

    engine::Handle<MovraSprite> movraPlayer;

    bool setFillColor = false;
    engine::Color additiveColor{0, 0, 0, 0};
    engine::Color subtractiveColor{1, 1, 1, 1};

    bool setSpriteColorSwitch = false;
    /// A sheet image's name as the file holds it; a shorter one is read as padded with the
    /// file's trailing zero characters.
    std::string spriteName;
    engine::Color spriteAdditiveColor{0, 0, 0, 0};
    engine::Color spriteSubtractiveColor{0, 0, 0, 0};

    bool setAnimationSwitch = false;
    std::string animName;
    PlayOrQueue playOrQueueAnimation = PlayOrQueue::PlayAnimation;
    MovraSprite::PlayType playType = MovraSprite::PlayType::Loop;
    int frameOffset = 0;
    int maxLoopCount = -1;

    bool clearAnimationQueue = false;

    /// The offset of a pair: subtractive + (additive - (1, 1, 1, 1)).
    static engine::Color PairOffset(engine::Color subtractive, engine::Color additive);

protected:
    void Awake() override;
    void Update() override;
};
