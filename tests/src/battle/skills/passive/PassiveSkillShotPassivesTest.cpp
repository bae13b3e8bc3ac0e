// The passives that change the shot, in a held battle with real balls: the grasp's aimer bonus
// on the team and its root chance on the owner's balls shot after shot, the kickbacks' corner
// walls and their ball rule, both switched off and on by the passive rule, and their texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/battle/board/StageCell.h"
#include "src/battle/board/WallScript.h"
#include "engine/scene/World.h"
#include "src/battle/effects/BallChanceEffects.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/skills/active/BoardMoveSkills.h"
#include "src/battle/skills/passive/HeroSource.h"
#include "src/battle/skills/passive/PassiveSkillShotPassives.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "tests/src/battle/skills/active/ShotSkillsFixture.h"

namespace {

using shotskilltest::ShotSkillBattle;

// heroes[0] carries the passive under test. heroes[1] is the control, whose balls must stay
// untouched, and also the source of the stuns.
class ShotPassives : public ShotSkillBattle {
protected:
    void SetUp() override {
        ShotSkillBattle::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so this check stops
        // the set-up here as well.
        ASSERT_FALSE(HasFatalFailure());
        RegisterBoardMoveSkillTemplates();  // the bumpers and walls
    }
    // Pastes `levels` unescaped into the entry, so it must be a JSON object keyed by level number.
    // The parse is checked with EXPECT because gtest's fatal assertions need a function that
    // returns void.
    static std::shared_ptr<HeroSkillBaseInfo> Design(const std::string& skillId, const std::string& levels) {
        const auto entry =
            engine::Value::FromJson(R"({"SkillID": ")" + skillId + R"(", "Type": "Passive", "LevelData": )" + levels + "}");
        EXPECT_TRUE(entry.Ok()) << levels;
        return HeroSkillBaseInfo::FromDocument(skillId, entry.Value().AsDictionary(), nullptr);
    }
    /// The passive `T` with level 1's `params` on `hero`, the battle's start raised.
    template <class T>
    T* GivePassive(HeroScript* hero, const std::string& params) {
        // T::Id names the skill in the design, and `params` becomes level 1's Params object. The
        // skill must be on the hero before the start event below, or it would miss it.
        hero->AddSkill(HeroSkillData(Design(std::string(T::Id), R"({"1": {"UnlockReq": {"Rank": 0}, "Params": )" + params + "}}"), 1));
        CoreGameController::FireEvent(controller->Events().OnGameStart);
        for (PassiveSkill* skill : hero->PassiveSkills())
            if (auto* found = dynamic_cast<T*>(skill)) return found;
        // Reached when no skill of type T came out of the design, which is why the tests assert on
        // the result.
        return nullptr;
    }
    // Counts the effects instead of asking for one, so a second effect attached by mistake would
    // show.
    static int RootEffectsOn(BallScript* ball) {
        int count = 0;
        for (Effect* effect : ball->AttachedEffects().GetAllEffects())
            if (effect->ClassName() == RootChanceBallEffect::ClassName) ++count;
        return count;
    }
    // The aimer bonus is held by the battle's Player, not by a hero, so it is read there.
    float TeamAimerBonus() const { return controller->State().Player->GetBonus(BonusType::AimerLengthBase); }
    Effect* StunOf(HeroScript* hero) {
        return hero->StatusEffects().AddStatusEffect(std::make_shared<HeroSource>(heroes[1]), 2, EffectType::Stun, {.refreshEffect = false}, nullptr);
    }
    /// A new shot: balls of both heroes, then the battle's balls-ready.
    std::vector<BallScript*> Shot(int ownerBalls) {
        // The balls of both heroes must exist before balls-ready is raised, since the passive
        // gives its effect to the balls it finds at that moment.
        std::vector<BallScript*> mine = MakeBalls(heroes[0], ownerBalls);
        others = MakeBalls(heroes[1], 1);
        CoreGameController::FireEvent(controller->Events().OnBallsReady);
        return mine;
    }
    // Holds heroes[1]'s balls of the latest Shot only; the next call replaces them.
    std::vector<BallScript*> others;
};

// ---------------------------------------------------------------------------------------
// Grasp

TEST_F(ShotPassives, GraspLengthensTheTeamsAimerOnceAndRootsWithTheOwnersBallsEveryShot) {
    // Read before the passive is given, so the checks measure its share alone, whatever else
    // lengthens the aimer.
    const float before = TeamAimerBonus();
    auto* grasp = GivePassive<PassiveSkillGrasp>(heroes[0], R"({"AimerLength": 2, "ActivateChance": 0.3, "Duration": 2})");
    ASSERT_NE(grasp, nullptr);
    EXPECT_FLOAT_EQ(TeamAimerBonus() - before, 2);

    // The first shot shows the effect on fresh balls. The second shows that new balls get it too
    // while the aimer bonus, which outlives a shot, does not grow to 4.
    for (int shot = 0; shot < 2; ++shot) {
        const std::vector<BallScript*> mine = Shot(2);
        for (BallScript* ball : mine) {
            EXPECT_EQ(RootEffectsOn(ball), 1) << "shot " << shot;
            EXPECT_FLOAT_EQ(ball->GetBonus(BonusType::RootChance), 0.3f) << "the described chance acts";
        }
        for (BallScript* ball : others) EXPECT_EQ(RootEffectsOn(ball), 0) << "another hero's ball";
        EXPECT_EQ(grasp->AimerBonusCount(), 1u);
        EXPECT_FLOAT_EQ(TeamAimerBonus() - before, 2) << "attached once, shot " << shot;
    }
}

TEST_F(ShotPassives, GraspLetsGoWhileItsHeroIsStunnedAndReturnsAfter) {
    const float before = TeamAimerBonus();
    auto* grasp = GivePassive<PassiveSkillGrasp>(heroes[0], R"({"AimerLength": 1, "ActivateChance": 0.1})");
    ASSERT_NE(grasp, nullptr);
    const std::vector<BallScript*> first = Shot(1);
    // The ball must have the effect first, or the 0 after the stun would prove nothing.
    ASSERT_EQ(RootEffectsOn(first[0]), 1);

    Effect* stun = StunOf(heroes[0]);
    ASSERT_NE(stun, nullptr);
    EXPECT_FLOAT_EQ(TeamAimerBonus(), before);
    EXPECT_EQ(RootEffectsOn(first[0]), 0) << "the ball loses its effect at once";
    // Balls-ready is raised as usual here, but the stunned owner's new ball gets no effect.
    const std::vector<BallScript*> stunnedShot = Shot(1);
    EXPECT_EQ(RootEffectsOn(stunnedShot[0]), 0);

    heroes[0]->RemoveEffect(stun, true);
    // The aimer bonus is back as soon as the stun is removed, before another shot is made.
    EXPECT_FLOAT_EQ(TeamAimerBonus() - before, 1);
    EXPECT_EQ(grasp->AimerBonusCount(), 1u) << "never twice";
    const std::vector<BallScript*> after = Shot(1);
    EXPECT_EQ(RootEffectsOn(after[0]), 1);
}

TEST_F(ShotPassives, GraspDescribesItsChanceTurnsAndLength) {
    const std::string full =
        PassiveSkillGrasp::GetCumulativeLevelDesc(engine::Dictionary{{"AimerLength", 2}, {"ActivateChance", 0.06}, {"Duration", 3}},
                                                  1, nullptr, nullptr);
    // The numbers stand between markup tags, so the angle brackets keep a digit elsewhere in the
    // text from matching. The chance 0.06 is shown as 6 percent, beside 3 turns and a length of 2.
    for (const char* part : {">6<", ">3<", ">2<"}) EXPECT_NE(full.find(part), std::string::npos) << full;
    EXPECT_EQ(full.find("0.06"), std::string::npos) << full;
    // With the length and the duration absent, the result is an empty string, not a text with
    // gaps.
    EXPECT_EQ(PassiveSkillGrasp::GetCumulativeLevelDesc(engine::Dictionary{{"ActivateChance", 0.06}}, 1, nullptr, nullptr), "");

    const auto design = Design("PassiveSkillGrasp", R"({
        "1": {"UnlockReq": {"Rank": 0}, "Params": {"AimerLength": 1, "ActivateChance": 0.05, "Duration": 1}},
        "2": {"UnlockReq": {"Rank": 0}, "Params": {"ActivateChance": 0.02}},
        "3": {"UnlockReq": {"Rank": 0}, "Params": {"AimerLength": 1}},
        "10": {"UnlockReq": {"Rank": 0}, "Params": {"ActivateChance": 0.04, "AimerLength": 2}}})");
    struct Case {
        int level;
        size_t lines;
        const char* contains;
    };
    // A level's text covers its own parameters, one line each: level 1 has three, level 10 two.
    // Values are not summed over levels, so level 2 shows its own 2 percent and not 5 + 2 = 7.
    for (const Case& c : std::vector<Case>{{1, 3, ">5<"}, {2, 1, ">2<"}, {3, 1, ">1<"}, {10, 2, ">4<"}}) {
        const std::string text = PassiveSkillGrasp::GetLevelDesc(*design, c.level);
        // Lines are newlines plus one, so an empty text would also count as one line. The search
        // below tells the two apart.
        EXPECT_EQ(size_t(std::count(text.begin(), text.end(), '\n')) + 1, c.lines) << c.level << ": " << text;
        EXPECT_NE(text.find(c.contains), std::string::npos) << c.level << ": " << text;
        EXPECT_EQ(text.find("SKILL_LVL"), std::string::npos) << "every line has its text: " << text;
    }
    // The design has no level 11, and asking for it gives an empty text.
    EXPECT_EQ(PassiveSkillGrasp::GetLevelDesc(*design, 11), "");
}

// ---------------------------------------------------------------------------------------
// Kickbacks

TEST_F(ShotPassives, KickbacksStandUnderTheOuterColumnsWhileInForce) {
    auto* kickbacks = GivePassive<PassiveSkillKickbacks>(heroes[0], R"({"ActivationChance": 0.5})");
    ASSERT_NE(kickbacks, nullptr);
    const StageScript* board = controller->State().CurrentStage.Get();
    // The order matters: the left wall comes first, then the right one, and the position checks
    // index by it. This copy dates from before the stun, so the later checks ask for the walls
    // again.
    const std::vector<OneWayWallScript*> walls = kickbacks->Walls();
    ASSERT_EQ(walls.size(), 2u);
    const StageCell* left = board->GetCell(0, 0);
    const StageCell* right = board->GetCell(board->Columns - 1, 0);
    EXPECT_NEAR(walls[0]->transform().Position().x, left->Position().x, 1e-3f);
    EXPECT_NEAR(walls[1]->transform().Position().x, right->Position().x, 1e-3f);
    for (OneWayWallScript* wall : walls) {
        // Both outer cells are in row 0, so the left cell's height serves for either wall.
        EXPECT_LT(wall->transform().Position().y, left->Position().y) << "below the bottom row";
        EXPECT_EQ(wall->PassThroughNormals(), kickbacks->AllowedNormals());
    }

    Effect* stun = StunOf(heroes[0]);
    ASSERT_NE(stun, nullptr);
    EXPECT_TRUE(kickbacks->Walls().empty());
    heroes[0]->RemoveEffect(stun, true);
    EXPECT_EQ(kickbacks->Walls().size(), 2u) << "rebuilt, not doubled";
}

TEST_F(ShotPassives, KickbacksBounceFallingBallsWithTheirChanceAndLetRisingOnesPass) {
    auto* kickbacks = GivePassive<PassiveSkillKickbacks>(heroes[0], R"({"ActivationChance": 1})");
    ASSERT_NE(kickbacks, nullptr);
    ASSERT_FALSE(kickbacks->Walls().empty());
    WallScript* wall = kickbacks->Walls().front();
    BallScript* falling = MakeBalls(heroes[0], 1).front();
    BallScript* rising = MakeBalls(heroes[0], 1).front();
    LaunchUp(falling, 3, {0.2f, -1});
    LaunchUp(rising, 3, {0.2f, 1});
    // The wall's rule goes by the sign of the vertical velocity, so the two launches are checked
    // before they are relied on.
    ASSERT_LT(falling->Velocity().y, 0);
    ASSERT_GT(rising->Velocity().y, 0);
    struct Case {
        float chance;
        BallScript* ball;
        bool bounces;
    };
    // A rising ball passes even at chance 1, so the direction decides before the chance does.
    // OnBallHit is asked directly, without a collision.
    for (const Case& c : std::vector<Case>{{1, falling, true}, {1, rising, false}, {0.5f, rising, false}}) {
        kickbacks->activationChance = c.chance;
        EXPECT_EQ(kickbacks->OnBallHit(wall, c.ball), c.bounces) << c.chance;
    }
    // With the chance 0 a falling ball passes (but for a draw of exactly 0).
    kickbacks->activationChance = 0;
    int bounced = 0;
    for (int i = 0; i < 20; ++i) bounced += kickbacks->OnBallHit(wall, falling) ? 1 : 0;
    EXPECT_EQ(bounced, 0);
    EXPECT_FALSE(kickbacks->OnAimerEnter(engine::CastHit2D{}));
}

TEST_F(ShotPassives, ABallFallingOntoACornerWallIsKickedBackUpOnlyWithTheChance) {
    auto* kickbacks = GivePassive<PassiveSkillKickbacks>(heroes[0], R"({"ActivationChance": 1})");
    ASSERT_NE(kickbacks, nullptr);
    ASSERT_EQ(kickbacks->Walls().size(), 2u);
    // Only the chance changes between the rounds, so the walls stay and their height is read once.
    const float wallY = kickbacks->Walls().front()->transform().Position().y;
    // The centre of the bottom left cell, straight above the left wall, so a ball sent down from
    // here meets it.
    const engine::Vec2 above = controller->State().CurrentStage->GetCell(0, 0)->Position().xy();
    struct Case {
        float chance;
        bool kicked;
    };
    for (const Case& c : std::vector<Case>{{1, true}, {0, false}}) {
        kickbacks->activationChance = c.chance;
        BallScript* ball = MakeBalls(heroes[0], 1).front();
        // A ball that falls through may be gone before the run ends. The handle then gives null,
        // where the raw pointer would dangle.
        const engine::Handle<BallScript> handle(ball);
        BattleStateEditor::Of(*controller).AreBallsActive = true;
        ball->Launch(above, engine::Vec2{0, -1} * ball->LaunchSpeed, 0, false);
        bool rose = false;
        float lowest = above.y;
        // Stops as soon as the ball rises or no longer exists, and otherwise at the time limit.
        // `lowest` keeps the deepest point reached, so the fall can still be judged after the ball
        // is gone.
        RunUntil([&] {
            BallScript* flying = handle.Get();
            if (!flying) return true;
            lowest = std::min(lowest, flying->transform().Position().y);
            rose = rose || flying->Velocity().y > 0;
            return rose;
        }, 1.5);
        EXPECT_EQ(rose, c.kicked) << "chance " << c.chance;
        // A kicked ball may dip slightly past the wall's centre line before it turns, hence the
        // margin of 0.5. A ball that passes must have been seen below that line.
        if (c.kicked)
            EXPECT_GT(lowest, wallY - 0.5f) << "turned back at the wall";
        else
            EXPECT_LT(lowest, wallY) << "fell through";
        // A kicked ball is still flying, so it is removed before the next round launches its own.
        if (BallScript* left = handle.Get()) engine::Destroy(&left->gameObject());
        Wait(0.1);
    }
}

TEST_F(ShotPassives, KickbacksDescribeTheirChanceInPercent) {
    const std::string text =
        PassiveSkillKickbacks::GetCumulativeLevelDesc(engine::Dictionary{{"ActivationChance", 0.35}}, 1, nullptr, nullptr);
    EXPECT_NE(text.find("35"), std::string::npos) << text;
    // "0.35" contains "35", so the check above would also accept the raw fraction. This one rules
    // it out.
    EXPECT_EQ(text.find("0.35"), std::string::npos) << text;
    EXPECT_EQ(text.find("SKILL_DESC"), std::string::npos) << text;
}

}  // namespace
