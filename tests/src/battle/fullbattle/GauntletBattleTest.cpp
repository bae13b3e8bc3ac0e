// Gauntlet battles started as the gauntlet starts them, from the game's start-up, with each
// stage effect of the game's own documents at tier 0: the debuffs on every hero and what they
// deal at a turn end, the cursed totems' and the skeletons' countdowns, and a battle without an
// effect.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/storage/DataFolder.h"
#include "src/app/GameController.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleSession.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameGauntlet.h"
#include "src/battle/effects/GauntletHeroEffects.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/PresenceAbilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/skills/passive/CoreGameSource.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "src/battle/gauntlet/GauntletHeroDebuffStageEffects.h"
#include "src/battle/gauntlet/GauntletSpawnStageEffects.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/model/GauntletModel.h"
#include "tests/src/battle/fullbattle/ScriptedBattle.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenshotFolder.h"
#include "tests/support/TempFolder.h"

namespace {

// Start gives this level to every node. A stage at level 10 puts the tier 0 lava damage at 0.3 x
// 10 = 3, but the lava test reads the level back from the stage, so its check follows a change
// here.
constexpr int kBaseLevel = 10;

// GoogleTest builds a new fixture for each test, so each one has its own log, data folder and run.
// A test calls Start for a battle in its first player turn, then drives turn ends through TurnEnds
// or by firing the events itself.
class GauntletBattle : public testing::Test {
protected:
    GauntletBattle() {
        // The path is static and must point at the temporary folder before the run is built, so
        // that the game starts up on that folder.
        engine::DataFolder::SetPath(folder.Path());
        run.emplace();
        run->engine.RunFrames(3);
    }
    ~GauntletBattle() override {
        // The run has to go while the path still points at its folder. Left to the member
        // destructors, it would end only after the path had been cleared.
        run.reset();
        engine::DataFolder::SetPath({});
    }
    /// Saves the frame for a person to look at; every picture of it is drawn from the art.
    void Look(const std::string& file) {
        // These frames move the battle on, so the tests call Look last, after their checks.
        run->engine.RunFrames(2);
        // Nothing empties the log between steps, so a sprite missed earlier in the test fails here
        // too.
        for (const engine::LogMessage& message : log.messages)
            EXPECT_EQ(message.text.find("Missing sprite"), std::string::npos) << message.text;
        auto saved = run->engine.renderer().SaveScreenshot(testsupport::ScreenshotPath(file));
        EXPECT_TRUE(saved) << file;
    }
    /// A new run of the game, at the menu.
    void Restart() {
        // References and pointers into the former battle dangle from here on. Only the run is new:
        // the data folder and the captured log stay.
        run.reset();
        run.emplace();
        run->engine.RunFrames(3);
    }
    /// Starts a battle of a stage node with `effect` and runs it into the first player turn.
    CoreGameController& Start(GauntletStageEffectType effect) {
        GauntletStageNodeInfo node;
        node.ID = "stage_1";
        node.Stage = "Area00Stage03";
        node.BaseLevel = kBaseLevel;
        node.StageEffect = effect;
        // With None the flag stays false, so the same helper also starts the battle that has no
        // effect.
        node.HasStageEffect = effect != GauntletStageEffectType::None;
        const Team team = fullbattle::FirstHeroes();
        CoreGameController* battle = CoreGameController::instance();
        bool opened = false;
        // Subscribed before the start, so that an OnNewGame fired inside StartGauntlet is caught
        // as well. The handle is declared after the flag its handler writes to, and so is
        // destroyed before it.
        auto newGame = battle->Events().OnNewGame.Subscribe([&opened] { opened = true; });
        BattleStarters::StartGauntlet(*GameController::instance(), node, team);
        // Both conditions are needed: a turn count of 1 or more does not end the wait until this
        // battle has reported itself as new. After 600 frames the wait gives up, and the two
        // checks below report which part did not come.
        for (int frame = 0; frame < 600 && (!opened || battle->State().Turn < 1); ++frame) run->engine.Step();
        EXPECT_TRUE(opened);
        EXPECT_GE(battle->State().Turn, 1) << "the battle reached its first turn";
        return *battle;
    }
    /// The battle's gauntlet start, once its session has one.
    static const CoreGameGauntlet* EffectsHolder(const CoreGameController& battle) {
        const BattleSession* session = battle.Session();
        return session ? session->Gauntlet() : nullptr;
    }
    // Null stands for no session, no gauntlet start or no current effect, so tests that need an
    // effect assert on the pointer before using it.
    static const Gauntlet::GauntletStageEffect* EffectOf(const CoreGameController& battle) {
        const CoreGameGauntlet* gauntlet = EffectsHolder(battle);
        return gauntlet ? gauntlet->CurrentStageEffect() : nullptr;
    }
    // Fires the turn end directly, without a shot or an enemies' turn, so effects that count turn
    // ends advance by exactly `count`. Three turn ends also step 3 x 90 = 270 frames.
    void TurnEnds(CoreGameController& battle, int count) {
        for (int i = 0; i < count; ++i) {
            CoreGameController::FireEvent(battle.Events().OnTurnEnd);
            run->engine.RunFrames(90);  // the risings take their time
        }
    }
    // Looks only below the battle's root object and returns nothing when there is none. The
    // pointers are not owned and last only as long as their objects.
    template <class T>
    static std::vector<T*> OnBoard(const CoreGameController& battle) {
        std::vector<T*> found;
        if (engine::GameObject* root = battle.State().CoreGameGO.Get())
            for (T* object : root->GetComponentsInChildren<T>()) found.push_back(object);
        return found;
    }

    // Members are destroyed in reverse order, so the log and the folder outlive the run. The run
    // is optional so that it can be built after the path is set and replaced by Restart.
    testsupport::LogCapture log;
    testsupport::TempFolder folder;
    std::optional<testsupport::GameRun> run;
};

TEST_F(GauntletBattle, EachDebuffEffectMarksEveryHeroAndCannotBeCleansed) {
    struct Case {
        GauntletStageEffectType type;
        std::string_view debuff;
    };
    for (const Case& c : {Case{GauntletStageEffectType::FloorIsLava, GauntletFloorIsLavaEffect::ClassName},
                          Case{GauntletStageEffectType::ManaBurn, GauntletManaBurnEffect::ClassName},
                          Case{GauntletStageEffectType::ThornyEnemies, GauntletThornyEnemiesEffect::ClassName}}) {
        Restart();  // each effect in a battle of a game of its own
        CoreGameController& battle = Start(c.type);
        const std::string name = ZVTool::GetEnumString(c.type);
        const Gauntlet::GauntletStageEffect* effect = EffectOf(battle);
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_EQ(effect->CurrentEffectType, c.type);
        EXPECT_FALSE(effect->EffectName.empty());
        EXPECT_FALSE(effect->HasCooldown);
        // Without a hero the loop below would check nothing and still pass.
        ASSERT_FALSE(battle.AllHeroes().empty());
        for (HeroScript* hero : battle.AllHeroes()) {
            int carried = 0;
            for (Effect* debuff : hero->gameObject().GetComponents<Effect>())
                if (debuff->ClassName() == c.debuff) {
                    // Counted by class name, so other effects on the hero do not matter. The
                    // expected 1 rules out both a missing debuff and one applied twice.
                    ++carried;
                    EXPECT_FALSE(debuff->IsCleansable()) << name;
                }
            EXPECT_EQ(carried, 1) << name << ": one debuff on " << hero->HeroId();
        }
    }
}

TEST_F(GauntletBattle, LavaFallsOnEveryHeroAtEachTurnEndForTheExactDamage) {
    CoreGameController& battle = Start(GauntletStageEffectType::FloorIsLava);
    const auto* lava = dynamic_cast<const Gauntlet::GauntletHeroDebuffStageEffect*>(EffectOf(battle));
    ASSERT_NE(lava, nullptr);
    const float damage = lava->HeroDebuffDamage();
    EXPECT_FLOAT_EQ(damage, 0.3f * float(battle.State().CurrentStage->BaseLevel())) << "tier 0: 0.3 x the base level";
    std::vector<std::pair<HeroScript*, float>> before;
    for (HeroScript* hero : battle.AllLivingHeroes()) before.emplace_back(hero, hero->CurrentHP());
    // No frame is stepped after this, so the damage has to land within the event itself. A hero at
    // 100 with a damage of 3 must end below 100 and not under 97, give or take the rounding
    // margin.
    CoreGameController::FireEvent(battle.Events().OnTurnEnd);
    for (const auto& [hero, hp] : before) {
        EXPECT_LT(hero->CurrentHP(), hp) << hero->HeroId();
        // The hero's own defences soften the fall as they soften any hit.
        EXPECT_GE(hero->CurrentHP(), hp - damage - 1e-3f) << hero->HeroId();
        for (Effect* effect : hero->gameObject().GetComponents<Effect>())
            if (auto* fall = dynamic_cast<GauntletFloorIsLavaEffect*>(effect)) {
                EXPECT_FLOAT_EQ(fall->damageTick, damage);
            }
    }
    Look("gauntlet-molten-ground.png");
}

TEST_F(GauntletBattle, HexedTotemsRiseEveryCooldownAndTheCounterRunsDown) {
    CoreGameController& battle = Start(GauntletStageEffectType::TotemTerror);
    const auto* totems = dynamic_cast<const Gauntlet::TotemTerrorStageEffect*>(EffectOf(battle));
    ASSERT_NE(totems, nullptr);
    ASSERT_TRUE(totems->HasCooldown);
    ASSERT_EQ(totems->Cooldown, 3) << "tier 0's cooldown";
    // The timer starts full and is read after each turn end: 3, then 2, 1, and 3 again as the
    // totem rises.
    EXPECT_EQ(totems->CooldownTimer, 3);
    EXPECT_GT(totems->TotemDeathDamage(), 0);
    TurnEnds(battle, 1);
    EXPECT_EQ(totems->CooldownTimer, 2);
    TurnEnds(battle, 1);
    EXPECT_EQ(totems->CooldownTimer, 1);
    EXPECT_TRUE(OnBoard<CursedTotemEnemyScript>(battle).empty());
    TurnEnds(battle, 1);
    EXPECT_EQ(totems->CooldownTimer, 3) << "the countdown starts again";
    const auto risen = OnBoard<CursedTotemEnemyScript>(battle);
    ASSERT_EQ(risen.size(), 1u) << "a totem rises at the end of the third turn";
    EXPECT_EQ(risen[0]->activationCount, totems->ActivationCount);
    EXPECT_GE(risen[0]->BoardPosition().Row(), Gauntlet::TotemTerrorStageEffect::MIN_PREFERRED_ROW);
    Look("gauntlet-hexed-totems.png");
}

TEST_F(GauntletBattle, EveryThirdTotemDestroyedCursesAHeroAndExpiredTotemsDoNotCount) {
    CoreGameController& battle = Start(GauntletStageEffectType::TotemTerror);
    const auto* totems = dynamic_cast<const Gauntlet::TotemTerrorStageEffect*>(EffectOf(battle));
    ASSERT_NE(totems, nullptr);
    ASSERT_EQ(totems->ActivationCount, 3) << "tier 0's count";
    TurnEnds(battle, 3);
    const auto risen = OnBoard<CursedTotemEnemyScript>(battle);
    ASSERT_EQ(risen.size(), 1u);
    CursedTotemEnemyScript* totem = risen[0];
    // Only reports the totem as destroyed and leaves it on the board, so one totem can serve for
    // all four reports.
    auto destroyed = [&battle](EnemyScript* enemy, const std::shared_ptr<Source>& source) {
        CoreGameController::FireEvent(battle.Events().OnEnemyDestroyed, enemy, source);
    };
    // The sum over the team shows a curse whichever hero it strikes.
    auto team = [&battle] {
        float hp = 0;
        for (HeroScript* hero : battle.AllHeroes()) hp += hero->CurrentHP();
        return hp;
    };
    const float teamHP = team();
    // The battle's reports of a destroyed totem, as a kill by a ball or a skill would come.
    const auto byBattle = std::make_shared<CoreGameSource>();
    // The expiry report must carry the totem's own time-out ability as its source, since the
    // source is all that tells it from the other reports.
    TimeOutAbility* expiry = totem->gameObject().GetComponent<TimeOutAbility>();
    ASSERT_NE(expiry, nullptr) << "a totem expires by its time-out";
    const auto byExpiry = std::make_shared<EnemyAbilitySource>(expiry);
    // The count goes 1, still 1 for the expiry, then 2. The fourth report makes it 3, which
    // reaches the activation count.
    destroyed(totem, byBattle);
    destroyed(totem, byExpiry);
    destroyed(totem, byBattle);
    EXPECT_EQ(totems->NumTotemsKilled, 2) << "the expired one is not counted";
    EXPECT_FLOAT_EQ(team(), teamHP) << "no curse before the third";
    destroyed(totem, byBattle);
    // The count stays at 3 when the curse falls; it does not start again from zero.
    EXPECT_EQ(totems->NumTotemsKilled, 3);
    EXPECT_LT(team(), teamHP) << "the third curses a hero";
}

TEST_F(GauntletBattle, SkeletonsRiseOnFreeCellsBelowTheTopRow) {
    CoreGameController& battle = Start(GauntletStageEffectType::Boneyard);
    const auto* graves = dynamic_cast<const Gauntlet::BoneyardStageEffect*>(EffectOf(battle));
    ASSERT_NE(graves, nullptr);
    ASSERT_EQ(graves->Cooldown, 4) << "tier 0's cooldown";
    const std::vector<EnemyScript*> before = OnBoard<EnemyScript>(battle);
    // Taken before any turn end, because the number of risen skeletons is capped by the free
    // cells: with one free cell one is expected, with five still two.
    const size_t free = graves->CandidateCells().size();
    TurnEnds(battle, 3);
    EXPECT_EQ(OnBoard<EnemyScript>(battle).size(), before.size()) << "nothing rises before the fourth turn end";
    TurnEnds(battle, 1);
    // The risen are the enemies whose pointers were not on the board at the start, so the first
    // wave is left out whatever its kinds.
    std::vector<EnemyScript*> risen;
    for (EnemyScript* enemy : OnBoard<EnemyScript>(battle))
        if (std::find(before.begin(), before.end(), enemy) == before.end()) risen.push_back(enemy);
    EXPECT_EQ(risen.size(), std::min<size_t>(2, free)) << "tier 0 raises two";
    // Rows count from 0, so a board of 8 rows has its top row at 7 and a skeleton may stand on row
    // 6 at most.
    const int topRow = battle.State().CurrentStage->Rows - 1;
    for (EnemyScript* enemy : risen) {
        EXPECT_EQ(enemy->EnemyBaseInfo().BaseType(), "Skeleton");
        EXPECT_LT(enemy->BoardPosition().Row(), topRow);
    }
    Look("gauntlet-restless-graves.png");
}

TEST_F(GauntletBattle, ANodeWithoutAnEffectPlaysWithoutOne) {
    CoreGameController& battle = Start(GauntletStageEffectType::None);
    EXPECT_EQ(EffectOf(battle), nullptr);
    // A search for the prefix at position 0 only: a class name that merely contains the word
    // further on would not fail the check.
    for (HeroScript* hero : battle.AllHeroes())
        for (Effect* effect : hero->gameObject().GetComponents<Effect>())
            EXPECT_EQ(effect->ClassName().rfind("Gauntlet", 0), std::string::npos) << effect->ClassName();
    // Turn ends must also run through when there is no stage effect to answer them.
    TurnEnds(battle, 2);
}

}  // namespace
