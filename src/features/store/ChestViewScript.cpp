/*
 * Poses a chest's sprite over time by two routes that end in the same ShowOpen and Place. Named
 * states run as routines, Enter and Pop, stepped by Over on the game clock. Clip ranges run in
 * ChestAnimationScript, whose OnFrame calls ShowFrame with a frame number. Starting either one
 * first stops the running routine. Routines and end callbacks reach the chest through a Handle,
 * since it can be destroyed while they wait.
 */
#include "src/features/store/ChestViewScript.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr engine::Vec2 kChestSize{3, 3};
constexpr float kDropHeight = 4;
constexpr float kDropSeconds = 0.25f, kSettleSeconds = 0.1f, kShakeSeconds = 0.15f;
constexpr float kShakeDegrees = 7, kPopScale = 1.2f;
// The clip's frames: four ranges of kRangeFrames, each followed by its resting frame.
constexpr int kRangeFrames = 39;
// Ranges start 40 frames apart: 0 to 38 move and 39 rests, 40 to 78 and 79, 80 to 118 and 119,
// then 120 to 158 and 159.
constexpr int kLockedRest = 39, kLockedOpenFirst = 40, kLockedOpenRest = 79, kUnlockedEnterFirst = 80,
              kUnlockedRest = 119, kUnlockedOpenFirst = 120;

bool HasPicture(const std::string& name) {
    return engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(ChestViewScript::kCollection, name));
}

// Runs `step` with the share of `seconds` gone, 0 to 1, once a frame; false when the chest went.
template <class Step>
engine::Routine Over(engine::Handle<ChestViewScript> chest, float seconds, Step step) {
    // The chest is tested again after each wait, as it may be gone by then. For 0.25 seconds at
    // 0.1 a frame, the steps get 0, 0.4 and 0.8.
    for (double t = 0; chest && t < seconds; t += engine::Time::Current().DeltaTime()) {
        step(*chest, float(t / seconds));
        co_await engine::WaitFrames(1);
    }
    // The loop stops short of 1, so this last step gives the exact end pose however long the
    // frames were.
    if (chest) step(*chest, 1.0f);
}

// Sets the whole pose at once, so a tilt or scale left by a stopped animation does not carry over.
// x goes to 0 and z is kept. chestSprite must be live, as it is used here unchecked.
void Place(ChestViewScript& chest, float y, float degrees, float scale) {
    engine::Transform& t = chest.chestSprite->transform();
    const engine::Vec3 at = t.LocalPosition();
    t.SetLocalPosition({0, y, at.z});
    t.SetLocalRotation(degrees);
    t.SetLocalScale({scale, scale, 1});
}

/// The clip's moments for the chest's controller: entered, starts opening, open.
std::shared_ptr<ChestAnimationClip> MakeClip() {
    auto clip = std::make_shared<ChestAnimationClip>();
    // Turns a frame into seconds as its share of length * frameRate + 1 frames. In a 2 second clip
    // at 10 frames a second, frame 7 would fall at 2 * 7 / 21, about 0.67.
    const auto at = [&clip](int frame) { return clip->length * float(frame) / (clip->length * clip->frameRate + 1); };
    clip->events = {{at(kRangeFrames - 1), "ChestEnterEvent", ""},
                    {at(kLockedOpenFirst), "ChestOpeningEvent", ""},
                    {at(kLockedOpenFirst + kRangeFrames / 2), "ChestOpenEvent", ""}};
    return clip;
}

}  // namespace

engine::GameObject* BuildChestView(engine::Transform* parent, std::shared_ptr<ChestAnimationClip> clip) {
    engine::GameObject* root = engine::GameObject::Create("ChestView", parent);
    engine::RectTransform::On(*root).SetSizeDelta(kChestSize);
    auto* view = root->AddComponent<ChestViewScript>();
    engine::GameObject* picture = engine::GameObject::Create("Chest", &root->transform());
    auto* sprite = picture->AddComponent<engine::SpriteRenderer>(ChestViewScript::kCollection, ChestViewScript::NORMAL_CHEST);
    sprite->size = kChestSize;
    view->chestSprite = engine::Handle<engine::SpriteRenderer>(sprite);
    root->AddComponent<ChestAnimationController>();
    auto* animation = root->AddComponent<ChestAnimationScript>();
    animation->clip = std::move(clip);
    view->chestAnimation = engine::Handle<ChestAnimationScript>(animation);
    view->frames_ = animation->OnFrame.Subscribe([view](int frame) { view->ShowFrame(frame); });
    return root;
}

void RegisterChestViewTemplate() {
    // One clip for every chest, as the chests' template holds it.
    engine::Templates::Register(ChestViewScript::kTemplate,
                                [clip = MakeClip()](engine::Transform* parent) { return BuildChestView(parent, clip); });
}

ChestViewScript* ChestViewScript::CreateChest(engine::Transform& parent, const std::string& image) {
    engine::GameObject* made = engine::Templates::Instantiate(kTemplate, &parent);
    ChestViewScript* chest = made ? made->GetComponent<ChestViewScript>() : nullptr;
    if (!chest) return nullptr;
    made->SetLayerRecursively(parent.gameObject().Layer());
    chest->SetImage(image);
    return chest;
}

void ChestViewScript::SetImage(const std::string& name) {
    // The fallback is settled here, so ShowOpen can show image without testing it again.
    image = HasPicture(name) ? name : NORMAL_CHEST;
    ShowOpen(false);
}

void ChestViewScript::ShowOpen(bool isOpen) {
    open = isOpen;
    const std::string opened = image + kOpenSuffix;
    // open records what was asked for even when there is no opened picture; the closed one is then
    // shown. For normalChest the opened name is normalChestOpen.
    if (chestSprite) chestSprite->SetSprite(kCollection, open && HasPicture(opened) ? opened : image);
}

void ChestViewScript::PlayAnimation(std::string_view name) {
    // Comes before the name is checked, so an unknown name also ends the running routine, while
    // state keeps its last value.
    StopRoutine(running);
    running = {};
    if (name == REWARD_CHEST_ANIM) {
        // Set before the routine starts, because Pop reads state to tell a plain open from the end
        // of an entrance.
        state = name;
        running = StartRoutine(Enter(this));
    } else if (name == CHEST_OPEN_ANIM) {
        state = name;
        running = StartRoutine(Pop(this));
    } else if (name == LOCKED_IDLE_ANIM || name == UNLOCKED_IDLE_ANIM) {
        state = name;
        ShowOpen(name == UNLOCKED_IDLE_ANIM);
        if (chestSprite) Place(*this, 0, 0, 1);
    } else {
        ZVDebug::LogError("ChestViewScript has no animation state " + std::string(name));
    }
}

engine::Routine ChestViewScript::Enter(ChestViewScript* self) {
    const engine::Handle<ChestViewScript> chest(self);
    if (!self->chestSprite) co_return;
    self->ShowOpen(false);
    self->OnChestEnters.Invoke();
    // Falls in, eased out, and settles with a little squash.
    co_await Over(chest, kDropSeconds, [](ChestViewScript& c, float f) {
        Place(c, kDropHeight * (1 - f) * (1 - f), 0, 1);
    });
    co_await Over(chest, kSettleSeconds, [](ChestViewScript& c, float f) {
        Place(c, 0, 0, 1 - 0.08f * std::sin(f * std::numbers::pi_v<float>));
    });
    if (!chest) co_return;
    chest->OnChestOpening.Invoke();
    co_await Over(chest, kShakeSeconds, [](ChestViewScript& c, float f) {
        // Three full swings that fade out. At f = 1/12 the sine is 1 and the tilt is 7 * 11/12,
        // about 6.4 degrees; at f = 1 it is back to 0.
        Place(c, 0, kShakeDegrees * std::sin(f * 6 * std::numbers::pi_v<float>) * (1 - f), 1);
    });
    if (!chest) co_return;
    co_await Pop(chest.Get());
}

engine::Routine ChestViewScript::Pop(ChestViewScript* self) {
    const engine::Handle<ChestViewScript> chest(self);
    if (!self->chestSprite) co_return;
    // Enter raises OnChestOpening itself before the shake and leaves state at its own name, so the
    // event is not raised a second time here.
    if (self->state == CHEST_OPEN_ANIM) self->OnChestOpening.Invoke();
    self->ShowOpen(true);
    co_await Over(chest, kOpenSeconds, [](ChestViewScript& c, float f) {
        Place(c, 0, 0, 1 + (kPopScale - 1) * std::sin(f * std::numbers::pi_v<float>));
    });
    if (chest) chest->OnChestOpen.Invoke();
}

// ---- the clip's ranges ------------------------------------------------------------------------

void ChestViewScript::PlayAnimation(ChestAnimationFlags flag, std::function<void()> onMid, std::function<void()> onEnd) {
    // Both routes move the same sprite, so a named state's routine ends before the clip takes
    // over. Without a live chestAnimation nothing plays and neither callback is called.
    StopRoutine(running);
    running = {};
    if (ChestAnimationScript* animation = chestAnimation.Get())
        animation->PlayAnimation(flag, std::move(onMid), std::move(onEnd));
}

void ChestViewScript::PlayLockedEnterAnimation() {
    // The end callback chains into the idle range through a Handle, because the chest may be
    // destroyed before the range ends.
    PlayAnimation(ChestAnimationFlags::LockedEnterStart, nullptr, [self = engine::Handle<ChestViewScript>(this)] {
        if (self) self->PlayLockedIdleAnimation();
    });
}

void ChestViewScript::PlayLockedIdleAnimation() { PlayAnimation(ChestAnimationFlags::LockedIdle, nullptr, nullptr); }

void ChestViewScript::PlayLockedOpenAnimation() { PlayAnimation(ChestAnimationFlags::LockedOpenStart, nullptr, nullptr); }

void ChestViewScript::PlayUnlockedEnterAnimation() {
    PlayAnimation(ChestAnimationFlags::UnlockedEnterStart, nullptr, [self = engine::Handle<ChestViewScript>(this)] {
        if (self) self->PlayUnlockedIdleAnimation();
    });
}

void ChestViewScript::PlayUnlockedIdleAnimation() { PlayAnimation(ChestAnimationFlags::UnlockedIdle, nullptr, nullptr); }

void ChestViewScript::PlayUnlockedOpenAnimation() {
    PlayAnimation(ChestAnimationFlags::UnlockedOpenStart, nullptr, nullptr);
}

void ChestViewScript::ShowFrame(int frame) {
    if (!chestSprite) return;
    const auto share = [frame](int first) { return std::clamp(float(frame - first) / kRangeFrames, 0.0f, 1.0f); };
    const float pi = std::numbers::pi_v<float>;
    // The tests go up through the frames, so each branch relies on those above having taken the
    // lower ones. The fall is eased by a square: height 4 at the start, 1 halfway, 0 at t = 1.
    if (frame < kLockedRest) {  // drops in, closed
        const float t = share(0);
        ShowOpen(false);
        Place(*this, kDropHeight * (1 - t) * (1 - t), 0, 1);
    } else if (frame < kLockedOpenFirst) {
        ShowOpen(false);
        Place(*this, 0, 0, 1);
    } else if (frame < kLockedOpenRest) {  // shakes, then throws its lid open
        const float t = share(kLockedOpenFirst);
        // The lid changes between frame 59 (19/39, under a half) and frame 60 (20/39). The shake
        // fits its three swings into the first half of t, and the pop fits one half wave into the
        // second, peaking at scale 1.2.
        ShowOpen(t >= 0.5f);
        if (t < 0.5f)
            Place(*this, 0, kShakeDegrees * std::sin(t * 12 * pi) * (1 - 2 * t), 1);
        else
            Place(*this, 0, 0, 1 + (kPopScale - 1) * std::sin((t - 0.5f) * 2 * pi));
    } else if (frame < kUnlockedEnterFirst || (frame >= kUnlockedRest && frame < kUnlockedOpenFirst)) {
        // Frames 79 and 119 come here: the rest after the locked chest opens and the rest after
        // the unlocked one enters.
        ShowOpen(true);
        Place(*this, 0, 0, 1);
    } else if (frame < kUnlockedRest) {  // drops in, open
        const float t = share(kUnlockedEnterFirst);
        ShowOpen(true);
        Place(*this, kDropHeight * (1 - t) * (1 - t), 0, 1);
    } else {  // a fresh pop of the open chest
        ShowOpen(true);
        // From frame 159 on the clamp keeps the share at 1, so the chest holds at its normal
        // scale.
        Place(*this, 0, 0, 1 + (kPopScale - 1) * std::sin(share(kUnlockedOpenFirst) * pi));
    }
}
