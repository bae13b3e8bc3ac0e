// The game's state lasts one engine's run at most: an engine made after another in the same
// process (a test after a test, a program that starts a second engine) meets none of it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/app/Engine.h"
#include "src/foundation/GameModel.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/InstanceManager.h"
#include "src/net/ServerSettings.h"
#include "tests/support/LogCapture.h"

namespace {

struct Leftover {
    const char* state;
    std::function<void()> leaveInFirstRun;   // runs while the first engine lives
    std::function<void()> expectFreshInNext;  // runs in the engine made after it
};

TEST(RunLifetime, ANewEngineMeetsNoneOfTheLastRunsGameState) {
    testsupport::LogCapture log;
    const Leftover cases[] = {
        {"the server's address",
         [] { ASSERT_EQ(ServerSettings::Use("https://example.org"), ""); },
         [] {
             EXPECT_FALSE(ServerSettings::IsConfigured());
             EXPECT_EQ(ServerSettings::Root(), "");
         }},
        {"the language",
         [] { LocalizationModel::currentLanguage() = Language::German; },
         [] { EXPECT_EQ(LocalizationModel::currentLanguage(), Language::English); }},
        {"a singleton the last run made and never reset",
         [] { GameModel::instance()->savedAppVersion = "0.9.0"; },
         [] {
             ASSERT_NE(GameModel::instance(), nullptr);
             EXPECT_EQ(GameModel::instance()->savedAppVersion, "") << "the last run's instance came back";
         }},
    };
    for (const Leftover& leftover : cases) {
        SCOPED_TRACE(leftover.state);
        {
            engine::Engine first;
            leftover.leaveInFirstRun();
        }
        engine::Engine next;
        leftover.expectFreshInNext();
    }
}

TEST(RunLifetime, EveryRegistryGenerationIsNewInTheProcessSoNoSlotOfAnEarlierRunMatches) {
    uint64_t first = 0;
    {
        engine::Engine engine;
        first = InstanceManager::Generation();
        InstanceManager::Reset();
        EXPECT_NE(InstanceManager::Generation(), first) << "a reset starts a new generation";
        first = InstanceManager::Generation();
    }
    engine::Engine next;
    EXPECT_NE(InstanceManager::Generation(), first) << "a new engine's registry starts a generation of its own";
}

}  // namespace
