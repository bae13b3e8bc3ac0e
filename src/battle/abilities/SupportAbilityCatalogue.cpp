/*
 * Gathers the supporting family's start-up registration behind two free functions, one for ability
 * classes and one for effect looks. The class side only forwards to each group's own registration
 * function. The look side hands over the constant table below, then lets the totem attacks and the
 * link visuals add their own templates. The two are separate because classes go to the ability
 * registry, while looks go to a template registry that belongs to a run and must be filled again
 * for each one.
 */
#include "src/battle/abilities/SupportAbilityCatalogue.h"

#include <string>
#include <string_view>

#include "src/foundation/ParticleBurst.h"

#include "src/battle/abilities/AuraAbilities.h"
#include "src/battle/abilities/EnrageAbility.h"
#include "src/battle/abilities/LandSpawnAbilities.h"
#include "src/battle/abilities/LinkAbilities.h"
#include "src/battle/abilities/NinjaAbilities.h"
#include "src/battle/abilities/PresenceAbilities.h"
#include "src/battle/abilities/TotemAttackAbilities.h"
#include "src/battle/presentation/LinkVisuals.h"

// A new group of supporting abilities needs its call added here, since this function reaches the
// groups only by naming them.
void RegisterSupportAbilityClasses() {
    RegisterPresenceAbilityClasses();
    RegisterAuraAbilityClasses();
    RegisterLinkAbilityClasses();
    RegisterLandSpawnAbilityClasses();
    RegisterNinjaAbilityClasses();
    RegisterEnrageAbilityClasses();
    RegisterTotemAttackAbilityClasses();
}

namespace {

/// The placeholder looks of the family's effects.
constexpr BurstTemplate kSupportEffects[] = {
    {"ParticleSystem/Enemies/Effect/BuffAura", {"SpawnDust", {1, 0.8f, 0.3f, 0.8f}, {1, 0.5f, 0.1f, 0}, 0.8f, 0.3f, 0.9f, 14}},
    {"ParticleSystem/Enemies/Effect/SpeedAura", {"SpawnDust", {0.4f, 0.9f, 1, 0.8f}, {0.2f, 0.6f, 1, 0}, 1.2f, 0.25f, 0.7f, 14}},
    {"ParticleSystem/Enemies/Effect/HotNecroAura", {"SpawnDust", {1, 0.45f, 0.2f, 0.8f}, {0.8f, 0.1f, 0.1f, 0}, 0.8f, 0.3f, 0.9f, 14}},
    {"ParticleSystem/Enemies/Effect/HealingAura", {"SpawnDust", {0.5f, 1, 0.5f, 0.8f}, {0.2f, 0.8f, 0.3f, 0}, 0.6f, 0.3f, 1, 12}},
    {"ParticleSystem/Enemies/Effect/Heal", {"SpawnDust", {0.6f, 1, 0.6f, 1}, {0.2f, 0.9f, 0.3f, 0}, 1.2f, 0.22f, 0.6f, 12}},
    {"ParticleSystem/Enemies/Effect/Poof", {"SpawnDust", {0.9f, 0.85f, 0.75f, 1}, {0.6f, 0.55f, 0.5f, 0}, 1.6f, 0.3f, 0.5f, 18}},
    {"ParticleSystem/Enemies/Effect/TotemPoof", {"SpawnDust", {0.85f, 0.7f, 0.45f, 1}, {0.5f, 0.4f, 0.25f, 0}, 1.6f, 0.3f, 0.5f, 18}},
    {"ParticleSystem/Enemies/Effect/NinjaSmokeBombLinger", {"ExitWisp", {0.5f, 0.5f, 0.55f, 0.9f}, {0.3f, 0.3f, 0.35f, 0}, 0.5f, 0.4f, 1.2f, 16}},
    {"ParticleSystem/Enemies/Effect/NinjaSmokeBombBurst", {"ExitWisp", {0.6f, 0.6f, 0.65f, 1}, {0.3f, 0.3f, 0.35f, 0}, 2.2f, 0.4f, 0.7f, 24}},
    {"ParticleSystem/Enemies/Effect/OgreChainEscape", {"DeathShard", {0.7f, 0.7f, 0.75f, 1}, {0.4f, 0.4f, 0.45f, 0}, 2.6f, 0.25f, 0.6f, 22}},
    {"ParticleSystem/Enemies/Effect/OgreTrail", {"SpawnDust", {1, 0.6f, 0.3f, 0.9f}, {0.8f, 0.3f, 0.1f, 0}, 0.4f, 0.3f, 0.8f, 10}},
    {"ParticleSystem/Enemies/Effect/OgreLandingFX", {"SpawnDust", {0.9f, 0.75f, 0.5f, 1}, {0.6f, 0.45f, 0.3f, 0}, 2.4f, 0.35f, 0.6f, 24}},
};

}  // namespace

void RegisterSupportAbilityTemplates() {
    // The whole table is passed without a separate count, so a new row needs no change here.
    RegisterBurstTemplates(kSupportEffects);
    // Totem attack and link looks are not rows of the table above; these two calls supply them.
    RegisterTotemAttackTemplates();
    LinkVisuals::RegisterTemplates();
}
