/*
 * Implements four passives that answer battle events: a ball wearing out, a hit on the owner, a
 * kill by a ball, and enemies being moved about the board. Init prepares parameters or
 * subscriptions, the event handlers decide whether to react, and damage goes out through the
 * shared SkillDamage request. Where a projectile or a spawned object delays the result, the
 * callback holds handles and checks them on arrival, since hero, enemy or skill may be gone by
 * then. Subscriptions are kept in members, and UnregisterHandlers ends them by clearing those
 * members. Description builders are static and work from parameter dictionaries.
 */
#include "src/battle/skills/passive/PassiveSkillReactions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/app/Engine.h"
#include "src/battle/controller/BattleLink.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/PassiveSkillDisplayPieces.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/NumberFormat.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVDisplayConst.h"
#include "src/model/HeroSkillBaseInfo.h"

using namespace PassiveSkillKit;

namespace {

constexpr std::string_view kStunFlash = "ParticleSystem/Heroes/Skills/Stun";
constexpr std::string_view kHealBurst = "ParticleSystem/Heroes/HeroHealPS";

/// A skill hit as the reactions deal it: no sound, the hit animation, damage text.
DamageRequest SkillDamage(float amount, std::shared_ptr<Source> source, bool playHitAnimation = true) {
    return DamageRequest{.amount = amount, .source = std::move(source), .playHitAnimation = playHitAnimation};
}

// Parameters without a growth rate of their own use the shared server value.
float GrowthRateOf(const engine::Dictionary& parameters) {
    return ZVTool::GetValueOrDefault("GrowthRate", parameters, ServerVarsModel::SkillGrowthRate);
}

float ValueOf(const engine::Dictionary& parameters, std::string_view key) {
    return ZVTool::GetValueOrDefault(key, parameters, 0.0f);
}

/// A fraction as its percentage, to two decimals at most ("22%", "12.5%").
std::string Percent(float fraction) { return ZVTool::FormatNumber(fraction, "0.##%"); }

}  // namespace

// ---------------------------------------------------------------------------------------
// PassiveSkillCloneError

int PassiveSkillCloneError::Reach(int areaX) { return std::max(0, (areaX - 1) / 2); }

void PassiveSkillCloneError::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    InitBadge(Owner, SkillID);
}

// A new volley drops the subscriptions of the last one before following its own balls. Without the
// clearing the list would grow from volley to volley.
void PassiveSkillCloneError::OnBallsReady() {
    ballSubscriptions_.clear();
    if (CoreGameInstance) Follow(CoreGameInstance->BallsToLaunch());
}

// Adds to the list without clearing it, because the balls followed by OnBallsReady are still in
// play.
void PassiveSkillCloneError::OnAdditionalBallsReady() {
    if (CoreGameInstance) Follow(CoreGameInstance->BallsToLaunch2());
}

void PassiveSkillCloneError::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    ballSubscriptions_.clear();
}

// The handlers capture the bare skill pointer, so the subscriptions must not outlive the skill.
// Keeping them in a member and clearing them in UnregisterHandlers sees to that.
void PassiveSkillCloneError::Follow(const std::vector<BallScript*>& balls) {
    for (BallScript* ball : balls)
        ballSubscriptions_.push_back(ball->BallDestroyedDelegate.Subscribe([this](BallScript* b) { OnBallDestroyed(b); }));
}

// Whoever's ball it was and whatever the owner's state, a ball worn out by its durability
// splashes; a large enemy is listed once per cell and may be hit more than once.
void PassiveSkillCloneError::OnBallDestroyed(BallScript* ball) {
    if (!ball || !ball->DestroyedByDurability) return;
    // The badge pulses before any target is sought, so it also shows for a ball that breaks with
    // no enemy in reach.
    PulseBadge(Owner);
    BoardPosition centre;
    if (!Targeting::GetClosestBoardPosition(CoreGameInstance, ball->transform().Position(), centre)) return;
    // The skill's amount serves as a factor on the ball's own damage: a ball of 40 with a factor
    // of 0.5 deals 20 to each target.
    const float damage = ball->Damage() * HeroSkill::GetSkillBaseDamageAmount(baseDamageMult, damageMult, growthRate,
                                                                              nullptr, Owner);
    // Each candidate gets a random key, and sorting by the key shuffles the list. With keys 90, 12
    // and 55 for enemies A, B and C and a target count of 2, B and C are hit. The keys come from
    // the gameplay generator, so drawing more or fewer of them changes the later draws of the
    // battle.
    std::vector<std::pair<uint32_t, EnemyScript*>> candidates;
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    // Reach turns the width of the area into cells on each side of the centre: 3 gives 1 and 5
    // gives 2. An even width rounds down, so 4 also gives 1, and a width of 0 or less leaves only
    // the centre.
    for (ITarget* target :
         Targeting::GetSurroundingTargets(CoreGameInstance, centre, Reach(areaX), TargetGroup::Enemies, nullptr, nullptr))
        if (auto* enemy = dynamic_cast<EnemyScript*>(target); enemy && !enemy->IsDead)
            candidates.emplace_back(random.NextUInt(), enemy);
    // Only the keys are compared, so the order does not depend on pointer values, and equal keys
    // keep the order in which the targets were listed.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The count is raised to 0 before the cast, as a negative number would turn into a huge
    // unsigned one and hit all candidates.
    const size_t hits = std::min(candidates.size(), size_t(std::max(0, targetCount)));
    for (size_t i = 0; i < hits; ++i) {
        EnemyScript* enemy = candidates[i].second;
        // The list was gathered before any hit landed, so an enemy gone since then is passed over.
        // Its place is not given to another candidate.
        if (enemy->isNull()) continue;
        // The position is taken before the damage, which may end the enemy, so that the hit effect
        // still has a place to appear.
        const engine::Vec3 at = enemy->Position() + ZVDisplayConst::ParticleSystemZOffset;
        enemy->Damage(SkillDamage(damage, Source));
        CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, std::string(PS_PATH_HIT), at);
    }
}

std::string PassiveSkillCloneError::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                           const HeroData* heroData, const HeroScript* heroScript) {
    // The factor is shown as a percentage because it multiplies the ball's damage and is not an
    // amount by itself. The single area width fills the last two placeholders of the text.
    const float factor = HeroSkill::GetSkillBaseDamageAmount(ValueOf(parameters, "BaseDamageMult"),
                                                             ValueOf(parameters, "DamageMult"),
                                                             GrowthRateOf(parameters), heroData, heroScript);
    const std::string area = HeroSkill::FormatSkillValueForDisplay(ValueOf(parameters, "AreaX"), true);
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillCloneError", HeroSkill::FormatSkillValueAsPercentageForDisplay(factor, true, 10),
        HeroSkill::FormatSkillValueForDisplay(ValueOf(parameters, "TargetCount"), true), area, area);
}

// ---------------------------------------------------------------------------------------
// PassiveSkillDamageOnHit

namespace {
// These fallbacks apply when the skill's parameters lack the value. The sustained multiplier is a
// whole factor: 3 means three times the damage, which SustainedPercent would word as 200% more.
constexpr float kFlatDamage = 20;
constexpr float kFlatHeal = 50;
constexpr float kDamageSustainedMult = 3;
constexpr int kDebuffDuration = 1;
}  // namespace

void PassiveSkillDamageOnHit::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // Built once and reused for each debuff. It is filled before the passive is applied, so the
    // first hit already finds it.
    debuffParams = StatBuffParams(BonusType::DamageTakenMult, GetParameter("EnemyDamageSustainedMult", kDamageSustainedMult));
    ApplyPassiveEffect();
}

void PassiveSkillDamageOnHit::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    damagedSubscription_ = {};
}

void PassiveSkillDamageOnHit::PutEffectInForce() {
    if (!Owner) return;
    // Assigning replaces the subscription held before, so putting the effect in force again leaves
    // one handler and not two answers to one hit.
    damagedSubscription_ = Owner->HeroDamagedDelegate.Subscribe(
        [this](HeroScript*, float, float, const SourcePtr& source) { OnOwnerDamaged(source); });
}

void PassiveSkillDamageOnHit::OnOwnerDamaged(const SourcePtr& source) {
    // Only damage from an enemy's ability has an enemy to answer. Any other source, and a null
    // one, fails the cast and ends the reaction here.
    const auto* abilitySource = dynamic_cast<const EnemyAbilitySource*>(source.get());
    EnemyScript* enemy = abilitySource ? abilitySource->Enemy.Get() : nullptr;
    if (!enemy || enemy->IsDead) return;
    // One source object is shared by the damage, the debuff and the heal of this reaction. The
    // heal callback keeps it alive until the projectile has landed.
    auto skillSource = std::make_shared<HeroSkillSource>(this);
    enemy->Damage(SkillDamage(GetParameter("FlatDamage", kFlatDamage), skillSource, false));
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance,
                                                     std::string(kStunFlash), enemy->EnemyViewCenter(), 0, {},
                                                     float(enemy->Width()), float(enemy->Height()));
    // A survivor gets the debuff and the method ends. An enemy that is dying but not yet dead
    // counts as killed and leads to the heal. The debuff comes after the damage, so it does not
    // raise the very hit that brought it.
    if (!enemy->IsDead && !enemy->IsDying()) {
        Effect::CreateEffect(DamageTakenMultEffect::ClassName,
                             EffectRequest{.target = enemy,
                                           .source = skillSource,
                                           .duration = GetParameter("EffectDuration", kDebuffDuration),
                                           .showInUI = false,
                                           .parameters = CopyOf(debuffParams)});
        return;
    }
    const float heal = GetParameter("FlatHeal", kFlatHeal);
    // The heal may run after the flight of a projectile, so it holds a handle to the hero and does
    // nothing when the hero is gone. The amount is fixed now, not on arrival.
    auto healOwner = [owner = engine::Handle<HeroScript>(Owner), skillSource, heal] {
        HeroScript* hero = owner.Get();
        if (!hero) return;
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*hero),
                                                         std::string(kHealBurst), hero->Position());
        hero->Heal(heal, skillSource);
    };
    // With a view the heal is handed to a projectile from the enemy to the owner. Without one it
    // takes effect at once, so the rule holds even when nothing is drawn.
    if (view && Owner)
        view->Fire(enemy->Position(), Owner->Position(), std::move(healOwner));
    else
        healOwner();
}

namespace {

std::string PlusGreen(float value) {
    return ZVTool::Green('+' + HeroSkill::FormatSkillValueForDisplay(value, false));
}

// Turns the factor into the extra share: 1.5 becomes (1.5 - 1) * 100, shown as 50%. The sign is
// optional because the cumulative text words the increase itself.
std::string SustainedPercent(const engine::Dictionary& parameters, std::string_view sign = "") {
    return ZVTool::Green(std::string(sign) +
                         HeroSkill::FormatSkillValueForDisplay((ValueOf(parameters, "EnemyDamageSustainedMult") - 1) * 100, false) +
                         "%");
}

}  // namespace

std::string PassiveSkillDamageOnHit::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                            const HeroData*, const HeroScript*) {
    std::string text;
    // Each sentence depends on its key being present, not on its value. A level that has not
    // gained the heal or the debuff yet leaves that sentence out, while a key present with 0 is
    // still shown.
    if (parameters.Find("FlatDamage"))
        text += ZVTool::Format("Attacking enemies receive {0} damage back at them. ", PlusGreen(ValueOf(parameters, "FlatDamage")));
    if (parameters.Find("FlatHeal"))
        text += ZVTool::Format("If an enemy is killed by this skill, heal this hero for {0} hp. ",
                               PlusGreen(ValueOf(parameters, "FlatHeal")));
    if (parameters.Find("EnemyDamageSustainedMult"))
        text += ZVTool::Format("Enemies damaged by this skill receive {0} more damage for 1 turn. ",
                               SustainedPercent(parameters));
    return text;
}

std::string PassiveSkillDamageOnHit::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    const engine::Dictionary& parameters = info.GetLevelParameters(skillLevel);
    // The level alone selects the wording, so it has to match what that level's parameters hold: a
    // damage level without "FlatDamage" would show +0. A level outside 1 to 9 gives an empty text.
    switch (skillLevel) {
        case 1: case 2: case 3: case 4: case 7:
            return ZVTool::Format("{0} damage to attacking enemy", PlusGreen(ValueOf(parameters, "FlatDamage")));
        case 5: case 6: case 8:
            return ZVTool::Format("{0} healing to this hero", PlusGreen(ValueOf(parameters, "FlatHeal")));
        case 9:
            return ZVTool::Format("{0} more damage to enemy that triggered this skill",
                                  SustainedPercent(parameters, "+"));
        default: return {};
    }
}

// ---------------------------------------------------------------------------------------
// PassiveSkillDebuffOnKillAndEvade

void PassiveSkillDebuffOnKillAndEvade::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    const int level = heroSkillData.Level();
    // One source serves the evasion and all the debuffs, and projectiles in flight share its
    // ownership.
    skillSource = std::make_shared<HeroSkillSource>(this);
    debuffChance = GetParameter("DebuffChance", 0.2f);
    // The table value for the level stands in when the parameters give no evasion chance.
    evasionParams = StatBuffParams(BonusType::EvasionBase, GetParameter("EvadeChance", SkillUtils::GetValues(level, EvasionTable)));
    debuffParams = StatBuffParams(BonusType::DamageMult,
                                  GetParameter("DamageMultReduction", 1 - SkillUtils::GetValues(level, DebuffTable)));
}

// Read back from the buff parameters instead of a second field, so the reported chance is the one
// the buff is laid with.
float PassiveSkillDebuffOnKillAndEvade::EvadeChance() const { return AmountOf(evasionParams); }

float PassiveSkillDebuffOnKillAndEvade::DamageMultReduction() const { return AmountOf(debuffParams); }

void PassiveSkillDebuffOnKillAndEvade::PutEffectInForce() {
    // The old buff goes first, so applying the passive again does not stack a second evasion on
    // the owner.
    evasionBuff.RemoveAll();
    evasionBuff.Add(LayStanding(BuffEffectScript::ClassName, Owner, skillSource, evasionParams, {.showInUI = false}));
}

// A kill by a ball may weaken each neighbour of the victim not weakened before; the battle
// waits for the last projectile, and not at all when none flies.
void PassiveSkillDebuffOnKillAndEvade::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) {
    if (!enemy) return;
    const Targeting::TargetList around = Targeting::GetSurroundingTargets(CoreGameInstance, enemy, 1, TargetGroup::Enemies, nullptr);
    // One draw decides for all neighbours together: with a chance of 0.2, a draw of 0.15 weakens
    // the whole group and 0.5 weakens none. It is taken before the source is checked, so deaths
    // not caused by a ball use up a value too. Moving it behind the checks would shift the later
    // draws of the battle.
    const float draw = engine::Engine::Current().gameplayRandom().Value();
    if (draw > debuffChance || !source || source->SourceType() != SourceType::Ball) return;
    // Add reports whether the neighbour is new, which also keeps an enemy listed more than once
    // from being weakened twice. The mark is set when the projectile leaves, so a second kill
    // during the flight does not send another.
    for (ITarget* target : around)
        if (auto* neighbour = dynamic_cast<EnemyScript*>(target); neighbour && weakened.Add(neighbour)) Weaken(neighbour);
}

void PassiveSkillDebuffOnKillAndEvade::Weaken(EnemyScript* enemy) {
    // The callback owns copies of the source and the parameters and a handle to the enemy. It does
    // not touch the skill, so it can land after the skill is gone, and it does nothing if the
    // enemy is.
    auto land = [source = skillSource, parameters = debuffParams, target = engine::Handle<EnemyScript>(enemy)] {
        EnemyScript* hit = target.Get();
        if (!hit) return;
        LayStanding(BuffEffectScript::ClassName, hit, source, parameters, {.showInUI = false});
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*hit),
                                                         std::string(ImpactPath), hit->EnemyViewCenter(), 2, {},
                                                         float(hit->Width()), float(hit->Height()),
                                                         &hit->transform());
    };
    // Without a view, an owner or a battle there is no flight to wait for, so the debuff lands at
    // once and the barrier is not taken.
    if (!view || !Owner || !CoreGameInstance) {
        land();
        return;
    }
    // Each projectile holds a handle of its own; the barrier goes on when all are back.
    view->Fire(Owner->Position() - engine::Vec3{0, 0, 10}, enemy->Position(),
               [land, done = CoreGameInstance->Wait()] {
                   // The debuff is laid before the barrier is released, so the battle goes on with
                   // the weakened enemy already in place. If the enemy is gone, land returns early
                   // and done still runs; without that call the battle would stay waiting.
                   land();
                   done();
               });
}

std::string PassiveSkillDebuffOnKillAndEvade::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                                     const HeroData*, const HeroScript*) {
    // Both are fractions: shown as the percentages they are (an evasion of 0.22 is "22%").
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillDebuffOnKillAndEvade",
                                                 Percent(ValueOf(parameters, "DamageMultReduction")),
                                                 Percent(ValueOf(parameters, "EvadeChance")));
}

std::string PassiveSkillDebuffOnKillAndEvade::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    // Checked before the level's parameters and tables are read, so an unknown level is logged and
    // shows nothing.
    if (skillLevel < 1 || skillLevel > 10) {
        ZVDebug::Log("Localization Error, no description for given skillLevel.");
        return {};
    }
    const engine::Dictionary& parameters = info.GetLevelParameters(skillLevel);
    const auto percent = [&parameters, skillLevel](std::string_view key, std::span<const float> table) {
        const float value = ZVTool::GetValueOrDefault(key, parameters, SkillUtils::GetDifferenceVal(skillLevel, table));
        return Percent(value);
    };
    // Level 5 tells of the damage reduction, 9 of the duration and 10 of nothing. The remaining
    // levels, 1 to 4 and 6 to 8, share the evasion text.
    switch (skillLevel) {
        case 5:
            return LocalizationModel::GetFormattedString("SKILL_LVL_DMG_REDUCED",
                                                         percent("DamageMultReduction", DebuffTable));
        case 9: {
            const float turns = ZVTool::GetValueOrDefault("Duration", parameters,
                                                          SkillUtils::GetDifferenceVal(skillLevel, DurationTable));
            return LocalizationModel::GetFormattedString("SKILL_LVL_TURN", int(turns));
        }
        // The last level has no wording of its own; it shows nothing rather than a placeholder.
        case 10: return {};
        default: return LocalizationModel::GetFormattedString("SKILL_LVL_EVADE", percent("EvadeChance", EvasionTable));
    }
}

// ---------------------------------------------------------------------------------------
// PassiveSkillDifficultTerrain

void PassiveSkillDifficultTerrain::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    InitBadge(Owner, SkillID);
    if (!CoreGameInstance) return;
    BattleEvents& events = CoreGameInstance->Events();
    // A finished active skill may have pushed enemies about, so the counts are examined right
    // away. Passing false lets enemies short of the threshold keep their count for the next skill
    // of the turn.
    skillCompleteSubscription_ =
        events.OnActiveSkillComplete.Subscribe([this](HeroScript*, ActiveSkill*) { Check(false); });
    // The flag is up only between the enemies' action and the end of their move. The position
    // handler relies on it to tell the board's own advance from other movement.
    advanceSubscriptions_.push_back(events.OnPostActionEnemy.Subscribe([this] { boardAdvancing = true; }));
    advanceSubscriptions_.push_back(events.OnPostMoveEnemy.Subscribe([this] { boardAdvancing = false; }));
}

void PassiveSkillDifficultTerrain::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    skillCompleteSubscription_ = {};
    advanceSubscriptions_.clear();
    // Each entry holds its enemy's position subscription, so clearing the table ends those
    // handlers too.
    movement.clear();
}

void PassiveSkillDifficultTerrain::OnEnemySpawned(EnemyScript* enemy) {
    // "NonEssential" enemies get no entry, so their moves are not counted and MovedCells gives 0
    // for them.
    if (!enemy || enemy->Tags().contains("NonEssential")) return;
    Moved& entry = movement.emplace_back(Moved{.enemy = engine::Handle<EnemyScript>(enemy)});
    entry.subscription = enemy->OnBoardPositionChanged.Subscribe(
        [this, enemy](GridObject*, BoardPosition from, BoardPosition to) {
            // Distance is counted in columns plus rows: from column 2, row 3 to column 4, row 4 is
            // 2 + 1 = 3 cells. During the advance one cell is taken off, leaving 2, and a plain
            // step down counts 0.
            int cells = std::abs(to.Column() - from.Column()) + std::abs(to.Row() - from.Row());
            // Each step of the board's advance carries the enemy one row down with it.
            if (boardAdvancing) cells = std::max(0, cells - 1);
            // The entry is looked up by enemy on each move instead of being captured, so the
            // handler does not depend on entries staying in place as others are added and removed.
            for (Moved& each : movement)
                if (each.enemy == enemy) each.cells += cells;
        });
}

void PassiveSkillDifficultTerrain::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr&) {
    // Removes the entry of the destroyed enemy together with its subscription, and sweeps out
    // entries whose handle no longer leads to an enemy.
    std::erase_if(movement, [enemy](const Moved& each) { return !each.enemy || each.enemy == enemy; });
}

// The end of the enemy turn is the last chance to spring. Passing true then resets all counts, so
// movement does not add up from one turn to the next.
void PassiveSkillDifficultTerrain::OnTurnEndEnemy() { Check(true); }

int PassiveSkillDifficultTerrain::MovedCells(const EnemyScript* enemy) const {
    for (const Moved& each : movement)
        if (each.enemy == enemy) return each.cells;
    return 0;
}

// Works in two passes: the first picks the enemies that moved far enough and resets counts, the
// second spawns the mushrooms. The damage is worked out once, so all mushrooms of one check carry
// the same amount.
void PassiveSkillDifficultTerrain::Check(bool turnEnd) {
    const bool usable = CanUsePassiveSkill() && CoreGameInstance;
    const float damage = usable ? HeroSkill::GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner) : 0;
    std::vector<engine::Handle<EnemyScript>> springing;
    for (Moved& each : movement) {
        const bool springs = usable && each.enemy && each.cells >= MAX_MOVEMENT_RANGE;
        if (springs) springing.push_back(each.enemy);
        // A count goes back to 0 when it has been spent, when the turn ends or when the passive
        // cannot be used. In the last case movement made meanwhile is lost and does not spring
        // later.
        if (springs || turnEnd || !usable) each.cells = 0;
    }
    // A mushroom's damage may end an enemy: the table is not walked while they spring.
    bool sprang = false;
    for (const engine::Handle<EnemyScript>& target : springing) {
        EnemyScript* enemy = target.Get();
        // A burst that came at once for an earlier target may have ended this enemy, so it is
        // looked up again before a mushroom is counted for it.
        if (!enemy) continue;
        // The first pending mushroom takes the battle's barrier and the others only raise the
        // counter: three mushrooms count 1, 2, 3 under one wait. The counter goes up before the
        // spawn, because without a template the burst runs inside this loop and lowers it again.
        if (pendingShrooms++ == 0) wait_ = CoreGameInstance->Wait();
        sprang = true;
        // Remembered now, since the enemy may move or be gone when the mushroom bursts. The burst
        // is drawn at this place either way.
        const engine::Vec3 centre = enemy->EnemyViewCenter();
        // The mushroom may finish after the skill is gone, so it calls back through a handle.
        // Target, centre and damage travel by value and do not depend on the loop.
        auto done = [self = engine::Handle<PassiveSkillDifficultTerrain>(this), target, centre, damage] {
            if (self) self->OnShroomDone(target, centre, damage);
        };
        engine::GameObject* made = CoreGameUtilities::SpawnObjectInCoreGame(
            CoreGameInstance, std::string(PassiveSkillDifficultTerrainShroom::TemplatePath),
            centre + ZVDisplayConst::ParticleSystemZOffset);
        auto* shroom = made ? made->GetComponent<PassiveSkillDifficultTerrainShroom>() : nullptr;
        if (shroom)
            shroom->SetOnComplete(std::move(done));
        else
            done();  // without the template the burst comes at once
    }
    if (sprang)
        PulseBadge(Owner);
}

void PassiveSkillDifficultTerrain::OnShroomDone(const engine::Handle<EnemyScript>& target, engine::Vec3 centre,
                                                float damage) {
    // The last mushroom releases the barrier. The member is emptied before the release is called,
    // so if that call leads to a new check, the wait stored there is not wiped afterwards. The
    // test above 0 keeps the counter from going negative.
    if (pendingShrooms > 0 && --pendingShrooms == 0 && wait_) std::exchange(wait_, {})();
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance,
                                                     std::string(BurstPath), engine::Vec3{centre.x, centre.y, -15});
    EnemyScript* enemy = target.Get();
    // The enemy is judged again at the burst, not by its state when it was picked: one that is
    // gone or can no longer be targeted takes no damage.
    if (!enemy || !SkillUtils::IsTargetableEnemy(enemy) || enemy->Tags().contains("NonEssential")) return;
    enemy->Damage(SkillDamage(damage, Source));
}

std::string PassiveSkillDifficultTerrain::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                                 const HeroData* heroData,
                                                                 const HeroScript* heroScript) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillDifficultTerrain",
        HeroSkill::GetFormattedSkillDamageAmount(ValueOf(parameters, "BaseDamageMult"), ValueOf(parameters, "DamageMult"),
                                                 GrowthRateOf(parameters), heroData, heroScript, false));
}

// Ties the skill names to their classes. A further reaction skill of this group needs a line of
// its own here.
void RegisterReactionSkillClasses() {
    RegisterSkill<PassiveSkillCloneError>("PassiveSkillCloneError");
    RegisterSkill<PassiveSkillDamageOnHit>("PassiveSkillDamageOnHit");
    RegisterSkill<PassiveSkillDebuffOnKillAndEvade>("PassiveSkillDebuffOnKillAndEvade");
    RegisterSkill<PassiveSkillDifficultTerrain>("PassiveSkillDifficultTerrain");
}
