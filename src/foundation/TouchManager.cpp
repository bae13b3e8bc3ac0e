#include "src/foundation/TouchManager.h"

#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

void TouchManager::Awake() {
    // The controller that made it, on the same object (it is still waking: its slot is empty).
    if (TouchController* touches = gameObject().GetComponent<TouchController>())
        touchSubscription_ = touches->touchEvent.Subscribe(
            [this](int finger, TouchType type, engine::Vec2 position) { TouchHandler(finger, type, position); });
}

void TouchManager::OnDestroy() { touchSubscription_.Reset(); }

void TouchManager::TouchHandler(int touchIndex, TouchType touchType, engine::Vec2 position) {
    if (touchType == TouchType::Began) {
        allTouchDict.erase(touchIndex);
        engine::Collider2D* hit = engine::Engine::Current().physics().PickRay({position, RAYCAST_Z});
        // A collider without a touchable object (an input blocker's layer) swallows the touch.
        auto* touchable = hit ? hit->gameObject().GetComponent<ITouchableObject>() : nullptr;
        if (auto* owner = dynamic_cast<engine::Component*>(touchable))
            allTouchDict[touchIndex] = {engine::Handle<engine::Component>(owner), touchable};
    }
    auto it = allTouchDict.find(touchIndex);
    if (it == allTouchDict.end()) return;
    if (it->second.owner) it->second.touchable->HandleTouch(touchIndex, touchType, position);
    if (touchType == TouchType::Ended) allTouchDict.erase(touchIndex);
}
