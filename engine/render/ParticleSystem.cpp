/*
 * Steps a list of particles each frame and turns the survivors into sprite records. Play seeds the
 * generator, zeroes the owed fractions and wakes the Update hook; Update ages and removes
 * particles, then has Emit add new ones by elapsed time and by distance moved. Stop only ends
 * emission, so Update runs on until the list is empty and then puts its own hook to sleep.
 * WorldBounds and Record only read the list.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.283185307179586f;
constexpr float kRadiansPerDegree = kTwoPi / 360;
}  // namespace

template <class Action>
void ParticleSystem::ForEachSystem(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) action(*system);
}

void ParticleSystem::Awake() {
    // Children play with their parent's Play; each system's own Awake plays only itself.
    if (playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        if (s.playing_) return;
        // A system with an automatic seed takes one number from the shared cosmetic generator; one
        // with a fixed seed takes none and so leaves the draws of others unshifted.
        s.random_.Seed(s.useAutoRandomSeed ? Engine::Current().cosmeticRandom().NextUInt() : s.randomSeed);
        s.pending_ = 0;
        s.pendingByDistance_ = 0;
        // With no last position, the first step measures no distance; an old one would lay a trail
        // across the whole gap if the object moved while stopped.
        s.lastPosition_.reset();
        s.playing_ = true;
        s.SetHookAwake(FrameHook::Update, true);
        if (Component* watcher = s.playWatcher_.Get()) watcher->SetHookAwake(s.playWatcherHook_, true);
    });
}

bool ParticleSystem::WakeOnPlay(Component& watcher, FrameHook hook) {
    if (Component* other = playWatcher_.Get(); other && other != &watcher) return false;
    playWatcher_ = Handle<Component>(&watcher);
    playWatcherHook_ = hook;
    return true;
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.playing_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

std::vector<Vec2> ParticleSystem::ParticlePositions() const {
    std::vector<Vec2> out;
    out.reserve(particles_.size());
    for (const Particle& p : particles_) out.push_back(p.position);
    return out;
}

std::vector<float> ParticleSystem::ParticleRotations() const {
    std::vector<float> out;
    out.reserve(particles_.size());
    for (const Particle& p : particles_) out.push_back(p.rotation);
    return out;
}

void ParticleSystem::SetStartRotationRange(float min, float max) {
    startRotationMin = std::min(min, max);
    startRotationMax = std::max(min, max);
}

void ParticleSystem::SetRandomStartColor(Color a, Color b) {
    randomStartColor_ = true;
    startColorA_ = a;
    startColorB_ = b;
}

std::vector<Color> ParticleSystem::ParticleStartColors() const {
    std::vector<Color> out;
    out.reserve(particles_.size());
    for (const Particle& p : particles_) out.push_back(p.start);
    return out;
}

// The draws come in a fixed order, angle, rotation, colour; changing it would change what a given
// seed produces. Update checks maxParticles before each call, and appending keeps the list oldest
// first.
void ParticleSystem::Emit(Vec2 born) {
    float angle = random_.Value() * kTwoPi;
    // A range of one value draws nothing, so a system without a turn keeps its old sequence;
    // so does one without a drawn start colour.
    float rotation = startRotationMin == startRotationMax
                         ? startRotationMin
                         : startRotationMin + random_.Value() * (startRotationMax - startRotationMin);
    Color start = randomStartColor_ ? Color::Lerp(startColorA_, startColorB_, random_.Value()) : colorStart;
    particles_.push_back({born, Vec2{std::cos(angle), std::sin(angle)} * startSpeed, 0, startLifetime, rotation, start});
}

void ParticleSystem::Update() {
    // Stopped with nothing alive, it has nothing to step until the next Play.
    if (!playing_ && particles_.empty()) {
        SetHookAwake(FrameHook::Update, false);
        return;
    }
    float dt = Time::Current().DeltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_ || startLifetime <= 0) return;
    const Vec2 here = transform().Position().xy();
    const Vec2 origin = worldSpace ? here : Vec2{};
    // The fraction carries over between steps: at rate 10 and a step of 0.25 s, 2.5 are owed, two
    // are born and 0.5 stays, so the next such step yields three.
    pending_ += emissionRate * dt;
    while (pending_ >= 1) {
        pending_ -= 1;
        // Going on with the loop instead of leaving it uses up the debt, so a full system does not
        // burst once room appears.
        if (int(particles_.size()) >= maxParticles) continue;  // the owed particle is dropped
        Emit(origin);
    }
    // Along the way since the last step, oldest first, so that the newest sits at the object.
    const Vec2 from = lastPosition_.value_or(here);
    lastPosition_ = here;
    if (emissionPerUnit <= 0) return;
    pendingByDistance_ += emissionPerUnit * Vec2::Distance(from, here);
    const int owed = int(pendingByDistance_);
    // The whole part is taken off before the loop, so particles refused by the limit are not owed
    // later.
    pendingByDistance_ -= float(owed);
    // With 2 per unit and a move of 2 units, four are owed, born at 1/4, 1/2, 3/4 and the end of
    // the way; counting from 1 avoids a second particle where the last step ended.
    for (int i = 1; i <= owed; ++i) {
        if (int(particles_.size()) >= maxParticles) break;
        Emit(worldSpace ? Vec2::Lerp(from, here, float(i) / float(owed)) : origin);
    }
}

std::optional<Rect> ParticleSystem::WorldBounds() const {
    if (particles_.empty()) return std::nullopt;
    Vec2 lo = particles_.front().position, hi = lo;
    for (const Particle& p : particles_) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    // Positions are sprite centres, so the box grows by half a sprite on each side: centres at x 1
    // and 3 with size 0.2 give x 0.9 and width 2.2.
    float half = startSize / 2;
    if (worldSpace) return Rect{lo.x - half, lo.y - half, hi.x - lo.x + startSize, hi.y - lo.y + startSize};
    // All four corners are transformed, because under a turned or mirrored object any of them may
    // become the lowest or highest.
    Vec2 a = transform().TransformPoint({lo.x - half, lo.y - half}).xy();
    Vec2 b = transform().TransformPoint({hi.x + half, hi.y + half}).xy();
    Vec2 c = transform().TransformPoint({lo.x - half, hi.y + half}).xy();
    Vec2 d = transform().TransformPoint({hi.x + half, lo.y - half}).xy();
    float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

void ParticleSystem::Record(const Camera& camera, std::vector<DrawRecord>& out) const {
    if (particles_.empty() || spriteName.empty()) return;
    const std::string key = SpriteLibrary::Key(spriteCollection, spriteName);
    Vec3 scale = worldSpace ? Vec3{1, 1, 1} : transform().LossyScale();
    float ppu = camera.PixelsPerUnit();
    float w = startSize * std::abs(scale.x) * ppu, h = startSize * std::abs(scale.y) * ppu;
    const float depth = transform().Position().z;
    for (const Particle& p : particles_) {
        const Vec3 at = worldSpace ? Vec3{p.position.x, p.position.y, depth} : transform().TransformPoint(p.position);
        Vec2 centre = camera.PicturePoint(at).xy();
        float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        // The mode is read at drawing time, so switching random start colours off turns living
        // particles back to colorStart as well.
        DrawRecord& r = AppendSpriteRecord(out, key, {centre.x - w / 2, centre.y - h / 2, w, h},
                                           Color::Lerp(randomStartColor_ ? p.start : colorStart, colorEnd, life), gameObject().Name());
        r.rotation = p.rotation / kRadiansPerDegree;
    }
}

}  // namespace engine
