#pragma once
// The turn-object role of the battle's participants: what kind of turn taker it is, its
// speed and its cooldown. Heroes carry it; nothing in the battle loop reads it.

#include "src/foundation/ZVEnum.h"

class ITurnObject {
public:
    ZV_NESTED_ENUM(TurnObjectType, int, Hero = 0)

    virtual ~ITurnObject() = default;
    virtual TurnObjectType TurnType() const = 0;
    virtual float TurnSpeed() const = 0;
    virtual void SetTurnSpeed(float speed) = 0;
    virtual float TurnCooldown() const = 0;
    virtual void SetTurnCooldown(float cooldown) = 0;
};
