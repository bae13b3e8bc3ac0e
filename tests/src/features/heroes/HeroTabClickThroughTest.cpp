// The hero tab as a player uses it, by taps on the real buttons found by name: the Hero tab,
// the hero's card, training with XP potions, the rune slots and their equip button, the
// rank-up, a skill row and its upgrade button; then the program restarts, and the level, the
// potions spent, the rank and the skill level are in the save and on the panels.

#include <gtest/gtest.h>

#include "src/model/ServerVarsModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"
#include "src/net/ServerAPI.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/features/heroes/HeroMenu.h"
#include "src/features/heroes/HeroSkillInfoListItem.h"
#include "src/features/heroes/HeroSkillInfoPanel.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/PotionsPanel.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"

namespace {

constexpr const char* kHero = "Hero01";
constexpr const char* kActiveSkill = "Hero01_Active";
constexpr const char* kCommonScroll = "SkillScrollCommon";
constexpr const char* kPotion = "ExperiencePotionMedium";  // 500 xp

class HeroTabClickThrough : public testsupport::HeroScreenTest {
protected:
    /// The front-most open panel, or null.
    static PanelScript* FrontPanel() {
        std::vector<PanelScript*> open = PanelModel::instance()->GetAllPanels(true);
        return open.empty() ? nullptr : open.back();
    }
    template <class T>
    static T* Front() {
        return dynamic_cast<T*>(FrontPanel());
    }
    void Settle() { Frames(15); }  // past the opening animations and the offline replies

    /// Taps the Hero tab and the hero's card; the hero's panel in front.
    HeroInfoPanel& OpenHeroFromTheTab() {
        Settle();  // a panel still closing (the calendar the level-up opened) takes the tap
        Tap(*TabMenu::instance()->Button(Tab::Hero)->button);
        Frames(30);
        HeroMenu* menu = HeroMenu::OfTabMenu();
        Tap(ButtonNamed(menu->gameObject(), std::string("Hero") + kHero));
        Settle();
        HeroInfoPanel* panel = Front<HeroInfoPanel>();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
};

TEST_F(HeroTabClickThrough, RankSkillAndLevelMadeByTapsAreInTheSaveAndOnThePanelsAfterARestart) {
    // What the player has earned before: a level that lets heroes reach 5 (the cap is the
    // player's level without the floor below it), gold, XP potions, the runes of the four slots
    // and scrolls.
    ServerVarsModel::MaxHeroLevelBeforeLimit = 1;
    RaisePlayerLevel(5);
    PlayerModel::instance()->AddGold(100000);
    PotionModel& potions = *PotionModel::instance();
    for (const PotionData& held : potions.GetAllPotionData(true)) potions.AddPotion(held, -held.Amount);
    potions.AddPotion(kPotion, 10);
    HeroData& hero = Hero(kHero);
    ASSERT_EQ(hero.level(), 1);
    for (int slot = 0; slot < ServerVarsModel::RunesPerRank; ++slot)
        RuneModel::instance()->AddRune(1, hero.GetRuneRequirement(slot));
    ScrollModel::instance()->AddScroll(kCommonScroll, 3);
    const int skillLevel = hero.GetHeroSkillDataByServerID(kActiveSkill)->Level();

    HeroInfoPanel& panel = OpenHeroFromTheTab();
    Tap(ButtonNamed(panel.gameObject(), "TrainButton"));
    Settle();
    PotionsPanel* potionsPanel = Front<PotionsPanel>();
    ASSERT_NE(potionsPanel, nullptr) << "training opens the potions panel";
    Tap(ButtonNamed(potionsPanel->gameObject(), "MaxLevelToggle"));
    Tap(ButtonNamed(potionsPanel->gameObject(), "LevelUpButton"));
    Frames(120);  // the bar's animation runs out
    ASSERT_EQ(hero.level(), 5) << "the potions take the hero to the level cap";
    const int potionsLeft = potions.GetPotionData(kPotion)->Amount;
    ASSERT_LT(potionsLeft, 10);
    Tap(ButtonNamed(potionsPanel->gameObject(), "SmallCloseButton"));
    Settle();
    EXPECT_EQ(panel.levelText->text(), "Lv.\n5");

    for (int slot = 0; slot < ServerVarsModel::RunesPerRank; ++slot) {
        Tap(ButtonNamed(panel.gameObject(), "RuneSlot" + std::to_string(slot)));
        Settle();
        PanelScript* runePanel = FrontPanel();
        ASSERT_NE(runePanel, &panel) << "slot " << slot << " opens its rune panel";
        Tap(ButtonNamed(runePanel->gameObject(), "EquipButton"));
        Settle();
        ASSERT_TRUE(hero.IsRuneSlotFilled(slot)) << slot;
    }
    ASSERT_EQ(FrontPanel(), &panel);
    Tap(ButtonNamed(panel.gameObject(), "AddRankButton"));
    Settle();
    ASSERT_EQ(hero.rank(), 1);
    EXPECT_EQ(panel.rankText->text(), "Rank 2");

    Tap(ButtonNamed(panel.gameObject(), std::string("Skill") + kActiveSkill));
    Settle();
    HeroSkillInfoPanel* skillPanel = Front<HeroSkillInfoPanel>();
    ASSERT_NE(skillPanel, nullptr) << "the skill row opens the skill's panel";
    Tap(ButtonNamed(skillPanel->gameObject(), "UpgradeButton"));
    Settle();
    ASSERT_EQ(hero.GetHeroSkillDataByServerID(kActiveSkill)->Level(), skillLevel + 1);
    EXPECT_EQ(ServerAPI::GetQueueCount(), 0u) << "the offline backend answered every request";

    Start();  // the program quits and starts again
    ClosePanelsThatOpenByThemselves();  // the launch's offers, closed as the player closes them
    HeroData& again = Hero(kHero);
    EXPECT_EQ(again.rank(), 1);
    EXPECT_EQ(again.level(), 5);
    EXPECT_EQ(PotionModel::instance()->GetPotionData(kPotion)->Amount, potionsLeft);
    EXPECT_EQ(again.GetHeroSkillDataByServerID(kActiveSkill)->Level(), skillLevel + 1);
    HeroInfoPanel& reopened = OpenHeroFromTheTab();
    EXPECT_EQ(reopened.rankText->text(), "Rank 2");
    EXPECT_EQ(reopened.levelText->text(), "Lv.\n5");
    HeroSkillInfoListItem* row = nullptr;
    for (HeroSkillInfoListItem* candidate : reopened.SkillRows())
        if (candidate->ServerSkillID() == kActiveSkill) row = candidate;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->skillLevelText->text(), HeroUISetters::LevelShort(skillLevel + 1));
}

}  // namespace
