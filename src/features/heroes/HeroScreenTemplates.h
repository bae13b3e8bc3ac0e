#pragma once
// The hero screens' templates that the menus' chrome opens: the hero tips' banners and rows,
// the hero list's items, the hero info panels (the menus' and the battle's), the skill rows and
// the player's screens.

/// Registers them. Once at start-up, with the chrome's templates.
void RegisterHeroScreenTemplates();
