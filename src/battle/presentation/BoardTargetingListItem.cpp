// The board's target boxes, and the parts both kinds of box share.
#include <cmath>

#include "engine/time/Time.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/CellSelector.h"
#include "src/battle/presentation/TargetingListItems.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/foundation/TweenHelpers.h"

namespace {

constexpr float kDimOutSeconds = 0.3f;
/// The pulse: its alpha swings between these at this speed (radians per second).
constexpr float kPulseLowAlpha = 0.25f, kPulseHighAlpha = 0.9f, kPulseSpeed = 5;
/// The mask sits this far behind the dark overlay.
constexpr float kMaskBehindOverlay = 0.01f;

// An empty handle, or one whose object is gone, is passed over, so callers need not check which
// parts a box has.
void Show(const engine::Handle<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.Get()) object->SetActive(shown);
}

// Switches the sprite's whole object and not just the renderer, so anything below it is shown or
// hidden too.
void Show(const engine::Handle<engine::SpriteRenderer>& part, bool shown) {
    if (engine::SpriteRenderer* sprite = part.Get()) sprite->gameObject().SetActive(shown);
}

}  // namespace

// ---- the shared parts -------------------------------------------------------------------------

void TargetingListItem::SetMask(bool on) {
    // Goes through ShowMarker and not plain Show, because a pulse that fell asleep while the
    // marker was hidden has to be woken.
    ShowMarker(on);
    Show(mask, on);
}

// Update puts its own hook to sleep while the marker is hidden. Showing the marker must therefore
// set the current alpha and wake the hook again, or the pulse would stand still at an old
// brightness.
void TargetingListItem::ShowMarker(bool on) {
    Show(selectableTarget, on);
    if (on && pulsateTargetAnimation) {
        ApplyPulse();
        SetHookAwake(engine::FrameHook::Update, true);
    }
}

void TargetingListItem::SetButton(bool on) {
    if (engine::BoxCollider2D* collider = button.Get()) collider->SetEnabled(on);
}

void TargetingListItem::ShowPulse(bool on) {
    Show(pulsateFadeSprite, on);
    Show(pulsateBorderSprite, on);
    const bool wasOn = pulsateTargetAnimation;
    // Set before the hook is woken, since Update goes back to sleep when it finds this false.
    // Switching off leaves the hook alone: the next Update sees the flag and stops itself.
    pulsateTargetAnimation = on;
    if (!on) return;
    // One that was on may have slept under a hidden marker: it shows this frame's swing, as it
    // would have had it run; a new one starts at the next pass, as it always has.
    if (wasOn) ApplyPulse();
    SetHookAwake(engine::FrameHook::Update, true);
}

void TargetingListItem::ApplyPulse() {
    // Taken from the shared game clock, so all boxes pulse in step however late they open. A sine
    // of 0 gives a swing of 0.5 and an alpha of 0.25 + 0.65 * 0.5 = 0.575; a full swing takes
    // about 1.26 seconds.
    const float swing = 0.5f + 0.5f * std::sin(float(engine::Time::Current().GameTime()) * kPulseSpeed);
    const float alpha = kPulseLowAlpha + (kPulseHighAlpha - kPulseLowAlpha) * swing;
    for (const auto* part : {&pulsateFadeSprite, &pulsateBorderSprite})
        if (engine::SpriteRenderer* sprite = part->Get()) sprite->color = sprite->color.WithAlpha(alpha);
}

// Takes x and y from the box but the depth from the board's dark overlay, and so is repeated at
// each opening. Without a mask or a board nothing moves.
void TargetingListItem::PlaceMask() {
    engine::GameObject* cut = mask.Get();
    const StageScript* board = StageScript::Of(*this);
    if (!cut || !board) return;
    const engine::Vec3 at = transform().Position();
    cut->transform().SetPosition({at.x, at.y, board->DarkBackgroundZ() + kMaskBehindOverlay});
}

void TargetingListItem::OpenBox(std::function<void(HeroScript*, ActiveSkill*)> onSkillCancelled) {
    SetMask(true);
    SetButton(true);
    // A box that is opened again keeps its earlier subscription, and the callback passed this time
    // is dropped. The callback must therefore hold nothing that belongs to one opening:
    // EnableTargetBox passes one that holds only the box and reads its fields when called.
    if (!cancelSubscription_.IsActive())
        if (CoreGameController* controller = BattleLink::Of(*this))
            cancelSubscription_ = controller->Events().OnActiveSkillCancelled.Subscribe(std::move(onSkillCancelled));
    PlaceMask();
    // Each opening starts unselected, so the first click selects. A value left from the last
    // opening would make it count as a cancel.
    isTargetSelected = false;
}

void TargetingListItem::Update() {
    // A stopped pulse waits for the next ShowPulse. A closed box keeps its pulse on under its
    // hidden marker, which shows nothing: that one waits for the marker to show again.
    const engine::GameObject* marker = selectableTarget.Get();
    // A box without any marker object does not count as hidden, so its pulse goes on running.
    if (!pulsateTargetAnimation || (marker && !marker->ActiveSelf())) {
        SetHookAwake(engine::FrameHook::Update, false);
        return;
    }
    ApplyPulse();
}

// ---- a board box ------------------------------------------------------------------------------

void BoardTargetingListItem::Init(BoardPosition position) {
    boardPosition = position;
    const StageScript* board = StageScript::Of(*this);
    stageCell = board ? board->GetCell(position) : nullptr;
    // Looked up once, here, and not at each click; this stored target is what the validity test in
    // OnTargetBoxClicked receives.
    target = TargetHandle(Targeting::GetBoardTarget(BattleLink::Of(*this), position, nullptr, false));
    IsFullBoardTarget = false;
    const BattleMachinery* parts = BattleMachinery::Of(*this);
    // The box hears every touch the selector reports, whichever cell it hits, and
    // HandleSelectorTouch decides whether it is meant.
    if (CellSelector* selector = parts ? parts->Cells() : nullptr)
        selectorTouch_ = selector->CellSelectTouch.Subscribe(
            [this](engine::Vec2 at, engine::Transform* touched, BoardPosition cell) {
                HandleSelectorTouch(at, touched, cell);
            });
}

void BoardTargetingListItem::EnableTargetBox(Callback onSelected, Callback onCancelled, IsValidFunction isValidFunction,
                                             int width, int height) {
    Show(frameDimoutSprite, false);
    OpenBox([this](HeroScript* hero, ActiveSkill* skill) { OnSkillCancelled(hero, skill); });
    // Must come before the dimensions, because SetPulse resets the size to one cell. The other way
    // round, a box opened for 2 by 3 cells would end up as 1 by 1.
    SetPulse(true);
    SetPulseDimensions(float(width), float(height));
    onBoardTargetSelected = std::move(onSelected);
    onBoardTargetCancelled = std::move(onCancelled);
    isValidTargetFunction = std::move(isValidFunction);
}

void BoardTargetingListItem::DisableTargetBox() {
    // With both callbacks empty, a touch that still arrives through the selector reports no
    // choice, and a cancelled skill reports nothing. The subscriptions stay in place for the next
    // opening.
    onBoardTargetSelected = nullptr;
    onBoardTargetCancelled = nullptr;
    SetButton(false);
    Show(selectableTarget, false);
    Show(frameDimoutSprite, false);
}

void BoardTargetingListItem::SetPulse(bool on) {
    ShowPulse(on);
    SetPulseDimensions(1, 1);
}

void BoardTargetingListItem::SetPulseDimensions(float width, float height) {
    // The sprites are drawn at 100 texture units a cell: a size in cells is a world size.
    for (const auto* part : {&pulsateFadeSprite, &pulsateBorderSprite})
        if (engine::SpriteRenderer* sprite = part->Get()) sprite->size = {width, height};
    // The box is a plain object without a size of its own, so it is scaled where the pulse sprites
    // are resized. For 2 by 3 cells its scale becomes (2, 3, 1).
    if (engine::GameObject* box = targetBoxSprite.Get()) box->transform().SetLocalScale({width, height, 1});
}

void BoardTargetingListItem::StartTargetinSetup() {
    Show(selectableTarget, false);
    Show(frameDimoutSprite, false);
}

// Unlike StartTargetinSetup, this also forgets the selection. The callbacks stay; DisableTargetBox
// is what clears them.
void BoardTargetingListItem::StopTargetingSetup() {
    isTargetSelected = false;
    Show(selectableTarget, false);
    Show(frameDimoutSprite, false);
}

void BoardTargetingListItem::HandleSelectorTouch(engine::Vec2, engine::Transform* touched, BoardPosition cell) {
    const engine::GameObject* box = targetBoxSprite.Get();
    const BattleMachinery* parts = BattleMachinery::Of(*this);
    const TargetingView* view = parts ? parts->Targets() : nullptr;
    const bool onBox = touched && box && touched == &box->transform();
    const bool wholeBoard = touched && IsFullBoardTarget && view && view->IsAllTargeting();
    // Three ways to be meant: the touch hit this box's object, the whole board is the target, or
    // it fell on this box's cell. A touch without a transform is ignored even if the cell matches.
    if (onBox || wholeBoard || (touched && cell == boardPosition)) OnTargetBoxClicked();
}

void BoardTargetingListItem::OnTargetBoxClicked() {
    // A refused click leaves the selection as it was. Without a test function, each target is
    // accepted.
    if (isValidTargetFunction && !isValidTargetFunction(target.Get())) return;
    // The helper only reads these two members and passes them to the callbacks, so they have to be
    // set before it runs.
    addToSelectedTargets = true;
    removeFromSelectedTargets = true;
    OnTargetBoxClickedHelper();
    HighlightTargetBoxesForLargerEnemies();
}

void BoardTargetingListItem::OnTargetBoxClickedHelper() {
    const bool wasSelected = isTargetSelected;
    // Flipped before any callback runs, so a callback that looks at this box finds its new state.
    isTargetSelected = !isTargetSelected;
    if (!wasSelected) {
        if (!onBoardTargetSelected) return;
        ShowPulse(false);
        Show(selectableTarget, false);
        if (engine::SpriteRenderer* dim = frameDimoutSprite.Get()) {
            dim->gameObject().SetActive(true);
            ZVTool::Fade(&dim->gameObject(), engine::Color::White(), fullTransparent, kDimOutSeconds);
        }
        // A copy: the callback may close this very box.
        Callback chosen = onBoardTargetSelected;
        chosen(boardPosition, addToSelectedTargets);
    } else {
        if (!onBoardTargetCancelled) return;
        // Takes a choice back. Selecting had switched the pulse off, so this only reveals the
        // marker and ShowPulse below restarts the pulse, which needs a visible marker to keep
        // running.
        ShowMarker(true);
        Show(frameDimoutSprite, false);
        ShowPulse(true);
        Callback unchosen = onBoardTargetCancelled;
        unchosen(boardPosition, removeFromSelectedTargets);
    }
}

void BoardTargetingListItem::HighlightTargetBoxesForLargerEnemies() {
    const StageCell* cell = stageCell.Get();
    const EnemyScript* enemy = cell ? cell->Enemy() : nullptr;
    const BattleMachinery* parts = BattleMachinery::Of(*this);
    TargetingView* view = parts ? parts->Targets() : nullptr;
    if (!enemy || !view) return;
    // The clicked cell may be any that the enemy covers, so the walk starts at the enemy's own
    // position. An enemy 2 wide and 1 high at column 3, row 4 covers (3, 4) and (4, 4); a click on
    // (4, 4) passes on only (3, 4), as the clicked box has already been handled.
    const BoardPosition origin = enemy->BoardPosition();
    for (int i = 0; i < enemy->Width(); ++i)
        for (int j = 0; j < enemy->Height(); ++j) {
            const BoardPosition other(StageScript::Of(*this), origin.Column() + i, origin.Row() + j);
            if (!(other == boardPosition)) view->SelectTargetBoxesForLargerEnemies(other);
        }
}

void BoardTargetingListItem::OnSkillCancelled(HeroScript*, ActiveSkill*) {
    // Reports cell (0, 0) with false and not this box's own cell, so the listener cannot tell from
    // the position which box called. The callback is copied first because it may close the box and
    // clear the field.
    if (Callback unchosen = onBoardTargetCancelled) unchosen(BoardPosition(StageScript::Of(*this), 0, 0), false);
}

void BoardTargetingListItem::SetTargetBoxPosition(engine::Vec3 position) {
    // Keeps the box's own depth; the z of the given position is ignored.
    if (engine::GameObject* box = targetBoxSprite.Get())
        box->transform().SetPosition({position.x, position.y, box->transform().Position().z});
}

engine::Vec3 BoardTargetingListItem::GetTargetBoxPosition() const {
    const engine::GameObject* box = targetBoxSprite.Get();
    // A missing box gives the zero vector, which looks the same as a box at the origin.
    return box ? box->transform().Position() : engine::Vec3{};
}
