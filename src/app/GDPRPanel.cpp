#include "src/app/GDPRPanel.h"

#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"

namespace {

// Localization ids of the system strings.
constexpr const char* kTitleId = "GDPR_TITLE";
constexpr const char* kAcceptId = "ACCEPT";
constexpr const char* kPrivacyPolicyId = "PRIVACY_POLICY";
constexpr const char* kDescriptionId = "GDPR_DESC";

}  // namespace

void GDPRPanel::Awake() {
    gameObject().SetActive(false);
    if (titleText) titleText->SetText(kTitleId);
    if (yesButtonText) yesButtonText->SetText(kAcceptId);
    if (noButtonText) noButtonText->SetText(kPrivacyPolicyId);
    if (descText) descText->SetText(kDescriptionId);
    // Active again before the layout pass: a layout group leaves inactive children out.
    gameObject().SetActive(true);
    if (descText)
        if (auto* rect = descText->gameObject().GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    if (mainContainer) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*mainContainer);
}

void GDPRPanel::Start() {
    // The actions as they are now: later changes to the fields do not reach the buttons.
    if (yesButton && YesButtonDelegate) yesClick_ = yesButton->onClick.Subscribe(YesButtonDelegate);
    if (noButton && NoButtonDelegate) noClick_ = noButton->onClick.Subscribe(NoButtonDelegate);
}
