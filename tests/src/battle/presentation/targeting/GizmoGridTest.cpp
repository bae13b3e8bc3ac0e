// The preview grid of manual targeting in a battle: it lights the cells and hero slots a
// skill would hit, flashing at valid aim points and dimmed at invalid ones, and clears on a
// cancel; the targeting view drives it from real drags.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/battle/controller/CoreGameController.h"
#include "engine/render/SpriteRenderer.h"
#include "src/app/GameController.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/presentation/BattleViewTemplates.h"
#include "src/battle/presentation/CellSelector.h"
#include "src/battle/presentation/GizmoGridScript.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "tests/src/battle/turn/TurnFixture.h"

namespace {

using engine::Color;
using engine::Vec2;

/// A skill aimed by hand at one enemy out of `pool`; it hits the pointed cell and the one to
/// its right, and only cells in the left half of the board are valid.
class PreviewedSkill : public ActiveSkill {
public:
    // The candidates offered when the skill is used. They decide which boxes open, while the two
    // overrides below decide what the preview shows.
    std::vector<ITarget*> pool;

    // Columns 0 to 2 pass: column 1 is valid, column 4 is not. A null target or one that is no
    // cell fails the cast and is refused.
    bool IsValidTarget(ITarget* target) const override {
        const auto* cell = dynamic_cast<StageCell*>(target);
        return cell && cell->BoardPosition().Column() < 3;
    }
    // Does not ask whether the target is valid, so a refused cell still has hits to show dimmed.
    // Pointing at (1,5) gives (1,5) and (2,5).
    std::vector<ITarget*> GetTargets(ITarget* target) const override {
        const auto* cell = dynamic_cast<StageCell*>(target);
        if (!cell) return {};
        const BoardPosition at = cell->BoardPosition();
        return {target, StageScript::Of(*cell)->GetCell(at.Column() + 1, at.Row())};
    }

protected:
    void Activate() override {
        // Asks for one target with immunity not overridden. The callback does nothing because the
        // test is about the preview during the choice, not its result.
        CoreGameController::instance()->Machinery().Targets()->GetManuallySelectedTarget([](const std::vector<ITarget*>&) {}, pool, nullptr, 1,
                                                             nullptr, false);
    }
};

// Stands a battle up with the preview grid in place and reads the grid back as lists of lit cells
// and slots.
class GizmoGrid : public turntest::TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        RegisterBattleViewTemplates();
        // Called for its effect alone: these objects come into being on first use, and the
        // targeting view has to exist before the battle starts. The templates must be registered
        // by then.
        CoreGameController::instance()->Machinery().Targets();
        grid = CoreGameController::instance()->Machinery().Gizmos();
        StartBattle();
        board = StageScript::Of(controller);
        ASSERT_NE(board, nullptr);
        SpawnEnemy(0, board->Rows - 1);  // keeps the board from clearing, which would end the battle
        // The battle opens and the player's turn begins; the targeting view resets the grid meanwhile.
        RunSeconds(1);
    }

    // Makes an enemy two cells wide and high with (column, row) as its lowest left cell, so (2, 3)
    // also takes (3, 3), (2, 4) and (3, 4). The spawn event is fired by hand, as nothing else
    // announces this enemy.
    EnemyScript* SpawnSquare(int column, int row) {
        const EnemyBaseInfo kind = EnemyBaseInfo::FromDocument("Dummy", engine::Dictionary{});
        auto* enemy = engine::GameObject::Create("Enemy", &controller->State().CoreGameGO->transform())
                          ->AddComponent<GenericEnemyScript>();
        enemy->Init(kind, 1, 2, 2, BoardPosition(StageScript::Of(controller), column, row), nullptr);
        CoreGameController::FireEvent(controller->Events().OnEnemySpawned, enemy);
        return enemy;
    }
    ITarget* Cell(int column, int row) const { return board->GetCell(column, row); }
    engine::SpriteRenderer& Sprite(int column, int row) const {
        engine::SpriteRenderer* sprite = grid->CellSprite(BoardPosition(StageScript::Of(controller), column, row));
        EXPECT_NE(sprite, nullptr) << column << "," << row;
        return *sprite;
    }
    /// The cells of the board whose sprite is not clear, as "column,row".
    std::vector<std::string> LitCells() const {
        // Filled row by row from row 0, and by column within a row; expected lists must use the
        // same order, as they are compared as sequences. Lit means any colour other than exactly
        // clear, so a dimmed cell counts.
        std::vector<std::string> lit;
        for (int row = 0; row < board->Rows; ++row)
            for (int column = 0; column < board->Columns; ++column)
                if (Sprite(column, row).color != Color::Clear())
                    lit.push_back(std::to_string(column) + "," + std::to_string(row));
        return lit;
    }
    // Slots come out in ascending order, which callers have to match.
    std::vector<int> LitSlots() const {
        std::vector<int> lit;
        for (int slot = 0; slot < board->HeroPositionsCount(); ++slot)
            if (grid->HeroSlotSprite(slot)->color != Color::Clear()) lit.push_back(slot);
        return lit;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_.Step();
    }
    // Compares by channel with a small tolerance, because a colour reached by blending need not
    // equal its goal to the last bit.
    static void ExpectColor(Color actual, Color expected, const std::string& what) {
        EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
        EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
        EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
        EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
    }

    GizmoGridScript* grid = nullptr;
    StageScript* board = nullptr;
};

TEST_F(GizmoGrid, EveryCellAndHeroSlotHasAClearSpriteOverIt) {
    for (int row = 0; row < board->Rows; ++row)
        for (int column = 0; column < board->Columns; ++column) {
            const engine::SpriteRenderer& sprite = Sprite(column, row);
            EXPECT_NEAR(sprite.transform().Position().x, board->GetCell(column, row)->transform().Position().x, 1e-4f);
            EXPECT_NEAR(sprite.transform().Position().y, board->GetCell(column, row)->transform().Position().y, 1e-4f);
        }
    // Without this the loop and the later empty-slots check would pass on a board with no slots at
    // all.
    ASSERT_GT(board->HeroPositionsCount(), 0);
    for (int slot = 0; slot < board->HeroPositionsCount(); ++slot) {
        ASSERT_NE(grid->HeroSlotSprite(slot), nullptr) << slot;
        EXPECT_NEAR(grid->HeroSlotSprite(slot)->transform().Position().x,
                    board->GetHeroSlotTransform(slot)->Position().x, 1e-4f);
    }
    EXPECT_TRUE(LitCells().empty());
    EXPECT_TRUE(LitSlots().empty());

    // A new battle state builds the overlay anew; the last one's sprites go.
    engine::Handle<engine::SpriteRenderer> old(&Sprite(0, 0));
    // The handle to an old sprite was taken before this, so it can tell whether that very sprite
    // is gone after the next frame, while the lookup below finds its replacement.
    grid->InitGizmoGridToCurrentStage(GameState::CoreGame);
    engine_.Step();
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_NE(grid->CellSprite(BoardPosition(board, 0, 0)), nullptr);
}

TEST_F(GizmoGrid, AValidAimPointFlashesItsCellsToTheActiveColourOnce) {
    // The two flags say whether the aim point is valid and whether to paint even while the grid is
    // disabled.
    grid->UpdateGizmoGrid({Cell(1, 4), Cell(2, 4)}, true, false);
    EXPECT_EQ(LitCells(), (std::vector<std::string>{"1,4", "2,4"}));
    EXPECT_EQ(Sprite(1, 4).SpriteName(), "GizmoAvailable");
    ExpectColor(Sprite(1, 4).color, grid->flashActiveColor, "the flash starts bright");
    // Six frames, 0.1 s, lie inside the flash: the colour has left the bright start and not
    // reached the active colour. That in-between value is what the next update must carry over.
    Frames(6);
    const Color midway = Sprite(2, 4).color;
    EXPECT_NE(midway, grid->flashActiveColor);
    EXPECT_NE(midway, grid->activeColor);

    // Moving during the flash carries the same flash on to the new cells.
    grid->UpdateGizmoGrid({Cell(3, 6)}, true, false);
    EXPECT_EQ(LitCells(), (std::vector<std::string>{"3,6"}));
    ExpectColor(Sprite(3, 6).color, midway, "the flash goes on where it was");
    // With the six before, 26 frames have passed since the flash began, about 0.43 s, and it must
    // be over. Moving to another cell did not restart it.
    Frames(20);
    ExpectColor(Sprite(3, 6).color, grid->activeColor, "the flash ends at the active colour");

    // After the flash a new valid point is painted in the active colour at once.
    grid->UpdateGizmoGrid({Cell(0, 0)}, true, false);
    ExpectColor(Sprite(0, 0).color, grid->activeColor, "no second flash");
    Frames(30);
    ExpectColor(Sprite(0, 0).color, grid->activeColor, "the last colour stays");
}

TEST_F(GizmoGrid, AnInvalidAimPointShowsItsCellsDimmedAtOnceAndStopsTheFlash) {
    grid->UpdateGizmoGrid({Cell(1, 4)}, true, false);
    // Leaves the flash unfinished, so that the invalid point has something to stop.
    Frames(3);
    grid->UpdateGizmoGrid({Cell(2, 5), Cell(2, 6)}, false, false);
    EXPECT_EQ(LitCells(), (std::vector<std::string>{"2,5", "2,6"}));
    EXPECT_EQ(Sprite(2, 5).SpriteName(), "GizmoUnavailable");
    ExpectColor(Sprite(2, 5).color, grid->inactiveColor, "dimmed");
    // Longer than a whole flash: one still running would have painted over the dimmed colour by
    // now.
    Frames(30);
    ExpectColor(Sprite(2, 6).color, grid->inactiveColor, "no flash repaints it");

    // Valid again after an invalid point: a new flash.
    grid->UpdateGizmoGrid({Cell(1, 4)}, true, false);
    ExpectColor(Sprite(1, 4).color, grid->flashActiveColor, "flashes again");
}

TEST_F(GizmoGrid, TargetsMarkEveryCellOfTheirObjectAndTheSlotsOfTheirHeroes) {
    EnemyScript* square = SpawnSquare(2, 3);
    grid->UpdateGizmoGrid({square}, false, false);
    EXPECT_EQ(LitCells(), (std::vector<std::string>{"2,3", "3,3", "2,4", "3,4"}));
    // (3, 4) is the upper right cell of the square enemy, so pointing at it lights the same four
    // cells as the enemy itself.
    grid->UpdateGizmoGrid({Cell(3, 4)}, false, false);
    EXPECT_EQ(LitCells().size(), 4u) << "a cell stands for the object on it";

    std::vector<ITarget*> heroes;
    std::vector<int> slots;
    for (HeroScript* hero : controller->AllHeroes()) {
        heroes.push_back(hero);
        slots.push_back(hero->HeroSlotIndex);
    }
    ASSERT_FALSE(heroes.empty());
    // Heroes come in team order, while the lit slots are listed by rising index.
    std::sort(slots.begin(), slots.end());
    grid->UpdateGizmoGrid(heroes, false, false);
    EXPECT_EQ(LitSlots(), slots);
    // Each update replaces the one before it, so the square enemy's cells go out when only heroes
    // are given.
    EXPECT_TRUE(LitCells().empty());
}

TEST_F(GizmoGrid, WhileDisabledOnlyForcedUpdatesPaint) {
    grid->IsEnabled = false;
    grid->UpdateGizmoGrid({Cell(1, 1)}, true, false);
    EXPECT_TRUE(LitCells().empty());
    // Same cell, same validity; just the forcing flag differs, so it alone accounts for the
    // painting.
    grid->UpdateGizmoGrid({Cell(1, 1)}, true, true);
    EXPECT_EQ(LitCells(), (std::vector<std::string>{"1,1"}));
    grid->IsEnabled = true;
}

TEST_F(GizmoGrid, ACancelClearsEverythingAndTheNextValidPointFlashesAgain) {
    grid->UpdateGizmoGrid({Cell(1, 1)}, true, false);
    // Lets the flash finish. Without the cancel the next valid point would be painted in the
    // active colour at once, so the flash below shows that cancelling also resets that memory.
    Frames(30);
    grid->CancelGizmoGrid();
    EXPECT_TRUE(LitCells().empty());
    Frames(3);
    EXPECT_TRUE(LitCells().empty()) << "no routine paints after a cancel";
    grid->UpdateGizmoGrid({Cell(1, 2)}, true, false);
    ExpectColor(Sprite(1, 2).color, grid->flashActiveColor, "a new flash");
    // Called in the middle of the new flash. It wipes colours but leaves the sprite names, so
    // whether a cell is lit has to be read from its colour.
    grid->ClearGizmoGrid();
    EXPECT_TRUE(LitCells().empty());
    EXPECT_EQ(Sprite(1, 2).SpriteName(), "GizmoAvailable") << "clearing keeps the sprite names";
}

TEST_F(GizmoGrid, DraggingASkillOverTheBoardPreviewsItsHitsAndLiftingClearsThem) {
    HeroScript* hero = controller->AllHeroes().front();
    auto* skill = hero->gameObject().AddComponent<PreviewedSkill>();
    skill->CoreGameInstance = controller;  // what HeroSkill::Create hands a skill
    skill->Owner = hero;
    // The pool holds the enemy, yet the preview follows whichever cell the locator points at,
    // inside the pool or not.
    skill->pool = {SpawnEnemy(1, 5)};
    skill->UseActiveSkill();
    ASSERT_TRUE(controller->State().IsTargetingActive);

    const float reach = CoreGameController::instance()->Machinery().Cells()->LocatorDistance;
    // The locator points above the finger by its reach, so the finger has to be that far below
    // cell (1,5) to aim at it.
    const Vec2 under = board->GetCell(1, 5)->transform().Position().xy() - Vec2{0, reach};
    engine::Input& input = engine_.input();
    // Begins half a unit lower, so that the first move is long enough to make the locator extend.
    input.InjectTouch(0, engine::TouchPhase::Began, Screen(under - Vec2{0, 0.5f}));
    engine_.Step();
    // The touch is fed again every frame to keep the finger held while the locator extends to its
    // full reach.
    for (int frame = 0; frame < 30; ++frame) {
        input.InjectTouch(0, engine::TouchPhase::Moved, Screen(under));
        engine_.Step();
    }
    EXPECT_EQ(LitCells(), (std::vector<std::string>{"1,5", "2,5"}));
    EXPECT_EQ(Sprite(1, 5).SpriteName(), "GizmoAvailable");

    // Three units are three columns: the aim goes from (1,5) to (4,5), beyond the valid columns 0
    // to 2. The hits are still worked out, giving (4,5) and (5,5), but with the unavailable
    // sprite.
    input.InjectTouch(0, engine::TouchPhase::Moved, Screen(under + Vec2{3, 0}));
    engine_.Step();
    EXPECT_EQ(LitCells(), (std::vector<std::string>{"4,5", "5,5"}));
    EXPECT_EQ(Sprite(4, 5).SpriteName(), "GizmoUnavailable") << "the skill refuses that half";

    // Lifts over a refused cell that has no box open, so nothing is chosen; the preview has to go
    // out all the same.
    input.InjectTouch(0, engine::TouchPhase::Ended, Screen(under + Vec2{3, 0}));
    engine_.Step();
    EXPECT_TRUE(LitCells().empty());
}

}  // namespace
