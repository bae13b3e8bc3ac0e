#pragma once
// The visible half of a hero below the board: its animation player (the hero kind's
// animation file, the skin's sheet), the attack, wind-up, hit, charge-up, summon, walk, death
// and resurrection moves as small tweened steps with colour flashes and particle effects, the
// red pulse at low health, the tombstone while the hero is dead and the hero's effect icons.
//
// The hero tells the view what happens; the view only listens to the hero's HP for the pulse.

#include <functional>

#include "engine/tween/Ease.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "src/battle/presentation/BaseCharacterView.h"
#include "src/foundation/ZVEnum.h"

class EffectsView;
class HeroData;
class HeroScript;

ZV_ENUM(HeroAnimations, int, None = 0, Attack = 1, AttackToIdle = 2, ChargeUpLoop = 3, ChargeUpStart = 4, Death = 5,
        Hit = 6, Idle = 7, PostAttackLoop = 8, Spawn = 9, SummonStart = 10, SummonLoop = 11, SummonToIdle = 12,
        Walk = 13, WindUp = 14, WindUpToIdle = 15, WindUpLoop = 16)

/// Registers the hit and resurrection bursts the hero views spawn. Start-up calls it once,
/// with the hero template.
void RegisterHeroViewTemplates();

class HeroView : public BaseCharacterView {
public:
    static constexpr float SPRITE_SCALE = 0.01f;
    /// The step of the wind-up and hit moves, along the up axis.
    static constexpr float moveVertDelta = 0.25f;
    static constexpr const char* kHitPsPath = "ParticleSystem/Heroes/HeroDamagePS";
    static constexpr const char* kResurrectPsPath = "ParticleSystem/Heroes/HeroResurrectPS";
    static constexpr const char* kAttackPsPrefix = "ParticleSystem/Heroes/Attack/";

    std::string AnimationPath() const override;
    std::string FlagsPath() const override;
    std::string SheetPath() const override;

    /// The battle set-up: the player of the hero's animation and skin, the HP listener, the
    /// effect icons, the low-health pulse, the attack effect, then Idle looping from here.
    void Init(HeroScript& heroScript);
    /// A hero picture outside battle: only the player, idle.
    void Init(const HeroData& heroData);

    HeroScript* hero() const { return hero_.Get(); }
    EffectsView* effectsView() const { return effectsView_.Get(); }
    engine::Vec3 defaultLocation() const { return defaultLocation_; }
    engine::Vec3 origLocalPos() const { return origLocalPos_; }
    /// Sets the local position and makes it home and the walk-in target; the tombstone moves
    /// with it.
    void MoveLocalPosition(engine::Vec3 localPosition);

    // ---- animations: each sets its steps off and returns ----
    void PlayWindUpAnimation(std::function<void()> onComplete = {});
    /// Flash, Hit then Idle, a dip of moveVertDelta x strength^2 and back, the damage effect.
    void PlayHitAnimation(float strength);
    /// Tombstone shown, view and effect icons hidden.
    void PlayDeathAnimation();
    void PlayCheerAnimation();
    void PlaySpawnAnimation(std::function<void()> onComplete);
    void PlaySummonAnimation(std::function<void()> onComplete) { PlaySummonAnimation(1, std::move(onComplete)); }
    void PlaySummonAnimation(float animationSpeed, std::function<void()> onComplete);
    void PlaySummonMidCompleteAnimation(float animationSpeed, std::function<void()> onComplete);
    void OnHeroResurrected();
    /// The walk on from below, or (`isOffScreen` false) `moveDistance` up, eased by `easing`,
    /// the walk played at `animationSpeed`; an `onComplete` of the walk up runs as the idle starts.
    void PlayWalkInOffAnimation(float duration, bool isOffScreen, float moveDistance, float animationSpeed = 1,
                                engine::Ease easing = engine::Ease::Linear, std::function<void()> onComplete = {});
    void PlayAttackAnimation();
    void PlayEndAttackAnimation(std::function<void()> onComplete);
    void PlayWindDownAnimation();
    void PlayChargeUpAnimation(std::function<void()> onComplete);
    void PlayPostAttackLoop();
    void BlinkRed();

    /// The base flash, which also lets the low-health pulse start again after it.
    void FlashColour(engine::Color color, float duration, float delay, bool isColourAdditive,
                     std::function<void()> onComplete = {}) override;

    // ---- low-health pulse ----
    using BaseCharacterView::FadeSprite;  // the per-sprite fade, beside the pulse step below
    void EnableFading(bool enable, float duration, float alphaMax, float hpMult1, float hpMult2);
    /// Strength from the hero's HP: clamp(hpMult2 x (1 - hpMult1 x PercentHP), 0, alphaMax).
    void UpdateFadeAlpha();
    float fadeRed() const { return fadeRed_; }

protected:
    void Awake() override;
    void Update() override;

private:
    /// Home plus the up axis times -d.
    engine::Vec3 Down(float d) const { return origLocalPos_ + engine::Vec3{0, -d, 0}; }
    void SetTombstoneShown(bool shown);
    void SetViewShown(bool shown);
    /// One pulse half: to or from the red, over fadeDuration.
    void FadeSprite();

    engine::Handle<HeroScript> hero_;
    engine::Handle<EffectsView> effectsView_;
    engine::Handle<engine::GameObject> attackPS_;
    engine::Handle<engine::GameObject> tombstone_;
    engine::Vec3 defaultLocation_{};
    engine::Vec3 origLocalPos_{};
    bool enableFading_ = false, isFaded_ = false, isFading_ = false;
    float fadeDuration_ = 0, fadeRed_ = 0, fadeRedMax_ = 0, fadeHPMult1_ = 0, fadeHPMult2_ = 0;
    engine::Subscription hpChanged_;
};
