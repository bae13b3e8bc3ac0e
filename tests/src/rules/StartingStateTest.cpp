// A new account's state is the same in both hosts, from the models as the game reads them and
// from the documents as the developer server reads them, and it is what a first start holds.

#include <gtest/gtest.h>

#include <string>

#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVTime.h"
#include "src/net/ModelRules.h"
#include "src/rules/CampaignSync.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/rules/StartingState.h"
#include "tests/src/net/NetFixture.h"
#include "tests/src/rules/DocumentDesignFixture.h"

namespace {

TEST(StartingState, IsTheSameInBothHostsAndWhatAFirstStartHolds) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    const ModelRules models;
    const DocumentDesign documents = rulecases::BuiltInDesign([] { return ZVTime::CurrentTimeUTC(); });
    const RuleDesign::StartingHoldings fromModels = models.Starting(), fromDocuments = documents.Starting();
    ASSERT_FALSE(fromModels.heroes.empty());
    ASSERT_EQ(fromDocuments.heroes.size(), fromModels.heroes.size());
    for (size_t i = 0; i < fromModels.heroes.size(); ++i) {
        EXPECT_EQ(fromDocuments.heroes[i].id, fromModels.heroes[i].id);
        EXPECT_EQ(fromDocuments.heroes[i].skills, fromModels.heroes[i].skills) << fromModels.heroes[i].id;
    }
    EXPECT_EQ(fromDocuments.runeSlots, fromModels.runeSlots);
    EXPECT_EQ(fromDocuments.energy, fromModels.energy);
    EXPECT_GT(fromModels.energy, 0) << "the first level's pool";

    const engine::Dictionary start = StartingState(models).SyncData();
    EXPECT_EQ(StartingState(documents).SyncData(), start);
    // The first start's own records: the heroes owned and the campaign's first list open.
    const engine::Dictionary captured = ModelRules::Capture().SyncData();
    // (The first start's default team is the client's own: a state without teams leaves it.)
    const auto ownedHeroes = [](const engine::Dictionary& state) {
        const engine::Dictionary heroes = ZVTool::GetValueOrEmpty<engine::Dictionary>(HeroSyncTags::Hero, &state);
        const engine::Value* owned = heroes.Find(HeroSyncTags::HeroOwnedHeroes);
        return owned ? *owned : engine::Value();
    };
    EXPECT_FALSE(ownedHeroes(captured).IsNull());
    EXPECT_EQ(ownedHeroes(start), ownedHeroes(captured));
    const engine::Value* progression = captured.Find(CampaignSyncTags::CampaignProgression);
    ASSERT_NE(progression, nullptr);
    EXPECT_EQ(*start.Find(CampaignSyncTags::CampaignProgression), *progression);
    const PlayerState state(start);
    EXPECT_EQ(state.PlayerLevel(), 1);
    EXPECT_TRUE(state.Stage(0, 0, 0).unlocked);
    EXPECT_FALSE(state.Stage(0, 0, 1).unlocked);
    EXPECT_EQ(state.Balance(ItemTypeServerTags::SoftCurrency), 0);
}

}  // namespace
