#pragma once
// The pieces of a store section that the store display builds around its tiles: the section
// object itself (which runs a one-shot action the next time it becomes active), the divider
// with the section's title, banner and discount, the optional description line, and the retry
// strip over the diamond packs while a paid purchase still waits for the server.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class BoxCollider2D;
class Clickable;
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

/// A strip hanging from the diamond packs' divider over their section while a paid purchase is
/// pending: it swallows the taps on the packs and offers to send the oldest purchase again.
class StoreRetryBlocker : public engine::Component {
public:
    static constexpr const char* kRetryText = "IAP_STORE_RETRY_DESC";
    static constexpr const char* kRetryButtonText = "RETRY";
    /// Where the text and the button stand, below the divider.
    static constexpr engine::Vec3 kRetryInfoPosition{0, 1, -0.1f};

    // ---- parts (set by the template) ----
    engine::Handle<engine::SpriteRenderer> dimScreen;
    engine::Handle<engine::BoxCollider2D> dimScreenBoxCollider;
    engine::Handle<ZVText> retryText;
    engine::Handle<ZVText> retryButtonText;
    engine::Handle<engine::Clickable> retryButton;
    engine::Handle<engine::GameObject> retryInfo;

    /// Places the text and the button, sets the texts and wires the button to send the oldest
    /// pending purchase to the server again.
    void Init();
    /// Hangs the strip from world height `newYPos` down over `pixelHeight` / 100 world units.
    void SetupDimScreen(float newYPos, float pixelHeight);

private:
    engine::Subscription retryClick_;
};
