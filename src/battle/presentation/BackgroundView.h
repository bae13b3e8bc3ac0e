#pragma once
// Marks the object that carries the battle's background picture, so that it can be told from
// the other sprites of the stage's scenery.

#include "engine/scene/Component.h"

class BackgroundView : public engine::Component {};
