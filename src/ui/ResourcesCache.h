#pragma once
// Loaded resources shared between their users by a string key, with a count of users. When
// the last user lets go, the entry stays another CACHE_CLEAR_TIME seconds of game time and only
// then is dropped and unloaded, so that a resource needed again soon is not loaded twice (the
// battle's animation players key their parsed data by the data file's path).
//
// Use: a user asks TryGetCachedObject first; on a miss it loads the resource (engine::Resources)
// and calls CacheObject; when it goes it calls RemoveCachedObject once for every key it holds.
//
// The cache is a component singleton made on first use; its clearings are delayed calls on it,
// so they end with it: once it is gone nothing is cleared any more. Entries hold their
// resource as a shared pointer and remember its type, so handing one out as another type is
// refused (logged), never a bad cast.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/routine/Routine.h"
#include "src/foundation/Singleton.h"

class ResourcesCache : public MonoSingleton<ResourcesCache> {
public:
    /// Game seconds an entry without users waits before it is unloaded.
    static constexpr double CACHE_CLEAR_TIME = 60;

    /// One cached resource and its users.
    struct CacheItem {
        int RefCount = 1;
        std::shared_ptr<void> Entity;
        std::type_index type = typeid(void);
        /// Called with the resource when the entry is dropped; may be empty.
        std::function<void(const std::shared_ptr<void>&)> Unloader;

        /// One more user; the new count.
        int Ref() { return ++RefCount; }
        /// One user fewer; the new count, never below 0 (an extra removal must not leave a
        /// later user counted as none).
        int Unref() { return RefCount = RefCount > 0 ? RefCount - 1 : 0; }
    };

    /// Stores a resource the caller has just loaded, as its first user; 1. A key already in
    /// use (count above 0) is logged "Key [key] already exists in cache" and keeps its entry:
    /// its count is returned unchanged. An entry without users under the key is replaced
    /// without being unloaded. 0 while the game is quitting.
    template <class T>
    static int CacheObject(const std::string& key, std::shared_ptr<T> obj, std::function<void(T&)> unloader = {}) {
        return Store(key, CacheItem{1, std::move(obj), typeid(T), Wrap(std::move(unloader))});
    }
    /// The stored resource under `key`, taking a reference to it (an entry waiting to be
    /// cleared is revived); false and null when there is none. An entry of another type is
    /// logged and answers false, the reference taken all the same. O(log entries).
    template <class T>
    static bool TryGetCachedObject(const std::string& key, std::shared_ptr<T>& result) {
        result = nullptr;
        CacheItem* item = Take(key, typeid(T));
        if (!item) return false;
        result = std::static_pointer_cast<T>(item->Entity);
        return true;
    }
    /// Gives a reference back; the remaining count, 0 for a key never stored. Below 1, the
    /// entry is cleared CACHE_CLEAR_TIME later unless it is referenced again meanwhile.
    static int RemoveCachedObject(const std::string& key);
    /// Replaces the unloader of a stored entry of type T; nothing for an absent key, logged
    /// for an entry of another type.
    template <class T>
    static void SetUnloader(const std::string& key, std::function<void(T&)> unloader) {
        if (CacheItem* item = Find(key, typeid(T))) item->Unloader = Wrap(std::move(unloader));
    }

private:
    template <class T>
    static std::function<void(const std::shared_ptr<void>&)> Wrap(std::function<void(T&)> unloader) {
        if (!unloader) return {};
        return [unloader = std::move(unloader)](const std::shared_ptr<void>& entity) {
            if (entity) unloader(*std::static_pointer_cast<T>(entity));
        };
    }
    static int Store(const std::string& key, CacheItem item);
    /// The entry under `key`, with one more reference, when it holds a `type`.
    static CacheItem* Take(const std::string& key, std::type_index type);
    /// The entry under `key` when it holds a `type`; logged when it holds another.
    static CacheItem* Find(const std::string& key, std::type_index type);
    /// (Re)starts the delayed clearing of `key`.
    void StartClearing(const std::string& key);
    /// Drops and unloads the entry when it still has no users.
    void Clear(const std::string& key);

    std::map<std::string, CacheItem> cacheDict;
    std::map<std::string, engine::RoutineHandle> clearInProgress;
};
