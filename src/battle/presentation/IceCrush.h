#pragma once
// The ice crush of the assassinate skill: a ring of ice spikes, one per border cell of the
// area, drops around it one after another; the spikes of the cells the skill hits wind back
// and strike inward, the others shatter; an explosion fills the area and the skill's
// completion runs, so its damage lands with the strike.
//
// Every step is a delayed call bound to the effect object, so destroying the effect cancels
// what has not happened yet (the completion included).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

/// One spike: it shakes while it winds back for its strike.
class IceSpikeScript : public engine::Component {
public:
    float shakeAmount = 0.3f;  ///< the largest shake
    engine::Handle<engine::SpriteRenderer> sprite;
    engine::Handle<engine::ParticleSystem> fullSetPS;
    float currentShake = 0;    ///< grows by 0.01 per second up to shakeAmount
    bool isShake = false;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::GameObject> spriteObject_;
};

class IceCrush : public engine::Component {
public:
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillIceCrush/IceCrushSkill";
    static constexpr const char* SpikeTemplateFolder = "ParticleSystem/Heroes/Skills/ActiveSkillIceCrush/";
    static constexpr const char* ExplodeTemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillIceCrush/IceCrushExplode";
    static constexpr const char* ShatterTemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillIceCrush/IceSpikeShatter";
    /// Seconds between the drops of two spikes.
    static constexpr float DropSpacing = 0.1f;

    /// The spikes' places around the area, in the order of their templates.
    enum Place { Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight, PlaceCount };
    /// The names of the places' templates (under SpikeTemplateFolder), in Place order.
    static const std::array<const char*, PlaceCount>& SpikeNames();

    /// One spike of the ring.
    struct IceCrusher {
        engine::Vec3 position;          ///< local, at the centre of its cell
        bool canAttack = false;         ///< its cell is hit
        engine::Vec2 attackDirection;   ///< toward the inside: each component -1, 0 or 1
        engine::Handle<IceSpikeScript> iceSpike;
    };

    // ---- set by the template ----
    std::array<std::string, PlaceCount> spikeTemplates;  ///< by Place; SpikeNames by default
    float heightDrop = 10;
    float fallTime = 0.7f;
    float attackAnticipationTime = 0.5f;
    float attackTime = 0.5f;
    std::string explodePS = ExplodeTemplatePath;
    std::string IceSpikeShatter = ShatterTemplatePath;

    std::vector<IceCrusher> iceCrushers;
    int height = 0, width = 0;  ///< the area in cells
    bool fullSet = false;

    IceCrush();

    /// Plays the crush over `attackPositions`, a grid of flags (rows by columns, row 0 at the
    /// top) whose true cells are hit; the effect stands at the area's centre. `onComplete`
    /// runs with the final explosion, also when no cell is hit.
    void PlayIceCrush(const std::vector<std::vector<bool>>& attackPositions, bool isFullSet,
                      std::function<void()> onComplete);

private:
    void BuildRing(const std::vector<std::vector<bool>>& attackPositions);
    void AddSpike(Place place, engine::Vec2 at, engine::Vec2 direction, bool canAttack);
    void Drop(const IceCrusher& crusher, float delay);
    void Strike(const IceCrusher& crusher);
};
