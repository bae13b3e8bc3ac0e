#pragma once
// The player's view of the objectives: the objectives panel with its daily, progression and
// trait tabs, the row that shows one objective (ObjectiveDisplay) and the main menu's
// objectives button with its badge and the day's quest-point bar.
//
// In the panel only claimable objectives show a button ("COLLECT"); incomplete ones show their
// bar and "a of b", claimed daily ones a check mark, last. Claimed progression and trait
// objectives are not listed. The panel sorts and redraws at every change of the model.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class RectTransform;
class ScrollRect;
class SpriteRenderer;
}  // namespace engine
class NotificationBadgeScript;
class RewardItemScript;
class TabNavigator;
class TimerDisplay;
class ZVText;

namespace Objectives {

class ObjectiveData;
class ObjectiveModel;

class ObjectiveDisplay : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/ObjectiveDisplay";
    static constexpr engine::Color fadedWhite{1, 1, 1, 102 / 255.0f};
    static constexpr engine::Color collectedBarColor{151 / 255.0f, 137 / 255.0f, 126 / 255.0f, 1};
    static constexpr engine::Color collectedOutlineColor{128 / 255.0f, 109 / 255.0f, 97 / 255.0f, 1};
    static constexpr engine::Color collectedTextColor{244 / 255.0f, 235 / 255.0f, 221 / 255.0f, 1};
    static constexpr engine::Color collectedDescColor{147 / 255.0f, 114 / 255.0f, 95 / 255.0f, 1};
    static constexpr engine::Color uncollectedDescColor{92 / 255.0f, 47 / 255.0f, 19 / 255.0f, 1};

    // ---- set by the template ----
    engine::Handle<engine::GameObject> checkmarkSprite;
    engine::Handle<engine::SpriteRenderer> objectiveShardIcon;
    engine::Handle<engine::SpriteRenderer> objectiveIcon;
    engine::Handle<engine::Clickable> objectiveButton;
    engine::Handle<ZVText> objectiveDescriptionText, objectiveDescriptionTextTop, objectiveDescriptionTextBottom;
    engine::Handle<engine::SpriteRenderer> paperBG;
    std::vector<engine::Handle<RewardItemScript>> itemScripts;
    engine::Handle<engine::GameObject> descriptionContainer, multiDescriptionContainer;
    engine::Handle<engine::SpriteRenderer> activeProgressBar, progressBarOutline;
    engine::Handle<ZVText> progressBarText;
    engine::Handle<engine::GameObject> collectButtonContainer;
    engine::Handle<engine::SpriteRenderer> collectButtonSprite;
    engine::Handle<engine::Clickable> collectButton;
    engine::Handle<ZVText> collectButtonText;
    engine::Handle<NotificationBadgeScript> notificationBadgeScript;
    engine::Color uncollectedBarColor{0.98f, 0.66f, 0.16f, 1};

    /// Whether the Go action navigated.
    engine::Event<bool> OnGo;

    /// Shows `objective` (the row keeps its id; the model owns it); a row whose text cannot be
    /// built hides. `alwaysShowButton` shows the Go button of an objective that cannot be
    /// claimed yet, when its Go leads somewhere.
    void Display(const ObjectiveData& objective, bool alwaysShowButton);
    void ClearObjectiveData() { objectiveId.clear(); }
    bool IsSetUp() const { return !objectiveId.empty(); }
    const std::string& ShownObjectiveId() const { return objectiveId; }

protected:
    void Awake() override;

private:
    void CollectButtonHandler();
    void IconButtonHandler();
    void SetIcon(const ObjectiveData& objective);
    ObjectiveData* Shown() const;

    std::string objectiveId;
    std::vector<engine::Subscription> subscriptions;
};

class ObjectivesPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/ObjectivesPanel";
    static constexpr int DAILY_TAB = 0, PROGRESSION_TAB = 1, TRAITS_TAB = 2;
    static inline const std::array<std::string, 3> tabMapping = {"daily_objectives", "progression_objectives",
                                                                 "trait_objectives"};
    static constexpr engine::Color activeTabTextColour{0.37f, 0.2f, 0.12f, 1};
    static constexpr engine::Color inactiveTabTextColour{0.76f, 0.65f, 0.59f, 1};

    // ---- set by the template ----
    engine::Handle<engine::GameObject> timerContainer;
    engine::Handle<TimerDisplay> timerDisplay;
    engine::Handle<ObjectiveDisplay> dailyRewardsObjectiveDisplay;
    engine::Handle<TabNavigator> tabNavigator;
    engine::Handle<engine::GameObject> noProgressionObjectivesGo, noTraitObjectivesGo;
    engine::Handle<ZVText> noActivitiesObjectivesText, noTraitObjectivesText;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> scrollContent;

    /// Fills the panel; EventPanels::CreateObjectivePanel calls it.
    void Init();
    /// A Go action that navigated closes the panel.
    void HandleGoButtonLogic(bool wasHandled);
    /// The rows made so far, in list order.
    const std::vector<engine::Handle<ObjectiveDisplay>>& Rows() const { return objectiveDisplayItemList; }

protected:
    void Awake() override;

private:
    void SortObjectives();
    int OpeningTab() const;
    void SetTabBadges();
    void OnTabSwitch();
    void SetTimerArea();
    void DisplayRows();

    ObjectiveModel* model = nullptr;
    std::string dailyRewardsObjectiveId;
    std::vector<engine::Handle<ObjectiveDisplay>> objectiveDisplayItemList;
    std::map<std::string, std::vector<std::string>> claimableObjectives, claimedObjectives, incompleteObjectives;
};

/// The main menu's objectives button: its badge counts the claimable objectives, its bar the
/// day's quest points.
class ObjectivesButton : public engine::Component {
public:
    static constexpr const char* bgObjectiveOrange = "bgObjectiveOrange";
    static constexpr const char* bgObjectiveGrey = "bgObjectiveGrey";
    static constexpr engine::Color yellowBarFill{1, 223 / 255.0f, 3 / 255.0f, 1};

    engine::Handle<engine::Clickable> objectiveButton;
    engine::Handle<NotificationBadgeScript> notificationBadgeScript;
    engine::Handle<ZVText> dailyObjectiveProgressText, questsText;
    engine::Handle<engine::SpriteRenderer> background;
    engine::Handle<engine::GameObject> dailyProgressBarGO;
    engine::Handle<engine::SpriteRenderer> dailyProgressBarFill;

    /// The button on a menu page of `size`, beside the world map.
    static ObjectivesButton* Build(engine::GameObject& page, engine::Vec2 size);
    void Init();
    void UpdateButton();
    int notificationCount() const;

protected:
    void Awake() override;

private:
    void SetDailyBar();
    engine::Subscription clicked, changed, gameLoaded, unlocked;
};

/// Registers the panel's, the row's templates.
void RegisterObjectiveTemplates();

}  // namespace Objectives
