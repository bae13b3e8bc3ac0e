// The hero tab in a real start, driven by taps: the grid's groups and separator, the sort
// button's cycle and its memory, refreshes deferred while the tab is hidden, a locked hero
// whose shards suffice at the head, and a tap on a card opening the hero's panel.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

#include "src/model/PlayerModel.h"
#include "src/ui/OptionsController.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/features/heroes/HeroCardAnimationScript.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroMenu.h"
#include "src/features/heroes/HeroUnlockedScreen.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"
#include "tests/support/ScreenshotFolder.h"

namespace {

// The menu keeps a sorted list of hero ids and, from the first time its tab shows, a card for
// each, parented under the unlocked or the locked group. Model changes reach it through refreshes
// that run with the frames and wait while the tab is hidden, so most tests open the tab, change
// the model and run frames before looking. Taps on cards lead either to the hero's panel or, for a
// hero ready to unlock, through the model's request to an unlock card and then a reveal screen.
class HeroMenuTest : public testsupport::HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        menu = HeroMenu::OfTabMenu();
        // A fatal failure in `SetUp` keeps the test body from running, so tests can use `menu`
        // without checking it again.
        ASSERT_NE(menu, nullptr) << "the hero page holds the hero menu";
    }

    void ShowHeroTab() {
        Tap(*TabMenu::instance()->Button(Tab::Hero)->button);
        Frames(30);  // the page slides in
    }
    bool InGroup(const HeroListItem& card, const engine::GameObject* group) const {
        // Groups are told apart by direct parent, so a card changes group by being reparented.
        return card.transform().Parent() == &group->transform();
    }
    HeroData* FirstLockedHero() {
        for (HeroData* hero : heroes->GetAllHeroes())
            if (!hero->IsUnlocked()) return hero;
        // Null means the model has no locked hero left, which callers assert against before going
        // on.
        return nullptr;
    }

    // This belongs to the run begun in `SetUp`. Tests that call `Start()` again ask `OfTabMenu()`
    // for the new menu instead.
    HeroMenu* menu = nullptr;
};

TEST_F(HeroMenuTest, OwnedHeroesStandAboveTheLockedSeparatorAndTheLockedOnesBelow) {
    ShowHeroTab();
    ASSERT_EQ(menu->SortedHeroIds().size(), heroes->GetAllHeroes().size());
    for (HeroData* hero : heroes->GetAllHeroes()) {
        const HeroListItem* card = menu->GetHeroListItem(hero);
        ASSERT_NE(card, nullptr) << hero->id();
        EXPECT_TRUE(InGroup(*card, hero->IsUnlocked() ? menu->unlockedHeroGroup.Get() : menu->lockedHeroGroup.Get()))
            << hero->id();
    }
    EXPECT_TRUE(menu->separatorGO->ActiveSelf());
    EXPECT_EQ(menu->separatorText->text(), "Locked");
    // The list's size is one past its last index, and it gives null instead of reading out of
    // range.
    EXPECT_EQ(menu->GetHeroListItem(int(menu->SortedHeroIds().size())), nullptr);
    const std::vector<HeroData*> sorted = menu->SortedHeroes();
    // The position is a fraction from 0 to 1. A null hero also gives 0, so the result alone does
    // not tell it from the first hero.
    EXPECT_FLOAT_EQ(menu->GetHeroIndexPercentage(sorted.front()), 0);
    EXPECT_FLOAT_EQ(menu->GetHeroIndexPercentage(sorted.back()), 1);
    EXPECT_FLOAT_EQ(menu->GetHeroIndexPercentage(nullptr), 0);

    // The grid is drawn in the generated art: no card shows a placeholder.
    for (const engine::SpriteRenderer* sprite : menu->gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        EXPECT_TRUE(engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(sprite->Collection(), sprite->SpriteName())))
            << sprite->Collection() << "/" << sprite->SpriteName() << " on " << sprite->gameObject().Name();
    // The picture is taken before the heroes below are unlocked, while both groups and the
    // separator are still on screen.
    auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath("hero-tab.png"));
    EXPECT_TRUE(saved.Ok()) << saved.Error();

    // The stars missing up to the unlock star are added straight in the model, without shards or
    // gold: a hero at 0 that unlocks at 3 gets 3.
    for (HeroData* hero : heroes->GetAllHeroes()) heroes->AddStar(*hero, hero->GetUnlockStar() - hero->stars());
    Frames(1);
    EXPECT_FALSE(menu->separatorGO->ActiveSelf()) << "no locked hero, no separator";
}

// The start shows the map: the grid's cards wait for the hero tab, in the order of the start.
TEST_F(HeroMenuTest, TheCardsAreMadeWhenTheTabFirstShowsInTheOrderOfTheStart) {
    // The order exists before the cards do, because the ids are sorted from the model.
    const std::vector<std::string> order = menu->SortedHeroIds();
    ASSERT_EQ(order.size(), heroes->GetAllHeroes().size());
    // `true` includes inactive objects, so an empty result means the cards do not exist yet and
    // are not merely hidden.
    EXPECT_TRUE(menu->gameObject().GetComponentsInChildren<HeroListItem>(true).empty());
    ShowHeroTab();
    EXPECT_EQ(menu->SortedHeroIds(), order);
    EXPECT_EQ(menu->gameObject().GetComponentsInChildren<HeroListItem>(true).size(), order.size());
    EXPECT_EQ(menu->GetHeroListItem(0)->HeroID(), order.front());
}

TEST_F(HeroMenuTest, TheSortButtonStepsThroughEverySortAndBackAndRemembersIt) {
    ShowHeroTab();
    engine::GameObject& root = menu->gameObject();
    ASSERT_EQ(menu->CurrentSortingType(), HeroSortingType::Rarity) << "the first run sorts by rarity";
    // Eight taps go once round, from Rarity back to Rarity. Stamina is not among the stops.
    const std::vector<HeroSortingType> expected = {
        HeroSortingType::Star,   HeroSortingType::PowerLevel, HeroSortingType::Damage, HeroSortingType::HP,
        HeroSortingType::Name,   HeroSortingType::Shards,     HeroSortingType::Level,  HeroSortingType::Rarity};
    for (HeroSortingType next : expected) {
        Tap(ButtonNamed(root, "SortButton"));
        EXPECT_EQ(menu->CurrentSortingType(), next);
        EXPECT_EQ(menu->sortButtonText->cachedText, "SORTING_TYPE_" + ZVTool::GetEnumString(next));
        // The choice is saved on each tap, without waiting for the tab to close.
        EXPECT_EQ(OptionsController::instance()->GetLastHeroSortingType(HeroSortingLocation::HeroMenu), next);
    }
    // One more tap leaves Rarity, which is also the first-run default. Without it the check after
    // the restart would pass even if nothing had been saved.
    Tap(ButtonNamed(root, "SortButton"));
    ASSERT_EQ(menu->CurrentSortingType(), HeroSortingType::Star);
    Start();  // the choice outlives a restart
    EXPECT_EQ(HeroMenu::OfTabMenu()->CurrentSortingType(), HeroSortingType::Star);
}

TEST_F(HeroMenuTest, ARememberedStaminaSortOpensAsRarityAndIsSavedSo) {
    // The button cannot reach Stamina, so the value is written straight into the options.
    OptionsController::instance()->SetLastHeroSortingType(HeroSortingLocation::HeroMenu, HeroSortingType::Stamina);
    Start();
    EXPECT_EQ(HeroMenu::OfTabMenu()->CurrentSortingType(), HeroSortingType::Rarity);
    // The stored value is corrected along with the menu's own, so the next start reads Rarity
    // directly.
    EXPECT_EQ(OptionsController::instance()->GetLastHeroSortingType(HeroSortingLocation::HeroMenu),
              HeroSortingType::Rarity);
}

TEST_F(HeroMenuTest, AChangeWhileTheTabIsHiddenRefreshesOnceTheTabShows) {
    HeroData* locked = FirstLockedHero();
    ASSERT_NE(locked, nullptr);
    // If this hero already stood first, the move to the head checked below would prove nothing.
    ASSERT_NE(menu->SortedHeroIds().front(), locked->id());
    heroes->AddShards(locked->id(), heroes->GetShardsRequirementForHero(*locked));
    Frames(3);
    EXPECT_NE(menu->SortedHeroIds().front(), locked->id()) << "the main tab shows: no sort yet";
    // Nothing changes in the model after this point, so showing the tab is what triggers the
    // pending refresh.
    ShowHeroTab();
    EXPECT_EQ(menu->SortedHeroIds().front(), locked->id()) << "a hero that can be unlocked heads the list";
    EXPECT_EQ(menu->GetHeroListItem(0)->HeroID(), locked->id());
    EXPECT_TRUE(menu->GetHeroListItem(0)->unlockButtonWithCostContainer->ActiveSelf());
    // The sorted order and the group are separate: index 0 goes to the unlockable hero, while its
    // card stays under the locked group until the hero is owned.
    EXPECT_TRUE(InGroup(*menu->GetHeroListItem(0), menu->lockedHeroGroup.Get())) << "still in the locked group";
}

TEST_F(HeroMenuTest, ATapOnAnOwnedHerosCardOpensItsPanel) {
    ShowHeroTab();
    HeroData* owned = heroes->GetAllUnlockedHeroes().front();
    HeroListItem* card = menu->GetHeroListItem(owned);
    ASSERT_NE(card, nullptr);
    Tap(*card->button);
    std::vector<PanelScript*> open = PanelModel::instance()->GetAllPanels(true);
    ASSERT_EQ(open.size(), 1u);
    auto* panel = dynamic_cast<HeroInfoPanel*>(open.front());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->HeroID(), owned->id());
    EXPECT_EQ(panel->HeroOrigin(), SelectedHeroOrigin::HeroGrid);
    // The panel receives the whole list, locked heroes included, not just the hero that was
    // tapped.
    EXPECT_EQ(panel->AllHeroes().size(), menu->SortedHeroIds().size());
}

TEST_F(HeroMenuTest, ATapOnAnUnlockableHeroUnlocksItOnlyWithTheGoldForIt) {
    ShowHeroTab();
    HeroData* locked = FirstLockedHero();
    ASSERT_NE(locked, nullptr);
    heroes->AddShards(locked->id(), heroes->GetShardsRequirementForHero(*locked));
    // After this frame the hero heads the list, which is why its card is taken by index 0 below.
    Frames(1);
    PlayerModel* player = PlayerModel::instance();
    const int price = heroes->GetAddStarGoldRequirements(locked->id());
    // A hero that unlocks for free cannot be short of gold, so the refusal is tested only when
    // there is a price.
    if (price > 0) {
        player->SpendGold(player->Gold());
        Tap(*menu->GetHeroListItem(0)->button);
        EXPECT_FALSE(locked->IsUnlocked()) << "too little gold: nothing happens";
        // The refusal is silent: neither an alert nor the hero's panel opens.
        EXPECT_TRUE(PanelModel::instance()->GetAllPanels(true).empty());
        // The purse was emptied above, so the player now holds exactly the price, the smallest
        // amount that must work.
        player->AddGold(price);
    }
    Tap(*menu->GetHeroListItem(0)->button);
    Frames(3);  // the host's reply
    EXPECT_TRUE(locked->IsUnlocked());
    Frames(1);
    // The card is looked up by hero here, because its index may change once the hero is no longer
    // waiting to be unlocked.
    EXPECT_TRUE(InGroup(*menu->GetHeroListItem(locked), menu->unlockedHeroGroup.Get()));

    // First the hero's card, in black and white, for five seconds; then its reveal.
    engine::Handle<HeroCardAnimationScript> card(menu->gameObject().GetComponentInChildren<HeroCardAnimationScript>());
    ASSERT_TRUE(card) << "the unlock shows the hero's card";
    ASSERT_TRUE(card->heroPortrait);
    EXPECT_TRUE(card->heroPortrait->greyscale);
    EXPECT_EQ(card->heroPortrait->SpriteName(), locked->IconID());
    EXPECT_TRUE(PanelModel::instance()->GetAllPanels(true).empty()) << "no reveal before the card has played";
    // The delay is turned into frames at 60 a second, so five seconds make 300 + 2 = 302 frames,
    // just past the moment the reveal opens.
    Frames(int(HeroCardAnimationScript::kRevealDelaySeconds * 60) + 2);
    std::vector<PanelScript*> open = PanelModel::instance()->GetAllPanels(true);
    ASSERT_EQ(open.size(), 1u);
    auto* reveal = dynamic_cast<HeroUnlockedScreen*>(open.front());
    ASSERT_NE(reveal, nullptr) << "the new hero's reveal shows";
    // `card` is a handle, which turns empty when its object is destroyed. A plain pointer would
    // dangle here.
    EXPECT_FALSE(card) << "the card goes when the reveal opens";
}

TEST_F(HeroMenuTest, AnUnlockCardDestroyedBeforeItHasPlayedOpensNoReveal) {
    ShowHeroTab();
    HeroData* locked = FirstLockedHero();
    ASSERT_NE(locked, nullptr);
    heroes->AddShards(locked->id(), heroes->GetShardsRequirementForHero(*locked));
    // The price is added to whatever the player holds, so the unlock cannot fail for lack of gold.
    PlayerModel::instance()->AddGold(heroes->GetAddStarGoldRequirements(locked->id()));
    Frames(1);
    Tap(*menu->GetHeroListItem(0)->button);
    auto* card = menu->gameObject().GetComponentInChildren<HeroCardAnimationScript>();
    ASSERT_NE(card, nullptr);
    // One second of the five passes, so the card is destroyed partway through its delay.
    Frames(60);
    engine::Destroy(&card->gameObject());
    // A full delay runs after the destruction, 360 frames in all, so a reveal still pending would
    // have opened by now.
    Frames(int(HeroCardAnimationScript::kRevealDelaySeconds * 60));
    EXPECT_TRUE(PanelModel::instance()->GetAllPanels(true).empty());
}

}  // namespace
