// What the stage editor's grid shows of the painted objects: each kind's own picture, drawn
// over its whole footprint from the bottom-left cell, with an enemy's level offset.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "src/devtools/editor/CellPicture.h"
#include "src/devtools/editor/StageEditorPanel.h"
#include "src/devtools/editor/StageEditorPanels.h"
#include "src/foundation/ZVText.h"
#include "src/model/EnemyModel.h"
#include "src/model/PowerUpModel.h"
#include "src/model/TerrainModel.h"
#include "tests/src/devtools/editor/OpenStageEditor.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace StageEditor;

// Opens the editor inside a running game for each test, with the data folder pointed at a
// temporary one, and gives the tests a way to look at what a single cell draws.
class EditorCellPictures : public testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::SetPath(folder.Path());
        panel = testsupport::OpenStageEditor(run);
        ASSERT_NE(panel, nullptr);
    }
    // The game ends while the data folder still points at the temporary one, so nothing it does on
    // closing reaches another folder. Only then is the path cleared.
    void TearDown() override {
        run.reset();
        engine::DataFolder::SetPath({});
    }

    // Cells lie row after row: column 4 of row 2 is at 2 * kColumns + 4. The column must stay
    // below kColumns, or the index lands in a later row.
    StageEditorPanel::CellPictures& At(int column, int row) {
        return panel->cellPictures[size_t(row * StageEditorPanel::kColumns + column)];
    }
    // Null both for a sprite that does not exist and for one whose object is switched off, so the
    // tests ask only whether something is drawn.
    static const engine::SpriteRenderer* Shown(const engine::Handle<engine::SpriteRenderer>& handle) {
        const engine::SpriteRenderer* sprite = handle.Get();
        return sprite && sprite->gameObject().ActiveSelf() ? sprite : nullptr;
    }

    testsupport::TempFolder folder;
    std::optional<testsupport::GameRun> run;
    StageEditorPanel* panel = nullptr;
};

// Asks PictureOf directly, without painting a cell. An unknown power-up falls back to the
// powerUpExtraCharge picture, while an unknown ground gets an empty sprite name.
TEST_F(EditorCellPictures, EachKindShowsItsOwnPicture) {
    struct Case {
        PlacableObjectType type;
        const char* id;
        engine::Dictionary data;
        const char* collection;
        const char* sprite;
        int level;
        // Rows that leave these out get false, as aggregate initialisation zeroes the members not
        // listed.
        bool top, bottom, left, right;
    };
    const Case cases[] = {
        {PlacableObjectType::Block, "Swordsman", {}, "HUD", "enemyIconSwordsman", 0},
        {PlacableObjectType::Block, "Swordsman", engine::Dictionary{{"Level", "3"}}, "HUD", "enemyIconSwordsman", 3},
        {PlacableObjectType::Powerup, "PowerUpExtraBall", {}, "PowerUps", "powerUpExtraBall", 0},
        {PlacableObjectType::Powerup, "NoSuchPowerUp", {}, "PowerUps", "powerUpExtraCharge", 0},
        {PlacableObjectType::Ground, "AcidTerrain", {}, "Terrain", "acidFloor", 0},
        {PlacableObjectType::Ground, "WaterTerrain", {}, "Terrain", "waterSurface", 0},
        {PlacableObjectType::Ground, "NoSuchGround", {}, "Terrain", "", 0},
        {PlacableObjectType::Wall, "WallSides", {}, "Terrain", "wallPiece", 0, false, false, true, true},
        {PlacableObjectType::Wall, "WallTop", {}, "Terrain", "wallPiece", 0, true, false, false, false},
    };
    for (const Case& c : cases) {
        const PlacedObject object(c.id, c.type, 1, 1, c.data);
        const CellPicture picture = PictureOf(object, PowerUpModel::instance(), TerrainModel::instance());
        EXPECT_EQ(picture.collection, c.collection) << c.id;
        EXPECT_EQ(picture.sprite, c.sprite) << c.id;
        EXPECT_EQ(picture.level, c.level) << c.id;
        EXPECT_EQ(picture.top, c.top) << c.id;
        EXPECT_EQ(picture.bottom, c.bottom) << c.id;
        EXPECT_EQ(picture.left, c.left) << c.id;
        EXPECT_EQ(picture.right, c.right) << c.id;
    }
}

// An enemy of size 2 placed at (4, 2) covers columns 4 to 5 and rows 2 to 3. Its one picture
// belongs to the corner cell that was tapped.
TEST_F(EditorCellPictures, AnEnemyCoversItsFootprintFromItsCornerWithItsLevel) {
    panel->SelectObject(PlacableObjectType::Block, "Swordsman");
    // Settings are given as text and come before the tap, which places the enemy with them.
    panel->SetBlockSetting(0, "Level", "2");
    panel->SetBlockSetting(1, "Size", "2");
    panel->TapCell(BoardVector(4, 2));
    const engine::SpriteRenderer* enemy = Shown(At(4, 2).enemy);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->SpriteName(), "enemyIconSwordsman");
    // Two cells of 0.8 less the gap between cells, centred between the four cells.
    EXPECT_NEAR(enemy->size.x, 1.54f, 1e-4f);
    EXPECT_NEAR(enemy->size.y, 1.54f, 1e-4f);
    // The offset is half of one 0.8 cell: (2 - 1) * 0.8 / 2 = 0.4 to the right and up from the
    // corner cell.
    EXPECT_NEAR(enemy->transform().LocalPosition().x, 0.4f, 1e-4f);
    EXPECT_NEAR(enemy->transform().LocalPosition().y, 0.4f, 1e-4f);
    const ZVText* level = At(4, 2).level.Get();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->gameObject().ActiveSelf());
    EXPECT_EQ(level->text(), "+2");
    // The other covered cells draw nothing of their own, and the cell shows no id.
    for (const auto& [column, row] : {std::pair{5, 2}, std::pair{4, 3}, std::pair{5, 3}})
        EXPECT_EQ(Shown(At(column, row).enemy), nullptr) << column << "," << row;
    EXPECT_EQ(panel->cellLabels[size_t(2 * StageEditorPanel::kColumns + 4)]->text(), "");

    // Erased, the picture goes with it.
    panel->SelectTool(StageEditorPanel::Tool::Erase);
    // The tap lands on the far corner of the footprint, not on the cell that holds the picture, so
    // erasing by any covered cell has to find the whole enemy.
    panel->TapCell(BoardVector(5, 3));
    EXPECT_EQ(Shown(At(4, 2).enemy), nullptr);
    // The label is hidden, not destroyed: the handle is still followed here after the erase.
    EXPECT_FALSE(At(4, 2).level->gameObject().ActiveSelf());
}

// Floor, wall and power-up each have their own sprites in the cell, so painting one must leave the
// others showing. WallSides fills only the left and right pieces.
TEST_F(EditorCellPictures, TerrainAndPowerUpShareACellWithoutHidingEachOther) {
    panel->SelectObject(PlacableObjectType::Ground, "AcidTerrain");
    panel->TapCell(BoardVector(1, 1));
    panel->SelectObject(PlacableObjectType::Wall, "WallSides");
    panel->TapCell(BoardVector(1, 1));
    panel->SelectObject(PlacableObjectType::Powerup, "PowerUpExtraBall");
    panel->TapCell(BoardVector(1, 1));
    StageEditorPanel::CellPictures& cell = At(1, 1);
    ASSERT_NE(Shown(cell.ground), nullptr);
    EXPECT_EQ(Shown(cell.ground)->SpriteName(), "acidFloor");
    EXPECT_NE(Shown(cell.left), nullptr);
    EXPECT_NE(Shown(cell.right), nullptr);
    EXPECT_EQ(Shown(cell.top), nullptr);
    EXPECT_EQ(Shown(cell.bottom), nullptr);
    ASSERT_NE(Shown(cell.powerUp), nullptr);
    EXPECT_EQ(Shown(cell.powerUp)->SpriteName(), "powerUpExtraBall");
    // Back to front: the floor, the wall pieces, the power-up's badge.
    const float floorZ = cell.ground->transform().LocalPosition().z;
    const float wallZ = cell.left->transform().LocalPosition().z;
    const float badgeZ = cell.powerUp->transform().LocalPosition().z;
    // A larger z lies further back. The comparisons are strict, since at equal depth the order of
    // drawing would not be settled by z.
    EXPECT_GT(floorZ, wallZ);
    EXPECT_GT(wallZ, badgeZ);
}

}  // namespace
