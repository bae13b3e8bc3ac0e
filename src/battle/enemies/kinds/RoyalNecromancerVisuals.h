#pragma once
// The link between the royal necromancer and a summon it is bound to: a line from the summon's
// view centre to the necromancer's, drawn just in front of the board, and a stream of sparks
// laid along it, both following the two views every frame. The component sits on the link
// effect, which is a child of the summon and goes with it.

#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class EnemyScript;

class RoyalNecromancerVisuals : public engine::Component {
public:
    static constexpr const char* LinkLinePath = "ParticleSystem/Enemies/Effect/RoyalNecromancerLine";
    static constexpr float LINK_LINE_Z = -5;
    /// Sparks a second per world unit of link.
    static constexpr float RATE_OVER_TIME_FACTOR = 15;

    /// Binds the link from `source` to `destination`: the line under the destination's view,
    /// the sparks at its view centre, both shown.
    void LinkEnemies(EnemyScript* source, EnemyScript* destination);
    /// Shows or hides the line and the sparks.
    void EnableLinkVisuals(bool enable);
    /// The line between the two view centres at LINK_LINE_Z, and the sparks along it.
    void SetLinePositions();
    /// Turns `particles` along the link from `startPosition` to `endPosition`: rotated to its
    /// direction, stretched to its length with as many sparks, centred on it at LINK_LINE_Z.
    void ScaleParticleSystem(engine::ParticleSystem& particles, engine::Vec3 startPosition, engine::Vec3 endPosition);

    engine::Handle<EnemyScript> sourceEnemy, destinationEnemy;
    engine::Handle<engine::GameObject> linkLineGO;
    engine::Handle<engine::LineRenderer> linkLineRenderer;
    engine::Handle<engine::ParticleSystem> linkLinePS;

protected:
    void Update() override;
};

/// Registers the link's line; the enemy templates' registration calls it.
void RegisterRoyalNecromancerLinkTemplates();
