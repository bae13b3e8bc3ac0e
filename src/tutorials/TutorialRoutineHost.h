#pragma once
// The object a scripted tutorial runs its steps on. Not the hand: the hand hangs on the target
// it points at and goes with it (a panel closed, an enemy felled), while the steps must live
// on to see that and end the tutorial. The tutorial destroys its host in its CleanUp.

#include <string_view>

#include "engine/scene/Component.h"

class TutorialRoutineHost : public engine::Component {
public:
    /// A new host on an object of its own, named `name`.
    static TutorialRoutineHost* Create(std::string_view name);
};
