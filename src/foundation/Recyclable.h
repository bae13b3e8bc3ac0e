#pragma once
// Base of pooled objects: instead of being destroyed and made again, an object is parked
// off screen and deactivated, then brought back.
//
// The state changes only through Recycle and Spawn; RecycleQueue (RecycleQueue.h) is the
// generic pool that makes them.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "src/foundation/ZVEnum.h"

ZV_ENUM(RecycleState, int, Recycled = 0, Spawned = 1)

class Recyclable : public engine::Component {
public:
    RecycleState recycleState = RecycleState::Recycled;
    /// Raised by every Recycle, before the object moves away.
    engine::Event<Recyclable&> OnRecycle;

    /// Parks the object: state Recycled, OnRecycle, moved to ZVConst::POS_OFF_SCREEN and
    /// deactivated.
    virtual void Recycle();
    /// Brings the object back: state Spawned and activated; the caller places it.
    virtual void Spawn();
};
