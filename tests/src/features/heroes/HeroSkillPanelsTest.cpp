// The skill panels driven as a player drives them: the game started as main() starts it, the
// panels opened through their factories and every change made by tapping their real buttons,
// found by name; the upgrades go through the hero model and the offline backend (or a
// loopback server that refuses) and are looked for again after a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ScrollModel.h"
#include "src/net/ServerSettings.h"
#include "src/ui/AlertPanelScript.h"
#include "src/features/heroes/AssignableSkillListItem.h"
#include "src/features/heroes/HeroAssignableSkillSection.h"
#include "src/features/heroes/HeroSkillInfoPanel.h"
#include "src/features/heroes/HeroSkillTemplates.h"
#include "src/features/heroes/HeroSkillUpgradeSection.h"
#include "src/features/heroes/HeroSkillUpgradesInfoPanel.h"
#include "tests/src/ui/panels/PanelFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

// Opens the skill panels for one hero and checks that panel, models and, where a test restarts the
// run, the reloaded game agree after the taps. SkillPanels holds the shared path: Prepare sets
// hero level, gold and scrolls, OpenActiveSkill makes the panel and lets it settle, Button finds
// what to tap and Alerts gathers the refusals. TraitSlots adds slot items placed straight in the
// scene, whose taps open the same panel type with its list of traits. The state lives in singleton
// models, so a test sets levels and funds before it opens a panel.
constexpr const char* kHero = "Hero01";
constexpr const char* kActive = "Hero01_Active";
constexpr const char* kCommonScroll = "SkillScrollCommon";
// Level 2 of the active skill: hero level 5, 1000 gold, 3 common scrolls.
constexpr int kLevel2Gold = 1000;
// The two amounts are the exact price, so the tests vary them by small steps: 999 gold or 2
// scrolls must be refused, and 1050 gold must leave 50.
constexpr int kLevel2Scrolls = 3;

class SkillPanels : public paneltest::InTheMenus {
protected:
    // These accessors ask for the instance at each call and keep nothing, so they still reach the
    // right models after Restart() has replaced the run.
    static HeroModel& Heroes() { return *HeroModel::instance(); }
    static PlayerModel& Player() { return *PlayerModel::instance(); }
    static ScrollModel& Scrolls() { return *ScrollModel::instance(); }
    static HeroData& Hero() { return *Heroes().GetHeroData(kHero); }
    static const HeroSkillData& Active() { return *Hero().GetHeroSkillDataByServerID(kActive); }

    /// The hero at `heroLevel` (the player at that level too: heroes rise no higher), the
    /// player holding exactly `gold` and `scrolls` common scrolls.
    void Prepare(int heroLevel, int gold, int scrolls) {
        // The player goes first because the player's level caps the hero's: with the steps
        // swapped, the hero could stop short of `heroLevel`.
        RaisePlayerLevel(heroLevel);
        Heroes().SyncLevelXP(kHero, heroLevel, 0);
        // A failed ASSERT here leaves only Prepare, not the test that called it, so the funds
        // below would stay unset while the test goes on.
        ASSERT_EQ(Hero().level(), heroLevel);
        // Spending the whole balance before adding makes the amount exact whatever the player
        // held, which lets a loop call Prepare again for its next case. The scrolls are emptied
        // and refilled in the same way.
        Player().SpendGold(Player().Gold());
        Player().AddGold(gold);
        Scrolls().ConsumeScrolls(kCommonScroll, Scrolls().GetScrollAmount(kCommonScroll));
        if (scrolls > 0) Scrolls().AddScroll(kCommonScroll, scrolls);
    }
    void Settle() { Engine().RunFrames(15); }  // past the opening animation and the reply

    /// The clickable item named `name` under `root`, active or not.
    static engine::Clickable* Button(const engine::Component& root, std::string_view name) {
        // The `true` takes in inactive items, which lets a test find a hidden button and check
        // that it is hidden.
        for (engine::Clickable* item : root.gameObject().GetComponentsInChildren<engine::Clickable>(true))
            if (item->gameObject().Name() == name) return item;
        // ADD_FAILURE records the miss without stopping the test, and the caller gets null.
        ADD_FAILURE() << "no button " << name << " under " << root.gameObject().Name();
        return nullptr;
    }
    /// The open alerts, in opening order.
    static std::vector<AlertPanelScript*> Alerts() {
        // The list is gathered anew at each call and holds plain pointers, so use it before the
        // alerts in it are closed. The cast drops panels of other kinds, such as the skill panel
        // underneath.
        std::vector<AlertPanelScript*> alerts;
        for (PanelScript* panel : Panels().GetAllPanels(true))
            if (auto* alert = dynamic_cast<AlertPanelScript*>(panel)) alerts.push_back(alert);
        return alerts;
    }
    // Returns a plain pointer once the opening frames have run. The tests wrap it in a Handle, so
    // that a later ASSERT_TRUE(panel) can tell whether a tap or a reply has closed the panel.
    HeroSkillInfoPanel* OpenActiveSkill() {
        HeroSkillInfoPanel* panel = ::HeroPanels::CreateHeroSkillInfoPanel(Hero(), Active());
        Settle();
        return panel;
    }
    /// Every sprite the object's renderers show exists in the generated art.
    static void ExpectGeneratedArt(const engine::Component& root) {
        // Collection and sprite name are joined into one library key. The failure text gives both,
        // with the object's name, so a missing picture can be traced to its widget.
        for (const engine::SpriteRenderer* sprite : root.gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
            EXPECT_TRUE(engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(sprite->Collection(), sprite->SpriteName())))
                << sprite->Collection() << "/" << sprite->SpriteName() << " on " << sprite->gameObject().Name();
    }
    void Screenshot(const std::string& name) {
        auto saved = Engine().renderer().SaveScreenshot(folder / (name + ".png"));
        EXPECT_TRUE(saved.Ok()) << saved.Error();
    }
    // Drops the old run before building the new one, without calling the engine's Quit() as the
    // hero screens' Start() does. Pointers into the old run are dead afterwards, so the tests read
    // the result through the accessors, which look the models up again.
    void Restart() {
        run.reset();
        run.emplace();
        run->engine.RunFrames(3);
    }
};

// Follows one purchase from tap to reload. The hero starts with 1050 gold and 3 scrolls; the
// upgrade takes 1000 and 3, which leaves 50 and 0, and the same figures must come back after the
// restart.
TEST_F(SkillPanels, AnUpgradeThatIsPaidRaisesTheSkillOnThePanelAndInTheSave) {
    Prepare(5, kLevel2Gold + 50, kLevel2Scrolls);
    engine::Handle<HeroSkillInfoPanel> panel(OpenActiveSkill());
    ASSERT_TRUE(panel);
    HeroSkillUpgradeSection& section = *panel->heroSkillUpgradeSection;
    EXPECT_TRUE(panel->optionalSection->ActiveSelf());
    EXPECT_TRUE(section.CanUpgrade());
    EXPECT_EQ(panel->skillLevelText->text(), LocalizationModel::GetFormattedString("LEVEL_SHORT", 1));
    EXPECT_EQ(section.upgradeButtonSprite->SpriteName(), HeroSkillUpgradeSection::kEnabledButtonSprite);
    ExpectGeneratedArt(*panel);
    Screenshot("skill-info");

    Tap(*Button(*panel, "UpgradeButton"));
    Settle();
    EXPECT_EQ(Active().Level(), 2);
    EXPECT_EQ(Player().Gold(), 50);
    EXPECT_EQ(Scrolls().GetScrollAmount(kCommonScroll), 0);
    ASSERT_TRUE(panel) << "the panel stays open and shows the new level";
    EXPECT_EQ(panel->skillLevelText->text(), LocalizationModel::GetFormattedString("LEVEL_SHORT", 2));
    // The section shows the step to come, not the one just bought: with the skill now at 2, its
    // current value reads "2".
    EXPECT_EQ(section.upgradeParameterItems[0]->currentValueText->text(), "2") << "the next step starts at 2";
    EXPECT_FALSE(section.CanUpgrade()) << "level 3 needs hero level 12";
    EXPECT_TRUE(Alerts().empty());

    Restart();
    EXPECT_EQ(Active().Level(), 2);
    EXPECT_EQ(Player().Gold(), 50);
    EXPECT_EQ(Scrolls().GetScrollAmount(kCommonScroll), 0);
}

// Each case falls short of one requirement by exactly one and meets the others, so a refusal can
// have only that cause. The skill must stay at level 1 in each, which also lets the next case
// start from the same point.
TEST_F(SkillPanels, AnUpgradeIsRefusedForWantOfHeroLevelScrollsOrGoldAndChangesNothing) {
    struct Case {
        const char* name;
        int heroLevel, gold, scrolls;
        const char* alert;  ///< the alert's text id, or null for none
        bool redPrice;
    };
    // Against the needs of level 5, 1000 gold and 3 scrolls, the cases offer level 4, then 2
    // scrolls, then 999 gold. The hero's level goes 4, 5, 5 through the loop, so it never has to
    // fall.
    const Case cases[] = {
        {"hero level", 4, kLevel2Gold, kLevel2Scrolls, "SKILL_HERO_LEVEL_REQ_NOT_MET", false},
        {"scrolls", 5, kLevel2Gold, kLevel2Scrolls - 1, "SKILL_SCROLL_REQ_NOT_MET", false},
        {"gold", 5, kLevel2Gold - 1, kLevel2Scrolls, nullptr, true},
    };
    for (const Case& c : cases) {
        Prepare(c.heroLevel, c.gold, c.scrolls);
        engine::Handle<HeroSkillInfoPanel> panel(OpenActiveSkill());
        ASSERT_TRUE(panel) << c.name;
        HeroSkillUpgradeSection& section = *panel->heroSkillUpgradeSection;
        // Comparing two truth values checks both directions: the price must be red in the gold
        // case and must not be red in the other two.
        EXPECT_EQ(section.upgradeCostText->GetColour() == HeroSkillUpgradeSection::priceTooHighColour, c.redPrice)
            << c.name;
        // Only a missing level or missing scrolls give the disabled sprite. Too little gold keeps
        // the enabled one and is told by the red price alone.
        EXPECT_EQ(section.upgradeButtonSprite->SpriteName(), c.redPrice ? HeroSkillUpgradeSection::kEnabledButtonSprite
                                                                        : HeroSkillUpgradeSection::kDisabledButtonSprite)
            << c.name;
        Tap(*Button(*panel, "UpgradeButton"));
        Settle();
        EXPECT_EQ(Active().Level(), 1) << c.name;
        EXPECT_EQ(Player().Gold(), c.gold) << c.name;
        EXPECT_EQ(Scrolls().GetScrollAmount(kCommonScroll), c.scrolls) << c.name;
        const std::vector<AlertPanelScript*> alerts = Alerts();
        if (!c.alert) {
            EXPECT_TRUE(alerts.empty()) << c.name << ": too little gold is refused silently";
        } else {
            ASSERT_EQ(alerts.size(), 1u) << c.name;
            EXPECT_EQ(alerts[0]->title->text(), LocalizationModel::GetLocalizedString("SKILLS")) << c.name;
            // The hero level text takes two numbers, the level needed and the level held, here 5
            // and 4. The scroll text takes none, so the case's level decides how the expected text
            // is built.
            const std::string expected = c.heroLevel < 5 ? LocalizationModel::GetFormattedString(c.alert, 5, c.heroLevel)
                                                         : LocalizationModel::GetLocalizedString(c.alert);
            EXPECT_EQ(alerts[0]->description->text(), expected) << c.name;
            Tap(*alerts[0]->yesButton);
        }
        // Closing what is still open, then running two frames, lets the next case count its alerts
        // from none and open its own panel.
        Panels().CloseAllActivePanels();
        Engine().RunFrames(2);
    }
}

// One coin is the whole difference: 999 gold shows the red price and 999 + 1 = 1000 the normal
// one. No frame runs between AddGold and the check, so the panel has to recolour the label during
// that call, not at its next update.
TEST_F(SkillPanels, EarningGoldTurnsTheRedPriceWhiteWhileThePanelIsOpen) {
    Prepare(5, kLevel2Gold - 1, kLevel2Scrolls);
    engine::Handle<HeroSkillInfoPanel> panel(OpenActiveSkill());
    ASSERT_TRUE(panel);
    ZVText& price = *panel->heroSkillUpgradeSection->upgradeCostText;
    EXPECT_EQ(price.GetColour(), HeroSkillUpgradeSection::priceTooHighColour);
    Player().AddGold(1);
    EXPECT_EQ(price.GetColour(), HeroSkillUpgradeSection::priceColour);
}

// The tap sends the upgrade to a server that answers 400, and the refusal has to come back as an
// alert with nothing spent. The wait ends at the first alert or after ten seconds, so a lost reply
// fails at the alert count instead of hanging the test.
TEST_F(SkillPanels, AnUpgradeTheServerRefusesShowsTheErrorAndLeavesTheModelsAsTheyWere) {
    testsupport::LoopbackHttpServer server;
    // The reply is set before the game is pointed at this server, so no request can arrive ahead
    // of it.
    server.Reply(400, R"({"_error": {"identifier": 400, "name": "SkillNotUnlocked"}})");
    ASSERT_EQ(ServerSettings::Use(server.Root()), "");
    Prepare(5, kLevel2Gold, kLevel2Scrolls);
    engine::Handle<HeroSkillInfoPanel> panel(OpenActiveSkill());
    ASSERT_TRUE(panel);

    Tap(*Button(*panel, "UpgradeButton"));
    // The reply comes over a socket: frames run until it has, within a deadline of real time.
    for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         Alerts().empty() && std::chrono::steady_clock::now() < deadline;)
        Engine().Step();
    ServerSettings::Use("");
    ASSERT_EQ(Alerts().size(), 1u) << "the player hears of the refusal";
    EXPECT_EQ(Alerts()[0]->title->text(), LocalizationModel::GetLocalizedString("ERROR"));
    const auto requests = server.Requests();
    // Any matching request will do, since the game may have sent others too. Only the end of the
    // path is compared, which leaves out whatever prefix the server root adds.
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const auto& seen) {
        return seen.path.ends_with("/heroes/Hero01/Hero01_Active/level_up_skill");
    }));
    EXPECT_EQ(Active().Level(), 1);
    EXPECT_EQ(Player().Gold(), kLevel2Gold);
    EXPECT_EQ(Scrolls().GetScrollAmount(kCommonScroll), kLevel2Scrolls);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->skillLevelText->text(), LocalizationModel::GetFormattedString("LEVEL_SHORT", 1));
}

// The skill is at level 1, so the list starts with the first level still to gain, 2, and ends at
// 5. No gold or scrolls are given, because looking through the levels must not depend on being
// able to pay.
TEST_F(SkillPanels, TheUpgradesPanelListsEveryLevelAndShowsTheStepToTheTappedOne) {
    Prepare(5, 0, 0);
    engine::Handle<HeroSkillInfoPanel> info(OpenActiveSkill());
    ASSERT_TRUE(info);
    Tap(*Button(*info, "AllUpgradesButton"));
    Settle();
    auto* upgrades = dynamic_cast<HeroSkillUpgradesInfoPanel*>(Panels().GetAllPanels(true).back());
    ASSERT_NE(upgrades, nullptr);
    std::vector<int> levels;
    for (const auto& [level, row] : upgrades->LevelItems()) levels.push_back(level);
    EXPECT_EQ(levels, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(upgrades->SelectedLevel(), 2);
    EXPECT_EQ(upgrades->LevelItems().at(2)->statusSprite->SpriteName(), HeroSkillLevelItem::kLockedIcon);
    HeroSkillUpgradeSection& section = *upgrades->heroSkillUpgradeSection;
    // The section is the same type as on the skill panel, with its button switched off. Button()
    // finds it all the same because it searches inactive items too.
    EXPECT_FALSE(Button(section, "UpgradeButton")->gameObject().ActiveSelf()) << "the upgrades panel buys nothing";
    ExpectGeneratedArt(*upgrades);
    Screenshot("skill-upgrades");

    // A tapped row shows the single step that leads to it: row 4 reads from "3" to "4", although
    // the skill itself is still at level 1. The tap also moves the highlight from row 2 to row 4.
    Tap(*upgrades->LevelItems().at(4)->clickableRegion);
    EXPECT_EQ(upgrades->SelectedLevel(), 4);
    EXPECT_EQ(section.upgradeParameterItems[0]->currentValueText->text(), "3");
    EXPECT_EQ(section.upgradeParameterItems[0]->upgradedValueText->text(), "4");
    EXPECT_EQ(upgrades->LevelItems().at(4)->backgroundSprite->color, HeroSkillLevelItem::selectedColour);
    EXPECT_EQ(upgrades->LevelItems().at(2)->backgroundSprite->color, HeroSkillLevelItem::unselectedColour);
    EXPECT_EQ(Active().Level(), 1);
}

// Trait slots open at player levels 7, 13 and 21; at level 10 the catalogue lists the traits
// of levels 7 and 10 as usable and the one of level 13 as locked.
class TraitSlots : public SkillPanels {
protected:
    AssignableSkillListItem* Slot(int index) {
        // Below the panels' depth, where a team panel would hold it.
        engine::GameObject* object = engine::Templates::Instantiate(heroskilltemplates::kSlot);
        const engine::Vec3 eye = ZVTool::GetHUDCamera()->transform().Position();
        // The index spreads the slots sideways so that a tap reaches just one of them: slot 0
        // stands 2 units left of the camera's centre and slot 1 at the centre, both 6 units below
        // it.
        object->transform().SetPosition({eye.x + float(index) * 2 - 2, eye.y - 6, PanelModel::kFirstPanelZ + 5});
        // The whole tree goes on the HUD layer, as a panel's would, so that taps reach the slot
        // and not the map behind it.
        object->SetLayerRecursively(ZVConst::LAYER_HUD);
        auto* slot = object->GetComponent<AssignableSkillListItem>();
        slot->Init(Hero(), index, HeroSkillType::Passive, true);
        return slot;
    }
    // Null means the slot is empty, which is how the tests tell a trait only looked at from one
    // put in place.
    static const HeroSkillData* Assigned(int index) { return Hero().GetAssignedSkill(index, HeroSkillType::Passive); }
};

TEST_F(TraitSlots, ATraitGoesIntoAnOpenSlotAndALockedSlotOpensNothing) {
    RaisePlayerLevel(10);
    // This comes after the level is raised and before the slots are made: a panel that had opened
    // by itself would spoil the later checks that no panel is open.
    ClosePanelsThatOpenByThemselves();
    AssignableSkillListItem* open = Slot(0);
    AssignableSkillListItem* locked = Slot(1);
    Engine().RunFrames(2);
    // At player level 10 slot 0, open from level 7, is free to fill, while slot 1 waits for level
    // 13. CanUnlock is thus the state of an open slot that is still empty; it turns to Active once
    // a trait is in it.
    EXPECT_EQ(open->State(), AssignableSkillState::CanUnlock);
    EXPECT_EQ(locked->State(), AssignableSkillState::Locked);
    EXPECT_EQ(locked->levelText->text(), LocalizationModel::GetFormattedString("LEVEL_SHORT", 13));
    ExpectGeneratedArt(*locked);

    Tap(*locked->SkillButton());
    Settle();
    EXPECT_TRUE(Panels().GetAllPanels(true).empty()) << "a locked slot opens no panel";
    EXPECT_TRUE(log.Contains("Skill slot is locked"));

    Tap(*open->SkillButton());
    Settle();
    auto* panel = dynamic_cast<HeroSkillInfoPanel*>(Panels().GetAllPanels(true).back());
    ASSERT_NE(panel, nullptr);
    HeroAssignableSkillSection& section = *panel->AssignableSection();
    std::vector<std::pair<std::string, AssignableSkillChoiceState>> entries;
    for (const auto& item : section.Items()) entries.emplace_back(item->ServerSkillID(), item->State());
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, AssignableSkillChoiceState>>{
                           {"Assignable_MaxUses", AssignableSkillChoiceState::Available},
                           {"Assignable_BlockRate", AssignableSkillChoiceState::Available},
                           {"Assignable_CritRate", AssignableSkillChoiceState::Locked}}));
    EXPECT_TRUE(panel->assignableHeaderText->gameObject().ActiveSelf()) << "an empty slot asks for a choice";

    // A tap on a locked trait changes the view only: the note at the bottom names the level it
    // needs, and the slot stays empty.
    Tap(*section.Items()[2]->SkillButton());
    EXPECT_EQ(Assigned(0), nullptr) << "a locked trait is only shown";
    EXPECT_TRUE(panel->BottomNoteContainer->ActiveSelf());
    EXPECT_EQ(panel->BottomNoteText->text(), LocalizationModel::GetFormattedString("REQUIRED_PLAYER_LEVEL", 13));

    // A tap on an available trait assigns it at once, with no confirming button: the model, the
    // item's state, the note and the slot outside the panel are all checked without running a
    // frame.
    Tap(*section.Items()[1]->SkillButton());
    ASSERT_NE(Assigned(0), nullptr);
    EXPECT_EQ(Assigned(0)->ServerSkillID(), "Assignable_BlockRate");
    EXPECT_EQ(section.Items()[1]->State(), AssignableSkillChoiceState::Selected);
    EXPECT_FALSE(panel->BottomNoteContainer->ActiveSelf());
    EXPECT_EQ(open->State(), AssignableSkillState::Active);
    ExpectGeneratedArt(*panel);
    Screenshot("trait-slot");

    Tap(*Button(*panel, "BottomCloseButton"));
    Engine().RunFrames(2);
    EXPECT_TRUE(Panels().GetAllPanels(true).empty());
    Restart();
    ASSERT_NE(Assigned(0), nullptr) << "the closed panel saved the slot";
    EXPECT_EQ(Assigned(0)->ServerSkillID(), "Assignable_BlockRate");
}

TEST_F(TraitSlots, TappingTheSelectedTraitEmptiesTheSlotUnlessAnotherWasOnlyLookedAt) {
    RaisePlayerLevel(13);
    ClosePanelsThatOpenByThemselves();
    // Both slots are filled through the model, not by taps, so the test starts with one trait held
    // by the other slot and one by the slot it opens. Level 13 is what makes slot 1 usable.
    Heroes().AssignSkill(0, &Hero(), Heroes().GetAssignableSkill("Assignable_MaxUses", HeroSkillType::Passive),
                         HeroSkillType::Passive);
    Heroes().AssignSkill(1, &Hero(), Heroes().GetAssignableSkill("Assignable_BlockRate", HeroSkillType::Passive),
                         HeroSkillType::Passive);
    AssignableSkillListItem* second = Slot(1);
    Engine().RunFrames(2);
    Tap(*second->SkillButton());
    Settle();
    auto* panel = dynamic_cast<HeroSkillInfoPanel*>(Panels().GetAllPanels(true).back());
    ASSERT_NE(panel, nullptr);
    const auto& items = panel->AssignableSection()->Items();
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0]->State(), AssignableSkillChoiceState::InUse) << "slot 0 holds it";
    EXPECT_EQ(items[1]->State(), AssignableSkillChoiceState::Selected);

    // What a tap does depends on the trait last looked at. The first tap moves the view to the
    // trait slot 0 holds, the next one only brings it back to the selected trait, and only the one
    // after that, on a trait both selected and in view, empties slot 1. Slot 0 keeps its trait
    // throughout.
    Tap(*items[0]->SkillButton());
    EXPECT_TRUE(panel->inUseContainer->ActiveSelf());
    Tap(*items[1]->SkillButton());
    ASSERT_NE(Assigned(1), nullptr) << "after looking at an in-use trait the selected one stays";
    EXPECT_EQ(Assigned(1)->ServerSkillID(), "Assignable_BlockRate");
    Tap(*items[1]->SkillButton());
    EXPECT_EQ(Assigned(1), nullptr) << "a second tap on the selected trait empties the slot";
    EXPECT_TRUE(panel->assignableHeaderText->gameObject().ActiveSelf());
    EXPECT_EQ(Assigned(0)->ServerSkillID(), "Assignable_MaxUses");
}

}  // namespace
