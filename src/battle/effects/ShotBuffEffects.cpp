/*
 * Registers the shot effects, answers whether a living hero carries one, and implements the hero
 * buffs that act on aiming and firing. A buff runs its base Init first, then reads its parameters,
 * spawns its visuals and subscribes to the events it follows. The aimer style sets the aimer once
 * and then moves or hides its marker as turns start and balls launch. The weapon replicator
 * follows the firing status to show its spread while the hero aims, hooks the hero's balls when
 * they are ready, and resets its display at turn end. Visuals are held by handles and looked up
 * again at each use, because the object may be gone by then.
 */
#include "src/battle/effects/ShotBuffEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/presentation/effects/WeaponReplicatorVisuals.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/FeyPortalEffects.h"
#include "src/battle/effects/PiercingShotBallEffect.h"
#include "src/battle/effects/ShotBallEffects.h"
#include "src/battle/heroes/AimerScript.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/ZVConst.h"

namespace {

// The cast also matches classes derived from Kind, so asking for a base such as ShotEffect finds
// every buff built on it. Heroes that are not living are not searched, and a null controller gives
// false.
template <class Kind>
bool AnyLivingHeroCarries(const CoreGameController* controller) {
    if (!controller) return false;
    for (HeroScript* hero : controller->AllLivingHeroes())
        for (const Effect* effect : hero->AttachedEffects().GetAllEffects())
            if (dynamic_cast<const Kind*>(effect)) return true;
    return false;
}

/// A visual at the launch point that stays until its effect destroys it; none when the
/// template does not exist (the visual is left out).
engine::Handle<engine::GameObject> SpawnAtLaunchPoint(const CoreGameController* battle, const char* path) {
    if (!engine::Templates::Expect(path)) return {};
    return engine::Handle<engine::GameObject>(CoreGameUtilities::SpawnParticleSystemInCoreGame(
        battle, path, LaunchIndicatorPosition(battle) + ZVConst::ParticleSystemZOffset, 0));
}

// A handle whose object is already gone gives null and is skipped, so several clean-up paths may
// call this for the same visual.
void DestroyIfAlive(const engine::Handle<engine::GameObject>& handle) {
    if (engine::GameObject* object = handle.Get()) engine::Destroy(object);
}

}  // namespace

// The list holds the effects that sit on balls as well as the hero buffs, including classes
// declared in other headers.
void RegisterShotBuffEffectClasses() {
    Effect::RegisterClass<AimerStyleEffect>();
    Effect::RegisterClass<PiercingShotEffect>();
    Effect::RegisterClass<WeaponReplicatorHeroBuffEffect>();
    Effect::RegisterClass<ExplosiveBallHeroBuff>();
    Effect::RegisterClass<ExplosiveBallBallEffect>();
    Effect::RegisterClass<SplitShotHeroBuff>();
    Effect::RegisterClass<SplitShotBallEffect>();
    Effect::RegisterClass<PiercingShotBallEffect>();
    Effect::RegisterClass<FeyPortalHeroBuffEffect>();
    Effect::RegisterClass<FeyPortalBallBuffEffect>();
    Effect::RegisterClass<HeroBuffEffect>();
}

// Without a controller the result is the origin. The point lies at depth 0, and callers that place
// particles add ParticleSystemZOffset themselves.
engine::Vec3 LaunchIndicatorPosition(const CoreGameController* controller) {
    return controller ? engine::Vec3{controller->LaunchPos(), 0} : engine::Vec3{};
}

// ---- shared ---------------------------------------------------------------------------------

void HeroBuffEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                               const engine::Dictionary& parameters, bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    // Bonuses are laid only when the carrier is a hero; on another carrier the effect still gets
    // its description.
    if (HeroScript* hero = heroOwner()) LaySkillKeyBonuses(laid, hero, Parameters());
    descriptionString = ZVTool::GetValueOrDefault(EnemyBuffEffect::Tags::EffectDescription, Parameters(), "");
}

// Null for a carrier that is not a hero, so callers have to check the result.
HeroScript* HeroBuffEffect::heroOwner() const { return dynamic_cast<HeroScript*>(Owner()); }

// A null effect gives false, since a dynamic_cast of a null pointer yields null.
bool IsPrimaryActiveSkillEffect(const Effect* effect) {
    return dynamic_cast<const ShotEffect*>(effect) || dynamic_cast<const AimerEffect*>(effect);
}

bool IsAnyShotEffectActive(const CoreGameController* battle) { return AnyLivingHeroCarries<ShotEffect>(battle); }

bool IsAnyAimerEffectActive(const CoreGameController* battle) { return AnyLivingHeroCarries<AimerEffect>(battle); }

// ---- the aimer style ------------------------------------------------------------------------

std::string AimerStyleEffect::GetDescriptionString() const {
    // The style number is part of the key: style 2 looks up "EFFECT_DESC_AimerStyle_2". Each style
    // in use therefore needs its own text.
    return LocalizationModel::GetLocalizedString("EFFECT_DESC_AimerStyle_" + std::to_string(targetStyle));
}

void AimerStyleEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                            bool showInUI) {
    AimerEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    aimerRadialGo = SpawnAtLaunchPoint(BattleLink::Of(*this), RadialTemplate);
    aimerPathGo = SpawnAtLaunchPoint(BattleLink::Of(*this), PathTemplate);
    targetStyle = ZVTool::GetValueOrDefault(StyleKey, Parameters(), DefaultStyle);
    // The style is set on the aimer rather than kept in this effect alone, which is why
    // OnEffectRemoved has to reset it there.
    AimerScript::SetAimerStyle(BattleLink::Of(*this), targetStyle);
}

// Only the radial marker is hidden while the balls fly; the path visual is not touched here.
// OnTurnStartPlayer shows the marker again.
void AimerStyleEffect::OnBallsLaunched(engine::Vec2 /*launchAngle*/) {
    if (engine::GameObject* radial = aimerRadialGo.Get()) radial->SetActive(false);
}

void AimerStyleEffect::OnTurnStartPlayer() {
    engine::GameObject* radial = aimerRadialGo.Get();
    if (!radial) return;
    // Moved before it is shown, so that the marker does not appear at the previous launch point.
    radial->transform().SetPosition(LaunchIndicatorPosition(BattleLink::Of(*this)) + ZVConst::ParticleSystemZOffset);
    radial->SetActive(true);
}

void AimerStyleEffect::OnEffectRemoved() {
    AimerEffect::OnEffectRemoved();
    AimerScript::ResetStyle(BattleLink::Of(*this));
    DestroyIfAlive(aimerRadialGo);
    DestroyIfAlive(aimerPathGo);
}

// ---- markers --------------------------------------------------------------------------------

std::string PiercingShotEffect::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("EFFECT_DESC_PiercingShot");
}

std::string WeaponReplicatorHeroBuffEffect::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("SKILL_NAME_ActiveSkillWeaponReplicator");
}

// ---- the weapon replicator ------------------------------------------------------------------

void WeaponReplicatorHeroBuffEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                          const engine::Dictionary& parameters, bool showInUI) {
    ShotEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    FiringScript* firing = FiringScript::Of(*this);
    firing_ = engine::Handle<FiringScript>(firing);
    // The visual becomes a child of the aimer object, so it is created only when both that object
    // and the template exist. It starts with its aimer part off and waits for a status change to
    // show it.
    if (firing && firing->aimerGO && engine::Templates::Expect(AIMER_PS_PATH)) {
        engine::GameObject* visual = engine::Templates::Instantiate(AIMER_PS_PATH, &firing->aimerGO->transform());
        instantiatedAimerBuffGO = engine::Handle<engine::GameObject>(visual);
        weaponReplicatorVisuals =
            engine::Handle<WeaponReplicatorVisuals>(visual ? visual->GetComponent<WeaponReplicatorVisuals>() : nullptr);
        if (WeaponReplicatorVisuals* visuals = weaponReplicatorVisuals.Get()) visuals->SetAimerVisualsActive(false);
    }
    // Subscribed even when no visual was made, so isAimerAiming stays current. AimerReadyToFire
    // switches the display on, and a change to another status switches it off.
    if (firing)
        aimerStatus_ = firing->FiringAimerStatusDelegate.Subscribe(
            [this](FiringScript::FiringStatus to, FiringScript::FiringStatus) {
                ActivateAimerRotation(to == FiringScript::FiringStatus::AimerReadyToFire);
            });
    // Gives Update a spread to draw before the first shot; OnBallsReady reads the value again for
    // later ones.
    if (const HeroScript* hero = heroOwner()) aimerDispersion = hero->AimerDispersion();
}

void WeaponReplicatorHeroBuffEffect::ActivateAimerRotation(bool readyToFire) {
    isAimerAiming = readyToFire;
    if (WeaponReplicatorVisuals* visuals = weaponReplicatorVisuals.Get()) visuals->SetAimerVisualsActive(readyToFire);
}

// Signed angle in degrees from straight up, positive to the right: (1, 1) gives 45, (-1, 0) gives
// -90 and straight down gives -180. A direction of almost no length gives 0 instead of a division
// by zero.
float WeaponReplicatorHeroBuffEffect::AimAngle(engine::Vec2 direction) {
    const engine::Vec2 up{0, 1};
    const float lengths = direction.Length() * up.Length();
    if (lengths < 1e-15f) return 0;
    // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
    const float cosine = std::clamp(engine::Vec2::Dot(direction, up) / lengths, -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * 180 / std::numbers::pi_v<float>;
    return direction.x <= 0 ? -degrees : degrees;
}

void WeaponReplicatorHeroBuffEffect::Update() {
    const engine::GameObject* visual = instantiatedAimerBuffGO.Get();
    WeaponReplicatorVisuals* visuals = weaponReplicatorVisuals.Get();
    const FiringScript* firing = firing_.Get();
    // Two separate switches stop the drawing: the whole object made inactive by SetAllVisuals, and
    // isAimerAiming cleared by the firing status.
    if (!visual || !visual->ActiveSelf() || !visuals || !isAimerAiming || !firing || !firing->Aimer) return;
    const float angle = AimAngle(firing->Aimer->AimerDirection());
    // The dispersion is applied to both sides of the aim: an angle of 30 with a dispersion of 10
    // draws from 20 to 40.
    visuals->SetAimerPSBounds(angle - aimerDispersion, angle + aimerDispersion);
}

void WeaponReplicatorHeroBuffEffect::OnBallsReady() {
    const CoreGameController* controller = BattleLink::Of(*this);
    HeroScript* hero = heroOwner();
    if (!controller || !hero) return;
    aimerDispersion = hero->AimerDispersion();
    ballHooks_.clear();  // the last shot's balls are gone
    const std::vector<BallScript*> balls = controller->State().AllBalls.Live();
    // Starts false for an empty shot and turns false at the first ball of another hero. Three own
    // balls get three destruction hooks plus a launch hook on the last; own, other, own gets two
    // destruction hooks and no launch hook.
    bool allOwn = !balls.empty();
    BallScript* lastOwn = nullptr;
    for (BallScript* ball : balls) {
        if (ball->Owner() != hero) {
            allOwn = false;
            continue;
        }
        ++ballsHandled;
        lastOwn = ball;
        // The subscription has to be stored, because clearing ballHooks_ is how this effect lets
        // go of the balls.
        ballHooks_.push_back(ball->BallDestroyedDelegate.Subscribe([this](BallScript* gone) { OnHandledBallDestroyed(gone); }));
    }
    // With another hero's balls in the shot the visual stays through it.
    if (allOwn && lastOwn)
        ballHooks_.push_back(lastOwn->BallShotDelegate.Subscribe([this](BallScript*) { SetAllVisuals(false); }));
}

void WeaponReplicatorHeroBuffEffect::OnHandledBallDestroyed(BallScript* ball) {
    // Only a ball that ran out of durability gets the sound and the particles; balls that end in
    // another way pass silently.
    if (!ball || !ball->DestroyedByDurability) return;
    AudioManager::PlaySoundWithMinimumPause(SoundEnum::PassiveSkillCloneError, 0.6f, 0.8f, 3.0f, 0.3f);
    if (engine::Templates::Expect(CLONE_PS_PATH))
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), CLONE_PS_PATH,
                                                         ball->transform().Position() + ZVConst::ParticleSystemZOffset,
                                                         CloneErrorSeconds, {}, CloneErrorScale, CloneErrorScale);
}

void WeaponReplicatorHeroBuffEffect::OnTurnEnd() {
    ShotEffect::OnTurnEnd();
    ballsHandled = 0;
    // The whole object is made active again first, since the launch hook may have hidden it and
    // Update skips an inactive one. The aimer part is then switched off, so nothing shows until
    // the next ready-to-fire status.
    SetAllVisuals(true);
    if (WeaponReplicatorVisuals* visuals = weaponReplicatorVisuals.Get()) visuals->SetAimerVisualsActive(false);
}

void WeaponReplicatorHeroBuffEffect::SetAllVisuals(bool active) {
    if (engine::GameObject* visual = instantiatedAimerBuffGO.Get()) visual->SetActive(active);
}

void WeaponReplicatorHeroBuffEffect::OnEffectRemoved() {
    ShotEffect::OnEffectRemoved();
    ForgetVisuals();
}

// Destruction may come with or without a removal before it, so both paths end in ForgetVisuals; a
// second run finds nothing left to release.
void WeaponReplicatorHeroBuffEffect::OnDestroy() {
    ShotEffect::OnDestroy();
    ForgetVisuals();
}

// The handlers capture this effect, so they are dropped before the visual goes and no later status
// change or ball event can call into it.
void WeaponReplicatorHeroBuffEffect::ForgetVisuals() {
    aimerStatus_.Reset();
    ballHooks_.clear();
    DestroyIfAlive(instantiatedAimerBuffGO);
}
