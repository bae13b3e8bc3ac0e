/*
 * Builds and runs the battle's board: a grid of cells made from a template, the walls around it,
 * its scenery and particles, and the passage from one wave to the next. Init has to run before
 * cells or waves are used; it creates the generator, whose laid-out cells go on to the battle, and
 * fills allCells, which the cell queries and position searches read. A wave is made in
 * GenerateWaveAtMidpoint, called directly or halfway through NextWaveAnimation under the dark
 * cover. The generator runs first there, because the boss flag and palette read next belong to the
 * new wave.
 */
#include "src/battle/board/StageScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageThemeScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/ui/OptionsController.h"

// ---- calls into the wave generator and the heroes ------------------------------------------
// Without a generator (a board built without the battle) a wave places nothing and its wait
// handle is released at once.
namespace {

// The generator lays the whole wave out before it returns; a design it cannot play places
// nothing. Either way the wave is in place here, so the handle is released here.
void GeneratorGenerateNextWave(StageGenerator* generator, const CoreGameController::WaitHandle& onComplete) {
    // The generator gets no callback of its own here; handing it the handle as well would release
    // the same wait twice.
    if (generator) generator->GenerateNextWave();
    if (onComplete) onComplete();
}
bool GeneratorIsNextWaveBossWave(const StageGenerator* generator) {
    return generator && generator->IsNextWaveBossWave();
}
bool GeneratorIsBossWave(const StageGenerator* generator) { return generator && generator->IsBossWave(); }
void HeroesWalkOnOffScreen(const CoreGameController* battle, float duration, bool isOffScreen, float moveDistance) {
    if (!battle) return;
    for (HeroScript* hero : battle->AllHeroes()) hero->WalkOnOffScreen(duration, isOffScreen, moveDistance);
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------

StageScript* StageScript::Of(const CoreGameController* battle) {
    return battle ? battle->State().CurrentStage.Get() : nullptr;
}

StageScript* StageScript::Of(const engine::Component& component) { return Of(BattleLink::Of(component)); }

void StageScript::Awake() {
    FitCamera();
    if (engine::Camera* camera = engine::Camera::Main())
        transform().SetPosition({0, camera->transform().Position().y, 0});
    // The unwidened sizes have to be recorded before UpdateCollider below first changes the walls,
    // since each later call starts from them.
    if (leftWall) leftWallSize = leftWall->Size();
    if (rightWall) rightWallSize = rightWall->Size();
    ballSize = {ServerVarsModel::BallRadius, 0};  // the ball radius as the ball class first reads it
    UpdateCollider(true);                          // balls cast lines from their centres
}

void StageScript::OnDestroy() {
    // The callback captures this board, so the subscription ends before the board is gone.
    stagePsOptionSubscription_.Reset();
    // The controller keeps the board as a plain pointer: a board going away must not leave
    // BoardPosition and the grid objects reading a freed board.
    if (CoreGameController* controller = BattleLink::Of(*this)) controller->ForgetBoard(this);
}

// Picks the orthographic size, which is half the visible height, so that the preferred area fills
// the view along one axis and is cropped along the other, but not below the minimum area. With a
// preferred area of 10 x 16 and a minimum of 8 x 12, an aspect of 0.5 gives 16 / 2 = 8; an aspect
// of 0.75 fits the width, 10 / 1.5 = 6.67; an aspect of 1 would show a height of only 10, so the
// minimum height gives 12 / 2 = 6.
void StageScript::FitCamera() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    engine::Rect view = camera->ViewRect();
    // Without a usable height the camera keeps its size; a zero view height would also divide by
    // zero in the aspect.
    if (view.height <= 0 || preferredArea.y <= 0) return;
    const float a = view.width / view.height;
    const float prefW = preferredArea.x, prefH = preferredArea.y, minW = minArea.x, minH = minArea.y;
    float size;
    if (prefW < prefH * a)
        size = prefW / a < minH ? minH / 2 : prefW / (2 * a);
    else
        size = prefH * a < minW ? minW / (2 * a) : prefH / 2;
    camera->orthographicSize = size;
}

void StageScript::Init(int rows, int columns, const std::string& stageId, const engine::Dictionary& parameters) {
    Rows = rows;
    Columns = columns;
    Source = std::make_shared<StageSource>(this);
    // The generator hands every laid-out cell to the battle, which creates its occupants.
    CoreGameController* battle = BattleLink::Of(*this);
    // The callback holds a handle instead of a raw pointer and tests it on each call, so a cell
    // laid out without a battle is dropped. Building the generator places nothing, which is why it
    // can come before the cells exist.
    generator = std::make_unique<StageGenerator>(battle, rows, columns, stageId, parameters,
                                                 [battle = engine::Handle<CoreGameController>(battle)](
                                                     const CellSpawnRequest& request) {
                                                     if (battle) battle->SpawnCell(request);
                                                 });
    // The generator already exists at this point, but a board with invalid dimensions gets neither
    // cells nor the options subscription.
    if (Rows <= 0 || Columns <= 0) {
        ZVDebug::LogError("Invalid dimensions", this);
        return;
    }
    // Indexed by column first, then row. Slots start as null and stay null where the template
    // yields no StageCell, so even a position on the board can have no cell and callers have to
    // test for it.
    allCells.assign(size_t(Columns), std::vector<StageCell*>(size_t(Rows), nullptr));
    engine::Transform* parent = boardGO ? &boardGO->transform() : &transform();
    for (int r = 0; r < Rows; ++r) {
        engine::GameObject* row = engine::GameObject::Create("Row" + std::to_string(r), parent);
        // The row index is both height and depth, so the cell at column 3, row 5 sits at (3, 5, 5)
        // relative to the parent.
        row->transform().SetLocalPosition({0, float(r), float(r)});
        for (int c = 0; c < Columns; ++c) {
            engine::GameObject* object = engine::Templates::Instantiate(std::string(CellTemplatePath), &row->transform());
            StageCell* cell = object ? object->GetComponent<StageCell>() : nullptr;
            if (!cell) {
                ZVDebug::LogError("[StageScript] Init: the cell template has no StageCell", this);
                if (object) engine::Destroy(object);
                continue;
            }
            object->SetName("Cell" + std::to_string(c));
            object->transform().SetLocalPosition({float(c), 0, 0});
            cell->SetBoardPosition(::BoardPosition(this, c, r));
            allCells[size_t(c)][size_t(r)] = cell;
        }
    }
    if (OptionsController* options = OptionsController::instance())
        stagePsOptionSubscription_ = options->StagePsOptionChangedDelegate.Subscribe([this] { SetStagePs(); });
}

// Sets each wall to its recorded size, plus ballSize for line casts. Because it starts from the
// recorded size, repeated calls do not add up and passing false restores the walls.
void StageScript::UpdateCollider(bool useLineCast) {
    if (leftWall) leftWall->SetSize(leftWallSize + (useLineCast ? ballSize : engine::Vec2{}));
    if (rightWall) rightWall->SetSize(rightWallSize + (useLineCast ? ballSize : engine::Vec2{}));
}

// ---- cell queries ---------------------------------------------------------------------------

StageCell* StageScript::GetCell(int column, int row) const {
    // Init sets Rows and Columns before it fills allCells, so a lookup in between passes the first
    // test and is stopped by the second.
    if (!IsBoardPositionOnBoard(column, row) || size_t(column) >= allCells.size()) return nullptr;
    return allCells[size_t(column)][size_t(row)];
}

bool StageScript::IsBoardPositionOnBoard(int column, int row) const {
    return column >= 0 && column < Columns && row >= 0 && row < Rows;
}

void StageScript::SetCell(StageCell* cell, ::BoardPosition position) {
    // A negative index turns into a huge unsigned value and fails the comparison. The column test
    // comes first and also fails on an empty grid, so allCells[0] is read only when it exists.
    if (size_t(position.Column()) < allCells.size() && size_t(position.Row()) < allCells[0].size())
        allCells[size_t(position.Column())][size_t(position.Row())] = cell;
}

std::vector<StageCell*> StageScript::GetCells(int column, int row, int width, int height) const {
    std::vector<StageCell*> cells;
    AnyCell(column, row, width, height, [&](StageCell& cell) {
        cells.push_back(&cell);
        return false;
    });
    return cells;
}

// Both maximums are exclusive. On a board of 10 rows and 7 columns, negative maximums give rows up
// to 8 and columns up to 6, and a maxRow of 5 ends at row 4. Minimums below zero are harmless, as
// GetCell returns null there. Results are ordered by row, then by column.
std::vector<StageCell*> StageScript::GetEmptyCells(GridLayer gridLayer, int minRow, int maxRow, int minColumn,
                                                   int maxColumn) const {
    // The row limit stops below the top row, while a negative maxColumn reaches the last column.
    const int rowLimit = maxRow < 0 ? Rows - 1 : std::min(maxRow, Rows - 1);
    const int columnLimit = maxColumn < 0 ? Columns : std::min(maxColumn, Columns);
    std::vector<StageCell*> cells;
    for (int r = minRow; r < rowLimit; ++r)
        for (int c = minColumn; c < columnLimit; ++c)
            if (StageCell* cell = GetCell(c, r); cell && cell->IsEmpty(gridLayer)) cells.push_back(cell);
    return cells;
}

// Keeps the cells that are empty in every listed layer: the first layer collects candidates and
// each further one removes some. An empty list gives no cells, not all of them.
std::vector<StageCell*> StageScript::GetEmptyCells(const LayerList& gridLayers, int minRow, int maxRow, int minColumn,
                                                   int maxColumn) const {
    if (gridLayers.empty()) return {};
    std::vector<StageCell*> cells = GetEmptyCells(gridLayers[0], minRow, maxRow, minColumn, maxColumn);
    for (size_t i = 1; i < gridLayers.size(); ++i)
        std::erase_if(cells, [&](StageCell* cell) { return !cell->IsEmpty(gridLayers[i]); });
    return cells;
}

bool StageScript::IsBoardEmpty(const LayerList& layers, int column, int row, int width, int height) const {
    return BoardMatchesPredicate([&layers](StageCell* cell) { return cell->GetAnyGridObject(layers) == nullptr; },
                                 column, row, width, height);
}

// The block extends right and up from its anchor (column, row), and all of it has to exist: one
// cell past an edge or missing from the grid makes the answer false. The anchor is tested
// separately, so a block with zero width or height still fails off the board, while on the board
// it matches without calling the predicate.
bool StageScript::BoardMatchesPredicate(const std::function<bool(StageCell*)>& predicate, int column, int row,
                                        int width, int height) const {
    if (!GetCell(column, row)) return false;
    for (int c = column; c < column + width; ++c)
        for (int r = row; r < row + height; ++r) {
            StageCell* cell = GetCell(c, r);
            if (!cell || !predicate(cell)) return false;
        }
    return true;
}

// Searches outward in rings and stops at the first valid position. The result is reset first, so
// after a false return `position` is a default BoardPosition and not the caller's old value.
bool StageScript::GetClosestPositionMatchesPredicate(int targetColumn, int targetRow,
                                                     const std::function<bool(::BoardPosition)>& isValid,
                                                     ::BoardPosition& position) const {
    position = ::BoardPosition();
    // Two cells of the board are at most Rows + Columns - 2 steps apart, so this many rings reach
    // every cell from any target on the board.
    const int span = Rows + Columns;
    // d is the distance in column steps plus row steps, split into k rows and d - k columns. For d
    // = 3, k runs 1, 2, 0, 3, so within a ring the diagonal positions come before the straight
    // ones.
    for (int d = 0; d < span; ++d) {
        for (int i = 0; i <= d; ++i) {
            // k walks out from the middle of 0..d: d/2, d/2 + 1, d/2 - 1, ...
            const int k = d / 2 + (i % 2 == 1 ? (i + 1) / 2 : -(i / 2));
            const int dc = d - k;
            const int candidates[4][2] = {{targetColumn + dc, targetRow + k},
                                          {targetColumn + dc, targetRow - k},
                                          {targetColumn - dc, targetRow + k},
                                          {targetColumn - dc, targetRow - k}};
            ::BoardPosition tried[4];
            int triedCount = 0;
            for (const auto& [column, row] : candidates) {
                // A candidate past an edge is skipped before it is built: clamped, it would
                // stand for an edge cell at the wrong distance (and hide that cell's own turn).
                if (!IsBoardPositionOnBoard(column, row)) continue;
                ::BoardPosition candidate(this, column, row);
                // When k or dc is 0, mirrored candidates coincide; at d = 0 all four are the
                // target itself. Skipping repeats keeps isValid to one call per position within
                // this group.
                if (std::find(tried, tried + triedCount, candidate) != tried + triedCount) continue;
                tried[triedCount++] = candidate;
                if (isValid(candidate)) {
                    position = candidate;
                    return true;
                }
            }
        }
    }
    return false;
}

::BoardPosition StageScript::GetClosestUnoccupiedPosition(int column, int row, const EnemyScript* enemy) const {
    ::BoardPosition found;
    if (!enemy) return found;
    const LayerList ownLayer = {enemy->Layer()};
    GetClosestPositionMatchesPredicate(
        column, row,
        [&](::BoardPosition p) {
            // The whole footprint has to be free in the enemy's own layer, so a 2 x 2 enemy at
            // column 3, row 4 needs columns 3 to 4 and rows 4 to 5. An enemy already on the board
            // would block itself, hence the second test, which accepts a position whose cell it
            // holds.
            const StageCell* cell = GetCell(p);
            return IsBoardEmpty(ownLayer, p.Column(), p.Row(), enemy->Width(), enemy->Height()) ||
                   (cell && cell->GetGridObject(enemy->Layer()) == enemy);
        },
        found);
    return found;
}

::BoardPosition StageScript::GetClosestUnoccupiedOnPath(::BoardPosition targetPosition, const EnemyScript* enemy) const {
    ::BoardPosition best;
    if (!enemy) return best;
    // The candidates are all positions in the rectangle spanned by the enemy and the target,
    // corners included, not only those on a straight line. If CanMoveTo refuses them all, the
    // result stays a default BoardPosition.
    const ::BoardPosition from = enemy->BoardPosition();
    int bestDistance = -1;
    for (int r = std::min(from.Row(), targetPosition.Row()); r <= std::max(from.Row(), targetPosition.Row()); ++r)
        for (int c = std::min(from.Column(), targetPosition.Column());
             c <= std::max(from.Column(), targetPosition.Column()); ++c) {
            ::BoardPosition candidate(this, c, r);
            if (!enemy->CanMoveTo(candidate)) continue;
            const int distance = GetDistance(candidate, targetPosition);
            // GetDistance drops the fraction, so ties are common: one step sideways and one step
            // diagonally both count as 1. The scan goes up the rows and then the columns, so among
            // equals the highest row wins, then the highest column.
            if (bestDistance < 0 || distance <= bestDistance) {  // a later candidate wins a tie
                bestDistance = distance;
                best = candidate;
            }
        }
    return best;
}

// Straight-line distance in cells, rounded down: offsets (3, 4) give 5, (2, 2) give 2 and (1, 1)
// give 1.
int StageScript::GetDistance(::BoardPosition a, ::BoardPosition b) {
    const double dc = a.Column() - b.Column(), dr = a.Row() - b.Row();
    return int(std::sqrt(dc * dc + dr * dr));
}

engine::Transform* StageScript::GetHeroSlotTransform(int index) const {
    return index >= 0 && index < HeroPositionsCount() ? HeroPositions[size_t(index)] : nullptr;
}

// ---- world geometry -------------------------------------------------------------------------
namespace {

/// The world box of a box collider (the board never rotates its walls).
engine::Rect BoxBounds(const engine::BoxCollider2D* box) {
    // A missing box counts as an empty rectangle at the world origin, which GetStageBounds then
    // uses like any other edge.
    if (!box) return {};
    const engine::Transform& t = box->transform();
    const engine::Vec3 scale = t.LossyScale();
    // A mirrored transform has a negative scale; the absolute value keeps the size positive, so a
    // width of 2 at scale -1.5 becomes 3.
    const engine::Vec2 size{box->Size().x * std::abs(scale.x), box->Size().y * std::abs(scale.y)};
    const engine::Vec2 center = t.TransformPoint({box->Offset(), 0}).xy();
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

engine::Vec3 PositionOf(const engine::Component* component) {
    return component ? component->transform().Position() : engine::Vec3{};
}

}  // namespace

// The space between the inner faces: right side of the left wall, left side of the right wall, top
// of the end zone, underside of the top wall. It is computed from the current colliders on each
// call, so it changes when UpdateCollider resizes the side walls.
engine::Rect StageScript::GetStageBounds() const {
    const engine::Rect left = BoxBounds(leftWall), right = BoxBounds(rightWall);
    const engine::Rect top = BoxBounds(topWall), bottom = BoxBounds(endZone);
    const float x0 = left.x + left.width, x1 = right.x, y0 = bottom.y + bottom.height, y1 = top.y;
    return {x0, y0, x1 - x0, y1 - y0};
}

// Positive offsets push an edge outward and negative ones pull it in. The comparisons are strict,
// so a point exactly on an edge is outside.
bool StageScript::IsPositionOnBoard(engine::Vec3 position, float yOffsetBottom, float yOffsetTop, float xOffsetLeft,
                                    float xOffsetRight) const {
    const engine::Rect b = GetStageBounds();
    return position.x > b.x - xOffsetLeft && position.x < b.x + b.width + xOffsetRight &&
           position.y > b.y - yOffsetBottom && position.y < b.y + b.height + yOffsetTop;
}

// Tests a horizontal band between the side walls, within 1.1 units above or below hero slot 2; the
// slot's own x plays no part. Without that slot the answer is false.
bool StageScript::IsPositionOnHero(engine::Vec3 position) const {
    const engine::Transform* slot = GetHeroSlotTransform(2);
    if (!slot) return false;
    const engine::Rect b = GetStageBounds();
    return position.x > b.x && position.x < b.x + b.width && std::abs(position.y - slot->Position().y) < 1.1f;
}

engine::Rect StageScript::EndZoneBounds() const { return BoxBounds(endZone); }
engine::Vec3 StageScript::EndZonePosition() const { return PositionOf(endZone); }
engine::Vec3 StageScript::LeftWallPosition() const { return PositionOf(leftWall); }
engine::Vec3 StageScript::RightWallPosition() const { return PositionOf(rightWall); }
engine::Vec3 StageScript::TopWallPosition() const { return PositionOf(topWall); }

// Halfway between the two opposite corner cells, in world space; the origin when either of them is
// missing.
engine::Vec3 StageScript::CenterStage() const {
    const StageCell* first = GetCell(0, 0);
    const StageCell* last = GetCell(Columns - 1, Rows - 1);
    if (!first || !last) return {};
    return engine::Vec3::Lerp(first->transform().Position(), last->transform().Position(), 0.5f);
}

float StageScript::DarkBackgroundZ() const { return darkBackground ? darkBackground->transform().Position().z : 0; }

void StageScript::DarkenStage(bool isDarken) {
    if (darkBackground) darkBackground->SetActive(isDarken);
}

void StageScript::DarkenStage2(bool isDarken) {
    if (darkBackground2) darkBackground2->SetActive(isDarken);
}

// ---- theme ----------------------------------------------------------------------------------

float StageScript::CreateNextWaveTheme(SceneryPalette palette) {
    if (StageTheme) engine::Destroy(&StageTheme->gameObject());
    StageTheme = nullptr;
    // Has to be stored before SetStagePs runs below, because the particle path is built from it.
    currentPalette_ = palette;
    const std::string name = ZVTool::GetEnumString(palette);
    ZVDebug::Log("[StageScript] CreateBackground: Loading scenery pallet: " + name, this);
    engine::GameObject* theme =
        engine::Templates::Instantiate(std::string(ThemeTemplateFolder) + name, stageThemeContainer);
    // Comes before the theme is tested, so the particles follow the new palette even when its
    // theme template is missing.
    SetStagePs();
    StageTheme = theme ? theme->GetComponent<StageThemeScript>() : nullptr;
    if (!StageTheme) return 0;  // a palette without its theme template: the board shows no scenery
    // By now the generator has started the current wave, so this asks about the wave after it. The
    // gate is set up one wave ahead, ready for GenerateNextWave to open when that boss wave is
    // due.
    StageTheme->Init(TopWallPosition(), GeneratorIsNextWaveBossWave(generator.get()) ? BossGateType : std::string_view());
    theme->transform().SetLocalPosition({0, 0, 0});
    return StageTheme->SpriteHeight();
}

// Replaces the particles with those of the current palette. It runs for each new theme and again
// whenever the option changes, so switching the option off removes the running particles and
// switching it on brings them back.
void StageScript::SetStagePs() {
    if (!ServerVarsModel::KillSwitches.IsStagePsEnabled()) return;
    if (engine::GameObject* old = stagePs.Get()) engine::Destroy(old);
    stagePs = nullptr;
    // The old particles are already gone here, which is what makes switching off take effect.
    // Without an OptionsController the particles are shown.
    if (const OptionsController* options = OptionsController::instance(); options && !options->IsStagePsEnabled) return;
    const std::string path = std::string(StagePsFolder) + ZVTool::GetEnumString(currentPalette_);
    if (!engine::Templates::Contains(path)) return;  // a palette without particles
    CoreGameController* controller = BattleLink::Of(*this);
    engine::Transform* root =
        controller && controller->State().CoreGameGO ? &controller->State().CoreGameGO->transform() : nullptr;
    if (engine::GameObject* particles = engine::Templates::Instantiate(path, root)) {
        particles->transform().SetPosition(stagePsSpawnPosition);
        stagePs = particles->handle();
    }
}

void StageScript::SetStageColor(engine::Color color, float fadeTime) {
    if (StageTheme) StageTheme->SetColor(color, fadeTime);
}

bool StageScript::IsSceneryPaletteBright() const {
    return std::find(brightSceneryPalettes.begin(), brightSceneryPalettes.end(), currentPalette_) !=
           brightSceneryPalettes.end();
}

engine::Color StageScript::GetBackgroundPixelColor(float xPercent, float yPercent) const {
    return StageTheme ? StageTheme->GetPixelColor(xPercent, yPercent) : engine::Color::Clear();
}

// ---- waves ----------------------------------------------------------------------------------

void StageScript::GenerateNextRow() {
    if (generator) generator->GenerateNextRow();
}

// Without a transition the wave, its event and its theme are complete on return. With one, the
// call only starts the animation and the wave follows at its midpoint; without a controller to
// wait on, that path generates nothing.
void StageScript::GenerateNextWave(bool playTransition) {
    if (!playTransition) {
        GenerateWaveAtMidpoint(nullptr);
        return;
    }
    CoreGameController* controller = BattleLink::Of(*this);
    if (!controller) return;
    // Kept in a member because the gate animation may delay the routine; NextWaveAnimation takes
    // it out at the midpoint, so the battle waits until the new wave is laid out.
    onCompleteAction = controller->Wait();
    // A boss wave opens the gate first. A theme without a gate (its template missing) could
    // never call back, so the transition then starts at once instead of stalling the wave.
    if (GeneratorIsNextWaveBossWave(generator.get()) && StageTheme && StageTheme->HasGate())
        StageTheme->PlayGateOpenAnim([this] { StartRoutine(NextWaveAnimation()); });
    else
        StartRoutine(NextWaveAnimation());
}

// Order matters: the handle is released once the wave is laid out, then listeners hear whether it
// is a boss wave, and the theme is replaced last. A listener of OnWaveGenerated therefore still
// sees the previous theme.
void StageScript::GenerateWaveAtMidpoint(CoreGameController::WaitHandle onComplete) {
    GeneratorGenerateNextWave(generator.get(), onComplete);
    OnWaveGenerated.Invoke(GeneratorIsBossWave(generator.get()));
    CreateNextWaveTheme(generator ? generator->CurrentSceneryPalette() : currentPalette_);
}

namespace {

/// Fades the cover's alpha from `from` to `to` over `seconds` of game time, linear, clamped.
engine::Routine FadeCover(engine::SpriteRenderer* cover, float from, float to, float seconds) {
    // The cover may be destroyed while the fade waits between frames, so it is looked up again
    // each time. Without a cover the fade still takes its full time, which keeps the steps after
    // it on schedule.
    const engine::Handle<engine::SpriteRenderer> handle(cover);
    for (float elapsed = 0;; elapsed += float(engine::Time::Current().DeltaTime())) {
        // A duration of zero or less counts as finished, so the final alpha is set at once without
        // waiting a frame. Otherwise a fade from 1 to 0 over 1 second has alpha 0.75 after 0.25
        // seconds.
        const float t = seconds > 0 ? std::clamp(elapsed / seconds, 0.0f, 1.0f) : 1.0f;
        if (engine::SpriteRenderer* c = handle.Get()) c->color = engine::Color::Black().WithAlpha(from + (to - from) * t);
        if (t >= 1) co_return;
        co_await engine::WaitFrames(1);
    }
}

}  // namespace

engine::Routine StageScript::FadeOut(float animTime, std::function<void()> onComplete) {
    co_await FadeCover(darkCover, 0, 1, animTime);
    if (onComplete) onComplete();
}

engine::Routine StageScript::NextWaveAnimation() {
    // Darken: the heroes walk off, the theme sinks by one unit and the cover fades in.
    HeroesWalkOnOffScreen(BattleLink::Of(*this), 1.5f, false, 2.5f);
    // The sinking takes 1.5 seconds, like the fade below, so it ends as the cover turns opaque and
    // the midpoint replaces this theme out of sight.
    if (StageTheme) {
        engine::GameObject* theme = &StageTheme->gameObject();
        ZVTool::MoveToLocal(theme, theme->transform().LocalPosition() - engine::Vec3{0, 1, 0}, 1.5f);
    }
    co_await FadeCover(darkCover, 0, 1, 1.5f);
    // Midpoint: the next wave, its event and its theme; the generator releases the handle.
    GenerateWaveAtMidpoint(std::exchange(onCompleteAction, nullptr));
    // Undarken: theme and board settle from half a unit above, the heroes walk back.
    if (StageTheme) ZVTool::MoveLocal(&StageTheme->gameObject(), {0, 0.5f, 0}, {0, 0, 0}, 1);
    // Read before the tween starts, so the board settles exactly where it stood and does not drift
    // from wave to wave.
    const engine::Vec3 boardPlace = transform().LocalPosition();
    ZVTool::MoveLocal(&gameObject(), boardPlace + engine::Vec3{0, 0.5f, 0}, boardPlace, 1);
    HeroesWalkOnOffScreen(BattleLink::Of(*this), 1, true, 2.5f);
    co_await FadeCover(darkCover, 1, 0, 1);
}
