#pragma once
// One stage of a timed event as a row: the stage's name, its icon or, when the stage gives a
// limited reward, what is still to be had of it, the stars of a regular stage, a row of reward
// slots and the common battle button and lock (BaseStageListItem). The event map makes one per
// unlocked stage of the chapter it shows; the reward finder makes them in find mode, where a
// stage of an event the player cannot play yet shows locked.
//
// The row redraws itself when its stage's limited reward is counted and when its stage is won.
// The slots are filled in order: the first-clear rewards while the stage is still to win, then
// the limited reward while some is left, then the farm rewards; the rest stay empty.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace GeneralizedEvents {
class GeneralizedEventStageInfo;
}  // namespace GeneralizedEvents
class BaseStageListItem;
class Item;
class LimitedRewardDisplay;
class RewardItemScript;
enum class RewardLocation : int;  // RewardItemBackgroundScript.h
class StageIcon;
class ZVText;

class GeneralizedEventStageListItem : public engine::Component {
public:
    using StagePtr = std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo>;
    static constexpr const char* kTemplate = "Moulds/GeneralizedEventStageListItem";
    /// The name of the row's battle button.
    static constexpr const char* kBattleButtonName = "EventBattleButton";

    // ---- parts (set by the template) ----
    engine::Handle<ZVText> stageNumberText;
    engine::Handle<BaseStageListItem> baseStageListItem;
    /// The reward slots in order; their number is the template's.
    std::vector<engine::Handle<RewardItemScript>> backgroundRewardItemList;
    /// One per slot, shown where the slot is empty.
    std::vector<engine::Handle<engine::GameObject>> spacerGoList;
    engine::Handle<StageIcon> stageIcon;
    engine::Handle<engine::GameObject> starsContainer;
    std::vector<engine::Handle<engine::GameObject>> starHighlights;
    engine::Handle<LimitedRewardDisplay> limitedRewardDisplay;

    /// Sets the row up for `stageInfo`; in find mode the row is locked while the player cannot
    /// play the stage's event. A null stage leaves the row empty (logged).
    void Init(StagePtr stageInfo, bool isFindMode);
    /// Redraws the icon or the limited reward, the stars and the reward slots.
    void Refresh();
    void SetStars();
    /// Slot `index` shows `item` (its spacer when null) with the background of its kind.
    void SetReward(int index, RewardLocation kind, const Item* item);
    /// Refreshes when the update concerns this row's stage.
    void LimitedRewardUpdatedHandler(const StagePtr& stageInfo);

    const StagePtr& StageInfo() const { return generalizedEventStageInfo; }

    /// Registers the row's template.
    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    StagePtr generalizedEventStageInfo;
    std::vector<engine::Subscription> modelSubscriptions;
};
