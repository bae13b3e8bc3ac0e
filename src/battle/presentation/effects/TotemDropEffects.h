#pragma once
// The beast totem's drop: what streams behind a totem as it falls onto its cell with the power
// it brings. A glow about the totem, the icon of its totem effect (flashing as it shows), a
// fire at its foot and two pairs of trails, inner and outer, left in the air behind it. Its
// root carries the TotemTrailsPSStop that the landing calls: the emission stops, the icon
// goes, and what was already in the air fades out on its own.

#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace TotemDropEffects {

inline constexpr std::string_view TrailsPath = "ParticleSystem/Enemies/Effect/TotemTrails";
/// The name of the icon's object, whose sprite the dropping totem sets to its effect's icon.
inline constexpr std::string_view IconName = "TotemIcon";

/// Registers the trails under TrailsPath.
void RegisterTemplates();

}  // namespace TotemDropEffects
