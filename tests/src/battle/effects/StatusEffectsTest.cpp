/*
 * Checks how an enemy's StatusEffects accepts, refreshes, stacks, refuses and cleanses statuses,
 * and how its yes-or-no questions answer for the kinds held. Most tests go through AddStatus,
 * which forwards to AddStatusEffect, and then look at both the returned effect and the enemy's
 * attached effects. The last test attaches its kinds directly with CreateEffect, so its answers do
 * not depend on the rules for adding. Table-driven tests give each case an enemy in its own
 * column, which keeps the effects of one case out of the next.
 */
#include "tests/src/battle/effects/EffectFixture.h"

namespace effecttest {
namespace {

using StatusTest = EffectTest;

// Adds a status without a source. The result is null when the status is refused, and the effect
// already held when a refresh took place, so tests compare pointers to tell a refresh from a new
// effect.
Effect* AddStatus(EnemyScript& enemy, EffectType type, int duration, bool refresh,
                  EffectParameters parameters = nullptr) {
    return enemy.StatusEffects().AddStatusEffect(nullptr, duration, type, {.refreshEffect = refresh}, std::move(parameters));
}

// A count of -1 means no end and outranks a finite one. So -1 then 2 stays -1, where a plain
// maximum would give 2, and 2 then -1 becomes -1. For finite counts the larger wins: 1 then 3 and
// 3 then 1 both end at 3.
TEST_F(StatusTest, RefreshingKeepsTheLongerCount) {
    struct Case {
        int existing, requested, after;
    };
    int column = 0;
    for (const Case& c : {Case{1, 3, 3}, Case{3, 1, 3}, Case{-1, 2, -1}, Case{2, -1, -1}}) {
        EnemyScript* enemy = Enemy(column++, 2);
        Effect* stun = AddStatus(*enemy, EffectType::Stun, c.existing, true);
        ASSERT_NE(stun, nullptr);
        const int cooldown = stun->Cooldown;
        // The same pointer must come back: a refresh changes the held stun instead of attaching a
        // second.
        EXPECT_EQ(AddStatus(*enemy, EffectType::Stun, c.requested, true), stun);
        EXPECT_EQ(stun->TurnsRemaining, c.after) << c.existing << " then " << c.requested;
        EXPECT_EQ(stun->Cooldown, cooldown) << "only the count changes";
        EXPECT_EQ(enemy->AttachedEffects().EffectCount(EffectType::Stun), 1);
    }
}

// With refresh off the two calls leave two stuns. Each cleanse removes one, so the count goes 2,
// 1, 0 and the enemy stays stunned until the second cleanse.
TEST_F(StatusTest, WithoutRefreshAStatusStacksAndACleanseTakesOneOfAKind) {
    EnemyScript* enemy = Enemy(1, 1);
    AddStatus(*enemy, EffectType::Stun, 2, false);
    AddStatus(*enemy, EffectType::Stun, 2, false);
    EXPECT_EQ(enemy->AttachedEffects().EffectCount(EffectType::Stun), 2);
    EXPECT_TRUE(enemy->StatusEffects().IsStunned());
    EXPECT_FALSE(enemy->StatusEffects().IsOnMoveAllowed());
    enemy->StatusEffects().CleanseStatusEffects();
    EXPECT_EQ(enemy->AttachedEffects().EffectCount(EffectType::Stun), 1) << "the second stun stays";
    EXPECT_TRUE(enemy->StatusEffects().IsStunned());
    enemy->StatusEffects().CleanseStatusEffects();
    EXPECT_EQ(enemy->AttachedEffects().EffectCount(EffectType::Stun), 0);
    EXPECT_FALSE(enemy->StatusEffects().IsStunned());
}

// The refresh looks for a held effect of the requested kind, ArcherAcid, but the attached one
// answers Acid. The lookup finds nothing, so the second call adds another, and the count has to be
// asked for under Acid.
TEST_F(StatusTest, ArcherAcidNeverRefreshesBecauseItsClassReportsAcid) {
    EnemyScript* enemy = Enemy(2, 1);
    AddStatus(*enemy, EffectType::ArcherAcid, 2, true);
    AddStatus(*enemy, EffectType::ArcherAcid, 2, true);
    EXPECT_EQ(enemy->AttachedEffects().EffectCount(EffectType::Acid), 2);
    EXPECT_TRUE(enemy->StatusEffects().IsAcid());
}

// Each refusal returns null and attaches nothing. Tags, a held prevention effect and a kind of
// None are refused without a message; a kind the enemy cannot take as a status is logged.
TEST_F(StatusTest, TheStatusRulesRefuseWhatTheCarrierForbids) {
    struct Case {
        const char* name;
        std::function<void(EnemyScript&)> prepare;
        EffectType type;
        const char* logged;  // empty: refused silently
    };
    // The silent refusals come first: the log is the test's whole run.
    const Case cases[] = {
        {"none", [](EnemyScript&) {}, EffectType::None, ""},
        {"immune to statuses", [](EnemyScript& e) { e.AddTag("ImmuneStatusEffects", nullptr); }, EffectType::Stun, ""},
        {"immune to all", [](EnemyScript& e) { e.AddTag("ImmuneAll", nullptr); }, EffectType::Stun, ""},
        {"debuff prevention",
         [](EnemyScript& e) {
             // Here the ban comes from an effect the enemy holds and not from a tag, so it is
             // attached before the stun is tried.
             Effect::CreateEffect<TestEffect<EffectType::DebuffPrevention, true>>({.target = &e, .duration = 3});
         },
         EffectType::Stun, ""},
        {"a hero-only kind", [](EnemyScript&) {}, EffectType::Chilled, "Bad effectType passed into AddStatusEffect"},
        {"not a status", [](EnemyScript&) {}, EffectType::Comet, "Bad effectType passed into AddStatusEffect"},
    };
    int column = 0;
    for (const Case& c : cases) {
        EnemyScript* enemy = Enemy(column++, 4);
        c.prepare(*enemy);
        EXPECT_EQ(AddStatus(*enemy, c.type, 2, false), nullptr) << c.name;
        EXPECT_FALSE(enemy->AttachedEffects().ContainsEffect(c.type)) << c.name;
        if (*c.logged)
            EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        else
            EXPECT_FALSE(log.Contains("AddStatusEffect")) << c.name;
    }
}

TEST_F(StatusTest, TheFirstTurnFlagIsWrittenIntoTheCallersParameters) {
    EnemyScript* enemy = Enemy(5, 5);
    // The test keeps its own shared pointer to the dictionary, which lets it see that the call
    // changed true to false in place.
    auto parameters = std::make_shared<engine::Dictionary>(engine::Dictionary{{"DisableCooldownOnFirstTurn", true}});
    Effect* stun = enemy->StatusEffects().AddStatusEffect(nullptr, 1, EffectType::Stun, {.refreshEffect = false}, parameters);
    ASSERT_NE(stun, nullptr);
    EXPECT_EQ(*parameters, (engine::Dictionary{{"DisableCooldownOnFirstTurn", false}})) << "the call's flag wins";
    EXPECT_FALSE(stun->IsCooldownDisabledOnFirstTurn);

    auto keep = std::make_shared<engine::Dictionary>();
    // `refreshEffect` is left at its default, and the held stun comes back, so refreshing is what
    // happens unless it is turned off. The request for 2 turns beats the 1 remaining, which sets
    // the count to 2 and arms the flag.
    Effect* refreshed = enemy->StatusEffects().AddStatusEffect(nullptr, 2, EffectType::Stun, {.disableCooldownOnFirstTurn = true}, keep);
    EXPECT_EQ(refreshed, stun);
    EXPECT_TRUE(stun->IsCooldownDisabledOnFirstTurn) << "a refresh as long as the count arms the flag";
    EXPECT_EQ(stun->TurnsRemaining, 2);
    // The armed flag absorbs this turn end, so the count stays 2; the next one lowers it to 1.
    EndTurn();
    EXPECT_EQ(stun->TurnsRemaining, 2) << "kept through its first turn end";
    EndTurn();
    EXPECT_EQ(stun->TurnsRemaining, 1);
}

// Being a template over the kind, it gives plain functions of one signature that the table below
// can store as pointers.
template <EffectType T>
Effect* AttachKind(EnemyScript& enemy) {
    return Effect::CreateEffect<TestEffect<T>>({.target = &enemy, .duration = 2});
}

// Sleep also counts as stunned, while root makes the carrier immobile without stunning it. Stun,
// sleep and root each forbid on-move actions; silence and burn leave them allowed.
TEST_F(StatusTest, StatusQuestionsFollowTheHeldKinds) {
    struct Case {
        const char* name;
        Effect* (*attach)(EnemyScript&);
        bool stunned, sleeping, silenced, immobile, moveAllowed;
    };
    const Case cases[] = {
        {"stun", AttachKind<EffectType::Stun>, true, false, false, false, false},
        {"sleep", AttachKind<EffectType::Sleep>, true, true, false, false, false},
        {"silence", AttachKind<EffectType::Silence>, false, false, true, false, true},
        {"root", AttachKind<EffectType::Root>, false, false, false, true, false},
        {"burn", AttachKind<EffectType::Burn>, false, false, false, false, true},
    };
    int column = 0;
    for (const Case& c : cases) {
        EnemyScript* enemy = Enemy(column++, 6);
        ASSERT_NE(c.attach(*enemy), nullptr);
        const StatusEffects& status = enemy->StatusEffects();
        EXPECT_EQ(status.IsStunned(), c.stunned) << c.name;
        EXPECT_EQ(status.IsSleeping(), c.sleeping) << c.name;
        EXPECT_EQ(status.IsSilenced(), c.silenced) << c.name;
        EXPECT_EQ(status.IsImmobile(), c.immobile) << c.name;
        EXPECT_EQ(status.IsOnMoveAllowed(), c.moveAllowed) << c.name;
    }
    // The classification is static and needs no carrier.
    EXPECT_TRUE(StatusEffects::IsStatusEffect(EffectType::Dispersion));
    EXPECT_FALSE(StatusEffects::IsStatusEffect(EffectType::EnemyPushback));
}

}  // namespace
}  // namespace effecttest
