#pragma once
// The row every stage list shares (campaign areas, dungeon towers, event ladders): the stage's
// name, the battle button whose look follows the stage's state (locked, playable, completed),
// the locked overlay and up to four reward tiles.
//
// The owning row hands in the stage's state as tests rather than values, so that the row can
// re-read it whenever it refreshes: after it is set up and after every return from a battle
// to the menus, without the owner telling it.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/CampaignStageInfo.h"
#include "src/model/Item.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class RewardItemScript;
class PulseFadeAdditiveScript;
class ZVText;

/// What a row's owner hands in: the battle button's action, the two state tests (either may
/// be empty) and copies of the rewards (either list may be absent).
struct StageRowRequest {
    std::function<void()> onClick;
    std::function<bool()> isStageCompleted;
    std::function<bool()> isStageUnlocked;
    std::optional<std::vector<Item>> rewards;
    std::optional<std::vector<Item>> farmRewards;
    bool isFindMode = false;
    bool shouldForceLock = false;
};

class BaseStageListItem : public engine::Component {
public:
    static constexpr int MAX_REWARDS_TO_DISPLAY = 4;
    static constexpr engine::Color lightLockedOverlayColour{0.81f, 0.74f, 0.71f, 0.56f};
    static constexpr engine::Color darkLockedOverlayColour{0.19f, 0.13f, 0.11f, 0.75f};
    /// A reward tile's background alpha while the stage is still to win (or locked).
    static constexpr float kUnearnedTileAlpha = 205.0f / 255.0f;
    /// The template of an empty reward slot (the tiles are the reward screens' own).
    static constexpr const char* kEmptyRewardSlotTemplate = "Moulds/StageRewardEmptySlot";
    /// The side of a reward tile on the row, in world units.
    static constexpr float kTileSide = 1.36f, kTileSpacing = 0.06f;

    // ---- parts (set by the template) ----
    engine::Handle<ZVText> stageName;
    engine::Handle<engine::GameObject> currentStageBattleIcon;
    engine::Handle<engine::GameObject> lockedOverlay;
    engine::Handle<engine::SpriteRenderer> lockedOverlaySprite;
    engine::Handle<engine::GameObject> currentLevelBGSprite;
    engine::Handle<engine::SpriteRenderer> currentStageBGSprite;
    engine::Handle<engine::SpriteRenderer> defaultBGSprite;
    engine::Handle<engine::Clickable> battleButton;
    engine::Handle<engine::SpriteRenderer> battleButtonSprite;
    engine::Handle<engine::GameObject> battleButtonContainer;
    engine::Handle<ZVText> battleButtonText;
    engine::Handle<PulseFadeAdditiveScript> pulseFadeAdditiveScript;
    engine::Handle<engine::GameObject> rewardArea;
    engine::Handle<engine::GameObject> rewardOrigin;
    std::string rewardItemTemplate;  ///< the reward tile (RewardItemScript with its background)
    std::string emptyRewardSlotTemplate = kEmptyRewardSlotTemplate;

    /// A campaign row: the stage's name (with the heroic suffix in find mode), the two
    /// backgrounds, then InitStageCommon. A record whose stage does not exist logs
    /// "Stage info is null for {0}" and leaves the row unconfigured.
    void Init(const CampaignStageData& stageData, const StageRowRequest& request);
    /// Every stage row: keeps the request, binds the battle button, follows the returns to
    /// the menus and refreshes.
    void InitStageCommon(const StageRowRequest& request);

    /// Re-reads the state tests and redraws the button, the overlay, the marker and the tiles.
    void Refresh();
    /// Force-locked, or the unlocked test present and false.
    bool IsLocked() const;
    /// The stage-name colour of the UI skin in force.
    static engine::Color GetStageColour();
    void SetLockedStatus(bool isLocked);
    void SetCurrentStageProperties(bool isActive);
    /// The reward tiles made by the last refresh, in order (empty slots not included).
    const std::vector<engine::Handle<RewardItemScript>>& RewardTiles() const { return itemScripts; }
    engine::Clickable* GetBattleButton() const;
    /// Puts a tile or slot at `place` (0 to MAX_REWARDS_TO_DISPLAY - 1) of the reward strip.
    static void PlaceInStrip(engine::GameObject& tile, int place);

    /// Builds the row's shared parts on `row` (a rectangle of `size`): backgrounds, name,
    /// battle button, locked overlay, marker and the reward strip; returns the component.
    static BaseStageListItem* Build(engine::GameObject& row, engine::Vec2 size);

protected:
    void OnDestroy() override;

private:
    bool IsCompleted() const { return request.isStageCompleted && request.isStageCompleted(); }
    void SetUpRewards();
    RewardItemScript* CreateEntry(const Item& item, bool isFirstTimeRewards);
    void ClearRewards();

    StageRowRequest request;
    bool isStage = false;
    std::vector<engine::Handle<RewardItemScript>> itemScripts;
    std::vector<engine::Handle<engine::GameObject>> emptySlots;
    /// Whether the stage was completed and locked when the tiles were made; none when there
    /// are none. The tiles show the request's rewards as those two make them.
    std::optional<std::pair<bool, bool>> tilesMadeFor;
    engine::Subscription buttonClicked;
    engine::Subscription stateChanged;
};

/// Registers the empty slot template of the rows.
void RegisterStageRowTemplates();
