/*
 * Lets the player choose a skill's targets by tapping boxes laid over the board and the hero
 * slots. Once the game has loaded the view takes its controller, and each new battle rebuilds the
 * boxes and the event subscriptions. An entry point then opens the boxes that match a pool and
 * gives them callbacks that share one Choice; a confirming tap closes the boxes first and then
 * hands the targets that still exist to the receiver. Targets are held as handles throughout,
 * since they can disappear while the player is deciding.
 */
#include "src/battle/presentation/TargetingView.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/resources/Templates.h"
#include "src/app/GameController.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/presentation/CellSelector.h"
#include "src/battle/presentation/CoreTouchManager.h"
#include "src/battle/presentation/GizmoGridScript.h"
#include "src/battle/presentation/TargetingCalls.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

namespace {

/// One opened choice: who receives it, the pool it was opened for and what is chosen so far.
struct Choice {
    TargetingView::TargetsSelected onTargetsSelected;
    // What was offered. Targets that disappear later stay in the list as empty handles, so its
    // size does not shrink during a choice.
    std::vector<TargetHandle> pool;
    std::vector<TargetHandle> chosen;
    // Stays 0 for a whole-pool choice, whose callbacks confirm without asking Complete.
    size_t numTargetsToSelect = 0;

    // The second test ends a choice whose pool is smaller than the number asked for: with 3 wanted
    // and 2 offered, the second tap completes it.
    bool Complete() const { return chosen.size() == numTargetsToSelect || chosen.size() == pool.size(); }
};

/// A choice of the whole pool at once: one tap confirms it.
std::shared_ptr<Choice> WholePoolChoice(TargetingView::TargetsSelected onTargetsSelected,
                                        const TargetingView::TargetList& pool) {
    auto choice = std::make_shared<Choice>();
    choice->onTargetsSelected = std::move(onTargetsSelected);
    choice->pool = TargetHandle::Of(pool);
    choice->chosen = choice->pool;
    return choice;
}

// A tap on the board is recorded as the cell at that position, even when the pool held the enemy
// standing there. Without a board the result is null.
ITarget* CellAt(const StageScript* board, BoardPosition position) {
    return board ? board->GetCell(position) : nullptr;
}

// Either tag alone is enough to keep a target out of a manual choice, unless the caller overrides
// immunity.
bool IsImmune(ITarget& target) {
    const ITarget::TagSet& tags = target.Tags();
    return tags.count("ImmuneAll") > 0 || tags.count("Untargetable") > 0;
}

void LogBadPosition(BoardPosition position) {
    ZVDebug::LogError("Error in board Position: column: " + std::to_string(position.Column()) +
                      " row: " + std::to_string(position.Row()));
}

void Remove(std::vector<TargetHandle>& list, const ITarget* target) {
    // The comparison uses the handle's live target, so an entry whose object is gone no longer
    // matches the target it was made for. Only the first match is erased, and a target that is not
    // in the list changes nothing.
    auto found = std::find(list.begin(), list.end(), target);
    if (found != list.end()) list.erase(found);
}

}  // namespace

// ---- creation and the battle's boxes ----------------------------------------------------------

void TargetingView::Awake() {
    GameController* spine = GameController::instance();
    if (spine) gameLoadedSubscription_ = spine->GameLoadedDelegate.Subscribe([this] { GameLoadedHandler(); });
    // If the game had finished loading before this view awoke, the event above has already fired,
    // so its handler is run directly.
    if (GameController::isGameLoaded()) GameLoadedHandler();
}

void TargetingView::GameLoadedHandler() {
    // A run-long part of the controller's machinery: it takes the controller once, here, from
    // the link the controller put on the object they share.
    CoreGameController* controller = BattleLink::Of(*this);
    battle_ = engine::Handle<engine::Component>(controller);
    if (controller) newGameSubscription_ = controller->Events().OnNewGame.Subscribe([this] { NewGameHandler(); });
}

CoreGameController* TargetingView::Battle() const {
    // The cast is sound because GameLoadedHandler is where battle_ is filled, from a
    // CoreGameController pointer. An empty handle gives null.
    return static_cast<CoreGameController*>(battle_.Get());
}

// Null while there is no controller. The targetingcalls functions accept that null, so their
// callers pass the result on unchecked.
const BattleMachinery* TargetingView::Parts() const {
    const CoreGameController* controller = Battle();
    return controller ? &controller->Machinery() : nullptr;
}

CellSelector* TargetingView::Selector() const { return Parts() ? Parts()->Cells() : nullptr; }

void TargetingView::NewGameHandler() {
    CoreGameController* controller = Battle();
    StageScript* board = StageScript::Of(Battle());
    // The builders below use the controller, its CoreGameGO and the board without checking them
    // again, so all three must exist before going on.
    if (!controller || !controller->State().CoreGameGO || !board) return;
    // Drops the previous battle's subscriptions before new ones are added; otherwise each event
    // would reach its handler once per battle played.
    battleSubscriptions_.clear();
    touchSubscription_.Reset();
    battleSubscriptions_.push_back(controller->Events().OnTargetingStarted.Subscribe(
        [this](HeroScript*, ActiveSkill* skill) { TargetingStartedHandler(skill); }));
    // A skill that was used and one that was cancelled end targeting in the same way.
    for (auto* event : {&controller->Events().OnActiveSkillUsed, &controller->Events().OnActiveSkillCancelled})
        battleSubscriptions_.push_back(event->Subscribe([this](HeroScript*, ActiveSkill*) { TargetingEndedHandler(); }));
    battleSubscriptions_.push_back(controller->Events().OnGameEndInitiated.Subscribe([this] { GameEndInitiatedHandler(); }));
    // Heroes may have died or changed column during the turn, so the slots are bound afresh when
    // it ends.
    battleSubscriptions_.push_back(controller->Events().OnTurnEndPlayer.Subscribe([this] { UpdateAllHeroTargets(); }));

    // BuildBoardItems skips positions already in this map, so an entry left from the last battle
    // would keep its cell from getting a new box.
    allBoardTargetPositions_.clear();
    allHeroTargets_.clear();
    engine::GameObject* targetingBoard =
        engine::GameObject::Create("TargetingBoard", &controller->State().CoreGameGO->transform());
    // With the parent on cell (0, 0), a box's local position is simply its column and row: column
    // 2, row 3 sits at (2, 3, 0).
    if (const StageCell* origin = board->GetCell(0, 0)) targetingBoard->transform().SetPosition(origin->transform().Position());
    // Must be set before BuildHeroItems, which puts the team's box under it.
    targetingBoard_ = targetingBoard;
    BuildBoardItems(targetingBoard->transform());
    BuildHeroItems();
    UpdateAllHeroTargets();
    // Launching the balls closes whatever is still open, and the receiver of an unfinished choice
    // is not called.
    battleSubscriptions_.push_back(controller->Events().OnBallsLaunched.Subscribe([this](engine::Vec2) { DisableTargetingView(); }));
}

void TargetingView::BuildBoardItems(engine::Transform& targetingBoard) {
    // Used without a null check: NewGameHandler returns early when there is no board.
    const StageScript* board = StageScript::Of(Battle());
    // The hero template is tested here too, although BuildHeroItems is what uses it, so that one
    // error covers both.
    if (!engine::Templates::Contains(BoardItemTemplatePath) || !engine::Templates::Contains(HeroItemTemplatePath)) {
        ZVDebug::LogError("[TargetingView] Missing the target box templates: no manual targeting in this battle");
        return;
    }
    for (int row = 0; row < board->Rows; ++row)
        for (int column = 0; column < board->Columns; ++column) {
            const BoardPosition position(board, column, row);
            if (allBoardTargetPositions_.count(position)) continue;
            engine::GameObject* object = engine::Templates::Instantiate(BoardItemTemplatePath, &targetingBoard);
            auto* item = object ? object->GetComponent<BoardTargetingListItem>() : nullptr;
            if (!item) continue;
            object->SetName("BoardTargetingListItem: (" + std::to_string(column) + "," + std::to_string(row) + ")");
            item->Init(position);
            object->transform().SetLocalPosition({float(column), float(row), 0});
            allBoardTargetPositions_[position] = item;
        }

    // One more box covers the whole stage for TargetAllEnemies. It has no cell of its own and is
    // kept out of the position map, so BoardItemAt cannot return it; it stays inactive until
    // needed.
    const engine::Rect bounds = Battle() ? Battle()->State().CurrentStageBounds : engine::Rect{};
    const engine::Vec2 centre = bounds.Center();
    if (engine::GameObject* object = engine::Templates::Instantiate(BoardItemTemplatePath, &targetingBoard)) {
        auto* whole = object->GetComponent<BoardTargetingListItem>();
        whole->Init(BoardPosition());
        object->transform().SetPosition({centre, whole->GetTargetBoxPosition().z});
        // The box grows up and to the right from its corner, so the corner goes half the stage's
        // size left of and below the centre. A stage 7 wide and 9 high centred on (0, 0) puts it
        // at (-3.5, -4.5).
        whole->SetTargetBoxPosition({centre.x - bounds.width / 2, centre.y - bounds.height / 2, 0});
        object->SetActive(false);
        fullBoardTargetingItem_ = whole;
    }
}

void TargetingView::BuildHeroItems() {
    CoreGameController* controller = Battle();
    const StageScript* board = StageScript::Of(Battle());
    if (engine::GameObject* object = engine::Templates::Instantiate(HeroItemTemplatePath, &targetingBoard_->transform())) {
        auto* team = object->GetComponent<HeroTargetingListItem>();
        team->Init(nullptr, 0);
        // Integer division picks the middle slot: index 2 of 5. An even count takes the upper of
        // the two middle ones, index 2 of 4.
        if (const engine::Transform* middle = board->GetHeroSlotTransform(board->HeroPositionsCount() / 2)) {
            const engine::Vec3 slot = middle->Position();
            object->transform().SetPosition({slot.x, slot.y, team->GetTargetBoxPosition().z});
        }
        team->SetTargetBoxPosition({0, team->GetTargetBoxPosition().y, 0});
        object->SetActive(false);
        allHeroTargetingItem_ = team;
    }
    const std::vector<HeroScript*> slots = controller->AllHeroesPositions();
    for (size_t i = 0; i < slots.size(); ++i) {
        const engine::Transform* slot = board->GetHeroSlotTransform(int(i));
        if (!slot) continue;
        engine::GameObject* object =
            engine::Templates::Instantiate(HeroItemTemplatePath, &controller->State().CoreGameGO->transform());
        auto* item = object ? object->GetComponent<HeroTargetingListItem>() : nullptr;
        if (!item) continue;
        object->transform().SetPosition(slot->Position());
        item->Init(slots[i], int(i));
        // The index in this list stands for the slot: UpdateAllHeroTargets uses a hero's
        // HeroColumn to find the box, so the order must follow the slots.
        if (i < allHeroTargets_.size())
            allHeroTargets_[i] = item;
        else
            allHeroTargets_.emplace_back(item);
    }
}

void TargetingView::UpdateAllHeroTargets() {
    // All slots are unbound first, so that a hero who died or moved away does not stay attached to
    // the old box.
    for (const auto& item : allHeroTargets_)
        if (item) item->ResetScript();
    const CoreGameController* controller = Battle();
    if (!controller) return;
    const std::vector<HeroScript*> living = controller->AllLivingHeroes();
    // Stopping here leaves every slot unbound, since the reset above has already run.
    if (allHeroTargets_.size() < living.size()) {
        ZVDebug::LogError(ZVTool::Format("Not enough allHeroTargets created, have: {0}, need: {1}",
                                         int(allHeroTargets_.size()), int(living.size())));
        return;
    }
    // A hero whose column is negative or past the end of the list gets no box, and HeroItemOf then
    // finds none for that hero.
    for (HeroScript* hero : living)
        if (hero->HeroColumn >= 0 && size_t(hero->HeroColumn) < allHeroTargets_.size())
            if (HeroTargetingListItem* item = allHeroTargets_[size_t(hero->HeroColumn)].Get())
                item->UpdateScript(hero, hero->HeroColumn);
}

// ---- targeting starts and ends ----------------------------------------------------------------

void TargetingView::TargetingStartedHandler(ActiveSkill* skill) {
    currentSkill_ = skill;
    // Touches are followed only from here until the skill is used or cancelled, or the battle
    // ends. The handler needs just the touch's type and position, so the other arguments are
    // dropped.
    if (CoreTouchManager* touches = Parts() ? Parts()->Touches() : nullptr)
        touchSubscription_ = touches->CoreTouchEvent.Subscribe(
            [this](int, TouchType type, engine::Vec2 position, engine::Transform*, engine::Transform*,
                   engine::Transform*) { TouchHandler(type, position); });
}

void TargetingView::TargetingEndedHandler() {
    touchSubscription_.Reset();
    ResetTargetingGizmo();
}

void TargetingView::GameEndInitiatedHandler() {
    // This ends the handler's own subscription as well. The one to OnNewGame is held separately
    // and survives, so the next battle can set the view up again.
    battleSubscriptions_.clear();
    touchSubscription_.Reset();
    ResetTargetingGizmo();
}

// ---- the entry points -------------------------------------------------------------------------

void TargetingView::GetManuallySelectedTarget(TargetsSelected onTargetsSelected, const TargetList& availablePool,
                                              IsValidFunction isValidFunction, int numTargetsToSelect,
                                              const TargetList* highlightedTargets, bool overrideImmune) {
    isAllTargeting_ = false;
    isAllHeroTargeting_ = false;
    // Shared because the callbacks below are copied into every box that opens, and a tap on one
    // box must be seen by all the others.
    auto choice = std::make_shared<Choice>();
    choice->onTargetsSelected = std::move(onTargetsSelected);
    // The clamp comes before the cast, which would turn -1 into a huge unsigned number.
    choice->numTargetsToSelect = size_t(std::max(numTargetsToSelect, 0));
    // Filtering happens before the choice starts, so Complete counts only what can be tapped. With
    // 3 wanted from 4 targets, 2 of them immune, the choice is done after 2 taps.
    for (ITarget* target : availablePool)
        if (target && (overrideImmune || !IsImmune(*target))) choice->pool.emplace_back(target);
    EnableStartTargetingView();

    // Runs after each choosing tap and does nothing until the choice is complete. A board tap
    // passes true to turn the info panels back on; a hero tap passes false and leaves them as they
    // are.
    auto finish = [this, choice](bool allowInfoPanel) {
        if (!choice->Complete()) return;
        // Closing comes before the receiver is called. The other way round, a receiver that opened
        // a further choice at once would have its boxes closed again here.
        DisableTargetsForAvailablePool(choice->pool);
        if (allowInfoPanel) targetingcalls::EnableInfoPanelController(Parts());
        // Targets that have gone since they were tapped are left out, so the receiver can get
        // fewer than it asked for, or an empty list.
        if (choice->onTargetsSelected) choice->onTargetsSelected(TargetHandle::Live(choice->chosen));
    };
    auto onBoard = [view = engine::Handle<TargetingView>(this), choice, finish](BoardPosition position, bool add) {
        targetingcalls::PlayTapSound();
        // When add is false the tap still sounds and still checks for completion, but records
        // nothing.
        if (add) choice->chosen.emplace_back(CellAt(view ? StageScript::Of(view->Battle()) : nullptr, position));
        finish(true);
    };
    // Unchoosing takes the cell back out and does not call finish, so it cannot complete a choice.
    auto onBoardCancelled = [view = engine::Handle<TargetingView>(this), choice](BoardPosition position, bool remove) {
        if (remove) Remove(choice->chosen, CellAt(view ? StageScript::Of(view->Battle()) : nullptr, position));
    };
    auto onHero = [choice, finish](HeroScript* hero) {
        targetingcalls::PlayTapSound();
        choice->chosen.emplace_back(hero);
        finish(false);
    };
    auto onHeroCancelled = [choice](HeroScript* hero) {
        targetingcalls::PlayTapSound();
        Remove(choice->chosen, hero);
    };
    for (ITarget* target : TargetHandle::Live(choice->pool))
        if (!OpenPoolTarget(target, onBoard, onBoardCancelled, onHero, onHeroCancelled, isValidFunction, true))
            ZVDebug::LogError("This type of targetting has not been implemented yet");
    // These boxes open after the pool's. A cell that is in both lists therefore ends up with this
    // look, its button off, and only shows its target.
    if (highlightedTargets)
        for (ITarget* target : *highlightedTargets) {
            if (auto* grid = dynamic_cast<GridObject*>(target))
                EnableTargetListItem(grid->BoardPosition(), onBoard, onBoardCancelled, grid->Width(), grid->Height(), {.enableButton = false}, isValidFunction);
            else if (auto* hero = dynamic_cast<HeroScript*>(target))
                EnableTargetListItem(hero, onHero, onHeroCancelled);
            else
                ZVDebug::LogError("This type of highlighting is not implemented yet.");
        }
    targetingcalls::DisableInfoPanelController(Parts());
}

bool TargetingView::OpenPoolTarget(ITarget* target, const BoardTargetingListItem::Callback& onSelected,
                                   const BoardTargetingListItem::Callback& onCancelled,
                                   const HeroTargetingListItem::Callback& onHero,
                                   const HeroTargetingListItem::Callback& onHeroCancelled,
                                   const IsValidFunction& isValid, bool cellButton) {
    // An enemy opens its whole footprint with the default look, while a cell opens a single box
    // without a pulse. A hero is accepted only if the caller gave a hero callback;
    // TargetAllEnemies gives none, so a hero in its pool returns false and is logged there.
    if (auto* enemy = dynamic_cast<EnemyScript*>(target)) {
        EnableTargetListItem(enemy->BoardPosition(), onSelected, onCancelled, enemy->Width(), enemy->Height(), {}, isValid);
    } else if (auto* cell = dynamic_cast<StageCell*>(target)) {
        // TargetAllEnemies passes false for cellButton, since its whole-board box takes the tap
        // instead.
        EnableTargetListItem(cell->BoardPosition(), onSelected, onCancelled, 1, 1, {.enableVisuals = false, .enableButton = cellButton}, isValid);
    } else if (auto* hero = dynamic_cast<HeroScript*>(target); hero && onHero) {
        EnableTargetListItem(hero, onHero, onHeroCancelled);
    } else {
        return false;
    }
    return true;
}

void TargetingView::TargetAllEnemies(TargetsSelected onTargetsSelected, const TargetList& availablePool) {
    isAllTargeting_ = true;
    isAllHeroTargeting_ = false;
    auto choice = WholePoolChoice(std::move(onTargetsSelected), availablePool);
    EnableStartTargetingView();
    // Position and flag are ignored: whichever box is tapped, the whole pool is confirmed.
    auto onSelected = [this, choice](BoardPosition, bool) {
        targetingcalls::PlayTapSound();
        DisableTargetsForAvailablePool(choice->pool);
        targetingcalls::EnableInfoPanelController(Parts());
        if (choice->onTargetsSelected) choice->onTargetsSelected(TargetHandle::Live(choice->pool));
    };
    // Cancelling closes the boxes as well, but the receiver is not told.
    auto onCancelled = [this, choice](BoardPosition, bool) {
        targetingcalls::PlayTapSound();
        DisableTargetsForAvailablePool(choice->pool);
        choice->chosen.clear();
    };
    // The pool is taken as given: unlike GetManuallySelectedTarget, this does not leave out immune
    // targets.
    for (ITarget* target : availablePool)
        if (!OpenPoolTarget(target, onSelected, onCancelled, {}, {}, {}, false))
            ZVDebug::LogError("This type of targetting has not been implemented yet");
    if (BoardTargetingListItem* whole = fullBoardTargetingItem_.Get()) {
        whole->gameObject().SetActive(true);
        const engine::Rect bounds = Battle() ? Battle()->State().CurrentStageBounds : engine::Rect{};
        // The empty third argument means no validity test, so every tap on the box counts. The
        // stage's size is cut to whole cells here; the pulse below gets the exact size.
        whole->EnableTargetBox(onSelected, onCancelled, {}, int(bounds.width), int(bounds.height));
        whole->SetMask(false);
        whole->SetButton(true);
        whole->SetPulse(true);
        // Turning the pulse on sizes the box to one cell: it is the whole board's again, so that
        // a release over any cell, an empty one too, confirms the pool.
        whole->SetPulseDimensions(bounds.width, bounds.height);
        whole->IsFullBoardTarget = true;
    }
    targetingcalls::DisableInfoPanelController(Parts());
}

void TargetingView::TargetAllHeroes(TargetsSelected onTargetsSelected, const TargetList& availablePool) {
    isAllTargeting_ = false;
    isAllHeroTargeting_ = true;
    auto choice = WholePoolChoice(std::move(onTargetsSelected), availablePool);
    EnableStartTargetingView();
    auto onSelected = [this, choice](HeroScript*) {
        targetingcalls::PlayTapSound();
        DisableTargetsForAvailablePool(choice->pool);
        if (choice->onTargetsSelected) choice->onTargetsSelected(TargetHandle::Live(choice->pool));
    };
    auto onCancelled = [this, choice](HeroScript*) {
        targetingcalls::PlayTapSound();
        DisableTargetsForAvailablePool(choice->pool);
        choice->chosen.clear();
    };
    for (ITarget* target : availablePool) {
        // Single heroes open without a pulse of their own; the team's box below spans the stage's
        // width at the height of one hero box.
        if (auto* hero = dynamic_cast<HeroScript*>(target))
            EnableTargetListItem(hero, onSelected, onCancelled, {.enableVisuals = false});
        else
            ZVDebug::LogError("Targetgroup other than hero passed to TargetAllHeroes.");
    }
    if (HeroTargetingListItem* team = allHeroTargetingItem_.Get()) {
        team->gameObject().SetActive(true);
        const engine::Rect bounds = Battle() ? Battle()->State().CurrentStageBounds : engine::Rect{};
        team->EnableTargetBox(onSelected, onCancelled, bounds.width, HeroBoxHeight);
        team->IsAllHeroTarget = true;
    }
    targetingcalls::DisableInfoPanelController(Parts());
}

// ---- opening boxes ----------------------------------------------------------------------------

void TargetingView::EnableStartTargetingView() {
    // DisableTargetsForAvailablePool undoes both steps: it lightens the stage and stops the setup
    // on every board box, whether or not it was in the pool.
    if (StageScript* board = StageScript::Of(Battle())) board->DarkenStage(true);
    for (const auto& [position, item] : allBoardTargetPositions_)
        if (item) item->StartTargetinSetup();
}

// Null for a position off the board or one whose box is gone. Callers decide whether that is worth
// an error.
BoardTargetingListItem* TargetingView::BoardItemAt(BoardPosition position) const {
    const auto found = allBoardTargetPositions_.find(position);
    return found == allBoardTargetPositions_.end() ? nullptr : found->second.Get();
}

HeroTargetingListItem* TargetingView::HeroItemOf(const HeroScript* hero) const {
    // The item is tested first because a handle in the list may have outlived its box. A hero
    // bound to no slot gives null, and nothing opens for that hero.
    for (const auto& item : allHeroTargets_)
        if (item && item->heroScript == hero) return item.Get();
    return nullptr;
}

void TargetingView::EnableTargetListItem(BoardPosition position, BoardTargetingListItem::Callback onSelected,
                                         BoardTargetingListItem::Callback onCancelled, int width, int height,
                                         TargetBoxLook look,
                                         IsValidFunction isValidFunction) {
    if (width < 1) return;
    // The footprint runs right and up from position: a 2 by 2 enemy at column 3, row 4 opens (3,
    // 4), (3, 5), (4, 4) and (4, 5). A cell without a box is logged and the others still open.
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j) {
            const BoardPosition cell(StageScript::Of(*this), position.Column() + i, position.Row() + j);
            BoardTargetingListItem* item = BoardItemAt(cell);
            if (!item) {
                LogBadPosition(cell);
                continue;
            }
            item->EnableTargetBox(onSelected, onCancelled, isValidFunction, width, height);
            // The look has to be applied after EnableTargetBox, because opening a box switches its
            // mask and collider on and would override these settings.
            item->SetMask(look.enableMask);
            item->SetPulse(look.enableVisuals);
            item->SetButton(look.enableButton);
        }
}

void TargetingView::EnableTargetListItem(HeroScript* hero, HeroTargetingListItem::Callback onSelected,
                                         HeroTargetingListItem::Callback onCancelled, TargetBoxLook look) {
    if (HeroTargetingListItem* item = HeroItemOf(hero))
        OpenHeroItem(*item, onSelected, onCancelled, look);
}

void TargetingView::OpenHeroItem(HeroTargetingListItem& item, const HeroTargetingListItem::Callback& onSelected,
                                 const HeroTargetingListItem::Callback& onCancelled, TargetBoxLook look) {
    item.EnableTargetBox(onSelected, onCancelled, HeroBoxWidth, HeroBoxHeight);
    item.SetMask(look.enableMask);
    item.SetPulse(look.enableVisuals);
    item.SetButton(look.enableButton);
}

void TargetingView::EnableTargetBoxAndPulsateOverlayAtPosition(BoardPosition position,
                                                               BoardTargetingListItem::Callback onSelected,
                                                               BoardTargetingListItem::Callback onCancelled) {
    // The empty look and validity test mean a default box that accepts every tap.
    EnableTargetListItem(position, std::move(onSelected), std::move(onCancelled), 1, 1, {}, {});
}

void TargetingView::EnableAllTargetListItems(HeroTargetingListItem::Callback onSelected,
                                             HeroTargetingListItem::Callback onCancelled, TargetBoxLook look) {
    // Every slot's box opens, whether or not a living hero is bound to it.
    for (const auto& handle : allHeroTargets_)
        if (HeroTargetingListItem* item = handle.Get())
            OpenHeroItem(*item, onSelected, onCancelled, look);
}

void TargetingView::SelectTargetBoxesForLargerEnemies(BoardPosition position) {
    // A position without a box is skipped silently here, where EnableTargetListItem would log it.
    if (BoardTargetingListItem* item = BoardItemAt(position)) item->OnTargetBoxClickedHelper();
}

// ---- closing ----------------------------------------------------------------------------------

void TargetingView::HideWholeBoxes() {
    // The two whole-area boxes are only deactivated, so the next choice can use them again.
    if (BoardTargetingListItem* whole = fullBoardTargetingItem_.Get()) whole->gameObject().SetActive(false);
    if (HeroTargetingListItem* team = allHeroTargetingItem_.Get()) team->gameObject().SetActive(false);
}

void TargetingView::DisableTargetsForAvailablePool(const std::vector<TargetHandle>& pool) {
    if (StageScript* board = StageScript::Of(Battle())) board->DarkenStage(false);
    if (BoardTargetingListItem* whole = fullBoardTargetingItem_.Get()) {
        whole->DisableTargetBox();
        whole->SetPulse(false);
    }
    if (HeroTargetingListItem* team = allHeroTargetingItem_.Get()) {
        team->DisableTargetBox();
        team->SetPulse(false);
    }
    HideWholeBoxes();
    isAllTargeting_ = false;
    isAllHeroTargeting_ = false;
    for (const auto& [position, item] : allBoardTargetPositions_)
        if (item) item->StopTargetingSetup();
    // Only targets that still exist are visited, and each kind is traced back to its box: heroes
    // by their slot, enemies and cells by their board position.
    for (ITarget* target : TargetHandle::Live(pool)) {
        if (auto* hero = dynamic_cast<HeroScript*>(target)) {
            if (HeroTargetingListItem* item = HeroItemOf(hero)) item->DisableTargetBox();
        } else if (auto* enemy = dynamic_cast<EnemyScript*>(target)) {
            DisableBoardTargeting(enemy->BoardPosition());
        } else if (auto* cell = dynamic_cast<StageCell*>(target)) {
            DisableBoardTargeting(cell->BoardPosition());
        } else {
            ZVDebug::LogError("Not Hero, Enemy or EmptyCell");
        }
    }
}

void TargetingView::DisableBoardTargeting(BoardPosition position) {
    BoardTargetingListItem* item = BoardItemAt(position);
    if (!item) {
        LogBadPosition(position);
        return;
    }
    // The size comes from the enemy standing on the cell now, not from the size the box was opened
    // with. For a large enemy all boxes of its footprint are closed, counted from position as its
    // lower-left cell.
    const StageCell* cell = item->stageCell.Get();
    const EnemyScript* enemy = cell ? cell->Enemy() : nullptr;
    if (!enemy) {
        item->DisableTargetBox();
        return;
    }
    for (int i = 0; i < enemy->Width(); ++i)
        for (int j = 0; j < enemy->Height(); ++j)
            if (BoardTargetingListItem* part = BoardItemAt(BoardPosition(StageScript::Of(*this), position.Column() + i, position.Row() + j)))
                part->DisableTargetBox();
}

void TargetingView::DisableTargetingView() {
    if (StageScript* board = StageScript::Of(Battle())) board->DarkenStage(false);
    HideWholeBoxes();
    // Goes through every position instead of a pool, so it closes boxes no matter which entry
    // point opened them.
    for (const auto& [position, item] : allBoardTargetPositions_) DisableBoardTargeting(position);
    for (const auto& item : allHeroTargets_)
        if (item) item->DisableTargetBox();
}
