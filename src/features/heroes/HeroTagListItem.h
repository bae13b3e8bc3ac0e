#pragma once
// A tag chip: a hero tag's icon and, when the chip has one, its localized name. The hero
// panels fill a row of chips through HeroUISetters::SetTagDisplay, which hides the chips of
// tags that have no icon.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SpriteRenderer;
}
class ZVText;

class HeroTagListItem : public engine::Component {
public:
    /// The collection of the tag icons ("iconHeroTag" [+ "White"] + tag).
    static constexpr const char* kTagCollection = "HeroTags";

    engine::Handle<engine::SpriteRenderer> heroTagSprite;
    engine::Handle<ZVText> heroTagNameText;  ///< optional

    /// Shows "HERO_TAG_" + tag in the name, tints the icon with the colours given and shows
    /// its icon; true when that icon exists.
    bool Init(std::string_view heroTag, bool whiteIcon, std::optional<engine::Color> colour,
              std::optional<engine::Color> additiveColour);
    /// "iconHeroTag", then "White" when asked, then the tag.
    static std::string IconName(std::string_view heroTag, bool whiteIcon);
};
