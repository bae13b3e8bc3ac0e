// The bottom hero strip through the real game headless: shown on its own, as the rune
// panels show it, and inside the hero information panel, whose hero a tapped portrait
// becomes.

#include <string>
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "src/foundation/ZVConst.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuPages.h"
#include "src/features/heroes/BottomHeroList.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/PotionsPanel.h"
#include "tests/src/features/heroes/HeroPanelFixture.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

class BottomHeroListTest : public herotest::HeroPanels {
protected:
    void SetUp() override {
        HeroPanels::SetUp();
        host = engine::GameObject::Create("Host");
        strip = BottomHeroList::Build(*host, 4, 0, 0, true);
        host->SetLayerRecursively(ZVConst::LAYER_HUD);  // seen and tapped as the panels are
        all = heroes->GetAllHeroes();
    }
    /// The first `count` heroes of the roster, owned or not.
    std::vector<const HeroData*> First(size_t count) const {
        return {all.begin(), all.begin() + std::ptrdiff_t(std::min(count, all.size()))};
    }
    /// The portraits shown, in order.
    std::vector<BottomHeroListItem*> Shown() const {
        std::vector<BottomHeroListItem*> shown;
        for (const auto& item : strip->Items())
            if (item->gameObject().ActiveSelf()) shown.push_back(item.Get());
        return shown;
    }
    /// Owns every hero of `list`.
    static void Own(const std::vector<const HeroData*>& list) {
        for (const HeroData* hero : list) const_cast<HeroData*>(hero)->SetStars(hero->GetUnlockStar());
    }

    engine::GameObject* host = nullptr;
    BottomHeroList* strip = nullptr;
    std::vector<HeroData*> all;
};

TEST_F(BottomHeroListTest, OnlyUnownedHeroesShowAllOfThemLockedAndAnEmptyListHidesTheStrip) {
    std::vector<const HeroData*> locked;
    for (HeroData* hero : heroes->GetAllLockedHeroes()) locked.push_back(hero);
    ASSERT_GE(locked.size(), 2u);
    strip->Display(locked, nullptr);
    ASSERT_EQ(Shown().size(), locked.size());
    for (BottomHeroListItem* item : Shown()) EXPECT_TRUE(item->lockedOverlay->ActiveSelf()) << item->HeroID();
    EXPECT_EQ(Text(strip->header), "Needed by");

    // Owned heroes, when there are any, are the only ones shown.
    std::vector<const HeroData*> mixed = locked;
    mixed.push_back(&OwnedHero());
    strip->Display(mixed, nullptr);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]->HeroID(), OwnedHero().id());
    EXPECT_FALSE(Shown()[0]->lockedOverlay->ActiveSelf());

    strip->Display({}, nullptr);
    EXPECT_FALSE(strip->gameObject().ActiveSelf());
}

TEST_F(BottomHeroListTest, PortraitsAreMadeOnDemandKeptAndHiddenPastTheList) {
    ASSERT_GE(all.size(), 7u);
    Own(First(7));
    strip->Display(First(5), nullptr);
    EXPECT_EQ(strip->Items().size(), 5u);
    strip->Display(First(3), nullptr);
    EXPECT_EQ(strip->Items().size(), 5u);
    EXPECT_EQ(Shown().size(), 3u);
    strip->Display(First(7), First(7)[6]);
    EXPECT_EQ(strip->Items().size(), 7u);
    ASSERT_EQ(Shown().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(Shown()[i]->HeroID(), all[i]->id());
        EXPECT_EQ(Shown()[i]->activeGlow->ActiveSelf(), i == 6) << "only the primary hero glows";
        EXPECT_EQ(Shown()[i]->inactiveOverlay->ActiveSelf(), i != 6) << "the others are dimmed";
    }
    EXPECT_EQ(strip->PrimaryHeroIndex(), 6);
}

TEST_F(BottomHeroListTest, TheScrollIsSetOnceToThePrimaryHero) {
    Own(First(5));
    BottomHeroList* single = BottomHeroList::Build(*host, 4, 0, 3, false);
    single->Display(First(1), First(1)[0]);
    EXPECT_FLOAT_EQ(single->scrollRect->HorizontalNormalizedPosition(), 0) << "one portrait: the start";

    strip->Display(First(5), First(5)[4]);
    EXPECT_NEAR(strip->scrollRect->HorizontalNormalizedPosition(), 1, 1e-4) << "the last of five: the end";
    strip->Display(First(5), First(5)[0]);
    EXPECT_TRUE(Shown()[0]->activeGlow->ActiveSelf()) << "the glow follows";
    EXPECT_NEAR(strip->scrollRect->HorizontalNormalizedPosition(), 1, 1e-4) << "the scroll does not";
}

TEST_F(BottomHeroListTest, APortraitOutsideTheInformationPanelDoesNothingWhenTapped) {
    Own(First(3));
    strip->Display(First(3), nullptr);
    // The tap passes through the portrait: with the tab's page hidden nothing lies behind it.
    TabMenu::instance()->pages->gameObject().SetActive(false);
    Frames(2);
    Tap(*Shown()[1]->portrait);
    Frames(2);
    EXPECT_TRUE(Panels().GetAllPanels(true).empty());
}

TEST_F(BottomHeroListTest, ATappedPortraitBecomesTheInformationPanelsHeroAndReopensThePotionsPanel) {
    Own(First(3));
    std::vector<HeroData*> browsed{all[0], all[1], all[2]};
    HeroInfoPanel* info = ::HeroPanels::CreateHeroInfoPanel(all[0]->id(), browsed, SelectedHeroOrigin::HeroGrid);
    ASSERT_NE(info, nullptr);
    Frames(20);
    strip->Display(First(3), all[0]);
    strip->SetupFromHeroInfoPanel(*info, browsed, SelectedHeroOrigin::HeroGrid);
    PotionsPanel* potions = ::HeroPanels::CreatePotionsPanel(*all[0]);
    ASSERT_NE(potions, nullptr);
    Frames(20);

    // The strip lies in front of both panels here, as it does in the information panel.
    host->transform().SetPosition({0, 0, potions->transform().Position().z - 1});
    Tap(*Shown()[1]->portrait);  // the second: inside the strip's four units
    Frames(3);
    EXPECT_EQ(info->HeroID(), all[1]->id());
    std::vector<PotionsPanel*> open;
    for (PanelScript* panel : Panels().GetAllPanels(true))
        if (auto* shown = dynamic_cast<PotionsPanel*>(panel)) open.push_back(shown);
    ASSERT_EQ(open.size(), 1u) << "the potions panel was replaced, not added";
    EXPECT_NE(open[0], potions);
    EXPECT_EQ(open[0]->HeroInfo->GetComponentInChildren<HeroListItem>()->HeroID(), all[1]->id());
}

}  // namespace
