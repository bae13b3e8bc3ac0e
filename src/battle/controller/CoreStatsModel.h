#pragma once
// The battle statistics: shots, ball hits and bounces, the HP taken from board objects by
// what dealt it, the damage and healing of each hero, skills used, kills and power-ups.
//
// A component singleton that lives for the whole run and counts one battle at a time: every
// new battle (OnNewGame) starts the counters afresh and subscribes it to that battle's
// events, its heroes and the balls of each shot. The counters stay readable after the battle
// until the next one starts, because the star rule, the result requests ("metrics") and the
// result screen read them after the battle's objects are gone.
//
// Damage counts the HP an object lost, never the damage value of the call: a hit that takes
// an enemy from 30 HP to 0 adds 30 however hard it struck, and healing an enemy adds nothing.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "engine/scene/Component.h"

class BallScript;
class CoreGameController;
class EnemyScript;
class HeroScript;
class Source;

/// One hero's statistics in the battle.
struct HeroStats {
    /// The hero's index in team order.
    int BattlefieldPosition = 0;
    std::string HeroId;
    /// The hero's maximum HP as the battle started.
    double HeroMaxHealth = 0;
    double TotalDamageTaken = 0;
    double TotalDamageDealt = 0;
    double TotalBallDamageDealt = 0;
    double TotalCritBallDamageDealt = 0;
    double TotalSkillDamageDealt = 0;
    double TotalHealingReceived = 0;
    double TotalHealingDone = 0;
    double TotalOverhealingDone = 0;
    double TotalOverhealingReceived = 0;
    int TotalBounceCount = 0;
    int TotalSkillsUsed = 0;
    int EnemyHitCount = 0;
    int MaxDurabilityBalls = 0;
};

/// The battle-wide counters; every one starts at 0 (the first shot's angle at none).
struct BattleStats {
    /// Degrees between the first launch and the left direction, none before it.
    std::optional<float> FirstShotAngle;
    /// HP removed from board objects (enemies and blocks), and the parts of it by origin.
    float TotalObjectDamageTaken = 0;
    float TotalObjectBallDamageTaken = 0;
    float TotalObjectCritBallDamageTaken = 0;
    float TotalObjectSkillDamageTaken = 0;
    /// Dealt by walking bombers' death blasts.
    float TotalObjectBombDamageTaken = 0;
    /// Dealt by damage-over-time effects.
    float TotalObjectAcidDamageTaken = 0;
    float TotalObjectEffectDamageTaken = 0;
    float TotalObjectOtherDamageTaken = 0;
    /// HP removed from objects without, and with, the tag "Pawn".
    float TotalEnemyDamageTaken = 0;
    float TotalPawnDamageTaken = 0;
    int TotalBallCritCount = 0;
    float TotalHeroDamageTaken = 0;
    float TotalHeroDamageHealed = 0;
    /// Active skills completed.
    int TotalHeroSkillsUsedCount = 0;
    int TotalBounceCount = 0;
    /// Ball hits on board objects.
    int ObjectHitCount = 0;
    /// Maximum HP of every enemy spawned, and of those without and with the tag "Pawn".
    float TotalObjectHp = 0;
    float TotalEnemyHp = 0;
    float TotalPawnHp = 0;
    /// Balls that ended because their durability ran out.
    int MaxDurabilityBalls = 0;
    /// Player turns started (the star rule counts them).
    int PlayerTurnCount = 0;
    /// Launches.
    int ShotCount = 0;
    int TotalHeroDeaths = 0;
    /// Enemies destroyed, not counting those that killed themselves.
    int ObjectsDestroyedCount = 0;
    int PowerUpsCollectedCount = 0;
    /// The most object damage dealt within one player turn.
    float MaxTurnDamage = 0;
};

/// One row of the result panel's statistics.
struct StatsItem {
    /// A localization id.
    std::string name;
    float value = 0;
    /// The display text: a percentage for a share, else the shortened value.
    std::string valueStr;

    StatsItem(std::string name, float value, bool isPercentage);
};

class CoreStatsModel : public engine::Component {
public:
    /// The counters of the battle being played, or of the last one.
    const BattleStats& Counters() const { return counters_; }
    /// The HP a hit took from an object, what every damage figure of the battle counts:
    /// overkill and healing count nothing.
    static float HpLost(float currentHp, float previousHp) { return std::max(previousHp - currentHp, 0.0f); }
    /// The hero's statistics, or null for an id without statistics.
    const HeroStats* GetHeroStats(std::string_view heroId) const;
    /// Each hero of the battle, in team order.
    const std::vector<HeroStats>& AllHeroStats() const { return heroStats_; }

    /// The "metrics" object of the result requests: the counters the server keeps and a
    /// "heroes" array whose element i is the hero at team position i. O(heroes).
    engine::Dictionary GetGameplayStatsForServer() const;
    /// True when the metrics hold both "shot_count" and "total_hero_skills_used_count" and
    /// both are 0; false when either is missing.
    static bool DidPlayerNotPerformActions(const engine::Dictionary& metrics);

    /// "TOTAL_DAMAGE" with the object damage; none when no object damage was dealt.
    std::optional<StatsItem> GetTotalDamageStatItem() const;
    /// Each origin's share of the object damage (ball, bomb, effect, acid, other, then each
    /// skill by id), only those above 0, largest first (stable); empty when none was dealt.
    std::vector<StatsItem> GetIndividualDamageStatList() const;
    /// The statistics popup's text: one "• name:  share" line per origin with damage (acid
    /// damage has no line), then one per skill by its localized name; empty without damage.
    std::string GetStatsPanelText() const;
    /// The rest of what the battle counted, for the popup after the shares: one "• name:  value"
    /// line each for the total damage, shots, hits, bounces, enemies destroyed, power-ups,
    /// skills used and the best turn's damage, by localized name.
    std::string GetBattleSummaryText() const;
    /// Opens the statistics popup with the shares and the summary: a scrolling alert titled
    /// "STATS" that only its button closes.
    void CreateStatsPanel() const;

protected:
    void Awake() override;

private:
    /// Starts the counters of a new battle and subscribes to its events.
    void Init();
    void SubscribeBattleEvents();
    void OnGameStart();
    void OnBallsReady();
    void OnBallsLaunched(engine::Vec2 launchVector);
    void OnTurnStartPlayer();
    void OnEnemySpawned(EnemyScript* enemy);
    void OnEnemyDamaged(EnemyScript* enemy, const std::shared_ptr<Source>& source, float currentHp, float previousHp);
    void OnBallDestroyed(BallScript* ball);
    void OnHeroHealed(HeroScript* hero, float previousHp, float healAmount, const std::shared_ptr<Source>& source);
    /// The statistics of `hero`, or null for a hero the battle did not start with.
    HeroStats* StatsOf(const HeroScript* hero);
    /// Adds `damage` to the skill's entry, created at its first damage.
    void AddSkillDamage(const std::string& skillId, float damage);
    /// The object damage of each origin but the skills, with its row name and its popup
    /// name (none for acid damage, which the popup does not list), in row order.
    struct DamageShare {
        std::string_view rowName;
        std::string_view popupName;
        float amount = 0;
    };
    std::vector<DamageShare> SourceShares() const;

    BattleStats counters_;
    float currentTurnDamage_ = 0;
    bool isNewTurnStart_ = true;
    /// Skill id to the object damage it dealt, in first-damage order.
    std::vector<std::pair<std::string, float>> skillDamage_;
    std::vector<HeroStats> heroStats_;

    CoreGameController* Controller() const;

    /// The battle controller the model follows, taken as the model wakes.
    engine::Handle<engine::Component> controller_;
    engine::Subscription newGame_;
    /// This battle's event, hero and ball subscriptions.
    std::vector<engine::Subscription> battle_;
    std::vector<engine::Subscription> heroes_;
    std::vector<engine::Subscription> balls_;
};
