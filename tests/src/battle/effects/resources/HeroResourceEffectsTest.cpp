// The hero effects that give over the turns in a real battle: the mana spring, the mana
// refund's text, and the totem caller that answers shot boosts with totems of its hero.

#include <string>
#include <vector>

#include "src/app/LocalizationModel.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/effects/ManaGainOverTimeEffect.h"
#include "src/battle/effects/RefundManaEffect.h"
#include "src/battle/effects/ShotBuffEffects.h"
#include "src/battle/effects/SpawnTotemHeroEffect.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/battle/skills/active/SupportSkills.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "src/model/HeroSkillData.h"
#include "tests/src/battle/abilities/AbilityFixture.h"

namespace abilitytest {
namespace {

/// A plain shot boost, as a shot skill gives its hero.
class TestShotBoost : public ShotEffect {
public:
    static constexpr std::string_view ClassName = "TestShotBoost";
};

// Holds a started battle with its heroes and player, ready for effects to be put on the first
// hero.
class HeroResourceEffects : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        // A fatal assertion inside the base SetUp only leaves that function, so the failure has to
        // be asked for here before going on. The same holds after StartHeld.
        ASSERT_FALSE(HasFatalFailure());
        // Effect and skill classes are registered before the battle starts, and so before a test
        // creates one.
        RegisterEffectClasses();
        RegisterBuffEffectClasses();
        RegisterSupportSkillClasses();
        StartHeld();
        ASSERT_FALSE(HasFatalFailure());
        heroes = controller->AllHeroes();
        ASSERT_FALSE(heroes.empty());
        team = controller->State().Player.Get();
        ASSERT_NE(team, nullptr);
    }
    std::vector<HeroScript*> heroes;
    Player* team = nullptr;
};

// The charge goes 0, 2, 4. Each turn start sends an orb, and the charge rises only when time is
// advanced, which is why it still reads 0 right after the first event.
TEST_F(HeroResourceEffects, TheManaSpringFillsTheTeamsChargeAtEachPlayerTurnStart) {
    team->SetCurrentCharge(0);
    ASSERT_NE(Effect::CreateEffect<ManaGainOverTimeEffect>(
                  {.target = heroes.front(), .duration = 2,
                   .parameters = std::make_shared<engine::Dictionary>(engine::Dictionary{{"ManaGainAmount", 2}})}),
              nullptr);
    controller->Events().OnTurnStartPlayer.Invoke();
    EXPECT_EQ(team->CurrentCharge(), 0) << "the orb is on its way";
    Advance(1);
    EXPECT_EQ(team->CurrentCharge(), 2);
    controller->Events().OnTurnStartPlayer.Invoke();
    Advance(1);
    EXPECT_EQ(team->CurrentCharge(), 4);
}

TEST_F(HeroResourceEffects, TheRefundNamesItsChanceInPercent) {
    // The language is chosen before Init, so that the texts loaded are the English ones the
    // description is built from.
    LocalizationModel::currentLanguage() = Language::English;
    LocalizationModel::Init();
    struct Case {
        float chance;
        const char* shown;
    };
    // The chance is a fraction shown as a percentage: 0.25 gives "25%", and 0.125 keeps its
    // decimal as "12.5%". Both are exact in binary, so no rounding noise can reach the text.
    for (const Case c : {Case{0.25f, "25%"}, Case{0.125f, "12.5%"}}) {
        auto* refund = Effect::CreateEffect<RefundManaEffect>(
            {.target = heroes.front(),
             .parameters = std::make_shared<engine::Dictionary>(engine::Dictionary{{"ActivationChance", c.chance}})});
        ASSERT_NE(refund, nullptr);
        // Searching for the number instead of comparing the sentence leaves the wording free to
        // change.
        EXPECT_NE(refund->GetDescriptionString().find(c.shown), std::string::npos) << refund->GetDescriptionString();
        EXPECT_EQ(refund->GetIconString(), "RefundMana");
        // Taken off so that the next case starts without the previous refund.
        heroes.front()->RemoveEffect(refund, true);
    }
}

// Follows one boost from the effect that answers it to the totems on the board. The caller is
// attached first, a shot boost is then given to the same hero, and the totems must carry the
// skill, row and lifetime that the caller's source and parameters ask for.
TEST_F(HeroResourceEffects, AShotBoostCallsTotemsOfTheHeroHighOnTheBoard) {
    HeroScript* hero = heroes.front();
    // A minimal skill entry. Its "LevelData" has the key "1" because the skill is created at level
    // 1 below.
    const auto entry = engine::Value::FromJson(
        R"({"SkillID": "ActiveSkillTaunt", "Type": "Active", "LevelData": {"1": {"UnlockReq": {"Rank": 0}, "Params": {}}}})");
    ASSERT_TRUE(entry);
    HeroSkill* skill = HeroSkill::Create(
        HeroSkillData(HeroSkillBaseInfo::FromDocument("ActiveSkillTaunt", entry.Value().AsDictionary(), nullptr), 1),
        hero, controller);
    ASSERT_NE(skill, nullptr);
    // Two totems are asked for, with one kind listed under "Random", so the draw has a single
    // candidate. The "Duration" of 3 comes back as the totems' expiry count and in the
    // description.
    const engine::Dictionary parameters{
        {"SpawnCount", 2},
        {"SpawnedEnemies", engine::Dictionary{{"Random", engine::Dictionary{{"LightningTotem", 1}}},
                                              {"Parameters", engine::Dictionary{{"Duration", 3}}}}}};
    // The source wraps the skill; the totems must later name that same skill as their creator.
    auto* caller = Effect::CreateEffect<SpawnTotemHeroEffect>(
        {.target = hero, .source = std::make_shared<HeroSkillSource>(skill),
         .parameters = std::make_shared<engine::Dictionary>(parameters)});
    ASSERT_NE(caller, nullptr);
    int activations = 0;
    engine::Subscription pulse = caller->OnEffectActivated.Subscribe([&] { ++activations; });

    // The caller reacts while the boost is being attached: the activation count is 1 before time
    // moves. The totems are looked for after Advance.
    ASSERT_NE(Effect::CreateEffect<TestShotBoost>({.target = hero, .duration = 1}), nullptr);
    EXPECT_EQ(activations, 1);
    Advance(2);
    const StageScript* board = StageScript::Of(controller);
    std::vector<TotemEnemyScript*> totems;
    // The list covers enemies of any class, so the cast picks out the totems.
    for (EnemyScript* enemy : controller->AllEnemies())
        if (auto* totem = dynamic_cast<TotemEnemyScript*>(enemy)) totems.push_back(totem);
    ASSERT_EQ(totems.size(), 2u);
    for (TotemEnemyScript* totem : totems) {
        // Rows count from 0, so the top row is Rows - 1 and this is the one beneath it: on a board
        // of 10 rows, row 8.
        EXPECT_EQ(totem->BoardPosition().Row(), board->Rows - 2) << "the highest row a spawn may use";
        EXPECT_EQ(totem->Creator.Get(), skill) << "the totem works for the effect's hero";
        EXPECT_EQ(totem->ExpiryCount(), 3);
    }
    // Spawning must not leave a wait behind in the controller once the totems stand.
    EXPECT_EQ(controller->PendingWaitCount(), 0u);
    // Language is shared state outside the fixture, so it is set here instead of relying on what
    // another test left.
    LocalizationModel::currentLanguage() = Language::English;
    LocalizationModel::Init();
    EXPECT_NE(caller->GetDescriptionString().find("3"), std::string::npos) << caller->GetDescriptionString();
}

}  // namespace
}  // namespace abilitytest
