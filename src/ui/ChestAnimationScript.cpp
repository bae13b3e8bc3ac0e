/*
 * Plays named frame ranges of one long clip and reports progress through callbacks. SetUp indexes
 * the ranges and adds marker events to the shared clip; PlayAnimation picks a range, and Update
 * advances the time and dispatches the events it passes. Markers return to
 * PlayAnimationEndCallback, which runs the mid or end callback, while the clip's other events go
 * to the ChestAnimationController on the same object. PlayFrom is the single place that jumps in
 * time, and its `plays` counter tells Update that a jump happened during a callback.
 */
#include "src/ui/ChestAnimationScript.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/foundation/DictionaryReaders.h"

namespace {

// In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where
// std::round would give 3 and 4.
int RoundHalfToEven(float value) { return int(std::nearbyint(value)); }

}  // namespace

std::vector<ChestAnimationScript::ChestAnimation> ChestAnimationScript::DefaultAnimations() {
    using F = ChestAnimationFlags;
    return {{F::LockedIdle, 39, 1},        {F::UnlockedIdle, 119, 1},     {F::LockedEnterStart, 0, 39},
            {F::LockedEnterEnd, 39, 1},    {F::LockedOpenStart, 40, 39},  {F::LockedOpenEnd, 79, 1},
            {F::UnlockedEnterStart, 80, 39}, {F::UnlockedEnterEnd, 119, 0}, {F::UnlockedOpenStart, 120, 39},
            {F::UnlockedOpenEnd, 159, 1}};
}

void ChestAnimationScript::Awake() {
    SetUp();
    animatorEnabled = false;  // a chest stands still until a range is played
}

void ChestAnimationScript::SetUp() {
    // Without a clip `isInit` stays false, so a later PlayAnimation tries again once a clip is
    // set.
    if (isInit || !clip) return;
    // try_emplace keeps the first entry when a flag is listed twice.
    for (const ChestAnimation& animation : chestAnimations) animations.try_emplace(animation.AnimFlag, animation);
    totalAnimationFrames = clip->length * clip->frameRate + 1;
    totalAnimationTime = clip->length;
    // The clip is every chest's: the first to set itself up adds the points. Its other events,
    // the controller's moments, are part of the clip itself.
    const bool hasPoints = std::any_of(clip->events.begin(), clip->events.end(),
                                       [](const auto& event) { return event.functionName == kEndCallbackName; });
    if (!hasPoints) {
        for (const auto& [flag, animation] : animations)
            for (int i = 0; i < totalCallbacks; ++i) {
                // The divisor shrinks as `i` grows, and for the last point it is 1. For
                // LockedOpenStart, which starts at 40 and has 39 frames, that point lands on 40 +
                // 38 = 78, just before LockedOpenEnd at 79. For a range of one frame the offset is
                // 0, so its points share the start frame.
                const int frame =
                    animation.StartFrame + RoundHalfToEven(float(animation.FrameLength - 1) / float(totalCallbacks - i));
                clip->events.push_back({GetAnimationTime(frame), kEndCallbackName,
                                        ZVTool::GetEnumString(flag) + "," + std::to_string(i)});
            }
        // Update walks the events in list order, so they must be sorted by time. The sort is
        // stable because points of a one-frame range have equal times and must keep their index
        // order, the end point last.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    isInit = true;
}

float ChestAnimationScript::GetAnimationTime(int frame) const {
    return totalAnimationFrames > 0 ? totalAnimationTime * float(frame) / totalAnimationFrames : 0;
}

int ChestAnimationScript::GetAnimationFrame(float time) const {
    return totalAnimationTime > 0 ? RoundHalfToEven(totalAnimationFrames * time / totalAnimationTime) : 0;
}

void ChestAnimationScript::PlayAnimation(ChestAnimationFlags animFlag, std::function<void()> onMid,
                                         std::function<void()> onEnd) {
    // Covers a play request that comes before Awake or before the clip was assigned.
    SetUp();
    const auto found = animations.find(animFlag);
    // An unknown flag leaves the current range running and discards the new callbacks uncalled.
    if (!isInit || found == animations.end()) return;
    animatorEnabled = true;
    currentPlayingAnimation = found->second;
    hasCurrent = true;
    // Needed on each play, because reaching the end of a range sets the speed to 0.
    animatorSpeed = Speed;
    onMidCallback = std::move(onMid);
    onEndCallback = std::move(onEnd);
    // Comes after the range and callbacks are stored, since PlayFrom invokes OnFrame at once and a
    // listener should meet the new state.
    PlayFrom(GetAnimationTime(found->second.StartFrame));
}

void ChestAnimationScript::PlayFrom(float time) {
    ++plays;
    startsHere = true;
    playTime = std::clamp(time, 0.0f, totalAnimationTime);
    OnFrame.Invoke(CurrentFrame());
}

void ChestAnimationScript::Update() {
    if (!IsPlaying() || !clip) return;
    const float from = playTime;
    // The first step of a range also passes the points on its first frame.
    const bool inclusive = startsHere;
    startsHere = false;
    playTime = std::min(totalAnimationTime, playTime + float(engine::Time::Current().DeltaTime()) * animatorSpeed);
    const int play = plays;
    // The points passed this frame, on a copy: a callback may start another range.
    const std::vector<ChestAnimationClip::AnimationEvent> events = clip->events;
    for (const auto& event : events) {
        // The interval excludes its start and includes its end, so an event exactly on a frame
        // boundary fires once, not in two updates. On the first step the start counts too;
        // otherwise points on the range's first frame would be skipped.
        if ((inclusive ? event.time < from : event.time <= from) || event.time > playTime) continue;
        Dispatch(event);
        // A callback has jumped elsewhere. The remaining events belong to the old position, and
        // PlayFrom has already reported the new frame.
        if (plays != play) return;
    }
    OnFrame.Invoke(CurrentFrame());
}

void ChestAnimationScript::Dispatch(const ChestAnimationClip::AnimationEvent& event) {
    if (event.functionName == kEndCallbackName) {
        PlayAnimationEndCallback(event.stringParameter);
        return;
    }
    ChestAnimationController* controller = gameObject().GetComponent<ChestAnimationController>();
    if (!controller) return;
    if (event.functionName == "ChestEnterEvent") controller->ChestEnterEvent();
    if (event.functionName == "ChestOpeningEvent") controller->ChestOpeningEvent();
    if (event.functionName == "ChestOpenEvent") controller->ChestOpenEvent();
}

void ChestAnimationScript::PlayAnimationEndCallback(std::string_view val) {
    const size_t comma = val.find(',');
    if (!hasCurrent || comma == std::string_view::npos) return;
    // Ranges can overlap: LockedIdle and LockedEnterEnd both sit on frame 39. Comparing the flag
    // text ignores the points of the range that is not playing.
    if (val.substr(0, comma) != ZVTool::GetEnumString(currentPlayingAnimation.AnimFlag)) return;
    const int point = std::atoi(std::string(val.substr(comma + 1)).c_str());
    if (totalCallbacks == point + 1) {
        animatorSpeed = 0;
        // Parks on the frame after the range, for example 0 + 39 = 39 for LockedEnterStart, which
        // is where LockedEnterEnd begins. This must precede the end callback: a range started
        // there would otherwise be overridden by this jump.
        PlayFrom(GetAnimationTime(currentPlayingAnimation.StartFrame + currentPlayingAnimation.FrameLength));
        if (onEndCallback) onEndCallback();
        return;
    }
    // Runs for each point before the last, so it can be called more than once in a range.
    if (onMidCallback) onMidCallback();
}

// ---- the controller ---------------------------------------------------------------------------

void ChestAnimationController::ChestEnterEvent() { ChestEnterDelegate.Invoke(); }

void ChestAnimationController::ChestOpeningEvent() {
    if (engine::ParticleSystem* gather = chestGatherPS.Get()) gather->Play();
    ChestOpeningDelegate.Invoke();
}

void ChestAnimationController::ChestOpenEvent() {
    if (engine::ParticleSystem* burst = chestOpenPS.Get()) burst->Play();
    // Ends the gathering effect that ChestOpeningEvent started. The effects are switched before
    // the delegate is invoked, so its listeners find them already changed.
    if (engine::ParticleSystem* gather = chestGatherPS.Get()) gather->Stop();
    ChestOpenDelegate.Invoke();
}
