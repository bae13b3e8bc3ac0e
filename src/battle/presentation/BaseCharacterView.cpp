/*
 * Translates between a character's animation enumeration and the sprite player that Init creates.
 * Calls go down to the player by name, and its string events come back as enumeration values
 * through forwarders that Init subscribes. Before Init there is no player: play, queue and flash
 * calls then finish at once, while fades do nothing and stay silent. Callers that wait on a
 * completion have to allow for that difference.
 */
#include "src/battle/presentation/BaseCharacterView.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/Formatting.h"

namespace {

constexpr std::string_view kSpriteObjectName = "MovraSprite";
constexpr std::string_view kDefaultAnimationName = "None";
constexpr engine::Color kNoAdditiveColour{0, 0, 0, 1};
constexpr engine::Color kNoTint{1, 1, 1, 1};

/// Lengths at 30 frames a second of the animations a character without art plays, so that
/// waits on them (a death, a walk) take about as long as they will with art. Every other name
/// (the three damage reactions and the exit among them) gets the default.
constexpr int kDefaultPlaceholderFrames = 9;
// At 30 frames a second Idle lasts 1 s, Death 0.5 s, and a name not listed here 9 / 30 = 0.3 s.
constexpr std::pair<std::string_view, int> kPlaceholderFrames[] = {
    {"Idle", 30}, {"Death", 15}, {"WalkStart", 3}, {"WalkMid", 6}, {"WalkEnd", 3},
};

/// The member of `table` named `name` in any letter case.
std::optional<int64_t> ParseIgnoringCase(const EnumTable& table, std::string_view name) {
    // Takes an unsigned char because std::tolower is undefined for negative values other than EOF,
    // which a plain char may hold.
    auto lower = [](unsigned char c) { return std::tolower(c); };
    // Members are tried in table order, so of two names that differ only in letter case the first
    // one wins.
    for (const EnumTable::Member& member : table.Members())
        if (std::ranges::equal(member.name, name, {}, lower, lower)) return member.value;
    return std::nullopt;
}

using SpriteCall = void (MovraSprite::*)(std::string_view, MovraSprite::PlayType, int, int, bool, float,
                                         std::function<void()>);

/// Plays or queues on `sprite`; without one nothing will ever play, so `onComplete` runs now.
void Animate(MovraSprite* sprite, SpriteCall call, std::string_view animation, MovraSprite::PlayType type,
             int frameOffset, int maxLoopCount, bool completeOnInterrupt, float animationSpeed,
             std::function<void()> onComplete) {
    // Play and queue share this one path, so both treat a missing player alike. An empty callback
    // has to be skipped, since calling an empty std::function throws.
    if (sprite)
        (sprite->*call)(animation, type, frameOffset, maxLoopCount, completeOnInterrupt, animationSpeed,
                        std::move(onComplete));
    else if (onComplete)
        onComplete();
}

// The colour that leaves the sprite unchanged: black when the colour is added, white when it is a
// tint. FlashColour ends on it and FadeTo starts from it.
engine::Color Neutral(bool isAdditive) { return isAdditive ? kNoAdditiveColour : kNoTint; }

}  // namespace

// Compares names exactly, unlike the event forwarding: "Idle" gives 30 frames, but "idle" gets the
// default 9.
int BaseCharacterView::PlaceholderFrames(std::string_view animationName) {
    for (const auto& [name, frames] : kPlaceholderFrames)
        if (name == animationName) return frames;
    return kDefaultPlaceholderFrames;
}

// Meant to run once per view. A second call would add another child and another set of forwarders
// while the first ones stay in place.
MovraSprite* BaseCharacterView::Init(const EnumTable& animationEnumType, float spriteScale, std::string_view arg0,
                                     std::string_view arg1) {
    const std::string sheetPath = ZVTool::Format(SheetPath(), arg0, arg1);
    const std::string animationPath = ZVTool::Format(AnimationPath(), arg0, arg1);
    const std::string flagsPath = ZVTool::Format(FlagsPath(), arg0, arg1);

    engine::GameObject* child = engine::GameObject::Create(std::string(kSpriteObjectName), &transform());
    child->transform().SetLocalPosition({0, 0, 0});
    child->transform().SetLocalScale({spriteScale, spriteScale, spriteScale});
    MovraSprite* sprite = child->AddComponent<MovraSprite>();
    sprite_ = engine::Handle<MovraSprite>(sprite);

    // An animation file that does not load, with no flags file beside it, leaves the player
    // uninitialized: it then plays the placeholder timings.
    const bool hasArt = engine::Resources::Resolve(animationPath) || engine::Resources::Resolve(flagsPath);
    // Initialize is tried only when the animation or flags file resolves, and its failure leads to
    // the same placeholder set. The sheet path is not part of this check.
    if (!hasArt || !sprite->Initialize(animationPath, sheetPath, flagsPath)) {
        std::vector<std::pair<std::string, int>> placeholder;
        for (const EnumTable::Member& member : animationEnumType.Members())
            if (member.name != kDefaultAnimationName) placeholder.emplace_back(member.name, PlaceholderFrames(member.name));
        sprite->InitializePlaceholder(placeholder);
    }
    // Only the address is kept and the forwarders read the table on each event, so the table must
    // outlive the view.
    animEnumType_ = &animationEnumType;

    // Makes a listener that passes a player's event on to `target`, dropping names the table
    // lacks. It holds `this` and a reference to one of the view's own events, so it must not run
    // once the view is gone.
    auto forward = [this](engine::Event<int64_t>& target) {
        return [this, &target](const std::string& name) {
            if (auto value = ParseIgnoringCase(*animEnumType_, name)) target.Invoke(*value);
        };
    };
    // A start also becomes the current animation, before the view's listeners hear of it.
    subscriptions_.push_back(sprite->AnimationStartDelegate.Subscribe([this](const std::string& name) {
        if (auto value = ParseIgnoringCase(*animEnumType_, name)) {
            currentAnimEnum_ = *value;
            AnimationStartDelegate.Invoke(*value);
        }
    }));
    subscriptions_.push_back(sprite->AnimationEventDelegate.Subscribe(forward(AnimationEventDelegate)));
    subscriptions_.push_back(sprite->AnimationCompleteDelegate.Subscribe(forward(AnimationCompleteDelegate)));
    return sprite;
}


void BaseCharacterView::PlayAnimation(std::string_view animation, PlayType type, int frameOffset, int maxLoopCount,
                                      bool completeOnInterrupt, float animationSpeed,
                                      std::function<void()> onComplete) {
    Animate(Sprite(), &MovraSprite::PlayAnimation, animation, type, frameOffset, maxLoopCount, completeOnInterrupt,
            animationSpeed, std::move(onComplete));
}

void BaseCharacterView::QueueAnimation(std::string_view animation, PlayType type, int frameOffset, int maxLoopCount,
                                       bool completeOnInterrupt, float animationSpeed,
                                       std::function<void()> onComplete) {
    Animate(Sprite(), &MovraSprite::QueueAnimation, animation, type, frameOffset, maxLoopCount, completeOnInterrupt,
            animationSpeed, std::move(onComplete));
}

// The current animation value is not reset here, so CurrentAnimEnum still gives the last one
// started.
void BaseCharacterView::StopAnimation() {
    if (MovraSprite* sprite = Sprite()) {
        sprite->ClearAnimationQueue();
        sprite->Stop();
    }
}

// Runs from `color` to the neutral colour, the reverse of FadeTo. Without a player `onComplete`
// runs immediately, whatever the duration and delay.
void BaseCharacterView::FlashColour(engine::Color color, float duration, float delay, bool isColourAdditive,
                                    std::function<void()> onComplete) {
    // No active-in-hierarchy guard here, unlike the fades: a flash on a hidden view still ends.
    if (MovraSprite* sprite = Sprite())
        sprite->FadeFillColor(color, Neutral(isColourAdditive), duration, delay, isColourAdditive,
                              std::move(onComplete));
    else if (onComplete)
        onComplete();
}

// A true result also means that Sprite() is not null, which is why the fades below use it without
// a check of their own.
bool BaseCharacterView::CanFade() const {
    MovraSprite* sprite = Sprite();
    return sprite && sprite->gameObject().ActiveInHierarchy();
}

void BaseCharacterView::FadeTo(engine::Color color, float duration, float delay, bool isAdditive,
                               std::function<void()> onComplete) {
    // An additive fade to red, for example, runs from (0, 0, 0, 1) to (1, 0, 0, 1); without the
    // additive flag it starts at (1, 1, 1, 1).
    if (CanFade()) Sprite()->FadeFillColor(Neutral(isAdditive), color, duration, delay, isAdditive, std::move(onComplete));
}

void BaseCharacterView::Fade(engine::Color startColor, engine::Color endColor, float duration, float delay,
                             bool isAdditive, std::function<void()> onComplete) {
    if (CanFade()) Sprite()->FadeFillColor(startColor, endColor, duration, delay, isAdditive, std::move(onComplete));
}

// Fades the sprite called `spriteName` within the player instead of the player's fill colour. It
// takes no completion callback, so a caller has to time the end itself.
void BaseCharacterView::FadeSprite(std::string_view spriteName, engine::Color startColor, engine::Color endColor,
                                   float duration, float delay, bool isAdditive) {
    if (CanFade()) Sprite()->FadeSpriteColors(spriteName, startColor, endColor, duration, delay, isAdditive);
}
