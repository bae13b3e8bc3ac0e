#pragma once
// The templates of the hero stats, shard dust and potions panels, the new-hero reveal and
// the bottom hero strip's portrait.

/// Registers them all. Once at start-up.
void RegisterHeroMorePanelTemplates();
