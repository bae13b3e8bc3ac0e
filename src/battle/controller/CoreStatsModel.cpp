/*
 * Counts what happens in a battle and turns the counts into server metrics, damage rows and panel
 * texts. Awake subscribes once to the new-game event; on each new game Init renews the battle's
 * subscriptions and sets the counts back to zero. The handlers share three stores: counters_ for
 * the whole battle, heroStats_ for the heroes, found by id, and skillDamage_ for single skills.
 * Hero records exist only from OnGameStart on; without one, an event still reaches the battle
 * totals. Each damage event adds the same number to the grand total and to one source total, which
 * lets the reading methods show the sources as shares of the whole.
 */
#include "src/battle/controller/CoreStatsModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/Formatting.h"
#include "src/rules/BattleMetrics.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/PanelModel.h"

namespace {

// Put before a skill id, this gives both the row name in the damage list and the localization key
// in the panel text.
constexpr std::string_view kSkillNamePrefix = "SKILL_NAME_";
// Compared with the ability's GetClassName(), so it must match that text exactly; otherwise the
// damage is counted under "other" instead of "bomb".
constexpr std::string_view kWalkingBomberDeathAbility = "WalkingBomberDeathAbility";

// ---- helpers ----------------------------------------------------------------------------

/// Whether the effect is a DamageOverTimeEffect or derives from one.
bool IsDamageOverTimeEffect(const Effect& effect) { return dynamic_cast<const DamageOverTimeEffect*>(&effect); }
/// Unsigned degrees (0 to 180) between `direction` and the left direction; 0 for a vector
/// too short to have one.
float AngleFromLeft(engine::Vec2 direction) {
    // Only x and the length enter the result, so up and down give the same angle: (-1, 0) gives 0,
    // (-1, 1) gives 45, (0, 1) gives 90 and (1, 0) gives 180.
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (length < 1e-15f) return 0;
    // Rounding can push the quotient slightly past 1 or -1, where acos would return NaN.
    const float cosine = std::clamp(-direction.x / length, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace

// `value` keeps the plain number, which the damage list sorts by, beside the formatted text. For a
// percentage it is a fraction, so a quarter comes in as 0.25.
StatsItem::StatsItem(std::string name, float value, bool isPercentage)
    : name(std::move(name)),
      value(value),
      valueStr(isPercentage ? ZVTool::GetStringFromPercentage(value, false, 100)
                            : ZVTool::GetStringFromValue(value, false, 10)) {}

// ---- the battle's subscriptions --------------------------------------------------------------

void CoreStatsModel::Awake() {
    // A run-long part of the controller's machinery: it takes the controller once, here, from
    // the link the controller put on the object they share.
    CoreGameController* controller = BattleLink::Of(*this);
    controller_ = engine::Handle<engine::Component>(controller);
    // Kept apart from battle_, which Init empties. Stored there, this subscription would be
    // dropped by its own handler and the next new game would go unheard.
    if (controller) newGame_ = controller->Events().OnNewGame.Subscribe([this] { Init(); });
}

CoreGameController* CoreStatsModel::Controller() const {
    // The handle is typed as a plain Component, and the cast back holds because Awake puts a
    // CoreGameController into it. A handle with nothing behind it gives null, which the callers
    // test for.
    return static_cast<CoreGameController*>(controller_.Get());
}

// Hero records stay empty from here until OnGameStart fills them. The turn flag starts armed, so
// the first player turn of the battle is counted.
void CoreStatsModel::Init() {
    SubscribeBattleEvents();
    skillDamage_.clear();
    heroStats_.clear();
    currentTurnDamage_ = 0;
    isNewTurnStart_ = true;
    counters_ = BattleStats{};
}

void CoreStatsModel::SubscribeBattleEvents() {
    // The old subscriptions go first, even when there is no controller. Without this, a second
    // battle would run two sets of handlers and count each event twice.
    battle_.clear();
    heroes_.clear();
    balls_.clear();
    CoreGameController* controller = Controller();
    if (!controller) return;
    using SourcePtr = CoreGameController::SourcePtr;
    battle_.push_back(controller->Events().OnGameStart.Subscribe([this] { OnGameStart(); }));
    battle_.push_back(controller->Events().OnBallsReady.Subscribe([this] { OnBallsReady(); }));
    battle_.push_back(controller->Events().OnBallsLaunched.Subscribe([this](engine::Vec2 v) { OnBallsLaunched(v); }));
    battle_.push_back(controller->Events().OnTurnStartPlayer.Subscribe([this] { OnTurnStartPlayer(); }));
    // Only arms the flag. currentTurnDamage_ runs on until the next counted turn start, so damage
    // dealt between the two, for example by lasting effects, still belongs to the turn that just
    // ended.
    battle_.push_back(controller->Events().OnTurnEndPlayer.Subscribe([this] { isNewTurnStart_ = true; }));
    battle_.push_back(controller->Events().OnEnemySpawned.Subscribe([this](EnemyScript* enemy) { OnEnemySpawned(enemy); }));
    battle_.push_back(controller->Events().OnEnemyDamaged.Subscribe(
        [this](EnemyScript* enemy, const SourcePtr& source, float currentHp, float previousHp, float) {
            OnEnemyDamaged(enemy, source, currentHp, previousHp);
        }));
    // Enemies that killed themselves are left out of the destroyed count.
    battle_.push_back(controller->Events().OnEnemyDestroyed.Subscribe([this](EnemyScript* enemy, const SourcePtr&) {
        if (!enemy->IsSelfKilled) ++counters_.ObjectsDestroyedCount;
    }));
    // The battle total counts the skill even when the hero has no record.
    battle_.push_back(controller->Events().OnActiveSkillComplete.Subscribe([this](HeroScript* hero, ActiveSkill*) {
        ++counters_.TotalHeroSkillsUsedCount;
        if (HeroStats* stats = StatsOf(hero)) ++stats->TotalSkillsUsed;
    }));
    battle_.push_back(controller->Events().OnHeroDied.Subscribe([this](HeroScript*) { ++counters_.TotalHeroDeaths; }));
    battle_.push_back(
        controller->Events().OnPowerUpCollected.Subscribe([this](HeroScript*, PowerUpScript*) { ++counters_.PowerUpsCollectedCount; }));
    // The last turn has no following start to compare it, so it is compared here. With turns of
    // 50, 80 and 120 damage the best would otherwise stay at 80. Raising the event again changes
    // nothing, as the maximum is simply taken once more.
    battle_.push_back(controller->Events().OnGameEndInitiated.Subscribe(
        [this] { counters_.MaxTurnDamage = std::max(counters_.MaxTurnDamage, currentTurnDamage_); }));
}

// ---- handlers ---------------------------------------------------------------------------------

void CoreStatsModel::OnGameStart() {
    CoreGameController* controller = Controller();
    if (!controller) return;
    using SourcePtr = CoreGameController::SourcePtr;
    // Each hero's record is made anew under its id, as often as the start is raised.
    heroStats_.clear();
    // Dropped together with the records, so a start raised twice does not leave two handlers on a
    // hero and double the damage and healing.
    heroes_.clear();
    const std::vector<HeroScript*> heroes = controller->AllHeroes();
    for (size_t i = 0; i < heroes.size(); ++i) {
        HeroScript* hero = heroes[i];
        HeroStats stats;
        // The index in AllHeroes() is kept because it later picks the hero's slot in the server's
        // list.
        stats.BattlefieldPosition = int(i);
        stats.HeroId = hero->HeroId();
        // The maximum is taken once, at the start, and is what the server's share of damage taken
        // is divided by. OnHeroHealed reads the hero's current maximum instead.
        stats.HeroMaxHealth = hero->MaxHP();
        heroStats_.push_back(std::move(stats));
        // The handler looks the record up on each event and does not capture its address, because
        // the vector is still growing here and may move its elements.
        heroes_.push_back(hero->HeroDamagedDelegate.Subscribe([this](HeroScript* damaged, float, float amount,
                                                                     const SourcePtr&) {
            counters_.TotalHeroDamageTaken += amount;
            if (HeroStats* stats = StatsOf(damaged)) stats->TotalDamageTaken += amount;
        }));
        heroes_.push_back(hero->HeroHealedDelegate.Subscribe(
            [this](HeroScript* healed, float previousHp, float amount, const SourcePtr& source) {
                OnHeroHealed(healed, previousHp, amount, source);
            }));
    }
}

void CoreStatsModel::OnBallsReady() {
    CoreGameController* controller = Controller();
    if (!controller) return;
    // Entries that are no longer active are removed before the live balls are added, so the list
    // does not grow with each volley.
    std::erase_if(balls_, [](const engine::Subscription& ball) { return !ball.IsActive(); });
    for (BallScript* ball : controller->State().AllBalls.Live())
        balls_.push_back(ball->BallDestroyedDelegate.Subscribe([this](BallScript* b) { OnBallDestroyed(b); }));
}

void CoreStatsModel::OnBallsLaunched(engine::Vec2 launchVector) {
    ++counters_.ShotCount;
    // Set by the first launch only. The field is an optional because 0 degrees is a real angle and
    // could not stand for "no shot yet".
    if (!counters_.FirstShotAngle) counters_.FirstShotAngle = AngleFromLeft(launchVector);
}

void CoreStatsModel::OnTurnStartPlayer() {
    // A turn counts once, however often its start is raised, until its end arms the next.
    if (!isNewTurnStart_) return;
    // The flag is lowered at once, so a repeated start cannot reach the reset below and wipe
    // damage the turn has already dealt.
    isNewTurnStart_ = false;
    ++counters_.PlayerTurnCount;
    // Closes the previous turn before its damage is cleared: 50 dealt in turn one becomes the
    // maximum when turn two starts. At the first start both numbers are usually still 0. Swapping
    // this with the reset would lose the turn.
    counters_.MaxTurnDamage = std::max(counters_.MaxTurnDamage, currentTurnDamage_);
    currentTurnDamage_ = 0;
}

void CoreStatsModel::OnEnemySpawned(EnemyScript* enemy) {
    // Blocks and other enemies both count as objects here; the next statement splits the same
    // amount between the pawn and the enemy total.
    counters_.TotalObjectHp += enemy->MaxHP();
    (enemy->IsBlock() ? counters_.TotalPawnHp : counters_.TotalEnemyHp) += enemy->MaxHP();
}

void CoreStatsModel::OnEnemyDamaged(EnemyScript* enemy, const std::shared_ptr<Source>& source, float currentHp,
                                    float previousHp) {
    // This one number feeds all the totals below, which keeps the sums by source and by kind of
    // target equal to the total, apart from rounding.
    const float damage = HpLost(currentHp, previousHp);
    counters_.TotalObjectDamageTaken += damage;
    currentTurnDamage_ += damage;
    (enemy->IsBlock() ? counters_.TotalPawnDamageTaken : counters_.TotalEnemyDamageTaken) += damage;

    // One branch takes the damage, so no point is counted under two sources. A null source fails
    // all the casts and ends in the last branch as other damage.
    if (const auto* ball = dynamic_cast<const BallSource*>(source.get())) {
        counters_.TotalObjectBallDamageTaken += damage;
        // The ball may be gone or its hero may have no record; the damage then counts for the
        // battle but for no hero.
        HeroStats* owner = ball->Ball ? StatsOf(ball->Ball->Owner()) : nullptr;
        if (owner) {
            owner->TotalDamageDealt += damage;
            owner->TotalBallDamageDealt += damage;
        }
        // Critical damage is a part of the ball damage added above, not a source of its own, so it
        // must not be summed with the other sources.
        if (ball->IsCrit) {
            counters_.TotalObjectCritBallDamageTaken += damage;
            if (owner) owner->TotalCritBallDamageDealt += damage;
        }
    } else if (const auto* skill = dynamic_cast<const HeroSkillSource*>(source.get())) {
        counters_.TotalObjectSkillDamageTaken += damage;
        if (HeroStats* hero = StatsOf(skill->HeroScript.Get())) {
            hero->TotalDamageDealt += damage;
            hero->TotalSkillDamageDealt += damage;
        }
        // If the skill object is gone, the damage stays in the skill total but gets no row of its
        // own, so the rows of the single skills can add up to less than that total.
        if (const HeroSkill* heroSkill = skill->HeroSkill.Get()) AddSkillDamage(heroSkill->SkillID, damage);
    } else if (const auto* effect = dynamic_cast<const EffectSource*>(source.get())) {
        // A source whose effect is missing counts as plain effect damage, not as damage over time.
        const bool overTime = effect->Effect && IsDamageOverTimeEffect(*effect->Effect);
        (overTime ? counters_.TotalObjectAcidDamageTaken : counters_.TotalObjectEffectDamageTaken) += damage;
    } else if (const auto* ability = dynamic_cast<const EnemyAbilitySource*>(source.get())) {
        // The ability is tested before its class name is read; without one the damage goes to
        // "other".
        const bool bomb = ability->EnemyAbility && ability->EnemyAbility->GetClassName() == kWalkingBomberDeathAbility;
        (bomb ? counters_.TotalObjectBombDamageTaken : counters_.TotalObjectOtherDamageTaken) += damage;
    } else {
        counters_.TotalObjectOtherDamageTaken += damage;
    }
}

void CoreStatsModel::OnBallDestroyed(BallScript* ball) {
    // A ball carries its own counts and hands them over here, so the bounces, hits and crits of
    // balls still in play are not in the totals yet.
    counters_.TotalBallCritCount += ball->CritCount;
    counters_.TotalBounceCount += ball->BounceCount;
    counters_.ObjectHitCount += ball->HitCount;
    HeroStats* owner = StatsOf(ball->Owner());
    if (owner) {
        owner->TotalBounceCount += ball->BounceCount;
        owner->EnemyHitCount += ball->HitCount;
    }
    // Counts the balls that ended through their durability, for the battle and, if there is a
    // record, for the owner.
    if (ball->DestroyedByDurability) {
        ++counters_.MaxDurabilityBalls;
        if (owner) ++owner->MaxDurabilityBalls;
    }
}

void CoreStatsModel::OnHeroHealed(HeroScript* hero, float previousHp, float healAmount,
                                  const std::shared_ptr<Source>& source) {
    counters_.TotalHeroDamageHealed += healAmount;
    // The part of the healing above the maximum, never negative: 80 HP healed by 30 with a maximum
    // of 100 gives 10, healed by 15 gives 0. The full amount is still added to the healing totals,
    // surplus included.
    const double overheal = std::max(double(previousHp) + healAmount - hero->MaxHP(), 0.0);
    if (HeroStats* healed = StatsOf(hero)) {
        healed->TotalHealingReceived += healAmount;
        healed->TotalOverhealingReceived += overheal;
    }
    const auto* skill = dynamic_cast<const HeroSkillSource*>(source.get());
    // Only a hero skill credits a healer; other healing counts for the receiver and the battle
    // alone. A hero who heals itself gets both sides in the same record.
    if (HeroStats* healer = skill ? StatsOf(skill->HeroScript.Get()) : nullptr) {
        healer->TotalHealingDone += healAmount;
        healer->TotalOverhealingDone += overheal;
    }
}

HeroStats* CoreStatsModel::StatsOf(const HeroScript* hero) {
    if (!hero) return nullptr;
    // Matched by hero id, not by address. The pointer returned leads into the vector, so it is for
    // use at once and must not be kept past a new game or game start, which clear the records.
    auto found = std::find_if(heroStats_.begin(), heroStats_.end(),
                              [&hero](const HeroStats& stats) { return stats.HeroId == hero->HeroId(); });
    return found == heroStats_.end() ? nullptr : &*found;
}

void CoreStatsModel::AddSkillDamage(const std::string& skillId, float damage) {
    // A plain list searched from the front keeps the skills in the order of their first damage.
    // The panel text prints them in that order, and the sorted rows fall back on it for equal
    // shares.
    auto entry = std::find_if(skillDamage_.begin(), skillDamage_.end(),
                              [&skillId](const auto& skill) { return skill.first == skillId; });
    if (entry == skillDamage_.end())
        skillDamage_.emplace_back(skillId, damage);
    else
        entry->second += damage;
}

// ---- reading ----------------------------------------------------------------------------------

const HeroStats* CoreStatsModel::GetHeroStats(std::string_view heroId) const {
    // Null for an unknown id, and for all ids before OnGameStart has made the records.
    auto found = std::find_if(heroStats_.begin(), heroStats_.end(),
                              [heroId](const HeroStats& stats) { return stats.HeroId == heroId; });
    return found == heroStats_.end() ? nullptr : &*found;
}

engine::Dictionary CoreStatsModel::GetGameplayStatsForServer() const {
    const BattleStats& c = counters_;
    // Sized in advance, so each hero is written to the slot of its battlefield position and not
    // appended.
    engine::List heroes(heroStats_.size());
    for (const HeroStats& hero : heroStats_) {
        const size_t position = size_t(hero.BattlefieldPosition);
        // Guards the write below. A negative position would be caught too, because the cast to
        // size_t makes it a huge number.
        if (position >= heroes.size()) continue;
        heroes[position] = engine::Dictionary{
            {"total_skill_use_count", hero.TotalSkillsUsed},
            {"total_damage_taken", hero.TotalDamageTaken},
            {"total_percent_damage_taken", hero.TotalDamageTaken / hero.HeroMaxHealth},
            {"total_ball_damage_dealt", hero.TotalBallDamageDealt},
            {"total_skill_damage_dealt", hero.TotalSkillDamageDealt},
            {"total_healing_received", hero.TotalHealingReceived},
            {"total_healing_done", hero.TotalHealingDone},
            {"total_overhealing_done", hero.TotalOverhealingDone},
            {"total_overhealing_received", hero.TotalOverhealingReceived},
        };
    }
    // The keys that speak of enemies carry the object counters, so blocks are included in their
    // damage and destroyed counts. The first angle is an empty value when no shot was fired. The
    // turn maximum lacks the running turn until the next turn start or the end of the game.
    return engine::Dictionary{
        {"shot_count", c.ShotCount},
        {"enemy_hit_count", c.ObjectHitCount},
        {"total_bounce_count", c.TotalBounceCount},
        {"first_shot_angle", c.FirstShotAngle ? engine::Value(*c.FirstShotAngle) : engine::Value()},
        {"total_enemy_damage_taken", c.TotalObjectDamageTaken},
        {"total_enemy_ball_damage_taken", c.TotalObjectBallDamageTaken},
        {"total_hero_skills_used_count", c.TotalHeroSkillsUsedCount},
        {"enemies_destroyed_count", c.ObjectsDestroyedCount},
        {"power_ups_collected_count", c.PowerUpsCollectedCount},
        {"max_turn_damage", c.MaxTurnDamage},
        {"heroes", std::move(heroes)},
    };
}

bool CoreStatsModel::DidPlayerNotPerformActions(const engine::Dictionary& metrics) {
    return BattleMetrics::NoActionTaken(metrics);
}

std::optional<StatsItem> CoreStatsModel::GetTotalDamageStatItem() const {
    // No damage gives no row at all instead of a row showing zero.
    if (counters_.TotalObjectDamageTaken <= 0) return std::nullopt;
    return StatsItem("TOTAL_DAMAGE", counters_.TotalObjectDamageTaken, false);
}

std::vector<CoreStatsModel::DamageShare> CoreStatsModel::SourceShares() const {
    // Skill damage is missing here on purpose of the split: the callers add it skill by skill. A
    // source total added to OnEnemyDamaged needs an entry here, or the rows will no longer cover
    // the whole damage.
    return {{"BALL_DAMAGE", "Ball Damage", counters_.TotalObjectBallDamageTaken},
            {"BOMB_DAMAGE", "Bomb Damage", counters_.TotalObjectBombDamageTaken},
            {"EFFECT_DAMAGE", "Effect Damage", counters_.TotalObjectEffectDamageTaken},
            {"ACID_DAMAGE", "", counters_.TotalObjectAcidDamageTaken},
            {"MISC_DAMAGE", "Misc Damage", counters_.TotalObjectOtherDamageTaken}};
}

std::vector<StatsItem> CoreStatsModel::GetIndividualDamageStatList() const {
    const float total = counters_.TotalObjectDamageTaken;
    std::vector<StatsItem> items;
    // Leaving here also keeps the division by the total below from dividing by zero.
    if (total <= 0) return items;
    auto add = [&items, total](std::string name, float amount) {
        // Sources without damage get no row. With 30 of 120 damage the row holds 0.25.
        if (amount > 0) items.emplace_back(std::move(name), amount / total, true);
    };
    for (const DamageShare& share : SourceShares()) add(std::string(share.rowName), share.amount);
    if (counters_.TotalObjectSkillDamageTaken > 0)
        for (const auto& [skillId, damage] : skillDamage_) add(std::string(kSkillNamePrefix) + skillId, damage);
    // The largest share comes first; the stable sort leaves equal shares in the order they were
    // added, the fixed sources before the skills.
    std::stable_sort(items.begin(), items.end(), [](const StatsItem& a, const StatsItem& b) { return a.value > b.value; });
    return items;
}

std::string CoreStatsModel::GetStatsPanelText() const {
    const float total = counters_.TotalObjectDamageTaken;
    std::string text;
    // An empty text tells CreateStatsPanel that there are no shares to show, and the division
    // below never meets a total of zero.
    if (total <= 0) return text;
    auto line = [&text, total](const std::string& name, float amount) {
        if (amount > 0)
            text += "\u2022 " + name + ":  " + ZVTool::GetStringFromPercentage(amount / total, false, 100) + "\n";
    };
    // Unlike the row list, the text is not sorted: it follows the order of SourceShares, then the
    // skills, and passes over entries without a popup name.
    for (const DamageShare& share : SourceShares())
        if (!share.popupName.empty()) line(std::string(share.popupName), share.amount);
    if (counters_.TotalObjectSkillDamageTaken > 0)
        for (const auto& [skillId, damage] : skillDamage_)
            line(LocalizationModel::GetLocalizedString(std::string(kSkillNamePrefix) + skillId), damage);
    return text;
}

std::string CoreStatsModel::GetBattleSummaryText() const {
    const BattleStats& c = counters_;
    std::string text;
    // `name` is a localization key, not the text shown. Lines are written for zero values too, so
    // the summary always has the same rows.
    auto line = [&text](const char* name, const std::string& value) {
        text += "\u2022 " + LocalizationModel::GetLocalizedString(name) + ":  " + value + "\n";
    };
    auto count = [](int value) { return std::to_string(value); };
    // Rounded down before formatting, so a fraction never shows as a point that was not dealt:
    // 1234.9 counts as 1234.
    auto damage = [](float value) { return ZVTool::FormatLargeNumber(std::floor(value)); };
    line("TOTAL_DAMAGE", damage(c.TotalObjectDamageTaken));
    line("STATS_SHOTS", count(c.ShotCount));
    line("STATS_ENEMY_HITS", count(c.ObjectHitCount));
    line("STATS_BOUNCES", count(c.TotalBounceCount));
    line("STATS_ENEMIES_DESTROYED", count(c.ObjectsDestroyedCount));
    line("STATS_POWER_UPS", count(c.PowerUpsCollectedCount));
    line("STATS_SKILLS_USED", count(c.TotalHeroSkillsUsedCount));
    line("STATS_BEST_TURN", damage(c.MaxTurnDamage));
    return text;
}

void CoreStatsModel::CreateStatsPanel() const {
    // The shares, then what else the battle counted: a battle of ball damage alone still shows
    // more than one line.
    const std::string shares = GetStatsPanelText();
    // The blank line goes in only when there are shares above it. The summary is never empty, so
    // the panel has text even for a battle without damage.
    AlertPanels::CreateAlertPanel({.title = "STATS",
                                   .description = shares + (shares.empty() ? "" : "\n") + GetBattleSummaryText(),
                                   .canScroll = true,
                                   .makePanelNotExitable = true});
}
