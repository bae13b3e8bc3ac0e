#pragma once
// What the Event tab's sub-menus are built from (the towers', the gauntlet's, each timed
// event's): the entry's card, the page over the Event page with its back button, and the
// header's parts two or more of them show. Each feature lays out the rest of its page.

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "src/ui/EventMenuListItem.h"

namespace engine {
class Clickable;
class Transform;
}  // namespace engine

class SubMenu;
class TimerDisplay;
class ZVText;

namespace submenuparts {

/// The Event page a sub-menu covers (the chrome's pages: the screen less the two bars).
inline constexpr engine::Vec2 kPage{10.8f, 16.5f};

/// A label `size` at (x, y) under `parent`, shrinking from `points` to one point less.
engine::Handle<ZVText> Text(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y,
                            float points, engine::TextAlign align = engine::TextAlign::Center);

/// An entry of the Event tab named `name`: the common card with `Entry`'s script, which opens
/// `Entry::kSubMenuTemplate`. `dress`, when given, adds the entry's own parts before it shows.
template <class Entry>
engine::GameObject* BuildEntry(engine::Transform* parent, const char* name,
                               void (*dress)(engine::GameObject&, Entry&) = nullptr) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    root->SetActive(false);
    auto* entry = root->AddComponent<Entry>();
    entry->tabMenuTemplate = Entry::kSubMenuTemplate;
    BuildEventEntryCard(*root, *entry);
    if (dress) dress(*root, *entry);
    root->SetActive(true);
    return root;
}

/// A sub-menu's root named `name`, built inactive: the page's background, which takes the taps
/// meant for the list behind, its SubMenu, and the back button at the top left at height
/// `backY`, which closes it. The caller adds its own parts and activates the root.
engine::GameObject& BuildPage(engine::Transform* parent, const char* name, float backY);

/// The hero limits' info button at the top right of the page at height `y`.
engine::Handle<engine::Clickable> HeroLimitButton(engine::GameObject& page, float y);

/// Where a countdown with the animated clock stands and how its parts are laid in it.
struct ClockCountdownLayout {
    engine::Vec2 size;
    float x = 0, y = 0;
    float clockX = 0;
    engine::Vec2 value;
    float points = 0;
};
/// A countdown "ResetTimer" under `parent`: the turning clock at its left, its value beside it.
engine::Handle<TimerDisplay> ClockCountdown(engine::GameObject& parent, const ClockCountdownLayout& layout);

/// A progress bar's parts the menu fills.
struct ProgressBar {
    /// Scaled along x from the bar's left end.
    engine::Handle<engine::GameObject> fill;
    engine::Handle<ZVText> text;
};
/// A "ProgressBar" `size` at (x, y) under `parent` with its green fill and its text in front.
ProgressBar BuildProgressBar(engine::GameObject& parent, engine::Vec2 size, float x, float y);

}  // namespace submenuparts
