// The souls and the marks that pay out, in a real battle: the soul buff's bonuses on the
// hero's neighbours and their cap, the soul flare's strikes on its diagonals on their clock
// and the souls it spends, the soul visuals, and the hunter's mark's burst.

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/World.h"
#include "src/battle/board/StageScript.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/HuntersMarkEffect.h"
#include "src/battle/effects/SoulEffect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/SoulFlareCapture.h"
#include "src/battle/skills/active/SoulFlareLaunch.h"
#include "src/battle/skills/active/SoulFlareSkill.h"
#include "src/battle/skills/passive/CoreGameSource.h"
#include "src/battle/skills/passive/PassiveSkillKills.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "tests/src/battle/skills/active/StrikeSkillFixture.h"

namespace strikeskilltest {
namespace {

/// An enemy out of the way that keeps the battle going.
const Placement kKeeper{0, 8};

// Souls are handed out directly rather than earned in play, so a test can set the exact count that
// the flare or the neighbours' bonus is computed from. The tests start their skill first, because
// the soul effect takes its source from it.
class SoulBattle : public StrikeSkillBattle {
protected:
    SoulEffect* GiveSouls(HeroScript* to, int stacks) {
        // The effect is made hidden, so a test that finds it shown knows that the added stacks
        // turned it on. A failed creation or cast skips the loop and returns null for the caller
        // to assert on.
        auto* souls = dynamic_cast<SoulEffect*>(Effect::CreateEffect(
            SoulEffect::ClassName, EffectRequest{.target = to, .source = strike ? strike->Source : nullptr, .showInUI = false}));
        for (int i = 0; souls && i < stacks; ++i) souls->AddStack();
        return souls;
    }
    HeroScript* Neighbour() const { return controller->AllHeroes().at(1); }
    static float BonusAmount(const Effect* effect) {
        // The cast gives null for a null effect as well as for one that is no buff, so both read
        // as 0 and fail a comparison instead of crashing.
        const auto* buff = dynamic_cast<const BuffEffectScript*>(effect);
        return buff ? buff->BonusAmount : 0;
    }
};

TEST_F(SoulBattle, SoulsBuffTheNeighboursSkillDamageUpToTheCapAndGoWhenSpent) {
    StartWith<ActiveSkill>(ActiveSkillSoulFlare::Id, R"({"Distance": 1, "DamageMult": 1})", {kKeeper});
    SoulEffect* souls = GiveSouls(hero, 3);
    ASSERT_NE(souls, nullptr);
    EXPECT_TRUE(souls->ShowInUI()) << "shown from the first soul";
    EXPECT_EQ(souls->StackCount(), 3);
    const Effect* bonus = souls->BonusOn(Neighbour());
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(dynamic_cast<const BuffEffectScript*>(bonus)->BonusType, BonusType::SkillDamageMultAdd);
    // Three souls at 0.2 each make 0.6, which the description shows as the 60 looked for below.
    EXPECT_FLOAT_EQ(BonusAmount(bonus), 0.6f);
    EXPECT_EQ(souls->BonusOn(hero), nullptr) << "the hero itself gets none";
    EXPECT_NE(souls->GetDescriptionString().find("60"), std::string::npos) << souls->GetDescriptionString();

    // Without the cap the count would be 3 + 110 = 113.
    for (int i = 0; i < 110; ++i) souls->AddStack();
    EXPECT_EQ(souls->StackCount(), 100) << "capped";
    souls->RemoveAllStacks();
    EXPECT_EQ(souls->StackCount(), 0);
    EXPECT_FALSE(souls->ShowInUI());
    EXPECT_EQ(souls->BonusOn(Neighbour()), nullptr);
    // The bonus is already unreachable through the soul effect; the step lets its removal finish
    // before the neighbour's own list is searched. That search rejects every buff, so it relies on
    // the neighbour having no other.
    engine_.Step();
    for (Effect* effect : Neighbour()->AttachedEffects().GetAllEffects())
        EXPECT_EQ(dynamic_cast<BuffEffectScript*>(effect), nullptr) << "no bonus is left behind";
}

TEST_F(SoulBattle, TheFlareStrikesTheCellThenEachDiagonalStepLaterAndSpendsTheSouls) {
    // Around the pick at 3,4 the enemies stand one diagonal step out (4,5), two steps out (1,2),
    // in the same column (3,6) and in the same row (5,4). Distance 2 reaches the first two only.
    auto* flare = StartWith<ActiveSkillSoulFlare>(ActiveSkillSoulFlare::Id,
                                                  R"({"Distance": 2, "DamageMult": 1, "DamageMultBonus": 0.2})",
                                                  {{3, 4}, {4, 5}, {1, 2}, {3, 6}, {5, 4}});
    ASSERT_NE(flare, nullptr);
    SoulEffect* souls = GiveSouls(hero, 3);
    ASSERT_NE(souls, nullptr);
    EXPECT_FALSE(flare->IsValidTarget(Cell(3, StageScript::Of(controller)->Rows - 1))) << "the top row";
    EXPECT_TRUE(flare->IsValidTarget(Cell(3, 4)));
    // Three souls at a bonus of 0.2 each raise the multiplier from 1 to 1 + 3 * 0.2 = 1.6.
    const float damage = SkillDamage(1) * 1.6f;
    EXPECT_NEAR(flare->FlareDamage(3), damage, 0.01);

    UseOn(3, 4);
    // The looks fall at 1.9, 2.05, 2.35 and 2.65 s, just around strikes at 2.0, 2.3 and 2.6 s.
    // Changing one run shifts all the later ones.
    RunSeconds(1.9);
    EXPECT_TRUE(hits.empty()) << "the souls are still flying";
    RunSeconds(0.15);
    EXPECT_NEAR(SkillDamageTo(enemies[0]), damage, 0.01);
    EXPECT_EQ(SkillDamageTo(enemies[1]), 0);
    EXPECT_EQ(Completions(), 1) << "the use completes with the first strike";
    RunSeconds(0.3);
    EXPECT_NEAR(SkillDamageTo(enemies[1]), damage, 0.01) << "one step out, 0.3 s later";
    EXPECT_EQ(SkillDamageTo(enemies[2]), 0);
    RunSeconds(0.3);
    EXPECT_NEAR(SkillDamageTo(enemies[2]), damage, 0.01) << "two steps out, 0.6 s later";
    EXPECT_EQ(SkillDamageTo(enemies[3]), 0) << "the same column is no diagonal";
    EXPECT_EQ(SkillDamageTo(enemies[4]), 0) << "nor the same row";
    RunSeconds(2);
    EXPECT_EQ(souls->StackCount(), 0) << "the souls are spent";
    // With no souls left the multiplier is back at 1. The strikes above all dealt the three-soul
    // damage, the later ones included.
    EXPECT_NEAR(flare->FlareDamage(souls->StackCount()), SkillDamage(1), 0.01);
    EXPECT_FALSE(flare->HoldsUseWait());
}

TEST_F(SoulBattle, TheFlarePausesTheSoulStealWhileItSpendsTheSoulsAndAStunnedHeroStaysPaused) {
    // The keeper stands away from the struck cell, so the battle goes on even if the flare kills
    // its target.
    auto* flare = StartWith<ActiveSkillSoulFlare>(ActiveSkillSoulFlare::Id, R"({"Distance": 1, "DamageMult": 1})",
                                                  {kKeeper, {3, 4}});
    ASSERT_NE(flare, nullptr);
    const auto entry = engine::Value::FromJson(
        R"({"SkillID": "PassiveSkillSoulSteal", "Type": "Passive", "LevelData": {"1": {"UnlockReq": {"Rank": 0},
            "Params": {"HealMult": 0.1, "MaxStacks": 5}}}})");
    ASSERT_TRUE(entry.Ok());
    hero->AddSkill(HeroSkillData(
        HeroSkillBaseInfo::FromDocument("PassiveSkillSoulSteal", entry.Value().AsDictionary(), nullptr), 1));
    auto* steal = dynamic_cast<PassiveSkillSoulSteal*>(hero->PassiveSkills().back());
    ASSERT_NE(steal, nullptr);
    EXPECT_EQ(flare->GetSoulSteal(), steal);
    ASSERT_NE(steal->Souls(), nullptr);
    steal->Souls()->AddStack();
    steal->Souls()->AddStack();

    UseOn(3, 4);
    EXPECT_FALSE(steal->IsPassiveActive()) << "no soul is gathered while the flare spends them";
    // The stun is put on while the flare already holds the passive, giving it two separate reasons
    // to be paused. The end of the flare may lift only its own.
    Effect* stun = hero->StatusEffects().AddStatusEffect(std::make_shared<CoreGameSource>(), 3, EffectType::Stun, {.refreshEffect = false}, std::make_shared<engine::Dictionary>());
    ASSERT_NE(stun, nullptr);
    RunSeconds(4);
    EXPECT_EQ(steal->Souls()->StackCount(), 0) << "the souls are spent";
    EXPECT_FALSE(steal->IsPassiveActive()) << "the spent souls do not wake a stunned hero's passive";
    // The stun is the last reason left. That the passive wakes now shows that the flare did give
    // up its hold.
    hero->RemoveEffect(stun, true);
    EXPECT_TRUE(steal->IsPassiveActive());
}

TEST_F(SoulBattle, TheLaunchSpreadsRingByRingAndTheCaptureHomesOnAMovingReceiver) {
    StartWith<ActiveSkill>(ActiveSkillSoulFlare::Id, R"({"Distance": 1})", {kKeeper});
    engine::GameObject* launcher =
        CoreGameUtilities::SpawnObjectInCoreGame(controller, SoulFlareLaunchScript::TemplatePath, {});
    ASSERT_NE(launcher, nullptr);
    const engine::Handle<engine::GameObject> going(launcher);
    launcher->GetComponent<SoulFlareLaunchScript>()->LaunchSouls(3, {-1.5f, -5, 0}, {0, 1.5f, 0}, 2);
    // Counts direct children by name and leaves out those already due for destruction, which can
    // still be in the list. It reads the plain launcher pointer, so it may be called only while
    // the launcher lives; after that the handle is asked.
    const auto count = [&](std::string_view name) {
        int n = 0;
        for (engine::Transform* child : launcher->transform().Children())
            if (child->gameObject().Name() == name && !child->gameObject().IsDestroyRequested()) ++n;
        return n;
    };
    RunSeconds(2.05);
    EXPECT_EQ(count("SoulRise"), 1) << "one wisp at the landing";
    RunSeconds(0.3);
    EXPECT_EQ(count("SoulRise"), 5) << "the first ring: four diagonal neighbours";
    RunSeconds(0.3);
    EXPECT_EQ(count("SoulRise"), 9);
    RunSeconds(4.5);
    EXPECT_EQ(going.Get(), nullptr) << "the launcher goes four seconds after its last ring";

    engine::GameObject* receiver = engine::GameObject::Create("Receiver");
    receiver->transform().SetPosition({2, 2, 0});
    engine::GameObject* capture = CoreGameUtilities::SpawnObjectInCoreGame(controller, SoulFlareCaptureScript::TemplatePath, {});
    ASSERT_NE(capture, nullptr);
    int arrived = 0;
    capture->GetComponent<SoulFlareCaptureScript>()->CaptureSoul({0, 0, 0}, &receiver->transform(), 1, [&] { ++arrived; });
    RunSeconds(0.5);
    // The receiver moves halfway through the one-second flight. A capture that had fixed its goal
    // at the start would end at 2,2 instead of -3,4.
    receiver->transform().SetPosition({-3, 4, 0});
    RunSeconds(0.55);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(capture->transform().Position().x, -3, 1e-3) << "it follows the receiver";
    EXPECT_NEAR(capture->transform().Position().y, 4, 1e-3);
    // The receiver was created without a parent, so the test removes it itself.
    engine::Destroy(receiver);
}

TEST_F(SoulBattle, AMarkBurstsOnceItsEnemyHasTakenEnoughFromOthersButNotOnTheKillingHit) {
    StartWith<ActiveSkill>(ActiveSkillSoulFlare::Id, R"({"Distance": 1})", {{2, 3}, {4, 3}});
    const auto mark = [&](EnemyScript* enemy) {
        // The mark fills at 100 damage. Hits of 40 and 40 make 80 and leave it waiting; the 31
        // brings 111 and sets off the burst, which is the fourth hit counted.
        auto parameters = std::make_shared<engine::Dictionary>(engine::Dictionary{{"DamageMax", 100}, {"DamageMultBonus", 30}});
        return dynamic_cast<HuntersMarkEffect*>(Effect::CreateEffect(
            HuntersMarkEffect::ClassName, EffectRequest{.target = enemy, .duration = 3, .parameters = parameters}));
    };
    HuntersMarkEffect* first = mark(enemies[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsBuff());
    EXPECT_EQ(first->GetDescriptionString(), LocalizationModel::GetLocalizedString("EFFECT_DESC_HuntersMark"));
    // A burst is one hit more than the enemy was dealt.
    const auto hitsOn = [&](const EnemyScript* enemy) {
        int count = 0;
        for (const Hit& hit : hits) count += hit.enemy == enemy ? 1 : 0;
        return count;
    };
    enemies[0]->Damage(DamageRequest{.amount = 40});
    enemies[0]->Damage(DamageRequest{.amount = 40});
    EXPECT_EQ(hitsOn(enemies[0]), 2);
    enemies[0]->Damage(DamageRequest{.amount = 31});
    EXPECT_EQ(hitsOn(enemies[0]), 4) << "the third hit fills the mark, and the burst follows";
    // The step lets the spent mark leave the enemy's list before it is looked for.
    engine_.Step();
    EXPECT_FALSE(enemies[0]->AttachedEffects().ContainsEffect(EffectType::HuntersMark));

    ASSERT_NE(mark(enemies[1]), nullptr);
    enemies[1]->Damage(DamageRequest{.amount = 50});
    // Lowering the HP to 20 makes the next hit deadly. The amounts asked for, 50 + 60 = 110, are
    // past the mark's 100, so a mark that paid out on a killing hit would show a third hit here.
    enemies[1]->SetCurrentHP(20);
    enemies[1]->Damage(DamageRequest{.amount = 60});
    EXPECT_TRUE(enemies[1]->IsDead);
    EXPECT_EQ(hitsOn(enemies[1]), 2) << "the killing hit sets nothing off";
}

}  // namespace
}  // namespace strikeskilltest
