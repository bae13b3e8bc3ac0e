/*
 * Entries and their pending clearings live in two maps under the same key. Taking an entry again
 * does not cancel its timer; it only raises the count, and Clear looks at that count when the
 * timer fires.
 */
#include "src/ui/ResourcesCache.h"

#include "src/foundation/ZVDebug.h"

int ResourcesCache::Store(const std::string& key, CacheItem item) {
    ResourcesCache* cache = instance();
    if (!cache) return 0;
    auto it = cache->cacheDict.find(key);
    if (it != cache->cacheDict.end() && it->second.RefCount > 0) {
        ZVDebug::Log("Key [" + key + "] already exists in cache");
        return it->second.RefCount;
    }
    // A clearing still pending for the replaced entry may stay armed: it will find the new count
    // of 1 and leave the entry alone.
    cache->cacheDict.insert_or_assign(key, std::move(item));
    return 1;
}

ResourcesCache::CacheItem* ResourcesCache::Find(const std::string& key, std::type_index type) {
    ResourcesCache* cache = instance();
    if (!cache) return nullptr;
    auto it = cache->cacheDict.find(key);
    if (it == cache->cacheDict.end()) return nullptr;
    if (it->second.type != type) {
        ZVDebug::LogError("[ResourcesCache] Key [" + key + "] holds a " + it->second.type.name() + ", not a " +
                          type.name());
        return nullptr;
    }
    return &it->second;
}

ResourcesCache::CacheItem* ResourcesCache::Take(const std::string& key, std::type_index type) {
    ResourcesCache* cache = instance();
    if (!cache) return nullptr;
    auto it = cache->cacheDict.find(key);
    if (it == cache->cacheDict.end()) return nullptr;
    it->second.Ref();  // taken before the type is checked, as a user that asked holds it
    return Find(key, type);
}

int ResourcesCache::RemoveCachedObject(const std::string& key) {
    ResourcesCache* cache = instance();
    if (!cache) return 0;
    auto it = cache->cacheDict.find(key);
    if (it == cache->cacheDict.end()) return 0;
    const int count = it->second.Unref();
    if (count < 1) cache->StartClearing(key);
    return count;
}

void ResourcesCache::StartClearing(const std::string& key) {
    // Restarting gives the full wait after the latest release. Released at 0 s, taken at 30 and
    // released at 50, an entry is due at 110; the old timer would have cleared it at 60.
    if (auto running = clearInProgress.find(key); running != clearInProgress.end()) StopRoutine(running->second);
    clearInProgress[key] = Invoke([this, key] { Clear(key); }, CACHE_CLEAR_TIME);
}

void ResourcesCache::Clear(const std::string& key) {
    clearInProgress.erase(key);
    auto it = cacheDict.find(key);
    if (it == cacheDict.end() || it->second.RefCount >= 1) return;
    // Moved out and erased before the unloader runs, so an unloader that calls back into the cache
    // finds no half-dropped entry and cannot invalidate an iterator in use.
    CacheItem item = std::move(it->second);
    cacheDict.erase(it);
    if (item.Unloader) item.Unloader(item.Entity);
}
