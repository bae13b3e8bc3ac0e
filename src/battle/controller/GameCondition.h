#pragma once
// One win or lose condition of the running battle, built from a stage design's condition
// record. A condition listens to the battle events it counts from the moment it is built and
// completes at most once; the checker (GameConditionChecker) decides what a completion means.
//
// Conditions subscribe to battle events that lose their subscribers at the next battle's
// Init, so a condition never hears a later battle; its handles also unsubscribe when it goes.
//
// Two faults of the design format are mended here: a record with empty data builds with the
// defaults of its keys (it used to be refused), and a "DefeatEnemies" requirement that is 0
// or less counts as met, so the condition completes at the first destroyed enemy (it used to
// complete only on an enemy that did not count, and never once the requirement went below 0).

#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/battle/board/GameConditionInfo.h"

class CoreGameController;
class EnemyScript;
class HeroScript;

/// Thrown for a condition type that has no rule (None, CollectCollectibles, TakeDamage or a
/// value outside the enumeration); the battle's design check refuses such a design first.
class GameConditionNotImplemented : public std::logic_error {
public:
    explicit GameConditionNotImplemented(GameConditionType type);
};

/// Whether the battle has a rule for `type`, so that GameConditionChecker builds it: true for
/// DefeatEnemies, DefeatWaves, TurnElapsed, HeroesDie and Tournament.
bool IsConditionTypeBuilt(GameConditionType type);

class GameCondition {
public:
    virtual ~GameCondition() = default;
    GameCondition(const GameCondition&) = delete;
    GameCondition& operator=(const GameCondition&) = delete;

    /// Raised once, when the condition completes.
    engine::Event<GameCondition*> OnGameConditionCompleted;

    GameConditionType Type() const { return type_; }
    bool IsComplete() const { return isComplete; }
    /// Marks the condition complete and raises OnGameConditionCompleted; later calls do nothing.
    void ConditionCompleted();

protected:
    /// Without a controller the condition hears no battle event.
    GameCondition(CoreGameController* cgc, GameConditionType type) : controller(cgc), type_(type) {}

    CoreGameController* controller;
    std::vector<engine::Subscription> subscriptions;

private:
    GameConditionType type_;
    bool isComplete = false;
};

/// Won by destroying enemies that die and match the condition's ids and tags.
class DefeatEnemiesCondition : public GameCondition {
public:
    struct Tags {
        static constexpr std::string_view Count = GameConditionInfo::CountKey;
        static constexpr std::string_view IDs = "IDs";
        static constexpr std::string_view EnemyTags = "Tags";
    };

    /// "Count" (0) kills needed; "IDs" and "Tags" each a list or one text (none).
    DefeatEnemiesCondition(CoreGameController* cgc, const engine::Dictionary& data);

    int EnemiesKillRequirement = 0;  ///< kills still needed
    int EnemiesKilledCount = 0;

    const std::vector<std::string>& EnemyTags() const { return enemyTags; }
    /// The distinct ids, in design order; none when every enemy counts.
    const std::vector<std::string>& EnemyIDs() const { return enemyIds; }
    /// The one enemy id when the condition lists exactly one, else "".
    std::string GetEnemyId() const;
    /// The enemy counts: ContainsTag of its tags, ContainsEnemyID of its id, and it is dead.
    bool DoesTriggerCondition(EnemyScript* enemy) const;
    /// True when one of the condition's tags is among `tags`, or the condition has none.
    bool ContainsTag(const std::set<std::string, std::less<>>& tags) const;
    /// True when `id` is one of the condition's ids, or the condition has none.
    bool ContainsEnemyID(std::string_view id) const;

private:
    void OnEnemyDestroyed(EnemyScript* enemy);

    std::vector<std::string> enemyIds;  // distinct, in design order
    std::vector<std::string> enemyTags;
};

/// Won when "Count" waves are completed; 0 or less completes with the first.
class WaveDefeatedCondition : public GameCondition {
public:
    struct Tags {
        static constexpr std::string_view Count = GameConditionInfo::CountKey;
    };
    WaveDefeatedCondition(CoreGameController* cgc, const engine::Dictionary& data);
    int WavesRemaining = 0;
};

/// Completes at the end of the "Turns"-th enemy turn; -1 (the default) or less at the first.
class SurviveCondition : public GameCondition {
public:
    struct Tags {
        static constexpr std::string_view Turns = "Turns";
    };
    SurviveCondition(CoreGameController* cgc, const engine::Dictionary& data);
    int TurnsRemaining = -1;
};

/// Completes at the "Count"-th hero death (resurrections take deaths back), or when no hero
/// is alive any more; "Count" 0 or less (-1 by default) waits for the last hero.
class HeroesDeadCondition : public GameCondition {
public:
    struct Tags {
        static constexpr std::string_view Count = GameConditionInfo::CountKey;
    };
    HeroesDeadCondition(CoreGameController* cgc, const engine::Dictionary& data);
    int HeroesToKill = -1;
    int CurrentKillCount = 0;
};

/// Never completes: a tournament battle ends by its lose conditions or the tournament's end.
class TournamentCondition : public GameCondition {
public:
    explicit TournamentCondition(CoreGameController* cgc) : GameCondition(cgc, GameConditionType::Tournament) {}
};
