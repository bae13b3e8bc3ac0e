/*
 * Runs battles on the turn fixture and checks the battle HUD: which hero gets which skill button,
 * what a button shows when the charge is short, and how the top strip, ball controls and aiming
 * bounds behave. Battles that need skills start through StartWith, which hands them out while the
 * battle is starting, so the HUD finds them when it binds. The tests then read the result back
 * through the shared hud, controller and firing objects. Where a check depends on updated or drawn
 * state, frames are run first.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextRenderer.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/controller/BattleSession.h"
#include "src/battle/controller/CoreGameTutorialPointing.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/foundation/ZVText.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "tests/support/BattleStateEditor.h"
#include "tests/support/LogCapture.h"
#include "tests/src/battle/turn/TurnFixture.h"

namespace {

using turntest::TurnFixture;

/// Stands in for the active skills of Hero02 and Hero03: the bar's binding is tested apart
/// from what the skills do.
class HudTestSkill : public ActiveSkill {
    void Activate() override {}
};

class HudBar : public TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        // Both names map to the same stub, and they are registered before a test starts a battle,
        // because StartWith adds the skills during that start.
        HeroSkill::RegisterClass<HudTestSkill>("ActiveSkillAimerLength");
        HeroSkill::RegisterClass<HudTestSkill>("ActiveSkillFireball");
    }
    /// A battle of the heroes `ids`, in team order; Hero02 and Hero03 carry their active
    /// skill, given as the battle enters its game state (before the HUD binds its buttons).
    void StartWith(const std::vector<std::string>& ids) {
        // The list keeps the order of ids, and AllHeroes() is later indexed by that same order.
        engine::List heroes;
        for (const std::string& id : ids) heroes.push_back(engine::Value::FromObject(Hero(id)));
        engine::Dictionary parameters = Parameters("Test_Stage");
        parameters.Set("heroes", std::move(heroes));
        // The subscription is held in a local so that it spans the StartBattle call below, during
        // which the state change has to be heard. Other state changes are ignored, and heroes
        // other than Hero02 and Hero03 stay without a skill.
        engine::Subscription giveSkills = Spine().GameStateChangedDelegate.Subscribe([this](GameState state) {
            if (state != GameState::CoreGame) return;
            for (HeroScript* hero : controller->AllHeroes())
                if (hero->HeroId() == "Hero02" || hero->HeroId() == "Hero03") hero->AddSkill(hero->HeroId() + "_Active", 1);
        });
        StartBattle(parameters);
    }
    // at() throws on an index outside the bar instead of reading past it; a negative index turns
    // into a huge size_t and throws too.
    HeroActiveSkillButtonScript* Button(int i) const { return hud->HeroActiveSkillButtons().at(size_t(i)); }
    // Reads the button's own active flag and ignores its parents. The check after a return to the
    // menu uses ActiveInHierarchy instead, which also covers a hidden parent.
    static bool Shown(const HeroActiveSkillButtonScript* button) { return button->gameObject().ActiveSelf(); }
};

// The pointer found during the battle is used again after the change to Menu, so leaving the
// battle must hide the button while keeping the object alive.
TEST_F(HudBar, TheBarShowsOnlyWhileABattleRuns) {
    engine::GameObject* menuButton = engine::GameObject::Find(CoreGameHUD::MenuButtonName);
    EXPECT_EQ(menuButton, nullptr) << "the battle's bar is drawn over the menu";
    StartWith({"Hero03"});
    menuButton = engine::GameObject::Find(CoreGameHUD::MenuButtonName);
    ASSERT_NE(menuButton, nullptr);
    EXPECT_TRUE(Shown(Button(0)));
    Spine().ChangeGameState(GameState::Menu);
    EXPECT_FALSE(menuButton->ActiveInHierarchy());
    EXPECT_FALSE(Button(0)->gameObject().ActiveInHierarchy());
}

// Buttons are counted by skill, not by team place: the hero at team index 2 is the only one with a
// skill, so it gets button 0 and buttons 1 to 4 stay hidden.
TEST_F(HudBar, OnlyTheThirdHerosSkillTakesTheFirstButton) {
    StartWith({"Hero01", "Hero04", "Hero03"});
    ASSERT_EQ(hud->HeroActiveSkillButtons().size(), 5u);
    HeroScript* third = controller->AllHeroes().at(2);
    ASSERT_EQ(third->ActiveSkills().size(), 1u);
    EXPECT_EQ(Button(0)->Hero(), third);
    EXPECT_EQ(Button(0)->Skill(), third->ActiveSkills()[0]);
    EXPECT_TRUE(Shown(Button(0)));
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(Shown(Button(i))) << i;
    // GetHeroSkillButton takes either a hero id or an index; string_view selects the lookup by id,
    // which gives null for a hero without a button.
    EXPECT_EQ(hud->GetHeroSkillButton(std::string_view("Hero03")), Button(0));
    EXPECT_EQ(hud->GetHeroSkillButton(std::string_view("Hero01")), nullptr);
    EXPECT_EQ(hud->GetAllHeroSkillButtons("Hero03"), std::vector<HeroActiveSkillButtonScript*>{Button(0)});
    EXPECT_TRUE(hud->GetAllHeroSkillButtons("Hero04").empty());
}

// Hero03 stands first in the team and so gets button 0, ahead of Hero02: the order comes from the
// team and not from the ids.
TEST_F(HudBar, EachHerosSkillTakesTheNextButtonInTeamOrder) {
    StartWith({"Hero03", "Hero02"});
    EXPECT_EQ(Button(0)->Hero(), controller->AllHeroes().at(0));
    EXPECT_EQ(Button(1)->Hero(), controller->AllHeroes().at(1));
    EXPECT_EQ(hud->GetHeroSkillButton(std::string_view("Hero02")), Button(1));
    for (int i = 2; i < 5; ++i) EXPECT_FALSE(Shown(Button(i))) << i;

    // The next battle binds the buttons anew.
    Spine().ChangeGameState(GameState::Menu);
    // Button 1 belonged to Hero02 in the battle before. Now Hero02 must move to button 0 and
    // button 1 must be hidden again.
    StartWith({"Hero02"});
    EXPECT_EQ(Button(0)->Hero(), controller->AllHeroes().at(0));
    EXPECT_FALSE(Shown(Button(1)));
}

TEST_F(HudBar, AButtonShortOfManaKeepsItsIconDimmedWithItsCost) {
    StartWith({"Hero03"});
    HeroActiveSkillButtonScript& button = *Button(0);
    ::Player& team = *controller->State().Player;
    // Spends all but cost minus one. With a charge of 25 and a cost of 10, for example, it spends
    // 25 - 9 = 16 and leaves 9.
    team.SpendCharge(team.CurrentCharge() - (button.Skill()->ManaCost - 1));  // one short
    // The button's state is read only after frames have run, so that it can take in the lowered
    // charge.
    engine_.RunFrames(2);
    ASSERT_NE(button.currentButtonState(), HeroActiveSkillButtonScript::ButtonStates::Usable);
    engine::SpriteRenderer* icon = button.skillIconSprite.Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->gameObject().ActiveInHierarchy()) << "the icon stays";
    EXPECT_EQ(icon->Collection(), "SkillIcons");
    EXPECT_TRUE(engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(icon->Collection(), icon->SpriteName())))
        << icon->SpriteName();
    const engine::GameObject* cover = button.greyOverlayGo.Get();
    ASSERT_TRUE(cover && cover->ActiveInHierarchy()) << "the grey cover says it cannot be used";
    const auto* coverSprite = cover->GetComponent<engine::SpriteRenderer>();
    // With ordinary alpha blending, an alpha of 0.7 still lets 30% of the icon through; the low
    // red value on the next check makes the cover darken rather than brighten.
    EXPECT_LE(coverSprite->color.a, 0.7f) << "the icon shows through its cover";
    EXPECT_LT(coverSprite->color.r, 0.5f) << "and is dimmed by it";
    const ZVText* cost = button.manaCostText.Get();
    ASSERT_NE(cost, nullptr);
    EXPECT_TRUE(cost->gameObject().ActiveInHierarchy());
    EXPECT_EQ(cost->text(), std::to_string(button.Skill()->ManaCost));
}

TEST_F(HudBar, TheTopStripsMenuButtonShowsItsGearInFrontAndItsBoxesHoldTheirWords) {
    StartWith({"Hero03"});
    engine_.RunFrames(2);
    // Renders explicitly so that LastFrame holds the scene as it stands after the two frames.
    engine_.renderer().Render();
    const engine::DrawList& frame = engine_.renderer().LastFrame();
    const auto& records = frame.records;
    // The record count serves as "not found". The assertion after the loop has to stop the test in
    // that case, because records[gear] would then read past the end.
    size_t gear = records.size();
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].sprite == "UI/iconOptionsGear") gear = i;
    ASSERT_LT(gear, records.size()) << "the menu button shows its gear";
    const engine::Rect icon = records[gear].rect;
    EXPECT_GE(icon.x, 0);
    EXPECT_GE(icon.y, 0);
    EXPECT_LE(icon.x + icon.width, float(frame.width));
    EXPECT_LE(icon.y + icon.height, float(frame.height));
    const engine::Vec2 centre{icon.x + icon.width / 2, icon.y + icon.height / 2};
    // Edges count as inside, so a sprite whose border just touches the centre also fails the
    // check.
    const auto holds = [](const engine::Rect& r, engine::Vec2 p) {
        return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
    };
    // The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0 to
    // 10 and 10 to 20 give 10 < 10, which is false.
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    // Records are taken in drawing order, so only those after the gear can cover it. Records of
    // other kinds than sprites are skipped.
    for (size_t i = gear + 1; i < records.size(); ++i) {
        if (records[i].kind != engine::DrawKind::Sprite) continue;
        EXPECT_FALSE(holds(records[i].rect, centre)) << records[i].sprite << " is drawn over the menu button";
    }
    // Here the order does not matter: a counter's frame may not touch the gear's area even when
    // drawn beneath it.
    for (const engine::DrawRecord& record : records) {
        if (record.sprite != "HUD/scoreFrame") continue;
        EXPECT_FALSE(overlap(record.rect, icon)) << "a counter's frame covers the menu button";
    }

    // The damage total's caption stays one line inside its frame.
    engine::GameObject* caption = engine::GameObject::Find("TotalDamageCaption");
    ASSERT_NE(caption, nullptr);
    const engine::TextRenderer* words = caption->GetComponent<engine::TextRenderer>();
    ASSERT_NE(words, nullptr);
    ASSERT_FALSE(words->text.empty());  // the fixture shows the key, wider than its English words
    EXPECT_EQ(words->LineCount(words->text), 1);
    // The limit comes to 1.7. The font size check that follows keeps the caption from meeting it
    // by shrinking until it cannot be read.
    EXPECT_LE(words->RenderedWidth(), 1.9f - 0.2f) << "inside the frame, with a margin";
    EXPECT_GE(words->DrawnFontSize(), 0.18f) << "still readable";
}

// Prompts twice without a launch in between. The second prompt must keep the same hand object,
// still name the skill and log no complaint about several hands.
TEST_F(HudBar, ATurnsSkillPromptKeepsTheHandAnEarlierTurnLeftAtTheButton) {
    RegisterTutorialHandTemplates();
    StartWith({"Hero02"});
    HeroScript* hero = controller->AllHeroes().front();
    ASSERT_EQ(hero->ActiveSkills().size(), 1u);
    // The primary skill is written straight into the battle state, so no turn has to be played to
    // choose it before the prompt.
    BattleStateEditor::Of(*controller).primaryActiveSkill = engine::Handle<ActiveSkill>(hero->ActiveSkills().front());
    CoreGameTutorialPointing* pointing = controller->Session()->TutorialPointing();
    ASSERT_NE(pointing, nullptr);
    testsupport::LogCapture log;
    pointing->PointAtSkillButton();  // one turn's prompt
    engine::GameObject* hand = pointing->TutorialHand();
    ASSERT_NE(hand, nullptr);
    // The turn passes without a launch (a skipped turn, a board emptied by other means): the
    // next turn's prompt finds the hand still at the button.
    pointing->PointAtSkillButton();
    EXPECT_EQ(pointing->TutorialHand(), hand);
    EXPECT_EQ(pointing->TutorialSkillId(), hero->ActiveSkills().front()->SkillID);
    EXPECT_FALSE(log.Contains("Attempted to create multiple tutorial hands"));
}

// Indices 0 to 4 map to themselves. The cases 5 and 7 past the end, and -1 below the start, fall
// back to button 0 instead of giving null.
TEST_F(HudBar, AButtonIndexBeyondTheBarGivesTheFirstButton) {
    struct Case {
        int index;
        int button;
    };
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{4, 4}, Case{5, 0}, Case{7, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(hud->GetHeroSkillButton(c.index), Button(c.button));
    }
}

TEST_F(HudBar, TheBallControlsStartHidden) {
    ASSERT_NE(hud->ballSpeedMultiplierButton, nullptr);
    // The speed button is hidden through its parent, so the parent's flag is checked; the destroy
    // button below carries the flag itself.
    EXPECT_FALSE(hud->ballSpeedMultiplierButton->transform().Parent()->gameObject().ActiveSelf());
    ASSERT_NE(hud->destroyAllBallsButton, nullptr);
    EXPECT_FALSE(hud->destroyAllBallsButton->gameObject().ActiveSelf());
    EXPECT_NE(hud->HUDFrameSprite(), nullptr);
}

TEST_F(HudBar, TheBallSpeedControlCyclesThroughItsModes) {
    struct Case {
        BallSpeedupMultiplier mode;
        float baseSpeed;
    };
    controller->SetBallBaseSpeed(1);
    // Each toggle continues from the mode the last one left, so the order of the cases matters.
    // Three toggles end at Normal, and only Slow lowers the multiplier, to 0.75.
    for (const Case c : {Case{BallSpeedupMultiplier::Fast, 1.0f}, Case{BallSpeedupMultiplier::Slow, 0.75f},
                         Case{BallSpeedupMultiplier::Normal, 1.0f}}) {
        hud->ToggleBallSpeed();
        EXPECT_EQ(hud->ballSpeedMultiplier, c.mode);
        EXPECT_FLOAT_EQ(controller->State().ballBaseSpeedMultiplier, c.baseSpeed) << ZVTool::GetEnumString(c.mode);
    }
}

TEST_F(HudBar, TheBarsBoundWhereAnAimMayBegin) {
    StartBattle();
    SpawnEnemy(0, 8);
    EXPECT_EQ(firing->minLaunchYPos, hud->GetBottomBarYPos());
    EXPECT_EQ(firing->maxLaunchYPos, hud->GetTopBarYPos());
    ASSERT_LT(firing->minLaunchYPos, firing->maxLaunchYPos);
    // A touch 0.1 below the bound must leave the status at None, so the next touch starts afresh.
    // That one lies exactly on the bound and is accepted, which makes the lower limit inclusive.
    firing->HandleTouch(0, TouchType::Began, {0, firing->minLaunchYPos - 0.1f});
    EXPECT_EQ(firing->currentFiringStatus, FiringScript::FiringStatus::None) << "below the bottom bar";
    firing->HandleTouch(0, TouchType::Began, {0, firing->minLaunchYPos});
    EXPECT_EQ(firing->currentFiringStatus, FiringScript::FiringStatus::AimerActivated);
}

}  // namespace
