/*
 * Implements four passives driven by battle events: a kill, the start of a shot or a hit about to
 * land. Soul steal, stun and the miner put themselves in force during Init, while shrapnel waits
 * for OnGameStart. Soul steal and shrapnel hold a handle to one effect on the owner and lay it
 * again only when that handle is empty; stun lays a new effect on a ball of each shot, and the
 * miner changes the hit itself. Callbacks subscribed here hold a bare this pointer, so
 * UnregisterHandlers has to drop them before the skill goes.
 */
#include "src/battle/skills/passive/PassiveSkillKills.h"

#include <algorithm>
#include <memory>

#include "src/app/LocalizationModel.h"
#include "src/battle/board/TargetHitInfo.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BallChanceEffects.h"
#include "src/battle/effects/SoulEffect.h"
#include "src/battle/effects/StrikeEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/active/SoulFlareCapture.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillMarks.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/battle/skills/passive/common/SkillDescriptions.h"
#include "src/foundation/CharacterTags.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "src/model/ServerVarsModel.h"

namespace {

float Read(const engine::Dictionary& parameters, std::string_view key) {
    // A key the parameters lack reads as 0, so a caller that divides by the result needs a floor
    // of its own, as the shrapnel description has.
    return ZVTool::GetValueOrDefault(key, parameters, 0.0f);
}

using PassiveSkillKit::DescPercent;

/// How the skills' own effects are laid: out of the effect list, gone with their source.
const PassiveSkillKit::StandingOptions kHiddenUntilSourceDies{.removeOnSourceKilled = true, .showInUI = false};

}  // namespace

// ---------------------------------------------------------------------------------------
// Soul steal

void PassiveSkillSoulSteal::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    ApplyPassiveEffect();
    PassiveSkillKit::InitBadge(owner, SkillID);
}

void PassiveSkillSoulSteal::PutEffectInForce() {
    // The handle reads null once the effect is gone, so this test stops a second effect while one
    // lives and still lets a later switch-on lay a new one.
    if (soulEffect || !Owner) return;
    soulEffect = PassiveSkillKit::LayStanding(SoulEffect::ClassName, Owner, Source, Parameters, kHiddenUntilSourceDies);
}

// The handle is typed as a plain Effect, so the cast gives null both when the effect has gone and
// when it is of another class; callers test for that.
SoulEffect* PassiveSkillSoulSteal::Souls() const { return dynamic_cast<SoulEffect*>(soulEffect.Get()); }

bool PassiveSkillSoulSteal::KillCounts(const EnemyScript* enemy, const ::Source* source) {
    return enemy && !enemy->Tags().contains(EnemyTags::Pawn) &&
           !SkillUtils::SourceComesFromEnemyDestructAbility(source);
}

void PassiveSkillSoulSteal::OnEnemyKilled(EnemyScript* enemy, const SourcePtr& source) {
    if (!IsPassiveActive() || !Owner || !KillCounts(enemy, source.get())) return;
    // The minimum pause applies to the sound alone: two kills within 0.1 seconds still send a soul
    // each.
    AudioManager::PlaySoundWithMinimumPause(SoundEnum::PassiveSkillSoulStealFlying, 1, 1, 1, FlightSoundPause);
    // The callback runs when the flight ends, and the skill may be gone by then. It holds a handle
    // instead of this and does nothing if the handle reads null.
    const engine::Handle<PassiveSkillSoulSteal> self(this);
    auto arrived = [self] {
        if (PassiveSkillSoulSteal* skill = self.Get()) skill->SoulArrived();
    };
    // Subtracting (0, 0, 5) changes only the depth: an enemy at z 0 sends its soul from z -5.
    const engine::Vec3 start = enemy->Position() - enemyOffSetVector;
    engine::GameObject* soul = CoreGameUtilities::SpawnParticleSystemInCoreGame(
        CoreGameInstance, SoulFlareCaptureScript::TemplatePath, start, 0);
    // Only one of the two branches gets the callback, so a kill yields one arrival even if the
    // particle system failed to spawn or came without the capture component.
    if (SoulFlareCaptureScript* capture = soul ? soul->GetComponent<SoulFlareCaptureScript>() : nullptr)
        capture->CaptureSoul(start, &Owner->ViewParent(), soulStealAnimationTime, arrived);
    else  // no look for the soul: it still arrives after its flight
        ZVTool::ScheduleCallback(soulStealAnimationTime, arrived, this);
}

// Does not ask again whether the passive is in force, so a soul already on its way still pays out
// if the hero was stunned meanwhile. With healMult 0.05 and 2000 max HP it heals 100, and it does
// so even when the soul effect is gone and no stack can be added.
void PassiveSkillSoulSteal::SoulArrived() {
    if (!Owner) return;
    if (SoulEffect* souls = Souls()) souls->AddStack();
    Owner->Heal(Owner->MaxHP() * healMult, Source);
    PassiveSkillKit::PulseBadge(Owner);
}

std::string PassiveSkillSoulSteal::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                          const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillSoulSteal",
                                                 StrikeSkills::DescValue(parameters, "BuffDamageMult", 100),
                                                 StrikeSkills::DescValue(parameters, "MaxStacks"));
}

// ---------------------------------------------------------------------------------------
// Shrapnel

void PassiveSkillShrapnel::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    PassiveSkillKit::InitBadge(owner, SkillID);
    // Removals are followed before OnGameStart lays the effect, so its end is noticed whatever
    // causes it.
    if (Owner)
        ownerRemoved_ =
            Owner->EffectRemovedDelegate().Subscribe([this](Effect* removed) { OnOwnerEffectRemoved(removed); });
}

void PassiveSkillShrapnel::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    ownerRemoved_.Reset();
    activated_.Reset();
}

void PassiveSkillShrapnel::PutEffectInForce() {
    if (effect || !Owner || !CoreGameInstance) return;
    // A copy of the shared options, because the wait taken on the next line belongs to this one
    // laying.
    PassiveSkillKit::StandingOptions options = kHiddenUntilSourceDies;
    options.onComplete = CoreGameInstance->Wait();
    Effect* made = PassiveSkillKit::LayStanding(::ShrapnelEffect::ClassName, Owner, Source, Parameters, options);
    // After a refusal the handle stays empty, so a later switch-on tries again.
    if (!made) return;
    effect = made;
    activated_ = ShowBadgeWhileEffectFires(Owner, *made);
}

// Leaves the handle and the badge alone: the owner's removal event leads to OnOwnerEffectRemoved,
// which clears them just as it does when the effect ends by itself.
void PassiveSkillShrapnel::TakeEffectOutOfForce() {
    if (Effect* current = effect.Get())
        if (IEffectable* carrier = current->Owner()) carrier->RemoveEffect(current, true);
}

void PassiveSkillShrapnel::OnOwnerEffectRemoved(Effect* removed) {
    // The event reports other effects leaving the owner too, and those are passed over. The null
    // test is needed because an empty handle would otherwise equal a null argument.
    if (!removed || effect.Get() != removed) return;
    activated_.Reset();
    effect = {};
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->SetSkillAsActive(false);
}

std::string PassiveSkillShrapnel::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                         const HeroData* heroData, const HeroScript* heroScript) {
    // With wood 0.5, rock 0.75 and steel 1 the text says that rock takes 50 and steel 100 percent
    // more. A wood factor of 0 is raised to 0.001 so that both divisions stay finite.
    const float wood = std::max(Read(parameters, Tags::WoodPawnDmgMult), MinimumWoodFactor);
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillShrapnel",
        HeroSkill::GetFormattedSkillDamageAmount(
            Read(parameters, "BaseDamageMult"), Read(parameters, "DamageMult") * wood,
            ZVTool::GetValueOrDefault("GrowthRate", parameters, ServerVarsModel::SkillGrowthRate), heroData, heroScript,
            false),
        StrikeSkills::DescValue(parameters, "AreaX"), StrikeSkills::DescValue(parameters, "AreaY"),
        DescPercent(Read(parameters, Tags::RockPawnDmgMult) / wood - 1),
        DescPercent(Read(parameters, Tags::SteelPawnDmgMult) / wood - 1));
}

// ---------------------------------------------------------------------------------------
// Stun

void PassiveSkillStun::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    PassiveSkillKit::InitBadge(owner, SkillID);
    ApplyPassiveEffect();
}

void PassiveSkillStun::OnBallsReady() {
    ballEffects = SkillEffects();  // the last shot's ball keeps its effect until it goes
    if (!IsPassiveActive() || !CoreGameInstance) return;
    const std::vector<BallScript*> balls = CoreGameInstance->State().AllBalls.Live();
    // Calling front() on an empty vector is undefined, so a shot without live balls ends here.
    if (balls.empty()) return;
    // Only this effect is remembered, so a switch-off during the shot strips this ball and not one
    // left from an earlier shot.
    ballEffects.Add(PassiveSkillKit::LayStanding(StunChanceBallEffect::ClassName, balls.front(),
                                                 std::make_shared<HeroSkillSource>(this), Parameters,
                                                 kHiddenUntilSourceDies));
}

std::string PassiveSkillStun::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                     const HeroScript*) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillStun", DescPercent(Read(parameters, "Chance")),
        StrikeSkills::DescValue(parameters, "Duration"), DescPercent(Read(parameters, "ExtendChance")));
}

std::string PassiveSkillStun::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    const engine::Dictionary& levelParams = info.GetLevelParameters(skillLevel);
    std::string text;
    // One line per parameter, in the dictionary's own order, with the break put before a line so
    // that none trails at the end. A level without parameters gives an empty text.
    for (const auto& [key, value] : levelParams) {
        if (!text.empty()) text += '\n';
        text += key == "Chance" || key == "ExtendChance"
                    ? SkillDescriptions::GetFormattedLocalizedParamFloat(levelParams, key, 0, {.isPercent = true})
                    : SkillDescriptions::GetSkillKeyDescription(info, skillLevel, key, levelParams);
    }
    return text;
}

// ---------------------------------------------------------------------------------------
// Miner enhancement

void PassiveSkillMinerEnhancement::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // Without "Amount" pawns take their plain damage, never none.
    amount = GetParameter("Amount", 1.0f);
    PassiveSkillKit::InitBadge(owner, SkillID);
    ApplyPassiveEffect();
    if (CoreGameInstance)
        preHit_ = CoreGameInstance->Events().OnPreHitEnemy.Subscribe(
            [this](EnemyScript* enemy, TargetHitInfo& hitInfo) { OnPreHitEnemy(enemy, hitInfo); });
}

void PassiveSkillMinerEnhancement::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    preHit_.Reset();
}

// Changes the hit in place before it lands. The passive's state is asked at each hit, so a
// switch-off leaves nothing to undo. With amount 1.5 a hit of 40 on a pawn becomes 60.
void PassiveSkillMinerEnhancement::OnPreHitEnemy(EnemyScript* enemy, TargetHitInfo& hitInfo) {
    if (IsPassiveActive() && enemy && enemy->Tags().contains(EnemyTags::Pawn))
        hitInfo.SetDamageDealt(hitInfo.DamageDealt() * amount);
}

std::string PassiveSkillMinerEnhancement::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                                 const HeroData*, const HeroScript*) {
    // The text shows the gain over plain damage: an Amount of 1.5 reads as 50 percent.
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillMinerEnhancement",
                                                 DescPercent(Read(parameters, "Amount") - 1));
}
