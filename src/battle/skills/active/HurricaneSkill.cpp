// The hurricane: the column sweep, the sideways search and the flight of the blown objects.

#include "src/battle/skills/active/HurricaneSkill.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/presentation/effects/ParticleStopComponents.h"
#include "src/battle/skills/active/BoardMoveSkills.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioController.h"
#include "src/model/ServerVarsModel.h"

namespace {

/// The half-turn tilt of a view waiting for the wind: 10 degrees either way.
float WaitingTilt(float) { return ActiveSkillHurricane::MaxTilt; }

}  // namespace

// Integer division pairs the values of k: with sign 1, k = 3 gives -(4 / 2) = -2 and k = 4 gives 4
// / 2 = 2. The side opposite to the sign therefore comes first in each pair, and the size of the
// offset never shrinks as k grows, which lets the search stop at the first offset that is too
// large.
int ActiveSkillHurricane::GetRowDelta(int sign, int k) { return k % 2 == 0 ? sign * (k / 2) : sign * -((k + 1) / 2); }

float ActiveSkillHurricane::RowDelay(int row) const {
    // A stretch of no rows sweeps nothing: no delay rather than a division by zero.
    if (rows < 1) return 0;
    // With 5 rows, row 2 waits 2 / 5 * 2 = 0.8 seconds and row 4 waits 1.6. Both operands are cast
    // first, as integer division would give 0 for each swept row.
    return float(row) / float(rows) * HURRICANE_CELL_TRAVEL_DURATION;
}

// Asked anew on each call, so the answer follows the hero. Without an owner the column closest to
// x = 0 is taken.
int ActiveSkillHurricane::HeroColumn() const {
    return SkillUtils::GetClosestColumn(CoreGameInstance, Owner ? Owner->Position().x : 0);
}

bool ActiveSkillHurricane::IsEnemyInRange() const {
    // Without a row to sweep there is nothing to blow away (a maximum row of -1 would mean
    // the whole column to the query).
    if (rows < 1) return false;
    // The last row is inclusive, hence rows - 1: a stretch of 4 rows asks for rows 0 to 3.
    return !Targeting::GetTargetsInColumn(CoreGameInstance, HeroColumn(), TargetGroup::Enemies, nullptr, 0, rows - 1).empty();
}

bool ActiveSkillHurricane::CanUseActiveSkill() const { return ActiveSkill::CanUseActiveSkill() && IsEnemyInRange(); }

std::vector<ITarget*> ActiveSkillHurricane::GetTargets(ITarget* target) const {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    if (!board || !position) return {};
    std::vector<ITarget*> cells;
    // A negative column is raised to 0 before the cells are fetched, so a target left of the board
    // still yields the cells of the first column.
    for (StageCell* cell : board->GetCells(std::max(position->Column(), 0), 0, 1, rows)) cells.push_back(cell);
    return cells;
}

bool ActiveSkillHurricane::IsValidTarget(ITarget* target) const {
    return Targeting::TargetSetHasGridObject(GetTargets(target), true);
}

void ActiveSkillHurricane::Activate() {
    // The column is fixed here and handed on by value. The wind, the sweep and the random fallback
    // all use it, even if the hero moves before the start callback runs.
    const int column = HeroColumn();
    const std::vector<ITarget*> cells = Targeting::GetTargetsInColumn(CoreGameInstance, column, TargetGroup::StageCell, nullptr, 0, -1);
    // Nothing to sweep: the use ends before it began. It is cancelled, never completed: a
    // completion would spend the mana of a use that never started.
    if (cells.empty()) {
        ZVDebug::LogError("Canceling Activation: Target list is empty", this);
        FireActiveSkillCancelledDelegate();
        return;
    }
    if (!Targeting::GetBoardPositionFromTarget(cells.front())) {
        ZVDebug::LogError("Canceling Activation: Board position list is empty", this);
        FireActiveSkillCancelledDelegate();
        return;
    }
    // The callback holds a handle instead of a bare this: if the skill is gone by the time it
    // runs, Get() yields null and no hurricane begins.
    const engine::Handle<ActiveSkillHurricane> self(this);
    FireActiveSkillStartDelegate(SkillAnimation::Attack, [self, column] {
        if (ActiveSkillHurricane* skill = self.Get()) skill->BeginHurricane(column);
    });
    StrikeSkills::PlayActivatePs(*this);
    FadeInDarkScreen(DarkScreenFadeTime);
}

void ActiveSkillHurricane::BeginHurricane(int column) {
    AudioController::PlaySound(SoundEnum::ActiveSkillPushback);
    StageScript* board = StageScript::Of(CoreGameInstance);
    if (board && rows >= 1) {
        const StageCell* bottom = board->GetCell(column, 0);
        // The stretch may be longer than the board, so the upper end is clamped: 12 rows on a
        // board of 10 end at row 9.
        const StageCell* top = board->GetCell(column, std::min(rows, board->Rows) - 1);
        if (bottom && top) {
            // The wind starts one unit below the bottom cell, so it is already moving when it
            // enters row 0.
            const engine::Vec3 start{bottom->Position().x, bottom->Position().y - 1, float(zPos)};
            if (engine::GameObject* wind =
                    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, PS_PATH, start, 4)) {
                ZVTool::MoveTo(wind, {top->Position().x, top->Position().y, float(zPos)},
                               HURRICANE_CELL_TRAVEL_DURATION);
                const engine::Handle<engine::GameObject> windHandle(wind);
                // Emission stops after 1 second, while the wind object goes on moving until second
                // 2. The handle covers the case that the object has been removed by then.
                Invoke([windHandle] {
                    if (engine::GameObject* gone = windHandle.Get())
                        for (engine::ParticleSystem* system : gone->GetComponentsInChildren<engine::ParticleSystem>(true))
                            StopEmissions(system);
                }, 1);
            }
        }
    }
    // Scheduled outside the wind block and ahead of the board check, so the use completes even
    // when there is no board or no particle object to show.
    Invoke([this] { FireActiveSkillCompleteDelegate(); }, HURRICANE_CELL_TRAVEL_DURATION);
    MainCameraScript::ShakeMainFor(0.1f, 2, 1, CameraShakeType::None);
    if (!board) return;

    // An object that finds no free place stays in the column and would turn up again at its next
    // row. The set keeps it from being searched for, and from drawing a random number, a second
    // time.
    std::unordered_set<const GridObject*> handled;
    // Rows are cleared from the bottom up and each move is written to the board at once, so a
    // later object searches the board as the earlier ones left it.
    for (int row = 0; row < rows && row < board->Rows; ++row) {
        StageCell* cell = board->GetCell(column, row);
        GridObject* object = cell ? cell->GetAnyGridObject(GridObject::BlockingLayers()) : nullptr;
        // Power-ups stay; a tall object is handled once, at its lowest row in the column.
        if (!object || dynamic_cast<PowerUpScript*>(object) || !handled.insert(object).second) continue;
        // Only a moved object is animated. The delay uses the row where the wind meets it, not the
        // row it lands in.
        if (BlowAway(*object, column, row)) AnimateBlock(*object, row);
    }
}

bool ActiveSkillHurricane::BlowAway(GridObject& object, int column, int row) {
    const BoardPosition start(StageScript::Of(CoreGameInstance), column, row);
    // Odd rows try the higher columns first and even rows the lower ones, which spreads a full
    // column to both sides.
    const int sign = row % 2 == 1 ? 1 : -1;
    BoardPosition anchor = GetClosestBoardPosition(object, start, sign);
    // The start position doubles as the answer "nothing found". That is unambiguous because
    // neither search can return it: the first begins one column away, the second skips the swept
    // cells.
    if (anchor == start) {
        anchor = RandomFreePosition(object, column, start);
        if (anchor == start) return false;
    }
    object.SetBoardPosition(anchor, false);
    return true;
}

BoardPosition ActiveSkillHurricane::GetClosestBoardPosition(const GridObject& object, BoardPosition start,
                                                            int sign) const {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    if (!board) return start;
    const int width = ServerVarsModel::StageWidth, height = ServerVarsModel::StageHeight;
    // Here i is both the column distance and the limit of the row offset. With sign 1 and start
    // row 3, distance 1 tries rows 3, 2 and 4 in both neighbouring columns; k = 3 then gives -2,
    // beyond the limit, and distance 2 begins.
    for (int i = 1; i < width; ++i) {
        int candidateRow = start.Row();
        for (int k = 0;;) {
            // Reaching the top row ends the whole distance, not just this row. An object scanned
            // in the top row thus gets no candidate at any distance and is left to the random
            // search.
            if (candidateRow >= height - 1) break;
            for (const int candidateColumn : {start.Column() + sign * i, start.Column() - sign * i}) {
                // Rows below 0 and columns past either edge are dropped here, so the offsets need
                // no clamping.
                if (!board->IsBoardPositionOnBoard(candidateColumn, candidateRow)) continue;
                const BoardPosition candidate(board, candidateColumn, candidateRow);
                if (object.CanMoveTo(candidate, &GridObject::BlockingLayers()) &&
                    !IsBossStillInColumn(object, start, candidate))
                    return candidate;
            }
            const int delta = GetRowDelta(sign, ++k);
            if (delta > i || delta < -i) break;
            candidateRow = start.Row() + delta;
        }
    }
    return start;
}

bool ActiveSkillHurricane::IsBossStillInColumn(const GridObject& object, BoardPosition start,
                                               BoardPosition proposed) const {
    // The footprint grows from the anchor towards higher columns and rows. An object 2 wide
    // scanned in column 3 may not go to column 2, since it would still cover column 3 there, but
    // columns 1 and 4 pass. Cells of that column at or above the stretch do not count.
    for (int c = proposed.Column(); c < proposed.Column() + object.Width(); ++c)
        for (int r = proposed.Row(); r < proposed.Row() + object.Height(); ++r) {
            const BoardPosition cell(StageScript::Of(CoreGameInstance), c, r);
            if (cell.Column() == start.Column() && cell.Row() < rows) return true;
        }
    return false;
}

BoardPosition ActiveSkillHurricane::RandomFreePosition(const GridObject& object, int column,
                                                       BoardPosition fallback) const {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    if (!board) return fallback;
    std::vector<BoardPosition> free;
    const int topRow = ServerVarsModel::StageHeight - 1;
    for (int c = 0; c < board->Columns; ++c)
        for (int r = 0; r < board->Rows; ++r) {
            const StageCell* cell = board->GetCell(c, r);
            if (!cell || cell->Enemy() || r == topRow || (c == column && r < rows)) continue;
            const BoardPosition position(board, c, r);
            if (object.CanMoveTo(position, &GridObject::BlockingLayers())) free.push_back(position);
        }
    if (free.empty()) return fallback;
    // The index comes from the gameplay random source because it decides the board, while the spin
    // in AnimateBlock uses the cosmetic one. Range must exclude its upper bound here, or the index
    // could run past the list.
    return free[size_t(engine::Engine::Current().gameplayRandom().Range(0, int(free.size())))];
}

void ActiveSkillHurricane::AnimateBlock(GridObject& object, int row) {
    engine::GameObject& view = object.gameObject();
    const float delay = RowDelay(row);
    // The views of the lowest row leave at once: a wait of no time, no shake.
    if (delay > 0) BoardMoves::Wobble(object, view, delay, WaitingTilt, true);
    // No multiplier is zero and all are whole, so each object visibly spins, in either direction,
    // and ends upright: -3 turns are -1080 degrees.
    const int turns = randomRotationMultipliers[engine::Engine::Current().cosmeticRandom().Range(0, 4)];
    // The flight aims at local zero, so BlowAway must have set the new board position before this
    // runs.
    object.Invoke([&view, turns] {
        AudioController::PlaySound(SoundEnum::ActiveSkillHurricaneWhoosh, AudioGroup::SFX, 0.7f);
        engine::Transform& transform = view.transform();
        const engine::Vec3 local = transform.LocalPosition();
        // The view is put on its flight depth before it moves and keeps it all the way; the end
        // callback brings the depth back to 0.
        transform.SetLocalPosition({local.x, local.y, float(zBlockPos)});
        ZVTool::MoveToLocal(&view, {0, 0, float(zBlockPos)}, FlightTime, engine::Ease::Linear, {},
                            [&view] { view.transform().SetLocalPosition({0, 0, 0}); });
        // Growth and shrinking each take half the flight, 0.3 seconds, so the view is back at its
        // normal size as it lands.
        ZVTool::ScaleTo(&view, {1.5f, 1.5f, 1}, FlightTime / 2, engine::Ease::OutQuad, {},
                        [&view] { ZVTool::ScaleTo(&view, {1, 1, 1}, FlightTime / 2, engine::Ease::InQuad); });
        ZVTool::RotateLocal(&view, 0, float(turns) * 360, FlightTime);
    }, delay);
}

std::string ActiveSkillHurricane::GetToolTipDesc() const {
    return LocalizationModel::GetFormattedString(std::string("SKILL_TOOLTIP_") + SkillID,
                                                 FormatSkillValueForDisplay(float(rows), true));
}

std::string ActiveSkillHurricane::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                         const HeroScript*) {
    // No skill object exists here, so the row count is read from the parameters; level and hero do
    // not enter the text.
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillHurricane", BoardMoves::Value(parameters, "Rows"));
}
