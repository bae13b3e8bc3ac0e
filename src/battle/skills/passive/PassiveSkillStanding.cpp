/*
 * Holds buffs and other effects on heroes while a condition lasts, together with the small helpers
 * that build, lay and describe them. In the usual path the start of the battle or a battle event
 * reaches ApplyPassiveEffect or an Evaluate method, LayStanding creates the effect, and a kept set
 * of effects lets the skill take it off again. Two skills differ: the crit bounce lays its effect
 * once, and the comet answers effects arriving on its owner. Init comes before all of this,
 * because several skills build there the dictionaries that are copied for each effect.
 */
#include "src/battle/skills/passive/PassiveSkillStanding.h"

#include <algorithm>
#include <cmath>

#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/effects/DodgeEffects.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/foundation/audio/AudioController.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/HeroSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/PassiveSkillHeroBuffs.h"
#include "src/battle/skills/passive/PassiveSkillReactions.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/model/HeroSkillBaseInfo.h"

namespace PassiveSkillKit {

// Builds the two keys a BuffEffectScript is given here; the bonus type goes in by its enum name,
// not its number.
engine::Dictionary StatBuffParams(BonusType type, float amount) {
    engine::Dictionary parameters;
    parameters.Set(BuffEffectScript::BonusTypeKey, ZVTool::GetEnumString(type));
    parameters.Set(BuffEffectScript::AmountKey, amount);
    return parameters;
}

// Makes a new dictionary per call, so effects laid from the same member do not share one.
std::shared_ptr<engine::Dictionary> CopyOf(const engine::Dictionary& parameters) {
    return std::make_shared<engine::Dictionary>(parameters);
}

void PlayBasicTrigger() { AudioController::PlaySound(SoundEnum::PassiveSkillBasicTrigger); }

std::string BonusName(BonusType type) {
    return LocalizationModel::GetLocalizedString("SKILL_BONUS_NAME_" + ZVTool::GetEnumString(type));
}

std::string DescPercent(float fraction) {
    return HeroSkill::FormatSkillValueAsPercentageForDisplay(fraction, true, 10);
}

// In single precision, as the data's values are: 0.025 x 100 is 2.5 there and rounds to 2.
// The default rounding mode rounds halves to even.
float RoundToHundredths(float value) { return std::nearbyint(value * 100.0f) / 100.0f; }

// Gives 0 for a dictionary not yet filled, as before Init.
float AmountOf(const engine::Dictionary& buffParameters) {
    return ZVTool::GetValueOrDefault(BuffEffectScript::AmountKey, buffParameters, 0.0f);
}

// An owner without a badge is passed over here and in PulseBadge, so callers need no check of
// their own.
void InitBadge(HeroScript* owner, const std::string& skillId) {
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(skillId);
}

void PulseBadge(HeroScript* owner) {
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Pulse(true);
}

// Lays an effect with duration -1, which sets no number of turns, and gives it its own copy of the
// parameters. Callers that want to end it must keep the returned pointer in a set or handle; null
// comes back for a missing target.
Effect* LayStanding(std::string_view type, IEffectable* target, std::shared_ptr<Source> source,
                    const engine::Dictionary& parameters, StandingOptions options) {
    if (!target) {
        if (options.onComplete) options.onComplete();  // a wait it holds is let go all the same
        return nullptr;
    }
    return Effect::CreateEffect(type, EffectRequest{.target = target,
                                                    .source = std::move(source),
                                                    .duration = -1,
                                                    .removeOnSourceKilled = options.removeOnSourceKilled,
                                                    .showInUI = options.showInUI,
                                                    .parameters = CopyOf(parameters),
                                                    .onComplete = std::move(options.onComplete)});
}

}  // namespace PassiveSkillKit

using namespace PassiveSkillKit;

namespace {

using StrikeSkills::DescValue;

}  // namespace

void StandingPassiveSkill::OnGameStart() {
    // The general start of a hero skill runs before the effect is put in force.
    HeroSkill::OnGameStart();
    ApplyPassiveEffect();
}

// ---------------------------------------------------------------------------------------
// EnemyHandleSet

bool EnemyHandleSet::Add(EnemyScript* enemy) {
    // Refusing duplicates lets an enemy that covers several cells count once, however many of them
    // report it. The result tells whether the set grew.
    if (!enemy || Contains(enemy)) return false;
    enemies_.emplace_back(enemy);
    return true;
}

bool EnemyHandleSet::Remove(const EnemyScript* enemy) {
    // One match is enough, since Add lets no enemy in twice.
    const auto found = std::find_if(enemies_.begin(), enemies_.end(),
                                    [enemy](const engine::Handle<EnemyScript>& each) { return each.Get() == enemy; });
    if (found == enemies_.end()) return false;
    enemies_.erase(found);
    return true;
}

bool EnemyHandleSet::Contains(const EnemyScript* enemy) const {
    return std::any_of(enemies_.begin(), enemies_.end(),
                       [enemy](const engine::Handle<EnemyScript>& each) { return each.Get() == enemy; });
}

std::vector<EnemyScript*> EnemyHandleSet::Live() const {
    // Dead enemies and expired handles are left out of the result but stay in the set, so the set
    // may hold more entries than this returns.
    std::vector<EnemyScript*> live;
    for (const engine::Handle<EnemyScript>& each : enemies_)
        if (EnemyScript* enemy = each.Get(); enemy && !enemy->IsDead) live.push_back(enemy);
    return live;
}

// ---------------------------------------------------------------------------------------
// PassiveSkillClearPath

void PassiveSkillClearPath::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    InitBadge(Owner, SkillID);
}

void PassiveSkillClearPath::OnGameStart() {
    HeroSkill::OnGameStart();
    // Listeners and enemies of an earlier start are dropped first; otherwise a second start would
    // answer each cell event twice and count enemies from before.
    cellSubscriptions_.clear();
    enemiesInBand.Clear();
    const StageScript* stage = CoreGameInstance ? CoreGameInstance->State().CurrentStage.Get() : nullptr;
    // With no stage or no rows the band stays empty, and Evaluate below then judges a count taken
    // from an empty set.
    if (stage && rows > 0) {
        // The band spans the full width of the stage and the number of rows given by the rows
        // field, counted from row 0.
        for (StageCell* cell : stage->GetCells(0, 0, stage->Columns, rows)) {
            if (!cell) continue;
            cellSubscriptions_.push_back(
                cell->OnGridObjectEnter.Subscribe([this](StageCell*, GridObject* object) { OnCellEnter(object); }));
            cellSubscriptions_.push_back(
                cell->OnGridObjectExit.Subscribe([this](StageCell*, GridObject* object) { OnCellExit(object); }));
            // An enemy already standing here sent its enter event before the listener existed, so
            // it is added by hand.
            if (EnemyScript* enemy = cell->Enemy()) enemiesInBand.Add(enemy);
        }
    }
    // Decides once, after the whole band is known. Judging inside the loop could lay the buff and
    // take it off again as more enemies are found.
    Evaluate();
}

void PassiveSkillClearPath::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    cellSubscriptions_.clear();
}

// An enemy that dies in the band may leave it without an exit: the band is counted again.
void PassiveSkillClearPath::OnEnemyDestroyed(EnemyScript*, const SourcePtr&) { Evaluate(); }

// An object that is no enemy leaves the set alone. A wide enemy may enter through several cells,
// and the set keeps it once.
void PassiveSkillClearPath::OnCellEnter(GridObject* gridObject) {
    if (auto* enemy = dynamic_cast<EnemyScript*>(gridObject)) enemiesInBand.Add(enemy);
    Evaluate();
}

// An enemy covering several cells is forgotten as soon as it leaves any of them.
void PassiveSkillClearPath::OnCellExit(GridObject* gridObject) {
    if (auto* enemy = dynamic_cast<EnemyScript*>(gridObject)) enemiesInBand.Remove(enemy);
    Evaluate();
}

bool PassiveSkillClearPath::CanHoldBuff() const {
    // The limit itself still counts as clear: with an activationCount of 2, two enemies keep the
    // buff and a third ends it.
    return CanUsePassiveSkill() && EnemiesInBand() <= activationCount;
}

// Runs after each cell event and each destroyed enemy, so it is often called with nothing changed.
// PutEffectInForce does not look for an existing buff and relies on being reached only when the
// skill goes from off to on.
void PassiveSkillClearPath::Evaluate() {
    if (CanHoldBuff())
        ApplyPassiveEffect();
    else
        RemovePassiveEffect();
}

void PassiveSkillClearPath::PutEffectInForce() {
    // The framework also switches the skill on when the owner recovers: the band decides.
    if (!CanHoldBuff()) {
        // Switches the skill back off, so that it is not left marked as in force while no buff
        // lies on the hero.
        RemovePassiveEffect();
        return;
    }
    // The buff names the hero as its source here, through a new HeroSource, and not the skill's
    // own Source as most other passives below do.
    buff.Add(LayStanding(BuffEffectScript::ClassName, Owner, std::make_shared<HeroSource>(Owner),
                         StatBuffParams(bonusType, amount), {.removeOnSourceKilled = true}));
    PlayBasicTrigger();
}

void PassiveSkillClearPath::TakeEffectOutOfForce() { buff.RemoveAll(); }

std::string PassiveSkillClearPath::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                          const HeroData*, const HeroScript*) {
    // The factor 100 turns the stored fraction into a percentage, 0.2 into 20; the count and the
    // rows are shown as they are.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillClearPath", DescValue(parameters, "ActivationCount"), DescValue(parameters, "Rows"),
        DescValue(parameters, "Amount", 100),
        BonusName(ZVTool::GetValueOrDefault("BonusType", parameters, BonusType::None)));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillEasyPrey

void PassiveSkillEasyPrey::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    InitBadge(Owner, SkillID);
}

void PassiveSkillEasyPrey::OnGameStart() {
    // Enemies already on the board are watched before the base start, so effects they gain from
    // then on are noticed. Later arrivals come in through OnEnemyCreated.
    if (CoreGameInstance)
        for (EnemyScript* enemy : CoreGameInstance->AllEnemies()) Watch(enemy);
    StandingPassiveSkill::OnGameStart();
}

void PassiveSkillEasyPrey::OnEnemyCreated(EnemyScript* enemy) { Watch(enemy); }

// A destroyed debuffed enemy may take the count below the threshold: decided at once.
void PassiveSkillEasyPrey::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr&) {
    // The entry goes before the count is taken, so the destroyed enemy cannot hold the threshold
    // up. Its subscriptions go with it, as do entries whose enemy no longer exists.
    std::erase_if(watched, [enemy](const Watched& each) { return !each.enemy || each.enemy == enemy; });
    Evaluate();
}

void PassiveSkillEasyPrey::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    // Each entry owns its two subscriptions, so clearing the list also ends the callbacks that
    // capture this.
    watched.clear();
}

void PassiveSkillEasyPrey::Watch(EnemyScript* enemy) {
    // An enemy may be offered both by the start-up loop and by its creation event; a second entry
    // would count it twice.
    if (!enemy || std::any_of(watched.begin(), watched.end(), [enemy](const Watched& each) { return each.enemy == enemy; }))
        return;
    Watched& entry = watched.emplace_back(Watched{.enemy = engine::Handle<EnemyScript>(enemy)});
    // One handler serves both events, since gaining and losing an effect lead to the same recount.
    const auto changed = [this](Effect* effect) { OnEnemyEffectChanged(effect); };
    entry.subscriptions.push_back(enemy->EffectAddedDelegate().Subscribe(changed));
    entry.subscriptions.push_back(enemy->EffectRemovedDelegate().Subscribe(changed));
}

void PassiveSkillEasyPrey::OnEnemyEffectChanged(const Effect* effect) {
    // The count depends on debuffs alone, so a change of buff needs no recount.
    if (!effect || effect->IsBuff()) return;
    Evaluate();
}

// Counted afresh from the enemies' effects each time, so no count outlives what it counted.
void PassiveSkillEasyPrey::Evaluate() {
    // Counts enemies and not debuffs: three debuffs on one enemy make 1, which does not reach an
    // activationCount of 2.
    const int debuffed = int(std::count_if(watched.begin(), watched.end(), [](const Watched& each) {
        return each.enemy && !each.enemy->IsDead && each.enemy->AttachedEffects().HasDebuffs();
    }));
    if (IsPassiveActive() && debuffed >= activationCount) {
        // The check on live buffs keeps repeated events above the threshold from laying a second
        // one, and lets the buff return if the earlier one has ended.
        if (buff.LiveCount() == 0)
            buff.Add(LayStanding(BuffEffectScript::ClassName, Owner, Source, StatBuffParams(bonusType, amount), {.removeOnSourceKilled = true}));
    } else {
        buff.RemoveAll();
    }
}

std::string PassiveSkillEasyPrey::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                         const HeroScript*) {
    const BonusType type = ZVTool::GetValueOrDefault("BonusType", parameters, BonusType::None);
    // Starting balls are a whole number and shown as such, 2 as "2"; the other bonuses are
    // fractions, 0.15 shown as "15%".
    const std::string shownAmount = type == BonusType::StartingBalls ? DescValue(parameters, "Amount")
                                                                     : DescValue(parameters, "Amount", 100) + "%";
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillEasyPrey", DescValue(parameters, "ActivationCount"), shownAmount, BonusName(type));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillCriticalMass

namespace {
// Stands in for either key when the data leaves it out, which gives a buff of 0.05.
constexpr float kCriticalMassDefault = 0.05f;
}

void PassiveSkillCriticalMass::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // Both amounts are rounded once here, and each hero later gets a copy. Halves go to the even
    // neighbour: 0.125 becomes 12.5, then 12, and is stored as 0.12.
    damageBuffParams = StatBuffParams(BonusType::DamageMultAdd,
                                      RoundToHundredths(GetParameter("DamageMult", kCriticalMassDefault)));
    critBuffParams = StatBuffParams(BonusType::CritChance,
                                    RoundToHundredths(GetParameter("CritChance", kCriticalMassDefault)));
}

float PassiveSkillCriticalMass::DamageBuffAmount() const { return AmountOf(damageBuffParams); }

float PassiveSkillCriticalMass::CritBuffAmount() const { return AmountOf(critBuffParams); }

void PassiveSkillCriticalMass::PutEffectInForce() {
    // The earlier set comes off first, so putting the skill in force again replaces the team's
    // buffs and does not double them.
    buffs.RemoveAll();
    if (!CoreGameInstance) return;
    // Each hero gets two separate effects, one for damage and one for crit chance, so a team of
    // four carries eight. They are kept in one set and come off together.
    for (HeroScript* hero : CoreGameInstance->AllHeroes())
        for (const engine::Dictionary* parameters : {&damageBuffParams, &critBuffParams})
            buffs.Add(LayStanding(BuffEffectScript::ClassName, hero, std::make_shared<HeroSkillSource>(this),
                                  *parameters, {.showInUI = false}));
}

namespace {

/// ("DamageMult" - 1) x 100 to the whole number, twice green.
std::string TeamDamageText(const engine::Dictionary& parameters) {
    // Rounding must come before the cast to int: 1.15 - 1 lies slightly below 0.15 in binary, and
    // cutting off the fraction would show 14 where 15 is meant.
    const double percent = std::nearbyint((ZVTool::GetValueOrDefault("DamageMult", parameters, 0.0) - 1) * 100);
    return Green(Green(ZVTool::Format("{0}", int(percent))));
}

std::string CritLine(const engine::Dictionary& parameters) {
    return LocalizationModel::GetFormattedString(
        "SKILL_LVL_CRIT_CHANCE", Green(ZVTool::Format("{0}", ZVTool::GetValueOrDefault("CritChance", parameters, 0.0f) * 100)));
}

}  // namespace

std::string PassiveSkillCriticalMass::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                             const HeroData*, const HeroScript*) {
    // Without a "DamageMult" there is no sensible percentage to show, so the whole text is left
    // empty.
    if (!parameters.Find("DamageMult")) return {};
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillCriticalMass", TeamDamageText(parameters),
        Green(ZVTool::Format("{0}", ZVTool::GetValueOrDefault("CritChance", parameters, 0.0f) * 100)));
}

std::string PassiveSkillCriticalMass::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    const engine::Dictionary& parameters = info.GetLevelParameters(skillLevel);
    switch (skillLevel) {
        case 1:
            // Level 1 introduces both bonuses and reads "DamageMult" as a full multiplier, so 1.05
            // is shown as 5.
            return LocalizationModel::GetFormattedString("SKILL_LVL_DMG", TeamDamageText(parameters)) + "\n" +
                   CritLine(parameters);
        case 4: case 7: return CritLine(parameters);
        // These levels read "DamageMult" as the rise alone: 0.05 is shown as 5, with no 1 taken
        // off. Levels outside 1 to 10 give an empty text.
        case 2: case 3: case 5: case 6: case 8: case 9: case 10:
            return LocalizationModel::GetFormattedString(
                "SKILL_LVL_DMG", Green(ZVTool::Format("{0}", ZVTool::GetValueOrDefault("DamageMult", parameters, 0.0f) * 100)));
        default: return {};
    }
}

// ---------------------------------------------------------------------------------------
// PassiveSkillDwarvenDefender

void PassiveSkillDwarvenDefender::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // Built once from the block chance held at this moment; changing blockChance later does not
    // alter the buff.
    blockBuffParams = StatBuffParams(BonusType::BlockChance, blockChance);
    InitBadge(Owner, SkillID);
}

void PassiveSkillDwarvenDefender::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    // The target-change list is handed this object itself, so the entry must be withdrawn when the
    // handlers go. The flag pairs each addition with one removal.
    if (inRedirectList) Targeting::RemoveFromTargetChangeSkillList(CoreGameInstance, this);
    inRedirectList = false;
}

void PassiveSkillDwarvenDefender::PutEffectInForce() {
    // The neighbours are looked up afresh each time the skill comes into force, unlike
    // PassiveSkillDeflect, which settles them at the battle's start.
    protectedHeroes.clear();
    for (ITarget* target : Targeting::GetAdjacentHeroes(Owner, false, nullptr))
        if (auto* hero = dynamic_cast<HeroScript*>(target)) protectedHeroes.emplace_back(hero);
    // Entering the list twice would leave an entry behind after the single removal, hence the
    // flag.
    if (!inRedirectList) Targeting::AddToTargetChangeSkillList(CoreGameInstance, this);
    inRedirectList = true;
    if (blockBuff.LiveCount() == 0)
        blockBuff.Add(LayStanding(BuffEffectScript::ClassName, Owner, Source, blockBuffParams, {.removeOnSourceKilled = true}));
}

void PassiveSkillDwarvenDefender::TakeEffectOutOfForce() {
    // protectedHeroes keeps its contents; PutEffectInForce rebuilds it before the skill enters the
    // list again.
    if (inRedirectList) Targeting::RemoveFromTargetChangeSkillList(CoreGameInstance, this);
    inRedirectList = false;
    blockBuff.RemoveAll();
}

// Null means the target stays as it is. The owner steps in when an EnemyAttackAbility aims at a
// living neighbour whose health is at or below the threshold: with 0.5, a hero at 50 of 100 HP is
// covered and one at 51 is not.
ITarget* PassiveSkillDwarvenDefender::ChangeTargetByEnemyAbility(ITarget* target, EnemyAbility* enemyAbility) {
    auto* hero = dynamic_cast<HeroScript*>(target);
    if (!hero || hero->IsDead() || !dynamic_cast<EnemyAttackAbility*>(enemyAbility)) return nullptr;
    if (std::none_of(protectedHeroes.begin(), protectedHeroes.end(),
                     [hero](const engine::Handle<HeroScript>& each) { return each == hero; }))
        return nullptr;
    const float maxHP = hero->MaxHP();
    // The check on maxHP comes first, so the division cannot meet a zero.
    if (maxHP <= 0 || hero->CurrentHP() / maxHP > healthThreshold) return nullptr;
    return Owner;
}

std::string PassiveSkillDwarvenDefender::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                                const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillDwarvenDefender",
                                                 DescValue(parameters, "HealthThreshold", 100),
                                                 DescValue(parameters, "BlockChance", 100));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillDeflect

void PassiveSkillDeflect::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // "Duration" is a value handed to the deflection effect for its own use; the effect itself is
    // laid with duration -1.
    deflectParams.Set("ActivationChance", activationChance);
    deflectParams.Set("Duration", duration);
    // The effect gets the complement of the reduction: 0.75 becomes 0.25. A reduction above 1 is
    // held at 0 and does not turn negative.
    deflectParams.Set("Amount", std::max(0.0f, 1 - damageReductionMult));
    InitBadge(Owner, SkillID);
}

void PassiveSkillDeflect::OnGameStart() {
    HeroSkill::OnGameStart();
    // The neighbours must be known before ApplyPassiveEffect, because PutEffectInForce walks this
    // list. It is not rebuilt afterwards, and OnHeroResurrected tests against it too.
    neighbours.clear();
    for (ITarget* target : Targeting::GetAdjacentHeroes(Owner, false, nullptr))
        if (auto* hero = dynamic_cast<HeroScript*>(target)) neighbours.emplace_back(hero);
    ApplyPassiveEffect();
}

// Each deflection pulses the skill's badge.
void PassiveSkillDeflect::Protect(HeroScript* hero) {
    // A neighbour whose object is gone arrives as null from its handle. A dead one is passed over
    // and gets its effect on revival, if the skill is active then.
    if (!hero || hero->IsDead()) return;
    Effect* effect = LayStanding(EffectClassName, hero, Source, deflectParams);
    effects.Add(effect);
    // The pulse depends on the effect's class: an effect of another class would still protect the
    // hero without moving the badge.
    if (auto* deflect = dynamic_cast<DeflectRangedAttacksEffect*>(effect))
        deflections_.push_back(deflect->DodgeTriggered.Subscribe([this] { PulseBadge(Owner); }));
}

void PassiveSkillDeflect::PutEffectInForce() {
    Protect(Owner);
    for (const engine::Handle<HeroScript>& neighbour : neighbours) Protect(neighbour.Get());
}

void PassiveSkillDeflect::OnHeroResurrected(HeroScript* hero) {
    // The base goes first, so that its own handling of the revival is done before IsPassiveActive
    // is asked below.
    PassiveSkill::OnHeroResurrected(hero);
    const bool isNeighbour = std::any_of(neighbours.begin(), neighbours.end(),
                                         [hero](const engine::Handle<HeroScript>& each) { return each == hero; });
    // While the skill is off, a revived neighbour waits for the next PutEffectInForce, which
    // covers all neighbours again.
    if (isNeighbour && IsPassiveActive()) Protect(hero);
}

std::string PassiveSkillDeflect::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                        const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillDeflect",
                                                 DescValue(parameters, "ActivationChance", 100),
                                                 DescValue(parameters, "DamageReductionMult", 100),
                                                 DescValue(parameters, "Duration"));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillCritBounce

void PassiveSkillCritBounce::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    InitBadge(Owner, SkillID);
}

void PassiveSkillCritBounce::OnGameStart() {
    HeroSkill::OnGameStart();
    ApplyPassiveEffect();
    // The flag limits the skill to one effect even if the start runs again. The effect is not
    // kept, so its end is left to removeOnSourceKilled and not to this skill.
    if (laid) return;
    laid = true;
    LayStanding(EffectClassName, Owner, Source, Parameters, {.removeOnSourceKilled = true});
}

std::string PassiveSkillCritBounce::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                           const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillCritBounce", DescPercent(ZVTool::GetValueOrDefault("CritChance", parameters, 0.0f)),
        DescPercent(ZVTool::GetValueOrDefault("CritChanceMax", parameters, 0.0f)));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillComet

void PassiveSkillComet::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    InitBadge(Owner, SkillID);
    if (!Owner) return;
    // Subscribed at initialisation and not at the battle's start, so a shot buff the owner
    // receives before the start is noticed as well.
    ownerSubscriptions_.push_back(Owner->EffectAddedDelegate().Subscribe([this](Effect* e) { OnOwnerEffectAdded(e); }));
    ownerSubscriptions_.push_back(
        Owner->EffectRemovedDelegate().Subscribe([this](Effect* e) { OnOwnerEffectRemoved(e); }));
}

void PassiveSkillComet::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    // Both callbacks capture this and end here.
    ownerSubscriptions_.clear();
}

// The shot and aimer buffs of the active skills, known by their effect types (the weapon
// replicator's, which has no type of its own, by its class).
bool PassiveSkillComet::IsShotOrAimerEffect(const Effect* effect) {
    if (!effect) return false;
    // A new kind of shot or aimer buff must be added to this list, or it will bring no comet.
    switch (effect->EffectType()) {
        case EffectType::ExplosiveBall: case EffectType::SplitShot: case EffectType::PiercingShot:
        case EffectType::FeyPortal: case EffectType::MiningRay: case EffectType::AimerStyle:
            return true;
        default: return effect->ClassName() == "WeaponReplicatorHeroBuffEffect";
    }
}

void PassiveSkillComet::OnOwnerEffectAdded(Effect* effect) {
    // The comet is itself an effect added to the owner, so laying it calls this handler again. The
    // type test must go on turning the comet away, or each comet would bring another.
    if (!IsShotOrAimerEffect(effect) || !CoreGameInstance) return;
    // Created directly and not through LayStanding, because it has a limited duration. Wait()
    // supplies the completion callback, so the battle holds until the effect calls it.
    Effect* comet = Effect::CreateEffect(EffectClassName, EffectRequest{.target = Owner,
                                                                         .source = Source,
                                                                         .duration = duration,
                                                                         .parameters = CopyOf(Parameters),
                                                                         .onComplete = CoreGameInstance->Wait()});
    // On failure the earlier comet stays the followed one and no sound is played.
    if (!comet) return;
    // Only the newest comet is followed; its activations would pulse the icon.
    currentComet = comet;
    AudioController::PlaySound(SoundEnum::ActiveSkillMoltenRainIgnite);
}

void PassiveSkillComet::OnOwnerEffectRemoved(Effect* effect) {
    // With two comets on the owner, the end of the older one leaves the handle to the newer one
    // untouched.
    if (effect && currentComet == effect) currentComet = {};
}

std::string PassiveSkillComet::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                      const HeroData* heroData, const HeroScript* heroScript) {
    const std::string damage = HeroSkill::GetFormattedSkillDamageAmount(
        ZVTool::GetValueOrDefault("BaseDamageMult", parameters, 0.0f),
        ZVTool::GetValueOrDefault("DamageMult", parameters, 0.0f),
        ZVTool::GetValueOrDefault("GrowthRate", parameters, ServerVarsModel::SkillGrowthRate), heroData, heroScript,
        false);
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillComet", DescValue(parameters, "Duration"),
                                                 damage, DescValue(parameters, "AreaX"), DescValue(parameters, "AreaY"));
}

// Also calls the registration of the reaction and hero-buff passives, so one call covers all three
// groups.
void RegisterStandingAndReactionSkillClasses() {
    RegisterSkill<PassiveSkillClearPath>("PassiveSkillClearPath");
    RegisterSkill<PassiveSkillEasyPrey>("PassiveSkillEasyPrey");
    RegisterSkill<PassiveSkillCriticalMass>("PassiveSkillCriticalMass");
    RegisterSkill<PassiveSkillDwarvenDefender>("PassiveSkillDwarvenDefender");
    RegisterSkill<PassiveSkillDeflect>("PassiveSkillDeflect");
    RegisterSkill<PassiveSkillCritBounce>("PassiveSkillCritBounce");
    RegisterSkill<PassiveSkillComet>("PassiveSkillComet");
    RegisterReactionSkillClasses();
    RegisterHeroBuffSkillClasses();
}
