// The molten rain: the pick and its zone, the volleys and their count of what is in flight,
// the burn that spreads at each turn end, the four tier bonuses and the skill's texts.

#include "src/battle/skills/active/MoltenRainSkill.h"

#include <algorithm>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/controller/TurnPhaseController.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/effects/ParticleStopComponents.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/objects/CometDrop.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"

namespace {

// A volley passes over enemies with one of these tags, even when they stand in the zone.
const std::vector<std::string> kEnemyTagsToAvoid = {"ImmuneAll", "Intangible", "Untargetable"};
const std::vector<std::string> kPawn = {"Pawn"};

/// The text of a number in the skill texts' highlight.
std::string Highlight(float value) { return HeroSkill::FormatSkillValueForDisplay(value, true); }
std::string HighlightDamage(float damage) {
    return HeroSkill::FormatSkillValueForDisplay(ZVTool::GetShortStringHeroDamage(damage, 10), true);
}

/// The skill damage of the record's "BaseDamageMult" and `multiplierKey`, for the hero shown.
float DescDamageAmount(const engine::Dictionary& parameters, std::string_view multiplierKey, const HeroData* heroData,
                       const HeroScript* heroScript) {
    // A missing multiplier counts as 0, while a missing growth rate falls back to the server's
    // value.
    return HeroSkill::GetSkillDamageAmount(
        ZVTool::GetValueOrDefault("BaseDamageMult", parameters, 0.0f),
        ZVTool::GetValueOrDefault(multiplierKey, parameters, 0.0f),
        ZVTool::GetValueOrDefault("GrowthRate", parameters, float(ServerVarsModel::SkillGrowthRate)), heroData,
        heroScript);
}

/// The span [first, last] of a side of `side` cells around `centre`, inside [0, count - 1].
std::pair<int, int> Span(int centre, int range, int side, int count) {
    // The last cell is worked out before clipping, so an edge shortens the span instead of
    // shifting it. With range 1 and side 3, centre 0 gives -1 to 1, clipped to 0 to 1; centre 3
    // gives 2 to 4.
    const int first = centre - range;
    const int last = first + side - 1;
    return {std::max(first, 0), std::min(last, count - 1)};
}

/// What the burn enemies catch from the rain ticks for, and where it shows.
void PlayFlame(const CoreGameController* battle, engine::Vec3 at) {
    CoreGameUtilities::SpawnParticleSystemInCoreGame(battle, ActiveSkillMoltenRain::flameOnHitPath,
                                                     at + ZVConst::ParticleSystemZOffset,
                                                     ActiveSkillMoltenRain::FLAME_LIFETIME);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Life cycle

void ActiveSkillMoltenRain::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    // The base must run first. The ranges derived here place the zone for both the preview and the
    // use, and enemyFilter serves the burn spread and the bonus projectiles but not the comets,
    // which check kEnemyTagsToAvoid.
    ActiveSkill::Init(heroSkillData, owner);
    columnRange = Targeting::SideLengthToRange(areaX, 1);
    rowRange = Targeting::SideLengthToRange(areaY, 1);
    enemyFilter = Targeting::TargetableEnemiesFilter();
    enemyFilter.ExcludeTags.insert("Untargetable");
    if (CoreGameInstance)
        waveSubscription_ = CoreGameInstance->Events().OnWaveCompleted.Subscribe([this] { FadeAndDestroyPSs(); });
}

// Sets the tier from a fixed count, then hooks the bonuses to battle events. Without a battle only
// the count is set.
void ActiveSkillMoltenRain::ApplyHeroTagCount() {
    humanTagCount = FixedHumanTagCount;
    if (!CoreGameInstance) return;
    damagedSubscription_ = CoreGameInstance->Events().OnEnemyDamaged.Subscribe(
        [this](EnemyScript* enemy, const SourcePtr& source, float, float, float) { TriggerOnEnemyDamaged(enemy, source); });
    // Below LEVEL_2 a kill has no bonus to give, so the handler is not hooked up at all.
    if (humanTagCount >= LEVEL_2)
        killedSubscription_ = CoreGameInstance->Events().OnEnemyKilled.Subscribe(
            [this](EnemyScript* enemy, const SourcePtr&) { OnEnemyKilledHandler(enemy); });
}

// The handlers capture a bare `this`, so the subscriptions have to be dropped before the skill
// goes away. Assigning an empty one replaces each of them.
void ActiveSkillMoltenRain::UnregisterHandlers() {
    ActiveSkill::UnregisterHandlers();
    damagedSubscription_ = {};
    killedSubscription_ = {};
    waveSubscription_ = {};
}

// The object that the delayed callbacks are scheduled on; null without a battle.
engine::GameObject* ActiveSkillMoltenRain::BattleRoot() const {
    return CoreGameInstance ? CoreGameInstance->State().CoreGameGO.Get() : nullptr;
}

float ActiveSkillMoltenRain::Damage(float multiplier) const {
    return GetSkillDamageAmount(baseDamageMult, multiplier, growthRate, nullptr, Owner);
}

// ---------------------------------------------------------------------------------------
// The use

void ActiveSkillMoltenRain::Activate() {
    // Every stage cell is offered, not just those with enemies, because the pick places a zone
    // that stays for later turns.
    OpenManualPick({.pool = Targeting::GetTargets(CoreGameInstance, TargetGroup::StageCell), .count = 1},
                   [this](const std::vector<ITarget*>& chosen) { OnPicked(chosen); });
}

// Fixes the zone for the whole effect and fires the first volley. Later volleys reuse `targetCell`
// and `cells` and choose only their enemies anew.
void ActiveSkillMoltenRain::OnPicked(const std::vector<ITarget*>& chosen) {
    const StageCell* picked = StrikeSkills::BeginOnChosenCell(*this, chosen, StrikeSkills::FireTint);
    if (!picked) return;
    const BoardPosition at = picked->BoardPosition();
    const StageScript* board = StageScript::Of(CoreGameInstance);
    // GetTargets and GetCellSelectorProperties clamp in the same way, so the zone previewed is the
    // zone struck.
    const BoardPosition centre =
        Targeting::GetClampedBoardPosition(CoreGameInstance, at.Column(), at.Row(), columnRange, rowRange);
    StageCell* centreCell = board ? board->GetCell(centre) : nullptr;
    if (!centreCell) {
        // No zone can be laid, so the use is completed at once; otherwise the caller would wait
        // for a volley that does not come.
        FireActiveSkillCompleteDelegate();
        return;
    }
    targetCell = engine::Handle<StageCell>(centreCell);
    AudioController::PlaySound(SoundEnum::ActiveSkillMoltenRainSpawn);
    // The extra one marks the volley of the use itself; ReportVolleyComplete recognises it by this
    // value, so it must be set before FireComets. With a duration of 3 the count starts at 4, and
    // the turn ends bring it to 3, 2, 1 and 0: one volley from the use and one for each phase
    // activation at 3, 2 and 1.
    remainingTurns = duration + 1;
    cells.clear();
    // The block starts at the centre minus the range and spans the full sides, so an even side
    // gets its extra column or row after the centre.
    for (StageCell* cell : board->GetCells(centre.Column() - columnRange, centre.Row() - rowRange, areaX, areaY))
        cells.emplace_back(cell);
    FireComets();
}

// ---------------------------------------------------------------------------------------
// A volley

std::vector<StageCell*> ActiveSkillMoltenRain::AttackCells(float damage) const {
    // Ranks the enemies standing in the zone now and returns the cells of the best `targetCount`.
    // Kills come first, then non-pawns, then higher HP, then chance. With damage 100 and three
    // targets, a non-pawn at 80 HP, a pawn at 90, and non-pawns at 500 and 300 give 80, 90 and
    // 500, if the first two hits count as lethal.
    struct Candidate {
        StageCell* cell;
        bool lethal, pawn;
        float hp, draw;
    };
    std::vector<Candidate> candidates;
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    for (const engine::Handle<StageCell>& handle : cells) {
        StageCell* cell = handle.Get();
        EnemyScript* enemy = cell ? cell->Enemy() : nullptr;
        if (!enemy || enemy->HasAnyTag(kEnemyTagsToAvoid)) continue;
        // The random number is drawn once per candidate and stored. Drawing inside the comparator
        // would give contradictory answers for the same pair, which a sort must not get.
        candidates.push_back({cell, enemy->IsLethalDamage(damage), enemy->HasAnyTag(kPawn), enemy->CurrentHP(),
                              random.Value()});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.lethal != b.lethal) return a.lethal;
        if (a.pawn != b.pawn) return !a.pawn;
        if (a.hp != b.hp) return a.hp > b.hp;
        return a.draw < b.draw;
    });
    std::vector<StageCell*> chosen;
    for (const Candidate& candidate : candidates) {
        // A count of zero or less chooses nothing, and FireComets then takes its empty path.
        if (int(chosen.size()) >= targetCount) break;
        chosen.push_back(candidate.cell);
    }
    return chosen;
}

// Starts one volley: picks the cells, renews the visuals, and schedules the comets. Its end is
// reported later, when fireballsCurrentlyActive has run down through IndividualAttackComplete.
void ActiveSkillMoltenRain::FireComets() {
    // Set before anything can land, since IndividualAttackComplete reports nothing while it is
    // false.
    isFiringComet = true;
    // Damage is worked out once, so the lethal ranking and every comet of the volley use the same
    // figure, even if the hero's strength changes during the flight.
    const float damage = Damage(damageMult);
    const std::vector<StageCell*> attackCells = AttackCells(damage);

    // The burning field is renewed for each volley while the old one fades out; the clouds below
    // stay up from volley to volley and are made only when missing.
    if (engine::GameObject* old = fieldBurnGO_.Get()) DestroyFieldBurnGO(old);
    if (StageCell* centre = targetCell.Get())
        fieldBurnGO_ = engine::Handle<engine::GameObject>(CoreGameUtilities::SpawnParticleSystemInCoreGame(
            CoreGameInstance, fieldBurnPath, centre->Position(), 0, {}, float(areaX), float(areaY)));
    if (!cloudsGO_.Get())
        if (const StageScript* board = StageScript::Of(CoreGameInstance))
            cloudsGO_ = engine::Handle<engine::GameObject>(CoreGameUtilities::SpawnParticleSystemInCoreGame(
                CoreGameInstance, cloudsPath, board->TopWallPosition() + cloudsYOffset, 0));

    if (attackCells.empty()) {
        // Nothing to strike: the volley is one landing that nothing flew for.
        ++fireballsCurrentlyActive;
        IndividualAttackComplete();
        return;
    }
    const int comets = std::max(targetCount, 1);
    // A dimmer left from the volley before would otherwise darken the screen together with the new
    // one.
    if (engine::GameObject* oldDimmer = screenDimmer_.Get()) engine::Destroy(oldDimmer);
    engine::GameObject* dimmer =
        CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, screenDimmerPath, screenDimmerZPos, 0);
    screenDimmer_ = engine::Handle<engine::GameObject>(dimmer);
    // The dimming lasts for the launches: one interval per comet.
    if (auto* dim = dimmer ? dimmer->GetComponent<MoltenRainScreenDimmerScript>() : nullptr)
        dim->DimScreen(float(comets) * TIME_BETWEEN_COMETS);
    engine::GameObject* root = BattleRoot();
    ZVTool::ScheduleCallback(FALLING_COMET_SOUND_WAIT_DURATION,
                             [] { AudioController::PlaySound(SoundEnum::ActiveSkillMoltenRainFalling); }, root);

    // Every comet is counted from the start, so a landing before the last launch (a long
    // volley) never reports the volley early.
    fireballsCurrentlyActive += comets;
    const engine::Handle<ActiveSkillMoltenRain> self(this);
    for (int i = 0; i < comets; ++i) {
        // There are always `targetCount` comets. When fewer cells were chosen, the spare ones fall
        // on the last: five comets on three cells use the indices 0, 1, 2, 2, 2.
        StageCell* cell = attackCells[size_t(std::min(i, int(attackCells.size()) - 1))];
        engine::GameObject* comet = CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, cometPath,
                                                                                     cell->Position(), 0);
        const engine::Handle<StageCell> target(cell);
        const engine::Handle<engine::GameObject> cometHandle(comet);
        // Everything is captured by value or by handle, because the skill, the cell or the comet
        // may be gone when it lands.
        const auto impact = [self, target, cometHandle, damage] {
            if (ActiveSkillMoltenRain* skill = self.Get()) skill->CometImpact(target, cometHandle, damage);
        };
        // Comets are all created now but start to fall one interval apart.
        const float launch = float(i) * TIME_BETWEEN_COMETS;
        auto* drop = comet ? comet->GetComponent<MoltenRainCometDrop>() : nullptr;
        if (!drop) {
            // Without its picture the comet still lands when it would have.
            ZVTool::ScheduleCallback(launch + MoltenRainCometDrop::WAIT_DURATION + MoltenRainCometDrop::DURATION,
                                     impact, root);
            continue;
        }
        const engine::Handle<MoltenRainCometDrop> dropHandle(drop);
        ZVTool::ScheduleCallback(
            launch,
            [dropHandle, impact] {
                if (MoltenRainCometDrop* falling = dropHandle.Get())
                    falling->Fire(impact);
                else
                    impact();  // gone before its fall: it still counts as landed
            },
            root);
    }
}

// Strikes whoever stands in the cell at landing time, which need not be the enemy the cell was
// chosen for. An empty cell gets no damage and no explosion, yet the comet still counts as landed.
void ActiveSkillMoltenRain::CometImpact(const engine::Handle<StageCell>& cell,
                                        const engine::Handle<engine::GameObject>& comet, float damage) {
    const StageCell* struck = cell.Get();
    if (EnemyScript* enemy = struck ? struck->Enemy() : nullptr) {
        // Remembered before the hit, so only the comet that kills sends out projectiles; spare
        // comets falling on an enemy already dying do not.
        const bool wasAlive = !enemy->IsDead && !enemy->IsDying();
        // Taken before the damage, as the explosion and the projectiles need the place where the
        // enemy stood before it died.
        const engine::Vec3 centre = enemy->EnemyViewCenter();
        SkillUtils::DamageEnemyOrEmpty(enemy, {.amount = damage, .skill = this, .source = Source,
                                               .playSkillParticle = true, .playHitSound = false,
                                               .playHitAnimation = true});
        if (wasAlive && (enemy->IsDead || enemy->IsDying())) FireRandomProjectiles(centre);
        CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, cometExplosionPath,
                                                         {centre.x, centre.y, EXPLOSION_Z_POS}, EXPLOSION_LIFETIME, {},
                                                         COMET_SCALE, COMET_SCALE);
        AudioController::PlaySound(SoundEnum::ActiveSkillMoltenRainImpact);
    }
    // Has to follow FireRandomProjectiles, which adds its projectiles to the same count. If the
    // last comet kills and sends three, the count goes 1, 4, 3 and the volley waits for them; the
    // other way round it would touch 0 too early.
    IndividualAttackComplete();
    ZVTool::ScheduleCallback(
        DESTROY_COMET_DURATION,
        [comet] {
            if (engine::GameObject* landed = comet.Get()) engine::Destroy(landed);
        },
        BattleRoot());
}

// Takes one landing off the count, for comets and bonus projectiles alike, and lets the last one
// end the volley. With three comets the calls see 3, 2 and 1, and only the third goes on.
void ActiveSkillMoltenRain::IndividualAttackComplete() {
    const int before = fireballsCurrentlyActive;
    fireballsCurrentlyActive = std::max(0, fireballsCurrentlyActive - 1);
    // Projectiles from a kill between volleys land here too; with no volley running there is
    // nothing to report.
    if (before > 1 || !isFiringComet) return;
    // The report is delayed. Should a late kill raise the count meanwhile and bring it down again,
    // a second report may be scheduled; the flag check in ReportVolleyComplete lets only the first
    // through.
    Invoke([this] { ReportVolleyComplete(); }, ATTACK_WAIT_COMPLETE_TIME);
}

void ActiveSkillMoltenRain::ReportVolleyComplete() {
    if (!isFiringComet) return;
    isFiringComet = false;
    // Before the first turn end the volley belongs to the use itself, so the use is completed. A
    // later volley ran in a turn phase and must close the persistent effect and release the phase
    // instead.
    if (remainingTurns == duration + 1) {
        FireActiveSkillCompleteDelegate();
        return;
    }
    FireHeroSkillPersistentEffectCompleteDelegate();
    if (TurnPhaseController* phases = Session() ? Session()->TurnPhases() : nullptr) phases->PhaseCompleted(this);
}

// ---------------------------------------------------------------------------------------
// The turns

void ActiveSkillMoltenRain::PhaseActivation(TurnPhases, const PhaseExtraParams&) {
    // The zone has burnt out, so the skill takes itself off the phase's listeners and fires
    // nothing.
    if (remainingTurns < 1) {
        if (TurnPhaseController* phases = Session() ? Session()->TurnPhases() : nullptr)
            phases->RemovePhaseListener(this, {TurnPhases::PlayerTurnStart});
        return;
    }
    // Paired with the complete delegate in ReportVolleyComplete, which follows once this volley
    // has landed.
    FireHeroSkillPersistentEffectStartDelegate();
    StrikeSkills::PlayActivatePs(*this, StrikeSkills::FireTint);
    FireComets();
}

// Counts the zone down and spreads the burn while turns remain. From a start of 4 it spreads at 3,
// 2 and 1; the turn end that reaches 0 only clears the visuals.
void ActiveSkillMoltenRain::OnTurnEnd() {
    --remainingTurns;
    if (remainingTurns < 1) {
        FadeAndDestroyPSs();
        return;
    }
    if (humanTagCount >= LEVEL_1) SpreadBurn();
}

// Sets MoltenBurn on up to `spreadCount` enemies that do not burn yet. Candidates come through
// enemyFilter and not from `cells`, so the zone does not limit the spread.
void ActiveSkillMoltenRain::SpreadBurn() {
    AudioController::PlaySound(SoundEnum::ActiveSkillMoltenRainIgnite);
    struct Candidate {
        EnemyScript* enemy;
        bool pawn;
        float hp, draw;
    };
    std::vector<Candidate> candidates;
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    for (EnemyScript* enemy : Targeting::GetEnemies(CoreGameInstance, &enemyFilter, false))
        if (!HasBurnEffect(enemy))
            candidates.push_back({enemy, enemy->HasAnyTag(kPawn), enemy->CurrentHP(), random.Value()});
    // The same ranking as for the comets without the lethal step, as no hit is dealt here.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.pawn != b.pawn) return !a.pawn;
        if (a.hp != b.hp) return a.hp > b.hp;
        return a.draw < b.draw;
    });
    // Cuts only when there are too many, and a negative count is raised to 0 before it becomes an
    // unsigned size.
    if (int(candidates.size()) > spreadCount) candidates.resize(size_t(std::max(spreadCount, 0)));
    // The damage of a tick is settled now and shared by all burns of this spread.
    const auto parameters = std::make_shared<engine::Dictionary>(
        engine::Dictionary{{"Damage", Damage(secondaryDamageMult) * DOT_DAMAGE_MULT}});
    for (const Candidate& candidate : candidates) {
        PlayFlame(CoreGameInstance, CoreGameUtilities::GetTargetCenterPosition(candidate.enemy));
        CoreGameUtilities::AddStatusEffectToTarget(candidate.enemy, Source, DOT_DURATION, EffectType::MoltenBurn, {.refreshEffect = false}, parameters);
    }
}

// ---------------------------------------------------------------------------------------
// The tier bonuses

void ActiveSkillMoltenRain::FireRandomProjectiles(engine::Vec3 from) {
    // Sends projectiles from a death to the nearest living enemies, one each; despite the name, no
    // random number is involved. Three targets for five projectiles means three projectiles.
    // CometImpact and OnEnemyKilledHandler both call it.
    if (humanTagCount < LEVEL_2 || projectileCount <= 0 || !CoreGameInstance) return;
    std::vector<EnemyScript*> targets;
    // Enemies already dying are left out, among them the one whose death set this off if it is
    // still listed.
    for (EnemyScript* enemy : Targeting::GetEnemies(CoreGameInstance, &enemyFilter, false))
        if (!enemy->IsDead && !enemy->IsDying()) targets.push_back(enemy);
    // Squared distance is enough for comparing and saves the root; depth is ignored.
    const auto planar = [from](const EnemyScript* enemy) {
        const engine::Vec3 at = enemy->EnemyViewCenter();
        return (at.x - from.x) * (at.x - from.x) + (at.y - from.y) * (at.y - from.y);
    };
    std::stable_sort(targets.begin(), targets.end(),
                     [&planar](const EnemyScript* a, const EnemyScript* b) { return planar(a) < planar(b); });
    if (int(targets.size()) > projectileCount) targets.resize(size_t(projectileCount));
    const float damage = Damage(damageMult) * SPREAD_DAMAGE_MULT;
    const engine::Handle<ActiveSkillMoltenRain> self(this);
    CoreGameController* battle = CoreGameInstance;
    for (size_t k = 0; k < targets.size(); ++k) {
        // Each projectile takes its own wait on the battle, and `land` must give it back on every
        // path.
        const CoreGameController::WaitHandle release = battle->Wait();
        // Counted now and not at launch, so the comet that caused this cannot bring the count to
        // zero while projectiles still wait for their turn.
        ++fireballsCurrentlyActive;
        const engine::Handle<EnemyScript> target(targets[k]);
        // The flight ends where the target stands now. The damage goes to the target through its
        // handle, wherever it is by then, while the flame shows at this point.
        const engine::Vec3 end = targets[k]->EnemyViewCenter();
        const auto land = [self, target, end, damage, release] {
            if (ActiveSkillMoltenRain* skill = self.Get()) {
                SkillUtils::DamageEnemyOrEmpty(target.Get(), {.amount = damage, .skill = skill, .source = skill->Source,
                                                              .playSkillParticle = true, .playHitSound = false,
                                                              .playHitAnimation = true});
                PlayFlame(skill->CoreGameInstance, end);
                AudioManager::PlaySoundWithMinimumPause(SoundEnum::ActiveSkillMoltenRainBonusProjectileImpact, 1,
                                                        LOWER_RANDOM_PITCH, UPPER_RANDOM_PITCH, MINIMUM_AUDIO_PAUSE);
                skill->IndividualAttackComplete();
            }
            // Outside the check on purpose: even if the skill is gone, the battle's wait has to
            // end.
            if (release) release();
        };
        ZVTool::ScheduleCallback(
            float(k) * TIME_BETWEEN_PROJECTILES,
            [owner = engine::Handle<CoreGameController>(battle), from, end, land] {
                AudioManager::PlaySoundWithMinimumPause(SoundEnum::ActiveSkillMoltenRainBonusProjectileLaunch, 1,
                                                        LOWER_RANDOM_PITCH, UPPER_RANDOM_PITCH, MINIMUM_AUDIO_PAUSE);
                if (!SkillUtils::FireAtHeroes({.battle = owner.Get(), .start = {from.x, from.y, 0}, .end = end,
                                               .endAction = land, .projectilePs = spreadFireTrailPath,
                                               .duration = PROJECTILE_TRAVEL_TIME, .scaleX = SMALL_FIREBALL_SCALE,
                                               .scaleY = SMALL_FIREBALL_SCALE}))
                    land();  // no flight to wait for: it lands at once
            },
            BattleRoot());
    }
}

// Adds a bonus hit when a ball or a hero skill damages an enemy that burns and survives. It runs
// for each damage event, so the early returns also decide what must not set it off.
void ActiveSkillMoltenRain::TriggerOnEnemyDamaged(EnemyScript* enemy, const SourcePtr& source) {
    if (!source || !enemy) return;
    // The bonus hit below carries the burn's own effect source, so it comes back through this
    // event. Without this return it would trigger itself again and again, and plain burn ticks
    // would earn the bonus too.
    if (const auto* fromEffect = dynamic_cast<const EffectSource*>(source.get()))
        if (const Effect* effect = fromEffect->Effect.Get();
            effect && (effect->EffectType() == EffectType::MoltenBurn || effect->EffectType() == EffectType::Burn))
            return;
    if (!HasBurnEffect(enemy)) return;
    if (!dynamic_cast<const BallSource*>(source.get()) && !dynamic_cast<const HeroSkillSource*>(source.get())) return;
    // A hit that killed leaves nothing to burn further.
    if (enemy->IsDead || enemy->IsDying()) return;
    std::vector<Effect*> burns = enemy->AttachedEffects().GetAllEffects(EffectType::MoltenBurn);
    // An ordinary burn serves as the source only when no molten one is attached.
    if (burns.empty()) burns = enemy->AttachedEffects().GetAllEffects(EffectType::Burn);
    if (burns.empty()) return;
    SkillUtils::DamageEnemyOrEmpty(enemy, {.amount = Damage(damageMultBonus), .skill = this,
                                           .source = burns.front()->GetEffectSource(), .playSkillParticle = true,
                                           .playHitSound = false, .playHitAnimation = false});
}

// Acts on the death of a burning enemy, whatever killed it: projectiles from its cell, and from
// LEVEL_4 on a shorter cooldown for the active skill that has the longest.
void ActiveSkillMoltenRain::OnEnemyKilledHandler(EnemyScript* enemy) {
    if (!enemy) {
        ZVDebug::LogError("enemyScript was null in ActiveSkillMoltenRain.OnEnemyKilledHandler.", this);
        return;
    }
    if (!HasBurnEffect(enemy)) return;
    if (const StageCell* cell = enemy->ParentCell())
        FireRandomProjectiles(cell->Position());
    else
        ZVDebug::LogError("ParentCell was null in ActiveSkillMoltenRain.OnEnemyKilledHandler.", this);
    // Checked after the projectiles, which have their own, lower tier check.
    if (humanTagCount < LEVEL_4) return;
    if (ActiveSkill* slowest = SkillUtils::GetHighestCooldownActiveSkill(CoreGameInstance)) {
        AudioManager::PlaySoundWithMinimumPause(SoundEnum::ActiveSkillMoltenRainCooldownReduction, 1,
                                                LOWER_RANDOM_PITCH, UPPER_RANDOM_PITCH, COOLDOWN_AUDIO_PAUSE);
        slowest->ReduceCooldown(cooldownReduction, MOLTEN_RAIN_HOURGLASS, false);
    }
}

// Either kind of burn counts, so enemies lit by other sources also feed the bonuses and are passed
// over by SpreadBurn. A null enemy does not burn.
bool ActiveSkillMoltenRain::HasBurnEffect(const EnemyScript* enemy) {
    return enemy && (enemy->StatusEffects().HasEffect(EffectType::Burn) ||
                     enemy->StatusEffects().HasEffect(EffectType::MoltenBurn));
}

// ---------------------------------------------------------------------------------------
// The zone's show

void ActiveSkillMoltenRain::DestroyFieldBurnGO(engine::GameObject* visual) {
    // Stops the emission and fades the sprite first, and destroys the object only after a delay,
    // so particles already out can finish.
    if (!visual) return;
    if (auto* stop = visual->GetComponent<StopPSEmissions>()) stop->StopAllAnimations();
    if (auto* fade = visual->GetComponent<MoltenRainAoeFadeScript>()) fade->FadeSprite();
    const engine::Handle<engine::GameObject> gone(visual);
    ZVTool::ScheduleCallback(
        DESTROY_CLOUD_DURATION,
        [gone] {
            if (engine::GameObject* object = gone.Get()) engine::Destroy(object);
        },
        BattleRoot());
    // Forget the handle only if it still points at this visual, so a newer field is not lost.
    if (fieldBurnGO_.Get() == visual) fieldBurnGO_ = {};
}

// Clears the show when the turns run out and when a wave is completed. It leaves `remainingTurns`
// and `cells` alone, so if turns remain after a wave, the next volley builds the visuals again.
void ActiveSkillMoltenRain::FadeAndDestroyPSs() {
    if (engine::GameObject* field = fieldBurnGO_.Get()) DestroyFieldBurnGO(field);
    engine::GameObject* clouds = cloudsGO_.Get();
    if (!clouds) return;
    if (auto* stop = clouds->GetComponent<StopPSEmissions>()) stop->StopAllAnimations();
    const engine::Handle<engine::GameObject> gone(clouds);
    ZVTool::ScheduleCallback(
        DESTROY_CLOUD_DURATION,
        [gone] {
            if (engine::GameObject* object = gone.Get()) engine::Destroy(object);
        },
        BattleRoot());
    // Emptied at once, though the object lives on for the delay; otherwise FireComets would find
    // the fading clouds and make no new ones.
    cloudsGO_ = {};
}

// ---------------------------------------------------------------------------------------
// Targeting preview

std::vector<ITarget*> ActiveSkillMoltenRain::GetTargets(ITarget* target) const {
    // Previews the zone the use would lay, with its enemies and cells. Without a position or a
    // board it is empty.
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    const StageScript* board = StageScript::Of(CoreGameInstance);
    if (!position || !board) return {};
    const BoardPosition centre =
        Targeting::GetClampedBoardPosition(CoreGameInstance, position->Column(), position->Row(), columnRange, rowRange);
    // The zone's own cells, so an even side shows the column (row) it adds too.
    std::vector<ITarget*> shown;
    for (StageCell* cell : board->GetCells(centre.Column() - columnRange, centre.Row() - rowRange, areaX, areaY))
        Targeting::TryAddTargetHelper(cell, {TargetGroup::Enemies, TargetGroup::StageCell}, shown);
    return shown;
}

// Clips at the edges but does not move the centre, so for an unclamped target near an edge the
// span is shorter than the zone. GetCellSelectorProperties passes the clamped centre for that
// reason.
std::pair<int, int> ActiveSkillMoltenRain::GetColumnSpan(ITarget* target) const {
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    const StageScript* board = StageScript::Of(CoreGameInstance);
    if (!position || !board) return {0, 0};
    return Span(position->Column(), columnRange, areaX, board->Columns);
}

std::pair<int, int> ActiveSkillMoltenRain::GetRowSpan(ITarget* target) const {
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    const StageScript* board = StageScript::Of(CoreGameInstance);
    if (!position || !board) return {0, 0};
    return Span(position->Row(), rowRange, areaY, board->Rows);
}

// Frames the clamped zone, and falls back to the base frame whenever the position, the board or a
// needed cell is absent.
CellSelectorProperties ActiveSkillMoltenRain::GetCellSelectorProperties(ITarget* target) const {
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    const StageScript* board = StageScript::Of(CoreGameInstance);
    if (!position || !board) return ActiveSkill::GetCellSelectorProperties(target);
    const BoardPosition centre =
        Targeting::GetClampedBoardPosition(CoreGameInstance, position->Column(), position->Row(), columnRange, rowRange);
    StageCell* centreCell = board->GetCell(centre);
    if (!centreCell) return ActiveSkill::GetCellSelectorProperties(target);
    const auto [firstColumn, lastColumn] = GetColumnSpan(centreCell);
    const auto [firstRow, lastRow] = GetRowSpan(centreCell);
    const StageCell* first = board->GetCell(firstColumn, firstRow);
    const StageCell* last = board->GetCell(lastColumn, lastRow);
    if (!first || !last) return ActiveSkill::GetCellSelectorProperties(target);
    // Midway between two opposite corner cells, since an even side has no middle cell: columns 2
    // to 5 give a width of 4 and a centre at 3.5.
    const engine::Vec3 middle = (first->Position() + last->Position()) * 0.5f;
    return {.Scale = {float(lastColumn - firstColumn + 1), float(lastRow - firstRow + 1)},
            .Position = {middle.x, middle.y}};
}

// ---------------------------------------------------------------------------------------
// Texts

std::string ActiveSkillMoltenRain::GetToolTipDesc() const {
    // The arguments fill the localized text by position, so their order has to match the string.
    return LocalizationModel::GetFormattedString(std::string("SKILL_TOOLTIP_") + SkillID, Highlight(float(targetCount)),
                                                 Highlight(float(areaX)), Highlight(float(areaY)),
                                                 Highlight(float(duration)), HighlightDamage(Damage(damageMult)));
}

std::string ActiveSkillMoltenRain::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                          const HeroData* heroData, const HeroScript* heroScript) {
    using StrikeSkills::DescValue;
    // Reads the numbers from the record passed in, as a static method has no skill instance to
    // ask.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillMoltenRain", DescValue(parameters, "TargetCount"), DescValue(parameters, "AreaX"),
        DescValue(parameters, "AreaY"), DescValue(parameters, "Duration"),
        StrikeSkills::DescDamage(parameters, heroData, heroScript));
}

std::optional<HeroSkillPerTagBonusLocalizationInfo> ActiveSkillMoltenRain::GetSkillPerTagBonusLocalizationInfo(
    const engine::Dictionary& parameters, int, const HeroData* heroData, const HeroScript* heroScript) {
    using StrikeSkills::DescValue;
    // Builds the texts of the four tiers, with keys made of the prefix and 1 to 4. The first
    // tier's damage is multiplied by DOT_DAMAGE_MULT, just as SpreadBurn does, so both must change
    // together for the text to stay true.
    HeroSkillPerTagBonusLocalizationInfo info;
    info.TargetTag = PerTagBonusTargetTag;
    const std::string prefix = std::string("SKILL_TAG_") + Id + "_";
    info.OrderedTagCountLocalizations = {
        {LEVEL_1, LocalizationModel::GetFormattedString(
                      prefix + "1", DescValue(parameters, "SpreadCount"),
                      HighlightDamage(DescDamageAmount(parameters, "SecondaryDamageMult", heroData, heroScript) *
                                      DOT_DAMAGE_MULT))},
        {LEVEL_2, LocalizationModel::GetFormattedString(prefix + "2", DescValue(parameters, "ProjectileCount"))},
        {LEVEL_3, LocalizationModel::GetFormattedString(
                      prefix + "3", HighlightDamage(DescDamageAmount(parameters, "DamageMultBonus", heroData, heroScript)))},
        {LEVEL_4, LocalizationModel::GetFormattedString(prefix + "4", DescValue(parameters, "CooldownReduction"))},
    };
    return info;
}

// ---------------------------------------------------------------------------------------

void RegisterMoltenRainSkillClasses() { RegisterSkill<ActiveSkillMoltenRain>(ActiveSkillMoltenRain::Id); }
