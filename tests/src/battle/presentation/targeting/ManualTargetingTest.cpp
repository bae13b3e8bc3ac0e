// Manual skill targeting in a battle, driven by real touches through the touch input: the
// cell selector's locator points at a cell above the finger, its release taps the box under
// it, the overlay collects the chosen targets and hands them to the skill.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/presentation/BattleViewTemplates.h"
#include "src/battle/presentation/CellSelector.h"
#include "src/battle/presentation/EnemyInfoPanelController.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "tests/src/battle/turn/TurnFixture.h"

namespace {

using engine::Vec2;

/// A skill whose targets are chosen by hand: it opens the overlay the way its test asks and,
/// once it has its targets, starts as a real skill does (OnActiveSkillUsed).
class HandTargetedSkill : public ActiveSkill {
public:
    std::function<void(HandTargetedSkill&)> open;
    std::function<bool(ITarget*)> valid = [](ITarget*) { return true; };
    std::vector<std::vector<ITarget*>> received;

    bool heroTargets = false;
    /// As a skill whose effect is over in the same frame: it completes as it receives.
    bool completesAtOnce = false;

    bool IsHeroTargetSkill() const override { return heroTargets; }
    bool IsValidTarget(ITarget* target) const override { return valid(target); }
    void Receive(const std::vector<ITarget*>& targets) {
        received.push_back(targets);
        CoreGameController::FireEvent(CoreGameInstance->Events().OnActiveSkillUsed, Owner, this);
        if (completesAtOnce) CoreGameController::FireEvent(CoreGameInstance->Events().OnActiveSkillComplete, Owner, this);
    }

protected:
    void Activate() override {
        if (open) open(*this);
    }
};

class ManualTargeting : public turntest::TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        RegisterBattleViewTemplates();
        // Start-up makes them in the game; the fixture's game makes singletons on first use.
        view = CoreGameController::instance()->Machinery().Targets();
        selector = CoreGameController::instance()->Machinery().Cells();
        StartBattle();
        board = StageScript::Of(controller);
        ASSERT_NE(board, nullptr);
        hero = controller->AllHeroes().front();
        skill = hero->gameObject().AddComponent<HandTargetedSkill>();
        skill->CoreGameInstance = controller;  // what HeroSkill::Create hands a skill
        skill->Owner = hero;
    }
    void TearDown() override {
        engine::Screen::SetSize(540, 960);
        TurnFixture::TearDown();
    }

    EnemyScript* SpawnWide(int column, int row, int size) {
        const EnemyBaseInfo kind = EnemyBaseInfo::FromDocument("Dummy", engine::Dictionary{});
        auto* enemy = engine::GameObject::Create("Enemy", &controller->State().CoreGameGO->transform())
                          ->AddComponent<GenericEnemyScript>();
        enemy->Init(kind, 1, size, size, BoardPosition(StageScript::Of(controller), column, row), nullptr);
        CoreGameController::FireEvent(controller->Events().OnEnemySpawned, enemy);
        return enemy;
    }
    /// Opens a choice of `count` out of `pool` through the skill.
    void Choose(std::vector<ITarget*> pool, int count, bool overrideImmune = false) {
        skill->open = [this, pool, count, overrideImmune](HandTargetedSkill& s) {
            view->GetManuallySelectedTarget([&s](const std::vector<ITarget*>& chosen) { s.Receive(chosen); }, pool,
                                            nullptr, count, nullptr, overrideImmune);
        };
        skill->UseActiveSkill();
    }

    /// Opens an all-enemy choice of `pool` through the skill.
    void ChooseAllEnemies(std::vector<ITarget*> pool) {
        skill->open = [this, pool](HandTargetedSkill& s) {
            view->TargetAllEnemies([&s](const std::vector<ITarget*>& chosen) { s.Receive(chosen); }, pool);
        };
        skill->UseActiveSkill();
    }
    /// The finger held (moved) at `at` for `frames` frames.
    void Hold(Vec2 at, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            engine_.input().InjectTouch(0, engine::TouchPhase::Moved, Screen(at));
            engine_.Step();
        }
    }

    Vec2 CellCentre(int column, int row) const { return board->GetCell(column, row)->transform().Position().xy(); }
    /// A drag that ends with the locator over cell (column, row): down below it, a move long
    /// enough to extend the locator, held while it extends, then lifted.
    void TapCell(int column, int row) {
        const Vec2 finger = CellCentre(column, row) - Vec2{0, selector->LocatorDistance};
        Drag({finger + Vec2{0, -0.5f}, finger}, finger);
    }
    /// Down at the first point, moved through the others a frame apart, held 0.4 s at the last,
    /// lifted at `up`.
    void Drag(const std::vector<Vec2>& path, Vec2 up) {
        engine::Input& input = engine_.input();
        input.InjectTouch(0, engine::TouchPhase::Began, Screen(path.front()));
        engine_.Step();
        for (size_t i = 1; i < path.size(); ++i) {
            input.InjectTouch(0, engine::TouchPhase::Moved, Screen(path[i]));
            engine_.Step();
        }
        for (int frame = 0; frame < 24; ++frame) engine_.Step();  // the locator extends meanwhile
        input.InjectTouch(0, engine::TouchPhase::Moved, Screen(up));
        engine_.Step();
        input.InjectTouch(0, engine::TouchPhase::Ended, Screen(up));
        engine_.Step();
    }
    BoardTargetingListItem& Box(int column, int row) const {
        return *view->AllBoardTargetPositions().at(BoardPosition(StageScript::Of(controller), column, row));
    }
    static bool Open(const BoardTargetingListItem& box) { return box.button->Enabled(); }
    StageCell* Cell(int column, int row) const { return board->GetCell(column, row); }

    TargetingView* view = nullptr;
    CellSelector* selector = nullptr;
    StageScript* board = nullptr;
    HeroScript* hero = nullptr;
    HandTargetedSkill* skill = nullptr;
};

TEST_F(ManualTargeting, OneTapOnAnEnemyChoosesItsCellAndAPoolOfOneEndsTheChoice) {
    EnemyScript* enemy = SpawnEnemy(2, 4);
    Choose({enemy}, 2);
    EXPECT_TRUE(controller->State().IsTargetingActive);
    EXPECT_TRUE(Open(Box(2, 4)));
    EXPECT_FALSE(Open(Box(3, 4))) << "only the pool's boxes open";
    TapCell(2, 4);
    ASSERT_EQ(skill->received.size(), 1u) << "the pool is used up after one tap";
    EXPECT_EQ(skill->received[0], (std::vector<ITarget*>{Cell(2, 4)})) << "the cell, not the enemy on it";
    EXPECT_FALSE(Open(Box(2, 4))) << "the overlay closed";
    EXPECT_TRUE(selector->IsCancelling) << "a later release taps nothing";
}

TEST_F(ManualTargeting, AClosedBoxsPulseSleepsAndAReopenedOnePulsesAtOnce) {
    EnemyScript* chosen = SpawnEnemy(2, 4);
    EnemyScript* other = SpawnEnemy(5, 4);
    const auto alpha = [](const BoardTargetingListItem& box) { return box.pulsateBorderSprite->color.a; };
    Choose({chosen, other}, 1);
    BoardTargetingListItem& box = Box(5, 4);
    engine_.RunFrames(3);
    const float opened = alpha(box);
    engine_.RunFrames(3);
    EXPECT_NE(alpha(box), opened) << "an open box pulses";

    // The choice ends on the other box: this one closes with its pulse still on.
    TapCell(2, 4);
    ASSERT_EQ(skill->received.size(), 1u);
    CoreGameController::FireEvent(controller->Events().OnActiveSkillComplete, hero, static_cast<ActiveSkill*>(skill));
    engine_.RunFrames(2);
    ASSERT_FALSE(box.selectableTarget->ActiveSelf()) << "the box closed";
    ASSERT_TRUE(box.pulsateTargetAnimation);
    EXPECT_TRUE(box.HookAsleep(engine::FrameHook::Update)) << "nothing shows its pulse: it does not run";
    const float closed = alpha(box);
    engine_.RunFrames(5);
    EXPECT_EQ(alpha(box), closed);

    // Opened again, it shows this frame's swing before any pass has run.
    Choose({chosen, other}, 1);
    ASSERT_TRUE(box.selectableTarget->ActiveSelf());
    EXPECT_FALSE(box.HookAsleep(engine::FrameHook::Update));
    const float kLow = 0.25f, kHigh = 0.9f;
    const float swing = 0.5f + 0.5f * std::sin(float(engine::Time::Current().GameTime()) * 5);
    EXPECT_NEAR(alpha(box), kLow + (kHigh - kLow) * swing, 1e-5f);
    engine_.RunFrames(3);
    EXPECT_NE(alpha(box), kLow + (kHigh - kLow) * swing) << "and goes on pulsing";
}

TEST_F(ManualTargeting, TappingAChosenBoxAgainUnchoosesIt) {
    EnemyScript* a = SpawnEnemy(1, 3);
    EnemyScript* b = SpawnEnemy(4, 3);
    Choose({a, b}, 2);
    TapCell(1, 3);
    TapCell(1, 3);  // unchosen again
    TapCell(4, 3);
    EXPECT_TRUE(skill->received.empty()) << "one of two chosen";
    TapCell(1, 3);
    ASSERT_EQ(skill->received.size(), 1u);
    EXPECT_EQ(skill->received[0], (std::vector<ITarget*>{Cell(4, 3), Cell(1, 3)}));
}

TEST_F(ManualTargeting, ALargeEnemyShowsABoxPerCellAndOneTapChoosesThemAllOnce) {
    EnemyScript* big = SpawnWide(2, 3, 2);
    EnemyScript* other = SpawnEnemy(5, 6);
    Choose({big, other}, 2);
    for (const auto& [column, row] : {std::pair{2, 3}, {3, 3}, {2, 4}, {3, 4}}) {
        EXPECT_TRUE(Open(Box(column, row)));
        EXPECT_EQ(Box(column, row).targetBoxSprite->transform().LocalScale(), (engine::Vec3{1, 1, 1}))
            << "each cell shows its own one-cell box";
    }
    TapCell(3, 4);
    for (const auto& [column, row] : {std::pair{2, 3}, {3, 3}, {2, 4}, {3, 4}})
        EXPECT_TRUE(Box(column, row).isTargetSelected) << column << "," << row;
    EXPECT_TRUE(skill->received.empty()) << "one target of two";
    TapCell(5, 6);
    ASSERT_EQ(skill->received.size(), 1u);
    EXPECT_EQ(skill->received[0], (std::vector<ITarget*>{Cell(3, 4), Cell(5, 6)})) << "the big enemy once";
}

TEST_F(ManualTargeting, AnImmuneEnemyGetsNoBoxUnlessImmunityIsOverridden) {
    EnemyScript* immune = SpawnEnemy(2, 5);
    immune->Tags().insert("ImmuneAll");
    EnemyScript* plain = SpawnEnemy(4, 5);
    Choose({immune, plain}, 1);
    EXPECT_FALSE(Open(Box(2, 5)));
    EXPECT_TRUE(Open(Box(4, 5)));
    TapCell(2, 5);
    EXPECT_TRUE(skill->received.empty());
    view->DisableTargetingView();
    CoreGameController::FireEvent(controller->Events().OnActiveSkillCancelled, hero, skill);

    Choose({immune, plain}, 1, true);
    EXPECT_TRUE(Open(Box(2, 5)));
}

TEST_F(ManualTargeting, AReleaseAfterSlidingOffTheBoardTapsNothing) {
    EnemyScript* enemy = SpawnEnemy(3, 2);
    Choose({enemy}, 1);
    const Vec2 finger = CellCentre(3, 2) - Vec2{0, selector->LocatorDistance};
    Drag({finger + Vec2{0, -0.5f}, finger, finger + Vec2{0, -6}}, finger + Vec2{0, -6});
    EXPECT_TRUE(skill->received.empty());
    EXPECT_FALSE(selector->IsShown()) << "the selector was put away off the board";
    TapCell(3, 2);
    EXPECT_EQ(skill->received.size(), 1u) << "the box is still open";
}

TEST_F(ManualTargeting, AfterTheEndADownAndUpWithoutAMoveChoosesNothing) {
    EnemyScript* first = SpawnEnemy(3, 2);
    Choose({first}, 1);
    TapCell(3, 2);
    ASSERT_EQ(skill->received.size(), 1u);
    // A box opened by hand, outside any skill's targeting: only a move ends the cancelling.
    int taps = 0;
    view->EnableTargetBoxAndPulsateOverlayAtPosition(BoardPosition(board, 3, 2), [&](BoardPosition, bool) { ++taps; }, {});
    engine_.input().InjectTouch(0, engine::TouchPhase::Began, Screen(CellCentre(3, 2)));
    engine_.Step();
    engine_.input().InjectTouch(0, engine::TouchPhase::Ended, Screen(CellCentre(3, 2)));
    engine_.Step();
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(selector->IsCancelling);
}

TEST_F(ManualTargeting, ADragShorterThanTheThresholdNeverExtendsTheLocator) {
    EnemyScript* enemy = SpawnEnemy(3, 4);
    Choose({enemy}, 1);
    const Vec2 finger = CellCentre(3, 4);
    engine_.input().InjectTouch(0, engine::TouchPhase::Began, Screen(finger));
    engine_.Step();
    Hold(finger + Vec2{0.05f, 0}, 30);
    EXPECT_TRUE(selector->IsShown());
    EXPECT_NEAR(selector->locator->transform().LocalPosition().y, 0, 1e-5) << "home, under the finger";
    engine_.input().InjectTouch(0, engine::TouchPhase::Ended, Screen(finger + Vec2{0.05f, 0}));
    engine_.Step();
    EXPECT_EQ(skill->received.size(), 1u) << "the locator under the finger pointed at the cell";
}

TEST_F(ManualTargeting, PointingAtAValidCellFramesItSelectable) {
    EnemyScript* enemy = SpawnEnemy(1, 5);
    skill->valid = [this](ITarget* target) { return target == Cell(1, 5); };
    Choose({enemy}, 1);
    const Vec2 finger = CellCentre(1, 5) - Vec2{0, selector->LocatorDistance};
    engine_.input().InjectTouch(0, engine::TouchPhase::Began, Screen(finger - Vec2{0, 0.5f}));
    engine_.Step();
    Hold(finger, 30);
    CurrentTargetedCell& square = *selector->currentTargetCell;
    EXPECT_TRUE(square.gameObject().ActiveInHierarchy());
    EXPECT_EQ(square.targetState, CurrentTargetedCell::TargetState::Selectable);
    // A cell holding an enemy takes the enemy's frame, at the centre of its view.
    EXPECT_NEAR(square.transform().Position().x, enemy->EnemyViewCenter().x, 1e-4);
    EXPECT_NEAR(square.transform().Position().y, enemy->EnemyViewCenter().y, 1e-4);
    EXPECT_EQ(selector->locatorFillSprite->color, selector->selectableColor);

    // One cell left: the skill refuses it.
    Hold(finger + Vec2{1, 0}, 3);
    EXPECT_EQ(square.targetState, CurrentTargetedCell::TargetState::Unselectable);
    EXPECT_EQ(selector->locatorFillSprite->color, selector->unselectableColor);
    EXPECT_NEAR(square.transform().Position().x, CellCentre(2, 5).x, 1e-4);
}

TEST_F(ManualTargeting, AFingerOnATopRowCellFramesThatCellAndItsReleaseChoosesIt) {
    // The locator reaches a cell above the finger: on the top rows it would leave the board, and
    // the selector went away there, so the top row could not be chosen with the finger on it.
    struct Case {
        int rowsFromTop;
        Vec2 wobble;  // after the press: long enough to push the locator out
    };
    const Case cases[] = {{0, {0, 0}}, {0, {0.3f, 0}}, {0, {0, 0.3f}}, {1, {0, 0}}};
    SpawnEnemy(0, 0);  // the battle goes on
    for (const Case& c : cases) {
        const int row = board->Rows - 1 - c.rowsFromTop;
        SCOPED_TRACE(testing::Message() << "row " << row << ", wobble " << c.wobble.x << "," << c.wobble.y);
        const Vec2 centre = CellCentre(3, row);
        Choose({Cell(3, row)}, 1);
        engine_.input().InjectTouch(0, engine::TouchPhase::Began, Screen(centre));
        engine_.Step();
        Hold(centre + c.wobble * 0.5f, 1);
        Hold(centre + c.wobble, 30);
        ASSERT_TRUE(selector->IsShown()) << "the selector stays with the finger";
        const CurrentTargetedCell& square = *selector->currentTargetCell;
        ASSERT_TRUE(square.gameObject().ActiveInHierarchy());
        // The square's rectangle is the cell's: its centre and its one-cell size.
        EXPECT_NEAR(square.transform().Position().x, centre.x, 1e-4);
        EXPECT_NEAR(square.transform().Position().y, centre.y, 1e-4);
        EXPECT_EQ(square.transform().LocalScale().x, 1);
        EXPECT_EQ(square.transform().LocalScale().y, 1);
        engine_.input().InjectTouch(0, engine::TouchPhase::Ended, Screen(centre + c.wobble));
        engine_.Step();
        ASSERT_EQ(skill->received.size(), 1u) << "the release chose the cell under the finger";
        EXPECT_EQ(skill->received[0], (std::vector<ITarget*>{Cell(3, row)}));
        skill->received.clear();
        CoreGameController::FireEvent(controller->Events().OnActiveSkillComplete, hero, static_cast<ActiveSkill*>(skill));
        engine_.RunFrames(2);
    }
}

/// The battle's enemy information panel stands too, as in the game.
class ManualTargetingWithInfoPanel : public ManualTargeting {
protected:
    void SetUp() override {
        panels = CoreGameController::instance()->Machinery().EnemyInfoPanels();
        ManualTargeting::SetUp();
        ASSERT_NE(panels, nullptr);
        ASSERT_NE(panels->Panel(), nullptr);
    }
    EnemyInfoPanelController* panels = nullptr;
};

TEST_F(ManualTargetingWithInfoPanel, ATapThatChoosesATargetOpensNoEnemyPanel) {
    struct Case {
        bool atOnce;
        int column;
    };
    for (const Case c : {Case{false, 2}, Case{true, 4}}) {
        SCOPED_TRACE(c.atOnce ? "the skill completes in the release's frame" : "the skill completes later");
        // Enemies in the whole column: under the finger as well as under the locator.
        std::vector<EnemyScript*> column;
        for (int row = 0; row < 7; ++row) column.push_back(SpawnEnemy(c.column, row));
        skill->completesAtOnce = c.atOnce;
        Choose({column[2]}, 1);
        ASSERT_TRUE(panels->TargetingViewEnabled()) << "targeting began";
        // A press on the enemy itself, the finger still: the locator stays under it.
        const Vec2 at = CellCentre(c.column, 2);
        engine_.input().InjectTouch(0, engine::TouchPhase::Began, Screen(at));
        engine_.Step();
        Hold(at + Vec2{0.05f, 0}, 3);
        engine_.input().InjectTouch(0, engine::TouchPhase::Ended, Screen(at + Vec2{0.05f, 0}));
        engine_.Step();
        engine_.RunFrames(6);
        ASSERT_EQ(skill->received.size(), 1u);
        EXPECT_EQ(panels->ShownEnemy(), nullptr) << "the tap went to the skill alone";
        skill->received.clear();
        CoreGameController::FireEvent(controller->Events().OnActiveSkillComplete, hero, static_cast<ActiveSkill*>(skill));
        engine_.RunFrames(2);
    }
}

TEST_F(ManualTargeting, CancellingAllEnemyTargetingClosesEveryBox) {
    EnemyScript* a = SpawnEnemy(1, 4);
    EnemyScript* b = SpawnEnemy(5, 2);
    ChooseAllEnemies({a, b});
    EXPECT_TRUE(view->IsAllTargeting());
    EXPECT_TRUE(view->FullBoardTargetingItem()->gameObject().ActiveSelf());
    hero->CancelActiveSkill(skill);
    EXPECT_FALSE(Open(Box(1, 4)));
    EXPECT_FALSE(Open(Box(5, 2)));
    EXPECT_FALSE(view->FullBoardTargetingItem()->gameObject().ActiveSelf());
    EXPECT_FALSE(view->IsAllTargeting());
    EXPECT_TRUE(skill->received.empty());
}

TEST_F(ManualTargeting, OneTapAnywhereConfirmsAllEnemies) {
    // On an enemy's box, and on empty cells away from the board's corner, where the whole
    // board's box once shrank to a cell as its pulse came on.
    const struct {
        int column, row;
    } taps[] = {{1, 4}, {3, 6}, {6, 1}};
    EnemyScript* a = SpawnEnemy(1, 4);
    EnemyScript* b = SpawnEnemy(5, 2);
    for (const auto& tap : taps) {
        SCOPED_TRACE(testing::Message() << "the cell (" << tap.column << ", " << tap.row << ")");
        skill->received.clear();
        ChooseAllEnemies({a, b});
        TapCell(tap.column, tap.row);
        ASSERT_EQ(skill->received.size(), 1u);
        EXPECT_EQ(skill->received[0], (std::vector<ITarget*>{a, b})) << "the whole pool, once";
    }
}

TEST_F(ManualTargeting, LaunchingTheBallsClosesTheOverlayWithoutACallback) {
    EnemyScript* enemy = SpawnEnemy(2, 4);
    Choose({enemy}, 1);
    ASSERT_TRUE(Open(Box(2, 4)));
    CoreGameController::FireEvent(controller->Events().OnBallsLaunched, Vec2{0, 1});
    EXPECT_FALSE(Open(Box(2, 4)));
    EXPECT_TRUE(skill->received.empty());
}

TEST_F(ManualTargeting, HeroBoxesFollowTheLivingHeroesByColumnAfterATurnEnd) {
    const std::vector<HeroScript*> heroes = controller->AllHeroes();
    ASSERT_GE(heroes.size(), 2u);
    const auto& items = view->AllHeroTargets();
    ASSERT_EQ(items.size(), controller->AllHeroesPositions().size()) << "one box per hero slot";
    auto bound = [&](const HeroScript* h) {
        return std::count_if(items.begin(), items.end(), [&](const auto& item) { return item->heroScript == h; });
    };
    // Team order: a later hero in the same column takes the box.
    const HeroScript* last = heroes.back();
    EXPECT_EQ(items[size_t(last->HeroColumn)]->heroScript, last);
    EXPECT_EQ(items[size_t(last->HeroColumn)]->heroPosition, last->HeroColumn);

    heroes.back()->Kill(nullptr);
    CoreGameController::FireEvent(controller->Events().OnTurnEndPlayer);
    EXPECT_EQ(bound(heroes.back()), 0) << "a dead hero has no box";
    const HeroScript* living = heroes[heroes.size() - 2];
    EXPECT_EQ(items[size_t(living->HeroColumn)]->heroScript, living) << "the living hero is bound by its column";
    for (const auto& item : items) {
        if (!item->heroScript) continue;
        EXPECT_EQ(item->heroPosition, item->heroScript->HeroColumn);
    }
}

TEST_F(ManualTargeting, AHeroSkillFollowsTheHeroRowAndChoosesTheHeroUnderTheFinger) {
    SpawnEnemy(3, 8);  // the battle goes on
    skill->heroTargets = true;
    HeroScript* target = controller->AllHeroes().back();
    Choose({target}, 1);
    const Vec2 box = view->AllHeroTargets()[size_t(target->HeroColumn)]->transform().Position().xy();
    Drag({box + Vec2{0.3f, 0}, box}, box);
    ASSERT_EQ(skill->received.size(), 1u);
    EXPECT_EQ(skill->received[0], (std::vector<ITarget*>{target}));
}

// ---- the cell selector on its own ------------------------------------------------------------

TEST_F(ManualTargeting, TheLocatorReachesFurtherOnSmallerScreens) {
    struct Case {
        float inches, reach;
    };
    for (const Case c : {Case{3, 1}, Case{4, 1}, Case{9, 0.75f}, Case{14, 0.5f}, Case{20, 0.5f}}) {
        SCOPED_TRACE(c.inches);
        const float diagonal = c.inches * engine::Screen::Dpi();
        engine::Screen::SetSize(int(std::lround(diagonal * 0.6f)), int(std::lround(diagonal * 0.8f)));
        EXPECT_NEAR(selector->GetLocatorMaxDistance() - selector->minLocatorOffsetDistance, c.reach, 2e-3);
    }
}

TEST_F(ManualTargeting, TheSquareKeepsItsLinesThinWhateverItsSize) {
    CurrentTargetedCell& square = *selector->currentTargetCell;
    square.SetCellScale(0, 2, 0);
    EXPECT_EQ(square.transform().LocalScale(), (engine::Vec3{0.01f, 2, 0}));
    for (const auto& holder : square.verticalParents)
        EXPECT_NEAR(holder->transform().LocalScale().x, 100, 1e-3);
    for (const auto& holder : square.horizontalParents)
        EXPECT_NEAR(holder->transform().LocalScale().x, 0.5f, 1e-6);
}

TEST_F(ManualTargeting, TurningUnselectableRestartsTheSquaresEaseFromWhereItIs) {
    CurrentTargetedCell& square = *selector->currentTargetCell;
    selector->EnableCellTarget(true, {{1, 1}, CellCentre(2, 2)});
    RunSeconds(0.3);
    const float halfway = square.linesGO[0]->transform().LocalScale().y;
    EXPECT_GT(halfway, square.unselectableScale.y);
    EXPECT_LT(halfway, square.SelectableScale.y);
    selector->EnableCellTarget(false, {{1, 1}, CellCentre(2, 2)});
    engine_.Step();
    EXPECT_NEAR(square.elapsedTime, 0, 1e-6) << "the change restarts the ease";
    EXPECT_NEAR(square.linesGO[0]->transform().LocalScale().y, halfway, 1e-4) << "from its current scale";
    RunSeconds(0.6);
    EXPECT_NEAR(square.linesGO[0]->transform().LocalScale().y, square.unselectableScale.y, 1e-3);
}

}  // namespace
