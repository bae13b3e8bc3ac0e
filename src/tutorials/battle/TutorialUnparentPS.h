#pragma once
// Moves the effect it is on under the running tutorial battle's root as it wakes, keeping its
// place: the effect lives on when what spawned it goes (the aim marker, gone with the first
// shot, while its sparkle plays out) and goes with the battle. Outside a tutorial battle it
// stays where it was made.

#include "engine/scene/Component.h"

namespace Tutorials {

class TutorialUnparentPS : public engine::Component {
protected:
    void Awake() override;
};

}  // namespace Tutorials
