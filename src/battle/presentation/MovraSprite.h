#pragma once
// The player of a character's cut-out animation (over Movra, which loads and draws the file):
// a flags text file cuts the file's frame sequence into named animations (name, start frame,
// length per line), and the player works through a queue of them one frame at a time at a
// fixed rate, raising start and complete events, and fades a fill colour over the whole
// character and the colours of named sheet images.
//
// A character whose animation file is missing or refused still plays: its timing comes from
// the flags file, or from a placeholder set of animations its view gives it
// (InitializePlaceholder), and it shows the placeholder picture on its own object (a
// SpriteRenderer there, if any) tinted by the fill colour.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "src/battle/presentation/Movra.h"
#include "src/foundation/ZVEnum.h"

namespace engine {
class SpriteRenderer;
}

class MovraSprite : public Movra {
public:
    ZV_NESTED_ENUM(PlayType, int, Loop = 0, PlayOnce = 1, SingleFrame = 2);

    /// One named animation: frames StartFrame .. EndFrame().
    struct AnimationFrames {
        int StartFrame = 0;
        int AnimationLength = 0;
        int EndFrame() const { return StartFrame + AnimationLength - 1; }
    };

    /// One entry of the play queue. A Loop plays once and then repeats up to MaxLoopCount more
    /// times (below 1: forever); CompleteOnInterrupt also runs OnComplete when it is cleared away.
    struct PlayableAnimation {
        std::string Name;
        PlayType playType = PlayType::Loop;
        int FrameOffset = 0;
        int MaxLoopCount = -1;
        bool CompleteOnInterrupt = false;
        std::function<void()> OnComplete;
        float AnimationSpeed = 1;
    };

    using AnimationMap = std::map<std::string, AnimationFrames, std::less<>>;

    /// Seconds per frame at speed 1.
    float frameRateSeconds = 1.0f / 30;

    /// Start and completion notices with the animation's name; the event notice is raised by
    /// nothing yet and only forwarded.
    engine::Event<const std::string&> AnimationStartDelegate;
    engine::Event<const std::string&> AnimationCompleteDelegate;
    engine::Event<const std::string&> AnimationEventDelegate;

    /// Once per player: stores the paths, loads the animation file and sheet (Movra::InitMovra)
    /// and parses the flags file (shared by path for the run; a missing one gives the single
    /// animation "None", every frame but the first), then draws frame 0. When the animation
    /// file does not load and there is no flags file either, nothing could be played: false,
    /// and the player stays uninitialized for InitializePlaceholder. Later calls do nothing
    /// and answer true.
    bool Initialize(std::string_view bytesFilepath, std::string_view textureFilepath,
                    std::string_view animationFlagsFilepath);
    /// Once per player, for a character without art: `animations` (name, frame count) laid end
    /// to end from frame 1. Later calls, and Initialize after it, do nothing.
    void InitializePlaceholder(const std::vector<std::pair<std::string, int>>& animations);
    bool IsInitialized() const { return initialized; }

    /// Replaces everything queued with `animationFlag` and plays. An unknown name logs
    /// "<name> flag name does not exist in this animation.", runs `onComplete` at once and
    /// leaves the queue as it was.
    void PlayAnimation(std::string_view animationFlag, PlayType playType, int frameOffset = 0, int maxLoopCount = -1,
                       bool completeOnInterrupt = false, float animationSpeed = 1,
                       std::function<void()> onComplete = {});
    /// Appends `animationFlag` to the queue and plays; an unknown name as in PlayAnimation.
    void QueueAnimation(std::string_view animationFlag, PlayType playType, int frameOffset = 0, int maxLoopCount = -1,
                        bool completeOnInterrupt = false, float animationSpeed = 1,
                        std::function<void()> onComplete = {});
    void Play() { isPlaying = true; }
    void Stop() { isPlaying = false; }
    /// Drops the current and queued animations, running the OnComplete of each that completes
    /// on interrupt; a current one that has finished completed then and is not called again.
    /// Raises no events.
    void ClearAnimationQueue();
    void SetFrameRate(int frameRate) { frameRateSeconds = 1.0f / float(frameRate); }
    float FrameRateSeconds() const { return frameRateSeconds; }

    const AnimationFrames* GetAnimation(std::string_view name) const;
    bool HasAnimationFlag(std::string_view name) const { return GetAnimation(name) != nullptr; }
    /// frameRateSeconds x length / animationSpeed; 0 for an unknown name.
    float GetAnimationTime(std::string_view animEnumString, float animationSpeed) const;
    /// The current animation's name while playing; empty when stopped or when none is current.
    std::optional<std::string> CurrentAnimationName() const;
    bool IsAnimationPlaying(std::string_view animationName) const;
    /// The animation played last; it stays set after it ends, until the queue is cleared.
    const std::optional<PlayableAnimation>& CurrentAnimation() const { return currentAnimation; }
    bool QueuedAnimationsAvailable() const { return !animationQueue.empty(); }
    bool IsPlaying() const { return isPlaying; }

    /// A multiplicative tint of every sheet image.
    void SetSpriteColor(engine::Color newColor);
    /// Fades the fill colour from `startColor` to `endColor` over `duration` after `delay`,
    /// stopping the fill fade started before; `onComplete` at the end.
    void FadeFillColor(engine::Color startColor, engine::Color endColor, float duration, float delay,
                       bool isColorAdditive, std::function<void()> onComplete = {});
    /// Fades the images whose lower-cased names contain a match of `regex` (lower-cased),
    /// replacing a running fade of the same expression.
    void FadeSpriteColors(std::string_view regex, engine::Color startColor, engine::Color endColor, float duration,
                          float delay, bool isColorAdditive);
    void StopAllColorChanges();

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateAnimationQueue(bool clearQueue, std::string_view animationFlag, PlayType playType, int frameOffset,
                              int maxLoopCount, bool completeOnInterrupt, float animationSpeed,
                              std::function<void()> onComplete);
    void ParseAnimationFlags(std::string_view filePath);
    /// Makes `animation` current from its first frame plus its offset, with no repeats done.
    void Restart(PlayableAnimation animation);
    /// Frames of the current animation; null when none is current or its name has no frames.
    const AnimationFrames* CurrentFrames() const;
    void RenderFrame();
    engine::Routine FillFade(engine::Color startColor, engine::Color endColor, float duration, float delay,
                             bool isColorAdditive, std::function<void()> onComplete);
    engine::Routine SpriteFade(std::string regex, engine::Color startColor, engine::Color endColor, float duration,
                               float delay, bool isColorAdditive);

    struct ParsedFlagFiles;

    std::string BytesFilepath, TextureFilepath, AnimationFlagsFilepath;
    bool initialized = false;
    bool isPlaying = false;
    std::optional<PlayableAnimation> currentAnimation;
    // Of currentAnimation, looked up once at its start; null once it has finished, so a finished
    // animation stays current but never plays or completes again.
    const AnimationFrames* currentFrames = nullptr;
    // Shared by every player of one flags file; fixed once the player is initialized.
    std::shared_ptr<const AnimationMap> animationDict = std::make_shared<const AnimationMap>();
    std::vector<PlayableAnimation> animationQueue;  // first in, first out
    int loopCount = 0;
    int lastEncounteredFrame = 0;
    float frameTimeLeft = 0;
    std::optional<engine::RoutineHandle> co;
    std::map<std::string, engine::RoutineHandle, std::less<>> iCo;
    // The placeholder picture, drawn while no animation file is loaded: its renderer and the colour it had when first seen, which the
    // fill colour is applied to.
    engine::Handle<engine::SpriteRenderer> pictureRenderer;
    engine::Color pictureBaseColour;
};
