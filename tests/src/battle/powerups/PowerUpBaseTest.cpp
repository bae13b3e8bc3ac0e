// What every power-up shares, on a real battle: creation from the data set's kinds, the
// controller's list, contact by real balls, collection at most once, the turn countdown and
// expiry, and the move down the board.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/battle/board/StageScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/powerups/BallPowerUps.h"
#include "src/battle/powerups/HeroRewardPowerUps.h"
#include "src/battle/powerups/MachinePowerUps.h"
#include "src/battle/powerups/SkillPowerUps.h"
#include "tests/src/battle/powerups/BoardObjectsFixture.h"
#include "tests/support/BattleStateEditor.h"

namespace {

using boardobjects::BoardObjectsTest;

// Keeps a record of the collections that the tests below check. It is filled by the controller's
// own event, so a reward handed out by another path would not show up as a collection.
class PowerUpBase : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone. Without this check
        // the subscription below would run on a battle that may not have been built.
        ASSERT_FALSE(HasFatalFailure());
        // Taken in the first battle, it counts the collections of every battle a case starts.
        const BattleEventGate::RunLong runLong(controller->Events().gate);
        // The id is copied into a string and the hero is held by handle, because the power-up
        // leaves the board once collected while the tests read the record seconds of battle time
        // later.
        collected = controller->Events().OnPowerUpCollected.Subscribe([this](HeroScript* hero, PowerUpScript* powerUp) {
            collections.push_back({engine::Handle<HeroScript>(hero), powerUp->PowerUpID()});
        });
    }

    struct Collection {
        // A handle reads as null once its hero is gone, where a raw pointer would dangle after
        // Start() destroys the earlier battle.
        engine::Handle<HeroScript> hero;
        std::string id;
    };
    // In the order the events were raised, which the cleared-board test relies on. A test that
    // starts further battles must clear it itself.
    std::vector<Collection> collections;
    engine::Subscription collected;
};

/// Whether `powerUp` is of class T.
template <class T>
bool Is(const PowerUpScript* powerUp) {
    // The cast accepts subclasses of T too, which is why the PowerUpMaxHp entry below also has to
    // rule out MaxHpBasePowerUpScript.
    return dynamic_cast<const T*>(powerUp) != nullptr;
}

TEST_F(PowerUpBase, EveryKindOfTheDataSetHasItsClass) {
    const std::map<std::string, bool (*)(const PowerUpScript*)> classes = {
        {"PowerUpCask", Is<CaskPowerUpScript>},
        {"PowerUpCoinPickup", Is<CoinPickupPowerUpScript>},
        {"PowerUpCooldownReduction", Is<CooldownReductionPowerUpScript>},
        {"PowerUpDamageBoost", Is<DamageBoostPowerUpScript>},
        {"PowerUpExtraBall", Is<ExtraBallPowerUpScript>},
        {"PowerUpExtraCharge", Is<ExtraChargePowerUpScript>},
        {"PowerUpExtraHP", Is<ExtraHPPowerUpScript>},
        {"PowerUpIncreasedAimerLength", Is<IncreasedAimerLengthPowerUpScript>},
        {"PowerUpLaserDamageCross", Is<LaserDamageCrossPowerUpScript>},
        {"PowerUpLaserDamageHorizontal", Is<LaserDamageHorizontalPowerUpScript>},
        {"PowerUpMasterMixerIngredient", Is<MasterMixerIngredientPowerUpScript>},
        {"PowerUpMaxHp", [](const PowerUpScript* p) { return Is<MaxHpPowerUpScript>(p) && !Is<MaxHpBasePowerUpScript>(p); }},
        {"PowerUpMaxHpBase", Is<MaxHpBasePowerUpScript>},
        {"PowerUpOreMine", Is<OreMinePowerUpScript>},
        {"PowerUpRandomAngle", Is<RandomAnglePowerUpScript>},
        {"PowerUpScatterBot", Is<ScatterBotPowerUpScript>},
    };
    // The kinds that need their creator's parameters get them.
    const engine::Dictionary data{
        {"BuffDamageMult", 0.5},
        {"SOURCE_ENEMY_POSITION_KEY", engine::Value::FromObject(std::make_shared<engine::Vec3>(engine::Vec3{}))}};
    const auto& kinds = PowerUpModel::instance()->AllPowerUpBaseInfo();
    // Equal sizes, together with the lookup of each id in the loop, make the match one to one: a
    // kind added to the data set without an entry here fails, and so does an entry whose kind is
    // gone.
    EXPECT_EQ(kinds.size(), classes.size());
    int cell = 0;
    for (const auto& [id, info] : kinds) {
        SCOPED_TRACE(id);
        // Six to a row, so that no two kinds compete for a cell: the eighth kind has cell 7 and
        // lands at column 1, row 1, and the sixteen kinds reach up to row 2.
        const int column = cell % 6, row = cell / 6;
        ++cell;
        PowerUpScript* powerUp = PowerUp(id, column, row, data);
        ASSERT_NE(powerUp, nullptr);
        // Checked first because at() throws on a missing key, which would end the test without
        // naming the kind as clearly.
        ASSERT_TRUE(classes.count(id));
        EXPECT_TRUE(classes.at(id)(powerUp));
        // Creation must also enter the power-up in the grid, on the Block layer, and not merely
        // return an object.
        EXPECT_EQ(stage->GetCell(column, row)->GetGridObject(GridLayer::Block), powerUp);
    }
    EXPECT_EQ(controller->AllPowerUpsList().size(), kinds.size());
    EXPECT_FALSE(log.Contains("Failed to create PowerUp"));
}

TEST_F(PowerUpBase, CreationRefusesWhatCannotBeMadeAndClearsACellOnlyWhenForced) {
    // This kind parses and is known to the model, yet no class is registered for its BaseType. It
    // therefore gets past the lookup that stops TestUnknown and fails one step later, with a
    // different message.
    AddPowerUpKinds(R"({"TestNoClass": {"BaseType": "Nope"}})");
    EXPECT_EQ(controller->CreatePowerUp("TestUnknown", BoardPosition(StageScript::Of(controller), 2, 2), {}, nullptr, false), nullptr);
    EXPECT_TRUE(log.Contains("Does not contain this powerUp: TestUnknown"));
    EXPECT_EQ(controller->CreatePowerUp("TestNoClass", BoardPosition(StageScript::Of(controller), 2, 2), {}, nullptr, false), nullptr);
    EXPECT_TRUE(log.Contains("Failed to create PowerUp <TestNoClass>: ID Not Found."));
    // A scatter bot cannot be made without the buff its creator names.
    EXPECT_EQ(controller->CreatePowerUp("PowerUpScatterBot", BoardPosition(StageScript::Of(controller), 2, 2), {}, nullptr, false), nullptr);
    EXPECT_TRUE(log.Contains("Failed to create PowerUp <PowerUpScatterBot>"));
    // The frame lets the objects of the refused power-ups be destroyed; the list is checked after
    // that, since they leave it together.
    engine_.Step();
    EXPECT_TRUE(controller->AllPowerUpsList().empty()) << "refused power-ups leave the list with their objects";

    EnemyScript* enemy = Enemy("StoneBlock", 2, 2);
    EXPECT_EQ(controller->CreatePowerUp("PowerUpExtraBall", BoardPosition(StageScript::Of(controller), 2, 2), {}, nullptr, false), nullptr)
        << "an occupied cell, silently";
    // The same call on the same cell as above, differing in its last argument alone, so the flag
    // is what decides between refusing and clearing.
    PowerUpScript* forced = controller->CreatePowerUp("PowerUpExtraBall", BoardPosition(StageScript::Of(controller), 2, 2), {}, nullptr, true);
    ASSERT_NE(forced, nullptr);
    EXPECT_TRUE(enemy->IsDead) << "forcing kills what stood there";
    EXPECT_EQ(controller->AllPowerUpsList(), std::vector<PowerUpScript*>{forced});
}

TEST_F(PowerUpBase, TwoBallsTouchingOneExtraBallInAFrameGiveOneReward) {
    PowerUpScript* powerUp = PowerUp("PowerUpExtraBall", 3, 4);
    ASSERT_NE(powerUp, nullptr);
    // Taken while the power-up exists, so that its removal can be tested later without touching a
    // freed object.
    const engine::Handle<PowerUpScript> handle(powerUp);
    EXPECT_FALSE(powerUp->IsTouchable()) << "no ball touches a power-up before the balls are ready";
    BallsReady();
    EXPECT_TRUE(powerUp->IsTouchable());
    // Side by side up column 3: both reach the power-up in the same frame, and both come back
    // down through it after the top wall.
    const engine::Vec2 from = CellCentre(3, 0) - engine::Vec2{0, 1.2f};
    // The start lies 1.2 units below the centre of row 0 and the direction is straight up, so both
    // balls stay in column 3 and meet the power-up in row 4.
    Shoot(from, {0, 1}, 2);
    RunUntilBallsGone();
    Wait(1.5);  // the reward's flight

    ASSERT_EQ(collections.size(), 1u);
    // Summed over both heroes, so a second reward is caught even if it went to the other hero.
    EXPECT_EQ(BuffsOnHeroes(), 1) << "one reward";
    HeroScript* receiver = collections.front().hero.Get();
    ASSERT_NE(receiver, nullptr) << "the collection names the hero that got the ball";
    const std::vector<Effect*> buffs = receiver->AttachedEffects().GetAllEffects(EffectType::Buff);
    ASSERT_EQ(buffs.size(), 1u);
    // The fallbacks, an empty string and 0, differ from the expected values, so a missing
    // parameter fails here instead of passing unnoticed.
    EXPECT_EQ(ZVTool::GetValueOrDefault("BonusType", buffs.front()->Parameters(), ""), "StartingBalls");
    EXPECT_EQ(ZVTool::GetValueOrDefault<int>("Amount", buffs.front()->Parameters(), 0), 1);
    EXPECT_EQ(handle.Get(), nullptr) << "collected power-ups leave the board";
    EXPECT_TRUE(controller->AllPowerUpsList().empty());
}

TEST_F(PowerUpBase, ARewardGoesToTheTargetHeroWhileItLives) {
    // The creation data carries the hero as a handle wrapped in a value, not as a bare pointer.
    const engine::Value second = engine::Value::FromObject(std::make_shared<engine::Handle<HeroScript>>(heroes[1]));
    PowerUpScript* powerUp = PowerUp("PowerUpExtraBall", 3, 4, {{"TargetHero", second}});
    ASSERT_NE(powerUp, nullptr);
    // The first hero triggers it, so a reward that simply followed the triggering hero would fail
    // the checks below.
    powerUp->Trigger(heroes[0], nullptr);
    Wait(2);
    ASSERT_EQ(collections.size(), 1u);
    EXPECT_EQ(collections.front().hero.Get(), heroes[1]);
    EXPECT_EQ(EffectsOf(*heroes[1], EffectType::Buff), 1);
    EXPECT_EQ(EffectsOf(*heroes[0], EffectType::Buff), 0);
}

TEST_F(PowerUpBase, TheTurnCountdownExpiresOnlyUntouchedPowerUpsThatMayExpire) {
    AddPowerUpKinds(R"({"TestNeverExpires": {"BaseType": "DamageBoost", "ExpiryTurnCount": -1},
                        "TestBoost": {"BaseType": "DamageBoost", "ExpiryTurnCount": 3}})");
    struct Case {
        const char* name;
        const char* id;
        // A count given here replaces the design's: TestBoost, designed with 3 turns, is gone at
        // the first turn end when created with 1.
        engine::Dictionary data;
        bool touched;
        int turnsOnBoard;  // player-turn ends it stays through; -1: all five
        bool collected;
    } cases[] = {
        {"a design that never expires", "TestNeverExpires", {}, false, -1, false},
        {"a count of 0 never steps from 1", "TestBoost", {{"ExpiryTurnCount", 0}}, false, -1, false},
        {"the last turn passes untouched", "TestBoost", {{"ExpiryTurnCount", 1}}, false, 0, false},
        {"the design's count", "TestBoost", {}, false, 2, false},
        {"touched in its last turn", "TestBoost", {{"ExpiryTurnCount", 1}}, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new battle for each case, so no turn state carries over. The subscription lives on
        // across battles, hence the clearing of the record as well.
        Start();
        collections.clear();
        PowerUpScript* powerUp = PowerUp(c.id, 3, 4, c.data);
        ASSERT_NE(powerUp, nullptr);
        const engine::Handle<PowerUpScript> handle(powerUp);
        int survived = 0;
        // Stops as soon as the power-up is gone. With the design's count of 3, the first two turn
        // ends leave it standing and the third removes it, so survived ends at 2.
        for (int turn = 0; turn < 5 && handle.Get(); ++turn) {
            BallsReady();
            if (c.touched) handle->Trigger(heroes[0], nullptr);
            EndPlayerTurn();
            // Removal takes some time after the turn end; looking at the handle at once could
            // count a power-up that is already on its way out.
            Wait(0.5);
            if (handle.Get()) ++survived;
            StartPlayerTurn();
        }
        EXPECT_EQ(survived, c.turnsOnBoard < 0 ? 5 : c.turnsOnBoard);
        EXPECT_EQ(collections.size(), c.collected ? 1u : 0u);
    }
}

TEST_F(PowerUpBase, APowerUpMovesDownWithTheBoardAndExpiresFromRowZero) {
    // Row 1 gives one move that stays on the board, to row 0, and a second that leaves it.
    PowerUpScript* powerUp = PowerUp("PowerUpExtraBall", 3, 1);
    ASSERT_NE(powerUp, nullptr);
    const engine::Handle<PowerUpScript> handle(powerUp);
    powerUp->OnMove();
    Wait(0.5);
    EXPECT_EQ(powerUp->BoardPosition(), BoardPosition(StageScript::Of(controller), 3, 0));
    EXPECT_EQ(stage->GetCell(3, 0)->GetGridObject(GridLayer::Block), powerUp);
    EXPECT_NEAR(powerUp->Position().y, CellCentre(3, 0).y, 1e-4) << "the move ends on the new cell";
    powerUp->OnMove();
    // The cell is freed before the object goes, so this is checked before any frame runs, and the
    // handle only after the wait.
    EXPECT_EQ(stage->GetCell(3, 0)->GetGridObject(GridLayer::Block), nullptr) << "off the board at once";
    Wait(0.5);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_TRUE(collections.empty()) << "expiring is no collection";
}

TEST_F(PowerUpBase, KillingAPowerUpExpiresItWithoutCollection) {
    PowerUpScript* powerUp = PowerUp("PowerUpExtraBall", 3, 4);
    ASSERT_NE(powerUp, nullptr);
    const engine::Handle<PowerUpScript> handle(powerUp);
    // Killing goes through the same call as for other board objects and reports success, but must
    // neither raise the collection event nor give a buff.
    EXPECT_TRUE(powerUp->KillOrDestroy(controller->GetCoreGameSource(), true));
    Wait(0.5);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_TRUE(collections.empty());
    EXPECT_EQ(BuffsOnHeroes(), 0);
}

TEST_F(PowerUpBase, APowerUpMadeDuringAShotSkipsThatShotsEnd) {
    // The flag is set just around the creation, which is when the power-up has to notice that a
    // shot is under way. It is reset before the assertion so that a failure cannot leave it on.
    BattleStateEditor::Of(*controller).AreBallsActive = true;
    PowerUpScript* powerUp = PowerUp("PowerUpRandomAngle", 3, 4, {{"SkipExpiryMidTurnSpawn", true}});
    BattleStateEditor::Of(*controller).AreBallsActive = false;
    ASSERT_NE(powerUp, nullptr);
    EXPECT_EQ(powerUp->ExpiryTurnCount(), 2);
    EndPlayerTurn();
    EXPECT_EQ(powerUp->ExpiryTurnCount(), 2) << "the shot it was made in does not count";
    StartPlayerTurn();
    // The second turn end counts normally: the count runs 2, 2, 1, so a single end is skipped and
    // not the whole countdown.
    EndPlayerTurn();
    EXPECT_EQ(powerUp->ExpiryTurnCount(), 1);
}

TEST_F(PowerUpBase, TheClearedBoardCollectsWhatIsLeftWithTheFirstLivingHero) {
    // Created first but placed in the higher row, so collecting in creation order would give the
    // opposite result to collecting by row.
    PowerUpScript* first = PowerUp("PowerUpExtraBall", 1, 2);
    PowerUpScript* second = PowerUp("PowerUpExtraCharge", 4, 1);
    ASSERT_TRUE(first && second);
    // Read before collecting, as the check below compares against it. A player already at
    // MaxCharge gains nothing, which the min() there allows for.
    const int charge = controller->State().Player->CurrentCharge();
    controller->CollectPowerUps();
    Wait(2);
    ASSERT_EQ(collections.size(), 2u);
    EXPECT_EQ(collections[0].id, "PowerUpExtraCharge") << "row 0 up: row 1 first";
    EXPECT_EQ(collections[0].hero.Get(), heroes[0]);
    EXPECT_EQ(collections[1].id, "PowerUpExtraBall");
    EXPECT_EQ(controller->State().Player->CurrentCharge(), std::min(charge + 1, controller->State().Player->MaxCharge));
    EXPECT_TRUE(controller->AllPowerUpsList().empty());
}

}  // namespace
