// Fortify in a real battle, used by the second hero from its button: which pawn pairs may be
// picked, the wall and the damage reduction of each use, and the use at the cap, which passes
// every hero over and still completes once.

#include <gtest/gtest.h>

#include <string>

#include "src/battle/effects/BuffEffects.h"
#include "src/battle/enemies/EnemyGameData.h"
#include "src/battle/skills/active/FortifySkill.h"
#include "src/battle/skills/active/FortifyWall.h"
#include "tests/src/battle/skills/support/SupportSkillFixture.h"

namespace supportskilltest {
namespace {

class FortifyBattle : public SupportSkillBattle {
protected:
    void SetUp() override {
        SupportSkillBattle::SetUp();
        RegisterSupportSkillTemplates();
    }
    /// Hero02 carries Fortify; one standing enemy keeps the battle going.
    ActiveSkillFortify* StartFortifying(float damageMax = 0.3f, bool withPairs = false) {
        Start([this, withPairs] {
                  SpawnEnemy(6, 8);
                  // Three light-and-heavy pairs, one above the other, apart from each other.
                  for (int column = 0; withPairs && column < 7; column += 3)
                      pairs.emplace_back(Pawn(column, 3, "LightPawn", 1), Pawn(column, 4, "HeavyPawn", 1));
              },
              SkillRecord("ActiveSkillFortify",
                                 R"({"Cooldown": 0, "ManaCost": 0, "BaseDamageMult": 1, "DestroyDamageMult": 1,
                                     "DamageReductionMult": 0.05, "DamageMax": )" +
                                     std::to_string(damageMax) + "}"));
        if (HasFatalFailure() || heroes[1]->ActiveSkills().empty()) return nullptr;
        auto* skill = dynamic_cast<ActiveSkillFortify*>(heroes[1]->ActiveSkills().front());
        if (skill) BindButton(skill);
        return skill;
    }
    /// A pawn of `weightTag` at (column, row) with `hp` left, tagged as the data set's pawn
    /// kinds are: "Pawn" and its weight, never "Enemy".
    EnemyScript* Pawn(int column, int row, const std::string& weightTag, float hp) {
        EnemyScript* pawn = SpawnEnemy(column, row);
        pawn->AddTag("Pawn", nullptr);
        pawn->AddTag(weightTag, nullptr);
        pawn->Data().MaxHP = std::max(hp, 1.0f);
        pawn->SetCurrentHP(hp);
        return pawn;
    }
    /// The player picks `pawn` from the button; the bricks land.
    void UseOn(EnemyScript* pawn) {
        ASSERT_EQ(button->currentButtonState(), States::Usable);
        PressButton();
        ASSERT_EQ(button->currentButtonState(), States::Targeting);
        TapBoardBox(pawn->BoardPosition());
        RunSeconds(4);
    }
    std::vector<std::pair<EnemyScript*, EnemyScript*>> pairs;

    static float Taken(HeroScript& hero) {
        const std::vector<Effect*> buffs = hero.AttachedEffects().GetAllEffects(EffectType::Buff);
        if (buffs.size() != 1) return buffs.empty() ? 1 : -1;
        const auto* buff = dynamic_cast<const BuffEffectScript*>(buffs.front());
        return buff ? buff->BonusAmount : -1;
    }
};

TEST_F(FortifyBattle, OnlyOrthogonalPawnPairsBelowTheDestroyDamageMayBePicked) {
    ActiveSkillFortify* skill = StartFortifying();
    ASSERT_NE(skill, nullptr);
    const float limit = skill->DestroyDamage();
    ASSERT_GT(limit, 2);
    EnemyScript* lonely = Pawn(0, 8, "LightPawn", 1);
    EnemyScript* diagonal = Pawn(1, 7, "LightPawn", 1);
    EXPECT_FALSE(skill->IsValidTarget(lonely)) << "diagonal neighbours never count";
    EXPECT_FALSE(skill->CanUseActiveSkill());

    EnemyScript* even = Pawn(4, 4, "LightPawn", limit / 2);
    EnemyScript* evenPartner = Pawn(5, 4, "HeavyPawn", limit / 2);
    EXPECT_FALSE(skill->IsValidTarget(even)) << "a sum equal to the damage does not qualify";
    EXPECT_FALSE(skill->IsValidTarget(evenPartner));

    EnemyScript* light = Pawn(2, 3, "LightPawn", 1);
    EnemyScript* above = Pawn(2, 4, "HeavyPawn", 1);
    EXPECT_TRUE(skill->IsValidTarget(light));
    EXPECT_TRUE(skill->CanUseActiveSkill());
    const std::vector<ITarget*> pair = skill->GetTargets(light);
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[1], above);
    (void)diagonal;
}

TEST_F(FortifyBattle, EachUseWallsAndShieldsTheHeroesUpToTheCapThenPassesThemOverAndStillCompletes) {
    ActiveSkillFortify* skill = StartFortifying(0.3f, true);
    ASSERT_NE(skill, nullptr);
    ASSERT_EQ(pairs.size(), 3u);
    int completions = 0;
    engine::Subscription done = controller->Events().OnActiveSkillComplete.Subscribe(
        [&](HeroScript*, ActiveSkill* which) { completions += which == skill; });
    FortifyWall* ownWall = skill->WallOf(heroes[1]);
    ASSERT_NE(ownWall, nullptr) << "a wall for the owner";
    ASSERT_NE(skill->WallOf(heroes[0]), nullptr) << "and for its neighbour";

    // Light + heavy: 0.05 + 0.10 = 0.15 a use.
    const float expected[] = {0.85f, 0.7f, 0.7f};
    const int rows[] = {3, 4, 4};
    for (int use = 0; use < 3; ++use) {
        SCOPED_TRACE("use " + std::to_string(use + 1));
        auto [light, heavy] = pairs[size_t(use)];
        const engine::Handle<EnemyScript> lightHeld(light), heavyHeld(heavy);
        UseOn(light);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(!lightHeld.Get() || lightHeld.Get()->IsDead) << "both pawns are destroyed";
        EXPECT_TRUE(!heavyHeld.Get() || heavyHeld.Get()->IsDead);
        EXPECT_EQ(completions, use + 1) << "one completion per use";
        EXPECT_FALSE(skill->HoldsUseWait());
        for (HeroScript* hero : heroes) EXPECT_NEAR(Taken(*hero), expected[use], 1e-4f) << hero->HeroId();
        EXPECT_EQ(ownWall->currentBuiltBrickRow, rows[use]) << "three rows first, one a use after, none at the cap";
    }
    EXPECT_NE(button->currentButtonState(), States::InUse);
}

}  // namespace
}  // namespace supportskilltest
