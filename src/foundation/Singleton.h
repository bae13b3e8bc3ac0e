#pragma once
// The two singleton bases. Nearly all state of the game lives in singletons, created through
// InstanceManager on first use (or all at once at start-up) and forgotten on a restart.
//
//   class PlayerModel : public Singleton<PlayerModel> { ... };         // a plain object
//   class ZVTime : public MonoSingleton<ZVTime> { ... };               // a component
//
// `instance()` creates nothing while the game is quitting: code that runs then (handlers
// detaching as objects are destroyed) must accept a null instance.

#include "engine/scene/Component.h"
#include "src/foundation/InstanceManager.h"

/// Non-generic base by which the registry recognises plain singletons.
class SingletonBase {
public:
    virtual ~SingletonBase() = default;
};

/// Non-generic base of every component singleton.
class MonoSingletonBase : public engine::Component {};

template <class T>
class Singleton : public SingletonBase {
public:
    /// The instance, created through the registry on first use; null while quitting.
    static T* instance() {
        if (slotGeneration_ != InstanceManager::Generation()) slot_ = nullptr;
        if (!slot_ && !InstanceManager::IsCreationBlocked()) {
            slot_ = InstanceManager::CreateInstance<T>();
            slotGeneration_ = InstanceManager::Generation();
        }
        return slot_;
    }
    /// Empties the class's slot (a reset empties every slot at once).
    static void Destroy() { slot_ = nullptr; }

private:
    static inline T* slot_ = nullptr;
    static inline uint64_t slotGeneration_ = 0;
};

template <class T>
class MonoSingleton : public MonoSingletonBase {
public:
    /// The instance; a destroyed component counts as absent and is created anew, unless
    /// the game is quitting, when the stored (possibly destroyed) reference reads as null.
    static T* instance() {
        if (!slot_ && !InstanceManager::IsCreationBlocked())
            slot_ = engine::Handle<T>(InstanceManager::CreateInstance<T>());
        return slot_.Get();
    }

private:
    static inline engine::Handle<T> slot_;
};
