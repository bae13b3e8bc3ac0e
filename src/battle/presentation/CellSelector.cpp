/*
 * Turns touches into a pointed board target and draws the pointing. Awake fills in the view's
 * parts and subscribes to the touch manager; from then on HandleTouch works from the locator's
 * position, not the finger's, and passes a release on through CellSelectTouch. The locator's local
 * height is the state the connector is drawn from, so whatever moves the locator has to update the
 * connector afterwards. The extension and the flash each run as a routine with its own handle,
 * stopped before a new one starts.
 */
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/BattleMachinery.h"
#include "src/battle/presentation/CellSelector.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenEngine.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/presentation/CoreTouchManager.h"
#include "src/foundation/TweenHelpers.h"

namespace {

void Colour(const engine::Handle<engine::SpriteRenderer>& sprite, engine::Color colour) {
    if (engine::SpriteRenderer* shown = sprite.Get()) shown->color = colour;
}

float CameraDepth() {
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->transform().Position().z : 0;
}

}  // namespace

// ---- creation ---------------------------------------------------------------------------------

void CellSelector::Awake() {
    // The view is built only if no locator has been set, and it comes first because the steps
    // below read and colour its parts.
    if (!locator) BuildCellSelectorView(*this);
    // The home height in the view's own space, where the locator moves.
    if (engine::GameObject* point = locator.Get()) minLocatorOffsetDistance = point->transform().LocalPosition().y;
    // Has to follow the reading of the home height: it moves the locator out, and that extended
    // height would otherwise be taken for home.
    SetCellSelectorScale();
    SetStateColour(unselectableColor);
    SetFlashColour(clearWhite);
    const BattleMachinery* parts = BattleMachinery::Of(*this);
    if (CoreTouchManager* touches = parts ? parts->Touches() : nullptr)
        touchSubscription_ = touches->CoreTouchEvent.Subscribe(
            [this](int index, TouchType type, engine::Vec2 position, engine::Transform*, engine::Transform* element,
                   engine::Transform*) { HandleTouch(index, type, position, element); });
    IsCancelling = false;
}

void CellSelector::SetShown(bool shown) {
    if (engine::GameObject* view = selectorView.Get()) view->SetActive(shown);
    // Showing leaves the highlight square as it is; EnableCellTarget switches it on once there is
    // a target.
    if (shown) return;
    if (CurrentTargetedCell* square = currentTargetCell.Get()) square->gameObject().SetActive(false);
}

bool CellSelector::IsShown() const {
    const engine::GameObject* view = selectorView.Get();
    return view && view->ActiveSelf();
}

// ---- the locator ------------------------------------------------------------------------------

void CellSelector::SetPosition(engine::Vec2 position) {
    // The locator and connector are built as children of this view, so they travel with it, while
    // the highlight square is not and stays put.
    if (engine::GameObject* view = selectorView.Get())
        view->transform().SetPosition({position, view->transform().Position().z});
}

engine::Vec3 CellSelector::GetLocatorWorldPosition() const {
    const engine::GameObject* point = locator.Get();
    return point ? point->transform().Position() : engine::Vec3{};
}

// Only the height is limited: with the top edge at 5, a locator at 6.2 gives 4.5 and one at 3
// stays at 3. Without a stage the locator's own position is returned.
engine::Vec3 CellSelector::GetPointedBoardPosition() const {
    engine::Vec3 at = GetLocatorWorldPosition();
    if (const StageScript* board = StageScript::Of(*this)) {
        const engine::Rect bounds = board->GetStageBounds();
        // Half a cell under the edge: inside the top row whatever the rounding.
        at.y = std::min(at.y, bounds.y + bounds.height - 0.5f);
    }
    return at;
}

void CellSelector::SetLocatorAtHomePosition() {
    // The routine and the tween both end before the locator is placed; a tween still running would
    // push it out again.
    StopRoutine(connectorRoutine);
    if (engine::GameObject* point = locator.Get()) {
        engine::TweenEngine::Current().KillTarget(point);
        point->transform().SetLocalPosition({0, 0, point->transform().LocalPosition().z});
    }
    UpdateLocatorConnector();
}

// For example, 1080 by 1920 pixels at 440 dpi have a diagonal of about 2203 pixels, or 5 inches.
float CellSelector::GetDisplaySizeInInches() {
    const float width = float(engine::Screen::Width()), height = float(engine::Screen::Height());
    return std::sqrt(width * width + height * height) / engine::Screen::Dpi();
}

float CellSelector::GetLocatorMaxDistance() const {
    // With the default settings a 9 inch screen gives a share of 0.5 and adds 0.75 to the home
    // height. The clamp holds the addition at 1 for 4 inches and below, and at 0.5 for 14 inches
    // and above.
    const float share = std::clamp(
        (GetDisplaySizeInInches() - smallestDisplaySize) / (largestDisplaySize - smallestDisplaySize), 0.0f, 1.0f);
    return minLocatorOffsetDistance + smallDisplayDistanceAdd + (largeDisplayDistanceAdd - smallDisplayDistanceAdd) * share;
}

void CellSelector::SetCellSelectorScale() {
    LocatorDistance = GetLocatorMaxDistance();
    if (engine::GameObject* point = locator.Get())
        point->transform().SetLocalPosition({0, LocatorDistance, point->transform().LocalPosition().z});
    UpdateLocatorConnector();
}

void CellSelector::RunTapToHoldLocatorAnimation() {
    StopRoutine(connectorRoutine);
    if (engine::GameObject* point = locator.Get()) {
        const float z = point->transform().LocalPosition().z;
        ZVTool::MoveLocal(point, {0, 0, z}, {0, GetLocatorMaxDistance(), z}, selectorExtendTime * 0.8f,
                          engine::Ease::InQuint);
    }
    // The selector is passed as a parameter, not captured: the lambda object is gone after this
    // statement, while parameters are copied into the coroutine's frame.
    connectorRoutine = StartRoutine([](CellSelector* self) -> engine::Routine {
        // At the default 0.3 s the locator's move takes 0.24 s, so the routine outlasts it and the
        // connector ends at the full length.
        const double end = engine::Time::Current().GameTime() + self->selectorExtendTime;
        while (engine::Time::Current().GameTime() < end) {
            self->UpdateLocatorConnector();
            co_await engine::WaitFrames(1);
        }
        self->UpdateLocatorConnector();
    }(this));
}

void CellSelector::UpdateLocatorConnector() {
    const engine::GameObject* point = locator.Get();
    engine::GameObject* connector = connectorLine.Get();
    if (!point || !connector) return;
    // At home the offset and so the length are 0. An offset of 1.75 gives scale 43.75, which makes
    // the 0.04 unit stroke 1.75 units long, just reaching the locator.
    const float offset = point->transform().LocalPosition().y - minLocatorOffsetDistance;
    connector->transform().SetLocalScale({1, offset * locatorOffsetScale, 1});
}

// ---- the highlight ----------------------------------------------------------------------------

void CellSelector::EnableCellTarget(bool isValid, const CellSelectorProperties& properties) {
    // Comes before the check for the square, so the locator and connector flash even without one.
    Flash();
    CurrentTargetedCell* square = currentTargetCell.Get();
    if (!square) return;
    square->gameObject().SetActive(true);
    if (isValid) {
        SetAsSelectable();
        square->SetAsSelectable();
    } else {
        SetAsUnselectable();
        square->SetAsUnselectable();
    }
    // The properties carry only a flat position, so the square's own depth is kept.
    const float z = square->transform().Position().z;
    square->transform().SetPosition({properties.Position, z});
    square->SetCellScale(properties.Scale.x, properties.Scale.y, 0);
    square->Flash();
}

void CellSelector::ResetCellTarget() {
    if (CurrentTargetedCell* square = currentTargetCell.Get()) square->ResetSelector();
}

void CellSelector::SetStateColour(engine::Color colour) {
    Colour(locatorFillSprite, colour);
    Colour(connectorLineSprite, colour);
}

void CellSelector::SetFlashColour(engine::Color colour) {
    Colour(locatorSpriteFlash, colour);
    Colour(connectorLineSpriteFlash, colour);
}

void CellSelector::SetAsSelectable() { SetStateColour(selectableColor); }

void CellSelector::SetAsUnselectable() { SetStateColour(unselectableColor); }

void CellSelector::Flash() {
    // Two flashes at once would both write the flash colour in the same frames.
    StopRoutine(flashRoutine);
    flashRoutine = StartRoutine([](CellSelector* self, float duration) -> engine::Routine {
        const engine::Color white = engine::Color::White();
        float left = duration;
        for (bool first = true;; first = false) {
            // The first pass takes no time off, so the flash opens at full white; with 0.15 s of
            // 0.2 s left the share is 0.75.
            if (!first) left -= engine::Time::Current().DeltaTime();
            if (left <= 0) break;
            const float share = std::clamp(left / duration, 0.0f, 1.0f);
            self->SetFlashColour(engine::Color::Lerp(self->clearWhite, white, share));
            co_await engine::WaitFrames(1);
        }
        // The last pass of the loop still showed some white, which this removes.
        self->SetFlashColour(self->clearWhite);
    }(this, FlashDuration));
}

// ---- the release ------------------------------------------------------------------------------

void CellSelector::HandleTouch(int, TouchType touchType, engine::Vec2, engine::Transform* touchedGameElement) {
    const engine::Vec3 at = GetPointedBoardPosition();
    // The probe has the locator's x and y but the main camera's depth, or 0 without a main camera.
    const engine::Vec3 probe{at.x, at.y, CameraDepth()};
    BoardPosition cell;
    const bool onBoard = Targeting::GetClosestBoardPosition(BattleLink::Of(*this), probe, cell);
    // A touch off the board still counts when it landed on a game element.
    if (!onBoard && !touchedGameElement) return;
    const BattleMachinery* parts = BattleMachinery::Of(*this);
    const CoreTouchManager* touches = parts ? parts->Touches() : nullptr;
    // Looks under the locator, so this can differ from the element the finger touched.
    engine::Transform* under = touches ? touches->TouchedGameHUD(probe) : nullptr;
    if (touchType != TouchType::Ended || CellSelectTouch.Count() == 0 || IsCancelling) return;
    CellSelectTouch.Invoke(at.xy(), under, onBoard ? cell : BoardPosition(StageScript::Of(*this), 0, 0));
}
