/*
 * Builds the aim marker and switches it between its three looks. BuildMarker assembles the sprites
 * and the puff under an inactive root, gives the script their handles and only then activates the
 * root, so Awake can set the waiting look on finished parts. After that both handlers go through
 * Show and replay the puff; the current look is not stored anywhere but in which parts are active.
 */
#include "src/battle/presentation/TutorialTargetScript.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Transform.h"
#include "src/foundation/ParticleBurst.h"

namespace {

constexpr engine::Vec2 kMarkSize{1.3f, 1.3f};
constexpr BurstLook kPuff{"Smoke", {1, 1, 1, 0.8f}, {1, 1, 1, 0}, 1.2f, 0.35f, 0.5f, 10};

engine::GameObject* Mark(engine::Transform& parent, const char* name, const char* collection, const char* sprite,
                         engine::Color colour) {
    engine::GameObject* mark = engine::GameObject::Create(name, &parent);
    auto* look = mark->AddComponent<engine::SpriteRenderer>(collection, sprite);
    look->size = kMarkSize;
    look->color = colour;
    return mark;
}

engine::GameObject* BuildMarker(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("TutorialTargetCell", parent);
    root->SetActive(false);  // woken once its parts are in place
    auto* marker = root->AddComponent<TutorialTargetScript>();
    engine::Transform& r = root->transform();
    marker->smokeContainer = Mark(r, "Smoke", "Particles", "Smoke", {1, 1, 1, 0.7f})->handle();
    marker->redContainer = Mark(r, "Red", "Particles", "TauntRipple", {1, 0.25f, 0.2f, 1})->handle();
    marker->greenContainer = Mark(r, "Green", "Particles", "TauntRipple", {0.3f, 1, 0.35f, 1})->handle();
    engine::GameObject* puff = BuildParticleBurst(kPuff, false, &r);
    // The burst sits on a child object of its own, so the script keeps a handle to the particle
    // system on it.
    marker->ps = engine::Handle<engine::ParticleSystem>(puff->GetComponent<engine::ParticleSystem>());
    root->SetActive(true);
    return root;
}

}  // namespace

void TutorialTargetScript::Awake() { Show(Look::Waiting); }

// Sets all three parts on each call, so the looks can follow one another in any order. Red is
// tested as "not OnSpot" and so serves two looks: OffSpot, for example, gives smoke off, red on,
// green off. A part that no longer exists is skipped.
void TutorialTargetScript::Show(Look look) {
    if (engine::GameObject* part = smokeContainer.Get()) part->SetActive(look == Look::Waiting);
    if (engine::GameObject* part = redContainer.Get()) part->SetActive(look != Look::OnSpot);
    if (engine::GameObject* part = greenContainer.Get()) part->SetActive(look == Look::OnSpot);
}

void TutorialTargetScript::AimerSnapped() {
    Show(Look::OnSpot);
    if (engine::ParticleSystem* puff = ps.Get()) puff->Play();
}

void TutorialTargetScript::AimerNotSnapped() {
    Show(Look::OffSpot);
    if (engine::ParticleSystem* puff = ps.Get()) puff->Play();
}

void RegisterTutorialTargetTemplate() { engine::Templates::Register(TutorialTargetScript::TemplatePath, BuildMarker); }
