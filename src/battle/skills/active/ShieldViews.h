#pragma once
// The board looks of the defence skills and effects, each a template registered by path:
//
// - SpellShieldScript: the spell shield over a hero, a translucent bubble whose alpha shows
//   what is left of the shield, driving SpellShieldVisualsScript (the arcs above it, the spark
//   on every change and the swaying sparks). An empty shield keeps a faint bubble and a
//   short arc.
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

/// The spell shield's moving parts: three rings of dots over the hero (the health arc, its
/// back and its outline), each an arc centred on the top that shrinks toward the top as the
/// shield empties; a spark on each change; and two sparks that sway to either side above the
/// bubble, each bobbing on a small circle.
class SpellShieldVisualsScript : public engine::Component {
public:
    static constexpr float ROTATION_OFFSET = 0.25f;
    static constexpr float INITIAL_PROGRESS_SPAN = 0.34f;
    static constexpr float EDGE_THICKNESS = 0.02f;
    static constexpr float PROGRESS_END_POINT_OFFSET = 0.06f;
    static constexpr float TRAIL_SWAY_DISTANCE_MULT = 68;
    static constexpr float TRAIL_SWAY_FREQUENCY_MULT = 1;
    static constexpr float SUBTRAIL_OFFSET = 0.58f;
    static constexpr float SUBTRAIL_SIN_MAGNITUDE = 0.13f;
    static constexpr float SUBTRAIL_SIN_FREQUENCY_MULT = 13;

    /// The arc (a share of the circle) of a shield `fillAmount` full.
    static float ArcFor(float fillAmount);
    /// The rotation offset (radians, a quarter turn being the top) that centres `arc` on the top.
    static float RotationOffsetFor(float arc);

    /// The back and the outline at a full shield's span, the sub-trails on their start, the
    /// health arc full.
    void Init();
    /// A spark, and the health arc at `fillAmount` (0..1).
    void UpdateBar(float fillAmount);

    engine::Handle<RadialBarScript> shieldBar, shieldBarBack, shieldBarOutline;
    /// A burst that plays each time its object is enabled.
    engine::Handle<engine::GameObject> shieldParticleSystem;
    engine::Handle<engine::GameObject> subTrail1, subTrail2;
    engine::Handle<engine::GameObject> trail1, trail2;

protected:
    /// The sway of the trails and the bob of the sub-trails at the game time.
    void Update() override;

private:
    void Sway(double time);
};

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
    engine::Handle<SpellShieldVisualsScript> spellShieldVisualsScript;

private:
    void ShowBubble(float fill);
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
