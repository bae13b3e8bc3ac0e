#pragma once
// The soul flare's cloud: the launcher object flies from the hero to the chosen cell in two
// seconds carrying its souls, bursts there and spreads along the four diagonals one ring every
// 0.3 s, a burst and a rising wisp on each ring's cells; it goes four seconds after the last
// ring. It deals no damage: the soul flare skill strikes on its own clock, which these times
// match. The souls' orbits and the wisps' sway only change the picture (cosmetic draws).
//
// SoulFlareEntityScript is one soul circling its flight path, SoulFlareSpriteScript turns a
// soul's sprite along its travel, SoulRiseScript a wisp that rises, sways and fades.

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class SoulFlareEntityScript : public engine::Component {
public:
    static constexpr float MIN_ORIBIT = -400, MAX_ORIBIT = 400;  ///< spin, degrees per second
    static constexpr float MIN_DISTANCE = 0.1f, MAX_DISTANCE = 3;

    /// Spirals the soul out to a random radius and back in over `time` seconds while it
    /// spins at a random rate, so it arrives at the centre.
    void InitEntity(float time);

    /// The part that moves away from the centre.
    engine::Handle<engine::GameObject> distanceTransform;
    /// Degrees per second about z.
    float spinRate = 0;

protected:
    void Update() override;
};

class SoulFlareSpriteScript : public engine::Component {
public:
    engine::Vec3 prevPos{};

protected:
    void Update() override;

private:
    bool started_ = false;
};

class SoulRiseScript : public engine::Component {
public:
    static constexpr float RISE_DURATION = 2.5f, RISE_DISTANCE = 2.5f;
    static constexpr float SWAY_FREQUENCY = 4, SWAY_MAGNITUDE = 0.2f;

    engine::Handle<engine::SpriteRenderer> sprite;

protected:
    void Start() override;

private:
    static engine::Routine Rise(SoulRiseScript* self);
};

class SoulFlareLaunchScript : public engine::Component {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillSoulFlare/SoulFlareLaunch";
    static constexpr const char* SoulTemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillSoulFlare/Soul";
    static constexpr const char* SoulRiseTemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillSoulFlare/SoulRise";
    static constexpr const char* SoulSpreadTemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillSoulFlare/SoulSpread";
    static constexpr const char* SoulBurstTemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillSoulFlare/SoulBurst";
    static constexpr const char* SoulExplodeTemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillSoulFlare/SoulExplode";
    static constexpr float TRAVEL_TIME = 2;
    static constexpr float EXPLOSION_DELAY = 0.3f;
    static constexpr float LINGERING_TIME = 4;
    static constexpr engine::Vec3 topLeft{-1, 1, 0}, topRight{1, 1, 0}, bottomLeft{-1, -1, 0}, bottomRight{1, -1, 0};

    /// Registers the launcher's, the soul's, the wisp's and the bursts' templates.
    static void RegisterTemplates();

    /// Runs the launch of `numSouls` souls from `startPos` to `endPos` spreading `aoeRange`
    /// rings; returns at once.
    void LaunchSouls(int numSouls, engine::Vec3 startPos, engine::Vec3 endPos, int aoeRange);
    /// A soul under `parent`, on its orbit for `duration` seconds.
    void SpawnSoul(float duration, engine::Transform* parent);
    void SpawnSouls(int numSouls, float duration, engine::Transform* parent);

private:
    static engine::Routine Launch(SoulFlareLaunchScript* self, int numSouls, engine::Vec3 startPos, engine::Vec3 endPos,
                                  int aoeRange);
    engine::GameObject* SpawnHere(const char* path, engine::Vec3 at);
};
