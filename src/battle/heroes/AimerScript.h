#pragma once
// The aimer view of the battle: what the player sees while aiming. The firing input hands
// it its status changes and one update per touch (aim vector, finger, drag distance, whether
// the finger is above its start); the view keeps the latest of them for its drawing.
//
// This is the part of the view the firing input drives: its objects shown or hidden, its
// length and its style. The crosshairs, the shaft and the preview path come with the aimer
// view's own drawing, which reads the state kept here.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "src/battle/controller/BattleState.h"

class FiringScript;

class AimerScript : public engine::Component {
public:
    /// The style (0 to 4) of the preview path every battle starts with.
    static constexpr int AimerStyleDefault = BattleState::DefaultAimerStyle;
    /// The running battle's aimer style; the default outside a battle.
    static int AimerStyle();

    /// Binds the view to its firing input and follows its status changes.
    void Init(FiringScript* firing);
    /// Shows or hides the view's objects.
    void ActivateObjects(bool active);
    /// The preview path's length.
    void SetAimerLength(float length) { maxAimerLength = length; }
    /// One touch's update.
    void UpdateAimer(engine::Vec2 aimVector, engine::Vec2 fingerPosition, float dragDistance, bool isDraggedUp);

    /// Set by the template: the crosshairs, shaft and path (not the hint arrow beside them).
    engine::GameObject* view = nullptr;
    float maxAimerLength = 0;
    int currAimerState = 0;  ///< the firing status, as its value
    int prevAimerState = 0;
    engine::Vec2 aimVector{};
    engine::Vec2 fingerPosition{};
    float dragDistance = 0;
    bool isDraggedUp = false;
    /// The unit fire direction of the latest update (the aim's negation), or zero.
    engine::Vec2 AimerDirection() const;

private:
    engine::Subscription statusSubscription;
};
