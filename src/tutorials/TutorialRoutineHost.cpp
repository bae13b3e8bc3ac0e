/*
 * Makes a host on a new scene object of its own, created without a parent.
 */
#include "src/tutorials/TutorialRoutineHost.h"

#include <string>

#include "engine/scene/GameObject.h"

TutorialRoutineHost* TutorialRoutineHost::Create(std::string_view name) {
    engine::GameObject* object = engine::GameObject::Create(std::string(name));
    return object->AddComponent<TutorialRoutineHost>();
}
