// The answers to a ball's hit: the absorber swallows the ball, the clumsy swordfighter drops
// its sword toward the struck side, and the counter-strike hits the hero whose ball it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/abilities/OnHitAbilities.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/widgets/BlobAnimationScript.h"
#include "src/model/HeroModel.h"
#include "tests/src/battle/abilities/moves/MovementAbilityFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace moveabilitytest {
namespace {

/// A swordfighter that records where it was told to drop its sword.
class TestSwordfighterEnemyScript : public EnemyScript, public ClumsySwordfighter {
public:
    // RegisterClass enters the class by this name, and a design reaches it through a BaseType
    // without the "EnemyScript" ending, here "TestSwordfighter".
    static constexpr std::string_view ClassName = "TestSwordfighterEnemyScript";
    // Constant answers here and in the next method keep one hit from changing what the following
    // one meets, so a single enemy can serve all the cases.
    bool HasSword() const override { return true; }
    bool PickedUpSwordThisTurn() const override { return false; }
    void InterruptSwordfighter(Side hitSide) override { drops.push_back(hitSide); }
    std::vector<Side> drops;

protected:
    // Bound to OnHit, so ProcessCollision reaches the ability the way a real contact would.
    void CreateAllAbilities() override { CreateAbility<ClumsySwordfighterHitAbility>(EnemyAbilityTrigger::OnHit); }
};

class OnHitTest : public AbilityTest {
protected:
    OnHitTest() {
        // The hero tables live in the hero tests' fixture; the model reads them when made.
        engine::Resources::SetRoot(std::filesystem::path(TEST_FIXTURE_DIR) / "HeroesFixture");
        // The first call creates the model, which reads its tables from the root set at that
        // moment. The root must point to the hero data before this line and may go back to the
        // enemy data after it.
        HeroModel::instance();
        engine::Resources::SetRoot(std::filesystem::path(TEST_FIXTURE_DIR) / "EnemiesFixture");
        RegisterHeroTemplates();
        EnemyScript::RegisterClass<TestSwordfighterEnemyScript>();
    }
    /// HeroA at 100 of 100 HP, with no armour or evasion.
    HeroScript* Hero() {
        const HeroBaseInfo& info = *HeroModel::instance()->GetHeroBaseInfo("HeroA");
        auto record = std::make_shared<HeroData>("HeroA", "", 1, 0, 0, 0, 1, std::vector<bool>{}, nullptr, info);
        engine::GameObject* object = engine::Templates::Instantiate(std::string(HeroScript::TemplatePath));
        HeroScript* hero = object->GetComponent<HeroScript>();
        // Init hands the record to the hero, so the values below have to be set afterwards.
        // Without armour and evasion a strike takes off exactly its damage, and tests can compare
        // plain numbers.
        hero->Init(std::move(record));
        hero->data->Armor = 0;
        hero->data->Evasion = 0;
        hero->data->MaxHP = hero->data->CurrentHP = 100;
        return hero;
    }
    /// A ball of `hero`.
    BallScript* BallOf(HeroScript* hero) {
        BallScript* ball = Ball(10);
        // Ties the ball to its hero; a counter-strike finds its target through the ball in the
        // contact.
        ball->Init(hero);
        return ball;
    }
    /// A contact with the enemy's collider at `point`.
    static BallHitInfo Contact(EnemyScript& enemy, BallScript* ball, engine::Vec2 point) {
        engine::CastHit2D hit;
        hit.collider = enemy.Collider();
        hit.point = point;
        return BallHitInfo(ball, hit, &enemy);
    }
};

TEST_F(OnHitTest, AnAbsorberSwallowsEveryBallThatTouchesIt) {
    for (GameType type : {GameType::MainGame, GameType::Simulation}) {
        SCOPED_TRACE(ZVTool::GetEnumString(type));
        BattleStateEditor::Of(*controller).GameType = type;
        auto [enemy, absorber] = Bind<AbsorbBallAbility>(EnemyAbilityTrigger::OnHit);
        // The blob hangs under the enemy and has to be there before the hit, since it records the
        // dent that the absorber makes.
        auto* blob = engine::GameObject::Create("Blob", &enemy->transform())->AddComponent<BlobAnimationScript>();
        BallScript* ball = Ball(10);
        BallHitInfo hitInfo = Contact(*enemy, ball, enemy->Position().xy());
        enemy->ProcessCollision(hitInfo);
        // The removal is requested during the collision and not yet carried out, so the ball can
        // still be read here.
        EXPECT_TRUE(ball->gameObject().IsDestroyRequested());
        // The dent is a view effect: a simulation shows none.
        EXPECT_EQ(blob->Impacts().size(), type == GameType::Simulation ? 0u : 1u);
        controller->CleanUpGrid(false);
        Flush();
    }
}

TEST_F(OnHitTest, TheClumsySwordfighterDropsItsSwordTowardTheStruckEdge) {
    const EnemyBaseInfo info =
        EnemyBaseInfo::FromDocument("Swordfighter", engine::Dictionary{{"BaseType", "TestSwordfighter"}});
    auto* enemy = dynamic_cast<TestSwordfighterEnemyScript*>(
        EnemyFactory::CreateEnemyOnBoard(*CoreGameController::instance(), BoardPosition(StageScript::Of(controller), 3, 4), info, 2, false, nullptr,
                                         nullptr, CoreGameController::MAX_WAIT_TIME));
    ASSERT_NE(enemy, nullptr);
    // The points come from the collider's real bounds: y is the bottom edge, y + height the top, x
    // the left and x + width the right. The cases thus hold for any size of enemy.
    const engine::Rect b = BallScript::ColliderWorldBounds(*enemy->Collider());
    const engine::Vec2 c = b.Center();
    struct Case {
        engine::Vec2 point;
        Side expected;
    };
    // Each of the first four points lies in the middle of one edge. The last is the lower left
    // corner, at distance 0 from both the bottom and the left, so it settles which edge wins a
    // tie.
    const Case cases[] = {
        {{c.x, b.y}, Side::Bottom},
        {{b.x, c.y}, Side::Left},
        {{b.x + b.width, c.y}, Side::Right},
        {{c.x, b.y + b.height}, Side::Top},
        {{b.x, b.y}, Side::Bottom},  // the bottom edge comes first
    };
    for (const Case& one : cases) {
        BallHitInfo hitInfo = Contact(*enemy, Ball(1), one.point);
        enemy->ProcessCollision(hitInfo);
    }
    std::vector<Side> expected;
    for (const Case& one : cases) expected.push_back(one.expected);
    // Comparing whole lists also checks that five hits caused five drops, in the order of the
    // hits.
    EXPECT_EQ(enemy->drops, expected);
}

TEST_F(OnHitTest, TheHotNecromancerStrikesTheBallsHeroAfterTheFlightUnlessStunned) {
    engine::GameObject* root = engine::GameObject::Create("Core Game");  // projectiles fly under it
    BattleLink::HandRunLong(*root, *controller);  // no session runs: linked as the HUD is
    BattleStateEditor::Of(*controller).CoreGameGO = root;
    HeroScript* hero = Hero();
    auto [necromancer, counter] =
        Bind<HotNecromancerDamageOnHitAbility>(EnemyAbilityTrigger::OnHit, {{"DamageMult", 2}});
    const float expected = necromancer->CurrentDamage() * 2;
    // With no damage the hero would stay at 100 and the final comparison would pass without any
    // strike.
    ASSERT_GT(expected, 0);
    EXPECT_FLOAT_EQ(counter->DamageToApply(), expected);

    enemytest::EnemyTest::Afflict<EffectType::Stun>(*necromancer);
    BallHitInfo stunnedHit = Contact(*necromancer, BallOf(hero), necromancer->Position().xy());
    counter->OnHit(stunnedHit);
    // Longer than the 0.1 + 0.3 that the real strike gets below, so a projectile launched in spite
    // of the stun would have landed by now.
    Advance(0.5f);
    EXPECT_FLOAT_EQ(hero->CurrentHP(), 100) << "a stunned necromancer does not strike back";

    necromancer->RemoveAllEffectsByType(EffectType::Stun);
    BallHitInfo hit = Contact(*necromancer, BallOf(hero), necromancer->Position().xy());
    counter->OnHit(hit);
    // The two waits bracket the landing: at 0.1 the hero is untouched, by 0.4 the damage has
    // arrived. It is dealt at the end of the flight, not at the contact.
    Advance(0.1f);
    EXPECT_FLOAT_EQ(hero->CurrentHP(), 100) << "still in flight";
    Advance(0.3f);
    EXPECT_FLOAT_EQ(hero->CurrentHP(), 100 - expected);
}

TEST_F(OnHitTest, ACounterStrikeWithoutDamageMultDealsNothingAndAHeroThatDiedIsSpared) {
    HeroScript* hero = Hero();
    auto [enemy, counter] = Bind<DamageOnHitAbility>(EnemyAbilityTrigger::OnHit);
    EXPECT_FLOAT_EQ(counter->DamageToApply(), 0);
    // Without DamageMult the factor is 0 and any strike would go unnoticed. Set to 1, it makes a
    // strike worth the enemy's own damage.
    counter->damageMultiplier = 1;
    // A hero at 0 HP counts as dead: the strike has to leave the value at 0 and not push it below.
    hero->data->CurrentHP = 0;
    BallHitInfo hit = Contact(*enemy, BallOf(hero), enemy->Position().xy());
    counter->OnHit(hit);  // no projectile: at once
    EXPECT_FLOAT_EQ(hero->CurrentHP(), 0);
    hero->data->CurrentHP = 50;
    // The same contact is used again with the hero back at 50 HP, which shows that the death, and
    // nothing in the contact, held the first strike back.
    counter->OnHit(hit);
    EXPECT_FLOAT_EQ(hero->CurrentHP(), 50 - enemy->CurrentDamage());
}

}  // namespace
}  // namespace moveabilitytest
