/*
 * Finds the interface camera afresh by its object's name on each call, caching nothing.
 */
#include "src/battle/presentation/HUDCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

engine::Camera* HUDCamera::camera() {
    engine::GameObject* eye = engine::GameObject::Find(ObjectName);
    return eye ? eye->GetComponent<engine::Camera>() : nullptr;
}
