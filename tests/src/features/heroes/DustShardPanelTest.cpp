// The shard dust panel through the real game headless: its button tapped where it is drawn,
// the request answered by the offline backend (which needs a server for it) or by a loopback
// server standing in for the game server.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/foundation/InputBlocker.h"
#include "src/net/ServerSettings.h"
#include "src/ui/AlertPanelScript.h"
#include "src/features/heroes/DustShardPanel.h"
#include "src/features/heroes/HeroShardVisuals.h"
#include "tests/src/features/heroes/HeroPanelFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

// SetUp gives an owned hero a known shard count, and the tests open the dust panel on that hero
// through Open. Where the button is tapped, the outcome is read from the open panels, the screen
// blocker, the hero's shards and the player's dust. A reply takes an unknown number of frames, so
// the tests that wait for one go through StepUntil before they look.
constexpr int kShards = 7;

class DustShardPanelTest : public herotest::HeroPanels {
protected:
    void SetUp() override {
        HeroPanels::SetUp();
        // Points into the fixture's roster, so the panel, the reply and the checks all work on
        // this one hero.
        hero = &OwnedHero();
        hero->SetShards(kShards);
    }
    ~DustShardPanelTest() override { ServerSettings::Use(""); }

    DustShardPanel* Open() {
        DustShardPanel* panel = ::HeroPanels::CreateDustShardPanel(*hero);
        // A fatal ASSERT cannot stand in a function that returns a value, so a null panel is
        // recorded as a failure here and still returned.
        EXPECT_NE(panel, nullptr);
        Frames(20);  // past the opening animation
        return panel;
    }
    /// Steps frames until `done`, within ten seconds of real time (the server answers from its
    /// own thread).
    template <class Done>
    bool StepUntil(Done done) {
        // The condition is asked before the clock, so one that already holds steps no frame. The
        // steady clock keeps the limit independent of changes to the system time.
        for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             !done() && std::chrono::steady_clock::now() < deadline;)
            Frames(1);
        // Asked once more, so a condition met by the very last frame counts even though the
        // deadline has passed.
        return done();
    }
    // Gives the first alert among the open panels, or null when there is none, which lets it serve
    // as a wait condition too.
    static AlertPanelScript* OpenAlert() {
        for (PanelScript* panel : Panels().GetAllPanels(true))
            if (auto* alert = dynamic_cast<AlertPanelScript*>(panel)) return alert;
        return nullptr;
    }

    HeroData* hero = nullptr;
};

TEST_F(DustShardPanelTest, ItShowsTheShardsAndDustOneForOne) {
    DustShardPanel* panel = Open();
    EXPECT_EQ(Text(panel->heroShardAmountText), std::to_string(kShards));
    EXPECT_EQ(Text(panel->shardDustAmountText), std::to_string(kShards));
    EXPECT_TRUE(panel->dustShardButton->interactable);
    EXPECT_EQ(panel->dustShardButtonSprite->SpriteName(), "buttonOrange");
    EXPECT_EQ(panel->heroShardSprite->heroImage->SpriteName(), hero->IconID());
    ExpectReadable();
}

TEST_F(DustShardPanelTest, AHeroWithoutShardsCannotSendARequest) {
    hero->SetShards(0);
    DustShardPanel* panel = Open();
    EXPECT_FALSE(panel->dustShardButton->interactable);
    EXPECT_EQ(panel->dustShardButtonSprite->SpriteName(), "buttonDisabled");
    // The button is tapped although it is disabled: one panel still open and no blocker afterwards
    // show that the tap started nothing.
    TapButton(*panel, "DustShardButton");
    Frames(3);
    EXPECT_EQ(Panels().GetAllPanels(true).size(), 1u) << "the panel stays";
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
}

TEST_F(DustShardPanelTest, ARefusedRequestShowsTheErrorPanelAndChangesNothing) {
    // Read before the request, as the balance to compare with once the refusal has arrived.
    const int dust = Player().ShardDust();
    DustShardPanel* panel = Open();
    TapButton(*panel, "DustShardButton");
    // The panel is gone before the reply; the blocker stays until it.
    EXPECT_TRUE(ScreenBlocker::IsBlockerActive() || OpenAlert()) << "blocked while the request runs";
    // Fatal on a timeout, because the next line reads the alert's title through the pointer.
    ASSERT_TRUE(StepUntil([] { return OpenAlert() != nullptr; })) << "the player is told";
    EXPECT_EQ(Text(OpenAlert()->title), "Error");
    // The one panel counted is the alert itself; a dust panel still open would make it two.
    EXPECT_EQ(Panels().GetAllPanels(true).size(), 1u) << "the dust panel closed at once";
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
    EXPECT_EQ(hero->shards(), kShards);
    EXPECT_EQ(Player().ShardDust(), dust);
}

TEST_F(DustShardPanelTest, TheServersTransactionTakesTheShardsAndGrantsTheDust) {
    testsupport::LoopbackHttpServer server;
    // The raw string stops just after an opening quote, the hero's id fills the value, and the
    // next piece closes the quote and both braces.
    const std::string consumed = R"({"item_type": "hero_shards", "amount": 7, "model_object": {"hero_id": ")" +
                                 hero->id() + R"("}})";
    // The amounts are literal text, so the sevens here, in the consumed item and in the expected
    // request body have to change together with kShards.
    server.Reply(200, R"({"transaction": {"reward": [{"item_type": "shard_dust", "amount": 7, "model_object": null}],)"
                      R"( "consumed": [)" + consumed + "]}}");
    // Set before the button is tapped, since the request body names the hero by this uuid.
    heroes->SetUUID(*hero, "srv-hero-1");
    ASSERT_EQ(ServerSettings::Use(server.Root()), "");
    const int dust = Player().ShardDust();

    DustShardPanel* panel = Open();
    TapButton(*panel, "DustShardButton");
    // Waits for both signs, so the checks below run neither while the request still blocks the
    // screen nor before the shards are taken.
    EXPECT_TRUE(StepUntil([&] { return !ScreenBlocker::IsBlockerActive() && hero->shards() == 0; }));
    // Filtering by path keeps other requests the game may send to this server out of the count.
    std::vector<testsupport::LoopbackHttpServer::Seen> dusts;
    for (const auto& request : server.Requests())
        if (request.path.ends_with("/heroes/dust_shards")) dusts.push_back(request);
    ASSERT_EQ(dusts.size(), 1u);
    EXPECT_EQ(dusts[0].method, "POST");
    EXPECT_EQ(dusts[0].body, R"({"srv-hero-1":7})") << "one member, keyed by the hero's uuid, with every shard";
    EXPECT_EQ(hero->shards(), 0);
    EXPECT_EQ(Player().ShardDust(), dust + kShards);
    EXPECT_EQ(OpenAlert(), nullptr);
    // The reward screen shows the dust granted, and only that.
    std::vector<PanelScript*> open = Panels().GetAllPanels(true);
    ASSERT_EQ(open.size(), 1u);
    auto* rewards = dynamic_cast<MainQuestRewardPanelScript*>(open.front());
    ASSERT_NE(rewards, nullptr);
    std::vector<std::pair<ItemType, int>> shown;
    // Reduced to type and amount and compared as a whole list, so an additional item, such as the
    // consumed shards, would fail the test.
    for (const Item& item : rewards->AllItems()) shown.emplace_back(item.itemType, item.amount);
    EXPECT_EQ(shown, (std::vector<std::pair<ItemType, int>>{{ItemType::ShardDust, kShards}}));
}

}  // namespace
