#pragma once
// The targeting overlay of manual skill targeting. When a hero's active skill needs the
// player to choose its targets, the board darkens, every valid target gets a pulsing target
// box, and the player drags the cell selector over the board (or the hero row) and lets go
// over a box to choose it; once enough are chosen the skill's callback receives them.
//
// Skills open the overlay through three entry points (a number of targets out of a pool, all
// enemies at once, all heroes at once), close it by starting (OnActiveSkillUsed) or by being
// cancelled (OnActiveSkillCancelled); launching the balls closes it too. While a finger
// drags, the view moves the selector, asks the skill whether the pointed target is valid and
// previews what it would hit.
//
// A component singleton for the run; at every battle start it builds the battle's boxes
// under the battle's root (one per cell, one per hero slot, one for the whole board and one
// for the whole team), which go with that battle. Chosen targets are held by handle, so a
// target that dies while the player chooses simply drops out.
//
// Implementation: TargetingView.cpp (building, entry points, closing), TargetingViewTouches.cpp
// (the drag and the preview).

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/presentation/CellSelectorProperties.h"
#include "src/battle/presentation/TargetHandle.h"
#include "src/battle/presentation/TargetingListItems.h"
#include "engine/scene/Component.h"
#include "src/foundation/TouchController.h"

class ActiveSkill;
class BattleMachinery;
class CellSelector;
class CoreGameController;
class HeroScript;

/// How an opened target box shows: its mask, its pulse and its button.
struct TargetBoxLook {
    bool enableMask = true;
    bool enableVisuals = true;
    bool enableButton = true;
};

class TargetingView : public engine::Component {
public:
    using TargetList = std::vector<ITarget*>;
    /// Receives the chosen targets; the list is valid for the call.
    using TargetsSelected = std::function<void(const TargetList&)>;
    using IsValidFunction = BoardTargetingListItem::IsValidFunction;

    static constexpr const char* BoardItemTemplatePath = "Prefabs/CoreGame/Targeting/BoardTargetingListItem";
    static constexpr const char* HeroItemTemplatePath = "Prefabs/CoreGame/Targeting/HeroTargetingListItem";
    /// Drag distance in world units after which the selector's locator extends.
    static constexpr float EXTEND_THRESHOLD = 0.1f;
    /// A hero box, and the height of the whole team's box.
    static constexpr float HeroBoxWidth = 1.4f, HeroBoxHeight = 2.2f;

    // ---- entry points of the skills ----
    /// The player chooses `numTargetsToSelect` targets out of `availablePool` (or all of a
    /// smaller pool); `isValidFunction` (may be empty) is asked before a board box accepts a
    /// tap; `highlightedTargets` (may be null) show but cannot be tapped; unless
    /// `overrideImmune`, "ImmuneAll" and "Untargetable" targets are left out. Board choices
    /// hand over cells, also for enemies.
    void GetManuallySelectedTarget(TargetsSelected onTargetsSelected, const TargetList& availablePool,
                                   IsValidFunction isValidFunction, int numTargetsToSelect,
                                   const TargetList* highlightedTargets, bool overrideImmune);
    /// One tap on any box confirms the whole pool.
    void TargetAllEnemies(TargetsSelected onTargetsSelected, const TargetList& availablePool);
    /// One tap on a hero box or the team's box confirms the whole pool.
    void TargetAllHeroes(TargetsSelected onTargetsSelected, const TargetList& availablePool);
    /// Closes the overlay without a result (a cancel, the launch of the balls).
    void DisableTargetingView();
    /// Closes the box of one cell, or of every cell of the enemy standing there.
    void DisableBoardTargeting(BoardPosition position);
    /// Toggles the box at `position` as if tapped (another cell of a large enemy).
    void SelectTargetBoxesForLargerEnemies(BoardPosition position);
    void EnableTargetBoxAndPulsateOverlayAtPosition(BoardPosition position, BoardTargetingListItem::Callback onSelected,
                                                    BoardTargetingListItem::Callback onCancelled);
    void EnableAllTargetListItems(HeroTargetingListItem::Callback onSelected,
                                  HeroTargetingListItem::Callback onCancelled, TargetBoxLook look);

    // ---- read-only state ----
    const std::unordered_map<BoardPosition, engine::Handle<BoardTargetingListItem>>& AllBoardTargetPositions() const {
        return allBoardTargetPositions_;
    }
    bool IsAllTargeting() const { return isAllTargeting_; }
    bool IsAllHeroTargeting() const { return isAllHeroTargeting_; }
    /// The hero boxes, by slot.
    const std::vector<engine::Handle<HeroTargetingListItem>>& AllHeroTargets() const { return allHeroTargets_; }
    BoardTargetingListItem* FullBoardTargetingItem() const { return fullBoardTargetingItem_.Get(); }
    HeroTargetingListItem* AllHeroTargetingItem() const { return allHeroTargetingItem_.Get(); }
    /// The skill being targeted, or null.
    ActiveSkill* CurrentSkill() const { return currentSkill_.Get(); }

protected:
    void Awake() override;

private:
    CoreGameController* Battle() const;
    /// The controller's machinery, which the view belongs to; null before the game's load.
    const BattleMachinery* Parts() const;
    CellSelector* Selector() const;
    // building (TargetingView.cpp)
    void GameLoadedHandler();
    void NewGameHandler();
    void BuildBoardItems(engine::Transform& targetingBoard);
    void BuildHeroItems();
    void UpdateAllHeroTargets();
    void TargetingStartedHandler(ActiveSkill* skill);
    void TargetingEndedHandler();
    void GameEndInitiatedHandler();

    // opening and closing (TargetingView.cpp)
    void EnableStartTargetingView();
    void EnableTargetListItem(BoardPosition position, BoardTargetingListItem::Callback onSelected,
                              BoardTargetingListItem::Callback onCancelled, int width, int height, TargetBoxLook look,
                              IsValidFunction isValidFunction);
    void EnableTargetListItem(HeroScript* hero, HeroTargetingListItem::Callback onSelected,
                              HeroTargetingListItem::Callback onCancelled, TargetBoxLook look = {});
    /// Opens the boxes of one pool target; false for a kind the overlay does not target.
    bool OpenPoolTarget(ITarget* target, const BoardTargetingListItem::Callback& onSelected,
                        const BoardTargetingListItem::Callback& onCancelled, const HeroTargetingListItem::Callback& onHero,
                        const HeroTargetingListItem::Callback& onHeroCancelled, const IsValidFunction& isValid,
                        bool cellButton);
    void DisableTargetsForAvailablePool(const std::vector<TargetHandle>& pool);
    HeroTargetingListItem* HeroItemOf(const HeroScript* hero) const;
    static void OpenHeroItem(HeroTargetingListItem& item, const HeroTargetingListItem::Callback& onSelected,
                             const HeroTargetingListItem::Callback& onCancelled, TargetBoxLook look);
    BoardTargetingListItem* BoardItemAt(BoardPosition position) const;
    void HideWholeBoxes();

    // the drag and the preview (TargetingViewTouches.cpp)
    void TouchHandler(TouchType touchType, engine::Vec2 position);
    void MoveOverHeroes(ActiveSkill& skill, engine::Vec2 position);
    void MoveOverBoard(ActiveSkill& skill, engine::Vec2 position);
    void CheckTargetsAndUpdateGizmos(ITarget* closest, TargetHandle& current, bool& isFromOffArea, bool isValid,
                                     const CellSelectorProperties& properties);
    /// The finger left the area: no preview, the selector hidden and parked off screen.
    void PutSelectorAway();
    void SetCellSelectorActiveState(bool active);
    void ResetTargetingGizmo();

    std::unordered_map<BoardPosition, engine::Handle<BoardTargetingListItem>> allBoardTargetPositions_;
    std::vector<engine::Handle<HeroTargetingListItem>> allHeroTargets_;
    engine::Handle<BoardTargetingListItem> fullBoardTargetingItem_;
    engine::Handle<HeroTargetingListItem> allHeroTargetingItem_;
    engine::Handle<engine::GameObject> targetingBoard_;
    /// The battle controller the view follows, taken at the game's load.
    engine::Handle<engine::Component> battle_;
    engine::Handle<ActiveSkill> currentSkill_;
    bool isAllTargeting_ = false;
    bool isAllHeroTargeting_ = false;

    // the drag
    bool selectorExtended_ = false;
    TargetHandle currentTargetCell_, currentTargetHero_;
    bool isFromOffBoard_ = true;
    bool isFromOffHero_ = true;
    engine::Vec2 inputStartPos_{};
    bool selectorAtHomePos_ = false;

    engine::Subscription gameLoadedSubscription_;
    engine::Subscription newGameSubscription_;
    std::vector<engine::Subscription> battleSubscriptions_;
    engine::Subscription touchSubscription_;
};
