/*
 * Start schedules one delayed callback that runs the action and then destroys the object, unless
 * the handle shows it has already gone.
 */
#include "src/foundation/AutoDestroy.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/foundation/TweenHelpers.h"

void AutoDestroy::Start() {
    engine::Handle<engine::GameObject> object = engine::MakeHandle(&gameObject());
    // The action is copied here, so setting callbackAction later has no effect.
    ZVTool::ScheduleCallback(Time, [object, callback = callbackAction] {
        if (!object) return;
        if (callback) callback();
        engine::Destroy(object.Get());
    });
}
