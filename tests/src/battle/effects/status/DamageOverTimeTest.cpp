// Damage over time on enemies and heroes: when the ticks come and end, whose kill a tick is,
// the pain's queue, chill, the plague's spread and the living bomb.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "src/battle/effects/ChillEffects.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/effects/SpreadingEffects.h"
#include "tests/src/battle/effects/status/KindsFixture.h"

namespace {

using namespace kindstest;

// Raises the controller's turn events by hand and compares hit points after each step, with
// enemies and heroes that start at 100 HP. Timed effects mostly go through AddStatusEffect with
// refreshing off, while the plague, the enemy chill and the bomb are created by class name. A full
// turn runs OnTurnEndPlayer, OnPostMoveEnemy, then EndTurn, which raises OnTurnEndEnemy before
// OnTurnEnd. The expected numbers depend on that order, because a tick has to come before the
// countdown that may remove its effect.
EffectParameters Damage(float damage) { return Params({{"Damage", damage}}); }

// ---------------------------------------------------------------------------------------
// Enemies

class EnemyDamageOverTimeTest : public EnemyKindsTest {
protected:
    // Passes no source and switches refreshing off. The returned pointer lets a test follow that
    // one effect through later events.
    Effect* Afflict(EnemyScript& enemy, EffectType type, int duration, float damage) {
        return enemy.StatusEffects().AddStatusEffect(nullptr, duration, type, {.refreshEffect = false}, Damage(damage));
    }
    // Goes by class name because the dictionary needs SpreadCount beside Damage, which the Damage
    // helper cannot carry. The fixed damage of 5 is what later takes a plagued enemy from 100 to
    // 95.
    Effect* Plague(EnemyScript& enemy, int duration, int spreadCount) {
        return Effect::CreateEffect(
            "EnemyPlagueEffect",
            {.target = &enemy,
             .source = MakeSource<SourceType::HeroSkill>(),
             .duration = duration,
             .parameters = Params({{"Damage", 5}, {"SpreadCount", spreadCount}})});
    }
    static bool HasPlague(EnemyScript& enemy) { return enemy.AttachedEffects().ContainsEffect(EffectType::Plague); }
};

// With 10 damage and one turn, burn and molten burn stay at 100 until the board advance and then
// drop to 90. Acid falls to 90 at the player turn's end and to 80 at the advance.
TEST_F(EnemyDamageOverTimeTest, EnemyTicksComeAfterTheBoardAdvanceAndAcidAlsoAtThePlayerTurnEnd) {
    struct Case {
        EffectType type;
        float afterPlayerTurnEnd, afterBoardAdvance;
    } cases[] = {
        {EffectType::Burn, 100, 90},
        {EffectType::MoltenBurn, 100, 90},
        {EffectType::Acid, 90, 80},
    };
    int column = 0;
    for (const Case& c : cases) {
        const std::string name = ZVTool::GetEnumString(c.type);
        // Enemies of earlier cases stay on the board, so every case takes the next column. Their
        // effects have run out by then, and the events raised for a later case do not change a
        // result already checked.
        EnemyScript* enemy = Enemy(column++, 3);
        // Laid in the player phase for one turn.
        Effect* effect = Afflict(*enemy, c.type, 1, 10);
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_EQ(effect->EffectType(), c.type) << name;
        controller->Events().OnTurnEndPlayer.Invoke();
        EXPECT_FLOAT_EQ(enemy->CurrentHP(), c.afterPlayerTurnEnd) << name;
        controller->Events().OnPostMoveEnemy.Invoke();
        EXPECT_FLOAT_EQ(enemy->CurrentHP(), c.afterBoardAdvance) << name;
        EndTurn(*controller);
        EXPECT_FALSE(enemy->AttachedEffects().ContainsEffect(c.type)) << name << " expires at that turn's end";
        // Raises both tick events once more. An effect still attached would show here: burn would
        // fall to 80 and acid to 60.
        controller->Events().OnTurnEndPlayer.Invoke();
        controller->Events().OnPostMoveEnemy.Invoke();
        EXPECT_FLOAT_EQ(enemy->CurrentHP(), c.afterBoardAdvance) << name << " ticks no more";
    }
}

// The tick of 25 exceeds the 10 HP left, so this enemy dies from the effect alone, with no hero
// hit involved.
TEST_F(EnemyDamageOverTimeTest, AKillByATickIsTheEffectsKill) {
    EnemyScript* enemy = Enemy(2, 2);
    enemy->SetCurrentHP(10);
    Effect* burn = Afflict(*enemy, EffectType::Burn, 3, 25);
    std::shared_ptr<Source> killer;
    // Keeps the source only if the dead enemy is the expected one. The shared pointer holds the
    // source alive after the event, so it can still be examined below.
    auto killed = controller->Events().OnEnemyKilled.Subscribe(
        [&](EnemyScript* dead, const EnemyScript::SourcePtr& source) { killer = dead == enemy ? source : nullptr; });
    controller->Events().OnPostMoveEnemy.Invoke();
    EXPECT_TRUE(enemy->IsDead);
    // The cast gives null both when no kill was reported and when the source is of another kind,
    // so the assertion below covers both.
    const auto* effectSource = dynamic_cast<const EffectSource*>(killer.get());
    ASSERT_NE(effectSource, nullptr) << "the tick names the effect, not a hero";
    EXPECT_EQ(effectSource->Effect.Get(), burn);
    controller->Events().OnPostMoveEnemy.Invoke();  // a dying enemy takes no second tick
    // Hit points stop at 0: 10 minus 25 does not leave -15, and the second advance changes
    // nothing.
    EXPECT_FLOAT_EQ(enemy->CurrentHP(), 0);
}

// Amount 0.5 raises a hit of 10 to 10 * 1.5 = 15, and removing the effect brings it back to 10.
// Both hits together take 25 of the 100 HP, so neither is cut short by death.
TEST_F(EnemyDamageOverTimeTest, AChillRaisesTheDamageTakenWithTheBonusTypeItWritesDown) {
    EnemyScript* enemy = Enemy(2, 2);
    const EffectParameters parameters = Params({{"Amount", 0.5f}});
    Effect* chill = Effect::CreateEffect("EnemyChilledEffect", {.target = enemy, .parameters = parameters});
    ASSERT_NE(chill, nullptr);
    // The dictionary was made with Amount alone. Finding the bonus type through the same pointer
    // shows that the effect writes into the shared dictionary and not into a copy.
    EXPECT_EQ(ZVTool::GetValueOrDefault(BuffEffectScript::BonusTypeKey, *parameters, ""), "DamageTakenMultAdd");
    EXPECT_FALSE(chill->IsBuff());
    EXPECT_TRUE(enemy->StatusEffects().IsChilled());
    EXPECT_FLOAT_EQ(enemy->Damage({.amount = 10}).DamageDealt(), 15);
    enemy->RemoveEffect(chill, false);
    EXPECT_FLOAT_EQ(enemy->Damage({.amount = 10}).DamageDealt(), 10);
}

// The spreader at (3, 3) has an enemy on all four sides, and the one below is already plagued.
// That leaves three free neighbours for a SpreadCount of 2, while the enemy at (3, 6) is out of
// reach.
TEST_F(EnemyDamageOverTimeTest, APlagueSpreadsCopiesOfItselfToFreeNeighboursAtTheEnemyTurnEnd) {
    EnemyScript* spreader = Enemy(3, 3);
    EnemyScript* up = Enemy(3, 4);
    EnemyScript* left = Enemy(2, 3);
    EnemyScript* right = Enemy(4, 3);
    EnemyScript* down = Enemy(3, 2);
    EnemyScript* far = Enemy(3, 6);
    // This neighbour is taken from the start. Its SpreadCount of 0 means that the new plagues
    // counted below come from the spreader.
    ASSERT_NE(Plague(*down, 5, 0), nullptr);
    Effect* plague = Plague(*spreader, 3, 2);
    ASSERT_NE(plague, nullptr);

    // The spread happens at OnTurnEndEnemy and the countdown at OnTurnEnd. The spreader therefore
    // goes from 3 to 2 turns, while its copies start with 3 and keep them through this turn end.
    EndTurn(*controller);
    std::vector<EnemyScript*> plagued;
    // Which two of the three are picked is left open, so the test collects them and checks the
    // number.
    for (EnemyScript* enemy : {up, left, right})
        if (HasPlague(*enemy)) plagued.push_back(enemy);
    ASSERT_EQ(plagued.size(), 2u) << "SpreadCount neighbours among the free ones";
    EXPECT_EQ(down->AttachedEffects().EffectCount(EffectType::Plague), 1) << "never a second plague";
    EXPECT_FALSE(HasPlague(*far));
    EXPECT_EQ(plague->TurnsRemaining, 2);
    for (EnemyScript* enemy : plagued) {
        Effect* copy = enemy->AttachedEffects().GetAllEffects(EffectType::Plague).front();
        EXPECT_EQ(copy->TurnsRemaining, 3) << "a copy starts with the count before the spreader lost one";
        // These compare pointers: a copy uses the very same dictionary and source as the spreader,
        // so a change written to the dictionary would be seen by each of them.
        EXPECT_EQ(copy->SharedParameters(), plague->SharedParameters());
        EXPECT_EQ(copy->GetSource(), plague->GetSource());
    }

    // Each copy ticks after the next board advance.
    controller->Events().OnPostMoveEnemy.Invoke();
    for (EnemyScript* enemy : plagued) EXPECT_FLOAT_EQ(enemy->CurrentHP(), 95);
}

// Calls SpreadPlague directly, so no turn event changes the duration between the steps. The cells
// to the right and below are empty, which leaves Up and Left as the possible directions.
TEST_F(EnemyDamageOverTimeTest, APlagueSpreadsOnlyWithTwoTurnsLeftAndShowsWhereItWent) {
    EnemyScript* spreader = Enemy(3, 3);
    EnemyScript* up = Enemy(3, 4);
    EnemyScript* left = Enemy(2, 3);
    auto* plague = dynamic_cast<EnemyPlagueEffect*>(Plague(*spreader, 1, 2));
    ASSERT_NE(plague, nullptr);
    EXPECT_TRUE(plague->SpreadPlague(2, false).empty());
    EXPECT_FALSE(HasPlague(*up) || HasPlague(*left)) << "a plague with 1 turn left keeps to itself";

    // Two turns is the lowest count that spreads; the same call with 1 turn left returned an empty
    // set.
    plague->SetDuration(2);
    using D = EnemyPlagueEffect::Direction;
    // The returned set names the directions that received a plague. Passing true also hurts the
    // new carriers, by more than 0 but less than 0.1 HP.
    EXPECT_EQ(plague->SpreadPlague(2, true), (std::set<D>{D::Up, D::Left}));
    EXPECT_TRUE(HasPlague(*up) && HasPlague(*left));
    EXPECT_LT(up->CurrentHP(), 100) << "the skill's spread lands a token hit";
    EXPECT_GT(up->CurrentHP(), 99.9f);
    EXPECT_TRUE(plague->SpreadPlague(2, false).empty()) << "no free neighbour left";
}

// Columns 1 and Rows 1 reach the diagonal neighbour at (4, 4) but not the enemy three columns away
// at (6, 3). The damage of 6.5 is rounded to 6, so the neighbour ends at 94, or stays at 100 when
// the bomber removed itself.
TEST_F(EnemyDamageOverTimeTest, ALivingBombHitsTheEnemiesAroundItsEnemyUnlessThatRemovedItself) {
    for (bool selfKilled : {false, true}) {
        EnemyScript* bomber = Enemy(3, 3);
        EnemyScript* beside = Enemy(4, 4);
        EnemyScript* far = Enemy(6, 3);
        auto* bomb = dynamic_cast<EnemyLivingBombEffect*>(Effect::CreateEffect(
            "EnemyLivingBombEffect",
            {.target = bomber, .parameters = Params({{"Damage", 6.5}, {"Columns", 1}, {"Rows", 1}})}));
        ASSERT_NE(bomb, nullptr);
        EXPECT_FLOAT_EQ(bomb->explosionDamage, 6) << "to the even whole number";
        // Read before the kill, then used to run frames for the length of the death animation, so
        // that the explosion is over when the hit points are compared.
        const float death = bomber->GetAnimationTime("Death", 1);
        // Has to be set before Kill, since the death it starts is what decides whether the bomb
        // goes off.
        bomber->IsSelfKilled = selfKilled;
        bomber->Kill(nullptr);
        Advance(death);
        EXPECT_FLOAT_EQ(beside->CurrentHP(), selfKilled ? 100 : 94) << selfKilled;
        EXPECT_FLOAT_EQ(far->CurrentHP(), 100) << selfKilled;
        // The second pass uses the same three cells, so the survivors must die and finish their
        // death animations first.
        for (EnemyScript* enemy : {beside, far}) enemy->Kill(nullptr);
        Advance(death);  // the board is clear for the next case
    }
}

// ---------------------------------------------------------------------------------------
// Heroes

class HeroDamageOverTimeTest : public HeroKindsTest {
protected:
    // The source matters here: an effect from an enemy is spared its first countdown, while one
    // with the default null source counts down at once.
    Effect* Afflict(HeroScript& hero, EffectType type, int duration, float damage,
                    std::shared_ptr<Source> source = nullptr) {
        return hero.StatusEffects().AddStatusEffect(source, duration, type, {.refreshEffect = false}, Damage(damage));
    }
    /// One whole turn with its enemy turn.
    void PlayTurn() {
        // Heroes tick on this event, before EndTurn counts down. An effect of 2 turns therefore
        // ticks twice before it is gone: 100, 90, 80.
        controller->Events().OnTurnEndPlayer.Invoke();
        controller->Events().OnPostMoveEnemy.Invoke();
        EndTurn(*controller);
    }
};

// Burn from an enemy with 2 turns reads 100, 90, 80, 80: the first turn end costs it nothing, then
// two turns tick. Acid without a source reads 90, 80, 80, 80, as its first tick comes in the first
// turn.
TEST_F(HeroDamageOverTimeTest, AHeroTickComesAtThePlayerTurnEndAndAnEnemysKeepsItsFirstTurn) {
    struct Case {
        EffectType type;
        bool fromEnemy;
        std::vector<float> hpAfterEachTurn;
    } cases[] = {
        // Set during the enemy turn: the turn end after it only clears the first-turn flag.
        {EffectType::Burn, true, {100, 90, 80, 80}},
        {EffectType::Acid, false, {90, 80, 80, 80}},
        {EffectType::ArcherAcid, false, {90, 80, 80, 80}},
    };
    for (const Case& c : cases) {
        const std::string name = ZVTool::GetEnumString(c.type);
        HeroScript* hero = Hero();
        Effect* effect = Afflict(*hero, c.type, 2, 10, c.fromEnemy ? MakeSource<SourceType::Enemy>() : nullptr);
        ASSERT_NE(effect, nullptr) << name;
        std::vector<float> hp;
        if (c.fromEnemy) {
            // An effect laid during the enemy turn has no player turn end before this turn end, so
            // EndTurn runs alone. With the three whole turns after it this gives four readings, as
            // in the other branch.
            EndTurn(*controller);
            hp.push_back(hero->CurrentHP());
            for (int turn = 0; turn < 3; ++turn) {
                PlayTurn();
                hp.push_back(hero->CurrentHP());
            }
        } else {
            for (int turn = 0; turn < 4; ++turn) {
                PlayTurn();
                hp.push_back(hero->CurrentHP());
            }
        }
        EXPECT_EQ(hp, c.hpAfterEachTurn) << name;
        EXPECT_FALSE(hero->AttachedEffects().ContainsEffect(c.type)) << name;
    }
}

TEST_F(HeroDamageOverTimeTest, AHeroKilledByATickLosesTheEffectAndTheKillIsTheEffects) {
    HeroScript* hero = Hero();
    hero->SetCurrentHP(8);
    // A duration of -1 is permanent, so the effect cannot run out by itself. Its absence after the
    // tick must come from the hero's death.
    Effect* pain = Afflict(*hero, EffectType::Pain, -1, 10);
    auto* painEffect = dynamic_cast<HeroPainEffect*>(pain);
    ASSERT_NE(painEffect, nullptr);
    std::shared_ptr<Source> killer;
    // Heroes are watched through their damage event, which also carries the source. The tick of 10
    // against 8 HP is the hit that is recorded.
    auto damaged = hero->HeroDamagedDelegate.Subscribe(
        [&](HeroScript*, float, float, const ITarget::SourcePtr& source) { killer = source; });
    controller->Events().OnTurnEndPlayer.Invoke();
    EXPECT_TRUE(hero->IsDead());
    const auto* effectSource = dynamic_cast<const EffectSource*>(killer.get());
    ASSERT_TRUE(effectSource && effectSource->Effect.Get() == pain);
    EXPECT_FALSE(hero->AttachedEffects().ContainsEffect(EffectType::Pain)) << "death removes the pain";
    EXPECT_FLOAT_EQ(painEffect->expectedEventualDamage, 0) << "and its preview";
    controller->Events().OnTurnEndPlayer.Invoke();  // nothing left to tick
}

// A timed pain of 3 turns at 5 has 10, 5 and 0 still to come after its ticks. A permanent one
// keeps five ticks queued, so 4 damage always leaves 5 * 4 = 20.
TEST_F(HeroDamageOverTimeTest, PainDealsItsQueueOfTicks) {
    struct Case {
        const char* name;
        int duration;
        float damage;
        float addedToEveryTick;
        std::vector<float> dealt, eventualAfterEach;
    } cases[] = {
        {"timed", 3, 5, 0, {5, 5, 5}, {10, 5, 0}},
        {"permanent", -1, 4, 0, {4, 4, 4, 4, 4, 4}, {20, 20, 20, 20, 20, 20}},
        {"deepened", -1, 4, 2, {6, 6}, {30, 30}},
    };
    for (const Case& c : cases) {
        HeroScript* hero = Hero();
        auto* pain = dynamic_cast<HeroPainEffect*>(Afflict(*hero, EffectType::Pain, c.duration, c.damage));
        ASSERT_NE(pain, nullptr) << c.name;
        EXPECT_EQ(pain->damageTicks.size(), c.duration > 0 ? size_t(c.duration) : 5u) << c.name;
        // Adds 2 to the ticks already queued instead of appending a separate one: each becomes 4 +
        // 2 = 6, and the five together make 30.
        if (c.addedToEveryTick > 0) pain->AddDamageTickAndRefreshDuration(c.addedToEveryTick);
        EXPECT_FLOAT_EQ(pain->expectedUpcomingDamage, c.damage + c.addedToEveryTick) << c.name;
        std::vector<float> dealt, eventual;
        for (size_t turn = 0; turn < c.dealt.size(); ++turn) {
            // Restoring 100 HP before each turn makes the difference below the damage of that turn
            // alone.
            hero->SetCurrentHP(100);
            PlayTurn();
            dealt.push_back(100 - hero->CurrentHP());
            eventual.push_back(pain->expectedEventualDamage);
        }
        EXPECT_EQ(dealt, c.dealt) << c.name;
        EXPECT_EQ(eventual, c.eventualAfterEach) << c.name;
    }
}

// The parameters ask for DamageMult, yet both chill types come out as HeroChilledEffect with the
// icon and name of a damage-taken debuff.
TEST_F(HeroDamageOverTimeTest, AHeroChillIsADamageTakenDebuffWhateverTheParametersSay) {
    for (EffectType type : {EffectType::Chilled, EffectType::ArcherChilled}) {
        HeroScript* hero = Hero();
        const EffectParameters parameters = Params({{"Amount", 0.5f}, {"BonusType", "DamageMult"}});
        Effect* chill = hero->StatusEffects().AddStatusEffect(nullptr, 2, type, {.refreshEffect = false}, parameters);
        ASSERT_NE(dynamic_cast<HeroChilledEffect*>(chill), nullptr);
        EXPECT_EQ(chill->EffectType(), type);
        EXPECT_EQ(chill->GetIconString(), "DebuffDamageTakenMultAdd");
        EXPECT_EQ(chill->GetName(), "EFFECT_NAME_DEBUFF_DAMAGETAKENMULTADD");
        // Sustained computes the hit without dealing it. With armor 0 the result shows the bonus
        // alone: 10 * 1.5 = 15, and 10 again after the cleanse.
        EXPECT_FLOAT_EQ(Sustained(*hero, 10), 15);
        hero->StatusEffects().CleanseStatusEffects();
        EXPECT_FLOAT_EQ(Sustained(*hero, 10), 10);
    }
}

}  // namespace
