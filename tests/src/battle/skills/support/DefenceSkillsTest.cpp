// The defence skills and effects in a real battle: the spell shield used from its button and
// confirmed on a hero's box, the death prevention's capped blow and its immunity, the
// damage-over-time death prevention, the ranged-attack dodge, and the resurrection that
// outlives its effect but not its hero.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/DeathPreventionEffects.h"
#include "src/battle/effects/DodgeEffects.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/effects/ShieldEffects.h"
#include "src/battle/effects/WizardGuardEffects.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/presentation/TargetingListItems.h"
#include "src/battle/skills/active/ShieldSkills.h"
#include "engine/time/Time.h"
#include "src/battle/presentation/RadialBarScript.h"
#include "src/battle/skills/active/ShieldViews.h"
#include "src/battle/skills/passive/HeroSource.h"
#include "tests/src/battle/skills/support/SupportSkillFixture.h"

namespace supportskilltest {
namespace {

// Shields, guards and dodges are checked by striking heroes of known HP and comparing what is
// left. The skill tests go through StartWith, a use, TapHeroBox and one engine step before they
// look for the effect on the hero; the others put the effect on a hero with CreateEffect and need
// no skill. Turn changes are raised by hand through the controller's events, so a test decides
// exactly when an immunity ends or a stored strike is released. Hits skip the evasion roll, which
// keeps the HP arithmetic exact.
class DefenceBattle : public SupportSkillBattle {
protected:
    void SetUp() override {
        SupportSkillBattle::SetUp();
        RegisterSupportSkillTemplates();  // the shields' looks; the template registry is the run's
    }
    /// The battle with a standing dummy enemy and Hero02 carrying `skillId` with `params`.
    template <class Skill>
    Skill* StartWith(const std::string& skillId, const std::string& params) {
        Start([this] { enemy = SpawnEnemy(3, 8); }, SkillRecord(skillId, params));
        // Null stands for a failed start, a hero without an active skill or a skill of another
        // class; callers assert on it before going on.
        if (HasFatalFailure() || heroes[1]->ActiveSkills().empty()) return nullptr;
        return dynamic_cast<Skill*>(heroes[1]->ActiveSkills().front());
    }
    /// The player's tap on the first open hero box: the hero it stands for, or null.
    static HeroScript* TapHeroBox() {
        // An entry is passed over when its handle is empty or its box stands for no hero, so the
        // click goes to a box that can confirm a target.
        for (const engine::Handle<HeroTargetingListItem>& each : CoreGameController::instance()->Machinery().Targets()->AllHeroTargets())
            if (HeroTargetingListItem* box = each.Get(); box && box->heroScript) {
                // Read before the click, because the click confirms the target and the box need
                // not keep its hero afterwards.
                HeroScript* hero = box->heroScript.Get();
                box->OnTargetBoxClicked();
                return hero;
            }
        // The fatal ASSERT macros need a function returning void, so this records a plain failure
        // and leaves the null for the caller to assert on.
        ADD_FAILURE() << "no hero box is open";
        return nullptr;
    }
    /// A hit that lands: no evasion roll, the killing blow's included.
    EnemyScript* swordsman = nullptr;
    // The hit names no source. Tests whose effect looks at who struck call Damage themselves and
    // pass one.
    static TargetHitInfo Hit(HeroScript& hero, float amount) { return hero.Damage({.amount = amount, .ignoreEvasion = true}); }
    /// A spell shield of `shieldMult` of 1000 HP laid from the button on Hero01 (and its
    /// neighbour), then two hits of 300.
    void ShieldThenTwoHits(const std::string& shieldMult, float left, float arcLeft, float afterSecondHit) {
        // The multiplier comes as text because it is pasted into the JSON; the fill check below
        // parses the same text back into a number.
        auto* skill = StartWith<ActiveSkillSpellShield>(
            "ActiveSkillSpellShield",
            R"({"Cooldown": 3, "ManaCost": 1, "TargetCount": 2, "MaxShieldMult": 1, "ShieldMult": )" + shieldMult + "}");
        ASSERT_NE(skill, nullptr);
        BindButton(skill);
        ASSERT_EQ(button->currentButtonState(), States::Usable);
        PressButton();
        ASSERT_EQ(button->currentButtonState(), States::Targeting);
        HeroScript* shielded = TapHeroBox();
        ASSERT_NE(shielded, nullptr);
        // The use is completed within this step, so the button state and the shields are read only
        // after it.
        engine_.Step();
        EXPECT_NE(button->currentButtonState(), States::InUse) << "the use is over";
        SpellShieldEffect* shield = skill->ShieldOn(shielded);
        ASSERT_NE(shield, nullptr);
        // The battle is expected to shield both heroes with TargetCount 2, so whichever box was
        // tapped, the other hero is the neighbour.
        EXPECT_NE(skill->ShieldOn(shielded == heroes[0] ? heroes[1] : heroes[0]), nullptr) << "the neighbour is shielded too";
        ASSERT_NE(shield->View(), nullptr) << "the shield shows over its hero";
        // The fill is the share of the maximum shield, and MaxShieldMult is 1, so a fresh shield
        // shows its own multiplier: 300 of 1000 is 0.3.
        EXPECT_FLOAT_EQ(shield->View()->Fill(), std::stof(shieldMult));

        Hit(*shielded, 300);
        EXPECT_FLOAT_EQ(shielded->CurrentHP(), kHeroHP) << "the shield took the whole hit";
        EXPECT_FLOAT_EQ(shield->ShieldHealth(), left);
        EXPECT_FLOAT_EQ(shield->View()->Fill(), left / kHeroHP) << "the bar shows what is left of the maximum";
        const SpellShieldVisualsScript* visuals = shield->View()->spellShieldVisualsScript.Get();
        ASSERT_NE(visuals, nullptr);
        EXPECT_NEAR(visuals->shieldBar->Progress(), arcLeft, 1e-5f) << "the health arc";
        // Back and outline keep a fixed span whatever health is left; only the health arc shrinks
        // with the fill.
        EXPECT_NEAR(visuals->shieldBarBack->Progress(), 0.34f, 1e-5f) << "the back keeps a full shield's span";
        EXPECT_NEAR(visuals->shieldBarOutline->Progress(), 0.36f, 1e-5f);
        // The two trails sway as mirror images; the sub-trails bob on their circle.
        const float t = float(engine::Time::Current().GameTime());
        // The sway follows the game clock as sin(t) times 68, so the expected angle is worked out
        // from the same clock; the tolerance of 0.5 leaves room for small differences.
        EXPECT_NEAR(visuals->trail1->transform().LocalRotation(), std::sin(t) * 68, 0.5f);
        EXPECT_FLOAT_EQ(visuals->trail2->transform().LocalRotation(), -visuals->trail1->transform().LocalRotation());
        EXPECT_NEAR(visuals->subTrail1->transform().LocalPosition().y, 0.58f, 0.13f + 1e-4f);
        Hit(*shielded, 300);
        EXPECT_FLOAT_EQ(shielded->CurrentHP(), afterSecondHit);
        // Comparing pointers shows that the very same effect is still attached, even when its
        // health has run out.
        EXPECT_EQ(skill->ShieldOn(shielded), shield) << "an empty shield stays on its hero";
    }
};

// 300 - 300 leaves 0, so the arc is at its smallest, 0.06, and the second hit goes through whole:
// 1000 - 300 = 700.
TEST_F(DefenceBattle, ASpellShieldOf300AbsorbsAHitOf300AndBreaksOnTheNext) { ShieldThenTwoHits("0.3", 0, 0.06f, kHeroHP - 300); }

// 500 - 300 leaves 200, a fill of 0.2 and an arc of 0.06 + 0.28 * 0.2 = 0.116. The second hit
// loses 200 to the shield and takes 100 from the hero, which leaves 900.
TEST_F(DefenceBattle, ASpellShieldOf500HoldsAHitOf300AndTakesTheNextInPart) { ShieldThenTwoHits("0.5", 200, 0.116f, kHeroHP - 100); }

TEST(SpellShieldVisuals, AnArcSpansItsShareOfTheCircleCentredOnTheTop) {
    struct Case {
        float fill, arc, offset;
    };
    // The arc grows in a straight line from 0.06 when empty to 0.34 when full, and a fill above 1
    // counts as 1. The offset is pi * (0.5 - arc), which centres the arc: 0.20 gives 0.3 * pi =
    // 0.94248.
    for (const Case& c : {Case{1, 0.34f, 0.50265f}, Case{0.5f, 0.20f, 0.94248f}, Case{0, 0.06f, 1.38230f},
                          Case{1.5f, 0.34f, 0.50265f}}) {
        const float arc = SpellShieldVisualsScript::ArcFor(c.fill);
        EXPECT_NEAR(arc, c.arc, 1e-5f) << c.fill;
        EXPECT_NEAR(SpellShieldVisualsScript::RotationOffsetFor(arc), c.offset, 1e-4f) << c.fill;
    }
    EXPECT_NEAR(SpellShieldVisualsScript::RotationOffsetFor(0.36f), 0.43982f, 1e-4f) << "the outline";
}

TEST_F(DefenceBattle, ASecondCastRefillsTheSameShieldUpToItsMaximum) {
    // Without cost or cooldown the second cast can follow at once, with no turn in between.
    auto* skill = StartWith<ActiveSkillSpellShield>(
        "ActiveSkillSpellShield", R"({"Cooldown": 0, "ManaCost": 0, "TargetCount": 1, "ShieldMult": 0.3, "MaxShieldMult": 0.5})");
    ASSERT_NE(skill, nullptr);
    HeroScript* shielded = nullptr;
    // Both casts tap the first open box. They have to reach the same hero, or the shield found
    // below would hold 300 and not the cap.
    for (int cast = 0; cast < 2; ++cast) {
        ASSERT_TRUE(heroes[1]->UseActiveSkill(skill));
        shielded = TapHeroBox();
        ASSERT_NE(shielded, nullptr);
        engine_.Step();
    }
    ASSERT_NE(skill->ShieldOn(shielded), nullptr);
    EXPECT_FLOAT_EQ(skill->ShieldOn(shielded)->ShieldHealth(), 500) << "0.3 + 0.3 capped at 0.5 of 1000";
    EXPECT_EQ(skill->ShieldOn(shielded == heroes[0] ? heroes[1] : heroes[0]), nullptr) << "TargetCount 1: the chosen hero only";
    // The effects are sifted by class, and a count of one shows that the second cast topped up the
    // existing shield and did not lay another beside it.
    const auto held = shielded->AttachedEffects().GetAllEffects(EffectType::None);
    EXPECT_EQ(std::count_if(held.begin(), held.end(), [](Effect* e) { return dynamic_cast<SpellShieldEffect*>(e); }), 1);
}

TEST_F(DefenceBattle, AMirrorShieldHitInAnEnemyTurnStrikesItsColumnsOnceAtTheTurnsEnd) {
    auto* skill = StartWith<ActiveSkillMirrorShield>(
        "ActiveSkillMirrorShield",
        R"({"Cooldown": 3, "ManaCost": 1, "TargetCount": 1, "Duration": 2, "DamageReductionMult": 0.5, "BaseDamageMult": 1, "DamageMult": 1})");
    ASSERT_NE(skill, nullptr);
    ASSERT_TRUE(heroes[1]->UseActiveSkill(skill));
    HeroScript* shielded = TapHeroBox();
    ASSERT_NE(shielded, nullptr);
    engine_.Step();
    const std::vector<Effect*> held = shielded->AttachedEffects().GetAllEffects(EffectType::ReturnDamage);
    ASSERT_EQ(held.size(), 1u);
    // The static cast relies on the size check above: the one ReturnDamage effect on this hero is
    // the shield just cast.
    auto* shield = static_cast<MirrorShieldEffect*>(held.front());
    ASSERT_EQ(shield->columns.size(), size_t(ActiveSkillMirrorShield::COLUMNS_TARGETED));

    Hit(*shielded, 100);
    EXPECT_FLOAT_EQ(shielded->CurrentHP(), kHeroHP - 50) << "half the damage taken";
    Hit(*shielded, 100);
    EXPECT_EQ(shield->hitCount, 2);
    const float before = enemy->CurrentHP();
    // The test does not fix which columns the shield covers, so it looks up whether the enemy's
    // column is among them and expects either the strike or no loss at all.
    const bool struck = std::count(shield->columns.begin(), shield->columns.end(), enemy->BoardPosition().Column()) > 0;
    // Taken before the turn ends, so the wait added by the strike can be told apart from waits
    // that were already pending.
    const size_t waits = controller->PendingWaitCount();
    controller->Events().OnTurnEndEnemy.Invoke();
    EXPECT_EQ(shield->hitCount, 0);
    // The expected strike uses the same multipliers as the skill's parameters, 1 and 1, with the
    // casting hero as owner. Two hits were counted, yet the enemy must lose this amount once.
    const float strike = HeroSkill::GetSkillDamageAmount(1, 1, ServerVarsModel::SkillGrowthRate, nullptr, heroes[1]);
    ASSERT_GT(strike, 0);
    // The loss is capped at the HP the enemy had, since a strike larger than that cannot take
    // more.
    EXPECT_NEAR(before - enemy->CurrentHP(), struck ? std::min(strike, before) : 0, 1e-3f) << "one strike for two hits";
    EXPECT_EQ(controller->PendingWaitCount(), waits + 1) << "the battle waits for the strike";
    // Runs until the count is back at its old value or 3 seconds have passed; the check after it
    // tells which of the two happened.
    RunUntil([&] { return controller->PendingWaitCount() == waits; }, 3);
    EXPECT_EQ(controller->PendingWaitCount(), waits) << "every column counted down";

    // The hit count went back to 0 with the strike, so a second turn end must neither hurt the
    // enemy nor add a wait.
    const float after = enemy->CurrentHP();
    controller->Events().OnTurnEndEnemy.Invoke();
    EXPECT_FLOAT_EQ(enemy->CurrentHP(), after) << "a turn without hits strikes nothing";
    EXPECT_EQ(controller->PendingWaitCount(), waits);
}

TEST_F(DefenceBattle, TheWizardsGuardTakesOverAttacksOnItsGuardedHeroesAndBlocksEachOnce) {
    Start([this] { swordsman = SpawnSwordsman(0); });
    ASSERT_NE(swordsman, nullptr);
    HeroScript* guard = heroes[0];
    HeroScript* guarded = heroes[1];
    auto parameters = std::make_shared<engine::Dictionary>();
    parameters->Set("DamageReductionMult", 0.05);  // 50 of the guard's 1000 HP
    // The effect sits on the guard, not on the hero it protects; guarded heroes are added to it
    // one by one.
    auto* taunt = Effect::CreateEffect<WizardGuardTauntEffect>(
        {.target = guard, .source = std::make_shared<HeroSource>(guard), .parameters = parameters});
    ASSERT_NE(taunt, nullptr);
    taunt->AddTarget(guarded);
    EnemyAbility* attack = swordsman->GetAbility(EnemyAbilityTrigger::OnAction);
    ASSERT_NE(dynamic_cast<EnemyAttackAbility*>(attack), nullptr);

    // Asking for the new target only answers the question. It does not arm the block, as the full
    // 80 taken by the guard just below shows.
    EXPECT_EQ(taunt->ChangeTargetByEnemyAbility(guarded, attack), guard);
    EXPECT_EQ(taunt->ChangeTargetByEnemyAbility(guard, attack), nullptr) << "an attack on the guard itself is its own";
    const auto source = std::make_shared<EnemyAbilitySource>(attack);
    guard->Damage({.amount = 80, .source = source, .ignoreEvasion = true});
    EXPECT_FLOAT_EQ(guard->CurrentHP(), kHeroHP - 80) << "not taken over: not lowered";
    // This event is what marks the attack as taken over: from guarded hero to guard. The next hit
    // from this attack is then lowered by 50, so 80 becomes 30, and the mark is used up by it.
    CoreGameController::FireEvent(controller->Events().OnTargetChanged, swordsman, attack, static_cast<ITarget*>(guarded),
                                  static_cast<ITarget*>(guard));
    guard->Damage({.amount = 80, .source = source, .ignoreEvasion = true});
    EXPECT_FLOAT_EQ(guard->CurrentHP(), kHeroHP - 80 - 30) << "the redirected attack is lowered by 50";
    guard->Damage({.amount = 80, .source = source, .ignoreEvasion = true});
    EXPECT_FLOAT_EQ(guard->CurrentHP(), kHeroHP - 80 - 30 - 80) << "once";
    // Either hero could be picked, but a pick of the guarded one is passed on to the guard, so the
    // result does not depend on the roll.
    EXPECT_EQ(Targeting::GetRandomHero(controller, source), static_cast<ITarget*>(guard))
        << "every pick of the attack lands on the guard";
    taunt->RemoveTarget(guarded);
    EXPECT_TRUE(taunt->GuardsNobody());
}

TEST_F(DefenceBattle, DeathPreventionLeavesTheHeroAtItsSliverUntilTheNextPlayerTurn) {
    Start([this] { enemy = SpawnEnemy(3, 8); });
    HeroScript* hero = heroes[0];
    auto* prevention = Effect::CreateEffect<PreventDeathEffectScript>({.target = hero, .source = std::make_shared<HeroSource>(hero)});
    ASSERT_NE(prevention, nullptr);
    hero->SetCurrentHP(5);
    // 5 - 3 leaves 2, so the hit is not lethal and the one prevention must still be unspent.
    Hit(*hero, 3);
    EXPECT_FLOAT_EQ(hero->CurrentHP(), 2) << "a hit smaller than the HP passes and spends nothing";
    EXPECT_FALSE(prevention->hasTriggered);

    Hit(*hero, 50);
    EXPECT_NEAR(hero->CurrentHP(), PreventDeathEffectScript::MIN_HP, 1e-5f);
    EXPECT_TRUE(prevention->hasTriggered);
    EXPECT_TRUE(prevention->HasDeathImmunity) << "\"DAMAGE_IMMUNITY\" shows once";
    // The prevention is already spent here, so only the immunity keeps this second lethal hit from
    // killing.
    Hit(*hero, 50);
    EXPECT_FALSE(hero->IsDead()) << "immune until the next player turn";

    // The turn start takes away the immunity but does not renew the prevention, which is why the
    // next hit of 50 kills.
    controller->Events().OnTurnStartPlayer.Invoke();
    EXPECT_FALSE(prevention->HasDeathImmunity);
    Hit(*hero, 50);
    EXPECT_TRUE(hero->IsDead()) << "a death prevented once is prevented once";
}

/// A live effect of kind T, named by the source of its ticks.
template <EffectType T>
class Ticking : public Effect {
public:
    ::EffectType EffectType() const override { return T; }
};

template <EffectType T>
std::shared_ptr<Source> TickOf() {
    // The effect is a bare component on an object of its own and is not attached to a hero, so the
    // guard can judge the tick only by the effect type behind its source.
    return std::make_shared<EffectSource>(engine::GameObject::Create("Ticking")->AddComponent<Ticking<T>>());
}

TEST_F(DefenceBattle, TheDamageOverTimeGuardKeepsOnlyLethalTicksFromKilling) {
    Start([this] { enemy = SpawnEnemy(3, 8); });
    struct Case {
        const char* what;
        std::shared_ptr<Source> source;
        float hit;
        float left;  // the HP after the hit of 100 HP; 0: dead
    };
    // Three kinds of tick are held at MIN_HP when lethal, and a hit of exactly 100 on 100 HP
    // counts as lethal. A tick of 30 passes unchanged and leaves 70. Poison and a blow from a hero
    // source kill as usual.
    const Case cases[] = {
        {"an acid tick", TickOf<EffectType::Acid>(), 150, PreventDoTDeathEffectScript::MIN_HP},
        {"an archer's acid tick", TickOf<EffectType::ArcherAcid>(), 100, PreventDoTDeathEffectScript::MIN_HP},
        {"a damage-over-time tick", TickOf<EffectType::DamageOverTime>(), 400, PreventDoTDeathEffectScript::MIN_HP},
        {"a tick that is not lethal", TickOf<EffectType::Acid>(), 30, 70},
        {"the hero's own poison", TickOf<EffectType::Poison>(), 150, 0},
        {"a blow with no effect behind it", std::make_shared<HeroSource>(heroes[1]), 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroScript* hero = heroes[0];
        // A case that expects death leaves a dead hero behind, so the next one brings it back
        // first; the HP is then set to 100 in every case.
        if (hero->IsDead()) hero->ResurrectHero(std::make_shared<HeroSource>(hero), 1);
        ASSERT_FALSE(hero->IsDead());
        // Each case gets a new guard, so one that has already saved the hero cannot colour the
        // next result.
        auto* guard = Effect::CreateEffect<PreventDoTDeathEffectScript>({.target = hero, .source = std::make_shared<HeroSource>(hero)});
        ASSERT_NE(guard, nullptr);
        hero->SetCurrentHP(100);
        hero->Damage({.amount = c.hit, .source = c.source, .ignoreEvasion = true});
        if (c.left == 0) {
            EXPECT_TRUE(hero->IsDead());
        } else {
            EXPECT_FALSE(hero->IsDead());
            EXPECT_NEAR(hero->CurrentHP(), c.left, 1e-4f);
        }
        hero->RemoveEffect(guard, true);
        engine_.Step();
    }
}

TEST_F(DefenceBattle, TheRangedDodgeMissesRangedAttacksByItsChanceAndNothingElse) {
    Start([this] { enemy = SpawnEnemy(3, 8); });
    EnemyAttackAbility* attack = EnemyAbility::AddTo<EnemyAttackAbility>(enemy->gameObject());
    attack->Owner = enemy;
    // The source refers to the ability itself, so changing IsRangedAttack in the loop changes what
    // the same source reports.
    const auto fromAttack = std::make_shared<EnemyAbilitySource>(attack);
    struct Case {
        const char* what;
        float chance;
        bool ranged;
        std::shared_ptr<Source> source;
        bool dodged;
    };
    // Chances of 1 and 0 take the luck out of the roll. The last three cases keep a sure chance,
    // so a landed hit there can only come from the kind of attack or source.
    const Case cases[] = {
        {"a ranged attack, a sure dodge", 1, true, fromAttack, true},
        {"a ranged attack, no chance", 0, true, fromAttack, false},
        {"a melee attack", 1, false, fromAttack, false},
        {"an effect's tick", 1, true, TickOf<EffectType::Acid>(), false},
        {"a hit with no source", 1, true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeroScript* hero = heroes[0];
        auto parameters = std::make_shared<engine::Dictionary>();
        parameters->Set("ActivationChance", double(c.chance));
        auto* dodge = Effect::CreateEffect<DodgeRangedAttacksEffect>(
            {.target = hero, .source = std::make_shared<HeroSource>(hero), .duration = 2, .parameters = parameters});
        ASSERT_NE(dodge, nullptr);
        int dodges = 0;
        engine::Subscription counted = dodge->DodgeTriggered.Subscribe([&dodges] { ++dodges; });
        attack->IsRangedAttack = c.ranged;
        hero->SetCurrentHP(kHeroHP);
        // ignoreEvasion switches off the hero's ordinary evasion but not this effect, since the
        // first case still dodges.
        hero->Damage({.amount = 100, .source = c.source, .ignoreEvasion = true});
        EXPECT_EQ(dodges, c.dodged ? 1 : 0);
        EXPECT_FLOAT_EQ(hero->CurrentHP(), c.dodged ? kHeroHP : kHeroHP - 100);
        // Dropped before the effect is removed, because the subscription listens to an event owned
        // by that effect.
        counted.Reset();
        hero->RemoveEffect(dodge, true);
        engine_.Step();
    }
}

TEST_F(DefenceBattle, AResurrectionWithTwoChargesBringsTheHeroBackTwiceAlthoughItsEffectIsGone) {
    Start([this] { enemy = SpawnEnemy(3, 8); });
    HeroScript* hero = heroes[0];
    auto parameters = std::make_shared<engine::Dictionary>();
    parameters->Set("Charges", 2.0);  // stored as a float, counted whole
    parameters->Set("HealMult", 0.5);
    // A handle is used because the effect is destroyed during the test: it then reads as empty,
    // where a raw pointer would dangle.
    const engine::Handle<Effect> effect(Effect::CreateEffect<ResurrectionEffect>(
        {.target = hero, .source = std::make_shared<HeroSource>(hero), .parameters = parameters}));
    ASSERT_TRUE(effect);
    for (int death = 0; death < 2; ++death) {
        // Twice the full HP is lethal both from the 1000 at the start and from the 500 left by a
        // resurrection.
        Hit(*hero, 2 * kHeroHP);
        EXPECT_FALSE(hero->IsDead()) << "death " << death;
        EXPECT_FLOAT_EQ(hero->CurrentHP(), 0.5f * hero->TrueMaxHP());
        engine_.Step();
        // The charges are kept apart from the effect, in ResurrectionCharges for the hero, so the
        // second death is still answered after the effect has gone.
        EXPECT_FALSE(effect) << "the effect went with the hero's other effects";
    }
    // Two charges for two deaths leave 0, so this third lethal hit is final.
    Hit(*hero, 2 * kHeroHP);
    EXPECT_TRUE(hero->IsDead()) << "no charge left";
    EXPECT_EQ(ResurrectionCharges::Of(*hero).Charges(), 0);
}

}  // namespace
}  // namespace supportskilltest
