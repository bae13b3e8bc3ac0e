// The first hero's taunt in a real battle: used from its HUD button and confirmed on the board,
// it draws every strike of the enemies onto its hero for its turns, softens them and turns
// them into heals for the other hero, and ends on time or with its hero's death.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/effects/TauntEffects.h"
#include "src/battle/skills/active/TauntSkills.h"
#include "src/battle/skills/passive/HeroSource.h"
#include "src/model/FormulasModel.h"
#include "tests/src/battle/skills/support/SupportSkillFixture.h"

namespace supportskilltest {
namespace {

// Plays the first hero's taunt over real turns against two striking swordsmen and compares what
// the battle's events report with the taunt's numbers. StartWithSwordsmen builds the battle, finds
// the taunt, binds its button and subscribes the watchers; UseFromTheButton then performs the use,
// and the tests advance with NextPlayerTurn. The watchers keep adding to `hits`, `changes` and
// `healedOther`, so a test clears them before the phase it measures. A fatal assertion leaves only
// the helper, which is why the tests ask HasFatalFailure after calling one. The text test at the
// end needs no battle.
class TauntBattle : public SupportSkillBattle {
protected:
    /// Two swordsmen in front of the second hero, the taunt of the first bound to its button.
    void StartWithSwordsmen() {
        Start([this] {
            // Runs at the game start, when `heroes` is not filled yet, so the hero is taken from
            // the controller. The second swordsman goes one column to the left, or to column 1
            // when the hero stands in column 0, so it never leaves the board there or shares a
            // cell.
            const int column = controller->AllHeroes()[1]->HeroColumn;
            swordsmen = {SpawnSwordsman(column), SpawnSwordsman(column == 0 ? 1 : column - 1)};
        });
        ASSERT_EQ(swordsmen.size(), 2u);
        for (EnemyScript* each : swordsmen) ASSERT_NE(each, nullptr);
        taunter = heroes[0];
        other = heroes[1];
        ASSERT_FALSE(taunter->ActiveSkills().empty());
        taunt = dynamic_cast<ActiveSkillTaunt*>(taunter->ActiveSkills().front());
        ASSERT_NE(taunt, nullptr) << "the first hero carries the game's taunt";
        BindButton(taunt);
        WatchTheBattle();
    }

    /// A press on the taunt's button, a tap on the board to confirm, and the bites' time.
    void UseFromTheButton() {
        ASSERT_EQ(button->currentButtonState(), States::Usable);
        PressButton();
        ASSERT_EQ(button->currentButtonState(), States::Targeting);
        TapBoardBox(swordsmen[0]->BoardPosition());
        // The result of the run is not asserted here; a test that depends on the finished use
        // checks HoldsUseWait itself.
        RunUntil([&] { return !taunt->HoldsUseWait(); }, 5);
    }

    struct Hit {
        HeroScript* hero;
        // `raw` is the damage before armour and reduction, `dealt` what is left after both.
        float raw, dealt;
    };
    void WatchTheBattle() {
        for (HeroScript* hero : heroes) {
            watches.push_back(hero->HeroDamagedDelegate.Subscribe(
                [this](HeroScript* h, float raw, float dealt, const ITarget::SourcePtr& source) {
                    // Only damage from an enemy's ability is recorded, so other sources cannot
                    // disturb the counts.
                    if (dynamic_cast<const EnemyAbilitySource*>(source.get())) hits.push_back({h, raw, dealt});
                }));
            watches.push_back(hero->HeroHealedDelegate.Subscribe(
                [this](HeroScript* h, float, float amount, const ITarget::SourcePtr& source) {
                    // Only heals credited to a hero and landing on the other hero are summed, as
                    // the taunt's are.
                    if (h == other && dynamic_cast<const HeroSource*>(source.get())) healedOther += amount;
                }));
        }
        watches.push_back(controller->Events().OnTargetChanged.Subscribe(
            [this](EnemyScript*, EnemyAbility*, ITarget* from, ITarget* to) { changes.push_back({from, to}); }));
    }

    std::vector<EnemyScript*> swordsmen;
    HeroScript* taunter = nullptr;
    HeroScript* other = nullptr;
    ActiveSkillTaunt* taunt = nullptr;
    std::vector<Hit> hits;
    std::vector<std::pair<ITarget*, ITarget*>> changes;
    float healedOther = 0;
    // Kept as long as the fixture, since the callbacks capture `this`. Declared last, it is
    // destroyed first, before the records the callbacks write to.
    std::vector<engine::Subscription> watches;
};

TEST_F(TauntBattle, TheButtonsTauntDrawsEveryStrikeForItsTurnsSoftensItHealsTheOtherAndEnds) {
    StartWithSwordsmen();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(taunt->tauntDuration, 2);
    // This is the share of damage let through, so 0.8 takes 20 % off each hit.
    EXPECT_FLOAT_EQ(taunt->damageReductionMult, 0.8f);

    NextPlayerTurn();  // the initial cooldown is over in turn 2
    const int charge = controller->State().Player->CurrentCharge();
    // Taken as a baseline, so that the taunt's own buff shows as exactly one more, whatever the
    // hero already carries.
    const int buffs = Count(*taunter, EffectType::Buff);  // its passive's, if any
    UseFromTheButton();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(taunt->currentUses, 1);
    EXPECT_FALSE(taunt->HoldsUseWait()) << "the last bite completed the use";
    EXPECT_EQ(controller->State().Player->CurrentCharge(), charge - taunt->ManaCost);
    ASSERT_EQ(Count(*taunter, EffectType::Taunting), 1);
    auto* taunting = dynamic_cast<TauntingEffect*>(taunter->AttachedEffects().GetAllEffects(EffectType::Taunting)[0]);
    ASSERT_NE(taunting, nullptr);
    for (EnemyScript* each : swordsmen) {
        EXPECT_TRUE(taunting->IsTaunting(each));
        EXPECT_EQ(Count(*each, EffectType::Taunted), 1);
    }
    EXPECT_EQ(Count(*taunter, EffectType::OnHitEffect), 1) << "the heal on damage taken";
    EXPECT_EQ(Count(*taunter, EffectType::Buff), buffs + 1) << "the damage reduction";
    EXPECT_EQ(Count(*other, EffectType::Taunting), 0);
    hits.clear();
    changes.clear();
    healedOther = 0;

    // Two enemy turns under the taunt: every strike lands on the taunter, at 80 % of what
    // its armour lets through.
    for (int turn = 0; turn < 2; ++turn) {
        NextPlayerTurn();
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_EQ(hits.size(), 4u) << "two swordsmen, two enemy turns";
    // Sustaining a damage of 1 yields the share that armour lets through. With a share of 1, a raw
    // hit of 100 must arrive as 80.
    const float armourShare = FormulasModel::GetDamageSustained(1, taunter->Armour(), nullptr);
    float raw = 0;
    for (const Hit& hit : hits) {
        EXPECT_EQ(hit.hero, taunter);
        EXPECT_NEAR(hit.dealt, hit.raw * armourShare * 0.8f, 1e-3f);
        raw += hit.raw;
    }
    ASSERT_EQ(changes.size(), 4u) << "each strike was offered to the taunt";
    int redirected = 0;
    for (const auto& [from, to] : changes) {
        EXPECT_EQ(to, taunter);
        // The event also comes for a strike already aimed at the taunter, where `from` equals
        // `to`. Only strikes taken away from the other hero count as redirected.
        if (from == other) ++redirected;
    }
    EXPECT_GT(redirected, 0) << "strikes aimed at the hero they stand before went to the taunter";
    // The heal is based on the damage before armour and reduction: a raw hit of 100 heals 10, not
    // 8.
    EXPECT_NEAR(healedOther, raw * 0.1f, 1e-3f) << "10 % of the raw damage healed the other hero";

    // The turns are over: no effect of the taunt is left, and strikes go where they are aimed.
    EXPECT_EQ(Count(*taunter, EffectType::Taunting), 0);
    EXPECT_EQ(Count(*taunter, EffectType::OnHitEffect), 0);
    EXPECT_EQ(Count(*taunter, EffectType::Buff), buffs);
    for (EnemyScript* each : swordsmen) EXPECT_EQ(Count(*each, EffectType::Taunted), 0);
    // An entry left here would mean that the taunt still has a say in later strikes.
    EXPECT_TRUE(controller->State().targetChangeSkillList.empty());
    changes.clear();
    hits.clear();
    // One more enemy turn shows that both swordsmen go on striking, so the empty list of changes
    // is not just a lack of strikes.
    NextPlayerTurn();
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_TRUE(changes.empty()) << "no strike was redirected after the taunt";
}

TEST_F(TauntBattle, TheTauntingHerosDeathEndsTheEnemiesTauntAtOnce) {
    StartWithSwordsmen();
    ASSERT_FALSE(HasFatalFailure());
    NextPlayerTurn();
    UseFromTheButton();
    ASSERT_FALSE(HasFatalFailure());
    for (EnemyScript* each : swordsmen) ASSERT_EQ(Count(*each, EffectType::Taunted), 1);

    // The taunt still has turns left at this point, so its effects can only go because of the
    // death, and one step has to be enough.
    taunter->Kill(std::make_shared<HeroSource>(other));
    engine_.Step();
    hits.clear();
    for (EnemyScript* each : swordsmen) EXPECT_EQ(Count(*each, EffectType::Taunted), 0);
    EXPECT_EQ(Count(*taunter, EffectType::Taunting), 0);
    EXPECT_TRUE(controller->State().targetChangeSkillList.empty());
    NextPlayerTurn();
    // Fatal when empty, because the loop below would otherwise pass without checking a single
    // strike.
    ASSERT_FALSE(hits.empty());
    for (const Hit& hit : hits) EXPECT_EQ(hit.hero, other) << "the living hero takes the strikes";
}

TEST(TauntTexts, TheLevelTextsNameWhatEachLevelAdds) {
    // Level 1 holds the full values and each later level only what it changes, so a level's own
    // text describes a difference.
    const auto info = HeroSkillBaseInfo::FromDocument(
        "Taunt",
        engine::Value::FromJson(R"({"SkillID": "ActiveSkillTaunt", "Type": "Active", "LevelData": {
            "1": {"UnlockReq": {"Rank": 0}, "Params": {"Duration": 2, "Amount": 0.7, "HealMult": 0.1}},
            "2": {"UnlockReq": {"Rank": 0}, "Params": {"Amount": -0.05}},
            "3": {"UnlockReq": {"Rank": 0}, "Params": {"Amount": -0.05}},
            "4": {"UnlockReq": {"Rank": 0}, "Params": {"Cooldown": -1}},
            "5": {"UnlockReq": {"Rank": 0}, "Params": {"Duration": 1}}}})")
            .Value()
            .AsDictionary(),
        nullptr);
    // Amount is the share of damage kept, so 0.7 is worded as a 30% reduction.
    EXPECT_EQ(ActiveSkillTaunt::GetCumulativeLevelDesc(info->GetCumulativeParameters(1), 1, nullptr, nullptr),
              "Taunt all enemies currently on the field. Taunted enemies will only attack this hero for the next "
              "<color=#4D7917>2</color> turns. Additionally gains <color=#4D7917>30%</color> damage reduction for the "
              "duration of the taunt. After receiving damage, heals all other heroes for <color=#4D7917>10%</color> of "
              "the pre-mitigated damage received.");
    // Amount -0.05 lowers the damage taken and therefore reads as "+ 5%" reduction, while Cooldown
    // -1 keeps its sign. A Duration of 1 at level 5 gets a plus because it adds to the 2 turns of
    // level 1, which is stated without one.
    const std::vector<std::string> lines{"<color=#4D7917>2</color> turn taunt duration",
                                         "+ <color=#4D7917>5%</color> damage reduction while taunting",
                                         "+ <color=#4D7917>5%</color> damage reduction while taunting",
                                         "<color=#4D7917>-1</color> cooldown",
                                         "+ <color=#4D7917>1</color> turn taunt duration"};
    // Levels count from 1 and the expected lines from 0.
    for (int level = 1; level <= 5; ++level)
        EXPECT_EQ(ActiveSkillTaunt::GetLevelDesc(*info, level), lines[size_t(level - 1)]) << "level " << level;
}

}  // namespace
}  // namespace supportskilltest
