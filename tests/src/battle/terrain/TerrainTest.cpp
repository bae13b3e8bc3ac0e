// Terrain on a real battle: the data set's kinds on their layers, ground terrain laying its
// effect on the enemies that stand on it (never stacking, taking away only its own), its
// duration and refresh, the end of a link's immunity, water with large enemies and bosses and
// the depth a move onto water ends at, intangible and submerged enemies out of reach, and wall
// pieces that stop blocking objects.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/effects/IntangibleEffects.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/skills/passive/TargetFilter.h"
#include "src/foundation/ZVConst.h"
#include "src/battle/terrain/FloorTerrainKinds.h"
#include "src/battle/terrain/WallTerrainScript.h"
#include "src/battle/terrain/WaterTerrainScript.h"
#include "src/model/TerrainModel.h"
#include "tests/src/battle/powerups/BoardObjectsFixture.h"

namespace {

using boardobjects::BoardObjectsTest;

/// The ability whose end of "ImmuneAll" ground terrain listens for.
class LinkAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "LinkInvincibleAbility";
};

class Terrain : public BoardObjectsTest {
protected:
    // Creates terrain by its data set id through the controller. An unknown id, or a layer of the
    // cell that is already taken, gives null.
    TerrainScript* Make(const std::string& id, int column, int row, const engine::Dictionary& data = {}) {
        return controller->CreateTerrain(id, BoardPosition(StageScript::Of(controller), column, row), data);
    }
    // Creates ground terrain by its class. Unlike Make, a second spawn of a kind on the same cell
    // returns the terrain that already lies there, with its duration raised if the new one is
    // longer.
    template <class T>
    T* Spawn(int column, int row, const engine::Dictionary& data = {}) {
        return GroundTerrainScript::TrySpawnGroundTerrain<T>(stage->GetCell(column, row), nullptr, data);
    }
    /// Moves `enemy` as the board advance does (the cells change at once).
    static void Step(EnemyScript* enemy, int column, int row) { enemy->SetBoardPosition(BoardPosition(StageScript::Of(*enemy), column, row), false); }
};

TEST_F(Terrain, EveryKindOfTheDataSetLiesOnItsLayer) {
    struct Case {
        const char* id;
        GridLayer layer;
    } cases[] = {{"AcidTerrain", GridLayer::GroundAcid}, {"ArcticTerrain", GridLayer::GroundArctic},
                 {"WaterTerrain", GridLayer::Ground},     {"WallLeft", GridLayer::Wall},
                 {"WallRight", GridLayer::Wall},          {"WallTop", GridLayer::Wall},
                 {"WallBottom", GridLayer::Wall},         {"WallSides", GridLayer::Wall}};
    // The table has to match the data set in size, so a kind added to the data fails here until it
    // gets a row with its layer.
    EXPECT_EQ(TerrainModel::instance()->AllTerrainBaseInfo().size(), std::size(cases));
    int column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TerrainScript* terrain = Make(c.id, column, 2);
        ASSERT_NE(terrain, nullptr);
        EXPECT_EQ(stage->GetCell(column, 2)->GetGridObject(c.layer), terrain);
        // The eight kinds wrap after seven columns: acid lies in column 0 and so does WallSides,
        // the eighth. They can share that cell because their layers differ, while the five wall
        // kinds share one layer and each need a cell of their own.
        column = (column + 1) % 7;
    }
    EXPECT_EQ(controller->AllTerrainList().size(), std::size(cases));
    // Acid, ice and water share one cell; a second of a layer is refused.
    EXPECT_NE(Make("WaterTerrain", 0, 4), nullptr);
    EXPECT_NE(Make("AcidTerrain", 0, 4), nullptr);
    EXPECT_NE(Make("ArcticTerrain", 0, 4), nullptr);
    // The acid laid two lines up holds this layer, so Make returns null here, where Spawn would
    // return the existing terrain.
    EXPECT_EQ(Make("AcidTerrain", 0, 4), nullptr);
    EXPECT_EQ(Make("Lava", 1, 4), nullptr);
    EXPECT_TRUE(log.Contains("Does not contain this terrain: Lava"));
}

TEST_F(Terrain, TheKindsDesignDataTunesItAndTheCellsDataComesOnTop) {
    auto* fromDesign = dynamic_cast<GroundTerrainScript*>(Make("AcidTerrain", 1, 3));
    auto* fromCell = dynamic_cast<GroundTerrainScript*>(Make("AcidTerrain", 2, 3, {{"Duration", 1}}));
    ASSERT_TRUE(fromDesign && fromCell);
    // The first acid was given no data and shows the value of its kind. The second names Duration
    // 1, which wins over the 3.
    EXPECT_EQ(fromDesign->Duration(), 3) << "the data set's acid lasts three enemy turns";
    EXPECT_EQ(fromCell->Duration(), 1);
    auto* walls = dynamic_cast<WallTerrainScript*>(Make("WallSides", 3, 3));
    ASSERT_NE(walls, nullptr);
    EXPECT_TRUE(walls->ShowsLeft() && walls->ShowsRight());
    EXPECT_FALSE(walls->ShowsTop() || walls->ShowsBottom());
}

TEST_F(Terrain, GroundTerrainAffectsItsEnemiesOnceAndTakesOnlyItsOwnEffectAway) {
    EnemyScript* enemy = Enemy("StoneBlock", 2, 5);
    ASSERT_NE(enemy, nullptr);
    // Acid lies on (2, 4), ice and acid together on (2, 3), and the enemy starts above them on (2,
    // 5). Duration 5 keeps the terrain from running out during the test.
    ASSERT_NE(Spawn<AcidTerrainScript>(2, 4, {{"Duration", 5}}), nullptr);
    ASSERT_NE(Spawn<ArcticTerrainScript>(2, 3, {{"Duration", 5}}), nullptr);
    ASSERT_NE(Spawn<AcidTerrainScript>(2, 3, {{"Duration", 5}}), nullptr);

    Step(enemy, 2, 4);
    // The effect is kept so that its identity can be compared after the next step. A count alone
    // could not tell the old acid from a new one.
    const std::vector<Effect*> first = enemy->AttachedEffects().GetAllEffects(EffectType::Acid);
    ASSERT_EQ(first.size(), 1u);
    // Onto a cell of ice and acid: the first acid's effect leaves with the enemy, this cell's
    // acid and ice lay one each.
    Step(enemy, 2, 3);
    const std::vector<Effect*> second = enemy->AttachedEffects().GetAllEffects(EffectType::Acid);
    ASSERT_EQ(second.size(), 1u);
    // The old effect may be gone by now, so its address is compared and not followed.
    EXPECT_NE(second.front(), first.front());
    EXPECT_EQ(EffectsOf(*enemy, EffectType::Chilled), 1);

    // An enemy already chilled by a skill keeps the skill's chill, before and after the ice.
    EnemyScript* chilled = Enemy("StoneBlock", 4, 5);
    // This chill is laid before the ice exists, so it belongs to no terrain.
    Effect* skillChill = Effect::CreateEffect("EnemyChilledEffect", {.target = chilled, .duration = 3});
    ASSERT_NE(skillChill, nullptr);
    ASSERT_NE(Spawn<ArcticTerrainScript>(4, 4, {{"Duration", 5}}), nullptr);
    Step(chilled, 4, 4);
    // Still one chill on the ice: the terrain found the enemy chilled already and added none of
    // its own.
    EXPECT_EQ(EffectsOf(*chilled, EffectType::Chilled), 1);
    // The cell (4, 3) has no terrain, so this step tests what the ice takes away when the enemy
    // leaves it.
    Step(chilled, 4, 3);
    const std::vector<Effect*> kept = chilled->AttachedEffects().GetAllEffects(EffectType::Chilled);
    ASSERT_EQ(kept.size(), 1u);
    // The same object must remain. The ice laid nothing, so it has nothing to remove.
    EXPECT_EQ(kept.front(), skillChill);
}

TEST_F(Terrain, ASecondSpawnOnlyLengthensTheTerrainAndItLeavesWhenItsTurnsRunOut) {
    EnemyScript* enemy = Enemy("StoneBlock", 3, 4);
    auto* acid = Spawn<AcidTerrainScript>(3, 4);
    ASSERT_TRUE(enemy && acid);
    EXPECT_EQ(acid->Duration(), 1) << "no Duration: one enemy turn";
    // Duration goes from 1 to 3 here, while the spawn with 2 below leaves it at 3: the longer of
    // the two is kept, they are not added up.
    EXPECT_EQ(Spawn<AcidTerrainScript>(3, 4, {{"Duration", 3}}), acid);
    EXPECT_EQ(acid->Duration(), 3);
    EXPECT_EQ(Spawn<AcidTerrainScript>(3, 4, {{"Duration", 2}}), acid);
    EXPECT_EQ(acid->Duration(), 3) << "a duration only grows";
    EXPECT_EQ(EffectsOf(*enemy, EffectType::Acid), 1) << "the enemy keeps its single acid";
    EXPECT_TRUE(GroundTerrainScript::ContainsGroundTerrain<AcidTerrainScript>(stage->GetCell(3, 4)));

    // The handle reads null once the object is destroyed, so it can be asked after the fade, when
    // the plain pointer must no longer be followed.
    const engine::Handle<AcidTerrainScript> handle(acid);
    // With Duration 3 the terrain is still on its layer after turns 1 and 2 and is off it after
    // turn 3. OnTurnEnd is called directly, so no other part of a turn runs.
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(turn);
        acid->OnTurnEnd();
        EXPECT_EQ(stage->GetCell(3, 4)->GetGridObject(GridLayer::GroundAcid) == acid, turn < 3);
    }
    EXPECT_EQ(EffectsOf(*enemy, EffectType::Acid), 0) << "its effects go as it leaves";
    // The cell, the effects and the controller's list are cleared at once. Only the object itself
    // lasts until its fade is over, which the wait below allows for.
    EXPECT_TRUE(controller->AllTerrainList().empty());
    Wait(1);
    EXPECT_EQ(handle.Get(), nullptr) << "the object goes after its fade";
}

TEST_F(Terrain, AnEnemyWhoseLinkImmunityEndsOnTheTerrainIsAffectedThen) {
    EnemyScript* enemy = Enemy("StoneBlock", 2, 3);
    ASSERT_NE(enemy, nullptr);
    auto* link = EnemyAbility::AddTo<LinkAbility>(enemy->gameObject());
    // The same source object is used for adding and removing the tags, so the terrain can see that
    // the link is what ends the immunity.
    const CoreGameController::SourcePtr linkSource = std::make_shared<EnemyAbilitySource>(link);
    // The immunity has to be there before the acid is laid, because the enemy already stands on
    // that cell and would be affected at the spawn.
    enemy->AddTag("ImmuneAll", linkSource);
    ASSERT_NE(Spawn<AcidTerrainScript>(2, 3, {{"Duration", 3}}), nullptr);
    EXPECT_EQ(EffectsOf(*enemy, EffectType::Acid), 0) << "immune while linked";
    // A different tag from the same link comes and goes, which separates the check of the tag from
    // the check of the source.
    enemy->AddTag("Elite", linkSource);
    enemy->RemoveTag("Elite", linkSource);
    EXPECT_EQ(EffectsOf(*enemy, EffectType::Acid), 0) << "only the end of ImmuneAll counts";
    // Now the tag is the right one but the source is the game itself, so the terrain must not
    // react.
    enemy->RemoveTag("ImmuneAll", controller->GetCoreGameSource());
    EXPECT_EQ(EffectsOf(*enemy, EffectType::Acid), 0) << "only a link ending it counts";
    // The tag is added once more, so that the removal that follows is the link ending an immunity
    // it gave.
    enemy->AddTag("ImmuneAll", linkSource);
    enemy->RemoveTag("ImmuneAll", linkSource);
    EXPECT_EQ(EffectsOf(*enemy, EffectType::Acid), 1) << "affected without moving";
}

TEST_F(Terrain, ALargeEnemyIsSubmergedOnlyOnWaterThatCoversItAndLeavesWithOneTile) {
    // Four tiles on columns 2 to 3 and rows 3 to 4, exactly the cells that a 2 x 2 enemy placed at
    // (2, 3) covers.
    for (int column : {2, 3})
        for (int row : {3, 4}) ASSERT_NE(Spawn<WaterTerrainScript>(column, row, {{"Duration", 5}}), nullptr);
    EnemyScript* large = Enemy("PawnRockLarge", 2, 3);  // 2 x 2
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(EffectsOf(*large, EffectType::Submerge), 1);
    // The enemy shrinks over time, so its scale is read after a wait, while the effect is there at
    // once.
    Wait(1);
    EXPECT_NEAR(large->transform().LocalScale().x, WaterTerrainScript::SUBMERGED_ENEMY_SCALE, 1e-3);

    // One tile goes: the enemy leaves the whole area and grows back.
    auto* tile = GroundTerrainScript::GetGroundTerrain(stage->GetCell(3, 4), GridLayer::Ground);
    ASSERT_NE(tile, nullptr);
    const engine::Handle<GroundTerrainScript> tileHandle(tile);
    // The tile at (3, 4) is the corner opposite the enemy's own position. Its loss must end the
    // effect too, so the check has to cover all four cells.
    tile->KillOrDestroy(controller->GetCoreGameSource(), false);
    Wait(2);  // its fade, then the enemy growing back
    EXPECT_EQ(tileHandle.Get(), nullptr);
    EXPECT_EQ(EffectsOf(*large, EffectType::Submerge), 0);
    EXPECT_NEAR(large->transform().LocalScale().x, 1, 1e-3);

    // Partly on water is not on water.
    EnemyScript* half = Enemy("PawnRockLarge", 4, 3);
    // This enemy covers columns 4 to 5 and rows 3 to 4, and a single one of those four cells gets
    // water.
    ASSERT_NE(Spawn<WaterTerrainScript>(4, 3, {{"Duration", 5}}), nullptr);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(EffectsOf(*half, EffectType::Submerge), 0);
}

TEST_F(Terrain, ABossOnWaterIsNeverSubmerged) {
    for (int column : {2, 3})
        for (int row : {3, 4}) ASSERT_NE(Spawn<WaterTerrainScript>(column, row, {{"Duration", 5}}), nullptr);
    EnemyScript* boss = Enemy("PusherBoss", 2, 3);
    ASSERT_NE(boss, nullptr);
    // Longer than the second that the large enemy's shrinking is given above, so a boss that began
    // to shrink would show it here.
    Wait(1.5);
    EXPECT_EQ(EffectsOf(*boss, EffectType::Submerge), 0);
    EXPECT_NEAR(boss->transform().LocalScale().x, 1, 1e-3);
    // The water does register the boss as standing on it. Its exemption concerns the effect, not
    // the terrain's record of who is there.
    EXPECT_TRUE(dynamic_cast<TerrainScript*>(stage->GetCell(2, 3)->GetGridObject(GridLayer::Ground))->IsOn(boss))
        << "tracked all the same";
}

TEST_F(Terrain, AMoveOntoWaterEndsBehindItOnlyForASubmersibleEnemyComingFromWater) {
    // Two tiles lie one above the other in column 3 and a single one in column 5, so the two
    // enemies differ in whether the cell above theirs has water.
    auto* lower = Spawn<WaterTerrainScript>(3, 3, {{"Duration", 5}});
    ASSERT_NE(Spawn<WaterTerrainScript>(3, 4, {{"Duration", 5}}), nullptr);
    auto* alone = Spawn<WaterTerrainScript>(5, 3, {{"Duration", 5}});
    ASSERT_TRUE(lower && alone);
    EnemyScript* enemy = Enemy("StoneBlock", 3, 3);
    EnemyScript* lonely = Enemy("StoneBlock", 5, 3);
    PowerUpScript* powerUp = PowerUp("PowerUpExtraBall", 1, 1);
    ASSERT_TRUE(enemy && lonely && powerUp);
    // Depths are compared with the cell's own z: 5 more is behind the water, 5 less is in front of
    // it.
    const float depth = stage->GetCell(3, 3)->Position().z;
    // The cell above (3, 3) is water as well, so a move down into it counts as coming from water
    // and ends behind the surface.
    EXPECT_FLOAT_EQ(enemy->GetEndPositionMovementVector(stage->GetCell(3, 3)).z, depth + 5) << "water to water";
    EXPECT_FLOAT_EQ(lonely->GetEndPositionMovementVector(stage->GetCell(5, 3)).z,
                    stage->GetCell(5, 3)->Position().z - 5)
        << "no water above";
    // The same target cell as for the first enemy, so the other result comes from the kind of
    // object alone.
    EXPECT_FLOAT_EQ(powerUp->GetEndPositionMovementVector(stage->GetCell(3, 3)).z, depth - 5) << "not an enemy";
    // The submerged enemy sinks behind the surface after a moment.
    Wait(1.5);
    // The earlier checks ask for the end point of a move. This one reads where the standing enemy
    // really is once it has sunk.
    EXPECT_NEAR(enemy->transform().Position().z, depth + 5, 0.1);
}

// ---- intangible and submerged ----

/// Whether the target queries of skills can pick `enemy`.
bool Targetable(EnemyScript* enemy) {
    // The filter is held in a local because the query takes its address, so it must live until the
    // query returns.
    const TargetFilter filter = Targeting::TargetableEnemiesFilter();
    // The board is queried anew at each call, so the answer follows the enemy's state at that
    // moment.
    const std::vector<EnemyScript*> found = Targeting::GetEnemies(BattleLink::Of(*enemy), &filter, false);
    return std::find(found.begin(), found.end(), enemy) != found.end();
}

TEST_F(Terrain, AnIntangibleEnemyIsOutOfReachOfBallsAndTargetsUntilTheEffectEnds) {
    EnemyScript* enemy = Enemy("Swordsman", 3, 3);
    ASSERT_NE(enemy, nullptr);
    // Established first, so that the later refusal can be put down to the effect.
    ASSERT_TRUE(Targetable(enemy));
    auto* intangible = dynamic_cast<IntangibleEffect*>(
        Effect::CreateEffect(IntangibleEffect::ClassName, {.target = enemy, .source = controller->GetCoreGameSource()}));
    ASSERT_NE(intangible, nullptr);
    // Three places have to change together: the enemy's own layer, the slot it fills in the cell,
    // and the layer of its collider, which decides what balls hit. The checks after the removal go
    // through the same three.
    EXPECT_EQ(enemy->Layer(), GridLayer::IntangibleBlock);
    EXPECT_EQ(stage->GetCell(3, 3)->GetGridObject(GridLayer::IntangibleBlock), enemy);
    EXPECT_EQ(enemy->Collider()->gameObject().Layer(), ZVConst::LAYER_INTANGIBLE_ENEMY) << "balls pass through";
    EXPECT_FALSE(Targetable(enemy));
    EXPECT_TRUE(enemy->StatusEffects().IsIntangible());
    EXPECT_TRUE(intangible->IsPhasedOut());

    enemy->RemoveEffect(intangible, false);
    EXPECT_EQ(enemy->Layer(), GridLayer::Block);
    EXPECT_EQ(stage->GetCell(3, 3)->GetGridObject(GridLayer::Block), enemy);
    EXPECT_EQ(enemy->Collider()->gameObject().Layer(), ZVConst::LAYER_ENEMY);
    EXPECT_TRUE(Targetable(enemy));
    // None of the three tags may remain. One left behind would keep the enemy out of reach
    // although its layers are back to normal.
    EXPECT_FALSE(enemy->HasAnyTag({"ImmuneAll", "Untargetable", "Intangible"}));
}

TEST_F(Terrain, AnEnemyComingBackFromIntangibleIsTakenByTheFloorItStandsOn) {
    EnemyScript* enemy = Enemy("StoneBlock", 2, 2);
    ASSERT_NE(enemy, nullptr);
    Effect* intangible = Effect::CreateEffect(IntangibleEffect::ClassName, {.target = enemy});
    ASSERT_NE(intangible, nullptr);
    // The acid is laid while the enemy is already intangible, so it cannot take hold at the spawn.
    ASSERT_NE(Spawn<AcidTerrainScript>(2, 2, {{"Duration", 3}}), nullptr);
    EXPECT_EQ(EffectsOf(*enemy, EffectType::Acid), 0) << "out of reach of the floor too";
    enemy->RemoveEffect(intangible, false);
    // The enemy has not moved. Its return to the block layer counts as an arrival on the cell, and
    // that is what lets the acid act.
    EXPECT_EQ(EffectsOf(*enemy, EffectType::Acid), 1) << "the cell saw it arrive again";
}

TEST_F(Terrain, ASubmergedEnemyIsSilencedAndIntangibleWithoutAFadeAndACleanseComesBackAtTheTurnEnd) {
    ASSERT_NE(Spawn<WaterTerrainScript>(3, 3, {{"Duration", 5}}), nullptr);
    EnemyScript* enemy = Enemy("StoneBlock", 3, 3);
    ASSERT_NE(enemy, nullptr);
    ASSERT_EQ(EffectsOf(*enemy, EffectType::Submerge), 1);
    EXPECT_TRUE(enemy->StatusEffects().IsSilenced());
    EXPECT_TRUE(enemy->StatusEffects().IsIntangible());
    EXPECT_FALSE(Targetable(enemy));
    auto* submerge = dynamic_cast<SubmergeEffect*>(enemy->AttachedEffects().GetAllEffects(EffectType::Submerge).front());
    ASSERT_NE(submerge, nullptr);
    // The submerge effect holds an intangible effect of its own. It gives the same protection, but
    // without the phased-out look that a plain intangible effect has.
    auto* intangible = dynamic_cast<IntangibleEffect*>(submerge->Intangible());
    ASSERT_NE(intangible, nullptr);
    EXPECT_FALSE(intangible->IsPhasedOut()) << "under water, not a shadow";

    // The cleanse takes the silence while the enemy is still under water, so the silence has to be
    // laid again by the turn's end.
    enemy->StatusEffects().CleanseStatusEffects();
    EXPECT_FALSE(enemy->StatusEffects().IsSilenced());
    EndPlayerTurn();
    EXPECT_TRUE(enemy->StatusEffects().IsSilenced()) << "the water silences it again";
    // Exactly one: renewing the silence must not pile up a second effect.
    EXPECT_EQ(EffectsOf(*enemy, EffectType::Silence), 1);
}

TEST_F(Terrain, ASubmergeTakesOffOnlyWhatItLaid) {
    EnemyScript* enemy = Enemy("StoneBlock", 3, 3);
    ASSERT_NE(enemy, nullptr);
    // This silence comes from the game's source before there is any water, so the submerge effect
    // finds the enemy silenced already.
    Effect* silence = enemy->StatusEffects().AddStatusEffect(controller->GetCoreGameSource(), 3, EffectType::Silence, {.refreshEffect = false}, nullptr);
    ASSERT_NE(silence, nullptr);
    ASSERT_NE(Spawn<WaterTerrainScript>(3, 3, {{"Duration", 5}}), nullptr);
    const std::vector<Effect*> submerged = enemy->AttachedEffects().GetAllEffects(EffectType::Submerge);
    ASSERT_EQ(submerged.size(), 1u);
    EXPECT_EQ(EffectsOf(*enemy, EffectType::Silence), 1) << "no second silence";

    // The effect is removed directly, with the enemy still on the water, to see what it takes
    // along: its own intangibility goes, the silence it did not lay stays.
    enemy->RemoveEffect(submerged.front(), false);
    EXPECT_FALSE(enemy->StatusEffects().IsIntangible());
    const std::vector<Effect*> silences = enemy->AttachedEffects().GetAllEffects(EffectType::Silence);
    ASSERT_EQ(silences.size(), 1u);
    EXPECT_EQ(silences.front(), silence) << "the other source's silence stays";
}

TEST_F(Terrain, AWallPieceStopsBlockingObjectsAcrossItsSideInBothDirections) {
    auto* wall = dynamic_cast<WallTerrainScript*>(Make("WallRight", 2, 3));
    ASSERT_NE(wall, nullptr);
    EnemyScript* inside = Enemy("StoneBlock", 2, 3);
    EnemyScript* outside = Enemy("StoneBlock", 3, 4);
    ASSERT_TRUE(inside && outside);
    // The wall piece is on the edge between (2, 3) and (3, 3). The two moves below leave the same
    // cell by its left and lower edges, which have no piece.
    EXPECT_FALSE(inside->CanMoveTo(BoardPosition(StageScript::Of(controller), 3, 3))) << "out through the right side";
    EXPECT_TRUE(inside->CanMoveTo(BoardPosition(StageScript::Of(controller), 1, 3)));
    EXPECT_TRUE(inside->CanMoveTo(BoardPosition(StageScript::Of(controller), 2, 2)));
    // Step sets the position without asking the wall. The first enemy leaves (2, 3) before the
    // second goes to (3, 3), so the walled cell is empty and the refusal below can only come from
    // the wall.
    Step(inside, 2, 2);
    Step(outside, 3, 3);
    EXPECT_FALSE(outside->CanMoveTo(BoardPosition(StageScript::Of(controller), 2, 3))) << "in through the right side";
    EXPECT_TRUE(inside->CanMoveTo(BoardPosition(StageScript::Of(controller), 2, 3))) << "in from below";
    // Here the wall itself is asked, with the cell above as the origin: entry over the top edge is
    // open too.
    EXPECT_TRUE(wall->CanEnterFrom(inside, BoardPosition(StageScript::Of(controller), 2, 4)));
    // A piece never stops what does not block.
    auto* water = Spawn<WaterTerrainScript>(3, 1);
    ASSERT_NE(water, nullptr);
    // The origin (3, 3) is the side from which the enemy was refused, so the water gets through
    // because of what it is, not because of the way it comes.
    EXPECT_TRUE(wall->CanEnterFrom(water, BoardPosition(StageScript::Of(controller), 3, 3)));
}

TEST_F(Terrain, ATopPieceHoldsTheEnemyAboveItThroughTheBoardAdvance) {
    ASSERT_NE(Make("WallTop", 2, 3), nullptr);
    EnemyScript* above = Enemy("StoneBlock", 2, 4);
    ASSERT_NE(above, nullptr);
    // The advance is called on the enemy directly. Its way down from (2, 4) leads over the walled
    // top edge of (2, 3), so it has to keep its place.
    above->OnMove();
    EXPECT_EQ(above->BoardPosition(), BoardPosition(StageScript::Of(controller), 2, 4));
    // Out of the walled cell downward is open: the wall has no bottom piece.
    EnemyScript* inside = Enemy("StoneBlock", 2, 3);
    ASSERT_NE(inside, nullptr);
    // This enemy starts inside the walled cell and goes down over the lower edge, so it ends one
    // row further at (2, 2).
    inside->OnMove();
    EXPECT_EQ(inside->BoardPosition(), BoardPosition(StageScript::Of(controller), 2, 2));
}

}  // namespace
