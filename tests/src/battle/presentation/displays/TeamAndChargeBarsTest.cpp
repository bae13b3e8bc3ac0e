// The HUD's team HP bars, which follow the heroes' HP (the top bar on every change, the
// compact one by polling), and the mana charge bar with its segments and the point mana
// flies to.

#include <gtest/gtest.h>

#include <memory>

#include "src/app/LocalizationModel.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/PlayerChargesScript.h"
#include "src/battle/presentation/PlayerHealthScript.h"
#include "src/battle/presentation/TeamHealthScript.h"
#include "src/battle/skills/passive/CoreGameSource.h"
#include "src/model/PlayerModel.h"
#include "tests/src/battle/presentation/displays/DisplayFixture.h"
#include "tests/support/Require.h"

namespace displaytest {
namespace {

// Changes the heroes' HP and the team's charge in a battle, then compares the HUD's bars with
// values read back from the controller. The top team bar reacts to changes and then animates,
// while the polled bar catches up at its next reading, so the two need different waits before they
// are checked. Helpers look a bar up anew on each call, so no reference is carried from one battle
// into the next. Tests that need a second battle go through the menu state before they call
// StartBattle again.
class TeamAndChargeBarsTest : public DisplayFixture {
protected:
    PlayerHealthScript& TeamBar() {
        return testsupport::Require(hud->playerHealthScript.Get(), "the HUD has no team HP bar");
    }
    PlayerChargesScript& ChargeBar() {
        return testsupport::Require(hud->playerChargesScript.Get(), "the HUD has no charge bar");
    }
    // Found by searching the HUD's children. The search has to reach a hidden bar as well, because
    // one test reads it at the menu.
    TeamHealthScript& PolledBar() {
        return testsupport::Require(hud->gameObject().GetComponentInChildren<TeamHealthScript>(true), "the HUD has no polled team HP bar");
    }
    /// The "TEAM_HP" text of those two numbers as a player reads them.
    static std::string TeamText(const char* hp, const char* maxHp) {
        // Takes the numbers as finished text, so the cases state exactly what should be read while
        // the wording still comes from the localisation.
        return ZVTool::Format(LocalizationModel::GetLocalizedString("TEAM_HP", true), hp, maxHp);
    }
    Player& Team() { return *controller->State().Player.Get(); }
    static std::shared_ptr<Source> Enemy() { return std::make_shared<CoreGameSource>(); }
};

TEST_F(TeamAndChargeBarsTest, TheTeamBarMovesWithTheHeroesHp) {
    StartBattle();
    EXPECT_FLOAT_EQ(TeamBar().FillFraction(), 1);
    const TeamHP full = ReadTeamHP(*controller);
    ASSERT_GT(full.max, 0);

    HeroScript& hero = FirstHero();
    hero.Damage({.amount = hero.MaxHP() / 2, .source = Enemy(), .ignoreEvasion = true});
    // Long enough for both the fill and the slower trailing fill to come to rest.
    RunSeconds(1.2);
    // The expected share is read from the heroes after the hit instead of being worked out from
    // the damage, as these heroes keep their own defences and may not lose the full half.
    const TeamHP hurt = ReadTeamHP(*controller);
    ASSERT_LT(hurt.current, full.current) << "the hit landed";
    EXPECT_NEAR(TeamBar().FillFraction(), hurt.current / hurt.max, 1e-4f);
    EXPECT_NEAR(TeamBar().TrailFraction(), TeamBar().FillFraction(), 1e-4f) << "the trailing fill catches up";
    EXPECT_EQ(TeamBar().healthText->text(),
              ZVTool::Format(LocalizationModel::GetLocalizedString("TEAM_HP", true),
                             ZVTool::FormatLargeNumber(HeroHpScript::ShownHP(hurt.current)),
                             ZVTool::FormatLargeNumber(HeroHpScript::ShownHP(hurt.max))));

    // The heal is as large as the whole maximum, more than the hit can have taken, so the team
    // ends full however much landed.
    hero.Heal(hero.MaxHP(), Enemy());
    RunSeconds(0.3);
    EXPECT_FALSE(Shown(TextType::HealText).empty());
    RunSeconds(0.9);
    EXPECT_NEAR(TeamBar().FillFraction(), 1, 1e-4f);
}

TEST_F(TeamAndChargeBarsTest, TheTeamBarStartsFullAgainInTheNextBattle) {
    StartBattle();
    // Leaves the bar below full, so that the reading of 1 in the next battle can only come from a
    // fresh start.
    FirstHero().Kill(Enemy());
    RunSeconds(0.5);
    ASSERT_LT(TeamBar().FillFraction(), 1);
    Spine().ChangeGameState(GameState::Menu);
    StartBattle();
    EXPECT_FLOAT_EQ(TeamBar().FillFraction(), 1);
}

TEST_F(TeamAndChargeBarsTest, ThePolledTeamBarShowsEveryChangeOfTheTeamsHpWithinAFifthOfASecond) {
    StartBattle();
    // A quarter of a second is longer than the fifth of a second between readings, so at least one
    // reading falls within each such wait.
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(PolledBar().FillFraction(), 1);
    const TeamHP full = ReadTeamHP(*controller);
    ASSERT_GT(full.max, 0);

    HeroScript& hero = FirstHero();
    hero.Damage({.amount = hero.MaxHP() / 2, .source = Enemy(), .ignoreEvasion = true});
    RunSeconds(0.25);
    const TeamHP hurt = ReadTeamHP(*controller);
    ASSERT_LT(hurt.current, full.current) << "the hit landed";
    EXPECT_NEAR(PolledBar().FillFraction(), hurt.current / hurt.max, 1e-4f) << "the bar moves as the team is hurt";

    // A change that raises no event at all still shows at the next reading.
    hero.data->CurrentHP = 0.4f;
    // No call announced the value just written, so only the poll can bring it to the bar.
    RunSeconds(0.25);
    const TeamHP quiet = ReadTeamHP(*controller);
    EXPECT_NEAR(PolledBar().FillFraction(), quiet.current / quiet.max, 1e-4f);
    EXPECT_EQ(PolledBar().healthText->text(), TeamHpText(quiet));
}

// Needs no battle: the share and the text are worked out from plain TeamHP values.
TEST_F(TeamAndChargeBarsTest, TeamHpTextsAndSharesReadAsAPlayerSeesThemAndNeverDivideByNoMaximum) {
    struct Case {
        TeamHP team;
        float share;
        const char* hp;
        const char* maxHp;
    } cases[] = {
        {{0.4f, 10}, 0.04f, "1", "10"},  // a living team never reads 0
        {{7.6f, 8}, 0.95f, "7", "8"},
        {{15, 10}, 1, "15", "10"},
        {{-2, 10}, 0, "0", "10"},
        {{5, 0}, 0, "5", "0"},
        {{5, -3}, 0, "5", "0"},
        {{0, 0}, 0, "0", "0"},
    };
    // The share is held between 0 and 1 but the text is not capped at the maximum: 15 of 10 fills
    // the bar and still reads 15. Negative numbers read as 0, and 7.6 of 8 reads 7 although its
    // share is 0.95.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.team.current) + " of " + std::to_string(c.team.max));
        EXPECT_NEAR(c.team.Fraction(), c.share, 1e-5f);
        EXPECT_EQ(TeamHpText(c.team), TeamText(c.hp, c.maxHp));
    }
}

TEST_F(TeamAndChargeBarsTest, ThePolledTeamBarOfATeamWithoutAMaximumIsEmpty) {
    StartBattle();
    // Only the maximum is written, yet the text must read 0 of 0, not the HP the heroes had
    // before.
    for (HeroScript* hero : controller->AllHeroes()) hero->data->MaxHP = 0;
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(PolledBar().FillFraction(), 0);
    EXPECT_EQ(PolledBar().healthText->text(), TeamText("0", "0"));
}

TEST_F(TeamAndChargeBarsTest, ThePolledTeamBarShowsOnlyInABattleAndReadsTheNextBattleAfresh) {
    StartBattle();
    FirstHero().Kill(Enemy());
    RunSeconds(0.25);
    ASSERT_LT(PolledBar().FillFraction(), 1);
    Spine().ChangeGameState(GameState::Menu);
    // Checked without stepping the engine: the change of state must hide the bar itself, without
    // waiting for a reading. The same goes for showing it after StartBattle.
    EXPECT_FALSE(PolledBar().Shown()) << "hidden outside the battle";
    StartBattle();
    EXPECT_TRUE(PolledBar().Shown());
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(PolledBar().FillFraction(), 1);
}

TEST_F(TeamAndChargeBarsTest, APolledTeamBarBuiltBeforeTheBattleIsHiddenThenPollsInIt) {
    // As the game builds its HUD at start-up, outside every battle.
    TeamHealthScript* bar = BuildTeamHealthPoll(hud->transform(), {});
    // This bar is used through its own pointer, not PolledBar(), so the test is sure to read the
    // one it built. It has to live on through the start of the battle.
    ASSERT_NE(bar, nullptr);
    RunSeconds(0.25);
    EXPECT_FALSE(bar->Shown()) << "nothing to show before a battle";
    StartBattle();
    EXPECT_TRUE(bar->Shown());
    HeroScript& hero = FirstHero();
    hero.Damage({.amount = hero.MaxHP() / 2, .source = Enemy(), .ignoreEvasion = true});
    RunSeconds(0.25);
    const TeamHP hurt = ReadTeamHP(*controller);
    EXPECT_NEAR(bar->FillFraction(), hurt.current / hurt.max, 1e-4f);
    EXPECT_EQ(bar->healthText->text(), TeamHpText(hurt));
}

TEST_F(TeamAndChargeBarsTest, TheChargeBarHasASegmentPerChargePoint) {
    struct Case {
        int level, segments;
    } cases[] = {{0, 10}, {9, 10}, {25, 12}};
    for (const Case& c : cases) {
        // The level is synced before StartBattle so that the battle begins with it.
        PlayerModel::instance()->Sync(engine::Dictionary{{"player", engine::Dictionary{{"level", c.level}}}});
        // From the second case on, the previous case's battle is still running and must be left
        // before another can start.
        if (GameController::gameState() == GameState::CoreGame) Spine().ChangeGameState(GameState::Menu);
        StartBattle();
        // Dividers stand between segments, so there is one fewer: 10 segments have 9 and the 12 of
        // level 25 have 11.
        EXPECT_EQ(ChargeBar().DividerCount(), c.segments - 1) << c.level;
    }
}

TEST_F(TeamAndChargeBarsTest, ChargesOfOneFrameTweenOnceToTheLastValue) {
    StartBattle();
    Team().MaxCharge = 10;
    // Starts from an empty bar that has come to rest, so any later movement comes from the two
    // changes below.
    Team().SetCurrentCharge(0);
    ChargeBar().UpdateCharges(0);
    RunSeconds(0.5);
    // Spending from 0 leaves the charge at 0, and the gain then brings it to 5 of 10. Both happen
    // in one frame, so the fill should make a single move to 0.5.
    Team().SpendCharge(1);
    Team().GainCharge(5);
    EXPECT_FLOAT_EQ(ChargeBar().FillFraction(), 0) << "the fill moves from the next frame on";
    // Caught on its way here; after another 0.3 s it must stand exactly at its end.
    RunSeconds(0.1);
    EXPECT_GT(ChargeBar().FillFraction(), 0);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(ChargeBar().FillFraction(), 0.5f);
}

TEST_F(TeamAndChargeBarsTest, ManaFliesToTheNextSegmentAndToTheLastOneWhenFull) {
    StartBattle();
    // The width of one of 10 segments, matching the maximum charge set below.
    const float segment = PlayerChargesScript::totalSpriteWidth / 10 / 100 - PlayerChargesScript::offset;
    Team().MaxCharge = 10;
    Team().SetCurrentCharge(0);
    const engine::Vec3 first = ChargeBar().GetChargePosition();
    EXPECT_FLOAT_EQ(first.z, -5);
    Team().SetCurrentCharge(3);
    EXPECT_NEAR(ChargeBar().GetChargePosition().x - first.x, 3 * segment, 1e-4f);
    // A full bar has no next segment, so the target is the tenth one, 9 segment widths from the
    // first and not 10.
    Team().SetCurrentCharge(10);
    EXPECT_NEAR(ChargeBar().GetChargePosition().x - first.x, 9 * segment, 1e-4f);
}

}  // namespace
}  // namespace displaytest
