#pragma once
// One entry requirement of a gauntlet stage node as a chip: the minimum stars, the portrait of
// the hero that must fight, or the hero tag every fighter must carry. Each setter shows its
// part alone.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class HeroTagListItem;
class ZVText;

class GauntletHeroRequirementDisplay : public engine::Component {
public:
    // ---- parts (set by the template) ----
    engine::Handle<engine::GameObject> minStarsPart;
    engine::Handle<ZVText> minStarsText;
    engine::Handle<engine::SpriteRenderer> heroIDSprite;
    engine::Handle<HeroTagListItem> heroTagListItem;

    /// Hides all three parts.
    void Reset();
    void SetMinStars(int stars);
    /// The portrait of the hero with `heroID`; nothing shown for an unknown id.
    void SetHeroIDSprite(const std::string& heroID);
    void SetHeroTag(const std::string& tag);
};
