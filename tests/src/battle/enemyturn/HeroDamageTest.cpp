// A hero's damage through armour, evasion, block and the killing-blow roll; its death,
// healing, resurrection and the effects it carries.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/presentation/BattleViewTemplates.h"
#include "tests/src/battle/effects/EffectFixture.h"
#include "tests/src/battle/heroes/BattleHeroFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace battleherotest {
namespace {

using effecttest::TestEffect;
using TestStun = TestEffect<EffectType::Stun>;
using TestPoison = TestEffect<EffectType::Poison>;
using TestBoost = TestEffect<EffectType::Boost, true>;

/// What one hero raised.
struct Raised {
    // Both numbers are kept because armour and the shield make them differ: 100 coming in at
    // armour 1 deals about 46.7.
    std::vector<std::pair<float, float>> damaged;  // amount, dealt
    std::vector<std::pair<float, float>> healed;   // HP before, amount
    // Pairs of previous and current HP. The callback's third float is dropped, as no check uses
    // it.
    std::vector<std::pair<float, float>> hpChanged;
    int evaded = 0, died = 0;
    std::vector<int> ballCounts;
    // Held beside the counts so that replacing the record also destroys the subscriptions made for
    // the previously watched hero.
    std::vector<engine::Subscription> subscriptions;
};

// Fixture for tests that mostly loop over a table of cases. A case calls Hero for a freshly
// spawned hero with an empty record, so counts such as one damage event refer to that case alone.
// Values under SV are shared settings rather than hero data, so a test changes them separately.
class HeroDamage : public BattleHeroTest {
protected:
    /// HeroA with these stats and nothing that rolls unless asked: HP 100 of 100.
    HeroScript* Hero(float armour = 0, float evasion = 0) {
        HeroScript* hero = Spawn(Record("HeroA", 1, 1, 0));
        hero->data->Armor = armour;
        hero->data->Evasion = evasion;
        // With maximum and current HP both at 100, the HP expected after a hit is simply 100 minus
        // the damage dealt.
        hero->data->MaxHP = hero->data->CurrentHP = 100;
        // Zero keeps a lethal hit from being dodged by chance. A test that wants another chance
        // has to set it after calling Hero, because this line overwrites it.
        SV::HeroKillingBlowEvasion = 0;
        Watch(hero);
        return hero;
    }
    // Starts a new record and subscribes to the hero's events. The callbacks capture the fixture
    // and look up the record when they run, so they write to whichever record is current, not to
    // the one that existed when they subscribed.
    void Watch(HeroScript* hero) {
        record = std::make_unique<Raised>();
        auto& subs = record->subscriptions;
        subs.push_back(hero->HeroDamagedDelegate.Subscribe(
            [this](HeroScript*, float amount, float dealt, const ITarget::SourcePtr&) { record->damaged.emplace_back(amount, dealt); }));
        subs.push_back(hero->HeroHealedDelegate.Subscribe(
            [this](HeroScript*, float before, float amount, const ITarget::SourcePtr&) { record->healed.emplace_back(before, amount); }));
        subs.push_back(hero->HeroHPChangedDelegate.Subscribe(
            [this](HeroScript*, float previous, float current, float) { record->hpChanged.emplace_back(previous, current); }));
        subs.push_back(hero->HeroEvadedDelegate.Subscribe([this](HeroScript*, const ITarget::SourcePtr&) { ++record->evaded; }));
        subs.push_back(hero->HeroDiedDelegate.Subscribe([this](HeroScript*) { ++record->died; }));
        subs.push_back(hero->HeroBallCountUpdatedDelegate.Subscribe([this](int count) { record->ballCounts.push_back(count); }));
    }
    template <class T>
    T* Attach(HeroScript* hero) {
        // The counter gives successive effects different IDs, "effect1" and then "effect2", so
        // several can be attached to one hero without sharing an ID. The result can be null: a
        // dead hero gets no effect, so callers that need the pointer check it first.
        return Effect::CreateEffect<T>(
            {.target = hero, .duration = 3, .previousEffectID = "effect" + std::to_string(++created)});
    }
    /// A source naming a live effect of kind T, as a damage-over-time tick does.
    template <class T>
    std::shared_ptr<Source> EffectSourceOf() {
        // The effect sits on an object of its own and is not attached to the hero. The hero is
        // therefore not poisoned itself; only the source of the damage names a poison.
        T* effect = engine::GameObject::Create("Ticking effect")->AddComponent<T>();
        return std::make_shared<EffectSource>(effect);
    }

    std::unique_ptr<Raised> record;
    int created = 0;
};

// ---------------------------------------------------------------------------------------
// Damage

TEST_F(HeroDamage, ArmourLowersTheDamageDealt) {
    struct Case {
        // The rows fit dealt = amount * 285 / (285 + 325 * armour). Armour 1 gives 285 / 610, so
        // 100 becomes about 46.72 and leaves 53.28 HP; armour 0.5 gives 285 / 447.5, so 40 becomes
        // about 25.47; armour 0 changes nothing.
        float armour, amount, dealt;
    } cases[] = {{0, 100, 100}, {1, 100, 100 * 285.0f / 610}, {0.5f, 40, 40 * 285.0f / 447.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.armour);
        HeroScript* hero = Hero(c.armour);
        const TargetHitInfo hit = hero->Damage(c.amount, nullptr);
        EXPECT_TRUE(hit.DidHit());
        EXPECT_NEAR(hit.DamageDealt(), c.dealt, 1e-3);
        EXPECT_NEAR(hero->CurrentHP(), 100 - c.dealt, 1e-3);
        // An assertion that stops the test, since the next check indexes the first entry.
        ASSERT_EQ(record->damaged.size(), 1u);
        EXPECT_FLOAT_EQ(record->damaged[0].first, c.amount) << "the event carries the amount as it came in";
        EXPECT_EQ(hero->HitCountThisTurn, 1);
    }
}

TEST_F(HeroDamage, EvasionGrowsWithTheHitsOfTheTurnUpToItsCap) {
    struct Case {
        // Two hits taken lift 0.1 to 0.5. The cap of 0.65 holds both for a chance raised by hits,
        // as with 0.6 after three, and for a base already above it, as with 0.9 after none. A hero
        // without evasion or hits never evades.
        float evasion;
        int hitsTaken;
        float chance;
    } cases[] = {{0.1f, 2, 0.5f}, {0.6f, 3, 0.65f}, {0.9f, 0, 0.65f}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.evasion << " after " << c.hitsTaken);
        HeroScript* hero = Hero(0, c.evasion);
        hero->HitCountThisTurn = c.hitsTaken;
        // The rate is measured, so it needs a tolerance. At a chance of 0.5 the standard deviation
        // over 4000 draws is about 0.008, which puts the allowed 0.03 almost four deviations out;
        // fewer draws would call for a wider margin.
        constexpr int draws = 4000;
        int evaded = 0;
        // Asks for the roll without dealing a hit. This depends on the call leaving
        // HitCountThisTurn alone, or the chance would drift during the draws.
        for (int i = 0; i < draws; ++i) evaded += hero->IsEvadingAttacks() ? 1 : 0;
        EXPECT_NEAR(float(evaded) / draws, c.chance, 0.03);
    }
}

TEST_F(HeroDamage, AnEvadedHitChangesNothingButRaisesTheEvasion) {
    // With the cap at 1, an evasion of 1 is a certain dodge. Under a lower cap the first case
    // would depend on the roll.
    SV::HeroMaxEvasion = 1;
    for (const bool ignoreEvasion : {false, true}) {
        SCOPED_TRACE(ignoreEvasion);
        HeroScript* hero = Hero(0, 1);
        const TargetHitInfo hit = hero->Damage({.amount = 30, .playSound = true, .ignoreEvasion = ignoreEvasion});
        EXPECT_EQ(hit.DidHit(), ignoreEvasion);
        EXPECT_FLOAT_EQ(hero->CurrentHP(), ignoreEvasion ? 70 : 100);
        EXPECT_EQ(record->evaded, ignoreEvasion ? 0 : 1);
        EXPECT_EQ(record->damaged.size(), ignoreEvasion ? 1u : 0u);
        EXPECT_EQ(hero->HitCountThisTurn, ignoreEvasion ? 1 : 0) << "only landed hits count";
    }
}

TEST_F(HeroDamage, TheBlockShieldTakesAFlatAmountExceptFromUnblockableTicks) {
    struct Case {
        const char* name;
        bool shieldUp;
        // The rate is subtracted from the hit and the result stops at zero: 20 against 5 deals 15,
        // and 20 against 30 deals 0 instead of healing 10.
        float blockRate;
        bool poisonTick;
        float dealt;
        size_t damagedEvents;
    } cases[] = {
        {"the whole hit blocked", true, 30, false, 0, 0},
        {"part of the hit blocked", true, 5, false, 15, 1},
        {"a poison tick passes the shield", true, 30, true, 20, 1},
        {"no shield", false, 30, false, 20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroScript* hero = Hero();
        hero->IsBlockingAttacks = c.shieldUp;
        hero->data->BlockRate = c.blockRate;
        // Amount and hero are the same for the tick and the ordinary hit, so only the source can
        // explain why one passes the shield.
        const TargetHitInfo hit = hero->Damage(20, c.poisonTick ? EffectSourceOf<TestPoison>() : nullptr);
        EXPECT_FLOAT_EQ(hit.DamageDealt(), c.dealt);
        EXPECT_FLOAT_EQ(hero->CurrentHP(), 100 - c.dealt);
        EXPECT_EQ(record->damaged.size(), c.damagedEvents);
        EXPECT_EQ(record->evaded, 0) << "a blocked hit is no miss";
        // A fully blocked hit raises neither the damage event nor the HP event; a partly blocked
        // one raises both.
        EXPECT_EQ(record->hpChanged.size(), c.damagedEvents);
    }
}

TEST_F(HeroDamage, TheFirstKillingBlowOfTheBattleMayBeEvadedOnce) {
    struct Case {
        const char* name;
        float chance;
        bool ignoreEvasion;
        // The two flags are separate because a roll can be spent without success. In the last row
        // the chance is 1, yet a hit that ignores evasion leaves the roll unspent.
        bool firstEvaded, rollUsed;
    } cases[] = {
        {"the roll succeeds", 1, false, true, true},
        {"the roll fails", 0, false, false, true},
        {"evasion ignored: no roll", 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroScript* hero = Hero();
        // Set after Hero, which resets this chance to 0.
        SV::HeroKillingBlowEvasion = c.chance;
        // 150 against 100 HP is lethal. The hero's own evasion is 0, so a dodge here can only come
        // from the killing-blow roll.
        hero->Damage({.amount = 150, .playSound = true, .ignoreEvasion = c.ignoreEvasion});
        EXPECT_EQ(hero->hasAttemptedKillingBlowEvasion, c.rollUsed);
        EXPECT_EQ(hero->IsDead(), !c.firstEvaded);
        EXPECT_EQ(record->evaded, c.firstEvaded ? 1 : 0);
        if (!c.firstEvaded) continue;
        // The roll is spent: the next killing blow lands although the chance is still 1.
        EXPECT_FLOAT_EQ(hero->CurrentHP(), 100);
        hero->Damage(150, nullptr);
        EXPECT_TRUE(hero->IsDead());
    }
}

TEST_F(HeroDamage, ListenersCancellingTheHitDecideWhetherItCountsAsEvaded) {
    for (const bool beforeEvasion : {true, false}) {
        SCOPED_TRACE(beforeEvasion ? "pre-hit" : "pre-damage");
        HeroScript* hero = Hero();
        // Bound by reference so that the listener is added to the hero's own delegate.
        auto& delegate = beforeEvasion ? hero->HeroPreHitDelegate : hero->HeroPreDamageDelegate;
        // The subscription is kept in a local so that it is still alive when Damage runs below.
        engine::Subscription cancel =
            delegate.Subscribe([](HeroScript*, TargetHitInfo& hit, const ITarget::SourcePtr&) { hit.SetDidHit(false); });
        const TargetHitInfo hit = hero->Damage(30, nullptr);
        EXPECT_FALSE(hit.DidHit());
        EXPECT_FLOAT_EQ(hero->CurrentHP(), 100);
        EXPECT_TRUE(record->damaged.empty());
        // Cleared before the evasion step the hit simply ends; cleared later it was dodged.
        EXPECT_EQ(record->evaded, beforeEvasion ? 0 : 1);
    }
}

TEST_F(HeroDamage, NoDamageReachesAHeroOnceTheWaveIsOver) {
    HeroScript* hero = Hero();
    BattleStateEditor::Of(*controller).AreAllEnemiesSpawnedAndDead = true;
    EXPECT_FALSE(hero->Damage(30, nullptr).DidHit());
    EXPECT_FLOAT_EQ(hero->CurrentHP(), 100);
    // A hit refused because the wave is over is not reported as a dodge, unlike one cancelled at
    // the pre-damage step.
    EXPECT_EQ(record->evaded, 0);
}

// ---------------------------------------------------------------------------------------
// Death

TEST_F(HeroDamage, ALethalHitKillsTheHeroAndClearsItsEffectsAndShield) {
    HeroScript* hero = Hero();
    Attach<TestBoost>(hero);
    Attach<TestPoison>(hero);
    hero->IsBlockingAttacks = true;
    // The shield is up but takes nothing off, so the full 130 arrives and the test can still see
    // death lower the shield.
    hero->data->BlockRate = 0;
    hero->Damage(130, nullptr);
    EXPECT_TRUE(hero->IsDead());
    // HP stops at 0 instead of falling to -30, and the whole hit makes a single change.
    EXPECT_EQ(record->hpChanged, (std::vector<std::pair<float, float>>{{100, 0}}));
    // The damage dealt is not cut down to the HP that was left: a hero with 100 HP still reports
    // 130.
    EXPECT_EQ(record->damaged, (std::vector<std::pair<float, float>>{{130, 130}}));
    EXPECT_EQ(record->died, 1);
    EXPECT_EQ(record->ballCounts, std::vector<int>{0});
    EXPECT_TRUE(hero->AttachedEffects().GetAllEffects().empty()) << "buffs, debuffs and uncleansable ones go";
    EXPECT_FALSE(hero->IsBlockingAttacks);

    // A dead hero takes nothing more: no damage, no healing, no effect.
    const TargetHitInfo again = hero->Damage({.amount = 10, .playSound = true, .divertDamage = true});
    EXPECT_FALSE(again.DidHit());
    // Heal returns the HP after healing, which stays 0 for a dead hero.
    EXPECT_FLOAT_EQ(hero->Heal(50, nullptr), 0);
    EXPECT_EQ(Attach<TestBoost>(hero), nullptr);
    EXPECT_EQ(record->died, 1);
    EXPECT_TRUE(record->healed.empty());
}

TEST_F(HeroDamage, KillBypassesEveryListenerAndHappensOnce) {
    HeroScript* hero = Hero(0, 1);
    // Together with the hero's evasion of 1 this would make an ordinary hit miss for certain, so
    // the death below shows that Kill does not roll.
    SV::HeroMaxEvasion = 1;
    int preHits = 0;
    engine::Subscription count =
        hero->HeroPreHitDelegate.Subscribe([&](HeroScript*, TargetHitInfo&, const ITarget::SourcePtr&) { ++preHits; });
    // An HP below the maximum shows where Kill's amount comes from: the event reports the 64 HP
    // remaining, not the maximum of 100.
    hero->data->CurrentHP = 64;
    hero->Kill(nullptr);
    // The second call must add neither a damage event nor a death, which the single entries below
    // confirm.
    hero->Kill(nullptr);
    EXPECT_TRUE(hero->IsDead());
    EXPECT_TRUE(hero->HasBeenKilled);
    EXPECT_EQ(preHits, 0);
    EXPECT_EQ(record->damaged, (std::vector<std::pair<float, float>>{{64, 64}}));
    EXPECT_EQ(record->died, 1);
}

// ---------------------------------------------------------------------------------------
// Healing and resurrection

TEST_F(HeroDamage, HealingIsCappedAndReportsTheAmountAsked) {
    struct Case {
        const char* name;
        float hp, amount;
        bool poisoned;
        float after;
        // The two events are independent. Healing at full HP still raises the healed event but
        // changes no HP; poison suppresses both.
        bool healedEvent, hpEvent;
    } cases[] = {
        {"partial", 20, 10, false, 30, true, true},
        {"over the cap", 95, 10, false, 100, true, true},
        {"at full HP", 100, 10, false, 100, true, false},
        {"poisoned", 20, 10, true, 20, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroScript* hero = Hero();
        hero->data->CurrentHP = c.hp;
        if (c.poisoned) {
            ASSERT_NE(Attach<TestPoison>(hero), nullptr);
        }
        EXPECT_FLOAT_EQ(hero->Heal(c.amount, nullptr), c.after);
        EXPECT_FLOAT_EQ(hero->CurrentHP(), c.after);
        EXPECT_EQ(record->healed.size(), c.healedEvent ? 1u : 0u);
        if (c.healedEvent) {
            // The amount is the one requested, not the HP gained: healing 10 from 95 reports 95
            // and 10, although only 5 fit under the cap.
            EXPECT_EQ(record->healed[0], std::make_pair(c.hp, c.amount));
        }
        EXPECT_EQ(record->hpChanged.size(), c.hpEvent ? 1u : 0u);
    }
}

TEST_F(HeroDamage, ResurrectionBringsADeadHeroBackAndNeverALivingOne) {
    // Zero is the edge case: the hero counts as resurrected and the events are raised, but it
    // stands at 0 HP and has no balls.
    for (const float flatHealth : {40.0f, 0.0f}) {
        SCOPED_TRACE(flatHealth);
        HeroScript* hero = Hero();
        int resurrected = 0;
        engine::Subscription battle = controller->Events().OnHeroResurrected.Subscribe([&](HeroScript*) { ++resurrected; });
        // Called while the hero is alive, with a value that neither case uses later, so an effect
        // of this call could not pass for the real resurrection.
        hero->ResurrectHero(nullptr, 50);
        EXPECT_EQ(resurrected, 0) << "a living hero is left alone";
        EXPECT_TRUE(record->healed.empty());

        hero->Kill(nullptr);
        hero->ResurrectHero(nullptr, flatHealth);
        EXPECT_FLOAT_EQ(hero->CurrentHP(), flatHealth);
        EXPECT_FALSE(hero->HasBeenKilled);
        EXPECT_EQ(resurrected, 1);
        EXPECT_EQ(record->healed, (std::vector<std::pair<float, float>>{{0, flatHealth}}));
        // Only the last entry matters, since dying reports a ball count as well.
        EXPECT_EQ(record->ballCounts.back(), hero->GetBallCount());
        EXPECT_EQ(hero->GetBallCount() > 0, flatHealth > 0);
    }
}

// ---------------------------------------------------------------------------------------
// Effects

TEST_F(HeroDamage, AStatusEffectStunsTheHeroAndItsRemovalPlaysItsParticleAndHoldsTheBattleBriefly) {
    RegisterBattleViewTemplates();
    HeroScript* hero = Hero();
    TestStun* stun = Attach<TestStun>(hero);
    ASSERT_NE(stun, nullptr);
    EXPECT_TRUE(hero->IsStunned());
    // A stunned hero contributes no balls, although its HP is untouched.
    EXPECT_EQ(hero->GetBallCount(), 0);
    // The particles near the hero's place in front of it, under the battle.
    const auto particlesInFront = [&] {
        int count = 0;
        // The particle is expected 10 units lower in z than the hero. The small distance allowed
        // below keeps particles elsewhere in the battle out of the count.
        const engine::Vec3 at = hero->Position() + engine::Vec3{0, 0, -10};
        for (engine::Transform* child : controller->State().CoreGameGO->transform().Children())
            if (child->gameObject().GetComponent<engine::ParticleSystem>() &&
                engine::Vec3::Distance(child->Position(), at) < 1e-3f)
                ++count;
        return count;
    };
    // Attaching the stun has left no particle here, so the one counted later comes from its
    // removal.
    EXPECT_EQ(particlesInFront(), 0);

    hero->RemoveEffect(stun, false);
    EXPECT_FALSE(hero->IsStunned());
    EXPECT_EQ(particlesInFront(), 1) << "the status leaves with its particle";
    EXPECT_EQ(controller->PendingWaitCount(), 1u) << "the fading status holds one wait handle";
    // The wait runs on game time, so the engine has to be stepped until it has passed. The extra
    // 0.1 keeps the check from landing exactly on the moment the handle is released.
    const double end = engine::Time::Current().GameTime() + HeroScript::effectRemoveWaitTime + 0.1;
    while (engine::Time::Current().GameTime() < end) engine_.Step();
    EXPECT_EQ(controller->PendingWaitCount(), 0u);
}

TEST_F(HeroDamage, CleansingPicksBuffsDebuffsAndStatusKinds) {
    struct Case {
        const char* name;
        bool statusOnly, buffs, debuffs;
        // Poison and stun count both as debuffs and as status kinds, while the boost is a buff
        // only. That is why the boost survives the last row even though buffs are requested: the
        // status variant skips it.
        bool boostStays, poisonStays, stunStays;
    } cases[] = {
        {"debuffs", false, false, true, true, false, false},
        {"buffs", false, true, false, false, true, true},
        {"status debuffs", true, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroScript* hero = Hero();
        Attach<TestBoost>(hero);
        Attach<TestPoison>(hero);
        Attach<TestStun>(hero);
        if (c.statusOnly)
            hero->RemoveAttachedStatusEffects({.removeBuffs = c.buffs, .removeDebuffs = c.debuffs});
        else
            hero->RemoveAttachedEffects({.removeBuffs = c.buffs, .removeDebuffs = c.debuffs});
        EXPECT_EQ(hero->AttachedEffects().ContainsEffect(EffectType::Boost), c.boostStays);
        EXPECT_EQ(hero->AttachedEffects().ContainsEffect(EffectType::Poison), c.poisonStays);
        EXPECT_EQ(hero->AttachedEffects().ContainsEffect(EffectType::Stun), c.stunStays);
    }
}

}  // namespace
}  // namespace battleherotest
