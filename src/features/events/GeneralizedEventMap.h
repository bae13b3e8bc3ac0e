#pragma once
// A timed event's screen, on the sub-menu its Event-tab entry opens: one chapter at a time,
// with its number, title and description over the chapter's picture, buttons to the chapter
// before and after (up to the last unlocked one), what the chapter asks of the team (heroes'
// stars, a hero tag) and its hero limits, the progress of its limited reward, the countdown to
// the event's end and the chapter's unlocked stages, newest first. Before the event starts a
// preview overlay with the time to the start takes the stages' place.
//
// It follows the model: a newly unlocked stage moves it to the last unlocked chapter, a counted
// limited reward redraws it, and it closes itself when the event ends (or is not one the
// player may see) through a wall-clock callback.
//
// The banner and text-border pictures are those the chapter names by address, and the
// generated ones of the event's kind and chapter while they load, when they fail or without
// an address.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/app/DownloadedSprite.h"
#include "src/foundation/ScheduledCallback.h"
#include "src/rules/GeneralizedEventStatus.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
namespace GeneralizedEvents {
class GeneralizedEventChapterInfo;
class GeneralizedEventItemInfo;
class GeneralizedEventStageInfo;
}  // namespace GeneralizedEvents
class GeneralizedEventStageListItem;
class HeroTagListItem;
class RewardItemScript;
class TimerDisplay;
class ZVText;

class GeneralizedEventMap : public engine::Component {
public:
    using ChapterPtr = std::shared_ptr<GeneralizedEvents::GeneralizedEventChapterInfo>;
    using StagePtr = std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo>;

    static constexpr engine::Color tagColour{0.8f, 0.69f, 0.65f, 1};
    static constexpr engine::Color tagAdditiveColour{0.27f, 0.07f, 0, 1};

    // ---- parts (set by the template) ----
    engine::Handle<ZVText> chapterNumberText;
    engine::Handle<ZVText> chapterTitleText;
    engine::Handle<ZVText> chapterDescriptionText;
    engine::Handle<ZVText> previewUnlockText;
    engine::Handle<ZVText> heroStarRequirementText;
    engine::Handle<ZVText> heroTagText;
    engine::Handle<ZVText> rewardProgressText;
    engine::Handle<engine::SpriteRenderer> bannerSpriteRenderer;
    engine::Handle<engine::SpriteRenderer> textBorderSpriteRenderer;
    engine::Handle<engine::Clickable> prevChapterButton;
    engine::Handle<engine::Clickable> nextChapterButton;
    engine::Handle<engine::GameObject> prevChapterGO;
    engine::Handle<engine::GameObject> nextChapterGO;
    engine::Handle<engine::Clickable> heroLimitButton;
    engine::Handle<engine::GameObject> heroStarRequirementContainerGo;
    /// One per star a hero can have.
    std::vector<engine::Handle<engine::GameObject>> heroStarRequirementGOs;
    engine::Handle<engine::GameObject> heroTagRequirementContainerGo;
    engine::Handle<HeroTagListItem> heroTagListItem;
    engine::Handle<engine::GameObject> rewardContainer;
    engine::Handle<RewardItemScript> rewardItemScript;
    /// Scaled along x by the progress; it grows from its left end.
    engine::Handle<engine::GameObject> rewardProgressBar;
    engine::Handle<TimerDisplay> timerDisplay;
    engine::Handle<TimerDisplay> previewTimer;
    engine::Handle<engine::GameObject> eventPreviewOverlay;
    /// The stage rows' template and their list.
    std::string generalizedEventStageListItem;
    engine::Handle<engine::GameObject> stageListContainer;

    /// The event shown; set by the opener before Init.
    std::shared_ptr<GeneralizedEvents::GeneralizedEventItemInfo> GeneralizedEventItemInfo;

    /// Shows the event's last unlocked chapter. The opener calls it at every opening.
    void Init();
    /// The event's last unlocked chapter, redrawn.
    void UpdateChapterAndRefreshMap();
    /// Redraws when `stageInfo` belongs to the event shown.
    void StageUpdated(const StagePtr& stageInfo);
    /// Redraws everything for the chapter shown; closes the map when the player may not see
    /// the event now.
    void RefreshMapUI();
    void ShowNextChapter();
    void ShowPreviousChapter();
    /// The chapter's hero limits.
    void CreateHeroLimitAlertPanelScript();

    const ChapterPtr& CurrentChapter() const { return currentChapterInfo; }
    const std::vector<engine::Handle<GeneralizedEventStageListItem>>& StageRows() const { return allStages; }

    /// The text border's own picture: its fallback.
    static constexpr const char* kTextBorderSprite = "eventTextBorder";
    /// The generated picture of the chapter: the chapter banner's fallback.
    static std::string ChapterBannerSprite(const GeneralizedEvents::GeneralizedEventItemInfo& event, int chapterIndex);
    /// The progress bar's share for `collected` of `maximum`: 0 to 1, full when nothing can be
    /// collected.
    static float RewardProgress(int collected, int maximum);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetStarRequirement(const GeneralizedEvents::GeneralizedEventChapterInfo& chapter);
    void SetTagRequirement(const GeneralizedEvents::GeneralizedEventChapterInfo& chapter);
    void SetLimitedReward(const GeneralizedEvents::GeneralizedEventChapterInfo& chapter);
    void EmptyStageList();
    void RebuildStageList();
    /// "Should not have come to panel ..." with the status that forbids the map.
    void LogNotShown(GeneralizedEvents::GeneralizedEventStatus status) const;
    /// Destroys the sub-menu; its entry makes a new one at the next tap.
    void CloseMap();

    ChapterPtr currentChapterInfo;
    std::vector<engine::Handle<GeneralizedEventStageListItem>> allStages;
    std::vector<engine::Subscription> subscriptions;
    ScheduledCallback scheduledRedraw;
    // The chapter's pictures named by address.
    DownloadedSprite bannerPicture, textBorderPicture;
};
