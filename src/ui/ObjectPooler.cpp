/*
 * Recycles effect objects by moving each between two lists of its pool: poolQueue while idle and
 * outsidePoolList while in use. Awake indexes the pools by type and fills them. Generate finds the
 * pool, takes an instance through TakeInstance, places it and activates it. The instance counts
 * its own time in Update and goes back through ReturnPoolObj, or leaves both lists through
 * RemoveFromList when it is destroyed. An instance must sit in at most one of the lists, once; the
 * growth limit and the reuse order rest on that.
 */
#include "src/ui/ObjectPooler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/app/GameController.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVConst.h"
#include "src/ui/PooledEffectTemplates.h"

namespace {

constexpr std::string_view kDuplicatePool = " already exists. You can not have two object pools with the same tag";
constexpr std::string_view kMissingPool = " pool does not exists.";

bool Holds(const std::vector<engine::Handle<PoolObject>>& list, const PoolObject* object) {
    return std::any_of(list.begin(), list.end(), [object](const auto& h) { return h.Get() == object; });
}

// An instance freed by someone else, or marked for destruction this frame, cannot be handed out.
bool IsGone(const engine::Handle<PoolObject>& handle) {
    const PoolObject* object = handle.Get();
    return !object || object->IsDestroyRequested() || object->gameObject().IsDestroyRequested();
}

}  // namespace

ObjectPooler::ObjectPooler() : pools(DefaultPools()) {}

// ---- set-up ------------------------------------------------------------------------------

void ObjectPooler::Awake() {
    if (!masterPoolContainer) masterPoolContainer = gameObject().handle();
    poolIdByObjectType.clear();
    for (size_t i = 0; i < pools.size(); ++i) {
        Pool& pool = pools[i];
        const std::string& name = ZVTool::GetEnumString(pool.objectType);
        // The first definition of a type wins. A later one stays in pools but gets no index entry,
        // container or instances.
        if (poolIdByObjectType.contains(pool.objectType)) {
            engine::Log::Error(name + std::string(kDuplicatePool), Name());
            continue;
        }
        // The index is a position in pools, so entries must not be removed or reordered after
        // this.
        poolIdByObjectType[pool.objectType] = i;
        pool.objectTypeAsString = name;
        // The container must exist before CleanPool runs, because AddInstances makes nothing
        // without one.
        pool.container = engine::GameObject::Create(name, &masterPoolContainer->transform())->handle();
        CleanPool(pool);
    }
}

ObjectPooler::Pool* ObjectPooler::FindPool(ObjectType objectType) {
    auto it = poolIdByObjectType.find(objectType);
    return it == poolIdByObjectType.end() ? nullptr : &pools[it->second];
}

void ObjectPooler::CleanPool(Pool& pool) {
    for (auto& handle : pool.poolQueue)
        if (PoolObject* object = handle.Get()) engine::Destroy(object->gameObject());
    for (auto& handle : pool.outsidePoolList)
        if (PoolObject* object = handle.Get()) engine::Destroy(object->gameObject());
    // Both lists are emptied before refilling, so no handle to a destroyed instance remains beside
    // the new ones.
    pool.poolQueue.clear();
    pool.outsidePoolList.clear();
    // With an increment of 0, a pool that ran empty below its maximum would add nothing and have
    // no instance to give.
    pool.expandIncrement = std::max(pool.expandIncrement, 1);
    // A start size of 10 with a maximum of 4 makes 4 instances.
    AddInstances(pool, std::min(pool.startSize, pool.maxInstances));
}

void ObjectPooler::AddInstances(Pool& pool, int count) {
    engine::GameObject* container = pool.container.Get();
    if (!container) return;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* made = engine::Templates::Instantiate(pool.asset, &container->transform());
        if (!made) return;  // the registry has logged the unknown path
        auto* object = made->GetComponent<PoolObject>();
        if (!object) {
            ZVDebug::LogError("[ObjectPooler] The template " + pool.asset + " of the " + pool.objectTypeAsString +
                                  " pool has no PoolObject",
                              this);
            engine::Destroy(made);
            return;
        }
        object->Init(pool.objectType);
        // This handle is the instance's way back; ResetAndReturnToPool and OnDestroy both go
        // through it.
        object->pooler_ = engine::Handle<ObjectPooler>(this);
        made->SetName(pool.objectTypeAsString);
        made->SetActive(false);
        if (pool.isHUD) made->SetLayerRecursively(ZVConst::LAYER_HUD);
        pool.poolQueue.push_front(engine::Handle<PoolObject>(object));
    }
}

// ---- handing out and taking back ----------------------------------------------------------

PoolObject* ObjectPooler::TakeInstance(Pool& pool) {
    // Dead entries go first, from both lists: one in the queue could be handed out, and one in the
    // other list would count toward the maximum.
    std::erase_if(pool.poolQueue, IsGone);
    std::erase_if(pool.outsidePoolList, IsGone);
    if (pool.poolQueue.empty()) {
        const int inUse = int(pool.outsidePoolList.size());
        // The queue is empty here, so the instances in use are all the pool has. With 98 in use, a
        // maximum of 100 and an increment of 5, min(5, 2) adds 2. At the maximum, the front of
        // outsidePoolList, the oldest in use, is returned instead, which puts it in the queue for
        // the code below.
        if (inUse < pool.maxInstances)
            AddInstances(pool, std::min(pool.expandIncrement, pool.maxInstances - inUse));
        else if (!pool.outsidePoolList.empty())
            pool.outsidePoolList.front()->ResetAndReturnToPool();
    }
    if (pool.poolQueue.empty()) {
        // A maximum of 0, or a template that makes nothing: there is no instance to give.
        ZVDebug::LogError("[ObjectPooler] The " + pool.objectTypeAsString + " pool has no instance to hand out", this);
        return nullptr;
    }
    PoolObject* object = pool.poolQueue.back().Get();
    // Restarts the time out, so an instance that has been used before gets its full duration
    // again.
    object->Reset();
    pool.poolQueue.pop_back();
    // Appending keeps the list ordered oldest first, which the takeover at the maximum relies on.
    pool.outsidePoolList.push_back(engine::Handle<PoolObject>(object));
    return object;
}

PoolObject* ObjectPooler::Generate(ObjectType objectType, engine::Vec3 position, engine::Transform* parentTransform,
                                   bool reparent) {
    Pool* pool = FindPool(objectType);
    if (!pool) {
        ZVDebug::LogError(ZVTool::GetEnumString(objectType) + std::string(kMissingPool), this);
        return nullptr;
    }
    PoolObject* object = TakeInstance(*pool);
    if (!object) return nullptr;
    engine::GameObject& go = object->gameObject();
    // Without reparent the instance stays under its current parent, and parentTransform is
    // ignored.
    if (reparent) go.transform().SetParent(parentTransform);
    // The position is set after the parent, so a change of parent cannot alter it, and before
    // activation, so the object is in place when it becomes active.
    go.transform().SetPosition(position);
    go.SetActive(true);
    return object;
}

void ObjectPooler::ReturnPoolObj(ObjectType objectType, PoolObject* poolObject) {
    Pool* pool = FindPool(objectType);
    // Without the membership test, a second return would queue the same instance twice, and two
    // callers could then receive the same object.
    if (!pool || !poolObject || !Holds(pool->outsidePoolList, poolObject)) return;
    engine::GameObject& go = poolObject->gameObject();
    if (engine::GameObject* container = pool->container.Get(); container && go.transform().Parent() != &container->transform())
        go.transform().SetParent(&container->transform());
    go.SetActive(false);
    std::erase_if(pool->outsidePoolList, [poolObject](const auto& h) { return h.Get() == poolObject; });
    pool->poolQueue.push_front(engine::Handle<PoolObject>(poolObject));
}

void ObjectPooler::RemoveFromList(ObjectType objectType, PoolObject* poolObject) {
    Pool* pool = FindPool(objectType);
    if (!pool) return;
    auto same = [poolObject](const auto& h) { return h.Get() == poolObject; };
    // The instance may be destroyed while idle or while in use, so both lists are searched.
    std::erase_if(pool->outsidePoolList, same);
    std::erase_if(pool->poolQueue, same);
}

void ObjectPooler::ResetAllPools() {
    // Goes through the index, so duplicate definitions skipped in Awake are skipped here as well.
    for (auto& [type, index] : poolIdByObjectType) CleanPool(pools[index]);
}

// ---- PoolObject ----------------------------------------------------------------------------

void PoolObject::ResetAndReturnToPool() {
    // ReturnPoolObj does nothing when the instance is not listed as in use, and the pooler itself
    // may be gone. The reset and deactivation below therefore run in every case, even though a
    // successful return has already deactivated the object.
    if (ObjectPooler* pooler = pooler_.Get()) pooler->ReturnPoolObj(poolObjectType, this);
    Reset();
    gameObject().SetActive(false);
}

void PoolObject::Update() {
    elapsedTime += engine::Time::Current().DeltaTime();
    // The test is strict: with a duration of 5, the instance returns in the first update that
    // takes elapsedTime above 5, not at exactly 5.
    if (elapsedTime > duration) ResetAndReturnToPool();
}

void PoolObject::OnDestroy() {
    if (GameController::isGameQuitting()) return;
    if (ObjectPooler* pooler = pooler_.Get()) pooler->RemoveFromList(poolObjectType, this);
}
