#pragma once
// The visible half of a battle character: makes the character's animation player as a child
// object named "MovraSprite", names its animations by an enumeration, and plays, queues,
// stops, flashes and fades it in those terms. Heroes and enemies derive their views from it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "src/battle/presentation/MovraSprite.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVEnum.h"

class BaseCharacterView : public engine::Component {
public:
    using PlayType = MovraSprite::PlayType;

    /// Starts, completions and event notices of the player whose names are values of
    /// AnimEnumType (letter case ignored); other names are not forwarded.
    engine::Event<int64_t> AnimationStartDelegate;
    engine::Event<int64_t> AnimationCompleteDelegate;
    engine::Event<int64_t> AnimationEventDelegate;

    /// The player made by Init; null before it (and for views that never made one).
    MovraSprite* Sprite() const { return sprite_.Get(); }
    const EnumTable* AnimEnumType() const { return animEnumType_; }
    /// The animation started last, as a value of AnimEnumType.
    std::optional<int64_t> CurrentAnimEnum() const { return currentAnimEnum_; }

    /// Resource paths, formatted with {0} = animation id or base type and {1} = skin.
    virtual std::string AnimationPath() const = 0;
    virtual std::string FlagsPath() const = 0;
    virtual std::string SheetPath() const = 0;

    /// Builds the player under a new child "MovraSprite" at local scale `spriteScale` and
    /// initialises it from the formatted paths. Without the animation file, a player whose
    /// flags file is missing too gets the placeholder set: every name of `animationEnumType`
    /// but "None", with the placeholder lengths (PlaceholderFrames).
    MovraSprite* Init(const EnumTable& animationEnumType, float spriteScale, std::string_view arg0,
                      std::string_view arg1);

    /// Sprite().PlayAnimation / QueueAnimation by name; nothing without a player, except that
    /// `onComplete` runs at once (nothing will ever play it).
    virtual void PlayAnimation(std::string_view animation, PlayType type, int frameOffset = 0, int maxLoopCount = -1,
                               bool completeOnInterrupt = false, float animationSpeed = 1,
                               std::function<void()> onComplete = {});
    virtual void QueueAnimation(std::string_view animation, PlayType type, int frameOffset = 0,
                                int maxLoopCount = -1, bool completeOnInterrupt = false, float animationSpeed = 1,
                                std::function<void()> onComplete = {});
    template <ZVEnumType E>
    void PlayAnimation(E animation, PlayType type, int frameOffset = 0, int maxLoopCount = -1,
                       bool completeOnInterrupt = false, float animationSpeed = 1,
                       std::function<void()> onComplete = {}) {
        PlayAnimation(std::string_view(ZVTool::GetEnumString(animation)), type, frameOffset, maxLoopCount,
                      completeOnInterrupt, animationSpeed, std::move(onComplete));
    }
    template <ZVEnumType E>
    void QueueAnimation(E animation, PlayType type, int frameOffset = 0, int maxLoopCount = -1,
                        bool completeOnInterrupt = false, float animationSpeed = 1,
                        std::function<void()> onComplete = {}) {
        QueueAnimation(std::string_view(ZVTool::GetEnumString(animation)), type, frameOffset, maxLoopCount,
                       completeOnInterrupt, animationSpeed, std::move(onComplete));
    }
    /// Clears the queue, then stops the player.
    virtual void StopAnimation();
    /// A flash of `color` that fades back to no tint: (0, 0, 0, 1) additive, (1, 1, 1, 1) not.
    virtual void FlashColour(engine::Color color, float duration, float delay, bool isColourAdditive,
                             std::function<void()> onComplete = {});
    /// From no tint to `color`. Like Fade and FadeSprite, only while the player is active in
    /// the hierarchy; otherwise nothing happens and `onComplete` is not called.
    virtual void FadeTo(engine::Color color, float duration, float delay, bool isAdditive,
                        std::function<void()> onComplete = {});
    virtual void Fade(engine::Color startColor, engine::Color endColor, float duration, float delay, bool isAdditive,
                      std::function<void()> onComplete = {});
    virtual void FadeSprite(std::string_view spriteName, engine::Color startColor, engine::Color endColor,
                            float duration, float delay, bool isAdditive);

    /// Frames per placeholder animation by name (names not listed get the default length).
    static int PlaceholderFrames(std::string_view animationName);

private:
    bool CanFade() const;

    engine::Handle<MovraSprite> sprite_;
    const EnumTable* animEnumType_ = nullptr;
    std::optional<int64_t> currentAnimEnum_;
    std::vector<engine::Subscription> subscriptions_;  // the forwarders on the player's events
};
