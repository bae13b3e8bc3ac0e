// The hero tutorials that their own flows teach: each flow skips its tutorial the first time,
// while it is Incomplete, and puts the top player bar back at its usual depth.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/features/heroes/RuneInfoPanel.h"
#include "src/features/store/StorePanels.h"
#include "src/foundation/ZVConst.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/model/RuneModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/ui/TopPlayerBarScript.h"
#include "tests/src/tutorials/PastTheOpening.h"

namespace {

// Plays three hero flows for real (a rune equipped, the rune finder opened, a level gained with
// potions) and checks the tutorial registry and the player bar after each. The flows are helper
// methods of one shape, so a table of member pointers drives them through the same checks in a
// single game run, each starting from the state the one before left. Two smaller tests mark the
// edges: a search for shards does not count as a search for a rune, and of the three tutorials
// just one is initialized.
class LearnedElsewhere : public tutorialtest::PastTheOpening {
public:
    LearnedElsewhere() : PastTheOpening({TutorialID::HeroTraining, TutorialID::RuneEquip, TutorialID::FindingRunes}) {}
    static HeroData& FirstHero() { return *HeroModel::instance()->GetAllUnlockedHeroes().front(); }

    /// Equips the first hero's first rune from the rune panel, as the player taps it.
    void EquipARune() {
        HeroData& hero = FirstHero();
        const std::string runeId = hero.GetRuneRequirement(0);
        ASSERT_FALSE(runeId.empty());
        // With the slot already filled there is nothing to equip, so the helper returns without
        // opening a panel and teaches nothing.
        if (hero.IsRuneSlotFilled(0)) return;
        // The rune has to be in the player's stock before the panel is made, since the equip
        // button is tapped for a rune already owned.
        RuneModel::instance()->AddRune(1, runeId);
        RuneInfoPanel* panel = ::HeroPanels::CreateRuneInfoPanel(hero, 0, {});
        ASSERT_NE(panel, nullptr);
        Settle();
        TapNamed(*panel, "EquipButton");
        Settle();
        ASSERT_TRUE(hero.IsRuneSlotFilled(0)) << "the equip went through";
    }
    /// Opens the finder for the first hero's first rune.
    void FindARune() {
        ASSERT_NE(StorePanels::CreateRewardFindPanel(ItemType::Rune, FirstHero().GetRuneRequirement(0), 1, false), nullptr);
        Settle();
        // The finder is closed again so that the next flow does not begin under an open panel.
        Panels().CloseAllActivePanels();
        Settle();
    }
    /// Levels the first hero one level with potions.
    void LevelWithPotions() {
        RaisePlayerLevel(10);
        PotionModel& potions = *PotionModel::instance();
        potions.AddPotion(PotionModel::Tags::ExperiencePotionHuge, 5);
        HeroData& hero = FirstHero();
        // One level above the present one, so a hero at level 3 is taken to 4 whatever level the
        // save starts at.
        const int target = hero.level() + 1;
        PotionModel::PotionCounts used;
        int64_t postXP = 0;
        // Works out which potions cover the way to the target and fills them into used; the
        // level-up below spends that same set, so this has to come first.
        ASSERT_TRUE(potions.GetPotionsToLevel(hero.level(), target, hero.xp(), used, postXP));
        const int64_t gold = potions.GetSoftCurrencyNeededToLevel(hero.level(), target);
        // Grants the price of this level-up on top of what the player holds, so gold cannot be
        // what stops it.
        PlayerModel::instance()->AddGold(int(gold));
        ASSERT_TRUE(potions.LevelUpWithPotions(hero, target, used, int(gold), 0));
        Settle();
        ASSERT_EQ(hero.level(), target) << "the level-up went through";
    }
    static float BarZ() {
        // Without a bar this gives 0, which matches neither the displaced depth nor the usual one,
        // so a missing bar fails the depth check instead of crashing it.
        TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD();
        return bar ? bar->transform().Position().z : 0;
    }
};

// One row of the flow table. The helpers return void because ASSERT macros need that; a failed
// ASSERT leaves only the helper, and the checks after the call still run and report under the
// row's name.
struct Flow {
    const char* name;
    TutorialID id;
    void (LearnedElsewhere::*teach)();
};

TEST_F(LearnedElsewhere, EachFlowSkipsItsTutorialAndPutsTheBarBack) {
    const std::vector<Flow> flows = {
        {"rune equip", TutorialID::RuneEquip, &LearnedElsewhere::EquipARune},
        {"rune find", TutorialID::FindingRunes, &LearnedElsewhere::FindARune},
        {"potion level-up", TutorialID::HeroTraining, &LearnedElsewhere::LevelWithPotions},
    };
    TutorialModel& registry = TutorialModel::OfRun();
    ASSERT_NE(TopPlayerBarScript::OfHUD(), nullptr);
    // Declared before the subscription that captures it by reference, so it is destroyed after it.
    std::vector<std::string> events;
    auto listening = registry.TutorialCompleteDelegate.Subscribe(
        [&](Tutorial& t) { events.push_back(ZVTool::GetEnumString(t.ID())); });
    for (const Flow& flow : flows) {
        const Tutorial* tutorial = registry.GetTutorial(flow.id);
        ASSERT_NE(tutorial, nullptr) << flow.name;
        EXPECT_EQ(tutorial->Status, TutorialStatus::Incomplete) << flow.name;
        // Moves the bar off its usual depth before each flow. Without this, the check for -90
        // would also pass for a flow that never touched the bar.
        TopPlayerBarScript::OfHUD()->SetZPosition(-25);
        (this->*flow.teach)();
        EXPECT_EQ(tutorial->Status, TutorialStatus::Completed) << flow.name;
        EXPECT_FLOAT_EQ(BarZ(), -90) << flow.name;
        EXPECT_FALSE(registry.ATutorialIsActive()) << flow.name;
    }
    // A skip of a tutorial that never ran raises no completion.
    EXPECT_TRUE(events.empty());
}

TEST_F(LearnedElsewhere, FindingShardsLeavesTheRuneTutorialAlone) {
    const std::string hero = "Hero12";
    // The same finder as in the rune flow, opened for a shard: the item type alone must decide
    // whether the tutorial is skipped.
    ASSERT_NE(StorePanels::CreateRewardFindPanel(ItemType::Shard, hero, 100, false), nullptr);
    Settle();
    EXPECT_EQ(TutorialModel::OfRun().GetTutorial(TutorialID::FindingRunes)->Status, TutorialStatus::Incomplete);
}

TEST_F(LearnedElsewhere, TheDormantTwoAreNeverInitializedAndFindingRunesIs) {
    TutorialModel& registry = TutorialModel::OfRun();
    // These two are in the registry and can be skipped by their flows all the same; WasInit tells
    // them from a tutorial that was set up to run.
    EXPECT_FALSE(registry.GetTutorial(TutorialID::HeroTraining)->WasInit);
    EXPECT_FALSE(registry.GetTutorial(TutorialID::RuneEquip)->WasInit);
    EXPECT_TRUE(registry.GetTutorial(TutorialID::FindingRunes)->WasInit);
    EXPECT_FALSE(registry.GetTutorial(TutorialID::HeroTraining)->UseAnalytics());
    EXPECT_FALSE(registry.GetTutorial(TutorialID::RuneEquip)->UseAnalytics());
    EXPECT_TRUE(registry.GetTutorial(TutorialID::FindingRunes)->UseAnalytics());
}

}  // namespace
