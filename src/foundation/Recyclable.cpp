/*
 * Switches a pooled object between parked and in use.
 */
#include "src/foundation/Recyclable.h"

#include "engine/scene/GameObject.h"
#include "src/foundation/ZVConst.h"

void Recyclable::Recycle() {
    // Set before the event, so listeners already see the object as Recycled.
    recycleState = RecycleState::Recycled;
    OnRecycle.Invoke(*this);
    transform().SetPosition(ZVConst::POS_OFF_SCREEN);
    gameObject().SetActive(false);
}

void Recyclable::Spawn() {
    recycleState = RecycleState::Spawned;
    gameObject().SetActive(true);
}
