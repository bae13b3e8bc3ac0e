#include "src/net/ServerController.h"

#include "engine/scene/GameObject.h"

void ServerController::Init() {
    if (instance_) return;
    engine::GameObject* go = engine::GameObject::Create("ServerController");
    instance_ = engine::Handle<ServerController>(go->AddComponent<ServerController>());
    go->DontDestroyOnLoad();
}
