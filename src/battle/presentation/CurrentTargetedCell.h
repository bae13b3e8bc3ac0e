#pragma once
// The highlight square of the cell selector: a frame of lines around the pointed target,
// stretched to the skill's size, that eases toward a thin grey look while the target cannot
// be chosen and toward a bold coloured look while it can, and flashes when a new target is
// pointed at. Its lines keep their thickness however the square is stretched: each holder of
// a line is scaled against the square.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVEnum.h"

class CurrentTargetedCell : public engine::Component {
public:
    ZV_NESTED_ENUM(TargetState, int32_t, Unselectable = 0, Selectable = 1)

    // ---- set by the template ----
    std::vector<engine::Handle<engine::GameObject>> linesGO;
    std::vector<engine::Handle<engine::GameObject>> horizontalParents, verticalParents;
    engine::Color flashColor{1, 1, 1, 1};
    engine::Color unselectableColor{0.6f, 0.6f, 0.6f, 0.6f};
    engine::Color SelectableColor{0.3f, 1, 0.4f, 1};

    // ---- state ----
    std::vector<engine::Handle<engine::SpriteRenderer>> linesSprite;  ///< one per line, or null
    engine::Color mainColor;
    float elapsedTime = 0;      ///< seconds in the current state
    float flashTime = 0.2f;     ///< seconds of a flash; 0 after the first reset
    float elapsedFlashTime = 0;
    engine::Vec3 unselectableScale{0.5f, 2, 0.1f};
    float unselectableScaleTime = 0.5f;
    engine::Vec3 SelectableScale{1, 5, 0.1f};
    float SelectableScaleTime = 0.5f;
    TargetState targetState = TargetState::Unselectable;
    TargetState prevTargetState = TargetState::Unselectable;

    void SetAsSelectable() { targetState = TargetState::Selectable; }
    void SetAsUnselectable() { targetState = TargetState::Unselectable; }
    /// The square's size in cells (a zero becomes 0.01), the lines kept `addedThickness`
    /// thicker than their own size.
    void SetCellScale(float scaleX, float scaleY, float addedThickness);
    /// Restarts the flash.
    void Flash() { elapsedFlashTime = 0; }
    /// Back to the unselectable look at once, its own flash off for good.
    void ResetSelector();

protected:
    void Awake() override;
    void Update() override;

private:
    void EaseLinesToward(engine::Vec3 scale, float seconds);
    void EaseColourToward(engine::Color colour, float seconds);
    void ColourLines(engine::Color colour);
};
