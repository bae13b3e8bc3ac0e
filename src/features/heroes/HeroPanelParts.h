#pragma once
// The pieces the templates of the hero sheets share, over the panel parts of src/ui: a sheet
// (a dark screen, a body of any size, its title and small close button, no yes or no
// button), labels placed in one call, and the hero portrait with its rarity frame. Sizes and
// positions are world units, as in PanelParts.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelParts.h"

namespace engine {
class GameObject;
class RectTransform;
class SpriteRenderer;
class Transform;
}  // namespace engine
class HeroData;
class HeroShardVisualsScript;
class HeroTagListItem;
class PanelScript;
class ZVText;

namespace heroparts {

inline constexpr float kLabelPoints = 3.5f;
inline constexpr float kTitlePoints = 6;
/// The sprite collection of the hero portraits ("iconHero" + skin id).
inline constexpr const char* kHeroIconCollection = "Heroes";
inline constexpr const char* kDefaultIcon = "iconDefault";
inline constexpr const char* kDefaultHeroIcon = "iconHeroDefault";

/// A sheet of `size` under `root`: the dark screen (the panel's big close button), the body
/// with its background, the title along its top and the small close button in its corner;
/// sets `panel`'s references to them. Returns the body.
engine::RectTransform& BuildSheet(engine::GameObject& root, PanelScript& panel, engine::Vec2 size);
/// A label of `size` at (x, y) under `parent`, auto-sized up to `points` and never below a
/// readable size.
engine::Handle<ZVText> Label(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y,
                             float points = kLabelPoints);
/// A sprite of the UI collection of `size` at (x, y) under `parent`.
engine::Handle<engine::SpriteRenderer> Sprite(engine::GameObject& parent, const char* name, std::string_view sprite,
                                              engine::Vec2 size, float x, float y);
/// A buy button of `size` at (x, y): its caption raised to the upper half and a cost line of
/// `costWidth` in the lower half, which `cost` receives.
panelparts::Button CostButton(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y,
                              std::string_view sprite, float costWidth, engine::Handle<ZVText>& cost);
/// A square hero portrait of `size` at (x, y) in front of a white frame a little larger,
/// which the panels tint with the rarity. Returns the portrait; `frame`, when given,
/// receives the frame.
engine::Handle<engine::SpriteRenderer> Portrait(engine::GameObject& parent, float size, float x, float y,
                                                engine::Handle<engine::SpriteRenderer>* frame = nullptr);

/// A shard icon of `size` at (x, y): the hero's portrait inside its rarity's shard frame.
engine::Handle<HeroShardVisualsScript> ShardIcon(engine::GameObject& parent, float size, float x, float y);
/// A tag chip of `size` at (x, y): the tag's icon on its left, its name beside it.
engine::Handle<HeroTagListItem> TagChip(engine::GameObject& parent, engine::Vec2 size, float x, float y);
/// A tag column `width` wide centred at (x, y): the tag's icon of `iconSize`, its name above it.
engine::Handle<HeroTagListItem> TagColumn(engine::GameObject& parent, float iconSize, float width, float x, float y);

/// Shows or hides the object, when it still exists.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active);
/// The player's level; 0 without a player model.
int PlayerLevel();

/// Follows the five hero-model events that change what a hero's card or figure shows (xp and
/// level, runes, rank, stars, skills): `changed` gets the hero of each, for as long as the
/// returned subscriptions live. None without a hero model.
std::vector<engine::Subscription> FollowHeroChanges(std::function<void(const HeroData&)> changed);

/// The ids of the heroes, for lists kept across frames.
std::vector<std::string> HeroIDs(const std::vector<HeroData*>& heroes);
/// The hero model's records of the ids that still have one, in order.
std::vector<HeroData*> HeroRecords(const std::vector<std::string>& heroIDs);

/// The portrait's sprite: `iconName` of the hero portraits when it exists, else
/// `fallbackCollection`'s `fallback`; true when it shows its own.
bool ShowPortrait(engine::SpriteRenderer& portrait, const std::string& iconName, std::string_view fallbackCollection,
                  std::string_view fallback);

/// Plays the effect of `templatePath` in `effect`, made on first use under `parent` at local
/// (0, 0, -0.1) and `localScale`. Nothing while the template does not exist.
void PlayEffect(engine::Handle<engine::GameObject>& effect, const char* templatePath, engine::Transform& parent,
                engine::Vec3 localScale = {1, 1, 1});

}  // namespace heroparts
