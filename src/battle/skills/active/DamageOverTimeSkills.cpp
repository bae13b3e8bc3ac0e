/*
 * Runs three active skills that share one course: Activate opens a manual pick over the enemies
 * the skill accepts, OnPicked fires the start delegate and shows the cast, and a delayed step
 * creates the lasting effects and reports completion. Numbers for the effects travel in a
 * dictionary the skill owns, filled in Init for the poison and at the pick for the other two. Time
 * passes between pick and impact, so enemies are kept as handles and looked up again when the step
 * runs. The tooltip and description methods format the same parameters for display.
 */
#include "src/battle/skills/active/DamageOverTimeSkills.h"

#include <algorithm>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/PoisonAreaEffect.h"
#include "src/battle/effects/SpreadingEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/objects/DeathCurse.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr float kDamageTextThreshold = 10;
constexpr float kBoltTrauma = 0.1f;

float Read(const engine::Dictionary& parameters, std::string_view key, float fallback = 0) {
    return ZVTool::GetValueOrDefault(key, parameters, fallback);
}

std::string Value(float value) { return HeroSkill::FormatSkillValueForDisplay(value, true); }

// A multiplier missing from the parameters counts as 1, so it leaves the product unchanged, and a
// missing growth rate falls back to the server's value. Being free of any skill object, this also
// serves the static level descriptions.
std::string FormattedDamage(const engine::Dictionary& parameters, std::string_view multKey, const HeroData* heroData,
                            const HeroScript* heroScript) {
    return HeroSkill::GetFormattedSkillDamageAmount(
        Read(parameters, "BaseDamageMult", 1), Read(parameters, multKey, 1),
        Read(parameters, "GrowthRate", ServerVarsModel::SkillGrowthRate), heroData, heroScript, false);
}

std::string ShortDamage(float damage) {
    return HeroSkill::FormatSkillValueForDisplay(ZVTool::GetShortStringHeroDamage(damage, kDamageTextThreshold), true);
}

/// The enemy the first chosen cell stands for.
EnemyScript* FirstEnemy(const std::vector<ITarget*>& cells) {
    return cells.empty() ? nullptr : Targeting::GetEnemyFromTarget(cells.front(), true, nullptr);
}

/// The enemies of `battle` that pass `filter` and `accept`, as a pick's pool.
template <class Accept>
Targeting::TargetList EnemyPool(const CoreGameController* battle, const TargetFilter* filter, Accept&& accept) {
    Targeting::TargetList pool;
    // The filter runs first and accept sees only what passed it, so accept can hold the skill's
    // own condition alone.
    for (EnemyScript* enemy : Targeting::GetEnemies(battle, filter, false))
        if (accept(enemy)) pool.push_back(enemy);
    return pool;
}

}  // namespace

void RegisterDamageOverTimeSkillClasses() {
    RegisterSkill<ActiveSkillPlague>(ActiveSkillPlague::Id);
    RegisterSkill<ActiveSkillPoison>(ActiveSkillPoison::Id);
    RegisterSkill<ActiveSkillDeathCurse>(ActiveSkillDeathCurse::Id);
}

// ---- plague -------------------------------------------------------------------------------

void ActiveSkillPlague::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    targetFilter = Targeting::TargetableEnemiesFilter();
}

bool ActiveSkillPlague::IsValidTarget(ITarget* target) const {
    const EnemyScript* enemy = Targeting::GetEnemyFromTarget(target, true, nullptr);
    // AttachedEffects is not a const method, hence the cast; the enemy is only read here.
    return enemy && !const_cast<EnemyScript*>(enemy)->AttachedEffects().ContainsEffect(EffectType::Plague);
}

std::vector<ITarget*> ActiveSkillPlague::GetTargets(ITarget* target) const {
    if (!IsValidTarget(target)) return {};
    return {target};
}

// Uses the same filter and test as the pool in Activate, so the skill is offered only when the
// pick would have at least one enemy to show.
bool ActiveSkillPlague::CanUseActiveSkill() const {
    if (!ActiveSkill::CanUseActiveSkill()) return false;
    const std::vector<EnemyScript*> enemies = Targeting::GetEnemies(CoreGameInstance, &targetFilter, false);
    return std::any_of(enemies.begin(), enemies.end(), [this](EnemyScript* enemy) { return IsValidTarget(enemy); });
}

void ActiveSkillPlague::Activate() {
    OpenManualPick({.pool = EnemyPool(CoreGameInstance,
                                      &targetFilter, [this](EnemyScript* enemy) { return IsValidTarget(enemy); }),
                    .count = targetCount},
                   [this](const std::vector<ITarget*>& cells) { OnPicked(cells); });
}

void ActiveSkillPlague::OnPicked(const std::vector<ITarget*>& cells) {
    EnemyScript* enemy = FirstEnemy(cells);
    // The cancel comes before the start delegate, so a pick that yields no enemy ends without the
    // use having been started.
    if (!enemy) {
        FireActiveSkillCancelledDelegate();
        return;
    }
    if (view && Owner)
        view->Activate(Owner->Position(), engine::Color{0.99f, 0.99f, 1, 1}, engine::Color{0.96f, 0.56f, 1, 1},
                       engine::Color{0.57f, 0.26f, 0.54f, 1}, engine::Color{0.99f, 0.75f, 1, 1});
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillPlague);
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    // The damage is fixed here from the hero's present values; a change to the hero during the
    // infect delay no longer alters what Infect passes on.
    dotParams->Set(DamageOverTimeEffect::DamageKey,
                   GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner));
    dotParams->Set("SpreadCount", spreadCount);
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, plagueSummonPS, enemy->EnemyViewCenter() + ZVConst::ParticleSystemZOffset,
                                                     4);
    // The enemy may die within this second, so the callback takes a handle and Infect checks it.
    ZVTool::ScheduleCallback(InfectDelay, [this, target = engine::Handle<EnemyScript>(enemy)] { Infect(target); },
                             &gameObject());
}

// With the enemy gone no plague is created, yet the completion is still scheduled below; otherwise
// the skill would stay started without an end. The plague is put on before the token hit, so
// reactions to that hit already find it.
void ActiveSkillPlague::Infect(engine::Handle<EnemyScript> target) {
    EnemyPlagueEffect* plague = nullptr;
    if (EnemyScript* enemy = target.Get()) {
        plague = Effect::CreateEffect<EnemyPlagueEffect>(
            {.target = enemy, .source = Source, .duration = duration, .parameters = dotParams});
        // A token hit, so that the enemy flinches and its reactions to damage run.
        enemy->Damage({.amount = SkillUtils::InterruptDamage, .source = Source});
    }
    ZVTool::ScheduleCallback(
        CompleteDelay,
        [this, effect = engine::Handle<EnemyPlagueEffect>(plague)] {
            // The handle is resolved only after the completion has been reported, so a plague
            // removed in the meantime, or never created, just skips the first spread.
            FireActiveSkillCompleteDelegate();
            if (EnemyPlagueEffect* created = effect.Get()) created->SpreadPlague(spreadCount, true);
        },
        &gameObject());
}

std::string ActiveSkillPlague::GetToolTipDesc() const {
    // The same call as in OnPicked, so the tooltip shows the damage a use would set at this
    // moment.
    const float damage = GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner);
    return LocalizationModel::GetFormattedString("SKILL_TOOLTIP_" + SkillID, Value(float(spreadCount)),
                                                 ShortDamage(damage), Value(float(duration)));
}

std::string ActiveSkillPlague::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                      const HeroData* heroData, const HeroScript* heroScript) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillPlague", Value(Read(cumulativeParams, "SpreadCount")),
                                                 FormattedDamage(cumulativeParams, "DamageMult", heroData, heroScript),
                                                 Value(Read(cumulativeParams, "Duration")));
}

// ---- poison -------------------------------------------------------------------------------

void ActiveSkillPoison::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    // The field's present value is the fallback, so a skill without the key keeps -1, which the
    // checks below then leave out of the dictionary.
    poisonMain = GetParameter<float>(PoisonAreaEffect::PoisonMainKey, poisonMain);
    poisonOthers = GetParameter<float>(PoisonAreaEffect::PoisonOthersKey, poisonOthers);
    poisonTier2Level = GetParameter<int>(PoisonTags::Tier2PoisonLevel, poisonTier2Level);
    poisonTier3Level = GetParameter<int>(PoisonTags::Tier3PoisonLevel, poisonTier3Level);
    poisonLevel = heroSkillData.Level();
    // The higher tier is tested first. With the default levels 5 and 8, level 4 gives tier 1,
    // levels 5 to 7 give tier 2 and level 8 or more gives tier 3. The tier is worked out only in
    // Init, so a changed level needs another Init to reach the zone and its preview.
    poisonTier = poisonLevel >= poisonTier3Level ? 3 : poisonLevel >= poisonTier2Level ? 2 : 1;
    // A strength of 0 or less is left to the zone's own default.
    if (poisonMain > 0) effectParams->Set(PoisonAreaEffect::PoisonMainKey, poisonMain);
    if (poisonOthers > 0) effectParams->Set(PoisonAreaEffect::PoisonOthersKey, poisonOthers);
    // Unlike the two strengths the tier is always written, as it is at least 1.
    effectParams->Set(PoisonAreaEffect::PoisonTierKey, poisonTier);
}

bool ActiveSkillPoison::IsValidTarget(ITarget* target) const {
    return Targeting::GetEnemyFromTarget(target, true, nullptr) != nullptr;
}

// The preview needs only a board position, not an enemy: an empty cell shows the zone as well,
// while IsValidTarget still refuses it. Using the effect's own function with the same tier keeps
// preview and zone in step.
std::vector<ITarget*> ActiveSkillPoison::GetTargets(ITarget* target) const {
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    if (!position) return {};
    return PoisonAreaEffect::GetTargets(CoreGameInstance, poisonTier, *position);
}

void ActiveSkillPoison::Activate() {
    OpenManualPick({.pool = Targeting::GetTargets(CoreGameInstance, {TargetGroup::Enemies})},
                   [this](const std::vector<ITarget*>& cells) { OnPicked(cells); });
}

void ActiveSkillPoison::OnPicked(const std::vector<ITarget*>& cells) {
    // Owner is tested as well because the bolt starts from its position.
    if (cells.empty() || !Owner) {
        FireActiveSkillCancelledDelegate();
        return;
    }
    if (view) view->Activate(Owner->Position());
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    const int chosen = int(cells.size());
    ITarget* cell = cells.front();
    // The bolt flies for 1 s and its end action does the rest. ITarget itself is not what a handle
    // refers to, so the cell is cast to engine::Object for the flight and back on landing; a
    // target destroyed on the way then reads as null.
    SkillUtils::Fire({.battle = CoreGameInstance,
                      .start = Owner->Position(),
                      .end = cell->Position(),
                      .projectilePs = ps_PoisonTrailPS,
                      .firePs = ps_PoisonFirePS,
                      .duration = 1,
                      .useWait = true,
                      .endAction =
                          [this, chosen, target = engine::Handle<engine::Object>(dynamic_cast<engine::Object*>(cell))] {
                              if (MainCameraScript* camera = MainCameraScript::instance())
                                  camera->ApplyCameraShakeTrauma(kBoltTrauma, 1);
                              // The hit is counted before the target is looked up, so a bolt whose
                              // enemy has gone still counts towards completion.
                              CheckForSkillComplete(++targetsHit, chosen);
                              auto* landed = dynamic_cast<ITarget*>(target.Get());
                              // The enemy is looked up on landing, not at the pick: if the target
                              // is a cell, whichever enemy it holds now receives the zone, and an
                              // empty cell receives none.
                              if (EnemyScript* enemy = landed ? Targeting::GetEnemyFromTarget(landed, true, nullptr)
                                                              : nullptr)
                                  Effect::CreateEffect<PoisonAreaEffect>({.target = enemy,
                                                                          .source = Source,
                                                                          .duration = duration,
                                                                          .parameters = effectParams});
                          },
                      .delay = -1,
                      .shakeAmount = kBoltTrauma});
}

std::string ActiveSkillPoison::GetToolTipDesc() const {
    const float damage = GetSkillDamageAmount(baseDamageMult, poisonMain, growthRate, nullptr, Owner);
    return LocalizationModel::GetFormattedString("SKILL_TOOLTIP_" + SkillID, ShortDamage(damage), targetCount);
}

std::string ActiveSkillPoison::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                      const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillPoison", Read(cumulativeParams, "PoisonMain"), Read(cumulativeParams, "PoisonOthers"),
        ZVTool::GetValueOrDefault("PoisonOthers", cumulativeParams, 1));
}

// ---- death curse --------------------------------------------------------------------------

void ActiveSkillDeathCurse::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    columnRange = Targeting::SideLengthToRange(areaX, 1);
    rowRange = Targeting::SideLengthToRange(areaY, 1);
    dotTargetFilter = Targeting::TargetableEnemiesFilter();
    executableTargetFilter = Targeting::TargetableEnemiesFilter();
    // Only the filter for the victim leaves out bosses and pawns. The acid filter stays without
    // these tags, so a boss standing next to the victim can still be covered.
    executableTargetFilter.ExcludeTags.insert({"Boss", "Pawn"});
}

// Computed anew on each call from the hero's present values, so the set of executable enemies can
// change between two calls. The limit itself counts: at a threshold of 250 an enemy with 250 HP
// qualifies and one with 251 does not.
float ActiveSkillDeathCurse::ExecutionThreshold() const {
    return GetSkillDamageAmount(baseDamageMult, destroyDamageMult, growthRate, nullptr, Owner);
}

bool ActiveSkillDeathCurse::IsExecutable(const EnemyScript* enemy) const {
    return enemy && Targeting::FilterTarget(const_cast<EnemyScript*>(enemy), false, &executableTargetFilter) &&
           enemy->CurrentHP() <= ExecutionThreshold();
}

bool ActiveSkillDeathCurse::IsValidTarget(ITarget* target) const {
    return IsExecutable(Targeting::GetEnemyFromTarget(target, false, &executableTargetFilter));
}

std::vector<ITarget*> ActiveSkillDeathCurse::GetTargets(ITarget* target) const {
    EnemyScript* enemy = Targeting::GetEnemyFromTarget(target, false, &executableTargetFilter);
    // A target that cannot be executed is returned alone, without the area around it; a null
    // target gives an empty list.
    if (!IsExecutable(enemy)) return target ? std::vector<ITarget*>{target} : std::vector<ITarget*>{};
    // The preview includes the victim, while the list taken in OnPicked leaves it out, since the
    // acid goes only to the enemies around it.
    return Targeting::GetSurroundingTargets(CoreGameInstance, enemy, columnRange, rowRange, TargetGroup::Enemies, &dotTargetFilter, {.includeSelf = true});
}

bool ActiveSkillDeathCurse::CanUseActiveSkill() const {
    return ActiveSkill::CanUseActiveSkill() &&
           IsAnyTargetableEnemyBelowHealthThreshold(ExecutionThreshold(), &executableTargetFilter, 1);
}

void ActiveSkillDeathCurse::Activate() {
    OpenManualPick({.pool = EnemyPool(CoreGameInstance, &executableTargetFilter, [this](EnemyScript* enemy) { return IsExecutable(enemy); })},
                   [this](const std::vector<ITarget*>& cells) { OnPicked(cells); });
}

void ActiveSkillDeathCurse::OnPicked(const std::vector<ITarget*>& cells) {
    // The start is fired before the enemy is known, so the path without an enemy below has to
    // complete the skill, where plague and poison cancel.
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (view && Owner) view->Activate(Owner->Position());
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillPlague);
    EnemyScript* enemy = FirstEnemy(cells);
    enemyTarget = enemy;
    if (!enemy) {
        ZVDebug::Log("Somehow don't have an enemy targeted.  Ending skill.");
        FireActiveSkillCompleteDelegate();
        return;
    }
    dotParameters->Set(DamageOverTimeEffect::DamageKey,
                       GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner));
    // The neighbours are taken while the victim still stands on the board, since the search is
    // centred on it. The list of an earlier use is cleared first, and handles are kept because a
    // neighbour may die before the acid is spread.
    surroundingTargets.clear();
    for (ITarget* target :
         Targeting::GetSurroundingTargets(CoreGameInstance, enemy, columnRange, rowRange, TargetGroup::Enemies, &dotTargetFilter))
        if (auto* around = dynamic_cast<EnemyScript*>(target)) surroundingTargets.emplace_back(around);
    // Subscribed before the curse begins, so it is in place when Execute kills the enemy. From
    // here on OnExecuted is what reports the skill's completion, not Execute.
    postDeath_ = enemy->PostDeathDelegate.Subscribe([this] { OnExecuted(); });
    if (engine::Templates::Expect(executeTemplate))
        curseCircle = CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance,
            executeTemplate, enemy->EnemyViewCenter() + ZVConst::ParticleSystemZOffset, 0, {}, float(enemy->Width()),
            float(enemy->Height()));
    enemy->Shake(engine::Color{1, 1, 1, 1}, 10, 0.05f, false);
    // The reddening and the growth below are timed by CurseSeconds, even when the circle's own
    // phases decide the moment of the kill.
    enemy->FadeToColor(engine::Color{1, 0, 0, 1}, CurseSeconds, 0, true);
    ZVTool::ScaleTo(&enemy->gameObject(), engine::Vec3{1.2f, 1.2f, 1.2f}, CurseSeconds);
    // The curse circle's running time is the execution's length; without its picture the
    // curse runs for CurseSeconds.
    const engine::Handle<ActiveSkillDeathCurse> self(this);
    // Exactly one of the two branches leads to Execute: the circle's callback if it has a
    // DeathCurse component, else a timer of 4 s. The circle is an object of its own, so its
    // callback reaches the skill through a handle.
    if (DeathCurse* circle = curseCircle ? curseCircle->GetComponent<DeathCurse>() : nullptr)
        circle->StartDeathCurse([self] {
            if (ActiveSkillDeathCurse* skill = self.Get()) skill->Execute();
        });
    else
        ZVTool::ScheduleCallback(CurseSeconds, [this] { Execute(); }, &gameObject());
}

// Only a circle without a DeathCurse component is destroyed here; one that has it is left to
// finish by itself.
void ActiveSkillDeathCurse::Execute() {
    // The glyph wheel goes by itself once its explosion has played.
    if (engine::GameObject* circle = curseCircle.Get(); circle && !circle->GetComponent<DeathCurse>())
        engine::Destroy(circle);
    AudioManager::PlayOneSound(SoundEnum::DamageAOE);
    // The hero pays before the kill, because the death leads to OnExecuted and with it to the
    // skill's completion. Evasion is ignored so that the cost cannot be dodged.
    if (Owner)
        Owner->Damage({.amount = float(GetHealthCost()), .source = Source, .ignoreEvasion = true});
    if (EnemyScript* enemy = enemyTarget.Get()) enemy->Kill(Source);
}

void ActiveSkillDeathCurse::OnExecuted() {
    // Dropped first, so one use spreads its acid and completes once; the next use subscribes
    // again.
    postDeath_.Reset();
    for (const engine::Handle<EnemyScript>& around : surroundingTargets) {
        EnemyScript* enemy = around.Get();
        // The list dates from the start of the curse, so enemies that have since died or been
        // destroyed are passed over.
        if (!enemy || enemy->IsDead) continue;
        CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, curseTemplate, enemy->EnemyViewCenter() + ZVConst::ParticleSystemZOffset,
                                                         2, {}, float(enemy->Width()), float(enemy->Height()));
        // Each neighbour's acid is given the same dictionary, whose damage was set when the curse
        // began.
        Effect::CreateEffect<EnemyAcidEffect>(
            {.target = enemy, .source = Source, .duration = duration, .parameters = dotParameters});
    }
    // Outside the loop, so the skill also completes when the victim had no neighbours or none is
    // left.
    FireActiveSkillCompleteDelegate();
}

std::string ActiveSkillDeathCurse::GetToolTipDesc() const {
    // healthCost is a share of the hero's health and is shown in percent: 0.25 becomes 25.
    return LocalizationModel::GetFormattedString(
        "SKILL_TOOLTIP_" + SkillID, ZVTool::GetShortStringHeroHP(healthCost * 100, kDamageTextThreshold),
        ShortDamage(ExecutionThreshold()));
}

std::string ActiveSkillDeathCurse::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                          const HeroData* heroData, const HeroScript* heroScript) {
    // Parameters absent from the dictionary show as 0 for area, duration and health cost, while an
    // absent damage multiplier counts as 1.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillDeathCurse", FormattedDamage(cumulativeParams, "DestroyDamageMult", heroData, heroScript),
        Value(Read(cumulativeParams, "AreaX")), FormattedDamage(cumulativeParams, "DamageMult", heroData, heroScript),
        Value(Read(cumulativeParams, "Duration")), Value(Read(cumulativeParams, "HealthCost") * 100));
}
