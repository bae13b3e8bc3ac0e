/*
 * Styles the frame of a reward tile and carries its click. Init first hides the parts that belong
 * to single locations, then StyleForLocation switches on or restyles those of the given one, and
 * AttachClick replaces the tile's action. The remaining setters work on their own sprite and can
 * be called in between for fades, glows and icons. Parts missing from a template are skipped, with
 * an error logged for the overlay, the glow and the icon.
 */
#include "src/features/store/RewardItemBackgroundScript.h"

#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/features/heroes/HeroPanelParts.h"

namespace {

// The colour is written just when the sprite is shown; a hidden one keeps its last tint.
void ShowTinted(engine::SpriteRenderer& sprite, bool isActive, engine::Color colour) {
    sprite.gameObject().SetActive(isActive);
    if (isActive) sprite.color = colour;
}

}  // namespace

void RewardItemBackgroundScript::Init(RewardLocation rewardLocation, std::function<void()> onClick) {
    // Hidden before the styling, so a tile used again for another location does not keep the label
    // or banner of the previous one.
    heroparts::SetActive(stageListRewardContainer, false);
    heroparts::SetActive(stageInfoPopupRewardContainer, false);
    heroparts::SetActive(limitedBannerGo, false);
    StyleForLocation(rewardLocation);
    if (shardRewardSprite) shardRewardSprite->gameObject().SetActive(false);
    AttachClick(std::move(onClick));
}

void RewardItemBackgroundScript::StyleForLocation(RewardLocation rewardLocation) {
    switch (rewardLocation) {
        case RewardLocation::StageListItem:
            heroparts::SetActive(stageListRewardContainer, true);
            if (stageListFirstRewardText) stageListFirstRewardText->SetText(kStageListFirstRewardText);
            break;
        case RewardLocation::StageInfoPopup:
            heroparts::SetActive(stageInfoPopupRewardContainer, true);
            if (stageInfoPopupFirstRewardText) stageInfoPopupFirstRewardText->SetText(kStagePopupFirstRewardText);
            break;
        case RewardLocation::TournamentLeaderboard:
            if (stageRewardBG) {
                // The sprite is swapped by name within the collection the template chose, here and
                // for the seasonal tracks.
                stageRewardBG->SetSprite(stageRewardBG->Collection(), "_DefaultNone");
                stageRewardBG->addColor = noSpriteAdditive;
            }
            break;
        case RewardLocation::SeasonalRewardsFreeTrack:
            if (stageRewardBG) stageRewardBG->SetSprite(stageRewardBG->Collection(), "6pxRoundedSquare-9slice");
            break;
        case RewardLocation::SeasonalRewardsPremiumTrack:
            if (stageRewardBG) stageRewardBG->SetSprite(stageRewardBG->Collection(), "frameBattlePassReward");
            break;
        case RewardLocation::LimitedRewardStageListItem:
            heroparts::SetActive(limitedBannerGo, true);
            break;
        // The plain frame: what Init has hidden stays hidden and the background is left alone.
        case RewardLocation::Default:
            break;
    }
}

void RewardItemBackgroundScript::AttachClick(std::function<void()> onClick) {
    // Without the click item there is nothing to wire.
    if (!clickableArea) return;
    // The old subscription goes before the action is replaced, so one tap runs one action.
    clickSubscription.Reset();
    currentOnClick = std::move(onClick);
    if (currentOnClick)
        clickSubscription = clickableArea->onClick.Subscribe([this] {
            if (currentOnClick) currentOnClick();
        });
    // An empty action disables the click item, which lets taps through to what lies behind the
    // tile.
    clickableArea->SetEnabled(bool(currentOnClick));
}

void RewardItemBackgroundScript::SetStageRewardBGAlpha(float alpha) {
    if (stageRewardBG) stageRewardBG->color.a = alpha;
}

// Overwrites the alpha too: after SetStageRewardBGAlpha(0.5), a colour with alpha 1 makes the
// background opaque again. Set the colour first, then the alpha.
void RewardItemBackgroundScript::SetStageRewardsBackgroundColor(engine::Color colour) {
    if (stageRewardBG) stageRewardBG->color = colour;
}

void RewardItemBackgroundScript::SetFadeOverlay(bool isActive, engine::Color fadeColour) {
    if (!fadeOverlaySprite) {
        ZVDebug::LogError("The fade overlay of the reward tile is not linked in its template");
        return;
    }
    ShowTinted(*fadeOverlaySprite, isActive, fadeColour);
}

void RewardItemBackgroundScript::SetBackgroundGlow(bool isActive, engine::Color glowColor) {
    if (!glowSprite) {
        ZVDebug::LogError("The glow sprite of the reward tile is not linked in its template");
        return;
    }
    ShowTinted(*glowSprite, isActive, glowColor);
}

void RewardItemBackgroundScript::SetTopRightIcon(bool isActive, std::string_view spriteName) {
    if (!topRightIcon) {
        ZVDebug::LogError("The top-right icon of the reward tile is not linked in its template");
        return;
    }
    topRightIcon->gameObject().SetActive(isActive);
    // The name is read just when the icon is shown, so a caller that hides it may pass an empty
    // one.
    if (isActive) topRightIcon->SetSprite(topRightIcon->Collection(), std::string(spriteName));
}
