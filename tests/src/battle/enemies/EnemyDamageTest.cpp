/*
 * Follows damage to an enemy from the hit to its removal from the board. Plain hits go through the
 * Hit helper into Damage, where immunity, listeners and damage-taken bonuses shape the amount
 * before the HP changes. Ball hits go through Contact, which adds the contact abilities and the
 * critical roll. The death tests then step the engine, because a killed enemy stays until its
 * OnDeath ability and its death animation are over. Most expected values start from the 30 HP of a
 * Grunt.
 */
#include "tests/src/battle/enemies/EnemyFixture.h"

#include "src/battle/enemies/EnemySource.h"
#include "src/battle/skills/passive/CoreGameSource.h"

namespace enemytest {
namespace {

using DamageTest = EnemyTest;

// The defaults describe a hit without a source that respects immunity tags; a test names only what
// it changes.
TargetHitInfo Hit(EnemyScript& enemy, float damage, const EnemyScript::SourcePtr& source = nullptr,
                  bool ignoreImmuneTags = false) {
    return enemy.Damage({.amount = damage, .source = source, .ignoreImmuneTags = ignoreImmuneTags});
}

TEST_F(DamageTest, DamageKeepsItsFractionExceptWithinFloatNoiseOfAWholeNumber) {
    struct Case {
        float damage, hpAfter;
    };
    // A hit within float noise of 10 takes 10, while 9.5 and 0.25 keep their fractions. The
    // negative amount counts as a hit but neither hurts nor heals, so the HP stays at 30.
    for (const Case& c : {Case{10 - 1e-6f, 20}, Case{9.5f, 20.5f}, Case{-4, 30}, Case{0.25f, 29.75f}}) {
        EnemyScript* enemy = Create("Grunt", int(&c - &c), 1);  // 30 HP
        const TargetHitInfo hit = Hit(*enemy, c.damage);
        EXPECT_FLOAT_EQ(enemy->CurrentHP(), c.hpAfter) << c.damage;
        EXPECT_TRUE(hit.DidHit());
        // The column expression comes out as 0 each time, so all cases use the same cell. The
        // enemy is destroyed and the engine stepped to clear it for the next one.
        engine::Destroy(&enemy->gameObject());
        engine.Step();
    }
}

TEST_F(DamageTest, DamageTakenBonusesScaleTheHit) {
    EnemyScript* enemy = Create("Grunt", 1, 1);
    enemy->AddBonus(BonusType::DamageTakenMult, 2);
    enemy->AddBonus(BonusType::DamageTakenMultAdd, 0.5f);
    // The additive bonus raises the base of 1 to 1.5 and the multiplier doubles that to 3, so 4
    // becomes 12 and 18 HP are left.
    EXPECT_FLOAT_EQ(Hit(*enemy, 4).DamageDealt(), 12);
    EXPECT_FLOAT_EQ(enemy->CurrentHP(), 18);
    // The lethal check applies the same bonuses: 6 x 3 is exactly the 18 HP left and kills, while
    // 5.9 x 3 is 17.7 and does not.
    EXPECT_TRUE(enemy->IsLethalDamage(6));
    EXPECT_FALSE(enemy->IsLethalDamage(5.9f));
}

TEST_F(DamageTest, ListenersShapeTheHitBeforeHpChanges) {
    EnemyScript* enemy = Create("Grunt", 1, 1);
    std::vector<std::string> order;
    auto bus = controller->Events().OnPreHitEnemy.Subscribe([&](EnemyScript*, TargetHitInfo&) { order.push_back("bus"); });
    auto pre = enemy->EnemyPreHitDelegate.Subscribe(
        [&](EnemyScript*, TargetHitInfo&, const EnemyScript::SourcePtr&) { order.push_back("pre"); });
    auto modify = enemy->ModifyDamageTakenDelegate.Subscribe(
        [&](EnemyScript*, TargetHitInfo& hit, const EnemyScript::SourcePtr&) {
            order.push_back("modify");
            // The hit info is passed by reference, so the last listener's change is what reaches
            // the HP. With nothing dealt, EnemyDamagedDelegate stays silent.
            hit.SetDamageDealt(0);
        });
    int damaged = 0;
    auto after = enemy->EnemyDamagedDelegate.Subscribe(
        [&](EnemyScript*, const EnemyScript::SourcePtr&, float, float, float) { ++damaged; });
    const TargetHitInfo hit = Hit(*enemy, 7);
    EXPECT_EQ(order, (std::vector<std::string>{"bus", "pre", "modify"}));
    EXPECT_TRUE(hit.DidHit()) << "a hit turned to nothing still hit";
    EXPECT_FLOAT_EQ(enemy->CurrentHP(), 30);
    EXPECT_EQ(damaged, 0);
}

TEST_F(DamageTest, ALethalHitKillsOnceAndTheEnemyLeavesAtTheFramesEnd) {
    EnemyScript* enemy = Create("Grunt", 2, 2);
    enemy->SetCurrentHP(10);
    std::vector<std::string> events;
    auto killed = controller->Events().OnEnemyKilled.Subscribe(
        [&](EnemyScript*, const EnemyScript::SourcePtr&) { events.push_back("killed"); });
    // A missing source would be recorded as "?", so the expected "destroyed" also proves that the
    // killer's source reaches this later event.
    auto destroyed = controller->Events().OnEnemyDestroyed.Subscribe(
        [&](EnemyScript*, const EnemyScript::SourcePtr& source) { events.push_back(source ? "destroyed" : "?"); });
    auto post = enemy->PostDeathDelegate.Subscribe([&] { events.push_back("postDeath"); });
    std::vector<float> report;
    auto damaged = enemy->EnemyDamagedDelegate.Subscribe(
        [&](EnemyScript*, const EnemyScript::SourcePtr&, float current, float previous, float damage) {
            report = {current, previous, damage};
        });
    const auto source = std::make_shared<CoreGameSource>();
    EXPECT_TRUE(Hit(*enemy, 25, source).DidHit());
    EXPECT_FALSE(Hit(*enemy, 25, source).DidHit()) << "a dying enemy absorbs the second hit";
    // The HP stops at 0 but the reported damage is the full 25, not the 10 HP that were left.
    EXPECT_EQ(report, (std::vector<float>{0, 10, 25}));
    EXPECT_TRUE(enemy->IsDead);
    EXPECT_EQ(enemy->destroySource, source);
    EXPECT_FALSE(enemy->Collider()->Enabled()) << "balls pass the dying enemy";
    engine.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"killed"})) << "the death animation plays";
    // One step is not enough for the removal: the enemy goes once its death animation has run,
    // with PostDeathDelegate ahead of the destroyed event. After that neither the enemy list nor
    // the cell may still hold it.
    Advance(enemy->GetAnimationTime("Death", 1));
    EXPECT_EQ(events, (std::vector<std::string>{"killed", "postDeath", "destroyed"}));
    EXPECT_TRUE(controller->AllEnemies().empty());
    EXPECT_EQ(stage->GetCell(2, 2)->Enemy(), nullptr);
}

TEST_F(DamageTest, ImmunityAndKillOrDestroyFollowTheTags) {
    EnemyScript* immune = Create("Grunt", 1, 1);
    immune->AddTag("ImmuneAll", nullptr);
    EXPECT_FALSE(Hit(*immune, 5).DidHit());
    EXPECT_FLOAT_EQ(Hit(*immune, 5).DamageDealt(), 0);
    // Of the three hits only this one ignores the immunity, so 5 of the 30 HP are lost in total.
    EXPECT_TRUE(Hit(*immune, 5, nullptr, true).DidHit());
    EXPECT_FLOAT_EQ(immune->CurrentHP(), 25);

    EnemyScript* chief = Create("Chief", 3, 3);
    // With false as the second argument the kill is refused and the return value says so; with
    // true the same enemy dies.
    EXPECT_FALSE(chief->KillOrDestroy(nullptr, false));
    EXPECT_FALSE(chief->IsDead);
    EXPECT_TRUE(chief->KillOrDestroy(nullptr, true));
    EXPECT_TRUE(chief->IsDead);
}

TEST_F(DamageTest, HealingIsClampedAndRefusedWhilePoisoned) {
    EnemyScript* enemy = Create("Grunt", 1, 1);
    enemy->SetCurrentHP(10);
    // Heal returns the resulting HP and not the amount healed: 15 first, then the maximum of 30
    // instead of 115. In the poisoned case the returned 10 therefore means that nothing changed.
    EXPECT_FLOAT_EQ(enemy->Heal(5, nullptr), 15);
    EXPECT_FLOAT_EQ(enemy->Heal(100, nullptr), 30);
    enemy->SetCurrentHP(10);
    Afflict<EffectType::Poison>(*enemy);
    EXPECT_FALSE(enemy->CanHeal());
    EXPECT_FLOAT_EQ(enemy->Heal(5, nullptr), 10);
}

// ---- ball contact ---------------------------------------------------------------------------

/// One contact as the ball runs it: pre-hit, the battle's contact event, the hit.
BallHitInfo& Contact(EnemyScript& enemy, BallHitInfo& hitInfo) {
    // The same info passes through all three steps by reference, so what the pre-hit step changes,
    // such as a halved damage, is what the hit applies. Swapping the steps would let the hit land
    // before the pre-hit abilities have acted.
    enemy.ProcessPreCollision(hitInfo);
    CoreGameController::FireEvent(CoreGameController::instance()->Events().OnBallCollidedEnemy, hitInfo);
    return enemy.ProcessCollision(hitInfo);
}

TEST_F(DamageTest, BallContactsRunTheContactAbilitiesAndApplyTheDamage) {
    auto [enemy, preHit, onHit] =
        CreateWith<TestHalvingPreHit, TestCountingOnHit>(EnemyAbilityTrigger::OnPreHit, EnemyAbilityTrigger::OnHit);
    Afflict<EffectType::Stun>(*enemy);  // contact abilities ignore the trigger rules
    int collided = 0;
    auto sub = enemy->BallCollidedDelegate.Subscribe([&](BallHitInfo&) { ++collided; });
    BallScript* ball = Ball(8);
    BallHitInfo hitInfo(ball, {}, enemy);
    // The side decides which way the view is bumped. The bump shows only after an engine step,
    // which is why the position is checked last.
    hitInfo.Side = Side::Bottom;
    Contact(*enemy, hitInfo);
    EXPECT_EQ(preHit->calls, 1);
    EXPECT_EQ(onHit->calls, 1);
    EXPECT_EQ(collided, 1);
    EXPECT_FLOAT_EQ(enemy->CurrentHP(), 26) << "8 halved by the pre-hit ability";
    engine.Step();
    EXPECT_GT(enemy->view->transform().LocalPosition().y, enemy->enemyViewLocalPosition.y)
        << "a hit from below bumps the view up";
}

TEST_F(DamageTest, AZeroDamageBallIsBlockedWithoutACriticalRoll) {
    TestCountingOnHit* onHit = nullptr;
    EnemyScript* enemy = CreateBound(
        [&](TestKindEnemyScript& kind) { onHit = kind.CreateAbility<TestCountingOnHit>(EnemyAbilityTrigger::OnHit); });
    // A critical chance of 1 would make any roll succeed, so a CritCount of 0 shows that no roll
    // was made. The OnHit ability still runs for the blocked ball.
    BallScript* ball = Ball(0, 1, 3);
    BallHitInfo hitInfo(ball, {}, enemy);
    Contact(*enemy, hitInfo);
    EXPECT_EQ(ball->CritCount, 0);
    EXPECT_EQ(onHit->calls, 1);
    EXPECT_FLOAT_EQ(enemy->CurrentHP(), 30);
}

TEST_F(DamageTest, ACriticalHitMultipliesTheDamageBeforeTheDamageTakenBonuses) {
    EnemyScript* enemy = Create("Grunt", 1, 1);
    enemy->AddBonus(BonusType::DamageTakenMult, 0.5f);
    std::vector<float> crits;
    auto bus = controller->Events().OnBallCrit.Subscribe([&](BallScript*, EnemyScript*, float damage) { crits.push_back(damage); });
    auto own = enemy->EnemyCriticalDelegate.Subscribe([&](float damage) { crits.push_back(damage); });
    bool sourceIsCrit = false;
    auto damaged = enemy->EnemyDamagedDelegate.Subscribe(
        [&](EnemyScript*, const EnemyScript::SourcePtr& source, float, float, float) {
            auto* ballSource = dynamic_cast<const BallSource*>(source.get());
            sourceIsCrit = ballSource && ballSource->IsCrit;
        });
    BallScript* ball = Ball(4, 1, 2.5f);
    BallHitInfo hitInfo(ball, {}, enemy);
    Contact(*enemy, hitInfo);
    // Both listeners get 4 x 2.5 = 10, the damage before the enemy's own bonus. The 0.5 bonus then
    // halves it to 5, leaving 25 HP.
    EXPECT_EQ(crits, (std::vector<float>{10, 10}));
    EXPECT_EQ(ball->CritCount, 1);
    EXPECT_FLOAT_EQ(enemy->CurrentHP(), 25);
    EXPECT_TRUE(sourceIsCrit);

    // The second ball has a critical chance of 0, so its 4 is just halved to 2 and the HP goes
    // from 25 to 23.
    BallScript* plain = Ball(4, 0, 2.5f);
    BallHitInfo plainHit(plain, {}, enemy);
    Contact(*enemy, plainHit);
    EXPECT_EQ(plain->CritCount, 0);
    EXPECT_FLOAT_EQ(enemy->CurrentHP(), 23);
}

TEST_F(DamageTest, DeadAndBallImmuneEnemiesTakeNoBallDamage) {
    TestCountingOnHit* onHit = nullptr;
    EnemyScript* immune = CreateBound(
        [&](TestKindEnemyScript& kind) { onHit = kind.CreateAbility<TestCountingOnHit>(EnemyAbilityTrigger::OnHit); });
    immune->AddTag("ImmuneBalls", nullptr);
    int collided = 0;
    auto sub = immune->BallCollidedDelegate.Subscribe([&](BallHitInfo&) { ++collided; });
    BallHitInfo immuneHit(Ball(5), {}, immune);
    Contact(*immune, immuneHit);
    // Immunity to balls does not hide the contact: the collision delegate fires, while the OnHit
    // ability and the damage are left out.
    EXPECT_EQ(collided, 1);
    EXPECT_EQ(onHit->calls, 0);
    EXPECT_FLOAT_EQ(immune->CurrentHP(), 30);

    EnemyScript* dead = Create("Grunt", 5, 5);
    dead->Kill(nullptr);
    BallHitInfo deadHit(Ball(5), {}, dead);
    Contact(*dead, deadHit);
    // A dead enemy cancels the hit through the info itself, by setting its multiplier to 0.
    EXPECT_FLOAT_EQ(deadHit.DamageMult, 0);
}

// ---- death ----------------------------------------------------------------------------------

TEST_F(DamageTest, TheDeathWaitsForItsOnDeathAbilityThenRunsThePostDeathOne) {
    auto [enemy, onDeath, postDeath] =
        CreateWith<TestLateAbility, TestCountingAbility>(EnemyAbilityTrigger::OnDeath, EnemyAbilityTrigger::OnPostDeath);
    // Makes the post-death ability ready, so that a count of 0 further down means it is not its
    // turn yet and not that it is cooling down.
    postDeath->ZeroOutCooldown(0);
    // The handle turns false once the enemy is destroyed, which a raw pointer could not show.
    auto handle = engine::Handle<EnemyScript>(enemy);
    Afflict<EffectType::Stun>(*enemy);  // death abilities run while stunned
    enemy->Kill(nullptr);
    EXPECT_EQ(onDeath->activations, 1);
    engine.Step();
    ASSERT_TRUE(handle) << "still waiting for its OnDeath ability";
    EXPECT_EQ(postDeath->activations, 0);
    int postDeathActivations = 0;  // read while the enemy still exists
    // The count is copied while the enemy is being removed, since its ability goes with it and
    // cannot be read afterwards. The init-capture holds a copy of the ability pointer, as a
    // structured binding could not be captured directly before C++20.
    auto post = enemy->PostDeathDelegate.Subscribe(
        [&, postDeath = postDeath] { postDeathActivations = postDeath->activations; });
    onDeath->Complete();
    EXPECT_EQ(postDeath->activations, 0) << "the death animation plays first";
    Advance(enemy->GetAnimationTime("Death", 1));
    EXPECT_EQ(postDeathActivations, 1);
    EXPECT_FALSE(handle);
}

TEST_F(DamageTest, ADeathRemovesTheEffectsTheEnemyCreatedElsewhere) {
    EnemyScript* caster = Create("Grunt", 1, 1);
    EnemyScript* victim = Create("Grunt", 2, 1);
    const auto source = std::make_shared<EnemySource>(caster);
    // The two effects share target, source and duration and differ in type and in
    // removeOnSourceKilled. That flag is what ties the first one to the caster's life.
    Effect* lasting = Effect::CreateEffect<TestStatusEffect<EffectType::Root>>(
        {.target = victim, .source = source, .duration = 3, .removeOnSourceKilled = true});
    Effect* kept =
        Effect::CreateEffect<TestStatusEffect<EffectType::Stun>>({.target = victim, .source = source, .duration = 3});
    ASSERT_NE(lasting, nullptr);
    caster->Kill(nullptr);
    EXPECT_FALSE(victim->AttachedEffects().ContainsEffect(EffectType::Root));
    EXPECT_TRUE(victim->AttachedEffects().ContainsEffect(EffectType::Stun)) << "not tied to its source";
    // Compares the whole list, so it also fails if the removal left something else behind or took
    // the kept effect and replaced it.
    EXPECT_EQ(victim->AttachedEffects().GetAllEffects(), std::vector<Effect*>{kept});
}

}  // namespace
}  // namespace enemytest
