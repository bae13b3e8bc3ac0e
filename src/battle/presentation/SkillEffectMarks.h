#pragma once
// Three small pictures of skill and boss effects that only show something: the turtle boss's
// missile that vanishes after its flight, the arrows of a spreading plague, and the tint of
// a hero's skill activation.

#include <limits>
#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVEnum.h"

/// Hides the turtle boss's missile sprite once its flight time has passed.
class TurtleBossMissile : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> missileSprite;  ///< set by the template
    float elapsedTime = 0;
    /// Never hidden until the attack sets it.
    float missileDuration = std::numeric_limits<float>::infinity();

    void SetMissileDuration(float seconds) { missileDuration = seconds; }

protected:
    void Update() override;
};

/// The arrows of a spreading plague: one per direction it spread to.
class PlagueTransfer : public engine::Component {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillPlague/AS_PlagueTransfer";
    ZV_NESTED_ENUM(TransferDirections, int, Up = 0, Down = 1, Left = 2, Right = 3)

    engine::Handle<engine::GameObject> upArrow, downArrow, leftArrow, rightArrow;  ///< set by the template

    /// Shows the arrow of each direction in the set and hides the others.
    void Init(const std::set<TransferDirections>& spreadDirections);
};

/// Tints the particle layers of a hero's skill activation.
class ActiveSkillSummonPSScript : public engine::Component {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/Summon/ActiveSkillSummon";

    // ---- set by the template ----
    std::vector<engine::Handle<engine::ParticleSystem>> innerPS, midPS, outerPS;
    engine::Handle<engine::ParticleSystem> underSquare;

    /// The start colour of every system of each layer.
    void Init(engine::Color outerColour, engine::Color midColour, engine::Color innerColour,
              engine::Color underSquareColour);
};
