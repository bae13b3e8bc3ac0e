#pragma once
// A mirror shield device: a platform under each of two heroes, a rod at each of two board
// columns, two wires from each platform to the rods and three beams between the rods. It
// rests idle (the glows pulse slowly, the idle beam shows), turns agitated (the glows pulse
// fast, the charged beam joins) and shoots (every beam, everything lit white). A hit on a hero
// flashes that hero's wires, thinning to nothing. Disabling fades it all out.
//
// No battle shows it yet; its Test* entry points lay it out as a developer would try it.

#include <array>

#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class MirrorShieldDeviceScript : public engine::Component {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillMirrorShield/MirrorShieldDevice";
    static constexpr engine::Vec3 platformOffset{0, -0.65f, 0.1f};
    static constexpr engine::Vec3 leftRodOffset{-0.5f, -0.25f, 0};
    static constexpr engine::Vec3 rightRodOffset{0.5f, -0.25f, 0};
    static constexpr float SPAWN_TIME = 1.0f;
    static constexpr float SPAWN_TIME_HALF = 0.5f;
    static constexpr float SPAWN_TIME_DOUBLE = 2.0f;
    static constexpr float CONNECTION_TIME = 0.7f;
    static constexpr float WIRE_WIDTH = 0.4f;
    static constexpr float DISABLE_TIME = 0.8f;
    /// How far a glow sits in front of its sprite, and a wire's ends in front of theirs.
    static constexpr float GLOW_FORWARD = 0.1f, BEAM_FORWARD = 0.01f;
    static constexpr float IDLE_PULSE_SPEED = 1, AGITATED_PULSE_SPEED = 50;

    enum class State { None, Idle, Agitated, Shooting, Disabled };

    /// Lays the device out between the heroes at `leftHeroPos` and `rightHeroPos` and the
    /// columns at `leftColumnPos` and `rightColumnPos`, then rests idle.
    void Spawn(engine::Vec3 leftHeroPos, engine::Vec3 rightHeroPos, engine::Vec3 leftColumnPos,
               engine::Vec3 rightColumnPos);
    void SetToIdleState();
    void SetToAgitatedState();
    void SetToShootingState();
    /// Flashes the wires of the left or the right hero: full width, thinning to none over
    /// CONNECTION_TIME.
    void HeroHit(bool isLeftHero);
    void HideWires(bool isLeftHero);
    void HideWiresOnBothHeros();
    /// Stops the pulse and the flashes, fades every sprite out, switches the beams off and
    /// hides the wires.
    void Disable();
    void DisableBeams();
    /// The additive colour of the platforms and the rods.
    void SetDeviceColors(engine::Color colour);
    /// The additive colour of their glows.
    void SetDeviceGlowColors(engine::Color colour);

    void TestSpawn();
    void TestLeftHeroWires();
    void TestRightHeroWires();

    State CurrentState() const { return state_; }
    /// The glows' pulse speed; 0 while none runs.
    float PulseSpeed() const { return pulseSpeed_; }

    // Set in the template.
    engine::Handle<engine::GameObject> idleBeamPS, chargedBeamPS, shootingBeamPS;

    // Built by Spawn: left, then right.
    std::array<engine::Handle<engine::SpriteRenderer>, 2> platforms, platformsGlow, rods, rodsGlow;
    std::array<engine::Handle<engine::LineRenderer>, 2> wiresOnLeftHero, wiresOnRightHero;

protected:
    /// All three beams off.
    void Start() override;
    /// The pulse of the glows and the thinning of flashed wires.
    void Update() override;

private:
    /// The beams of `state`: the idle beam from Idle on, the charged one from Agitated on, the
    /// shooting one while Shooting; none in None or Disabled.
    void SetBeams(State state);
    void StartPulse(float speed);
    std::array<engine::Handle<engine::LineRenderer>, 2>& WiresOf(bool isLeftHero) {
        return isLeftHero ? wiresOnLeftHero : wiresOnRightHero;
    }

    State state_ = State::None;
    float pulseSpeed_ = 0;
    /// Seconds into each side's wire flash; negative while none runs.
    std::array<float, 2> flashAge_{-1, -1};
};

/// Registers the device's template; the shield views' registration calls it.
void RegisterMirrorShieldDeviceTemplate();
