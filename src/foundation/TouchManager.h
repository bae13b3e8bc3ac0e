#pragma once
// Routes touches to touchable objects: the object under a new touch, found with a ray into
// the screen, receives every frame of that touch, wherever the finger goes afterwards. It is a
// part of the touch controller, made on its object as the controller wakes and gone with it.

#include <map>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "src/foundation/ITouchableObject.h"

class TouchManager : public engine::Component {
public:
    /// The depth from which touch rays start: in front of everything the game draws.
    static constexpr float RAYCAST_Z = -100;

    /// The touchable object each finger's touch began on; the component that implements it
    /// is held weakly, so an object destroyed mid-touch is simply skipped.
    struct TouchTarget {
        engine::Handle<engine::Component> owner;
        ITouchableObject* touchable = nullptr;
    };
    std::map<int, TouchTarget> allTouchDict;

    /// Began: picks the touchable object under `position` and gives it the touch; Moved and
    /// Ended go to the finger's object, if any, which is forgotten after Ended.
    void TouchHandler(int touchIndex, TouchType touchType, engine::Vec2 position);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription touchSubscription_;
};
