// Stat buffs and debuffs on heroes and enemies: what they do to the stats, how permanent hero
// buffs fold, the enemy buff, the old and the new rage, and the info-panel row.

#include <memory>
#include <string>
#include <vector>

#include "src/battle/effects/BuffListItem.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/foundation/ZVConst.h"
#include "tests/src/battle/effects/status/KindsFixture.h"

namespace {

using namespace kindstest;

/// Holding it refuses every debuff.
class DebuffPreventionEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "TestDebuffPrevention";
    ::EffectType EffectType() const override { return ::EffectType::DebuffPrevention; }
    // Counts as a buff, so it is not one of the debuffs it keeps away.
    bool IsBuff() const override { return true; }
};

// Effects read the bonus type by name and not by number, so the enum value is written out as its
// string.
EffectParameters Buff(BonusType type, float amount) {
    return Params({{"BonusType", ZVTool::GetEnumString(type)}, {"Amount", amount}});
}

// A duration of -1 makes the buff permanent, and no source is given unless a test needs one. The
// result is null when the target refuses the effect.
Effect* AddBuff(IEffectable* target, BonusType type, float amount, int duration = -1,
                std::shared_ptr<Source> source = nullptr) {
    return Effect::CreateEffect("BuffEffectScript",
                                {.target = target, .source = std::move(source), .duration = duration,
                                 .parameters = Buff(type, amount)});
}

// Returns the hero's buffs in container order, which the folding test relies on when it compares
// amounts by position. Effects of kind Buff that are of another class are left out.
std::vector<BuffEffectScript*> Buffs(HeroScript& hero) {
    std::vector<BuffEffectScript*> buffs;
    for (Effect* effect : hero.AttachedEffects().GetAllEffects(EffectType::Buff))
        if (auto* buff = dynamic_cast<BuffEffectScript*>(effect)) buffs.push_back(buff);
    return buffs;
}

// ---------------------------------------------------------------------------------------
// Heroes

class HeroBuffTest : public HeroKindsTest {};

// Amounts for one stat are summed before they multiply: 1 + 0.5 - 0.2 gives 1.3, whereas
// multiplying them one after the other would give 1.5 * 0.8 = 1.2. When the debuff ends the factor
// is 1.5, and removing the buff brings back the base.
TEST_F(HeroBuffTest, ABuffAndADebuffOfOneStatFoldIntoTheStatAndLeaveIt) {
    HeroScript* hero = Hero();
    const float base = hero->data->BallDamage;
    ASSERT_GT(base, 0);
    Effect* buff = AddBuff(hero, BonusType::DamageMultAdd, 0.5f);
    // For this bonus type the sign of the amount picks the side: -0.2 makes a debuff, with
    // "Debuff" put before the icon name and its own count in the container.
    Effect* debuff = AddBuff(hero, BonusType::DamageMultAdd, -0.2f, 2);
    ASSERT_TRUE(buff && debuff);
    EXPECT_TRUE(buff->IsBuff());
    EXPECT_FALSE(debuff->IsBuff());
    EXPECT_EQ(buff->GetIconString(), "DamageMultAdd");
    EXPECT_EQ(debuff->GetIconString(), "DebuffDamageMultAdd");
    EXPECT_EQ(debuff->GetName(), "EFFECT_NAME_DEBUFF_DAMAGEMULTADD");
    EXPECT_EQ(hero->AttachedEffects().buffCounter, 1);
    EXPECT_EQ(hero->AttachedEffects().debuffCounter, 1);
    EXPECT_NEAR(hero->data->BallDamage, base * 1.3f, 0.01f) << "both amounts add into one multiplier";

    // The debuff runs out after its two turns; the buff stays until removed.
    for (int turn = 0; turn < 2; ++turn) EndTurn(*controller);
    EXPECT_NEAR(hero->data->BallDamage, base * 1.5f, 0.01f);
    hero->RemoveEffect(buff, false);
    EXPECT_NEAR(hero->data->BallDamage, base, 0.01f);
    EXPECT_EQ(hero->AttachedEffects().buffCounter + hero->AttachedEffects().debuffCounter, 0);
}

// A bonus left behind by the refused debuff would show as half the base damage. The null result
// alone would not reveal it, so the stat is read as well.
TEST_F(HeroBuffTest, ARefusedDebuffLeavesNoBonusBehind) {
    HeroScript* hero = Hero();
    const float base = hero->data->BallDamage;
    ASSERT_NE(Effect::CreateEffect<DebuffPreventionEffect>({.target = hero}), nullptr);
    EXPECT_EQ(AddBuff(hero, BonusType::DamageMultAdd, -0.5f), nullptr);
    engine_.Step();  // the refused component goes at the frame's end
    EXPECT_NEAR(hero->data->BallDamage, base, 0.01f);
}

// Whether a new permanent buff joins a held one depends on the bonus type, on both being buffs or
// both debuffs, and on the source of the one already held. Power-ups of 0.1 and 0.1 take in an
// ability's 0.1 and become a single 0.3. Held first, a hero or ability source accepts only its own
// kind, so ability 0.1 and 0.2 make 0.3 while a hero's 0.1 stays separate.
TEST_F(HeroBuffTest, PermanentHeroBuffsFoldByTypeSideAndSource) {
    const auto powerUp = MakeSource<SourceType::PowerUp>;
    const auto ability = MakeSource<SourceType::EnemyAbility>;
    const auto heroSource = MakeSource<SourceType::Hero>;
    struct Call {
        std::shared_ptr<Source> source;
        float amount;
    };
    // Order within `calls` matters, since the first source decides what may join it; `amounts`
    // lists what must remain.
    struct Case {
        const char* name;
        std::vector<Call> calls;
        std::vector<float> amounts;  // of the buffs carried at the end, in container order
    } cases[] = {
        {"power-ups fold, and accept any later source",
         {{powerUp(), 0.1f}, {powerUp(), 0.1f}, {ability(), 0.1f}},
         {0.3f}},
        {"a hero source takes only hero sources", {{heroSource(), 0.1f}, {ability(), 0.1f}}, {0.1f, 0.1f}},
        {"an ability source takes only ability sources", {{ability(), 0.1f}, {ability(), 0.2f}, {heroSource(), 0.1f}},
         {0.3f, 0.1f}},
        {"a debuff never folds into a buff", {{powerUp(), 0.1f}, {powerUp(), -0.1f}}, {0.1f, -0.1f}},
    };
    for (const Case& c : cases) {
        HeroScript* hero = Hero();
        // Read before the first buff, so it is the value the final multiplier applies to.
        const float base = hero->data->BallDamage;
        std::string firstID;
        for (const Call& call : c.calls) {
            const EffectParameters parameters = Buff(BonusType::DamageMultAdd, call.amount);
            // Gives back an effect whether it made a new buff or folded into an old one, so null
            // is a failure in these cases.
            Effect* effect = BuffEffectScript::CreateOrRefreshBuffEffect(hero, call.source, parameters, false);
            ASSERT_NE(effect, nullptr) << c.name;
            EXPECT_EQ(effect->Duration(), -1) << c.name;
            // The identity is remembered as an id and not a pointer, so the check below holds even
            // if the fold puts a new object in the old one's place.
            if (firstID.empty()) firstID = effect->effectID;
        }
        // Components given up during the fold go at the end of the frame, so the buffs are counted
        // after one.
        engine_.Step();
        std::vector<float> amounts;
        float sum = 0;
        for (BuffEffectScript* buff : Buffs(*hero)) {
            amounts.push_back(buff->BonusAmount);
            sum += buff->BonusAmount;
        }
        // Fatal on purpose: the loop after it indexes both lists by position.
        ASSERT_EQ(amounts.size(), c.amounts.size()) << c.name;
        for (size_t i = 0; i < amounts.size(); ++i) EXPECT_NEAR(amounts[i], c.amounts[i], 1e-5) << c.name;
        EXPECT_EQ(Buffs(*hero).front()->effectID, firstID) << c.name << ": the fold keeps the first identity";
        // Guards against a bonus that outlives its buff: in the first case a leftover 0.1 would
        // push the damage above base * 1.3. In the last case 0.1 and -0.1 cancel and the base is
        // expected.
        EXPECT_NEAR(hero->data->BallDamage, base * (1 + sum), 0.01f) << c.name << ": one bonus per buff carried";
    }
}

// "None" is a real name of the enum and still creates nothing; "NoSuchBonus" fails the conversion,
// which is logged. Both give null and leave the hero without a buff.
TEST_F(HeroBuffTest, FoldingWithoutAValidBonusTypeCreatesNothing) {
    HeroScript* hero = Hero();
    for (const char* type : {"None", "NoSuchBonus"})
        EXPECT_EQ(BuffEffectScript::CreateOrRefreshBuffEffect(hero, nullptr, Params({{"BonusType", type}}), false),
                  nullptr)
            << type;
    EXPECT_TRUE(log_.Contains("Failed to convert <NoSuchBonus> to BonusType"));
    EXPECT_TRUE(Buffs(*hero).empty());
}

// The same status kind yields a class that depends on the carrier: HeroEnragedEffect here,
// EnemyEnragedEffect in the enemy test of the same name.
TEST_F(HeroBuffTest, RageMarksItsCarrier) {
    HeroScript* hero = Hero();
    Effect* rage = hero->StatusEffects().AddStatusEffect(nullptr, 2, EffectType::Enraged, {.refreshEffect = false}, nullptr);
    ASSERT_NE(dynamic_cast<HeroEnragedEffect*>(rage), nullptr);
    EXPECT_TRUE(hero->StatusEffects().IsEnraged());
    EXPECT_EQ(rage->GetIconString(), "Taunted");
}

// ---------------------------------------------------------------------------------------
// Enemies

class EnemyBuffTest : public EnemyKindsTest {};

// DamageTakenMult is a factor: 10 * 0.5 deals 5 and counts as a buff, 10 * 2 deals 20 and counts
// as a debuff. DamageTakenMultAdd is added to 1: 10 * (1 + 0.5) deals 15, 10 * (1 - 0.5) deals 5.
// For that effect the side follows the sign of the amount, so the enemy that takes more damage
// carries the buff.
TEST_F(EnemyBuffTest, DamageTakenBuffsAndDebuffsChangeWhatAHitDeals) {
    struct Case {
        const char* effectClass;
        BonusType type;
        float amount;
        float dealtOf10;
        bool isBuff;
    } cases[] = {
        {"BuffEffectScript", BonusType::DamageTakenMult, 0.5f, 5, true},
        {"BuffEffectScript", BonusType::DamageTakenMult, 2, 20, false},
        {"DamageTakenMultEffect", BonusType::DamageTakenMultAdd, 0.5f, 15, true},
        {"DamageTakenMultEffect", BonusType::DamageTakenMultAdd, -0.5f, 5, false},
    };
    int column = 0;
    for (const Case& c : cases) {
        EnemyScript* enemy = Enemy(column++, 3);
        Effect* effect = Effect::CreateEffect(c.effectClass, {.target = enemy, .parameters = Buff(c.type, c.amount)});
        ASSERT_NE(effect, nullptr) << c.effectClass;
        EXPECT_EQ(effect->IsBuff(), c.isBuff) << c.effectClass << " " << c.amount;
        // The hit is real and lowers the enemy's health. A case costs at most 20 + 10 of the 100
        // these enemies have, so the second hit still finds it alive.
        EXPECT_FLOAT_EQ(enemy->Damage({.amount = 10}).DamageDealt(), c.dealtOf10) << c.effectClass << " " << c.amount;
        enemy->RemoveEffect(effect, false);
        EXPECT_FLOAT_EQ(enemy->Damage({.amount = 10}).DamageDealt(), 10) << "removal takes the bonus off";
    }
}

// "HPMult" 2 doubles the health from 100 to 200. "DamageMult" 1 equals its default and adds no
// bonus, so exactly one is held. "EffectDescription" is no stat; it is shown as the description
// word for word.
TEST_F(EnemyBuffTest, EnemyBuffLaysABonusForEachKeyThatDiffersFromItsDefault) {
    EnemyScript* enemy = Enemy(2, 2);
    const float damage = enemy->Data().CurrentDamage;
    Effect* buff = Effect::CreateEffect(
        "EnemyBuffEffect",
        {.target = enemy,
         .removeOnSourceKilled = true,
         .showViewIcon = false,
         .parameters = Params({{"HPMult", 2}, {"DamageMult", 1}, {"EffectDescription", "Dungeon scaling"}})});
    ASSERT_NE(buff, nullptr);
    EXPECT_FLOAT_EQ(enemy->MaxHP(), 200);
    EXPECT_FLOAT_EQ(enemy->Data().CurrentDamage, damage) << "a key at its default lays nothing";
    EXPECT_EQ(enemy->AllBonuses().GetAllBonuses().size(), 1u);
    EXPECT_EQ(buff->GetDescriptionString(), "Dungeon scaling");
    enemy->RemoveEffect(buff, false);
    EXPECT_FLOAT_EQ(enemy->MaxHP(), 100);
}

// The reduction is turned into a factor on damage taken and rounded to hundredths: 1 - 0.375 =
// 0.625, which is 62.5 hundredths, and the tie goes to the even 62, giving 0.62. The damage amount
// is passed on unchanged as 0.5.
TEST_F(EnemyBuffTest, OldRageLaysTwoBuffsThatOutliveItUntilTheirSourceDies) {
    EnemyScript* enraged = Enemy(2, 2);
    // Serves as the source of the rage. It is a separate enemy, so it can die while the enraged
    // one lives on.
    EnemyScript* boss = Enemy(5, 5);
    Effect* rage = Effect::CreateEffect(
        "EnragedOldEffect", {.target = enraged,
                             .source = std::make_shared<EnemySource>(boss),
                             .parameters = Params({{"DamageMult", 0.5f}, {"DamageReductionMult", 0.375f}})});
    ASSERT_NE(rage, nullptr);
    const std::vector<Effect*> buffs = enraged->AttachedEffects().GetAllEffects(EffectType::Buff);
    ASSERT_EQ(buffs.size(), 2u);
    EXPECT_FLOAT_EQ(enraged->GetBonus(BonusType::DamageMultAdd), 0.5f);
    EXPECT_FLOAT_EQ(enraged->GetBonus(BonusType::DamageTakenMult), 0.62f) << "62.5 hundredths go to the even 62";

    // Removing the rage must not take its two buffs along: their life is tied to the boss, as the
    // kill below shows.
    enraged->RemoveEffect(rage, false);
    EXPECT_EQ(enraged->AttachedEffects().GetAllEffects(EffectType::Buff).size(), 2u) << "the buffs outlive the rage";
    boss->Kill(nullptr);
    EXPECT_FALSE(enraged->AttachedEffects().ContainsEffect(EffectType::Buff)) << "they end with their source";
    // With no bonus left a factor reads 1, its neutral value, and not 0.
    EXPECT_FLOAT_EQ(enraged->GetBonus(BonusType::DamageTakenMult), 1);
}

// On an enemy, rage counts as a debuff.
TEST_F(EnemyBuffTest, RageMarksItsCarrier) {
    EnemyScript* enemy = Enemy(1, 1);
    Effect* rage = enemy->StatusEffects().AddStatusEffect(nullptr, 2, EffectType::Enraged, {.refreshEffect = false}, nullptr);
    ASSERT_NE(dynamic_cast<EnemyEnragedEffect*>(rage), nullptr);
    EXPECT_TRUE(enemy->StatusEffects().IsEnraged());
    EXPECT_FALSE(rage->IsBuff());
}

// ---------------------------------------------------------------------------------------
// The info-panel row

TEST_F(EnemyBuffTest, HeroRowsNameTheTurnsLeftAndEnemyRowsShowTheCountInTheSideColour) {
    // Hero rows spell the turns out, with "TURN" for 1, "TURNS" for 2 and "PERMANENT" for a count
    // as large as 150. Enemy rows show the bare number. A count of -1 hides the text in both.
    EnemyScript* enemy = Enemy(3, 3);
    struct Case {
        int turns;
        bool enemyRow;
        const char* text;  // null: no turns text
    } cases[] = {{1, false, "TURN"}, {2, false, "TURNS"}, {-1, false, nullptr}, {150, false, "PERMANENT"},
                 {3, true, "3"},     {-1, true, nullptr}};
    for (const Case& c : cases) {
        // An amount above 1 makes this a debuff, which the icon and the red name below depend on.
        // It starts permanent, and SetDuration then gives it the count of the case before the row
        // is built.
        Effect* debuff = AddBuff(enemy, BonusType::DamageTakenMult, 1.5f);
        ASSERT_NE(debuff, nullptr);
        debuff->SetDuration(c.turns);
        BuffListItem* row = BuffListItem::Create(nullptr);
        row->Init(debuff, c.enemyRow);
        ZVText* turns = row->effectTurns.Get();
        EXPECT_EQ(turns->gameObject().ActiveSelf(), c.text != nullptr) << c.turns;
        if (c.text) {
            // The cached text is optional; an unset one reads as empty and fails the comparison
            // instead of throwing.
            EXPECT_EQ(turns->cachedText.value_or(""), c.text) << c.turns;
        }
        EXPECT_EQ(row->effectIcon->SpriteName(), "effectIconDefault") << "a debuff without art of its own";
        if (c.enemyRow) {
            EXPECT_EQ(row->effectName->GetColour(), ZVConst::COLOUR_DEBUFF_RED);
            EXPECT_EQ(row->cooldownObject->ActiveSelf(), c.text != nullptr);
        }
        // The effect and its row are both removed, so the next case starts with neither on the
        // shared enemy.
        enemy->RemoveEffect(debuff, false);
        engine::Destroy(&row->gameObject());
    }
}

// The buff starts at 3 turns and one turn end brings it to 2, which the row must show without a
// second Init.
TEST_F(EnemyBuffTest, ARowFollowsTheCountDown) {
    EnemyScript* enemy = Enemy(3, 3);
    Effect* buff = AddBuff(enemy, BonusType::DamageTakenMult, 0.5f, 3);
    BuffListItem* row = BuffListItem::Create(nullptr);
    row->Init(buff, true);
    EXPECT_EQ(row->effectName->GetColour(), ZVConst::COLOUR_BUFF_BLUE);
    EndTurn(*controller);
    controller->Events().OnTurnEndPlayer.Invoke();
    EXPECT_EQ(row->effectTurns->cachedText.value_or(""), "2");
    enemy->RemoveEffect(buff, false);
    // Lets the removal finish first, so that the event below reaches a row whose effect is really
    // gone. The row must neither fail nor change its "2".
    Flush();
    controller->Events().OnTurnEndEnemy.Invoke();  // a row whose effect is gone stays as it was
    EXPECT_EQ(row->effectTurns->cachedText.value_or(""), "2");
}

}  // namespace
