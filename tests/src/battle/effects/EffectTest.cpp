/*
 * Checks the life of an effect on its carrier: creation, attachment, countdown, removal and
 * replacement. Most tests create effects through Effect::CreateEffect, then read the carrier's
 * container and the log. Time passes in two separate ways: EndTurn invokes the turn events that
 * count durations down, while engine.Step() finishes a frame, after which removed components are
 * expected to be gone. A test that looks at a handle after removal therefore steps the engine
 * first.
 */
#include "tests/src/battle/effects/EffectFixture.h"

#include <algorithm>

#include "src/battle/enemies/EnemySource.h"

namespace effecttest {
namespace {

using Debuff = TestEffect<EffectType::Burn>;
using Buff = TestEffect<EffectType::Buff, true>;

/// The 36-character hyphenated form of a version-4 GUID.
bool IsGuid(const std::string& id) {
    // The length is tested first, which keeps the indexes 14 and 19 within the string. Index 14
    // holds the version digit and index 19 the variant digit, one of 8, 9, a or b.
    if (id.size() != 36 || id[14] != '4' || std::string_view("89ab").find(id[19]) == std::string_view::npos)
        return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        // This fails both ways: for a missing hyphen at one of the four places and for a hyphen
        // anywhere else.
        if (hyphen != (id[i] == '-')) return false;
        // Only lowercase digits pass, so an uppercase GUID is rejected.
        if (!hyphen && std::string_view("0123456789abcdef").find(id[i]) == std::string_view::npos) return false;
    }
    return true;
}

// Creates a burn debuff unless another type is named. The result is null when the effect is
// refused, and the parameters may be left null.
template <class T = Debuff>
T* Create(IEffectable* target, int duration, EffectParameters parameters = nullptr) {
    return Effect::CreateEffect<T>({.target = target, .duration = duration, .parameters = std::move(parameters)});
}

TEST_F(EffectTest, ADurationOfZeroOrAnUnknownNameCreatesNothing) {
    int completions = 0;
    StageCell& cell = Cell(1, 1);
    // The completion callback still runs when nothing is created, so a caller waiting for it is
    // not left hanging.
    EXPECT_EQ(Effect::CreateEffect<Debuff>({.target = &cell, .duration = 0, .onComplete = [&] { ++completions; }}),
              nullptr);
    EXPECT_TRUE(log.Contains("Effect created with 0 duration"));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(cell.gameObject().GetComponent<Debuff>(), nullptr);
    EXPECT_EQ(
        Effect::CreateEffect("NoSuchEffect", {.target = &cell, .duration = 2, .onComplete = [&] { ++completions; }}),
        nullptr);
    // The counter carries on from the first refusal, so 2 means one completion for each failed
    // call.
    EXPECT_EQ(completions, 2) << "a name that is no effect class completes too";
    // Messages are counted because Contains alone would also accept a name that was logged twice.
    const auto named = std::ranges::count_if(log.messages, [](const engine::LogMessage& m) {
        return m.text.find("NoSuchEffect") != std::string::npos;
    });
    EXPECT_EQ(named, 1) << "a name no class registers is logged, once";
    EXPECT_TRUE(log.Contains("No effect class found for: NoSuchEffect"));
}

TEST_F(EffectTest, EffectsAttachToEveryKindOfCarrier) {
    BallScript* ball =
        engine::Templates::Instantiate(std::string(BallScript::DefaultTemplatePath))->GetComponent<BallScript>();
    Player* team = engine::GameObject::Create("Player")->AddComponent<Player>();
    // A cell, the team, a ball and an enemy share only the IEffectable interface, and the loop
    // uses nothing else of them.
    std::vector<IEffectable*> carriers = {&Cell(2, 2), team, ball, Enemy(4, 4)};
    for (IEffectable* carrier : carriers) {
        int added = 0;
        auto sub = carrier->EffectAddedDelegate().Subscribe([&](Effect*) { ++added; });
        Debuff* effect = Create(carrier, 2);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->Owner(), carrier);
        EXPECT_EQ(&effect->gameObject(), &carrier->gameObject()) << "the effect sits on its carrier";
        // The effect's own hook and the carrier's delegate must each fire exactly once per
        // attachment.
        EXPECT_EQ(effect->attached, 1);
        EXPECT_EQ(added, 1);
        EXPECT_EQ(carrier->AttachedEffects().GetAllEffects(), std::vector<Effect*>{effect});
        EXPECT_TRUE(IsGuid(effect->effectID)) << effect->effectID;
    }
}

TEST_F(EffectTest, DurationsCountDownAtTurnEndsThatFollowAnEnemyTurnEnd) {
    // Stands for a removed effect. It must differ from -1, the remaining count of a permanent
    // effect.
    constexpr int kGone = -99;
    struct Case {
        const char* name;
        int duration;
        bool disableFirstTurn;
        std::vector<bool> enemyTurns;
        std::vector<int> remainingAfter;  // after each turn; kGone once removed
    };
    // In "first turn kept" the first turn end leaves 2, the second gives 1 and the third removes
    // the effect. "no enemy turn" gives the same numbers for another reason: its first turn end
    // comes without an enemy turn end, so it does not count.
    const Case cases[] = {
        {"two turns", 2, false, {true, true}, {1, kGone}},
        {"first turn kept", 2, true, {true, true, true}, {2, 1, kGone}},
        {"no enemy turn", 2, false, {false, true, true}, {2, 1, kGone}},
        {"permanent", -1, false, {true, true, true}, {-1, -1, -1}},
    };
    int column = 0;
    for (const Case& c : cases) {
        // Each case gets a cell of its own, so the effects of one case cannot show up in the
        // container of another.
        StageCell& cell = Cell(column++, 0);
        auto parameters = std::make_shared<engine::Dictionary>();
        if (c.disableFirstTurn) parameters->Set("DisableCooldownOnFirstTurn", true);
        Debuff* effect = Create(&cell, c.duration, parameters);
        auto handle = engine::Handle<Debuff>(effect);
        for (size_t turn = 0; turn < c.enemyTurns.size(); ++turn) {
            EndTurn(c.enemyTurns[turn]);
            const bool held = cell.AttachedEffects().ContainsEffect(EffectType::Burn);
            // The effect is read only while the cell still holds it; once it is removed, the
            // pointer is left alone and the sentinel is compared.
            EXPECT_EQ(held ? effect->TurnsRemaining : kGone, c.remainingAfter[turn]) << c.name << " turn " << turn + 1;
        }
        // The step lets a removed component go. Only the permanent case should still have a live
        // handle afterwards.
        engine.Step();
        EXPECT_EQ(bool(handle), c.remainingAfter.back() != kGone) << c.name;
    }
    EXPECT_FALSE(log.Contains("Trying to remove an effect that was not added!")) << "removed effects stop listening";
}

TEST_F(EffectTest, OnlyTheDeclaredHandlersAreSubscribed) {
    StageCell& cell = Cell(3, 3);
    // The positions in this list matter: the first three events are heard by every effect, the
    // next two only by the listening one, and the last by neither.
    auto counts = [this] {
        return std::vector<size_t>{controller->Events().OnTurnEnd.Count(),    controller->Events().OnTurnEndEnemy.Count(),
                                   controller->Events().OnPostMoveEnemy.Count(), controller->Events().OnBallsReady.Count(),
                                   controller->Events().OnEnemySpawned.Count(),  controller->Events().OnTurnStartPlayer.Count()};
    };
    // Counts are compared with this snapshot, so subscribers that were there already do not
    // disturb the result.
    const std::vector<size_t> before = counts();
    Debuff* plain = Create(&cell, 3);
    // The cast is valid because the name selects exactly this class. A null result stays null
    // through it and is caught by the next check.
    auto listening = static_cast<TestListeningEffect*>(
        Effect::CreateEffect("TestListeningEffect", {.target = &cell, .duration = 3}));
    ASSERT_NE(listening, nullptr);
    std::vector<size_t> expected = before;
    // Two effects were created, so each common event gains two subscribers, while the two special
    // events below gain one each. OnTurnStartPlayer must stay unchanged.
    for (size_t i : {0u, 1u, 2u}) expected[i] += 2;
    for (size_t i : {3u, 4u}) expected[i] += 1;
    EXPECT_EQ(counts(), expected);
    controller->Events().OnBallsReady.Invoke();
    EXPECT_EQ(listening->ballsReady, 1);
    cell.RemoveEffect(plain, false);
    cell.RemoveEffect(listening, false);
    EXPECT_EQ(counts(), before) << "a removed effect stops listening at once";
}

TEST_F(EffectTest, TheParameterDictionaryIsSharedWithTheCaller) {
    auto parameters = std::make_shared<engine::Dictionary>(engine::Dictionary{{"Duration", 3}});
    Effect* effect =
        Effect::CreateEffect("TestListeningEffect", {.target = &Cell(1, 2), .duration = 3, .parameters = parameters});
    ASSERT_NE(effect, nullptr);
    // Compares the pointers, not the contents: an equal copy would fail.
    EXPECT_EQ(effect->SharedParameters(), parameters);
    // The key was not in the dictionary at creation; the effect's OnEffectAttached sets it.
    EXPECT_TRUE(parameters->Contains("BonusType")) << "what the effect writes, the caller reads";
    // The name is a text key built from the class name in capitals.
    EXPECT_EQ(effect->GetName(), "EFFECT_NAME_TESTLISTENINGEFFECT");
}

TEST_F(EffectTest, ReapplyingKeepsTheIdentity) {
    StageCell& cell = Cell(2, 5);
    Effect* first = Effect::CreateEffect("TestListeningEffect", {.target = &cell, .duration = 2});
    // Reapplying builds a new object with its own duration of 4 and hands it the old ID; the old
    // object leaves the container.
    Effect* second = Effect::ReapplyEffect(first, "TestListeningEffect", {.target = &cell, .duration = 4});
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // Both IDs are read before any engine.Step(), while the replaced component can still be
    // reached.
    EXPECT_EQ(second->effectID, first->effectID);
    EXPECT_EQ(cell.AttachedEffects().GetAllEffects(), std::vector<Effect*>{second});
    EXPECT_EQ(second->TurnsRemaining, 4);
}

TEST_F(EffectTest, ADeadCarrierRefusesAndNoComponentStays) {
    EnemyScript* enemy = Enemy(1, 1);
    // The enemy must be dead before the effect is created, since the refusal depends on its state
    // at that moment.
    enemy->Kill(nullptr);
    int completions = 0;
    EXPECT_EQ(Effect::CreateEffect<Debuff>({.target = enemy, .duration = 2, .onComplete = [&] { ++completions; }}),
              nullptr);
    EXPECT_EQ(completions, 1);
    // No frame is stepped before this check: the refused component must be out of reach as soon as
    // the creation call returns.
    EXPECT_EQ(enemy->gameObject().GetComponent<Debuff>(), nullptr);
}

// All three effects share one source. The burn is tied to it and leaves, the buff is not tied and
// stays, and the root is tied but cannot be cleansed, so it stays as well.
TEST_F(EffectTest, AnEnemysEffectsLeaveWithItOnlyWhenAskedTo) {
    EnemyScript* caster = Enemy(1, 1);
    StageCell& cell = Cell(5, 5);
    auto source = std::make_shared<EnemySource>(caster);
    Effect::CreateEffect<Debuff>({.target = &cell, .source = source, .duration = 3, .removeOnSourceKilled = true});
    Effect* untied = Effect::CreateEffect<Buff>({.target = &cell, .source = source, .duration = 3});
    auto* uncleansable = Effect::CreateEffect<TestEffect<EffectType::Root>>(
        {.target = &cell, .source = source, .duration = 3, .removeOnSourceKilled = true});
    // Set after creation, which is early enough because the flag matters only when the caster's
    // death tries to remove the effect.
    uncleansable->cleansable = false;
    caster->Kill(nullptr);
    EXPECT_EQ(cell.AttachedEffects().GetAllEffects(), (std::vector<Effect*>{untied, uncleansable}));
}

// ---- the container --------------------------------------------------------------------------

TEST_F(EffectTest, DebuffPreventionRefusesDebuffsOnlyAndTheCountersFollow) {
    StageCell& cell = Cell(4, 2);
    Effects& effects = cell.AttachedEffects();
    // The prevention effect is itself a buff, so it adds to the buff counter and does not block
    // the buff created below.
    Create<TestEffect<EffectType::DebuffPrevention, true>>(&cell, 3);
    EXPECT_EQ(Create(&cell, 3), nullptr) << "a debuff is refused";
    Buff* buff = Create<Buff>(&cell, 3);
    EXPECT_NE(buff, nullptr);
    // The two are the prevention effect and the plain buff. The refused debuff must leave no trace
    // in either counter.
    EXPECT_EQ(effects.buffCounter, 2);
    EXPECT_EQ(effects.debuffCounter, 0);
    EXPECT_FALSE(effects.HasDebuffs());
    // This counts by kind, so the prevention effect is not included although it is a buff too.
    EXPECT_EQ(effects.EffectCount(EffectType::Buff), 1);
    EXPECT_EQ(effects.EffectCount(EffectType::Stun), 0);
}

TEST_F(EffectTest, UncleansableEffectsLeaveOnlyWhenForced) {
    StageCell& cell = Cell(4, 3);
    Effects& effects = cell.AttachedEffects();
    auto* stun = Create<TestEffect<EffectType::Stun>>(&cell, 3);
    stun->cleansable = false;
    // A stun is counted twice over, as a debuff and as a status effect; both counters must fall
    // when it leaves.
    EXPECT_EQ(effects.statusEffectDebuffCounter, 1);
    // The second argument forces the removal, the third asks for a log entry when the effect is
    // not held. This effect is held but refused, so the result is null and nothing is logged.
    EXPECT_EQ(effects.RemoveEffect(stun, false, true), nullptr);
    EXPECT_FALSE(log.Contains("Trying to remove"));
    EXPECT_EQ(effects.debuffCounter, 1);
    EXPECT_EQ(effects.RemoveEffect(stun, true, true), stun);
    EXPECT_EQ(effects.debuffCounter, 0);
    EXPECT_EQ(effects.statusEffectDebuffCounter, 0);
    // The effect is gone by now. The silent call has to come before the logging one, because
    // captured messages stay and the check for no message would then fail.
    EXPECT_EQ(effects.RemoveEffect(stun, true, false), nullptr);
    EXPECT_FALSE(log.Contains("Trying to remove an effect that was not added!"));
    EXPECT_EQ(effects.RemoveEffect(stun, true, true), nullptr);
    EXPECT_TRUE(log.Contains("Trying to remove an effect that was not added!"));
}

TEST_F(EffectTest, AnUncleansableTimedEffectStillExpires) {
    // No cleanse can take it, but its turns run out all the same.
    StageCell& cell = Cell(5, 3);
    auto* stun = Create<TestEffect<EffectType::Stun>>(&cell, 1);
    stun->cleansable = false;
    const engine::Handle<Effect> handle(stun);
    // Includes the enemy turn's end, without which the single turn would not be counted.
    EndTurn();
    EXPECT_FALSE(cell.AttachedEffects().ContainsEffect(EffectType::Stun));
    engine.Step();
    EXPECT_FALSE(handle) << "the expired effect's component went";
}

TEST_F(EffectTest, ReapplyingAnUncleansableEffectReplacesItInsteadOfHoldingItTwice) {
    StageCell& cell = Cell(5, 4);
    auto* kept = Create<TestEffect<EffectType::Buff, true>>(&cell, 3);
    kept->cleansable = false;
    Effect* replacement = Effect::ReapplyEffect(kept, "TestListeningEffect", {.target = &cell, .duration = 2});
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->effectID, kept->effectID);
    // The replacement is of the same kind, so the old effect would appear in this list next to it
    // if the refusal to be cleansed had kept it there.
    EXPECT_EQ(cell.AttachedEffects().GetAllEffects(EffectType::Buff), std::vector<Effect*>{replacement});
    // A count of 2 would mean that the old buff left the list without being subtracted.
    EXPECT_EQ(cell.AttachedEffects().buffCounter, 1);
}

TEST_F(EffectTest, KindsKeepTheirFirstUseOrder) {
    StageCell& cell = Cell(6, 6);
    Effect* burn = Create(&cell, 2);
    Effect* stun = Create<TestEffect<EffectType::Stun>>(&cell, 5);
    Effect* burn2 = Create(&cell, 1);
    Effect* permanent = Create<TestEffect<EffectType::Root>>(&cell, -1);
    // The second burn was created after the stun but stands before it: effects are grouped by
    // kind, kinds in order of first use, and within a kind in order of creation.
    EXPECT_EQ(cell.AttachedEffects().GetAllEffects(), (std::vector<Effect*>{burn, burn2, stun, permanent}));
    // The stun's 5 is the largest count. The permanent effect has -1 and is not treated as lasting
    // longest.
    EXPECT_EQ(cell.AttachedEffects().GetMaxDebuffStatusEffectTurnsRemaining(), 5);
}

}  // namespace
}  // namespace effecttest
