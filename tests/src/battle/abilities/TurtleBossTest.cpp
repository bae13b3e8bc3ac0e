// The turtle boss in a held battle with the built-in kinds: its missiles chosen by its health,
// the heavy missile's factor, the plugs worn down by balls and skills, the dizzy cycle once
// the plugs are gone, damage taken only at the tail or the front while dizzy, and its wander.

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "src/battle/abilities/TurtleBossAbilities.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/kinds/TurtleBossEnemies.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/BattleViewTemplates.h"
#include "src/battle/presentation/DummyGridObjectScript.h"
#include "src/battle/skills/active/AreaStrikeSkills.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/board/TargetHitInfo.h"
#include "src/battle/enemies/EnemySource.h"
#include "tests/src/battle/abilities/AbilityFixture.h"
#include "tests/support/LogCapture.h"

namespace abilitytest {
namespace {

using T = EnemyAbilityTrigger;

// "TestTurtle" is the bare design: 3 columns by 2 rows, an attack whose cooldown is 0, and neither
// a heavy missile factor nor minions. Tests use it where the built-in kind's extras would blur the
// result, or to see what applies when the design leaves a value out.
constexpr const char* kPlainTurtle = R"({
  "TestTurtle": {"BaseType": "TurtleBoss", "Skin": "TurtleBoss", "Tags": ["Enemy", "Boss"], "HPMult": 40,
                 "Width": 3, "Height": 2, "Abilities": {"TurtleBossAttackAbility": {"Cooldown": 0}}}
})";

class TurtleBossFixture : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves that function alone and comes back here, so
        // without this check the set-up would go on with a half-made battle. The same holds after
        // StartHeld below.
        ASSERT_FALSE(HasFatalFailure());
        // The tail cell's placeholder is one of the battle's view templates.
        RegisterBattleViewTemplates();
        // The kind has to be in the model before a test asks for it, because Turtle() dereferences
        // what GetEnemyBaseInfo returns for the name.
        ASSERT_TRUE(EnemyModel::instance()->ParseEnemies(kPlainTurtle));
        StartHeld();
        ASSERT_FALSE(HasFatalFailure());
        stage = controller->State().CurrentStage.Get();
        // The board is emptied so that counts of enemies, such as the two minions of the entrance,
        // hold nothing but what the test itself brought in.
        for (EnemyScript* enemy : controller->AllEnemies()) Remove(enemy);
    }

    /// A turtle of `kind` at (column, row) once its entrance has ended.
    TurtleBossEnemyScript* Turtle(int column, int row, const std::string& kind = "TurtleBoss",
                                  const engine::Dictionary* parameters = nullptr) {
        // EXPECT is used here because ASSERT cannot stand in a function that returns a value. A
        // failed creation gives nullptr, and the calling test has to stop on that itself.
        auto* turtle = dynamic_cast<TurtleBossEnemyScript*>(controller->CreateEnemy(
            BoardPosition(StageScript::Of(controller), column, row), *EnemyModel::instance()->GetEnemyBaseInfo(kind), 1, false, parameters,
            nullptr, 0));
        EXPECT_NE(turtle, nullptr);
        if (!turtle) return nullptr;
        // The wait is bounded: at most 40 steps of 0.5, or 20 units of battle time. An entrance
        // that hangs ends in a failed expectation and not in an endless loop.
        for (int i = 0; i < 40 && turtle->IsEntering(); ++i) Advance(0.5);
        EXPECT_FALSE(turtle->IsEntering()) << "the entrance ends";
        EXPECT_TRUE(turtle->HasPlugs());
        return turtle;
    }
    // The enemy leaves its cells first and is destroyed second; the engine step then lets the
    // destruction take effect before the test goes on. The pointer must not be used afterwards.
    void Remove(EnemyScript* enemy) {
        enemy->ClearFromBoard();
        engine::Destroy(&enemy->gameObject());
        engine_.Step();
    }
    // HitPlugsReadyToShoot holds indices into hitPlugs. The types come back in the order of that
    // list, so comparing the result checks the order of the missiles as well as their kinds.
    static std::vector<PlugType> ReadyTypes(const TurtleBossEnemyScript& turtle) {
        std::vector<PlugType> types;
        for (int number : turtle.HitPlugsReadyToShoot) types.push_back(turtle.hitPlugs[size_t(number)].CurrentPlugType);
        return types;
    }
    /// Every plug destroyed by ten hits each, as balls would.
    static void BreakAllPlugs(TurtleBossEnemyScript& turtle) {
        for (const HitPlug& plug : turtle.hitPlugs)
            for (int hit = 0; hit < plug.maxHits; ++hit) {
                // The position is read anew for every hit and passed straight to TryDamagePlugs.
                // The hit ability is left out, so this wears plugs without any contact or damage
                // factor being involved.
                const engine::Vec3 at = turtle.PlugWorldPosition(plug);
                turtle.TryDamagePlugs({at.x, at.y});
            }
    }
    /// A ball contact at `point` on the turtle, through its hit ability; the contact's damage factor.
    static float HitAt(TurtleBossEnemyScript& turtle, engine::Vec2 point) {
        // The contact carries a point and an enemy but no ball. The hit ability answers by
        // changing DamageMult: 0 means that the shell or a wrong angle stopped the hit, 1 that it
        // counts in full.
        BallHitInfo hit;
        hit.Hit.point = point;
        hit.Enemy = &turtle;
        turtle.hitAbility->OnHit(hit);
        return hit.DamageMult;
    }
    /// The turtle's action pass.
    void Act(TurtleBossEnemyScript& turtle) {
        // OnAction merely starts the pass. The 3 units of time afterwards have to cover the
        // flights, the reload and the completion, since callers read the final state right after
        // Act.
        turtle.OnAction();
        Advance(3);
    }

    // Borrowed from the controller's state once the battle has started; null before that.
    StageScript* stage = nullptr;
};

TEST_F(TurtleBossFixture, MissilesAreChosenByTheHealthQuotient) {
    using P = PlugType;
    const P L = P::LightAttack, H = P::HeavyAttack;
    struct Case {
        float health;
        int missileCount;
        std::vector<P> ready;
    };
    // Traced by health: at 0.8 and above all missiles are light; from 0.67 down to 0.34 the first
    // two are heavy, so 3 missiles give H, H, L; at 0.33 and below all are heavy. The neighbours
    // 0.34 and 0.33 pin the lower limit. A count of 30 is cut to the eight plugs, and a count of 0
    // arms none.
    const Case cases[] = {
        {0.8f, 3, {L, L, L}},
        {1.0f, 30, {L, L, L, L, L, L, L, L}},
        {0.67f, 30, {H, H, L, L, L, L, L, L}},
        {0.5f, 3, {H, H, L}},
        {0.34f, 30, {H, H, L, L, L, L, L, L}},
        {0.33f, 30, {H, H, H, H, H, H, H, H}},
        {0.3f, 2, {H, H}},
        {0.5f, 0, {}},
    };
    // One turtle serves all the cases, so every selection must fully replace the one before it.
    // The last case shows this: two plugs were armed, then a count of 0 has to leave the list
    // empty.
    TurtleBossEnemyScript* turtle = Turtle(2, 6);
    ASSERT_NE(turtle, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "health " << c.health << ", missiles " << c.missileCount);
        turtle->SetCurrentHP(turtle->MaxHP() * c.health);
        turtle->attackAbility->MissileCount = c.missileCount;
        turtle->SetNextMissilesToShoot();
        EXPECT_EQ(ReadyTypes(*turtle), c.ready);
        // A set drops duplicates, so equal sizes prove that no plug was picked twice for one
        // volley.
        const std::set<int> ready(turtle->HitPlugsReadyToShoot.begin(), turtle->HitPlugsReadyToShoot.end());
        EXPECT_EQ(ready.size(), c.ready.size()) << "distinct plugs";
        for (const HitPlug& plug : turtle->hitPlugs)
            if (!ready.contains(plug.PlugNumber)) {
                EXPECT_EQ(plug.CurrentPlugType, P::Shielded);
            }
    }
}

TEST_F(TurtleBossFixture, TheEntranceLandsOnceWithItsMinionsFromRowFourUp) {
    TurtleBossEnemyScript* turtle = Turtle(2, 7);
    ASSERT_NE(turtle, nullptr);
    // Turtle() has already waited for the landing. The extra time would let a second landing
    // happen, and its minions would push the count past two.
    Advance(3);
    std::vector<EnemyScript*> minions;
    for (EnemyScript* enemy : controller->AllEnemies())
        if (enemy != turtle) minions.push_back(enemy);
    EXPECT_EQ(minions.size(), 2u) << "the design's two, once";
    for (EnemyScript* minion : minions) {
        EXPECT_EQ(minion->EnemyBaseInfo().ID(), "PawnWoodSquare");
        EXPECT_GE(minion->BoardPosition().Row(), TurtleBossAttackAbility::STARTING_ROW);
    }
    EXPECT_EQ(turtle->HitPlugsReadyToShoot.size(), 8u) << "the first volley is armed";
    EXPECT_EQ(turtle->dizzyCooldown, 1);
}

TEST_F(TurtleBossFixture, ATurtleGoneBeforeItsEntranceNeverLands) {
    // Turtle() is of no use here because it waits until the entrance is over. The handle replaces
    // a raw pointer since the turtle is destroyed halfway through the test.
    engine::Handle<EnemyScript> turtle(controller->CreateEnemy(
        BoardPosition(StageScript::Of(controller), 2, 7), *EnemyModel::instance()->GetEnemyBaseInfo("TurtleBoss"), 1, false, nullptr, nullptr, 0));
    ASSERT_NE(turtle.Get(), nullptr);
    Advance(1);
    Remove(turtle.Get());
    // Long enough for steps still scheduled by the entrance to come due. One that ran on without
    // its turtle would show up as minions on the empty board.
    Advance(8);
    EXPECT_TRUE(controller->AllEnemies().empty()) << "no minions from a turtle that is gone";
}

TEST_F(TurtleBossFixture, AHeavyMissileHitsByTheDesignFactorAndNeverAHundredfold) {
    TurtleBossEnemyScript* designed = Turtle(0, 6);
    ASSERT_NE(designed, nullptr);
    EXPECT_FLOAT_EQ(designed->attackAbility->GetHeavyMissileDamage(), designed->CurrentDamage() * 3)
        << "the data set's factor";
    // Both turtles stand on the board together, so this one goes to columns 4 to 6, the last three
    // of the seven.
    TurtleBossEnemyScript* plain = Turtle(4, 2, "TestTurtle");
    ASSERT_NE(plain, nullptr);
    EXPECT_FLOAT_EQ(plain->attackAbility->GetHeavyMissileDamage(), plain->CurrentDamage())
        << "without a factor in the design the heavy missile is as strong as the boss";
}

TEST_F(TurtleBossFixture, AVolleyStrikesHeroesAndReloads) {
    TurtleBossEnemyScript* turtle = Turtle(2, 6, "TestTurtle");
    ASSERT_NE(turtle, nullptr);
    turtle->SetCurrentHP(turtle->MaxHP() * 0.5f);
    // The volley armed at the entrance was picked at full health. Picking again after the change
    // gives the mix for one half: two heavy missiles, the rest light.
    turtle->SetNextMissilesToShoot();
    float before = 0;
    // Summing over living heroes still works if a missile kills one: the dead hero drops out of
    // the second sum, which lowers it further.
    for (HeroScript* hero : controller->AllLivingHeroes()) before += hero->CurrentHP();
    const size_t enemiesBefore = controller->AllEnemies().size();
    Act(*turtle);
    float after = 0;
    for (HeroScript* hero : controller->AllLivingHeroes()) after += hero->CurrentHP();
    EXPECT_LT(after, before) << "eight missiles landed";
    EXPECT_EQ(turtle->HitPlugsReadyToShoot.size(), 8u) << "reloaded after the last one";
    EXPECT_EQ(controller->AllEnemies().size(), enemiesBefore) << "the plain turtle calls in no minions";
    EXPECT_FALSE(turtle->IsVulnerable);
}

TEST_F(TurtleBossFixture, BallsChipThePlugsWhileTheShellIsClosed) {
    TurtleBossEnemyScript* turtle = Turtle(2, 6);
    ASSERT_NE(turtle, nullptr);
    HitPlug& plug = turtle->hitPlugs[5];
    const engine::Vec3 at = turtle->PlugWorldPosition(plug);
    // Stops one short of maxHits: nine hits are counted without breaking the plug, and the tenth
    // follows separately below.
    for (int hit = 1; hit < plug.maxHits; ++hit) {
        EXPECT_EQ(HitAt(*turtle, {at.x, at.y}), 0) << "a closed shell takes no ball damage";
        EXPECT_EQ(plug.hitCount, hit);
        EXPECT_FALSE(plug.IsDestroyed);
    }
    HitAt(*turtle, {at.x, at.y});
    EXPECT_TRUE(plug.IsDestroyed) << "the tenth hit";
    EXPECT_EQ(plug.CurrentPlugType, PlugType::Destroyed);
    EXPECT_EQ(turtle->RemainingPlugs.size(), 7u);
    // A destroyed plug must also leave the armed list, or the next volley would try to fire from
    // it.
    EXPECT_EQ(std::count(turtle->HitPlugsReadyToShoot.begin(), turtle->HitPlugsReadyToShoot.end(), 5), 0);

    // Exactly between plugs 0 and 1 (same side, one above the other): the first listed wins.
    const engine::Vec3 low = turtle->PlugWorldPosition(turtle->hitPlugs[0]);
    const engine::Vec3 high = turtle->PlugWorldPosition(turtle->hitPlugs[1]);
    HitAt(*turtle, {(low.x + high.x) / 2, (low.y + high.y) / 2});
    EXPECT_EQ(turtle->hitPlugs[0].hitCount, 1);
    EXPECT_EQ(turtle->hitPlugs[1].hitCount, 0);

    // Far from every plug: nothing is chipped, and still no damage.
    const engine::Vec3 centre = turtle->EnemyViewCenter();
    EXPECT_EQ(HitAt(*turtle, {centre.x, centre.y}), 0);
    int hits = 0;
    // Plug 5 is destroyed and left out, as its ten hits would hide the result. What remains is the
    // single hit that plug 0 took at the midpoint.
    for (const HitPlug& each : turtle->hitPlugs) hits += each.IsDestroyed ? 0 : each.hitCount;
    EXPECT_EQ(hits, 1);
}

TEST_F(TurtleBossFixture, AnActiveSkillWearsThePlugsOncePerUseAndIsDampedByTheShell) {
    TurtleBossEnemyScript* turtle = Turtle(2, 6);
    ASSERT_NE(turtle, nullptr);
    HeroScript* hero = controller->AllLivingHeroes().front();
    // What the damage names is the game's fireball on a hero; it is never cast here.
    ActiveSkill* skill = hero->gameObject().AddComponent<ActiveSkillFireball>();
    const auto source = std::make_shared<HeroSkillSource>(skill);
    const int increment = turtle->hitAbility->activeSkillHitPlugIncrement;
    // With an increment of 0 the hit counts below would match without the skill wearing anything.
    ASSERT_GT(increment, 0);
    const float reduction = turtle->hitAbility->damageReductionMult;

    // Three strikes of one use: the damping applies to every strike, while the wear on the plugs
    // is taken once. The plugs therefore stand at one increment afterwards, not at three.
    for (int strike = 0; strike < 3; ++strike) {
        const TargetHitInfo hit = turtle->Damage({.amount = 10, .source = source});
        EXPECT_FLOAT_EQ(hit.DamageDealt(), 10 * reduction) << "strike " << strike;
    }
    for (const HitPlug& plug : turtle->hitPlugs) EXPECT_EQ(plug.hitCount, increment) << "once for the whole use";

    // This event marks the end of the use. Without it the next damage from the same skill would
    // still belong to the first use and leave the plugs at one increment.
    CoreGameController::FireEvent(controller->Events().OnActiveSkillComplete, hero, skill);
    turtle->Damage({.amount = 10, .source = source});
    for (const HitPlug& plug : turtle->hitPlugs) EXPECT_EQ(plug.hitCount, 2 * increment) << "the next use wears again";

    // Other damage than an active skill's leaves the plugs alone and is not damped.
    const TargetHitInfo plain = turtle->Damage({.amount = 10, .source = std::make_shared<EnemySource>(turtle)});
    EXPECT_FLOAT_EQ(plain.DamageDealt(), 10);
    for (const HitPlug& plug : turtle->hitPlugs) EXPECT_EQ(plug.hitCount, 2 * increment);
}

TEST_F(TurtleBossFixture, TheTurtleFallsDizzyWhenItsPlugsAreGoneAndRecovers) {
    // With a dizzy cooldown of 1 the cycle takes three action passes: the first finds no plug and
    // opens the shell with 1 remaining, the second counts down to 0, the third closes it and
    // restores the plugs.
    engine::Dictionary parameters{{"DizzyCooldown", 1}};
    TurtleBossEnemyScript* turtle = Turtle(2, 4, "TestTurtle", &parameters);
    ASSERT_NE(turtle, nullptr);
    // The tail cell lies one column right of and three rows above the turtle's own: from (2, 4)
    // that is (3, 7). A pawn is put there to show that falling dizzy clears the cell.
    const BoardPosition tail(StageScript::Of(controller), 3, 7);
    engine::Handle<EnemyScript> onTail(
        controller->CreateEnemy(tail, *EnemyModel::instance()->GetEnemyBaseInfo("PawnWoodSquare"), 1, false, nullptr,
                                nullptr, 0));
    ASSERT_NE(onTail.Get(), nullptr);
    testsupport::LogCapture log;

    BreakAllPlugs(*turtle);
    EXPECT_TRUE(turtle->RemainingPlugs.empty());
    EXPECT_FALSE(turtle->IsVulnerable) << "dizzy only once an attack finds no plug";

    Act(*turtle);  // the attack fails
    EXPECT_TRUE(turtle->IsVulnerable);
    EXPECT_EQ(turtle->RemainingDizzyCooldown, 1);
    EXPECT_TRUE(!onTail.Get() || onTail->IsDead) << "what stood on the tail cell is gone";
    auto* placeholder = dynamic_cast<DummyGridObjectScript*>(stage->GetCell(tail)->GetGridObject(GridLayer::Block));
    EXPECT_NE(placeholder, nullptr) << "the tail blocks its cell";
    // The collider swaps its outline with the state, tail outline while dizzy and box once closed.
    // The test tells the two apart by their number of points.
    EXPECT_EQ(turtle->turtleCollider.Get()->Points().size(), TurtleBossEnemyScript::TAIL_COLLIDER().size());

    Act(*turtle);  // stays open
    EXPECT_TRUE(turtle->IsVulnerable);
    EXPECT_EQ(turtle->RemainingDizzyCooldown, 0);
    EXPECT_FLOAT_EQ(turtle->attackAbility->CooldownTimer(), 0) << "the countdown keeps the attack ready";

    Act(*turtle);  // recovers
    EXPECT_FALSE(turtle->IsVulnerable);
    EXPECT_EQ(turtle->RemainingPlugs.size(), 8u);
    EXPECT_EQ(turtle->HitPlugsReadyToShoot.size(), 8u) << "and reloads";
    EXPECT_EQ(stage->GetCell(tail)->GetGridObject(GridLayer::Block), nullptr) << "the placeholder goes";
    EXPECT_EQ(turtle->turtleCollider.Get()->Points().size(), TurtleBossEnemyScript::BOX_COLLIDER().size());
    // Passes that fail, count down or recover must report completion just as a volley does; a pass
    // that did not would leave this text in the log.
    for (const auto& message : log.messages)
        EXPECT_EQ(message.text.find("did not complete"), std::string::npos) << message.text;
}

TEST_F(TurtleBossFixture, WhileDizzyOnlyTheTailAndTheFrontTakeDamage) {
    TurtleBossEnemyScript* turtle = Turtle(2, 6);
    ASSERT_NE(turtle, nullptr);
    const engine::Vec3 centre = turtle->EnemyViewCenter();
    // Angles start at straight up and grow to the right: 0 gives (0, 1) from the centre, 90 gives
    // (1, 0), and 180 gives (0, -1), the front.
    auto at = [&](float degreesFromUp) {
        const float radians = degreesFromUp * float(M_PI) / 180;
        return engine::Vec2{centre.x + std::sin(radians), centre.y + std::cos(radians)};
    };
    EXPECT_EQ(HitAt(*turtle, at(10)), 0) << "a closed shell takes nothing, even at the tail";

    BreakAllPlugs(*turtle);
    // Opens the shell directly, without spending an action pass on a failed attack. The plugs are
    // broken first so that the state matches the one such an attack leaves.
    turtle->MakeVulnerable();
    struct Case {
        float degrees;
        bool damaged;
    };
    // The pairs close in on the limits: the tail's zone ends between 19 and 21 degrees from up,
    // the front's begins between 124 and 126. The sides in between take nothing, and -150 shows
    // that the front reaches to the left as well.
    const Case cases[] = {{0, true},    {10, true},   {19, true},   {21, false},  {90, false}, {-90, false},
                          {124, false}, {126, true},  {150, true},  {180, true},  {-150, true}};
    for (const Case& c : cases)
        EXPECT_EQ(HitAt(*turtle, at(c.degrees)), c.damaged ? 1 : 0) << c.degrees << " degrees from up";
    // Here the offset from the centre has no length and so no direction to measure, a case that
    // needs an answer of its own.
    EXPECT_EQ(HitAt(*turtle, {centre.x, centre.y}), 1) << "a contact at the very centre counts";
}

TEST_F(TurtleBossFixture, ItWandersInsideItsBox) {
    struct Case {
        int column, row;
        int columnStep, rowStep;  // 2: drawn
    };
    // At an edge of the box the step is forced inward: column 0 gives +1, column 3 gives -1, rows
    // 0 and 1 give +1, row 6 gives -1. From (1, 3) neither axis is at an edge, so both are drawn
    // from -1, 0 and 1.
    const Case cases[] = {{0, 1, 1, 1}, {3, 6, -1, -1}, {0, 6, 1, -1}, {3, 0, -1, 1}, {1, 3, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from (" << c.column << ", " << c.row << ")");
        TurtleBossEnemyScript* turtle = Turtle(c.column, c.row, "TestTurtle");
        ASSERT_NE(turtle, nullptr);
        std::set<int> columns, rows;
        // Asking for the next position does not move the turtle, so all offsets count from the
        // same cell. Were the three steps equally likely, 60 draws would miss a given one with a
        // chance of about 3 in 100 billion.
        for (int draw = 0; draw < 60; ++draw) {
            const BoardPosition next = turtle->GetNextMovePosition();
            columns.insert(next.Column() - c.column);
            rows.insert(next.Row() - c.row);
        }
        const std::set<int> drawn = {-1, 0, 1};
        EXPECT_EQ(columns, c.columnStep == 2 ? drawn : std::set<int>{c.columnStep});
        EXPECT_EQ(rows, c.rowStep == 2 ? drawn : std::set<int>{c.rowStep});
        Remove(turtle);
    }
}

TEST_F(TurtleBossFixture, AStompCrushesWhatStandsWhereItLands) {
    TurtleBossEnemyScript* turtle = Turtle(0, 1, "TestTurtle");
    ASSERT_NE(turtle, nullptr);
    turtle->attackAbility->SetCooldownTimer(1);  // not attacking this turn
    // From (0, 1) it always lands on (1, 2); its new footprint covers (1..3, 2..3).
    engine::Handle<EnemyScript> under(
        controller->CreateEnemy({StageScript::Of(controller), 3, 3}, *EnemyModel::instance()->GetEnemyBaseInfo("PawnWoodSquare"), 1, false,
                                nullptr, nullptr, 0));
    // Column 4 is the first one outside the new footprint, so this pawn shows that the crushing
    // stops at its edge.
    engine::Handle<EnemyScript> beside(
        controller->CreateEnemy({StageScript::Of(controller), 4, 3}, *EnemyModel::instance()->GetEnemyBaseInfo("PawnWoodSquare"), 1, false,
                                nullptr, nullptr, 0));
    ASSERT_NE(under.Get(), nullptr);
    turtle->OnMove();
    Advance(2);
    EXPECT_EQ(turtle->BoardPosition(), BoardPosition(StageScript::Of(controller), 1, 2));
    EXPECT_TRUE(!under.Get() || under->IsDead);
    ASSERT_NE(beside.Get(), nullptr);
    EXPECT_FALSE(beside->IsDead);
    // (3, 3) is the far corner of the new footprint, so the turtle holds its whole area and not
    // just its own cell.
    EXPECT_EQ(stage->GetCell(3, 3)->GetGridObject(GridLayer::Block), turtle);

    // A timer of 0 means that the attack is due, and the same OnMove that stomped before now has
    // to leave the turtle where it is.
    turtle->attackAbility->SetCooldownTimer(0);
    turtle->OnMove();
    Advance(2);
    EXPECT_EQ(turtle->BoardPosition(), BoardPosition(StageScript::Of(controller), 1, 2)) << "it does not move when it will attack";
}

}  // namespace
}  // namespace abilitytest
