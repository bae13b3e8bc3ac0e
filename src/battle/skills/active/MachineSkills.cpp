// The machine skills: the iron dwarf's armour and throws, the scatter bots' line, the ore mine.

#include "src/battle/skills/active/MachineSkills.h"

#include <cmath>

#include "src/app/LocalizationModel.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/IronDwarfEffect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/BomberEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioController.h"
#include "src/model/EnemyModel.h"
#include "src/battle/skills/active/StrikeSkills.h"

namespace {

constexpr double kShortThreshold = 10;
/// Seconds a thrown satchel may take before the battle stops waiting for it.
constexpr float kMaxCreateWait = 5;

// Null counts as not free, so callers can pass the result of a failed cast straight in.
bool IsFreeCell(const StageCell* cell) { return cell && cell->IsEmpty(GridObject::BlockingLayers()); }

// On a board of 10 rows, rows 0 to 8 pass and row 9 fails. A target without a board position, or a
// missing board, fails too.
bool BelowTopRow(const CoreGameController* battle, ITarget* target) {
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    const StageScript* board = StageScript::Of(battle);
    return position && board && position->Row() < board->Rows - 1;
}

// Parameters hold fractions: 0.25 is shown as 25. A missing key is shown as 0.
std::string ShortPercent(const engine::Dictionary& parameters, std::string_view key) {
    return ZVTool::GetShortString(ZVTool::GetValueOrDefault(key, parameters, 0.0) * 100, kShortThreshold);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Iron dwarf

void ActiveSkillIronDwarf::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    // The base runs first: the multipliers read below are not set in this method.
    ActiveSkill::Init(heroSkillData, owner);
    damageReductionEffectParams->Set(BuffEffectScript::BonusTypeKey, ZVTool::GetEnumString(BonusType::DamageTakenMult));
    // The reduction becomes a factor on damage taken, rounded to two decimals to remove float
    // noise: a reduction of 0.3 gives 0.69999... before rounding and 0.7 after it.
    damageReductionEffectParams->Set(BuffEffectScript::AmountKey,
                                     float(std::nearbyint((1 - double(damageReductionMult)) * 100) / 100));
    hpBuffEffectParams->Set(BuffEffectScript::BonusTypeKey, ZVTool::GetEnumString(BonusType::HPMult));
    // The parameter is the extra share while the effect takes a full factor: 0.5 more HP is stored
    // as 1.5.
    hpBuffEffectParams->Set(BuffEffectScript::AmountKey, hpMult + 1);
    targetFilter = Targeting::TargetableEnemiesFilter();
    // Enemies with this tag do not count when OnTurnEnd looks for the most surrounded cells.
    targetFilter.ExcludeTags.insert("NonEssential");
    if (const EnemyModel* enemies = EnemyModel::instance())
        if (const EnemyBaseInfo* satchel = enemies->GetEnemyBaseInfo(MINING_CHARGE_ENEMY_ID)) {
            // The HP factor is set on a clone, so the model's own record keeps its value for other
            // users. If the model or the entry is missing, enemyBaseInfo stays empty and OnTurnEnd
            // throws nothing.
            enemyBaseInfo = satchel->Clone();
            enemyBaseInfo->SetHpMult(HP_MULT);
        }
    // The Duration here is the satchel's constant, not the duration of the skill. Damage is absent
    // on purpose of order: OnTurnEnd sets it before each round of throws.
    createdEnemyParameters = engine::Dictionary{
        {"AreaX", AREA_X}, {"AreaY", AREA_Y}, {"Duration", DURATION}, {"SkipSpawnAbility", true}};
}

std::vector<ITarget*> ActiveSkillIronDwarf::GetTargets(ITarget* /*target*/) const {
    // The argument is ignored: whatever is pointed at, the skill acts on its owner.
    if (!Owner) return {};
    return {Owner};
}

void ActiveSkillIronDwarf::Activate() {
    if (!Owner) {
        FireActiveSkillCancelledDelegate();
        return;
    }
    // With the owner as the only entry in the pool, the pick is merely a confirmation, so the
    // callback ignores what was chosen. Buffs and turn count are untouched until then.
    OpenManualPick({.pool = {Owner}, .count = 1}, [this](const std::vector<ITarget*>&) { OnHeroConfirmed(); });
}

void ActiveSkillIronDwarf::OnHeroConfirmed() {
    if (view && Owner) view->Activate(Owner->Position());
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    AudioController::PlaySound(SoundEnum::BuffEffect);
    AudioController::PlaySound(SoundEnum::ActiveSkillPopStartup);
    // This sound comes 2.5 seconds after the confirmation, 0.15 seconds later than the completion
    // scheduled at the end of this method.
    Invoke([] { AudioController::PlaySound(SoundEnum::GateOpening); }, SOUND_PAUSE_DURATION);
    // Each use lays buffs of its own: the ones the effects keep are copies.
    for (const EffectParameters& buff : {damageReductionEffectParams, hpBuffEffectParams})
        Effect::CreateEffect<BuffEffectScript>({.target = Owner,
                                                .source = Source,
                                                .duration = duration,
                                                .parameters = std::make_shared<engine::Dictionary>(*buff)});
    // A second use while the armour still shows renews its duration instead of laying a second
    // visual over it. Once the effect is gone the handle yields null and a new one is created.
    if (IronDwarfEffect* looks = ironDwarfVisuals.Get())
        looks->SetDuration(duration);
    else
        ironDwarfVisuals = Effect::CreateEffect<IronDwarfEffect>({.target = Owner, .source = Source, .duration = duration});
    // The count is set, not added to: using the skill again with one turn left and a duration of 3
    // gives 3 turns, not 4.
    remainingTurns = duration;
    Invoke([this] { FireActiveSkillCompleteDelegate(); }, CompleteDelay);
}

void ActiveSkillIronDwarf::OnTurnEnd() {
    ActiveSkill::OnTurnEnd();
    // The old value is tested after the count has dropped. A duration of 3 gives 3, 2 and 1 at the
    // first three turn ends, each with a throw, then 0, which returns. The count drops before the
    // other checks, so a turn end without a throw is used up as well. It keeps falling below zero
    // until the next use resets it.
    const int turns = remainingTurns--;
    if (turns < 1 || !enemyBaseInfo || !Owner || !CoreGameInstance) return;
    // Worked out again at each turn end, so the throw uses the owner's state at that moment
    // instead of the one at activation.
    createdEnemyParameters.Set("Damage", GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner));
    for (const BoardPosition& position :
         SkillUtils::GetMostSurroundedEmptySpace(CoreGameInstance, spawnObjectExplosive, targetFilter)) {
        EnemyScript* created = CoreGameInstance->CreateEnemy(position, *enemyBaseInfo, -1, false,
                                                             &createdEnemyParameters, nullptr, kMaxCreateWait);
        // The cast covers both a null result and an enemy of another kind; in either case nothing
        // is thrown from the hero's position.
        if (auto* satchel = dynamic_cast<MiningChargeEnemyScript*>(created))
            SkillUtils::ThrowObject(satchel, satchel->Collider(), Owner->Position(), LandingPs);
    }
}

std::string ActiveSkillIronDwarf::GetToolTipDesc() const {
    // The percentages come from the raw fractions, not from the effect parameters: a reduction of
    // 0.3 reads as 30, though the buff stores 0.7. The argument order belongs to this text key;
    // the level description has the satchel count between HP and damage.
    return LocalizationModel::GetFormattedString(
        "SKILL_TOOLTIP_" + SkillID + "_NEW", ZVTool::GetShortString(double(damageReductionMult) * 100, kShortThreshold),
        ZVTool::GetShortString(double(hpMult) * 100, kShortThreshold),
        ZVTool::GetShortStringHeroDamage(GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner),
                                         kShortThreshold),
        duration);
}

std::string ActiveSkillIronDwarf::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                         const HeroData* heroData, const HeroScript* heroScript) {
    // Being static, this reads the raw parameters and needs no Init. Hero data and hero script are
    // passed on for the damage figure alone.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillIronDwarf_NEW", ShortPercent(cumulativeParams, "DamageReductionMult"),
        ShortPercent(cumulativeParams, "HPMult"), StrikeSkills::DescValue(cumulativeParams, "SpawnObjectExplosive"),
        StrikeSkills::DescDamage(cumulativeParams, heroData, heroScript), StrikeSkills::DescValue(cumulativeParams, "Duration"));
}

// ---------------------------------------------------------------------------------------
// Scatter bot

void ActiveSkillScatterBot::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    // Filled once, after the base Init, and handed unchanged to each bot of each use. A later
    // change to one of these fields would not reach the bots unless the dictionary is built again.
    createdPowerUpParameters = engine::Dictionary{{"GrowthRate", growthRate},
                                                  {"Duration", duration},
                                                  {"SpawnObjectBot", spawnObjectBot},
                                                  {"BuffDamageMult", buffDamageMult},
                                                  {"ChargeCount", chargeCount}};
}

bool ActiveSkillScatterBot::CanUseActiveSkill() const { return ActiveSkill::CanUseActiveSkill() && IsAnyCellEmpty(); }

std::vector<ITarget*> ActiveSkillScatterBot::GetTargets(ITarget* target) const {
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    if (!position) return {};
    // The span keeps its length at the edges by shifting inward: with 3 bots, a tap in column 0
    // covers columns 0 to 2. Validation and placement both go through this method, so they agree
    // on the line.
    const auto [first, last] = GetColumnSpan(target, spawnObjectBot);
    return Targeting::GetTargetsInRow(CoreGameInstance, position->Row(), {TargetGroup::StageCell}, nullptr, first, last);
}

bool ActiveSkillScatterBot::IsValidTarget(ITarget* target) const {
    // The tapped cell itself may be occupied; one free cell anywhere in its line is enough. The
    // type check comes first, so a target that is not a cell is refused even if it has a board
    // position.
    if (!dynamic_cast<StageCell*>(target) || !BelowTopRow(CoreGameInstance, target)) return false;
    for (ITarget* cell : GetTargets(target))
        if (IsFreeCell(dynamic_cast<StageCell*>(cell))) return true;
    return false;
}

CellSelectorProperties ActiveSkillScatterBot::GetCellSelectorProperties(ITarget* target) const {
    // The count must be the same as the one given to GetColumnSpan in GetTargets, or the selector
    // and the cells that receive bots would differ.
    return GetCellSelectorPropertiesForAdjacentTargets(target, spawnObjectBot);
}

void ActiveSkillScatterBot::Activate() {
    // The pool takes in the stage cells without regard to whether they are free; the conditions on
    // the cell are in IsValidTarget.
    OpenManualPick({.pool = Targeting::GetTargets(CoreGameInstance, {TargetGroup::StageCell}), .count = 1},
                   [this](const std::vector<ITarget*>& chosen) { OnCellSelected(chosen); });
}

// The start is fired before the selection is looked at, and the completion on both paths, so a use
// without a cell still ends and does not hang.
void ActiveSkillScatterBot::OnCellSelected(const std::vector<ITarget*>& targets) {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (view && Owner) view->Activate(Owner->Position());
    auto* tapped = targets.empty() ? nullptr : dynamic_cast<StageCell*>(targets.front());
    if (!tapped) {
        ZVDebug::LogError("Somehow don't have a cell targeted.  Ending skill.");
    } else {
        for (ITarget* target : GetTargets(tapped))
            if (auto* cell = dynamic_cast<StageCell*>(target); IsFreeCell(cell))
                CoreGameInstance->CreatePowerUp(PowerUpId, cell->BoardPosition(), createdPowerUpParameters, Source, false);
        AudioController::PlaySound(SoundEnum::ActiveSkillScatterBotSpawn);
    }
    FireActiveSkillCompleteDelegate();
}

std::string ActiveSkillScatterBot::GetToolTipDesc() const {
    // Unlike the level description, this text leaves out the damage buff.
    return LocalizationModel::GetFormattedString("SKILL_TOOLTIP_" + SkillID, spawnObjectBot, chargeCount, duration);
}

std::string ActiveSkillScatterBot::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                          const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillScatterBot", StrikeSkills::DescValue(cumulativeParams, "SpawnObjectBot"),
        StrikeSkills::DescValue(cumulativeParams, "BuffDamageMult", 100), StrikeSkills::DescValue(cumulativeParams, "ChargeCount"),
        StrikeSkills::DescValue(cumulativeParams, "Duration"));
}

// ---------------------------------------------------------------------------------------
// Ore mine

void ActiveSkillOreMine::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    // Damage is not among these values; OnCellSelected adds it just before the mine is created.
    createdPowerUpParameters = engine::Dictionary{{"Duration", duration},
                                                  {"ActivationCount", activationCount},
                                                  {"AreaX", AREA_X},
                                                  {"AreaY", AREA_Y},
                                                  {"HPMult", HP_MULT},
                                                  {"BallBonus", ballBonus},
                                                  {"CollectedBalls", collectedBalls},
                                                  {"CooldownReduction", cooldownReduction}};
}

bool ActiveSkillOreMine::CanUseActiveSkill() const { return ActiveSkill::CanUseActiveSkill() && IsAnyCellEmpty(); }

std::vector<ITarget*> ActiveSkillOreMine::GetTargets(ITarget* target) const {
    // The mine takes up a single cell, so the tapped cell is the whole answer; anything that is
    // not a cell gives an empty list.
    if (!dynamic_cast<StageCell*>(target)) return {};
    return {target};
}

bool ActiveSkillOreMine::IsValidTarget(ITarget* target) const {
    // Stricter than the scatter bot's test: here the tapped cell itself must be free, as there is
    // no line to fall back on. The cast yields null for other targets, which IsFreeCell refuses.
    return IsFreeCell(dynamic_cast<StageCell*>(target)) && BelowTopRow(CoreGameInstance, target);
}

void ActiveSkillOreMine::Activate() {
    OpenManualPick({.pool = Targeting::GetTargets(CoreGameInstance, {TargetGroup::StageCell}), .count = 1},
                   [this](const std::vector<ITarget*>& chosen) { OnCellSelected(chosen); });
}

void ActiveSkillOreMine::OnCellSelected(const std::vector<ITarget*>& targets) {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    // The cast result is null for an empty selection or a target of another type. Then neither
    // sound nor mine follows, but the completion below still fires.
    if (auto* tapped = targets.empty() ? nullptr : dynamic_cast<StageCell*>(targets.front())) {
        AudioController::PlaySound(SoundEnum::ActiveSkillOreMineActivate);
        // Tested again at placement. If the cell is occupied by now, the sound has played but no
        // mine appears, and the use completes all the same.
        if (IsFreeCell(tapped)) {
            // The damage is worked out at placement, from the owner as it is then, and overwrites
            // the value left by an earlier use.
            createdPowerUpParameters.Set("Damage",
                                         GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner));
            CoreGameInstance->CreatePowerUp(POWER_UP_ORE_MINE, tapped->BoardPosition(), createdPowerUpParameters,
                                            Source, false);
        }
    }
    FireActiveSkillCompleteDelegate();
}

std::string ActiveSkillOreMine::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                       const HeroData* heroData, const HeroScript* heroScript) {
    // Reads a number straight from the parameters, with 0 for a missing key. It captures by
    // reference, which is fine because it is only called within this method.
    const auto plain = [&cumulativeParams](std::string_view key) {
        return HeroSkill::FormatSkillValueForDisplay(ZVTool::GetValueOrDefault(key, cumulativeParams, 0.0f), false);
    };
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillOreMine", StrikeSkills::DescValue(cumulativeParams, "CollectedBalls"), plain("ActivationCount"),
        StrikeSkills::DescDamage(cumulativeParams, heroData, heroScript), StrikeSkills::DescValue(cumulativeParams, "Duration"),
        StrikeSkills::DescValue(cumulativeParams, "CooldownReduction"), plain("BallBonus"));
}

// ---------------------------------------------------------------------------------------

void RegisterMachineSkillClasses() {
    // Each string ties a name to a class. The level descriptions above carry the same names in
    // their text keys, so a renamed skill needs both changed.
    RegisterSkill<ActiveSkillIronDwarf>("ActiveSkillIronDwarf");
    RegisterSkill<ActiveSkillScatterBot>("ActiveSkillScatterBot");
    RegisterSkill<ActiveSkillOreMine>("ActiveSkillOreMine");
}

