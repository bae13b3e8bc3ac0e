#pragma once
// The reward screen of the whole game: whatever grants items (a battle's end, a purchase, a
// chest, an objective) opens it with the granted list. It reveals the rewards one tap at a
// time: the current item stands big in the centre while small tiles fill a grid, each tap
// plays a coin sound of rising pitch, a badge counts what is left, and after the last tile
// "TAP_TO_CONTINUE" appears; the next tap (or the dark screen) leaves. With player level-up
// rewards the level-up panel follows, then the caller's exit action runs.
//
// A chest in the list is a separator: each run of items between chests is sorted on its own
// (chest-bonus items last, then by kind, then richest or rarest first). A battle asks for the
// opening chest first ("DummyRewardScreenChest"): while a chest stands in the centre, taps are
// ignored for chestDisplayDelayDuration.
//
// Out of battle the panel closes when left and the rewards fly to the top bar, which is first
// rolled back so the icons count the values up again; in a battle (state CoreGame) it stays
// until the battle is torn down and flies nothing: the battle's exit action does that once
// the menu is back.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/features/store/RewardFindPanel.h"
#include "src/model/Item.h"
#include "src/ui/PanelScript.h"
#include "src/ui/RewardPanelRequest.h"

namespace engine {
class Clickable;
class GameObject;
}  // namespace engine
class ChestViewScript;
class NotificationBadgeScript;
class RewardItemScript;
class ZVText;

class MainQuestRewardPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/RewardPanelPrefab";
    static constexpr const char* kDummyChestId = "DummyRewardScreenChest";
    static constexpr const char* REWARD_CHEST_ANIM = "RewardChest_Enter";
    static constexpr const char* CHEST_OPEN_ANIM = "Open";
    static constexpr const char* NORMAL_CHEST = "normalChest";
    static constexpr const char* kTileTemplate = "Moulds/RewardItem";

    // ---- set by the template ----
    engine::Handle<ZVText> tapToContinueText;
    engine::Handle<engine::GameObject> rewardGrid;
    engine::Handle<engine::GameObject> centerRewardItemParentGO;
    engine::Handle<engine::Clickable> continueButton;
    engine::Handle<engine::GameObject> rewardTrail;
    engine::Handle<ZVText> rewardText;
    engine::Handle<ZVText> percentageText;
    engine::Handle<engine::GameObject> chestGO;
    engine::Handle<NotificationBadgeScript> rewardCountNotificationBadgeScript;

    // ---- settings ----
    float timeToWaitBeforeContinue = 0.25f;
    float chestDisplayDelayDuration = 0.3f;
    int maxRewardIncrement = 10;
    float pitchIncrementAmount = 0.075f;

    /// The kinds in the order the grid shows them; kinds not listed come before all of them.
    static const std::vector<ItemType>& RewardOrder();
    /// Sorts each run between chests (see the class note); chests keep their places. Stable.
    static std::vector<Item> SortRewards(const std::vector<Item>& list);

    /// Sets the panel up from the request and shows the first item in the centre.
    void Init(RewardPanelRequest request);
    /// The continue button; `emulatedClick` for a press made by the chest's opening.
    void ContinueButtonClickedHandler(bool emulatedClick);
    void BigCloseButtonHandler() override;

    // ---- read by tests and the developer options ----
    const std::vector<Item>& AllItems() const { return allItems; }
    const std::vector<engine::Handle<RewardItemScript>>& AllRewardEntries() const { return allRewardEntries; }
    RewardItemScript* CenterRewardItem() const { return centerRewardItem.Get(); }
    int CurrentRewardIncrement() const { return currentRewardIncrement; }
    bool AllRevealed() const { return timeDoneRewards > 0; }
    /// The pitch of the coin sound of the last press (1 before any).
    float LastCoinPitch() const { return lastCoinPitch; }
    /// The chest standing in the centre now; null while none does.
    ChestViewScript* CurrentChest() const { return chestView.Get(); }
    /// The chests that have opened on this screen, each counted at its first opening.
    int ChestOpenings() const { return chestOpenings; }

protected:
    void OnDestroy() override;

private:
    /// The item an open reward finder seeks gets its find count and moves to the second place.
    void MarkFindItem(const RewardFindPanel::Target& sought);
    void InitAfterAnimation();
    void DelayedChestRewardLogic(ItemType type);
    void DisplayItemElement(const Item& item);
    void DisplayRewardElement(RewardItemScript& tile);
    /// The chest of a chest item in the centre, replacing the one before with its listeners.
    void ShowChest(const Item& item);
    /// The chest's first opening acts as a press; later openings change nothing.
    void OnChestOpenHandler();
    static engine::Routine ChestEnterDelay(MainQuestRewardPanelScript* panel);
    /// Whether the count of rewards left shows: `overrideChest` shows it before the chest opened.
    struct RewardCountShow {
        bool shouldShow = false;
        bool overrideChest = false;
    };
    void ToggleRewardCount(RewardCountShow show);
    void ExitCheck();
    void ExitPanel();
    void OpenLevelUpPanel();
    void StartTapToContinue();
    static engine::Routine ChestDelay(MainQuestRewardPanelScript* panel);
    static engine::Routine TapToContinueDelay(MainQuestRewardPanelScript* panel);
    static engine::Routine TrailTo(MainQuestRewardPanelScript* panel, engine::Handle<RewardItemScript> tile);
    RewardItemScript* MakeTile(engine::GameObject& parent);

    std::vector<Item> allItems;
    std::vector<engine::Handle<RewardItemScript>> allRewardEntries;
    std::vector<Item> playerLevelUpRewards;
    engine::Handle<RewardItemScript> centerRewardItem;
    std::function<void()> exitToMenuButtonDelegate;
    engine::Dictionary extraParams;
    size_t itemListProcessIndex = 0;
    size_t rewardListProcessIndex = 0;
    int currentRewardIncrement = 0;
    bool continueButtonClickable = true;
    bool chestInitiallyOpened = false;
    bool shouldFlyItems = true;
    bool exited = false;
    double timeDoneRewards = 0;
    float lastCoinPitch = 1;
    std::function<void()> DoneRewardDisplay;
    engine::RoutineHandle tapToContinueRoutine;
    engine::Subscription continueClick;
    engine::Handle<ChestViewScript> chestView;
    std::vector<engine::Subscription> chestEvents_;
    int chestOpenings = 0;
};
