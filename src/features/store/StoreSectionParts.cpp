#include "src/features/store/StoreSectionParts.h"

#include <cmath>
#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/NumberFormat.h"
#include "src/foundation/ZVText.h"
#include "src/model/StoreSection.h"

void StoreSectionScript::OnEnable() {
    if (!OnNextEnableAction) return;
    std::function<void()> action = std::move(OnNextEnableAction);
    OnNextEnableAction = nullptr;
    action();
}

std::string StoreDivider::DiscountText(float sectionDiscount) {
    return ZVTool::FormatNumber(double(1 - sectionDiscount), "P0");
}

void StoreDivider::Init(const StoreSectionDisplayInfo& displayInfo, const StoreSection& section) {
    for (const engine::Handle<ZVText>& text : dividerText) {
        if (!text) continue;
        text->SetText(displayInfo.SectionTitle);
        if (displayInfo.ParsedSectionTitleColor) text->SetColour(displayInfo.SectionTitleColor);
    }
    if (!displayInfo.BannerImage.empty() && dividerImage)
        dividerImage->SetSprite(dividerImage->Collection(), displayInfo.BannerImage);
    const float discount = section.SectionDiscount();
    const bool shown = std::fabs(discount - 1) > kShownDiscountDifference;
    if (discountContainer) discountContainer->SetActive(shown);
    if (discountText) discountText->SetText(DiscountText(discount));
}

void StoreElementDescription::Init(const std::string& elementDescription) {
    if (descriptionText) descriptionText->SetText(elementDescription);
}
