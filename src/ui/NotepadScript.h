#pragma once
// A free-text note a designer leaves on a scene object for the next one who opens the scene:
// why the object is where it is, what must come before it. The game never reads it.

#include <string>

#include "engine/scene/Component.h"

class NotepadScript : public engine::Component {
public:
    std::string Note;
};
