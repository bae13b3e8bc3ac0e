// The walkers: the walk toward row 0 around blockers step by step, and the front-blocker
// walker's choice of the ally to stand below, on the usual board and on a taller one.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "src/battle/board/StageScript.h"
#include "src/battle/abilities/PathAbilities.h"
#include "tests/src/battle/abilities/moves/MovementAbilityFixture.h"

namespace moveabilitytest {
namespace {

using Cells = std::vector<std::pair<int, int>>;  // (column, row)

/// A walking kind that shows its path steps as the walkers expect: the first call of a walk
/// reports back at once (its walk-start), later calls are recorded and report back at once,
/// and the call of the last index makes the next call a first one again.
class TestWalkerEnemyScript : public EnemyScript {
public:
    // Walker derives the BaseType from this name by cutting off as many characters as
    // EnemyScript::ClassSuffix has, so the name has to end in that suffix.
    static constexpr std::string_view ClassName = "TestWalkerEnemyScript";
    struct Step {
        engine::Vec3 from, to;
        int index, count;
    };
    using EnemyScript::PlayPathingAnimation;
    void PlayPathingAnimation(engine::Vec3 start, engine::Vec3 end, int movementActionIndex, int numMovementActions,
                              float, std::function<void()> onComplete) override {
        // A walk of two steps makes three calls: the first only raises starts, the next two are
        // recorded with index 0 and 1, and since 1 == 2 - 1 the last one sets firstCall again for
        // a later walk.
        if (firstCall) {
            firstCall = false;
            ++starts;
        } else {
            steps.push_back({start, end, movementActionIndex, numMovementActions});
            if (movementActionIndex == numMovementActions - 1) firstCall = true;
        }
        // Called last, after the state above is up to date, because the callback may lead straight
        // into the next call of this method before it returns.
        onComplete();
    }
    bool firstCall = true;
    int starts = 0;
    std::vector<Step> steps;

protected:
    // Bound to OnPostAction, so a test can reach the ability through walker->OnPostAction() or
    // fetch it with GetAbility under the same trigger.
    void CreateAllAbilities() override { CreateAbility<EnemyPathAbility>(EnemyAbilityTrigger::OnPostAction); }
};

/// The same walker as a clumsy swordfighter, whose sword the test takes and gives back.
class TestClumsyWalkerEnemyScript : public TestWalkerEnemyScript, public ClumsySwordfighter {
public:
    static constexpr std::string_view ClassName = "TestClumsyWalkerEnemyScript";
    bool HasSword() const override { return hasSword; }
    bool PickedUpSwordThisTurn() const override { return pickedUp; }
    // Whatever side is given, the sword is simply gone; a test gives it back by writing hasSword.
    void InterruptSwordfighter(Side) override { hasSword = false; }
    bool hasSword = true;
    bool pickedUp = false;

protected:
    // Replaces the base walker's list instead of adding to it, so the clumsy path ability is the
    // one bound to the trigger here.
    void CreateAllAbilities() override {
        CreateAbility<ClumsySwordfighterPathAbility>(EnemyAbilityTrigger::OnPostAction);
    }
};

// Walker builds its enemies through the factory from a document, while Block and Ally place plain
// Grunts. At turns a position into a (column, row) pair, so one comparison checks both and a
// failure prints both.
class PathTest : public AbilityTest {
protected:
    PathTest() {
        // Walker names the kind to the factory only as BaseType text, so both kinds have to be
        // registered before a test body runs.
        EnemyScript::RegisterClass<TestWalkerEnemyScript>();
        EnemyScript::RegisterClass<TestClumsyWalkerEnemyScript>();
    }
    ~PathTest() override { ServerVarsModel::RestoreDefaults(); }  // a test may make the board taller
    void Block(const Cells& cells) {
        // An ASSERT macro needs a function that returns void, which is why the cells are placed in
        // a helper without a result.
        for (const auto& [column, row] : cells) ASSERT_NE(Create("Grunt", column, row), nullptr);
    }
    static std::pair<int, int> At(const GridObject& object) {
        return {object.BoardPosition().Column(), object.BoardPosition().Row()};
    }
    /// A walker of kind T at (column, row) whose path ability A has that Range.
    template <class T = TestWalkerEnemyScript, class A = EnemyPathAbility>
    T* Walker(int column, int row, int range) {
        std::string baseType(T::ClassName);
        // The view is copied into a string first because the cut needs a text of its own that can
        // be shortened.
        baseType.resize(baseType.size() - EnemyScript::ClassSuffix.size());
        const EnemyBaseInfo info = EnemyBaseInfo::FromDocument("Walker", engine::Dictionary{{"BaseType", baseType}});
        // The override is keyed by the ability's class name, so A must be the class that T creates
        // in CreateAllAbilities. With another A the Range would be filed under an ability the
        // walker does not have.
        engine::Dictionary parameters{
            {"AbilitiesOverride", engine::Dictionary{{std::string(A::ClassName), engine::Dictionary{{"Range", range}}}}}};
        // The cast gives null both when no enemy was made and when it is of another kind than T,
        // so a null check on the result covers both.
        return dynamic_cast<T*>(
            EnemyFactory::CreateEnemyOnBoard(*CoreGameController::instance(), BoardPosition(StageScript::Of(controller), column, row), info, 2,
                                             false, &parameters, nullptr, CoreGameController::MAX_WAIT_TIME));
    }
    /// A Grunt at (column, row) tagged `tag` (none when empty) at `hpFraction` of its HP.
    EnemyScript* Ally(int column, int row, const std::string& tag, float hpFraction = 1) {
        EnemyScript* ally = Create("Grunt", column, row);
        if (!tag.empty()) ally->AddTag(tag, nullptr);
        // The fraction is of this ally's own MaxHP: 0.25 leaves it a quarter of its HP, and the
        // default of 1 leaves it full.
        ally->SetCurrentHP(ally->MaxHP() * hpFraction);
        return ally;
    }
};

// The Range of 2 is used up by the detour: from (3, 5) sideways to (2, 5), then down to (2, 4),
// level with the Grunt at (3, 4). The board position changes inside OnPostAction, while the
// animation calls follow after the wait.
TEST_F(PathTest, AWalkerGoesAroundABlockerTakingItsCellBeforeTheStepsAreSeen) {
    Block({{3, 4}});
    TestWalkerEnemyScript* walker = Walker(3, 5, 2);
    ASSERT_NE(walker, nullptr);
    auto* path = dynamic_cast<EnemyPathAbility*>(walker->GetAbility(EnemyAbilityTrigger::OnPostAction));
    int completions = 0;
    auto sub = path->OnAbilityComplete.Subscribe([&](EnemyAbility*) { ++completions; });
    walker->OnPostAction();
    EXPECT_EQ(At(*walker), (std::pair{2, 4})) << "two orthogonal steps around the blocker, at once";
    EXPECT_TRUE(path->IsPathing);
    EXPECT_TRUE(walker->steps.empty()) << "the steps come after the stagger";
    // One wait is held from the activation until the last step has reported back, so it is still
    // there during the stagger and gone at the end of the test.
    EXPECT_EQ(walker->HeldWaitCount(), 1u);

    // Runs past the longest stagger by a small margin. The test walker reports back at once, so
    // the whole walk is over by then.
    Advance(ServerVarsModel::EnemyPathMoveWaitMax + 0.05f);
    EXPECT_EQ(walker->starts, 1);
    ASSERT_EQ(walker->steps.size(), 2u);
    // The steps carry world points and not cells, so each expected cell is converted through the
    // same board.
    EXPECT_EQ(walker->steps[0].from, BoardPosition(StageScript::Of(controller), 3, 5).ToVector3(StageScript::Of(controller)));
    EXPECT_EQ(walker->steps[0].to, BoardPosition(StageScript::Of(controller), 2, 5).ToVector3(StageScript::Of(controller)));
    EXPECT_EQ(walker->steps[1].to, BoardPosition(StageScript::Of(controller), 2, 4).ToVector3(StageScript::Of(controller)));
    // Indexes count from 0, so the second of two steps is index 1 with a count of 2.
    EXPECT_EQ((std::pair{walker->steps[1].index, walker->steps[1].count}), (std::pair{1, 2}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(path->IsPathing);
    EXPECT_EQ(walker->HeldWaitCount(), 0u);
}

// Two reasons to stay put: in the first case all four neighbours of (3, 5) are taken, in the
// second the way is free and only IsDestructing holds the walker. Both must still report
// completion exactly once and leave no wait held.
TEST_F(PathTest, AWalkerThatCannotGetCloserOrIsExplodingStaysButCompletes) {
    struct Case {
        const char* name;
        Cells blockers;
        bool destructing;
    };
    const Case cases[] = {
        {"boxed in", {{2, 5}, {4, 5}, {3, 4}, {3, 6}}, false},
        {"self-destructing", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
        Block(c.blockers);
        TestWalkerEnemyScript* walker = Walker(3, 5, 2);
        walker->IsDestructing = c.destructing;
        int completions = 0;
        auto sub = walker->GetAbility(EnemyAbilityTrigger::OnPostAction)->OnAbilityComplete.Subscribe(
            [&](EnemyAbility*) { ++completions; });
        // Activated directly and not through the enemy's OnPostAction, so the completion seen is
        // the ability's own answer to being started.
        walker->GetAbility(EnemyAbilityTrigger::OnPostAction)->Activate();
        Advance(0.2f);
        EXPECT_EQ(At(*walker), (std::pair{3, 5}));
        EXPECT_TRUE(walker->steps.empty());
        EXPECT_EQ(completions, 1) << "the caller hears of it either way";
        EXPECT_EQ(walker->HeldWaitCount(), 0u);
        // The grid's objects go at the end of a frame, so a frame is run before the next case
        // builds its board and uses (3, 5) again.
        controller->CleanUpGrid(false);
        Flush();
    }
}

// With Range 1 and a free column a walk ends in row 4, and a refusal leaves the enemy in row 5.
// The third case holds the sword, so picking it up this turn is enough by itself to stop the walk.
TEST_F(PathTest, TheClumsySwordfighterWalksOnlyWhileItHoldsTheSwordItDidNotJustPickUp) {
    struct Case {
        const char* name;
        bool hasSword, pickedUp;
        int endRow;
    };
    const Case cases[] = {
        {"holding its sword", true, false, 4},
        {"without its sword", false, false, 5},
        {"picked it up this turn", true, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
        // Both template arguments are needed: the ability type decides under which name the Range
        // is filed, and the default would name the plain path ability.
        auto* clumsy = Walker<TestClumsyWalkerEnemyScript, ClumsySwordfighterPathAbility>(3, 5, 1);
        ASSERT_NE(clumsy, nullptr);
        clumsy->hasSword = c.hasSword;
        clumsy->pickedUp = c.pickedUp;
        int completions = 0;
        auto sub = clumsy->GetAbility(EnemyAbilityTrigger::OnPostAction)->OnAbilityComplete.Subscribe(
            [&](EnemyAbility*) { ++completions; });
        clumsy->OnPostAction();
        Advance(0.2f);
        EXPECT_EQ(At(*clumsy), (std::pair{3, c.endRow}));
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(clumsy->HeldWaitCount(), 0u);
        controller->CleanUpGrid(false);
        Flush();
    }
}

// The allies of earlier cases stay on the board, so after the loop FindBestSpot chooses among all
// four. The highest rating, 9.5 for the ranged ally at (1, 5), wins and gives the cell one row
// below it, (1, 4).
TEST_F(PathTest, TheFrontBlockerRatesRangedAlliesAboveMeleeOnesAndWeakOnesHigher) {
    auto [blocker, below] = Bind<EnemyPathToBelowTargetAbility>(EnemyAbilityTrigger::OnPostAction, {{"Range", 9}}, 0, 0);
    struct Case {
        const char* name;
        std::pair<int, int> at;
        std::string tag;
        float hpFraction;
        float rating;
    };
    // The two melee cases share row and tag and differ only in HP: losing three quarters of it
    // raises the rating from 8.5 to 8.8.
    const Case cases[] = {
        {"ranged in row 5", {1, 5}, "Ranged", 1, 9.5f},
        {"melee in row 3", {4, 3}, "Melee", 1, 8.5f},
        {"melee in row 3 at a quarter", {5, 3}, "Melee", 0.25f, 8.8f},
        {"no role in row 4", {6, 4}, "", 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyScript* ally = Ally(c.at.first, c.at.second, c.tag, c.hpFraction);
        EXPECT_NEAR(below->RateSpotBelow(*ally), c.rating, 1e-5);
    }
    const auto spot = below->FindBestSpot();
    ASSERT_TRUE(spot.has_value());
    EXPECT_EQ(*spot, BoardPosition(StageScript::Of(controller), 1, 4)) << "below the ranged ally";

    // From (0, 0) to (1, 4) is one column and four rows, five steps, which the Range of 9 covers.
    below->Activate();
    EXPECT_EQ(At(*blocker), (std::pair{1, 4})) << "the cell is taken at once";
    Advance(2);
    EXPECT_EQ(blocker->HeldWaitCount(), 0u);
}

TEST_F(PathTest, ATallBoardRatesItsUpperRowsByTheTablesLastEntry) {
    // This is a static setting shared with other tests; the fixture's destructor puts it back.
    ServerVarsModel::StageHeight = 14;
    MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
    auto [blocker, below] = Bind<EnemyPathToBelowTargetAbility>(EnemyAbilityTrigger::OnPostAction, {{"Range", 1}}, 0, 0);
    // Row 40 lies beyond even this board of rows 0 to 13, so the rating must hold its last value
    // for any higher row and not depend on the board's height.
    for (int row : {9, 10, 13, 40}) EXPECT_FLOAT_EQ(below->RowRating(row), 1) << row;
    EnemyScript* high = Ally(2, 12, "Ranged");
    // Positions clamp onto the board, so on a lower one the ally would silently land in the top
    // row; this makes sure row 12 really exists.
    ASSERT_EQ(At(*high), (std::pair{2, 12}));
    EXPECT_FLOAT_EQ(below->RateSpotBelow(*high), 3.5f + 1);
    // The spot is far out of reach of a blocker at (0, 0) with Range 1, which shows that the
    // choice goes by rating and is not limited by the Range.
    const auto spot = below->FindBestSpot();
    ASSERT_TRUE(spot.has_value());
    EXPECT_EQ(*spot, BoardPosition(StageScript::Of(controller), 2, 11));
}

// The ally at (3, 1) stands over the blocker and (2, 1) is taken too, so (4, 1) is the closest
// cell left in row 1. It takes two steps, within the Range of 3.
TEST_F(PathTest, TheFrontBlockerStepsOutFromUnderAnEnemyNearTheHeroes) {
    // Only allies in rows 0 to 2, none worth shielding; one stands right above the blocker.
    auto [blocker, below] = Bind<EnemyPathToBelowTargetAbility>(EnemyAbilityTrigger::OnPostAction, {{"Range", 3}}, 3, 0);
    Ally(3, 1, "Ranged");
    Ally(2, 1, "");
    below->Activate();
    // The flag tells of a spot below an ally; it stays false although the blocker moves, because
    // the move is the fallback.
    EXPECT_FALSE(below->foundPosition);
    EXPECT_EQ(At(*blocker), (std::pair{4, 1})) << "the nearest free cell of the row above";
}

}  // namespace
}  // namespace moveabilitytest
