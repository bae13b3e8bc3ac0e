/*
 * Builds and redraws the row shared by the stage lists. Init prepares a campaign row and passes on
 * to InitStageCommon, which stores the request, binds the button and the return to the menu, and
 * calls Refresh. Refresh re-reads the owner's state tests through IsLocked and IsCompleted, then
 * sets the button, overlay, marker and reward tiles. Tiles are remade only when the completed or
 * locked state differs from the one recorded in tilesMadeFor. Build lays out the parts and fills
 * the handles, so it comes before either set-up method.
 */
#include "src/features/store/BaseStageListItem.h"

// Index: set-up, refresh, rewards, the templates.

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "src/ui/PulseFadeScript.h"
#include "src/ui/TabMenuSprites.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/features/store/RewardItemBackgroundScript.h"
#include "src/features/store/RewardItemScript.h"

namespace {

constexpr const char* kSpriteCollection = panelparts::kSpriteCollection;

void SetSprite(const engine::Handle<engine::SpriteRenderer>& sprite, const char* name) {
    if (sprite) sprite->SetSprite(kSpriteCollection, name);
}

// Parts are optional: Build leaves rewardArea unset, for example, and switching it is then simply
// skipped.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// ---- set-up -------------------------------------------------------------------------------

void BaseStageListItem::Init(const CampaignStageData& stageData, const StageRowRequest& rowRequest) {
    // Both are hidden ahead of the lookup, so they are off even when the stage is not found.
    SetActive(rewardArea, false);
    SetActive(currentStageBattleIcon, false);
    MainCampaignModel* model = MainCampaignModel::instance();
    CampaignStageInfo* stageInfo = model ? model->GetStageInfo(stageData.StageKey) : nullptr;
    // A missing model and an unknown stage end alike. InitStageCommon is not reached, so a new row
    // keeps isStage false and later refreshes do nothing.
    if (!stageInfo) {
        engine::Log::Error(ZVTool::Format("Stage info is null for {0}", stageData.StageKey.ToString()));
        return;
    }
    std::string name = MainCampaignModel::GetLocalizedStageName(stageInfo);
    // Difficulty 0 carries no suffix, and outside find mode no difficulty does.
    if (rowRequest.isFindMode && stageData.StageKey.DifficultyIndex > 0)
        name += " " + LocalizationModel::GetLocalizedString("HEROIC_STAGE_NAME_SUFFIX");
    if (stageName) {
        // The name is already localised and may have a suffix joined on, so the label must not
        // take it for a key. Set before the text for that reason.
        stageName->skipLocalization = true;
        stageName->SetText(name);
        stageName->SetColour(GetStageColour());
    }
    SetSprite(defaultBGSprite, "bgStage");
    SetSprite(currentStageBGSprite, "bgStageCurrent");
    // A campaign row ignores the caller's forced lock: only the isStageUnlocked test can lock it.
    StageRowRequest common = rowRequest;
    common.shouldForceLock = false;
    InitStageCommon(common);
}

void BaseStageListItem::InitStageCommon(const StageRowRequest& rowRequest) {
    request = rowRequest;
    // Also empties tilesMadeFor. Otherwise a new request with the same completed and locked state
    // would keep the old request's tiles.
    ClearRewards();  // made for the request replaced
    // Must come before the Refresh below, which returns at once while this is false.
    isStage = true;
    // The handler carries its own copy of the action, so it does not reach back into the row or
    // its request.
    if (battleButton)
        buttonClicked = battleButton->onClick.Subscribe([action = request.onClick] {
            if (action) action();
        });
    if (GameController* spine = GameController::instance())
        stateChanged = spine->GameStateChangedDelegate.Subscribe([this](GameState state) {
            // A list rebuilt by the same change has destroyed this row: nothing to show.
            if (state == GameState::Menu && !gameObject().IsDestroyRequested()) Refresh();
        });
    Refresh();
}

void BaseStageListItem::OnDestroy() {
    // The state handler holds a bare this, so it must not outlive the row.
    buttonClicked = {};
    stateChanged = {};
}

engine::Clickable* BaseStageListItem::GetBattleButton() const { return battleButton.Get(); }

// ---- refresh ------------------------------------------------------------------------------

bool BaseStageListItem::IsLocked() const {
    if (request.shouldForceLock) return true;
    // A missing test counts as unlocked.
    return request.isStageUnlocked && !request.isStageUnlocked();
}

engine::Color BaseStageListItem::GetStageColour() {
    // One colour per UI skin; the seasonal skins add theirs when the skin model brings them.
    constexpr engine::Color kDefault{100 / 255.0f, 78 / 255.0f, 59 / 255.0f, 1};
    switch (CurrentUiSkin()) {
        default: return kDefault;
    }
}

// Redraws everything from the current answers of the state tests, so it may be called at any time.
// A locked row shows the overlay and no button, a completed one offers a retry, and a playable one
// gets the orange button with the current-stage marker. Locked is tested before completed, so a
// stage that is both appears locked.
void BaseStageListItem::Refresh() {
    if (!isStage) return;
    // Cleared first, because every early return below relies on the marker being off; only the
    // last branch turns it on.
    SetCurrentStageProperties(false);
    SetUpRewards();
    // Find mode cares about the lock alone: a completed stage and an unfinished one get the same
    // button, and neither gets the marker.
    if (request.isFindMode) {
        SetSprite(battleButtonSprite, "buttonLighterBlue");
        if (battleButtonText) battleButtonText->SetText("FIND");
        if (lockedOverlaySprite) lockedOverlaySprite->color = lightLockedOverlayColour;
        SetLockedStatus(IsLocked());
        return;
    }
    // Holds for a completed stage; the playable branch at the end replaces it. On a locked row the
    // button is hidden, so the caption does not show.
    if (battleButtonText) battleButtonText->SetText("RETRY");
    if (lockedOverlaySprite) lockedOverlaySprite->color = darkLockedOverlayColour;
    if (IsLocked()) {
        SetLockedStatus(true);
        return;
    }
    SetLockedStatus(false);
    if (IsCompleted()) {
        SetSprite(battleButtonSprite, "buttonDarkerBlue");
        return;
    }
    SetSprite(battleButtonSprite, "buttonOrange");
    SetCurrentStageProperties(true);
    if (battleButtonText) battleButtonText->SetText("BATTLE");
}

// Button and overlay are exact opposites, so the row never shows both or neither.
void BaseStageListItem::SetLockedStatus(bool isLocked) {
    SetActive(battleButtonContainer, !isLocked);
    SetActive(lockedOverlay, isLocked);
}

void BaseStageListItem::SetCurrentStageProperties(bool isActive) {
    SetActive(currentStageBattleIcon, false);
    SetActive(currentLevelBGSprite, isActive);
    if (pulseFadeAdditiveScript) pulseFadeAdditiveScript->SetPulseEnabled(isActive);
}

// ---- rewards ------------------------------------------------------------------------------

void BaseStageListItem::ClearRewards() {
    // A tile may already be gone, so each handle is tested before its object is destroyed.
    for (const auto& tile : itemScripts)
        if (tile) engine::Destroy(tile->gameObject());
    for (const auto& slot : emptySlots)
        if (slot) engine::Destroy(*slot);
    itemScripts.clear();
    emptySlots.clear();
    // An empty record equals no state, so the next SetUpRewards builds the tiles again.
    tilesMadeFor.reset();
}

void BaseStageListItem::SetUpRewards() {
    // With neither list present the strip stays bare, without even empty slots.
    if (!request.rewards && !request.farmRewards) return;
    // A refresh that finds the stage as the tiles show it (the return to the menu after the
    // row was made) keeps them.
    const std::pair<bool, bool> shown{IsCompleted(), IsLocked()};
    // Winning an unlocked stage changes the pair from false, false to true, false and so rebuilds
    // the strip. The lock counts too, because CreateEntry picks the tile's alpha by it.
    if (tilesMadeFor == shown) return;
    ClearRewards();
    tilesMadeFor = shown;
    // First-time rewards come first and farm rewards take the places left. With 3 and 2 of them,
    // an unfinished stage shows 3 plus 1, and a completed one shows just the 2 farm rewards.
    if (!IsCompleted() && request.rewards)
        for (const Item& item : *request.rewards) {
            if (itemScripts.size() >= size_t(MAX_REWARDS_TO_DISPLAY)) break;
            CreateEntry(item, true);
        }
    if (request.farmRewards)
        for (const Item& item : *request.farmRewards) {
            if (itemScripts.size() >= size_t(MAX_REWARDS_TO_DISPLAY)) break;
            CreateEntry(item, false);
        }
    // A won stage's row lists what a replay gives: an empty tile there reads as a reward lost.
    if (!rewardOrigin || IsCompleted()) return;
    // Starts after the last tile: three tiles leave place 3 for one empty slot, and four leave
    // none.
    for (size_t i = itemScripts.size(); i < size_t(MAX_REWARDS_TO_DISPLAY); ++i)
        if (engine::GameObject* slot = engine::Templates::Instantiate(emptyRewardSlotTemplate, &rewardOrigin->transform())) {
            slot->SetLayerRecursively(rewardOrigin->Layer());
            PlaceInStrip(*slot, int(i));
            emptySlots.push_back(slot->handle());
        }
}

void BaseStageListItem::PlaceInStrip(engine::GameObject& tile, int place) {
    // Centres the strip on its origin. The step is 1.36 + 0.06 = 1.42, so places 0 to 3 lie at
    // -2.13, -0.71, 0.71 and 2.13.
    const float x = -float(MAX_REWARDS_TO_DISPLAY - 1) / 2 * (kTileSide + kTileSpacing) + float(place) * (kTileSide + kTileSpacing);
    // A rectangle is placed by its anchor; a plain transform is moved in x and y and keeps its
    // depth.
    if (auto* rect = tile.GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({x, 0});
    else
        tile.transform().SetLocalPosition({x, 0, tile.transform().LocalPosition().z});
}

// Makes one tile at the next free place and records it. Returns null, recording nothing, without a
// strip, a template or a tile component, so a failed tile takes up no place.
RewardItemScript* BaseStageListItem::CreateEntry(const Item& item, bool isFirstTimeRewards) {
    if (!rewardOrigin) return nullptr;
    engine::GameObject* made = engine::Templates::Instantiate(rewardItemTemplate, &rewardOrigin->transform());
    RewardItemScript* tile = made ? made->GetComponent<RewardItemScript>() : nullptr;
    if (!tile) return nullptr;
    made->SetLayerRecursively(rewardOrigin->Layer());  // drawn by the row's camera
    // Scales the template to the row's tile size by its width: a width of 2.72 gives 0.5. The test
    // for a positive width also keeps the division from a zero.
    if (auto* rect = made->GetComponent<engine::RectTransform>(); rect && rect->SizeDelta().x > 0) {
        const float scale = kTileSide / rect->SizeDelta().x;
        made->transform().SetLocalScale({scale, scale, 1});
    }
    // The count is the next place only until the tile is recorded, so this has to precede the
    // emplace_back below.
    PlaceInStrip(*made, int(itemScripts.size()));
    // A tap on a reward says what it is, as every other list of rewards does. The tile and its
    // background share one click item: a first-time tile's background, which styles it, holds
    // the action, else the tile.
    const auto showItem = [item] { HeroPanels::CreateItemPanelScriptWithInventory(item, std::nullopt); };
    auto* background = made->GetComponent<RewardItemBackgroundScript>();
    const bool backgroundClicks = background && isFirstTimeRewards;
    tile->Init(item, backgroundClicks ? std::function<void()>() : showItem);
    if (background) {
        if (backgroundClicks) background->Init(RewardLocation::StageListItem, showItem);
        // A locked stage's tiles stay faded even if it was completed. The faded alpha is 205 /
        // 255, about 0.8.
        const bool earned = !IsLocked() && IsCompleted();
        background->SetStageRewardBGAlpha(earned ? 1.0f : kUnearnedTileAlpha);
    }
    itemScripts.emplace_back(tile);
    return tile;
}

// ---- the templates ------------------------------------------------------------------------

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;

constexpr Vec2 kTile{BaseStageListItem::kTileSide, BaseStageListItem::kTileSide};

// Made at the strip's tile size from the start, so a slot needs no scaling, unlike the reward
// tiles.
GameObject* BuildEmptySlot(engine::Transform* parent) {
    GameObject* root = GameObject::Create("EmptyRewardSlot", parent);
    RectTransform& rect = RectTransform::On(*root);
    rect.SetSizeDelta(kTile);
    panelparts::Sprite(rect, "bgRewardTileEmpty");
    return root;
}

}  // namespace

// The name, strip, marker and button hang under the background, while the locked overlay hangs on
// the row itself, beside the background. Positions are offsets from the row's centre, derived from
// size, so rows of other widths keep their margins.
BaseStageListItem* BaseStageListItem::Build(GameObject& row, Vec2 size) {
    auto* item = row.AddComponent<BaseStageListItem>();
    // Has no default in the class, so it must be set before the first refresh makes tiles.
    item->rewardItemTemplate = MainQuestRewardPanelScript::kTileTemplate;
    RectTransform& back = Element("Background", row, size);
    item->defaultBGSprite = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(back, "bgStage"));
    RectTransform& current = Element("CurrentStage", back.gameObject(), size);
    engine::SpriteRenderer* currentSprite = panelparts::Sprite(current, "bgStageCurrent");
    item->currentStageBGSprite = engine::Handle<engine::SpriteRenderer>(currentSprite);
    // Refers to the whole object, which SetCurrentStageProperties switches on and off; the handle
    // above refers to its sprite, which the pulse uses.
    item->currentLevelBGSprite = engine::Handle<GameObject>(&current.gameObject());
    auto* pulse = current.gameObject().AddComponent<PulseFadeAdditiveScript>();
    pulse->pulseSprite = item->currentStageBGSprite;
    pulse->fadeColor2 = {0.25f, 0.2f, 0.1f, 1};
    pulse->fadeSpeed = 3;
    item->pulseFadeAdditiveScript = engine::Handle<PulseFadeAdditiveScript>(pulse);

    // The left edge, measured from the centre. For a width of 10 it is -5, the name is 5 wide and
    // its centre lies at -5 + 2.1 + 2.5 = -0.4.
    const float left = -size.x / 2;
    // Left of the row the owner's icon, then the name over the reward strip, the button right.
    const float nameWidth = size.x * 0.5f;
    RectTransform& name = Element("StageName", back.gameObject(), {nameWidth, 0.6f}, left + 2.1f + nameWidth / 2, size.y / 2 - 0.4f);
    ZVText* nameLabel = panelparts::Label(name, 3, 4);
    nameLabel->SetTextAlignmentOptions(engine::TextAlign::Left);
    item->stageName = engine::Handle<ZVText>(nameLabel);

    RectTransform& battleIcon = Element("CurrentStageBattleIcon", back.gameObject(), {0.6f, 0.6f}, size.x / 2 - 2.6f, 0);
    panelparts::Sprite(battleIcon, "iconBattleSwords");
    item->currentStageBattleIcon = engine::Handle<GameObject>(&battleIcon.gameObject());

    // Four steps of 1.42 make 5.68, just wide enough for the outer tiles, whose edges reach 2.13 +
    // 0.68 = 2.81 either side. The 4 has to follow MAX_REWARDS_TO_DISPLAY.
    RectTransform& rewards = Element("Rewards", back.gameObject(), {4 * (kTile.x + kTileSpacing), kTile.y}, -0.2f, -0.35f);
    item->rewardOrigin = engine::Handle<GameObject>(&rewards.gameObject());

    // SetLockedStatus hides this container, and the button goes with it. The lock icon below uses
    // the same x, so it stands where the button was.
    RectTransform& container = Element("BattleButtonContainer", back.gameObject(), {2.2f, 1.1f}, size.x / 2 - 1.35f, 0);
    const panelparts::Button button =
        panelparts::MakeButton("BattleButton", container.gameObject(), {2.2f, 1.1f}, 0, 0, "buttonOrange");
    item->battleButton = engine::Handle<engine::Clickable>(button.clickable);
    item->battleButtonSprite = engine::Handle<engine::SpriteRenderer>(button.sprite);
    item->battleButtonText = engine::Handle<ZVText>(button.caption);
    item->battleButtonContainer = engine::Handle<GameObject>(&container.gameObject());

    RectTransform& locked = Element("LockedOverlay", row, size);
    locked.transform().SetLocalPosition({0, 0, 8 * panelparts::kFrontZ});
    item->lockedOverlaySprite = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(locked, "bgStageLocked"));
    RectTransform& lock = Element("Lock", locked.gameObject(), {0.9f, 0.9f}, size.x / 2 - 1.35f, 0);
    panelparts::Sprite(lock, "iconLock");
    item->lockedOverlay = engine::Handle<GameObject>(&locked.gameObject());
    // Hidden until the first refresh decides whether the row is locked.
    locked.gameObject().SetActive(false);
    return item;
}

// Has to run before a row with unfilled places refreshes, since SetUpRewards asks for the slot by
// this name.
void RegisterStageRowTemplates() { engine::Templates::Register(BaseStageListItem::kEmptyRewardSlotTemplate, BuildEmptySlot); }
