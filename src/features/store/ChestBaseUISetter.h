#pragma once
// A chest's picture: the chest's own sprite, its tag icon (a class or faction mark) over the
// chest where its catalogue entry names one, and, for an ad chest, the generic picture of what
// it gives. Reward tiles, store tiles and chest panels draw chests through it.

#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine
class ChestItem;
class GenericChestItemIcon;

class ChestBaseUISetter : public engine::Component {
public:
    std::string chestCollection = "UI";
    engine::Handle<engine::SpriteRenderer> chestImage;
    engine::Handle<engine::SpriteRenderer> chestTagIcon;
    engine::Handle<GenericChestItemIcon> genericChestItemIcon;  ///< optional
    /// Where the tag icon sits over a chest of these pictures (local position).
    std::map<std::string, engine::Vec3> tagIconRelativePosition{{"iconChestClass", {-0.55f, 0.02f, -0.01f}},
                                                                {"iconChestFaction", {-0.55f, 0, -0.01f}}};

    /// The chest's picture; a chest without a tag icon leaves the tag icon as it is. Nothing
    /// without the chest's catalogue entry.
    void Init(const ChestItem& chestItem);
    /// The alpha of the chest picture (and of the generic icon), their colours kept.
    void SetChestSpriteAlpha(float alpha);
};
