#pragma once
// The templates of the battle's markers, skill effect objects and targeting overlay, with
// placeholder looks until their art comes (sprites are named as the components' parts).

/// Registers them. Start-up calls it once, before the first battle.
void RegisterBattleViewTemplates();
/// The targeting overlay's box templates (TargetingTemplates.cpp); part of the above.
void RegisterTargetingTemplates();
