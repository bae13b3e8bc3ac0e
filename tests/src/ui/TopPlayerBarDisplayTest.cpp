/*
 * Checks what the top player bar shows, in two halves. The fixture tests work on a live bar that
 * holds a base display and a stack of pushed ones: the last pushed set still present shows, and
 * the base shows when none is left. Each push returns an id that its owner later removes it by,
 * either on the bar itself or through the HUD. The plain tests look at the option sets alone and
 * compare whole objects, so an unexpected flag fails them too.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "src/app/GameController.h"
#include "src/battle/presentation/HUD.h"
#include "src/foundation/InstanceManager.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/ui/TopPlayerBarScript.h"
#include "src/battle/controller/BattleToolkitHooks.h"
#include "tests/support/LogCapture.h"

namespace {

using Options = TopPlayerBarDisplayOptions;

const Options kGoldOnly({.gold = true});
const Options kKeysOnly({.chestKeys = {"keyBronze"}});

class TopBarDisplayStack : public ::testing::Test {
protected:
    // The HUD's slot for the bar is reached through the hook the start-up installs.
    TopBarDisplayStack() { RegisterBattleToolkitHooks(); }

    engine::Engine engine;
    // Members are initialised in the order declared, so the engine is running when this object is
    // created. Keep the bar below it.
    TopPlayerBarScript* bar = engine::GameObject::Create("TopPlayerBar")->AddComponent<TopPlayerBarScript>();

    void TearDown() override { InstanceManager::Reset(); }
};

TEST_F(TopBarDisplayStack, TheBaseShowsUntilSomethingIsPushed) {
    EXPECT_EQ(bar->CurrentDisplay(), Options::DefaultDisplay());
    // With nothing pushed, a new base shows at once.
    bar->SetBaseTopBarDisplayOption(Options::HeroDisplay());
    EXPECT_EQ(bar->CurrentDisplay(), Options::HeroDisplay());
}

TEST_F(TopBarDisplayStack, RemovingShowsTheLastPushedSetStillThereThenTheBase) {
    bar->SetBaseTopBarDisplayOption(Options::HeroDisplay());
    const int a = bar->AddTopBarDisplayOption(kGoldOnly);
    EXPECT_EQ(bar->CurrentDisplay(), kGoldOnly);
    const int b = bar->AddTopBarDisplayOption(kKeysOnly);
    EXPECT_EQ(bar->CurrentDisplay(), kKeysOnly);
    // Sets can be removed in any order, so a panel that closes late or early only takes away its
    // own.
    bar->RemoveTopBarDisplayOption(a);
    EXPECT_EQ(bar->CurrentDisplay(), kKeysOnly) << "removing a set below the top leaves the top showing";
    bar->RemoveTopBarDisplayOption(b);
    EXPECT_EQ(bar->CurrentDisplay(), Options::HeroDisplay());
}

TEST_F(TopBarDisplayStack, IdsStartAtOneAndAreNotReused) {
    const int first = bar->AddTopBarDisplayOption(kGoldOnly);
    bar->RemoveTopBarDisplayOption(first);
    // Ids keep counting after a removal. If 1 were handed out again, an owner removing its old id
    // a second time would take away another panel's set.
    const int second = bar->AddTopBarDisplayOption(kGoldOnly);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(TopBarDisplayStack, RemovingAnUnknownIdReappliesTheTopAndRemovesNothing) {
    const int a = bar->AddTopBarDisplayOption(kGoldOnly);
    const int b = bar->AddTopBarDisplayOption(kKeysOnly);
    // Changes what is showing without touching the stack. The removal below matches no id, yet it
    // applies the top again, which brings the keys back.
    bar->SwitchTopPlayerBarDisplay(Options::NoDisplay());  // something else showing meanwhile
    bar->RemoveTopBarDisplayOption(b + 100);
    EXPECT_EQ(bar->CurrentDisplay(), kKeysOnly);
    bar->RemoveTopBarDisplayOption(b);
    // This id is already gone, so the gold set beneath must stay on the stack.
    bar->RemoveTopBarDisplayOption(b);
    EXPECT_EQ(bar->CurrentDisplay(), kGoldOnly) << "a second removal of the same id leaves the rest";
    bar->RemoveTopBarDisplayOption(a);
    EXPECT_EQ(bar->CurrentDisplay(), Options::DefaultDisplay());
}

TEST_F(TopBarDisplayStack, ANewBaseWaitsBehindAPushedSet) {
    const int pushed = bar->AddTopBarDisplayOption(Options::NoDisplay());
    // The new base is stored but not shown while a set is pushed, and it appears once that set is
    // removed.
    bar->SetBaseTopBarDisplayOption(Options::EventTabDisplay());
    EXPECT_EQ(bar->CurrentDisplay(), Options::NoDisplay());
    bar->RemoveTopBarDisplayOption(pushed);
    EXPECT_EQ(bar->CurrentDisplay(), Options::EventTabDisplay());
}

TEST_F(TopBarDisplayStack, PanelsReachTheBarThroughTheHUD) {
    // The static call answers kNoDisplayOptionId when it finds no bar, so a panel can open without
    // a HUD and need not check first.
    EXPECT_EQ(TopPlayerBarScript::AddHUDDisplayOption(kGoldOnly), TopPlayerBarScript::kNoDisplayOptionId)
        << "no HUD, no bar: nothing to push onto";
    TopPlayerBarScript::RemoveHUDDisplayOption(1);  // and nothing breaks

    HUD* hud = engine::GameObject::Create("HUD")->AddComponent<HUD>();
    // The static calls find the HUD through its registered instance. At this point it exists but
    // has no bar assigned, which must give the same answer as having no HUD.
    InstanceManager::RegisterInstance(hud);
    EXPECT_EQ(TopPlayerBarScript::AddHUDDisplayOption(kGoldOnly), TopPlayerBarScript::kNoDisplayOptionId)
        << "a HUD without the menu chrome";

    hud->topPlayerBar = bar;
    const int id = TopPlayerBarScript::AddHUDDisplayOption(kGoldOnly);
    EXPECT_EQ(bar->CurrentDisplay(), kGoldOnly);
    // The flag is global, so it is put back before the check below; left on, it would also stop
    // the real removal that follows.
    GameController::isGameQuitting() = true;
    TopPlayerBarScript::RemoveHUDDisplayOption(id);
    GameController::isGameQuitting() = false;
    EXPECT_EQ(bar->CurrentDisplay(), kGoldOnly) << "a quitting game pops nothing";
    TopPlayerBarScript::RemoveHUDDisplayOption(id);
    EXPECT_EQ(bar->CurrentDisplay(), Options::DefaultDisplay());
}

TEST(TopBarDisplayOptions, CurrencyFlagsFollowTheBuildSwitches) {
    // All the flags are asked for and only some survive: a switch that is off overrides the
    // caller's true.
    const Options everything({.player = true, .legendaryHeroEventEnergy = true, .holidayEventEnergy = true,
                              .energy = true, .gold = true, .diamond = true, .timeStones = true,
                              .guildTokens = true, .dungeonTokens = true, .tournamentTokens = true,
                              .gauntletTokens = true, .energyTokens = true, .towerAttemptTokens = true,
                              .tournamentAttemptTokens = true, .shardDust = true, .chestKeys = {"keyGold"}});
    Options expected;
    expected.Player = true;
    expected.Gold = true;
    expected.ChestKeys = {"keyGold"};
    EXPECT_EQ(everything, expected) << "only the player slot, gold and chest keys are switched on in this build";
    // A switch that is on only allows the slot. Gold was not asked for here, so it stays off.
    EXPECT_FALSE(Options({.player = true}).Gold) << "gold follows the caller's value";
}

TEST(TopBarDisplayOptions, ACurrencyListSetsItsSlotsAndSkipsThoseWithout) {
    testsupport::LogCapture log;
    // The three currencies take three paths: CampaignToken has no slot and is logged, SoftCurrency
    // sets Gold, and HardCurrency has a slot that is switched off. The leading false leaves the
    // player slot out.
    const Options fromList(false, {Currency::CampaignToken, Currency::SoftCurrency, Currency::HardCurrency});
    Options expected;
    expected.Gold = true;
    EXPECT_EQ(fromList, expected) << "diamonds are switched off in this build";
    EXPECT_TRUE(log.Contains("Got invalid currency CampaignToken for top player bar script"));
    EXPECT_TRUE(Options(true, {}).Player);
}

TEST(TopBarDisplayOptions, PresetsShowThePlayerAndGoldAsTheirTableSays) {
    struct Case {
        const char* name;
        const Options& preset;
        bool player, gold;
    };
    const Case cases[] = {
        {"DefaultDisplay", Options::DefaultDisplay(), true, false},
        {"HeroDisplay", Options::HeroDisplay(), true, true},
        {"NoDisplay", Options::NoDisplay(), false, false},
        {"GuildTabDisplay", Options::GuildTabDisplay(), true, false},
        {"EventTabDisplay", Options::EventTabDisplay(), true, true},
        {"DungeonTabDisplay", Options::DungeonTabDisplay(), true, false},
        {"CurrencyDisplay", Options::CurrencyDisplay(), true, true},
        {"GauntletTabDisplay", Options::GauntletTabDisplay(), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from an empty set, so a preset that shows anything beyond these two columns, a
        // chest key for example, fails the comparison.
        Options expected;
        expected.Player = c.player;
        expected.Gold = c.gold;
        EXPECT_EQ(c.preset, expected);
    }
}

}  // namespace
