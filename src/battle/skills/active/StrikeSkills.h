#pragma once
// What the strike skills (AreaStrikeSkills.h, TargetedStrikeSkills.h) share: the tinted
// activation burst, the manual pick whose answer reaches the skill only while it lives, the
// chosen cell and enemy of a pick, and the effects they spawn in the battle, and the one
// start-up call that registers the strike skills with the effect their marks use.
//
// A pick's answer can arrive frames after the skill opened it, so the pick holds a handle to
// the skill, never the skill itself.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "src/foundation/Formatting.h"

class ActiveSkill;
class CoreGameController;
class EnemyScript;
class HeroData;
class HeroScript;
class HeroSkill;
class ITarget;
class StageCell;
namespace engine {
class GameObject;
}

namespace StrikeSkills {

using TargetList = std::vector<ITarget*>;

/// The four colours of the activation burst.
struct ActivationTint {
    engine::Color outer, mid, inner, under;
};

/// The fire skills' burst: the comet's and the molten rain's.
inline constexpr ActivationTint FireTint{
    .outer = {0.68f, 0.01f, 0, 1}, .mid = {1, 0.36f, 0, 1}, .inner = {1, 0.74f, 0, 1}, .under = {0.52f, 0.01f, 0, 1}};

/// The skill's activation burst under its owner, tinted when given; nothing without a view.
void PlayActivatePs(const ActiveSkill& skill, const std::optional<ActivationTint>& tint = {});

/// The use on the first chosen cell begins: the tinted burst, then the start with the summon
/// animation; the cell, or null (the use cancelled) when the pick holds none.
StageCell* BeginOnChosenCell(ActiveSkill& skill, const TargetList& chosen, const ActivationTint& tint);

/// The first chosen cell, or null.
StageCell* ChosenCell(const TargetList& chosen);
/// The enemy on the first chosen cell, or null.
EnemyScript* ChosenEnemy(const TargetList& chosen);

// ---- description values (the common form of the skill texts) ----

/// The number under `key` (default 0) times `scale`, highlighted.
std::string DescValue(const engine::Dictionary& parameters, std::string_view key, float scale = 1);
/// The formatted skill damage of "BaseDamageMult" (default 0) and `multiplier`, with
/// "GrowthRate" (default the server's skill growth rate), for the hero or the record.
std::string DescDamage(const engine::Dictionary& parameters, float multiplier, const HeroData* heroData,
                       const HeroScript* heroScript);
/// DescDamage with the record's own "DamageMult" (default 0).
std::string DescDamage(const engine::Dictionary& parameters, const HeroData* heroData, const HeroScript* heroScript);
/// The short text of the skill's damage of `multiplier` in battle, highlighted.
std::string ShortDamage(const HeroSkill& skill, float multiplier);
using ZVTool::Green;

/// The effect `path` under the battle root, or null (logged once) when its template does not
/// exist: the strike's logic never depends on the picture.
engine::GameObject* SpawnInBattle(const CoreGameController* battle, const std::string& path, engine::Vec3 position,
                                  float autoDestroyTime);

// ---- the volleys of arrows (the point-blank shot, the barrage) ----

/// The tooltip of a volley: its waves, its columns and the short damage of `damageMult`.
std::string VolleyTooltip(const HeroSkill& skill, int waveCount, int columns, float damageMult);
/// One arrow of a volley ends: its hit effect `hitPath` where it stopped, a shake of the
/// camera and the arrow gone (none for a null one); the use completes when `arrowsLeft` comes
/// down to 0.
void EndVolleyArrow(ActiveSkill& skill, const CoreGameController* battle, engine::GameObject* arrow,
                    const std::string& hitPath, int& arrowsLeft);

}  // namespace StrikeSkills

/// Registers the area and targeted strike skills and the hunter's mark; start-up calls it
/// once, from the skill catalogue.
void RegisterStrikeSkillClasses();
