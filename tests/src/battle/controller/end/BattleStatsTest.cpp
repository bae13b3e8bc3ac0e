/*
 * Feeds a started practice battle with events and checks what the statistics model makes of them:
 * damage by source, totals per hero, the texts and rows shown to the player, and the metrics
 * dictionary. Many tests raise the controller's events directly, with exact numbers and no real
 * combat; others go through the Damage, Heal or Kill of a unit. StartCountedBattle comes first,
 * because the entries per hero exist only once the battle's opening has raised its start.
 * Counters() returns a reference to live counters, so a later check sees what was added since.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/battle/controller/CoreGameController.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/ScrollRect.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/controller/BattleAchievements.h"
#include "src/battle/controller/CoreStatsModel.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/skills/passive/CoreGameSource.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkill.h"
#include "src/foundation/ZVText.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/PanelModel.h"
#include "tests/src/battle/controller/end/EndFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace {

using endtest::EndFixture;
using SourcePtr = CoreGameController::SourcePtr;

class BattleStatistics : public EndFixture {
protected:
    void SetUp() override {
        RegisterBattleAchievements();  // as the game does at start-up
        EndFixture::SetUp();
        RegisterBallTemplates();
        // Taken after the fixture's set-up, since the controller and its machinery exist only once
        // the engine has started.
        stats = CoreGameController::instance()->Machinery().Stats();
    }
    /// Starts a practice battle and runs until its opening has raised its start.
    void StartCountedBattle() {
        StartBattle(GameType::Offline);
        // Entries for the heroes are the sign that the start was raised; the team of two gives two
        // of them.
        RunUntil([&] { return !stats->AllHeroStats().empty(); }, 3);
        ASSERT_EQ(stats->AllHeroStats().size(), 2u);
    }
    HeroScript& Hero(int index) { return *controller->AllHeroes()[size_t(index)]; }
    /// A skill of the hero at `index` with the skill id `skillId`, as a source.
    SourcePtr SkillOf(int index, const std::string& skillId) {
        // The component is added to the hero's own object, which owns it; the returned source
        // refers to it by pointer and so depends on that hero's object staying alive.
        auto* skill = Hero(index).gameObject().AddComponent<PassiveSkill>();
        skill->SkillID = skillId;
        // The owner decides who is credited: damage from SkillOf(0, ...) goes to Hero01's totals,
        // whoever is hit.
        skill->Owner = &Hero(index);
        return std::make_shared<HeroSkillSource>(skill);
    }
    /// A ball of the hero at `index`, in the shot about to fly.
    BallScript* BallOf(int index) {
        engine::GameObject* object = engine::Templates::Instantiate(std::string(BallScript::DefaultTemplatePath),
                                                                    &controller->State().CoreGameGO->transform());
        auto* ball = object->GetComponent<BallScript>();
        ball->Init(&Hero(index));
        // Being in this list is what makes the ball part of the shot: OnBallsReady starts watching
        // the balls found here, so a test that wants its counts calls BallOf before raising that
        // event.
        BattleStateEditor::Of(*controller).AllBalls.Add(ball);
        return ball;
    }
    /// The enemy lost `from - to` HP to `source`, as the enemy reports it.
    void Damaged(EnemyScript* enemy, const SourcePtr& source, float from, float to, float damage) {
        // The event takes the HP after the hit before the HP it had, the reverse of this helper's
        // order. A call with 100, 90, 10 is an enemy going from 100 to 90 HP.
        controller->Events().OnEnemyDamaged.Invoke(enemy, source, to, from, damage);
    }
    const ::BattleStats& Counters() const { return stats->Counters(); }

    CoreStatsModel* stats = nullptr;
};

TEST_F(BattleStatistics, OverkillAndHealingCountNothingBeyondTheHpAnEnemyLost) {
    StartCountedBattle();
    EnemyScript* enemy = SpawnEnemy("Rat");
    enemy->RelayBattleEvents();  // as the enemy factory has it report its damage
    const float hp = enemy->CurrentHP();
    ASSERT_GT(hp, 0);
    ASSERT_LT(hp, 1000);
    // More damage than the enemy has HP, which the two assertions above make certain; the count
    // must stop at the HP really lost.
    enemy->Damage(DamageRequest{.amount = 1000, .source = controller->GetCoreGameSource()});
    EXPECT_FLOAT_EQ(Counters().TotalObjectDamageTaken, hp) << "the HP it had, not the 1000 dealt";
    EXPECT_FLOAT_EQ(Counters().TotalObjectOtherDamageTaken, hp);

    EnemyScript* healed = SpawnEnemy("Rat", {}, 1);
    // From 10 up to 25 HP is a loss of -15. Added as it stands, it would pull the total down to hp
    // - 15, so a gain has to be left out.
    Damaged(healed, controller->GetCoreGameSource(), 10, 25, 0);
    EXPECT_FLOAT_EQ(Counters().TotalObjectDamageTaken, hp) << "a heal adds nothing";
}

TEST_F(BattleStatistics, DamageIsAttributedByItsSource) {
    StartCountedBattle();
    EnemyScript* enemy = SpawnEnemy("Rat");
    EnemyScript* block = SpawnEnemy("Crate", {"Pawn"}, 1);
    BallScript* ball = BallOf(1);
    Damaged(enemy, std::make_shared<BallSource>(ball, false), 100, 90, 10);
    Damaged(enemy, std::make_shared<BallSource>(ball, true), 90, 70, 20);
    Damaged(block, SkillOf(0, "ActiveSkillFireball"), 50, 10, 40);
    Damaged(enemy, SkillOf(0, "ActiveSkillFrost"), 70, 60, 10);
    Damaged(enemy, std::make_shared<EffectSource>(nullptr), 60, 50, 10);
    Damaged(enemy, std::make_shared<EnemyAbilitySource>(nullptr), 50, 45, 5);
    Damaged(enemy, std::make_shared<StageSource>(nullptr), 45, 42, 3);
    // Damage without a source still counts: it joins the ability's 5 and the stage's 3 under other
    // damage, 5 + 3 + 2 = 10.
    Damaged(enemy, nullptr, 42, 40, 2);

    const ::BattleStats& c = Counters();
    // The eight reports add up: 10 + 20 + 40 + 10 + 10 + 5 + 3 + 2 = 100, split as ball 30, skill
    // 50, effect 10 and other 10.
    EXPECT_FLOAT_EQ(c.TotalObjectDamageTaken, 100);
    EXPECT_FLOAT_EQ(c.TotalObjectBallDamageTaken, 30);
    // Critical damage is a part of the ball damage and not a further share: 20 of the 30.
    EXPECT_FLOAT_EQ(c.TotalObjectCritBallDamageTaken, 20);
    EXPECT_FLOAT_EQ(c.TotalObjectSkillDamageTaken, 50);
    EXPECT_FLOAT_EQ(c.TotalObjectEffectDamageTaken, 10);
    EXPECT_FLOAT_EQ(c.TotalObjectAcidDamageTaken, 0);
    EXPECT_FLOAT_EQ(c.TotalObjectBombDamageTaken, 0) << "only a walking bomber's blast is bomb damage";
    EXPECT_FLOAT_EQ(c.TotalObjectOtherDamageTaken, 10);
    // A second split of the same 100, by who was hit: the crate, spawned as a pawn, took 40 and
    // the rat 60.
    EXPECT_FLOAT_EQ(c.TotalPawnDamageTaken, 40);
    EXPECT_FLOAT_EQ(c.TotalEnemyDamageTaken, 60);

    const HeroStats* caster = stats->GetHeroStats("Hero01");
    const HeroStats* shooter = stats->GetHeroStats("Hero02");
    ASSERT_TRUE(caster && shooter);
    EXPECT_DOUBLE_EQ(caster->TotalSkillDamageDealt, 50);
    EXPECT_DOUBLE_EQ(caster->TotalDamageDealt, 50);
    EXPECT_DOUBLE_EQ(shooter->TotalBallDamageDealt, 30);
    EXPECT_DOUBLE_EQ(shooter->TotalCritBallDamageDealt, 20);
    EXPECT_DOUBLE_EQ(shooter->TotalDamageDealt, 30);
    EXPECT_EQ(stats->GetHeroStats("Hero09"), nullptr);

    // The result panel's rows: each share, largest first; equal shares keep their order.
    ASSERT_TRUE(stats->GetTotalDamageStatItem());
    EXPECT_EQ(stats->GetTotalDamageStatItem()->name, "TOTAL_DAMAGE");
    EXPECT_FLOAT_EQ(stats->GetTotalDamageStatItem()->value, 100);
    std::vector<std::string> rows;
    for (const StatsItem& item : stats->GetIndividualDamageStatList()) rows.push_back(item.name + " " + item.valueStr);
    // With a total of 100 the shares equal the amounts. The three rows of 10% are a tie, so their
    // order here also checks that sorting keeps equal rows in place.
    EXPECT_EQ(rows, (std::vector<std::string>{"SKILL_NAME_ActiveSkillFireball 40%", "BALL_DAMAGE 30%",
                                              "EFFECT_DAMAGE 10%", "MISC_DAMAGE 10%",
                                              "SKILL_NAME_ActiveSkillFrost 10%"}));
    // The text does not follow the rows' order by share: the ball's 30% stands above the
    // fireball's 40%, and the skills come last.
    EXPECT_EQ(stats->GetStatsPanelText(),
              "\u2022 Ball Damage:  30%\n\u2022 Effect Damage:  10%\n\u2022 Misc Damage:  10%\n"
              "\u2022 SKILL_NAME_ActiveSkillFireball:  40%\n\u2022 SKILL_NAME_ActiveSkillFrost:  10%\n");
}

TEST_F(BattleStatistics, TheStatisticsPopupShowsTheSharesInAScrollingAlertThatOnlyItsButtonCloses) {
    StartCountedBattle();
    EnemyScript* enemy = SpawnEnemy("Rat");
    // 30 from the ball and 10 from the effect make 40 in total, hence the 75% and 25% below.
    Damaged(enemy, std::make_shared<BallSource>(BallOf(1), false), 100, 70, 30);
    Damaged(enemy, std::make_shared<EffectSource>(nullptr), 70, 60, 10);
    // Registered before the popup is created, as the panel is built from these templates.
    RegisterAlertPanelTemplates();
    stats->CreateStatsPanel();
    const std::vector<PanelScript*> open = PanelModel::instance()->GetAllPanels(true);
    ASSERT_EQ(open.size(), 1u);
    auto* popup = dynamic_cast<AlertPanelScript*>(open[0]);
    ASSERT_NE(popup, nullptr);
    // The battle's fixture has no localization loaded: the labels hold what they were given.
    EXPECT_EQ(popup->title->cachedText, "STATS");
    // The shares, then what else the battle counted.
    EXPECT_EQ(popup->description->cachedText,
              "\u2022 Ball Damage:  75%\n\u2022 Effect Damage:  25%\n\n"
              "\u2022 TOTAL_DAMAGE:  40\n\u2022 STATS_SHOTS:  0\n\u2022 STATS_ENEMY_HITS:  0\n"
              "\u2022 STATS_BOUNCES:  0\n\u2022 STATS_ENEMIES_DESTROYED:  0\n\u2022 STATS_POWER_UPS:  0\n"
              "\u2022 STATS_SKILLS_USED:  0\n\u2022 STATS_BEST_TURN:  0\n");
    EXPECT_NE(popup->description->gameObject().GetComponentInParent<engine::ScrollRect>(), nullptr);
    // With the dark screen inert and the no button hidden, the yes button is the one way out that
    // is tried next.
    EXPECT_FALSE(popup->DarkScreenCanClose());
    EXPECT_FALSE(popup->noButton->gameObject().ActiveSelf());
    popup->YesButtonHandler();
    engine_.Step();
    EXPECT_TRUE(PanelModel::instance()->GetAllPanels(true).empty());
}

TEST_F(BattleStatistics, TheSummaryShowsWhatTheBattleCountedBesideTheShares) {
    StartCountedBattle();
    EnemyScript* rat = SpawnEnemy("Rat");
    EnemyScript* other = SpawnEnemy("Rat");
    BallScript* ball = BallOf(0);
    // Raised after BallOf, so the ball is watched and its bounces and hits reach the summary when
    // it is destroyed.
    controller->Events().OnBallsReady.Invoke();
    controller->Events().OnTurnStartPlayer.Invoke();
    // The first turn makes 1500 + 250 = 1750 and the second 50, which gives the total of 1800 and
    // the best turn of 1750. HP reported as 0 is not yet a kill; that count comes from EnemyDies
    // below.
    Damaged(rat, std::make_shared<BallSource>(ball, false), 1500, 0, 1500);
    Damaged(other, std::make_shared<BallSource>(ball, false), 900, 650, 250);
    controller->Events().OnTurnEndPlayer.Invoke();
    controller->Events().OnTurnStartPlayer.Invoke();  // the first turn's 1750 is the best
    Damaged(other, std::make_shared<BallSource>(ball, false), 650, 600, 50);
    ball->BounceCount = 7;
    // The summary's three enemy hits come from this count and not from the three damage reports,
    // which merely agree with it.
    ball->HitCount = 3;
    engine::Destroy(&ball->gameObject());
    // Destruction takes effect with the frame, and the ball's counts are collected then.
    engine_.Step();
    EnemyDies(rat);
    controller->Events().OnActiveSkillComplete.Invoke(&Hero(1), nullptr);
    controller->Events().OnPowerUpCollected.Invoke(&Hero(0), nullptr);
    controller->Events().OnPowerUpCollected.Invoke(&Hero(0), nullptr);

    EXPECT_EQ(stats->GetStatsPanelText(), "\u2022 Ball Damage:  100%\n") << "one origin: one share";
    EXPECT_EQ(stats->GetBattleSummaryText(),
              "\u2022 TOTAL_DAMAGE:  1800\n\u2022 STATS_SHOTS:  0\n\u2022 STATS_ENEMY_HITS:  3\n"
              "\u2022 STATS_BOUNCES:  7\n\u2022 STATS_ENEMIES_DESTROYED:  1\n\u2022 STATS_POWER_UPS:  2\n"
              "\u2022 STATS_SKILLS_USED:  1\n\u2022 STATS_BEST_TURN:  1750\n");
}

TEST_F(BattleStatistics, NoDamageMeansNoRows) {
    StartCountedBattle();
    EXPECT_FALSE(stats->GetTotalDamageStatItem());
    EXPECT_TRUE(stats->GetIndividualDamageStatList().empty());
    EXPECT_EQ(stats->GetStatsPanelText(), "");
}

TEST_F(BattleStatistics, TheFirstLaunchsAngleIsMeasuredFromTheLeftAndEveryLaunchIsAShot) {
    struct Case {
        engine::Vec2 launch;
        float degrees;
    };
    // Left is 0 degrees, straight up 90 and right 180. The y of 0.001 tilts the sideways launches
    // by about 0.06 degrees, inside the tolerance of 0.1. A launch without direction must give 0.
    for (const Case& c : {Case{{0, 1}, 90}, Case{{-1, 0.001f}, 0}, Case{{1, 0.001f}, 180}, Case{{0, 0}, 0}}) {
        // A fresh battle per case, because the angle is kept from the first launch alone and the
        // shot count must start from zero.
        StartCountedBattle();
        controller->Events().OnBallsLaunched.Invoke(c.launch);
        // This launch would measure 135 degrees; it raises the shot count to 2 and must leave the
        // first angle as it was.
        controller->Events().OnBallsLaunched.Invoke(engine::Vec2{0.5f, 0.5f});
        ASSERT_TRUE(Counters().FirstShotAngle);
        EXPECT_NEAR(*Counters().FirstShotAngle, c.degrees, 0.1) << c.launch.x << ", " << c.launch.y;
        EXPECT_EQ(Counters().ShotCount, 2);
    }
}

TEST_F(BattleStatistics, APlayerTurnCountsOnceUntilItEndsAndItsDamageMayBeTheMostOfOneTurn) {
    StartCountedBattle();
    EnemyScript* enemy = SpawnEnemy("Rat");
    controller->Events().OnTurnStartPlayer.Invoke();
    // The repeated start must not open another turn: with the one after the turn's end the count
    // is 2, not 3.
    controller->Events().OnTurnStartPlayer.Invoke();  // raised again within the same turn
    Damaged(enemy, nullptr, 100, 60, 40);
    controller->Events().OnTurnEndPlayer.Invoke();
    controller->Events().OnTurnStartPlayer.Invoke();
    Damaged(enemy, nullptr, 60, 50, 10);
    EXPECT_EQ(Counters().PlayerTurnCount, 2);
    EXPECT_FLOAT_EQ(Counters().MaxTurnDamage, 40) << "counted when the next turn starts";
    // The second turn now stands at 10 + 50 = 60, above the 40 of the first. No further turn
    // starts, so ending the battle has to close it.
    Damaged(enemy, nullptr, 50, 0, 50);
    controller->EndGame(ResultEnum::Fail);
    EXPECT_FLOAT_EQ(Counters().MaxTurnDamage, 60) << "the last turn counts once the battle ends";
}

TEST_F(BattleStatistics, HealingCountsWhatWentPastFullAsOverhealAndCreditsHealingSkills) {
    StartCountedBattle();
    HeroScript& healed = Hero(1);
    const float max = healed.MaxHP();
    // Ten HP are missing and 15 are healed, so 5 go past full. This is done twice, once from a
    // hero's skill and once from the battle itself.
    healed.SetCurrentHP(max - 10);
    healed.Heal(15, SkillOf(0, "ActiveSkillMend"));
    healed.SetCurrentHP(max - 10);
    healed.Heal(15, controller->GetCoreGameSource());

    const HeroStats& target = *stats->GetHeroStats("Hero02");
    const HeroStats& healer = *stats->GetHeroStats("Hero01");
    // Healing received is the full amount, overheal included: 15 + 15 = 30, of which 5 + 5 = 10
    // went past full.
    EXPECT_DOUBLE_EQ(target.TotalHealingReceived, 30);
    EXPECT_DOUBLE_EQ(target.TotalOverhealingReceived, 10);
    EXPECT_DOUBLE_EQ(healer.TotalHealingDone, 15) << "only the heal from a hero skill";
    EXPECT_DOUBLE_EQ(healer.TotalOverhealingDone, 5);
    EXPECT_FLOAT_EQ(Counters().TotalHeroDamageHealed, 30);
}

TEST_F(BattleStatistics, TheBallsOfTheShotReportTheirBouncesHitsAndDurability) {
    StartCountedBattle();
    BallScript* ball = BallOf(0);
    controller->Events().OnBallsReady.Invoke();
    BallScript* late = BallOf(0);  // added after the shot was ready: not watched
    ball->BounceCount = 4;
    ball->HitCount = 3;
    ball->CritCount = 1;
    ball->DestroyedByDurability = true;
    // If the late ball were watched too, the bounces would come to 4 + 9 = 13.
    late->BounceCount = 9;
    engine::Destroy(&ball->gameObject());
    engine::Destroy(&late->gameObject());
    engine_.Step();

    EXPECT_EQ(Counters().TotalBounceCount, 4);
    EXPECT_EQ(Counters().ObjectHitCount, 3);
    EXPECT_EQ(Counters().TotalBallCritCount, 1);
    EXPECT_EQ(Counters().MaxDurabilityBalls, 1);
    const HeroStats& owner = *stats->GetHeroStats("Hero01");
    EXPECT_EQ(owner.TotalBounceCount, 4);
    EXPECT_EQ(owner.EnemyHitCount, 3);
    EXPECT_EQ(owner.MaxDurabilityBalls, 1);
}

TEST_F(BattleStatistics, TheMetricsListTheHeroesByTeamPosition) {
    StartCountedBattle();
    // Evasion is switched off so that the hit surely lands; the damage taken is then read back, as
    // the test does not rely on it being exactly 4.
    Hero(1).Damage(DamageRequest{.amount = 4, .source = controller->GetCoreGameSource(), .ignoreEvasion = true});
    const double taken = stats->GetHeroStats("Hero02")->TotalDamageTaken;
    ASSERT_GT(taken, 0);

    const engine::Dictionary metrics = stats->GetGameplayStatsForServer();
    std::vector<std::string> keys;
    for (const auto& [key, value] : metrics) keys.push_back(key);
    // The dictionary is walked in its own order, so this pins the order of the keys as well as
    // their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"shot_count", "enemy_hit_count", "total_bounce_count",
                                              "first_shot_angle", "total_enemy_damage_taken",
                                              "total_enemy_ball_damage_taken", "total_hero_skills_used_count",
                                              "enemies_destroyed_count", "power_ups_collected_count",
                                              "max_turn_damage", "heroes"}));
    const engine::List heroes = metrics.Find("heroes")->AsList();
    ASSERT_EQ(heroes.size(), 2u) << "one per hero the battle started with";
    EXPECT_DOUBLE_EQ(heroes[0].AsDictionary().Find("total_damage_taken")->AsDouble(), 0);
    EXPECT_DOUBLE_EQ(heroes[1].AsDictionary().Find("total_damage_taken")->AsDouble(), taken);
    EXPECT_DOUBLE_EQ(heroes[1].AsDictionary().Find("total_percent_damage_taken")->AsDouble(),
                     taken / Hero(1).MaxHP()) << "a fraction of the starting maximum";
}

TEST_F(BattleStatistics, ABattleRetiredBeforeAnyActionReportsNoShotAndNoAngle) {
    StartCountedBattle();
    const engine::Dictionary metrics = stats->GetGameplayStatsForServer();
    // Before the first launch the key is present and holds null, which is different from a missing
    // key and from an angle of 0.
    EXPECT_TRUE(metrics.Find("first_shot_angle")->IsNull());
    EXPECT_EQ(metrics.Find("shot_count")->AsInt(), 0);
    EXPECT_TRUE(CoreStatsModel::DidPlayerNotPerformActions(metrics));

    controller->Events().OnBallsLaunched.Invoke(engine::Vec2{0, 1});
    EXPECT_FALSE(CoreStatsModel::DidPlayerNotPerformActions(stats->GetGameplayStatsForServer()));
    // A shot count of 0 alone does not prove an idle battle: with the other keys absent the answer
    // is false.
    EXPECT_FALSE(CoreStatsModel::DidPlayerNotPerformActions(engine::Dictionary{{"shot_count", 0}}))
        << "a key missing";
}

TEST_F(BattleStatistics, KillsSkillsDeathsAndPowerUpsAreCountedAndANewBattleStartsAfresh) {
    StartCountedBattle();
    EnemyScript* killed = SpawnEnemy("Rat");
    EnemyScript* selfKilled = SpawnEnemy("Bomber", {}, 1);
    // Set before the death is raised, since the flag decides whether that death counts as a kill.
    selfKilled->IsSelfKilled = true;
    controller->Events().OnEnemySpawned.Invoke(killed);
    controller->Events().OnEnemySpawned.Invoke(selfKilled);
    const float spawnedHp = killed->MaxHP() + selfKilled->MaxHP();
    EnemyDies(killed);
    EnemyDies(selfKilled);
    controller->Events().OnActiveSkillComplete.Invoke(&Hero(1), nullptr);
    controller->Events().OnPowerUpCollected.Invoke(&Hero(0), nullptr);
    HeroDies(0);
    EXPECT_EQ(Counters().ObjectsDestroyedCount, 1) << "not the enemy that killed itself";
    // Spawned HP includes the enemy that kills itself, although its death is left out of the
    // kills.
    EXPECT_FLOAT_EQ(Counters().TotalObjectHp, spawnedHp);
    EXPECT_EQ(Counters().TotalHeroSkillsUsedCount, 1);
    EXPECT_EQ(stats->GetHeroStats("Hero02")->TotalSkillsUsed, 1);
    EXPECT_EQ(Counters().PowerUpsCollectedCount, 1);
    EXPECT_EQ(Counters().TotalHeroDeaths, 1);

    controller->EndGame(ResultEnum::Retired);
    RunUntilHandedBack();
    // Ending the battle and returning to the menu keep the counters; the start of the next battle
    // is what clears them.
    EXPECT_EQ(Counters().ObjectsDestroyedCount, 1) << "readable after the battle";
    StartCountedBattle();
    EXPECT_EQ(Counters().ObjectsDestroyedCount, 0);
    EXPECT_EQ(Counters().TotalHeroDeaths, 0);
    EXPECT_EQ(stats->AllHeroStats().size(), 2u);
}

TEST_F(BattleStatistics, TheBattlesKillsGoIntoTheLifetimeRecords) {
    AchievementModel& records = *AchievementModel::instance();
    StartCountedBattle();
    EnemyDies(SpawnEnemy("Rat"));
    EnemyDies(SpawnEnemy("Crate", {"Pawn"}, 1));
    EnemyScript* bySkill = SpawnEnemy("Rat", {}, 2);
    const std::string baseType = bySkill->EnemyBaseInfo().BaseType();
    bySkill->Kill(SkillOf(0, "ActiveSkillFireball"));
    engine_.Step();
    // The rat and the rat killed by the skill make 2; the crate, spawned as a pawn, is recorded as
    // a block.
    EXPECT_DOUBLE_EQ(records.GetTotalKills(KillType::Enemy), 2);
    EXPECT_DOUBLE_EQ(records.GetTotalKills(KillType::Block), 1);
    EXPECT_DOUBLE_EQ(records.GetSkillKills(baseType, "ActiveSkillFireball"), 1) << "under the skill that killed";

    // The next battle is counted too.
    StartCountedBattle();
    EnemyDies(SpawnEnemy("Rat"));
    // Lifetime records carry over where a battle's counters start again: 2 + 1 = 3. A result of 2
    // would mean the second battle was not listened to, and 4 that its kill was recorded twice.
    EXPECT_DOUBLE_EQ(records.GetTotalKills(KillType::Enemy), 3);
}

}  // namespace
