/*
 * Creates the stage effect of a gauntlet battle from its type and owns it. The type is turned into
 * a class name, the name is looked up in a fixed table of factories, and the new object is kept
 * only if its own Init succeeds. The particle templates that the effects spawn by path are
 * registered here too, separately from any battle.
 */
#include "src/battle/gauntlet/GauntletStageEffectsController.h"

#include <functional>
#include <map>

#include "engine/resources/Templates.h"
#include "src/battle/effects/GauntletHeroEffects.h"
#include "src/battle/gauntlet/GauntletHeroDebuffStageEffects.h"
#include "src/battle/gauntlet/GauntletSpawnStageEffects.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ZVDebug.h"

namespace {

using Factory = std::unique_ptr<Gauntlet::GauntletStageEffect> (*)();

// Gives each class a plain function of the same signature for the table, so a listed class needs a
// default constructor.
template <class T>
std::unique_ptr<Gauntlet::GauntletStageEffect> Make() {
    return std::make_unique<T>();
}

/// The stage effect classes by name; nothing else can be made from a type's name.
const std::map<std::string, Factory, std::less<>>& StageEffectClasses() {
    // Built on the first call and shared afterwards. The keys must match the names ClassNameOf
    // builds, letter for letter; a type with no matching key ends in the logged error and no
    // effect.
    static const std::map<std::string, Factory, std::less<>> classes{
        {"Gauntlet.FloorIsLavaStageEffect", &Make<Gauntlet::FloorIsLavaStageEffect>},
        {"Gauntlet.TotemTerrorStageEffect", &Make<Gauntlet::TotemTerrorStageEffect>},
        {"Gauntlet.ManaBurnStageEffect", &Make<Gauntlet::ManaBurnStageEffect>},
        {"Gauntlet.ThornyEnemiesStageEffect", &Make<Gauntlet::ThornyEnemiesStageEffect>},
        {"Gauntlet.BoneyardStageEffect", &Make<Gauntlet::BoneyardStageEffect>},
    };
    return classes;
}

constexpr BurstLook kTotemBlast{"Blast", {0.7f, 0.3f, 1, 1}, {0.3f, 0.1f, 0.5f, 0}, 2.5f, 0.3f, 0.6f, 20};
constexpr BurstLook kLavaGlow{"Smoke", {1, 0.45f, 0.05f, 0.9f}, {0.8f, 0.1f, 0, 0}, 0.6f, 0.6f, 1.2f, 40};
constexpr BurstLook kBoneDust{"SpawnDust", {0.85f, 0.82f, 0.7f, 1}, {0.5f, 0.45f, 0.4f, 0}, 1.2f, 0.3f, 0.7f, 14};

}  // namespace

void RegisterGauntletStageEffectTemplates() {
    RegisterGauntletHeroEffectTemplates();
    // Registered under the same constants the effects pass when spawning, so path and look stay
    // paired.
    engine::Templates::Register(std::string(Gauntlet::TotemTerrorStageEffect::PROJECTILE_EXPLOSION),
                                [](engine::Transform* parent) { return BuildParticleBurst(kTotemBlast, true, parent); });
    // Uses the steady builder where the other two use bursts, because this frame stays until
    // FloorIsLavaStageEffect destroys it.
    engine::Templates::Register(std::string(Gauntlet::FloorIsLavaStageEffect::LAVA_FRAME_PS),
                                [](engine::Transform* parent) { return BuildSteadyParticles(kLavaGlow, parent); });
    engine::Templates::Register(std::string(Gauntlet::BoneyardStageEffect::BONEYARD_SPAWN),
                                [](engine::Transform* parent) { return BuildParticleBurst(kBoneDust, true, parent); });
}

std::string GauntletStageEffectsController::ClassNameOf(GauntletStageEffectType type) {
    return std::string(GAUNTLET_PREFIX) + ZVTool::GetEnumString(type) + std::string(STAGE_EFFECT_SUFFIX);
}

void GauntletStageEffectsController::Init(GauntletStageEffectType type, CoreGameController& battle) {
    CurrentEffectType = type;
    CreateStageEffect(battle);
}

// The returned pointer is not owning: the controller keeps the object. Null means that the type is
// None, has no class or failed its Init, and in those cases currentStageEffect_ is left as it was.
Gauntlet::GauntletStageEffect* GauntletStageEffectsController::CreateStageEffect(CoreGameController& battle) {
    if (CurrentEffectType == GauntletStageEffectType::None) return nullptr;
    const std::string name = ClassNameOf(CurrentEffectType);
    auto it = StageEffectClasses().find(name);
    if (it == StageEffectClasses().end()) {
        ZVDebug::LogError("[GauntletStageEffectsController] no stage effect class " + name);
        return nullptr;
    }
    std::unique_ptr<Gauntlet::GauntletStageEffect> effect = it->second();
    if (!effect->Init(battle)) return nullptr;  // no record: the battle plays without the effect
    // Moving the pointer does not move the object, so the handlers that captured its address
    // during Init stay valid.
    currentStageEffect_ = std::move(effect);
    return currentStageEffect_.get();
}

void GauntletStageEffectsController::CleanUp() {
    // Only ends the effect's activity; the object itself stays owned by the controller, so
    // pointers handed out earlier still refer to it.
    if (currentStageEffect_) currentStageEffect_->CleanUp();
}
