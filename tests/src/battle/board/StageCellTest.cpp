/*
 * Tests a single board cell in its three roles: holder of one occupant per layer, target for
 * damage and healing, and owner of effects. Occupants are created loose and handed straight to the
 * cell, so what is observed comes from the cell and not from an object placing itself. Events are
 * compared as one ordered log, which also exposes calls that should have raised nothing. Effects
 * follow a cycle of add, announce, remove and, after Flush, destruction of the component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/battle/effects/Effect.h"
#include "tests/src/battle/board/BoardFixture.h"

namespace {

/// Records a cell's enter and exit events as "enter A" / "exit A".
struct CellEvents {
    // The callbacks capture this, so an instance must stay where it was built: a copy or move
    // would leave them writing to the old log. Subscribing happens on construction, so anything
    // placed earlier goes unrecorded.
    explicit CellEvents(StageCell& cell)
        : enter(cell.OnGridObjectEnter.Subscribe([this](StageCell*, GridObject* o) { log.push_back("enter " + o->Name()); })),
          exit(cell.OnGridObjectExit.Subscribe([this](StageCell*, GridObject* o) { log.push_back("exit " + o->Name()); })) {}
    // Declared ahead of the subscriptions, so it is constructed before them and destroyed after
    // them.
    std::vector<std::string> log;
    engine::Subscription enter, exit;
};

// The smallest concrete effect, counting how often it is attached. The type name needs its leading
// :: because the method of the same name hides it inside the class.
class TestEffect : public Effect {
public:
    ::EffectType EffectType() const override { return ::EffectType::Burn; }
    int attached = 0;
    void OnEffectAttached() override { ++attached; }
};

class StageCellTest : public BoardFixture {
protected:
    StageCellTest() { MakeBoard(10, 7); }

    // The object belongs to no cell yet; the tests choose cell and layer through SetGridObject,
    // bypassing the fixture's Place.
    TestGridObject* Loose(const char* name) {
        auto* object = engine::GameObject::Create(name)->AddComponent<TestGridObject>();
        return object;
    }
};

TEST_F(StageCellTest, EachLayerHoldsOneOccupantAndReplacingRaisesExitThenEnter) {
    StageCell& cell = *stage->GetCell(2, 3);
    CellEvents events(cell);
    TestGridObject* a = Loose("A");
    TestGridObject* b = Loose("B");
    TestGridObject* ground = Loose("G");

    cell.SetGridObject(a, GridLayer::Block, {.parentToCell = true, .repositionToCell = true});
    cell.SetGridObject(a, GridLayer::Block, {.parentToCell = true, .repositionToCell = true});  // the same again: nothing
    // Ground is another layer, so this adds an occupant and does not evict A.
    cell.SetGridObject(ground, GridLayer::Ground);
    // Block already holds A, so this one call raises two events, the exit of A before the entry of
    // B.
    cell.SetGridObject(b, GridLayer::Block);
    cell.ClearCell(GridLayer::Block);
    cell.ClearCell(GridLayer::Block);  // already empty: nothing
    // Six calls give five events: the repeated set and the second clear add none, and the
    // replacement adds two.
    EXPECT_EQ(events.log, (std::vector<std::string>{"enter A", "enter G", "exit A", "enter B", "exit B"}));
    EXPECT_EQ(cell.GetGridObject(GridLayer::Ground), ground);
    EXPECT_TRUE(cell.IsEmpty(GridLayer::Block));
    // A was replaced by B before this point, so losing its place neither unparents it nor moves
    // it.
    EXPECT_EQ(a->transform().Parent(), &cell.transform()) << "parented to the cell";
    EXPECT_EQ(a->transform().Position(), cell.transform().Position()) << "moved onto the cell";
}

TEST_F(StageCellTest, LayerQueriesPickByTheLayersOrderAndKind) {
    StageCell& cell = *stage->GetCell(1, 1);
    TestGridObject* powerUp = Loose("PowerUp");
    // A real EnemyScript is needed because Enemy() picks by kind, not merely by layer.
    auto* intangible = engine::GameObject::Create("Ghost")->AddComponent<EnemyScript>();
    TestGridObject* wall = Loose("Wall");
    // Filled in the reverse of the expected result order, so an answer that followed insertion
    // order would fail.
    cell.SetGridObject(wall, GridLayer::Wall);
    cell.SetGridObject(intangible, GridLayer::IntangibleBlock);
    cell.SetGridObject(powerUp, GridLayer::Block);

    EXPECT_EQ(cell.Enemy(), intangible) << "a non-enemy on Block is skipped";
    EXPECT_EQ(cell.GetAnyGridObject(), powerUp);
    // With an explicit list the caller's order decides: Wall is named first and wins, though the
    // default order prefers Block.
    EXPECT_EQ(cell.GetAnyGridObject({GridLayer::Wall, GridLayer::Block}), wall);
    EXPECT_EQ(cell.GetAllGridObjects(), (std::vector<GridObject*>{powerUp, intangible, wall}));
    // A list counts as empty only when each layer in it is: Ground is free here, but the occupied
    // Wall makes the answer false.
    EXPECT_FALSE(cell.IsEmpty({GridLayer::Ground, GridLayer::Wall}));
    EXPECT_TRUE(cell.IsEmpty({GridLayer::Ground, GridLayer::GroundAcid}));
}

TEST_F(StageCellTest, ChangeLayerMovesTheOccupantSilentlyAndResetForgetsTheOccupantsNotTheListeners) {
    StageCell& cell = *stage->GetCell(0, 0);
    TestGridObject* a = Loose("A");
    cell.SetGridObject(a, GridLayer::Block);
    // Subscribed after A is placed, so its entry is not in the log and a silent layer change
    // leaves the log empty.
    CellEvents events(cell);
    cell.ChangeLayer(GridLayer::Block, GridLayer::IntangibleBlock);
    EXPECT_TRUE(events.log.empty());
    EXPECT_TRUE(cell.IsEmpty(GridLayer::Block));
    EXPECT_EQ(cell.GetGridObject(GridLayer::IntangibleBlock), a);

    cell.Tags().insert("Marked");
    // The reset drops A and the tags without raising an exit, which is why the final log holds the
    // entry of B alone.
    cell.ResetCell();
    cell.SetGridObject(Loose("B"), GridLayer::Block);
    // A passive or a terrain that listens to the cell keeps hearing it after the board's reset.
    EXPECT_EQ(events.log, std::vector<std::string>{"enter B"});
    EXPECT_TRUE(cell.IsEmpty(GridLayer::IntangibleBlock));
    EXPECT_TRUE(cell.Tags().empty());
}

TEST_F(StageCellTest, ACellIsATargetThatTakesNoDamageAndHealsNothing) {
    StageCell& cell = *stage->GetCell(4, 2);
    EXPECT_EQ(cell.TargetGroup(), TargetGroup::StageCell);
    EXPECT_EQ(cell.Position(), cell.transform().Position());
    // Even with 100 damage the cell reports no hit, so callers must read DidHit rather than assume
    // that a target was struck.
    TargetHitInfo hit = cell.Damage({.amount = 100,
                                     .source = CoreGameController::instance()->GetCoreGameSource(),
                                     .playSound = true,
                                     .showBlockedDamage = false});
    EXPECT_FALSE(hit.DidHit());
    EXPECT_EQ(hit.DamageDealt(), 0);
    EXPECT_EQ(cell.Heal(30, nullptr), 0);
    EXPECT_FALSE(cell.isNull());
    // No Flush follows: isNull answers true as soon as destruction is requested, before the object
    // is actually gone.
    engine::Destroy(&cell.gameObject());
    EXPECT_TRUE(cell.isNull());
}

TEST_F(StageCellTest, EffectsAttachOnceAnnounceThemselvesAndLeaveWhenRemoved) {
    StageCell& cell = *stage->GetCell(3, 3);
    std::vector<Effect*> added, removed;
    auto subAdd = cell.EffectAddedDelegate().Subscribe([&](Effect* e) { added.push_back(e); });
    auto subRemove = cell.EffectRemovedDelegate().Subscribe([&](Effect* e) { removed.push_back(e); });
    engine::GameObject* effectObject = engine::GameObject::Create("Effect");
    auto* effect = effectObject->AddComponent<TestEffect>();

    // AddEffect returns the effect when it was attached and null when it was refused, so the
    // return value tells the caller whether the effect took hold.
    EXPECT_EQ(cell.AddEffect(effect, "TestEffect", nullptr, 2, {}), effect);
    EXPECT_EQ(effect->Owner(), &cell);
    EXPECT_EQ(effect->Duration(), 2);
    // Refused because it is the very same object; the existing attachment stays as it was.
    EXPECT_EQ(cell.AddEffect(effect, "TestEffect", nullptr, 2, {}), nullptr) << "the same effect twice";
    EXPECT_TRUE(log.Contains("Trying to add the exact same effect object twice to the same IEffectable!"));
    // The name is passed beside the pointer, so the log can still say which effect was missing
    // when the pointer is null.
    EXPECT_EQ(cell.AddEffect(nullptr, "MissingEffect", nullptr, 1, {}), nullptr);
    EXPECT_TRUE(log.Contains("MissingEffect, Effect could not be attached!"));
    // Three calls to AddEffect, one announcement and one attach: refused calls notify nobody.
    EXPECT_EQ(added, std::vector<Effect*>{effect});
    EXPECT_EQ(effect->attached, 1);
    EXPECT_TRUE(cell.AttachedEffects().ContainsEffect(EffectType::Burn));

    cell.RemoveEffect(effect, false);
    EXPECT_EQ(removed, std::vector<Effect*>{effect});
    EXPECT_FALSE(cell.AttachedEffects().ContainsEffect(EffectType::Burn));
    // A second removal is logged and raises no event, so the removed list stays at one entry.
    cell.RemoveEffect(effect, false);
    EXPECT_TRUE(log.Contains("Trying to remove an effect that was not added!"));
    EXPECT_EQ(removed.size(), 1u);
    // Removal only requests destruction; the component disappears from its object once the flush
    // has run.
    Flush();
    EXPECT_EQ(effectObject->GetComponent<TestEffect>(), nullptr) << "a removed effect ends";
    EXPECT_NE(engine::World::Current().Find("Effect"), nullptr) << "and only the effect: its object stays";
}

}  // namespace
