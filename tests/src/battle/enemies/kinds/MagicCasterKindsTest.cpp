// The magic casters of the data set: their hit looks chosen by their state, the machine's
// states and events, their default poses and the boss's teleport in place of its walk.

#include <map>
#include <optional>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/abilities/BossDamagedAbilities.h"
#include "src/battle/abilities/CasterAttackAbilities.h"
#include "src/battle/abilities/MagicCasterBossAbilities.h"
#include "src/battle/abilities/TeleportAbilities.h"
#include "src/battle/enemies/kinds/MagicCasterEnemies.h"
#include "tests/src/battle/enemies/kinds/KindFixture.h"

namespace enemytest {
namespace {

using Events = TeleportEnemyEvents;
using States = TeleportEnemyStates;

// The helpers here serve the small caster and the boss alike. Caster and Boss return a value, and
// GoogleTest's ASSERT macros work only in functions that return void, so they report a failed
// creation with EXPECT and may still return null. Each test therefore has to check the pointer
// before using it.
class MagicCasterKinds : public KindTest {
protected:
    static std::string Playing(const EnemyScript& enemy) {
        // Without a sprite or a current animation the result is empty, which differs from any
        // named animation and so also ends the wait in RunWhilePlaying.
        const MovraSprite* sprite = enemy.GetSprite();
        return sprite ? sprite->CurrentAnimationName().value_or("") : "";
    }
    /// Frames until the view plays something other than `animation`, within `seconds`.
    void RunWhilePlaying(const EnemyScript& enemy, const std::string& animation, float seconds = 3) {
        // The deadline is in game time, which the steps themselves move forward. It ends the wait
        // for an animation that loops and would otherwise keep the test running for good.
        const double until = engine::Time::Current().GameTime() + seconds;
        while (Playing(enemy) == animation && engine::Time::Current().GameTime() < until) engine.Step();
    }
    MagicCasterEnemyScript* Caster(int column = 2, int row = 4, const engine::Dictionary* parameters = nullptr) {
        auto* caster = dynamic_cast<MagicCasterEnemyScript*>(Create("MagicCaster", column, row, 2, parameters));
        EXPECT_NE(caster, nullptr);
        return caster;
    }
    MagicCasterBossEnemyScript* Boss(int column = 2, int row = 6, const engine::Dictionary* parameters = nullptr) {
        auto* boss = dynamic_cast<MagicCasterBossEnemyScript*>(Create("MagicCasterBoss", column, row, 2, parameters));
        EXPECT_NE(boss, nullptr);
        return boss;
    }
};

// The look is chosen at random, so the test counts over many hits. With 60 hits and a chance of
// one third, each look is expected 20 times with a spread of about 3.7. The required minimum of 8
// lies more than three spreads below that, so chance alone rarely fails it.
TEST_F(MagicCasterKinds, RepeatedHitsShowEachIdleDamageLookAboutAThirdOfTheTime) {
    MagicCasterEnemyScript* caster = Caster(1, 4);
    MagicCasterBossEnemyScript* boss = Boss(3, 6);
    ASSERT_TRUE(caster && boss);
    ASSERT_NE(caster->GetSprite(), nullptr);
    constexpr int kHits = 60;
    // The casts give both elements the same type, which a braced list in a range-for needs.
    for (EnemyScript* enemy : {static_cast<EnemyScript*>(caster), static_cast<EnemyScript*>(boss)}) {
        SCOPED_TRACE(enemy->EnemyBaseInfo().ID());
        std::map<std::string, int> shown;
        for (int i = 0; i < kHits; ++i) {
            enemy->PlayEnemyHitAnimation();
            Flush();
            const std::string look = Playing(*enemy);
            ++shown[look];
            // Each look runs to its end before the next hit. This shows that the enemy returns to
            // its idle pose by itself and keeps a reaction from being counted while the previous
            // one still plays.
            RunWhilePlaying(*enemy, look);
            Flush();
            EXPECT_EQ(Playing(*enemy), "Idle") << "after " << look;
        }
        // The size is checked before the loop below, because indexing the map with a missing look
        // would insert it with a count of 0. An unexpected name, even an empty one, would make a
        // fourth entry and fail here.
        EXPECT_EQ(shown.size(), 3u);
        for (const char* look : {"Damage1", "Damage2", "Damage3"}) EXPECT_GE(shown[look], 8) << look;
    }
    EXPECT_EQ(caster->currentState, States::Idle);
    EXPECT_EQ(boss->currentState, States::Idle);
}

TEST_F(MagicCasterKinds, ADyingCasterShowsNoHitReaction) {
    MagicCasterEnemyScript* caster = Caster();
    ASSERT_NE(caster, nullptr);
    // The idle pose is set first, so that a hit which plays nothing leaves a known name to compare
    // with.
    caster->PlayNonAttackIdleAnimation();
    Flush();
    caster->SetCurrentHP(0);
    caster->PlayEnemyHitAnimation();
    Flush();
    EXPECT_EQ(Playing(*caster), "Idle");
}

TEST_F(MagicCasterKinds, TheMachineFollowsItsTableAndIgnoresEveryOtherPair) {
    struct Case {
        States from;
        Events event;
        States to;
        std::string look;  ///< the animation now playing; a prefix for the random hit looks
    };
    // "WalkMid" in the last column means that the event played nothing over the marker. For
    // TeleportStart the pose gives no sign of the change, so the state column has to show it.
    // Teleport ignores Hit and Attack and is left only through TeleportEnd, while Attack takes
    // AttackReady back to Idle. The None event replays the pose of the current state.
    const Case cases[] = {
        {States::Idle, Events::None, States::Idle, "Idle"},
        {States::Idle, Events::Hit, States::Idle, "Damage"},
        {States::Idle, Events::TeleportStart, States::Teleport, "WalkMid"},
        {States::Idle, Events::Attack, States::Idle, "WalkMid"},
        {States::Idle, Events::TeleportEnd, States::Idle, "WalkMid"},
        {States::AttackReady, Events::None, States::AttackReady, "IdleToAttackReady"},
        {States::AttackReady, Events::Hit, States::AttackReady, "AttackReadyDamage"},
        {States::AttackReady, Events::TeleportStart, States::Teleport, "WalkMid"},
        {States::AttackReady, Events::Attack, States::Idle, "Idle"},
        {States::AttackReady, Events::AbilityCooldownChanged, States::AttackReady, "WalkMid"},
        {States::Teleport, Events::TeleportEnd, States::Idle, "Idle"},
        {States::Teleport, Events::Hit, States::Teleport, "WalkMid"},
        {States::Teleport, Events::Attack, States::Teleport, "WalkMid"},
    };
    MagicCasterEnemyScript* caster = Caster(1, 4);
    MagicCasterBossEnemyScript* boss = Boss(3, 6);
    ASSERT_TRUE(caster && boss);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.from)) + " + " + std::to_string(int(c.event)));
        // A marker animation shows when the pair changed nothing.
        caster->currentState = c.from;
        caster->PlayAnimation("WalkMid", EnemyScript::PlayType::Loop);
        caster->StateMachine(c.event);
        Flush();
        EXPECT_EQ(caster->currentState, c.to);
        // The prefix test lets the row with "Damage" accept any of the numbered looks, as the
        // choice among them is random.
        EXPECT_EQ(Playing(*caster).rfind(c.look, 0), 0u) << Playing(*caster);

        // The boss goes through the same row from the same starting state, so both classes are
        // held to one table. A change to one machine alone fails here.
        boss->currentState = c.from;
        boss->PlayAnimation("WalkMid", EnemyScript::PlayType::Loop);
        boss->StateMachine(c.event);
        Flush();
        EXPECT_EQ(boss->currentState, c.to);
        EXPECT_EQ(Playing(*boss).rfind(c.look, 0), 0u) << Playing(*boss);
    }
}

TEST_F(MagicCasterKinds, DefaultPosesAndShownDamageFollowTheAttack) {
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "ready" : "cooling down");
        // One set of overrides names the attack classes of both enemies, so the same parameters
        // can be passed to each. Only the starting cooldown differs between the two passes.
        const engine::Dictionary timing{
            {"AbilitiesOverride",
             engine::Dictionary{{"MagicCasterAttackAbility", engine::Dictionary{{"InitialCooldown", ready ? 0 : 3}}},
                                {"MagicCasterBossActionAbility",
                                 engine::Dictionary{{"InitialCooldown", ready ? 0 : 3}, {"Range", -1}}}}}};
        MagicCasterEnemyScript* caster = Caster(1, 4, &timing);
        MagicCasterBossEnemyScript* boss = Boss(3, 6, &timing);
        ASSERT_TRUE(caster && boss);
        ASSERT_NE(caster->magicCasterAttackAbility, nullptr);
        ASSERT_NE(boss->actionAbility, nullptr);
        for (EnemyScript* enemy : {static_cast<EnemyScript*>(caster), static_cast<EnemyScript*>(boss)}) {
            enemy->PlayDefaultAnimation();
            Flush();
            EXPECT_EQ(Playing(*enemy), ready ? "IdleToAttackReady" : "Idle");
            // The non-attack idle must show "Idle" even when the attack is ready, unlike the
            // default animation, which picks its pose from the attack's state.
            enemy->PlayNonAttackIdleAnimation();
            Flush();
            EXPECT_EQ(Playing(*enemy), "Idle");
        }
        // The shown damage comes from the attack ability and is the same rule in both passes, so a
        // cooldown must not hide it. For the boss, it also equals the current damage times the
        // action's multiplier.
        EXPECT_FLOAT_EQ(caster->GetDisplayDamage(), caster->magicCasterAttackAbility->GetCurrentDamage());
        EXPECT_FLOAT_EQ(boss->GetDisplayDamage(), boss->actionAbility->GetCurrentDamage());
        EXPECT_FLOAT_EQ(boss->GetDisplayDamage(), boss->CurrentDamage() * boss->actionAbility->DamageMult);
        Remove(caster);
        Remove(boss);
    }
}

TEST_F(MagicCasterKinds, TheBossSkipsTheCommonEntranceAndTracksNoCooldown) {
    MagicCasterBossEnemyScript* boss = Boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->SkipEnterAnimation());
    EXPECT_TRUE(boss->IsBoss());
    EXPECT_EQ(boss->Width(), 2);
    EXPECT_NE(boss->moveAbility, nullptr);
    // The move ability is bound under None2, and the lookup must return the very object that the
    // typed member points to, not a second instance.
    EXPECT_EQ(boss->GetAbility(EnemyAbilityTrigger::None2), boss->moveAbility);
}

TEST_F(MagicCasterKinds, TheBossTeleportsInPlaceOfItsWalkAndLetsTheTurnGoOn) {
    MagicCasterBossEnemyScript* boss = Boss(0, 8);
    ASSERT_NE(boss, nullptr);
    const BoardPosition start = boss->BoardPosition();
    // The count is taken as a baseline because the enemy may already hold waits of its own. The
    // teleport must add exactly one and give it back; a wait that was never released would stall
    // the turn.
    const size_t heldBefore = boss->HeldWaitCount();
    boss->OnMove();
    EXPECT_TRUE(boss->IsMovementPhase);
    EXPECT_TRUE(boss->IsMoving);
    EXPECT_EQ(boss->HeldWaitCount(), heldBefore + 1) << "the battle waits for the teleport";
    Advance(3);
    EXPECT_FALSE(boss->IsMoving);
    EXPECT_EQ(boss->HeldWaitCount(), heldBefore);
    const BoardPosition landed = boss->BoardPosition();
    EXPECT_NE(landed, start);
    EXPECT_GE(landed.Row(), 4) << "the data set's band of rows";
    // The whole body has to fit below row 8, not just its own row. With a height of 2 the row can
    // be 4, 5 or 6, since 6 + 2 = 8.
    EXPECT_LE(landed.Row() + boss->Height(), 8);

    // Stunned, it stays where it is and holds nothing.
    Afflict<EffectType::Stun>(*boss);
    // The flag is cleared by hand so that a true value after OnMove could only come from that
    // call.
    boss->IsMoving = false;
    boss->OnMove();
    EXPECT_FALSE(boss->IsMoving);
    EXPECT_EQ(boss->HeldWaitCount(), heldBefore);
    // Time still passes before the position is compared, so a teleport that had started in spite
    // of the stun would show.
    Advance(1);
    EXPECT_EQ(boss->BoardPosition(), landed);
}

TEST_F(MagicCasterKinds, BelowItsThresholdTheBossEnragesOnceAndCastsEveryTurn) {
    MagicCasterBossEnemyScript* boss = Boss(2, 6);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->actionAbility && boss->damagedAbility);
    ASSERT_GT(boss->actionAbility->Cooldown, 0) << "the data set's cast cools down";
    int enrages = 0;
    // The subscription is kept in a local variable for the rest of the test, so the counter covers
    // every later turn and not just the one that enrages the boss.
    const engine::Subscription heard =
        boss->damagedAbility->OnAbilityActivated.Subscribe([&](EnemyAbility*) { ++enrages; });
    // The data set's threshold is 30 % of its health: at it nothing happens.
    boss->SetCurrentHP(boss->MaxHP() * 0.3f);
    // The comparison is strict: at 0.3 of the maximum health the boss stays calm, and at 0.29 the
    // next turn end enrages it.
    boss->OnTurnEnd();
    EXPECT_FALSE(boss->IsEnraged);
    boss->SetCurrentHP(boss->MaxHP() * 0.29f);
    boss->OnTurnEnd();
    EXPECT_TRUE(boss->IsEnraged);
    // Both values have to reach zero. A timer left running would delay the next cast, and a
    // cooldown left in place would bring the wait back after it.
    EXPECT_EQ(boss->actionAbility->Cooldown, 0);
    EXPECT_FLOAT_EQ(boss->actionAbility->CooldownTimer(), 0);
    Flush();
    EXPECT_EQ(Playing(*boss), "IdleToAttackReady") << "the enraged pose";
    // The health is still below the threshold during this second turn, so the count stays at 1
    // only if the ability remembers that it has fired.
    boss->OnTurnStart();
    boss->OnTurnEnd();
    EXPECT_EQ(enrages, 1) << "once";
    // The pose gives way to the closing chain, then the default pose (the entrance's chain
    // ends too).
    Advance(12);
    EXPECT_FALSE(Playing(*boss).empty());
    EXPECT_EQ(Playing(*boss).rfind("AttackReadyToIdle", 0), std::string::npos) << Playing(*boss);
}

// ---- the teleport effect ----------------------------------------------------------------------

TEST_F(MagicCasterKinds, TheTeleportEffectFitsItsEnemyFadesAndStopsOnceGone) {
    RegisterTeleportTemplates();
    // A new effect is instantiated under the battle's root object for each use. The result is null
    // if the template can't be made or lacks the script, so callers check it.
    auto effectAt = [&] {
        engine::GameObject* made = engine::Templates::Instantiate(std::string(EnemyTeleportAbility::PS_PATH),
                                                                  &controller->State().CoreGameGO->transform());
        EXPECT_NE(made, nullptr);
        return made ? made->GetComponent<EnemyTeleportationScript>() : nullptr;
    };
    MagicCasterBossEnemyScript* boss = Boss(2, 6);
    ASSERT_NE(boss, nullptr);
    struct Case {
        EnemyScript* enemy;
        engine::Vec3 scale;
    };
    // The scale follows the enemy's size: a boss of 2 by 2 cells gives (2, 2, 1). Without an enemy
    // the effect must still run, at scale 1.
    for (const Case& c : {Case{boss, {2, 2, 1}}, Case{nullptr, {1, 1, 1}}}) {
        SCOPED_TRACE(c.enemy ? "a 2 x 2 boss" : "no enemy");
        EnemyTeleportationScript* effect = effectAt();
        ASSERT_NE(effect, nullptr);
        int began = 0;
        // The optional separates a callback that never came from one that came with a wrong
        // position.
        std::optional<BoardPosition> finished;
        effect->BeginPS({0, 0, 0}, {2, 3, 0}, c.enemy, BoardPosition(StageScript::Of(controller), 4, 5),
                        [&](EnemyTeleportationScript*, engine::GameObject*, EnemyScript*) { ++began; },
                        [&](EnemyTeleportationScript*, engine::GameObject*, EnemyScript*, BoardPosition at) {
                            finished = at;
                        });
        EXPECT_EQ(effect->transform().LocalScale(), c.scale);
        Flush();
        const auto* sprite = effect->entity->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_LT(sprite->color.a, 1) << "it fades in";
        // The wait covers the fade in, the flight and a margin of 0.1 seconds, so both callbacks
        // are due by its end.
        Advance(EnemyTeleportationScript::FadeInTime + effect->travelTime + 0.1f);
        EXPECT_EQ(began, 1);
        ASSERT_TRUE(finished.has_value());
        EXPECT_EQ(*finished, BoardPosition(StageScript::Of(controller), 4, 5));
        Advance(EnemyTeleportationScript::FadeOutTime);
        EXPECT_NEAR(sprite->color.a, 0, 0.01f) << "faded out at the end";
        // The effect still exists after fading out, as its sprite has just been read, so the test
        // destroys it before the next case.
        engine::Destroy(&effect->gameObject());
        Flush();
    }

    // Gone before the trail flew: neither callback comes.
    EnemyTeleportationScript* effect = effectAt();
    ASSERT_NE(effect, nullptr);
    bool called = false;
    effect->BeginPS({0, 0, 0}, {2, 3, 0}, boss, BoardPosition(StageScript::Of(controller), 1, 1),
                    [&](EnemyTeleportationScript*, engine::GameObject*, EnemyScript*) { called = true; },
                    [&](EnemyTeleportationScript*, engine::GameObject*, EnemyScript*, BoardPosition) { called = true; });
    // The effect is destroyed in the same frame in which it began. The 2 seconds that follow give
    // a callback still pending the time to arrive, and neither the start nor the landing may be
    // reported for an effect that is gone.
    engine::Destroy(&effect->gameObject());
    Advance(2);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace enemytest
