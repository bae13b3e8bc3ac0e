// Without a server the game answers its own calls: what a player changes is kept, what needs
// a server is refused without a restart.

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "src/app/SaveModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/HeroModel.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/PlayerModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"
#include "src/net/OfflineBackend.h"
#include "tests/src/net/NetFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using nettest::NetRun;
using nettest::Replies;

// Puts the hero into the model through Sync, the way a server's data arrives, and returns the
// model's own record. It needs a running game, because the model's instance is used unchecked. All
// four rune flags are set, so the runes do not stand in the way of a rank-up.
HeroData& OwnedHero01(int level, int rank) {
    HeroModel* heroes = HeroModel::instance();
    engine::Dictionary hero{{"hero_id", "Hero01"}, {"level", level},  {"rank", rank},
                            {"stars", 1},          {"rune", engine::List{true, true, true, true}}};
    heroes->Sync(engine::Dictionary{{"hero", engine::Dictionary{{"owned_heroes", engine::List{hero}}}}});
    return *heroes->GetHeroData("Hero01");
}

TEST(OfflineBackend, ARankUpIsConfirmedOnTheNextFrameAndKeptAcrossARestart) {
    // Declared outside the inner block, so that the second run starts from the files the first one
    // left.
    testsupport::TempFolder folder;
    {
        NetRun run(folder);
        HeroData& hero = OwnedHero01(5, 0);
        PlayerModel::instance()->AddGold(1000);
        // Read after the gold is added, so the later check does not depend on what a new player
        // starts with.
        const int gold = PlayerModel::instance()->Gold();
        ASSERT_TRUE(HeroModel::instance()->AddRankServer(hero, 0));
        EXPECT_EQ(hero.rank(), 0) << "the rank waits for the reply";
        // The saves wait while the call is queued, and the reply comes a frame later.
        EXPECT_EQ(ServerAPI::GetQueueCount(), 1u);
        // The time of the last save is compared before and after: it must stand still while the
        // call is queued and move on once the queue is empty.
        auto saved = SaveModel::GetLastSaveTime();
        SaveModel::Save();
        EXPECT_EQ(SaveModel::GetLastSaveTime(), saved) << "a save ran while the call was queued";
        // Made just before the step, so it captures the frame in which the reply arrives.
        testsupport::LogCapture log;
        // This one step must deliver the reply, empty the queue, raise the rank, charge the gold
        // and make the held save.
        run.Engine().Step();
        EXPECT_EQ(ServerAPI::GetQueueCount(), 0u);
        EXPECT_EQ(hero.rank(), 1);
        EXPECT_TRUE(log.Contains("[OfflineBackend] [ServerResponse <- url: /heroes/rank_up/Hero01, data: "
                                 R"({"transaction":{"reward":[],"consumed":[{"amount":1000,"item_type":"soft_currency",)"
                                 R"("model_object":null}]}}, success: True)"))
            << "the rank's gold is charged by the answer";
        EXPECT_EQ(PlayerModel::instance()->Gold(), gold - 1000);
        EXPECT_GT(SaveModel::GetLastSaveTime(), saved) << "the held save was made once the queue emptied";
        // The condition is never true, so all 2400 frames run, which is 40 s at 60 frames a
        // second.
        run.StepUntil([] { return false; }, 40 * 60);  // past the 30 s after which a lost call would restart
        EXPECT_TRUE(SaveModel::CanSave()) << "no restart panel";
        run.Quit();
    }
    // No hero is synced into this run, so rank 1 has to come from the save. The first game has
    // already ended at Quit, before this one is built.
    NetRun again(folder);
    EXPECT_EQ(HeroModel::instance()->GetHeroData("Hero01")->rank(), 1);
}

TEST(OfflineBackend, AnswersFromTheGamesOwnDataAndRefusesWhatNeedsAServerWithoutARestart) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    OwnedHero01(5, 0);
    // Price and amount are set after the game has loaded, so the figures below do not depend on
    // the values it loaded.
    ServerVarsModel::TimeStoneBoostCost = 30;
    ServerVarsModel::TimeStoneBoostAmount = 2;
    PlayerModel& player = *PlayerModel::instance();
    player.AddGold(1000);  // the rank-up's price
    // Enough for one purchase at 30; spending 11 further down leaves 29, one short of the price.
    player.AddDiamonds(40);
    const int stonesBefore = player.TimeStones();
    struct Case {
        const char* name;
        // Takes the callback as a parameter, so that each row is run with a fresh recorder.
        std::function<void(ServerAPI::Callback)> call;
        int errorValue;  // 200: success
    };
    // The rows share one game and run in this order. A refusal decided from the game's own data
    // gives 400, a feature that cannot work alone gives NEEDS_SERVER, and the free time stones
    // have a code of their own.
    const Case cases[] = {
        {"rank-up of an owned hero", [](auto cb) { ServerAPI::RankUpHero("Hero01", 0, cb); }, 200},
        {"rank-up of a hero not owned", [](auto cb) { ServerAPI::RankUpHero("Hero09", 0, cb); }, 400},
        {"time stones at the price", [](auto cb) { ServerAPI::Energy::TimeStoneBoost::BuyTimeStones(cb, 30); }, 200},
        {"free time stones without an ad",
         [](auto cb) { ServerAPI::Energy::FreeTimeStone::CollectFreeTimeStones(cb); }, 1213},
        {"tutorial", [](auto cb) { ServerAPI::CompleteTutorial("Tutorial1", 12, cb); }, 200},
        {"guild", [](auto cb) { ServerAPI::Guild::Join("ABCDEF", "", cb); }, OfflineBackend::NEEDS_SERVER},
        {"chat", [](auto cb) { ServerAPI::Guild::GuildMessaging::GetChatMessages(0, cb); }, OfflineBackend::NEEDS_SERVER},
        {"e-mail login",
         [](auto cb) { ServerAPI::Player::LoginAuth("a@b.example", "code", cb); }, OfflineBackend::NEEDS_SERVER},
        {"team upgrade without a hero", [](auto cb) { ServerAPI::UpgradeTeam(engine::Dictionary{}, cb); }, 400},
    };
    for (const Case& c : cases) {
        Replies replies;
        c.call(replies.Callback());
        // The reply must not come from inside the call itself; the next line allows it three
        // frames.
        EXPECT_TRUE(replies.got.empty()) << c.name << ": answered before the next frame";
        // Has to be an ASSERT, because front() below must not be called on an empty vector.
        ASSERT_TRUE(run.StepUntil([&] { return !replies.got.empty(); }, 3)) << c.name;
        const ServerResponse& reply = replies.got.front();
        EXPECT_EQ(reply.IsSuccess(), c.errorValue == 200) << c.name;
        EXPECT_EQ(reply.ErrorCode().errorVal, c.errorValue) << c.name;
        EXPECT_FALSE(reply.ContainsKey("sync_data")) << c.name;
    }
    // The time stones were paid once, in the answer's transaction, when the boost panel applies it.
    EXPECT_EQ(player.Diamond(), 40);
    // The raw call leaves both balances alone, so the 40 diamonds are still there for the
    // purchases below.
    EXPECT_EQ(player.TimeStones(), stonesBefore);
    EXPECT_TRUE(SaveModel::CanSave()) << "a refusal must not restart the game";

    // The design's price is charged whatever price the request names; short of it, refused.
    auto buy = [&](int named) {
        Replies replies;
        ServerAPI::Energy::TimeStoneBoost::BuyTimeStones(replies.Callback(), named);
        EXPECT_TRUE(run.StepUntil([&] { return !replies.got.empty(); }, 3)) << named;
        // After a time-out the failure is already recorded, and a default response keeps the
        // caller from reading an empty vector. ASSERT macros cannot be used in this lambda, as
        // they need a function returning void.
        return replies.got.empty() ? ServerResponse() : replies.got.front();
    };
    // Below, at and above the price. 500 is more than the 40 diamonds held and is still accepted,
    // so the balance is compared with 30 and not with the named figure.
    for (int named : {1, 30, 500}) {
        // Kept in a named variable, because `transaction` is bound by reference and may refer into
        // it.
        ServerResponse reply = buy(named);
        ASSERT_TRUE(reply.IsSuccess()) << named;
        const auto& transaction = reply.GetValueOrEmpty<engine::Dictionary>("transaction");
        EXPECT_EQ(engine::ToJson(ZVTool::GetValueOrEmpty<engine::List>("consumed", &transaction)),
                  R"([{"amount":30,"item_type":"hard_currency","model_object":null}])")
            << "a request naming " << named;
    }
    // 40 - 11 = 29 holds because none of the three transactions above was applied to the player.
    player.SpendDiamonds(11);
    ASSERT_EQ(player.Diamond(), 29);
    EXPECT_EQ(buy(29).ErrorCode().errorVal, 400) << "29 diamonds do not pay 30";
}

/// Owns the recipe of RuneVitalityUncommon (1000 gold): 2 RuneVitalityCommon, 1 RuneVitalityUncommonMat.
void OwnUncommonRecipe(RuneModel& runes) {
    // Adds the difference to the wanted count: a player with none gets 2, one who still has 2 gets
    // 0. Calling this again after a refused craft therefore leaves the holdings as they were.
    runes.AddRune(2 - runes.GetRuneCount("RuneVitalityCommon"), "RuneVitalityCommon");
    runes.AddRune(1 - runes.GetRuneCount("RuneVitalityUncommonMat"), "RuneVitalityUncommonMat");
}

// Empties the purse before filling it, so the result is exactly `gold` whatever was held before.
void SetGold(int gold) {
    PlayerModel& player = *PlayerModel::instance();
    player.SpendGold(player.Gold());
    player.AddGold(gold);
}

TEST(OfflineBackend, ACraftedRuneGetsAFreshRecordIdAndItsRecipeAndGoldAreSpentInItsTransaction) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    OwnUncommonRecipe(*RuneModel::instance());
    // Exactly the recipe's price, so the craft must also be accepted when nothing would be left
    // over.
    SetGold(1000);
    Replies replies;
    ServerAPI::CraftRune("RuneVitalityUncommon", 0, replies.Callback());
    ASSERT_TRUE(run.StepUntil([&] { return !replies.got.empty(); }, 3));
    ASSERT_TRUE(replies.got[0].IsSuccess());
    const auto& transaction = replies.got[0].GetValueOrEmpty<engine::Dictionary>("transaction");
    const auto& reward = ZVTool::GetValueOrEmpty<engine::List>("reward", &transaction);
    ASSERT_EQ(reward.size(), 1u);
    const auto& item = reward[0].AsDictionary();
    const auto& modelObject = ZVTool::GetValueOrEmpty<engine::Dictionary>("model_object", &item);
    EXPECT_EQ(ZVTool::GetValueOrEmpty<std::string>("rune_id", &modelObject), "RuneVitalityUncommon");
    // 36 characters is the length of a UUID in its usual text form, 32 digits and 4 hyphens. The
    // value is new for each craft, so just its length can be compared.
    EXPECT_EQ(ZVTool::GetValueOrEmpty<std::string>("id", &modelObject).size(), 36u);
    // Compared as text, so the order counts: the gold first, then the ingredients, with the keys
    // inside each entry in this order too.
    EXPECT_EQ(engine::ToJson(ZVTool::GetValueOrEmpty<engine::List>("consumed", &transaction)),
              R"([{"amount":1000,"item_type":"soft_currency","model_object":null},)"
              R"({"amount":2,"item_type":"rune","model_object":{"rune_id":"RuneVitalityCommon"}},)"
              R"({"amount":1,"item_type":"rune","model_object":{"rune_id":"RuneVitalityUncommonMat"}}])");
}

// A rank-up, a skill level and a rune craft: the answer prices each from the design, refuses
// it when the player is short, and charges the design's price whatever the request names, in
// the transaction the model applies once.
TEST(OfflineBackend, PricedUpgradesAreChargedTheDesignsPriceOnceAndRefusedWhenShort) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    PlayerModel& player = *PlayerModel::instance();
    HeroModel& heroes = *HeroModel::instance();
    RuneModel& runes = *RuneModel::instance();
    ScrollModel& scrolls = *ScrollModel::instance();
    // Brings the balance to exactly 50, the figure each accepted round must leave untouched.
    player.AddDiamonds(50 - player.Diamond());
    // Puts the hero back to level 5, rank 0 and skill level 1. The rounds below raise rank and
    // skill, so this has to run again before each of them.
    auto hero01 = [&] {
        engine::Dictionary hero{{"hero_id", "Hero01"}, {"level", 5}, {"rank", 0}, {"stars", 1},
                                {"rune", engine::List{true, true, true, true}},
                                {"skills", engine::List{engine::Dictionary{{"skill_id", "Hero01_Active"}, {"level", 1}}}}};
        heroes.Sync(engine::Dictionary{{"hero", engine::Dictionary{{"owned_heroes", engine::List{hero}}}}});
        return heroes.GetHeroData("Hero01");
    };
    // Looks the hero up on every call instead of keeping a pointer, since `hero01` syncs the hero
    // again between rounds.
    auto activeLevel = [&] { return heroes.GetHeroData("Hero01")->GetHeroSkillDataByServerID("Hero01_Active")->Level(); };
    // One kind of upgrade with two ways to ask for it: `raw` goes straight to the request layer
    // and serves the refusal, while `send` goes through the model, which also applies the answer,
    // and serves the accepted rounds.
    struct Case {
        const char* name;
        int price;                                        // the design's gold
        std::function<void()> ready;                      // the holdings besides the gold
        std::function<void(ServerAPI::Callback)> raw;     // the call as a client would send it
        std::function<bool(int named)> send;              // the model's request, naming `named` diamonds
        std::function<bool()> granted;                    // the upgrade applied, its other costs spent
    };
    const Case cases[] = {
        {"rank-up", 1000, [&] { hero01(); },
         [](auto cb) { ServerAPI::RankUpHero("Hero01", 0, cb); },
         [&](int named) { return heroes.AddRankServer(*heroes.GetHeroData("Hero01"), named); },
         [&] { return heroes.GetHeroData("Hero01")->rank() == 1; }},
        {"skill level", 1000,
         [&] {
             hero01();
             // Tops the scrolls up to 3. The upgrade spends all three, which `granted` checks by
             // expecting 0 afterwards.
             scrolls.AddScroll("SkillScrollCommon", 3 - scrolls.GetScrollAmount("SkillScrollCommon"));
         },
         [](auto cb) { ServerAPI::UpgradeHeroSkill("Hero01", "Hero01_Active", 0, cb); },
         [&](int named) {
             // Hero and skill are fetched at the time of the request, after `ready` has synced
             // them anew.
             HeroData& hero = *heroes.GetHeroData("Hero01");
             return heroes.AddSkillLevelServer(hero, *hero.GetHeroSkillDataByServerID("Hero01_Active"), named);
         },
         [&] { return activeLevel() == 2 && scrolls.GetScrollAmount("SkillScrollCommon") == 0; }},
        {"rune craft", 1000, [&] { OwnUncommonRecipe(runes); },
         [](auto cb) { ServerAPI::CraftRune("RuneVitalityUncommon", 0, cb); },
         [&](int named) { return runes.CraftItem("RuneVitalityUncommon", named); },
         [&] {
             // One rune made, and both ingredients, 2 and 1, gone.
             return runes.GetRuneCount("RuneVitalityUncommon") == 1 && runes.GetRuneCount("RuneVitalityCommon") == 0 &&
                    runes.GetRuneCount("RuneVitalityUncommonMat") == 0;
         }},
    };
    for (const Case& c : cases) {
        // Short of the price by one: refused, nothing charged or granted.
        c.ready();
        // 999 gold against a price of 1000, with all the other costs in hand, so the gold alone
        // can be the reason for the refusal.
        SetGold(c.price - 1);
        Replies refused;
        // The raw call is used so that the refusal comes from the backend's answer and not from a
        // check in the model before sending.
        c.raw(refused.Callback());
        ASSERT_TRUE(run.StepUntil([&] { return !refused.got.empty(); }, 3)) << c.name;
        EXPECT_EQ(refused.got[0].ErrorCode().errorVal, 400) << c.name << " short of the price";
        EXPECT_FALSE(refused.got[0].ContainsKey("transaction")) << c.name;

        // Enough, the request naming 7 diamonds: the design's gold, once, and no diamond.
        for (int named : {0, 7}) {
            // Needed in each round, because the round before has spent the ingredients or raised
            // the hero.
            c.ready();
            // 1005 gold leaves 5 after a single charge, which tells a correct charge from a
            // missing or a repeated one.
            SetGold(c.price + 5);
            ASSERT_TRUE(c.send(named)) << c.name << " naming " << named;
            // `send` is given no callback to wait for, so three frames are run in full for the
            // reply to arrive and be applied.
            run.StepUntil([] { return false; }, 3);
            EXPECT_EQ(player.Gold(), 5) << c.name << " naming " << named;
            EXPECT_EQ(player.Diamond(), 50) << c.name << " naming " << named;
            EXPECT_TRUE(c.granted()) << c.name << " naming " << named;
            // Takes the crafted rune away, so that the count of 1 in `granted` also holds in the
            // second round; `ready` tops up the ingredients but leaves the product. The name is
            // turned into a std::string to compare its text and not the pointers.
            if (c.name == std::string("rune craft")) runes.ConsumeRunes(1, "RuneVitalityUncommon");
        }
    }
}

// Dusting turns the shards of a hero at the top star into shard dust, one for one, in the
// transaction the client applies; a request naming a hero not owned, not at the top star, or
// a count the hero does not hold is refused, and changes nothing.
TEST(OfflineBackend, DustedShardsBecomeShardDustOnlyForAnOwnedHeroAtTheTopStarAndTheShardsItHolds) {
    testsupport::TempFolder folder;
    NetRun run(folder);
    HeroModel& heroes = *HeroModel::instance();
    PlayerModel& player = *PlayerModel::instance();
    HeroData& hero = OwnedHero01(5, 0);
    // Dusting names heroes by uuid, and the dictionary behind OwnedHero01 has none, so it is given
    // here.
    heroes.SetUUID(hero, "uuid-hero01");
    // Adds what is missing to the top star: the hero starts at 1, so this is the maximum less 1.
    heroes.AddStar(hero, ServerVarsModel::HeroMaxStars - hero.stars());
    ASSERT_EQ(hero.stars(), ServerVarsModel::HeroMaxStars);
    // Brings the shards to exactly 12, after the stars are raised, so that nothing done to them by
    // that step matters.
    heroes.AddShards("Hero01", 12 - hero.shards());
    const int dustBefore = player.ShardDust();
    // The body maps a hero's uuid to the number of shards to dust.
    auto dust = [&](engine::Dictionary body) {
        Replies replies;
        ServerAPI::DustHeroShards(body, replies.Callback());
        EXPECT_TRUE(run.StepUntil([&] { return !replies.got.empty(); }, 3));
        return replies.got.empty() ? ServerResponse() : replies.got.front();
    };
    struct Refused {
        const char* name;
        engine::Dictionary body;
    };
    // 13 is one more than the 12 held. The last row names the right count but as a string, which
    // is refused and not converted.
    const Refused refusals[] = {
        {"no hero", engine::Dictionary{}},
        {"an unknown uuid", engine::Dictionary{{"uuid-nobody", 3}}},
        {"no shard", engine::Dictionary{{"uuid-hero01", 0}}},
        {"more than it holds", engine::Dictionary{{"uuid-hero01", 13}}},
        {"a count that is no number", engine::Dictionary{{"uuid-hero01", "12"}}},
    };
    for (const Refused& c : refusals) {
        const ServerResponse reply = dust(c.body);
        EXPECT_EQ(reply.ErrorCode().errorVal, 400) << c.name;
        EXPECT_FALSE(reply.ContainsKey("transaction")) << c.name;
    }

    // Dusting all 12 can succeed only if the refusals above took none of them.
    const ServerResponse reply = dust(engine::Dictionary{{"uuid-hero01", 12}});
    ASSERT_TRUE(reply.IsSuccess());
    const auto& transaction = reply.GetValueOrEmpty<engine::Dictionary>("transaction");
    // Shards and dust appear with the same amount, 12 for 12, and the consumed entry names the
    // hero by id, although the request used the uuid.
    EXPECT_EQ(engine::ToJson(engine::Value(transaction)),
              R"({"reward":[{"amount":12,"item_type":"shard_dust","model_object":null}],)"
              R"("consumed":[{"amount":12,"item_type":"hero_shards","model_object":{"hero_id":"Hero01"}}]})");
    ASSERT_TRUE(reply.Data());
    // The raw call does not apply its answer, so the transaction is handed to the inventory
    // handler here, as the client would do it.
    InventoryResponseHandler::instance()->Process(*reply.Data(), "transaction", false);
    EXPECT_EQ(hero.shards(), 0);
    EXPECT_EQ(player.ShardDust(), dustBefore + 12);

    // Below the top star the shards still serve the next star: refused.
    HeroData& lower = OwnedHero01(5, 0);
    // The new sync's dictionary carries no uuid either, so it is set again; otherwise the request
    // could be refused for an unknown hero.
    heroes.SetUUID(lower, "uuid-hero01");
    heroes.AddShards("Hero01", 5);
    // Confirms what the case rests on. The 5 shards named below are exactly those held, so the
    // star is the remaining reason to refuse.
    EXPECT_LT(lower.stars(), ServerVarsModel::HeroMaxStars);
    EXPECT_EQ(dust(engine::Dictionary{{"uuid-hero01", 5}}).ErrorCode().errorVal, 400);
    EXPECT_EQ(lower.shards(), 5);
}

}  // namespace

#include "engine/storage/CredentialStore.h"
#include "src/net/AccountModel.h"

namespace {

TEST(AccountSave, TheSessionTokenGoesOnlyToTheCredentialStore) {
    testsupport::TempFolder folder;
    nettest::NetRun run(folder);
    // Stands for the reply to a login, with a field for the player, the token and the code that
    // becomes the support code.
    engine::Dictionary login{{"player_id", "player-17"}, {"session_token", "secret-token-42"}, {"code", "abc"}};
    AccountModel::CreateAccount(&login);
    SaveModel::Save();
    const std::string saved = SaveModel::GetSaveString(SaveCategory::ISavableGame);
    // Finding the player's id shows that the account is in the saved text at all, which gives the
    // next check, that the token is absent, its meaning.
    EXPECT_NE(saved.find("player-17"), std::string::npos);
    EXPECT_EQ(saved.find("secret-token-42"), std::string::npos);
    EXPECT_EQ(engine::CredentialStore::Default().Get("SessionToken"), "secret-token-42");

    // Loading the saved account takes the token back from the store.
    SaveDict<ISavableGame> section;
    // The section is filled while the account is complete, before the token in memory is replaced.
    AccountModel::instance()->Save(section);
    // Replaces the token in memory, so that the one found after Load cannot be left over from the
    // login.
    AccountModel::UpdateSessionToken("");
    AccountModel::instance()->Load(section);
    EXPECT_EQ(AccountModel::CurrentUser()->SessionToken, "secret-token-42");
    EXPECT_EQ(AccountModel::CurrentUser()->SupportCode, "abc");
}

}  // namespace
