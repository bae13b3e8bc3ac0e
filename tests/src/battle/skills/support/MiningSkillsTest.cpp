// The satchel skills from the button: the patterns, the replacement of taken cells, the turn of
// plain satchels in place and the completion; the comet's and the shrapnel's strikes; the iron
// dwarf's buffs and throws; the graveyard's tombstones.

#include <gtest/gtest.h>

#include <typeinfo>

#include "src/battle/controller/CoreGameController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"

#include "src/battle/board/StageScript.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/Source.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/IronDwarfEffect.h"
#include "src/battle/effects/StrikeEffects.h"
#include "src/battle/enemies/kinds/BomberEnemies.h"
#include "src/battle/enemies/kinds/GroundEnemies.h"
#include "src/battle/presentation/HeroView.h"
#include "src/battle/skills/active/GraveyardSkill.h"
#include "src/battle/skills/active/MachineSkills.h"
#include "src/battle/skills/active/MagnetBot.h"
#include "src/battle/skills/active/MiningSkills.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/HeroSource.h"
#include "tests/src/battle/skills/support/SupportSkillFixture.h"
#include "tests/support/LogCapture.h"

namespace supportskilltest {
namespace {

// Runs the satchel, iron dwarf and graveyard skills, two hero strike effects and the magnet
// machine in a live battle and checks what they leave on the board. A skill test goes through
// StartWith, which builds the battle and binds the button, and then UseOn or UseOnHero, which
// press, tap and run until the use lets go of its wait. The strike and machine tests call Start
// themselves and create their effect or object directly, without a button. At and SatchelAt read
// the cells back. Fatal assertions in the void helpers leave only the helper, not the test that
// called it.
class MiningBattle : public SupportSkillBattle {
protected:
    /// The battle with Hero02 carrying `skillId` with `params`, bound to its button.
    template <class Skill>
    Skill* StartWith(const std::string& skillId, const std::string& params,
                     const std::function<void()>& placeEnemies = {}) {
        // Start runs this at the game start and before it returns, so a test may let
        // `placeEnemies` capture its own locals by reference. The keeper goes in first, which
        // means cell (6, 8) is already taken when the test's enemies are placed.
        Start([this, placeEnemies] {
            keeper = SpawnEnemy(6, 8);  // far from everything: the wave goes on
            if (placeEnemies) placeEnemies();
        },
              SkillRecord(skillId, params));
        // Looked up by class, not by position. If the hero carries no skill of class Skill, the
        // result is null and no button is bound, so callers assert the pointer before they use it.
        Skill* skill = nullptr;
        for (ActiveSkill* each : heroes[1]->ActiveSkills())
            if (auto* found = dynamic_cast<Skill*>(each)) skill = found;
        if (skill) BindButton(skill);
        return skill;
    }
    /// A press on the button and a tap on the cell at `at`, then until the use is over.
    void UseOn(ActiveSkill& skill, BoardPosition at) {
        ASSERT_EQ(button->currentButtonState(), States::Usable);
        PressButton();
        ASSERT_EQ(button->currentButtonState(), States::Targeting);
        TapBoardBox(at);
        // The wait is tested again after the run, so that a use which never completes fails here
        // and not in some later expectation about the board.
        RunUntil([&] { return !skill.HoldsUseWait(); }, 8);
        ASSERT_FALSE(skill.HoldsUseWait()) << "the use completes";
        RunSeconds(0.2);
    }
    /// The same with a tap on the box of the hero `hero`.
    void UseOnHero(ActiveSkill& skill, HeroScript& hero) {
        ASSERT_EQ(button->currentButtonState(), States::Usable);
        PressButton();
        const auto& boxes = CoreGameController::instance()->Machinery().Targets()->AllHeroTargets();
        // The cast to size_t turns a negative column into a huge number, so this one comparison
        // rejects both ends of the range before the box is indexed.
        ASSERT_LT(size_t(hero.HeroColumn), boxes.size());
        HeroTargetingListItem* box = boxes[size_t(hero.HeroColumn)].Get();
        ASSERT_NE(box, nullptr);
        box->OnTargetBoxClicked();
        RunUntil([&] { return !skill.HoldsUseWait(); }, 8);
        ASSERT_FALSE(skill.HoldsUseWait()) << "the use completes";
    }
    GridObject* At(int column, int row) const {
        // A position off the board has no cell and gives null, just as a free cell does. Objects
        // outside the blocking layers are not seen.
        StageCell* cell = StageScript::Of(controller)->GetCell(column, row);
        return cell ? cell->GetAnyGridObject(GridObject::BlockingLayers()) : nullptr;
    }
    /// The satchel kind on a cell: its class name, or empty.
    std::string SatchelAt(int column, int row) const {
        // typeid compares the exact class, while dynamic_cast also accepts derived ones: the base
        // class itself reads "plain", and a derived satchel reads as its enemy ID, such as
        // "BigBoomSatchel". The empty string covers a free cell, a cell off the board and any
        // other occupant.
        auto* satchel = dynamic_cast<MiningChargeEnemyScript*>(At(column, row));
        return satchel ? std::string(typeid(*satchel) == typeid(MiningChargeEnemyScript) ? "plain"
                                                                                          : satchel->EnemyBaseInfo().ID())
                       : std::string();
    }
    EnemyScript* Kind(const char* id, int column, int row, const std::string& params = "{}") {
        // The parsed value is kept in a local because CreateEnemy receives a pointer into its
        // dictionary. With the default argument that dictionary is empty, not null. The base info
        // is dereferenced, so `id` must be a known enemy.
        const auto parsed = engine::Value::FromJson(params);
        return controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *EnemyModel::instance()->GetEnemyBaseInfo(id), 1,
                                       false, &parsed.Value().AsDictionary(), nullptr, 0);
    }
    int Rows() const { return StageScript::Of(controller)->Rows; }

    EnemyScript* keeper = nullptr;
};

// SpawnObjectExplosive is the length of the line: 5 cells centred on the tapped column, two to
// either side. InitialCooldown 0 makes the button usable in the first turn, which UseOn asserts.
constexpr const char* kChargeParams =
    R"({"Cooldown": 3, "InitialCooldown": 0, "ManaCost": 1, "SpawnObjectExplosive": 5, "BaseDamageMult": 1,
        "DamageMult": 1, "SecondaryDamageMult": 1})";

TEST_F(MiningBattle, TheRowLineIsClippedAtTheEdgeAndTheTappedCellTakesTheBigSatchel) {
    auto* skill = StartWith<ActiveSkillMiningCharge>("ActiveSkillMiningCharge", kChargeParams);
    ASSERT_NE(skill, nullptr);
    // Centred on column 0 the line would span columns -2 to 2. The two cells off the board are
    // dropped, and the line is not shifted right to make up for them.
    UseOn(*skill, BoardPosition(StageScript::Of(controller), 0, 3));
    EXPECT_EQ(SatchelAt(0, 3), "BigBoomSatchel");
    EXPECT_EQ(SatchelAt(1, 3), "plain");
    EXPECT_EQ(SatchelAt(2, 3), "plain");
    EXPECT_EQ(SatchelAt(3, 3), "") << "c = 0, n = 5 covers columns 0 to 2 only";
    EXPECT_NE(button->currentButtonState(), States::Targeting);
    // Nothing may be left waiting to be created once the use is over.
    EXPECT_EQ(skill->numEnemiesToCreate, 0);
}

// A tap on column 3 spans columns 1 to 5 of row 4. Column 1 already holds a plain satchel, column
// 3 holds an enemy, and columns 2, 4 and 5 are free, so one use meets all three cases.
TEST_F(MiningBattle, APlainSatchelInTheLineTurnsSpecialWhereItStandsAndATakenTappedCellMovesTheSpecialOne) {
    EnemyScript* blocker = nullptr;
    auto* skill = StartWith<ActiveSkillMiningCharge>(
        "ActiveSkillMiningCharge", kChargeParams, [this, &blocker] {
            Kind("MiningCharge", 1, 4, R"({"SkipSpawnAbility": true, "Duration": 3})");
            blocker = SpawnEnemy(3, 4);
        });
    ASSERT_NE(skill, nullptr);
    // Secures the premise: without a plain satchel here before the use, a big one found afterwards
    // would not show that it was turned in place.
    ASSERT_EQ(SatchelAt(1, 4), "plain");
    UseOn(*skill, BoardPosition(StageScript::Of(controller), 3, 4));
    EXPECT_EQ(SatchelAt(1, 4), "BigBoomSatchel") << "turned in place";
    EXPECT_EQ(At(3, 4), blocker) << "the tapped enemy stays";
    int bigOnes = 0;
    // The whole board is counted because the cell that receives the moved satchel is not fixed.
    // Each match adds 1 to the sum.
    for (int row = 0; row < Rows(); ++row)
        for (int column = 0; column < 7; ++column) bigOnes += SatchelAt(column, row) == "BigBoomSatchel";
    EXPECT_EQ(bigOnes, 2) << "the turned one and the tapped cell's, moved to a free cell";
    // Any kind of satchel is accepted here, so the check holds wherever the moved special one
    // landed.
    for (int column : {2, 4, 5}) EXPECT_FALSE(SatchelAt(column, 4).empty()) << column;
}

TEST_F(MiningBattle, TheMagicColumnNeverReachesTheTopRow) {
    auto* skill = StartWith<ActiveSkillMagicSatchel>(
        "ActiveSkillMagicSatchel",
        R"({"Cooldown": 3, "InitialCooldown": 0, "ManaCost": 1, "SpawnObjectExplosive": 30, "Amount": 0.2})");
    ASSERT_NE(skill, nullptr);
    // Row 2 is tapped so that the column has to grow both ways, down to row 0 and up to Rows() -
    // 2. Rows count from 0, which makes Rows() - 1 the top row, the one that must stay empty.
    UseOn(*skill, BoardPosition(StageScript::Of(controller), 2, 2));
    EXPECT_EQ(SatchelAt(2, Rows() - 1), "");
    EXPECT_EQ(SatchelAt(2, 2), "MagicSatchel");
    EXPECT_EQ(SatchelAt(2, Rows() - 2), "plain");
    EXPECT_EQ(SatchelAt(2, 0), "plain");
}

TEST_F(MiningBattle, TheTrapCrossHoldsTheTappedCellAndItsDiagonals) {
    auto* skill = StartWith<ActiveSkillTrapSatchel>(
        "ActiveSkillTrapSatchel",
        R"({"Cooldown": 3, "InitialCooldown": 0, "ManaCost": 1, "SpawnObjectExplosive": 4, "Distance": 1})");
    ASSERT_NE(skill, nullptr);
    UseOn(*skill, BoardPosition(StageScript::Of(controller), 3, 4));
    EXPECT_EQ(SatchelAt(3, 4), "TrapSatchel");
    // Distance 1 puts the plain satchels one column and one row away from (3, 4). Naming std::pair
    // in the first element settles the type of the list for the bare braces after it. The cell (3,
    // 5), straight above the tap, is checked next as one that is no diagonal.
    for (auto [column, row] : {std::pair{4, 5}, {2, 3}, {2, 5}, {4, 3}}) EXPECT_EQ(SatchelAt(column, row), "plain");
    EXPECT_EQ(SatchelAt(3, 5), "");
}

TEST_F(MiningBattle, TheIronDwarfHardensItsHeroAndThrowsSatchelsAtItsTurnEndsOnly) {
    auto* skill = StartWith<ActiveSkillIronDwarf>(
        "ActiveSkillIronDwarf",
        R"({"Cooldown": 5, "InitialCooldown": 0, "ManaCost": 1, "Duration": 2, "DamageReductionMult": 0.3,
            "HPMult": 0.5, "SpawnObjectExplosive": 1})",
        [this] { SpawnEnemy(3, 5); });
    ASSERT_NE(skill, nullptr);
    UseOnHero(*skill, *heroes[1]);
    // Starts at 0, so a missing buff fails the comparison below. The buff stores the share of
    // damage still taken, not the share removed: DamageReductionMult 0.3 becomes 1 - 0.3 = 0.7.
    float reduction = 0;
    for (Effect* effect : heroes[1]->AttachedEffects().GetAllEffects())
        if (auto* buff = dynamic_cast<BuffEffectScript*>(effect);
            buff && ZVTool::GetValueOrDefault("BonusType", buff->Parameters(), std::string()) == "DamageTakenMult")
            reduction = ZVTool::GetValueOrDefault("Amount", buff->Parameters(), 0.0f);
    EXPECT_FLOAT_EQ(reduction, 0.7f);
    IronDwarfEffect* looks = skill->ironDwarfVisuals.Get();
    ASSERT_NE(looks, nullptr);
    EXPECT_TRUE(looks->IsArmoured());
    // The figure grows over SCALE_TIME, so its size is read only after that time has passed.
    RunSeconds(IronDwarfEffect::SCALE_TIME + 0.1);
    engine::Transform& figure = heroes[1]->view->transform();
    EXPECT_NEAR(figure.LocalScale().x, IronDwarfEffect::SCALE_VIEW, 1e-3f);
    // A renewed duration replays the sparks and leaves the size as it is.
    looks->SetDuration(3);
    RunSeconds(IronDwarfEffect::IRON_DWARF_PS_DELAY_TIMING + 0.5);
    EXPECT_NEAR(figure.LocalScale().x, IronDwarfEffect::SCALE_VIEW, 1e-3f);
    const auto satchels = [this] {
        int count = 0;
        for (EnemyScript* enemy : controller->AllEnemies()) count += dynamic_cast<MiningChargeEnemyScript*>(enemy) != nullptr;
        return count;
    };
    // The turn end event is raised by hand, so no real turn is played. Each entry is a difference,
    // because satchels thrown earlier may still be on the board, and it is taken right after the
    // event, so the throw has to happen inside it. The longer duration given to the visuals above
    // must not lengthen the throws.
    std::vector<int> thrown;
    for (int turn = 0; turn < 3; ++turn) {
        const int before = satchels();
        controller->Events().OnTurnEnd.Invoke();
        thrown.push_back(satchels() - before);
    }
    EXPECT_EQ(thrown, (std::vector<int>{1, 1, 0})) << "Duration 2: the turn of use and the next";
}

TEST_F(MiningBattle, TheGraveyardTurnsFallenPawnsToTombstonesAndTakesThemAllAway) {
    EnemyScript* pawn = nullptr;
    EnemyScript* frontPawn = nullptr;
    EnemyScript* shotPawn = nullptr;
    EnemyScript* besidePawn = nullptr;
    EnemyScript* neighbour = nullptr;
    auto* skill = StartWith<ActiveSkillGraveyard>(
        "ActiveSkillGraveyard",
        R"({"Cooldown": 5, "InitialCooldown": 0, "ManaCost": 1, "Duration": 1, "HealthCost": 0.1,
            "BuffDamageMult": 1.5, "DamageTakenMult": 0.2, "AreaX": 3, "AreaY": 3})",
        [this, &pawn, &frontPawn, &shotPawn, &besidePawn, &neighbour] {
            // AreaX and AreaY of 3 reach one cell to each side. The swordsman at (3, 4) is thus
            // within reach of a tombstone at (2, 4) but not of one at (1, 4), while those two
            // tombstones lie within reach of each other.
            pawn = Kind("PawnWoodSquare", 2, 4);
            besidePawn = Kind("PawnWoodSquare", 1, 4);
            neighbour = Kind("TauntTestSwordsman", 3, 4);
            frontPawn = Kind("PawnWoodSquare", 4, 0);
            shotPawn = Kind("PawnRockSquare", 5, 6);
        });
    ASSERT_NE(skill, nullptr);
    ASSERT_NE(pawn, nullptr);
    const float hp = heroes[1]->data->CurrentHP;
    UseOn(*skill, BoardPosition(StageScript::Of(controller), 3, 3));
    EXPECT_LT(heroes[1]->data->CurrentHP, hp) << "the health cost is paid";
    const auto tombAt = [this](int column, int row) {
        auto* enemy = dynamic_cast<EnemyScript*>(At(column, row));
        return enemy && enemy->EnemyBaseInfo().ID() == ActiveSkillGraveyard::TOMBSTONE_ID;
    };
    pawn->KillOrDestroy(std::make_shared<HeroSkillSource>(skill), false);
    frontPawn->KillOrDestroy(std::make_shared<HeroSkillSource>(skill), false);
    RunSeconds(2);
    // Falls two seconds after the pawn beside it, so one tombstone already stands when this one
    // rises. The checks for 0 buffs then cover both the older and the newer.
    besidePawn->KillOrDestroy(std::make_shared<HeroSkillSource>(skill), false);
    RunSeconds(2);
    EXPECT_TRUE(tombAt(2, 4)) << "outside a shot the tombstone rises at once";
    ASSERT_TRUE(tombAt(1, 4));
    // The aura strengthens the enemy beside it, and neither tombstone the other.
    const auto auraBuffs = [](EnemyScript* enemy) {
        int count = 0;
        for (Effect* effect : enemy->AttachedEffects().GetAllEffects())
            count += ZVTool::GetValueOrDefault("BonusType", effect->Parameters(), std::string()) == "DamageMult";
        return count;
    };
    controller->Events().OnTurnStartPlayer.Invoke();  // the auras look around again
    RunSeconds(0.2);
    EXPECT_GE(auraBuffs(neighbour), 1);
    EXPECT_EQ(auraBuffs(dynamic_cast<EnemyScript*>(At(1, 4))), 0);
    EXPECT_EQ(auraBuffs(dynamic_cast<EnemyScript*>(At(2, 4))), 0);
    EXPECT_FALSE(tombAt(4, 0)) << "a pawn in row 0 leaves none";
    // During a shot the fallen pawn's cell is held, and its tombstone rises at the turn's end.
    controller->Events().OnPreBallsLaunched.Invoke(engine::Vec2{0, 1});
    shotPawn->KillOrDestroy(std::make_shared<HeroSkillSource>(skill), false);
    RunSeconds(2);
    EXPECT_FALSE(tombAt(5, 6));
    // Needed next to the check above, which a free cell would pass as well.
    EXPECT_NE(At(5, 6), nullptr) << "a placeholder holds the cell";
    // Duration 1 does not count the turn of use. The first turn end raises the held tombstone and
    // keeps the standing one, and only the second turn end clears them.
    controller->Events().OnTurnEndPlayer.Invoke();  // the end of the turn of use
    RunSeconds(0.5);
    EXPECT_TRUE(tombAt(2, 4));
    EXPECT_TRUE(tombAt(5, 6)) << "risen at the end of the shot's turn";
    controller->Events().OnTurnEndPlayer.Invoke();  // the end of the last graveyard turn
    RunSeconds(2);
    EXPECT_FALSE(tombAt(2, 4)) << "every tombstone goes when the graveyard ends";
}

// ---- the hero strike effects ----

TEST_F(MiningBattle, TheCometFallsOnTheStrongestAndBlastsItsArea) {
    EnemyScript* strong = nullptr;
    EnemyScript* weak = nullptr;
    EnemyScript* besideStrong = nullptr;
    Start([&] {
        keeper = SpawnEnemy(6, 8);
        // The 3 by 3 blast around (1, 5) covers columns 0 to 2 and rows 4 to 6. It takes in (2, 5)
        // and leaves out (5, 2). With TargetCount 1 there is a single blast, so the weak pawn's HP
        // shows whether the right target was chosen.
        strong = Kind("PawnSteelSquare", 1, 5);
        besideStrong = Kind("PawnWoodSquare", 2, 5);
        weak = Kind("PawnWoodSquare", 5, 2);
    });
    ASSERT_TRUE(strong && weak && besideStrong);
    auto parameters = std::make_shared<engine::Dictionary>(engine::Dictionary{
        {"TargetCount", 1}, {"AreaX", 3}, {"AreaY", 3}, {"BaseDamageMult", 1.0f}, {"DamageMult", 1.0f}});
    // Attached straight to the hero, with no skill behind it. The comet falls when the player's
    // turn ends, so the HP values are noted before that event is raised.
    auto* comet = Effect::CreateEffect<CometEffect>({.target = heroes[0], .duration = 3, .parameters = parameters});
    ASSERT_NE(comet, nullptr);
    const float strongHP = strong->CurrentHP(), besideHP = besideStrong->CurrentHP(), weakHP = weak->CurrentHP();
    controller->Events().OnTurnEndPlayer.Invoke();
    RunSeconds(1.5);
    EXPECT_LT(strong->CurrentHP(), strongHP);
    EXPECT_LT(besideStrong->CurrentHP(), besideHP);
    EXPECT_EQ(weak->CurrentHP(), weakHP) << "outside the blast";
}

TEST_F(MiningBattle, ShrapnelBurstsFromPawnsKilledByHeroesByMaterialAndNotFromTheBoardsKills) {
    EnemyScript* wood = nullptr;
    EnemyScript* neighbour = nullptr;
    EnemyScript* rock = nullptr;
    EnemyScript* rockNeighbour = nullptr;
    Start([&] {
        keeper = SpawnEnemy(6, 8);
        // The two pairs stand far enough apart that the 3 by 3 burst around (1, 5) cannot reach
        // (5, 3). A loss at the rock's neighbour could therefore only come from the rock.
        wood = Kind("PawnWoodSquare", 1, 5);
        neighbour = Kind("PawnSteelSquare", 2, 5);
        rock = Kind("PawnRockSquare", 5, 2);
        rockNeighbour = Kind("PawnSteelSquare", 5, 3);
    });
    ASSERT_TRUE(wood && neighbour && rock && rockNeighbour);
    auto parameters = std::make_shared<engine::Dictionary>(engine::Dictionary{
        {"AreaX", 3}, {"AreaY", 3}, {"BaseDamageMult", 1.0f}, {"DamageMult", 1.0f}, {"WoodPawnDmgMult", 2.0f}, {"RockPawnDmgMult", 1.0f}});
    auto* shrapnel = Effect::CreateEffect<ShrapnelEffect>({.target = heroes[0], .parameters = parameters});
    ASSERT_NE(shrapnel, nullptr);
    EXPECT_EQ(shrapnel->GetImpactVariables(*wood).second, 2.0f);
    const float neighbourHP = neighbour->CurrentHP(), rockNeighbourHP = rockNeighbour->CurrentHP();
    // The source decides: the first kill is credited to the hero who carries the effect, the
    // second to the board.
    wood->KillOrDestroy(std::make_shared<HeroSource>(heroes[0]), false);
    rock->KillOrDestroy(StageScript::Of(controller)->Source, false);
    RunSeconds(1);
    // The wood multiplier of 2 doubles the strike. The expected loss is capped at the HP the
    // neighbour had, since it cannot lose more than that.
    EXPECT_NEAR(neighbourHP - neighbour->CurrentHP(), std::min(neighbourHP, 2 * shrapnel->StrikeDamage()), 0.01f);
    EXPECT_EQ(rockNeighbour->CurrentHP(), rockNeighbourHP) << "the board's own kill bursts nothing";
}


// ---- the squeeze's magnet machine ----

TEST_F(MiningBattle, TheMagnetMachineGoesOnlyOnceItsDevicesHaveLeftAndItsPullHasFaded) {
    Start([this] { keeper = SpawnEnemy(6, 8); });
    RegisterMagnetBotTemplate();
    engine::GameObject* machine = engine::Templates::Instantiate(MagnetBot::TemplatePath);
    ASSERT_NE(machine, nullptr);
    auto* bot = machine->GetComponent<MagnetBot>();
    ASSERT_NE(bot, nullptr);
    // The handle reads null once the machine is destroyed, which the raw pointer cannot show.
    // `bot` may be used only while the handle still resolves.
    const engine::Handle<MagnetBot> alive(bot);
    engine_.Step();
    EXPECT_FALSE(bot->magnetBotTop->Enabled()) << "hidden until it enters";
    bot->PlayEnterAnim({0, 3, 0}, {0, -1, 0});
    RunSeconds(MagnetBot::StartTime + 0.1);
    EXPECT_TRUE(bot->magnetBotTop->Enabled());
    EXPECT_TRUE(bot->LightningBolt->ActiveSelf());
    EXPECT_TRUE(bot->blackSucker->ActiveSelf());
    bot->PlayExitAnim();
    RunSeconds(MagnetBot::ExitTime + 0.15);
    // Fatal, because the next line goes through `bot`. Leaving takes two stages: after ExitTime
    // the devices are hidden while the object lives on, and it is destroyed only after its
    // particles have died out.
    ASSERT_NE(alive.Get(), nullptr) << "the pull's particles still live";
    EXPECT_FALSE(bot->magnetBotTop->Enabled());
    RunSeconds(1.5);
    EXPECT_EQ(alive.Get(), nullptr) << "gone once the pull has faded";
}

}  // namespace
}  // namespace supportskilltest
