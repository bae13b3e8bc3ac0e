// The hero team as a battle's set-up builds it: the heroes on the board, the team record's HP
// pool, level and aimer length, and the heroes' walk to the next launch column.

#include <vector>

#include "src/app/GameParameterTags.h"
#include "src/battle/board/BoardTemplates.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/HeroHpScript.h"
#include "src/battle/presentation/HeroView.h"
#include "tests/src/battle/heroes/BattleHeroFixture.h"
#include "tests/support/BattleParametersOf.h"

namespace battleherotest {
namespace {

// Team() and Hero() reach into the running battle, so each test calls StartBattle before it uses
// them.
class HeroTeamInBattleTest : public BattleHeroTest {
protected:
    /// Starts a battle on the fixture's empty stage with HeroA at 100, 200 and 300 HP
    /// (levels 2, 2 and 3), and runs the heroes' entrance into the first player turn.
    void StartBattle() {
        RegisterBoardTemplates();
        engine::List heroes;
        for (auto record : {Record("HeroA", 2, 1, 0), Record("HeroA", 2, 1, 2), Record("HeroA", 3, 1, 1)})
            heroes.push_back(engine::Value::FromObject(record));
        engine::Dictionary parameters;
        parameters.Set(GameParameterTags::StageIDTag, engine::Value("HeroTestStage"));
        parameters.Set(GameParameterTags::HeroesTag, engine::Value(std::move(heroes)));
        CoreGameController::StartGame(testsupport::BattleParametersOf(parameters), {});
        // gtest's ASSERT macros return from the function they stand in, so this helper has to stay
        // void.
        ASSERT_NE(controller->State().Player, nullptr);
        ASSERT_EQ(controller->AllHeroes().size(), 3u);
        // The loop stops at the first player turn, at a game that ends early or after 180 frames.
        // A stalled entrance therefore fails the assertion below instead of hanging the run.
        for (int frame = 0; frame < kEntranceFrames && controller->State().Turn < 1 && !controller->State().gameEnded;
             ++frame)
            engine_.Step();
        ASSERT_GE(controller->State().Turn, 1) << "the entrance ended within " << kEntranceFrames << " frames";
    }
    /// Far more than the heroes' entrance animation takes.
    static constexpr int kEntranceFrames = 180;
    Player& Team() { return *controller->State().Player; }
    // The index is the hero's place in AllHeroes, 0 to 2 here, and is not range-checked.
    HeroScript& Hero(int index) { return *controller->AllHeroes()[size_t(index)]; }
};

TEST_F(HeroTeamInBattleTest, TheHPPoolIsTheSumOfTheHeroesAndFollowsOnlyTheMaximum) {
    StartBattle();
    EXPECT_FLOAT_EQ(Team().MaxHP, 600);
    EXPECT_FLOAT_EQ(Team().CurrentHP(), 600);
    // The team's level is the sum of its heroes' levels: 2 + 2 + 3.
    EXPECT_EQ(Team().Level(), 7);

    // Nothing here calls RefreshMaxHP, so a hero's bonus has to reach the team record by itself.
    // The maximum becomes 150 + 200 + 300 = 650, while the current 600 is not raised with it.
    Hero(0).AddBonus(BonusType::HPMult, 1.5f);  // 100 -> 150
    EXPECT_FLOAT_EQ(Team().MaxHP, 650);
    EXPECT_FLOAT_EQ(Team().CurrentHP(), 600);

    // Writing the HP straight into the data runs no damage handling, so the refresh is asked for
    // by hand. If dead heroes were left out, the maximum would drop to 150 + 300 = 450.
    Hero(1).data->CurrentHP = 0;  // a dead hero still counts
    Team().RefreshMaxHP();
    EXPECT_FLOAT_EQ(Team().MaxHP, 650);
}

TEST_F(HeroTeamInBattleTest, TheTeamAimerLengthMultipliesEveryHerosLength) {
    StartBattle();
    Hero(2).data->CurrentHP = 0;  // dead heroes count too
    // One hero's length stands for all three, which holds as long as the heroes have equal aimer
    // lengths. The expected value is the base 13 times one factor for each hero, the dead one
    // included.
    const float each = Hero(0).AimerLength();
    EXPECT_FLOAT_EQ(Team().GetAimerLength(13), 13 * each * each * each);
}

TEST_F(HeroTeamInBattleTest, HeroesKnowTheirSlotsAndWalkOnceATurnToTheLaunchColumn) {
    StartBattle();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Hero(i).HeroSlotIndex, i);
    HeroScript& hero = Hero(0);
    StageScript& board = *controller->State().CurrentStage;
    const engine::Transform* slot = board.GetHeroSlotTransform(0);
    ASSERT_NE(slot, nullptr);
    // If the hero already stood in column 0, the walk below would move nothing and prove nothing.
    ASSERT_NE(hero.HeroColumn, 0) << "the heroes start at the middle slot";
    const int startColumn = hero.HeroColumn;

    const float column0X = board.GetCell(0, 0)->Position().x;
    // The x is 0.2 off the cell's position on purpose: the firing position is resolved to a
    // column, and the hero ends on the slot, not at the raw x.
    controller->Events().OnFiringPositionChanged.Invoke(engine::Vec2{column0X + 0.2f, 0});
    EXPECT_EQ(hero.HeroColumn, 0);
    EXPECT_EQ(hero.HeroPreviousColumn, startColumn);
    // This is read before any frame runs, so the holds must be taken while the event is being
    // handled. The bound is a minimum because other waits may be pending too.
    EXPECT_GE(controller->PendingWaitCount(), 3u) << "every walking hero holds the barrier";
    // The walk's duration in seconds becomes frames at 60 a second, with 3 more to absorb the
    // truncation and the finishing step.
    engine_.RunFrames(int(ServerVarsModel::HeroSideWalkDuration * 60) + 3);
    EXPECT_EQ(controller->PendingWaitCount(), 0u);
    EXPECT_NEAR(hero.Position().x, slot->Position().x, 1e-4);

    const float lastX = board.GetCell(board.Columns - 1, 0)->Position().x;
    // The balls' return does not free the move: the hero ignores the last column and stays in
    // column 0 until OnTurnStartPlayer is raised.
    controller->Events().OnBallsReturned.Invoke();
    controller->Events().OnFiringPositionChanged.Invoke(engine::Vec2{lastX, 0});
    EXPECT_EQ(hero.HeroColumn, 0) << "one move per turn";

    // The hero dies after the first walk, so column 0 is where that walk left it.
    Hero(1).data->CurrentHP = 0;
    controller->Events().OnTurnStartPlayer.Invoke();
    controller->Events().OnFiringPositionChanged.Invoke(engine::Vec2{column0X + 1, 0});
    EXPECT_EQ(hero.HeroColumn, 1) << "the next turn moves again";
    EXPECT_EQ(Hero(1).HeroColumn, 0) << "a dead hero stays";
}

TEST_F(HeroTeamInBattleTest, EachHerosFigureAndHPBarStandAtItsTeamSlotAboutTheLaunchPoint) {
    StartBattle();
    StageScript& board = *controller->State().CurrentStage;
    // The spacing is measured from the board's slots. It must be above zero, or figures stacked on
    // one point would pass the check.
    const float spacing = board.GetHeroSlotTransform(1)->Position().x - board.GetHeroSlotTransform(0)->Position().x;
    ASSERT_GT(spacing, 0);
    const auto expectStandingApart = [&] {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            HeroScript& hero = Hero(i);
            ASSERT_TRUE(hero.view && hero.heroHpScript);
            // The middle hero stands on the launch point itself, hero 0 one spacing to its left
            // and hero 2 one to its right.
            const float expected = hero.Position().x + float(i - 1) * spacing;
            EXPECT_NEAR(hero.view->transform().Position().x, expected, 1e-4) << "the figure";
            EXPECT_NEAR(hero.heroHpScript->transform().Position().x, expected + HeroHpScript::positionOffset.x, 1e-4)
                << "its HP bar under it";
        }
    };
    expectStandingApart();
    // The heroes share one position, and only their figures and bars are set apart. Code that
    // needs a figure's place has to read the view, not the hero.
    EXPECT_NEAR(Hero(0).Position().x, Hero(2).Position().x, 1e-4) << "the team itself stands on one launch point";

    // The team walks to another column and keeps its order.
    controller->Events().OnFiringPositionChanged.Invoke(engine::Vec2{board.GetCell(1, 0)->Position().x, 0});
    engine_.RunFrames(int(ServerVarsModel::HeroSideWalkDuration * 60) + 3);
    expectStandingApart();
}

}  // namespace
}  // namespace battleherotest
