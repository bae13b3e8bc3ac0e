/*
 * Fills the pieces around a section's tiles from the section's data and connects the retry button
 * to the purchasing service. The parts come from a template, and most are checked for null first,
 * so a template may leave those out. StoreRetryBlocker is set up in two steps: Init for texts and
 * the button, SetupDimScreen for the height, which depends on where the divider stands.
 */
#include "src/features/store/StoreSectionParts.h"

#include <cmath>
#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/features/store/IAPController.h"
#include "src/features/store/StorePurchaseController.h"
#include "src/foundation/NumberFormat.h"
#include "src/foundation/ZVText.h"
#include "src/model/StoreSection.h"

void StoreSectionScript::OnEnable() {
    if (!OnNextEnableAction) return;
    // The action is moved out and the member cleared before the call, so the action may set a new
    // one for the next enable without it being wiped. The explicit null is needed because a
    // moved-from std::function has no specified content.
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
    // The distance from 1 counts in both directions: 0.75 and 1.25 are shown, 1.05 is not.
    const bool shown = std::fabs(discount - 1) > kShownDiscountDifference;
    if (discountContainer) discountContainer->SetActive(shown);
    if (discountText) discountText->SetText(DiscountText(discount));
}

void StoreElementDescription::Init(const std::string& elementDescription) {
    if (descriptionText) descriptionText->SetText(elementDescription);
}

void StoreRetryBlocker::Init() {
    if (retryInfo) retryInfo->transform().SetLocalPosition(kRetryInfoPosition);
    // Drops the earlier subscription, so a repeated Init leaves one handler and one tap sends one
    // retry.
    retryClick_.Reset();
    if (retryButton)
        retryClick_ = retryButton->onClick.Subscribe([] {
            // Looked up at the tap, not at Init, because the service is null while the game is
            // quitting.
            if (IAPController* iap = StorePurchaseController::InAppPurchases()) iap->RetryVerifyingPurchase();
        });
    if (retryText) {
        retryText->SetText(kRetryText);
        retryText->SetLineSpacing(0);
    }
    if (retryButtonText) retryButtonText->SetText(kRetryButtonText);
}

void StoreRetryBlocker::SetupDimScreen(float newYPos, float pixelHeight) {
    // The strip's top edge is the divider; our sprites and colliders stand about their centre.
    const float height = pixelHeight / 100;
    // The centre goes half a height below the top edge. With newYPos 5 and pixelHeight 400 the
    // height is 4 and the centre 3, so the strip runs from 5 down to 1.
    if (engine::SpriteRenderer* dim = dimScreen.Get()) {
        engine::Transform& t = dim->transform();
        const engine::Vec3 at = t.Position();
        t.SetPosition({at.x, newYPos - height / 2, at.z});
        dim->size = {dim->size.x, height};
    }
    // Only the height changes here; where the collider stands depends on the object that carries
    // it.
    if (engine::BoxCollider2D* collider = dimScreenBoxCollider.Get())
        collider->SetSize({collider->Size().x, height});
}
