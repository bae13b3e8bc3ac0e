// The push-back: the band's starting objects, the chain planning, the steps and their tweens.

#include "src/battle/skills/active/PushbackSkill.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/EnemyUtilities.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/skills/active/BoardMoveSkills.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/objects/WindTunnelEffectScript.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioController.h"

using Entry = ActiveSkillPushback::PushbackChainGridObject;
using PushState = ActiveSkillPushback::PushState;

// Blocked and Inactive are the states that stand still. TryPush and the moving pass both decide
// through this test, so a new moving state has to be added here before its entries can rise.
bool ActiveSkillPushback::IsMovingState(PushState state) {
    return state == PushState::Started || state == PushState::Moving || state == PushState::End ||
           state == PushState::Single;
}

// An even width leans left: width 4 at column 4 gives {2, 6}, columns 2 to 5. The band is cut at
// the board's edge, not shifted: width 3 at column 0 gives {0, 2}, so two columns remain.
std::pair<int, int> ActiveSkillPushback::Band(int column, int width, int boardColumns) {
    const int half = width / 2;
    return {std::max(column - half, 0), std::min(column - half + width, boardColumns)};
}

// Uses the same rounding as GetCumulativeLevelDesc, so the debuff applies the number that the
// description shows.
void ActiveSkillPushback::ApplyHeroTagCount() {
    damageTakenEffectParams =
        BoardMoves::DebuffParams(BonusType::DamageTakenMult, PassiveSkillKit::RoundToHundredths(damageTakenMult));
}

int ActiveSkillPushback::BoardRows() const {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    return board ? board->Rows : 0;
}

// The collider's size is local, so the scale turns it into world units; fabs keeps the height
// positive under a mirrored scale. AnimatePushState uses the result both as the rise of one step
// and to count cells.
float ActiveSkillPushback::CellHeight() const {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    StageCell* cell = board ? board->GetCell(0, 0) : nullptr;
    const engine::BoxCollider2D* box = cell ? cell->gameObject().GetComponentInChildren<engine::BoxCollider2D>(true) : nullptr;
    if (!box) return 1;  // cells of one world unit
    return box->Size().y * std::fabs(box->transform().LossyScale().y);
}

// The band is centred on the target's column here, while BeginPush centres it on the hero's.
// Without a board, or for a target with no board position, the list is empty and IsValidTarget
// finds nothing in it.
std::vector<ITarget*> ActiveSkillPushback::GetTargets(ITarget* target) const {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    const std::optional<BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    if (!board || !position) return {};
    const auto [first, end] = Band(position->Column(), columns, board->Columns);
    return Targeting::GetCellsInColumnUpToFirstPushable(CoreGameInstance, first, end, 0, rows, {.overrideUntargetable = true});
}

bool ActiveSkillPushback::IsValidTarget(ITarget* target) const {
    return Targeting::TargetSetHasGridObject(GetTargets(target), true);
}

// The push waits for the attack animation's callback. The handle covers a skill destroyed before
// that moment.
void ActiveSkillPushback::Activate() {
    StrikeSkills::PlayActivatePs(*this);
    FadeInDarkScreen(DarkScreenFadeTime);
    const engine::Handle<ActiveSkillPushback> self(this);
    FireActiveSkillStartDelegate(SkillAnimation::Attack, [self] {
        if (ActiveSkillPushback* skill = self.Get()) skill->BeginPush();
    });
}

// Starts a use from a clean state, finds the starting objects, and runs the first step at once.
// The later steps are driven by StepAnimationDone.
void ActiveSkillPushback::BeginPush() {
    MainCameraScript::ShakeMainFor(0.1f, 2, 1, CameraShakeType::GrowThenShrink);
    entries_.clear();
    debuffed_.clear();
    // Tweens and delayed steps of an earlier use carry the old number. They must not count towards
    // the entries made below, since the old ones have just been freed.
    ++use_;
    const int column = SkillUtils::GetClosestColumn(CoreGameInstance, Owner ? Owner->Position().x : 0);
    MainCameraScript::ShakeMain(0.1f, 1);
    // Set before the board is tested, so the use completes even when there is nothing to push.
    Invoke([this] { FireActiveSkillCompleteDelegate(); }, TOTAL_DURATION);
    const StageScript* board = StageScript::Of(CoreGameInstance);
    if (!board) return;
    const auto [first, end] = Band(column, columns, board->Columns);

    // Each column starts with its lowest object; one spanning several columns starts once,
    // from the column where the scan met it first. The top row is never scanned.
    std::unordered_set<const GridObject*> seen;
    // Indexed by the absolute board column, hence the size of `end` rather than the band's width.
    std::vector<bool> columnTaken(size_t(std::max(end, 0)), false);
    // Rows are the outer loop, so each object is met at its lowest scanned row. An object over
    // columns 2 and 3 is met at column 2 and takes only that one; at column 3 `seen` skips it, and
    // a higher object there can still become a start of its own.
    for (int row = 0; row < board->Rows - 1; ++row)
        for (int c = first; c < end; ++c) {
            StageCell* cell = board->GetCell(c, row);
            GridObject* object = cell ? cell->GetAnyGridObject(GridObject::BlockingLayers()) : nullptr;
            if (!object || seen.contains(object) || columnTaken[size_t(c)]) continue;
            seen.insert(object);
            columnTaken[size_t(c)] = true;
            // A starting object has the full "Rows" to travel, whereas a pushed one gets a single
            // cell at a time from CollectPushed and TryPush.
            EntryOf(*object, rows).starting = true;
        }
    PushStartingGridObjects();
    Invoke([] { AudioController::PlaySound(SoundEnum::ActiveSkillPushback); }, 0.05);
    ShowWindTunnels(first, end);
}

// Finds the object's entry or makes one, so an object has one entry per use. `distance` counts
// only for a new entry; an existing one keeps what it has left.
Entry& ActiveSkillPushback::EntryOf(GridObject& object, int distance) {
    for (const auto& entry : entries_)
        if (entry->PushbackGridObject.Get() == &object) return *entry;
    // The entries are held by pointer because Pushing lists and callers' references point at them
    // while the vector grows. Storing them by value would leave those dangling.
    auto& made = entries_.emplace_back(std::make_unique<Entry>());
    made->PushbackGridObject = engine::Handle<GridObject>(&object);
    made->RemainingDistance = distance;
    return *made;
}

// One step: every start is planned before anything moves, so all plans see the same board.
void ActiveSkillPushback::PushStartingGridObjects() {
    // Planning adds the entries of pushed objects: walk by index, the list grows.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->starting) StartPush(*entries_[i]);
    PushAllGridObjects();
}

// The entry's object must be alive, which both callers check first. `entry` stays valid while
// EntryOf adds to the list.
void ActiveSkillPushback::CollectPushed(Entry& entry, BoardPosition end) {
    entry.Pushing.clear();
    for (GridObject* above : EnemyUtils::GetCollidedGridObjectsInRange(*entry.PushbackGridObject.Get(), end)) {
        Entry& pushed = EntryOf(*above, 1);
        if (std::find(entry.Pushing.begin(), entry.Pushing.end(), &pushed) == entry.Pushing.end())
            entry.Pushing.push_back(&pushed);
    }
}

// The state returned by one child is handed to the next. If A answers Started and B Blocked, the
// first pass ends Blocked, and the second pass hands that to A, which then stops too. With a
// single pass A would still rise while its pusher stays. With no children the state comes back
// unchanged.
PushState ActiveSkillPushback::PushChildren(Entry& entry, PushState state) {
    for (int pass = 0; pass < 2; ++pass)
        for (Entry* pushed : entry.Pushing) state = TryPush(*pushed, state, 1);
    return state;
}

// Plans one step of a starting entry: picks its state, lists what it pushes, and lets the chain
// above confirm or block the move. Board positions stay untouched until PushAllGridObjects.
void ActiveSkillPushback::StartPush(Entry& entry) {
    GridObject* object = entry.PushbackGridObject.Get();
    if (!object || entry.RemainingDistance == 0) {
        entry.CurrentState = PushState::Blocked;
        entry.RemainingDistance = 0;
        return;
    }
    // Blocked lasts for the rest of the use. A start can also be blocked inside another start's
    // chain, where TryPush's first test leaves its distance as it was; zeroing it here takes it
    // out of StepAnimationDone's sum, so the steps come to an end.
    if (entry.CurrentState == PushState::Blocked) {
        entry.RemainingDistance = 0;
        return;
    }
    bool collided = false;
    const BoardPosition end = EnemyUtils::GetEndPosition(*object, 1, collided, 1);
    // Being stopped by objects is not yet a block, because they may rise as well. Only a stop with
    // nothing to push is final.
    const bool pushesSomething =
        collided && !EnemyUtils::GetCollidedGridObjectsInRange(*object, end).empty();
    // PreviousState is still Inactive on an entry's first step, which therefore eases in from
    // rest.
    if (entry.PreviousState == PushState::Inactive) {
        entry.CurrentState = PushState::Started;
        // The object can rise only this once, so its distance is cut to 1 and it eases in and out
        // in one tween. On 10 rows an object of height 1 or 2 gets this when its step ends at row
        // 8, one of height 3 at row 7.
        if (end.Row() == BoardRows() - std::max(2, object->Height())) {
            entry.RemainingDistance = 1;
            entry.CurrentState = PushState::Single;
        }
    } else {
        // With "Rows" 4 and a free path the steps are Started, Moving, Moving, End, with 4, 3, 2
        // and 1 cells left when planned.
        entry.CurrentState = entry.RemainingDistance == 1 ? PushState::End : PushState::Moving;
    }
    if (end.Row() == object->BoardPosition().Row() && !pushesSomething) {
        entry.CurrentState = PushState::Blocked;
        entry.RemainingDistance = 0;
        return;
    }
    if (collided)
        CollectPushed(entry, end);
    else
        entry.Pushing.clear();
    // The children take over this entry's state, so the whole chain shares one easing and
    // duration. Their answer replaces the state, which is how a block far up reaches the start.
    entry.CurrentState = PushChildren(entry, entry.CurrentState);
    if (entry.CurrentState == PushState::Blocked) entry.RemainingDistance = 0;
    entry.PreviousState = entry.CurrentState;
}

// Plans a pushed entry with the state of its pusher and returns the state that holds for both.
// Through PushChildren it calls itself for the objects further up.
PushState ActiveSkillPushback::TryPush(Entry& entry, PushState state, int pushDistance) {
    entry.PreviousState = entry.CurrentState;
    GridObject* object = entry.PushbackGridObject.Get();
    // A block passes both ways: from the pusher or a sibling through `state`, and from this
    // entry's own earlier block through the return value.
    if (!object || state == PushState::Blocked || entry.CurrentState == PushState::Blocked) {
        entry.CurrentState = PushState::Blocked;
        return PushState::Blocked;
    }
    entry.Pushing.clear();
    bool collided = false;
    const BoardPosition end = EnemyUtils::GetEndPosition(*object, pushDistance, collided, 1);
    const bool pushesSomething =
        collided && !EnemyUtils::GetCollidedGridObjectsInRange(*object, end).empty();
    entry.CurrentState = state;
    if (collided) CollectPushed(entry, end);
    if (end.Row() == object->BoardPosition().Row() && !pushesSomething) {
        entry.RemainingDistance = 0;
        entry.CurrentState = PushState::Blocked;
        return PushState::Blocked;
    }
    entry.CurrentState = PushChildren(entry, entry.CurrentState);
    // A pushed entry has no budget of its own: each step grants it the distance again, and the
    // moving pass uses it up.
    if (entry.CurrentState == PushState::Blocked)
        entry.RemainingDistance = 0;
    else if (IsMovingState(entry.CurrentState))
        entry.RemainingDistance = pushDistance;
    return entry.CurrentState;
}

// Carries out the planned step. The end position is worked out again for each object: if A in row
// 3 pushes B in row 4, B goes to row 5 first and A then finds row 4 free.
void ActiveSkillPushback::PushAllGridObjects() {
    // Highest first, so an object moves into room its upper neighbour has just left; equal
    // rows keep the order the entries joined in.
    std::vector<Entry*> order;
    for (const auto& entry : entries_) order.push_back(entry.get());
    // Entries whose object is gone get row -1 and sort last.
    auto rowOf = [](const Entry* entry) {
        const GridObject* object = entry->PushbackGridObject.Get();
        return object ? object->BoardPosition().Row() : -1;
    };
    std::stable_sort(order.begin(), order.end(), [&](const Entry* a, const Entry* b) { return rowOf(a) > rowOf(b); });
    // Reset before the loop, because AnimatePushState reports entries that stand still at once,
    // from inside it.
    finishedAnimations_ = 0;
    const int use = use_;
    for (Entry* entry : order) {
        GridObject* object = entry->PushbackGridObject.Get();
        if (object && IsMovingState(entry->CurrentState) && entry->RemainingDistance > 0) {
            // Kept for AnimatePushState, which measures the cells moved from it; it has to be read
            // before the position changes.
            entry->PreviousPosition = object->BoardPosition();
            bool collided = false;
            object->SetBoardPosition(EnemyUtils::GetEndPosition(*object, 1, collided, 1), false);
            --entry->RemainingDistance;
            // The insert succeeds only once per object and use, so an object that rises over
            // several steps is debuffed on its first one.
            if (debuffed_.insert(object).second) DebuffEnemy(*object);
        }
        AnimatePushState(*entry, use);
    }
}

// Each call must lead to exactly one `done`, also for a gone or blocked object, since
// StepAnimationDone waits for as many reports as there are entries.
void ActiveSkillPushback::AnimatePushState(Entry& entry, int use) {
    GridObject* object = entry.PushbackGridObject.Get();
    const engine::Handle<ActiveSkillPushback> self(this);
    auto done = [self, use] {
        if (ActiveSkillPushback* skill = self.Get()) skill->StepAnimationDone(use);
    };
    if (!object) {
        done();
        return;
    }
    const float cell = CellHeight();
    const StageCell* anchor = object->ParentCell();
    const float anchorY = anchor ? anchor->Position().y : object->transform().Position().y;
    const float previousY = entry.PreviousPosition.ToVector2(StageScript::Of(CoreGameInstance)).y;
    // The rounding removes float noise: from 3.6 to 4.8 with cells of 1.2 is 1 cell, so a Moving
    // step lasts 0.1 seconds. The speed stays the same if more cells are covered.
    const float moved = cell > 0 ? std::nearbyint((anchorY - previousY) / cell) : 0;
    // Comes before the switch, so blocked enemies shake as well.
    if (auto* enemy = dynamic_cast<EnemyScript*>(object)) enemy->Shake(std::nullopt, 2, 0.025f, false);
    engine::GameObject* view = &object->gameObject();
    const float viewY = view->transform().Position().y;
    // Started speeds up, Moving keeps the pace and End slows down, so consecutive steps read as
    // one glide. Four free cells take 0.9 + 0.1 + 0.1 + 0.9 = 2 seconds, plus the frames between
    // the steps. Moving and End aim at the cell itself, the other two at one cell above the view.
    switch (entry.CurrentState) {
    case PushState::Started:
        ZVTool::MoveToY(view, viewY + cell, EASEINOUT_MOVEMENT_DURATION, engine::Ease::InExpo, {}, done);
        break;
    case PushState::Moving:
        ZVTool::MoveToY(view, anchorY, moved * LINEAR_MOVEMENT_DURATION, engine::Ease::Linear, {}, done);
        break;
    case PushState::End:
        ZVTool::MoveToY(view, anchorY, EASEINOUT_MOVEMENT_DURATION, engine::Ease::OutExpo, {}, done);
        break;
    case PushState::Single:
        ZVTool::MoveToY(view, viewY + cell, EASEINOUT_MOVEMENT_DURATION, engine::Ease::InOutExpo, {}, done);
        break;
    case PushState::Blocked:
    case PushState::Inactive: done(); break;
    }
}

// The use is compared first, so a late report of an earlier use does not raise the counter. Only
// starting entries are summed, because pushed ones get their distance anew each step; at 0 the
// push is over.
void ActiveSkillPushback::StepAnimationDone(int use) {
    if (use != use_ || ++finishedAnimations_ < int(entries_.size())) return;
    int remaining = 0;
    for (const auto& entry : entries_)
        if (entry->starting) remaining += entry->RemainingDistance;
    // The next step begins on the next frame: a step whose entries all stood still ends
    // inside its own moving pass, which must not be walked again from within.
    if (remaining > 0)
        Invoke([this, use] {
            // Tested again, as a new use may have begun in the frame between.
            if (use == use_) PushStartingGridObjects();
        }, 0);
}

// Objects that are no targetable enemies are pushed without a debuff. They are already in
// debuffed_ by now, so later steps do not try them again.
void ActiveSkillPushback::DebuffEnemy(GridObject& object) {
    auto* enemy = dynamic_cast<EnemyScript*>(&object);
    if (damageTakenMult <= 0 || !enemy || !SkillUtils::IsTargetableEnemy(enemy)) return;
    const engine::Handle<EnemyScript> target(enemy);
    Invoke([this, target] { BoardMoves::Debuff(*this, target.Get(), duration, damageTakenEffectParams); }, 0.05);
}

// Each effect object stands at the middle between the walls, and only its tunnel is moved to the
// column, half a unit below the bottom cell's position.
void ActiveSkillPushback::ShowWindTunnels(int firstColumn, int endColumn) {
    const StageScript* board = StageScript::Of(CoreGameInstance);
    const StageCell* origin = board ? board->GetCell(0, 0) : nullptr;
    if (!origin) return;
    const float centreX = (board->LeftWallPosition().x + board->RightWallPosition().x) / 2;
    for (int c = firstColumn; c < endColumn; ++c) {
        const StageCell* foot = board->GetCell(c, 0);
        engine::GameObject* made = CoreGameUtilities::SpawnObjectInCoreGame(
            CoreGameInstance, WindTunnelPath, {centreX, origin->Position().y - 0.5f, 0});
        auto* tunnel = made ? made->GetComponent<WindTunnelEffectScript>() : nullptr;
        if (!tunnel || !foot) continue;
        // The depth the object has after spawning is kept for both positions.
        const engine::Vec3 base = made->transform().Position();
        made->transform().SetPosition({centreX, origin->Position().y - 0.5f, base.z});
        tunnel->SetTunnelPosition({foot->Position().x, foot->Position().y - 0.5f, base.z});
        // Since the objects share one centre, only the first column's tunnel keeps its bottom
        // glow.
        if (c != firstColumn) tunnel->DisableBottomGlow();
        tunnel->Activate(TOTAL_DURATION);
    }
}

std::string ActiveSkillPushback::GetToolTipDesc() const {
    return LocalizationModel::GetFormattedString(std::string("SKILL_TOOLTIP_") + SkillID,
                                                 FormatSkillValueForDisplay(float(columns), true),
                                                 FormatSkillValueForDisplay(float(rows), true));
}

std::string ActiveSkillPushback::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                        const HeroScript*) {
    // A missing key counts as 0.
    const float mult = PassiveSkillKit::RoundToHundredths(ZVTool::GetValueOrDefault("DamageTakenMult", parameters, 0.0f));
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillPushback", BoardMoves::Value(parameters, "Columns"), BoardMoves::Value(parameters, "Rows"),
        FormatSkillValueForDisplay(ZVTool::GetShortStringHeroDamage(mult, 10), true),
        BoardMoves::Value(parameters, "Duration"));
}
