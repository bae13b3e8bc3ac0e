#include "src/battle/presentation/HUDCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

engine::Camera* HUDCamera::camera() {
    HUDCamera* self = instance();
    if (!self) return nullptr;
    if (!self->_camera)
        if (engine::GameObject* eye = engine::GameObject::Find(ObjectName))
            self->_camera = engine::Handle<engine::Camera>(eye->GetComponent<engine::Camera>());
    return self->_camera.Get();
}
