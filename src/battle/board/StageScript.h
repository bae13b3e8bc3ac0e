#pragma once
// The battle board: a grid of StageCell objects framed by the top, left and right walls and
// the end zone at the bottom through which balls leave, with the hero slots below the grid
// and a scenery theme behind it. The battle controller builds one per battle from
// TemplatePath under the battle root and calls Init; the board answers every cell and
// emptiness query of the battle, skills, abilities and targeting.
//
// Geometry: row r is an object "Row<r>" under boardGO at local (0, r, r), one unit up and one
// deeper per row so higher rows draw behind lower ones; cell c is "Cell<c>" under its row at
// (c, 0, 0). Cells are one unit square; allCells is indexed [column][row].
//
// Queries take board indices and answer off-board requests with null, false or an empty
// list. Every list is new and its order is part of the query's contract.

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "src/battle/board/BoardPosition.h"
#include "src/model/GridLayer.h"
#include "src/foundation/GameType.h"
#include "src/battle/board/Source.h"
#include "src/battle/board/StageGenerator.h"
#include "src/battle/controller/CoreGameController.h"

class EnemyScript;
class StageCell;
class StageThemeScript;

class StageScript : public engine::Component {
public:
    using LayerList = std::vector<GridLayer>;

    static constexpr std::string_view TemplatePath = "Prefabs/CoreGame/Stage";
    static constexpr std::string_view CellTemplatePath = "Prefabs/CoreGame/StageCell";
    /// One theme template per palette: the folder plus the palette's name.
    static constexpr std::string_view ThemeTemplateFolder = "Prefabs/CoreGame/Themes/";
    static constexpr std::string_view StagePsFolder = "ParticleSystem/StagePs/";
    static constexpr std::string_view BossGateType = "BossCastleGate1";
    static constexpr engine::Vec3 stagePsSpawnPosition{0, 0, -35};
    static constexpr std::array<SceneryPalette, 4> brightSceneryPalettes = {
        SceneryPalette::Desert, SceneryPalette::BossCastle1, SceneryPalette::IceCastle, SceneryPalette::TempleOfJustice};

    /// The board of `battle` (its State().CurrentStage); null without a battle or a board.
    static StageScript* Of(const CoreGameController* battle);
    /// The board of the battle `component` belongs to (BattleLink::Of); null outside every
    /// battle. O(depth of the component's object).
    static StageScript* Of(const engine::Component& component);

    // ---- set by the template ----
    engine::BoxCollider2D* topWall = nullptr;
    engine::BoxCollider2D* leftWall = nullptr;
    engine::BoxCollider2D* rightWall = nullptr;
    engine::BoxCollider2D* endZone = nullptr;
    engine::GameObject* boardGO = nullptr;
    engine::Vec2 minArea{};        ///< the least that must show; drives the camera fit
    engine::Vec2 preferredArea{};  ///< what should show when the screen allows it
    engine::SpriteRenderer* background = nullptr;
    engine::GameObject* darkBackground = nullptr;
    /// The same dimming of the board, switched on its own: a lesson that points at the HUD
    /// dims the board with it, and the targeting that follows switches only its own.
    engine::GameObject* darkBackground2 = nullptr;
    engine::SpriteRenderer* darkCover = nullptr;
    std::vector<engine::Transform*> HeroPositions;
    engine::Transform* stageThemeContainer = nullptr;

    // ---- state ----
    int Rows = 0;
    int Columns = 0;
    /// Raised when a wave is in place: true for a boss wave.
    engine::Event<bool> OnWaveGenerated;
    /// The board as the origin of damage and effects that come from the board itself.
    CoreGameController::SourcePtr Source;
    StageThemeScript* StageTheme = nullptr;

    // ---- set-up ----
    /// Builds the rows and cells (Rows x Columns from the cell template) and subscribes the
    /// scenery particles to their option. The controller holds the board as its
    /// CurrentStage first: the cells' positions are clamped to the current board. Non-positive dimensions log "Invalid dimensions"
    /// and leave the board without cells. O(rows * columns).
    void Init(int rows, int columns, const std::string& stageId, const engine::Dictionary& parameters);
    /// Restores the side walls to their built sizes; with line casts widens each by the
    /// ball radius, so a ball's centre bounces where its edge would.
    void UpdateCollider(bool useLineCast);

    // ---- cell queries ----
    StageCell* GetCell(int column, int row) const;
    StageCell* GetCell(::BoardPosition position) const { return GetCell(position.Column(), position.Row()); }
    StageCell* GetCell(BoardVector vector) const { return GetCell(vector.Column, vector.Row); }
    bool IsBoardPositionOnBoard(int column, int row) const;
    void SetCell(StageCell* cell, ::BoardPosition position);
    /// The existing cells of a footprint: columns outside, rows inside.
    std::vector<StageCell*> GetCells(int column, int row, int width, int height) const;
    /// Whether `test` holds for one of the footprint's cells, asked in GetCells' order until one
    /// does: a move's checks ask it many times a turn, and build no list.
    template <class Test>
    bool AnyCell(int column, int row, int width, int height, Test test) const {
        const int rowEnd = std::min(row + height, Rows);
        for (int c = column; c < column + width; ++c)
            for (int r = row; r < rowEnd; ++r)
                if (StageCell* cell = GetCell(c, r); cell && test(*cell)) return true;
        return false;
    }
    /// The cells holding nothing on `gridLayer` over half-open ranges, rows outside; the top
    /// row is never returned, the last column is when maxColumn is negative. O(cells).
    std::vector<StageCell*> GetEmptyCells(GridLayer gridLayer, int minRow, int maxRow, int minColumn,
                                          int maxColumn) const;
    /// The cells empty on every layer of `gridLayers`, in the first layer's order; empty
    /// for an empty set of layers.
    std::vector<StageCell*> GetEmptyCells(const LayerList& gridLayers, int minRow, int maxRow, int minColumn,
                                          int maxColumn) const;
    /// Every footprint cell exists and holds nothing on any of `layers`.
    bool IsBoardEmpty(const LayerList& layers, int column, int row, int width, int height) const;
    /// Every footprint cell exists and passes `predicate`.
    bool BoardMatchesPredicate(const std::function<bool(StageCell*)>& predicate, int column, int row, int width,
                               int height) const;
    /// The ring search: the nearest position (by rings of growing distance) passing
    /// `isValid`, into `position`; false with the zero position when none does.
    /// O((rows + columns)^2) predicate calls at worst.
    bool GetClosestPositionMatchesPredicate(int targetColumn, int targetRow,
                                            const std::function<bool(::BoardPosition)>& isValid,
                                            ::BoardPosition& position) const;
    /// The nearest position where `enemy`'s footprint is free on its layer (or already holds
    /// it); the zero position when none.
    ::BoardPosition GetClosestUnoccupiedPosition(int column, int row, const EnemyScript* enemy) const;
    /// Among the positions between the enemy and `targetPosition` it can move to, the one
    /// nearest the target (a later one in row-major order wins ties); the zero position
    /// when none.
    ::BoardPosition GetClosestUnoccupiedOnPath(::BoardPosition targetPosition, const EnemyScript* enemy) const;
    /// Euclidean distance between positions, truncated.
    static int GetDistance(::BoardPosition a, ::BoardPosition b);
    engine::Transform* GetHeroSlotTransform(int index) const;
    int HeroPositionsCount() const { return int(HeroPositions.size()); }

    // ---- world geometry ----
    /// The play field: from the left wall's right face to the right wall's left face, from
    /// the end zone's top face to the top wall's bottom face.
    engine::Rect GetStageBounds() const;
    /// Strictly inside the stage bounds widened by the offsets.
    bool IsPositionOnBoard(engine::Vec3 position, float yOffsetBottom = 0, float yOffsetTop = 0,
                           float xOffsetLeft = 0, float xOffsetRight = 0) const;
    /// Within the bounds' x range and within 1.1 of the third hero slot's y; false with
    /// fewer than three slots.
    bool IsPositionOnHero(engine::Vec3 position) const;
    engine::Rect EndZoneBounds() const;
    engine::Vec3 EndZonePosition() const;
    engine::Vec3 LeftWallPosition() const;
    engine::Vec3 RightWallPosition() const;
    engine::Vec3 TopWallPosition() const;
    /// Midway between the centres of cell (0, 0) and the top-right cell.
    engine::Vec3 CenterStage() const;
    engine::GameObject* BoardGO() const { return boardGO; }
    float DarkBackgroundZ() const;
    void DarkenStage(bool isDarken);
    void DarkenStage2(bool isDarken);
    /// The board fades to black: its cover from clear to black over `animTime` seconds of game
    /// time, then `onComplete` (the end of the opening battle). Await it.
    engine::Routine FadeOut(float animTime, std::function<void()> onComplete = {});

    // ---- theme ----
    /// Replaces the theme by the palette's template (the boss gate when the next wave is a
    /// boss wave), refreshes the particles and returns the background's height.
    float CreateNextWaveTheme(SceneryPalette palette);
    /// Replaces the scenery particles by the current palette's, when both switches allow.
    void SetStagePs();
    void SetStageColor(engine::Color color, float fadeTime);
    bool IsSceneryPaletteBright() const;
    engine::Color GetBackgroundPixelColor(float xPercent, float yPercent) const;
    SceneryPalette CurrentSceneryPalette() const { return currentPalette_; }

    // ---- waves ----
    /// Starts the next wave: at once, or behind the darkening transition that holds a
    /// battle wait handle until the new wave is in place.
    void GenerateNextWave(bool playTransition);
    /// Adds the next row of the wave at the top (the generator raises OnGenerateNextRow).
    void GenerateNextRow();
    /// The wave generator of the battle (built by Init from the battle parameters), or null.
    StageGenerator* Generator() const { return generator.get(); }
    // The generator's counters; 0 (and false) without one.
    int RowsRemainingCount() const { return generator ? generator->RowsRemainingCount() : 0; }
    int RowsSpawnedCount() const { return generator ? generator->RowsSpawnedCount() : 0; }
    int RowsStartingCount() const { return generator ? generator->RowsStartingCount() : 0; }
    int MaxEnemyRow() const { return generator ? generator->MaxEnemyRow() : 0; }
    int BaseLevel() const { return generator ? generator->BaseLevel() : 1; }
    bool IsBossStage() const { return generator && generator->IsBossStage(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FitCamera();
    engine::Routine NextWaveAnimation();
    void GenerateWaveAtMidpoint(CoreGameController::WaitHandle onComplete);

    std::vector<std::vector<StageCell*>> allCells;  // [column][row]
    engine::Handle<engine::GameObject> stagePs;
    CoreGameController::WaitHandle onCompleteAction;
    engine::Vec2 leftWallSize{}, rightWallSize{};
    engine::Vec2 ballSize{};
    SceneryPalette currentPalette_ = SceneryPalette::None;
    engine::Subscription stagePsOptionSubscription_;
    std::unique_ptr<StageGenerator> generator;
};
