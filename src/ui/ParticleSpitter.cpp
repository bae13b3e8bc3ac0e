/*
 * Wake turns the configured kinds into two maps keyed by type, one holding the template path and
 * one the instances made so far. Spit picks an instance by the request's ordinal within the
 * current frame and builds missing ones on demand through MakeInstance. Spit reads only the maps,
 * so entries added to spitParticles after Awake are not seen.
 */
#include "src/ui/ParticleSpitter.h"

#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/ui/PooledEffectTemplates.h"

namespace {
constexpr std::string_view kDuplicateType = " already exists. You can not have two object pools with the same tag";
constexpr std::string_view kMissingType = " pool does not exists.";
// Compared with a squared length, so a scale vector shorter than about 0.00001 counts as zero.
constexpr float kZeroScaleSquared = 1e-10f;
}  // namespace

ParticleSpitter::ParticleSpitter() : spitParticles(DefaultSpitParticles()) {}

void ParticleSpitter::Awake() {
    if (!container) container = gameObject().handle();
    spitParticleByParticleType.clear();
    particleListByParticleType.clear();
    for (const SpitParticle& entry : spitParticles) {
        // The first entry of a type wins: a later one is logged and its path is ignored.
        if (spitParticleByParticleType.contains(entry.type)) {
            engine::Log::Error(ZVTool::GetEnumString(entry.type) + std::string(kDuplicateType), Name());
            continue;
        }
        spitParticleByParticleType[entry.type] = entry.PS;
        particleListByParticleType[entry.type] = {};
    }
}

engine::ParticleSystem* ParticleSpitter::MakeInstance(ParticleType particleType, const std::string& path) {
    engine::GameObject* parent = container.Get();
    engine::GameObject* made = engine::Templates::Instantiate(path, parent ? &parent->transform() : nullptr);
    if (!made) return nullptr;  // the registry has logged the unknown path
    auto* system = made->GetComponentInChildren<engine::ParticleSystem>(true);
    if (!system) {
        ZVDebug::LogError("[ParticleSpitter] The template " + path + " has no particle system", this);
        engine::Destroy(made);
        return nullptr;
    }
    made->SetName(ZVTool::GetEnumString(particleType));
    // Idle until spat: a template that played on waking is stopped and emptied.
    system->playOnAwake = false;
    system->Stop();
    system->Clear();
    return system;
}

void ParticleSpitter::Spit(ParticleType particleType, engine::Vec3 position, engine::Vec3 scale) {
    if (scale.x * scale.x + scale.y * scale.y + scale.z * scale.z < kZeroScaleSquared) scale = engine::Vec3::One();
    auto path = spitParticleByParticleType.find(particleType);
    if (path == spitParticleByParticleType.end()) {
        ZVDebug::LogError(ZVTool::GetEnumString(particleType) + std::string(kMissingType), this);
        return;
    }
    const int64_t frame = engine::Time::Current().FrameCount();
    // The ordinal ignores the type. Spits of A, B, A in one frame get 1, 2 and 3: B's empty list
    // grows to two and its second plays, then A's grows from one to three and its third plays.
    if (frame != lastSpawnFrame) {
        lastSpawnFrame = frame;
        spitCount = 1;
    } else {
        ++spitCount;
    }
    auto& list = particleListByParticleType[particleType];
    // Dead handles must go before the size test, so that the loop refills their places and the
    // dereference below meets a live system.
    std::erase_if(list, [](const auto& handle) { return !handle; });  // freed by a scene change
    while (int(list.size()) < spitCount) {
        engine::ParticleSystem* made = MakeInstance(particleType, path->second);
        // A failed build drops this request, though its ordinal stays used for the rest of the
        // frame.
        if (!made) return;
        list.emplace_back(made);
    }
    // Ordinals start at 1 and indices at 0; the loop has made the list at least spitCount long.
    // The instance may still be playing an earlier frame's burst, in which case that one is moved
    // too.
    engine::ParticleSystem& system = *list[size_t(spitCount - 1)];
    system.transform().SetPosition(position);
    system.transform().SetLocalScale(scale);
    system.Play();
}
