#pragma once
// A pool of Recyclable objects made from one template; it grows by one whenever every
// object is in use and never shrinks.
//
// The queue keeps weak handles: an object destroyed by someone else is passed over (and
// its place in the list stays, so indices and names do not shift).

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/Recyclable.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"

template <class T>
class RecycleQueue {
    static_assert(std::is_base_of_v<Recyclable, T>, "a RecycleQueue holds Recyclable objects");

public:
    engine::Handle<engine::GameObject> container;  ///< parent of the pooled objects; may be none
    std::string spawnTemplate;                      ///< template path each object is made from
    std::function<void(T&)> OnObjectRecycled;
    std::vector<engine::Handle<T>> recycleArr;      ///< every object made, in creation order
    int spawnIndex = 0;
    int objectCount = 10;

    RecycleQueue() = default;
    // The objects' recycle events call back into this queue, so it stays where it is.
    RecycleQueue(const RecycleQueue&) = delete;
    RecycleQueue& operator=(const RecycleQueue&) = delete;
    virtual ~RecycleQueue() = default;

    /// Makes `spawnCount` parked objects from the template under `objectContainer`.
    void Init(std::string templatePath, engine::Transform* objectContainer, int spawnCount) {
        container = objectContainer ? objectContainer->gameObject().handle() : engine::Handle<engine::GameObject>();
        spawnTemplate = std::move(templatePath);
        objectCount = spawnCount;
        recycleArr.clear();
        subscriptions_.clear();
        for (int i = 0; i < spawnCount; ++i) AddToRecycleQueue(i);
    }

    /// Makes one parked object (named template name + index under a container) and appends
    /// it; nullptr when the template is unknown or has no T.
    T* AddToRecycleQueue(int index) {
        engine::GameObject* parent = container.Get();
        engine::GameObject* object = engine::Templates::Instantiate(spawnTemplate, parent ? &parent->transform() : nullptr);
        if (!object) return nullptr;
        object->transform().SetPosition(ZVConst::POS_OFF_SCREEN);
        object->transform().SetRotation(0);
        if (parent) object->SetName(object->Name() + std::to_string(index));
        T* item = object->GetComponent<T>();
        if (!item) {
            ZVDebug::LogError("Pooled template " + spawnTemplate + " has no recyclable component", object);
            engine::Destroy(object);
            return nullptr;
        }
        subscriptions_.push_back(item->OnRecycle.Subscribe([this](Recyclable& r) { HandleRecycled(r); }));
        item->Recycle();
        recycleArr.push_back(engine::Handle<T>(item));
        return item;
    }

    /// The first parked object, spawned; a new one when all are in use. O(n).
    virtual T* GetRecycled() {
        for (auto& handle : recycleArr)
            if (T* item = handle.Get(); item && item->recycleState == RecycleState::Recycled) {
                item->Spawn();
                return item;
            }
        T* item = AddToRecycleQueue(int(recycleArr.size()));
        if (item) item->Spawn();
        return item;
    }

    /// An object in use, searching once round the list from spawnIndex; nullptr when none. O(n).
    virtual T* GetSpawned() {
        int n = int(recycleArr.size());
        for (int step = 0; step < n; ++step) {
            int at = ((spawnIndex % n) + step) % n;
            if (T* item = recycleArr[size_t(at)].Get(); item && item->recycleState == RecycleState::Spawned) {
                spawnIndex = at;
                return item;
            }
        }
        return nullptr;
    }

    /// The same search from a random start. O(n).
    virtual T* GetRandomSpawned() {
        if (recycleArr.empty()) return nullptr;
        spawnIndex = engine::Engine::Current().cosmeticRandom().Range(0, int(recycleArr.size()));
        return GetSpawned();
    }

    /// Recycles every object that is not parked, in list order.
    void RecycleAll() {
        for (auto& handle : recycleArr)
            if (T* item = handle.Get(); item && item->recycleState != RecycleState::Recycled) item->Recycle();
    }

private:
    void HandleRecycled(Recyclable& recycled) {
        if (OnObjectRecycled) OnObjectRecycled(static_cast<T&>(recycled));
    }

    std::vector<engine::Subscription> subscriptions_;
};
