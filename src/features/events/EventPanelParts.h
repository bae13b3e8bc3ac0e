#pragma once
// The parts the inbox and the objectives share: their buttons on the main menu's page (a
// background, an icon, a caption under it and a count badge) and the paper tabs of their
// panels, each with its badge.

#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class NotificationBadgeScript;
class TabNavigator;
class ZVText;

struct MenuButtonParts {
    engine::GameObject* root;
    engine::Clickable* clickable;
    engine::SpriteRenderer* background;
    ZVText* caption;
    NotificationBadgeScript* badge;
};

/// The button `name` centred at (x, y) of `page`, inactive (its script goes on before it wakes).
MenuButtonParts BuildMenuButton(engine::GameObject& page, const char* name, float x, float y, std::string_view background,
                                std::string_view icon, std::string_view caption);

/// A bar's fill filled to `fraction` (0 to 1) from its left end: `fill` is centred in its bar
/// at full width, and shrinks towards its left end.
void SetBarFill(engine::SpriteRenderer& fill, float fraction);

/// How far below a framed panel's top its row of paper tabs is centred: under the frame's
/// title, clear of its letters.
inline constexpr float kPaperTabRowBelowTop = 2.2f;

/// A paper tab button of `size` at (x, y) of `body` captioned `title`, with its badge, added to `tabs`.
void BuildPaperTab(engine::GameObject& body, TabNavigator& tabs, const char* name, const char* title, engine::Vec2 size,
                   float x, float y);
