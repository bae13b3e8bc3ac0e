// The area strikes: the comet on a rectangle, the fireball on one enemy, the stunning quake.

#include "src/battle/skills/active/AreaStrikeSkills.h"

#include <memory>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/audio/AudioController.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/objects/CometDrop.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVToolGeometry.h"

using StrikeSkills::TargetList;

namespace {

constexpr StrikeSkills::ActivationTint kFireballTint{.outer = {0.99f, 0.99f, 1, 1},
                                                     .mid = {0.96f, 0.56f, 1, 1},
                                                     .inner = {0.57f, 0.26f, 0.54f, 1},
                                                     .under = {0.99f, 0.75f, 1, 1}};

/// The pick of `count` enemies of `battle` that the comet and the fireball open.
ActiveSkill::ManualPick EnemyPick(const CoreGameController* battle, int count) {
    // The pool holds enemies only, taken when the pick opens. Each skill's IsValidTarget then
    // decides which of them can be picked.
    return {.pool = Targeting::GetTargets(battle, TargetGroup::Enemies), .count = count};
}

void ShakeCamera(float impact) {
    if (MainCameraScript* camera = MainCameraScript::instance()) camera->ApplyCameraShakeTrauma(impact, 1);
}

/// Drops the comet onto its object's position; one without its fall (no picture) lands at once,
/// so the use always ends.
void DropComet(engine::GameObject* comet, const std::function<void()>& onLanded) {
    if (auto* drop = comet ? comet->GetComponent<CometDrop>() : nullptr)
        drop->Fire(onLanded);
    else
        onLanded();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Comet

void ActiveSkillAoeDamage::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    // The base goes first so that the shared skill data is set up before the side lengths become
    // ranges. GetTargets and Land both use these two ranges, which keeps the previewed rectangle
    // and the damaged one the same size.
    ActiveSkill::Init(heroSkillData, owner);
    columnRange = Targeting::SideLengthToRange(areaX, 1);
    rowRange = Targeting::SideLengthToRange(areaY, 1);
}

std::vector<ITarget*> ActiveSkillAoeDamage::GetTargets(ITarget* target) const {
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    // A target without a board position has no rectangle around it, so nothing is shown as
    // affected.
    if (!position) return {};
    TargetFilter emptyCells;
    // Enemies and cells are both asked for, but only empty cells, so an occupied square is
    // represented by its enemy and not listed a second time as a cell.
    emptyCells.SetOnlyEmptyCells(true);
    return Targeting::GetSurroundingTargets(CoreGameInstance, *position, columnRange, rowRange,
                                            {TargetGroup::Enemies, TargetGroup::StageCell}, &emptyCells,
                                            nullptr, {.includeSelf = true, .overrideUntargetable = true});
}

bool ActiveSkillAoeDamage::IsValidTarget(ITarget* target) const { return SkillUtils::IsTargetableEnemy(target); }

bool ActiveSkillAoeDamage::CanUseActiveSkill() const {
    // The shared rules are tested first; the scan over the enemies runs only when they pass. One
    // targetable enemy is enough, whatever `targetCount` says.
    return ActiveSkill::CanUseActiveSkill() && IsAnyEnemyTargetable(nullptr, false, 1);
}

void ActiveSkillAoeDamage::Activate() {
    // Capturing `this` works here because OpenManualPick calls back only while the skill lives.
    OpenManualPick(EnemyPick(CoreGameInstance, targetCount), [this](const TargetList& chosen) { Strike(chosen); });
}

void ActiveSkillAoeDamage::Strike(const TargetList& chosen) {
    StageCell* target = StrikeSkills::BeginOnChosenCell(*this, chosen, StrikeSkills::FireTint);
    // Without a cell there is no strike, so the method leaves before any sound or comet.
    if (!target) return;
    AudioController::PlaySound(SoundEnum::ActiveSkillAoeDamageMeteorRumble);
    // The comet of an earlier use, if still there, is replaced.
    if (engine::GameObject* old = comet_.Get()) engine::Destroy(old);
    // The handle may end up empty when nothing is spawned; DropComet then lands the strike at
    // once.
    comet_ = engine::Handle<engine::GameObject>(StrikeSkills::SpawnInBattle(CoreGameInstance,
                                                                            CometTemplatePath, target->Position(), 0));
    // The fall takes time, and the skill or the cell may be gone when it ends. Both are therefore
    // held by handle and looked up again on landing.
    const engine::Handle<ActiveSkillAoeDamage> self(this);
    const engine::Handle<StageCell> landing(target);
    DropComet(comet_.Get(), [self, landing] {
        if (ActiveSkillAoeDamage* skill = self.Get()) skill->Land(landing);
    });
}

// Runs when the fall ends, or directly from Strike when there is no comet to drop. Damage and
// blast need the cell; the completion and the clean-up do not.
void ActiveSkillAoeDamage::Land(const engine::Handle<StageCell>& target) {
    if (StageCell* cell = target.Get()) {
        // StrikeDamage is evaluated here, at the landing, so the amount reflects the owner at this
        // moment and not at the time of the pick.
        SkillUtils::DamageSurroundingTargets(
            cell, {.columnRange = columnRange, .rowRange = rowRange, .includeSelf = true, .inclusivePosition = false},
            {.amount = StrikeDamage(), .skill = this, .playHitSound = false});
        AudioController::PlaySound(SoundEnum::ActiveSkillAoeDamageMeteorExplosion);
        if (view)
            view->FireAoE(float(areaX), float(areaY), cell->Position() + ZVConst::ParticleSystemZOffset, BlastLifetime,
                          HeroSkillView::DEFAULT_FIRE_PS_PATH);
    }
    // Zero of zero targets counts as done, so this completes the use. It stands outside the cell
    // check because a vanished cell must not leave the battle waiting.
    CheckForSkillComplete(0, 0);
    // The handle is copied because `comet_` may belong to a newer use when the delay ends. The
    // timer then removes only the comet that landed here.
    const engine::Handle<engine::GameObject> comet = comet_;
    Invoke(
        [comet] {
            if (engine::GameObject* landed = comet.Get()) engine::Destroy(landed);
        },
        CometCleanupDelay);
}

// The record argument is null and the owner is passed, so the amount is computed from the hero in
// battle.
float ActiveSkillAoeDamage::StrikeDamage() const {
    return GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner);
}

std::string ActiveSkillAoeDamage::GetToolTipDesc() const {
    return LocalizationModel::GetFormattedString(std::string("SKILL_TOOLTIP_") + SkillID,
                                                 StrikeSkills::ShortDamage(*this, damageMult),
                                                 FormatSkillValueForDisplay(float(areaX), true),
                                                 FormatSkillValueForDisplay(float(areaY), true));
}

std::string ActiveSkillAoeDamage::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                         const HeroData* heroData, const HeroScript* heroScript) {
    using namespace StrikeSkills;
    // The values come from the passed parameters, not from a live skill's fields. A missing
    // "DamageMult" counts as 0.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillAoeDamage",
        DescDamage(parameters, ZVTool::GetValueOrDefault("DamageMult", parameters, 0.0f), heroData, heroScript),
        DescValue(parameters, "AreaX"), DescValue(parameters, "AreaY"));
}

// ---------------------------------------------------------------------------------------
// Fireball

bool ActiveSkillFireball::IsValidTarget(ITarget* target) const {
    // Whatever resolves to an enemy is accepted, so a board cell with an enemy on it is valid as
    // well as the enemy itself.
    return Targeting::GetEnemyFromTarget(target, false, nullptr) != nullptr;
}

void ActiveSkillFireball::Activate() {
    OpenManualPick(EnemyPick(CoreGameInstance, targetCount), [this](const TargetList& chosen) { Strike(chosen); });
}

// Schedules two timers that can both end the use: the hit, once enough targets are counted, and
// the end of the effect's lifetime. The use number and `completed_` make sure that one use
// completes once.
void ActiveSkillFireball::Strike(const TargetList& chosen) {
    StageCell* target = StrikeSkills::BeginOnChosenCell(*this, chosen, kFireballTint);
    if (!target) return;
    // Each strike gets its own number, which its timers carry. If strike 2 begins while a timer of
    // strike 1 is pending, that timer compares 1 with 2 and does nothing.
    const int use = ++use_;
    completed_ = false;
    ShakeCamera(0.1f);
    // The damage is fixed now and handed to the timer, so changes to the owner during the delay do
    // not alter the hit.
    const float damage = GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner);
    // The effect is the battle's picture only; the hit and the end of the use are this
    // skill's own timers, so a missing picture changes neither.
    if (engine::Templates::Expect(DirectDamageTemplatePath))
        ZVTool::SpawnParticleSystem(DirectDamageTemplatePath, target->Position() - engine::Vec3{0, 0, 0.5f},
                                    EffectLifetime, {});
    // The cell may vanish during the delay, so the timer gets a handle. The number of chosen
    // targets is copied because the list belongs to the caller.
    const engine::Handle<StageCell> cell(target);
    const int chosenCount = int(chosen.size());
    Invoke([this, use, cell, damage, chosenCount] { Hit(use, cell, damage, chosenCount); }, HitDelay);
    Invoke([this, use] { CompleteUse(use); }, EffectLifetime);
}

void ActiveSkillFireball::Hit(int use, const engine::Handle<StageCell>& target, float damage, int chosenCount) {
    if (use != use_) return;
    // A vanished cell takes no damage, but the hit is still counted below, so the use can end on
    // time.
    if (StageCell* cell = target.Get()) SkillUtils::DealDamage(cell, {.amount = damage, .skill = this});
    ShakeCamera(0.6f);
    ++targetsHit;
    // With one target chosen, the first hit raises `targetsHit` from 0 to 1 and completes the use.
    // The lifetime timer then finds `completed_` set and returns.
    if (targetsHit >= chosenCount) CompleteUse(use);
}

void ActiveSkillFireball::CompleteUse(int use) {
    if (use != use_ || completed_) return;
    // Set before the completion is raised, so that a call arriving from within it is already
    // turned away.
    completed_ = true;
    FireActiveSkillCompleteDelegate();
}

std::string ActiveSkillFireball::GetToolTipDesc() const {
    return LocalizationModel::GetFormattedString(std::string("SKILL_TOOLTIP_") + SkillID,
                                                 StrikeSkills::ShortDamage(*this, damageMult));
}

std::string ActiveSkillFireball::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                        const HeroData* heroData, const HeroScript* heroScript) {
    // The battle's skill panel passes only the hero; the hero screens pass the record.
    const float damage = GetSkillDamageAmount(
        ZVTool::GetValueOrDefault("BaseDamageMult", parameters, 0.0f),
        ZVTool::GetValueOrDefault("DamageMult", parameters, 0.0f),
        ZVTool::GetValueOrDefault("GrowthRate", parameters, float(ServerVarsModel::SkillGrowthRate)), heroData,
        heroData ? nullptr : heroScript);
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillFireball", StrikeSkills::Green(ZVTool::GetShortStringHeroDamage(damage, 10)),
        StrikeSkills::Green(FormatSkillValueForDisplay(ZVTool::GetValueOrDefault("TargetCount", parameters, 0.0f),
                                                       false)));
}

// ---------------------------------------------------------------------------------------
// Quake

void ActiveSkillQuake::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    // Both values fall back to the class defaults when the skill data lacks them. `stunDuration`
    // is the stun at the centre; Strike shortens it with distance.
    stunDuration = GetParameter<int>("Duration", DefaultStunDuration);
    teamDamageMult = GetParameter<float>("DamageMult", DefaultDamageMult);
}

std::vector<ITarget*> ActiveSkillQuake::GetTargets(ITarget* target) const {
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    if (!position) return {};
    // Uses the same `maxRange` as the rings in Strike, so the preview reaches as far as the quake
    // does.
    return Targeting::GetSquareTargets(CoreGameInstance, *position, maxRange, TargetGroup::Enemies, nullptr, true, nullptr);
}

// A cell is valid when at least one enemy lies within `maxRange` of it, so an empty cell next to
// an enemy can be picked. A pick that would hit nobody is refused.
bool ActiveSkillQuake::IsValidTarget(ITarget* target) const { return !GetTargets(target).empty(); }

// The player picks a cell, not an enemy: the pool holds the board's cells, while the enemies are
// only highlighted.
void ActiveSkillQuake::Activate() {
    OpenManualPick(
                                 {.pool = Targeting::GetTargets(CoreGameInstance, TargetGroup::StageCell),
                                  .count = 1,
                                  .highlighted = Targeting::GetTargets(CoreGameInstance, TargetGroup::Enemies)},
                                 [this](const TargetList& chosen) { Strike(chosen); });
}

void ActiveSkillQuake::Strike(const TargetList& chosen) {
    // The emptiness test must come first, since front() of an empty list is undefined. An empty
    // pick and a target off the board both end in the cancel below.
    const std::optional<BoardPosition> position =
        chosen.empty() ? std::nullopt : Targeting::GetBoardPositionFromTarget(chosen.front());
    if (!position) {
        FireActiveSkillCancelledDelegate();
        return;
    }
    StrikeSkills::PlayActivatePs(*this);
    // The start comes before the first hit, so the battle's wait is held while stuns and damage
    // are applied. No callback is passed: the hits do not wait for the summon animation.
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    // The quake strikes with the whole team's strength, the sum of every hero's ball damage.
    // Without a battle the sum stays 0.
    float total = 0;
    if (CoreGameInstance)
        for (const HeroScript* hero : CoreGameInstance->AllHeroes()) total += hero->BallDamage();
    // Goes outward from the picked cell one square ring at a time, because the stun loses one turn
    // per ring. With a `stunDuration` of 3, ring 0 stuns for 3 turns, ring 1 for 2 and ring 2 for
    // 1; ring 3 would only be damaged.
    for (int ring = 0; ring <= maxRange; ++ring) {
        const int turns = stunDuration - ring;
        for (ITarget* target :
             Targeting::GetSquarePerimeterTargets(CoreGameInstance, *position, ring, TargetGroup::Enemies, nullptr, nullptr)) {
            auto* enemy = dynamic_cast<EnemyScript*>(target);
            // Entries that are not enemy objects are skipped, since only an EnemyScript takes the
            // stun and the damage.
            if (!enemy) continue;
            // A stun of no turns is no stun: the effects refuse it, so it is not asked for.
            if (turns > 0)
                enemy->StatusEffects().AddStatusEffect(std::make_shared<HeroSkillSource>(this), turns, EffectType::Stun, {}, nullptr);
            // Unlike the stun, the damage does not fall with distance. A team sum of 200 with a
            // `teamDamageMult` of 0.5 asks for 100 in each ring.
            enemy->Damage(DamageRequest{.amount = total * teamDamageMult,
                                        .source = std::make_shared<HeroSkillSource>(this),
                                        .playSound = false});
        }
    }
    // Everything was applied within this call, so the use completes here, even when no enemy was
    // hit.
    FireActiveSkillCompleteDelegate();
}

std::string ActiveSkillQuake::GetToolTipDesc() const {
    return LocalizationModel::GetFormattedString(std::string("SKILL_TOOLTIP_") + SkillID,
                                                 FormatSkillValueForDisplay(float(targetCount), true));
}

std::string ActiveSkillQuake::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                     const HeroScript*) {
    // Without a "DamageMult" the description is empty, not a text that shows 0 percent.
    if (!parameters.Contains("DamageMult")) return {};
    // "AreaSize" counts the rings around the centre: 1 gives a side of 3 and 2 a side of 5. For
    // other sizes the area text stays empty.
    const int areaSize = ZVTool::GetValueOrDefault("AreaSize", parameters, 0);
    const std::string area = areaSize == 2   ? LocalizationModel::GetLocalizedString("SKILL_LVL_5X5")
                             : areaSize == 1 ? LocalizationModel::GetLocalizedString("SKILL_LVL_3X3")
                                             : std::string();
    const float duration = ZVTool::GetValueOrDefault("Duration", parameters, 0.0f);
    // The multiplier is shown as a percentage, so 0.5 reads as 50.
    const float percent = ZVTool::GetValueOrDefault("DamageMult", parameters, 0.0f) * 100;
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillQuake", area,
                                                 StrikeSkills::Green(FormatSkillValueForDisplay(duration, false)),
                                                 StrikeSkills::Green(FormatSkillValueForDisplay(percent, false)));
}
