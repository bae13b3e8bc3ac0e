// The active skill's life cycle, its cooldown and uses, and its usability queries.

#include "src/battle/skills/active/ActiveSkill.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/GameObject.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/skills/active/CooldownHourglass.h"
#include "src/battle/skills/passive/TargetFilter.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVConst.h"
#include "src/model/FormulasModel.h"

// ---------------------------------------------------------------------------------------
// Life cycle

void ActiveSkill::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    // The base class goes first, because the cooldown, the use limit and the owner's bonuses are
    // read after it.
    HeroSkill::Init(heroSkillData, owner);
    MaxCooldown = cooldown;
    // With InstantActiveSkills on, the skill starts ready whatever its initial cooldown.
    SetCurrentCooldown(CoreGameController::InstantActiveSkills ? 0 : initialCooldown);
    SetLimitUses();
    // A skill can be set up without a session: it then has no targeting view and its button is not
    // looked up.
    const BattleSession* session = Session();
    TargetingViewInstance = session ? session->Targets() : nullptr;
    if (const CoreGameHUD* hud = session ? session->Hud() : nullptr; hud && owner)
        activeSkillButtonScript = hud->GetHeroSkillButton(std::string_view(owner->HeroId()));
}

void ActiveSkill::OnDestroy() {
    // The member is emptied before the callback runs, so the callback cannot be run a second time,
    // even if it leads back here. It runs before the base class clean-up.
    if (useWait_) std::exchange(useWait_, nullptr)();
    HeroSkill::OnDestroy();
}

// Whether uses are limited is fixed when this runs; the number of uses is worked out again on each
// query, so later bonuses still count.
void ActiveSkill::SetLimitUses() { LimitUses = !CoreGameController::InstantActiveSkills && MaxUses() > 0; }

void ActiveSkill::OnTurnStartPlayer() {
    HeroSkill::OnTurnStartPlayer();
    // CanCooldown also consumes the first-turn flag, so it must be called once per turn start and
    // not as a plain query. With the flag set and a cooldown of 3, the first turn leaves 3, the
    // second 2 and the fourth 0.
    if (CanCooldown()) SetCurrentCooldown(std::max(currentCooldown_ - 1, 0));
}

bool ActiveSkill::CanCooldown() {
    // The flag is cleared on the first call even if the owner is dead or silenced, so the skipped
    // turn is never carried over.
    if (isInitialCooldownDisabledOnFirstTurn) {
        isInitialCooldownDisabledOnFirstTurn = false;
        return false;
    }
    // A stunned owner's cooldown keeps running.
    return !(Owner && (Owner->IsDead() || Owner->IsSilenced()));
}

// ---------------------------------------------------------------------------------------
// Cooldown

void ActiveSkill::SetCurrentCooldown(int value) {
    // Listeners hear real changes only. The new value is stored before they are called, so one
    // that reads the skill back sees it.
    if (value == currentCooldown_) return;
    currentCooldown_ = value;
    CooldownChangedDelegate.Invoke(value);
}

// Goes back to the full cooldown taken at Init, not to the initial cooldown.
void ActiveSkill::ResetCooldown() { SetCurrentCooldown(CoreGameController::InstantActiveSkills ? 0 : MaxCooldown); }

void ActiveSkill::ReduceCooldown(int cooldownReduction, const std::string& cooldownPsIconName, bool forcePS) {
    if (!Owner) return;
    const int before = currentCooldown_;
    // Stops at 0: a cooldown of 2 reduced by 5 becomes 0, and the excess is lost.
    SetCurrentCooldown(std::max(before - cooldownReduction, 0));
    // The cooldown has already changed here; what follows is only the effect. It needs an icon
    // name, and an unchanged cooldown, such as one already at 0, plays it only with forcePS.
    if (cooldownPsIconName.empty() || (!forcePS && currentCooldown_ == before)) return;
    const HeroActiveSkillButtonScript* button = CooldownButton();
    if (!button) return;
    engine::GameObject* effect = CoreGameUtilities::SpawnParticleSystemInCoreGame(
        CoreGameInstance, CooldownReductionPsPath, button->transform().Position() + ZVConst::ParticleSystemZOffset);
    // A missing effect or hourglass component costs only the animation.
    if (auto* hourglass = effect ? effect->GetComponent<CooldownReductionHourglassAnimation>() : nullptr)
        hourglass->StartAnimation(cooldownPsIconName);
}

HeroActiveSkillButtonScript* ActiveSkill::CooldownButton() const {
    const CoreGameHUD* hud = Session() ? Session()->Hud() : nullptr;
    if (!hud || !Owner) return nullptr;
    // A hero may have several skill buttons, so the one bound to this skill is preferred; the
    // hero's general button is the fallback.
    for (HeroActiveSkillButtonScript* button : hud->GetAllHeroSkillButtons(Owner->HeroId()))
        if (button->Skill() == this) return button;
    return hud->GetHeroSkillButton(std::string_view(Owner->HeroId()));
}

// ---------------------------------------------------------------------------------------
// Uses

int ActiveSkill::MaxUses() const {
    // 0 means no limit. Returning before the formula keeps use bonuses from turning an unlimited
    // skill into a limited one.
    if (maxUses < 1) return 0;
    return FormulasModel::GetActiveSkillMaxUses(maxUses, Owner ? &Owner->GetAllBonuses() : nullptr);
}

int ActiveSkill::RemainingUses() const {
    if (CoreGameController::InstantActiveSkills) return InstantRemainingUses;
    // Clamped because bonuses may shrink the maximum below the uses already spent. An unlimited
    // skill also gives 0 here, so LimitUses has to be checked to tell it from a used-up one.
    return std::max(MaxUses() - currentUses, 0);
}

// healthCost is a fraction of current health, rounded up: 0.25 of 50 HP costs 13. At 1 HP it costs
// 1, which CanUseActiveSkill refuses because the owner must keep some health.
int ActiveSkill::GetHealthCost() const { return Owner ? int(std::ceil(Owner->CurrentHP() * healthCost)) : 0; }

// ---------------------------------------------------------------------------------------
// Usability

bool ActiveSkill::CanUseActiveSkill() const {
    if (currentCooldown_ > 0) return false;
    // A stun blocks use although the cooldown keeps running through it.
    if (Owner && (Owner->IsDead() || Owner->IsStunned() || Owner->IsSilenced())) return false;
    const ::Player* team = CoreGameInstance ? CoreGameInstance->State().Player.Get() : nullptr;
    // Mana is the team's shared charge; an exact match is enough. Without a team the check is
    // skipped.
    if (team && team->CurrentCharge() < ManaCost) return false;
    // The health cost is only a condition; a skill that takes health does so itself.
    if (Owner && Owner->CurrentHP() <= float(GetHealthCost())) return false;
    // The maximum is read afresh, so a bonus gained in battle can make a used-up skill usable
    // again.
    return !LimitUses || currentUses < MaxUses();
}

bool ActiveSkill::IsAnyEnemyTargetable(const TargetFilter* targetFilter, bool overrideUntargetable,
                                       int minEnemies) const {
    // The default filter is a local that lives until the function returns, so the pointer to it
    // stays valid for the call below.
    const TargetFilter targetable = Targeting::TargetableEnemiesFilter();
    const TargetFilter* filter = targetFilter ? targetFilter : &targetable;
    // A minimum of 0 is met even with no enemies.
    return int(Targeting::GetEnemies(CoreGameInstance, filter, overrideUntargetable).size()) >= minEnemies;
}

// Without a board the answer is false, the same as for a full one.
bool ActiveSkill::IsAnyCellEmpty() const {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    return board && !board->GetEmptyCells(GridObject::BlockingLayers(), 0, board->Rows, 0, -1).empty();
}

bool ActiveSkill::IsAnyTargetableEnemyBelowHealthThreshold(float hpThreshold, const TargetFilter* targetFilter,
                                                           int minEnemies) const {
    const TargetFilter targetable = Targeting::TargetableEnemiesFilter();
    const TargetFilter* filter = targetFilter ? targetFilter : &targetable;
    Targeting::TargetList enemies;
    // Collected into a TargetList for the health query; untargetable enemies are not overridden
    // here, and the same filter serves both steps.
    for (EnemyScript* enemy : Targeting::GetEnemies(CoreGameInstance, filter, false)) enemies.push_back(enemy);
    return int(Targeting::GetEnemiesBelowHP(enemies, hpThreshold, filter).size()) >= minEnemies;
}

// ---------------------------------------------------------------------------------------
// Texts

std::string ActiveSkill::BuildHeroTagString(const engine::Dictionary& parameters) {
    // Joins the localized names of the "BonusHitTags" entries, looking each up under "HERO_TAG_"
    // plus its text. A missing list gives an empty string.
    std::string joined;
    for (const engine::Value& tag : ZVTool::GetValueOrEmpty<engine::List>("BonusHitTags", parameters)) {
        std::string text;
        // Null tags and tags that cannot become text are skipped without ending the list.
        if (tag.IsNull() || !ZVTool::TryConvert(tag, text)) continue;
        // Testing the text so far, not the index, avoids a leading comma when the first tags were
        // skipped.
        if (!joined.empty()) joined += ", ";
        joined += LocalizationModel::GetLocalizedString("HERO_TAG_" + text);
    }
    return joined;
}
