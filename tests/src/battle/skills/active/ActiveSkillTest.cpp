// The active skill base in a real battle: its cooldown over the player turns, its use
// protocol with the battle's wait barrier, and the skill button that starts and cancels it.

#include <gtest/gtest.h>

#include <memory>

#include "src/battle/controller/CoreGameController.h"
#include "engine/resources/Templates.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/presentation/SkillButtonMarks.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/ZVText.h"
#include "tests/src/battle/skills/active/ActiveSkillFixture.h"

namespace activeskilltest {
namespace {

/// The skill's cooldown and whether the hero may use it, at the start of a player turn.
struct TurnState {
    int cooldown;
    bool usable;
    // Memberwise equality lets a whole vector of recorded turns be compared with the expected list
    // in a single EXPECT_EQ.
    bool operator==(const TurnState&) const = default;
};
// Found by argument-dependent lookup, so a failed comparison prints readable turns such as
// "{cooldown 2, not usable}" in place of raw bytes.
std::ostream& operator<<(std::ostream& out, const TurnState& s) {
    return out << "{cooldown " << s.cooldown << (s.usable ? ", usable}" : ", not usable}");
}

// ---------------------------------------------------------------------------------------
// Cooldown

TEST_F(ActiveSkillBattle, InitialCooldownTwoAndCooldownThreeGiveTheReadyTurns) {
    // Started without parameters, so the expectations rest on the fixture's own defaults: a first
    // cooldown of 2 and a full cooldown of 3.
    StartWithSkill();
    std::vector<int> changes;
    // Declared after the vector its callback writes to, so the subscription is destroyed before
    // the vector is. It is made after the skill has started, which is why the initial 2 is not
    // among the recorded changes.
    engine::Subscription changed = skill->CooldownChangedDelegate.Subscribe([&](int c) { changes.push_back(c); });
    // Start and completion happen inside the same activation, so the use leaves nothing pending
    // that could keep the battle from reaching the following turns.
    skill->onActivate = [](TestStrikeSkill& s) {
        s.FireActiveSkillStartDelegate(ActiveSkill::SkillAnimation::None);
        s.FireActiveSkillCompleteDelegate();
    };
    // A full charge keeps mana from being the reason for an unusable turn, so the recorded flag
    // follows the cooldown.
    controller->State().Player->SetCurrentCharge(controller->State().Player->MaxCharge);

    std::vector<TurnState> seen;
    // Takes both values at the same moment, so that a cooldown of 0 and the permission to use the
    // skill are checked as a pair for each turn.
    auto look = [&] { seen.push_back({skill->CurrentCooldown(), hero->CanUseActiveSkill(skill)}); };
    look();  // turn 1: the first tick keeps the initial cooldown
    for (int turn = 2; turn <= 3; ++turn) {
        NextPlayerTurn();
        look();
    }
    // An ASSERT, because turns 4 to 6 mean nothing unless this use really restarted the cooldown.
    ASSERT_TRUE(hero->UseActiveSkill(skill)) << "usable in turn 3";
    EXPECT_EQ(skill->CurrentCooldown(), 3) << "a use restores the full cooldown";
    // The second cycle has no free first tick: the use in turn 3 sets 3, and the next three turns
    // bring it to 2, 1 and 0.
    for (int turn = 4; turn <= 6; ++turn) {
        NextPlayerTurn();
        look();
    }
    // The entries are turns 1 to 6 in order. With a first cooldown n = 2 the skill is ready in
    // turn 3; used in turn t = 3 with a cooldown c = 3, it is ready again in turn 6.
    const std::vector<TurnState> expected{{2, false}, {1, false}, {0, true}, {2, false}, {1, false}, {0, true}};
    EXPECT_EQ(seen, expected) << "ready in turn n + 1 = 3, and again in turn t + c = 6";
    // 1 and 0 are the ticks of turns 2 and 3, 3 is the use, and 2, 1, 0 are the ticks of turns 4
    // to 6. A turn that left the value alone would have to stay out of this list.
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 3, 2, 1, 0})) << "each change raised once with the new value";
}

TEST_F(ActiveSkillBattle, ReduceCooldownNeverGoesBelowZeroAndANegativeReductionRaisesIt) {
    StartWithSkill();
    // The effect over the button, counted as it spawns (the counter outlives the test).
    auto hourglasses = std::make_shared<int>(0);
    // Registering a factory under the effect's path makes each spawn countable. A bare object
    // under the given parent is enough, since the test looks at the number of spawns and not at
    // the picture.
    engine::Templates::Register(ActiveSkill::CooldownReductionPsPath, [hourglasses](engine::Transform* parent) {
        ++*hourglasses;
        return engine::GameObject::Create("Hourglass", parent);
    });
    // The first four fields are the input, the last two the outcome: the cooldown after the call
    // and the number of effects spawned by it.
    struct Case {
        int before, reduction;
        const char* icon;
        bool force;
        int after;
        int effects;
    };
    // The new value is before minus reduction, held at 0 from below: 2 - 5 would be -3 and gives
    // 0, while 1 - (-2) gives 3 and 7 - (-4) gives 11. The effect appears when the value falls or
    // when it is forced, so the two rows that differ only in the force flag expect 0 and 1.
    const Case cases[] = {
        {2, 1, ActiveSkill::GENERIC_HOURGLASS_ICON, false, 1, 1},
        {2, 5, ActiveSkill::GENERIC_HOURGLASS_ICON, false, 0, 1},
        {0, 5, ActiveSkill::GENERIC_HOURGLASS_ICON, false, 0, 0},  // nothing changed, nothing shown
        {0, 5, ActiveSkill::GENERIC_HOURGLASS_ICON, true, 0, 1},   // forced
        {1, -2, "", false, 3, 0},                                  // a stolen cooldown, no icon
        {7, -4, "", false, 11, 0},                                 // no upper limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " - " << c.reduction << (c.force ? " forced" : ""));
        // The starting value is set before the counter is cleared, so the count covers
        // ReduceCooldown alone. One skill serves all the cases, and without both resets a row
        // would depend on the one before it.
        skill->SetCurrentCooldown(c.before);
        *hourglasses = 0;
        skill->ReduceCooldown(c.reduction, c.icon, c.force);
        EXPECT_EQ(skill->CurrentCooldown(), c.after);
        EXPECT_EQ(*hourglasses, c.effects);
    }
}

// ---------------------------------------------------------------------------------------
// The use protocol

TEST_F(ActiveSkillBattle, AStartHoldsOneWaitHandleThatTheCompletionReleasesOnce) {
    // No first cooldown is given here, and the skill can be used at once without playing turns
    // first.
    StartWithSkill(R"({"Cooldown": 3, "ManaCost": 2})");
    // One shared log for three events, so that their order is checked and not merely that they
    // came.
    std::vector<std::string> order;
    std::vector<engine::Subscription> s;
    s.push_back(
        controller->Events().OnTargetingStarted.Subscribe([&](HeroScript*, ActiveSkill*) { order.push_back("targeting"); }));
    s.push_back(controller->Events().OnActiveSkillUsed.Subscribe([&](HeroScript*, ActiveSkill*) { order.push_back("used"); }));
    s.push_back(
        controller->Events().OnActiveSkillComplete.Subscribe([&](HeroScript*, ActiveSkill*) { order.push_back("complete"); }));
    // The activation starts the use and stops there. The test body fires the completion itself,
    // which leaves room to look at the state between the two.
    skill->onActivate = [](TestStrikeSkill& self) {
        self.FireActiveSkillStartDelegate(ActiveSkill::SkillAnimation::None);
    };
    // 3 is picked against a cost of 2 so that two completions can be told apart: the first leaves
    // 1, and the second can take no more than that 1.
    controller->State().Player->SetCurrentCharge(3);
    // The barrier is measured against this baseline, so the test does not depend on what else the
    // battle may already be waiting for.
    const size_t waits = controller->PendingWaitCount();

    ASSERT_TRUE(hero->UseActiveSkill(skill));
    // "complete" is absent: starting a use reports the targeting and the use, and nothing more
    // until the completion is fired.
    EXPECT_EQ(order, (std::vector<std::string>{"targeting", "used"}));
    EXPECT_TRUE(skill->HoldsUseWait());
    EXPECT_EQ(controller->PendingWaitCount(), waits + 1);
    EXPECT_EQ(skill->currentUses, 1);
    EXPECT_EQ(controller->State().Player->CurrentCharge(), 3) << "the mana goes at completion";

    // With a second holder the barrier stands at waits + 2. That separates a skill that gives back
    // its own handle from one that empties the barrier, which would drop the count to waits.
    CoreGameController::WaitHandle other = controller->Wait();  // someone else's hold
    skill->FireActiveSkillCompleteDelegate();
    EXPECT_FALSE(skill->HoldsUseWait());
    EXPECT_EQ(controller->PendingWaitCount(), waits + 1) << "only the skill's own handle went";
    EXPECT_EQ(controller->State().Player->CurrentCharge(), 1);
    // Repeating the completion is harmless to the barrier, since the skill no longer has a handle
    // to give back. The mana is taken again, however: a charge of 1 less a cost of 2 ends at 0 and
    // not at -1.
    skill->FireActiveSkillCompleteDelegate();
    EXPECT_EQ(controller->PendingWaitCount(), waits + 1) << "a second completion releases nothing";
    EXPECT_EQ(controller->State().Player->CurrentCharge(), 0) << "the spend stops at 0";
    // Calling the handle is what releases it, so whoever takes one from Wait() has to call it or
    // the battle stays held.
    other();
    EXPECT_EQ(controller->PendingWaitCount(), waits);
}

TEST_F(ActiveSkillBattle, ASkillDestroyedWhileInUseReleasesItsUseAndEffectWaits) {
    StartWithSkill(R"({"Cooldown": 3, "ManaCost": 2})");
    // Opens two separate waits, one for the use and one for the lasting effect, and ends neither.
    // Both have to be given back by the destruction, hence the check for waits + 2 before it.
    skill->onActivate = [](TestStrikeSkill& self) {
        self.FireActiveSkillStartDelegate(ActiveSkill::SkillAnimation::None);
        self.FireHeroSkillPersistentEffectStartDelegate();
    };
    controller->State().Player->SetCurrentCharge(3);
    const size_t waits = controller->PendingWaitCount();
    ASSERT_TRUE(hero->UseActiveSkill(skill));
    ASSERT_TRUE(skill->HoldsUseWait() && skill->HoldsWait());
    ASSERT_EQ(controller->PendingWaitCount(), waits + 2);

    engine::Destroy(skill);
    // The count is read after a frame has run, so that the destruction has been carried out. The
    // skill pointer must not be used from here on.
    engine_.Step();
    EXPECT_EQ(controller->PendingWaitCount(), waits) << "a skill that goes holds no barrier to its cap";
}

TEST_F(ActiveSkillBattle, ACancelAfterTheStartKeepsTheUseRefundsTheCooldownAndSpendsNoMana) {
    StartWithSkill(R"({"Cooldown": 3, "ManaCost": 2})");
    skill->onActivate = [](TestStrikeSkill& self) {
        self.FireActiveSkillStartDelegate(ActiveSkill::SkillAnimation::None);
    };
    // The charge of 3 exceeds the cost of 2, so a cancel that took the mana would show up as 1 at
    // the end.
    controller->State().Player->SetCurrentCharge(3);
    const size_t waits = controller->PendingWaitCount();
    int cancels = 0;
    engine::Subscription cancelled =
        controller->Events().OnActiveSkillCancelled.Subscribe([&](HeroScript*, ActiveSkill*) { ++cancels; });

    ASSERT_TRUE(hero->UseActiveSkill(skill));
    // The use puts the full cooldown in place as soon as it starts. The cancel below therefore has
    // to take it back to 0, whereas the mana needs no refund because it is spent at completion.
    EXPECT_EQ(skill->CurrentCooldown(), 3);
    hero->CancelActiveSkill(skill);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(controller->PendingWaitCount(), waits) << "the cancel released the start's handle";
    EXPECT_EQ(skill->currentUses, 1) << "the use stays counted";
    EXPECT_EQ(skill->CurrentCooldown(), 0);
    EXPECT_EQ(controller->State().Player->CurrentCharge(), 3);
    // Cancelling again finds no handle. A release counted twice would take the barrier below the
    // baseline and let go of a wait that belongs to someone else.
    hero->CancelActiveSkill(skill);
    EXPECT_EQ(controller->PendingWaitCount(), waits) << "nothing more to release";
}

TEST_F(ActiveSkillBattle, TheBattleWaitsForAStartedSkillBeforeItsTurnGoesOn) {
    StartWithSkill(R"({"Cooldown": 1})");
    // The end action keeps a reference to the skill and runs half a second later, so the skill has
    // to outlive the projectile. Completion is tied to the arrival and not to the launch, which
    // keeps the use wait held for the whole flight.
    skill->onActivate = [](TestStrikeSkill& self) {
        self.FireActiveSkillStartDelegate(ActiveSkill::SkillAnimation::None);
        // The visible work: one projectile to the enemy, completing on its arrival.
        SkillUtils::Fire({.battle = self.CoreGameInstance,
                          .start = self.Owner->Position(),
                          .end = self.CoreGameInstance->AllEnemies().front()->Position(),
                          .duration = 0.5f,
                          .endAction = [&self] { self.FireActiveSkillCompleteDelegate(); }});
    };
    int completions = 0;
    engine::Subscription completed =
        controller->Events().OnActiveSkillComplete.Subscribe([&](HeroScript*, ActiveSkill*) { ++completions; });
    ASSERT_TRUE(hero->UseActiveSkill(skill));
    EXPECT_TRUE(skill->HoldsUseWait());
    // The flight takes 0.5 s: at 0.3 s the projectile is still on its way, and at 0.3 + 0.4 = 0.7
    // s it has arrived.
    RunSeconds(0.3);
    EXPECT_EQ(completions, 0) << "still flying";
    RunSeconds(0.4);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(skill->HoldsUseWait());
    NextPlayerTurn();  // the turn goes on after the skill
    EXPECT_EQ(completions, 1);
}

// ---------------------------------------------------------------------------------------
// Usability

TEST_F(ActiveSkillBattle, UsabilityFollowsManaHealthCostAndUses) {
    // HealthCost is a share of the current health and not a fixed amount, while MaxUses is what
    // switches the use limit on.
    StartWithSkill(R"({"ManaCost": 2, "HealthCost": 0.5, "MaxUses": 2})");
    skill->onActivate = [](TestStrikeSkill& self) {
        self.FireActiveSkillStartDelegate(ActiveSkill::SkillAnimation::None);
        self.FireActiveSkillCompleteDelegate();
    };
    controller->State().Player->SetCurrentCharge(1);
    EXPECT_FALSE(skill->CanUseActiveSkill()) << "charge below the cost";
    controller->State().Player->SetCurrentCharge(controller->State().Player->MaxCharge);
    EXPECT_TRUE(skill->CanUseActiveSkill());
    // Half of 9 is 4.5, so 9 shows the rounding that an even number would hide.
    hero->SetCurrentHP(9);
    EXPECT_EQ(skill->GetHealthCost(), 5) << "half of 9, rounded up";
    EXPECT_TRUE(skill->CanUseActiveSkill()) << "9 > 5";
    EXPECT_TRUE(skill->LimitUses);
    EXPECT_EQ(skill->MaxUses(), 2);
    for (int use = 0; use < 2; ++use) {
        ASSERT_TRUE(hero->UseActiveSkill(skill)) << use;
        // Refilled after each use, the last one included. The refusal at the end therefore comes
        // from the spent uses and not from an empty charge.
        controller->State().Player->SetCurrentCharge(controller->State().Player->MaxCharge);
    }
    EXPECT_EQ(skill->RemainingUses(), 0);
    EXPECT_TRUE(skill->OutOfUses());
    EXPECT_FALSE(skill->CanUseActiveSkill());
}

// ---------------------------------------------------------------------------------------
// The skill button

TEST_F(ActiveSkillBattle, TheButtonShowsTheCooldownAndTheChargeItNeeds) {
    StartWithSkill();
    ZVText* cooldown = button->cooldownText.Get();
    ZVText* mana = button->manaCostText.Get();
    // Both texts are dereferenced right below, so a missing one has to end the test here.
    ASSERT_TRUE(cooldown && mana);
    EXPECT_EQ(mana->text(), "2");
    EXPECT_EQ(cooldown->text(), "2");
    EXPECT_TRUE(cooldown->gameObject().ActiveSelf()) << "turns left show";
    EXPECT_EQ(button->currentButtonState(), States::Unusable);

    struct Case {
        int charge;
        bool covered;
    };
    // No turn passes between these cases, so the cooldown stays at 2 throughout. The overlay over
    // the mana cost thus answers to the charge alone: 0 and 1 are below the cost of 2, and 2 is
    // enough.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        controller->State().Player->SetCurrentCharge(c.charge);
        controller->State().Player->GainCharge(0);  // the gain event is the button's cue
        engine_.Step();                     // repaints one frame later
        EXPECT_EQ(button->manaCostOverlayGo->ActiveSelf(), c.covered) << "charge " << c.charge;
    }

    // Two turns take the cooldown from 2 to 0, and the last case of the loop left enough charge,
    // so both conditions for a usable button are met.
    NextPlayerTurn();
    NextPlayerTurn();
    EXPECT_EQ(button->currentButtonState(), States::Usable);
    EXPECT_FALSE(cooldown->gameObject().ActiveSelf()) << "no turns left to show";
    EXPECT_TRUE(button->usabilityGlowGo->ActiveSelf());
    EXPECT_FALSE(button->greyOverlayGo->ActiveSelf());
    // Spending 1 takes the charge from 2 to 1, just below the cost. The cooldown is still 0, so
    // the grey overlay comes from the mana this time.
    controller->State().Player->SpendCharge(1);
    engine_.Step();
    EXPECT_EQ(button->currentButtonState(), States::Unusable) << "the charge fell below the cost";
    EXPECT_TRUE(button->greyOverlayGo->ActiveSelf());
    EXPECT_TRUE(button->manaCostOverlayGo->ActiveSelf());
}

TEST_F(ActiveSkillBattle, AnInjectedPressOnTheReadyButtonStartsTheSkillThroughItsPick) {
    StartWithSkill(R"({"Cooldown": 2, "ManaCost": 1})");
    // The activation merely opens the pick. The use is not started or counted until a target has
    // been chosen, which is why the activations and the uses are counted apart.
    skill->onActivate = [](TestStrikeSkill& self) { self.OpenEnemyPick(); };
    int clicks = 0;
    engine::Subscription clicked = button->OnButtonClicked.Subscribe([&] { ++clicks; });
    ASSERT_EQ(button->currentButtonState(), States::Usable);

    PressButton();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(skill->activations, 1);
    EXPECT_FALSE(controller->State().HasFired) << "a press on the bar is no shot";
    // The state changes with the press itself, but the objects that show it are switched a frame
    // later, so the step below has to come before they are checked.
    EXPECT_EQ(button->currentButtonState(), States::Targeting);
    engine_.Step();  // the repaint
    EXPECT_TRUE(button->cancelButtonScript->gameObject().ActiveSelf()) << "the button became the cancel target";
    EXPECT_FALSE(button->skillButtonContainerGo->ActiveSelf());

    // The pick: the drag the cell selector answers, ending over the enemy's cell.
    const BoardPosition at = enemy->BoardPosition();
    const Vec2 cell = StageScript::Of(controller)->GetCell(at)->transform().Position().xy();
    // The selector aims at a point LocatorDistance above the finger, so the finger is put that
    // much below the cell it is meant to choose.
    const Vec2 finger = cell - Vec2{0, CoreGameController::instance()->Machinery().Cells()->LocatorDistance};
    engine::Input& input = engine_.input();
    // Begins half a unit lower and then moves, so that the touch is a drag and not a tap on the
    // spot.
    input.InjectTouch(0, engine::TouchPhase::Began, Screen(finger - Vec2{0, 0.5f}));
    engine_.Step();
    input.InjectTouch(0, engine::TouchPhase::Moved, Screen(finger));
    // Holds the finger still for 24 frames before the last move and the release, so the drag ends
    // while already resting over the cell.
    for (int frame = 0; frame < 24; ++frame) engine_.Step();
    input.InjectTouch(0, engine::TouchPhase::Moved, Screen(finger));
    engine_.Step();
    input.InjectTouch(0, engine::TouchPhase::Ended, Screen(finger));
    engine_.Step();

    ASSERT_EQ(skill->picks.size(), 1u);
    // The pick hands over the cell the enemy stands on, not the enemy itself.
    EXPECT_EQ(skill->picks[0], (std::vector<ITarget*>{StageScript::Of(controller)->GetCell(at)}));
    EXPECT_EQ(skill->currentUses, 1);
    EXPECT_EQ(skill->CurrentCooldown(), 2);
    engine_.Step();
    EXPECT_EQ(button->currentButtonState(), States::Unusable) << "completed, cooling down";
    EXPECT_FALSE(controller->State().HasFired);
}

TEST_F(ActiveSkillBattle, APressOnTheCancelTargetCancelsAPendingPick) {
    StartWithSkill(R"({"Cooldown": 2, "ManaCost": 1})");
    skill->onActivate = [](TestStrikeSkill& self) { self.OpenEnemyPick(); };
    int cancels = 0;
    engine::Subscription cancelled =
        controller->Events().OnActiveSkillCancelled.Subscribe([&](HeroScript*, ActiveSkill*) { ++cancels; });
    const size_t waits = controller->PendingWaitCount();
    // The first press opens the pick; the same helper pressed again below cancels it, because the
    // button is then in its Targeting state.
    PressButton();
    ASSERT_EQ(button->currentButtonState(), States::Targeting);
    EXPECT_TRUE(controller->State().IsTargetingActive);

    PressButton();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(controller->State().IsTargetingActive) << "the overlay closed";
    EXPECT_TRUE(skill->picks.empty());
    EXPECT_EQ(skill->currentUses, 0) << "never started";
    // The use never started, so the barrier must stand where it did before the press.
    EXPECT_EQ(controller->PendingWaitCount(), waits);
    engine_.Step();
    EXPECT_EQ(button->currentButtonState(), States::Usable) << "ready again";

    // A press that starts and releases off the button keeps it engaged; a drag off it uses it.
    engine::Input& input = engine_.input();
    // Only the beginning of a touch is sent, so the finger is still down when the Engaged state is
    // checked.
    input.InjectTouch(0, engine::TouchPhase::Began, Screen(button->transform().Position().xy()));
    engine_.Step();
    EXPECT_EQ(button->currentButtonState(), States::Engaged);
    // Two units up takes the finger off the button. Leaving it is enough to ask for the skill; the
    // release comes afterwards and must not ask a second time.
    input.InjectTouch(0, engine::TouchPhase::Moved, Screen(button->transform().Position().xy() + Vec2{0, 2}));
    engine_.Step();
    EXPECT_EQ(button->currentButtonState(), States::Targeting) << "dragged off: the skill was asked";
    input.InjectTouch(0, engine::TouchPhase::Ended, Screen(button->transform().Position().xy() + Vec2{0, 2}));
    engine_.Step();
    // One activation from the first press and one from the drag. The press that cancelled adds
    // none.
    EXPECT_EQ(skill->activations, 2);
}

// ---------------------------------------------------------------------------------------
// Targeting shapes

TEST_F(ActiveSkillBattle, AColumnBandStaysInsideTheBoard) {
    StartWithSkill();
    StageScript* board = StageScript::Of(controller);
    // The expected spans are written for columns 0 to 6 and would be wrong on a board of another
    // width.
    ASSERT_EQ(board->Columns, 7);
    struct Case {
        int column, width;
        std::pair<int, int> span;
    };
    // At an edge the band is shifted and keeps its width. Three columns around 0 would be -1 to 1
    // and become 0 to 2; around 6 they would be 5 to 7 and become 4 to 6; five around 1 would be
    // -1 to 3 and become 0 to 4. Both ends are inclusive.
    const Case cases[] = {{0, 3, {0, 2}}, {3, 3, {2, 4}}, {6, 3, {4, 6}}, {1, 5, {0, 4}}};
    for (const Case& c : cases)
        EXPECT_EQ(skill->GetColumnSpan(board->GetCell(c.column, 1), c.width), c.span)
            << c.width << " around " << c.column;
    EXPECT_EQ(skill->GetColumnSpan(hero, 3), (std::pair<int, int>{0, 0})) << "a target without a board position";
    StageCell* occupied = board->GetCell(enemy->BoardPosition());
    const CellSelectorProperties onEnemy = skill->GetCellSelectorProperties(occupied);
    EXPECT_EQ(onEnemy.Position, enemy->EnemyViewCenter().xy()) << "a cell holding an enemy takes the enemy's frame";
    // Guards the check above it: if the two centres coincided, that check would pass whichever of
    // them the skill had used.
    EXPECT_NE(onEnemy.Position, occupied->Position().xy()) << "the test enemy's view centre is not its cell's";
    StageCell* empty = board->GetCell(0, 2);
    const CellSelectorProperties onCell = skill->GetCellSelectorProperties(empty);
    EXPECT_EQ(onCell.Scale, (Vec2{1, 1}));
    EXPECT_EQ(onCell.Position, empty->Position().xy()) << "an empty cell is framed on itself";
}

}  // namespace
}  // namespace activeskilltest
