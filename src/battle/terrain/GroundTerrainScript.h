#pragma once
// Ground terrain: a cell's floor that lays a status effect on every enemy standing on it and
// leaves after a number of enemy turns. Acid and ice (FloorTerrainKinds.h) and water
// (WaterTerrainScript.h) are its kinds; each lies on a layer of its own, so one cell can hold
// one of each.
//
// The terrain follows its cell's enter and exit events. An enemy larger than one cell counts
// as on a terrain that requires full cover only while every cell it covers holds ground
// terrain of the same class; it is then followed by its own position changes too. The
// terrain never stacks effects of its kind: an enemy that already carries one (from a skill,
// from the next tile) gets none, and leaving takes away only what this terrain gave. An
// enemy that cannot be affected on arrival (immune at that moment) is watched: when a link's
// "ImmuneAll" ends while it stands here, the terrain affects it then.
//
// A ground terrain leaves through its kind's exit animation: when its duration runs out at
// an enemy turn end, when a boss wave begins, when it is killed or when another kind replaces
// it on its layer.

#include <cassert>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "src/battle/board/StageCell.h"
#include "src/model/EffectType.h"
#include "src/battle/terrain/TerrainScript.h"
#include "src/foundation/DictionaryReaders.h"

class Effect;

class GroundTerrainScript : public TerrainScript {
public:
    static constexpr std::string_view DurationKey = "Duration";

    /// The ground terrain of class T on `cell`'s layer T::StaticLayer, created or refreshed:
    /// one of exactly T there only has its Duration raised to the parameters' "Duration"
    /// (default 1) when that is longer; otherwise another terrain on the layer starts its exit
    /// and T's template is made under the battle root and Init'ed on the cell. Null without a
    /// cell or a battle.
    template <class T>
    static T* TrySpawnGroundTerrain(StageCell* cell, SourcePtr source, const engine::Dictionary& parameters);
    /// Whether `cell`'s ground terrain on T::StaticLayer is exactly of class T.
    template <class T>
    static bool ContainsGroundTerrain(const StageCell* cell) {
        const GroundTerrainScript* terrain = GetGroundTerrain(cell, T::StaticLayer);
        return terrain && typeid(*terrain) == typeid(T);
    }
    /// `cell`'s object on `layer` when it is ground terrain, else null.
    static GroundTerrainScript* GetGroundTerrain(const StageCell* cell, GridLayer layer);

    GridLayer Layer() const override { return GridLayer::Ground; }

    /// The base Init, then Duration from "Duration" (default 1) and the subscriptions: the
    /// boss-wave exit and the cell's enter and exit events.
    void Init(::BoardPosition position, SourcePtr source, const engine::Dictionary& parameters) override;
    /// Records the enemy and lays the kind's effect on it unless it carries one of that type
    /// already or cannot be affected (then it is watched for the end of its immunity).
    void OnEnemyEnter(EnemyScript* enemy) override;
    /// Takes away the effect this terrain gave and forgets the enemy.
    void OnEnemyExit(EnemyScript* enemy) override;
    /// One enemy turn less; at 0 the exit animation starts.
    void OnTurnEnd() override;
    /// Starts the exit animation; true.
    bool KillOrDestroy(const CoreGameController::SourcePtr& source, bool killBosses) override;

    /// Enemy turns left.
    int Duration() const { return duration_; }
    void SetDuration(int duration) { duration_ = duration; }

    /// Whether an enemy larger than one cell must stand fully on terrain of this class.
    virtual bool RequireEnemyFullyCovered() const { return true; }
    /// The effect type the terrain lays (and does not stack).
    virtual ::EffectType EffectType() const = 0;
    /// The class of the effect it creates.
    virtual std::string_view EnemyEffectType() const = 0;
    virtual bool CanAffectEnemy(const EnemyScript* enemy) const;
    /// Every cell `enemy` covers holds Ground-layer ground terrain of this class. O(footprint).
    bool IsLargeEnemyContained(const EnemyScript* enemy) const;
    bool IsSameKindAs(const GroundTerrainScript& other) const { return typeid(other) == typeid(*this); }
    /// The kind's way off the board; it runs once.
    virtual void ExitAnimation() = 0;

protected:
    /// What the terrain knows of one enemy on it.
    struct EnemyRecord {
        engine::Handle<EnemyScript> enemy;
        engine::Handle<Effect> effect;  // the effect this terrain gave it
        engine::Subscription tagRemoved;
        engine::Subscription moved;  // a large enemy's own position changes
    };

    /// The kind's effect on `enemy` from the terrain's source and parameters, removed when the
    /// source is killed, shown in the effect list and on the view; null when not created.
    virtual Effect* GetEffect(EnemyScript* enemy);
    /// Offers every object already in the cell to OnGridObjectEnter.
    void InvokeCurrentGridObjects();
    /// Takes away every effect this terrain gave to an enemy still on it, and forgets them all.
    void RemoveEffects();
    /// The cell subscriptions, the large enemies' subscriptions and the boss-wave subscription
    /// go; large enemies contained here leave the whole area of this class.
    void ReleaseTerrain() override;
    /// A terrain destroyed without its exit animation still takes its effects away.
    void OnDestroy() override;

    EnemyRecord* Record(const EnemyScript* enemy);
    EnemyRecord& AddRecord(EnemyScript* enemy);
    Effect* EffectOn(const EnemyScript* enemy);
    /// Re-enters the enemy when a link ability takes its "ImmuneAll" away.
    void WatchImmunity(EnemyScript* enemy);

    /// The terrain or its object is being destroyed.
    bool Gone() const { return IsDestroyRequested() || gameObject().IsDestroyRequested(); }

    std::vector<EnemyRecord> records;
    bool exitAnimationPlayed = false;

private:
    void OnGridObjectEnter(StageCell* cell, GridObject* gridObject);
    void OnGridObjectExit(StageCell* cell, GridObject* gridObject);
    void OnLargeEnemyBoardPositionChanged(GridObject* gridObject);
    void DestroyIfBossWave();
    void AlertTerrainForLargeEnemies();
    /// Instantiates `templateName` under the root of `cell`'s battle; the ground terrain on it
    /// or null (also for a cell outside every battle).
    static GroundTerrainScript* Instantiate(std::string_view templateName, const StageCell& cell);

    int duration_ = 1;
    engine::Subscription cellEnter_;
    engine::Subscription cellExit_;
    engine::Subscription waveCompleted_;
};

// ---------------------------------------------------------------------------------------
// Template definitions

template <class T>
T* GroundTerrainScript::TrySpawnGroundTerrain(StageCell* cell, SourcePtr spawnSource,
                                              const engine::Dictionary& spawnParameters) {
    if (!cell) return nullptr;
    const int duration = ZVTool::GetValueOrDefault<int>(DurationKey, spawnParameters, 1);
    GroundTerrainScript* present = GetGroundTerrain(cell, T::StaticLayer);
    if (present && typeid(*present) == typeid(T)) {
        if (present->Duration() < duration) present->SetDuration(duration);
        return static_cast<T*>(present);
    }
    if (present) present->ExitAnimation();
    GroundTerrainScript* made = Instantiate(T::TemplateName, *cell);
    auto* terrain = dynamic_cast<T*>(made);
    assert((!made || terrain) && "a terrain template holds another kind");
    if (terrain) terrain->Init(cell->BoardPosition(), std::move(spawnSource), spawnParameters);
    return terrain;
}
