// The templates the firing input creates once: the aimer view, the launch indicator, the
// ball attack line and the hint arrow, with placeholder looks until the art comes.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/heroes/AimerScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HintAimerVisuals.h"

namespace {

constexpr const char* kSprites = "Aimer";

engine::SpriteRenderer* AddSprite(engine::GameObject& object, const char* name, engine::Vec2 size) {
    auto* sprite = object.AddComponent<engine::SpriteRenderer>(kSprites, name);
    sprite->size = size;
    return sprite;
}

engine::GameObject* BuildAimer(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Aimer", parent);
    engine::GameObject* view = engine::GameObject::Create("View", &root->transform());
    AddSprite(*view, "aimerCrosshair", {0.8f, 0.8f});
    root->AddComponent<AimerScript>()->view = view;
    return root;
}

engine::GameObject* BuildLaunchIndicator(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("LaunchIndicator", parent);
    AddSprite(*root, "launchIndicator", {0.5f, 0.5f});
    return root;
}

engine::GameObject* BuildBallAttackLine(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("BallAttackLine", parent);
    AddSprite(*root, "ballAttackLine", {7, 0.05f});
    return root;
}

engine::GameObject* BuildHintAimer(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("HintAimer", parent);
    engine::GameObject* arrow = engine::GameObject::Create("Arrow", &root->transform());
    engine::GameObject* burst = engine::GameObject::Create("LockedBurst", &root->transform());
    engine::GameObject* glow = engine::GameObject::Create("Glow", &root->transform());
    // The view clears itself as it wakes: its parts are set first.
    root->SetActive(false);
    auto* visuals = root->AddComponent<HintAimerVisuals>();
    visuals->arrow = AddSprite(*arrow, "hintArrow", {0.6f, 4});
    visuals->lockedBurst = burst;
    visuals->glow = glow;
    root->SetActive(true);
    return root;
}

}  // namespace

void RegisterFiringTemplates() {
    engine::Templates::Register(FiringScript::AimerTemplatePath, BuildAimer);
    engine::Templates::Register(FiringScript::LaunchIndicatorTemplatePath, BuildLaunchIndicator);
    engine::Templates::Register(FiringScript::BallAttackLineTemplatePath, BuildBallAttackLine);
    engine::Templates::Register(FiringScript::HintAimerTemplatePath, BuildHintAimer);
}
