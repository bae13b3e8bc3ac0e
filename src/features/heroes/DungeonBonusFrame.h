#pragma once
// The hero-tag frame in a dungeon's colours that team slots show for the tower's bonus tag.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine
class HeroTagListItem;

class DungeonBonusFrame : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> tagBackgroundSprite;
    engine::Handle<HeroTagListItem> heroTagListItem;

    /// The frame in the dungeon's foreground colour around the tag's white icon, lit by the
    /// dungeon's background colour.
    void Display(const std::string& tagName, const std::string& dungeonId);
};
