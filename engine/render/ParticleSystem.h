#pragma once
// A small particle system: particles emitted at a steady rate from the object's origin, in
// random directions at one speed, living a fixed time, drawn as sprites whose colour runs
// from their start colour (colorStart, or one drawn between two colours) to colorEnd over
// their life, each turned by its own start rotation.
//
// Particles live in the object's local space, so they move with it; a system in world space
// leaves its particles where they were born, so a moving object draws a trail. Time is scaled game
// time, stepped in Update. Every random draw comes from the system's own generator, seeded
// at each Play: from randomSeed when useAutoRandomSeed is off (so two systems with one seed
// make the same particles), else from the engine's cosmetic generator, which stays the one
// source of cosmetic randomness.
//
// Play, Stop and Clear act on the systems below this object too, by default, so that an
// effect with child systems starts and stops as one.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class ParticleSystem : public RenderComponent {
public:
    float emissionRate = 10;   ///< particles per second
    float startLifetime = 1;   ///< seconds
    float startSpeed = 1;      ///< local units per second
    float startSize = 0.2f;    ///< local units, the sprite's width and height
    Color colorStart;          ///< at birth, unless the start colour is drawn (SetRandomStartColor)
    Color colorEnd;            ///< at the end of life
    int maxParticles = 1000;   ///< emission pauses while this many live
    /// Each new particle's sprite turns by an angle drawn between these (radians,
    /// counter-clockwise) and keeps it for its life; particles already out keep theirs.
    float startRotationMin = 0, startRotationMax = 0;
    bool playOnAwake = true;
    /// Particles are born at the object's world position and move in world units, unscaled
    /// and unturned by it; their positions (ParticlePositions) are world positions.
    bool worldSpace = false;
    /// Particles per world unit the object moves, besides emissionRate, born evenly along the
    /// way it went since the last frame (in world space; else at the origin): a trail as dense
    /// at a fall's full speed as at its start.
    float emissionPerUnit = 0;
    uint32_t randomSeed = 0;
    bool useAutoRandomSeed = true;
    std::string spriteCollection = "Particles", spriteName = "Default";  ///< what each particle shows

    /// Starts emitting from a fresh seed, unless already playing. O(1) per system.
    void Play(bool withChildren = true);
    /// Stops emitting; living particles run out their lives.
    void Stop(bool withChildren = true);
    /// Removes every living particle.
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return playing_; }
    /// Has each Play that starts this system wake `watcher`'s `hook` (Component::SetHookAwake),
    /// so that a component following the system may sleep while it is stopped; false, and
    /// nothing changed, when another living component watches it already. O(1).
    bool WakeOnPlay(Component& watcher, FrameHook hook);
    int ParticleCount() const { return int(particles_.size()); }
    /// The positions of the living particles (local, or world in world space), oldest first.
    std::vector<Vec2> ParticlePositions() const;
    /// The start rotations (radians) of the living particles, oldest first.
    std::vector<float> ParticleRotations() const;
    /// Sets both ends of the start rotation's range (radians); `min` above `max` is swapped.
    void SetStartRotationRange(float min, float max);
    /// Each new particle is born with a colour drawn between `a` and `b` (one fraction for
    /// every channel) and keeps it as its start colour; without a drawn colour every particle
    /// starts at colorStart as it is when drawn, so that a fade of colorStart reaches them all.
    void SetRandomStartColor(Color a, Color b);
    /// Back to colorStart for every new particle.
    void ClearRandomStartColor() { randomStartColor_ = false; }
    bool HasRandomStartColor() const { return randomStartColor_; }
    /// The start colours of the living particles, oldest first.
    std::vector<Color> ParticleStartColors() const;

    std::optional<Rect> WorldBounds() const override;

protected:
    void Awake() override;
    void Update() override;
    void Record(const Camera& camera, std::vector<DrawRecord>& out) const override;

private:
    struct Particle {
        Vec2 position, velocity;
        float age, lifetime;
        float rotation;  // radians
        Color start;
    };
    template <class Action>
    void ForEachSystem(bool withChildren, Action action);
    /// A new particle at `born` (local, or world in world space).
    void Emit(Vec2 born);

    std::vector<Particle> particles_;
    Random random_;
    Handle<Component> playWatcher_;
    FrameHook playWatcherHook_ = FrameHook::Update;
    float pending_ = 0;  // fractional particles owed by the emission rate
    float pendingByDistance_ = 0;  // and by the way moved
    std::optional<Vec2> lastPosition_;  // the world position at the last step while playing
    bool playing_ = false;
    bool randomStartColor_ = false;
    Color startColorA_, startColorB_;
};

}  // namespace engine
