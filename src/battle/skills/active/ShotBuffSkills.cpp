#include "src/battle/skills/active/ShotBuffSkills.h"

#include <cmath>
#include <functional>
#include <memory>

#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/FeyPortalEffects.h"
#include "src/battle/effects/PiercingShotBallEffect.h"
#include "src/battle/effects/PoisonAreaEffect.h"
#include "src/battle/effects/ShotBallEffects.h"
#include "src/battle/effects/ShotBuffEffects.h"
#include "src/battle/heroes/AimerScript.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/skills/active/DamageOverTimeSkills.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/objects/PierceBallAimer.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroData.h"
#include "src/model/HeroSkillBaseInfo.h"

namespace {

constexpr float kPercentThreshold = 10;

std::string Value(float value) { return HeroSkill::FormatSkillValueForDisplay(value, true); }
std::string Percent(float fraction) {
    return HeroSkill::FormatSkillValueAsPercentageForDisplay(fraction, true, kPercentThreshold);
}
std::string ShortNumber(float value) { return ZVTool::GetShortStringHeroDamage(value, kPercentThreshold); }
float Read(const engine::Dictionary& parameters, std::string_view key, float fallback = 0) {
    return ZVTool::GetValueOrDefault(key, parameters, fallback);
}

/// The hero's ball damage: the record's when given, else the battle hero's, else 1.
float BallDamageOf(const HeroData* heroData, const HeroScript* heroScript) {
    if (heroData) return heroData->GetBallDamage();
    return heroScript ? heroScript->BallDamage() : 1;
}

/// The hero's ball count: the record's when given, else the battle hero's, else 0.
int BallCountOf(const HeroData* heroData, const HeroScript* heroScript) {
    if (heroData) return heroData->GetBallCount();
    return heroScript ? heroScript->BallCount() : 0;
}

/// The piercing shot's ring aimer on the aimer of `skill`'s battle, made there on first need
/// (`make`); null without a battle or an aimer or, not making, without a ring.
PierceBallAimer* PierceAimer(const HeroSkill& skill, bool make) {
    FiringScript* firing = skill.Session() ? skill.Session()->Firing() : nullptr;
    engine::GameObject* aimer = firing ? firing->aimerGO : nullptr;
    if (!aimer) return nullptr;
    if (auto* ring = aimer->GetComponentInChildren<PierceBallAimer>(true)) return ring;
    engine::GameObject* made = make ? engine::Templates::Instantiate(PierceBallAimer::TemplatePath, &aimer->transform()) : nullptr;
    return made ? made->GetComponent<PierceBallAimer>() : nullptr;
}

/// Arms the ring; `onPlayed` runs once its rings are in, at once when there is no ring.
void PowerUpPierceAimer(const HeroSkill& skill, std::function<void()> onPlayed) {
    if (PierceBallAimer* ring = PierceAimer(skill, true))
        ring->ActivateAimer(std::move(onPlayed));
    else if (onPlayed)
        onPlayed();
}
void PlayPierceAimerShot(const HeroSkill& skill) {
    if (PierceBallAimer* ring = PierceAimer(skill, false)) ring->Shoot();
}

using ZVTool::Green;

/// The shot skills' summons at the launch point: a ring of sparks in each skill's colour.
constexpr BurstTemplate kSummons[] = {
    {ActiveSkillExplosiveBall::INIT_PS_PATH, {"SkillSummon", {1, 0.65f, 0.25f, 1}, {0.9f, 0.2f, 0.05f, 0}, 2.2f, 0.3f, 0.6f, 20}},
    {ActiveSkillSplitShot::INIT_PS_PATH, {"SkillSummon", {0.6f, 1, 0.7f, 1}, {0.2f, 0.8f, 0.4f, 0}, 2.2f, 0.3f, 0.6f, 20}},
    {ActiveSkillWeaponReplicator::INIT_PS_PATH, {"SkillSummon", {0.85f, 0.85f, 1, 1}, {0.5f, 0.5f, 0.9f, 0}, 2.2f, 0.3f, 0.6f, 20}},
};

}  // namespace

void RegisterShotBuffSkillTemplates() { RegisterBurstTemplates(kSummons); }

void RegisterShotAndDamageOverTimeSkillClasses() {
    RegisterShotBuffEffectClasses();
    Effect::RegisterClass<PoisonAreaEffect>();

    RegisterSkill<ActiveSkillAimerLength>(ActiveSkillAimerLength::Id);
    RegisterSkill<ActiveSkillExplosiveBall>(ActiveSkillExplosiveBall::Id);
    RegisterSkill<ActiveSkillExplosiveFirstBall>(ActiveSkillExplosiveFirstBall::Id);
    RegisterSkill<ActiveSkillSplitShot>(ActiveSkillSplitShot::Id);
    RegisterSkill<ActiveSkillWeaponReplicator>(ActiveSkillWeaponReplicator::Id);
    RegisterSkill<ActiveSkillFeyPortal>(ActiveSkillFeyPortal::Id);
    RegisterSkill<ActiveSkillPiercingShot>(ActiveSkillPiercingShot::Id);
    RegisterDamageOverTimeSkillClasses();
}

// ---- the shared use -----------------------------------------------------------------------

void ShotBuffSkill::UseBuff(const BuffUse& use) {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (view && Owner) view->Activate(Owner->Position());
    if (use.summonTemplate) {
        const engine::Vec3 at = use.summonAtLaunchPoint ? LaunchIndicatorPosition(CoreGameInstance)
                                                        : (Owner ? Owner->Position() : engine::Vec3{});
        CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, use.summonTemplate, at, 2);
    }
    // The buff's dictionary is a copy of the skill's: what the buff writes stays its own.
    Effect::CreateEffect(use.buffClass, {.target = Owner,
                                         .source = use.permanent ? std::make_shared<HeroSkillSource>(this) : Source,
                                         .duration = use.permanent ? -1 : duration,
                                         .removeOnSourceKilled = use.permanent,
                                         .parameters = std::make_shared<engine::Dictionary>(Parameters)});
    FireActiveSkillCompleteDelegate();
}

// ---- aimer length -------------------------------------------------------------------------

bool ActiveSkillAimerLength::CanUseActiveSkill() const {
    return ActiveSkill::CanUseActiveSkill() && !IsAnyAimerEffectActive(CoreGameInstance);
}

void ActiveSkillAimerLength::Activate() {
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillAimerLength);
    UseBuff({.buffClass = AimerStyleEffect::ClassName, .summonTemplate = ps_AimerBuffTemplate, .summonAtLaunchPoint = true});
}

std::string ActiveSkillAimerLength::GetToolTipDesc() const {
    return LocalizationModel::GetFormattedString("SKILL_TOOLTIP_" + SkillID, ShortNumber(critChance * 100),
                                                 ShortNumber((aimerLengthMult - 1) * 100), duration);
}

std::string ActiveSkillAimerLength::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                           const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillAimerLength",
                                                 Percent(Read(cumulativeParams, "AimerLengthMult") - 1),
                                                 Value(Read(cumulativeParams, "Duration")),
                                                 Percent(Read(cumulativeParams, "CritChance")));
}

// ---- explosive ball -----------------------------------------------------------------------

bool ActiveSkillExplosiveBall::CanUseActiveSkill() const {
    return ActiveSkill::CanUseActiveSkill() && !IsAnyShotEffectActive(CoreGameInstance);
}

void ActiveSkillExplosiveBall::Activate() {
    AudioManager::PlayOneSound(SoundEnum::BuffEffect);
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillExplosiveBalls);
    UseBuff({.buffClass = ExplosiveBallHeroBuff::ClassName, .summonTemplate = INIT_PS_PATH, .summonAtLaunchPoint = true});
}

std::string ActiveSkillExplosiveBall::GetToolTipDesc() const {
    const float damage = (Owner ? Owner->BallDamage() : 1) * baseDamageMult;
    return LocalizationModel::GetFormattedString("SKILL_TOOLTIP_" + SkillID, ShortNumber(damage), areaX, areaY);
}

std::string ActiveSkillExplosiveBall::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                             const HeroData* heroData, const HeroScript* heroScript) {
    const float damage = Read(cumulativeParams, "BaseDamageMult") * BallDamageOf(heroData, heroScript);
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillExplosiveBall",
                                                 Value(Read(cumulativeParams, "Duration")), Value(damage),
                                                 Value(Read(cumulativeParams, "AreaX")),
                                                 Value(Read(cumulativeParams, "AreaY")));
}

// ---- explosive first ball -------------------------------------------------------------------

std::vector<ITarget*> ActiveSkillExplosiveFirstBall::GetTargets(ITarget* target) const {
    if (!target) return {};
    return {target};
}

bool ActiveSkillExplosiveFirstBall::IsValidTarget(ITarget* target) const {
    return target && target == static_cast<const ITarget*>(Owner);
}

void ActiveSkillExplosiveFirstBall::Activate() {
    AudioManager::PlayOneSound(SoundEnum::BuffEffect);
    UseBuff({.buffClass = ExplosiveBallHeroBuff::ClassName, .permanent = true});
}

std::string ActiveSkillExplosiveFirstBall::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                                  const HeroData*, const HeroScript*) {
    std::string text;
    if (const engine::Value* mult = cumulativeParams.Find("DamageMult"); mult && !mult->IsNull())
        text = LocalizationModel::GetFormattedString(
                   "ACTIVE_SKILL_ExplosiveBallCumulativeDesc", Green(ZVTool::FormatLargeNumber(Read(cumulativeParams, "DamageMult")) + "x"),
                   Green(std::to_string(2 * int(Read(cumulativeParams, "Range")) + 1))) +
               "\n";
    if (const engine::Value* chance = cumulativeParams.Find("Chance"); chance && !chance->IsNull())
        text += LocalizationModel::GetFormattedString(
            "ACTIVE_SKILL_ExplosiveBallChain", Green("+" + ZVTool::FormatLargeNumber(Read(cumulativeParams, "Chance") * 100)));
    return text;
}

std::string ActiveSkillExplosiveFirstBall::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    const engine::Dictionary& own = info.GetLevelParameters(skillLevel);
    const std::string damage = Green(ZVTool::FormatLargeNumber(Read(own, "DamageMult")) + "x");
    const std::string range = Green(std::to_string(2 * int(Read(info.GetCumulativeParameters(skillLevel), "Range")) + 1));
    switch (skillLevel) {
        case 1:
            return LocalizationModel::GetFormattedString("ACTIVE_SKILL_ExplosiveBallCumulativeDesc", damage, range);
        case 2: case 4: case 6: case 8: case 9:
            return LocalizationModel::GetFormattedString("ACTIVE_SKILL_ExplosiveBallDamage", damage);
        case 3: case 7:
            return LocalizationModel::GetFormattedString(
                "ACTIVE_SKILL_CooldownReduction", Green(ZVTool::FormatLargeNumber(-Read(own, "Cooldown"))));
        case 5:
            return LocalizationModel::GetFormattedString("ACTIVE_SKILL_ExplosiveBallRange", range);
        case 10:
            return LocalizationModel::GetFormattedString(
                "ACTIVE_SKILL_ExplosiveBallChain", Green("+" + ZVTool::FormatLargeNumber(Read(own, "Chance") * 100)));
        default:
            ZVDebug::LogError("Localization Error, no description for given skillLevel.");
            return {};
    }
}

// ---- split shot -----------------------------------------------------------------------------

bool ActiveSkillSplitShot::CanUseActiveSkill() const {
    return ActiveSkill::CanUseActiveSkill() && !IsAnyShotEffectActive(CoreGameInstance);
}

void ActiveSkillSplitShot::Activate() {
    AudioManager::PlayOneSound(SoundEnum::BuffEffect);
    UseBuff({.buffClass = SplitShotHeroBuff::ClassName, .summonTemplate = INIT_PS_PATH});
}

std::string ActiveSkillSplitShot::GetToolTipDesc() const {
    const float damage = GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner);
    return LocalizationModel::GetFormattedString("SKILL_TOOLTIP_" + SkillID, ShortNumber(damage), areaX, areaY);
}

std::string ActiveSkillSplitShot::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                         const HeroData* heroData, const HeroScript* heroScript) {
    const float mult = Read(cumulativeParams, "SplitBallCountMult", 1);
    const int balls = int(std::floor(mult * float(BallCountOf(heroData, heroScript))));
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillSplitShot",
                                                 Value(Read(cumulativeParams, "SplitBallCount")),
                                                 Value(Read(cumulativeParams, "Duration")), Value(float(balls)));
}

// ---- weapon replicator ----------------------------------------------------------------------

bool ActiveSkillWeaponReplicator::CanUseActiveSkill() const {
    return ActiveSkill::CanUseActiveSkill() && !IsAnyShotEffectActive(CoreGameInstance);
}

void ActiveSkillWeaponReplicator::Activate() {
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillWeaponReplicator);
    UseBuff({.buffClass = WeaponReplicatorHeroBuffEffect::ClassName, .summonTemplate = INIT_PS_PATH});
}

std::string ActiveSkillWeaponReplicator::GetToolTipDesc() const {
    return LocalizationModel::GetFormattedString("SKILL_TOOLTIP_" + SkillID, Value(ballBonusMult), duration,
                                                 Percent(1 - durabilityMult));
}

std::string ActiveSkillWeaponReplicator::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                                const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillWeaponReplicator", Value(float(int(Read(cumulativeParams, "BallBonusMult")))),
        Value(Read(cumulativeParams, "Duration")), Percent(1 - Read(cumulativeParams, "DurabilityMult")));
}

// ---- fey portal -----------------------------------------------------------------------------

bool ActiveSkillFeyPortal::CanUseActiveSkill() const {
    return ActiveSkill::CanUseActiveSkill() && !IsAnyAimerEffectActive(CoreGameInstance);
}

void ActiveSkillFeyPortal::Activate() {
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillFeyPortal);
    UseBuff({.buffClass = FeyPortalHeroBuffEffect::ClassName});
}

std::string ActiveSkillFeyPortal::GetToolTipDesc() const {
    return LocalizationModel::GetFormattedString("SKILL_TOOLTIP_" + SkillID, duration, damageMult);
}

std::string ActiveSkillFeyPortal::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                         const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillFeyPortal",
                                                 Value(Read(cumulativeParams, "Duration")),
                                                 Percent(1 - Read(cumulativeParams, "BallDamageMult")),
                                                 Percent(Read(cumulativeParams, "DamageTakenPermanent")));
}

// ---- piercing shot --------------------------------------------------------------------------

bool ActiveSkillPiercingShot::CanUseActiveSkill() const {
    return ActiveSkill::CanUseActiveSkill() && !IsAnyShotEffectActive(CoreGameInstance);
}

void ActiveSkillPiercingShot::Activate() {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    isAimerDestroyed = false;
    durationLeft = duration;
    AimerScript::SetAimerStyle(CoreGameInstance, 0);
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillAimerLength);
    PowerUpPierceAimer(*this, [this] {
        Effect::CreateEffect(PiercingShotEffect::ClassName,
                             {.target = Owner,
                              .source = Source,
                              .duration = duration,
                              .parameters = std::make_shared<engine::Dictionary>(Parameters)});
        FireActiveSkillCompleteDelegate();
    });
}

void ActiveSkillPiercingShot::OnTurnStartPlayer() {
    ShotBuffSkill::OnTurnStartPlayer();
    if (durationLeft > 0) PowerUpPierceAimer(*this, {});
}

void ActiveSkillPiercingShot::OnBallsReady() {
    const CoreGameController* controller = BattleLink::Of(*this);
    if (durationLeft <= 0 || !controller) return;
    for (BallScript* ball : controller->State().AllBalls.Live())
        Effect::CreateEffect<PiercingShotBallEffect>({.target = ball,
                                                      .source = Source,
                                                      .duration = -1,
                                                      .removeOnSourceKilled = true,
                                                      .parameters = std::make_shared<engine::Dictionary>(Parameters)});
    PlayPierceAimerShot(*this);
}

void ActiveSkillPiercingShot::OnTurnEndPlayer() {
    if (durationLeft >= 1) --durationLeft;
    if (durationLeft > 0 || isAimerDestroyed) return;
    AimerScript::ResetStyle(CoreGameInstance);
    isAimerDestroyed = true;
    if (PierceBallAimer* ring = PierceAimer(*this, false)) engine::Destroy(&ring->gameObject());
}

std::string ActiveSkillPiercingShot::GetToolTipDesc() const {
    int balls = 0;
    if (const CoreGameController* controller = BattleLink::Of(*this))
        for (const HeroScript* hero : controller->AllHeroes()) balls += hero->BallCount();
    // No balls in the team: the share is shown as 0 instead of a division by zero.
    const float share = balls > 0 ? damageMultBonusTotal / float(balls) * 100 : 0;
    return LocalizationModel::GetFormattedString("SKILL_TOOLTIP_" + SkillID, ShortNumber(share), duration);
}

std::string ActiveSkillPiercingShot::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                            const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillPiercingShot",
                                                 Value(Read(cumulativeParams, "Duration")),
                                                 Percent(Read(cumulativeParams, "DurabilityLossMult", 1)));
}
