/*
 * Resolves a use of the soul flare, from the picked cell to the spending of the souls. Flare
 * switches the soul steal off, then fixes the stack count, the damage and the list of diagonal
 * enemies up front. The Strike routine carries those values along, starts the visual, waits out
 * its flight and lands the hits, so souls or enemies that change in the meantime alter neither the
 * damage nor the list. ClearSoulStacks has to come last, since it removes the stacks and lets the
 * soul steal start again.
 */
#include "src/battle/skills/active/SoulFlareSkill.h"

#include <algorithm>
#include <climits>

#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/SoulEffect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/active/SoulFlareLaunch.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/passive/PassiveSkillKills.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioController.h"

// Rows count from 0, so the top row is Rows - 1 and is refused: on a board of 8 rows, rows 0 to 6
// pass. A target that is not a cell, null included, or a missing board gives false.
bool ActiveSkillSoulFlare::IsValidTarget(ITarget* target) const {
    const auto* cell = dynamic_cast<StageCell*>(target);
    const StageScript* board = StageScript::Of(CoreGameInstance);
    return cell && board && cell->BoardPosition().Row() < board->Rows - 1;
}

// A target without a board position yields an empty list. Cells and enemies are both asked for,
// and duplicates are dropped before the list is handed out.
std::vector<ITarget*> ActiveSkillSoulFlare::GetTargets(ITarget* target) const {
    const std::optional<::BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    if (!position) return {};
    Targeting::TargetList targets = Targeting::GetCrossTargets(CoreGameInstance, 
        *position, distance, {TargetGroup::Enemies, TargetGroup::StageCell}, true, nullptr, nullptr, INT_MAX);
    Targeting::RemoveDuplicateTargets(targets);
    return targets;
}

void ActiveSkillSoulFlare::Activate() {
    OpenManualPick({.pool = Targeting::GetTargets(CoreGameInstance, TargetGroup::StageCell), .count = 1},
                   [this](const std::vector<ITarget*>& chosen) { Flare(chosen); });
}

// The search runs only while the handle is empty. Once the buff it points to is gone, Get gives
// null and the next call looks through the hero's buffs again, taking the first match.
SoulEffect* ActiveSkillSoulFlare::GetSoulEffect() {
    if (SoulEffect* kept = soulEffect_.Get()) return kept;
    if (!Owner) return nullptr;
    for (Effect* effect : Owner->AttachedEffects().GetAllEffects(EffectType::Buff))
        if (auto* souls = dynamic_cast<SoulEffect*>(effect)) {
            soulEffect_ = souls;
            return souls;
        }
    return nullptr;
}

// The + 1 keeps the plain skill damage when there are no stacks: with a damageMultBonus of 0.1, 0
// stacks give a factor of 1 and 5 stacks give 0.1 x 5 + 1 = 1.5.
float ActiveSkillSoulFlare::FlareDamage(int stacks) const {
    return GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner) *
           (damageMultBonus * float(stacks) + 1);
}

// Works like GetSoulEffect, but over the hero's passives.
PassiveSkillSoulSteal* ActiveSkillSoulFlare::GetSoulSteal() {
    if (PassiveSkillSoulSteal* kept = soulSteal_.Get()) return kept;
    if (!Owner) return nullptr;
    for (PassiveSkill* passive : Owner->PassiveSkills())
        if (auto* steal = dynamic_cast<PassiveSkillSoulSteal*>(passive)) {
            soulSteal_ = steal;
            return steal;
        }
    return nullptr;
}

void ActiveSkillSoulFlare::Flare(const std::vector<ITarget*>& chosen) {
    StrikeSkills::PlayActivatePs(*this);
    AudioController::PlaySound(SoundEnum::ActiveSkillSoulFlareLaunch);
    // The start is announced before the cell is checked, so the early return below has to announce
    // the completion too. That return also comes before the soul steal is switched off, as nothing
    // on that path would switch it on again.
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    auto* start = chosen.empty() ? nullptr : dynamic_cast<StageCell*>(chosen.front());
    if (!start) {
        FireActiveSkillCompleteDelegate();
        return;
    }
    // No soul is gathered while the flare spends them; ClearSoulStacks resumes the gathering.
    if (PassiveSkillSoulSteal* steal = GetSoulSteal()) steal->RemovePassiveEffect();
    const SoulEffect* souls = GetSoulEffect();
    const int stacks = souls ? souls->StackCount() : 0;
    const float damage = FlareDamage(stacks);
    const ::BoardPosition centre = start->BoardPosition();
    // Held by handle because the hits land seconds later: an enemy gone by then gives null, which
    // Hit ignores.
    std::vector<std::pair<engine::Handle<EnemyScript>, int>> others;
    for (ITarget* cell : Targeting::GetCrossTargets(CoreGameInstance, centre, distance, {TargetGroup::StageCell}, false, nullptr, nullptr))
        if (EnemyScript* enemy = Targeting::GetEnemyFromTarget(cell, false, nullptr)) {
            // The step is measured from the cell on the diagonal, not from the enemy found there;
            // a cell without a position counts as one step.
            const std::optional<::BoardPosition> at = Targeting::GetBoardPositionFromTarget(cell);
            others.emplace_back(enemy, at ? SkillUtils::GetDistance(*at, centre) : 1);
        }
    if (Owner)
        if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->Pulse(true);
    StartRoutine(Strike(this, engine::Handle<StageCell>(start), std::move(others), stacks, damage));
}

engine::Routine ActiveSkillSoulFlare::Strike(ActiveSkillSoulFlare* self, engine::Handle<StageCell> start,
                                             std::vector<std::pair<engine::Handle<EnemyScript>, int>> others, int stacks,
                                             float damage) {
    // A cell that is already gone costs only the visual; the wait and the diagonal hits go on
    // without it.
    if (StageCell* cell = start.Get()) {
        const engine::Vec3 to = cell->Position() - locationOffsetVector;
        engine::GameObject* launcher =
            CoreGameUtilities::SpawnObjectInCoreGame(self->CoreGameInstance, SoulFlareLaunchScript::TemplatePath, to);
        if (auto* souls = launcher ? launcher->GetComponent<SoulFlareLaunchScript>() : nullptr; souls && self->Owner)
            souls->LaunchSouls(std::max(1, stacks), self->Owner->Position() - locationOffsetVector, to, self->distance);
    }
    co_await engine::WaitSeconds(FIRST_STRIKE_DELAY);
    // The first strike is aimed at the cell, while the later ones go to the enemies noted at the
    // pick, wherever they stand by then.
    self->Hit(start.Get(), damage);
    AudioController::PlaySound(SoundEnum::ActiveSkillSoulFlareImpact);
    int farthest = 0;
    const engine::Object* battleRoot = self->CoreGameInstance ? self->CoreGameInstance->State().CoreGameGO.Get() : nullptr;
    // The hits are all scheduled at once, each with its own delay counted from the first strike:
    // step 1 lands after 0.3 s, step 3 after 0.9 s.
    for (const auto& [enemy, step] : others) {
        farthest = std::max(farthest, step);
        ZVTool::ScheduleCallback(double(step) * STEP_DELAY, [self = engine::Handle<ActiveSkillSoulFlare>(self),
                                                             target = enemy, damage] {
            if (ActiveSkillSoulFlare* skill = self.Get()) skill->Hit(target.Get(), damage);
        }, battleRoot);
    }
    self->FireActiveSkillCompleteDelegate();
    // Uses the delay of the farthest hit, so the souls stay until that one is due. With no enemy
    // on the diagonals, farthest is still 0 and nothing is added.
    self->Invoke([living = engine::Handle<ActiveSkillSoulFlare>(self)] {
        if (ActiveSkillSoulFlare* skill = living.Get()) skill->ClearSoulStacks();
    }, double(farthest) * STEP_DELAY);
}

void ActiveSkillSoulFlare::Hit(ITarget* target, float damage) {
    if (target) SkillUtils::DealDamage(target, {.amount = damage, .skill = this});
}

// The action may run well after this call, so it holds a handle and looks up the buff and the
// passive again. The stacks go before the steal is enabled, so gathering does not resume on top of
// souls already spent.
void ActiveSkillSoulFlare::ClearSoulStacks() {
    if (!CoreGameInstance) return;
    CoreGameInstance->WaitForAllAction([self = engine::Handle<ActiveSkillSoulFlare>(this)] {
        ActiveSkillSoulFlare* skill = self.Get();
        if (!skill) return;
        if (SoulEffect* souls = skill->GetSoulEffect()) souls->RemoveAllStacks();
        // A hero stunned or silenced meanwhile keeps its passive off until that ends.
        if (PassiveSkillSoulSteal* steal = skill->GetSoulSteal()) steal->TryEnablePassiveSkill();
    });
}

// The figure comes from the same formula as the hits; without a kept soul effect it is the one for
// 0 stacks.
std::string ActiveSkillSoulFlare::GetToolTipDesc() const {
    const SoulEffect* souls = soulEffect_.Get();
    const float damage = FlareDamage(souls ? souls->StackCount() : 0);
    return LocalizationModel::GetFormattedString(
        std::string("SKILL_TOOLTIP_") + SkillID,
        FormatSkillValueForDisplay(ZVTool::GetShortStringHeroDamage(damage, 10), true));
}

// "DamageMultBonus" is stored as a fraction and shown as a percentage figure: 0.15 becomes 15.
std::string ActiveSkillSoulFlare::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                         const HeroData* heroData, const HeroScript* heroScript) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillSoulFlare", StrikeSkills::DescValue(parameters, "Distance"),
        StrikeSkills::DescDamage(parameters, ZVTool::GetValueOrDefault("DamageMult", parameters, 0.0f), heroData,
                                 heroScript),
        FormatSkillValueForDisplay(ZVTool::GetValueOrDefault("DamageMultBonus", parameters, 0.0f) * 100, true));
}
