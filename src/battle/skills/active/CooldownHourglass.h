#pragma once
// The hourglass shown over a hero's skill button whenever a skill's cooldown is cut (by the
// cooldown potion, a board clear, a passive): the icon spins two turns back while it grows,
// overshoots, settles upright and fades, about 1.3 s in all. It lives on the effect
// "ParticleSystem/CooldownReductionPS", which ActiveSkill::ReduceCooldown spawns at the
// button and its spawner destroys after 2 s.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class CooldownReductionHourglassAnimation : public engine::Component {
public:
    static constexpr float PHASE_1_DURATION = 0.325f;
    static constexpr float PHASE_2_DURATION = 0.175f;
    static constexpr float PHASE_3_DURATION = 0.125f;
    static constexpr float PHASE_4_DURATION = 0.1f;
    static constexpr float FADE_DURATION = 0.7f;
    static constexpr engine::Color startColour{1, 1, 1, 1};
    static constexpr engine::Color endColour{1, 1, 1, 0};
    /// Rotations about z, degrees.
    static constexpr float startRotation = 90;
    static constexpr float phase1Rotation = -720;
    static constexpr float phase2Rotation = -10;
    static constexpr float phase3Rotation = 4.5f;
    static constexpr float phase4Rotation = 0;
    static constexpr engine::Vec3 startScale{0.25f, 0.25f, 1};
    static constexpr engine::Vec3 endScale{1, 1, 1};
    /// The sprites' collection: "HourglassGeneric", "HourglassPurePotions".
    static constexpr const char* IconCollection = "SkillEffects";

    /// Registers the effect's template (the icon over a sparkle); each run calls it.
    static void RegisterTemplate();

    /// Plays the animation from its start with the sprite `hourglassIcon`, stopping one that
    /// runs (without its completions).
    void StartAnimation(const std::string& hourglassIcon);
    /// A developer's check: plays it with "HourglassGeneric" while a game runs, else logs
    /// "Animation may only be tested while the game is running!".
    void TestAnimation();

    engine::Handle<engine::GameObject> hourglassIconGo;
    engine::Handle<engine::SpriteRenderer> hourglassIconSprite;

private:
    void Phase2();
    void Phase3();
    void Finish();
};
