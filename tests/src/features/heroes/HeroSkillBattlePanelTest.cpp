// The skill information panel of a battle hero: the hero of a battle held before its first
// turn, the panel made through its battle factory.

#include <gtest/gtest.h>

#include "src/app/LocalizationModel.h"
#include "src/features/heroes/HeroSkillInfoPanel.h"
#include "src/features/heroes/HeroSkillTemplates.h"
#include "src/features/heroes/HeroSkillUpgradeSection.h"
#include "tests/src/battle/presentation/displays/DisplayFixture.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

// Checks that the skill panel built from a battle's HeroScript shows a skill's level and numbers
// but hides the part that sells upgrades. SetUp registers the skill panel templates after the
// display fixture is ready and before a test calls the factory. The test then starts the battle,
// takes its first hero, opens the panel on an unlocked active skill and reads which sections are
// active.
class BattleSkillPanel : public displaytest::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        heroskilltemplates::RegisterHeroSkillPanelTemplates();
    }
};

TEST_F(BattleSkillPanel, ABattleHerosSkillShowsItsLevelAndTilesButNothingToBuy) {
    StartBattle();
    HeroScript& hero = FirstHero();
    const HeroSkillData* skill = hero.GetHeroData().GetHeroSkillDataByServerID("Hero01_Active");
    ASSERT_NE(skill, nullptr);
    ASSERT_TRUE(skill->IsUnlocked());
    engine::Handle<HeroSkillInfoPanel> panel(::HeroPanels::CreateHeroSkillInfoPanel(hero, *skill));
    ASSERT_TRUE(panel);
    engine_.RunFrames(2);
    EXPECT_FALSE(panel->optionalSection->ActiveSelf()) << "nothing is bought in battle";
    EXPECT_EQ(panel->skillLevelText->cachedText, LocalizationModel::GetFormattedString("LEVEL_SHORT", skill->Level()));
    EXPECT_TRUE(panel->skillParameterSection->ActiveSelf()) << "an active skill shows its numbers";
    // Tiles are counted by their active flag, not by the size of the list, so a hidden tile does
    // not count.
    int shownTiles = 0;
    for (const auto& tile : panel->skillParameterItems) shownTiles += tile->gameObject().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shownTiles, 4) << "duration, cooldown, first cooldown and mana cost";
}

}  // namespace
