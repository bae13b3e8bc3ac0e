#pragma once
// The pieces of a store section that the store display builds around its tiles: the section
// object itself (which runs a one-shot action the next time it becomes active), the divider
// with the section's title, banner and discount, and the optional description line.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class StoreSection;
struct StoreSectionDisplayInfo;
class ZVText;

class StoreSectionScript : public engine::Component {
public:
    /// Run once, the next time the section object becomes active, then cleared.
    std::function<void()> OnNextEnableAction;

protected:
    void OnEnable() override;
};

class StoreDivider : public engine::Component {
public:
    /// A section whose discount differs from 1 by more than this shows it.
    static constexpr float kShownDiscountDifference = 0.1f;

    // ---- parts (set by the template) ----
    std::vector<engine::Handle<ZVText>> dividerText;
    engine::Handle<engine::SpriteRenderer> dividerImage;
    engine::Handle<ZVText> discountText;
    engine::Handle<engine::GameObject> discountContainer;

    /// Title (and its colour when the data gave one), banner, and the discount as the share
    /// taken off ("25%" for 0.75, "-5%" for 1.05), shown only when it is sizeable.
    void Init(const StoreSectionDisplayInfo& displayInfo, const StoreSection& section);
    /// (1 - discount) as a whole percent, the sign before the number for both signs.
    static std::string DiscountText(float sectionDiscount);
};

class StoreElementDescription : public engine::Component {
public:
    engine::Handle<ZVText> descriptionText;

    /// Shows the localization id.
    void Init(const std::string& elementDescription);
};
