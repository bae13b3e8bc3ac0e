// The enemy overlay on real enemies of the enemy fixture (Grunt: 1 x 1, 30 HP at level 2;
// Block: 2 x 2; Chief: a boss), built by the enemy template and bound by the enemy's Init.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/World.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/presentation/EnemyUI.h"
#include "src/ui/ParticleSpitter.h"
#include "src/ui/PooledEffectTemplates.h"
#include "tests/src/battle/enemies/EnemyFixture.h"
#include "tests/support/BattleStateEditor.h"
#include "tests/support/Require.h"

namespace enemytest {
namespace {

using TextType = AnimTextGenerator::TextType;

// Drives real enemies through damage, bonuses and board moves and compares the overlay with the
// result. HP changes only mark the overlay for a redraw, which happens once in the late part of
// the frame, so the tests change the enemy, step the engine and then read the number, the bar and
// the colour. Placement works differently: a board event puts the overlay back at once, centred on
// the enemy and at world depth -20. The last two tests take away the number or the whole overlay
// and keep using the enemy.
constexpr engine::Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};

void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class EnemyUITest : public EnemyTest {
protected:
    /// The overlay the enemy template made and the enemy's Init bound.
    static EnemyUI& Overlay(EnemyScript& enemy) {
        // The search includes inactive objects, which the simulation case needs because its
        // overlay is hidden.
        return testsupport::Require(enemy.gameObject().GetComponentInChildren<EnemyUI>(true),
                                    "the enemy template builds no overlay");
    }
    static std::string Number(const EnemyUI& ui) { return ui.hpText.Get()->text; }
    static float FillScale(const EnemyUI& ui) { return ui.hpBarFill.Get()->transform().LocalScale().x; }
    EnemyScript::SourcePtr Source(EnemyScript& enemy) { return std::make_shared<EnemySource>(&enemy); }
    void Hit(EnemyScript& enemy, float damage) {
        // The enemy stands as the source of its own damage, so no attacker has to be built.
        enemy.Damage({.amount = damage, .source = Source(enemy), .playHitAnimation = false});
    }
};

TEST_F(EnemyUITest, GradientBlendsBetweenItsKeysAndHoldsItsEnds) {
    // The keys sit inside the range to leave a stretch on either side where the end colours hold.
    // Between them the blend is linear: at 0.625 it is (0.625 - 0.25) / 0.5 = 0.75 of the way to
    // red, giving (0.75, 0.25, 0).
    const EnemyUI::ColorGradient gradient{{{0.25f, kGreen}, {0.75f, kRed}}};
    struct Case {
        float time;
        engine::Color expected;
    } cases[] = {
        {-1, kGreen},  {0, kGreen},  {0.25f, kGreen}, {0.5f, {0.5f, 0.5f, 0, 1}},
        {0.625f, {0.75f, 0.25f, 0, 1}}, {0.75f, kRed}, {2, kRed},
    };
    for (const Case& c : cases) {
        const engine::Color got = gradient.Evaluate(c.time);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.time;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.time;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.time;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << c.time;
    }
    // A gradient without keys has nothing to blend and gives white.
    EXPECT_EQ(EnemyUI::ColorGradient{}.Evaluate(0.5f), engine::Color::White());
}

TEST_F(EnemyUITest, ManyHitsInAFrameRedrawOnceLateWithTheFinalHp) {
    EnemyScript* enemy = Create("Grunt", 3, 4);
    EnemyUI& ui = Overlay(*enemy);
    // Green at 0 and red at 1 let the red channel be read directly as the share of HP lost.
    ui.hpTextColor = {{{0, kGreen}, {1, kRed}}};
    EXPECT_EQ(Number(ui), "30") << "drawn at once by Init";
    EXPECT_FLOAT_EQ(FillScale(ui), 1);

    // 30 - 4 - 10 - 8.5 leaves 7.5, which is shown rounded up as 8 and fills 7.5 / 30 = 0.25 of
    // the bar.
    for (float damage : {4.0f, 10.0f, 8.5f}) Hit(*enemy, damage);
    ASSERT_FLOAT_EQ(enemy->CurrentHP(), 7.5f);
    EXPECT_EQ(Number(ui), "30") << "nothing is drawn before the late segment";

    engine.Step();
    EXPECT_EQ(Number(ui), "8");
    EXPECT_EQ(ui.hpTextShadow.Get()->text, "8") << "the shadow reads as the number";
    EXPECT_FLOAT_EQ(FillScale(ui), 0.25f);
    const engine::Color colour = ui.hpText.Get()->color;  // three quarters of the HP lost
    EXPECT_NEAR(colour.r, 0.75f, 1e-5f);
    EXPECT_NEAR(colour.g, 0.25f, 1e-5f);
    // The shortened fill keeps its left end where the full one had it.
    const engine::SpriteRenderer& fill = *ui.hpBarFill.Get();
    // The fill's left edge sits 0.02 inside the outline's. Scaling it about its centre without
    // moving it would pull that edge inwards.
    EXPECT_NEAR(fill.WorldBounds()->x, ui.hpBarOutline.Get()->WorldBounds()->x + 0.02f, 1e-4f);

    // A text the overlay would not write itself: if it survives the step, no redraw took place.
    ui.hpText.Get()->text = "untouched";
    engine.Step();
    EXPECT_EQ(Number(ui), "untouched") << "a frame without HP events draws nothing";
}

TEST_F(EnemyUITest, TheNumberIsTheCeilingOfTheHpInTheCompactFormat) {
    EnemyScript* enemy = Create("Chief", 3, 4);
    // The maximum is raised first so that the largest case, 12345.6, lies within it.
    enemy->OverrideMaxHp(50000);
    EnemyUI& ui = Overlay(*enemy);
    // Rounding up keeps an enemy with 0.4 HP from reading as 0, while exactly 0 still does. Large
    // values are shortened, so 12345.6 becomes 12.3K.
    struct Case {
        float hp;
        const char* shown;
    } cases[] = {
        {12.2f, "13"}, {0.4f, "1"}, {0, "0"}, {7, "7"},
        {12345.6f, "12.3K"},
        {33.000002f, "33"},  // float noise above a whole number is not a point of HP
    };
    for (const Case& c : cases) {
        enemy->SetCurrentHP(c.hp);
        engine.Step();
        EXPECT_EQ(Number(ui), c.shown) << c.hp;
    }
}

TEST_F(EnemyUITest, OnlyHpBonusesRedrawTheNumber) {
    struct Case {
        BonusType bonus;
        bool redraws;
    } cases[] = {{BonusType::HPMult, true}, {BonusType::HPBase, true}, {BonusType::DamageMult, false},
                 {BonusType::CritChance, false}};
    int column = 0;
    for (const Case& c : cases) {
        // Each bonus gets a fresh enemy in its own column, so an earlier bonus cannot cause the
        // redraw.
        EnemyScript* enemy = Create("Grunt", column++, 4);
        EnemyUI& ui = Overlay(*enemy);
        // The marker text is replaced only if the bonus leads to a redraw in the next step.
        ui.hpText.Get()->text = "before";
        enemy->AddBonus(c.bonus, 0.5f);
        engine.Step();
        EXPECT_EQ(Number(ui) != "before", c.redraws) << ZVTool::GetEnumString(c.bonus);
    }
}

TEST_F(EnemyUITest, TheOverlayCoversTheFootprintInFrontOfTheBoard) {
    engine::Dictionary threeByThree;
    // The parameter turns the 1 x 1 Grunt into a 3 x 3 enemy, so the overlay must follow the
    // enemy's actual size and not its kind.
    threeByThree.Set("Size", engine::Value(3));
    struct Case {
        const char* kind;
        const engine::Dictionary* parameters;
        // For a footprint of n cells the overlay is scaled by n and shifted by (n - 1) / 2 to
        // reach the centre: 0.5 for 2 cells, 1 for 3. The icons grow more slowly, by a quarter per
        // extra cell, which gives 1.25 and 1.5.
        float scale, offset, iconNetScale;
    } cases[] = {
        {"Grunt", nullptr, 1, 0, 1},
        {"Block", nullptr, 2, 0.5f, 1.25f},
        {"Grunt", &threeByThree, 3, 1, 1.5f},
    };
    int column = 0;
    for (const Case& c : cases) {
        EnemyScript* enemy = Create(c.kind, column, 2, 2, c.parameters);
        ASSERT_NE(enemy, nullptr) << c.kind;
        EnemyUI& ui = Overlay(*enemy);
        const std::string what = std::string(c.kind) + " " + std::to_string(int(c.scale));
        EXPECT_EQ(ui.transform().LocalScale(), (engine::Vec3{c.scale, c.scale, c.scale})) << what;
        EXPECT_FLOAT_EQ(ui.transform().LocalPosition().x, c.offset) << what;
        EXPECT_FLOAT_EQ(ui.transform().LocalPosition().y, c.offset) << what;
        const engine::Vec3 centre = enemy->EnemyViewCenter();
        ExpectNear(ui.transform().Position(), {centre.x, centre.y, -20}, what);
        // This is the scale after all parents are applied. The container has to counter most of
        // the overlay's own scale, for a Block from 2 down to 1.25.
        EXPECT_NEAR(ui.effectsViewContainer.Get()->transform().LossyScale().x, c.iconNetScale, 1e-5f) << what;
        // Moves on by the width just used, so the enemies start in columns 0, 1 and 3 and do not
        // overlap.
        column += int(c.scale);
    }
}

TEST_F(EnemyUITest, BoardMovesPlaceTheOverlayAgain) {
    EnemyScript* enemy = Create("Block", 2, 4);
    EnemyUI& ui = Overlay(*enemy);
    const engine::Vec3 scale = ui.transform().LocalScale(), local = ui.transform().LocalPosition();
    struct Case {
        const char* trigger;
        std::function<void()> move;
    } cases[] = {
        {"OnBoardPositionChanged", [&] { enemy->SetBoardPosition(BoardPosition(StageScript::Of(controller), 4, 5), true); }},
        {"OnPostMoveEnemy", [&] { controller->Events().OnPostMoveEnemy.Invoke(); }},
    };
    for (const Case& c : cases) {
        // The overlay is knocked out of place first. Without that the checks would pass even if
        // the event did nothing.
        ui.transform().SetLocalScale({1, 1, 1});
        ui.transform().SetLocalPosition({3, 3, 3});
        c.move();
        // No frame is run after the move, so the event handler itself must have put the overlay
        // back.
        EXPECT_EQ(ui.transform().LocalScale(), scale) << c.trigger;
        EXPECT_EQ(ui.transform().LocalPosition().x, local.x) << c.trigger;
        EXPECT_EQ(ui.transform().LocalPosition().y, local.y) << c.trigger;
        // Depth is compared in world space, as that is where the fixed -20 applies.
        EXPECT_NEAR(ui.transform().Position().z, -20, 1e-4f) << c.trigger;
    }
}

TEST_F(EnemyUITest, ShowingAndHidingTheBarMovesTheNumberByTheOutlinesHeightOnce) {
    struct Case {
        const char* kind;
        float numberNetScale;
    } cases[] = {{"Grunt", 1}, {"Block", 1.25f}};
    int column = 0;
    for (const Case& c : cases) {
        EnemyScript* enemy = Create(c.kind, column, 2);
        // Three columns leave room for the 2 x 2 Block beside the Grunt.
        column += 3;
        EnemyUI& ui = Overlay(*enemy);
        engine::Transform& number = ui.hpText.Get()->transform();
        // Starts from a bar known to be shown, so the first hide below is a real change.
        ui.ShowHPBar(true);
        const engine::Vec3 shown = number.Position();
        // Measured in world units while the bar is up, so the expected shift already includes the
        // overlay's scale.
        const float height = ui.hpBarOutline.Get()->WorldBounds()->height;

        ui.ShowHPBar(false);
        EXPECT_FALSE(ui.hpBarContainer.Get()->ActiveSelf()) << c.kind;
        ExpectNear(number.Position(), shown - engine::Vec3{0, height, 0}, std::string(c.kind) + " hidden");
        // The move must leave the number's size alone; on a Block it keeps the same net 1.25 as
        // the icons.
        EXPECT_NEAR(number.LossyScale().x, c.numberNetScale, 1e-5f) << c.kind;

        // Hiding a hidden bar must not lower the number a second time, or showing it once would no
        // longer bring it back to where it began.
        ui.ShowHPBar(false);
        ExpectNear(number.Position(), shown - engine::Vec3{0, height, 0}, std::string(c.kind) + " hidden twice");

        ui.ShowHPBar(true);
        EXPECT_TRUE(ui.hpBarContainer.Get()->ActiveSelf()) << c.kind;
        ExpectNear(number.Position(), shown, std::string(c.kind) + " shown again");
    }
}

TEST_F(EnemyUITest, TheNumberAndTheCooldownBarShowAsTold) {
    EnemyScript* enemy = Create("Chief", 3, 4);
    EnemyUI& ui = Overlay(*enemy);
    engine::GameObject& number = ui.hpText.Get()->gameObject();
    ui.ShowHPText(false);
    EXPECT_FALSE(number.ActiveSelf());
    ui.ShowHPText(true);
    EXPECT_TRUE(number.ActiveSelf());

    // A Chief's cooldown bar stays out of sight whichever value is passed, and switching back and
    // forth does not bring it up.
    for (bool show : {true, false, true}) {
        ui.ShowCooldownBar(show);
        EXPECT_FALSE(ui.cooldownContainer.Get()->ActiveInHierarchy()) << show;
    }
}

TEST_F(EnemyUITest, OnlyASimulationLeavesTheOverlayHidden) {
    struct Case {
        GameType type;
        bool active;
    } cases[] = {{GameType::MainGame, true}, {GameType::Tournament, true}, {GameType::Simulation, false}};
    int column = 0;
    for (const Case& c : cases) {
        // The game type has to be set before the enemy is created, because the overlay is bound
        // during the enemy's Init.
        BattleStateEditor::Of(*controller).GameType = c.type;
        EnemyScript* enemy = Create("Grunt", column++, 4);
        EnemyUI& ui = Overlay(*enemy);
        EXPECT_EQ(ui.gameObject().ActiveInHierarchy(), c.active) << ZVTool::GetEnumString(c.type);
        // The number is drawn even on the hidden overlay; only its visibility depends on the game
        // type.
        EXPECT_EQ(Number(ui), "30") << ZVTool::GetEnumString(c.type);
    }
}

TEST_F(EnemyUITest, BallContactsSpitTheBounceParticlesAtTheOverlaysDepth) {
    // The burst is made from a pooled template, which has to be registered before the first
    // contact.
    RegisterPooledEffectTemplates();
    EnemyScript* enemy = Create("Grunt", 3, 4);
    EnemyUI& ui = Overlay(*enemy);
    // The contact's depth of 7 is replaced by the overlay's -20, while x and y are kept.
    ui.SpawnBallCollsionPS({1.5f, -2, 7});
    ParticleSpitter* spitter = CoreGameController::instance()->gameObject().GetComponent<ParticleSpitter>();
    ASSERT_NE(spitter, nullptr) << "the battle's controller spits the bursts";
    const auto& spat = spitter->particleListByParticleType.at(
        ParticleSpitter::ParticleType::BallBounceEffect);
    ASSERT_FALSE(spat.empty());
    ExpectNear(spat.front().Get()->transform().Position(), {1.5f, -2, -20}, "bounce");
}

TEST_F(EnemyUITest, AnOverlayWithoutItsNumberStillTakesEveryCall) {
    EnemyScript* enemy = Create("Grunt", 3, 4);
    EnemyUI& ui = Overlay(*enemy);
    // The step lets the destruction take effect. After it the overlay's reference to the number
    // tests as empty, which is the state the calls below must cope with.
    engine::Destroy(&ui.hpText.Get()->gameObject());
    engine.Step();
    ASSERT_FALSE(ui.hpText);

    // The effect calls take amounts but leave the HP alone; only the Hit further down lowers it,
    // from 30 to 25.
    ui.DamageEffect(7.8f, TextType::SkillDamageText);
    ui.HealEffect(20, 10, 10);
    ui.EnragedEffect("ENRAGED");
    ui.DamageBonusEffect("+50%");
    ui.ShowHPText(false);
    ui.ShowHPBar(false);
    ui.SetHPTextPosition({1, 1, 1});
    Hit(*enemy, 5);
    engine.Step();
    EXPECT_FALSE(ui.hpBarContainer.Get()->ActiveSelf());
    EXPECT_FLOAT_EQ(FillScale(ui), 25.0f / 30) << "the bar still follows the HP";
    // With no number to ask, the overlay gives its own position.
    EXPECT_EQ(ui.HpTextPosition(), ui.transform().Position());
}

TEST_F(EnemyUITest, ADestroyedOverlayHearsNoMoreOfItsEnemyOrTheBattle) {
    EnemyScript* enemy = Create("Grunt", 3, 4);
    EnemyUI& ui = Overlay(*enemy);
    engine::Destroy(&ui.gameObject());
    engine.Step();
    // Under the sanitizer a handler left behind, or the enemy's own call into its overlay,
    // would touch the freed overlay here.
    Hit(*enemy, 5);
    // Together with the hit above, these calls raise what the overlay used to react to: HP, an HP
    // bonus, the enemy's own move and the battle-wide move event. The step then reaches the late
    // part of the frame, where a pending redraw would run.
    enemy->AddBonus(BonusType::HPMult, 1);
    enemy->SetBoardPosition(BoardPosition(StageScript::Of(controller), 4, 5), true);
    controller->Events().OnPostMoveEnemy.Invoke();
    engine.Step();
    EXPECT_EQ(enemy->gameObject().GetComponentInChildren<EnemyUI>(true), nullptr);
}

}  // namespace
}  // namespace enemytest
