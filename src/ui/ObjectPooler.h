#pragma once
// Pools of short-lived battle effects: one pool of ready objects per ObjectPooler::ObjectType,
// so that a crit flash or a ball puff is recycled instead of made and destroyed each time.
//
// A pool grows by `expandIncrement` up to `maxInstances`; once that many are in use the
// oldest one in use is taken back and handed out again. Idle instances enter the queue at the
// front and leave at the back, so the one idle longest goes first. Each instance is a
// PoolObject that returns itself after its `duration`.
//
// The pools' templates are registered builders (PooledEffectTemplates.h), so no template
// object sits in the scene; the default pools are the closed list made there.

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVEnum.h"

class PoolObject;

class ObjectPooler : public MonoSingleton<ObjectPooler> {
public:
    ZV_NESTED_ENUM(ObjectType, int, CritEffect = 0, BallDestroyed = 1, BallsReturned = 2)

    /// One pool: its definition, then the instances it keeps.
    class Pool {
    public:
        ObjectType objectType = ObjectType::CritEffect;
        std::string objectTypeAsString;  ///< the type's name, given to the container and instances
        std::string asset;               ///< template path; its root carries a PoolObject
        int startSize = 0;
        int expandIncrement = 1;
        int maxInstances = 100;
        bool isHUD = false;  ///< instances go on the HUD layer
        engine::Handle<engine::GameObject> container;        ///< holds the idle instances
        std::deque<engine::Handle<PoolObject>> poolQueue;     ///< idle, entering at the front
        std::vector<engine::Handle<PoolObject>> outsidePoolList;  ///< in use, oldest first

        bool GetIsHud() const { return isHUD; }
    };

    /// Where the pools' containers are made; the pooler's own object when unset at wake.
    engine::Handle<engine::GameObject> masterPoolContainer;
    /// The pool definitions read at wake; the closed list of PooledEffectTemplates by default.
    std::vector<Pool> pools;
    /// Index into `pools` of each registered type.
    std::map<ObjectType, size_t> poolIdByObjectType;

    ObjectPooler();

    /// An instance of the type's pool placed at the world position and active; nullptr (logged
    /// " pool does not exists.") for a type without a pool. O(1) once the pool has grown.
    PoolObject* Generate(ObjectType objectType, engine::Vec3 position) {
        return Generate(objectType, position, nullptr, false);
    }
    /// The same, re-parented under `parentTransform` first.
    PoolObject* Generate(ObjectType objectType, engine::Vec3 position, engine::Transform* parentTransform) {
        return Generate(objectType, position, parentTransform, true);
    }
    /// The same, re-parented under `parentTransform` (the root when null) when `reparent`.
    PoolObject* Generate(ObjectType objectType, engine::Vec3 position, engine::Transform* parentTransform,
                         bool reparent);
    /// Takes an instance in use back: under the pool's container, inactive, first in the
    /// queue. An instance that is not in use (returned twice, or not this pool's) is left alone.
    /// O(instances).
    void ReturnPoolObj(ObjectType objectType, PoolObject* poolObject);
    /// Forgets an instance that is being destroyed. O(instances).
    void RemoveFromList(ObjectType objectType, PoolObject* poolObject);
    /// Destroys every instance of every pool and refills each to its start size.
    void ResetAllPools();

protected:
    void Awake() override;

private:
    Pool* FindPool(ObjectType objectType);
    /// Destroys the pool's instances and refills it to min(startSize, maxInstances).
    void CleanPool(Pool& pool);
    /// Makes up to `count` idle instances; stops early (logged) when the template fails.
    void AddInstances(Pool& pool, int count);
    /// The next idle instance, in use from now on; nullptr when none can be had.
    PoolObject* TakeInstance(Pool& pool);
};

/// Base of pooled objects: returns itself to its pool once it has been out `duration` seconds
/// of game time.
class PoolObject : public engine::Component {
public:
    float duration = 5;
    float elapsedTime = 0;
    ObjectPooler::ObjectType poolObjectType = ObjectPooler::ObjectType::CritEffect;

    /// Stores the type.
    virtual void Init(ObjectPooler::ObjectType type) { poolObjectType = type; }
    /// Starts the time out again.
    virtual void Reset() { elapsedTime = 0; }
    /// Gives itself back to the pooler that made it, resets and deactivates its object.
    virtual void ResetAndReturnToPool();

protected:
    void Update() override;
    /// Has the pooler forget it, unless the game is quitting.
    void OnDestroy() override;

private:
    friend class ObjectPooler;
    // The pooler that made it: it returns there, and never makes a pooler while being destroyed.
    engine::Handle<ObjectPooler> pooler_;
};
