#pragma once
// The tower sub-menu: a picture with one DungeonTowerObject per dungeon, the shown dungeon's
// name on a bar in its colour, the countdown to the daily reset, its attempts left, and the
// scrolling ladder of its stages as DungeonListItem rows (the next stage on top). Rows are
// made on demand and reused, never destroyed; a progress event of the shown dungeon rebuilds
// the ladder.
//
// The row that a won battle opened appears at once on the return to the menu, without the
// unlock flash the campaign's rows play (StageListAnimationScript).

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/features/campaign/DungeonStageInfo.h"

namespace engine {
class GameObject;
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

private:
    void SetUp();
    void SetDungeonListItems(const std::vector<DungeonStageInfo>& stages);
    void ShowAttempts();

    std::vector<engine::Handle<DungeonListItem>> dungeonListItems;
    std::string currentDungeonId;
    engine::Color baseColour = engine::Color::White();
    std::string baseColourName;
    engine::Subscription gameLoaded;
    std::vector<engine::Subscription> subscriptions;
};
