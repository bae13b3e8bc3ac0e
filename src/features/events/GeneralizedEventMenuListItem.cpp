/*
 * Keeps one event's entry matched to the event's status, the player's level and the event energy.
 * Init needs GeneralizedEventItemInfo to be set; it fills the fixed texts and the banner, then
 * lets RefreshVisuals choose the look. RefreshVisuals also books a callback for the next change of
 * status, so the entry moves from look to look by itself until the event completes and it is
 * destroyed. Energy changes and stage unlocks reach only HandleNotification, which recomputes the
 * badge without touching the look.
 */
#include "src/features/events/GeneralizedEventMenuListItem.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/ImageDownloader.h"
#include "src/app/LocalizationModel.h"
#include "src/features/events/GeneralizedEventActions.h"
#include "src/features/events/GeneralizedEventMap.h"
#include "src/features/events/GeneralizedEventTemplates.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ZVText.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/PlayerModel.h"
#include "src/ui/TimerDisplay.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"

using GeneralizedEvents::GeneralizedEventStatus;

namespace {

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// A label showing a text made here, not an id.
void SetMadeText(const engine::Handle<ZVText>& label, const std::string& text) {
    if (!label) return;
    label->skipLocalization = true;
    label->SetText(text);
}

}  // namespace

std::string GeneralizedEventMenuListItem::DefaultBannerSprite(const GeneralizedEvents::GeneralizedEventItemInfo& event) {
    return ZVTool::Format("eventBanner_{0}", event.EventType());
}

void GeneralizedEventMenuListItem::OnLauncherCreated() {
    // The base class is set up first here and taken down last in OnDestroy, so it is in place for
    // as long as this entry's own subscriptions are.
    EventMenuListItem::OnLauncherCreated();
    // Both kinds of energy are followed whatever the event's kind is. HandleNotification reads the
    // amount that belongs to this event, so a change of the other energy just gives the same badge
    // again.
    if (PlayerModel* player = PlayerModel::instance()) {
        modelSubscriptions.push_back(
            player->LegendaryHeroEventEnergyChangedDelegate.Subscribe([this](const ItemManifest&) { HandleNotification(); }));
        modelSubscriptions.push_back(
            player->HolidayEventEnergyChangedDelegate.Subscribe([this](const ItemManifest&) { HandleNotification(); }));
    }
    if (GeneralizedEventModel* model = GeneralizedEventModel::instance())
        modelSubscriptions.push_back(model->OnStageUnlock.Subscribe(
            [this](const GeneralizedEventModel::StagePtr&) { HandleNotification(); }));
}

void GeneralizedEventMenuListItem::OnDestroy() {
    if (!GameSpine::isGameQuitting()) {
        modelSubscriptions.clear();
        // Assigning an empty subscription drops the level-up handler, which captures a bare this.
        levelUp = {};
    }
    scheduledRefresh.Cancel();
    bannerPicture.Release();
    EventMenuListItem::OnDestroy();
}

void GeneralizedEventMenuListItem::Init() {
    const GeneralizedEventModel* model = GeneralizedEventModel::instance();
    if (!model || !GeneralizedEventItemInfo) return;
    const GeneralizedEvents::GeneralizedEventItemInfo& event = *GeneralizedEventItemInfo;
    bannerPicture.Show(ImageDownloader::OfSpine(), event.EventBannerImage(), bannerSpriteRenderer,
                       kEventSpriteCollection, DefaultBannerSprite(event));
    if (titleText) titleText->SetText("GENERALIZED_EVENT_TITLE_" + event.EventItemID());
    if (descriptionText) descriptionText->SetText("GENERALIZED_EVENT_DESC_" + event.EventItemID());
    ShowCurrency(false);
    if (lockedText) lockedText->skipLocalization = true;
    // The unlock level is written whatever the status is, so RefreshVisuals only has to switch the
    // locked overlay on or off.
    SetLockedText(LocalizationModel::GetFormattedString("UNLOCKS_AT_LEVEL", event.UnlockLevel()));
    // The chapter's name stands here at first; once the event is playable, RefreshVisuals puts the
    // chapter's number in its place.
    if (const auto chapter = event.GetLastUnlockedChapterInfo())
        SetMadeText(statusText, model->GetLocalizedChapterName(*chapter));
    HandleNotification();
    RefreshVisuals();
}

// The order of the branches matters. Completed and NotAvailable return early, so the code after
// them may activate the entry, and the last branch is left with players whose level is too low.
void GeneralizedEventMenuListItem::RefreshVisuals() {
    GeneralizedEventModel* model = GeneralizedEventModel::instance();
    if (!model || !GeneralizedEventItemInfo) return;
    const std::shared_ptr<GeneralizedEvents::GeneralizedEventItemInfo> event = GeneralizedEventItemInfo;
    const auto status = event->GetGeneralizedEventTimerStatus();
    // The callbacks below go through this handle because the entry may be destroyed before their
    // time comes; they then do nothing.
    const engine::Handle<GeneralizedEventMenuListItem> self(this);
    auto refresh = [self] {
        if (GeneralizedEventMenuListItem* entry = self.Get()) entry->RefreshVisuals();
    };
    auto resetAndRefresh = [self] {
        if (GeneralizedEventMenuListItem* entry = self.Get()) entry->ResetEventEnergyAndRefreshVisuals();
    };
    const auto timeToEnd = [event] {
        const GeneralizedEventModel* events = GeneralizedEventModel::instance();
        return events ? events->GetTimeToEventEnd(event.get()) : TimeSpan::zero();
    };
    if (status.TimeStatus == GeneralizedEventStatus::Completed) {
        // Nothing may be left pending for an entry that is going away, and the return keeps the
        // code below from activating it again.
        scheduledRefresh.Cancel();
        engine::Destroy(gameObject());
        return;
    }
    if (status.TimeStatus == GeneralizedEventStatus::NotAvailable) {
        gameObject().SetActive(false);
        // The entry is hidden, so the clock has to bring it back: the callback fills the energy
        // and redraws, which then reaches the activation further down.
        scheduledRefresh.Replace(model->GetTimeToStartOrPreviewEvent(event.get()), resetAndRefresh);
        HandleNotification();
        return;
    }
    // Undoes the hiding done by an earlier pass through the NotAvailable branch.
    gameObject().SetActive(true);
    if (status.IsPlayable()) {
        SetLockedOverlay(false);
        SetShown(previewOverlay, false);
        if (timerDisplay) timerDisplay->Init(timeToEnd);
        if (const auto chapter = event->GetLastUnlockedChapterInfo())
            SetMadeText(statusText, model->GetLocalizedChapterNumber(*chapter));
        SetTopPlayerBarDisplayOptions(GeneralizedEventActions::TopPlayerBarDisplayOptionsForEvent(event.get(), true), true);
        // The timer is set up above in any case and only hidden when the end is more than 365 days
        // away.
        ShowTimer(GeneralizedEventActions::ShowsCountdown(timeToEnd()));
        // The level is sufficient in this branch and in the preview branch, so level-ups no longer
        // matter to the entry.
        levelUp = {};
        // The plain refresh is enough at the end: the event is over, so no energy is filled, and
        // the redraw removes the entry.
        scheduledRefresh.Replace(event->EventEndTime(), refresh);
    } else if (status.TimeStatus == GeneralizedEventStatus::Preview &&
               status.LevelStatus == GeneralizedEventStatus::AdequateLevel) {
        SetLockedOverlay(false);
        SetShown(unlockedItems, false);
        SetShown(previewOverlay, true);
        if (previewTimerDisplay) previewTimerDisplay->Init([event] {
            const GeneralizedEventModel* events = GeneralizedEventModel::instance();
            return events ? events->GetTimeToEventStart(event.get()) : TimeSpan::zero();
        });
        if (previewStatusText) previewStatusText->SetText("EVENT_PREVIEW");
        SetTopPlayerBarDisplayOptions(TopPlayerBarDisplayOptions::NoDisplay(), true);
        ShowTimer(true);
        levelUp = {};
        // The start fills the energy once more, so energy spent or missing before the run does not
        // carry into it.
        scheduledRefresh.Replace(event->EventStartTime(), resetAndRefresh);
    } else {
        // Running or in preview, but the player's level is short of the event's.
        SetLockedOverlay(true);
        SetShown(previewOverlay, false);
        const PlayerModel* player = PlayerModel::instance();
        // This branch can run many times while the entry is locked, and the IsActive test keeps it
        // to one subscription. With an unlock level of 10, reaching 9 runs the handler and the
        // entry stays locked and subscribed; reaching 10 takes one of the branches above, which
        // drops it.
        if (player && player->Level() < event->UnlockLevel() && !levelUp.IsActive())
            levelUp = PlayerModel::instance()->LevelUpDelegate.Subscribe(
                [this](int, int, int) { ResetEventEnergyAndRefreshVisuals(); });
        // Only the end is booked here, because passing from preview to running changes nothing on
        // a locked entry.
        scheduledRefresh.Replace(event->EventEndTime(), refresh);
    }
    HandleNotification();
}

void GeneralizedEventMenuListItem::ResetEventEnergyAndRefreshVisuals() {
    // The energy is filled before the redraw, so the badge that RefreshVisuals computes already
    // counts the new amount.
    if (GeneralizedEventModel* model = GeneralizedEventModel::instance())
        model->ResetAppropriateEventEnergyToMax(GeneralizedEventItemInfo.get());
    RefreshVisuals();
}

void GeneralizedEventMenuListItem::HandleNotification() {
    const GeneralizedEventModel* model = GeneralizedEventModel::instance();
    if (!model || !GeneralizedEventItemInfo) return;
    const GeneralizedEvents::GeneralizedEventItemInfo& event = *GeneralizedEventItemInfo;
    // Clears a mark left from the run, since the energy of an event that cannot be played should
    // not draw the player in.
    if (!event.GetGeneralizedEventTimerStatus().IsPlayable()) {
        SetHighPriorityNotification(false);
        return;
    }
    const auto chapter = event.GetLastUnlockedChapterInfo();
    const auto lastUnlockedStage = chapter ? chapter->GetLastUnlockedStageInfo() : nullptr;
    if (!lastUnlockedStage) return;
    // The comparison is strict: with a stage cost of 5, an energy of 5 leaves the badge off and 6
    // turns it on.
    SetHighPriorityNotification(model->GetAppropriateEventEnergyAmount(&event) > lastUnlockedStage->Energy);
}

void GeneralizedEventMenuListItem::TryOpenEventMenu() {
    if (!GeneralizedEventItemInfo) return;
    // A locked entry shows why on its overlay; its map would only close again.
    const auto status = GeneralizedEventItemInfo->GetGeneralizedEventTimerStatus();
    // The status is read at the tap and not taken from the look last drawn. These are the same
    // conditions under which GeneralizedEventMap::RefreshMapUI keeps its map open.
    if (status.LevelStatus != GeneralizedEventStatus::AdequateLevel ||
        (status.TimeStatus != GeneralizedEventStatus::Started && status.TimeStatus != GeneralizedEventStatus::Preview))
        return;
    OpenEventMenu();
    // The menu is fetched only after OpenEventMenu, and it may still be missing or carry no map,
    // in which case the event is not handed over.
    engine::GameObject* menu = GetTabMenu();
    GeneralizedEventMap* map = menu ? menu->GetComponent<GeneralizedEventMap>() : nullptr;
    if (!map) return;
    // The event has to be set before Init, which returns without drawing when there is none.
    // Calling Init at every opening also brings a map that was paged back to its last unlocked
    // chapter.
    map->GeneralizedEventItemInfo = GeneralizedEventItemInfo;
    map->Init();
}
