// The totem effects on the totems of a real battle: the wind fury's share of each ball hit,
// the lightning volley, the grounding taunt and its answer to ranged hits, the stomp's
// throws, and the hero effect that spawns totems.

#include <string>
#include <vector>

#include "engine/resources/Templates.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/GroundingTotemEffect.h"
#include "src/battle/effects/LightningTotemEffect.h"
#include "src/battle/effects/StompTotemEffect.h"
#include "src/battle/effects/TauntEffects.h"
#include "src/battle/effects/WindFuryTotemEffect.h"
#include "src/battle/enemies/TotemSubphaseController.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/battle/skills/active/SupportSkills.h"
#include "src/model/EnemyModel.h"
#include "tests/src/battle/abilities/AbilityFixture.h"

namespace abilitytest {
namespace {

// The two kinds differ only in their Ranged and Melee tags, so the taunt test can put one of each
// in the area and know that the tag alone decides. Both have an empty ability list, and the high
// HPMult lets them outlive the hits whose damage the tests add up.
constexpr const char* kTotemTestKinds = R"({
  "TotemTestArcher": {"BaseType": "TestKind", "Skin": "StoneBlock", "Tags": ["Enemy", "Ranged"], "HPMult": 100,
                      "DamageMult": 1, "DestructMult": 1, "Abilities": {}},
  "TotemTestBrute": {"BaseType": "TestKind", "Skin": "StoneBlock", "Tags": ["Enemy", "Melee"], "HPMult": 100,
                     "DamageMult": 1, "DestructMult": 1, "Abilities": {}}
})";

class TotemEffects : public AbilityFixture {
protected:
    // The ASSERT macros return only from the function they stand in, so a fatal failure inside the
    // base SetUp or StartHeld would not stop this one. The HasFatalFailure checks carry it on. The
    // effect, ball and skill registrations and the two test kinds come before StartHeld, so they
    // are in place once the battle runs.
    void SetUp() override {
        AbilityFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        RegisterEffectClasses();
        RegisterBallTemplates();
        RegisterBuffEffectClasses();
        RegisterSupportSkillClasses();
        ASSERT_TRUE(EnemyModel::instance()->ParseEnemies(kTotemTestKinds));
        StartHeld();
        ASSERT_FALSE(HasFatalFailure());
    }

    /// A totem of `kind` at (column, row) with its own parameters, landed.
    TotemEnemyScript* Totem(const std::string& kind, int column, int row, engine::Dictionary parameters) {
        // The dictionary is taken by value, so this changes the call's own copy and not the
        // caller's. No test passes a Duration itself; each totem gets the same one here.
        parameters.Set("Duration", 9);
        // The base info is dereferenced unchecked, so `kind` must already be registered. The cast
        // yields null when the created enemy is not a totem, which is why tests assert the result
        // before using it.
        auto* totem = dynamic_cast<TotemEnemyScript*>(controller->CreateEnemy(
            BoardPosition(StageScript::Of(controller), column, row), *EnemyModel::instance()->GetEnemyBaseInfo(kind), 1, false, &parameters,
            nullptr, 0));
        // The effect is laid by the landing and not by the creation, so without this wait EffectOn
        // would find nothing on the new totem.
        Advance(0.5);
        return totem;
    }
    template <class E>
    static E* EffectOn(EnemyScript& carrier, EffectType type) {
        // Takes the first effect of the type. Null means either that there is none or that it is
        // of another class than E, so one ASSERT_NE in a test covers both.
        const std::vector<Effect*> effects = carrier.AttachedEffects().GetAllEffects(type);
        return effects.empty() ? nullptr : dynamic_cast<E*>(effects.front());
    }
    // Unlike Totem, this passes no parameters and lets no time pass. A test that depends on
    // something reacting to the new enemy has to call Advance itself.
    EnemyScript* Kind(const std::string& kind, int column, int row) {
        return controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *EnemyModel::instance()->GetEnemyBaseInfo(kind), 1,
                                       false, nullptr, nullptr, 0);
    }
    /// A ball of `damage` touching `enemy`.
    BallHitInfo BallHit(EnemyScript& enemy, float damage) {
        // Each call instantiates a new ball under the battle's root object, so the damage set for
        // one hit does not carry over to another.
        engine::GameObject* object = engine::Templates::Instantiate(std::string(BallScript::DefaultTemplatePath),
                                                                    &controller->State().CoreGameGO->transform());
        auto* ball = object->GetComponent<BallScript>();
        ball->damage = damage;
        // Without this a chance critical could change the damage, and the exact expectations would
        // fail at random.
        ball->CritChance = 0;
        engine::CastHit2D hit;
        hit.collider = enemy.Collider();
        hit.point = enemy.Position().xy();
        return BallHitInfo(ball, hit, &enemy);
    }
    /// The sub-phase of this turn, run to its end.
    void RunSubphase(double seconds = 4) {
        // Raising the event starts the sub-phase and the time that follows plays it out. Tests
        // that check for completion within the activation raise the event directly instead and
        // skip the Advance.
        controller->Events().OnObjectAction.Invoke();
        Advance(seconds);
    }
    // The loss is the total since the spawn and not that of the last hit, so expectations grow
    // through a test: 20 after one hit, 40 after two.
    float Lost(const EnemyScript& enemy) const { return enemy.MaxHP() - enemy.CurrentHP(); }
};

// A 3x3 area around (3, 5) covers columns 2 to 4 and rows 4 to 6. That puts `left` (2, 5),
// `corner` (4, 6) and `hidden` (2, 4) inside and `far` (3, 8) outside, while `later` starts
// outside at (0, 5).
TEST_F(TotemEffects, EachBallHitOnTheWindFuryTotemDealsItsShareToEveryEnemyInTheArea) {
    TotemEnemyScript* totem =
        Totem("WindFuryTotem", 3, 5, {{"AreaX", 3}, {"AreaY", 3}, {"BaseDamageMult", 0.5f}, {"DamageMult", 0.4f}});
    ASSERT_NE(totem, nullptr);
    auto* effect = EffectOn<WindFuryTotemEffect>(*totem, EffectType::WindFuryTotem);
    ASSERT_NE(effect, nullptr) << "the landing lays the effect";
    EnemyScript* left = Kind("TotemTestBrute", 2, 5);
    EnemyScript* corner = Kind("TotemTestBrute", 4, 6);
    EnemyScript* far = Kind("TotemTestBrute", 3, 8);
    EnemyScript* hidden = Kind("TotemTestBrute", 2, 4);
    hidden->AddTag("Untargetable", nullptr);
    EnemyScript* later = Kind("TotemTestBrute", 0, 5);
    // The launch is announced while `later` is still outside. If the targets were fixed at launch,
    // its expected loss of 20 below would fail, so the area has to be read when the ball hits.
    controller->Events().OnBallsLaunched.Invoke(engine::Vec2{0, 1});
    // Pushed into the area mid-shot: the later bounces reach it.
    later->SetBoardPosition(BoardPosition(StageScript::Of(controller), 4, 4), true);

    BallHitInfo hit = BallHit(*totem, 100);
    // The delegate is invoked directly, without the rest of the collision handling, so only its
    // listeners act. The totem's own HP therefore shows whether the effect spares its carrier.
    totem->BallCollidedDelegate.Invoke(hit);
    EXPECT_FLOAT_EQ(Lost(*left), 20) << "100 x 0.5 x 0.4";
    EXPECT_FLOAT_EQ(Lost(*corner), 20) << "the box's corner is in the area";
    EXPECT_FLOAT_EQ(Lost(*later), 20);
    EXPECT_FLOAT_EQ(Lost(*far), 0) << "three rows up is out of a 3x3 area";
    EXPECT_FLOAT_EQ(Lost(*hidden), 0) << "an untargetable enemy takes nothing";
    EXPECT_FLOAT_EQ(Lost(*totem), 0);

    BallHitInfo blocked = BallHit(*totem, 0);
    totem->BallCollidedDelegate.Invoke(blocked);
    EXPECT_FLOAT_EQ(Lost(*left), 20) << "a hit that deals nothing deals nothing around";
    // The first hit info is used again, so the same 100 damage adds another 20 to the 20 already
    // lost.
    totem->BallCollidedDelegate.Invoke(hit);
    EXPECT_FLOAT_EQ(Lost(*left), 40) << "every hit counts";
}

TEST_F(TotemEffects, TheLightningVolleyStrikesItsAreaAndCompletesItsGroup) {
    TotemEnemyScript* totem = Totem("LightningTotem", 3, 5,
                                    {{"AreaX", 3}, {"AreaY", 3}, {"ProjectileCount", 3}, {"DamageMult", 1},
                                     {"BaseDamageMult", 1}, {"GrowthRate", 1}});
    ASSERT_NE(totem, nullptr);
    auto* effect = EffectOn<LightningTotemEffect>(*totem, EffectType::LightningTotem);
    ASSERT_NE(effect, nullptr);
    // The bolt damage is read from the effect instead of being written as a number, so the test
    // checks the count of bolts and stays valid when the damage formula changes.
    const float damage = effect->GetCurrentDamage();
    ASSERT_GT(damage, 0) << "a totem without a placing skill works for the first living hero";
    EnemyScript* near = Kind("TotemTestBrute", 4, 5);
    EnemyScript* far = Kind("TotemTestBrute", 0, 0);
    TotemSubphaseController* subphase = TotemSubphaseController::Of(controller);
    ASSERT_NE(subphase, nullptr);

    RunSubphase();
    EXPECT_FLOAT_EQ(Lost(*near), 3 * damage) << "with one enemy in range every bolt goes to it";
    EXPECT_FLOAT_EQ(Lost(*far), 0);
    EXPECT_FALSE(effect->isTriggeringEffect);
    EXPECT_FALSE(subphase->RunningGroup().has_value()) << "the sub-phase ended";

    // No turn start was raised since the first run, so this second one must add nothing.
    // OnTurnStartEnemy below arms the effect again, and the total goes from 3 to 6 bolts.
    RunSubphase();
    EXPECT_FLOAT_EQ(Lost(*near), 3 * damage) << "once per turn";
    controller->Events().OnTurnStartEnemy.Invoke();
    RunSubphase();
    EXPECT_FLOAT_EQ(Lost(*near), 6 * damage) << "and again the next turn";
}

TEST_F(TotemEffects, AnEmptyLightningAreaCompletesAtOnce) {
    TotemEnemyScript* totem = Totem("LightningTotem", 3, 5, {{"AreaX", 3}, {"AreaY", 3}, {"ProjectileCount", 2}});
    auto* effect = EffectOn<LightningTotemEffect>(*totem, EffectType::LightningTotem);
    ASSERT_NE(effect, nullptr);
    // No time is advanced between this event and the checks, so they pass only if the effect
    // completes synchronously. The totem stands in its own area and does not count as something to
    // strike.
    controller->Events().OnObjectAction.Invoke();
    EXPECT_FALSE(effect->isTriggeringEffect) << "nothing to strike: complete within the activation";
    EXPECT_FALSE(TotemSubphaseController::Of(controller)->RunningGroup().has_value());
}

TEST_F(TotemEffects, TheGroundingTotemTauntsRangedEnemiesInItsAreaAndAnswersTheirHits) {
    TotemEnemyScript* totem = Totem("GroundingTotem", 3, 5,
                                    {{"AreaX", 3}, {"AreaY", 3}, {"DamageMult", 1}, {"BaseDamageMult", 1},
                                     {"GrowthRate", 1}});
    ASSERT_NE(totem, nullptr);
    auto* effect = EffectOn<GroundingTotemEffect>(*totem, EffectType::GroundingTotem);
    ASSERT_NE(effect, nullptr);
    EnemyScript* archer = Kind("TotemTestArcher", 2, 5);
    EnemyScript* brute = Kind("TotemTestBrute", 4, 5);
    EnemyScript* distant = Kind("TotemTestArcher", 0, 0);
    // Kind lets no time pass, so the taunt gets a moment to reach the enemies that have just
    // appeared.
    Advance(0.1);
    EXPECT_EQ(archer->AttachedEffects().EffectCount(EffectType::Taunted), 1) << "a ranged enemy in the area";
    EXPECT_EQ(brute->AttachedEffects().EffectCount(EffectType::Taunted), 0) << "never a melee one";
    EXPECT_EQ(distant->AttachedEffects().EffectCount(EffectType::Taunted), 0);

    // A ranged ability's hit on the totem: the burst after the attack wait.
    auto* attack = EnemyAbility::AddTo<EnemyAbility>(archer->gameObject());
    // The source built from this ability is what marks the hit as coming from the ranged archer.
    // The later call with a null source is the counterpart that must cause no burst.
    attack->Init(archer, nullptr);
    const auto rangedSource = std::make_shared<EnemyAbilitySource>(attack);
    TargetHitInfo info;
    // Only the pre-hit listeners run here; no damage is dealt to the totem. Whatever the enemies
    // lose afterwards comes from the burst.
    totem->EnemyPreHitDelegate.Invoke(totem, info, rangedSource);
    EXPECT_FLOAT_EQ(Lost(*brute), 0) << "the burst waits";
    Advance(0.5);
    const float damage = effect->GetCurrentDamage();
    ASSERT_GT(damage, 0);
    // The brute did not attack, yet it loses the same amount as the archer: the burst strikes the
    // area and not just the attacker.
    EXPECT_FLOAT_EQ(Lost(*brute), damage);
    EXPECT_FLOAT_EQ(Lost(*archer), damage) << "the attacker stands in the area";
    EXPECT_FLOAT_EQ(Lost(*distant), 0);

    // Melee and ball hits cause no burst.
    totem->EnemyPreHitDelegate.Invoke(totem, info, nullptr);
    Advance(0.5);
    EXPECT_FLOAT_EQ(Lost(*brute), damage);

    // Walking out frees the archer at once.
    archer->SetBoardPosition(BoardPosition(StageScript::Of(controller), 0, 2), true);
    // Checked without an Advance, so the taunt has to be removed by the move itself. The new cell
    // (0, 2) is outside both the columns and the rows of the area.
    EXPECT_EQ(archer->AttachedEffects().EffectCount(EffectType::Taunted), 0);
}

TEST_F(TotemEffects, TheStompThrowsTheLowestEnemiesNextToTheTotemAndWeakensThem) {
    TotemEnemyScript* totem = Totem("StompTotem", 3, 5, {{"TargetCount", 2}, {"DamageTakenMult", 1.25f}});
    ASSERT_NE(totem, nullptr);
    auto* effect = EffectOn<StompTotemEffect>(*totem, EffectType::StompTotem);
    ASSERT_NE(effect, nullptr);
    EnemyScript* low = Kind("TotemTestBrute", 0, 0);
    EnemyScript* next = Kind("TotemTestBrute", 6, 1);
    EnemyScript* high = Kind("TotemTestBrute", 1, 7);
    EnemyScript* boss = Kind("TotemTestBrute", 5, 0);
    // The boss stands in row 0, below `next` in row 1. If bosses were counted, the two lowest
    // would be `low` and the boss, and `next` would stay where it was.
    boss->AddTag("Boss", nullptr);

    RunSubphase();
    EXPECT_FALSE(effect->isTriggeringEffect) << "completed when the last one landed";
    const StageScript* board = StageScript::Of(controller);
    ASSERT_NE(board, nullptr);
    // Both must land in one of the cells around (3, 5), at most one column and one row away, and
    // below the board's top row. The check after the loop also demands two different cells.
    for (EnemyScript* thrown : {low, next}) {
        const BoardPosition at = thrown->BoardPosition();
        EXPECT_LE(std::abs(at.Column() - 3), 1) << at.ToString();
        EXPECT_LE(std::abs(at.Row() - 5), 1) << at.ToString();
        EXPECT_LT(at.Row(), board->Rows - 1);
        const std::vector<Effect*> buffs = thrown->AttachedEffects().GetAllEffects(EffectType::Buff);
        ASSERT_EQ(buffs.size(), 1u) << "the one-turn weakness";
        EXPECT_FLOAT_EQ(ZVTool::GetValueOrDefault("Amount", buffs.front()->Parameters(), 0.0f), 1.25f);
    }
    EXPECT_FALSE(low->BoardPosition() == next->BoardPosition());
    EXPECT_TRUE(boss->BoardPosition() == BoardPosition(board, 5, 0)) << "bosses stay";
    EXPECT_TRUE(high->BoardPosition() == BoardPosition(board, 1, 7)) << "only the two lowest";
    // The description is localized text, so the language is fixed and the model initialised before
    // it is read. A DamageTakenMult of 1.25 has to appear as the 25% on top of the normal damage.
    LocalizationModel::currentLanguage() = Language::English;
    LocalizationModel::Init();
    EXPECT_NE(effect->GetDescriptionString().find("25%"), std::string::npos) << effect->GetDescriptionString();
}

TEST_F(TotemEffects, AStompWithNobodyToThrowCompletesAtOnceAndReleasesTheTurn) {
    TotemEnemyScript* totem = Totem("StompTotem", 3, 5, {{"TargetCount", 0}});
    auto* effect = EffectOn<StompTotemEffect>(*totem, EffectType::StompTotem);
    ASSERT_NE(effect, nullptr);
    // An enemy is on the board, so it is the TargetCount of 0 and not an empty board that leaves
    // nobody to throw.
    Kind("TotemTestBrute", 0, 0);
    controller->Events().OnObjectAction.Invoke();
    EXPECT_FALSE(effect->isTriggeringEffect);
    // The effect is complete already, but its wait may take a moment to be released. A wait that
    // stayed pending would hold up the turn.
    RunUntil([&] { return controller->PendingWaitCount() == 0; }, 1);
    EXPECT_EQ(controller->PendingWaitCount(), 0u) << "no wait is left behind";
}

TEST_F(TotemEffects, AnUnrelatedDeathLeavesTheTotemEffectAndItsOwnEndsIt) {
    TotemEnemyScript* totem = Totem("LightningTotem", 3, 5, {{"AreaX", 3}, {"AreaY", 3}});
    ASSERT_NE(EffectOn<LightningTotemEffect>(*totem, EffectType::LightningTotem), nullptr);
    EnemyScript* other = Kind("TotemTestBrute", 0, 0);
    other->KillOrDestroy(nullptr, true);
    Advance(0.5);
    ASSERT_NE(EffectOn<LightningTotemEffect>(*totem, EffectType::LightningTotem), nullptr);
    // The effect is known in two places, on the carrier and in the sub-phase controller's list,
    // and an unrelated death must leave both alone.
    EXPECT_EQ(TotemSubphaseController::Of(controller)->EffectsOf(TotemEffectType::Lightning).size(), 1u);
    totem->KillOrDestroy(nullptr, true);
    Advance(0.5);
    // After the totem's own death only the controller is asked, because the totem object may be
    // gone by now and its pointer must not be used.
    EXPECT_TRUE(TotemSubphaseController::Of(controller)->EffectsOf(TotemEffectType::Lightning).empty());
}

}  // namespace
}  // namespace abilitytest
