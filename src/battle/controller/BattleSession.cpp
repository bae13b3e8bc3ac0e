#include "src/battle/controller/BattleSession.h"
#include "src/battle/controller/BattleLink.h"

#include "engine/scene/World.h"

BattleSession::BattleSession(const std::string& rootName, CoreGameController& controller, uint64_t serial)
    : root_(engine::GameObject::Create(rootName)), serial_(serial) {
    BattleLink::Hand(*root_.Get(), controller);
}

BattleSession::~BattleSession() {
    subscriptions_.clear();
    if (engine::GameObject* root = root_.Get()) engine::Destroy(root);
}

std::string BattleSession::NextObjectName(std::string_view base) {
    return std::string(base) + std::to_string(++createdObjects_);
}
