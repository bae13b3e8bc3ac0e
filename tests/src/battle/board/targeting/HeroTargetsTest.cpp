// The hero picks of enemy actions by weighted nearness, the redirect hooks, the heroes of a
// hero skill, and chains of enemies, on a real battle of five heroes.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/effects/Effect.h"
#include "tests/src/battle/board/targeting/TargetingFixture.h"

namespace targetingtest {
namespace {

using Targeting::TargetList;

/// A hook that answers with `answer` (null: leaves the target alone) and counts its calls.
class TestHook : public engine::Component, public IChangeTarget {
public:
    // The call is counted before the answer is given, so a hook that leaves the target alone still
    // shows that it was asked. Both arguments are ignored.
    ITarget* ChangeTargetByEnemyAbility(ITarget*, EnemyAbility*) override {
        ++asked;
        return answer;
    }
    ITarget* answer = nullptr;
    int asked = 0;
};

// Gives a hero a status of any type without the effect class that normally goes with it. The type
// is fixed at compile time, so Mark<Stun> and Mark<Poison> are separate classes.
template <EffectType T>
class Mark : public Effect {
public:
    static constexpr std::string_view ClassName = "Mark";
    ::EffectType EffectType() const override { return T; }
};

// Each test starts with five heroes one unit apart at x -2 to 2, so hero i stands at i - 2, and
// one enemy whose ability is the source `attack`. Target changes raised by the battle are
// collected in `raised`, which tests clear themselves when they want to count afresh.
class HeroTargets : public TargetingFixture {
protected:
    void SetUp() override {
        TargetingFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the code below would go on to use a battle that may not have been set up.
        ASSERT_FALSE(HasFatalFailure());
        // The fixed seed gives the same draws on each run, so the frequency checks cannot fail now
        // and then by chance.
        engine::Engine::Current().gameplayRandom().Seed(1234);
        SpreadHeroes({-2, -1, 0, 1, 2});
        attacker = Enemy(3, 5);
        EnemyAttackAbility* ability = EnemyAbility::AddTo<EnemyAttackAbility>(attacker->gameObject());
        // The redirect event names an enemy, and the tests expect the attacker there, so the
        // ability needs its owner before it becomes a source.
        ability->Owner = attacker;
        attack = std::make_shared<EnemyAbilitySource>(ability);
        changes = controller->Events().OnTargetChanged.Subscribe(
            [this](EnemyScript* enemy, EnemyAbility*, ITarget* from, ITarget* to) {
                raised.push_back({enemy, from, to});
            });
    }
    /// Puts hero i at x = xs[i] (the slots keep their order).
    void SpreadHeroes(const std::vector<float>& xs) {
        // Dead heroes are moved too. The list may hold at most five positions, one for each slot.
        for (size_t i = 0; i < xs.size(); ++i) Hero(int(i))->transform().SetPosition({xs[i], -5, 0});
    }
    TestHook* Hook(ITarget* answer) {
        auto* hook =
            engine::GameObject::Create("Hook", &controller->State().CoreGameGO->transform())->AddComponent<TestHook>();
        hook->answer = answer;
        // The order of registration is the age of a hook: the one added last is asked first.
        Targeting::AddToTargetChangeSkillList(controller, hook);
        return hook;
    }
    /// How often each hero was picked in `draws` picks at `x`.
    std::map<ITarget*, int> Picks(float x, int draws) {
        std::map<ITarget*, int> counts;
        // A pick of null would be counted under a null key, so checking the size of the map also
        // shows that each draw found a hero. Heroes that were not picked have no entry.
        for (int i = 0; i < draws; ++i) ++counts[Targeting::GetRandomClosestHero(controller, {x, 0, 0}, attack)];
        return counts;
    }

    struct Change {
        EnemyScript* enemy;
        ITarget* from;
        ITarget* to;
    };
    EnemyScript* attacker = nullptr;
    std::shared_ptr<Source> attack;
    std::vector<Change> raised;
    // Declared last and therefore destroyed first, before the `raised` list that its callback
    // writes to.
    engine::Subscription changes;
};

TEST_F(HeroTargets, TheWeightedPickFavoursTheMiddleSlotAmongTheHeroesNearby) {
    constexpr int draws = 5000;
    std::map<ITarget*, int> counts = Picks(0, draws);
    ASSERT_EQ(counts.size(), 5u) << "every hero is within 2 units of x = 0";
    // The expected weights are 2, 2.5, 3.5, 2.5 and 2 by slot, 12.5 in all, so the middle hero
    // gets 0.28 of the picks and an outer one 0.16. With 5000 draws the tolerance of 0.03 is more
    // than four standard deviations.
    EXPECT_NEAR(double(counts[Hero(2)]) / draws, 3.5 / 12.5, 0.03);
    EXPECT_NEAR(double(counts[Hero(0)]) / draws, 2.0 / 12.5, 0.03);

    // From x = 3 the hero at 0 is 3 units away and drops out, which leaves 2.5 + 2 = 4.5. Hero 4
    // is the nearer one and still gets the smaller share: distance decides who takes part, the
    // slot decides the weight.
    counts = Picks(3, draws);
    ASSERT_EQ(counts.size(), 2u) << "only the heroes at x 1 and 2";
    EXPECT_NEAR(double(counts[Hero(3)]) / draws, 2.5 / 4.5, 0.03);
    EXPECT_NEAR(double(counts[Hero(4)]) / draws, 2.0 / 4.5, 0.03);

    ServerVarsModel::HeroTargetWeights = {0, 0, 0, 1, 0};
    EXPECT_EQ(Picks(0, 50), (std::map<ITarget*, int>{{Hero(3), 50}})) << "the weights are read on every pick";
}

TEST_F(HeroTargets, FarHeroesArePickedUniformlyAndALoneHeroAtAnyDistance) {
    for (int i : {0, 1, 2}) Hero(i)->Kill(nullptr);
    ASSERT_EQ(controller->AllLivingHeroes().size(), 2u);
    SpreadHeroes({0, 0, 0, 30, 31});
    // If the weights counted here, hero 3 would take 100 of 101 picks. An even split therefore
    // shows that they are ignored at x 30 and 31.
    ServerVarsModel::HeroTargetWeights = {1, 1, 1, 100, 1};
    const std::map<ITarget*, int> counts = Picks(0, 2000);
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts.at(Hero(3)) / 2000.0, 0.5, 0.05) << "past the 20-unit window the weights do not count";

    Hero(3)->Kill(nullptr);
    // The last living hero stands at 50, far outside the window, and is still chosen. Null is left
    // for the case where no hero lives.
    SpreadHeroes({0, 0, 0, 0, 50});
    EXPECT_EQ(Targeting::GetRandomClosestHero(controller, {0, 0, 0}, attack), Hero(4));
    Hero(4)->Kill(nullptr);
    EXPECT_EQ(Targeting::GetRandomClosestHero(controller, {0, 0, 0}, attack), nullptr);
    EXPECT_EQ(Targeting::GetRandomHero(controller, attack), nullptr);
}

TEST_F(HeroTargets, TheNewestHookThatAnswersTakesTheAttack) {
    TestHook* first = Hook(Hero(1));
    TestHook* second = Hook(Hero(3));
    TestHook* silent = Hook(nullptr);
    // `silent` is the newest and is asked first, but its null passes the question on. `second`
    // answers, and that single answer raises the one event.
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(0), attack), Hero(3));
    EXPECT_EQ(silent->asked, 1);
    EXPECT_EQ(second->asked, 1);
    EXPECT_EQ(first->asked, 0) << "no hook after the first answer is asked";
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].enemy, attacker);
    EXPECT_EQ(raised[0].from, Hero(0));
    EXPECT_EQ(raised[0].to, Hero(3));

    // This source belongs to no enemy ability, so the target comes back as it went in. A null
    // target stays null even with a proper attack.
    const std::shared_ptr<Source>& notAnAbility = controller->GetCoreGameSource();
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(0), notAnAbility), Hero(0));
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(nullptr, attack), nullptr);
    EXPECT_EQ(second->asked, 1) << "other sources ask no hook";

    // Two ways for a hook to leave: `second` is taken off the list, while `silent` only has its
    // game object destroyed, followed by an engine step. The next query then gets down to `first`,
    // the oldest.
    Targeting::RemoveFromTargetChangeSkillList(controller, second);
    engine::Destroy(&silent->gameObject());
    engine_.Step();
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(0), attack), Hero(1));
    EXPECT_EQ(first->asked, 1);

    first->answer = Hero(0);
    raised.clear();
    // The nearest hero at x = -2 is already hero 0, the same one the hook answers with. The event
    // is raised all the same, so a listener must be ready for `from` equal to `to`.
    EXPECT_EQ(Targeting::GetClosestHero(controller, {-2, 0, 0}, attack), Hero(0));
    ASSERT_EQ(raised.size(), 1u) << "an answer equal to the target still counts as a change";
    EXPECT_EQ(raised[0].from, raised[0].to);

    // After the reset `first` still has an answer set but is no longer asked.
    Targeting::ResetTargetChangeSkillList(controller);
    EXPECT_EQ(Targeting::TryChangeTargetFromEnemyAbility(Hero(2), attack), Hero(2));
}

TEST_F(HeroTargets, ADivertedHitGoesInFullToALivingHeroNearby) {
    SpreadHeroes({0, 0.5f, 30, 30, 30});
    for (int i : {0, 1}) Hero(i)->data->Evasion = 0;
    Hero(0)->Kill(nullptr);
    std::vector<float> taken;
    // Each hit on hero 1 adds an entry, so comparing with a list of one 12 checks both that it was
    // hit once and that nothing was taken off the amount.
    engine::Subscription hits = Hero(1)->HeroDamagedDelegate.Subscribe(
        [&](HeroScript*, float amount, float, const ITarget::SourcePtr&) { taken.push_back(amount); });
    // The target is already dead when it is hit. Hero 1, half a unit away, is the one living hero
    // nearby, as the others stand at x = 30.
    Hero(0)->Damage({.amount = 12, .source = attack, .ignoreEvasion = true, .divertDamage = true});
    EXPECT_EQ(taken, std::vector<float>{12});
}

TEST_F(HeroTargets, NearestHeroesAndTheHeroesWithoutAStatus) {
    EXPECT_EQ(Targeting::GetClosestHero(controller, {0.4f, 0, 0}, attack), Hero(2));
    EXPECT_EQ(Targeting::GetClosestHero(controller, {0.5f, 0, 0}, attack), Hero(2))
        << "the first in team order on ties";
    // Hero 4 now stands at x = 2, the far end from -8, so it can win only through its previous
    // position.
    Hero(4)->PreviousPosition = {-9, 0, 0};
    EXPECT_EQ(Targeting::GetClosestPreviousHero(controller, {-8, 0, 0}), Hero(4));

    // Along x the distances are 0.2 for hero 3, 0.8 for hero 4 and 1.2 for hero 2, and the list
    // runs from near to far.
    EXPECT_EQ(Targeting::GetClosestHeroes(controller, 3, {1.2f, -5}, attack), (TargetList{Hero(3), Hero(4), Hero(2)}));
    const TargetList repeated = Targeting::GetClosestHeroes(controller, 7, {0, -5}, attack);
    ASSERT_EQ(repeated.size(), 7u) << "picks go on past the living heroes";
    // Heroes 1 and 3 tie at one unit, heroes 0 and 4 at two, and the earlier slot goes first. The
    // two picks beyond the fifth are left open.
    EXPECT_EQ(TargetList(repeated.begin(), repeated.begin() + 5),
              (TargetList{Hero(2), Hero(1), Hero(3), Hero(0), Hero(4)}));

    Effect::CreateEffect<Mark<EffectType::Stun>>({.target = Hero(2), .duration = 3});
    // Hero 2 is nearest but stunned, so the next two without the status are taken.
    EXPECT_EQ(Targeting::TryGetHeroesWithoutStatusEffect(controller, 2, EffectType::Stun, {0, -5, 0}, attack),
              (Targeting::TargetSet{Hero(1), Hero(3)}));
    EXPECT_TRUE(
        Targeting::TryGetHeroesWithoutStatusEffect(controller, 0, EffectType::Stun, {0, -5, 0}, attack).empty());
    for (int i : {0, 1, 3, 4}) Effect::CreateEffect<Mark<EffectType::Stun>>({.target = Hero(i), .duration = 3});
    const Targeting::TargetSet fallback =
        Targeting::TryGetHeroesWithoutStatusEffect(controller, 3, EffectType::Stun, {}, attack);
    // Three picks may fall on the same hero, and a set keeps it once, so the size can be anything
    // from 1 to 3.
    EXPECT_GE(fallback.size(), 1u) << "every hero has the status: weighted picks, repeats dropped";
    EXPECT_LE(fallback.size(), 3u);

    Hero(1)->Kill(nullptr);
    // This overload takes a radius instead of a source. Hero 1 lies dead exactly at the point and
    // is found, while the point at y = 5 is ten units from the row of heroes.
    EXPECT_EQ(Targeting::GetClosestHero(controller, {-1, -5, 0}, 0.1f), Hero(1)) << "dead heroes count without hooks";
    EXPECT_EQ(Targeting::GetClosestHero(controller, {-1, 5, 0}, 0.1f), nullptr);
}

TEST_F(HeroTargets, TheHeroesOfAHeroSkill) {
    // Slot 0 has a neighbour on one side only. With the flag true the hero himself is listed at
    // his place in slot order.
    EXPECT_EQ(Targeting::GetAdjacentHeroes(Hero(0), false, nullptr), TargetList{Hero(1)});
    EXPECT_EQ(Targeting::GetAdjacentHeroes(Hero(0), true, nullptr), (TargetList{Hero(0), Hero(1)}));
    EXPECT_EQ(Targeting::GetAdjacentHeroes(controller, 2, true, nullptr), (TargetList{Hero(1), Hero(2), Hero(3)}));

    // The tag takes hero 3 out of the lists that follow: Adjacent loses one side, Others has three
    // heroes and All has four.
    Hero(3)->Tags().insert("Untargetable");
    EXPECT_EQ(Targeting::GetHeroTargets(controller, Hero(2), HeroTarget::Adjacent, nullptr, nullptr),
              TargetList{Hero(1)});
    EXPECT_EQ(Targeting::GetHeroTargets(controller, Hero(2), HeroTarget::Others, nullptr, nullptr),
              (TargetList{Hero(0), Hero(1), Hero(4)}));
    EXPECT_EQ(Targeting::GetHeroTargets(controller, Hero(2), HeroTarget::All, nullptr, nullptr).size(), 4u);
    EXPECT_EQ(Targeting::GetHeroTargets(controller, Hero(2), HeroTarget::Self, nullptr, nullptr), TargetList{Hero(2)});
    // The set limits the result to the slots it names. Slot 0 is hero 0, whom Others leaves out,
    // so nobody remains.
    const std::set<int> slotZero{0};
    EXPECT_TRUE(Targeting::GetHeroTargets(controller, Hero(0), HeroTarget::Others, nullptr, &slotZero).empty());

    EXPECT_EQ(Targeting::GetHeroWithMostHPLost(controller), Hero(0)) << "all at full HP: the first";
    Hero(3)->SetCurrentHP(Hero(3)->MaxHP() - 5);
    Hero(4)->SetCurrentHP(Hero(4)->MaxHP() - 5);
    // Heroes 3 and 4 have both lost 5 HP, and the earlier slot wins. The Untargetable tag on hero
    // 3 does not matter to this query.
    EXPECT_EQ(Targeting::GetHeroWithMostHPLost(controller), Hero(3));
    for (int i = 0; i < 5; ++i) Effect::CreateEffect<Mark<EffectType::Poison>>({.target = Hero(i), .duration = 3});
    EXPECT_EQ(Targeting::GetHeroWithMostHPLost(controller), nullptr) << "poisoned heroes are not healed";
}

TEST_F(HeroTargets, ChainsJumpBetweenNeighboursAndNeverRepeat) {
    std::vector<EnemyScript*> row;
    for (int column = 1; column <= 5; ++column) row.push_back(Enemy(column, 1));
    for (int seed = 0; seed < 30; ++seed) {
        engine::Engine::Current().gameplayRandom().Seed(uint64_t(seed));
        // The start is at column 3 with two enemies on either side, so two jumps can reach 4 and 5
        // or 2 and 1. Thirty seeds try the rules on many different draws.
        const TargetList chain = Targeting::GetRandomChain(row[2], 2, 1, nullptr);
        ASSERT_FALSE(chain.empty());
        EXPECT_EQ(chain.front(), row[2]);
        EXPECT_LE(chain.size(), 3u) << "the start and two jumps";
        for (size_t i = 1; i < chain.size(); ++i) {
            EXPECT_EQ(std::count(chain.begin(), chain.end(), chain[i]), 1);
            const int from = Targeting::GetBoardPositionFromTarget(chain[i - 1])->Column();
            const int to = Targeting::GetBoardPositionFromTarget(chain[i])->Column();
            EXPECT_EQ(std::abs(to - from), 1) << "within one cell of the last one";
        }
    }
    // Started from a cell, the chain holds that cell alone, although an enemy stands diagonally
    // next to it at (1, 1).
    EXPECT_EQ(Targeting::GetRandomChain(Cell(0, 0), 2, 1, nullptr), TargetList{Cell(0, 0)});
}

TEST_F(HeroTargets, TheBestChainIsTheFirstOfTheBest) {
    std::vector<EnemyScript*> row;
    for (int column = 0; column < 7; ++column) row.push_back(Enemy(column, 1));
    EnemyScript* start = row[3];
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    random.Seed(99);
    TargetList expected;
    // Repeats by hand what GetLongestChain should do: draw three chains and replace the best only
    // by a strictly longer one, so the earliest wins a tie. In a single row a chain cannot turn
    // back, so none exceeds four enemies and ties are to be expected.
    for (int i = 0; i < 3; ++i)
        if (TargetList chain = Targeting::GetRandomChain(start, 4, 1, nullptr); chain.size() > expected.size())
            expected = chain;
    // Seeding again makes the query draw the same three chains. An extra random draw inside it
    // would shift the sequence and could break the match.
    random.Seed(99);
    EXPECT_EQ(Targeting::GetLongestChain(start, 4, 1, 3, nullptr), expected);
    // With no attempts the result is empty and does not hold even the start.
    EXPECT_TRUE(Targeting::GetLongestChain(start, 4, 1, 0, nullptr).empty());

    random.Seed(99);
    int compared = 0;
    const TargetList custom = Targeting::GetCustomChain(
        [&](const TargetList& fresh, const TargetList& best) {
            ++compared;
            return fresh.size() > best.size() ? fresh : best;
        },
        start, 4, 1, 3, nullptr);
    // Three chains need two comparisons, because the first becomes the best without being
    // compared.
    EXPECT_EQ(compared, 2);
    EXPECT_EQ(custom, expected);
}

}  // namespace
}  // namespace targetingtest
