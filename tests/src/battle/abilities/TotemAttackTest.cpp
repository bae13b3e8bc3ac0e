// The totems' attacks on the enemies of a real battle: the essence drain's charges, release
// and silence, the area's filter, the lightning volley's bolts, the grounding blast, and the
// soul capture's one burst per group.

#include <string>
#include <vector>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/board/StageScript.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/TotemAttackAbilities.h"
#include "src/battle/controller/BattleSession.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/battle/skills/active/SupportSkills.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "src/model/HeroSkillData.h"
#include "src/battle/presentation/widgets/EssenceDrainCounter.h"
#include "src/battle/skills/active/SoulFlareCapture.h"
#include "src/model/EnemyModel.h"
#include "tests/src/battle/abilities/AbilityFixture.h"

namespace abilitytest {
namespace {

using T = EnemyAbilityTrigger;

// Tests here read the team's charge and the latest drain ability from the fixture's fields, which
// SetUp and Drain fill. Abilities made through With are bound to no trigger and run when a test
// calls Activate.
class TotemAttacks : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The effect classes are registered before the battle starts, so that effects such as the
        // drain's silence can be created once totems act.
        RegisterEffectClasses();
        StartHeld();
        ASSERT_FALSE(HasFatalFailure());
        team = controller->State().Player.Get();
        ASSERT_NE(team, nullptr);
        // Room for the charges the drains give.
        team->SetCurrentCharge(0);
    }
    /// An essence-drain totem at (column, row) with its own parameters.
    EssenceDrainTotemEnemyScript* Drain(int column, int row, engine::Dictionary parameters) {
        // The dictionary is taken by value, so this entry changes the local copy and replaces any
        // Duration a test may have passed.
        parameters.Set("Duration", 9);
        auto* totem = dynamic_cast<EssenceDrainTotemEnemyScript*>(
            controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *EnemyModel::instance()->GetEnemyBaseInfo(
                                                                    "EssenceDrainTotem"),
                                    1, false, &parameters, nullptr, 0));
        if (totem)
            for (const auto& [trigger, ability] : totem->AllAbilities())
                if (auto* drain = dynamic_cast<EssenceDrainTotemAttackAbility*>(ability)) {
                    // The fields describe the drain created last. A test that places several
                    // totems has to read them before its next call to Drain.
                    drainTrigger = trigger;
                    drainAbility = drain;
                }
        return totem;
    }
    /// A plain enemy (no abilities, tagged "Enemy" as the data set's enemies are) at (column, row).
    EnemyScript* Plain(int column, int row) {
        EnemyScript* enemy = Spawn({}, column, row, nullptr, "TestShield");
        if (enemy) enemy->AddTag("Enemy", nullptr);
        return enemy;
    }
    /// A test kind binding one new A under None, with A's parameters.
    template <class A>
    std::pair<EnemyScript*, A*> With(engine::Dictionary parameters, int column, int row) {
        // The ability is written from inside the spawn callback and stays null if that does not
        // run, so callers assert on it.
        A* ability = nullptr;
        const engine::Dictionary overrides{
            {"AbilitiesOverride", engine::Dictionary{{std::string(A::ClassName), std::move(parameters)}}}};
        EnemyScript* owner =
            Spawn([&](TestFighterEnemyScript& k) { ability = k.CreateAbility<A>({T::None}); }, column, row, &overrides,
                  "TestShield");
        return {owner, ability};
    }
    // The board cell is freed at once, while the object goes when the engine next processes
    // destruction. Callers advance a little before they rely on it being gone.
    static void Remove(EnemyScript* enemy) {
        enemy->ClearFromBoard();
        engine::Destroy(&enemy->gameObject());
    }

    Player* team = nullptr;
    EssenceDrainTotemAttackAbility* drainAbility = nullptr;
    T drainTrigger = T::None;
};

TEST_F(TotemAttacks, TheEssenceDrainIsBoundToTheTurnStartAndShowsItsReleaseCount) {
    // The language is chosen before Init, and both come before the rows are built, since the
    // description checked below is localized text.
    LocalizationModel::currentLanguage() = Language::English;
    LocalizationModel::Init();
    EssenceDrainTotemEnemyScript* totem = Drain(3, 5, {{"ActivationCount", 4}});
    ASSERT_NE(totem, nullptr);
    ASSERT_NE(drainAbility, nullptr);
    EXPECT_EQ(drainTrigger, T::OnTurnStart);
    ASSERT_NE(drainAbility->Counter(), nullptr) << "the pips ride under the totem";
    EXPECT_EQ(drainAbility->Counter()->LitCount(), 0);
    const std::vector<AbilityDisplayInfo> rows = drainAbility->GetAbilityDisplayInfos();
    ASSERT_EQ(rows.size(), 1u);
    // The count of 4 is neither a default nor written in the text itself, so finding it inside the
    // colour tag shows that the parameter was filled into the description.
    EXPECT_NE(rows[0].Description.find("<color=#F27E42>4</color>"), std::string::npos) << rows[0].Description;
}

TEST_F(TotemAttacks, ADrainNextToOneEnemyGivesAManaChargeAndSilencesItEveryTurn) {
    EssenceDrainTotemEnemyScript* totem = Drain(3, 5, {{"ChargeCount", 3}, {"ActivationCount", 3}, {"DamageMult", 1}});
    ASSERT_NE(drainAbility, nullptr);
    EnemyScript* neighbour = Plain(4, 5);
    const float damage = drainAbility->GetCurrentDamage();
    // With a damage of zero, the health checks below would hold even if nobody was struck.
    ASSERT_GT(damage, 0);
    for (int turn = 1; turn <= 2; ++turn) {
        const float hpBefore = neighbour->CurrentHP();
        int completions = 0;
        // The subscription and its counter live for one pass of the loop, so each turn counts its
        // own completions from zero.
        engine::Subscription done = drainAbility->OnAbilityComplete.Subscribe([&](EnemyAbility*) { ++completions; });
        // One drained neighbour gives 3 charges, which meets the ActivationCount of 3, so the
        // release follows in the same activation and leaves 0. All of this is checked before any
        // time is advanced.
        totem->UseAbility(T::OnTurnStart, {});
        EXPECT_EQ(completions, 1) << "turn " << turn << ": the drain ends within its activation";
        EXPECT_FLOAT_EQ(neighbour->CurrentHP(), hpBefore - damage) << "turn " << turn;
        EXPECT_TRUE(neighbour->StatusEffects().IsSilenced()) << "turn " << turn;
        EXPECT_EQ(drainAbility->TotalChargesGained(), 0) << "turn " << turn << ": the release spent the charges";
        // The mana charge reaches the team later than the release itself, so the team's total is
        // read after a wait. It is 1 after the first turn and 2 after the second.
        Advance(1.5);
        EXPECT_EQ(team->CurrentCharge(), turn) << "one mana charge per release";
        EXPECT_EQ(drainAbility->Counter()->LitCount(), 0);
    }
}

TEST_F(TotemAttacks, LeftoverChargesReleaseAgainWithNobodyInTheArea) {
    EssenceDrainTotemEnemyScript* totem = Drain(3, 5, {{"ChargeCount", 3}, {"ActivationCount", 3}});
    ASSERT_NE(drainAbility, nullptr);
    EnemyScript* left = Plain(2, 5);
    EnemyScript* above = Plain(3, 6);
    // Two drained enemies bring 2 * 3 = 6 charges, enough for two releases at 3 apiece. The limit
    // of one release a turn leaves 3 for the next.
    totem->UseAbility(T::OnTurnStart, {});
    EXPECT_EQ(drainAbility->TotalChargesGained(), 3) << "two drained give 6; one release spends 3";
    Advance(1.5);
    EXPECT_EQ(team->CurrentCharge(), 1) << "a turn releases once";
    EXPECT_EQ(drainAbility->Counter()->LitCount(), 3);
    EXPECT_TRUE(left->StatusEffects().IsSilenced());
    EXPECT_TRUE(above->StatusEffects().IsSilenced());

    Remove(left);
    Remove(above);
    Advance(0.1);
    // Nobody is left to drain, so the sum is 3 + 0 - 3 = 0. An activation that ended early on an
    // empty area would keep the 3 charges and give the team nothing.
    totem->UseAbility(T::OnTurnStart, {});
    EXPECT_EQ(drainAbility->TotalChargesGained(), 0);
    Advance(1.5);
    EXPECT_EQ(team->CurrentCharge(), 2) << "the held charges release with nobody drained";
    EXPECT_EQ(drainAbility->Counter()->LitCount(), 0);
}

TEST_F(TotemAttacks, ADrainThatCanNeverReleaseStillEndsEveryActivation) {
    // An ActivationCount of 0 would count as reached with no charges at all, so the ability has to
    // treat it as a case of its own. DamageMult is set so that any drain would show in the
    // neighbour's health.
    EssenceDrainTotemEnemyScript* totem = Drain(3, 5, {{"ActivationCount", 0}, {"DamageMult", 1}});
    ASSERT_NE(drainAbility, nullptr);
    EnemyScript* neighbour = Plain(4, 5);
    int completions = 0;
    engine::Subscription done = drainAbility->OnAbilityComplete.Subscribe([&](EnemyAbility*) { ++completions; });
    // The uses follow each other with no time between them, so each has to finish within its own
    // call for both completions to be counted.
    for (int turn = 0; turn < 2; ++turn) totem->UseAbility(T::OnTurnStart, {});
    EXPECT_EQ(completions, 2) << "every activation that starts ends";
    EXPECT_FLOAT_EQ(neighbour->CurrentHP(), neighbour->MaxHP()) << "and drains nobody";
    EXPECT_EQ(drainAbility->TotalChargesGained(), 0);
}

TEST_F(TotemAttacks, APlacedDrainDealsItsSkillsDamageInTheSkillsName) {
    // A hero's skill places it: the drain reads the skill and its hero.
    RegisterSupportSkills();
    const std::vector<HeroScript*> heroes = controller->AllHeroes();
    ASSERT_FALSE(heroes.empty());
    HeroScript* hero = heroes.front();
    // The entry holds just enough for a skill of level 1. Its parameters are empty because the
    // numbers of the damage come from the totem's own dictionary.
    const auto entry = engine::Value::FromJson(
        R"({"SkillID": "ActiveSkillTaunt", "Type": "Active", "LevelData": {"1": {"UnlockReq": {"Rank": 0}, "Params": {}}}})");
    ASSERT_TRUE(entry);
    HeroSkill* skill = HeroSkill::Create(
        HeroSkillData(HeroSkillBaseInfo::FromDocument("ActiveSkillTaunt", entry.Value().AsDictionary(), nullptr), 1),
        hero, controller);
    ASSERT_NE(skill, nullptr);
    // At 99 the one enemy's charges stay far from a release, so the health lost below is the
    // drain's damage alone. The other three values are those passed to GetSkillDamageAmount in the
    // same order: 1.5, 2 and 1.
    EssenceDrainTotemEnemyScript* totem =
        Drain(3, 5, {{"ActivationCount", 99}, {"BaseDamageMult", 1.5f}, {"DamageMult", 2}, {"GrowthRate", 1}});
    ASSERT_NE(drainAbility, nullptr);
    // The creator is set after the totem exists, so the drain has to look it up when the damage is
    // asked for. A value fixed at creation would miss the skill and its hero.
    totem->Creator = engine::Handle<HeroSkill>(skill);
    EnemyScript* neighbour = Plain(4, 5);
    const float expected = HeroSkill::GetSkillDamageAmount(1.5f, 2, 1, nullptr, hero);
    ASSERT_GT(expected, 0);
    EXPECT_FLOAT_EQ(drainAbility->GetCurrentDamage(), expected);
    std::vector<SourceType> sources;
    // The event covers every enemy of the battle, so it is narrowed to the neighbour. A missing
    // source is recorded as None and would then fail the comparison instead of being read through
    // null.
    engine::Subscription damaged = controller->Events().OnEnemyDamaged.Subscribe(
        [&](EnemyScript* enemy, const std::shared_ptr<Source>& source, float, float, float) {
            if (enemy == neighbour) sources.push_back(source ? source->SourceType() : SourceType::None);
        });
    const float hpBefore = neighbour->CurrentHP();
    totem->UseAbility(T::OnTurnStart, {});
    // The skill's damage may exceed what the enemy has left, and health stops at 0.
    EXPECT_NEAR(neighbour->CurrentHP(), std::max(0.0f, hpBefore - expected), 1e-3);
    EXPECT_EQ(sources, std::vector<SourceType>{SourceType::HeroSkill}) << "the hit counts as the hero's skill damage";
}

TEST_F(TotemAttacks, TheDrainLeavesPawnsTheIntangibleAndTheImmuneAlone) {
    struct Case {
        const char* tag;
        bool drained;
    };
    // The last case has a tag that does not protect, which shows that the three zeros come from
    // the filter and not from a drain that never works.
    const Case cases[] = {{"Pawn", false}, {"Intangible", false}, {"ImmuneAll", false}, {"Melee", true}};
    int column = 0;
    for (const Case& c : cases) {
        // The high ActivationCount keeps the charges from being spent, so one drained enemy still
        // shows as 3. Moving on by two columns leaves a free column between the cases, since
        // earlier totems and neighbours stay on the board.
        EssenceDrainTotemEnemyScript* totem = Drain(column, 5, {{"ActivationCount", 99}});
        ASSERT_NE(drainAbility, nullptr);
        EnemyScript* neighbour = Plain(column, 6);
        neighbour->AddTag(c.tag, nullptr);
        totem->UseAbility(T::OnTurnStart, {});
        EXPECT_EQ(drainAbility->TotalChargesGained(), c.drained ? 3 : 0) << c.tag;
        column += 2;
    }
}

TEST_F(TotemAttacks, AVolleyOfThreeBoltsAllStrikeTheOneEnemyOfTheArea) {
    auto [totem, lightning] = With<LightningTotemAttackAbility>(
        {{"ProjectileCount", 3}, {"AreaX", 3}, {"AreaY", 3}, {"DamageMult", 0.5f}}, 3, 5);
    ASSERT_NE(lightning, nullptr);
    // The area of 3 x 3 around (3, 5) spans columns 2 to 4 and rows 4 to 6. The target at (3, 6)
    // lies on its upper edge, and the enemy at (6, 5) is two columns beyond it.
    EnemyScript* target = Plain(3, 6);
    EnemyScript* outside = Plain(6, 5);
    const float damage = lightning->GetCurrentDamage();
    ASSERT_GT(damage, 0);
    const float hpBefore = target->CurrentHP();
    int completions = 0;
    engine::Subscription done = lightning->OnAbilityComplete.Subscribe([&](EnemyAbility*) { ++completions; });
    lightning->Activate();
    // At 1.3 the volley must still be running, and at 2.8 in total it has ended. The ability
    // completes after its last bolt, so three bolts give one completion and not three.
    Advance(1.3);
    EXPECT_EQ(completions, 0) << "the volley is still in the air";
    Advance(1.5);
    // With a single enemy in the area, the bolts cannot be spread over different targets, so it
    // takes all three.
    EXPECT_FLOAT_EQ(target->CurrentHP(), hpBefore - 3 * damage);
    EXPECT_FLOAT_EQ(outside->CurrentHP(), outside->MaxHP()) << "beyond the area";
    EXPECT_EQ(completions, 1);
}

TEST_F(TotemAttacks, AVolleyWhoseEnemyGoesEndsAndCompletesOnce) {
    auto [totem, lightning] = With<LightningTotemAttackAbility>(
        {{"ProjectileCount", 3}, {"AreaX", 3}, {"AreaY", 3}, {"DamageMult", 0.5f}}, 3, 5);
    ASSERT_NE(lightning, nullptr);
    EnemyScript* target = Plain(4, 5);
    int completions = 0;
    engine::Subscription done = lightning->OnAbilityComplete.Subscribe([&](EnemyAbility*) { ++completions; });
    lightning->Activate();
    // The enemy is removed in mid-volley, after it was chosen but before the bolts are done. Each
    // bolt then has to cope with a target that no longer exists, and the volley still has to
    // report its end once.
    Advance(0.5);
    Remove(target);
    Advance(4);
    EXPECT_EQ(completions, 1) << "the bolts that find their enemy gone end the volley";

    // The area is empty now, so there is no bolt whose arrival could end the volley. The
    // completion has to come from Activate itself, before any time is advanced.
    lightning->Activate();
    EXPECT_EQ(completions, 2) << "an empty area completes at once";
}

TEST_F(TotemAttacks, AGroundingBlastStrikesItsAreaOrCompletesAtOnce) {
    auto [totem, blast] = With<GroundingTotemAttackAbility>({{"Damage", 7.0f}}, 3, 5);
    ASSERT_NE(blast, nullptr);
    int completions = 0;
    engine::Subscription done = blast->OnAbilityComplete.Subscribe([&](EnemyAbility*) { ++completions; });
    blast->Activate();
    EXPECT_EQ(completions, 1) << "nobody around: the blast completes at once";

    EnemyScript* neighbour = Plain(2, 4);
    const float hpBefore = neighbour->CurrentHP();
    blast->Activate();
    // The damage is the flat 7 from the parameters and lands within the call, while the completion
    // follows later. Whoever waits for the end therefore sees the health already changed.
    EXPECT_FLOAT_EQ(neighbour->CurrentHP(), hpBefore - 7);
    EXPECT_EQ(completions, 1);
    Advance(1);
    EXPECT_EQ(completions, 2);
}

TEST_F(TotemAttacks, SoulsSentTogetherShowTheLargeBurstOnce) {
    SoulFlareCaptureScript::RegisterTemplates();  // the start-up registers them with the skills' templates
    engine::GameObject* root = controller->Session()->Root();
    ASSERT_NE(root, nullptr);
    // Bursts are recognised by name among the root's children. Those already marked for
    // destruction can still be listed there, so they are left out of the count.
    const auto bursts = [&] {
        int count = 0;
        for (engine::Transform* child : root->transform().Children())
            count += child->gameObject().Name() == "ExitWisp" && !child->gameObject().IsDestroyRequested();
        return count;
    };
    // The counter is kept by reference in the callback, which runs while time advances, so it must
    // outlive that wait. The lambda returns nothing because the ASSERT macros need a void
    // function, and a failure leaves just this lambda.
    const auto send = [&](int& arrived) {
        engine::GameObject* capture = CoreGameUtilities::SpawnParticleSystemInCoreGame(
            controller, SoulFlareCaptureScript::TemplatePath, {0, 0, 0}, 0);
        ASSERT_NE(capture, nullptr);
        auto* script = capture->GetComponent<SoulFlareCaptureScript>();
        ASSERT_NE(script, nullptr);
        script->CaptureSoul({0, 0, 0}, {1, 2, 0}, &root->transform(), 1, [&arrived] { ++arrived; });
    };
    const int before = bursts();
    int arrived = 0;
    // All three are sent with no time between them, so they arrive as one group. The callbacks
    // still run per soul, which gives 3 arrivals but one burst.
    for (int i = 0; i < 3; ++i) send(arrived);
    Advance(1.2);
    EXPECT_EQ(arrived, 3);
    EXPECT_EQ(bursts(), before + 1) << "one burst for the three";
    // The wait lets the first burst disappear. The count after the later soul is again one above
    // the start, so that burst must be a new one.
    Advance(3);
    int later = 0;
    send(later);
    Advance(1.2);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(bursts(), before + 1) << "a soul sent later shows it again";
}

}  // namespace
}  // namespace abilitytest
