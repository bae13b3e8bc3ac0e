// The totem skills: the pick of a cell, the totem's creation and landing, and their texts.

#include "src/battle/skills/active/TotemSkills.h"

#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/LandSpawnAbilities.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyUtilities.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/EnemyModel.h"

namespace {

// Counted from the moment the totem is created, so the whoosh follows the buff sound played at
// once in OnCellSelected.
constexpr double kWhooshDelay = 0.4;
constexpr std::string_view kGroundingAttack = "GroundingTotemAttackAbility";

/// A number of the level texts, highlighted.
std::string Shown(int value) { return HeroSkill::FormatSkillValueForDisplay(float(value), true); }
std::string Percent(float value) { return HeroSkill::FormatSkillValueAsPercentageForDisplay(value, true, 10); }

// A key absent from the level's parameters reads as 0, so a text is still built when a level
// leaves a value out.
float Float(const engine::Dictionary& params, std::string_view key) {
    return ZVTool::GetValueOrDefault(key, params, 0.0f);
}
int Int(const engine::Dictionary& params, std::string_view key) { return ZVTool::GetValueOrDefault(key, params, 0); }

/// A text of the language by its prefix and the skill's id.
std::string Localized(std::string_view prefix, std::string_view skillId) {
    return LocalizationModel::GetLocalizedString(std::string(prefix) + std::string(skillId));
}

}  // namespace

// Each id is also the suffix of that class's "SKILL_DESC_" text below, so renaming one means
// renaming the text key with it.
void RegisterTotemSkillClasses() {
    RegisterSkill<ActiveSkillTotem>("ActiveSkillTotem");
    RegisterSkill<ActiveSkillEssenceDrain>("ActiveSkillEssenceDrain");
    RegisterSkill<ActiveSkillGroundingTotem>("ActiveSkillGroundingTotem");
    RegisterSkill<ActiveSkillStompTotem>("ActiveSkillStompTotem");
    RegisterSkill<ActiveSkillWindFuryTotem>("ActiveSkillWindFuryTotem");
}

// ---- set-up -----------------------------------------------------------------------------------

void ActiveSkillTotem::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    // The base goes first: the lines below and InitEnemyParams read areaX, areaY and the other
    // skill values, which this class never sets itself.
    ActiveSkill::Init(heroSkillData, owner);
    // The filter shapes just the area returned by GetTargets; whether a cell may be picked is
    // decided by IsValidTarget, which does not consult it.
    targetFilter.ExcludeTags.insert("ImmuneAll");
    targetFilter.ExcludeTags.insert("Untargetable");
    columnRange = Targeting::SideLengthToRange(areaX, 1);
    rowRange = Targeting::SideLengthToRange(areaY, 1);
    InitEnemyParams();
}

void ActiveSkillTotem::InitEnemyParams() {
    // The id is virtual, so each derived skill gets its own kind's record here. The pointer may be
    // null; OnCellSelected tests it before it is dereferenced.
    enemyBaseInfo = EnemyModel::instance()->GetEnemyBaseInfo(TOTEM_ENEMY_ID());
    // A snapshot of the skill values as they are now: a later change to a member reaches new
    // totems only after this runs again. The HP multiplier is not among them, as the grounding
    // totem applies it in AcceptTotem.
    createdEnemyParameters = engine::Dictionary{
        {"ActivationCount", activationCount}, {"AreaX", areaX},
        {"AreaY", areaY},                     {"BaseDamageMult", baseDamageMult},
        {"ChargeCount", chargeCount},         {"DamageMult", damageMult},
        {"DamageTakenMult", damageTakenMult}, {"Duration", duration},
        {"GrowthRate", growthRate},           {"ProjectileCount", projectileCount},
        {"TargetCount", targetCount},
    };
}

// ---- targeting --------------------------------------------------------------------------------

bool ActiveSkillTotem::CanUseActiveSkill() const {
    if (!ActiveSkill::CanUseActiveSkill()) return false;
    const StageScript* board = StageScript::Of(CoreGameInstance);
    if (!board) return false;
    // Stops one short of the last row, the same bound as in IsValidTarget: with 8 rows it looks at
    // rows 0 to 6. A board of one row has no cell to offer and gives false.
    for (int row = 0; row < board->Rows - 1; ++row)
        for (int column = 0; column < board->Columns; ++column)
            if (const StageCell* cell = board->GetCell(column, row); cell && cell->IsEmpty(GridObject::BlockingLayers()))
                return true;
    return false;
}

// A null target or one that is no cell fails the cast and is refused. Keep these conditions in
// step with CanUseActiveSkill, or the skill could be offered with no cell to accept.
bool ActiveSkillTotem::IsValidTarget(ITarget* target) const {
    const auto* cell = dynamic_cast<StageCell*>(target);
    const StageScript* board = StageScript::Of(CoreGameInstance);
    return cell && board && cell->IsEmpty(GridObject::BlockingLayers()) && cell->BoardPosition().Row() < board->Rows - 1;
}

std::vector<ITarget*> ActiveSkillTotem::GetTargets(ITarget* target) const {
    const auto* cell = dynamic_cast<StageCell*>(target);
    if (!cell) return {};
    // includeSelf keeps the cell under the finger in the area, so a reach of 0 by 0 still covers
    // that one cell.
    return Targeting::GetSurroundingTargets(CoreGameInstance, cell->BoardPosition(), columnRange, rowRange, {TargetGroup::StageCell},
                                            &targetFilter, nullptr, {.includeSelf = true});
}

CellSelectorProperties ActiveSkillTotem::GetCellSelectorProperties(ITarget* target) const {
    const auto* cell = dynamic_cast<StageCell*>(target);
    if (!cell) return ActiveSkill::GetCellSelectorProperties(target);
    // Turns the reach back into side lengths: a columnRange of 1 and a rowRange of 2 give a frame
    // of 3 by 5 cells. The sides are odd, so the frame centres on the cell.
    return {{float(2 * columnRange + 1), float(2 * rowRange + 1)}, cell->Position().xy()};
}

// ---- use --------------------------------------------------------------------------------------

void ActiveSkillTotem::Activate() {
    // The pool is fetched without a filter, so it can hold cells that are taken; OnCellSelected
    // tests the chosen one before creating anything.
    OpenManualPick({.pool = Targeting::GetTargets(CoreGameInstance, {TargetGroup::StageCell}, nullptr, false)},
                   [this](const std::vector<ITarget*>& chosen) { OnCellSelected(chosen); });
}

bool ActiveSkillTotem::AcceptTotem(TotemEnemyScript& /*totem*/) { return true; }

// Works in two halves split by the start delegate. Before it, a failure simply cancels; after it,
// the use must end through SpawnCompleteHandler or FailAfterCommit, or it would stay open.
void ActiveSkillTotem::OnCellSelected(const std::vector<ITarget*>& targets) {
    auto* cell = targets.empty() ? nullptr : dynamic_cast<StageCell*>(targets.front());
    // Nothing is paid before the totem stands: a failure here hands nothing back.
    if (!cell) {
        ZVDebug::LogError("Somehow don't have a cell targeted.  Ending skill.");
        FireActiveSkillCancelledDelegate();
        return;
    }
    // The cell is tested again because the board may have changed since the pick opened. The
    // record must be non-null here, since it is dereferenced for CreateEnemy.
    if (!enemyBaseInfo || !CoreGameInstance || !IsValidTarget(cell)) {
        ZVDebug::LogError(std::string(CreationFailedText()));
        FireActiveSkillCancelledDelegate();
        return;
    }
    // A fresh copy for each use, so what PrepareTotemParameters writes, such as the grounding
    // damage of this moment, does not stay in createdEnemyParameters for the next totem.
    engine::Dictionary parameters = createdEnemyParameters;
    PrepareTotemParameters(parameters);
    EnemyScript* created = CoreGameInstance->CreateEnemy(cell->BoardPosition(), *enemyBaseInfo, -1, false, &parameters,
                                                         nullptr, CoreGameController::MAX_WAIT_TIME);
    if (!created) {
        ZVDebug::LogError(std::string(CreationFailedText()));
        FireActiveSkillCancelledDelegate();
        return;
    }
    AudioManager::PlayOneSound(SoundEnum::BuffEffect);
    // The callback captures nothing of the skill, so it does not depend on the skill still
    // existing when the delay ends.
    ZVTool::ScheduleCallback(kWhooshDelay, [] { AudioManager::PlayOneSound(SoundEnum::Whoosh); },
                             CoreGameInstance->State().CoreGameGO.Get());
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    StrikeSkills::PlayActivatePs(*this);
    // Set before anything that can call SpawnCompleteHandler; with the flag still false that
    // handler would return early and the use would never complete.
    useOpen_ = true;
    // CreateEnemy returns a general enemy, so the class is checked here. AcceptTotem runs only on
    // a real totem, and before Creator is set, so an override cannot rely on Creator.
    auto* totem = dynamic_cast<TotemEnemyScript*>(created);
    if (!totem || !AcceptTotem(*totem)) {
        FailAfterCommit(CreationFailedText());
        return;
    }
    totem->Creator = engine::Handle<HeroSkill>(this);
    // The callbacks hold a handle instead of the bare pointer and do nothing when the skill is
    // gone by the time they run.
    const engine::Handle<ActiveSkillTotem> self(this);
    if (LandSpawnAbility* landing = totem->landSpawnAbility)
        landed_ = landing->OnAbilityComplete.Subscribe([self](EnemyAbility*) {
            if (ActiveSkillTotem* skill = self.Get()) skill->SpawnCompleteHandler();
        });
    else {
        SpawnCompleteHandler();  // a totem without a landing has landed
        return;
    }
    // A totem destroyed before it lands never reports its landing.
    totemGone_ = CoreGameInstance->Events().OnEnemyDestroyed.Subscribe(
        [self, placed = engine::Handle<EnemyScript>(totem)](EnemyScript* enemy, const CoreGameController::SourcePtr&) {
            ActiveSkillTotem* skill = self.Get();
            // Matches the totem itself, or any destroyed enemy once the totem's handle has gone
            // empty, so the use still ends if the totem vanished without a matching report.
            if (skill && (enemy == placed.Get() || !placed.Get())) skill->SpawnCompleteHandler();
        });
}

// Reached from the landing, from the totem's destruction, or directly for a totem without a
// landing. Dropping both subscriptions keeps a totem destroyed turns after it landed from
// reporting here.
void ActiveSkillTotem::SpawnCompleteHandler() {
    landed_.Reset();
    totemGone_.Reset();
    // Reads and clears the flag in one step before the delegate fires, so a second call, even one
    // made from inside the delegate, finds the use closed.
    if (!std::exchange(useOpen_, false)) return;
    FireActiveSkillCompleteDelegate();
}

// Closes the use itself before cancelling, so no landing or destruction report can complete a use
// that has failed.
void ActiveSkillTotem::FailAfterCommit(std::string_view error) {
    ZVDebug::LogError(std::string(error));
    landed_.Reset();
    totemGone_.Reset();
    useOpen_ = false;
    // The cooldown was paid at the commit: the cancel ends the use without handing it back.
    const int paid = CurrentCooldown();
    FireActiveSkillCancelledDelegate();
    // Has to come after the cancel, and the value has to be read before it: with 4 turns paid, the
    // cooldown is 4 again whatever the cancel made of it.
    SetCurrentCooldown(paid);
}

// ---- grounding --------------------------------------------------------------------------------

float ActiveSkillGroundingTotem::GetCurrentDamage() const {
    return GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner);
}

// Writes to the use's own copy, after the general parameters are in it and before the enemy is
// created from it.
void ActiveSkillGroundingTotem::PrepareTotemParameters(engine::Dictionary& parameters) const {
    EnemyUtils::CreateEnemyAbilityOverrideDict(
        &parameters, kGroundingAttack,
        engine::Dictionary{{"Damage", GetCurrentDamage()}, {"AreaX", areaX}, {"AreaY", areaY}});
}

bool ActiveSkillGroundingTotem::AcceptTotem(TotemEnemyScript& totem) {
    // The class is checked before the HP is touched, so a totem of another kind is refused
    // unchanged and the use ends in FailAfterCommit.
    if (!dynamic_cast<GroundingTotemEnemyScript*>(&totem)) return false;
    // An owner with 200 maximum HP and an hpMult of 0.5 gives a totem of 100. Without an owner the
    // totem keeps the maximum HP it was created with.
    if (Owner) totem.OverrideMaxHp(Owner->MaxHP() * hpMult);
    return true;
}

// ---- texts ------------------------------------------------------------------------------------

std::string ActiveSkillTotem::ShortDamage() const {
    return ZVTool::GetShortStringHeroDamage(GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner),
                                            10);
}

// The values fill the text's places by position, so their order is part of the contract with the
// localized string; the essence drain text, for one, starts with the activation count instead.
std::string ActiveSkillTotem::GetToolTipDesc() const {
    return ZVTool::Format(Localized("SKILL_TOOLTIP_", SkillID), Shown(duration), ShortDamage(), Shown(projectileCount));
}

// Static, with no skill to ask: the numbers come from the level's parameters and the text key is
// spelled out instead of taken from SkillID.
std::string ActiveSkillTotem::GetCumulativeLevelDesc(const engine::Dictionary& params, int /*skillLevel*/,
                                                     const HeroData* heroData, const HeroScript* heroScript) {
    return ZVTool::Format(Localized("SKILL_DESC_", "ActiveSkillTotem"), Shown(Int(params, "Duration")),
                          StrikeSkills::DescDamage(params, heroData, heroScript), Shown(Int(params, "ProjectileCount")),
                          Shown(Int(params, "AreaX")), Shown(Int(params, "AreaY")));
}

std::string ActiveSkillEssenceDrain::GetToolTipDesc() const {
    return ZVTool::Format(Localized("SKILL_TOOLTIP_", SkillID), Shown(activationCount), Shown(duration), ShortDamage());
}

std::string ActiveSkillEssenceDrain::GetCumulativeLevelDesc(const engine::Dictionary& params, int /*skillLevel*/,
                                                            const HeroData* heroData, const HeroScript* heroScript) {
    return ZVTool::Format(Localized("SKILL_DESC_", "ActiveSkillEssenceDrain"), Shown(Int(params, "Duration")),
                          Shown(Int(params, "AreaX")), Shown(Int(params, "AreaY")),
                          Shown(Int(params, "ActivationCount")), StrikeSkills::DescDamage(params, heroData, heroScript));
}

std::string ActiveSkillGroundingTotem::GetToolTipDesc() const {
    return ZVTool::Format(Localized("SKILL_TOOLTIP_", SkillID), Shown(duration));
}

std::string ActiveSkillGroundingTotem::GetCumulativeLevelDesc(const engine::Dictionary& params, int /*skillLevel*/,
                                                              const HeroData* heroData, const HeroScript* heroScript) {
    return ZVTool::Format(Localized("SKILL_DESC_", "ActiveSkillGroundingTotem"), Shown(Int(params, "Duration")),
                          Shown(Int(params, "AreaX")), Shown(Int(params, "AreaY")),
                          StrikeSkills::DescDamage(params, heroData, heroScript));
}

std::string ActiveSkillStompTotem::GetToolTipDesc() const {
    return ZVTool::Format(Localized("SKILL_TOOLTIP_", SkillID), Shown(duration));
}

std::string ActiveSkillStompTotem::GetCumulativeLevelDesc(const engine::Dictionary& params, int /*skillLevel*/,
                                                          const HeroData* /*heroData*/,
                                                          const HeroScript* /*heroScript*/) {
    // The multiplier is shown as the part above 1: a "DamageTakenMult" of 1.25 is passed on as
    // 0.25. "Duration" is handed over twice because it fills both the first and the last place.
    return ZVTool::Format(Localized("SKILL_DESC_", "ActiveSkillStompTotem"), Shown(Int(params, "Duration")),
                          Shown(Int(params, "TargetCount")), Percent(Float(params, "DamageTakenMult") - 1),
                          Shown(Int(params, "Duration")));
}

std::string ActiveSkillWindFuryTotem::GetToolTipDesc() const {
    return ZVTool::Format(Localized("SKILL_TOOLTIP_", SkillID), Shown(duration));
}

std::string ActiveSkillWindFuryTotem::GetCumulativeLevelDesc(const engine::Dictionary& params, int /*skillLevel*/,
                                                             const HeroData* /*heroData*/,
                                                             const HeroScript* /*heroScript*/) {
    // The share shown is the product of both multipliers: 2 and 0.15 give 0.3. It is relative, so
    // neither the hero's data nor the hero is needed.
    return ZVTool::Format(Localized("SKILL_DESC_", "ActiveSkillWindFuryTotem"), Shown(Int(params, "Duration")),
                          Percent(Float(params, "BaseDamageMult") * Float(params, "DamageMult")),
                          Shown(Int(params, "AreaX")), Shown(Int(params, "AreaY")));
}
