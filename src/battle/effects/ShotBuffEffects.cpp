#include "src/battle/effects/ShotBuffEffects.h"

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/FeyPortalEffects.h"
#include "src/battle/effects/PiercingShotBallEffect.h"
#include "src/battle/effects/ShotBallEffects.h"
#include "src/battle/heroes/AimerScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVConst.h"

namespace {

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
    if (!engine::Templates::Contains(path)) return {};
    return engine::Handle<engine::GameObject>(CoreGameUtilities::SpawnParticleSystemInCoreGame(
        battle, path, LaunchIndicatorPosition(battle) + ZVConst::ParticleSystemZOffset, 0));
}

void DestroyIfAlive(const engine::Handle<engine::GameObject>& handle) {
    if (engine::GameObject* object = handle.Get()) engine::Destroy(object);
}

}  // namespace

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

engine::Vec3 LaunchIndicatorPosition(const CoreGameController* controller) {
    return controller ? engine::Vec3{controller->LaunchPos(), 0} : engine::Vec3{};
}

// ---- shared ---------------------------------------------------------------------------------

void HeroBuffEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                               const engine::Dictionary& parameters, bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    if (HeroScript* hero = heroOwner()) LaySkillKeyBonuses(laid, hero, Parameters());
    descriptionString = ZVTool::GetValueOrDefault(EnemyBuffEffect::Tags::EffectDescription, Parameters(), "");
}

HeroScript* HeroBuffEffect::heroOwner() const { return dynamic_cast<HeroScript*>(Owner()); }

bool IsPrimaryActiveSkillEffect(const Effect* effect) {
    return dynamic_cast<const ShotEffect*>(effect) || dynamic_cast<const AimerEffect*>(effect);
}

bool IsAnyShotEffectActive(const CoreGameController* battle) { return AnyLivingHeroCarries<ShotEffect>(battle); }

bool IsAnyAimerEffectActive(const CoreGameController* battle) { return AnyLivingHeroCarries<AimerEffect>(battle); }

// ---- the aimer style ------------------------------------------------------------------------

std::string AimerStyleEffect::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("EFFECT_DESC_AimerStyle_" + std::to_string(targetStyle));
}

void AimerStyleEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                            bool showInUI) {
    AimerEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    aimerRadialGo = SpawnAtLaunchPoint(BattleLink::Of(*this), RadialTemplate);
    aimerPathGo = SpawnAtLaunchPoint(BattleLink::Of(*this), PathTemplate);
    targetStyle = ZVTool::GetValueOrDefault(StyleKey, Parameters(), DefaultStyle);
    AimerScript::SetAimerStyle(BattleLink::Of(*this), targetStyle);
}

void AimerStyleEffect::OnBallsLaunched(engine::Vec2 /*launchAngle*/) {
    if (engine::GameObject* radial = aimerRadialGo.Get()) radial->SetActive(false);
}

void AimerStyleEffect::OnTurnStartPlayer() {
    engine::GameObject* radial = aimerRadialGo.Get();
    if (!radial) return;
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
