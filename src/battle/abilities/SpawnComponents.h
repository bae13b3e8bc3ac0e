#pragma once
// The spawners that drop new enemies onto the board from above: SpawnEnemyComponent, which an
// enemy ability (the sculptor's action, the crate's totem) initialises with its own parameters
// and calls, and SpawnHeroAbilityComponent, its counterpart for things a hero owns.
//
// Both draw each new enemy's kind from the weighted list "SpawnedEnemies"/"Random" (the id
// "None" spawns nothing) and give every created enemy a copy of "SpawnedEnemies"/"Parameters".
// An id the enemy model does not know is logged once when the list is read and left out of
// the draw, so a spawn never reaches for a kind that does not exist. The created enemies fall
// 2 units from above the board's top edge onto their cells over 0.5 s; the using ability hears
// of completion as the falls start, while the battle waits for the landings (at most 1.5 s)
// through a wait handle.
//
// The fall and its handle run on the battle, not on the spawner's object: a crate that breaks
// is destroyed while its totem is still on the way.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/enemies/EnemyUtilities.h"

class CoreGameController;
class HeroScript;

/// The weighted kinds of a spawner and the parameters its enemies get.
class SpawnKindTable {
public:
    struct Tags {
        static constexpr std::string_view SpawnedEnemies = "SpawnedEnemies";
        static constexpr std::string_view Random = "Random";
        static constexpr std::string_view Parameters = "Parameters";
    };

    /// Reads "SpawnedEnemies" of `parameters`; `user` names the spawner in the log line of an
    /// unknown id ("<user>: unknown enemy id <id> in its spawn list; skipped").
    void Read(const engine::Dictionary& parameters, std::string_view user);
    /// The first spawnable kind of the list, or null.
    const EnemyBaseInfo* First() const;
    /// A drawn id's design data; null for "None" (and for an empty table).
    const EnemyBaseInfo* Draw() const;
    const engine::Dictionary& EnemyParameters() const { return enemyParameters; }
    const EnemyUtils::WeightTable& Weights() const { return weights; }

private:
    EnemyUtils::EnemyBaseInfoDict baseInfo;
    EnemyUtils::WeightTable weights;
    engine::Dictionary enemyParameters;
};

/// The fall of freshly created enemies and the battle's wait for it (see the file comment).
struct SpawnDrop {
    static constexpr float DEFAULT_FALL_HEIGHT = 2;
    static constexpr float DEFAULT_FALL_DURATION = 0.5f;

    std::vector<engine::Handle<EnemyScript>> enemies;
    /// Released once every enemy landed, or 1.5 s after the falls began.
    std::function<void()> wait;
    /// Runs as the falls start.
    std::function<void()> onComplete;
    /// A landing counts once the enemy's enter animation has finished, not when it touches down.
    bool landAfterEnter = false;
    /// How far above the board's top edge the falls begin, and how long they last.
    float fallHeight = DEFAULT_FALL_HEIGHT;
    float fallDuration = DEFAULT_FALL_DURATION;

    /// Starts the fall on `battle`; without enemies only `onComplete` and `wait` run.
    void Start(CoreGameController& battle);
};

class SpawnEnemyComponent : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "SpawnEnemyComponent";
    static constexpr float FALL_HEIGHT = SpawnDrop::DEFAULT_FALL_HEIGHT;
    static constexpr float FALL_DURATION = SpawnDrop::DEFAULT_FALL_DURATION;
    static constexpr float LANDING_DEADLINE = 1.5f;
    struct Tags {
        static constexpr std::string_view SpawnCount = "SpawnCount";
        static constexpr std::string_view MinRowOffset = "MinRowOffset";
        static constexpr std::string_view MaxRowOffset = "MaxRowOffset";
        static constexpr std::string_view MinColOffset = "MinColOffset";
        static constexpr std::string_view MaxColOffset = "MaxColOffset";
        static constexpr std::string_view RangeDown = "RangeDown";
        static constexpr std::string_view RangeUp = "RangeUp";
        static constexpr std::string_view RangeLeft = "RangeLeft";
        static constexpr std::string_view RangeRight = "RangeRight";
        static constexpr std::string_view UseExpandedSearch = "UseExpandedSearch";
        static constexpr std::string_view SpawnWhenDead = "SpawnWhenDead";
    };

    /// What a spawn reads, fixed by Init; the fields are the parameters' values and the bands.
    struct Settings {
        int SpawnCount = 0;
        /// The window's width in columns, whatever the board's edges cut away.
        int ColumnSpan = 0;
        /// Absolute bands: lower bounds inclusive, upper bounds exclusive.
        int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
        /// The window around the owner's cell, inclusive on both sides.
        int rangeDown = 0, rangeUp = 0, rangeLeft = 0, rangeRight = 0;
        bool useExpandedSearch = false;
        bool spawnWhenDead = false;
        SpawnKindTable kinds;
    };

    /// The base's, the keys above, the bands from the current board's size, the kind table.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// After EnemyAttackDuration seconds and a frame, SpawnEnemies. The wait runs on the
    /// battle, so a spawner destroyed meanwhile still spawns when SpawnWhenDead says so,
    /// around the cell it stood on.
    void SpawnEnemiesWithDelay(std::function<void()> onComplete);
    /// The spawn around the owner's cell; nothing (but `onComplete`) for a dead or gone owner
    /// unless SpawnWhenDead.
    void SpawnEnemies(std::function<void()> onComplete);
    /// The first spawnable kind, or null.
    const EnemyBaseInfo* GetFirstSpawnedEnemyInfo() const { return settings.kinds.First(); }
    int SpawnCount() const { return settings.SpawnCount; }
    int ColumnSpan() const { return settings.ColumnSpan; }
    /// The enemies of the latest spawn that still exist.
    std::vector<EnemyScript*> SpawnedEnemies() const;

    Settings settings;

private:
    /// The spawn of `settings` around `at`: candidates, attempts, the drop holding `wait`.
    /// The created enemies, in creation order.
    static std::vector<engine::Handle<EnemyScript>> Spawn(CoreGameController& battle, const Settings& settings,
                                                          ::BoardPosition at, int level,
                                                          std::function<void()> wait,
                                                          std::function<void()> onComplete);

    std::vector<engine::Handle<EnemyScript>> spawnedEnemies;
};

class SpawnHeroAbilityComponent : public engine::Component {
public:
    static constexpr std::string_view SpawnCountZero = "Spawn count is 0";

    /// Keeps the hero, reads "SpawnCount", the offsets (row 0 and the top row are never in
    /// the band) and the kind table.
    void Init(HeroScript* owner, const engine::Dictionary& parameters);
    /// After EnemyAttackDuration seconds and a frame, SpawnEnemies.
    void SpawnEnemiesWithDelay(std::function<void()> onComplete);
    /// Free cells of the band, highest row first (random within a row), one attempt each.
    void SpawnEnemies(std::function<void()> onComplete);
    const EnemyBaseInfo* GetFirstSpawnedEnemyInfo() const { return kinds.First(); }
    std::vector<EnemyScript*> SpawnedEnemies() const;

    HeroScript* Owner = nullptr;
    int SpawnCount = 0;
    int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
    SpawnKindTable kinds;

private:
    std::vector<engine::Handle<EnemyScript>> spawnedEnemies;
};

/// Registers the spawn components; the ability registry calls it.
void RegisterSpawnComponentClasses();
