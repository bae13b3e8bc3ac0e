#pragma once
// The drivers of an animated chest. Every chest plays one shared clip of 160 frames whose
// ranges are its moves (a locked or unlocked chest entering, resting, opening);
// ChestAnimationScript plays one range on demand, calls its caller back halfway and at the
// end, and then holds the frame after the range. The clip's points are animation events added
// at run time by the first chest that sets itself up (the clip is shared, so later chests find
// them there). ChestAnimationController relays the clip's three moments (entered, opening,
// open) as events and starts or stops its particle effects with them.
//
// Our chests are flat pictures: the clip is a playhead on the game clock, and every frame it
// reaches is handed to OnFrame, where the chest's view poses its picture for that frame.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/ZVEnum.h"

namespace engine {
class ParticleSystem;
}

ZV_ENUM(ChestAnimationFlags, int, LockedIdle, UnlockedIdle, LockedEnterStart, LockedEnterEnd, LockedOpenStart,
        LockedOpenEnd, UnlockedEnterStart, UnlockedEnterEnd, UnlockedOpenStart, UnlockedOpenEnd)

/// The chest's one clip: its length, its frame rate and the events added to it.
struct ChestAnimationClip {
    struct AnimationEvent {
        float time = 0;
        std::string functionName;
        std::string stringParameter;
    };
    float length = 159.0f / 60;
    float frameRate = 60;
    std::vector<AnimationEvent> events;
};

class ChestAnimationScript : public engine::Component {
public:
    /// One range of the clip.
    struct ChestAnimation {
        ChestAnimationFlags AnimFlag = ChestAnimationFlags::LockedIdle;
        int StartFrame = 0;
        int FrameLength = 0;
        ChestAnimation() = default;
        ChestAnimation(ChestAnimationFlags flag, int startFrame, int frameLength)
            : AnimFlag(flag), StartFrame(startFrame), FrameLength(frameLength) {}
    };

    static constexpr const char* ANIMATION_NAME = "Take 001";
    static constexpr const char* kEndCallbackName = "PlayAnimationEndCallback";
    /// The default ranges, in frames of the clip.
    static std::vector<ChestAnimation> DefaultAnimations();

    /// The clip every chest shares (set by the template before the first play).
    std::shared_ptr<ChestAnimationClip> clip;
    float Speed = 1;
    int totalCallbacks = 2;
    std::vector<ChestAnimation> chestAnimations = DefaultAnimations();

    /// Each frame the playhead shows, as it shows it.
    engine::Event<int> OnFrame;

    /// Plays the flag's range and keeps the callbacks (replacing an earlier range's); a flag
    /// without a range does nothing. Either callback may be empty.
    void PlayAnimation(ChestAnimationFlags animFlag, std::function<void()> onMidCallback,
                       std::function<void()> onEndCallback);
    /// The receiver of the clip's points, "Flag,i": the last point ends the range, the others
    /// are its middle; a point of another range does nothing.
    void PlayAnimationEndCallback(std::string_view val);

    float GetAnimationTime(int frame) const;
    /// Rounded to the nearest frame, halves to even.
    int GetAnimationFrame(float time) const;

    float TotalAnimationFrames() const { return totalAnimationFrames; }
    float TotalAnimationTime() const { return totalAnimationTime; }
    bool IsPlaying() const { return animatorEnabled && animatorSpeed > 0; }
    int CurrentFrame() const { return GetAnimationFrame(playTime); }
    const ChestAnimation* CurrentPlayingAnimation() const { return hasCurrent ? &currentPlayingAnimation : nullptr; }

protected:
    void Awake() override;
    void Update() override;

private:
    void SetUp();
    void PlayFrom(float time);
    void Dispatch(const ChestAnimationClip::AnimationEvent& event);

    std::map<ChestAnimationFlags, ChestAnimation> animations;
    ChestAnimation currentPlayingAnimation;
    bool hasCurrent = false;
    std::function<void()> onMidCallback, onEndCallback;
    float totalAnimationFrames = 0, totalAnimationTime = 0;
    bool isInit = false;
    bool animatorEnabled = false;
    float animatorSpeed = 0;
    float playTime = 0;
    bool startsHere = false;
    int plays = 0;  // counts the plays, so a callback that starts another stops the events of this one
};

/// On the chest the reward screen opens: the clip's moments as events and particle effects.
class ChestAnimationController : public engine::Component {
public:
    engine::Handle<engine::ParticleSystem> chestOpenPS;    ///< optional
    engine::Handle<engine::ParticleSystem> chestGatherPS;  ///< optional

    engine::Event<> ChestEnterDelegate;
    engine::Event<> ChestOpeningDelegate;
    engine::Event<> ChestOpenDelegate;

    void ChestEnterEvent();
    /// Starts gathering and says the chest starts opening.
    void ChestOpeningEvent();
    /// Bursts open, stops gathering and says the chest is open.
    void ChestOpenEvent();
};
