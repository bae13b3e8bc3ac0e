#pragma once
// A chest's picture: the chest's own sprite and its tag icon (a class or faction mark) over the
// chest where its catalogue entry names one. The item display (ItemDisplayScript), and with it
// every reward and store tile, draws chests through it.

#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine
class ChestItem;

class ChestBaseUISetter : public engine::Component {
public:
    std::string chestCollection = "UI";
    engine::Handle<engine::SpriteRenderer> chestImage;
    engine::Handle<engine::SpriteRenderer> chestTagIcon;
    /// Where the tag icon sits over a chest of these pictures (local position).
    std::map<std::string, engine::Vec3> tagIconRelativePosition{{"iconChestClass", {-0.55f, 0.02f, -0.01f}},
                                                                {"iconChestFaction", {-0.55f, 0, -0.01f}}};

    /// The chest's picture; a chest without a tag icon leaves the tag icon as it is. Nothing
    /// without the chest's catalogue entry.
    void Init(const ChestItem& chestItem);
    /// The alpha of the chest picture, its colour kept.
    void SetChestSpriteAlpha(float alpha);
};
