// The potions panel through the real game headless: its toggle, rows and level-up button
// tapped where they are drawn, the potion and hero models behind them.

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/Formatting.h"
#include "src/model/FormulasModel.h"
#include "src/ui/OptionsController.h"
#include "src/features/heroes/PotionsPanel.h"
#include "src/features/heroes/PotionsPanelItem.h"
#include "tests/src/features/heroes/HeroPanelFixture.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

using Counts = PotionModel::PotionCounts;
constexpr const char* kTiny = "ExperiencePotionTiny";  // 50 xp
constexpr const char* kMedium = "ExperiencePotionMedium";
constexpr const char* kSmall = "ExperiencePotionSmall";
// Doubles as the expected result in the cap test, which asserts that the formulas report this same
// number as the highest hero level possible.
constexpr int kLevelCap = 20;

class PotionsPanelTest : public herotest::HeroPanels {
protected:
    void SetUp() override {
        HeroPanels::SetUp();
        // Heroes may level past the player's level 1 (a server tunable).
        ServerVarsModel::MaxHeroLevelBeforeLimit = kLevelCap;
        // The player starts with no potions worth counting on: every holding is emptied.
        for (const PotionData& held : Potions().GetAllPotionData(true)) Potions().AddPotion(held, -held.Amount);
        // Ample gold, so how far a hero can level in these tests depends on the potions each test
        // adds and not on the price.
        Player().AddGold(1'000'000);
    }
    // The tunable is a static that outlives the fixture. Resetting it in the destructor also
    // covers a test that left early through an ASSERT, so the raised cap can't leak into the next
    // test of the same process.
    ~PotionsPanelTest() override { ServerVarsModel::RestoreDefaults(); }
    PotionsPanel* Open(HeroData& hero) {
        // The leading :: is needed: inside this class a plain HeroPanels finds the name of the
        // base fixture, not the global HeroPanels that creates panels.
        PotionsPanel* panel = ::HeroPanels::CreatePotionsPanel(hero);
        EXPECT_NE(panel, nullptr);
        Frames(20);  // past the opening animation
        return panel;
    }
    // Builds a new map on every call, so a result kept from before a tap can be compared with one
    // taken after it. A potion no longer listed reads as 0 through operator[].
    Counts Held() const {
        Counts held;
        for (const PotionData& data : Potions().GetAllPotionData(true)) held[data.PotionID()] = data.Amount;
        return held;
    }
    // The xp that leads from `level` to the next one, so going from 3 to 6 takes Xp(3) + Xp(4) +
    // Xp(5).
    int Xp(int level) const { return heroes->GetXPReqToLevelUp(level); }
};

TEST_F(PotionsPanelTest, TheLevelUpButtonSpendsThePotionsAndGoldItShowsAndLevelsTheHero) {
    HeroData& hero = OwnedHero();
    Potions().AddPotion(kMedium, 3);
    Potions().AddPotion(kSmall, 2);
    PotionsPanel* panel = Open(hero);
    TapButton(*panel, "MaxLevelToggle");
    // Index 1 is the max-level mode and 0 the one-level mode. An ASSERT, because the target read
    // next depends on the mode.
    ASSERT_EQ(panel->CurrentLevellingIndex(), 1);
    const int target = panel->TargetLevel();
    // With only one level in reach both modes would give the same target, and the test couldn't
    // tell them apart.
    ASSERT_GT(target, hero.level() + 1) << "the potions reach more than one level";
    EXPECT_EQ(target, panel->MaxLevel());

    // The potions, the holdings, the gold and the cost are all copied before the button is tapped.
    // Afterwards the panel and the models describe the hero's new level, and the amounts that were
    // offered could no longer be read from them.
    const Counts used = panel->PotionsToUse();
    ASSERT_FALSE(used.empty());
    for (const auto& [potionID, count] : used)
        EXPECT_EQ(Text(panel->Items().at(potionID)->AmountToLevelUpText), "-" + std::to_string(count)) << potionID;
    const Counts before = Held();
    const int gold = Player().Gold();
    const int64_t cost = panel->CurrencyCost();
    EXPECT_GT(cost, 0);
    EXPECT_EQ(Text(panel->costText), ZVTool::FormatLargeNumber(double(cost)));
    EXPECT_EQ(panel->costText->GetColour(), engine::Color::White()) << "the gold suffices";
    ExpectReadable();

    TapButton(*panel, "LevelUpButton");
    Frames(120);  // the bar's animation runs out
    EXPECT_EQ(hero.level(), target);
    // Walks everything held before, not just what was to be used, so a potion spent without being
    // shown fails too. With 3 held and 2 in `used`, 1 must remain; a potion missing from `used`
    // must keep its full count.
    for (const auto& [potionID, count] : before) {
        const auto spent = used.find(potionID);
        EXPECT_EQ(Held()[potionID], count - (spent == used.end() ? 0 : spent->second)) << potionID;
    }
    EXPECT_EQ(Player().Gold(), gold - cost);
    EXPECT_EQ(Text(panel->LevelText), LocalizationModel::GetFormattedString("LEVEL_SHORT", target));
    // The whiteout belongs to the running bar animation, so its being hidden shows that the
    // animation has finished and cleaned up after itself.
    EXPECT_FALSE(panel->XPProgressAnimationWhiteout->gameObject().ActiveSelf());
}

TEST_F(PotionsPanelTest, OneLevelModeTargetsTheNextLevelAndTheModeSurvivesARestart) {
    HeroData& hero = OwnedHero();
    // Enough to pass the next level. The MaxLevel check below relies on it: the target stops at
    // one level because of the mode, not because the potions run out.
    Potions().AddPotion(kMedium, 4);
    PotionsPanel* panel = Open(hero);
    TapButton(*panel, "OneLevelToggle");
    EXPECT_EQ(panel->CurrentLevellingIndex(), 0);
    EXPECT_EQ(panel->TargetLevel(), hero.level() + 1);
    EXPECT_GT(panel->MaxLevel(), hero.level() + 1);
    EXPECT_EQ(Text(panel->oneLevelTextSelected), "+1");
    EXPECT_TRUE(panel->toggleButtonGO[0]->ActiveSelf());
    EXPECT_FALSE(panel->toggleButtonGO[1]->ActiveSelf());
    TapButton(*panel, "SmallCloseButton");
    Frames(2);

    Start();  // the game quits as the application does and starts again
    // Checks the stored option by itself before a panel is opened, which separates a choice that
    // wasn't saved from a panel that ignores it.
    EXPECT_EQ(OptionsController::instance()->HeroLevellingDefaultIndex, 0);
    // The hero is asked for again because the earlier reference came from the models of the run
    // before the restart.
    PotionsPanel* again = Open(OwnedHero());
    EXPECT_EQ(again->CurrentLevellingIndex(), 0);
}

TEST_F(PotionsPanelTest, WithoutPotionsNothingShowsAndTheButtonDoesNothing) {
    HeroData& hero = OwnedHero();
    // Kept as a number, since `hero` is a live reference and would show a changed level on both
    // sides of the comparison.
    const int level = hero.level();
    PotionsPanel* panel = Open(hero);
    EXPECT_TRUE(panel->NoPotionsText->gameObject().ActiveSelf());
    for (const auto& [potionID, item] : panel->Items()) EXPECT_FALSE(item->gameObject().ActiveSelf()) << potionID;
    EXPECT_EQ(panel->TargetLevel(), level);
    EXPECT_EQ(panel->CurrencyCost(), 0);
    EXPECT_FALSE(panel->LevelUpButton->interactable);
    EXPECT_EQ(panel->LevelUpButtonSprite->SpriteName(), "buttonCurrencyDisabled");
    // The tap still goes to the drawn button although it is not interactable; unchanged gold and
    // level show that nothing reached the models.
    const int gold = Player().Gold();
    TapButton(*panel, "LevelUpButton");
    Frames(5);
    EXPECT_EQ(hero.level(), level);
    EXPECT_EQ(Player().Gold(), gold);
}

TEST_F(PotionsPanelTest, AHeroAtTheLevelCapShowsTheMaximumAndADisabledButton) {
    HeroData& hero = OwnedHero();
    const int cap = FormulasModel::GetCurrentMaxHeroLevelPossible();
    ASSERT_EQ(cap, kLevelCap);
    // Puts the hero at the cap directly, without potions, and before the panel opens, so the panel
    // is built in its capped state.
    heroes->SyncLevelXP(hero.id(), cap, 0);
    // Potions are in hand on purpose: the disabled button then comes from the cap and not from an
    // empty holding, which the test above covers.
    Potions().AddPotion(kMedium, 2);
    PotionsPanel* panel = Open(hero);
    EXPECT_TRUE(panel->maxLevelContainer->ActiveSelf());
    EXPECT_FALSE(panel->toggleButtonContainer->ActiveSelf());
    EXPECT_FALSE(panel->LevelUpButton->interactable);
    // The toggle is hidden: its text is what it holds, not what it draws.
    EXPECT_EQ(panel->maxLevelTextSelected->cachedText, LocalizationModel::GetFormattedString("MAX_LEVEL_BUTTON", 0));
    EXPECT_EQ(panel->TargetLevel(), cap);
    // The rows fade: the potions cannot be used on this hero.
    const PotionsPanelItem& row = *panel->Items().at(kMedium);
    EXPECT_EQ(row.PotionSprite->color.a, PotionsPanelItem::fadedColour.a);
    EXPECT_FALSE(row.AmountToLevelUpText->gameObject().ActiveSelf());
}

TEST_F(PotionsPanelTest, AnotherHerosXpChangeLeavesThePanelAsItWas) {
    HeroData& other = *heroes->GetAllLockedHeroes().front();
    other.SetStars(other.GetUnlockStar());  // a second owned hero
    std::vector<HeroData*> owned = heroes->GetAllUnlockedHeroes();
    ASSERT_GE(owned.size(), 2u);
    Potions().AddPotion(kMedium, 2);
    // The panel shows the first owned hero while the change below goes to the second.
    PotionsPanel* panel = Open(*owned[0]);
    const std::string level = Text(panel->LevelText), progress = Text(panel->LevelProgressText);
    const int target = panel->TargetLevel();
    // Two levels up, so a panel that wrongly took over this hero's values would show a different
    // level text.
    heroes->SyncLevelXP(owned[1]->id(), owned[1]->level() + 2, 0);
    Frames(30);
    EXPECT_EQ(Text(panel->LevelText), level);
    EXPECT_EQ(Text(panel->LevelProgressText), progress);
    EXPECT_EQ(panel->TargetLevel(), target);
}

// From level 3 to 6: one bar step per level, each 0.5 s over the steps still to go, and a
// last step inside level 6 only when xp is left there.
TEST_F(PotionsPanelTest, TheBarAnimatesLevelByLevelAndEndsInTheNewLevel) {
    struct Case {
        const char* name;
        bool xpLeft;
        double seconds;  // 0.125 + 0.1667 + 0.25, and 0.5 more with xp left in level 6
    };
    // Gaining three levels counts as four steps, the fourth being the one inside level 6. The
    // steps take 0.5/4, 0.5/3 and 0.5/2, about 0.54 s together; the fourth takes 0.5/1 and brings
    // the total to about 1.04 s.
    const Case cases[] = {{"xp left in level 6", true, 0.125 + 0.5 / 3 + 0.25 + 0.5},
                          {"no xp left in level 6", false, 0.125 + 0.5 / 3 + 0.25}};
    for (const Case& c : cases) {
        HeroData& hero = OwnedHero();
        const int need = Xp(3) + Xp(4) + Xp(5);
        ASSERT_GT(Xp(6), 50) << "the tiny potions reach level 6 and not 7";
        // Chosen so that whole 50 xp potions end exactly on the wanted remainder. With a need of
        // 230, a start at 30 leaves 200, which 4 potions cover with nothing over; a start at 40
        // leaves 190, and the same 4 potions give 10 too much.
        const int startXp = need % 50 + (c.xpLeft ? 10 : 0);
        heroes->SyncLevelXP(hero.id(), 3, startXp);
        // The second case must start from an empty holding as well, or potions left from the first
        // would move the target.
        for (const PotionData& held : Potions().GetAllPotionData(true)) Potions().AddPotion(held, -held.Amount);
        Potions().AddPotion(kTiny, (need - startXp + 49) / 50);
        PotionsPanel* panel = Open(hero);
        TapButton(*panel, "MaxLevelToggle");
        ASSERT_EQ(panel->TargetLevel(), 6) << c.name;
        EXPECT_EQ(panel->PostXP(), c.xpLeft ? 10 : 0) << c.name;

        // Starts with the label shown before the tap, so level 3 is part of the recorded sequence.
        std::vector<std::string> levels{Text(panel->LevelText)};
        const double start = run->engine.time().GameTime();
        engine::GameObject& whiteout = panel->XPProgressAnimationWhiteout->gameObject();
        TapButton(*panel, "LevelUpButton");
        // The bound of 3 s ends the loop if the animation never finishes; the duration check below
        // then fails instead of the test hanging.
        while (run->engine.time().GameTime() - start < 3) {
            if (Text(panel->LevelText) != levels.back()) levels.push_back(Text(panel->LevelText));
            // A hidden whiteout alone could also mean that nothing has begun yet, so the hero must
            // have reached level 6 too. The label is recorded before this check, or the last one
            // could be missed.
            if (!whiteout.ActiveSelf() && hero.level() == 6) break;
            Frames(1);
        }
        const double took = run->engine.time().GameTime() - start;
        EXPECT_NEAR(took, c.seconds, 0.1) << c.name;
        std::vector<std::string> expected;
        // Comparing the whole sequence catches a skipped, repeated or misordered level, which a
        // look at the last label would not.
        for (int level = 3; level <= 6; ++level)
            expected.push_back(LocalizationModel::GetFormattedString("LEVEL_SHORT", level));
        EXPECT_EQ(levels, expected) << c.name;
        EXPECT_EQ(hero.xp(), c.xpLeft ? 10 : 0) << c.name;
        TapButton(*panel, "SmallCloseButton");
        Frames(2);
    }
}

}  // namespace
