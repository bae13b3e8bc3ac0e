#pragma once
// The templates of the battle's markers, skill effect objects and targeting overlay, with
// placeholder looks (sprites are named as the components' parts).

/// The particle a hero's status kind leaves with when its last effect goes.
inline constexpr const char* StatusEffectDisappearingPath = "ParticleSystem/Heroes/Effect/StatusEffectDisappearing";

/// Registers them. Start-up calls it once, before the first battle.
void RegisterBattleViewTemplates();
/// The targeting overlay's box templates (TargetingTemplates.cpp); part of the above.
void RegisterTargetingTemplates();
