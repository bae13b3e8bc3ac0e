// The new-hero reveal through the real game headless: its continue button tapped where it
// is drawn, before and after the wait.

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/HeroUnlockedScreen.h"
#include "tests/src/features/heroes/HeroPanelFixture.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

// Drives the new-hero reveal from its creation to the panel that follows its continue button, and
// checks its look by rarity. Both tests build the screen through the HeroPanels factory and run
// frames so that waits and panel changes can take effect. The lookup helper returns null when no
// active panel is a HeroInfoPanel, so the same call shows first that nothing opened and later that
// it did.
class HeroUnlockedScreenTest : public herotest::HeroPanels {
protected:
    static HeroInfoPanel* OpenInfoPanel() {
        for (PanelScript* panel : Panels().GetAllPanels(true))
            if (auto* info = dynamic_cast<HeroInfoPanel*>(panel)) return info;
        return nullptr;
    }
};

TEST_F(HeroUnlockedScreenTest, ContinueWaitsTwoSecondsThenOpensTheHerosInformationPanel) {
    HeroData& hero = OwnedHero();
    std::vector<HeroData*> browsed = heroes->GetAllUnlockedHeroes();
    HeroUnlockedScreen* screen = ::HeroPanels::CreateHeroUnlockedScreen(hero, browsed, SelectedHeroOrigin::HeroGrid);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Text(screen->heroName), HeroUISetters::GetHeroLocalizedName(hero));
    EXPECT_EQ(screen->heroPortrait->SpriteName(), hero.IconID());
    EXPECT_FALSE(screen->starsGO->ActiveSelf());
    Frames(30);  // half a second: still waiting
    ExpectReadable();
    TapButton(*screen, "ContinueButton");
    Frames(2);
    EXPECT_EQ(OpenInfoPanel(), nullptr);
    EXPECT_EQ(Panels().GetAllPanels(true).size(), 1u) << "the reveal stays";

    // Together with the 32 frames already run this makes at least 152, about 2.5 seconds at 60 a
    // second, which clears the two-second wait with room to spare.
    Frames(120);
    ASSERT_TRUE(screen->IsContinueTimeElapsed());
    TapButton(*screen, "ContinueButton");
    Frames(2);
    HeroInfoPanel* info = OpenInfoPanel();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->HeroID(), hero.id());
    EXPECT_EQ(info->HeroOrigin(), SelectedHeroOrigin::HeroGrid);
    EXPECT_EQ(info->AllHeroes(), browsed);
    EXPECT_EQ(Panels().GetAllPanels(true).size(), 1u) << "the reveal closed";
}

TEST_F(HeroUnlockedScreenTest, OnlyALegendaryHeroShowsTheAccents) {
    bool sawLegendary = false, sawOther = false;
    for (HeroData* hero : heroes->GetAllHeroes()) {
        const bool legendary = hero->Rarity() == HeroData::RarityEnum::Legendary;
        // Only the first hero on each side is opened; later ones are skipped once their flag is
        // set.
        if (legendary ? sawLegendary : sawOther) continue;
        (legendary ? sawLegendary : sawOther) = true;
        HeroUnlockedScreen* screen = ::HeroPanels::CreateHeroUnlockedScreen(*hero, {}, SelectedHeroOrigin::None);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->legendaryAccentsPs->ActiveSelf(), legendary) << hero->id();
        EXPECT_EQ(screen->rarityText->GetColour(), HeroUISetters::RarityTextColors.at(hero->Rarity())) << hero->id();
        // Closing the reveal and running two frames keeps it from overlapping the next hero's.
        screen->DestroyPanel();
        Frames(2);
    }
    EXPECT_TRUE(sawLegendary && sawOther) << "the roster has both";
}

}  // namespace
