#pragma once
// The tower sub-menu: a picture with one DungeonTowerObject per dungeon, the shown dungeon's
// name on a bar in its colour, the countdown to the daily reset, its attempts left, and the
// scrolling ladder of its stages as DungeonListItem rows (the next stage on top). Rows are
// made on demand and reused, never destroyed; a progress event of the shown dungeon rebuilds
// the ladder.
//
// A won battle that opened the next stage of the shown tower, started from the Event tab,
// pops that row in on the return to the menu: once the screen has opened, a space grows above
// the ladder, then the row appears with its unlock flash; no taps are taken meanwhile.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/DungeonStageInfo.h"

namespace engine {
class GameObject;
class LayoutElement;
class RectTransform;
class ScrollRect;
class SpriteRenderer;
}  // namespace engine
class DungeonListItem;
class DungeonTowerObject;
class TimerDisplay;
class ZVText;

class DungeonMenu : public engine::Component {
public:
    static constexpr const char* kRowTemplate = "Prefabs/Events/DungeonListItem";
    static constexpr float FULL_ALPHA = 1, FADED_ALPHA = 0.5f;
    /// The space above the ladder while a new row pops in, grown by 0.1 a frame.
    static constexpr float TARGET_PLACEHOLDER_MIN_HEIGHT = 2.66f;

    // ---- parts (set by the template) ----
    std::vector<engine::Handle<DungeonTowerObject>> dungeonTowerObjects;
    engine::Handle<engine::SpriteRenderer> dividerBackground;
    engine::Handle<ZVText> dungeonName;
    engine::Handle<TimerDisplay> dungeonResetTimer;
    engine::Handle<ZVText> dungeonAttemptsRemainingCountText;
    engine::Handle<engine::SpriteRenderer> dungeonAttemptsRemainingCountIcon;
    engine::Handle<engine::RectTransform> stageListContainer;
    engine::Handle<engine::ScrollRect> stageListsScrollRect;
    engine::Handle<engine::SpriteRenderer> bottomGlow;
    engine::Handle<engine::LayoutElement> animationPlaceholder;

    /// Shows the dungeon; nothing for a blank id, the shown one or a closed one.
    void SetActiveDungeon(const std::string& dungeonId);
    void OpenLeastProgressedDungeon();
    /// Scrolls the ladder to the row showing the stage; false when no row shows it.
    bool TryScrollToStage(const DungeonStageInfo& stage);
    /// Selects the stage's dungeon, scrolls to the stage and opens its team selection (or
    /// its auto-battle panel); false, opening nothing, when no row shows it.
    bool TryOpenStage(const DungeonStageInfo& stage, bool shouldAutobattle);

    const std::string& CurrentDungeonId() const { return currentDungeonId; }
    /// The rows shown, top first.
    std::vector<DungeonListItem*> ShownRows() const;

protected:
    /// After the towers of the template have woken, so that the selection's highlight stands.
    void Start() override;
    void OnDestroy() override;

private:
    void SetUp();
    void SetDungeonListItems(const std::vector<DungeonStageInfo>& stages);
    void ShowAttempts();
    /// Plays the new top row's unlock once the battle has handed back to the menu.
    void AnimateUnlockAfterTheBattle();
    static engine::Routine AnimateDungeonStageUnlock(DungeonMenu* self);
    void EndUnlockAnimation();

    std::vector<engine::Handle<DungeonListItem>> dungeonListItems;
    std::string currentDungeonId;
    engine::Color baseColour = engine::Color::White();
    std::string baseColourName;
    engine::Subscription gameLoaded;
    std::vector<engine::Subscription> subscriptions;
    engine::Subscription unlockStateChange, unlockScreenOpen;  // of the unlock animation
    int screenBlockerId = 0;  // held while it runs

};
