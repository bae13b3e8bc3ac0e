#pragma once
// The board looks of the defence skills and effects, each a template registered by path:
//
// - SpellShieldScript: the spell shield over a hero, a translucent bubble with a ring of dots
//   above it that shows what is left of the shield, and a spark on every change. An empty
//   shield keeps a faint bubble and an unlit ring.
// - MirrorShieldScript: the mirror shield over a hero; it flashes each time its hero is hit.
// - The mirror shield's strike in a column, the spirit link's line, the heightened senses'
//   critical burst, the deflected shot and the essence transfer's marker and heals.
//
// A burst plays each time its object is enabled, so a spark or a flash re-enables it.
//
// The sprites are the generated art of tools/assetgen (collection "SkillEffects", the bursts
// in "Particles").

#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

class RadialBarScript;

/// Registers every template of this file; start-up calls it once.
void RegisterShieldViewTemplates();

class SpellShieldScript : public engine::Component {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillSpellShield/SpellShieldEffect";
    /// Bubble alpha of an empty and of a full shield.
    static constexpr float EmptyAlpha = 0.25f, FullAlpha = 0.75f;

    /// Back to a full look.
    void Init();
    /// Shows `newHP` / `maxHP` clamped to 0..1 (empty for a maximum of 0) and sparks.
    void UpdateShieldBar(float newHP, float maxHP);
    /// The share shown now.
    float Fill() const { return fill_; }

    engine::Handle<engine::SpriteRenderer> bubble;
    engine::Handle<RadialBarScript> bar;
    /// A burst that plays each time its object is enabled.
    engine::Handle<engine::GameObject> spark;

private:
    void Show(float fill);
    float fill_ = 1;
};

class MirrorShieldScript : public engine::Component {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillMirrorShield/MirrorShieldEffect";

    /// One flash.
    void DamageReceived();
    int Flashes() const { return flashes_; }

    engine::Handle<engine::GameObject> flash;

private:
    int flashes_ = 0;
};

/// Paths of the one-off looks.
namespace shieldviews {
inline constexpr const char* MirrorShieldAttackPath = "ParticleSystem/Heroes/Skills/ActiveSkillMirrorShield/MirrorShieldAttack";
inline constexpr const char* SpiritLinkLinePath = "ParticleSystem/Enemies/Effect/SpiritLinkLine";
inline constexpr const char* HeightenedSensesCritPath =
    "ParticleSystem/Heroes/Skills/ActiveSkillHeightenedSenses/HeightenedSensesCrit";
inline constexpr const char* ResurrectTargetPath = "ParticleSystem/Heroes/ActiveSkills/HeroResurrectTarget";
/// The essence transfer's heal in flight and at its launch: its own looks, since a look
/// registered under the heal-all paths would change that skill's flights.
inline constexpr const char* EssenceTrailPath = "ParticleSystem/Heroes/Skills/ActiveSkillEssenceTransfer/EssenceTrail";
inline constexpr const char* EssenceFirePath = "ParticleSystem/Heroes/Skills/ActiveSkillEssenceTransfer/EssenceFire";
}  // namespace shieldviews
