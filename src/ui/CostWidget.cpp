/*
 * Keeps a cost, a base cost and an icon choice, and writes them to whichever parts the template
 * supplied. The setters for costs and icon change these fields and then call Refresh, which
 * redraws everything from them. SetCustomText writes straight to the parts and leaves the fields
 * alone, so the next Refresh brings the numbers back.
 */
#include "src/ui/CostWidget.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"

void CostContainerScript::Awake() {
    // A custom text set before the widget wakes must survive, and Refresh would overwrite it.
    if (!isShowingCustomText) Refresh();
}

void CostContainerScript::SetCost(int newCost, bool alsoSetBaseCost) {
    cost = newCost;
    if (alsoSetBaseCost) baseCost = newCost;
    Refresh();
}

void CostContainerScript::SetBaseCost(int newBaseCost) {
    baseCost = newBaseCost;
    Refresh();
}

void CostContainerScript::SetDiscount(float discountRate) {
    // Works from the base cost, so repeated calls do not compound: 99 at 0.5 gives 49, and a
    // second call gives 49 again.
    cost = int(float(baseCost) * discountRate);
    Refresh();
}

void CostContainerScript::SetAssumeBaseCost(bool value) {
    assumeBaseCost = value;
    // Switching off leaves both numbers as they are and only affects later one-argument SetCost
    // calls.
    if (!value) return;
    baseCost = cost;
    Refresh();
}

void CostContainerScript::SetCurrencyIconSprite(const std::string& spriteName, std::optional<std::string> collectionData) {
    // The collection has to be stored before the lookup below, because IconCollection prefers it
    // over the icon's own.
    if (collectionData) spriteCollectionData = *collectionData;
    currencyIconSprite = engine::SpriteLibrary::SpriteId(IconCollection(), spriteName);
    Refresh();
}

void CostContainerScript::SetCurrencyIconSprite(const SpriteInformation& spriteInformation) {
    spriteCollectionData = spriteInformation.collection;
    currencyIconSprite = spriteInformation.spriteId;
    Refresh();
}

std::string CostContainerScript::IconCollection() const {
    if (!spriteCollectionData.empty()) return spriteCollectionData;
    return currencyIcon ? currencyIcon->Collection() : std::string();
}

void CostContainerScript::SetIcon(const SpriteInformation& sprite) {
    if (!currencyIcon) return;
    // A sprite without a name leaves the icon showing what it showed before.
    if (std::optional<std::string> name = sprite.SpriteName()) currencyIcon->SetSprite(sprite.collection, *name);
}

void CostContainerScript::Refresh() {
    if (currencyIcon) {
        // An earlier custom text without an icon may have hidden it.
        currencyIcon->gameObject().SetActive(true);
        SetIcon(SpriteInformation(IconCollection(), currencyIconSprite));
    }
    if (costText) costText->SetText(ZVTool::FormatLargeNumber(cost));
    if (baseCostText) baseCostText->SetText(ZVTool::FormatLargeNumber(baseCost));
    if (baseCostContainer) baseCostContainer->SetActive(cost != baseCost);
    MarkLayout();
    isShowingCustomText = false;
}

void CostContainerScript::SetCustomText(const std::optional<SpriteInformation>& spriteInformation,
                                        const std::string& text) {
    if (baseCostContainer) baseCostContainer->SetActive(false);
    if (currencyIcon) {
        currencyIcon->gameObject().SetActive(spriteInformation.has_value());
        if (spriteInformation) SetIcon(*spriteInformation);
    }
    if (costText) costText->SetText(text);
    // Lays out at once, whereas Refresh only marks the layout for a rebuild.
    if (layout) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*layout);
    isShowingCustomText = true;
}

void CostContainerScript::SetCustomText(const std::string& spriteName, const std::string& text) {
    // The icon serves this text only; the stored currency icon is untouched and returns with the
    // next Refresh.
    SetCustomText(SpriteInformation(IconCollection(), std::string_view(spriteName)), text);
}

void CostContainerScript::SetOpacity(float opacity) {
    for (const engine::Handle<ZVText>& text : {costText, baseCostText})
        if (text) text->SetColour(text->GetColour().WithAlpha(opacity));
    if (currencyIcon) currencyIcon->color = currencyIcon->color.WithAlpha(opacity);
}

void CostContainerScript::MarkLayout() {
    if (layout) engine::LayoutRebuilder::MarkLayoutForRebuild(*layout);
}
