/*
 * Drives the battle's enemy info panel from taps and direct calls, then reads back what it shows
 * and where it stands. The fixture starts a battle, and a tap on a cell travels through the
 * engine's input to the panel's controller, which opens, moves or closes the one panel of that
 * battle. Tests about layout and content skip the tap and toggle the controller directly. The
 * controller stays the same across battles, while the panel and the board belong to one battle and
 * must be fetched again after another starts. Opening takes several frames, so frames have to run
 * before the panel is read.
 */
#include <gtest/gtest.h>

#include "src/battle/controller/CoreGameController.h"
#include "engine/scene/World.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/effects/BuffListItem.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/presentation/CoreTouchManager.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/presentation/EnemyAbilityInfoItemScript.h"
#include "src/battle/presentation/EnemyInfoPanelController.h"
#include "src/battle/presentation/EnemyInfoPanelScript.h"
#include "src/battle/presentation/EnemyInfoShortItemScript.h"
#include "src/battle/presentation/effects/ParticleStopComponents.h"
#include "src/app/LocalizationModel.h"
#include "src/model/EnemyModel.h"
#include "tests/src/battle/presentation/infopanel/InfoPanelClasses.h"
#include "tests/src/battle/turn/TurnFixture.h"
#include "tests/support/ScreenshotFolder.h"

namespace {

using Core::EnemyInfoPanelScript;

/// A battle on "Test_Stage" with the info panel built for it; touches go through the engine's
/// input, as a player's do.
class EnemyInfoPanel : public turntest::TurnFixture {
protected:
    // The order matters: content and classes are registered and the controller is fetched before
    // StartBattle, because starting the battle is what builds the panel. The board is read last,
    // since it belongs to the battle just started.
    void SetUp() override {
        TurnFixture::SetUp();
        RegisterBattleContent();
        infopaneltest::RegisterBattleClasses();
        CoreGameController::instance()->Machinery().Touches();
        panels = CoreGameController::instance()->Machinery().EnemyInfoPanels();
        ASSERT_NE(panels, nullptr);
        StartBattle();
        ASSERT_NE(panels->Panel(), nullptr) << "the battle builds the panel";
        board = StageScript::Of(controller);
        ASSERT_NE(board, nullptr);
    }

    // Gives a world position. Touch takes it as it is, but a touch injected by hand must be put
    // through Screen first.
    engine::Vec2 CellPoint(int column, int row) const {
        return board->GetCell(column, row)->transform().Position().xy();
    }
    /// A press and release on the cell, then the frames the panel takes to open.
    void Tap(int column, int row) {
        // The press is kept short, at 0.05 s, well under the 0.3 s holds with which the aiming
        // test turns a touch into a shot.
        Touch(CellPoint(column, row), 0.05);
        engine_.RunFrames(6);
    }
    /// An enemy of the design data, made as the battle makes one.
    EnemyScript* Spawn(int column, int row, const std::string& kind = "Swordsman") {
        // The checks here are EXPECT because gtest's ASSERT needs a function that returns void. An
        // unknown kind therefore records a failure and returns null, and a caller that goes on to
        // use the result must allow for that.
        const EnemyBaseInfo* info = EnemyModel::instance()->GetEnemyBaseInfo(kind);
        EXPECT_NE(info, nullptr) << kind;
        EnemyScript* enemy =
            info ? controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *info, 1, false, nullptr, nullptr, 1) : nullptr;
        EXPECT_NE(enemy, nullptr) << kind << " at " << column << "," << row;
        engine_.RunFrames(1);
        return enemy;
    }
    // Hiding moves the panel to hiddenPosition and does not rely on switching it off, so its place
    // has to be compared. Both conditions are needed: the controller must hold an enemy and the
    // panel must have left its hiding place.
    bool PanelShown() const {
        const EnemyInfoPanelScript* panel = panels->Panel();
        return panels->ShownEnemy() && panel && panel->transform().Position() != panels->hiddenPosition;
    }
    // The count may be at most 5, the length of the list of kinds. Each kind is used once per
    // call, so the effects differ from each other. A failed ASSERT leaves only this helper, not
    // the test that called it.
    void AddEffects(EnemyScript& enemy, int count) {
        const char* kinds[] = {"EnemyChilledEffect", "EnemyBuffEffect", "EnemyEnragedEffect", "EnemyBurnEffect",
                               "EnemyAcidEffect"};
        for (int i = 0; i < count; ++i)
            ASSERT_NE(Effect::CreateEffect(kinds[i], {.target = &enemy, .duration = 3}), nullptr) << kinds[i];
    }
    engine::Rect Bounds() const { return controller->State().CurrentStageBounds; }

    EnemyInfoPanelController* panels = nullptr;
    StageScript* board = nullptr;
};

// The rule walked through is that a tap on the shown enemy closes the panel, a tap on another one
// switches to it without closing first, and a tap on an empty cell closes it.
TEST_F(EnemyInfoPanel, ATapOpensTheEnemyAndASecondTapOnItClosesIt) {
    EnemyScript* a = Spawn(1, 2);
    EnemyScript* b = Spawn(4, 2);
    Tap(1, 2);
    EXPECT_EQ(panels->ShownEnemy(), a);
    EXPECT_TRUE(PanelShown());
    Tap(4, 2);
    EXPECT_EQ(panels->ShownEnemy(), b) << "another enemy's tap shows it at once";
    EXPECT_TRUE(PanelShown());
    // The controller and the panel each keep their own shown enemy, and the two must agree after a
    // switch.
    EXPECT_EQ(panels->Panel()->ShownEnemy(), b);
    Tap(4, 2);
    EXPECT_EQ(panels->ShownEnemy(), nullptr) << "the second tap closes";
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(panels->InfoPanelIconPS()->ActiveSelf());
    Tap(4, 2);
    EXPECT_EQ(panels->ShownEnemy(), b) << "the third opens again";
    EXPECT_TRUE(PanelShown());
    const engine::Vec3 square = panels->SquareSelect()->transform().Position();
    EXPECT_NEAR(square.x, b->EnemyViewCenter().x, 1e-4) << "the square sits on the enemy";
    EXPECT_NEAR(square.y, b->EnemyViewCenter().y, 1e-4);
    Tap(2, 4);
    EXPECT_EQ(panels->ShownEnemy(), nullptr) << "a cell without an enemy closes it";
    EXPECT_FALSE(PanelShown());
}

// Each tap flashes a frame about the tapped enemy, whole at first and then frayed away by its
// cut-off; a tap on another enemy flashes it again there.
TEST_F(EnemyInfoPanel, EachTapFlashesAFrameAboutTheEnemyThatFraysAway) {
    EnemyScript* a = Spawn(1, 2);
    EnemyScript* b = Spawn(4, 5);
    // The cut-off is read from the renderer's property block, looked up anew on each call. If the
    // flash, its mesh or the property is missing the result is -1, which the later check for a
    // value above 0 rejects.
    const auto cutoff = [this] {
        const auto* flash = panels->InfoPanelIconPS()->GetComponent<FrameFXPSScript>();
        engine::MaterialPropertyBlock block;
        if (flash && flash->meshFX) flash->meshFX->GetPropertyBlock(block);
        return block.GetFloat(FrameFXPSScript::CutoffProperty).value_or(-1);
    };
    for (EnemyScript* enemy : {a, b}) {
        SCOPED_TRACE(enemy->BoardPosition().Column());
        Tap(enemy->BoardPosition().Column(), enemy->BoardPosition().Row());
        ASSERT_EQ(panels->ShownEnemy(), enemy);
        const auto* flash = panels->InfoPanelIconPS()->GetComponent<FrameFXPSScript>();
        ASSERT_NE(flash, nullptr);
        ASSERT_TRUE(flash->meshFX);
        RunSeconds(0.05);
        // The cut-off moves in twelfths, so 1/12 allows for the first step having been taken
        // already.
        EXPECT_LE(cutoff(), 1 / 12.0f + 1e-5f) << "the frame shows whole, or all but its faintest, as the tap lands";
        const std::optional<engine::Rect> frame = flash->meshFX->WorldBounds();
        ASSERT_TRUE(frame.has_value());
        EXPECT_NEAR(frame->Center().x, enemy->EnemyViewCenter().x, 0.05f) << "about the enemy";
        EXPECT_NEAR(frame->Center().y, enemy->EnemyViewCenter().y, 0.05f);
        EXPECT_GT(frame->width, 1) << "round its cell, not inside it";
        if (enemy == a) {  // for a person to look at
            EXPECT_TRUE(engine_.renderer().SaveScreenshot(testsupport::ScreenshotPath("enemy-info-frame.png")));
        }
        // The flash is now about a quarter of a second old and must be partly frayed: past 0, but
        // not yet half way.
        RunSeconds(0.2);
        EXPECT_GT(cutoff(), 0) << "fraying";
        EXPECT_LT(cutoff(), 0.5f);
        RunSeconds(1);
        // The last step is 11/12, about 0.917, and the value stays there and never reaches 1.
        EXPECT_NEAR(cutoff(), 11 / 12.0f, 1e-5f) << "frayed to its last twelfth";
    }
}

TEST_F(EnemyInfoPanel, TapsWhileBallsFlyOrASkillIsAimedChangeNothing) {
    Spawn(1, 2);
    EnemyScript* b = Spawn(4, 2);
    // The events are fired by hand, so the controller sees balls in flight without a shot, and the
    // player's turn start below ends that state.
    CoreGameController::FireEvent(controller->Events().OnBallsReady);
    Tap(4, 2);
    EXPECT_EQ(panels->ShownEnemy(), nullptr) << "balls in flight";
    CoreGameController::FireEvent(controller->Events().OnTurnStartPlayer);
    Tap(4, 2);
    ASSERT_EQ(panels->ShownEnemy(), b);

    panels->DisableInfoPanelController();  // as the targeting view does when aiming starts
    EXPECT_FALSE(PanelShown()) << "aiming closes the panel";
    // Both enemies are tapped: the one shown before aiming began and the one never opened. Neither
    // may react while the controller is disabled.
    Tap(4, 2);
    Tap(1, 2);
    EXPECT_EQ(panels->ShownEnemy(), nullptr) << "taps while aiming open nothing";
    panels->EnableInfoPanelController();
    Tap(1, 2);
    EXPECT_NE(panels->ShownEnemy(), nullptr);
}

TEST_F(EnemyInfoPanel, AnAimedTouchIsAShotAndNoTap) {
    EnemyScript* enemy = Spawn(2, 2);
    Tap(2, 2);
    ASSERT_EQ(panels->ShownEnemy(), enemy);
    // The whole screen aims, so a touch on the enemy starts an aim as anywhere else.
    std::vector<engine::Vec2> fired;
    // The limits are set far beyond the stage, so where the touch starts cannot rule out an aim.
    firing->minLaunchYPos = -100;
    firing->maxLaunchYPos = 100;
    firing->SetFireAction([&](engine::Vec2 v) { fired.push_back(v); });
    const engine::Vec2 from = CellPoint(2, 2);
    engine_.input().InjectTouch(0, engine::TouchPhase::Began, Screen(from));
    RunSeconds(0.3);
    // The touch has to move before the aimer is ready. The drag is only about 0.11 units long, so
    // the release still lands close to the enemy's centre, where a plain tap would have opened the
    // panel.
    engine_.input().InjectTouch(0, engine::TouchPhase::Moved, Screen(from + engine::Vec2{0.1f, 0.05f}));
    RunSeconds(0.3);
    ASSERT_EQ(firing->currentFiringStatus, FiringScript::FiringStatus::AimerReadyToFire);
    EXPECT_EQ(panels->ShownEnemy(), nullptr) << "the aim closes the panel";
    // The release is what fires. The frames run after it are as many as a tap is given, so a panel
    // opened by mistake would be seen.
    engine_.input().InjectTouch(0, engine::TouchPhase::Ended, Screen(from + engine::Vec2{0.1f, 0.05f}));
    engine_.RunFrames(6);
    EXPECT_EQ(fired.size(), 1u) << "the shot fires as without the panel";
    EXPECT_EQ(panels->ShownEnemy(), nullptr) << "and its release opens nothing";
}

TEST_F(EnemyInfoPanel, MoreThanThreeEffectRowsScrollAtAFixedHeight) {
    struct Case {
        int effects;
        bool scrolls;
        float height;
    };
    int column = 0;
    // Up to three rows the list grows with its content, so three rows give three row heights. From
    // four on it keeps the height 2.8 and scrolls, and a fifth row changes nothing.
    for (const Case c : {Case{2, false, 2 * EnemyInfoPanelScript::BuffRowHeight},
                         Case{3, false, 3 * EnemyInfoPanelScript::BuffRowHeight}, Case{4, true, 2.8f},
                         Case{5, true, 2.8f}}) {
        SCOPED_TRACE(c.effects);
        // Each case takes the next column, since the enemies of the earlier cases stay on the
        // board.
        EnemyScript* enemy = Spawn(column++, 1);
        AddEffects(*enemy, c.effects);
        panels->ToggleInfoPanel(enemy);
        engine_.RunFrames(6);
        const EnemyInfoPanelScript& panel = *panels->Panel();
        EXPECT_EQ(panel.BuffRows().size(), size_t(c.effects));
        EXPECT_EQ(panel.BuffListScrolls(), c.scrolls);
        EXPECT_NEAR(panel.BuffListHeight(), c.height, 1e-4);
        // The scroll position counts from 1 at the top down to 0 at the bottom.
        EXPECT_FLOAT_EQ(panel.BuffListScrollPosition(), 1) << "scrolled to the top";
        EXPECT_TRUE(panel.BuffRows().front()->gameObject().ActiveSelf());
        if (c.scrolls) {
            // All rows exist even when the list scrolls; those outside the window are only
            // switched off. That is why the row count above equals the number of effects in each
            // case.
            EXPECT_FALSE(panel.BuffRows().back()->gameObject().ActiveSelf()) << "below the window";
        }
        panels->HideAndResetPanel();
    }
}

TEST_F(EnemyInfoPanel, TheLastEffectRowsComeIntoViewByDraggingTheList) {
    EnemyScript* enemy = Spawn(3, 1);
    AddEffects(*enemy, 5);
    Tap(3, 1);
    ASSERT_TRUE(PanelShown());
    EnemyInfoPanelScript& panel = *panels->Panel();
    ASSERT_TRUE(panel.BuffListScrolls());
    // The reference is held across the scroll, so it is the same row object that must be switched
    // on, not a newly built one.
    const engine::GameObject& last = panel.BuffRows().back()->gameObject();
    ASSERT_FALSE(last.ActiveSelf());
    // The distance is far longer than the list, so the position has to stop at 0 and not run past
    // the end.
    panel.ScrollBuffList(10);
    EXPECT_FLOAT_EQ(panel.BuffListScrollPosition(), 0);
    EXPECT_TRUE(last.ActiveSelf());
    EXPECT_FALSE(panel.BuffRows().front()->gameObject().ActiveSelf());
}

TEST_F(EnemyInfoPanel, ThePanelSitsAboveTheEnemyUnlessThatLeavesTheStage) {
    const int middle = board->Columns / 2;
    // Rows count upwards: row 1 leaves room above the enemy, and the last index is the top row,
    // where there is none.
    for (const int row : {1, board->Rows - 1}) {
        SCOPED_TRACE(row);
        EnemyScript* enemy = Spawn(middle, row);
        panels->ToggleInfoPanel(enemy);
        engine_.RunFrames(6);
        const EnemyInfoPanelScript& panel = *panels->Panel();
        const engine::Vec3 at = panel.transform().Position();
        const engine::Vec3 centre = enemy->EnemyViewCenter();
        const float top = Bounds().Center().y + Bounds().height / 2;
        // This repeats the placing rule from the panel's own sizes: it goes above only if the
        // enemy's centre, the panel's full height and yOffset together stay within the stage's top
        // edge.
        const bool above = centre.y + panel.FullSize().y + panel.yOffset <= top;
        EXPECT_EQ(above, row == 1) << "the top row hangs the panel below";
        EXPECT_EQ(panel.bottomArrow->ActiveSelf(), above);
        EXPECT_EQ(panel.topArrow->ActiveSelf(), !above);
        if (above) {
            // The panel's position is its top edge, so its bottom is that minus the full height.
            // With a centre at y 1 and an arrow height of h, the bottom must stand at 1.5 + h.
            EXPECT_NEAR(at.y - panel.FullSize().y, centre.y + panel.arrowHeight + 0.5f, 1e-3) << "its bottom over the arrow";
            EXPECT_NEAR(panel.bottomArrow->transform().Position().y, at.y - panel.FullSize().y - 0.5f * panel.arrowHeight, 1e-3);
        } else {
            // Below the enemy the top edge is the near one, so the position is compared directly,
            // without the panel's height.
            EXPECT_NEAR(at.y, centre.y - panel.arrowHeight - 0.5f, 1e-3);
            EXPECT_NEAR(panel.topArrow->transform().Position().y, at.y, 1e-3);
        }
        EXPECT_NEAR(at.x, centre.x, 1e-3) << "centred on a middle column";
        panels->HideAndResetPanel();
    }
}

TEST_F(EnemyInfoPanel, NearAnEdgeThePanelOverhangsItByHalfAUnitAndTheArrowStaysOnTheEnemy) {
    const float half = 0.5f * EnemyInfoPanelScript::PanelWidth;
    const float left = Bounds().Center().x - Bounds().width / 2, right = Bounds().Center().x + Bounds().width / 2;
    struct Case {
        int column;
        float x;
    };
    // The position is the panel's middle. On a stage whose left edge is at -5, a panel 6 wide
    // would be centred at -5 + 3 - 0.5 = -2.5, which puts its own left edge at -5.5, half a unit
    // outside.
    for (const Case c : {Case{0, left + half - 0.5f}, Case{board->Columns - 1, right - half + 0.5f}}) {
        SCOPED_TRACE(c.column);
        EnemyScript* enemy = Spawn(c.column, 1);
        panels->ToggleInfoPanel(enemy);
        RunSeconds(0.5);  // the open animation's end
        const EnemyInfoPanelScript& panel = *panels->Panel();
        EXPECT_NEAR(panel.transform().Position().x, c.x, 1e-3);
        EXPECT_NEAR(panel.bottomArrow->transform().Position().x, enemy->EnemyViewCenter().x, 1e-3);
        // Both arrows must follow the enemy's column, though only one of them is shown at a time.
        EXPECT_NEAR(panel.topArrow->transform().Position().x, enemy->EnemyViewCenter().x, 1e-3);
        panels->HideAndResetPanel();
    }
}

TEST_F(EnemyInfoPanel, AnOpenPanelHidesAfterFourSecondsUnlessItsListIsDragged) {
    EnemyScript* enemy = Spawn(2, 1);
    // Four effects are the fewest that make the list scroll, so there is something to drag.
    AddEffects(*enemy, 4);
    Tap(2, 1);
    ASSERT_TRUE(PanelShown());
    // The waits of 3.8 s and then 0.4 s bracket the four seconds: still open shortly before,
    // hidden by 4.2 s.
    RunSeconds(3.8);
    EXPECT_TRUE(PanelShown());
    RunSeconds(0.4);
    EXPECT_FALSE(PanelShown()) << "hidden by itself";

    Tap(2, 1);
    ASSERT_TRUE(PanelShown());
    EnemyInfoPanelScript& panel = *panels->Panel();
    panel.BeginScroll();
    EXPECT_FALSE(firing->AimerCanAim) << "a drag on the list is no aim";
    // Longer than the whole hiding time, so the panel is still there only if the drag holds the
    // timer back.
    RunSeconds(5);
    EXPECT_TRUE(PanelShown()) << "kept while dragged";
    panel.EndScroll();
    EXPECT_TRUE(firing->AimerCanAim) << "the aimer comes back";
    // Had the timer merely resumed, the time that passed before the drag would count and the panel
    // could hide early. Open after 3.8 s and hidden after 4.2 s means a full new wait from the
    // drag's end.
    RunSeconds(3.8);
    EXPECT_TRUE(PanelShown()) << "the timer restarts from 0";
    RunSeconds(0.4);
    EXPECT_FALSE(PanelShown());
}

TEST_F(EnemyInfoPanel, AnEnemyKilledBeforeThePanelOpensLeavesItHidden) {
    EnemyScript* enemy = Spawn(2, 1);
    panels->ToggleInfoPanel(enemy);
    // The enemy goes before any frame has run, in the gap between the request to open and the
    // opening itself. The delayed opening must notice this and not place a panel on an enemy that
    // no longer exists.
    engine::Destroy(&enemy->gameObject());
    engine_.RunFrames(8);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(panels->InfoPanelIconPS()->ActiveSelf());
}

TEST_F(EnemyInfoPanel, ThePanelListsTheNameAndTheShownAbilityRowsInTheirOrder) {
    for (const char* kind : {"Swordsman", "Archer", "Necromancer", "StoneBlock"}) {
        SCOPED_TRACE(kind);
        EnemyScript* enemy = Spawn(3, 2, kind);
        ASSERT_NE(enemy, nullptr);
        std::vector<std::string> shortTexts, longTexts;
        // The expected rows come from the enemy's own ability infos: those not meant for the
        // interface are dropped, and the rest are split into short and long ones with their order
        // kept.
        for (const AbilityDisplayInfo& row : enemy->AbilityDisplayInfos())
            if (row.IsShownInUi) (row.IsShortInfo ? shortTexts : longTexts).push_back(row.Description);
        panels->ToggleInfoPanel(enemy);
        engine_.RunFrames(6);
        const EnemyInfoPanelScript& panel = *panels->Panel();
        EXPECT_EQ(panel.enemyNameText->cachedText.value_or(""),
                  LocalizationModel::GetLocalizedString("ENEMY_NAME_" + enemy->EnemyBaseInfo().Skin()));
        std::vector<std::string> shownShort, shownLong;
        for (const EnemyInfoShortItemScript* row : panel.ShortRows()) shownShort.push_back(row->infoText->cachedText.value_or(""));
        for (const EnemyAbilityInfoItemScript* row : panel.LongRows()) shownLong.push_back(row->infoText->cachedText.value_or(""));
        // Comparing whole vectors checks the number of rows, their texts and their order at once.
        EXPECT_EQ(shownShort, shortTexts);
        EXPECT_EQ(shownLong, longTexts);
        // The group is shown if either kind of row exists and hidden only when both lists are
        // empty.
        EXPECT_EQ(panel.abilityInfoGroup->ActiveSelf(), !shortTexts.empty() || !longTexts.empty());
        EXPECT_FALSE(panel.buffParent->ActiveSelf()) << "no effects, no list";
        panels->HideAndResetPanel();
        // The next kind is placed on the same cell, so this enemy is removed and a frame run
        // before the loop goes on.
        engine::Destroy(&enemy->gameObject());
        engine_.RunFrames(1);
    }
}

TEST_F(EnemyInfoPanel, ASecondBattleBuildsItsOwnPanelAndTapsReachIt) {
    EnemyScript* first = Spawn(1, 2);
    Tap(1, 2);
    ASSERT_EQ(panels->ShownEnemy(), first);
    // A handle is used because it reads as empty once its object is destroyed, whereas a plain
    // pointer would dangle and could not be tested.
    const engine::Handle<engine::GameObject> firstPanel(&panels->Panel()->gameObject());
    StartBattle();
    engine_.RunFrames(2);
    EXPECT_FALSE(firstPanel.Get()) << "the last battle's panel went with its root";
    ASSERT_NE(panels->Panel(), nullptr);
    EXPECT_EQ(panels->ShownEnemy(), nullptr);
    // The old board went with the first battle, so the pointer from SetUp must be replaced before
    // Tap uses it to find a cell.
    board = StageScript::Of(controller);
    EnemyScript* second = Spawn(4, 2);
    Tap(4, 2);
    EXPECT_EQ(panels->ShownEnemy(), second);
    EXPECT_TRUE(PanelShown());
}

TEST_F(EnemyInfoPanel, AnAbilityRowShowsItsCooldownOnlyWhenItHasOne) {
    for (const char* cooldown : {"", "3"}) {
        SCOPED_TRACE(cooldown);
        // The row is made straight under the battle's root, without a panel or an enemy, so its
        // visibility depends on the row alone.
        EnemyAbilityInfoItemScript* row = EnemyAbilityInfoItemScript::Create(&controller->State().CoreGameGO->transform(), 5);
        row->Init("iconCoreEnemySkillMove", "Moves 1", cooldown);
        // The expectation follows from the text itself: a first character means that there is a
        // cooldown, so "3" must show both the icon and the frame around the number.
        const bool shown = *cooldown != 0;
        EXPECT_EQ(row->cooldownIcon->gameObject().ActiveInHierarchy(), shown);
        EXPECT_EQ(row->cooldownText->transform().Parent()->gameObject().ActiveSelf(), shown) << "the frame";
        EXPECT_EQ(row->infoText->cachedText.value_or(""), "Moves 1");
    }
}

}  // namespace
