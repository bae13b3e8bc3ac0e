/*
 * Drives a boss through a charge and an entrance, both built from timed callbacks instead of a
 * per-frame update. In the charge, Activate starts two parallel tracks: a tween that carries the
 * view down and a chain of StepDown timers that moves the board position. The tween's end leads to
 * MoveBackUp, which strikes, picks a landing place and leaps, and then to Land and Complete. The
 * step field and the charge number decide whether a tween's end still counts. The entrance runs
 * Activate, Arrive and Roar, and inherits Complete. Both hold the battle through the same wait
 * handle, which has to be released on every path.
 */
#include "src/battle/abilities/ChargingBullAbilities.h"

#include <algorithm>
#include <memory>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/BossEnemyScript.h"
#include "src/battle/enemies/EnemyUtilities.h"
#include "src/battle/enemies/kinds/ChargingBullEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioController.h"

namespace {

constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";
constexpr float kImpactTrauma = 1;
constexpr float kRoarTrauma = 0.5f;
constexpr float kMaxTrauma = 1;
constexpr float kAttackPSLifetime = 3;
/// The leap's length when the view has no JumpMid to time it by.
constexpr float kFallbackJumpDuration = 0.7f;
using PlayType = EnemyScript::PlayType;

}  // namespace

// ---- the charge ---------------------------------------------------------------------------------

void ChargingBullBossActionAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAttackAbility::Init(owner, parameters);
    // Null when the owner is another kind of enemy; Activate tests this and then only completes.
    bossOwner = dynamic_cast<ChargingBullEnemyScript*>(owner);
    columnRange = GetValueOrDefault("ColumnRange", columnRange);
    statusEffect = GetValueOrDefault("StatusEffect", statusEffect);
    statusDuration = GetValueOrDefault("StatusDuration", statusDuration);
    effectMult = GetValueOrDefault("EffectMult", effectMult);
    const std::string psName = GetValueOrDefault("AttackPS", std::string());
    // The folder is added only to a given name, so an empty attackPS keeps meaning "no effect" for
    // the strike's check.
    attackPS = psName.empty() ? std::string() : std::string(AttackPSFolder) + psName;
    CoreGameController* battle = BattleLink::Of(*this);
    // The stage is looked up once, here, so the battle must already have its stage when Init runs.
    // Otherwise the pointer stays null and each activation completes at once.
    currentStage = battle ? battle->State().CurrentStage.Get() : nullptr;
    offsetPositionZ = currentStage ? float(currentStage->Rows) : 0;
}

bool ChargingBullBossActionAbility::CanActivate() { return CooldownTimer() <= 0; }

int ChargingBullBossActionAbility::StrikeWidth() const {
    // With a bull 2 columns wide and a columnRange of 1 this is 2 + 2 * 1 = 4. The strike's first
    // and last column must span the same number, since this value also sizes the effect and is
    // shown to the player.
    return (Owner ? Owner->Width() : 1) + 2 * columnRange;
}

float ChargingBullBossActionAbility::GetDotDamage() const {
    return Owner ? Owner->CurrentDamage() * effectMult : 0;
}

bool ChargingBullBossActionAbility::Enter(int of, Step expected, Step next) {
    // Two conditions guard a transition: the callback belongs to the current charge, and that
    // charge has not yet passed the step. The step changes before the caller acts, so a second
    // call with the same arguments returns false.
    if (of != charge || step != expected) return false;
    step = next;
    return true;
}

void ChargingBullBossActionAbility::Activate() {
    // Both pointers are needed further down. No wait handle has been taken yet on this path, so
    // Complete has none to release.
    if (!bossOwner || !currentStage) {
        CallActivateDelegate();
        Complete();
        return;
    }
    CallActivateDelegate();
    Owner->AllowHitAnimation = false;
    wait = Owner->Wait();
    IsActivated = true;
    // A new number for each charge; the tween callbacks copy it, which makes those of an earlier
    // charge fail in Enter.
    ++charge;
    step = Step::Charging;

    const ::BoardPosition at = Owner->BoardPosition();
    chargeColumn = at.Column();
    stepsLeft = at.Row();
    // Spreads the row steps over the run. From row 6 the interval is 0.5 / 7.5, about 0.067 s, so
    // the sixth step is due at 0.4 s and the rest of the 0.5 s covers the overrun. The 1.5 matches
    // CHARGE_OVERRUN, which keeps board and view in step where rows lie one unit apart. In row 0
    // the divisor is still 1.5, never zero.
    stepInterval = CHARGE_DURATION / (float(stepsLeft) + 1.5f);
    Owner->PlayAnimation("Charging", PlayType::Loop, 0, -1, false, AnimationSpeed);
    const StageCell* from = currentStage->GetCell(at);
    const StageCell* bottom = currentStage->GetCell(chargeColumn, 0);
    engine::Vec3 start = from ? from->Position() : Owner->transform().Position();
    engine::Vec3 end = bottom ? bottom->Position() : start;
    // Nearer the camera than the board for the whole run, so it draws over what it tramples.
    start.z -= offsetPositionZ;
    // Takes its z from the shifted start, so the bull stays on one plane for the whole run; Land
    // or the early end of MoveBackUp puts it back on its cell's own depth.
    end = {end.x, end.y - CHARGE_OVERRUN, start.z};
    const engine::Handle<ChargingBullBossActionAbility> self(this);
    // This tween, not the last StepDown, ends the charge. Enter moves the step on before
    // MoveBackUp runs, so a row step that fires later finds the charge over.
    ZVTool::Move(&Owner->gameObject(), start, end, CHARGE_DURATION, engine::Ease::Linear, {}, [self, of = charge] {
        ChargingBullBossActionAbility* ability = self.Get();
        if (!ability || !ability->Owner || !ability->Enter(of, Step::Charging, Step::Returning)) return;
        AudioController::PlaySound(SoundEnum::BossHitsBottom);
        ability->MoveBackUp();
    });
    // A bull already in row 0 has no rows to step through and only plays the run.
    if (stepsLeft > 0)
        ZVTool::ScheduleCallback(stepInterval, [self] {
            if (ChargingBullBossActionAbility* ability = self.Get()) ability->StepDown();
        }, &Owner->gameObject());
}

void ChargingBullBossActionAbility::StepDown() {
    // The step check stops timers that fire after the run has ended, and the row check keeps the
    // position from going below row 0.
    if (step != Step::Charging || stepsLeft <= 0 || !Owner || Owner->BoardPosition().Row() < 1) return;
    --stepsLeft;
    const ::BoardPosition below(StageScript::Of(*this), Owner->BoardPosition().Column(), Owner->BoardPosition().Row() - 1);
    // What stands in the way is collected before the bull takes the new position, and killed only
    // after it, so the deaths play out with the bull already in its new row.
    const std::vector<GridObject*> trampled = EnemyUtils::GetLandingGridObjects(below, *Owner, false);
    Owner->SetBoardPosition(below, false);
    // Handles: a kill can take other objects with it.
    std::vector<engine::Handle<GridObject>> held;
    for (GridObject* object : trampled) held.emplace_back(object);
    for (const engine::Handle<GridObject>& object : held)
        if (GridObject* target = object.Get()) target->KillOrDestroy(Source, false);
    if (stepsLeft > 0) {
        const engine::Handle<ChargingBullBossActionAbility> self(this);
        // Each step schedules the next, so at most one row timer of a charge is pending, and the
        // chain ends when stepsLeft reaches 0.
        ZVTool::ScheduleCallback(stepInterval, [self] {
            if (ChargingBullBossActionAbility* ability = self.Get()) ability->StepDown();
        }, &Owner->gameObject());
    }
}

std::vector<StageCell*> ChargingBullBossActionAbility::ReturnCandidates() const {
    std::vector<StageCell*> cells;
    // The position is the footprint's lowest row. On a board of 10 rows a bull 2 high returns to
    // row 10 - 2 - 1 = 7 and fills rows 7 and 8, leaving the top row above it. A board too low for
    // this gives a negative row and no candidates.
    const int row = currentStage->Rows - Owner->Height() - 1;
    if (row < 0) return cells;
    // The last column is inclusive: with 7 columns and a width of 2 the columns 0 to 5 are tried,
    // and from 5 the footprint ends in column 6, the last one.
    for (int column = 0; column <= currentStage->Columns - Owner->Width(); ++column) {
        StageCell* cell = currentStage->GetCell(column, row);
        if (!cell || cell->Tags().contains("Boss")) continue;
        const EnemyScript* standing = cell->Enemy();
        // The bull is itself a boss, so it is excepted here; otherwise its own cell would be ruled
        // out.
        if (standing && standing != Owner && standing->IsBoss()) continue;
        cells.push_back(cell);
    }
    return cells;
}

void ChargingBullBossActionAbility::MoveBackUp() {
    const std::vector<StageCell*> candidates = ReturnCandidates();
    if (candidates.empty()) {
        // Nowhere to return to: the charge ends in row 0 without a strike, the view back on its cell.
        if (const StageCell* cell = currentStage->GetCell(Owner->BoardPosition()))
            Owner->transform().SetPosition(cell->Position());
        // This path never reaches the leap, so the step is reset by hand, and Complete still has
        // to run to release the wait handle.
        step = Step::Idle;
        Owner->PlayDefaultAnimation();
        Complete();
        return;
    }
    // Cells the bull can move to come first. Only when there are none does it take any candidate
    // and note the enemies there for crushing.
    std::vector<StageCell*> free;
    for (StageCell* cell : candidates)
        if (Owner->CanMoveTo(cell->BoardPosition())) free.push_back(cell);
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    // Emptied on both paths, so a landing on a free place cannot crush enemies noted earlier.
    enemiesToKillOnLanding.clear();
    if (!free.empty()) {
        landing = free[size_t(random.Range(0, int(free.size())))]->BoardPosition();
    } else {
        landing = candidates[size_t(random.Range(0, int(candidates.size())))]->BoardPosition();
        // Gathered while the bull is still at the bottom, but killed only in Land, when the leap
        // arrives. Handles are kept because an enemy may be gone by then.
        for (GridObject* object : EnemyUtils::GetLandingGridObjects(landing, *Owner, false))
            if (auto* enemy = dynamic_cast<EnemyScript*>(object)) enemiesToKillOnLanding.emplace_back(enemy);
    }

    // Built and run on the spot, with no animation hit frame to wait for. It comes before the
    // position changes, so the strike is still made from the bottom of the board.
    GetOnHitAction()();
    // The board position jumps to the landing place at once while the view still has to travel
    // there; from here on Land finds its cell through this position.
    Owner->SetBoardPosition(landing, false);
    MainCameraScript::ShakeMain(kImpactTrauma, kMaxTrauma);
    // Set before the tween starts, because the tween's callback passes Enter only when it finds
    // Leaping.
    step = Step::Leaping;
    const engine::Handle<ChargingBullBossActionAbility> self(this);
    Owner->PlayAnimation("Collide", PlayType::PlayOnce, 0, -1, false, AnimationSpeed);
    Owner->QueueAnimation("JumpStart", PlayType::PlayOnce, 0, -1, false, AnimationSpeed);
    const StageCell* target = currentStage->GetCell(landing);
    const engine::Vec3 here = Owner->transform().Position();
    const engine::Vec3 there = target ? target->Position() : here;
    float duration = Owner->GetAnimationTime("JumpMid", AnimationSpeed);
    if (duration <= 0) duration = kFallbackJumpDuration;
    Owner->QueueAnimation("JumpMid", PlayType::PlayOnce, 0, -1, false, AnimationSpeed);
    // Both ends share one z, so the leap moves in x and y only.
    ZVTool::Move(&Owner->gameObject(), {here.x, here.y, JUMPING_Z_POS}, {there.x, there.y, JUMPING_Z_POS}, duration,
                 engine::Ease::InOutCubic, {}, [self, of = charge] {
                     ChargingBullBossActionAbility* ability = self.Get();
                     if (ability && ability->Owner && ability->Enter(of, Step::Leaping, Step::Idle)) ability->Land();
                 });
}

void ChargingBullBossActionAbility::Land() {
    AudioController::PlaySound(SoundEnum::BossHitsBottom);
    MainCameraScript::ShakeMain(kImpactTrauma, kMaxTrauma);
    // The leap ends at JUMPING_Z_POS; this restores the cell's own depth and position.
    if (const StageCell* cell = currentStage->GetCell(Owner->BoardPosition()))
        Owner->transform().SetPosition(cell->Position());
    // Nowhere free to land: what stands there is crushed, bosses too.
    const std::vector<engine::Handle<EnemyScript>> crushed = std::move(enemiesToKillOnLanding);
    enemiesToKillOnLanding.clear();
    for (const engine::Handle<EnemyScript>& held : crushed)
        if (EnemyScript* enemy = held.Get(); enemy && enemy != Owner && !enemy->IsDead) enemy->Kill(Source);
    const engine::Handle<ChargingBullBossActionAbility> self(this);
    Owner->PlayAnimation("JumpToIdle", PlayType::PlayOnce, 0, -1, false, AnimationSpeed, [self] {
        if (ChargingBullBossActionAbility* ability = self.Get(); ability && ability->Owner)
            ability->Owner->PlayDefaultAnimation();
    });
    // Does not wait for JumpToIdle: the battle goes on while that animation plays, and its
    // callback only restores the default animation.
    Complete();
}

// The effect is spawned whether or not a hero is hit. Damage then goes to one hero at most: the
// target picked must be a standing hero whose column lies in the strike's range.
EnemyAttackAbility::Action ChargingBullBossActionAbility::GetOnHitAction() {
    const engine::Handle<ChargingBullBossActionAbility> self(this);
    return [self] {
        ChargingBullBossActionAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        EnemyScript* bull = ability->Owner;
        const engine::Vec3 center = bull->EnemyViewCenter();
        if (!ability->attackPS.empty()) {
            const engine::Vec3 offset = ZVConst::ParticleSystemZOffset;
            CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*ability),
                ability->attackPS, {center.x - offset.x, center.y - offset.y, 0}, kAttackPSLifetime, {},
                float(ability->StrikeWidth()), float(bull->Height()), &bull->transform());
        }
        ITarget* target = Targeting::GetRandomClosestHero(BattleLink::Of(*ability), center, ability->Source);
        auto* hero = dynamic_cast<HeroScript*>(target);
        if (!hero || IsFallenHero(hero)) return;
        // Counted from the column where the charge began, as the landing may be in another. With
        // column 3, width 2 and range 1 the strike covers columns 2 to 5, both ends included,
        // which is the 4 of StrikeWidth.
        const int first = ability->chargeColumn - ability->columnRange;
        const int last = ability->chargeColumn + bull->Width() - 1 + ability->columnRange;
        if (hero->HeroColumn < first || hero->HeroColumn > last) return;
        // Evasion is ignored, so leaving the columns is what spares a hero here, not its chance to
        // evade.
        const TargetHitInfo hit = hero->Damage({.amount = ability->GetCurrentDamage(),
                                                .source = ability->Source,
                                                .playSound = false,
                                                .playHitAnimation = true,
                                                .showBlockedDamage = true,
                                                .ignoreEvasion = true});
        // The status needs a counted hit, a duration above 0 and an effect other than None; with
        // the default parameters the strike deals damage only.
        if (!hit.DidHit() || ability->statusDuration <= 0 || ability->statusEffect == ::EffectType::None) return;
        auto parameters = std::make_shared<engine::Dictionary>();
        // Only ArcherAcid is given a damage value; other effects receive an empty dictionary.
        if (ability->statusEffect == ::EffectType::ArcherAcid) parameters->Set("Damage", ability->GetDotDamage());
        CoreGameUtilities::AddStatusEffectToTarget(hero, ability->Source, ability->statusDuration,
                                                   ability->statusEffect, {}, parameters);
    };
}

void ChargingBullBossActionAbility::Complete() {
    // The base's completion runs while the battle is still held; the handle is released last,
    // after the flags are back to their resting state.
    EnemyAttackAbility::Complete();
    IsActivated = false;
    if (Owner) Owner->AllowHitAnimation = true;
    if (wait) {
        // The member is emptied before the call, so a Complete reached from within release() finds
        // nothing to release twice, and a handle taken by a new activation during it is not
        // overwritten.
        CoreGameController::WaitHandle release = std::move(wait);
        wait = {};
        release();
    }
}

std::vector<AbilityDisplayInfo> ChargingBullBossActionAbility::GetAbilityDisplayInfos() const {
    const std::string id = std::string(kInfoPrefix) + GetClassName();
    std::vector<AbilityDisplayInfo> rows{
        AbilityDisplayInfo::Make("iconCoreEnemySkillMeleeAttack", ZVTool::GetShortStringEnemyDamage(GetCurrentDamage()),
                                 true, 0),
        AbilityDisplayInfo::Make("iconCoreEnemySkillSpawn",
                                 LocalizationModel::GetFormattedString(
                                     id, FormatSkillValueForDisplay(float(StrikeWidth()), true)),
                                 false, float(Cooldown))};
    if (statusEffect == ::EffectType::None) return rows;
    // The status text has its own key: the charge's key, an underscore and the status's name. Each
    // status given to the bull therefore needs its own entry.
    const std::string statusId = id + "_" + ZVTool::GetEnumString(statusEffect);
    // The acid text takes two values, damage and duration; the text for other statuses is shown as
    // it stands, with no values filled in.
    if (statusEffect == ::EffectType::ArcherAcid)
        rows.push_back(AbilityDisplayInfo::Make(
            "iconCoreEnemySkillAcid",
            LocalizationModel::GetFormattedString(statusId, WrapColorTags(ZVTool::GetShortStringEnemyDamage(GetDotDamage())),
                                                  WrapColorTags(std::to_string(statusDuration))),
            false, 0));
    else
        rows.push_back(AbilityDisplayInfo::Make("iconCoreEnemySkillSpawn",
                                                LocalizationModel::GetLocalizedString(statusId), false, 0));
    return rows;
}

// ---- the entrance -------------------------------------------------------------------------------

void ChargingBullBossEnterAbility::Activate() {
    CallActivateDelegate();
    if (!Owner) {
        Complete();
        return;
    }
    // Held from here through the lead-in and the arrival, until Roar's release timer lets it go.
    wait = Owner->Wait();
    // The view and the health bar are hidden together, and Arrive shows both again; until then the
    // bull has its place in battle but cannot be seen.
    if (Owner->view) Owner->view->gameObject().SetActive(false);
    Owner->ShowHPBar(false);
    const engine::Handle<ChargingBullBossEnterAbility> self(this);
    ZVTool::ScheduleCallback(BossEnemyScript::BOSS_ENTER_DELAY, [self] {
        if (ChargingBullBossEnterAbility* ability = self.Get(); ability && ability->Owner) ability->Arrive();
    }, &Owner->gameObject());
}

void ChargingBullBossEnterAbility::Arrive() {
    if (Owner->view) Owner->view->gameObject().SetActive(true);
    Owner->ShowHPBar(true);
    // Timed by the animations' lengths rather than their completions: a view woken again
    // starts its own animation, which would cut the entrance's short without a word.
    const float landing = Owner->GetAnimationTime("EnterStart", AnimationSpeed);
    const float settling = Owner->GetAnimationTime("EnterEnd", AnimationSpeed);
    Owner->PlayAnimation("EnterStart", PlayType::PlayOnce, 0, -1, false, AnimationSpeed);
    const engine::Handle<ChargingBullBossEnterAbility> self(this);
    const engine::Object* life = &Owner->gameObject();
    // Both timers start now: with lengths of 0.4 s and 0.6 s EnterEnd begins at 0.4 s and the roar
    // at 1.0 s. The second delay must therefore include the first.
    ZVTool::ScheduleCallback(landing, [self] {
        ChargingBullBossEnterAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        AudioController::PlaySound(SoundEnum::BossEnters);
        MainCameraScript::ShakeMain(BossEnemyScript::BOSS_LANDING_CAMERA_SHAKE, kMaxTrauma);
        ability->Owner->PlayAnimation("EnterEnd", PlayType::PlayOnce, 0, -1, false, ability->AnimationSpeed);
    }, life);
    ZVTool::ScheduleCallback(landing + settling, [self] {
        if (ChargingBullBossEnterAbility* ability = self.Get(); ability && ability->Owner) ability->Roar();
    }, life);
}

void ChargingBullBossEnterAbility::Roar() {
    AudioController::PlaySound(SoundEnum::BossRoars);
    MainCameraScript::ShakeMain(kRoarTrauma, kMaxTrauma);
    Owner->PlayAnimation("RoarLoop", PlayType::Loop, 0, -1, false, AnimationSpeed);
    const engine::Handle<ChargingBullBossEnterAbility> self(this);
    const engine::Object* life = &Owner->gameObject();
    ZVTool::ScheduleCallback(BossEnemyScript::BOSS_ROAR_DELAY, [self] {
        if (ChargingBullBossEnterAbility* ability = self.Get())
            if (CoreGameController* battle = BattleLink::Of(*ability)) battle->ShowBossFightBanner();
    }, life);
    // Lets the battle go on at 1.05 s while the roar loops until 2.6 s. The handle is emptied
    // before the call, so the Complete that follows later finds none and does not release again.
    ZVTool::ScheduleCallback(ROAR_RELEASE_DELAY, [self] {
        ChargingBullBossEnterAbility* ability = self.Get();
        if (!ability || !ability->wait) return;
        CoreGameController::WaitHandle release = std::move(ability->wait);
        ability->wait = {};
        release();
    }, life);
    ZVTool::ScheduleCallback(ROAR_DURATION, [self] {
        ChargingBullBossEnterAbility* ability = self.Get();
        if (!ability || !ability->Owner) return;
        ability->Owner->PlayAnimation("RoarToIdle", PlayType::PlayOnce, 0, -1, false, ability->AnimationSpeed);
        // Timed from the start of RoarToIdle, hence scheduled inside this callback and not beside
        // the others.
        ZVTool::ScheduleCallback(ability->Owner->GetAnimationTime("RoarToIdle", ability->AnimationSpeed), [self] {
            if (ChargingBullBossEnterAbility* done = self.Get(); done && done->Owner) done->Owner->PlayDefaultAnimation();
        }, &ability->Owner->gameObject());
        // Called as the closing animation starts, not when it ends. If the handle were still held,
        // the inherited Complete would release it here.
        ability->Complete();
    }, life);
}

// ---- registration -------------------------------------------------------------------------------

void RegisterChargingBullAbilities() {
    EnemyAbility::RegisterClass<ChargingBullBossActionAbility>();
    EnemyAbility::RegisterClass<ChargingBullBossEnterAbility>();
}
