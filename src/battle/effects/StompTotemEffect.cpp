/*
 * Runs one stomp of a totem, from choosing the targets to the last landing. Activate takes the
 * totem's wait, sorts the targets, asks FindLandingPosition for a place for each, moves them on
 * the board and starts one Throw routine per enemy. Each routine flies the view and ends in
 * ThrowComplete, which counts numEnemiesTossing down and calls Complete at zero; Complete gives
 * the wait back. The landing search reads enemiesToToss and thrownPositions, so Activate must fill
 * them in step with it. The tag on thrown enemies stays until OnTurnEndPlayer takes it off.
 */
#include "src/battle/effects/StompTotemEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "src/battle/presentation/EnemyView.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/Bonuses.h"

namespace {

const engine::Vec3 kShockwaveOffset = ZVConst::ParticleSystemZOffset + engine::Vec3{0, -0.45f, 0};
constexpr float kShockwaveLifetime = 5;
constexpr float kPuffLifetime = 2;

/// Effect amounts travel rounded to two decimals, halves to even.
float RoundToHundredths(float value) { return float(std::nearbyint(double(value) * 100) / 100); }

}  // namespace

// The base set-up runs first because the keys are read through Parameters(). A missing
// "DamageTakenMult" gives 0, so ThrowComplete attaches no debuff. `turns` is the effect's own
// length, while the "Duration" key goes to the separate member.
void StompTotemEffect::Init(IEffectable* owner, SourcePtr source, int turns, const engine::Dictionary& parameters,
                            bool showInUI) {
    ControlledTotemEffect::Init(owner, std::move(source), turns, parameters, showInUI);
    numTargets = ZVTool::GetValueOrDefault("TargetCount", Parameters(), 0);
    damageTakenMult = ZVTool::GetValueOrDefault("DamageTakenMult", Parameters(), 0.0f);
    duration = ZVTool::GetValueOrDefault("Duration", Parameters(), 0);
    targetFilter = Targeting::TargetableEnemiesFilter();
    targetFilter.ExcludeTags.insert("Boss");
    // Activate puts this same tag on what it throws, so a second stomp totem acting before the
    // turn's end passes over those enemies.
    targetFilter.ExcludeTags.insert(std::string(STOMP_TOTEM_EFFECT_TAG));
    // Filled once as a template; ThrowComplete copies it for each landed enemy, so the debuffs
    // don't share one dictionary. A multiplier of 1.256 is stored as 1.26.
    damageTakenEffectParams->Set(BuffEffectScript::AmountKey, RoundToHundredths(damageTakenMult));
    damageTakenEffectParams->Set(BuffEffectScript::BonusTypeKey, ZVTool::GetEnumString(BonusType::DamageTakenMult));
    damageTakenEffectParams->Set(DisableCooldownOnFirstTurnKey, true);
}

// Searches outward from the totem while the board still shows everyone in their old places.
// Without a board or a totem the enemy's present position is the answer.
BoardPosition StompTotemEffect::FindLandingPosition(const EnemyScript& enemy) const {
    const StageScript* board = StageScript::Of(*this);
    const TotemEnemyScript* totem = TotemOwner();
    if (!board || !totem) return enemy.BoardPosition();
    // Cells held by an enemy about to be thrown count as free, its own included, since Activate
    // clears those enemies from the board before it places them.
    const auto leaving = [this](const GridObject* occupant) {
        return std::ranges::any_of(enemiesToToss, [occupant](const auto& held) { return held.Get() == occupant; });
    };
    // `at` is the footprint's lowest column and row. On a board of 10 rows an enemy 2 high can
    // start at row 7 at most, covering rows 7 and 8, because row 9 is refused.
    const auto valid = [&](BoardPosition at) {
        for (int dx = 0; dx < enemy.Width(); ++dx)
            for (int dy = 0; dy < enemy.Height(); ++dy) {
                const int column = at.Column() + dx, row = at.Row() + dy;
                const StageCell* cell = board->GetCell(column, row);
                if (!cell || row >= board->Rows - 1 || thrownPositions.contains({column, row})) return false;
                const GridObject* occupant = cell->GetAnyGridObject(EnemyScript::enemyBlockingOccupancyLayers());
                if (occupant && !leaving(occupant)) return false;
            }
        return true;
    };
    BoardPosition found;
    if (board->GetClosestPositionMatchesPredicate(totem->BoardPosition().Column(), totem->BoardPosition().Row(), valid,
                                                  found))
        return found;
    ZVDebug::LogError(
        "Failed to find a space for this enemy. This shouldn't happen, as it's own space should always be valid");
    return enemy.BoardPosition();
}

void StompTotemEffect::Activate() {
    if (activatedThisTurn) return;
    activatedThisTurn = true;
    ControlledTotemEffect::Activate();
    TotemEnemyScript* totem = TotemOwner();
    // Completing here keeps the totem sub-phase from waiting on a stomp that can't happen; no wait
    // has been taken yet, so none is released.
    if (!totem) {
        Complete();
        return;
    }
    // Held until Complete runs, so every path below must end there, directly or through
    // ThrowComplete.
    wait = totem->Wait();
    const engine::Vec3 shockwavePosition = totem->Position() + kShockwaveOffset;
    enemiesToToss.clear();
    std::vector<EnemyScript*> targets;
    for (ITarget* target : Targeting::GetBottomMostEnemiesByHealth(BattleLink::Of(*this), numTargets,
                                                                   {TargetGroup::Enemies}, &targetFilter, true))
        if (auto* enemy = dynamic_cast<EnemyScript*>(target); enemy && enemy != totem && !enemy->IsDead)
            targets.push_back(enemy);
    // Big footprints have the fewest places that fit, so they choose first: a 2x2 enemy (4 cells)
    // goes before a 1x1. Equal sizes keep the targeting order.
    std::ranges::stable_sort(targets, [](const EnemyScript* a, const EnemyScript* b) {
        return a->Width() * a->Height() > b->Width() * b->Height();
    });
    // The whole list must stand before the first landing search, or cells of enemies not yet
    // listed would look blocked.
    for (EnemyScript* enemy : targets) enemiesToToss.emplace_back(enemy);
    // Landing places, largest first, each footprint promised once.
    thrownPositions.clear();
    std::vector<BoardPosition> landings;
    // A 2x1 enemy landing at column 3, row 4 promises (3, 4) and (4, 4), and the next search
    // refuses both.
    for (EnemyScript* enemy : targets) {
        const BoardPosition landing = FindLandingPosition(*enemy);
        landings.push_back(landing);
        for (int dx = 0; dx < enemy->Width(); ++dx)
            for (int dy = 0; dy < enemy->Height(); ++dy)
                thrownPositions.insert({landing.Column() + dx, landing.Row() + dy});
    }
    // Set before any routine starts; each Throw takes exactly one off it.
    numEnemiesTossing = int(targets.size());
    thrownPositions.clear();
    if (targets.empty()) {
        Complete();
        return;
    }
    MainCameraScript::ShakeMain(SHOCKWAVE_SHAKE_TRAUMA);
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), tossShockwavePrefabResource,
                                                     shockwavePosition, kShockwaveLifetime);
    const StageScript* board = StageScript::Of(*this);
    // With 10 rows and 8 columns the divisors are 14 and 40, so an enemy on row 7, 4 units
    // sideways from the totem, waits 0.5 + 0.1 = 0.6 s.
    const float rowDelayDenominator = float(board ? board->Rows : 1) * ROW_DELAY_FACTOR;
    const float columnDelayDenominator = float(board ? board->Columns : 1) * COLUMN_DELAY_FACTOR;
    // Low enemies and those near the totem go first.
    std::vector<float> delays;
    for (const EnemyScript* enemy : targets)
        delays.push_back(float(enemy->BoardPosition().Row()) / rowDelayDenominator +
                         std::abs(enemy->EnemyViewCenter().x - totem->Position().x) / columnDelayDenominator);
    // Every target leaves its place before any lands, so they may land on each other's cells;
    // the board holds them at their landings at once, their views follow in flight.
    for (EnemyScript* enemy : targets) enemy->ClearFromBoard();
    for (size_t index = 0; index < targets.size(); ++index) {
        EnemyScript* enemy = targets[index];
        enemy->SetBoardPosition(landings[index], false);
        enemy->AddTag(std::string(STOMP_TOTEM_EFFECT_TAG), GetSource());
        thrownThisTurn.emplace_back(enemy);
        StartRoutine(Throw(this, engine::Handle<EnemyScript>(enemy), landings[index], delays[index]));
    }
}

// Flies one enemy's view to its landing. The enemy may vanish during any wait, so the handle is
// resolved again after each one, and every exit calls ThrowComplete once; a missed call would
// leave the totem's wait held.
engine::Routine StompTotemEffect::Throw(StompTotemEffect* self, engine::Handle<EnemyScript> held,
                                        BoardPosition landing, float delay) {
    // The routine runs on the effect's component: `self` lives as long as it runs.
    co_await engine::WaitSeconds(delay);
    EnemyScript* enemy = held.Get();
    if (!enemy || !enemy->view) {
        self->ThrowComplete(enemy);
        co_return;
    }
    engine::Transform& view = enemy->view->transform();
    const engine::Vec3 destination = landing.ToVector3(StageScript::Of(*self));
    const engine::Vec3 origin = view.Position();
    const float distance = engine::Vec2::Distance(origin.xy(), destination.xy());
    // Short throws are flatter and quicker, but not in proportion: distance 0 gives 0.2, 5 gives
    // 0.9 and 10 gives 1.
    const float factor = 1 - 0.8f * std::pow(1 - distance / MAX_TRAVEL_DISTANCE, 3.0f);
    // The speed-up at the loop's end reaches progress 1 at 13/15 of this time, so the 15/13 makes
    // the real flight last factor * MAX_TRAVEL_TIME: 0.63 s for distance 5.
    const float scaledDuration = factor * MAX_TRAVEL_TIME * (15.0f / 13.0f);
    enemy->PlayAnimation("Idle", EnemyScript::PlayType::PlayOnce);
    AudioManager::PlayRandomPitchSound(SoundEnum::ActiveSkillStompWhoosh, AudioGroup::SFX, 1, 0.95f, 1.05f);
    float elapsed = 0, progress = 0;
    while (progress < 1 && scaledDuration > 0) {
        enemy = held.Get();
        if (!enemy || !enemy->view) {
            self->ThrowComplete(nullptr);
            co_return;
        }
        // `s` rises from 0 to 1 and back for height, depth and scale. `q` moves the view along
        // only between 1/12 and 11/12 of the progress, so it lifts off before it travels and comes
        // straight down at the end.
        const float s = std::sin(std::numbers::pi_v<float> * progress);
        const float q = std::clamp(1.2f * progress - 0.1f, 0.0f, 1.0f);
        engine::Transform& flying = enemy->view->transform();
        flying.SetPosition({origin.x + q * (destination.x - origin.x),
                            origin.y + q * (destination.y - origin.y) + s * factor * MAX_JUMP_HEIGHT,
                            BASE_Z_VALUE - s * factor});
        const float scale = 1 + s * factor * JUMP_SCALE_MULTIPLIER;
        flying.SetLocalScale({scale, scale, 1});
        co_await engine::WaitFrames(1);
        elapsed += engine::Engine::Current().time().DeltaTime();
        const float t = elapsed / scaledDuration;
        // Past 0.7 the progress runs 1.8 times as fast, without a jump: at t = 0.7 the second form
        // also gives 0.7, and at 0.8 it gives 0.88.
        progress = t > SPEED_UP_PROGRESS ? t + (t * 0.8f - 0.56f) : t;
    }
    enemy = held.Get();
    if (!enemy || !enemy->view) {
        self->ThrowComplete(nullptr);
        co_return;
    }
    // The loop ends without drawing progress 1, so the exact place and scale are set here.
    enemy->view->transform().SetPosition(destination);
    enemy->view->transform().SetLocalScale({1, 1, 1});
    AudioManager::PlayOneSound(SoundEnum::BossEnters);
    // Farther throws and bigger enemies shake harder: factor 0.9 with a 2x2 footprint gives 0.99 *
    // 4 * 0.2, about 0.79.
    MainCameraScript::ShakeMain((1 - (factor - 1) * (factor - 1)) * float(enemy->Width() * enemy->Height()) *
                                ENEMY_SHAKE_TRAUMA);
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*self), landPrefabResource,
                                                     enemy->EnemyViewCenter() + engine::Vec3{0, 0, 1}, kPuffLifetime,
                                                     {}, float(enemy->Width()), float(enemy->Height()));
    self->ThrowComplete(enemy);
}

// Null or dead enemies get no animation or debuff but still count as finished, since the stomp
// waits for the number of throws, not of survivors.
void StompTotemEffect::ThrowComplete(EnemyScript* enemy) {
    if (enemy && !enemy->IsDead) {
        enemy->PlayDefaultAnimation();
        if (damageTakenMult > 1)
            Effect::CreateEffect<BuffEffectScript>(
                {.target = enemy,
                 .source = GetSource(),
                 .duration = DAMAGE_MULT_DEBUFF_DURATION,
                 .parameters = std::make_shared<engine::Dictionary>(*damageTakenEffectParams)});
    }
    if (--numEnemiesTossing <= 0 && isTriggeringEffect) Complete();
}

// The wait is emptied before it is called, so a second completion, or one without a wait, releases
// nothing.
void StompTotemEffect::Complete() {
    ControlledTotemEffect::Complete();
    if (std::function<void()> release = std::exchange(wait, {})) release();
}

// The tag is removed with the same source it was added with. Handles of enemies that are gone
// resolve to null and are skipped.
void StompTotemEffect::OnTurnEndPlayer() {
    for (const engine::Handle<EnemyScript>& held : thrownThisTurn)
        if (EnemyScript* enemy = held.Get(); enemy && !enemy->IsDead)
            enemy->RemoveTag(std::string(STOMP_TOTEM_EFFECT_TAG), GetSource());
    thrownThisTurn.clear();
    enemiesToToss.clear();
    thrownPositions.clear();
    ControlledTotemEffect::OnTurnEndPlayer();
}

// The multiplier is shown as the extra part: 1.5 passes 0.5 to the percentage formatter.
std::string StompTotemEffect::GetDescriptionString() const {
    return LocalizationModel::GetFormattedString(std::string(effectDescKeyPrefix) + std::string(ClassName), numTargets,
                                                 HeroSkill::FormatSkillValueAsPercentageForDisplay(damageTakenMult - 1,
                                                                                                   false, 10),
                                                 duration);
}
