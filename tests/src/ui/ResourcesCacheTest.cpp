/*
 * Exercises the use counts and the delayed unloading of ResourcesCache on a virtual clock. Storing
 * or fetching an entry adds a user and RemoveCachedObject takes one away; at zero users a clearing
 * falls due a minute later, and it unloads the entry only if nobody holds it by then. The
 * fixture's unloader records the path of each sheet it receives, so a test can run the clock past
 * a deadline and see what went. The cache is a singleton, reset after each test.
 */
#include "src/ui/ResourcesCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "src/foundation/InstanceManager.h"
#include "tests/support/LogCapture.h"

namespace {

// A loaded resource: what the users share and the unloader receives.
struct Sheet {
    std::string path;
};

// The engine on its virtual clock (60 frames a second) and a record of the unloads.
class Cache : public testing::Test {
protected:
    // The destructor body runs before the members are destroyed, so the engine and the `unloaded`
    // list that the unloaders write to still exist while the cache goes.
    ~Cache() override { InstanceManager::Reset(); }

    /// Stores a new sheet under `key` whose unloads are recorded.
    int Load(const std::string& key) {
        // Returns the number of users after storing. The one who stores counts as the first, so a
        // new key gives 1.
        return ResourcesCache::CacheObject<Sheet>(key, std::make_shared<Sheet>(Sheet{key}),
                                                  [this](Sheet& sheet) { unloaded.push_back(sheet.path); });
    }
    // The cast truncates, so 0.5 is added to round to the nearest frame: 59.5 seconds give 3570
    // frames.
    void RunSeconds(double seconds) { engine.RunFrames(int64_t(seconds * 60 + 0.5)); }

    engine::Engine engine;
    testsupport::LogCapture log;
    std::vector<std::string> unloaded;
};

TEST_F(Cache, TwoUsersShareAnEntryThatIsUnloadedOnceAMinuteAfterTheLastLetGo) {
    ASSERT_EQ(Load("Anim/Hero01"), 1);
    std::shared_ptr<Sheet> second;
    ASSERT_TRUE(ResourcesCache::TryGetCachedObject("Anim/Hero01", second));
    EXPECT_EQ(second->path, "Anim/Hero01");
    // The store and the fetch made two users, so the removals return 1 and then 0. The minute
    // starts at the second.
    EXPECT_EQ(ResourcesCache::RemoveCachedObject("Anim/Hero01"), 1);
    EXPECT_EQ(ResourcesCache::RemoveCachedObject("Anim/Hero01"), 0);

    RunSeconds(59.5);
    EXPECT_TRUE(unloaded.empty()) << "kept for a minute";
    std::shared_ptr<Sheet> probe;
    // Brings the clock to 60.5 seconds after the last removal. The cache is not asked before this,
    // since a successful fetch would add a user and keep the entry.
    RunSeconds(1);
    EXPECT_EQ(unloaded, std::vector<std::string>{"Anim/Hero01"});
    EXPECT_FALSE(ResourcesCache::TryGetCachedObject("Anim/Hero01", probe)) << "dropped";
    EXPECT_EQ(probe, nullptr);
    RunSeconds(120);
    EXPECT_EQ(unloaded.size(), 1u) << "unloaded once";
}

TEST_F(Cache, AnEntryTakenAgainBeforeItsClearingStays) {
    Load("Anim/Hero02");
    ResourcesCache::RemoveCachedObject("Anim/Hero02");
    RunSeconds(30);
    std::shared_ptr<Sheet> again;
    // Taken again at 30 seconds, so the clearing due at 60 must find a user and leave the entry.
    // The run below passes that point and ends at 90.
    ASSERT_TRUE(ResourcesCache::TryGetCachedObject("Anim/Hero02", again));
    RunSeconds(60);
    EXPECT_TRUE(unloaded.empty());

    // Let go again: a new minute starts from there, replacing the first clearing.
    RunSeconds(10);
    // Let go at 100 seconds, so the entry is due at 160. The two checks that follow stand at 159
    // and 161.
    EXPECT_EQ(ResourcesCache::RemoveCachedObject("Anim/Hero02"), 0);
    RunSeconds(59);
    EXPECT_TRUE(unloaded.empty());
    RunSeconds(2);
    EXPECT_EQ(unloaded, std::vector<std::string>{"Anim/Hero02"});
}

TEST_F(Cache, AKeyInUseKeepsItsEntryAndAKeyNeverStoredStartsNothing) {
    Load("Anim/Hero03");
    std::shared_ptr<Sheet> user;
    ResourcesCache::TryGetCachedObject("Anim/Hero03", user);
    // Storing under a key in use adds the caller as a user of the existing entry, hence 2, and the
    // object passed in is dropped.
    EXPECT_EQ(ResourcesCache::CacheObject<Sheet>("Anim/Hero03", std::make_shared<Sheet>(Sheet{"other"})), 2);
    EXPECT_TRUE(log.Contains("Key [Anim/Hero03] already exists in cache"));
    std::shared_ptr<Sheet> third;
    ResourcesCache::TryGetCachedObject("Anim/Hero03", third);
    EXPECT_EQ(third->path, "Anim/Hero03") << "the new object is not stored";

    // An unknown key returns 0, the same value as a last removal, so the result does not tell the
    // two apart.
    EXPECT_EQ(ResourcesCache::RemoveCachedObject("Anim/Never"), 0);
    RunSeconds(61);
    EXPECT_TRUE(unloaded.empty());
}

TEST_F(Cache, AnEntryWithoutUsersIsReplacedWithoutAnUnload) {
    Load("Anim/Hero04");
    ResourcesCache::RemoveCachedObject("Anim/Hero04");
    // With no users left the old entry gives way to the new one, which starts at 1. The clearing
    // begun by the removal above is still ahead and must not take the new entry.
    EXPECT_EQ(ResourcesCache::CacheObject<Sheet>("Anim/Hero04", std::make_shared<Sheet>(Sheet{"reloaded"})), 1);
    RunSeconds(61);
    EXPECT_TRUE(unloaded.empty()) << "neither the replaced entry nor the new one, which has a user";
    std::shared_ptr<Sheet> user;
    ASSERT_TRUE(ResourcesCache::TryGetCachedObject("Anim/Hero04", user));
    EXPECT_EQ(user->path, "reloaded");
}

TEST_F(Cache, RemovingMoreThanTakenStopsAtNoUserAndStillClearsTheEntry) {
    Load("Anim/Hero05");
    EXPECT_EQ(ResourcesCache::RemoveCachedObject("Anim/Hero05"), 0);
    // The count stops at zero, and these repeated removals do not keep the entry from being
    // cleared.
    EXPECT_EQ(ResourcesCache::RemoveCachedObject("Anim/Hero05"), 0);
    EXPECT_EQ(ResourcesCache::RemoveCachedObject("Anim/Hero05"), 0);
    RunSeconds(61);
    EXPECT_EQ(unloaded, std::vector<std::string>{"Anim/Hero05"});
}

TEST_F(Cache, AUserAfterExtraRemovalsKeepsTheEntry) {
    Load("Anim/Hero07");
    ResourcesCache::RemoveCachedObject("Anim/Hero07");
    ResourcesCache::RemoveCachedObject("Anim/Hero07");
    std::shared_ptr<Sheet> user;
    // If the extra removal had taken the count to -1, this fetch would only bring it back to 0 and
    // the clearing would unload an entry in use.
    ASSERT_TRUE(ResourcesCache::TryGetCachedObject("Anim/Hero07", user));
    RunSeconds(61);
    EXPECT_TRUE(unloaded.empty()) << "the user who took it holds it";
}

TEST_F(Cache, AnotherTypeIsRefusedAndANewUnloaderServes) {
    Load("Anim/Hero06");
    std::shared_ptr<std::string> wrong;
    EXPECT_FALSE(ResourcesCache::TryGetCachedObject("Anim/Hero06", wrong));
    EXPECT_EQ(wrong, nullptr);
    EXPECT_EQ(log.OfLevel(engine::LogLevel::Error).size(), 1u);
    // The load and the refused fetch each added a user, so one removal leaves 1. A caller who is
    // refused for the type still has a removal to make.
    EXPECT_EQ(ResourcesCache::RemoveCachedObject("Anim/Hero06"), 1) << "the refused ask kept its reference";

    std::vector<std::string> second;
    // Replaces the unloader given at loading, so the sheet goes to `second` and `unloaded` stays
    // empty. Setting one for an absent key stores nothing to be called.
    ResourcesCache::SetUnloader<Sheet>("Anim/Hero06", [&](Sheet& sheet) { second.push_back(sheet.path); });
    ResourcesCache::SetUnloader<Sheet>("Anim/Absent", [&](Sheet&) { ADD_FAILURE() << "no such entry"; });
    ResourcesCache::RemoveCachedObject("Anim/Hero06");
    RunSeconds(61);
    EXPECT_TRUE(unloaded.empty());
    EXPECT_EQ(second, std::vector<std::string>{"Anim/Hero06"});
}

TEST_F(Cache, NothingIsClearedOnceTheCacheIsGone) {
    Load("Anim/Hero07");
    ResourcesCache::RemoveCachedObject("Anim/Hero07");
    // The cache is destroyed with a clearing still pending, and running past its due time must
    // call no unloader.
    InstanceManager::DestroyAllInstance();
    RunSeconds(61);
    EXPECT_TRUE(unloaded.empty());
}

}  // namespace
