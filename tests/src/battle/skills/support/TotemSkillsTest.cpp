// The totem skills in a real battle, used by the second hero from its button: the pick of a
// cell, the totem that drops there working for the hero, the completion at the landing, the
// grounding totem's hit points, the trails of a beast totem's fall, and a failure after the
// commit that keeps what was paid.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "src/battle/abilities/LandSpawnAbilities.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/effects/LightningTotemEffect.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "src/battle/presentation/effects/ParticleStopComponents.h"
#include "src/battle/skills/active/TotemSkills.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "tests/src/battle/skills/support/SupportSkillFixture.h"
#include "tests/support/LogCapture.h"

namespace supportskilltest {
namespace {

/// A totem skill whose data names a kind that is not a totem: the data error the use must
/// survive after it committed.
class NotATotemSkill : public ActiveSkillTotem {
public:
    std::string_view TOTEM_ENEMY_ID() const override { return "TauntTestSwordsman"; }
};

// Three tests share these numbers and assert on them: ManaCost 2 is the drop in charge, Cooldown 4
// and Duration 3 are read back from the skill and the totem, and AreaX by AreaY gives the 9
// preview cells. A change here has to be carried into those assertions.
constexpr const char* kTotemParams =
    R"({"Cooldown": 4, "ManaCost": 2, "Duration": 3, "AreaX": 3, "AreaY": 3, "ProjectileCount": 2,
        "BaseDamageMult": 1, "DamageMult": 1})";

class TotemSkillBattle : public SupportSkillBattle {
protected:
    // The base set-up runs first. The test's own class is then registered under the id that the
    // failure test passes to StartWith, so it has to be in place before any battle starts.
    void SetUp() override {
        SupportSkillBattle::SetUp();
        RegisterSkill<NotATotemSkill>("TestSkillNotATotem");
    }
    /// The battle with a standing enemy and Hero02 carrying `skillId` with `params`, bound to
    /// its button.
    template <class Skill>
    Skill* StartWith(const std::string& skillId, const std::string& params) {
        // The enemy is spawned inside the callback given to Start. Its cell, column 3 and row 8,
        // is the taken cell that the targeting test probes.
        Start([this] { enemy = SpawnEnemy(3, 8); }, SkillRecord(skillId, params));
        // A failed ASSERT leaves just the function it is in, so a failure inside Start has to be
        // looked for here before the hero is touched.
        if (HasFatalFailure() || heroes[1]->ActiveSkills().empty()) return nullptr;
        // The cast gives null when the id resolved to another class. Callers assert on the result,
        // and the button is bound only when there is a skill.
        auto* skill = dynamic_cast<Skill*>(heroes[1]->ActiveSkills().front());
        if (skill) BindButton(skill);
        return skill;
    }
    /// The button pressed and the cell at `at` tapped.
    void UseOn(BoardPosition at) {
        // ASSERT macros need a void function and return from this one alone, so callers check
        // HasFatalFailure after UseOn before they look at the board.
        ASSERT_EQ(button->currentButtonState(), States::Usable);
        PressButton();
        ASSERT_EQ(button->currentButtonState(), States::Targeting);
        TapBoardBox(at);
    }
    StageCell* CellAt(int column, int row) const { return StageScript::Of(controller)->GetCell(column, row); }

    EnemyScript* enemy = nullptr;
};

TEST_F(TotemSkillBattle, TheStormTotemDropsOnTheTappedCellWorksForItsHeroAndCompletesAtTheLanding) {
    auto* skill = StartWith<ActiveSkillTotem>("ActiveSkillTotem", kTotemParams);
    ASSERT_NE(skill, nullptr);
    // Read before the button is pressed, so that the use can be split into two checks: unchanged
    // during the drop, lower by the mana cost after it.
    const int chargeBefore = controller->State().Player->CurrentCharge();
    UseOn(BoardPosition(StageScript::Of(controller), 2, 3));
    ASSERT_FALSE(HasFatalFailure());
    // No frames are run between the tap and this lookup: the totem already occupies its cell while
    // it is still falling.
    auto* totem = dynamic_cast<TotemEnemyScript*>(CellAt(2, 3)->Enemy());
    ASSERT_NE(totem, nullptr) << "the totem stands on the tapped cell";
    EXPECT_EQ(totem->Creator.Get(), skill);
    EXPECT_TRUE(skill->HoldsUseWait()) << "the turn waits for the drop";
    EXPECT_EQ(controller->State().Player->CurrentCharge(), chargeBefore) << "nothing spent before the landing";

    RunUntil([&] { return !skill->HoldsUseWait(); }, 3);
    // Checked again after the run, so that a drop which did not end the wait is reported here and
    // not just as wrong charge and cooldown.
    EXPECT_FALSE(skill->HoldsUseWait());
    EXPECT_EQ(controller->State().Player->CurrentCharge(), chargeBefore - 2) << "completed: the mana is spent";
    EXPECT_EQ(skill->CurrentCooldown(), 4);
    const std::vector<Effect*> effects = totem->AttachedEffects().GetAllEffects(EffectType::LightningTotem);
    ASSERT_EQ(effects.size(), 1u);
    auto* lightning = dynamic_cast<LightningTotemEffect*>(effects.front());
    ASSERT_NE(lightning, nullptr);
    EXPECT_EQ(lightning->projectileCount, 2) << "the totem got the skill's parameters";
    // The expected damage comes from the skill's own formula with BaseDamageMult 1 and DamageMult
    // 1, its growth rate and the second hero, so the check follows the hero's stats instead of a
    // fixed number.
    EXPECT_FLOAT_EQ(lightning->GetCurrentDamage(), HeroSkill::GetSkillDamageAmount(1, 1, skill->growthRate, nullptr,
                                                                                   heroes[1]))
        << "its damage is its hero's";
    EXPECT_EQ(totem->ExpiryCount(), 3);
}

TEST_F(TotemSkillBattle, TheTopRowAndTakenCellsAreNeverOfferedAndTheAreaIsShownAroundTheCell) {
    auto* skill = StartWith<ActiveSkillTotem>("ActiveSkillTotem", kTotemParams);
    ASSERT_NE(skill, nullptr);
    const StageScript* board = StageScript::Of(controller);
    // Rows count from 0, so the top one is Rows - 1.
    EXPECT_FALSE(skill->IsValidTarget(CellAt(2, board->Rows - 1))) << "the top row, though empty";
    EXPECT_FALSE(skill->IsValidTarget(CellAt(3, 8))) << "the enemy's cell";
    // The free cell right below the enemy is accepted, which shows that the refusal above comes
    // from the occupant and not from the area around it.
    EXPECT_TRUE(skill->IsValidTarget(CellAt(3, 7)));
    EXPECT_FALSE(skill->IsValidTarget(enemy)) << "only cells";
    // Around (3, 4) the area covers columns 2 to 4 and rows 3 to 5. All of it lies on the board,
    // so the full 9 cells come back.
    EXPECT_EQ(skill->GetTargets(CellAt(3, 4)).size(), 9u) << "a 3x3 preview";
}

// The grounding totem takes its hit points from its hero. Being a beast totem, it falls with
// its trails and its effect's icon; the landing stops them all and hides the icon, and what is
// in the air clears on its own.
TEST_F(TotemSkillBattle, TheGroundingTotemTakesItsHerosHitPointsAndFallsWithTrailsThatStopAtTheLanding) {
    auto* skill = StartWith<ActiveSkillGroundingTotem>(
        "ActiveSkillGroundingTotem", R"({"Cooldown": 4, "Duration": 3, "AreaX": 3, "AreaY": 3, "HPMult": 0.5})");
    ASSERT_NE(skill, nullptr);
    UseOn(BoardPosition(StageScript::Of(controller), 4, 2));
    ASSERT_FALSE(HasFatalFailure());
    auto* totem = dynamic_cast<GroundingTotemEnemyScript*>(CellAt(4, 2)->Enemy());
    ASSERT_NE(totem, nullptr);
    // HPMult is 0.5, so the totem's maximum is half of its hero's.
    EXPECT_FLOAT_EQ(totem->MaxHP(), heroes[1]->MaxHP() * 0.5f);
    auto* landing = dynamic_cast<AddEffectToTotemsAbility*>(totem->landSpawnAbility);
    ASSERT_NE(landing, nullptr);
    // This plain pointer is kept for the checks after the landing. The ability's own reference is
    // asserted again there before the pointer is followed.
    TotemTrailsPSStop* trails = landing->trails.Get();
    ASSERT_NE(trails, nullptr) << "trails while it falls";
    EXPECT_TRUE(trails->transform().IsChildOf(totem->transform())) << "they fall with the totem";
    ASSERT_TRUE(trails->iconPS);
    const auto* icon = trails->iconPS->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->SpriteName(), "effectIconGroundingTotem");
    // A matching name does not prove that there is a picture to draw, so the collection and name
    // are also looked up in the library.
    EXPECT_TRUE(engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(icon->Collection(), icon->SpriteName())));
    EXPECT_GT(trails->innerTrail1PS->emissionPerUnit, 0) << "a trail along its way";

    RunUntil([&] { return !skill->HoldsUseWait(); }, 3);
    EXPECT_EQ(totem->AttachedEffects().EffectCount(EffectType::GroundingTotem), 1);
    ASSERT_TRUE(landing->trails) << "they stay with the totem";
    EXPECT_FALSE(trails->iconPS->ActiveSelf()) << "the icon goes at the landing";
    // The list holds addresses of the members, hence the extra dereference in the loop. Both
    // emission settings must be zero: with one left over, that emitter could go on producing
    // particles.
    for (const auto* emitter : {&trails->mainPS, &trails->firePS, &trails->innerTrail1PS, &trails->innerTrail2PS,
                                &trails->outerTrail1PS, &trails->outerTrail2PS}) {
        EXPECT_EQ((*emitter)->emissionRate, 0);
        EXPECT_EQ((*emitter)->emissionPerUnit, 0);
    }
    // Stopping emission leaves the particles already in the air, so they get a second to run out
    // before the count is read.
    RunSeconds(1);
    EXPECT_EQ(trails->innerTrail1PS->ParticleCount(), 0) << "the air has cleared";
}

TEST_F(TotemSkillBattle, AFailureAfterTheCommitIsAnErrorThatCancelsWithoutHandingTheCooldownBack) {
    auto* skill = StartWith<NotATotemSkill>("TestSkillNotATotem", kTotemParams);
    ASSERT_NE(skill, nullptr);
    const int chargeBefore = controller->State().Player->CurrentCharge();
    // Each callback adds the result of a comparison, 1 for this skill and 0 for another. The
    // counters are declared before the subscriptions, so they outlive the callbacks that hold
    // references to them.
    int completions = 0, cancels = 0;
    engine::Subscription completed = controller->Events().OnActiveSkillComplete.Subscribe(
        [&](HeroScript*, ActiveSkill* which) { completions += which == skill; });
    engine::Subscription cancelled = controller->Events().OnActiveSkillCancelled.Subscribe(
        [&](HeroScript*, ActiveSkill* which) { cancels += which == skill; });
    // The capture begins before the use, so that the error raised during it is recorded.
    testsupport::LogCapture log;
    UseOn(BoardPosition(StageScript::Of(controller), 2, 3));
    ASSERT_FALSE(HasFatalFailure());
    RunSeconds(1);
    EXPECT_TRUE(log.Contains("Failed to create Totem."));
    EXPECT_FALSE(log.OfLevel(engine::LogLevel::Error).empty()) << "logged as an error";
    EXPECT_EQ(completions, 0) << "never reported as a completed use";
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(skill->HoldsUseWait());
    EXPECT_EQ(skill->CurrentCooldown(), 4) << "the committed cooldown is not handed back";
    // The charge is untouched although the cooldown stays: mana is spent at completion, which this
    // use does not reach.
    EXPECT_EQ(controller->State().Player->CurrentCharge(), chargeBefore);
    // Two states are ruled out and the exact one is left open: the button must be stuck neither in
    // the use nor in the choice of a cell.
    EXPECT_NE(button->currentButtonState(), States::InUse);
    EXPECT_NE(button->currentButtonState(), States::Targeting);
}

}  // namespace
}  // namespace supportskilltest
