// The spawning family in a held battle with the built-in kinds: the spawn components' windows,
// draws and drops, the necromancers' band and capacity, the crate's release, the egg, the bone
// pile, the transformer, the mana flower's countdown, the strong healer and the absorber.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "src/battle/abilities/CasterAttackAbilities.h"
#include "src/battle/abilities/CrateAbilities.h"
#include "src/battle/abilities/GroundingTauntAbility.h"
#include "src/battle/abilities/SpawnComponents.h"
#include "src/battle/abilities/SummonAbilities.h"
#include "src/battle/abilities/SupportActionAbilities.h"
#include "src/battle/abilities/TransformAbilities.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/enemies/kinds/GroundEnemies.h"
#include "src/battle/enemies/kinds/RoyalNecromancerVisuals.h"
#include "src/battle/enemies/kinds/SummonerEnemies.h"
#include "src/battle/enemies/kinds/TransformingEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/BattleViewTemplates.h"
#include "src/battle/presentation/MovraSprite.h"
#include "src/model/ServerVarsModel.h"
#include "tests/src/battle/abilities/AbilityFixture.h"
#include "tests/support/LogCapture.h"

namespace abilitytest {
namespace {

using T = EnemyAbilityTrigger;

// Runs the spawning abilities in a held battle whose board SetUp has emptied. Built-in kinds come
// from Create; WithAbility puts a single ability with chosen parameters on a test enemy instead,
// so its settings do not depend on the design data. A test then usually sets the cooldown timer to
// zero, calls UseAbility or the component itself, and waits with RunUntil for the result, while
// `log` holds the messages written along the way.
class SpawnFamily : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The necromancers reserve their cells with the battle's placeholders; the casters' and
        // the hatchling's statuses.
        RegisterBattleViewTemplates();
        RegisterEffectClasses();
        StartHeld();
        ASSERT_FALSE(HasFatalFailure());
        stage = controller->State().CurrentStage.Get();
        // An empty board: the test places what it needs.
        for (EnemyScript* enemy : controller->AllEnemies()) Remove(enemy);
    }

    // The id must be known, since the lookup result is dereferenced unchecked; names such as
    // NoSuchKind go through parameters and not through here.
    const EnemyBaseInfo& Kind(const std::string& id) { return *EnemyModel::instance()->GetEnemyBaseInfo(id); }
    /// A built-in kind at (column, row), created as the battle creates it.
    EnemyScript* Create(const std::string& id, int column, int row, int level = 1,
                        const engine::Dictionary* parameters = nullptr) {
        return controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), Kind(id), level, false, parameters, nullptr, 0);
    }
    /// A test kind binding `T` under `trigger` with `parameters` as its class's design entry.
    template <class A>
    std::pair<TestFighterEnemyScript*, A*> WithAbility(T trigger, const engine::Dictionary& parameters, int column,
                                                       int row) {
        // Filled by the lambda while Spawn runs, so it can be read only after that call has
        // returned.
        A* ability = nullptr;
        // The parameters are filed under the ability's class name, the key under which an ability
        // finds its design entry, so it reads them as it would read the built-in ones.
        const engine::Dictionary overrides{
            {"AbilitiesOverride", engine::Dictionary{{std::string(A::ClassName), parameters}}}};
        TestFighterEnemyScript* enemy = Spawn(
            [&](TestFighterEnemyScript& kind) { ability = kind.CreateAbility<A>(trigger); }, column, row, &overrides);
        return {enemy, ability};
    }
    // Frees the cells before the object is destroyed, then steps the engine so that what follows
    // sees the enemy gone.
    void Remove(EnemyScript* enemy) {
        enemy->ClearFromBoard();
        engine::Destroy(&enemy->gameObject());
        engine_.Step();
    }
    /// The living enemies of kind `id` on the board.
    std::vector<EnemyScript*> OfKind(const std::string& id) {
        std::vector<EnemyScript*> out;
        for (EnemyScript* enemy : controller->AllEnemies())
            if (enemy->EnemyBaseInfo().ID() == id && !enemy->IsDead && !enemy->IsDestroyRequested())
                out.push_back(enemy);
        return out;
    }
    /// Fills every cell of the rows [fromRow, toRow) with stone blocks, except `keep`.
    void Fill(int fromRow, int toRow, std::set<std::pair<int, int>> keep = {}) {
        for (int row = fromRow; row < toRow; ++row)
            for (int column = 0; column < stage->Columns; ++column)
                if (!keep.contains({column, row})) Create("StoneBlock", column, row);
    }

    // A member and not a local of SetUp, so it records from before the battle starts until the
    // test ends.
    testsupport::LogCapture log;
    StageScript* stage = nullptr;
};

// Builds the settings of a spawn component: `random` maps enemy ids to their weights in the draw,
// and `extra` is set last, at the top level beside the count, for window limits and switches.
engine::Dictionary SpawnKeys(int count, engine::Dictionary random, engine::Dictionary extra = {}) {
    engine::Dictionary keys{{"SpawnCount", count},
                            {"SpawnedEnemies", engine::Dictionary{{"Random", std::move(random)}}}};
    for (const auto& [key, value] : extra) keys.Set(key, value);
    return keys;
}

// ---- spawn component --------------------------------------------------------------------------

TEST_F(SpawnFamily, TheSpawnComponentFillsItsWindowOnceACellAndTakesTheOwnersLevel) {
    // A 3 x 3 window around (3, 5) with more attempts than cells: each cell once, no more.
    auto [owner, component] = WithAbility<SpawnEnemyComponent>(
        T::None,
        SpawnKeys(20, {{"Skeleton", 1}},
                  {{"RangeDown", -1}, {"RangeUp", 1}, {"RangeLeft", -1}, {"RangeRight", 1}}),
        3, 5);
    ASSERT_NE(component, nullptr);
    // The limits are inclusive offsets from the owner, so -1 to 1 spans three columns.
    EXPECT_EQ(component->ColumnSpan(), 3);
    // Changed after creation, so the level has to be read at the moment of spawning.
    owner->Data().Level = 4;
    bool done = false;
    component->SpawnEnemies([&] { done = true; });
    // No time has passed since the call, so the callback must have run inside it.
    EXPECT_TRUE(done) << "the user hears of completion as the falls start";
    const std::vector<EnemyScript*> spawned = component->SpawnedEnemies();
    // The window has nine cells and the owner stands on one of them. Twenty attempts therefore end
    // at eight enemies, which shows that a filled cell is not drawn again.
    ASSERT_EQ(spawned.size(), 8u) << "the eight free cells around the owner";
    std::set<std::pair<int, int>> cells;
    for (EnemyScript* enemy : spawned) {
        const BoardPosition at = enemy->BoardPosition();
        EXPECT_LE(std::abs(at.Column() - 3), 1);
        EXPECT_LE(std::abs(at.Row() - 5), 1);
        EXPECT_EQ(enemy->Level(), 4) << "the owner's level, not the stage's";
        cells.insert({at.Column(), at.Row()});
    }
    // The set drops equal positions, so the same size means that no two enemies share a cell.
    EXPECT_EQ(cells.size(), spawned.size());
    // The falling enemies hold the turn through pending waits; if one were not given back, the
    // turn would hang.
    RunUntil([&] { return controller->PendingWaitCount() == 0; }, 3);
    EXPECT_EQ(controller->PendingWaitCount(), 0u) << "the drop releases the turn";
}

// Cases that must create nothing. The callback still has to run, because a user waiting for
// completion would otherwise never go on.
TEST_F(SpawnFamily, TheSpawnComponentSpawnsNothingForNoCountNoneOrAFullWindow) {
    struct Case {
        const char* name;
        int count;
        engine::Dictionary random;
        bool fillWindow;
    } cases[] = {{"count 0", 0, {{"Skeleton", 1}}, false},
                 {"only None", 5, {{"None", 1}}, false},
                 {"empty list", 5, {}, false},
                 {"full window", 5, {{"Skeleton", 1}}, true}};
    int column = 1;
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [owner, component] =
            WithAbility<SpawnEnemyComponent>(T::None, SpawnKeys(c.count, c.random, {{"RangeUp", 1}}), column, 3);
        ASSERT_NE(component, nullptr);
        if (c.fillWindow) Create("StoneBlock", column, 4);
        // Counted after the owner and any block have been placed, so a difference could come from
        // the spawn alone.
        const size_t before = controller->AllEnemies().size();
        bool done = false;
        component->SpawnEnemies([&] { done = true; });
        EXPECT_TRUE(done);
        EXPECT_EQ(controller->AllEnemies().size(), before);
        column += 2;
    }
}

// The unknown kind weighs 100 against 1. Had it stayed in the draw, four hits in a row on the
// skeleton would have a chance of about one in a hundred million, so four skeletons prove that it
// was dropped.
TEST_F(SpawnFamily, AnUnknownSpawnIdIsLoggedAndLeftOutOfTheDraw) {
    auto [owner, component] = WithAbility<SpawnEnemyComponent>(
        T::None, SpawnKeys(4, {{"NoSuchKind", 100}, {"Skeleton", 1}}, {{"RangeUp", 2}, {"RangeRight", 1}}), 2, 4);
    ASSERT_NE(component, nullptr);
    // Nothing has been spawned yet: the list is checked when the component is set up.
    EXPECT_TRUE(log.Contains("unknown enemy id NoSuchKind in its spawn list; skipped"));
    ASSERT_NE(component->GetFirstSpawnedEnemyInfo(), nullptr);
    EXPECT_EQ(component->GetFirstSpawnedEnemyInfo()->ID(), "Skeleton") << "the first kind that exists";
    component->SpawnEnemies({});
    // The window is two columns by three rows, and without the owner's cell it has five free ones,
    // enough for four attempts.
    EXPECT_EQ(component->SpawnedEnemies().size(), 4u) << "every attempt draws a kind that exists";
}

TEST_F(SpawnFamily, TheExpandedSearchTakesTheLowestFreeRowAboveTheWindowAndNeverMaxRow) {
    // Window: row 2 only, column 3; rows 3 and 4 of that column are full, row 5 is free.
    auto [owner, component] = WithAbility<SpawnEnemyComponent>(
        T::None, SpawnKeys(1, {{"Skeleton", 1}}, {{"UseExpandedSearch", true}, {"MaxRowOffset", -3}}), 3, 2);
    ASSERT_NE(component, nullptr);
    // The offset counts down from the number of rows, so -3 gives Rows - 3.
    ASSERT_EQ(component->settings.maxRow, stage->Rows - 3);
    Create("StoneBlock", 3, 3);
    Create("StoneBlock", 3, 4);
    component->SpawnEnemies({});
    // The window itself is just the owner's cell, so without the wider search there would be no
    // enemy here.
    ASSERT_EQ(component->SpawnedEnemies().size(), 1u);
    EXPECT_EQ(component->SpawnedEnemies()[0]->BoardPosition(), BoardPosition(StageScript::Of(controller), 3, 5));

    // With every row up to maxRow taken, nothing appears at or above it.
    for (int row = 5; row < component->settings.maxRow + 2; ++row)
        if (!stage->GetCell(3, row)->GetAnyGridObject(GridObject::BlockingLayers())) Create("StoneBlock", 3, row);
    // The blocks reach up to row Rows - 2 and the top row stays free, so an empty result shows
    // that the search stops at its limit and not for want of a cell. It also shows that the list
    // describes the latest call, as the first skeleton is no longer in it.
    component->SpawnEnemies({});
    EXPECT_TRUE(component->SpawnedEnemies().empty());
}

TEST_F(SpawnFamily, ADeadSpawnerSpawnsOnlyWithSpawnWhenDeadAndItsEnemiesGetACopyOfTheParameters) {
    const engine::Dictionary given{{"Duration", 3}};
    for (bool whenDead : {false, true}) {
        SCOPED_TRACE(whenDead);
        engine::Dictionary keys = SpawnKeys(1, {{"BonePile", 1}}, {{"RangeUp", 1}, {"SpawnWhenDead", whenDead}});
        // The parameters for the spawned enemies sit inside the SpawnedEnemies entry, next to the
        // weights.
        keys["SpawnedEnemies"].AsDictionary().Set("Parameters", given);
        auto [owner, component] = WithAbility<SpawnEnemyComponent>(T::None, keys, whenDead ? 5 : 1, 3);
        ASSERT_NE(component, nullptr);
        // Sets the flag alone without running a death, so the owner keeps its cell and just the
        // check for a dead spawner is tested.
        owner->IsDead = true;
        component->SpawnEnemies({});
        EXPECT_EQ(component->SpawnedEnemies().size(), whenDead ? 1u : 0u);
        // The bone pile writes its own keys into its parameters: never into the spawner's.
        EXPECT_EQ(component->settings.kinds.EnemyParameters(), given);
    }
}

TEST_F(SpawnFamily, TheHeroSpawnerUsesTheHighestRowsFirstAndNeverRowZeroOrTheTop) {
    HeroScript* hero = controller->AllHeroes().front();
    auto* component = hero->gameObject().AddComponent<SpawnHeroAbilityComponent>();
    component->Init(hero, SpawnKeys(3, {{"Skeleton", 1}}, {{"MinRowOffset", -5}, {"MaxRowOffset", 4}}));
    // The offsets reach far past the board on purpose, and the limits are cut to 1 and Rows - 1.
    // The upper one is exclusive, which keeps the top row out.
    EXPECT_EQ(component->minRow, 1);
    EXPECT_EQ(component->maxRow, stage->Rows - 1);
    // Free cells in rows 5 and 7 only (besides row 0 and the top row, which it never uses).
    for (int row = 1; row < stage->Rows - 1; ++row)
        Fill(row, row + 1, row == 5 ? std::set<std::pair<int, int>>{{0, 5}, {1, 5}}
                           : row == 7 ? std::set<std::pair<int, int>>{{2, 7}, {3, 7}}
                                      : std::set<std::pair<int, int>>{});
    component->SpawnEnemies({});
    const std::vector<EnemyScript*> spawned = component->SpawnedEnemies();
    // Four cells are free for three attempts: the two in row 7 are used up first and the third
    // enemy goes to row 5.
    ASSERT_EQ(spawned.size(), 3u);
    int inRowSeven = 0;
    for (EnemyScript* enemy : spawned) {
        EXPECT_NE(enemy->BoardPosition().Row(), 0);
        EXPECT_NE(enemy->BoardPosition().Row(), stage->Rows - 1);
        inRowSeven += enemy->BoardPosition().Row() == 7;
    }
    EXPECT_EQ(inRowSeven, 2) << "both row-7 cells before a row-5 one";
}

// A count of zero must still call back and must leave no wait behind, otherwise the hero's turn
// could not end.
TEST_F(SpawnFamily, TheHeroSpawnerLogsSpawnCountZeroWhenItCreatesNothing) {
    HeroScript* hero = controller->AllHeroes().front();
    auto* component = hero->gameObject().AddComponent<SpawnHeroAbilityComponent>();
    component->Init(hero, SpawnKeys(0, {{"Skeleton", 1}}));
    bool done = false;
    component->SpawnEnemies([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.Contains("Spawn count is 0"));
    EXPECT_EQ(controller->PendingWaitCount(), 0u);
}

// ---- necromancers -----------------------------------------------------------------------------

TEST_F(SpawnFamily, TheSummoningBandLiesBelowTheNecromancer) {
    // The band starts at row 2 and is three rows high, which gives rows 2 to 4 for a necromancer
    // far enough above it.
    auto [owner, summon] = WithAbility<NecromancerSummonAbility>(
        T::OnAction, {{"SpawnRow", 2}, {"SpawnRange", 3}, {"SpawnCount", 3}, {"SummonedEnemyId", "Skeleton"}}, 3, 7);
    ASSERT_NE(summon, nullptr);
    // The top is exclusive and fits the owner's row held between SpawnRow + 1 and SpawnRow +
    // SpawnRange. From row 7 it is 2 + 3 = 5; from row 3 it is 3, which leaves row 2 alone; from
    // rows 2 and 1 it stays at 3, so the band is not empty.
    const struct {
        int ownerRow, top;
    } cases[] = {{7, 5}, {3, 3}, {2, 3}, {1, 3}};
    for (const auto& c : cases) EXPECT_EQ(summon->BandTop(c.ownerRow), c.top) << "row " << c.ownerRow;

    // Five free cells in the band rows 2..4: exactly three summoned, all in the band.
    Fill(2, 5, {{0, 2}, {1, 3}, {2, 4}, {5, 2}, {6, 4}});
    owner->UseAbility(T::OnAction);
    RunUntil([&] { return OfKind("Skeleton").size() == 3; }, 2);
    const std::vector<EnemyScript*> skeletons = OfKind("Skeleton");
    // Five cells are free for a count of three, so the number is limited by the count and not by
    // the space.
    ASSERT_EQ(skeletons.size(), 3u);
    for (EnemyScript* skeleton : skeletons) {
        EXPECT_GE(skeleton->BoardPosition().Row(), 2);
        EXPECT_LE(skeleton->BoardPosition().Row(), 4);
    }
}

TEST_F(SpawnFamily, ANecromancerWithAnUnknownSummonNeverStartsASummon) {
    auto [owner, summon] = WithAbility<NecromancerSummonAbility>(
        T::OnAction, {{"SpawnRow", 1}, {"SpawnRange", 3}, {"SpawnCount", 2}, {"SummonedEnemyId", "NoSuchKind"}}, 3, 6);
    ASSERT_NE(summon, nullptr);
    EXPECT_TRUE(log.Contains("Enemy Info is null: NoSuchKind"));
    // Refusing to start is what protects the turn here: an incantation with nothing to summon
    // would have no result to wait for.
    EXPECT_FALSE(summon->CanActivate());
}

TEST_F(SpawnFamily, ARoyalNecromancersLostSummonsCostItHealthAndGiveCapacityBack) {
    auto* royal = dynamic_cast<RoyalNecromancerEnemyScript*>(Create("RoyalNecromancer", 3, 8));
    ASSERT_NE(royal, nullptr);
    NecromancerSummonAbility* summon = royal->necromancerSummonAbility;
    ASSERT_NE(summon, nullptr);
    const int max = summon->MaxSpawnCount;
    ASSERT_GT(max, 1);
    // Makes the summon ready without passing turns, so nothing else on the board changes before
    // it.
    summon->SetCooldownTimer(0);
    royal->UseAbility(T::OnAction);
    RunUntil([&] { return !OfKind("SkeletonKnight").empty(); }, 2);
    std::vector<EnemyScript*> knights = OfKind("SkeletonKnight");
    // One use spends the whole capacity, so the knights' number equals the maximum and the next
    // use is refused until one is lost.
    ASSERT_EQ(int(knights.size()), max);
    EXPECT_EQ(summon->CurrentSpawnCapacity(), 0);
    EXPECT_FALSE(summon->CanActivate()) << "no capacity left";

    // One killed by a hero: capacity back and MaxHP / max of health lost.
    const float hp = royal->CurrentHP();
    knights[0]->Kill(std::make_shared<EnemySource>(knights[1]));
    RunUntil([&] { return summon->CurrentSpawnCapacity() == 1; }, 3);
    EXPECT_EQ(summon->CurrentSpawnCapacity(), 1);
    // Each knight lost this way costs an equal share of the maximum health; with four knights it
    // would be a quarter of it.
    EXPECT_NEAR(royal->CurrentHP(), hp - royal->MaxHP() / float(max), 0.01f);

    // One that goes by its own hand: nothing.
    knights[1]->IsSelfKilled = true;
    // The flag has to be set before the knight leaves, because its going is what the necromancer
    // reacts to.
    Remove(knights[1]);
    EXPECT_EQ(summon->CurrentSpawnCapacity(), 1);
    EXPECT_NEAR(royal->CurrentHP(), hp - royal->MaxHP() / float(max), 0.01f);

    // Its death takes the rest along.
    Remove(royal);
    engine_.Step();
    // OfKind leaves out the dead, so a knight still listed here is alive and fails the check,
    // while an empty list passes.
    for (EnemyScript* knight : OfKind("SkeletonKnight")) EXPECT_TRUE(knight->IsDead);
}

TEST_F(SpawnFamily, ANecromancerWithNoFreeCellEndsItsIncantationAtOnceFromItsRestingLoop) {
    auto* royal = dynamic_cast<RoyalNecromancerEnemyScript*>(Create("RoyalNecromancer", 3, 8));
    ASSERT_NE(royal, nullptr);
    // Fills the board apart from the necromancer's own cell, so that the summon can start but
    // finds no place.
    Fill(0, stage->Rows, {{3, 8}});
    Advance(1);  // its entrance is over: it rests in a looping pose
    // The test depends on a pose that is already looping: a wait for the end of that loop would
    // not finish, so the incantation has to find its end in another way.
    ASSERT_TRUE(royal->GetSprite() && royal->GetSprite()->CurrentAnimationName().has_value());
    royal->necromancerSummonAbility->SetCooldownTimer(0);
    bool done = false;
    royal->UseAbility(T::OnAction, [&] { done = true; });
    // The end of the incantation takes well under the battle's longest wait for an ability.
    RunUntil([&] { return done; }, 2);
    EXPECT_TRUE(done);
    // This is the message of the battle's time limit for abilities. Without this check, an ability
    // cut off by the limit could look like one that ended by itself.
    EXPECT_FALSE(log.Contains("did not complete"));
    EXPECT_TRUE(OfKind("SkeletonKnight").empty());
    // A summon that places nobody must not use up capacity, or the necromancer could end up
    // blocked with no knight on the board.
    EXPECT_EQ(royal->necromancerSummonAbility->CurrentSpawnCapacity(), royal->necromancerSummonAbility->MaxSpawnCount);
}

TEST_F(SpawnFamily, ARoyalNecromancerLinksEachSummonedKnightWithALineThatFollowsBothViews) {
    auto* royal = dynamic_cast<RoyalNecromancerEnemyScript*>(Create("RoyalNecromancer", 3, 8));
    EnemyScript* knight = Create("SkeletonKnight", 1, 4);
    EnemyScript* skeleton = Create("Skeleton", 5, 4);
    ASSERT_NE(royal, nullptr);
    ASSERT_NE(knight, nullptr);
    ASSERT_NE(skeleton, nullptr);
    // Calls the handler directly, which skips the incantation. Both enemies are bound to the
    // necromancer, but just the knight is given a line.
    royal->EnemiesSpawnedHandler({knight, skeleton});
    EXPECT_TRUE(royal->IsBoundTo(skeleton));
    EXPECT_TRUE(skeleton->gameObject().GetComponentInChildren<RoyalNecromancerVisuals>() == nullptr) << "no line to a plain skeleton";
    auto* link = knight->gameObject().GetComponentInChildren<RoyalNecromancerVisuals>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->sourceEnemy.Get(), royal);
    EXPECT_EQ(link->destinationEnemy.Get(), knight);
    engine::LineRenderer* line = link->linkLineRenderer.Get();
    ASSERT_NE(line, nullptr);

    // Each frame the line runs from the knight's view centre to the royal's, and the sparks lie
    // along it, as many as its length asks for.
    auto expectAlong = [&] {
        // Here `from` is the necromancer and `to` the knight, while the line stores the knight's
        // end as its first point.
        const engine::Vec3 from = royal->EnemyViewCenter(), to = knight->EnemyViewCenter();
        // A fatal assertion in a lambda leaves the lambda alone, but that is enough to protect the
        // point accesses below.
        ASSERT_EQ(line->points.size(), 2u);
        EXPECT_NEAR(line->points[0].x, to.x, 1e-3f);
        EXPECT_NEAR(line->points[0].y, to.y, 1e-3f);
        EXPECT_NEAR(line->points[1].x, from.x, 1e-3f);
        EXPECT_NEAR(line->points[1].y, from.y, 1e-3f);
        EXPECT_FLOAT_EQ(line->transform().Position().z, -5.0f);
        const float length = std::hypot(from.x - to.x, from.y - to.y);
        engine::ParticleSystem* sparks = link->linkLinePS.Get();
        ASSERT_NE(sparks, nullptr);
        // The rate grows with the distance, 15 for each unit of length, so a line of length 2 asks
        // for 30 and the sparks look equally dense at any distance.
        EXPECT_NEAR(sparks->emissionRate, length * 15, 1e-2f);
        // The sparks point from the knight to the necromancer; atan2 gives radians and the
        // transform holds degrees. Their centre lies halfway between the two views.
        EXPECT_NEAR(sparks->transform().Rotation(), std::atan2(from.y - to.y, from.x - to.x) * 180 / std::numbers::pi_v<float>, 0.05f);
        EXPECT_NEAR(sparks->transform().Position().x, (from.x + to.x) / 2, 1e-3f);
    };
    // The line is laid out by the frame update, so one step is needed before the ends can be
    // compared, here and after the move.
    engine_.Step();
    expectAlong();
    // Moves just the view and leaves the board cell as it was, which shows that the line follows
    // what is drawn and not the cell.
    knight->transform().SetPosition(knight->transform().Position() + engine::Vec3{1.5f, -2, 0});
    engine_.Step();
    expectAlong();

    // A knight linked again keeps one line.
    royal->EnemiesSpawnedHandler({knight});
    engine_.Step();
    EXPECT_EQ(knight->gameObject().GetComponentsInChildren<RoyalNecromancerVisuals>().size(), 1u);
}

TEST_F(SpawnFamily, ARoyalNecromancerFollowsASummonThatRisesAsAnotherKind) {
    auto* royal = dynamic_cast<RoyalNecromancerEnemyScript*>(Create("RoyalNecromancer", 3, 8));
    auto* pile = dynamic_cast<BonePileEnemyScript*>(Create("BonePile", 1, 4));
    ASSERT_NE(royal, nullptr);
    ASSERT_NE(pile, nullptr);
    // Binds the pile as if it had been summoned, which takes one place of the capacity.
    royal->EnemiesSpawnedHandler({pile});
    ASSERT_TRUE(royal->IsBoundTo(pile));
    // The pile rises through its normal action, so the binding has to pass to the new enemy
    // through the same path as in play.
    pile->GetTransformOnDeathAbility()->SetCooldownTimer(0);
    pile->UseAbility(T::OnAction);
    RunUntil([&] { return !OfKind("Skeleton").empty(); }, 2);
    engine_.Step();
    ASSERT_EQ(OfKind("Skeleton").size(), 1u);
    EnemyScript* risen = OfKind("Skeleton")[0];
    EXPECT_TRUE(royal->IsBoundTo(risen));
    const NecromancerSummonAbility* summon = royal->necromancerSummonAbility;
    // The risen skeleton takes over the pile's place. The maximum would mean that the pile had
    // given its place back, and a value two below the maximum that the skeleton had been counted
    // as a second summon.
    EXPECT_EQ(summon->CurrentSpawnCapacity(), summon->MaxSpawnCount - 1)
        << "the pile went by its own hand: no capacity back";
    Remove(royal);
    engine_.Step();
    EXPECT_TRUE(risen->IsDead) << "the risen summon goes with it";
}

// ---- activations that have nothing to do ------------------------------------------------------

TEST_F(SpawnFamily, AnActionWithNothingToDoNeverStartsAndLeavesItsCooldownAlone) {
    // Three abilities that have a target to look for and find none: no enemy is wounded, the
    // splitter stands in row 6, and there is no pawn to change.
    auto [healer, heal] = WithAbility<StrongHealerHealAbility>(T::OnAction, {{"TargetCount", 2}, {"Range", -1}}, 1, 6);
    auto [splitter, split] = WithAbility<SplitterActionAbility>(T::OnAction, {{"Range", -1}}, 3, 6);
    auto [transformer, transform] = WithAbility<TransformEnemyAbility>(T::OnPostAction, {}, 5, 6);
    ASSERT_TRUE(heal && split && transform);
    // Gives the transformer a valid result kind, so that the missing pawn is what keeps it idle.
    transform->possibleTransformations = {Kind("Skeleton")};
    const struct {
        const char* name;
        EnemyScript* owner;
        EnemyAbility* ability;
        T trigger;
    } cases[] = {{"healer, nobody wounded", healer, heal, T::OnAction},
                 {"splitter above row 0", splitter, split, T::OnAction},
                 {"transformer, no pawn", transformer, transform, T::OnPostAction}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int activations = 0;
        auto heard = c.ability->OnAbilityActivated.Subscribe([&](EnemyAbility*) { ++activations; });
        bool done = false;
        c.owner->UseAbility(c.trigger, [&] { done = true; });
        // Checked without advancing time: the battle waits for this callback, so an idle ability
        // has to answer within the call.
        EXPECT_TRUE(done) << "the caller hears at once";
        EXPECT_EQ(activations, 0);
        // An activation would mark the cooldown for a restart; an idle ability has to stay ready
        // for the next turn.
        EXPECT_FALSE(c.ability->IsCooldownSkipMarked()) << "no cooldown restarted";
    }
    // Goes past the battle's longest wait, so an ability that was left open would by now have
    // logged its timeout.
    Advance(CoreGameController::MAX_WAIT_TIME + 1);
    EXPECT_FALSE(log.Contains("did not complete"));
}

// ---- crate ------------------------------------------------------------------------------------

TEST_F(SpawnFamily, ACrateWithoutDeathActionLogsAndReleasesNothing) {
    auto* crate = dynamic_cast<CrateEnemyScript*>(Create("CrateHeal", 3, 5));
    ASSERT_NE(crate, nullptr);
    auto* death = crate->gameObject().GetComponent<CrateDeathAbility>();
    ASSERT_NE(death, nullptr);
    // Sets the ability up a second time without parameters, so the action it had from the design
    // no longer counts.
    death->Init(crate, nullptr);
    EXPECT_TRUE(death->GetAbilityDisplayInfos().empty());
    EXPECT_TRUE(log.Contains("No death action provided for CrateDeathAbility."));
}

TEST_F(SpawnFamily, AHealCrateBrokenByABallHealsEveryHeroButOneThatSmashedIntoRowZeroGivesNothing) {
    std::vector<HeroScript*> heroes = controller->AllHeroes();
    // Half health leaves room for the heal; at full health a gain could not be seen.
    for (HeroScript* hero : heroes) hero->SetCurrentHP(hero->MaxHP() / 2);
    auto* crate = dynamic_cast<CrateEnemyScript*>(Create("CrateHeal", 3, 5));
    ASSERT_NE(crate, nullptr);
    const float percentage = crate->gameObject().GetComponent<CrateDeathAbility>()->percentage;
    ASSERT_GT(percentage, 0);
    std::vector<float> before;
    for (HeroScript* hero : heroes) before.push_back(hero->CurrentHP());
    crate->Kill(std::make_shared<EnemySource>(crate));
    // Waits for the first hero alone and then checks them all, so the heals have to arrive in the
    // same step. With 100 maximum health and a share of 0.2, a hero would go from 50 to 70.
    RunUntil([&] { return heroes[0]->CurrentHP() > before[0]; }, 3);
    for (size_t i = 0; i < heroes.size(); ++i)
        EXPECT_NEAR(heroes[i]->CurrentHP(), before[i] + heroes[i]->MaxHP() * percentage, 0.5f);

    for (HeroScript* hero : heroes) hero->SetCurrentHP(hero->MaxHP() / 2);
    auto* smashing = dynamic_cast<CrateEnemyScript*>(Create("CrateHeal", 3, 0));
    ASSERT_NE(smashing, nullptr);
    // The smash switches the reward off before the crate dies, so its death ability refuses to
    // activate and the heroes gain nothing from it.
    smashing->crateAttackAbility->ActivateRowZero({});
    EXPECT_FALSE(smashing->ActivateOnDeath);
    EXPECT_FALSE(smashing->gameObject().GetComponent<CrateDeathAbility>()->CanActivate());
}

// ---- egg, bone pile, transformer --------------------------------------------------------------

TEST_F(SpawnFamily, AnEggCracksThenHatchesItsKindUnlessItsCellIsTaken) {
    // The design's egg acts from row 0 only ("Range" 0); this one from any row.
    const engine::Dictionary anyRow{
        {"AbilitiesOverride", engine::Dictionary{{"EggHatchAbility", engine::Dictionary{{"Range", -1}}}}}};
    auto* egg = dynamic_cast<EggEnemyScript*>(Create("Egg", 2, 5, 1, &anyRow));
    ASSERT_NE(egg, nullptr);
    // The first action cracks the egg and the second one hatches it, so this test uses the ability
    // twice.
    egg->eggHatchAbility->SetCooldownTimer(0);
    egg->UseAbility(T::OnAction);
    RunUntil([&] { return egg->isHatching; }, 3);
    EXPECT_TRUE(egg->isHatching);
    // The timer is not set to zero again, so this shows that cracking does not restart the
    // cooldown; the hatchling would otherwise come turns later.
    EXPECT_TRUE(egg->eggHatchAbility->CanActivate()) << "ready again at the next action";
    egg->UseAbility(T::OnAction);
    RunUntil([&] { return !OfKind("Hatchling").empty(); }, 3);
    ASSERT_EQ(OfKind("Hatchling").size(), 1u);
    EXPECT_EQ(OfKind("Hatchling")[0]->BoardPosition(), BoardPosition(StageScript::Of(controller), 2, 5));
    // The egg's object goes in the next engine step, after the hatchling has taken its cell.
    engine_.Step();
    EXPECT_TRUE(OfKind("Egg").empty());

    // An egg whose cell was taken by the time it hatches leaves nothing.
    Create("StoneBlock", 4, 5);
    // Calls the hatching step directly on a taken cell. It must return null and create nothing
    // rather than put two enemies on one cell.
    EXPECT_EQ(EggHatchAbility::HatchInto(*controller, BoardPosition(StageScript::Of(controller), 4, 5), Kind("Hatchling"), 1), nullptr);
    EXPECT_EQ(OfKind("Hatchling").size(), 1u);
}

TEST_F(SpawnFamily, ABonePileRisesAsItsKindOnlyWhileItMayTransform) {
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        auto* pile = dynamic_cast<BonePileEnemyScript*>(Create("BonePile", allowed ? 1 : 5, 5));
        ASSERT_NE(pile, nullptr);
        TransformOnDeathAbility* rise = pile->GetTransformOnDeathAbility();
        ASSERT_NE(rise, nullptr);
        // The one thing that differs between the two passes. When it is off, the pile must neither
        // announce that it is ready nor rise.
        rise->CanEnemyTransform = allowed;
        int ready = 0;
        auto heard = rise->OnTransformReady.Subscribe([&] { ++ready; });
        // Runs one pass more than the cooldown, so with a cooldown of 3 there are four and the
        // timer is certain to have run out.
        for (int turn = 0; turn < rise->Cooldown + 1; ++turn) pile->ProcessAbilityCooldowns();
        EXPECT_EQ(ready > 0, allowed);
        // The skeleton of the first pass is still standing in the second, so the checks compare
        // with this count and not with zero.
        const size_t skeletons = OfKind("Skeleton").size();
        pile->UseAbility(T::OnAction);
        // The pile rises once its animation has played.
        RunUntil([&] { return OfKind("Skeleton").size() > skeletons; }, 2);
        EXPECT_EQ(OfKind("Skeleton").size(), skeletons + (allowed ? 1 : 0));
    }
}

TEST_F(SpawnFamily, AnEggOrBonePileNamingNoKnownKindCompletesWithoutCreatingAnything) {
    const engine::Dictionary unknown{
        {"AbilitiesOverride",
         engine::Dictionary{{"EggHatchAbility", engine::Dictionary{{"SpawnEnemyId", "NoSuchKind"}, {"Range", -1}}},
                            {"TransformOnDeathAbility", engine::Dictionary{{"EnemyToTransformTo", "NoSuchKind"}}}}}};
    auto* egg = dynamic_cast<EggEnemyScript*>(Create("Egg", 1, 5, 1, &unknown));
    auto* pile = dynamic_cast<BonePileEnemyScript*>(Create("BonePile", 4, 5, 1, &unknown));
    ASSERT_TRUE(egg && pile);
    EXPECT_TRUE(log.Contains("Enemy Info is null: NoSuchKind"));
    const size_t before = controller->AllEnemies().size();
    // Skips the cracking, so that the next action goes straight to the hatching that has no kind
    // to create.
    egg->eggHatchAbility->hasCracked = true;
    egg->eggHatchAbility->SetCooldownTimer(0);
    pile->GetTransformOnDeathAbility()->SetCooldownTimer(0);
    int done = 0;
    egg->UseAbility(T::OnAction, [&] { ++done; });
    pile->UseAbility(T::OnAction, [&] { ++done; });
    // Both abilities must call back although they create nothing; the counter reaches two only if
    // neither leaves the turn waiting.
    RunUntil([&] { return done == 2; }, 3);
    engine_.Step();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(controller->AllEnemies().size(), before - 1) << "the egg is gone, nothing hatched; the pile stays";
    EXPECT_EQ(OfKind("BonePile").size(), 1u);
}

TEST_F(SpawnFamily, ATransformerNeverDisplacesANeighbourAndScalesThePawnsLevel) {
    auto [owner, transform] = WithAbility<TransformEnemyAbility>(T::OnPostAction, {{"EnemyLevelMult", 0.5f}}, 0, 8);
    ASSERT_NE(transform, nullptr);
    // Two result kinds: a 1 x 1 one fits in place of the pawn, a 2 x 2 one would cover the block.
    transform->possibleTransformations = {Kind("Skeleton")};
    EnemyScript* pawn = Create("PawnWoodSquare", 3, 4, 5);
    ASSERT_NE(pawn, nullptr);
    // Half of level 5 is 2.5 and becomes 3; half of level 1 is 0.5 and becomes 1, so the pawn does
    // not drop to level 0.
    EXPECT_EQ(transform->NewLevel(5), 3);
    EXPECT_EQ(transform->NewLevel(1), 1);
    EnemyScript* neighbour = Create("StoneBlock", 4, 4);
    const engine::Dictionary wideRecord{{"BaseType", "Skeleton"}, {"Width", 2}, {"Height", 1}};
    // Built from a record without adding it to the model. At the pawn's cell (3, 4) a kind two
    // columns wide also covers (4, 4), where the block stands.
    transform->possibleTransformations = {EnemyBaseInfo::FromDocument("WideSkeleton", wideRecord)};
    EXPECT_FALSE(transform->CanActivate()) << "the wide kind would cover the neighbour";

    transform->possibleTransformations = {Kind("Skeleton")};
    // With a result of one cell the same pawn can be used again, so the refusal above came from
    // the size and not from the pawn or the cooldown.
    ASSERT_TRUE(transform->CanActivate());
    owner->UseAbility(T::OnPostAction);
    RunUntil([&] { return !OfKind("Skeleton").empty(); }, 3);
    ASSERT_EQ(OfKind("Skeleton").size(), 1u);
    EXPECT_EQ(OfKind("Skeleton")[0]->Level(), 3);
    EXPECT_FALSE(neighbour->IsDead || neighbour->IsDestroyRequested());
}

// ---- mana flower ------------------------------------------------------------------------------

TEST_F(SpawnFamily, AManaFlowerCountsDownAfterItsDelayAndWithersBackIntoItsEnemy) {
    const engine::Dictionary given{{"Cooldown", 1}, {"Duration", 2}, {"EnemyID", "Skeleton"}, {"EnemyHP", 3}};
    auto* flower = dynamic_cast<ManaFlowerEnemyScript*>(Create("ManaFlower", 4, 6, 1, &given));
    ASSERT_NE(flower, nullptr);
    ManaFlowerDeathAbility* death = flower->manaFlowerDeathAbility;
    ASSERT_NE(death, nullptr);
    // The first turn start uses up the delay of 1 and still shows the full duration of 2; the
    // second one shows 1, and the third brings the enemy back.
    const int expected[] = {2, 1};
    for (int shown : expected) {
        // Raises the event of the enemies' turn directly, which moves the countdown without
        // playing a turn.
        controller->Events().OnTurnStartEnemy.Invoke();
        EXPECT_EQ(death->timeRemaining, shown);
        EXPECT_TRUE(OfKind("Skeleton").empty());
    }
    controller->Events().OnTurnStartEnemy.Invoke();
    engine_.Step();
    ASSERT_EQ(OfKind("Skeleton").size(), 1u);
    // The health comes from the flower's parameters and replaces the one that a new skeleton would
    // have.
    EXPECT_FLOAT_EQ(OfKind("Skeleton")[0]->CurrentHP(), 3);
    EXPECT_TRUE(OfKind("ManaFlower").empty());
}

// ---- support actions --------------------------------------------------------------------------

TEST_F(SpawnFamily, TheStrongHealerHealsTheMostWoundedAndStaysIdleOnAHealthyBoard) {
    auto [healer, heal] = WithAbility<StrongHealerHealAbility>(
        T::OnAction, {{"TargetCount", 2}, {"HealMult", 0.1f}, {"Range", -1}}, 3, 8);
    ASSERT_NE(heal, nullptr);
    EXPECT_FALSE(heal->CanActivate()) << "nothing to treat: it does not fire";

    EnemyScript* a = Create("Skeleton", 0, 5);
    EnemyScript* b = Create("Skeleton", 1, 5);
    EnemyScript* c = Create("Skeleton", 2, 5);
    // Equal maximum health makes the order of need plain, whether it is measured in points or as a
    // share.
    for (EnemyScript* enemy : {a, b, c}) enemy->Data().MaxHP = enemy->Data().CurrentHP = 100;
    // The losses are 10, 40 and 25. With two targets the healer picks the second and third enemies
    // and leaves the first as it is.
    a->SetCurrentHP(90);
    b->SetCurrentHP(60);
    c->SetCurrentHP(75);
    ASSERT_TRUE(heal->CanActivate());
    // Read before the heal, so the expected values use the healer's own amount; they are capped at
    // 100 because a heal does not pass the maximum.
    const float amount = heal->GetHealAmount();
    heal->Heal();
    EXPECT_FLOAT_EQ(a->CurrentHP(), 90);
    EXPECT_FLOAT_EQ(b->CurrentHP(), std::min(100.0f, 60 + amount));
    EXPECT_FLOAT_EQ(c->CurrentHP(), std::min(100.0f, 75 + amount));
}

TEST_F(SpawnFamily, TheAbsorberTakesAHeroDownAndDiesByItsOwnHand) {
    // Placed in row 0, next to the heroes, where its action can be used.
    auto* absorber = Create("Absorber", 3, 0);
    ASSERT_NE(absorber, nullptr);
    auto* action = absorber->gameObject().GetComponent<AbsorberActionAbility>();
    ASSERT_NE(action, nullptr);
    action->SetCooldownTimer(0);
    ASSERT_TRUE(action->CanActivate());
    const std::vector<HeroScript*> heroes = controller->AllHeroes();
    absorber->UseAbility(T::OnAction);
    // Its death comes last, so the hero it took down can be counted straight after this wait.
    RunUntil([&] { return absorber->IsDead; }, 2);
    EXPECT_TRUE(absorber->IsDead);
    EXPECT_TRUE(absorber->IsSelfKilled) << "no hero is credited with it";
    // Exactly one: neither a failed grab nor one that takes several heroes would pass.
    EXPECT_EQ(std::count_if(heroes.begin(), heroes.end(), [](HeroScript* hero) { return hero->IsDead(); }), 1);
}

// ---- lay egg and the casters ------------------------------------------------------------------

TEST_F(SpawnFamily, TheSpawnerLeavesAnEggInItsCellAndFliesNearTheTop) {
    // The second pass names an unknown kind: the spawner must still fly up and finish its action,
    // just without leaving an egg.
    for (const char* egg : {"Egg", "NoSuchKind"}) {
        SCOPED_TRACE(egg);
        auto [spawner, lay] = WithAbility<LayEggAbility>(T::OnAction, {{"SpawnEnemyId", egg}, {"Range", -1}}, 3, 3);
        ASSERT_NE(lay, nullptr);
        bool done = false;
        spawner->UseAbility(T::OnAction, [&] { done = true; });
        RunUntil([&] { return done; }, 3);
        EXPECT_TRUE(done);
        // On a board of 10 rows the checks below allow rows 7 and 8, so the spawner ends close to
        // the top but not in the top row.
        const int row = spawner->BoardPosition().Row();
        EXPECT_GE(row, stage->Rows - 3) << "the highest two-row window below the top";
        EXPECT_LT(row, stage->Rows - 1);
        EXPECT_EQ(OfKind("Egg").size(), std::string(egg) == "Egg" ? 1u : 0u);
        for (EnemyScript* laid : OfKind("Egg")) {
            EXPECT_EQ(laid->BoardPosition(), BoardPosition(StageScript::Of(controller), 3, 3));
            // The egg and the spawner are both cleared away so that the second pass can start from
            // the same cell.
            Remove(laid);
        }
        Remove(spawner);
    }
    EXPECT_TRUE(log.Contains("Enemy Info is null: NoSuchKind"));
}

TEST_F(SpawnFamily, TheCastersLeaveTheirStatusOnTheHeroesTheyHit) {
    for (HeroScript* hero : controller->AllHeroes()) {
        // Evasion, armour and blocking are random or lower the damage, so they are switched off,
        // and 1000 health keeps the heroes alive through both attacks.
        hero->data->Evasion = 0;
        hero->data->Armor = 0;
        hero->data->BlockRate = 0;
        hero->IsBlockingAttacks = false;
        hero->data->MaxHP = hero->data->CurrentHP = 1000;
    }
    auto [caster, bolts] =
        WithAbility<MagicCasterAttackAbility>(T::OnAction, {{"NumTargets", 2}, {"Range", -1}, {"Duration", 1}}, 3, 5);
    ASSERT_NE(bolts, nullptr);
    EXPECT_EQ(bolts->statusEffectType, EffectType::Silence);
    caster->UseAbility(T::OnAction);
    const std::vector<HeroScript*> heroes = controller->AllHeroes();
    auto allSilenced = [&] {
        return std::all_of(heroes.begin(), heroes.end(), [](HeroScript* h) { return h->IsSilenced(); });
    };
    // Two bolts have to silence both heroes, so the second must choose the one who is not yet
    // silenced; two bolts at one hero would leave this waiting until its limit.
    RunUntil(allSilenced, 4);
    for (HeroScript* hero : heroes) EXPECT_TRUE(hero->IsSilenced()) << "two bolts, two heroes without silence";

    auto [hatchling, fireball] =
        WithAbility<HatchlingAttackAbility>(T::OnAction, {{"Range", -1}, {"DotDamageMult", 0.5f}}, 5, 5);
    ASSERT_NE(fireball, nullptr);
    // The bolts' hits raised the heroes' evasion for this turn; the fireball's burn rolls it.
    for (HeroScript* hero : heroes) hero->HitCountThisTurn = 0;
    // Taken after the bolts have landed, so a lower sum can be put down to the fireball. The sum
    // is used because either hero may be the target.
    const float before = heroes[0]->CurrentHP() + heroes[1]->CurrentHP();
    hatchling->UseAbility(T::OnAction);
    RunUntil([&] { return heroes[0]->StatusEffects().IsBurnt() || heroes[1]->StatusEffects().IsBurnt(); }, 4);
    EXPECT_EQ(int(heroes[0]->StatusEffects().IsBurnt()) + int(heroes[1]->StatusEffects().IsBurnt()), 1);
    EXPECT_LT(heroes[0]->CurrentHP() + heroes[1]->CurrentHP(), before) << "the fireball's impact";
}

// ---- grounding taunt --------------------------------------------------------------------------

TEST_F(SpawnFamily, TheGroundingTauntFollowsRangedEnemiesInAndOutOfItsRectangle) {
    // The reach to each side fits half of the width less one, rounded down: 3 gives 1, 4 gives 3 /
    // 2 = 1, 5 gives 2, and 1 gives 0, the totem's own column.
    const struct {
        int area, reach;
    } reaches[] = {{3, 1}, {4, 1}, {5, 2}, {1, 0}};
    for (const auto& r : reaches) {
        SCOPED_TRACE(r.area);
        auto [owner, taunt] = WithAbility<GroundingTotemRangedTauntAbility>(T::None, {{"AreaX", r.area}}, 6, 9);
        ASSERT_NE(taunt, nullptr);
        EXPECT_EQ(taunt->rangeX, r.reach);
        // Takes the totem away before the next one is placed on the same cell.
        Remove(owner);
    }
    auto [owner, taunt] = WithAbility<GroundingTotemRangedTauntAbility>(T::None, {}, 3, 5);
    ASSERT_NE(taunt, nullptr);
    // The rectangle covers columns 2..4 and rows 4..6.
    EnemyScript* archer = Create("Hatchling", 5, 5);  // ranged, one column right of it
    EnemyScript* melee = Create("Skeleton", 2, 4);    // in range, not ranged
    ASSERT_NE(archer, nullptr);
    // The archer stands one column outside, and the skeleton inside but not ranged, so each fails
    // one of the two conditions.
    EXPECT_FALSE(taunt->IsTaunted(archer));
    EXPECT_FALSE(taunt->IsTaunted(melee));
    // The check follows with no time in between, so the taunt has to react to the change of
    // position itself and not at the next turn.
    archer->SetBoardPosition(BoardPosition(StageScript::Of(controller), 4, 5), true);
    EXPECT_TRUE(taunt->IsTaunted(archer)) << "walked in";
    archer->SetBoardPosition(BoardPosition(StageScript::Of(controller), 4, 7), true);
    EXPECT_FALSE(taunt->IsTaunted(archer)) << "walked out";
    // A two-column enemy whose right column falls inside counts.
    EnemyScript* wide = Create("MultiBallista", 0, 8);
    ASSERT_NE(wide, nullptr);
    ASSERT_EQ(wide->Width(), 2);
    // From column 0 the enemy covers columns 0 and 1, both outside; from column 1 it covers 1 and
    // 2, and column 2 belongs to the rectangle. A check of the left column alone would miss it.
    EXPECT_FALSE(taunt->IsBoardPositionInRange(BoardPosition(StageScript::Of(controller), 0, 5), *wide));
    EXPECT_TRUE(taunt->IsBoardPositionInRange(BoardPosition(StageScript::Of(controller), 1, 5), *wide));
    // Repeats the result with a real move, so the taunt has to use the enemy's full width there
    // too.
    wide->SetBoardPosition(BoardPosition(StageScript::Of(controller), 1, 5), true);
    EXPECT_TRUE(taunt->IsTaunted(wide));
}

}  // namespace
}  // namespace abilitytest
