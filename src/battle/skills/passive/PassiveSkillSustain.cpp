/*
 * Implements passives that keep heroes alive: a shield paired with a reduced health bonus, healing
 * over time that runs while a condition holds, and a heal with a chance to cleanse at the start of
 * player turns. Base class initialisation runs first, because the later steps read the owner and
 * the loaded parameters. Battle events then drive everything: the shield is rebuilt through a
 * deferred callback, while the two conditional heals funnel their events into one shared refresh
 * that compares the wanted state with the effect in force. Static description builders read only
 * the parameters they are given, so they need no running battle.
 */
#include "src/battle/skills/passive/PassiveSkillSustain.h"

#include <algorithm>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/routine/RoutineScheduler.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/DeathPreventionEffects.h"
#include "src/battle/effects/HealEffects.h"
#include "src/battle/effects/ShieldEffects.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "src/model/ServerVarsModel.h"

using namespace PassiveSkillKit;

namespace {

/// Where the repair's heal shows, from the healed hero's position.
constexpr engine::Vec3 kRepairHealOffset{0.1f, 0.1f, -1};
constexpr float kRepairHealSeconds = 3;

// A missing key reads as 0, so a description built from incomplete parameters shows a zero value
// instead of failing.
float ValueOf(const engine::Dictionary& parameters, std::string_view key) {
    return ZVTool::GetValueOrDefault(key, parameters, 0.0f);
}

std::string Percent(float value) { return HeroSkill::FormatSkillValueAsPercentageForDisplay(value, true, 10); }

}  // namespace

void RegisterSustainSkillClasses() {
    RegisterSkill<PassiveSkillSpellShield>("PassiveSkillSpellShield");
    RegisterSkill<PassiveSkillUndyingResolve>("PassiveSkillUndyingResolve");
    RegisterSkill<PassiveSkillWeakenedSpirit>("PassiveSkillWeakenedSpirit");
    RegisterSkill<PassiveSkillRepair>("PassiveSkillRepair");
}

// ---------------------------------------------------------------------------------------
// PassiveSkillSpellShield

void PassiveSkillSpellShield::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    // The parameters are filled even without an owner or a battle, but the listeners need both.
    // Each lambda captures this as a raw pointer, so the subscriptions must not outlive the skill.
    PassiveSkill::Init(heroSkillData, owner);
    effectParams.Set("Amount", amount);
    effectParams.Set("ShieldMult", shieldMult);
    effectParams.Set("MaxShieldMult", maxShieldMult);
    if (!Owner || !CoreGameInstance) return;
    subscriptions_.push_back(Owner->EffectAddedDelegate().Subscribe([this](Effect* effect) { OnOwnerEffectAdded(effect); }));
    subscriptions_.push_back(
        Owner->EffectRemovedDelegate().Subscribe([this](Effect* effect) { OnOwnerEffectRemoved(effect); }));
    subscriptions_.push_back(CoreGameInstance->Events().OnActiveSkillUsed.Subscribe(
        [this](HeroScript* hero, ActiveSkill*) { OnActiveSkillUsed(hero); }));
    subscriptions_.push_back(CoreGameInstance->Events().OnFirstTurnPlayer.Subscribe([this] { isStageLoaded = true; }));
}

void PassiveSkillSpellShield::OnGameStart() {
    // The shield is scheduled rather than built on the spot, so buffs that other skills lay during
    // the same start-up can already count in the max HP it is measured from.
    HeroSkill::OnGameStart();
    ApplyPassiveEffect();
    ScheduleActivation();
}

void PassiveSkillSpellShield::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    subscriptions_.clear();
}

SpellShieldEffect* PassiveSkillSpellShield::Shield() const { return shield.Get(); }

void PassiveSkillSpellShield::ScheduleActivation() {
    // A callback still waiting is replaced, so several buffs arriving together lead to one rebuild
    // instead of one each.
    if (activation.IsValid()) engine::RoutineScheduler::Current().Stop(activation);
    // The callback holds a weak handle, not this, so it does nothing if the skill is gone by the
    // time it runs.
    const engine::Handle<PassiveSkillSpellShield> self(this);
    activation = ZVTool::ScheduleCallback(
        0,
        [self] {
            if (PassiveSkillSpellShield* skill = self.Get()) skill->ActivateShield();
        },
        &gameObject());
}

// Builds the shield, or resizes the one in force, from the owner's current max HP. It can run
// several times before the first player turn, so each step must give the same result on a repeat:
// the old bonus is taken off, and only the difference in shield health is added.
void PassiveSkillSpellShield::ActivateShield() {
    // The routine is running now, so its handle is dropped; a later ScheduleActivation must not
    // try to stop a finished one.
    activation = {};
    if (!Owner || Owner->IsDead()) return;
    // The flag outlives rebuilds, so the sound plays once however often the shield is resized.
    if (!isShieldActivated) {
        isShieldActivated = true;
        AudioManager::PlayOneSound(SoundEnum::ActiveSkillSpellShield);
    }
    // This skill's own HP bonus has to come off before MaxHP() is read below. Left on, each
    // rebuild would measure the shield from a max HP the skill itself had already changed.
    if (hpBonus) Owner->RemoveBonus(hpBonus);
    hpBonus = nullptr;
    if (!shield) {
        // A new shield has received nothing yet, so the share already granted starts again at 0
        // and the full share is added below.
        startingShield = 0;
        shield = Effect::CreateEffect<SpellShieldEffect>(EffectRequest{
            .target = Owner, .source = Source, .duration = -1, .removeOnSourceKilled = true,
            .parameters = CopyOf(effectParams)});
    }
    SpellShieldEffect* effect = shield.Get();
    // If the effect could not be created, the owner is left with neither the shield nor the HP
    // bonus removed above.
    if (!effect) return;
    const float heroMaxHp = Owner->MaxHP();
    const float share = heroMaxHp * shieldMult;
    effect->SetMaxShieldHealth(heroMaxHp * maxShieldMult);
    // Only the change since the last build is added, which keeps shield health gained or lost in
    // between. With shieldMult 0.4 and max HP 1000 the share is 400; if a buff raises max HP to
    // 1200, the share becomes 480 and 80 is added. A fall in max HP gives a negative amount.
    effect->AddShieldHealth(share - startingShield);
    startingShield = share;
    // The multiplier is what the shield share leaves over: shieldMult 0.4 gives 0.6. The floor of
    // 0 keeps a shieldMult above 1 from producing a negative multiplier.
    hpBonus = Owner->AddBonus(BonusType::HPMult, std::max(0.0f, 1 - shieldMult));
    // Fixed at build time from the share: a share of 480 with amount 0.1 gives 48 for each active
    // skill the owner uses.
    amountPerSkillUse = share * amount;
}

// Until the first player turn, a buff another skill lays at the start changes the max HP the
// shield is made from; the shield is built again one frame later.
void PassiveSkillSpellShield::OnOwnerEffectAdded(Effect* effect) {
    // The shield's own arrival must not schedule a rebuild. While it is being created the handle
    // may still be empty, which the null test covers; the type test below also rules out any other
    // spell shield.
    if (isStageLoaded || !effect || !shield || effect == shield.Get()) return;
    if (dynamic_cast<SpellShieldEffect*>(effect)) return;
    ScheduleActivation();
}

void PassiveSkillSpellShield::OnOwnerEffectRemoved(Effect* effect) {
    // Clearing the handle makes a later activation create a new shield rather than resize one that
    // has left the owner.
    if (effect && effect == shield.Get()) shield = {};
}

void PassiveSkillSpellShield::OnActiveSkillUsed(HeroScript* hero) {
    // The event is raised for heroes in general, so uses by teammates are filtered out here.
    if (hero != Owner) return;
    if (SpellShieldEffect* effect = shield.Get()) effect->AddShieldHealth(amountPerSkillUse);
}

std::string PassiveSkillSpellShield::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                            const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillSpellShield",
                                                 Percent(ValueOf(parameters, "MaxShieldMult")),
                                                 Percent(ValueOf(parameters, "Amount")));
}

// ---------------------------------------------------------------------------------------
// HealWhilePassiveSkill

void HealWhilePassiveSkill::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    if (Owner)
        healHOTParams.Set(HealOverTimeEffectScript::HealAmountKey,
                          FormulasModel::GetSkillHealAmount(Owner->GetHeroData(), baseHealMult, healMult, growthRate));
}

// Brings the heal in line with the present state and can be called after any event, as often as
// needed: it lays the effect when wanted and absent, removes it when unwanted, and otherwise
// changes nothing. Subclasses supply only ConditionHolds() and the events that call this.
void HealWhilePassiveSkill::Refresh() {
    const bool wanted = IsPassiveActive() && Owner && !Owner->IsDead() && ConditionHolds();
    if (!wanted) {
        RemoveHeal();
        return;
    }
    // A heal in force is left alone, so its amount stays as it was when laid. Later level or bonus
    // changes count only after the condition has lapsed and the heal is laid again.
    if (healthRegenEffect) return;
    // The heal follows the hero as it is now (its level and bonuses).
    healHOTParams.Set(HealOverTimeEffectScript::HealAmountKey,
                      FormulasModel::GetSkillHealAmount(Owner->GetHeroData(), baseHealMult, healMult, growthRate));
    healthRegenEffect = LayStanding(HealOverTimeEffectScript::ClassName, Owner, Source, healHOTParams, {.removeOnSourceKilled = true});
    // The sound marks a heal that was really laid; a refused effect stays silent and is tried
    // again at the next refresh.
    if (healthRegenEffect) PlayBasicTrigger();
}

void HealWhilePassiveSkill::RemoveHeal() {
    // The handle is emptied before the effect is removed, so code that runs during the removal and
    // comes back to Refresh() does not find a heal that is on its way out.
    Effect* effect = healthRegenEffect.Get();
    healthRegenEffect = {};
    if (effect && effect->Owner()) effect->Owner()->RemoveEffect(effect, true);
}

// ---------------------------------------------------------------------------------------
// PassiveSkillUndyingResolve

void PassiveSkillUndyingResolve::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    HealWhilePassiveSkill::Init(heroSkillData, owner);
    if (!Owner) return;
    hpChanged_ = Owner->HeroHPChangedDelegate.Subscribe([this](HeroScript*, float, float, float) { Refresh(); });
    // Death prevention is laid once at initialisation and does not depend on the health threshold,
    // unlike the heal that Refresh() switches on and off. It is hidden from the effect list and
    // has no view icon.
    Effect::CreateEffect(PreventDeathEffectScript::ClassName,
                         EffectRequest{.target = Owner, .source = Source, .duration = -1, .removeOnSourceKilled = true,
                                       .showInUI = false, .showViewIcon = false,
                                       .parameters = std::make_shared<engine::Dictionary>()});
}

void PassiveSkillUndyingResolve::UnregisterHandlers() {
    HealWhilePassiveSkill::UnregisterHandlers();
    hpChanged_ = {};
}

bool PassiveSkillUndyingResolve::ConditionHolds() const {
    // The divisor is kept above zero, so a max HP of 0 cannot cause a division by zero. The
    // comparison is strict: with a threshold of 0.25 and max HP 1000, the heal is wanted at 249 HP
    // but not at 250.
    return Owner && Owner->CurrentHP() / std::max(Owner->MaxHP(), std::numeric_limits<float>::min()) < healthThreshold;
}

std::string PassiveSkillUndyingResolve::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                               const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillUndyingResolve", Percent(ValueOf(parameters, "HealthThreshold")),
        Percent(ValueOf(parameters, "BaseHealMult") * ZVTool::GetValueOrDefault("HealMult", parameters, 1.0f)));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillWeakenedSpirit

void PassiveSkillWeakenedSpirit::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    HealWhilePassiveSkill::Init(heroSkillData, owner);
    // The checked count goes into its own member, leaving the configured activationCount as it was
    // loaded.
    requiredCount = activationCount;
    if (requiredCount < 1) {
        ZVDebug::LogError("PassiveSkillWeakenedSpirit: \"ActivationCount\" below 1; one weakened enemy is needed");
        requiredCount = 1;
    }
    if (CoreGameInstance)
        enemyHpChanged_ = CoreGameInstance->Events().OnEnemyHPChanged.Subscribe(
            [this](EnemyScript* enemy, float, float currentHP, float maxHP) { OnEnemyHPChanged(enemy, currentHP, maxHP); });
}

void PassiveSkillWeakenedSpirit::UnregisterHandlers() {
    HealWhilePassiveSkill::UnregisterHandlers();
    enemyHpChanged_ = {};
}

bool PassiveSkillWeakenedSpirit::IsBelow(const EnemyScript& enemy) const {
    // Enemies at 0 HP do not count as weakened, and testing max HP first keeps the division valid.
    return enemy.CurrentHP() > 0 && enemy.MaxHP() > 0 && enemy.CurrentHP() / enemy.MaxHP() < healthThreshold;
}

int PassiveSkillWeakenedSpirit::EnemiesBelowThreshold() const {
    // The set holds candidates from past health events, so each one is tested again against its
    // present health. An enemy whose health no longer qualifies is left out even if no event
    // removed it.
    const std::vector<EnemyScript*> live = trackedEnemies.Live();
    return int(std::count_if(live.begin(), live.end(), [this](const EnemyScript* enemy) { return IsBelow(*enemy); }));
}

void PassiveSkillWeakenedSpirit::OnEnemyHPChanged(EnemyScript* enemy, float currentHP, float maxHP) {
    // Enemies tagged "Pawn" never enter the set, and their health changes do not trigger a refresh
    // either.
    if (!enemy || enemy->Tags().contains("Pawn")) return;
    // With a threshold of 0.25, an enemy at 25 of 100 HP is dropped and one at 24 is recorded.
    // Reaching 0 HP also drops it, ahead of its destruction event. Repeated hits below the
    // threshold are harmless because the set takes each enemy once.
    if (currentHP <= 0 || maxHP <= 0 || currentHP / maxHP >= healthThreshold)
        trackedEnemies.Remove(enemy);
    else
        trackedEnemies.Add(enemy);
    // Refreshing after both branches lets one event start the heal or end it.
    Refresh();
}

// An enemy that leaves the board stops counting at once, whether or not its health changed.
void PassiveSkillWeakenedSpirit::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr&) {
    trackedEnemies.Remove(enemy);
    Refresh();
}

std::string PassiveSkillWeakenedSpirit::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                               const HeroData* heroData, const HeroScript* heroScript) {
    // Multipliers missing from the parameters fall back to neutral or server-wide values, while a
    // missing base amount reads as 0.
    const std::string heal = HeroSkill::GetFormattedSkillHealAmount(
        ValueOf(parameters, "BaseHealMult"), ZVTool::GetValueOrDefault("HealMult", parameters, 1.0f),
        ZVTool::GetValueOrDefault("GrowthRate", parameters, ServerVarsModel::SkillGrowthRate), heroData, heroScript, false);
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillWeakenedSpirit", HeroSkill::FormatSkillValueForDisplay(ValueOf(parameters, "ActivationCount"), true),
        HeroSkill::FormatSkillValueForDisplay(ValueOf(parameters, "HealthThreshold") * 100, true), heal);
}

// ---------------------------------------------------------------------------------------
// PassiveSkillRepair

void PassiveSkillRepair::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // Heal share and cleanse chance are read once here, with defaults for absent keys, and reused
    // on each repair.
    repairHealMult = GetParameter(PassiveSkillRepairTags::HealMult, PassiveSkillRepairDefaultValues::HealMult);
    repairChance = GetParameter(PassiveSkillRepairTags::ActivateChance, PassiveSkillRepairDefaultValues::ActivationChance);
}

void PassiveSkillRepair::OnTurnStartPlayer() {
    if (IsPassiveActive()) Repair();
}

void PassiveSkillRepair::Repair() {
    if (!CoreGameInstance) return;
    // The hero healed is the one closest to the launch position within Reach, which need not be
    // the skill's owner.
    HeroScript* target =
        Targeting::GetClosestHero(CoreGameInstance, engine::Vec3{CoreGameInstance->LaunchPos(), 0}, Reach);
    if (!target) {
        ZVDebug::LogError("Can't apply Repair passive skill - can't find a hero target");
        return;
    }
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, std::string(HealTemplate),
                                                     target->Position() + kRepairHealOffset, kRepairHealSeconds, {}, 1,
                                                     1, &target->transform());
    // The amount is a share of the target's own max HP: a repairHealMult of 0.05 on a hero with
    // 800 max HP heals 40.
    target->Heal(repairHealMult * target->MaxHP(), std::make_shared<HeroSkillSource>(this));
    // The roll is drawn from the gameplay generator on every repair that finds a target, whether
    // or not there is anything to cleanse, so making it conditional would shift that generator's
    // later draws. A roll equal to the chance does not cleanse.
    if (engine::Engine::Current().gameplayRandom().Value() < repairChance) target->StatusEffects().CleanseStatusEffects();
}

namespace {

std::string RepairLine(std::string_view id, const engine::Dictionary& parameters, std::string_view key) {
    return LocalizationModel::GetFormattedString(
        id, Green(HeroSkill::FormatSkillValueForDisplay(ValueOf(parameters, key) * 100, false) + "%"));
}

}  // namespace

std::string PassiveSkillRepair::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                       const HeroScript*) {
    std::string text = LocalizationModel::GetLocalizedString("PASSIVE_SKILL_RepairCumulativeDesc") + "\n";
    // A line appears only when its key is present, so a skill without a cleanse chance does not
    // advertise one of 0%.
    if (parameters.Find(PassiveSkillRepairTags::HealMult))
        text += RepairLine("PASSIVE_SKILL_RepairCumulativeHealDesc", parameters, PassiveSkillRepairTags::HealMult) + "\n";
    if (parameters.Find(PassiveSkillRepairTags::ActivateChance))
        text += RepairLine("PASSIVE_SKILL_RepairCumulativeCleanseDesc", parameters, PassiveSkillRepairTags::ActivateChance) +
                "\n";
    return text;
}

std::string PassiveSkillRepair::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    const auto heal = [](const engine::Dictionary& p, std::string_view id) {
        return RepairLine(id, p, PassiveSkillRepairTags::HealMult);
    };
    const auto cleanse = [](const engine::Dictionary& p, std::string_view id) {
        return RepairLine(id, p, PassiveSkillRepairTags::ActivateChance);
    };
    // These are the values belonging to this level alone. Level 1 reads the cumulative set
    // instead, because it introduces both lines in full.
    const engine::Dictionary& level = info.GetLevelParameters(skillLevel);
    switch (skillLevel) {
        case 1: {
            const engine::Dictionary& all = info.GetCumulativeParameters(skillLevel);
            return heal(all, "PASSIVE_SKILL_RepairCumulativeHealDesc") + "\n" +
                   cleanse(all, "PASSIVE_SKILL_RepairCumulativeCleanseDesc");
        }
        case 2: case 3: case 5: case 6: case 8: return cleanse(level, "PASSIVE_SKILL_RepairLevelCleanseDesc");
        case 4: case 7: case 9: return heal(level, "PASSIVE_SKILL_RepairLevelHealDesc");
        case 10:
            return heal(level, "PASSIVE_SKILL_RepairLevelHealDesc") + "\n" +
                   cleanse(level, "PASSIVE_SKILL_RepairLevelCleanseDesc");
        // Levels outside 1 to 10 have no text and give an empty string.
        default: return {};
    }
}
