/*
 * Fills the two info items from a gauntlet node and keeps them current while the model reports
 * changes. SetNode drops the old subscriptions, stores the node, subscribes again and redraws;
 * after that, a GauntletNodeInfoUpdated event carrying the node's ID runs the virtual Refresh, so
 * each item redraws its own parts after the base title. Taps lead to GauntletPanels with the node
 * held at that moment. Reward tiles are rebuilt on each redraw, while requirement chips are kept
 * and reused.
 */
#include "src/features/gauntlet/GauntletMapInfoListItems.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/features/campaign/StageIcon.h"
#include "src/features/gauntlet/GauntletHeroRequirementDisplay.h"
#include "src/foundation/ZVText.h"
#include "src/model/CampaignStageInfo.h"
#include "src/model/GauntletModel.h"
#include "src/model/GauntletNodeInfo.h"
#include "src/ui/StageRewardTiles.h"
#include "src/features/gauntlet/GauntletPanels.h"

namespace {

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Passes the sprite's own collection back in, so only the picture's name changes; the names used
// here must exist in the collection the template assigned.
void SetButton(const engine::Handle<engine::Clickable>& button, const engine::Handle<engine::SpriteRenderer>& sprite,
               bool enabled, const char* spriteName) {
    if (button) button->interactable = enabled;
    if (sprite) sprite->SetSprite(sprite->Collection(), spriteName);
}

}  // namespace

// ---- the base ----

void GauntletMapInfoListItem::SetNode(std::shared_ptr<GauntletNodeInfo> node) {
    // The order matters: the old node's subscriptions go first, the new node is in place before
    // AddDelegates because an override reads its state, and Refresh comes last to draw it.
    RemoveDelegates();
    gauntletNodeInfo = std::move(node);
    AddDelegates();
    Refresh();
}

void GauntletMapInfoListItem::AddDelegates() {
    GauntletModel* gauntlet = GauntletModel::instance();
    if (!gauntlet) return;
    nodeUpdated = gauntlet->GauntletNodeInfoUpdated.Subscribe([this](const std::string& id) {
        // The event is shared by all nodes, so the ID is compared; a null node ignores it.
        if (gauntletNodeInfo && id == gauntletNodeInfo->ID) Refresh();
    });
}

void GauntletMapInfoListItem::RemoveDelegates() { nodeUpdated = {}; }

void GauntletMapInfoListItem::Refresh() {
    if (titleText && gauntletNodeInfo) {
        titleText->skipLocalization = true;  // already localized
        titleText->SetText(GauntletModel::GetLocalizedGauntletNodeName(*gauntletNodeInfo, true));
    }
}

// ---- merchants, taverns and vaults ----

void GauntletNodeListItem::AddDelegates() {
    GauntletMapInfoListItem::AddDelegates();
    if (yesButton && gauntletNodeInfo && gauntletNodeInfo->NodeUnlocked && !gauntletNodeInfo->NodeCompleted)
        yesTapped = yesButton->onClick.Subscribe([this] { OpenGauntletNodeInteractPanel(); });
}

// Clearing yesTapped here is needed because AddDelegates fills it only for an unlocked,
// uncompleted node; otherwise a previous node's subscription would stay alive after a locked or
// completed one is set.
void GauntletNodeListItem::RemoveDelegates() {
    GauntletMapInfoListItem::RemoveDelegates();
    yesTapped = {};
}

void GauntletNodeListItem::Refresh() {
    GauntletMapInfoListItem::Refresh();
    if (!gauntletNodeInfo) return;
    if (descriptionText) {
        descriptionText->skipLocalization = true;  // already localized
        descriptionText->SetText(GauntletModel::GetLocalizedGauntletNodeDescription(*gauntletNodeInfo));
    }
    SetNodeTypeSprite();
    const bool completed = gauntletNodeInfo->NodeCompleted;
    // The button and the closed sign replace each other: a completed node shows only the sign, a
    // locked one shows the button greyed and not interactable.
    if (yesButton) yesButton->gameObject().SetActive(!completed);
    SetShown(closedSign, completed);
    if (!completed) {
        const bool unlocked = gauntletNodeInfo->NodeUnlocked;
        SetButton(yesButton, yesButtonSprite, unlocked, unlocked ? "buttonGreen" : "buttonDisabled");
    }
}

void GauntletNodeListItem::SetNodeTypeSprite() {
    if (!nodeTypeSprite || !gauntletNodeInfo) return;
    const char* sprite = nullptr;
    switch (gauntletNodeInfo->NodeType) {
    case GauntletNodeType::soft_currency_merchant: sprite = "iconCoin"; break;
    case GauntletNodeType::hard_currency_merchant: sprite = "iconDiamond"; break;
    case GauntletNodeType::tavern: sprite = "iconMainHero"; break;
    case GauntletNodeType::vault: sprite = "iconMainShop"; break;
    // Kinds without an icon here, such as stages, leave the current sprite unchanged.
    default: return;
    }
    nodeTypeSprite->SetSprite(nodeTypeSprite->Collection(), sprite);
}

void GauntletNodeListItem::OpenGauntletNodeInteractPanel() {
    // Only a node of the GauntletMetaGameNodeInfo type has such a panel; for another type or a
    // null node the cast gives null and the tap does nothing.
    auto meta = std::dynamic_pointer_cast<GauntletMetaGameNodeInfo>(gauntletNodeInfo);
    if (!meta) return;
    GauntletPanels::CreateGauntletMetaNodePanel(meta);
}

// ---- stages ----

void GauntletStageListItem::Awake() {
    // Subscribed once for the item's whole life: the handler reads the current stage node at the
    // time of the tap, so changing nodes needs no new subscription.
    if (battleButton) battleTapped = battleButton->onClick.Subscribe([this] { OpenGauntletStagePanel(); });
}

void GauntletStageListItem::SetNode(std::shared_ptr<GauntletNodeInfo> node) {
    // The typed pointer must be set before the base call, since the base runs the overridden
    // Refresh, which would otherwise draw the previous stage. A node that is not a stage leaves it
    // null, and then only the title is redrawn.
    gauntletStageNodeInfo = std::dynamic_pointer_cast<GauntletStageNodeInfo>(node);
    GauntletMapInfoListItem::SetNode(std::move(node));
}

void GauntletStageListItem::Refresh() {
    GauntletMapInfoListItem::Refresh();
    if (!gauntletStageNodeInfo) return;
    // Rewards, like the requirements below, are drawn before and regardless of the unlocked check,
    // so a locked stage shows them too.
    SetUpRewards();
    if (gauntletStageNodeInfo->NodeUnlocked) {
        const CampaignStageInfo* stage = GauntletModel::GetCampaignStageInfo(gauntletStageNodeInfo->Stage);
        if (stageIcon) {
            stageIcon->gameObject().SetActive(stage != nullptr);
            if (stage) stageIcon->SetIcons(*stage, false);
        }
        // Exactly one of the two icons is meant to show: an unlocked node whose stage the model
        // cannot find falls back to the locked icon.
        SetShown(lockedStageIcon, stage == nullptr);
        const bool completed = gauntletStageNodeInfo->NodeCompleted;
        SetButton(battleButton, battleButtonSprite, !completed, completed ? "buttonDisabled" : "buttonOrange");
    } else {
        SetButton(battleButton, battleButtonSprite, false, "buttonDisabled");
        if (stageIcon) stageIcon->gameObject().SetActive(false);
        SetShown(lockedStageIcon, true);
    }
    SetupRequirements();
}

// Destroys the old tiles, then fills the row to MAX_REWARDS_TO_DISPLAY. With two rewards it makes
// two tiles and two empty slots; with six, the first four tiles and no slots. A reward whose tile
// cannot be made is made up for by an extra empty slot at the end.
void GauntletStageListItem::SetUpRewards() {
    for (const engine::Handle<engine::GameObject>& shown : rewardObjects)
        if (shown) engine::Destroy(shown.Get());
    rewardObjects.clear();
    if (!rewardOrigin || !gauntletStageNodeInfo) return;
    const std::vector<Item>& rewards = gauntletStageNodeInfo->Rewards.GetRewardList();
    for (size_t i = 0; i < rewards.size() && i < size_t(MAX_REWARDS_TO_DISPLAY); ++i) CreateRewardItem(rewards[i], false);
    while (rewardObjects.size() < size_t(MAX_REWARDS_TO_DISPLAY)) {
        engine::GameObject* empty = engine::Templates::Instantiate(kEmptyRewardSlotTemplate, &rewardOrigin->transform());
        // Without this exit a missing template would loop forever, as the list would never grow.
        if (!empty) break;
        empty->SetLayerRecursively(rewardOrigin->Layer());
        rewardObjects.emplace_back(empty);
    }
}

void GauntletStageListItem::CreateRewardItem(const Item& item, bool isFirstTimeRewards) {
    engine::GameObject* tile = StageRewardTiles::Create(
        rewardOrigin->transform(), item, isFirstTimeRewards ? StageRewardKind::FirstTime : StageRewardKind::Farmed);
    if (!tile) return;
    tile->SetLayerRecursively(rewardOrigin->Layer());
    if (auto* background = tile->GetComponent<engine::SpriteRenderer>()) background->color.a = STAGE_REWARD_ALPHA;
    rewardObjects.emplace_back(tile);
}

// Returns the chip at this position, switching on an existing one or making it on first use. Gives
// null when the section or the template is missing, so callers check the result.
GauntletHeroRequirementDisplay* GauntletStageListItem::CreateHeroRequirementDisplay(size_t index) {
    if (index < requirementDisplays.size() && requirementDisplays[index]) {
        requirementDisplays[index]->gameObject().SetActive(true);
        return requirementDisplays[index].Get();
    }
    if (!requirementsSection) return nullptr;
    engine::GameObject* made = engine::Templates::Instantiate(kRequirementDisplayTemplate, &requirementsSection->transform());
    auto* display = made ? made->GetComponent<GauntletHeroRequirementDisplay>() : nullptr;
    if (!display) return nullptr;
    made->SetLayerRecursively(requirementsSection->Layer());
    // Taking the larger size keeps later chips when a lost one is replaced: index 0 in a list of
    // three leaves three entries. Gaps hold null handles, which is why the loops over this list
    // test each entry.
    requirementDisplays.resize(std::max(requirementDisplays.size(), index + 1));
    requirementDisplays[index] = engine::Handle<GauntletHeroRequirementDisplay>(display);
    return display;
}

// Packs the requirements from the left in a fixed order: stars, hero, tag. A node with
// MinHeroStars 3, no HeroID and a HeroTag uses chips 0 and 1, so filled is 2 and a chip 2 left
// from an earlier node is hidden.
void GauntletStageListItem::SetupRequirements() {
    if (!gauntletStageNodeInfo) return;
    size_t filled = 0;
    if (gauntletStageNodeInfo->MinHeroStars >= 1)
        if (GauntletHeroRequirementDisplay* display = CreateHeroRequirementDisplay(filled++))
            display->SetMinStars(gauntletStageNodeInfo->MinHeroStars);
    if (!gauntletStageNodeInfo->HeroID.empty())
        if (GauntletHeroRequirementDisplay* display = CreateHeroRequirementDisplay(filled++))
            display->SetHeroIDSprite(gauntletStageNodeInfo->HeroID);
    if (!gauntletStageNodeInfo->HeroTag.empty())
        if (GauntletHeroRequirementDisplay* display = CreateHeroRequirementDisplay(filled++))
            display->SetHeroTag(gauntletStageNodeInfo->HeroTag);
    // These are localization keys, unlike the title, so skipLocalization is not set.
    if (requirementsLabelText)
        requirementsLabelText->SetText(filled > 0 ? "GAUNTLET_REQUIREMENTS_LABEL" : "GAUNTLET_NO_REQUIREMENTS_LABEL");
    for (size_t i = filled; i < requirementDisplays.size(); ++i)
        if (requirementDisplays[i]) requirementDisplays[i]->gameObject().SetActive(false);
}

std::vector<GauntletHeroRequirementDisplay*> GauntletStageListItem::ShownRequirementDisplays() const {
    std::vector<GauntletHeroRequirementDisplay*> shown;
    for (const auto& display : requirementDisplays)
        if (display && display->gameObject().ActiveSelf()) shown.push_back(display.Get());
    return shown;
}

void GauntletStageListItem::OpenGauntletStagePanel() {
    if (!gauntletStageNodeInfo) return;
    GauntletPanels::CreateGauntletStagePanel(gauntletStageNodeInfo);
}
