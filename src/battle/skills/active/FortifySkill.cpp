/*
 * Sacrifices two neighbouring pawns to strengthen the damage reduction of the heroes around the
 * caster and to build up their walls. Heroes and walls sit in two lists that share an index,
 * filled at game start and kept in step when a hero dies or returns. A chosen pawn is paired with
 * a neighbour by their combined HP, and the pair's weight is added to each hero's existing
 * reduction up to a cap. The pawns die only after the rows have been spawned, and the use
 * completes with the caster's own row, or at once if the caster gets none.
 */
#include "src/battle/skills/active/FortifySkill.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/FortifyWall.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/Bonuses.h"
#include "src/model/ServerVarsModel.h"

namespace {

// Slack for comparing a reduction with the cap. Reductions are recovered as 1 minus a stored
// multiplier, so one at the cap can come back slightly below it.
constexpr float kCapTolerance = 1e-4f;

/// One decimal, halves to the even digit.
double ToTenths(double value) { return std::nearbyint(value * 10) / 10; }

}  // namespace

void ActiveSkillFortify::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    // The targetable filter's exclusions, with "Pawn" in place of its "Enemy": the pawn kinds
    // carry no "Enemy" tag, so a filter asking for both would never find one.
    targetFilter = Targeting::TargetableEnemiesFilter();
    targetFilter.IncludeTags = {"Pawn"};
    // Buffs remembered from an earlier initialisation are forgotten, and the handler list is
    // emptied so that it holds only the subscriptions made below.
    existingBuff.clear();
    heroEvents_.clear();
    if (!CoreGameInstance) return;
    // Only the wall goes; the hero keeps its entry so that a resurrection finds the same index.
    // Both handlers capture the skill directly, without a handle, so they must not outlive it.
    heroEvents_.push_back(CoreGameInstance->Events().OnHeroDied.Subscribe([this](HeroScript* hero) {
        for (size_t i = 0; i < adjacentHeroes.size(); ++i)
            if (adjacentHeroes[i].Get() == hero)
                if (FortifyWall* wall = fortifyWallScripts[i].Get()) engine::Destroy(&wall->gameObject());
    }));
    // The new wall replaces the old handle at the hero's index. A hero that was dead at game start
    // has no entry and therefore gets no wall here.
    heroEvents_.push_back(CoreGameInstance->Events().OnHeroResurrected.Subscribe([this](HeroScript* hero) {
        for (size_t i = 0; i < adjacentHeroes.size(); ++i)
            if (adjacentHeroes[i].Get() == hero) {
                engine::GameObject* made = CoreGameUtilities::SpawnObjectInCoreGame(
                    CoreGameInstance, FortifyWall::TemplatePath, hero->Position() + WallOffset, 1, 1, 1,
                    &hero->transform());
                fortifyWallScripts[i] = engine::Handle<FortifyWall>(made ? made->GetComponent<FortifyWall>() : nullptr);
            }
    }));
}

// Both lists grow together even when the spawn fails, in which case the wall handle is empty.
// Adding to one alone would give every later hero the wrong wall.
void ActiveSkillFortify::AddWall(HeroScript* hero) {
    engine::GameObject* made = CoreGameUtilities::SpawnObjectInCoreGame(
        CoreGameInstance, FortifyWall::TemplatePath, hero->Position() + WallOffset, 1, 1, 1, &hero->transform());
    adjacentHeroes.emplace_back(hero);
    fortifyWallScripts.emplace_back(made ? made->GetComponent<FortifyWall>() : nullptr);
}

// Rebuilds both lists from the heroes standing next to the owner now. Without an owner they stay
// empty, and a use then buffs nobody.
void ActiveSkillFortify::OnGameStart() {
    adjacentHeroes.clear();
    fortifyWallScripts.clear();
    if (!Owner) return;
    for (ITarget* target : Targeting::GetAdjacentHeroes(Owner, true, nullptr))
        if (auto* hero = dynamic_cast<HeroScript*>(target); hero && !hero->IsDead()) AddWall(hero);
}

// One source for the HP limit of a pair and for the number in the tooltip, so the two agree.
float ActiveSkillFortify::DestroyDamage() const {
    return GetSkillDamageAmount(baseDamageMult, destroyDamageMult, growthRate, nullptr, Owner);
}

// A pawn's share of the reduction, in steps of damageReductionMult. At 0.05 a light pawn gives
// 0.05 and a super heavy one 0.15, so that pair weighs 0.2. If a pawn carries several of these
// tags the lightest one decides; with none of them it adds nothing.
float ActiveSkillFortify::Weight(const EnemyScript& pawn) const {
    if (pawn.HasAnyTag({"LightPawn"})) return damageReductionMult;
    if (pawn.HasAnyTag({"HeavyPawn"})) return 2 * damageReductionMult;
    if (pawn.HasAnyTag({"SuperHeavyPawn"})) return 3 * damageReductionMult;
    return 0;
}

// Looks at the four side neighbours in a fixed order, columns first and then rows, and takes the
// first that fits, not the heaviest. The same order on each call gives the same partner while the
// board is unchanged, so the pair shown and the pair consumed match.
EnemyScript* ActiveSkillFortify::FindPartner(const EnemyScript& pawn) const {
    const BoardPosition at = pawn.BoardPosition();
    const float limit = DestroyDamage();
    const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (const auto& offset : offsets) {
        ITarget* target = Targeting::GetBoardTarget(CoreGameInstance, BoardPosition(StageScript::Of(CoreGameInstance), at.Column() + offset[0],
                                                                                   at.Row() + offset[1]),
                                                    &targetFilter, false);
        EnemyScript* partner = Targeting::GetEnemyFromTarget(target, false, &targetFilter);
        // The comparison is strict: with a limit of 100, pawns of 60 and 39 HP fit but 60 and 40
        // do not. The identity test keeps a pawn from being paired with itself, which would count
        // its HP twice.
        if (partner && partner != &pawn && !partner->IsDead && pawn.CurrentHP() + partner->CurrentHP() < limit)
            return partner;
    }
    return nullptr;
}

bool ActiveSkillFortify::IsValidTarget(ITarget* target) const {
    const EnemyScript* pawn = Targeting::GetEnemyFromTarget(target, false, &targetFilter);
    return pawn && pawn->HasAnyTag({"Pawn"}) && FindPartner(*pawn);
}

// The picked pawn comes first and its partner second. A pawn without a partner is returned alone,
// so a result that isn't empty does not prove the target valid; IsValidTarget decides that.
std::vector<ITarget*> ActiveSkillFortify::GetTargets(ITarget* target) const {
    EnemyScript* pawn = Targeting::GetEnemyFromTarget(target, false, &targetFilter);
    if (!pawn) return {};
    std::vector<ITarget*> pair{pawn};
    if (EnemyScript* partner = FindPartner(*pawn)) pair.push_back(partner);
    return pair;
}

// One pawn with a partner is enough, so the search stops at the first.
bool ActiveSkillFortify::CanUseActiveSkill() const {
    if (!ActiveSkill::CanUseActiveSkill()) return false;
    for (ITarget* target : Targeting::GetTargets(CoreGameInstance, {TargetGroup::Enemies}, &targetFilter, false))
        if (IsValidTarget(target)) return true;
    return false;
}

// The pool holds every enemy the filter lets through, whether or not it has a partner.
void ActiveSkillFortify::Activate() {
    OpenManualPick({.pool = Targeting::GetTargets(CoreGameInstance, {TargetGroup::Enemies}, &targetFilter, false)},
                   [this](const std::vector<ITarget*>& chosen) { OnPawnChosen(chosen); });
}

// Turns the stored multiplier back into a reduction: a BonusAmount of 0.85 means 0.15. A buff that
// has ended leaves an empty handle, which gives 0, so the build-up starts afresh.
float ActiveSkillFortify::CurrentReduction(const HeroScript* hero) const {
    const auto found = existingBuff.find(hero);
    if (found == existingBuff.end()) return 0;
    const auto* buff = dynamic_cast<const BuffEffectScript*>(found->second.Get());
    return buff ? 1 - buff->BonusAmount : 0;
}

// Null both for a hero without an entry and for one whose wall has been destroyed.
FortifyWall* ActiveSkillFortify::WallOf(const HeroScript* hero) const {
    for (size_t i = 0; i < adjacentHeroes.size(); ++i)
        if (adjacentHeroes[i].Get() == hero) return fortifyWallScripts[i].Get();
    return nullptr;
}

// The partner is searched for again here, because the board may have changed since the pick
// opened. Cancelling happens before the start is announced.
void ActiveSkillFortify::OnPawnChosen(const std::vector<ITarget*>& targets) {
    EnemyScript* pawn = targets.empty() ? nullptr : Targeting::GetEnemyFromTarget(targets.front(), false, &targetFilter);
    EnemyScript* partner = pawn ? FindPartner(*pawn) : nullptr;
    // The pick offers only pawns with partners; one gone meanwhile costs nothing.
    if (!pawn || !partner) {
        FireActiveSkillCancelledDelegate();
        return;
    }
    StrikeSkills::PlayActivatePs(*this);
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    AudioManager::PlayOneSound(SoundEnum::BuffEffect);
    const float weight = Weight(*pawn) + Weight(*partner);
    // The bricks leave from where the pawns stood.
    const auto& first = *pawn;
    const auto& second = *partner;
    bool ownerBuilds = false;
    const engine::Handle<ActiveSkillFortify> self(this);
    for (size_t i = 0; i < adjacentHeroes.size(); ++i) {
        HeroScript* hero = adjacentHeroes[i].Get();
        if (!hero || hero->IsDead()) continue;
        const float current = CurrentReduction(hero);
        // At the cap the hero is passed over: no buff change and no row (a hair below it
        // counts as there, or float sums would build one more row for nothing).
        if (current >= damageMax - kCapTolerance) continue;
        // The new buff carries the total, not just the gain. With a weight of 0.2, a current
        // reduction of 0.15 and a damageMax of 0.3, the sum of 0.35 is cut to 0.3 and the
        // multiplier becomes 0.7.
        const float multiplier = 1 - std::min(weight + current, damageMax);
        auto parameters = std::make_shared<engine::Dictionary>(engine::Dictionary{
            {std::string(BuffEffectScript::BonusTypeKey), ZVTool::GetEnumString(BonusType::DamageTakenMult)},
            {std::string(BuffEffectScript::AmountKey), multiplier}});
        // The previous effect is handed over for reapplication; it is null on a hero's first buff
        // or after the last one ended.
        const auto found = existingBuff.find(hero);
        Effect* old = found == existingBuff.end() ? nullptr : found->second.Get();
        Effect* buff = Effect::ReapplyEffect(old, BuffEffectScript::ClassName,
                                             {.target = hero,
                                              .source = Source,
                                              .duration = damageReductionDuration,
                                              .removeOnSourceKilled = true,
                                              .parameters = std::move(parameters)});
        // Must be stored on each use, since CurrentReduction reads this entry to find what the
        // next use adds to.
        existingBuff[hero] = engine::Handle<Effect>(buff);
        // Several rows may be built, but only the caster's may report completion; otherwise the
        // use would complete once per hero.
        const bool isOwner = hero == Owner;
        ownerBuilds = ownerBuilds || isOwner;
        FortifyWall::SpawnRow(fortifyWallScripts[i], *this, first, second, [self, isOwner] {
            if (ActiveSkillFortify* skill = self.Get(); skill && isOwner) skill->FireActiveSkillCompleteDelegate();
        });
        ZVTool::ScheduleCallback(SOUND_PAUSE_DURATION, [] { AudioManager::PlayOneSound(SoundEnum::IceBlocksDropped); },
                                 CoreGameInstance ? CoreGameInstance->State().CoreGameGO.Get() : nullptr);
    }
    // Kept after the loop because SpawnRow is given both pawns, and the bricks start from them.
    pawn->KillOrDestroy(Source, false);
    partner->KillOrDestroy(Source, false);
    // Covers a caster that is dead, already at the cap or missing from the list: no row of its own
    // will report the end, so the use completes here.
    if (!ownerBuilds) FireActiveSkillCompleteDelegate();
}

void ActiveSkillFortify::OnDestroy() {
    ActiveSkill::OnDestroy();
    heroEvents_.clear();
}

// The percentage is the share of a single light pawn, not of a pair; heavier pawns count for two
// or three times as much.
std::string ActiveSkillFortify::GetToolTipDesc() const {
    return ZVTool::Format(LocalizationModel::GetLocalizedString("SKILL_TOOLTIP_" + SkillID),
                          ZVTool::GetShortStringHeroDamage(DestroyDamage(), 10),
                          ZVTool::GetShortString(double(damageReductionMult) * 100, 10));
}

// Uses the level's dictionary instead of the fields. Missing damage multipliers count as 1 and
// missing percentages as 0.
std::string ActiveSkillFortify::GetCumulativeLevelDesc(const engine::Dictionary& params, int /*skillLevel*/,
                                                       const HeroData* heroData, const HeroScript* heroScript) {
    const std::string damage = GetFormattedSkillDamageAmount(
        ZVTool::GetValueOrDefault("BaseDamageMult", params, 1.0f),
        ZVTool::GetValueOrDefault("DestroyDamageMult", params, 1.0f),
        ZVTool::GetValueOrDefault("GrowthRate", params, float(ServerVarsModel::SkillGrowthRate)), heroData, heroScript,
        false);
    // Scales in double and rounds to one decimal before formatting, so that a float 0.07, which
    // becomes about 7.00000003, is shown from a plain 7.
    const auto percent = [&](std::string_view key) {
        return FormatSkillValueForDisplay(
            float(ToTenths(double(ZVTool::GetValueOrDefault(key, params, 0.0f)) * 100)), true);
    };
    return ZVTool::Format(LocalizationModel::GetLocalizedString("SKILL_DESC_ActiveSkillFortify"), damage,
                          percent("DamageReductionMult"), percent("DamageMax"));
}
