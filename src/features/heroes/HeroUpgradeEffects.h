#pragma once
// The hero screens' upgrade effects: the flashes of a level-up on the potions panel and the
// bursts of a star-up and a rank-up on the hero panel, each a one-off particle burst made
// from its template when the panel first plays it.

/// Registers the effects' templates. Once at start-up.
void RegisterHeroUpgradeEffectTemplates();
