/*
 * Draws one chapter of an event and keeps it in step with the model and the clock. The opener sets
 * GeneralizedEventItemInfo and calls Init, which puts a chapter into currentChapterInfo; stage
 * unlocks and the two arrow buttons change that chapter later. Each of these paths ends in
 * RefreshMapUI, which redraws the whole map from the event and the chapter. The event's status
 * then decides between building the stage rows, emptying them under the preview overlay, or
 * destroying the map. A running or previewed event also leaves one callback in scheduledRedraw for
 * its next change of status.
 */
#include "src/features/events/GeneralizedEventMap.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/app/ImageDownloader.h"
#include "src/app/LocalizationModel.h"
#include "src/features/events/GeneralizedEventActions.h"
#include "src/features/events/GeneralizedEventStageListItem.h"
#include "src/features/events/GeneralizedEventTemplates.h"
#include "src/features/store/RewardItemScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/TimerDisplay.h"
#include "src/features/heroes/HeroTagListItem.h"

using GeneralizedEvents::GeneralizedEventChapterInfo;
using GeneralizedEvents::GeneralizedEventStatus;

namespace {

constexpr const char* kClosedMessage = "Should not have come to panel in event status: {0} for event: {1}";

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetMadeText(const engine::Handle<ZVText>& label, const std::string& text) {
    if (!label) return;
    // The text is already in the player's language, so the flag keeps the label from looking it up
    // as an id.
    label->skipLocalization = true;
    label->SetText(text);
}

}  // namespace

std::string GeneralizedEventMap::ChapterBannerSprite(const GeneralizedEvents::GeneralizedEventItemInfo& event, int chapterIndex) {
    // The art has four pictures per event kind; later chapters take them in turn.
    constexpr int kPictures = 4;
    // The double remainder keeps the number within 0 to 3 even for a negative index: 5 gives 1,
    // and -1 gives -1, then 3.
    return ZVTool::Format("eventChapter_{0}_{1}", event.EventType(), ((chapterIndex % kPictures) + kPictures) % kPictures);
}

float GeneralizedEventMap::RewardProgress(int collected, int maximum) {
    // This also guards the division below. With a maximum of 4, collecting 3 gives 0.75 and
    // collecting 9 is clamped to 1.
    if (maximum <= 0) return 1;
    return std::clamp(float(collected) / float(maximum), 0.0f, 1.0f);
}

void GeneralizedEventMap::Awake() {
    if (GeneralizedEventModel* model = GeneralizedEventModel::instance()) {
        // The handlers capture a bare this, so they may not outlive the component; the
        // subscriptions vector holds them until OnDestroy. An unlock returns the map to the last
        // unlocked chapter even when the player had paged back to an earlier one.
        subscriptions.push_back(model->OnStageUnlock.Subscribe([this](const StagePtr&) { UpdateChapterAndRefreshMap(); }));
        subscriptions.push_back(model->OnLimitedRewardUpdated.Subscribe([this](const StagePtr& stage) { StageUpdated(stage); }));
    }
    if (nextChapterButton) subscriptions.push_back(nextChapterButton->onClick.Subscribe([this] { ShowNextChapter(); }));
    if (prevChapterButton) subscriptions.push_back(prevChapterButton->onClick.Subscribe([this] { ShowPreviousChapter(); }));
    if (heroLimitButton)
        subscriptions.push_back(heroLimitButton->onClick.Subscribe([this] { CreateHeroLimitAlertPanelScript(); }));
}

void GeneralizedEventMap::OnDestroy() {
    // Only the explicit clearing depends on whether the game is quitting. The pending callback and
    // both pictures are given up in either case.
    if (!GameSpine::isGameQuitting()) subscriptions.clear();
    scheduledRedraw.Cancel();
    bannerPicture.Release();
    textBorderPicture.Release();
}

void GeneralizedEventMap::Init() { UpdateChapterAndRefreshMap(); }

void GeneralizedEventMap::UpdateChapterAndRefreshMap() {
    if (!GeneralizedEventItemInfo) return;
    // The result may be null when no chapter is unlocked; RefreshMapUI then returns before drawing
    // anything.
    currentChapterInfo = GeneralizedEventItemInfo->GetLastUnlockedChapterInfo();
    RefreshMapUI();
}

void GeneralizedEventMap::StageUpdated(const StagePtr& stageInfo) {
    // Events are matched by id and not by pointer, so the stage needs no link to the very object
    // this map holds.
    if (stageInfo && GeneralizedEventItemInfo && stageInfo->EventID == GeneralizedEventItemInfo->EventItemID()) RefreshMapUI();
}

void GeneralizedEventMap::ShowNextChapter() {
    if (!GeneralizedEventItemInfo || !currentChapterInfo) return;
    // At the last unlocked chapter the lookup yields null and the current chapter stays, so
    // currentChapterInfo is never emptied by paging.
    if (ChapterPtr next = GeneralizedEventItemInfo->GetNextUnlockedChapter(currentChapterInfo.get()))
        currentChapterInfo = std::move(next);
    RefreshMapUI();
}

void GeneralizedEventMap::ShowPreviousChapter() {
    if (!GeneralizedEventItemInfo || !currentChapterInfo) return;
    if (ChapterPtr previous = GeneralizedEventItemInfo->GetPreviousChapter(currentChapterInfo.get()))
        currentChapterInfo = std::move(previous);
    RefreshMapUI();
}

void GeneralizedEventMap::CreateHeroLimitAlertPanelScript() {
    if (currentChapterInfo)
        currentChapterInfo->HeroStatCaps.CreateHeroLimitAlertPanelScript(LocalizationModel::GetLocalizedString("HERO_LIMIT_DESC"));
}

// The chapter is drawn first and the status is tested afterwards, so every later branch can count
// on filled texts. With no model, event or chapter it returns at once and leaves the map as it
// was.
void GeneralizedEventMap::RefreshMapUI() {
    const GeneralizedEventModel* model = GeneralizedEventModel::instance();
    if (!model || !GeneralizedEventItemInfo || !currentChapterInfo) return;
    // This shared pointer is captured by value in the countdown functions below, which keeps the
    // event alive for as long as a timer holds one of them.
    const std::shared_ptr<GeneralizedEvents::GeneralizedEventItemInfo> event = GeneralizedEventItemInfo;
    // This refers into the object currentChapterInfo owns, so nothing called during the redraw may
    // replace that pointer.
    const GeneralizedEventChapterInfo& chapter = *currentChapterInfo;

    ImageDownloader* images = ImageDownloader::OfSpine();
    bannerPicture.Show(images, chapter.ChapterBannerImage, bannerSpriteRenderer, kEventSpriteCollection,
                       ChapterBannerSprite(*event, chapter.ChapterIndex));
    textBorderPicture.Show(images, chapter.ChapterTextBorderImage, textBorderSpriteRenderer, kEventSpriteCollection,
                           kTextBorderSprite);
    SetMadeText(chapterNumberText, model->GetLocalizedChapterNumber(chapter));
    SetMadeText(chapterTitleText, model->GetLocalizedChapterName(chapter));
    SetMadeText(chapterDescriptionText, model->GetLocalizedChapterDesc(chapter));
    // Unlike the labels above, this one is given an id and leaves the localization to the label.
    if (previewUnlockText) previewUnlockText->SetText("EVENT_UNLOCKS_IN_TEXT");

    const auto last = event->GetLastUnlockedChapterInfo();
    SetShown(prevChapterGO, chapter.ChapterIndex > 0);
    // With chapter 3 as the last unlocked one, chapters 0 to 2 show the next button and chapter 3
    // hides it. The previous button is hidden only at index 0 or below.
    SetShown(nextChapterGO, last && chapter.ChapterIndex < last->ChapterIndex);
    SetStarRequirement(chapter);
    SetTagRequirement(chapter);
    SetLimitedReward(chapter);

    const auto status = event->GetGeneralizedEventTimerStatus();
    // The level is tested before the time, so for a player below the event's level the log names
    // the level status, whatever the time status is.
    if (status.LevelStatus != GeneralizedEventStatus::AdequateLevel) {
        LogNotShown(status.LevelStatus);
        CloseMap();
        return;
    }
    // The scheduled callbacks hold a handle in place of this, because the map can be destroyed
    // before they run; Get then yields null and they do nothing.
    const engine::Handle<GeneralizedEventMap> self(this);
    if (status.TimeStatus == GeneralizedEventStatus::Started) {
        // The model is looked up at each call and not captured, so a timer that outlives it reads
        // zero.
        const auto timeToEnd = [event] {
            const GeneralizedEventModel* events = GeneralizedEventModel::instance();
            return events ? events->GetTimeToEventEnd(event.get()) : TimeSpan::zero();
        };
        if (timerDisplay) {
            timerDisplay->Init(timeToEnd);
            // An event ending in 400 days hides the timer, while one ending in exactly 365 days
            // still shows it. This is decided at each redraw, not as the timer runs.
            timerDisplay->gameObject().SetActive(GeneralizedEventActions::ShowsCountdown(timeToEnd()));
        }
        SetShown(eventPreviewOverlay, false);
        RebuildStageList();
        // At the end there is nothing left to redraw, so the callback closes the map directly.
        // Replace is used because this branch runs again at every redraw and only the latest
        // callback should stay pending.
        scheduledRedraw.Replace(event->EventEndTime(), [self] {
            if (GeneralizedEventMap* map = self.Get()) map->CloseMap();
        });
    } else if (status.TimeStatus == GeneralizedEventStatus::Preview) {
        const auto timeToStart = [event] {
            const GeneralizedEventModel* events = GeneralizedEventModel::instance();
            return events ? events->GetTimeToEventStart(event.get()) : TimeSpan::zero();
        };
        if (timerDisplay) timerDisplay->Init(timeToStart);
        if (previewTimer) previewTimer->Init(timeToStart);
        SetShown(eventPreviewOverlay, true);
        EmptyStageList();
        // When the start time comes, the redraw finds the event started, takes the branch above,
        // hides the overlay and builds the rows emptied here.
        scheduledRedraw.Replace(event->EventStartTime(), [self] {
            if (GeneralizedEventMap* map = self.Get()) map->RefreshMapUI();
        });
    } else {
        LogNotShown(status.TimeStatus);
        CloseMap();
    }
}

void GeneralizedEventMap::SetStarRequirement(const GeneralizedEventChapterInfo& chapter) {
    // The container is switched on every redraw, before the early return, because the same map
    // shows chapters with and without a requirement.
    SetShown(heroStarRequirementContainerGo, chapter.HasHeroStarRequirement());
    if (!chapter.HasHeroStarRequirement() || chapter.HeroStarsMin > ServerVarsModel::HeroMaxStars) return;
    // A minimum of 3 lights the objects at 0, 1 and 2 and hides the rest, undoing what a chapter
    // with a higher minimum left lit.
    for (size_t i = 0; i < heroStarRequirementGOs.size(); ++i) SetShown(heroStarRequirementGOs[i], int(i) < chapter.HeroStarsMin);
    SetMadeText(heroStarRequirementText,
                LocalizationModel::GetFormattedString("GENERALIZED_EVENT_HERO_STAR_REQUIREMENT", chapter.HeroStarsMin));
}

void GeneralizedEventMap::SetTagRequirement(const GeneralizedEventChapterInfo& chapter) {
    SetShown(heroTagRequirementContainerGo, chapter.HasHeroTagRequirement());
    if (!chapter.HasHeroTagRequirement()) return;
    if (HeroTagListItem* chip = heroTagListItem.Get()) chip->Init(chapter.HeroTag, true, tagColour, tagAdditiveColour);
    // The count is shown too: the team selection asks for that many heroes of the tag.
    SetMadeText(heroTagText, LocalizationModel::GetFormattedString(
                                 "EVENT_CLASS_REQUIREMENT", LocalizationModel::GetLocalizedString("HERO_TAG_" + chapter.HeroTag),
                                 std::max(chapter.HeroRequirement, 1)));
}

void GeneralizedEventMap::SetLimitedReward(const GeneralizedEventChapterInfo& chapter) {
    SetShown(rewardContainer, chapter.LimitedRewardItem.has_value());
    if (!chapter.LimitedRewardItem) return;
    if (RewardItemScript* tile = rewardItemScript.Get()) {
        // The tile shows the most that can be collected, so the amount is changed on a copy and
        // the chapter's own reward item stays as it is.
        Item shown = *chapter.LimitedRewardItem;
        shown.amount = chapter.MaxLimitedRewardAmount;
        tile->Init(shown);
        tile->DisableNameAndCollectionText();
    }
    const int collected = chapter.GeneralizedEventChapterData().CollectedLimitedRewardAmount;
    if (engine::GameObject* bar = rewardProgressBar.Get()) {
        // The share is written as the x scale itself, not multiplied into the old one, so repeated
        // redraws do not compound: 3 of 12 gives 0.25 each time. The y and z scales are kept.
        const engine::Vec3 scale = bar->transform().LocalScale();
        bar->transform().SetLocalScale({RewardProgress(collected, chapter.MaxLimitedRewardAmount), scale.y, scale.z});
    }
    SetMadeText(rewardProgressText, ZVTool::FormatLargeNumber(collected) + " / " +
                                        ZVTool::FormatLargeNumber(chapter.MaxLimitedRewardAmount));
}

void GeneralizedEventMap::EmptyStageList() {
    for (const auto& row : allStages)
        if (GeneralizedEventStageListItem* item = row.Get()) {
            // Hiding the row first keeps it from showing beside the rows built next, even if the
            // destruction takes effect later.
            item->gameObject().SetActive(false);
            engine::Destroy(item->gameObject());
        }
    allStages.clear();
}

void GeneralizedEventMap::RebuildStageList() {
    // The list is emptied before any early return, so rows of the previous chapter never remain
    // under a new one.
    EmptyStageList();
    engine::GameObject* list = stageListContainer.Get();
    if (!list || !currentChapterInfo) return;
    const auto& stages = currentChapterInfo->Stages;
    // Walking the stages backwards puts the last one on top: of stages 1, 2 and 3 with 3 still
    // locked, the rows are 2, then 1.
    for (auto it = stages.rbegin(); it != stages.rend(); ++it) {
        const StagePtr& stage = *it;
        if (!stage || !stage->GeneralizedEventStageData().StageUnlocked) continue;
        engine::GameObject* made = engine::Templates::Instantiate(generalizedEventStageListItem, &list->transform());
        auto* row = made ? made->GetComponent<GeneralizedEventStageListItem>() : nullptr;
        // Only rows that carry the component are recorded, so allStages starts out with valid
        // handles.
        if (!row) continue;
        made->SetLayerRecursively(list->Layer());
        row->Init(stage, false);
        allStages.emplace_back(row);
    }
}

void GeneralizedEventMap::LogNotShown(GeneralizedEventStatus status) const {
    ZVDebug::LogError(ZVTool::Format(kClosedMessage, status, GeneralizedEventItemInfo ? GeneralizedEventItemInfo->EventItemID() : ""),
                      this);
}

void GeneralizedEventMap::CloseMap() {
    // The pending callback goes first, so it cannot call back into a map that is being taken down.
    // The object itself goes last, since this component belongs to it, and callers must not touch
    // the map afterwards.
    scheduledRedraw.Cancel();
    EmptyStageList();
    engine::Destroy(gameObject());
}
