/*
 * Draws a link between two enemies as a line object and a particle system, and keeps both in step
 * with the enemies' views. LinkEnemies binds the pair and builds the line from a registered
 * template, so the registration has to come first. After that, Update recomputes the geometry from
 * the current view centres. Enemies and visuals are held by handle, so each is looked up again
 * before use.
 */
#include "src/battle/enemies/kinds/RoyalNecromancerVisuals.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "src/battle/enemies/EnemyScript.h"

namespace {

/// The necromancer's violet, bright enough to read over the dark board.
constexpr engine::Color kLinkColour{0.75f, 0.5f, 1, 0.85f};
// SetLinePositions lists the destination's point first, so the line fades toward the source.
constexpr engine::Color kLinkEndColour{0.45f, 0.25f, 0.9f, 0.6f};
constexpr float kLinkWidth = 0.08f;

}  // namespace

void RegisterRoyalNecromancerLinkTemplates() {
    engine::Templates::Register(RoyalNecromancerVisuals::LinkLinePath, [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("RoyalNecromancerLine", parent);
        auto* line = root->AddComponent<engine::LineRenderer>();
        line->color = kLinkColour;
        line->endColor = kLinkEndColour;
        line->width = kLinkWidth;
        return root;
    });
}

void RoyalNecromancerVisuals::LinkEnemies(EnemyScript* source, EnemyScript* destination) {
    sourceEnemy = source;
    destinationEnemy = destination;
    // Linking again replaces the old line. Both handles are cleared as well, so a null destination
    // or a failed instantiation leaves no line to update.
    if (engine::GameObject* old = linkLineGO.Get()) engine::Destroy(old);
    linkLineGO = {};
    linkLineRenderer = {};
    if (destination) {
        if (engine::GameObject* line = engine::Templates::Instantiate(LinkLinePath, &destination->ViewParent())) {
            linkLineGO = line->handle();
            linkLineRenderer = line->GetComponent<engine::LineRenderer>();
        }
        transform().SetPosition(destination->EnemyViewCenter());
    }
    // The particles belong to this component's own object, unlike the line, which is instantiated
    // separately under the destination's view. That is why EnableLinkVisuals switches two objects.
    linkLinePS = GetComponent<engine::ParticleSystem>();
    EnableLinkVisuals(true);
    // Places the link at once instead of leaving it unplaced until the next Update.
    SetLinePositions();
}

void RoyalNecromancerVisuals::EnableLinkVisuals(bool enable) {
    if (engine::GameObject* line = linkLineGO.Get()) line->SetActive(enable);
    gameObject().SetActive(enable);
}

void RoyalNecromancerVisuals::Update() { SetLinePositions(); }

void RoyalNecromancerVisuals::SetLinePositions() {
    EnemyScript* source = sourceEnemy.Get();
    EnemyScript* destination = destinationEnemy.Get();
    // Once either enemy is gone there is no second end to measure, so the link keeps its last
    // shape.
    if (!source || !destination) return;
    const engine::Vec3 from = source->EnemyViewCenter();
    const engine::Vec3 to = destination->EnemyViewCenter();
    if (engine::LineRenderer* line = linkLineRenderer.Get()) {
        // The points are view centres in world space, while the line hangs under the destination's
        // view; local points would be offset by that parent.
        line->useWorldSpace = true;
        line->points = {{to.x, to.y}, {from.x, from.y}};
        const engine::Vec3 at = line->transform().Position();
        line->transform().SetPosition({at.x, at.y, LINK_LINE_Z});
    }
    if (engine::ParticleSystem* particles = linkLinePS.Get())
        ScaleParticleSystem(*particles, from, {to.x, to.y, LINK_LINE_Z});
}

void RoyalNecromancerVisuals::ScaleParticleSystem(engine::ParticleSystem& particles, engine::Vec3 startPosition,
                                                  engine::Vec3 endPosition) {
    const float dx = startPosition.x - endPosition.x;
    const float dy = startPosition.y - endPosition.y;
    // With a start of (3, 4) and an end of (0, 0) the length is 5, the rotation about 53 degrees,
    // the emission rate 5 * 15 = 75 and the centre (1.5, 2).
    const float length = std::sqrt(dx * dx + dy * dy);
    engine::Transform& turned = particles.transform();
    // Coinciding ends have no direction, so the angle falls back to 0; the emission rate and the x
    // scale are then 0 too.
    turned.SetRotation(length > 0 ? std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float> : 0.0f);
    particles.emissionRate = length * RATE_OVER_TIME_FACTOR;
    turned.SetLocalScale({length, 1, 1});
    turned.SetPosition({(startPosition.x + endPosition.x) / 2, (startPosition.y + endPosition.y) / 2, LINK_LINE_Z});
}
