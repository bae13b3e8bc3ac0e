#pragma once
// The visual side of every hero skill, active or passive: a component HeroSkill::InitView adds
// next to the skill. It owns the particle templates a skill shows and plays them on request:
// the activation burst under the hero, arcing, lobbed and fanned projectiles, area bursts, the
// skill-unlocked card, a deactivation burst and a per-enemy skill effect. It has no game
// logic: a projectile calls back on arrival so that its caller applies damage at that moment.
//
// The flights are those of the battle toolbox (SkillProjectiles.h) with the view's colours
// and timings; an enemy shows at most one skill effect of one view at a time.

#include <functional>
#include <optional>
#include <vector>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class EnemyScript;
namespace engine {
class GameObject;
}

/// The scale of HeroSkill::Priority.
namespace HeroSkillPriority {
inline constexpr float High = 1000, Normal = 0, Low = -1000;
}

class HeroSkillView : public engine::Component {
public:
    /// The area burst that skills pass to FireAoE.
    static constexpr const char* DEFAULT_FIRE_PS_PATH = "ParticleSystem/Heroes/Skills/FireBall";
    static constexpr const char* SkillPsFolder = "ParticleSystem/Heroes/Skills/";
    static constexpr const char* DefaultActivatePs = "ParticleSystem/Heroes/Summon/ActiveSkillSummon";
    static constexpr const char* AttackPsFolder = "ParticleSystem/Heroes/Attack/";
    static constexpr const char* ProjectilePs = "ParticleSystem/Heroes/SkillProjectiles/HeroProjectile_Fire";
    static constexpr const char* CardPs = "ParticleSystem/Heroes/Summon/SkillIconReveal";
    /// Seconds a burst lives.
    static constexpr float BurstTime = 2;

    /// Takes the templates: the skin's skill effect (a warning when it does not exist), the
    /// activation burst (the default one when empty), the attack burst from `attackPS` and
    /// the deactivation burst when given.
    void Init(const std::string& skillSkinId, const std::string& attackPS, const std::string& activatePs = {},
              const std::string& deactivatePs = {});
    /// The activation burst 0.45 below `startPosition`, its four layers coloured (a part given
    /// no colour takes defaultPSColor).
    void Activate(engine::Vec3 startPosition, std::optional<engine::Color> outerColour = {},
                  std::optional<engine::Color> midColour = {}, std::optional<engine::Color> innerColour = {},
                  std::optional<engine::Color> underSquareColour = {});
    /// An arcing projectile that first curves out to a side opposite the end, launched after
    /// delay x index seconds (a negative delay draws 0.2 .. 0.5); `endAction` on arrival.
    void Fire(engine::Vec3 startPosition, engine::Vec3 endPosition, std::function<void()> endAction, int index = 0,
              float delay = -1);
    /// A projectile lobbed 3 to 4 units above the end onto it.
    void FireAtHeroes(engine::Vec3 startPosition, engine::Vec3 endPosition, std::function<void()> endAction);
    /// Four projectiles that fan out and fall back; `endAction` once, when the fourth is back.
    void FireAtSelf(engine::Vec3 startPosition, std::function<void()> endAction);
    /// The burst at `PSPath` scaled (range, range).
    void FireAoE(float range, engine::Vec3 startPosition, float autoDestroyTime, const std::string& PSPath) {
        FireAoE(range, range, startPosition, autoDestroyTime, PSPath);
    }
    void FireAoE(float columnRange, float rowRange, engine::Vec3 startPosition, float autoDestroyTime,
                 const std::string& PSPath);
    /// The skill-unlocked card at the position.
    void PlaySkillUnlockedCard(engine::Vec3 startPosition);
    /// The deactivation burst at the position, when the view has one.
    void Deactivate(engine::Vec3 startPosition);
    /// The skin's effect at the position, scaled to `enemy` when given, at most one per enemy
    /// at a time; nothing without a skin.
    void PlayEffect(engine::Vec3 startPosition, EnemyScript* enemy = nullptr);
    /// The enemy shows no effect of this view any more.
    void ClearEnemyPsHash(const EnemyScript* enemy);

    std::string activatePsTemplate;
    std::string firePsTemplate;
    std::string projectilePsTemplate;
    std::string deactivatePsTemplate;
    std::string cardTemplate;
    std::string SkillPs;
    /// The enemies showing the skill effect now.
    std::vector<engine::Handle<EnemyScript>> enemyPsHash;
    engine::Color bannerBackgroundColor{1, 0, 0, 1};
    engine::Color bannerForegroundColor{0, 0, 1, 1};
    engine::Color defaultPSColor{1, 1, 1, 0.5f};

private:
    /// The view's colours on a spawned projectile: particles in the background colour, trails
    /// in the foreground colour.
    void ColourProjectile(engine::GameObject* projectile) const;
};
