// What the kinds add beyond their abilities: the rotating block's spin, the mesh blocks' tint,
// the stepped walk, the knight's charge, the pawn's status visuals, the tombstone at row 0, the
// crate's death flag and the absorber that refuses every effect.

#include <memory>

#include "engine/physics/Collider2D.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/presentation/views/EnemyMeshTemplates.h"
#include "src/battle/presentation/widgets/EnemyViewMotions.h"
#include "src/battle/abilities/MovementAbilities.h"
#include "src/battle/enemies/kinds/GroundEnemies.h"
#include "src/battle/enemies/kinds/MeleeEnemies.h"
#include "src/battle/enemies/kinds/MeshEnemies.h"
#include "src/battle/enemies/kinds/SupportEnemies.h"
#include "tests/src/battle/enemies/kinds/KindFixture.h"

namespace enemytest {
namespace {

using Behaviour = KindTest;

// Stun and root are applied together and lifted one at a time, because the spin must stay at zero
// until both are gone. The measured turn per frame goes rotationSpeed, 0, 0, rotationSpeed, so a
// block that resumed as soon as the stun ended would fail at the third reading.
TEST_F(Behaviour, ARotatingBlockStopsSpinningWhileStunnedOrRooted) {
    auto* block = dynamic_cast<RotatingShapedEnemyScript*>(Create("CrystalStar", 3, 5));
    ASSERT_NE(block, nullptr);
    // The rotation is read from the object that carries the collider, which may be a child of the
    // block, so the test measures the part that balls can hit.
    auto* collider = block->gameObject().GetComponentInChildren<engine::Collider2D>(true);
    ASSERT_NE(collider, nullptr);
    engine::Transform& spun = collider->gameObject().transform();
    // Taking the difference over one Flush makes the reading independent of the angle the block
    // starts at. The expected value is rotationSpeed itself, so the constant acts as the turn made
    // in one such frame.
    auto turnsOverAFrame = [&] {
        const float before = spun.LocalRotation();
        Flush();
        return spun.LocalRotation() - before;
    };
    EXPECT_FLOAT_EQ(turnsOverAFrame(), RotatingShapedEnemyScript::rotationSpeed);

    // Both pointers are kept because each effect is removed by its own pointer below, and neither
    // is used again after its removal.
    Effect* stun = Afflict<EffectType::Stun>(*block);
    Effect* root = Afflict<EffectType::Root>(*block);
    EXPECT_FLOAT_EQ(turnsOverAFrame(), 0);
    block->RemoveEffect(stun, false);
    EXPECT_FLOAT_EQ(turnsOverAFrame(), 0) << "still rooted";
    block->RemoveEffect(root, false);
    EXPECT_FLOAT_EQ(turnsOverAFrame(), RotatingShapedEnemyScript::rotationSpeed);
}

// The same stop and restart is checked on a second transform, the one the view's spin component
// turns. Collider and mesh are turned separately, so one could keep its pace while the other
// drifts, and a player would then aim at a shape that is not where it is drawn.
TEST_F(Behaviour, ARotatingBlocksMeshSpinsWithItsColliderAndStopsWithIt) {
    // The templates are registered before Create so that the block's view can be built from them;
    // the asserts on the spin component below depend on this order.
    RegisterEnemyMeshTemplates();
    auto* block = dynamic_cast<RotatingShapedEnemyScript*>(Create("CrystalStar", 3, 5));
    ASSERT_NE(block, nullptr);
    ASSERT_NE(block->rotationScript.Get(), nullptr) << "the spin component under the view";
    engine::Transform& spun = block->rotationScript->rotationTransform->transform();
    auto turnsOverAFrame = [&] {
        const float before = spun.LocalRotation();
        Flush();
        return spun.LocalRotation() - before;
    };
    EXPECT_FLOAT_EQ(turnsOverAFrame(), RotatingShapedEnemyScript::rotationSpeed) << "the block's speed, not 1";
    Effect* stun = Afflict<EffectType::Stun>(*block);
    EXPECT_FLOAT_EQ(turnsOverAFrame(), 0);
    block->RemoveEffect(stun, false);
    EXPECT_FLOAT_EQ(turnsOverAFrame(), RotatingShapedEnemyScript::rotationSpeed);
}

TEST_F(Behaviour, AMeshBlocksColourFadesReachItsMesh) {
    RegisterEnemyMeshTemplates();
    // Neither block is removed inside the loop, so the two cases use columns far enough apart to
    // stand on the board together.
    const struct {
        const char* kind;
        int column;
    } cases[] = {{"CrystalCube", 1}, {"CrystalStar", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto* block = dynamic_cast<MeshEnemyScript*>(Create(c.kind, c.column, 6));
        ASSERT_NE(block, nullptr);
        ASSERT_NE(block->toonMesh.Get(), nullptr) << "the mesh template's toon colour";
        ASSERT_EQ(block->meshRender.Get(), block->toonMesh->meshRenderer.Get())
            << "the renderer the toon colour tints, not the animation's own";
        block->FadeToColor(engine::Color::White(), 0.1f, 0, true);
        Flush();
        // The fade has run for one Flush only, so the test asks whether the additive colour has
        // been set at all and does not compare its value.
        engine::MaterialPropertyBlock tint;
        block->meshRender->GetPropertyBlock(tint);
        EXPECT_TRUE(tint.GetColor(engine::MeshRenderer::kAdditiveColor).has_value()) << "the fade reaches the mesh";
    }
}

// WillAttack and the visible pulse are checked against the same expected flag, so neither can
// change without the other. A pulse on a block that won't attack would mislead the player as much
// as a missing one.
TEST_F(Behaviour, ARotatingBlockPulsesExactlyWhileItWillAttack) {
    const struct {
        int row;
        bool pulses;
    } cases[] = {{0, true}, {5, false}};
    // A starting cooldown of 0 makes the attack ready in both cases, which leaves the row as the
    // only difference: row 0 attacks, row 5 does not.
    const engine::Dictionary ready{
        {"AbilitiesOverride", engine::Dictionary{{"EnemyDestructAttackAbility", engine::Dictionary{{"InitialCooldown", 0}}}}}};
    int column = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        auto* block = dynamic_cast<RotatingShapedEnemyScript*>(Create("CrystalStar", column, c.row, 2, &ready));
        column += 3;
        ASSERT_NE(block, nullptr);
        ASSERT_NE(block->readyToAttackScale.Get(), nullptr);
        ASSERT_EQ(block->WillAttack(), c.pulses);
        engine::Transform& view = block->readyToAttackScale->gameObject().transform();
        // The resting scale is read before the default animation starts, since a pulse already
        // under way would give a wrong baseline.
        const engine::Vec3 rest = view.LocalScale();
        block->PlayDefaultAnimation();
        bool changed = false;
        // A pulse can pass through its resting size, so a single sample could miss it. The flag
        // stays set once any of the 20 frames shows another x scale, and the still block must
        // match the baseline in all of them.
        for (int frame = 0; frame < 20; ++frame) {
            Flush();
            changed = changed || view.LocalScale().x != rest.x;
        }
        EXPECT_EQ(changed, c.pulses);
        // The block leaves the board before the next case creates its own.
        Remove(block);
    }
}

// Three steps of one walk are played by hand, with index 0, 1 and 2 out of 3. The counter shows
// when each step hands over to the next: a callback that came too early would let steps overlap,
// and one that never came would leave the walk hanging.
TEST_F(Behaviour, ASteppedWalkGoesOnAfterItsFirstStepAndRearmsAfterItsLast) {
    auto* swordsman = dynamic_cast<SwordsmanEnemyScript*>(Create("Swordsman", 3, 6));
    ASSERT_NE(swordsman, nullptr);
    const engine::Vec3 a{0, 0, 0}, b{1, 0, 0}, c{2, 0, 0}, d{3, 0, 0};
    int done = 0;
    swordsman->PlayPathingAnimation(a, b, 0, 3, 0.2f, [&] { ++done; });
    // The flag is cleared by the first step, which is how the later steps know that the walk has
    // already begun.
    EXPECT_FALSE(swordsman->walk.firstCall);
    Advance(1);
    EXPECT_EQ(done, 1) << "the next step starts once \"WalkStart\" has played";
    swordsman->PlayPathingAnimation(b, c, 1, 3, 0.2f, [&] { ++done; });
    // The count is read right after the call and is still 1, so the callback must not run inside
    // PlayPathingAnimation. The 0.3 seconds that follow outlast the 0.2 second slide and bring it
    // to 2.
    EXPECT_EQ(done, 1) << "a middle step reports on arrival";
    Advance(0.3f);
    EXPECT_EQ(done, 2);
    swordsman->PlayPathingAnimation(c, d, 2, 3, 0.2f, [&] { ++done; });
    // The flag is set again during the call for the last step, before its animation has finished,
    // so the next walk opens with its start animation.
    EXPECT_TRUE(swordsman->walk.firstCall) << "the last step arms the next walk";
    Advance(2);
    EXPECT_EQ(done, 3) << "after the slide and \"WalkEnd\"";
    EXPECT_FLOAT_EQ(swordsman->transform().Position().x, d.x);
}

TEST_F(Behaviour, AKnightThatCanChargeNeverTakesAnOrdinaryStep) {
    // The charge has no starting cooldown and is allowed on spawn, so it is available on the very
    // first move.
    engine::Dictionary ready{{"AbilitiesOverride",
                              engine::Dictionary{{"ChargeMovementAbility",
                                                  engine::Dictionary{{"InitialCooldown", 0}, {"ChargeOnSpawn", true}}}}}};
    auto* knight = dynamic_cast<KnightEnemyScript*>(Create("Knight", 3, 8, 2, &ready));
    ASSERT_NE(knight, nullptr);
    ASSERT_NE(knight->chargeMovementAbility, nullptr);
    // Moving down the board lowers the row: 8 - 3 = 5 for the charge, then 5 - 1 = 4 for the
    // ordinary step checked at the end.
    EXPECT_EQ(knight->GetNextMovePosition(), BoardPosition(StageScript::Of(controller), 3, 5)) << "the design's charge of 3 rows";
    knight->OnMove();
    // The board position has already changed when OnMove returns, before any time passes. The
    // Advance after it gives the movement time to play out before the next target is asked for.
    EXPECT_EQ(knight->BoardPosition(), BoardPosition(StageScript::Of(controller), 3, 5));
    Advance(2);
    EXPECT_EQ(knight->GetNextMovePosition(), BoardPosition(StageScript::Of(controller), 3, 4)) << "charge spent: one ordinary step";
}

TEST_F(Behaviour, PawnStatusVisualsFollowTheCollider) {
    // This adds a pawn design with the second triangle collider for the test. It has to be parsed
    // before the loop, which creates the pawn by this id.
    ASSERT_TRUE(EnemyModel::instance()->ParseEnemies(
        R"({"TestPawnBottom": {"BaseType": "Pawn", "Collider": "TriangleCollider2", "Tags": ["Pawn"]}})"));
    struct Case {
        std::string id;
        std::string stun, root;
    };
    const std::string folder = "Prefabs/CoreGame/EnemyStatusEffects/";
    // The lower triangle has a stun look of its own but shares the square's root look, so the two
    // effects can't be mapped from the collider by one common rule.
    const Case cases[] = {{"PawnWoodTriangle", "StunTriangleTop", "RootTriangleTop"},
                          {"TestPawnBottom", "StunTriangleBottom", "RootSquare"},
                          {"PawnWoodSquare", "StunSquare", "RootSquare"}};
    int column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EnemyScript* pawn = Create(c.id, column++, 4);
        ASSERT_NE(pawn, nullptr);
        EXPECT_EQ(pawn->GetStatusEffectPrefab(EffectType::Stun), folder + c.stun);
        EXPECT_EQ(pawn->GetStatusEffectPrefab(EffectType::Root), folder + c.root);
        // Silence and the living bomb use one prefab for every collider shape, so these two
        // expectations don't vary with the case.
        EXPECT_EQ(pawn->GetStatusEffectPrefab(EffectType::Silence), folder + "Silence");
        EXPECT_EQ(pawn->GetStatusEffectPrefab(EffectType::LivingBomb), folder + "EnemyLivingBomb");
    }
}

TEST_F(Behaviour, ATombstoneLeavesAtRowZeroOnly) {
    EnemyScript* high = Create("Tombstone", 2, 3);
    // The low tombstone may be destroyed while time advances, so it is held by a handle that can
    // be asked afterwards. The high one is expected to survive and a plain pointer is enough.
    engine::Handle<EnemyScript> low(Create("Tombstone", 4, 0));
    ASSERT_NE(high, nullptr);
    ASSERT_TRUE(low);
    EXPECT_EQ(ZVTool::GetValueOrEmpty<std::string>("SkinOverride", &high->Parameters()), "Dummy");
    high->OnAction();
    high->OnMove();
    EXPECT_FALSE(high->IsDead);
    low->OnAction();
    Advance(2);
    // Both outcomes count as leaving: the object is already gone, or it still exists and is marked
    // dead. The handle is tested first so that a destroyed enemy is not dereferenced.
    EXPECT_TRUE(!low.Get() || low->IsDead);
}

TEST_F(Behaviour, ACrateIsReadyToActOnItsDeathOnceMade) {
    auto* crate = dynamic_cast<CrateEnemyScript*>(Create("CrateHeal", 2, 3));
    ASSERT_NE(crate, nullptr);
    // The flag is read without running a turn, so it has to be set while the crate is being made.
    // The kind binds CrateDeathAbility to OnDeath.
    EXPECT_TRUE(crate->ActivateOnDeath);
}

TEST_F(Behaviour, AnAbsorberRefusesEveryEffect) {
    EnemyScript* absorber = Create("Absorber", 2, 4);
    ASSERT_NE(absorber, nullptr);
    EXPECT_EQ(Afflict<EffectType::Stun>(*absorber), nullptr);
    EXPECT_EQ(Afflict<EffectType::Poison>(*absorber), nullptr);
    // An object destroyed during a frame goes away at its end, so a refused effect can remain
    // attached until this Flush. Looking for components earlier could still find it.
    Flush();
    EXPECT_FALSE(absorber->StatusEffects().IsStunned());
    EXPECT_TRUE(absorber->gameObject().GetComponents<Effect>().empty()) << "the refused effects are gone";
}

TEST_F(Behaviour, AFrontBlockerWalkerShowsNoDamage) {
    EnemyScript* walker = Create("FrontBlockerWalker", 2, 4);
    ASSERT_NE(walker, nullptr);
    // The real damage is checked to be above zero first; otherwise a shown value of 0 would prove
    // nothing. The kind binds no attack ability, only its armour and its path.
    EXPECT_GT(walker->CurrentDamage(), 0);
    EXPECT_EQ(walker->GetDisplayDamage(), 0);
}

}  // namespace
}  // namespace enemytest

namespace enemytest {
namespace {

/// The animation the enemy's view plays now; empty without one.
std::string Playing(const EnemyScript& enemy) {
    // A missing sprite and a sprite with no current animation both give an empty string, so a
    // comparison fails with a readable message instead of a crash.
    const MovraSprite* sprite = enemy.GetSprite();
    return sprite ? sprite->CurrentAnimationName().value_or("") : "";
}

TEST_F(Behaviour, DefaultPosesShowWhatTheKindIsAboutToDo) {
    struct Case {
        std::string id;
        std::string attackClass;
        int row;
        bool ready;
        std::string pose;
    };
    // Row, cooldown and reach decide the pose together. An archer in row 2 shows its attack pose
    // when ready, and in row 3 with a cooldown it idles. In row 0 the archer and the skeleton show
    // the destruct pose even while cooling down, whereas a ready swordsman in row 4 still idles.
    const Case cases[] = {
        {"Archer", "ArcherAttackAbility", 2, true, "IdleToAttackReady"},
        {"Archer", "ArcherAttackAbility", 3, false, "Idle"},
        {"Archer", "ArcherAttackAbility", 0, false, "IdleToDestructReady"},
        {"Swordsman", "MeleeAttackAbility", 0, true, "IdleToAttackReady"},
        {"Swordsman", "MeleeAttackAbility", 4, true, "Idle"},  // outside its reach
        {"PawnWoodSquare", "PawnDestructAttackAbility", 0, true, "IdleToDestructReady"},
        {"PawnWoodSquare", "PawnDestructAttackAbility", 5, true, "Idle"},
        {"Skeleton", "EnemyDestructAttackAbility", 0, false, "IdleToDestructReady"},
        {"HealingAura", "EnemyDestructAttackAbility", 0, true, "IdleToDestructReady"},
    };
    int column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + " in row " + std::to_string(c.row));
        // The override is keyed by the case's own attack class, so only that ability's timer is
        // set: 0 for ready, 5 for cooling down.
        engine::Dictionary timing{
            {"AbilitiesOverride",
             engine::Dictionary{{c.attackClass, engine::Dictionary{{"InitialCooldown", c.ready ? 0 : 5}}}}}};
        // The remainder keeps the column within 0 to 6. The eighth case wraps back to column 0,
        // which is free because each enemy is removed at the end of its pass.
        EnemyScript* enemy = Create(c.id, column++ % 7, c.row, 2, &timing);
        ASSERT_NE(enemy, nullptr);
        ASSERT_NE(enemy->GetSprite(), nullptr);
        enemy->PlayDefaultAnimation();
        Flush();
        EXPECT_EQ(Playing(*enemy), c.pose);
        Remove(enemy);
    }
}

TEST_F(Behaviour, APikemanWithItsSpikeBallOutOnlyFlashesWhenHit) {
    auto* pikeman = dynamic_cast<PikemanEnemyScript*>(Create("Pikeman", 2, 4));
    ASSERT_NE(pikeman, nullptr);
    pikeman->PlayDefaultAnimation();
    Flush();
    // The flag is set by hand, so the test needs no real attack and no target for one.
    pikeman->IsAttacking = true;
    pikeman->PlayEnemyHitAnimation();
    Flush();
    // Searching backwards from position 0 is a prefix test: it gives 0 for a name that begins with
    // "Damage" and npos for any other.
    EXPECT_EQ(Playing(*pikeman).rfind("Damage", 0), std::string::npos) << Playing(*pikeman);
    // The same call is repeated with the flag cleared and must now play a damage animation. This
    // shows that the first result came from the flag and not from a missing animation.
    pikeman->IsAttacking = false;
    pikeman->PlayEnemyHitAnimation();
    Flush();
    EXPECT_EQ(Playing(*pikeman).rfind("Damage", 0), 0u) << Playing(*pikeman);
}

}  // namespace
}  // namespace enemytest
