#pragma once
// CostContainerScript: the cost line of a buy button. A currency icon, the cost as a short
// number and, while a discount applies (the cost differs from the base cost), the struck base
// cost beside it; or, in place of the number, a text of the caller's ("FREE", a price already
// formatted). While `assumeBaseCost` holds, setting the cost also sets the base cost, so an
// undiscounted price needs one call.

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/VisualMasks.h"

namespace engine {
class RectTransform;
class SpriteRenderer;
}  // namespace engine
class ZVText;

class CostContainerScript : public engine::Component {
public:
    // ---- parts (set by the template) ----
    engine::Handle<engine::SpriteRenderer> currencyIcon;
    engine::Handle<ZVText> baseCostText;
    engine::Handle<engine::GameObject> baseCostContainer;  ///< the struck base cost, shown as a whole
    engine::Handle<ZVText> costText;
    engine::Handle<engine::RectTransform> layout;  ///< rebuilt after every change

    void SetCost(int newCost) { SetCost(newCost, assumeBaseCost); }
    void SetCost(int newCost, bool alsoSetBaseCost);
    void SetBaseCost(int newBaseCost);
    /// The cost becomes the base cost times `discountRate`, truncated toward zero.
    void SetDiscount(float discountRate);
    /// With true, the base cost also follows the current cost at once.
    void SetAssumeBaseCost(bool value);
    /// Takes `collectionData` as the icon's collection when given and the sprite by name in it.
    void SetCurrencyIconSprite(const std::string& currencyIconSprite, std::optional<std::string> collectionData);
    void SetCurrencyIconSprite(const SpriteInformation& spriteInformation);
    /// Shows `text` (a localization id or a formatted price) with the given icon, or none,
    /// and hides the base cost until the next refresh.
    void SetCustomText(const std::optional<SpriteInformation>& spriteInformation, const std::string& text);
    void SetCustomText(const std::string& spriteName, const std::string& text);
    void SetCustomText(const std::string& text) { SetCustomText(std::nullopt, text); }
    /// The alpha of both texts and the icon, keeping their colours.
    void SetOpacity(float opacity);
    /// Redraws the icon, the cost and the base cost line.
    void Refresh();

    int Cost() const { return cost; }
    int BaseCost() const { return baseCost; }
    bool IsShowingCustomText() const { return isShowingCustomText; }

protected:
    void Awake() override;

private:
    std::string IconCollection() const;
    void SetIcon(const SpriteInformation& sprite);
    void MarkLayout();

    uint32_t currencyIconSprite = 0;
    std::string spriteCollectionData;  ///< empty: the icon's own collection
    int cost = 0;
    int baseCost = 0;
    bool assumeBaseCost = true;
    bool isShowingCustomText = false;
};
