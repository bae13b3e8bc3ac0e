/*
 * Shows a hero's battle actions as clips, short moves, colour flashes and bursts. Init binds the
 * view to a hero and adds its effect icons, attack effect and tombstone; the Play methods then
 * start a clip and mostly queue the one that follows. Moves return to origLocalPos_, while the
 * walk-in from off screen ends at defaultLocation_, and MoveLocalPosition keeps the two equal.
 * Update drives a red low-health pulse, whose isFading_ and isFaded_ flags are also reset by
 * flashes and HP changes.
 */
#include "src/battle/controller/BattleLink.h"
#include "src/battle/presentation/HeroView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/DeathTombstoneScript.h"
#include "src/battle/presentation/EffectsView.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/model/HeroBaseInfo.h"
#include "src/model/HeroData.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
// Adding zero to each channel leaves the sprite as drawn, so this is the pulse's resting colour.
constexpr engine::Color kNoAdditive{0, 0, 0, 1};
constexpr engine::Color kClear{0, 0, 0, 0};
/// The attack effect sits one unit up and one forward of the view.
constexpr engine::Vec3 kAttackPsPosition{0, 1, 1};
/// Where the walk-in starts, below the screen whatever the slot.
constexpr engine::Vec3 kOffScreenStart{0, -3, 0};
/// The effect icons float over the hero's head.
constexpr engine::Vec3 kEffectsViewPosition{0, 0.85f, -1};

/// The hero's hit and resurrection effects: a red burst and a rising green-gold one.
constexpr BurstLook kHitBurst{"Burst", {1, 0.35f, 0.25f, 1}, {0.6f, 0.05f, 0.05f, 0}, 2.2f, 0.2f, 0.45f, 14};
constexpr BurstLook kResurrectBurst{"Heal", {0.7f, 1, 0.6f, 1}, {1, 0.85f, 0.3f, 0}, 1.6f, 0.3f, 1.2f, 28};

}  // namespace

// Has to run before a hit or a resurrection is shown, as both effects are requested by these
// paths.
void RegisterHeroViewTemplates() {
    engine::Templates::Register(HeroView::kHitPsPath, [](engine::Transform* parent) {
        return BuildParticleBurst(kHitBurst, true, parent);
    });
    engine::Templates::Register(HeroView::kResurrectPsPath, [](engine::Transform* parent) {
        return BuildParticleBurst(kResurrectBurst, true, parent);
    });
}

std::string HeroView::AnimationPath() const { return "Animations/Heroes/{0}/{0}"; }
std::string HeroView::FlagsPath() const { return "Animations/Heroes/{0}/{0}_flags"; }
std::string HeroView::SheetPath() const { return "Animations/Heroes/{0}/Sheets/{1}_sheet"; }

// Home is recorded on waking, before a wind-up or hit shifts the view.
void HeroView::Awake() { origLocalPos_ = transform().LocalPosition(); }

// Sets up the figure alone, with no hero bound: there are no icons, attack effect, tombstone or HP
// subscription, PlayHitAnimation skips its burst and EnableFading switches itself off.
void HeroView::Init(const HeroData& heroData) {
    BaseCharacterView::Init(EnumTableOf<HeroAnimations>(), SPRITE_SCALE, heroData.HeroBaseInfo().AnimationID(),
                            heroData.SkinID());
}

void HeroView::Init(HeroScript& heroScript) {
    BaseCharacterView::Init(EnumTableOf<HeroAnimations>(), SPRITE_SCALE, heroScript.AnimationID(),
                            heroScript.SkinID());
    // Must be set before EnableFading below, which turns the pulse off when no hero is bound.
    hero_ = engine::Handle<HeroScript>(&heroScript);
    // The event's amounts are ignored because UpdateFadeAlpha reads the hero's current HP share
    // itself.
    hpChanged_ = heroScript.HeroHPChangedDelegate.Subscribe([this](HeroScript*, float, float, float) { UpdateFadeAlpha(); });

    engine::GameObject* icons = engine::GameObject::Create("EffectsView", &transform());
    icons->transform().SetLocalPosition(kEffectsViewPosition);
    EffectsView* effects = AddEffectIcons(*icons);
    effectsView_ = engine::Handle<EffectsView>(effects);
    effects->Init(heroScript);

    EnableFading(ServerVarsModel::EnableHeroLowHealthFading, 0.5f, 0.5f, 2, 0.7f);

    const std::string attackPsPath = kAttackPsPrefix + heroScript.AttackPS();
    if (!heroScript.AttackPS().empty() && engine::Templates::Expect(attackPsPath))
        if (engine::GameObject* ps = engine::Templates::Instantiate(attackPsPath, &transform())) {
            ps->transform().SetLocalPosition(kAttackPsPosition);
            // Stays off until PlayAttackAnimation switches it on.
            ps->SetActive(false);
            attackPS_ = ps->handle();
        }

    // The tombstone stands beside the view, not under it, so hiding the view leaves it shown.
    engine::Transform* parent = transform().Parent() ? transform().Parent() : &transform();
    if (engine::GameObject* grave = engine::Templates::Instantiate(DeathTombstoneScript::TemplatePath, parent)) {
        grave->transform().SetLocalPosition(transform().LocalPosition());
        tombstone_ = grave->handle();
    }

    PlayAnimation(HeroAnimations::Idle, PlayType::Loop);
    defaultLocation_ = transform().LocalPosition();
    SetTombstoneShown(false);
}

// Both remembered positions move along, or the next attack or resurrection would put the view back
// in its old place. The tombstone is shifted by the same step instead of being placed, which keeps
// any offset between the two.
void HeroView::MoveLocalPosition(engine::Vec3 localPosition) {
    const engine::Vec3 step = localPosition - transform().LocalPosition();
    transform().SetLocalPosition(localPosition);
    origLocalPos_ = defaultLocation_ = localPosition;
    // The tombstone stands where the view does.
    if (engine::GameObject* grave = tombstone_.Get())
        grave->transform().SetLocalPosition(grave->transform().LocalPosition() + step);
}

void HeroView::SetTombstoneShown(bool shown) {
    if (engine::GameObject* grave = tombstone_.Get()) grave->SetActive(shown);
}

// Switches off the sprite and the icons but not the view's own object, so the component and its HP
// subscription live on while the hero is dead.
void HeroView::SetViewShown(bool shown) {
    if (MovraSprite* sprite = Sprite()) sprite->gameObject().SetActive(shown);
    if (EffectsView* effects = effectsView_.Get()) effects->gameObject().SetActive(shown);
}

// ---- animations ----------------------------------------------------------------------------

void HeroView::PlayWindUpAnimation(std::function<void()> onComplete) {
    FlashColour(kWhite, 0.2f, 0, true);
    const engine::Vec3 low = Down(moveVertDelta);
    // The callback holds a handle, not a bare pointer, so a move that ends after the view is
    // destroyed does nothing. The other moves here do the same.
    ZVTool::MoveToLocal(&gameObject(), low, 0.05f, engine::Ease::Linear, {},
                        [self = engine::Handle<HeroView>(this), low] {
                            if (HeroView* view = self.Get()) view->transform().SetLocalPosition(low);
                        });
    // Read before onComplete is moved from, since a moved-from function can no longer be tested
    // reliably. Without a callback the view holds the wind-up loop; with one, the caller chooses
    // what comes next.
    const bool loopAfter = !onComplete;
    PlayAnimation(HeroAnimations::WindUp, PlayType::PlayOnce, 0, -1, false, 1, std::move(onComplete));
    if (loopAfter) QueueAnimation(HeroAnimations::WindUpLoop, PlayType::Loop);
}

void HeroView::PlayHitAnimation(float strength) {
    FlashColour(kRed, 0.2f, 0, true);
    PlayAnimation(HeroAnimations::Hit, PlayType::PlayOnce);
    QueueAnimation(HeroAnimations::Idle, PlayType::Loop);
    const engine::Vec3 home = origLocalPos_;
    // The dip grows with the square of strength: 1 gives moveVertDelta, 2 gives four times that
    // and 0.5 a quarter. The way back, 0.2 s, starts from the end callback, so the two moves never
    // compete.
    ZVTool::MoveToLocal(&gameObject(), Down(moveVertDelta * strength * strength), 0.1f, engine::Ease::Linear, {},
                        [self = engine::Handle<HeroView>(this), home] {
                            if (HeroView* view = self.Get())
                                ZVTool::MoveToLocal(&view->gameObject(), home, 0.2f);
                        });
    if (HeroScript* shown = hero())
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), kHitPsPath, shown->Position(), 2);
}

// Death has no clip: the tombstone takes the place of the sprite and icons until OnHeroResurrected
// swaps them back.
void HeroView::PlayDeathAnimation() {
    SetTombstoneShown(true);
    SetViewShown(false);
}

void HeroView::PlayCheerAnimation() {
    PlayAnimation(HeroAnimations::SummonStart, PlayType::PlayOnce);
    QueueAnimation(HeroAnimations::SummonLoop, PlayType::Loop);
}

void HeroView::PlaySpawnAnimation(std::function<void()> onComplete) {
    PlayAnimation(HeroAnimations::Spawn, PlayType::PlayOnce, 0, -1, true, 1, std::move(onComplete));
    QueueAnimation(HeroAnimations::Idle, PlayType::Loop);
}

// onComplete belongs to the SummonToIdle clip, so it runs once the whole gesture is over.
// animationSpeed applies to all three clips, the idle loop included.
void HeroView::PlaySummonAnimation(float animationSpeed, std::function<void()> onComplete) {
    PlayAnimation(HeroAnimations::SummonStart, PlayType::PlayOnce, 0, -1, false, animationSpeed);
    QueueAnimation(HeroAnimations::SummonToIdle, PlayType::PlayOnce, 0, -1, false, animationSpeed,
                   std::move(onComplete));
    QueueAnimation(HeroAnimations::Idle, PlayType::Loop, 0, -1, false, animationSpeed);
}

// Plays the same clips as PlaySummonAnimation, but onComplete belongs to SummonStart and so runs
// mid-gesture, before the hero returns to idle.
void HeroView::PlaySummonMidCompleteAnimation(float animationSpeed, std::function<void()> onComplete) {
    PlayAnimation(HeroAnimations::SummonStart, PlayType::PlayOnce, 0, -1, false, animationSpeed,
                  std::move(onComplete));
    QueueAnimation(HeroAnimations::SummonToIdle, PlayType::PlayOnce, 0, -1, false, animationSpeed);
    QueueAnimation(HeroAnimations::Idle, PlayType::Loop, 0, -1, false, animationSpeed);
}

void HeroView::OnHeroResurrected() {
    SetTombstoneShown(false);
    SetViewShown(true);
    // The hero may have died during a hit or wind-up move, so the view is put back home.
    transform().SetLocalPosition(origLocalPos_);
    PlayAnimation(HeroAnimations::Idle, PlayType::Loop);
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                     kResurrectPsPath, transform().Position(), 6);
    // The flash is too short to notice; when it ends, the FlashColour override clears the fade
    // flags, so Update can start the pulse afresh.
    FlashColour(kClear, 0.01f, 0, false);
}

void HeroView::PlayWalkInOffAnimation(float duration, bool isOffScreen, float moveDistance, float animationSpeed,
                                      engine::Ease easing, std::function<void()> onComplete) {
    if (isOffScreen) {
        // Starts from a fixed point and not from where the view stands, and the end callback sets
        // the exact slot position before idling.
        ZVTool::MoveLocal(&gameObject(), kOffScreenStart, defaultLocation_, duration, easing, {},
                          [self = engine::Handle<HeroView>(this)] {
                              if (HeroView* view = self.Get()) {
                                  view->transform().SetLocalPosition(view->defaultLocation_);
                                  view->PlayAnimation(HeroAnimations::Idle, PlayType::Loop);
                              }
                          });
    } else {
        // This walk is relative: from y = -1 a moveDistance of 3 ends at y = 2. The remembered
        // home does not follow, so a later attack returns the view there.
        const engine::Vec3 from = transform().LocalPosition();
        ZVTool::Callback arrived;
        // Without onComplete there is no end callback, and the Walk loop keeps playing after the
        // view arrives.
        if (onComplete)
            arrived = [self = engine::Handle<HeroView>(this), onComplete = std::move(onComplete)] {
                if (HeroView* view = self.Get()) view->PlayAnimation(HeroAnimations::Idle, PlayType::Loop);
                onComplete();
            };
        ZVTool::MoveToLocal(&gameObject(), from + engine::Vec3{0, moveDistance, 0}, duration, easing, {},
                            std::move(arrived));
    }
    PlayAnimation(HeroAnimations::Walk, PlayType::Loop, 0, -1, false, animationSpeed);
}

void HeroView::PlayAttackAnimation() {
    FlashColour(kWhite, 0.3f, 0, true);
    // The wind-up leaves the view lowered, so the attack begins by snapping it home.
    transform().SetLocalPosition(origLocalPos_);
    PlayAnimation(HeroAnimations::Attack, PlayType::PlayOnce);
    QueueAnimation(HeroAnimations::PostAttackLoop, PlayType::Loop);
    if (engine::GameObject* ps = attackPS_.Get()) {
        // Off and on again restarts an effect still active from an earlier attack.
        ps->SetActive(false);
        ps->SetActive(true);
    }
}

void HeroView::PlayEndAttackAnimation(std::function<void()> onComplete) {
    transform().SetLocalPosition(origLocalPos_);
    PlayAnimation(HeroAnimations::AttackToIdle, PlayType::PlayOnce, 0, -1, false, 1, std::move(onComplete));
    QueueAnimation(HeroAnimations::Idle, PlayType::Loop);
}

void HeroView::PlayWindDownAnimation() {
    // Starting from the lowered position makes the rise look the same even if the wind-up move had
    // not finished.
    transform().SetLocalPosition(Down(moveVertDelta));
    const engine::Vec3 home = origLocalPos_;
    ZVTool::MoveToLocal(&gameObject(), home, 0.05f, engine::Ease::Linear, {},
                        [self = engine::Handle<HeroView>(this), home] {
                            if (HeroView* view = self.Get()) view->transform().SetLocalPosition(home);
                        });
    PlayAnimation(HeroAnimations::WindUpToIdle, PlayType::PlayOnce);
    QueueAnimation(HeroAnimations::Idle, PlayType::Loop);
}

void HeroView::PlayChargeUpAnimation(std::function<void()> onComplete) {
    transform().SetLocalPosition(origLocalPos_);
    // With a callback nothing is queued after ChargeUpStart, so the caller has to start the next
    // clip; without one the charge loop holds.
    if (onComplete) {
        PlayAnimation(HeroAnimations::ChargeUpStart, PlayType::PlayOnce, 0, -1, false, 1, std::move(onComplete));
        return;
    }
    PlayAnimation(HeroAnimations::ChargeUpStart, PlayType::PlayOnce);
    QueueAnimation(HeroAnimations::ChargeUpLoop, PlayType::Loop);
}

void HeroView::PlayPostAttackLoop() {
    transform().SetLocalPosition(origLocalPos_);
    PlayAnimation(HeroAnimations::PostAttackLoop, PlayType::Loop);
}

void HeroView::BlinkRed() { Fade(kRed, kWhite, 1, 0, true); }

void HeroView::FlashColour(engine::Color color, float duration, float delay, bool isColourAdditive,
                           std::function<void()> onComplete) {
    BaseCharacterView::FlashColour(color, duration, delay, isColourAdditive,
                                   [self = engine::Handle<HeroView>(this), onComplete = std::move(onComplete)] {
                                       // The caller's callback runs first, and even if the view is
                                       // gone. Only then is the handle looked up, as the callback
                                       // may have destroyed the view. Clearing the flags lets
                                       // Update start a new pulse; a fade cut off by the flash
                                       // could otherwise leave isFading_ set and the pulse
                                       // stopped.
                                       if (onComplete) onComplete();
                                       if (HeroView* view = self.Get()) view->isFaded_ = view->isFading_ = false;
                                   });
}

// ---- low-health pulse ----------------------------------------------------------------------

void HeroView::EnableFading(bool enable, float duration, float alphaMax, float hpMult1, float hpMult2) {
    if (!hero()) {
        enableFading_ = false;
        return;
    }
    fadeDuration_ = duration;
    enableFading_ = enable;
    fadeRedMax_ = alphaMax;
    fadeHPMult1_ = hpMult1;
    fadeHPMult2_ = hpMult2;
    if (enable) {
        UpdateFadeAlpha();
        return;
    }
    if (MovraSprite* sprite = Sprite()) sprite->SetAnimationFillColour(kWhite, false);
    isFaded_ = isFading_ = false;
}

void HeroView::UpdateFadeAlpha() {
    // Dropping both flags makes the next Update begin a fade towards the new red at once, not
    // after the current one.
    isFaded_ = isFading_ = false;
    const HeroScript* shown = hero();
    const float percent = shown ? shown->PercentHP() : 1;
    // With Init's values (2, 0.7, cap 0.5), half HP or more gives 0, a quarter gives 0.7 * (1 -
    // 0.5) = 0.35, and a tenth gives 0.56, capped to 0.5. No hero counts as full HP.
    fadeRed_ = std::clamp(fadeHPMult2_ * (1 - fadeHPMult1_ * percent), 0.0f, fadeRedMax_);
}

void HeroView::Update() {
    // isFading_ admits one half of the pulse at a time; the end callback clears it and a later
    // frame starts the other half. At healthy HP the pulse still runs, but with a red of 0 it adds
    // nothing visible.
    if (enableFading_ && !isFading_) FadeSprite();
}

void HeroView::FadeSprite() {
    isFading_ = true;
    const engine::Color red{fadeRed_, 0, 0, 1};
    // Builds the end callback for either half; its argument records which end the colour has
    // reached, and so which way the next call goes. At Init's 0.5 s per half, a full pulse takes
    // about a second.
    auto done = [self = engine::Handle<HeroView>(this)](bool faded) {
        return [self, faded] {
            if (HeroView* view = self.Get()) {
                view->isFaded_ = faded;
                view->isFading_ = false;
            }
        };
    };
    if (isFaded_)
        Fade(red, kNoAdditive, fadeDuration_, 0, true, done(false));
    else
        Fade(kNoAdditive, red, fadeDuration_, 0, true, done(true));
}
