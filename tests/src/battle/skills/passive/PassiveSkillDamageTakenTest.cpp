// The passives that answer the damage heroes take: thorns, thick hide, shared pain and the
// vengeful spirit.

#include <gtest/gtest.h>

#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/board/TargetHitInfo.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/PassiveSkillDamageTaken.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "tests/src/battle/skills/passive/PassiveFamiliesFixture.h"
#include "tests/src/battle/skills/passive/SkillClassesFixture.h"

namespace {

/// An active skill that only cools down.
class IdleCooldownSkill : public ActiveSkill {
    // Empty, as the tests only set and read the cooldown and never need the skill to do anything.
    void Activate() override {}
};
// The name the class is registered under, and the one a SkillSpec has to use to get it.
constexpr const char* kIdleSkill = "ActiveSkillTestIdleCooldown";

class PassiveSkillDamageTaken : public passivetest::PassiveFamiliesFixture {
protected:
    // Runs the base set-up first, then registers the idle skill and the damage-over-time classes,
    // before any test starts its battle.
    void SetUp() override {
        PassiveFamiliesFixture::SetUp();
        HeroSkill::RegisterClass<IdleCooldownSkill>(kIdleSkill);
        skilltest::RegisterDamageOverTimeClasses();
    }
    /// `id` with `params` on level 1 and nine empty levels after it, at `level`, on `hero`.
    template <class T>
    T* AddAtLevel(HeroScript* hero, const std::string& id, const std::string& params, int level) {
        // Builds the skill's document as text. The given parameters sit on level 1 only, yet a
        // skill at a higher level still sees them: ThornBuffsNameTheirStatAndFollowTheOwner sets a
        // reduction there and reads it at level 6.
        std::string json = R"({"SkillID": ")" + id + R"(", "Type": "Passive", "LevelData": {"1": {"UnlockReq": {"Rank": 1}, "Params": )" +
                           params + "}";
        // Every added level starts with a comma, since level 1 is already written. The two braces
        // after the loop close LevelData and the document.
        for (int l = 2; l <= 10; ++l) json += ", \"" + std::to_string(l) + R"(": {"UnlockReq": {"Rank": 1}, "Params": {}})";
        json += "}}";
        // The document name includes the level, for example Test_PassiveSkillThorn3, so the same
        // skill added at two levels gets two names.
        hero->AddSkill(HeroSkillData(
            HeroSkillBaseInfo::FromDocument("Test_" + id + std::to_string(level),
                                            engine::Value::FromJson(json).Value().AsDictionary(), nullptr),
            level));
        // Relies on the new skill being the last in the hero's list. The cast gives null if the id
        // produced another class, so callers assert the result before using it.
        return dynamic_cast<T*>(hero->PassiveSkills().back());
    }
    // Adds one more attack ability to the enemy on each call and sets its Owner before wrapping
    // it, so the hit can be traced back to the enemy that thorns must strike.
    std::shared_ptr<EnemyAbilitySource> AttackBy(EnemyScript* attacker) {
        EnemyAttackAbility* attack = EnemyAbility::AddTo<EnemyAttackAbility>(attacker->gameObject());
        attack->Owner = attacker;
        return std::make_shared<EnemyAbilitySource>(attack);
    }
    /// The final damage of a hit of `amount` on `hero` from `source`.
    static float Hit(HeroScript* hero, float amount, const std::shared_ptr<Source>& source) {
        // Stays 0 if the hit never reaches the delegate, which is why callers assert a result
        // above 0. The subscription is a local like `dealt`, and declared after it, so it is gone
        // before the variable its lambda writes to.
        float dealt = 0;
        engine::Subscription s = hero->HeroDamagedDelegate.Subscribe(
            [&dealt](HeroScript*, float, float finalDamage, const std::shared_ptr<Source>&) { dealt = finalDamage; });
        hero->Damage(DamageRequest{.amount = amount, .source = source, .ignoreEvasion = true});
        return dealt;
    }
    // Returns the first pain effect on the hero, or null if it has none. The pointer is also used
    // to check that a second hit reuses the same effect.
    static HeroPainEffect* PainOf(HeroScript* hero) {
        for (Effect* effect : hero->AttachedEffects().GetAllEffects())
            if (auto* pain = dynamic_cast<HeroPainEffect*>(effect)) return pain;
        return nullptr;
    }
};

TEST_F(PassiveSkillDamageTaken, ThornReturnsItsLevelsShareOfEveryEnemyHit) {
    StartWith({{"Hero01", {}}, {"Hero02", {}}});
    struct Case {
        size_t hero;
        int level;
        float share;
    };
    // The skills get empty parameters, so 0.3 at level 3 and 0.5 at level 10 have to come from the
    // passive's own level table.
    for (const Case c : {Case{0, 3, 0.3f}, Case{1, 10, 0.5f}}) {
        SCOPED_TRACE(c.level);
        HeroScript* owner = Hero(c.hero);
        auto* thorn = AddAtLevel<PassiveSkillThorn>(owner, "PassiveSkillThorn", "{}", c.level);
        ASSERT_NE(thorn, nullptr);
        EXPECT_FLOAT_EQ(thorn->damageReflectPercentage, c.share);
        // Each case has its own hero and its own attacker in another column, so the stun left on
        // the first hero does not reach the second case.
        EnemyScript* attacker = Enemy(int(c.hero) + 2, 5);
        ASSERT_NE(attacker, nullptr);
        const float before = attacker->CurrentHP();
        const float dealt = Hit(owner, 50, AttackBy(attacker));
        ASSERT_GT(dealt, 0);
        // The share is taken from the final damage, not from the 50 asked for: if 40 gets through
        // at level 3, the attacker loses 12.
        EXPECT_NEAR(before - attacker->CurrentHP(), c.share * dealt, 0.01f * dealt);
        // The stage's damage returns nothing, and a stunned owner still returns it.
        const float standing = attacker->CurrentHP();
        Hit(owner, 50, controller->GetCoreGameSource());
        EXPECT_FLOAT_EQ(attacker->CurrentHP(), standing);
        Stun(owner);
        const float stunnedHit = Hit(owner, 50, AttackBy(attacker));
        // The fixed 0.01 keeps the tolerance from shrinking to almost nothing when the hit is
        // small.
        EXPECT_NEAR(standing - attacker->CurrentHP(), c.share * stunnedHit, 0.01f * stunnedHit + 0.01f);
    }
}

TEST_F(PassiveSkillDamageTaken, ThornBuffsNameTheirStatAndFollowTheOwner) {
    StartWith({{"Hero01", {}}, {"Hero02", {}}});
    HeroScript* owner = Hero(0);
    // Read before the skill is added, so it is the health without the level 6 buff.
    const float hp = owner->MaxHP();
    auto* thorn = AddAtLevel<PassiveSkillThorn>(owner, "PassiveSkillThorn", R"({"DamageMultReduction": 0.05})", 6);
    ASSERT_NE(thorn, nullptr);
    // The skill joins after StartWith, so the start event is fired by hand for it to lay its
    // buffs.
    CoreGameController::FireEvent(controller->Events().OnGameStart);
    // 1 - 0.05 = 0.95, on the ally as well as on the owner.
    for (HeroScript* hero : {Hero(0), Hero(1)}) EXPECT_FLOAT_EQ(hero->GetBonus(BonusType::DamageTakenMult), 0.95f);
    EXPECT_NEAR(owner->MaxHP(), hp * 1.1f, 0.02f) << "from level 6 on, more health";
    // Every buff the thorns lay names a stat.
    for (Effect* effect : owner->AttachedEffects().GetAllEffects()) {
        if (effect->ClassName() != BuffEffectScript::ClassName) continue;
        // None is the default of the lookup, so a missing key fails just like a wrong one.
        EXPECT_NE(ZVTool::GetValueOrDefault(BuffEffectScript::BonusTypeKey, effect->Parameters(), BonusType::None),
                  BonusType::None);
    }

    Effect* stun = Stun(owner);
    EXPECT_FLOAT_EQ(Hero(1)->GetBonus(BonusType::DamageTakenMult), 1.0f);
    // The stun takes the owner's own health buff off too, not only what it gives the ally.
    EXPECT_NEAR(owner->MaxHP(), hp, 0.02f);
    owner->RemoveEffect(stun, true);
    EXPECT_FLOAT_EQ(Hero(1)->GetBonus(BonusType::DamageTakenMult), 0.95f);
    // One entry each after the stun: the buffs were laid again, not laid on top of old ones.
    EXPECT_EQ(BonusCount(Hero(1), BonusType::DamageTakenMult), 1u);
    EXPECT_EQ(BonusCount(owner, BonusType::HPMult), 1u);

    // Below level 6 no hit-point buff is laid at all, rather than an empty one.
    auto* low = AddAtLevel<PassiveSkillThorn>(Hero(1), "PassiveSkillThorn", "{}", 2);
    ASSERT_NE(low, nullptr);
    // Empty parameters are how the skill marks that there is no health buff to lay at this level.
    EXPECT_TRUE(low->hpEffectParams.Empty());
}

TEST_F(PassiveSkillDamageTaken, ThickFurSpreadsItsShareOfAHitAsPain) {
    StartWith({{"Hero01", {}},
               {"Hero02", {{"PassiveSkillThickFur", R"({"DamageReductionMult": 0.3, "Duration": 3})"}}},
               {"Hero03", {}},
               {"Hero04", {}}});
    struct Case {
        size_t hero;
        bool converted;
    };
    // The owner stands in slot 1, so slots 0 and 2 are its neighbours and slot 3 is out of reach.
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.hero);
        HeroScript* hero = Hero(c.hero);
        // The hit goes straight to the pre-damage delegate and the passive changes it in place. No
        // health is lost, so the whole effect can be read from the hit and from the pain.
        TargetHitInfo hit(100, {.didHit = true});
        hero->HeroPreDamageDelegate.Invoke(hero, hit, controller->GetCoreGameSource());
        // 100 x 0.3 = 30 is taken out of the hit and 70 remains. The 30 comes back as pain, in
        // three ticks of 10.
        EXPECT_FLOAT_EQ(hit.DamageDealt(), c.converted ? 70 : 100);
        HeroPainEffect* pain = PainOf(hero);
        ASSERT_EQ(pain != nullptr, c.converted);
        // The hero out of reach has no pain effect, and the checks below would read through a null
        // pointer.
        if (!pain) continue;
        ASSERT_EQ(pain->damageTicks.size(), 3u);
        for (float tick : pain->damageTicks) EXPECT_NEAR(tick, 10, 1e-4);
        // A second hit adds to the same pain.
        TargetHitInfo again(100, {.didHit = true});
        hero->HeroPreDamageDelegate.Invoke(hero, again, controller->GetCoreGameSource());
        EXPECT_EQ(PainOf(hero), pain);
        EXPECT_EQ(CountOf(hero, HeroPainEffect::ClassName), 1);
        // The second hit adds its 10 a tick to the existing 10; the effect is extended and not
        // joined by another.
        EXPECT_NEAR(pain->damageTicks.front(), 20, 1e-4);
        // The pain's own ticks are never converted again.
        TargetHitInfo tick(10, {.didHit = true});
        // The pain is its own source here. If it were converted, 7 would be left and the other 3
        // would feed new pain, so the damage would never be fully paid.
        hero->HeroPreDamageDelegate.Invoke(hero, tick, std::shared_ptr<Source>(pain->GetEffectSource()));
        EXPECT_FLOAT_EQ(tick.DamageDealt(), 10);
    }
}

TEST_F(PassiveSkillDamageTaken, ThickFurWorksAsleepButNotStunned) {
    StartWith({{"Hero01", {{"PassiveSkillThickFur", R"({"DamageReductionMult": 0.5, "Duration": 2})"}}}});
    HeroScript* owner = Hero(0);
    struct Case {
        EffectType status;
        float dealt;
    };
    // Half of 100 is converted, so 50 means the passive is working. Sleep leaves it on, while
    // silence switches it off just as a stun does.
    for (const Case c : {Case{EffectType::Sleep, 50}, Case{EffectType::Stun, 100}, Case{EffectType::Silence, 100}}) {
        SCOPED_TRACE(ZVTool::GetEnumString(c.status));
        Effect* status = Status(*owner, owner->StatusEffects(), c.status);
        ASSERT_NE(status, nullptr);
        TargetHitInfo hit(100, {.didHit = true});
        owner->HeroPreDamageDelegate.Invoke(owner, hit, controller->GetCoreGameSource());
        EXPECT_FLOAT_EQ(hit.DamageDealt(), c.dealt);
        // Removed before the next case, so each status is tested alone.
        owner->RemoveEffect(status, true);
        TargetHitInfo after(100, {.didHit = true});
        owner->HeroPreDamageDelegate.Invoke(owner, after, controller->GetCoreGameSource());
        EXPECT_FLOAT_EQ(after.DamageDealt(), 50) << "converting again once the status is gone";
    }
}

TEST_F(PassiveSkillDamageTaken, QueenOfPainHealsByAShareOfTheOthersDamage) {
    StartWith({{"Hero01", {{"PassiveSkillQueenOfPain", R"({"HealMult": 0.5})"}}}, {"Hero02", {}}});
    HeroScript* owner = Hero(0);
    // At full health there would be no room for a heal to show.
    owner->SetCurrentHP(owner->MaxHP() * 0.5f);
    float hp = owner->CurrentHP();
    const float dealt = Hit(Hero(1), Hero(1)->MaxHP() * 0.2f, controller->GetCoreGameSource());
    ASSERT_GT(dealt, 0);
    // Checked before any frame runs: the heal is only sent off at the hit and arrives later.
    EXPECT_FLOAT_EQ(owner->CurrentHP(), hp) << "the heal flies first";
    RunUntil([owner, hp] { return owner->CurrentHP() > hp; }, 3);
    // Half of the final damage the other hero took, not half of the amount asked for.
    EXPECT_NEAR(owner->CurrentHP() - hp, 0.5f * dealt, 0.01f);

    // Its own hits heal nothing.
    hp = owner->CurrentHP();
    const float own = Hit(owner, owner->MaxHP() * 0.1f, controller->GetCoreGameSource());
    // Runs its full time, because a heal that should not come has to be given time to arrive.
    RunUntil([] { return false; }, 2);
    // The owner loses exactly its own hit; with a wrong heal it would get half of that back.
    EXPECT_NEAR(owner->CurrentHP(), hp - own, 0.01f);

    // Stunned, it heals nothing; after the stun it heals again.
    Effect* stun = Stun(owner);
    hp = owner->CurrentHP();
    // Filled up again so the ally survives this hit and the one after the stun.
    Hero(1)->SetCurrentHP(Hero(1)->MaxHP());
    Hit(Hero(1), Hero(1)->MaxHP() * 0.2f, controller->GetCoreGameSource());
    RunUntil([] { return false; }, 2);
    EXPECT_FLOAT_EQ(owner->CurrentHP(), hp);
    owner->RemoveEffect(stun, true);
    // The same hit as under the stun, so the heal that now arrives can only be owed to the stun
    // having ended.
    Hit(Hero(1), Hero(1)->MaxHP() * 0.2f, controller->GetCoreGameSource());
    RunUntil([owner, hp] { return owner->CurrentHP() > hp; }, 3);
    EXPECT_GT(owner->CurrentHP(), hp);
}

TEST_F(PassiveSkillDamageTaken, VengefulSpiritCoolsDownNeighboursThatWereAlreadyLow) {
    // Every hero gets the idle skill, since each case reads the cooldown of the hero that was hit.
    const passivetest::SkillSpec idle{kIdleSkill, "{}", "Active"};
    StartWith({{"Hero01", {idle}},
               {"Hero02", {idle, {"PassiveSkillVengefulSpirit", R"({"HealthThreshold": 0.3, "CooldownReduction": 1})"}}},
               {"Hero03", {idle}},
               {"Hero04", {idle}}});
    HeroScript* owner = Hero(1);
    struct Case {
        size_t hero;
        float shareBefore;
        float hitShare;
        bool cooled;
    };
    // The owner counts itself; the third slot is no neighbour; a hero that was above the
    // threshold before the hit does not count, however low the hit takes it.
    const std::vector<Case> cases = {
        {0, 0.25f, 0.05f, true}, {1, 0.3f, 0.05f, true}, {2, 0.5f, 0.3f, false}, {3, 0.1f, 0.05f, false}};
    // Slot 1 stands exactly at the threshold of 0.3 and counts, so the limit is included. Slot 2
    // is at 0.5 before a hit of 0.3 of its maximum: low only afterwards, so it does not count.
    // Slot 3 is low enough but two places from the owner.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hero);
        HeroScript* hero = Hero(c.hero);
        ActiveSkill* skill = hero->ActiveSkills().at(0);
        skill->SetCurrentCooldown(3);
        hero->SetCurrentHP(hero->MaxHP() * c.shareBefore);
        ASSERT_GT(Hit(hero, hero->MaxHP() * c.hitShare, controller->GetCoreGameSource()), 0);
        // The shares are chosen so that the hero lives; the cooldown of a dead one would prove
        // nothing about the threshold.
        ASSERT_FALSE(hero->IsDead());
        EXPECT_EQ(skill->CurrentCooldown(), c.cooled ? 2 : 3);
    }
    // Back to a quarter, below the threshold. Two hits of one hundredth keep the hero there, so
    // the only difference between the two checks is the stun.
    Hero(0)->SetCurrentHP(Hero(0)->MaxHP() * 0.25f);
    Effect* stun = Stun(owner);
    ActiveSkill* first = Hero(0)->ActiveSkills().at(0);
    first->SetCurrentCooldown(3);
    Hit(Hero(0), 0.01f * Hero(0)->MaxHP(), controller->GetCoreGameSource());
    EXPECT_EQ(first->CurrentCooldown(), 3) << "a stunned owner cools nothing";
    owner->RemoveEffect(stun, true);
    // The cooldown still stands at 3 from before, so one working trigger brings it to 2.
    Hit(Hero(0), 0.01f * Hero(0)->MaxHP(), controller->GetCoreGameSource());
    EXPECT_EQ(first->CurrentCooldown(), 2);
}

TEST_F(PassiveSkillDamageTaken, ThornLevelTextsShowPercentages) {
    StartWith({{"Hero01", {}}});
    const auto design = HeroSkillBaseInfo::FromDocument(
        "Test_ThornLevels",
        engine::Value::FromJson(R"({"SkillID": "PassiveSkillThorn", "Type": "Passive", "LevelData": {
            "1": {"UnlockReq": {"Rank": 1}, "Params": {"DamageReflect": 0.2, "DamageMultReduction": 0.05}},
            "2": {"UnlockReq": {"Rank": 1}, "Params": {"DamageReflect": 0.05}},
            "3": {"UnlockReq": {"Rank": 1}, "Params": {}},
            "6": {"UnlockReq": {"Rank": 1}, "Params": {}}}})")
            .Value()
            .AsDictionary(),
        nullptr);
    struct Case {
        int level;
        std::vector<std::string> shown;
    };
    // Level 3 names no key: its increase in the table (0.06 - 0.05) stands in.
    for (const Case& c : {Case{1, {"5%", "20%", "\n"}}, Case{2, {"5%"}}, Case{3, {"1%"}}, Case{6, {">10<"}}}) {
        // Each expected piece is searched for on its own, so the wording around the numbers may
        // change freely.
        const std::string text = PassiveSkillThorn::GetLevelDesc(*design, c.level);
        for (const std::string& shown : c.shown)
            EXPECT_NE(text.find(shown), std::string::npos) << c.level << ": " << text;
        EXPECT_EQ(text.find("f%"), std::string::npos) << text;
    }
    // The design has no level 11. The answer is an empty text and a logged error, not a crash.
    EXPECT_EQ(PassiveSkillThorn::GetLevelDesc(*design, 11), "");
    EXPECT_TRUE(log.Contains("Localization Error, no description for given skillLevel."));
}

TEST_F(PassiveSkillDamageTaken, DescriptionsShowTheirShares) {
    StartWith({{"Hero01", {}}});
    engine::Dictionary thorn;
    thorn.Set("DamageReflect", 0.2f);
    // The stored share of 0.2 has to be turned into a percentage for the text.
    EXPECT_NE(PassiveSkillThorn::GetCumulativeLevelDesc(thorn, 1, nullptr, Hero(0)).find("20%"), std::string::npos);
    EXPECT_NE(PassiveSkillThorn::GetCumulativeLevelDesc(engine::Dictionary(), 10, nullptr, Hero(0)).find("50%"),
              std::string::npos)
        << "the table's last entry stands in for a missing key";
    engine::Dictionary fur;
    fur.Set("DamageReductionMult", 0.3f);
    fur.Set("Duration", 3);
    const std::string furText = PassiveSkillThickFur::GetCumulativeLevelDesc(fur, 1, nullptr, Hero(0));
    // The angle brackets tie the number to the markup around it, so 30 must stand there alone,
    // without decimals, and a longer number that contains 30 does not pass.
    EXPECT_NE(furText.find(">30<"), std::string::npos) << furText;
    EXPECT_NE(furText.find(">3<"), std::string::npos) << furText;
    engine::Dictionary spirit;
    spirit.Set("HealthThreshold", 0.3f);
    spirit.Set("CooldownReduction", 1);
    const std::string spiritText = PassiveSkillVengefulSpirit::GetCumulativeLevelDesc(spirit, 1, nullptr, Hero(0));
    EXPECT_NE(spiritText.find("30"), std::string::npos) << spiritText;
    EXPECT_NE(spiritText.find("%"), std::string::npos) << spiritText;
}

}  // namespace
