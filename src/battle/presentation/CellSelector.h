#pragma once
// The cell selector of manual skill targeting: what follows the finger while the player picks
// a skill's target. A finger circle sits under the finger; the locator, pushed out above it so
// the finger does not hide the cell being pointed at, is the pointed point; a connector line
// joins them; and the highlight square (CurrentTargetedCell) frames the pointed target in the
// skill's size, selectable or not. When the finger is lifted, the selector reports the release
// at the locator to every target box through CellSelectTouch.
//
// The selector is a component singleton for the whole run; its view is a child object that
// the targeting view shows while a finger is on the board (or the hero row) and hides
// otherwise. The highlight square is the view's sibling, so it stays on its target while the
// finger moves. The locator reaches further on small screens, where a finger hides more.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/presentation/CellSelectorProperties.h"
#include "src/battle/presentation/CurrentTargetedCell.h"
#include "src/foundation/TouchController.h"

class CellSelector : public engine::Component {
public:
    using CellSelectorProperties = ::CellSelectorProperties;

    static constexpr float FlashDuration = 0.2f;

    // ---- set by the view (CellSelectorView.cpp) ----
    engine::Handle<engine::GameObject> selectorView;  ///< moves with the finger
    engine::Handle<engine::SpriteRenderer> fingerCircle;
    engine::Handle<engine::GameObject> locator;
    engine::Handle<engine::SpriteRenderer> locatorFillSprite, locatorSpriteFlash;
    engine::Handle<engine::GameObject> connectorLine;
    engine::Handle<engine::SpriteRenderer> connectorLineSprite, connectorLineSpriteFlash;
    engine::Color selectableColor{0.3f, 1, 0.4f, 1};
    engine::Color unselectableColor{0.9f, 0.3f, 0.3f, 1};
    engine::Handle<CurrentTargetedCell> currentTargetCell;

    // ---- settings and state ----
    engine::Color clearWhite{1, 1, 1, 0};
    float minLocatorOffsetDistance = 0;  ///< the locator's home height
    float locatorOffsetScale = 25;       ///< connector length per unit of locator offset
    float LocatorDistance = 0;           ///< the locator's extended height
    float smallestDisplaySize = 4, largestDisplaySize = 14;      ///< inches
    float smallDisplayDistanceAdd = 1, largeDisplayDistanceAdd = 0.5f;
    float selectorExtendTime = 0.3f;
    /// Raised when the finger is lifted: the pointed board point, the transform under it
    /// (or null) and the nearest cell's position ((0, 0) off the board).
    engine::Event<engine::Vec2, engine::Transform*, BoardPosition> CellSelectTouch;
    /// While true, a release raises nothing.
    bool IsCancelling = false;

    /// Moves the selector (the finger circle) to the point, keeping its depth.
    void SetPosition(engine::Vec2 position);
    engine::Vec3 GetLocatorWorldPosition() const;
    /// The point the selector picks on the board: the locator, held under the board's top edge,
    /// so that a finger on the top row, whose locator reaches past the board, points at that row.
    engine::Vec3 GetPointedBoardPosition() const;
    /// Stops the extension and puts the locator home.
    void SetLocatorAtHomePosition();
    /// Pushes the locator out to its extended height over 80 % of selectorExtendTime.
    void RunTapToHoldLocatorAnimation();
    /// Frames a newly pointed target: a flash, the state's colours, the skill's size and place.
    void EnableCellTarget(bool isValid, const CellSelectorProperties& properties);
    void ResetCellTarget();
    void SetAsSelectable();
    void SetAsUnselectable();
    /// Flashes the locator and the connector for FlashDuration.
    void Flash();
    /// The locator's extended height for this screen.
    float GetLocatorMaxDistance() const;
    /// The screen's diagonal in inches.
    static float GetDisplaySizeInInches();
    void SetCellSelectorScale();
    /// The connector's length follows the locator's height.
    void UpdateLocatorConnector();
    /// Shows or hides the selector; hiding it resets and hides the highlight square.
    void SetShown(bool shown);
    bool IsShown() const;

protected:
    void Awake() override;

private:
    void HandleTouch(int touchIndex, TouchType touchType, engine::Vec2 position, engine::Transform* touchedGameElement);
    void SetFlashColour(engine::Color colour);
    void SetStateColour(engine::Color colour);

    engine::RoutineHandle connectorRoutine;
    engine::RoutineHandle flashRoutine;
    engine::Subscription touchSubscription_;
};

/// Builds the selector's placeholder view under `selector`'s object and hands it its parts
/// (CellSelectorView.cpp).
void BuildCellSelectorView(CellSelector& selector);
