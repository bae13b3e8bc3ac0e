/*
 * Builds the template of an event-stage row and fills a row from its stage record. BuildRow
 * creates the parts on an inactive object, stores their handles in the component and then switches
 * the row on. Init stores the stage, gives the common row its callbacks and ends in Refresh, which
 * redraws what depends on progress. Two events of the model lead back to Refresh when they carry
 * this row's stage. Stages are compared by pointer, so the model and the row must share one
 * record.
 */
#include "src/features/events/GeneralizedEventStageListItem.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Clickable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/features/events/GeneralizedEventActions.h"
#include "src/foundation/GameSpine.h"
#include "src/features/store/BaseStageListItem.h"
#include "src/features/campaign/StageIcon.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/features/store/RewardItemBackgroundScript.h"
#include "src/features/store/RewardItemScript.h"
#include "src/features/store/RewardTileWidgets.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/PanelParts.h"

using GeneralizedEvents::GeneralizedEventStageInfo;
using GeneralizedEvents::GeneralizedEventStatus;

// Without a model the row subscribes to nothing and then changes only through direct calls to
// Init, Refresh and the setters.
void GeneralizedEventStageListItem::Awake() {
    GeneralizedEventModel* model = GeneralizedEventModel::instance();
    if (!model) return;
    modelSubscriptions.push_back(
        model->OnLimitedRewardUpdated.Subscribe([this](const StagePtr& stage) { LimitedRewardUpdatedHandler(stage); }));
    // A first win changes the slots and the stars even when it unlocks nothing (the event's
    // last stage), so the map would not list the row again.
    modelSubscriptions.push_back(model->OnStageCompleted.Subscribe([this](const StagePtr& stage) {
        // The null test comes first because a row that has no stage yet holds null too, and two
        // nulls would compare equal.
        if (stage && stage == generalizedEventStageInfo) Refresh();
    }));
}

void GeneralizedEventStageListItem::OnDestroy() {
    if (!GameSpine::isGameQuitting()) modelSubscriptions.clear();
}

void GeneralizedEventStageListItem::Init(StagePtr stageInfo, bool isFindMode) {
    // Stored before the checks: a null stage replaces an earlier one, so later Refresh calls
    // return at once and leave the parts as they were.
    generalizedEventStageInfo = std::move(stageInfo);
    GeneralizedEventModel* model = GeneralizedEventModel::instance();
    if (!generalizedEventStageInfo || !model) {
        ZVDebug::LogError("GeneralizedEventStageListItem: no stage to show", this);
        return;
    }
    const auto event = model->GetEventInfo(generalizedEventStageInfo->EventID);
    // Stays false outside find mode, where the lock then rests on the stage's own StageUnlocked
    // flag.
    bool forceLock = false;
    if (isFindMode) {
        const PlayerModel* player = PlayerModel::instance();
        // A missing player counts as level 0. With an unlock level of 5, level 4 forces the lock
        // and level 5 does not; an unknown event, or one whose time status is not Started, forces
        // it at any level.
        const int level = player ? player->Level() : 0;
        forceLock = !event || level < event->UnlockLevel() ||
                    event->GetGeneralizedEventTimerStatus().TimeStatus != GeneralizedEventStatus::Started;
    }
    if (BaseStageListItem* row = baseStageListItem.Get()) {
        // The callbacks capture this shared pointer by value and not the row, so they keep the
        // stage alive for as long as they exist. They read its progress when called, and the model
        // is looked up again at the click.
        const StagePtr stage = generalizedEventStageInfo;
        row->InitStageCommon({.onClick =
                                  [stage] {
                                      if (GeneralizedEventModel* events = GeneralizedEventModel::instance())
                                          GeneralizedEventActions::BattleButtonHandler(*events, stage);
                                  },
                              .isStageCompleted = [stage] { return stage->GeneralizedEventStageData().StageCompleted; },
                              .isStageUnlocked = [stage] { return stage->GeneralizedEventStageData().StageUnlocked; },
                              .isFindMode = isFindMode,
                              .shouldForceLock = forceLock});
    }
    if (ZVText* name = stageNumberText.Get()) {
        // The name comes from the model ready to show, so it must not be looked up as a text key;
        // the flag is set before the text for that reason.
        name->skipLocalization = true;
        name->SetText(model->GetLocalizedStageName(*generalizedEventStageInfo));
        name->SetColour(BaseStageListItem::GetStageColour());
    }
    Refresh();
}

void GeneralizedEventStageListItem::Refresh() {
    const GeneralizedEventStageInfo* stage = generalizedEventStageInfo.get();
    if (!stage) return;
    const auto& progress = stage->GeneralizedEventStageData();
    // The remaining amount plays no part here: a stage with a limited reward keeps the card in
    // place of the icon even when nothing is left. The slot further down has its own test for
    // that.
    const bool limited = stage->HasLimitedRewards && stage->LimitedReward.has_value();
    if (StageIcon* icon = stageIcon.Get()) {
        icon->gameObject().SetActive(!limited);
        icon->SetIcons(stage->MainTheme(), stage->EnemyDisplayIcon.value_or(""), false);
    }
    if (LimitedRewardDisplay* display = limitedRewardDisplay.Get()) {
        display->gameObject().SetActive(limited);
        if (limited) {
            const LimitedItem& reward = *stage->LimitedReward;
            display->Display(Item(reward.itemType, stage->RemainingLimitedRewardAmount(), reward.itemId));
        }
    }
    SetStars();

    // With 5 slots, 2 first-clear rewards, a remaining limited reward and 3 farm rewards, an unwon
    // stage puts them at 0-1, 2 and 3-4, and the third farm reward is dropped. Once won, the
    // limited reward moves to 0, the farm rewards to 1-3, and slot 4 is cleared. The closing loop
    // passes null so that no reward of an earlier draw stays behind.
    const int slots = int(backgroundRewardItemList.size());
    int index = 0;
    if (!progress.StageCompleted)
        for (const Item& item : stage->Rewards()) {
            if (index >= slots) break;
            SetReward(index++, RewardLocation::StageListItem, &item);
        }
    if (stage->IsLimitedRewardRemaining() && index < slots) {
        const Item shown = *stage->LimitedReward;
        SetReward(index++, RewardLocation::LimitedRewardStageListItem, &shown);
    }
    for (const Item& item : stage->FarmRewards) {
        if (index >= slots) break;
        SetReward(index++, RewardLocation::Default, &item);
    }
    while (index < slots) SetReward(index++, RewardLocation::Default, nullptr);
}

// An index outside the tile list is ignored. The spacer is switched before the tile is checked, so
// a slot whose tile handle is empty still shows or hides its spacer. Tile and spacer are
// opposites: one is active exactly when the other is not.
void GeneralizedEventStageListItem::SetReward(int index, RewardLocation kind, const Item* item) {
    if (index < 0 || size_t(index) >= backgroundRewardItemList.size()) return;
    RewardItemScript* tile = backgroundRewardItemList[size_t(index)].Get();
    if (size_t(index) < spacerGoList.size())
        if (engine::GameObject* spacer = spacerGoList[size_t(index)].Get()) spacer->SetActive(!item);
    if (!tile) return;
    tile->gameObject().SetActive(item != nullptr);
    if (!item) return;
    // The background component is optional; a tile without one still shows its item.
    if (auto* background = tile->gameObject().GetComponent<RewardItemBackgroundScript>())
        background->Init(kind, {});
    tile->Init(*item);
    tile->DisableNameAndCollectionText();
}

// Bonus stages hide the whole container, though the highlights are still set. With 2 stars
// received, highlights 0 and 1 are lit and the rest are off.
void GeneralizedEventStageListItem::SetStars() {
    const GeneralizedEventStageInfo* stage = generalizedEventStageInfo.get();
    if (!stage) return;
    if (engine::GameObject* stars = starsContainer.Get()) stars->SetActive(!stage->IsBonusStage);
    const int received = stage->GeneralizedEventStageData().StarsReceived;
    for (size_t i = 0; i < starHighlights.size(); ++i)
        if (engine::GameObject* highlight = starHighlights[i].Get())
            highlight->SetActive(int(i) < ServerVarsModel::MaxStarsPerStage && int(i) < received);
}

void GeneralizedEventStageListItem::LimitedRewardUpdatedHandler(const StagePtr& stageInfo) {
    if (stageInfo && stageInfo == generalizedEventStageInfo) Refresh();
}

// ---- the template -------------------------------------------------------------------------

namespace {

using engine::GameObject;
using engine::Vec2;
using panelparts::Element;

constexpr Vec2 kRow{9.8f, 2.3f};
constexpr float kIcon = 1.7f, kStar = 0.5f;
/// The limited reward's card is shrunk to the row's height.
constexpr float kLimitedScale = 0.7f;
constexpr int kSlots = BaseStageListItem::MAX_REWARDS_TO_DISPLAY;

/// The stars stand over the battle button, clear of the icon or the limited reward's card.
void BuildStars(GameObject& row, GeneralizedEventStageListItem& item) {
    // Half the row less a margin: 4.9 - 1.35 = 3.55 across and 1.15 - 0.35 = 0.8 up from the
    // centre.
    constexpr float x = kRow.x / 2 - 1.35f, y = kRow.y / 2 - 0.35f;
    GameObject& stars = Element("Stars", row, {3 * kStar, kStar}, x, y).gameObject();
    // Repeats x and y because this call sets all three coordinates; the depth is what it adds.
    stars.transform().SetLocalPosition({x, y, 6 * panelparts::kFrontZ});
    item.starsContainer = stars.handle();
    // At least three star slots are built whatever the limit is. SetStars lights none at or past
    // MaxStarsPerStage, so surplus slots stay empty outlines.
    const int count = std::max(ServerVarsModel::MaxStarsPerStage, 3);
    for (int i = 0; i < count; ++i) {
        // Centres the stars on the container: three of them, 0.55 apart, land at -0.55, 0 and
        // 0.55. This x is local to the container and hides the outer one.
        const float x = (float(i) - float(count - 1) / 2) * (kStar + 0.05f);
        engine::RectTransform& slot = Element(("Star" + std::to_string(i)).c_str(), stars, {kStar, kStar}, x, 0);
        panelparts::Sprite(slot, "iconStarEmpty");
        // The lit star is a child lying over the empty one. Only this child goes into
        // starHighlights, so switching it off uncovers the outline.
        engine::RectTransform& lit = Element("Highlight", slot.gameObject(), {kStar, kStar});
        panelparts::Sprite(lit, "iconStar");
        item.starHighlights.push_back(lit.gameObject().handle());
    }
}

// Fills both lists in slot order, as SetReward uses one index for the two. Without a strip both
// stay empty, and Refresh then finds no slots to fill.
void BuildSlots(BaseStageListItem& row, GeneralizedEventStageListItem& item) {
    GameObject* strip = row.rewardOrigin.Get();
    if (!strip) return;
    for (int i = 0; i < kSlots; ++i) {
        GameObject* spacer = engine::Templates::Instantiate(BaseStageListItem::kEmptyRewardSlotTemplate, &strip->transform());
        if (spacer) {
            BaseStageListItem::PlaceInStrip(*spacer, i);
            item.spacerGoList.push_back(spacer->handle());
        }
        GameObject* made = engine::Templates::Instantiate(MainQuestRewardPanelScript::kTileTemplate, &strip->transform());
        RewardItemScript* tile = made ? made->GetComponent<RewardItemScript>() : nullptr;
        if (!tile) continue;
        // Scales by width alone, which keeps the tile's proportions: a tile twice as wide as
        // kTileSide gets 0.5. The test for a positive width also prevents a division by zero.
        if (auto* rect = made->GetComponent<engine::RectTransform>(); rect && rect->SizeDelta().x > 0) {
            const float scale = BaseStageListItem::kTileSide / rect->SizeDelta().x;
            made->transform().SetLocalScale({scale, scale, 1});
        }
        BaseStageListItem::PlaceInStrip(*made, i);
        // Tiles start hidden while the spacers are left as made, so the strip holds no rewards
        // until the first Refresh.
        made->SetActive(false);
        item.backgroundRewardItemList.emplace_back(tile);
    }
}

GameObject* BuildRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GeneralizedEventStageListItem", parent);
    // Inactive until every handle below is set, so the component does not go live with half of its
    // parts.
    root->SetActive(false);
    engine::RectTransform::On(*root).SetSizeDelta(kRow);
    auto* element = root->AddComponent<engine::LayoutElement>();
    element->preferredWidth = kRow.x;
    element->preferredHeight = kRow.y;
    auto* item = root->AddComponent<GeneralizedEventStageListItem>();
    BaseStageListItem* row = BaseStageListItem::Build(*root, kRow);
    item->baseStageListItem = engine::Handle<BaseStageListItem>(row);
    // The event row has no name text of its own: it shares the common row's, and Init writes the
    // stage name there.
    item->stageNumberText = row->stageName;
    // Told apart from the campaign rows' buttons, which stay on their hidden page.
    if (row->battleButton) row->battleButton->gameObject().SetName(GeneralizedEventStageListItem::kBattleButtonName);
    GameObject& background = row->defaultBGSprite->gameObject();
    // Puts the icon's left edge 0.3 inside the row: -4.9 + 0.3 + 0.85 = -3.75 for its centre. The
    // limited reward's card uses the same x, since Refresh shows one or the other.
    const float iconX = -kRow.x / 2 + 0.3f + kIcon / 2;
    item->stageIcon = engine::Handle<StageIcon>(StageIcon::Build(background, kIcon, iconX, 0.25f));
    // If the template yields nothing, the handle stays empty and Refresh skips the card.
    if (GameObject* limited = engine::Templates::Instantiate(LimitedRewardDisplay::kTemplate, &background.transform())) {
        engine::RectTransform::On(*limited).SetAnchoredPosition({iconX, 0.05f});
        limited->transform().SetLocalPosition({iconX, 0.05f, 2 * panelparts::kFrontZ});
        limited->transform().SetLocalScale({kLimitedScale, kLimitedScale, 1});
        limited->SetActive(false);
        item->limitedRewardDisplay = engine::Handle<LimitedRewardDisplay>(limited->GetComponent<LimitedRewardDisplay>());
    }
    BuildSlots(*row, *item);
    BuildStars(*root, *item);
    root->SetActive(true);
    return root;
}

}  // namespace

// BuildRow is private to this source, so this call is how other code makes it reachable, by the
// name kTemplate.
void GeneralizedEventStageListItem::RegisterTemplate() { engine::Templates::Register(kTemplate, BuildRow); }
