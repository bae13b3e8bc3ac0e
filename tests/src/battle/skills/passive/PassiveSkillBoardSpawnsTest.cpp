// The passives that put objects on the board, in a held battle: flowers where pawns fell,
// charges thrown after power-ups or on a countdown, lasers dropped by the slain, power-ups sent
// after critical hits or worn-out balls, floods with depth charges, and totems (or totem
// crates) called by shot boosts. Each is off while its hero is stunned and acts again after;
// a board without a free cell gets nothing, never an object on the corner cell, and one log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/effects/ShotBuffEffects.h"
#include "src/battle/effects/SpawnTotemHeroEffect.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/powerups/PowerUpTemplates.h"
#include "src/battle/presentation/BattleViewTemplates.h"
#include "src/battle/presentation/DummyGridObjectScript.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillBoardSchedules.h"
#include "src/battle/skills/passive/PassiveSkillBoardSpawns.h"
#include "src/battle/skills/passive/PassiveSkillSpawnTotem.h"
#include "src/battle/terrain/TerrainTemplates.h"
#include "src/battle/terrain/WaterTerrainScript.h"
#include "src/model/EnemyModel.h"
#include "src/model/HeroModel.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "src/model/HeroSkillDescriptionLookup.h"
#include "tests/src/battle/skills/passive/PassiveFamiliesFixture.h"

namespace {

using passivetest::PassiveFamiliesFixture;

// The smallest shot effect there can be. It lets the totem tests trigger the reaction to a shot
// boost without the behaviour of a real boost getting in the way.
class TestShotBoost : public ShotEffect {
public:
    static constexpr std::string_view ClassName = "TestShotBoost";
};

// Fixture for the skills that create board objects. The counting helpers read the board and the
// controller's lists afresh on each call, so a test has to call Settle first when an object may
// still be on its way.
class BoardSpawnPassives : public PassiveFamiliesFixture {
protected:
    void SetUp() override {
        PassiveFamiliesFixture::SetUp();
        // A fatal failure in the base set-up returns only from that function, so it is checked for
        // before more is built on a broken battle.
        ASSERT_FALSE(HasFatalFailure());
        // What the board objects these skills make are built from.
        RegisterPowerUpTemplates();
        RegisterBallTemplates();
        RegisterBattleViewTemplates();
        TerrainTemplates::RegisterTerrainTemplates();
        RegisterPowerUpClasses();
        // Must be done before a test calls CreateEffect with this class; the production
        // registrations do not know it.
        Effect::RegisterClass<TestShotBoost>();
    }
    int PowerUps(std::string_view id) const {
        int count = 0;
        for (PowerUpScript* powerUp : controller->AllPowerUpsList())
            if (powerUp->PowerUpID() == id) ++count;
        return count;
    }
    // Dead enemies are left out because they can stay in the controller's list for a while after
    // they fall.
    std::vector<EnemyScript*> EnemiesOf(std::string_view kind) const {
        std::vector<EnemyScript*> found;
        for (EnemyScript* enemy : controller->AllEnemies())
            if (!enemy->IsDead && enemy->EnemyBaseInfo().ID() == kind) found.push_back(enemy);
        return found;
    }
    // Counts cells and not terrain objects, so two waters on one cell count once. The edge test
    // compares this number with the skill's own list to find such doubles.
    int Waters() const {
        int count = 0;
        for (int c = 0; c < board->Columns; ++c)
            for (int r = 0; r < board->Rows; ++r)
                if (GroundTerrainScript::ContainsGroundTerrain<WaterTerrainScript>(board->GetCell(c, r))) ++count;
        return count;
    }
    // Fires the start event and lets half a second pass. Only the player's side is played, so
    // turn-based countdowns advance by exactly one per call.
    void PlayerTurn() {
        CoreGameController::FireEvent(controller->Events().OnTurnStartPlayer);
        RunUntil([] { return false; }, 0.5);
    }
    /// Runs until the flights and falls of the battle are over.
    void Settle() {
        // Gives up after 4 s without failing, so a wait that is never released shows only in the
        // checks that follow. The short extra run lets whatever the last wait was covering finish.
        RunUntil([this] { return controller->PendingWaitCount() == 0; }, 4);
        RunUntil([] { return false; }, 0.2);
    }
    /// A generic enemy on every cell of the board; the one on (0, 0) is returned.
    EnemyScript* FillBoard() {
        // Cells that already hold something are skipped, so it can be called on a board with
        // enemies. The result is null if the corner was one of those cells.
        EnemyScript* corner = nullptr;
        for (int c = 0; c < board->Columns; ++c)
            for (int r = 0; r < board->Rows; ++r)
                if (board->GetCell(c, r)->IsEmpty(GridObject::BlockingLayers())) {
                    EnemyScript* enemy = Enemy(c, r);
                    if (c == 0 && r == 0) corner = enemy;
                }
        return corner;
    }
    // Counts lines, so a test can require exactly one and not merely that the message appeared.
    // Clear log.messages beforehand to leave out what the set-up logged.
    int ErrorLinesWith(std::string_view text) const {
        int count = 0;
        for (const engine::LogMessage& m : log.messages)
            if (m.level == engine::LogLevel::Error && m.text.find(text) != std::string::npos) ++count;
        return count;
    }
    /// A ball that has just ended, by wearing out or not.
    BallScript* EndedBall(bool byDurability) {
        // Built from the template of the hero in the first slot, so the battle must have been
        // started with one. The ball is never launched; it serves only as the argument of the
        // expiry event.
        engine::GameObject* object = engine::Templates::Instantiate(BallScript::TemplatePathFor(Hero(0)->HeroId()),
                                                                    &controller->State().CoreGameGO->transform());
        auto* ball = object->GetComponent<BallScript>();
        ball->Init(Hero(0));
        // Set by hand, since the ball never flies. This flag is what separates a worn-out ball
        // from one that left through the bottom.
        ball->DestroyedByDurability = byDurability;
        return ball;
    }
    // A ball source without a ball, enough for kills that should be credited to a shot.
    static std::shared_ptr<Source> BallKill() { return std::make_shared<BallSource>(nullptr, false); }
};

// ---- power-ups sent to a free cell -----------------------------------------------------------

TEST_F(BoardSpawnPassives, LightningBladeSendsOnePowerUpPerTurnAndKeepsItsCount) {
    // Every second critical hit sends a power-up, but MaxStacks allows one a turn. Of the four
    // hits, the first two send it and reset the count to 0, and the next two raise the count to 2
    // with nothing sent.
    StartWith({{"Hero01", {{"PassiveSkillLightningBlade",
                            R"({"ActivationCount": 2, "MaxStacks": 1, "Duration": 2, "DamageMult": 1.5})"}}}});
    auto* skill = Passive<PassiveSkillLightningBlade>(Hero(0));
    ASSERT_NE(skill, nullptr);
    // The first two arguments are null, so the skill may react to the fact of a critical hit but
    // not to who dealt or took it.
    const auto crit = [this] { CoreGameController::FireEvent(controller->Events().OnBallCrit, nullptr, nullptr, 10.0f); };
    for (int i = 0; i < 4; ++i) crit();
    Settle();
    EXPECT_EQ(PowerUps(PassiveSkillLightningBlade::PowerUpId), 1) << "one a turn\n" << Errors();
    EXPECT_EQ(skill->currentCritCount, 2) << "the hits after the cap still count";
    ASSERT_EQ(controller->AllPowerUpsList().size(), 1u);
    PowerUpScript* boost = controller->AllPowerUpsList().front();
    EXPECT_EQ(boost->ExpiryTurnCount(), 2);

    PlayerTurn();
    // The count goes from 2 to 3, past the threshold of 2, and the new turn has lifted the cap.
    // The power-up is sent and the count returns to 0, not to the remainder of 1.
    crit();
    Settle();
    EXPECT_EQ(PowerUps(PassiveSkillLightningBlade::PowerUpId), 2) << "the next turn's first hit sends the next";
    EXPECT_EQ(skill->currentCritCount, 0);

    // Stunned, the hits do not count; back, they do.
    Effect* stun = Stun(Hero(0));
    crit();
    EXPECT_EQ(skill->currentCritCount, 0);
    Hero(0)->RemoveEffect(stun, true);
    crit();
    EXPECT_EQ(skill->currentCritCount, 1);
}

TEST_F(BoardSpawnPassives, PowerUpsSentTogetherGoToDifferentCells) {
    // Each hit is enough for a power-up and three are allowed in the turn, so three hits ask for
    // three cells at once.
    StartWith({{"Hero01", {{"PassiveSkillLightningBlade", R"({"ActivationCount": 1, "MaxStacks": 3, "Duration": 2})"}}}});
    FillBoard();
    // Three cells free: each of three boosts sent in one moment must get its own.
    std::vector<std::pair<int, int>> freed = {{1, 2}, {4, 3}, {5, 5}};
    // The occupants are removed one at a time, and each removal is waited for, because a destroyed
    // object may still stand on its cell until its handle turns false.
    for (auto [c, r] : freed) {
        GridObject* occupant = board->GetCell(c, r)->GetAnyGridObject(GridObject::BlockingLayers());
        ASSERT_NE(occupant, nullptr);
        const engine::Handle<GridObject> handle(occupant);
        engine::Destroy(&occupant->gameObject());
        RunUntil([&] { return !handle; }, 2);
    }
    // No time passes between the hits, so the earlier power-ups have not landed when the later
    // ones choose. A cell must count as taken from the moment it is chosen.
    for (int i = 0; i < 3; ++i)
        CoreGameController::FireEvent(controller->Events().OnBallCrit, nullptr, nullptr, 1.0f);
    Settle();
    // A set drops duplicates, so two power-ups on one cell would leave fewer than the three
    // expected entries.
    std::set<std::pair<int, int>> cells;
    for (PowerUpScript* powerUp : controller->AllPowerUpsList())
        cells.emplace(powerUp->BoardPosition().Column(), powerUp->BoardPosition().Row());
    const std::set<std::pair<int, int>> expected(freed.begin(), freed.end());
    EXPECT_EQ(cells, expected);
}

TEST_F(BoardSpawnPassives, RecycleCountsOnlyWornOutBallsUpToItsBattleCap) {
    StartWith({{"Hero01", {{"PassiveSkillRecycle", R"({"ActivationCount": 2, "MaxStacks": 1, "Duration": 3})"}}}});
    auto* skill = Passive<PassiveSkillRecycle>(Hero(0));
    ASSERT_NE(skill, nullptr);
    // Every call makes a new ball, since a ball expires once.
    const auto ended = [this](bool byDurability) {
        CoreGameController::FireEvent(controller->Events().OnBallExpired, EndedBall(byDurability));
    };
    ended(false);
    ended(false);
    EXPECT_EQ(skill->currentActivationCount, 0) << "balls leaving through the bottom do not count";
    // The first worn-out ball brings the count to 1 and sends nothing; the second reaches
    // ActivationCount and sends the power-up.
    ended(true);
    Settle();
    EXPECT_EQ(PowerUps(PassiveSkillRecycle::PowerUpId), 0);
    ended(true);
    Settle();
    ASSERT_EQ(PowerUps(PassiveSkillRecycle::PowerUpId), 1);
    EXPECT_EQ(controller->AllPowerUpsList().front()->ExpiryTurnCount(), 3);
    EXPECT_TRUE(controller->AllPowerUpsList().front()->IsTouchable()) << "the current shot may collect it";
    // Enough worn-out balls for two more power-ups, but MaxStacks is 1. Unlike the cap of
    // LightningBlade, this one does not reopen with the next turn.
    for (int i = 0; i < 4; ++i) ended(true);
    Settle();
    EXPECT_EQ(PowerUps(PassiveSkillRecycle::PowerUpId), 1) << "MaxStacks a battle";
}

// Recycle differs from the passives that ignore events while stunned: the balls go on counting and
// only the power-up is withheld.
TEST_F(BoardSpawnPassives, RecycleWhileStunnedCountsButMakesNothingUntilBack) {
    StartWith({{"Hero01", {{"PassiveSkillRecycle", R"({"ActivationCount": 2, "MaxStacks": 3, "Duration": 3})"}}}});
    auto* skill = Passive<PassiveSkillRecycle>(Hero(0));
    ASSERT_NE(skill, nullptr);
    Effect* stun = Stun(Hero(0));
    for (int i = 0; i < 3; ++i) CoreGameController::FireEvent(controller->Events().OnBallExpired, EndedBall(true));
    Settle();
    EXPECT_EQ(PowerUps(PassiveSkillRecycle::PowerUpId), 0);
    EXPECT_EQ(skill->currentActivationCount, 3);
    Hero(0)->RemoveEffect(stun, true);
    // The fourth ball takes the count from 3 to 4. That is twice the threshold of 2, yet one
    // power-up is sent and the count starts again from 0.
    CoreGameController::FireEvent(controller->Events().OnBallExpired, EndedBall(true));
    Settle();
    EXPECT_EQ(PowerUps(PassiveSkillRecycle::PowerUpId), 1);
    EXPECT_EQ(skill->currentActivationCount, 0);
}

// ---- a full board ------------------------------------------------------------------------------

TEST_F(BoardSpawnPassives, AFullBoardGetsNothingNotTheCornerAndOneLogLine) {
    // One row for each skill that needs a free cell, with the event that sets it off. The
    // parameters make a single trigger enough to act.
    struct Case {
        const char* skillId;
        const char* params;
        std::function<void()> trigger;
    };
    const auto crit = [this] { CoreGameController::FireEvent(controller->Events().OnBallCrit, nullptr, nullptr, 1.0f); };
    const auto wornOut = [this] { CoreGameController::FireEvent(controller->Events().OnBallExpired, EndedBall(true)); };
    const auto collected = [this] {
        CoreGameController::FireEvent(controller->Events().OnPowerUpCollected, Hero(0), nullptr);
    };
    // Fires the bare event without running time, so two turn starts can follow each other
    // immediately like the other triggers.
    const auto turn = [this] { CoreGameController::FireEvent(controller->Events().OnTurnStartPlayer); };
    const std::vector<Case> cases = {
        {"PassiveSkillLightningBlade", R"({"ActivationCount": 1, "MaxStacks": 9, "Duration": 2})", crit},
        {"PassiveSkillRecycle", R"({"ActivationCount": 1, "MaxStacks": 9, "Duration": 2})", wornOut},
        {"PassiveSkillFortifySpirits", R"({"ActivationCount": 1, "SpawnObjectExplosive": 2, "DamageMult": 1})",
         collected},
        {"PassiveSkillSapper", R"({"Cooldown": 0, "SpawnObjectExplosive": 2, "DamageMult": 1})", turn},
    };
    // StartWith sets up a new battle for each skill, so nothing from the case before takes part in
    // the counts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skillId);
        StartWith({{"Hero01", {{c.skillId, c.params}}}});
        EnemyScript* corner = FillBoard();
        ASSERT_NE(corner, nullptr);
        // Taken on the full board before the trigger; an equal number afterwards means no charge
        // was made, since charges are enemies too.
        const size_t enemies = controller->AllEnemies().size();
        log.messages.clear();
        // Triggered twice on purpose: both attempts find no cell, and the log must still hold a
        // single line about it.
        c.trigger();
        c.trigger();
        Settle();
        EXPECT_EQ(controller->AllPowerUpsList().size(), 0u);
        EXPECT_EQ(controller->AllEnemies().size(), enemies) << "no charge made";
        // The corner is checked by identity. A failed search that yielded cell (0, 0) by default
        // would put its object there, over the enemy.
        EXPECT_EQ(board->GetCell(0, 0)->GetAnyGridObject(GridObject::BlockingLayers()), corner)
            << "the corner keeps its enemy";
        EXPECT_EQ(ErrorLinesWith("no free cell"), 1) << Errors();
        // Only Recycle is checked for this: the activation is spent although no power-up could be
        // placed, so the count does not pile up on a full board.
        if (auto* recycle = dynamic_cast<PassiveSkillRecycle*>(Hero(0)->PassiveSkills().front())) {
            EXPECT_EQ(recycle->currentActivationCount, 0) << "the count restarts without a power-up";
        }
    }
}

// ---- charges ---------------------------------------------------------------------------------

TEST_F(BoardSpawnPassives, SapperThrowsOnTurnCooldownPlusOneThenEveryCooldownTurns) {
    // With a Cooldown of 2 the first throw comes on turn 3 and the next on turn 5. One charge per
    // throw gives the totals 0, 0, 1, 1, 2.
    StartWith({{"Hero01", {{"PassiveSkillSapper", R"({"Cooldown": 2, "SpawnObjectExplosive": 1, "DamageMult": 1})"}}}});
    auto* skill = Passive<PassiveSkillSapper>(Hero(0));
    ASSERT_NE(skill, nullptr);
    // The only enemy at the start, so it is the one the charges have to land beside.
    ASSERT_NE(Enemy(3, 5), nullptr);
    std::vector<size_t> charges;
    for (int turn = 1; turn <= 5; ++turn) {
        PlayerTurn();
        Settle();
        charges.push_back(EnemiesOf(PassiveSkillSapper::MINING_CHARGE_ENEMY_ID).size());
    }
    EXPECT_EQ(charges, (std::vector<size_t>{0, 0, 1, 1, 2}));
    for (EnemyScript* charge : EnemiesOf(PassiveSkillSapper::MINING_CHARGE_ENEMY_ID)) {
        // The larger of the two distances is 1 for all eight neighbours, diagonals included.
        const int dc = std::abs(charge->BoardPosition().Column() - 3), dr = std::abs(charge->BoardPosition().Row() - 5);
        EXPECT_LE(std::max(dc, dr), 1) << "next to the enemy";
    }

    // A stunned owner pauses the countdown.
    Effect* stun = Stun(Hero(0));
    // Three turns would be enough for another throw if the countdown ran on. It must stay at 2,
    // the value left by the throw on turn 5.
    for (int i = 0; i < 3; ++i) PlayerTurn();
    Settle();
    EXPECT_EQ(EnemiesOf(PassiveSkillSapper::MINING_CHARGE_ENEMY_ID).size(), 2u);
    EXPECT_EQ(skill->currentCooldown, 2);
    Hero(0)->RemoveEffect(stun, true);
    // The two turns that were left when the stun began; the second one throws.
    PlayerTurn();
    PlayerTurn();
    Settle();
    EXPECT_EQ(EnemiesOf(PassiveSkillSapper::MINING_CHARGE_ENEMY_ID).size(), 3u);
}

TEST_F(BoardSpawnPassives, SapperMakesOnlyAsManyChargesAsThereAreFreeCells) {
    // Three charges are asked for and a Cooldown of 0 makes the first turn throw. With a single
    // free cell, the other two must be dropped and not stacked on it or placed elsewhere.
    StartWith({{"Hero01", {{"PassiveSkillSapper", R"({"Cooldown": 0, "SpawnObjectExplosive": 3, "DamageMult": 1})"}}}});
    FillBoard();
    // One free cell, next to the enemies around it.
    EnemyScript* gap = nullptr;
    // Looks up the enemy that FillBoard put on (2, 3). That cell has occupied neighbours, so it is
    // a valid place beside an enemy.
    for (EnemyScript* enemy : controller->AllEnemies())
        if (enemy->BoardPosition().Column() == 2 && enemy->BoardPosition().Row() == 3) gap = enemy;
    ASSERT_NE(gap, nullptr);
    const engine::Handle<EnemyScript> handle(gap);
    engine::Destroy(&gap->gameObject());
    // The cell has to be really empty before the turn starts, so the run waits until the destroyed
    // enemy is gone.
    RunUntil([&] { return !handle; }, 2);
    PlayerTurn();
    Settle();
    const auto charges = EnemiesOf(PassiveSkillSapper::MINING_CHARGE_ENEMY_ID);
    ASSERT_EQ(charges.size(), 1u);
    EXPECT_EQ(charges.front()->BoardPosition().Column(), 2);
    EXPECT_EQ(charges.front()->BoardPosition().Row(), 3);
}

TEST_F(BoardSpawnPassives, FortifySpiritsThrowsOnEveryThirdPowerUpAndForgetsOnDeath) {
    StartWith({{"Hero01", {{"PassiveSkillFortifySpirits",
                            R"({"ActivationCount": 3, "SpawnObjectExplosive": 2, "BaseDamageMult": 1, "DamageMult": 1})"}}},
               {"Hero02", {}}});
    auto* skill = Passive<PassiveSkillFortifySpirits>(Hero(0));
    ASSERT_NE(skill, nullptr);
    ASSERT_NE(Enemy(4, 5), nullptr);
    const auto collect = [this] {
        // Collected by Hero02 while the passive belongs to Hero01, so the test also shows that the
        // count is not limited to the owner.
        CoreGameController::FireEvent(controller->Events().OnPowerUpCollected, Hero(1), nullptr);
    };
    collect();
    collect();
    Settle();
    EXPECT_EQ(EnemiesOf(PassiveSkillFortifySpirits::MINING_CHARGE_ENEMY_ID).size(), 0u);
    // The third collection reaches ActivationCount and throws two charges, the
    // SpawnObjectExplosive number, with the count back at 0.
    collect();
    Settle();
    EXPECT_EQ(EnemiesOf(PassiveSkillFortifySpirits::MINING_CHARGE_ENEMY_ID).size(), 2u) << "any hero's collection counts";
    EXPECT_EQ(skill->totalPowerUpsCollected, 0) << "the count starts again";
    for (EnemyScript* charge : EnemiesOf(PassiveSkillFortifySpirits::MINING_CHARGE_ENEMY_ID))
        EXPECT_FLOAT_EQ(charge->EnemyBaseInfo().HpMult(), PassiveSkillFortifySpirits::HP_MULT);

    collect();
    collect();
    EXPECT_EQ(skill->totalPowerUpsCollected, 2);
    Effect* stun = Stun(Hero(0));
    // This would be the third collection and would throw. The count staying at 2 shows that it is
    // ignored, not stored for later.
    collect();
    EXPECT_EQ(skill->totalPowerUpsCollected, 2) << "not counted while stunned";
    Hero(0)->RemoveEffect(stun, true);
    // The amount is far above any hit points and evasion is ignored, so the hero surely dies from
    // this one hit.
    Hero(0)->Damage(DamageRequest{.amount = 1e12f, .source = controller->GetCoreGameSource(), .ignoreEvasion = true});
    ASSERT_TRUE(Hero(0)->IsDead());
    EXPECT_EQ(skill->totalPowerUpsCollected, 0) << "the owner's death resets the count";
}

// ---- drops where enemies fell -------------------------------------------------------------------

TEST_F(BoardSpawnPassives, LaserDropFollowsItsChanceAndLine) {
    struct Case {
        const char* params;
        std::string_view laser;
        int drops;
    };
    // Chances of 1 and 0 take the randomness out. SpreadToColumn changes which laser drops, from
    // the row laser to the cross laser, and not how many.
    for (const Case& c : std::vector<Case>{{R"({"Chance": 1})", PassiveSkillLaserPowerUpDrop::RowLaser, 1},
                                           {R"({"Chance": 1, "SpreadToColumn": true})",
                                            PassiveSkillLaserPowerUpDrop::CrossLaser, 1},
                                           {R"({"Chance": 0})", PassiveSkillLaserPowerUpDrop::RowLaser, 0}}) {
        SCOPED_TRACE(c.params);
        StartWith({{"Hero01", {{"PassiveSkillLaserPowerUpDrop", c.params}}}});
        EnemyScript* victim = Enemy(2, 4, {"Enemy"}, 1);
        ASSERT_NE(victim, nullptr);
        Kill(victim, BallKill());
        EXPECT_EQ(PowerUps(c.laser), c.drops);
        // Nothing was dropped in this case, so there is no first power-up whose cell could be
        // read.
        if (c.drops == 0) continue;
        ASSERT_EQ(controller->AllPowerUpsList().size(), 1u);
        EXPECT_EQ(controller->AllPowerUpsList().front()->BoardPosition().Column(), 2) << "on the enemy's cell";
        EXPECT_EQ(controller->AllPowerUpsList().front()->BoardPosition().Row(), 4);
    }
}

TEST_F(BoardSpawnPassives, LaserDropStopsWhileStunnedAndIgnoresRemovedEnemies) {
    StartWith({{"Hero01", {{"PassiveSkillLaserPowerUpDrop", R"({"Chance": 1})"}}}});
    Effect* stun = Stun(Hero(0));
    // The chance is 1, so only the stun can explain the missing drop.
    Kill(Enemy(1, 4, {"Enemy"}, 1), BallKill());
    EXPECT_EQ(controller->AllPowerUpsList().size(), 0u);
    Hero(0)->RemoveEffect(stun, true);
    EnemyScript* removed = Enemy(2, 4, {"Enemy"}, 1);
    const engine::Handle<EnemyScript> handle(removed);
    // Removes the enemy from the battle without a kill. The drop must depend on the death and not
    // on the object going away.
    engine::Destroy(&removed->gameObject());
    RunUntil([&] { return !handle; }, 2);
    EXPECT_EQ(controller->AllPowerUpsList().size(), 0u) << "only a slain enemy drops";
    // Counter-check: with the same skill and a real kill the drop comes, so the empty board before
    // was not due to the passive still being off.
    Kill(Enemy(3, 4, {"Enemy"}, 1), BallKill());
    EXPECT_EQ(PowerUps(PassiveSkillLaserPowerUpDrop::RowLaser), 1);
}

TEST_F(BoardSpawnPassives, HiddenGemsGrowsFlowersFromPawnsAboveTheFrontRow) {
    // An ActivationChance of 1 makes every suitable pawn grow a flower, so the number of flowers
    // can be given exactly.
    StartWith({{"Hero01", {{"PassiveSkillHiddenGems", R"({"ActivationChance": 1, "Duration": 2, "HPMult": 0.5})"}}}});
    ASSERT_NE(Enemy(6, 7), nullptr);  // keeps the board from being cleared
    const auto flowers = [this] { return EnemiesOf(PassiveSkillHiddenGems::FlowerId); };

    // Neither of these two kills may give a flower: the pawn stands in row 0, and the enemy in row
    // 4 is not a pawn.
    Kill(Enemy(2, 0, {"Pawn"}, 1), BallKill());
    Kill(Enemy(3, 4, {"Enemy"}, 1), BallKill());
    Settle();
    EXPECT_TRUE(flowers().empty()) << "not in row 0, not from a non-pawn";

    // Outside a shot (an active skill's kill): at once, counting down from the next enemy turn.
    EnemyScript* pawn = Enemy(2, 3, {"Pawn"}, 1);
    // Hit points and kind are read before the kill, because the pawn may no longer exist once the
    // battle has settled.
    const float pawnHP = pawn->MaxHP();
    const std::string pawnId = pawn->EnemyBaseInfo().ID();
    Kill(pawn, BallKill());
    Settle();
    ASSERT_EQ(flowers().size(), 1u);
    EnemyScript* flower = flowers().front();
    EXPECT_EQ(flower->BoardPosition().Column(), 2);
    EXPECT_EQ(flower->BoardPosition().Row(), 3);
    // The fallback of -1 is no valid expectation, so a missing entry fails the check. A flower
    // grown outside a shot starts at 0, one held back by a shot at 1.
    EXPECT_EQ(ZVTool::GetValueOrDefault("Cooldown", flower->Parameters(), -1), 0);
    EXPECT_FLOAT_EQ(ZVTool::GetValueOrDefault("EnemyHP", flower->Parameters(), 0.0f), pawnHP * 0.5f);
    EXPECT_EQ(ZVTool::GetValueOrDefault("EnemyID", flower->Parameters(), std::string()), pawnId);

    // During a shot the cell is held and the flower grows at the end of the turn.
    CoreGameController::FireEvent(controller->Events().OnPreBallsLaunched, engine::Vec2{0, 1});
    // The launch event just before puts the skill into its shot state, in which a pawn's death
    // only reserves the cell. That keeps other objects off it until the turn ends.
    Kill(Enemy(4, 3, {"Pawn"}, 1), BallKill());
    Settle();
    EXPECT_EQ(flowers().size(), 1u);
    EXPECT_NE(dynamic_cast<DummyGridObjectScript*>(board->GetCell(4, 3)->GetAnyGridObject(GridObject::BlockingLayers())),
              nullptr)
        << "the cell is reserved";
    // Ends the shot: the placeholder on (4, 3) makes way for the real flower.
    CoreGameController::FireEvent(controller->Events().OnTurnEndPlayer);
    Settle();
    ASSERT_EQ(flowers().size(), 2u);
    // The list has no promised order, so the new flower is found by its column.
    for (EnemyScript* grown : flowers()) {
        if (grown->BoardPosition().Column() == 4) {
            EXPECT_EQ(ZVTool::GetValueOrDefault("Cooldown", grown->Parameters(), -1), 1);
        }
    }
    EXPECT_EQ(controller->PendingWaitCount(), 0u);

    // Stunned, no flower.
    Effect* stun = Stun(Hero(0));
    Kill(Enemy(5, 3, {"Pawn"}, 1), BallKill());
    Settle();
    EXPECT_EQ(flowers().size(), 2u);
    Hero(0)->RemoveEffect(stun, true);
    // The shot is over and the stun is gone, so this flower grows at once, as the one from the
    // active skill's kill did.
    Kill(Enemy(5, 4, {"Pawn"}, 1), BallKill());
    Settle();
    EXPECT_EQ(flowers().size(), 3u);
}

// No other enemy is placed, so the two kills empty the board. The reserved flower must then be
// given up, or it would be a new enemy on a board just cleared.
TEST_F(BoardSpawnPassives, HiddenGemsGrowsNothingWhenTheShotClearsTheBoard) {
    StartWith({{"Hero01", {{"PassiveSkillHiddenGems", R"({"ActivationChance": 1, "Duration": 2, "HPMult": 0.5})"}}}});
    CoreGameController::FireEvent(controller->Events().OnPreBallsLaunched, engine::Vec2{0, 1});
    // This death reserves (2, 3) while the second enemy still stands, so the skill cannot know yet
    // that the shot will clear the board.
    Kill(Enemy(2, 3, {"Pawn"}, 1), BallKill());
    Kill(Enemy(6, 5, {"Enemy"}, 1), BallKill());
    CoreGameController::FireEvent(controller->Events().OnTurnEndPlayer);
    Settle();
    EXPECT_TRUE(EnemiesOf(PassiveSkillHiddenGems::FlowerId).empty());
    EXPECT_EQ(board->GetCell(2, 3)->GetAnyGridObject(GridObject::BlockingLayers()), nullptr) << "the reservation went";
}

// ---- floods ------------------------------------------------------------------------------------

TEST_F(BoardSpawnPassives, TorrentialTerrainFloodsOnItsTurnsWhereMostEnemiesStand) {
    // An InitialCooldown of 0 floods on turn 1 and a Cooldown of 3 floods again on turn 4. A
    // Duration of 9 keeps the first water from running out within the test, so the counts can only
    // grow.
    StartWith({{"Hero01", {{"PassiveSkillTorrentialTerrain",
                            R"({"InitialCooldown": 0, "Cooldown": 3, "AreaX": 2, "AreaY": 2, "Duration": 9,
                                "BaseDamageMult": 1, "DamageMult": 1})"}}}});
    auto* skill = Passive<PassiveSkillTorrentialTerrain>(Hero(0));
    ASSERT_NE(skill, nullptr);
    std::vector<EnemyScript*> crowd;
    // Three corners of one 2 x 2 square. The best position is its lowest column and row, (5, 4),
    // from which the rectangle covers columns 5 to 6 and rows 4 to 5.
    for (auto [c, r] : std::vector<std::pair<int, int>>{{5, 4}, {6, 4}, {5, 5}}) crowd.push_back(Enemy(c, r));
    ASSERT_EQ(std::count(crowd.begin(), crowd.end(), nullptr), 0);
    ASSERT_NE(Enemy(1, 2, {"Enemy", "Pawn"}), nullptr);  // pawns do not draw the flood
    const ::BoardPosition best = skill->BestPosition();
    EXPECT_EQ(best.Column(), 5);
    EXPECT_EQ(best.Row(), 4);

    // The number of water cells after each of the four turns. Turns 2 and 3 must equal turn 1,
    // since nothing floods and nothing dries up in between.
    std::vector<int> waters;
    for (int turn = 1; turn <= 4; ++turn) {
        PlayerTurn();
        Settle();
        waters.push_back(Waters());
    }
    EXPECT_EQ(waters.front(), 4) << "turn 1 floods the 2 x 2 rectangle";
    EXPECT_EQ(waters[1], waters[0]);
    EXPECT_EQ(waters[2], waters[0]);
    EXPECT_GT(waters[3], waters[0]) << "turn 4 floods again";
    // Enemies stand on three of the first four cells: only the free one got a charge.
    EXPECT_GE(EnemiesOf(PassiveSkillTorrentialTerrain::DEPTH_CHARGE_ENEMY_ID).size(), 1u);
    // (6, 5) is the corner of the square that no enemy occupies, so it must hold both water and a
    // charge.
    EXPECT_TRUE(GroundTerrainScript::ContainsGroundTerrain<WaterTerrainScript>(board->GetCell(6, 5)));
    const GridObject* onFree = board->GetCell(6, 5)->GetAnyGridObject(GridObject::BlockingLayers());
    ASSERT_NE(onFree, nullptr);
    EXPECT_EQ(dynamic_cast<const EnemyScript*>(onFree)->EnemyBaseInfo().ID(),
              PassiveSkillTorrentialTerrain::DEPTH_CHARGE_ENEMY_ID);

    // A water cell an enemy stood on gets its charge at the first turn start after it is free.
    Kill(crowd.front(), BallKill());
    // The water stays when the enemy on it dies, and the cell is empty right after the kill. The
    // charge does not come from the death but from the next turn start.
    ASSERT_TRUE(GroundTerrainScript::ContainsGroundTerrain<WaterTerrainScript>(board->GetCell(5, 4)));
    EXPECT_EQ(board->GetCell(5, 4)->GetAnyGridObject(GridObject::BlockingLayers()), nullptr);
    PlayerTurn();
    Settle();
    const auto* charge = dynamic_cast<const EnemyScript*>(board->GetCell(5, 4)->GetAnyGridObject(GridObject::BlockingLayers()));
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->EnemyBaseInfo().ID(), PassiveSkillTorrentialTerrain::DEPTH_CHARGE_ENEMY_ID);
}

TEST_F(BoardSpawnPassives, TorrentialTerrainAtTheEdgeRenewsTheClampedCellsAndPausesWhileStunned) {
    // The area is three columns by one row and the only enemy stands in the last column, so a
    // rectangle starting at its cell leaves the board.
    StartWith({{"Hero01", {{"PassiveSkillTorrentialTerrain",
                            R"({"InitialCooldown": 1, "Cooldown": 2, "AreaX": 3, "AreaY": 1, "Duration": 9,
                                "BaseDamageMult": 1, "DamageMult": 1})"}}}});
    auto* skill = Passive<PassiveSkillTorrentialTerrain>(Hero(0));
    ASSERT_NE(skill, nullptr);
    const int last = board->Columns - 1;
    ASSERT_NE(Enemy(last, 3), nullptr);
    Effect* stun = Stun(Hero(0));
    PlayerTurn();
    PlayerTurn();
    EXPECT_EQ(Waters(), 0) << "a stunned owner's countdown waits";
    // Two turns have passed under the stun and the counter has not moved. After the stun it takes
    // two turns again: the first stays dry and the second floods.
    EXPECT_EQ(skill->currentCooldown, 2);
    Hero(0)->RemoveEffect(stun, true);
    PlayerTurn();
    EXPECT_EQ(Waters(), 0);
    PlayerTurn();
    Settle();
    // The rectangle from the best cell reaches past the edge: its columns clamp to the last.
    EXPECT_TRUE(GroundTerrainScript::ContainsGroundTerrain<WaterTerrainScript>(board->GetCell(last, 3)));
    // At most one cell for each of the three columns, fewer when several of them clamp to the same
    // one.
    EXPECT_LE(Waters(), 3);
    // If the rectangle starts in the last column, all three columns clamp to that one cell. The
    // skill's list must then hold one water for it, not three.
    EXPECT_EQ(skill->createdWaterTerrain.size(), size_t(Waters())) << "renewed, not doubled";
}

TEST_F(BoardSpawnPassives, TorrentialTerrainWithoutAnAreaLogsAndFloodsOneCell) {
    StartWith({{"Hero01", {{"PassiveSkillTorrentialTerrain", R"({"InitialCooldown": 0, "Cooldown": 3, "Duration": 2})"}}}});
    // The complaint is logged while the skill is set up, before any turn. The skill is still
    // usable afterwards and falls back to a single cell.
    EXPECT_NE(Errors().find("AreaX and AreaY must be at least 1"), std::string::npos) << Errors();
    PlayerTurn();
    Settle();
    EXPECT_EQ(Waters(), 1);
}

TEST_F(BoardSpawnPassives, TorrentialTerrainWithoutCountableEnemiesFloodsAtTheRandomStart) {
    StartWith({{"Hero01", {{"PassiveSkillTorrentialTerrain",
                            R"({"InitialCooldown": 0, "Cooldown": 3, "AreaX": 2, "AreaY": 2, "Duration": 2})"}}}});
    auto* skill = Passive<PassiveSkillTorrentialTerrain>(Hero(0));
    ASSERT_NE(skill, nullptr);
    // Both enemies are of kinds that do not draw the flood, one a pawn and one NonEssential. No
    // cell is better than another, and the start is drawn at random.
    ASSERT_NE(Enemy(3, 3, {"Enemy", "Pawn"}), nullptr);
    ASSERT_NE(Enemy(4, 4, {"Enemy", "NonEssential"}), nullptr);
    std::set<std::pair<int, int>> starts;
    // BestPosition only answers where a flood would go, so it can be asked 30 times without a turn
    // or any water.
    for (int i = 0; i < 30; ++i) {
        const ::BoardPosition at = skill->BestPosition();
        EXPECT_GE(at.Column(), 0);
        // The column may equal maxColumn while the row stays below maxRow. The lower bound of 1
        // for the row limit keeps row 0 allowed when maxRow is 0.
        EXPECT_LE(at.Column(), skill->maxColumn);
        EXPECT_GE(at.Row(), 0);
        EXPECT_LT(at.Row(), std::max(skill->maxRow, 1));
        starts.emplace(at.Column(), at.Row());
    }
    // Asks only for two different starts among the 30, which keeps the check independent of the
    // random sequence.
    EXPECT_GT(starts.size(), 1u) << "drawn, not fixed";
}

// ---- totems --------------------------------------------------------------------------------------

TEST_F(BoardSpawnPassives, ASpawnTotemPassiveCallsTotemsOnEveryShotBoostEvenStunned) {
    StartWith({{"Hero01", {{"PassiveSkillSpawnStompTotem",
                            R"({"SpawnCount": 1, "MinRowOffset": 2, "MaxRowOffset": -1,
                                "SpawnedEnemies": {"Random": {"StompTotem": 1}, "Parameters": {"Duration": 2}}})"}}}});
    // The skill is registered under the name of the stomp totem, but the object behind it is the
    // general totem passive.
    auto* skill = Passive<PassiveSkillSpawnTotem>(Hero(0));
    ASSERT_NE(skill, nullptr);
    ASSERT_NE(skill->SpawnEffect(), nullptr);
    // The passive acts through one effect laid on its hero. The same count at the end of the test
    // shows that neither the boosts nor the stun lay a second one.
    EXPECT_EQ(CountOf(Hero(0), SpawnTotemHeroEffect::ClassName), 1);
    int activations = 0;
    // Counts the activations apart from the totems, so a missing totem can be told from a boost
    // that was not noticed. The subscription object has to stay alive for the counting to go on.
    engine::Subscription counted = skill->SpawnEffect()->OnEffectActivated.Subscribe([&] { ++activations; });
    // Creating a boost on the hero is the trigger. The second follows without any time between, so
    // the two must not merge into one spawn.
    ASSERT_NE(Effect::CreateEffect<TestShotBoost>({.target = Hero(0), .duration = 1}), nullptr);
    ASSERT_NE(Effect::CreateEffect<TestShotBoost>({.target = Hero(0), .duration = 1}), nullptr);
    Settle();
    EXPECT_EQ(activations, 2);
    EXPECT_EQ(EnemiesOf(PassiveSkillSpawnTotem::Totem::StompTotem).size(), 2u) << "two boosts, two spawns";

    Effect* stun = Stun(Hero(0));
    // Most passives in this fixture pause while stunned. This one does not, because the reaction
    // belongs to the effect, which stays on the hero.
    ASSERT_NE(Effect::CreateEffect<TestShotBoost>({.target = Hero(0), .duration = 1}), nullptr);
    Settle();
    EXPECT_EQ(EnemiesOf(PassiveSkillSpawnTotem::Totem::StompTotem).size(), 3u) << "the effect does not switch off";
    Hero(0)->RemoveEffect(stun, true);
    EXPECT_EQ(CountOf(Hero(0), SpawnTotemHeroEffect::ClassName), 1) << "laid once";
}

// Each crate kind raises its own totem within one cell of where it stood. Two of the four cases
// block that whole window to see where the totem goes instead.
TEST_F(BoardSpawnPassives, ABrokenTotemCrateRaisesItsTotemAroundItsCell) {
    struct Case {
        const char* crate;
        std::string_view totem;
        bool fillWindow;
    };
    for (const Case& c : std::vector<Case>{{"CrateTotem", PassiveSkillSpawnTotem::Totem::LightningTotem, false},
                                           {"CrateStompTotem", PassiveSkillSpawnTotem::Totem::StompTotem, false},
                                           {"CrateWindFuryTotem", PassiveSkillSpawnTotem::Totem::WindFuryTotem, true},
                                           {"CrateGroundingTotem", PassiveSkillSpawnTotem::Totem::GroundingTotem, true}}) {
        SCOPED_TRACE(c.crate);
        StartWith({{"Hero01", {}}});
        const EnemyBaseInfo* kind = EnemyModel::instance()->GetEnemyBaseInfo(c.crate);
        ASSERT_NE(kind, nullptr);
        const int column = 3, row = 4;
        // Fills the eight cells around (3, 4), which are columns 2 to 4 and rows 3 to 5. The
        // middle is left free for the crate, which is made afterwards.
        if (c.fillWindow)
            for (int dc = -1; dc <= 1; ++dc)
                for (int dr = -1; dr <= 1; ++dr)
                    if (dc || dr) {
                        ASSERT_NE(Enemy(column + dc, row + dr), nullptr);
                    }
        EnemyScript* crate = EnemyFactory::CreateEnemyOnBoard(*controller, BoardPosition(board, column, row), *kind, 1,
                                                              false, nullptr, nullptr, CoreGameController::MAX_WAIT_TIME);
        ASSERT_NE(crate, nullptr);
        // The crate is killed by a ball and may still be on its cell when the place for the totem
        // is chosen, so its own cell cannot be relied on.
        Kill(crate, BallKill());
        Settle();
        const auto totems = EnemiesOf(c.totem);
        ASSERT_EQ(totems.size(), 1u) << "the crate's totem appears even while the crate still stands on its cell";
        const ::BoardPosition at = totems.front()->BoardPosition();
        EXPECT_LE(std::abs(at.Column() - column), 1);
        if (c.fillWindow) {
            // The window ends at row 5, so the first free row is 6, which is the crate's row plus
            // 2. The column still stays within one of the crate's.
            EXPECT_EQ(at.Row(), row + 2) << "a full window sends it to the first free row above";
        } else {
            EXPECT_LE(std::abs(at.Row() - row), 1);
        }
    }
}

TEST_F(BoardSpawnPassives, SpawnTotemDescriptionsFollowTheFirstKind) {
    StartWith({{"Hero01", {}}});
    struct Case {
        const char* random;
        const char* totemParameters;
        std::string expectedKey;
        std::vector<std::string> shown;
    };
    // The values as the description highlights them: plain numbers and percentages.
    const auto plain = [](float value) { return HeroSkill::FormatSkillValueForDisplay(value, true); };
    const auto percent = [](float fraction) { return HeroSkill::FormatSkillValueAsPercentageForDisplay(fraction, true, 10); };
    // The first kind listed under Random decides the text: none gives the general one, a crate the
    // crate text. A stomp totem without DamageTakenMult uses StompTotem2. With 1.2 the text shows
    // the 20% that is added, not the multiplier.
    const std::vector<Case> cases = {
        {"{}", "{}", "SKILL_DESC_PassiveSkillSpawnTotem", {}},
        {R"({"CrateStompTotem": 1, "StompTotem": 1})", "{}", "SKILL_DESC_PassiveSkillSpawnTotem_Crate", {}},
        {R"({"StompTotem": 1})", R"({"Duration": 2, "TargetCount": 3, "DamageMult": 1})",
         "SKILL_DESC_PassiveSkillSpawnTotem_StompTotem2", {plain(2), plain(3)}},
        {R"({"StompTotem": 1})", R"({"Duration": 2, "TargetCount": 3, "DamageMult": 1.5, "DamageTakenMult": 1.2})",
         "SKILL_DESC_PassiveSkillSpawnTotem_StompTotem", {plain(2), plain(3), percent(0.2f), plain(1)}},
        {R"({"WindFuryTotem": 1})", R"({"Duration": 4, "BaseDamageMult": 1, "DamageMult": 0.3, "AreaX": 3, "AreaY": 2})",
         "SKILL_DESC_PassiveSkillSpawnTotem_WindFuryTotem", {plain(4), percent(0.3f), plain(3), plain(2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.random);
        const auto random = engine::Value::FromJson(c.random);
        const auto totem = engine::Value::FromJson(c.totemParameters);
        ASSERT_TRUE(random.Ok() && totem.Ok());
        // Packed as the skill's own data has it: the kinds under Random and the totem's values
        // under Parameters, both inside SpawnedEnemies.
        const engine::Dictionary parameters{
            {"SpawnedEnemies", engine::Dictionary{{"Random", random.Value()}, {"Parameters", totem.Value()}}}};
        const std::string text = PassiveSkillSpawnTotem::GetCumulativeLevelDesc(parameters, 1, nullptr, Hero(0));
        // The expected wording comes from the same localization table, so the test checks which
        // key was chosen and not the wording. A pattern without a placeholder is compared in full.
        const std::string pattern = LocalizationModel::GetLocalizedString(c.expectedKey);
        // An empty pattern would match the start of any text, so a missing key has to stop the
        // test at this point.
        ASSERT_FALSE(pattern.empty()) << c.expectedKey;
        // The text's fixed words are the pattern's up to its first placeholder.
        EXPECT_EQ(text.substr(0, pattern.find('{')), pattern.substr(0, pattern.find('{'))) << text;
        for (const std::string& value : c.shown) EXPECT_NE(text.find(value), std::string::npos) << value << " in " << text;
        EXPECT_EQ(text.find('{'), std::string::npos) << "every placeholder filled: " << text;
        // Only the crate case needs this: its text has to name the enemy it brings, in the
        // player's language.
        if (std::string_view(c.random).find("Crate") != std::string_view::npos) {
            EXPECT_NE(text.find(LocalizationModel::GetLocalizedString("ENEMY_NAME_CrateStompTotem")), std::string::npos)
                << "the crate names the first kind";
        }
    }
}


TEST_F(BoardSpawnPassives, DescriptionsShowTheirValuesAsThePlayerReadsThem) {
    StartWith({{"Hero01", {}}});
    const auto plain = [](float value) { return HeroSkill::FormatSkillValueForDisplay(value, true); };
    struct Case {
        const char* skillId;
        const char* params;
        std::vector<std::string> shown;
    };
    // Fractions are shown as percentages, so 0.22 becomes 22 and a DamageMult of 1.25 becomes 125.
    // The empty parameters of LightningBlade check the defaults: 1 hit, 150 percent, 2 turns and 0
    // stacks.
    const std::vector<Case> cases = {
        {"PassiveSkillHiddenGems", R"({"ActivationChance": 0.22, "Duration": 3, "HPMult": 0.4})",
         {plain(22), plain(3), plain(40)}},
        {"PassiveSkillLightningBlade", "{}", {plain(1), plain(150), plain(2), plain(0)}},
        {"PassiveSkillLightningBlade", R"({"ActivationCount": 5, "DamageMult": 1.25, "Duration": 4, "MaxStacks": 2})",
         {plain(5), plain(125), plain(4), plain(2)}},
        {"PassiveSkillFortifySpirits", R"({"ActivationCount": 3, "SpawnObjectExplosive": 2})", {plain(3), plain(2)}},
        {"PassiveSkillSapper", R"({"Cooldown": 4, "SpawnObjectExplosive": 3})", {plain(4), plain(3)}},
        {"PassiveSkillTorrentialTerrain", R"({"Cooldown": 5, "AreaX": 3, "AreaY": 2, "Duration": 6})",
         {plain(5), plain(3), plain(2), plain(6)}},
        {"PassiveSkillRecycle", R"({"ActivationCount": 4, "MaxStacks": 2})", {plain(4), plain(2)}},
        {"PassiveSkillLaserPowerUpDrop", R"({"Chance": 0.15})", {plain(15)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skillId) + " " + c.params);
        // Found through the lookup by skill name, as opposed to calling the class, so a skill that
        // was not registered with its description fails too.
        const HeroSkillDescriptionMethods* methods = HeroSkillDescriptionLookup::Find(c.skillId);
        ASSERT_TRUE(methods && methods->GetCumulativeLevelDesc) << "registered with its description";
        const auto parsed = engine::Value::FromJson(c.params);
        ASSERT_TRUE(parsed.Ok());
        const std::string text = methods->GetCumulativeLevelDesc(parsed.Value().AsDictionary(), 1, nullptr, Hero(0));
        EXPECT_FALSE(text.empty());
        // A brace left in the text means a placeholder for which the skill supplied no value.
        EXPECT_EQ(text.find('{'), std::string::npos) << text;
        for (const std::string& value : c.shown) EXPECT_NE(text.find(value), std::string::npos) << value << " in " << text;
    }
}

TEST_F(BoardSpawnPassives, LaserDropTextsByLevel) {
    StartWith({{"Hero01", {}}});
    // Each level lists only what it adds. A level's text therefore speaks of its own step, while
    // the whole text works on values that have been added up.
    const auto parsed = engine::Value::FromJson(R"({"SkillID": "PassiveSkillLaserPowerUpDrop", "Type": "Passive",
        "LevelData": {"1": {"UnlockReq": {"Rank": 1}, "Params": {"Chance": 0.1, "DamageMult": 1}},
                      "2": {"UnlockReq": {"Rank": 1}, "Params": {"Chance": 0.05}},
                      "3": {"UnlockReq": {"Rank": 1}, "Params": {"DamageMult": 0.25}},
                      "4": {"UnlockReq": {"Rank": 1}, "Params": {"Chance": 0.05}},
                      "5": {"UnlockReq": {"Rank": 1}, "Params": {"SpreadToColumn": true}},
                      "6": {"UnlockReq": {"Rank": 1}, "Params": {"DamageMult": 0.25}},
                      "7": {"UnlockReq": {"Rank": 1}, "Params": {"Chance": 0.05}},
                      "8": {"UnlockReq": {"Rank": 1}, "Params": {"DamageMult": 0.25}},
                      "9": {"UnlockReq": {"Rank": 1}, "Params": {"DamageMult": 0.25}},
                      "10": {"UnlockReq": {"Rank": 1}, "Params": {"OnDeath": true}}}})");
    ASSERT_TRUE(parsed.Ok());
    const auto info = HeroSkillBaseInfo::FromDocument("Test_Laser", parsed.Value().AsDictionary(), nullptr);
    const auto plain = [](float value) { return HeroSkill::FormatSkillValueForDisplay(value, true); };
    // Builds the expected line from the text key and the highlighted number, so the test does not
    // depend on the wording.
    const auto line = [&](const char* key, float value) {
        return LocalizationModel::GetFormattedString(key, plain(value));
    };
    struct Case {
        int level;
        std::string text;
    };
    // Levels 2 and 7 add 0.05 and read 5, level 3 adds 0.25 and reads 25. Level 5 gives the column
    // laser and has no number. Level 11 is not in the data and must give an empty text, not an
    // error.
    for (const Case& c : std::vector<Case>{
             {1, line("PASSIVE_SKILL_LaserPowerCumulativeDesc", 10)},
             {2, line("PASSIVE_SKILL_ActivationChance", 5)},
             {3, line("PASSIVE_SKILL_DamageIncrease", 25)},
             {5, LocalizationModel::GetLocalizedString("PASSIVE_SKILL_LaserPowerUpVertical")},
             {7, line("PASSIVE_SKILL_ActivationChance", 5)},
             {11, ""},
         }) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(PassiveSkillLaserPowerUpDrop::GetLevelDesc(*info, c.level), c.text);
    }
    // The whole text: the drop line, then the chain line once a level gave it.
    const engine::Dictionary chained{{"Chance", 0.25f}, {"OnDeath", true}};
    // The second line appears because of OnDeath. Both lines show the same 25, as the chain uses
    // the drop chance.
    EXPECT_EQ(PassiveSkillLaserPowerUpDrop::GetCumulativeLevelDesc(chained, 10, nullptr, Hero(0)),
              line("PASSIVE_SKILL_LaserPowerCumulativeDesc", 25) + "\n" + line("PASSIVE_SKILL_LaserPowerUpChain", 25));
    // Without a chance there is nothing to describe, so the text is empty and does not speak of a
    // drop of 0.
    EXPECT_EQ(PassiveSkillLaserPowerUpDrop::GetCumulativeLevelDesc(engine::Dictionary(), 1, nullptr, Hero(0)), "");
}

TEST_F(BoardSpawnPassives, TheDataSetsRecordsOfTheseSkillsReadWellAtEveryLevel) {
    StartWith({{"Hero01", {}}});
    // Records from the game's own data, looked up by server ID. A change to that data can fail
    // this test without any change to the code.
    const std::vector<std::string> records = {
        "Assignable_HiddenGems", "Assignable_FortifySpirits", "Assignable_LaserPowerUpDrop",
        "Assignable_LightningBlade", "Assignable_Sapper", "Assignable_TorrentialTerrain", "Assignable_Recycle",
        "Assignable_SpawnTotem", "Assignable_SpawnLightningTotem", "Assignable_SpawnLightningTotemCrate",
        "Assignable_SpawnStompTotem", "Assignable_SpawnStompTotemCrate", "Assignable_SpawnWindFuryTotem",
        "Assignable_SpawnWindFuryTotemCrate", "Assignable_SpawnGroundingTotem", "Assignable_SpawnGroundingTotemCrate"};
    for (const std::string& id : records) {
        SCOPED_TRACE(id);
        const auto info = HeroModel::instance()->GetHeroSkillBaseInfoByServerID(id);
        ASSERT_NE(info, nullptr);
        // Cleared for each record, so that an error found at the end of the loop belongs to the
        // record named in the trace.
        log.messages.clear();
        // Runs to the record's own highest level, so levels added to the data later are covered as
        // well.
        for (int level = 1; level <= info->GetMaxLevel(); ++level) {
            const std::string text =
                HeroSkillDescriptionLookup::GetSkillCumulativeLevelLocalization(*info, level, nullptr, Hero(0));
            EXPECT_FALSE(text.empty()) << level;
            EXPECT_EQ(text.find('{'), std::string::npos) << level << ": " << text;
            EXPECT_EQ(text.find("TODO"), std::string::npos) << level;
            // The text of a single level describes what it adds to the one before, so it is asked
            // for from level 2 on.
            if (level > 1) {
                EXPECT_FALSE(HeroSkillDescriptionLookup::GetSkillLevelLocalization(*info, level, false).empty()) << level;
            }
        }
        // A text can look complete and still have logged an error on the way, which the checks on
        // the string would miss.
        EXPECT_EQ(Errors(), "");
    }
}

}  // namespace
