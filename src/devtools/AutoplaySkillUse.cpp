#include "src/devtools/AutoplaySkillUse.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/CellSelector.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/presentation/TargetingListItems.h"
#include "src/battle/presentation/TargetingView.h"

namespace AutoplaySkillUse {
namespace {

using States = HeroActiveSkillButtonScript::ButtonStates;

/// Frames the dragging finger rests while the selector's locator extends.
constexpr int kLocatorFrames = 24;
/// How far below the locator's end the drag begins.
constexpr float kDragRun = 0.5f;
/// Frames a press may take to reach the button: an injected touch is read in a later frame.
constexpr int kPressFrames = 10;

engine::Vec2 ScreenOf(engine::Vec2 world) {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->WorldToScreenPoint({world, 0}).xy() : world;
}

void Inject(engine::TouchPhase phase, engine::Vec2 world) {
    engine::Input::Current().InjectTouch(0, phase, ScreenOf(world));
}

double Now() { return engine::Time::Current().GameTime(); }

/// A down and up on the same point, a frame apart.
engine::Routine Tap(engine::Vec2 at) {
    Inject(engine::TouchPhase::Began, at);
    co_await engine::WaitFrames(1);
    Inject(engine::TouchPhase::Ended, at);
    co_await engine::WaitFrames(1);
}

/// The running battle's session, null between battles.
const BattleSession* Running() {
    const CoreGameController* battle = CoreGameController::instance();
    return battle ? battle->Session() : nullptr;
}

/// The cells whose boxes take a tap now, lowest row first, left to right.
std::vector<BoardPosition> OpenBoxes() {
    std::vector<BoardPosition> open;
    if (const TargetingView* view = Running() ? Running()->Targets() : nullptr)
        for (const auto& [position, handle] : view->AllBoardTargetPositions()) {
            const BoardTargetingListItem* box = handle.Get();
            const engine::BoxCollider2D* button = box ? box->button.Get() : nullptr;
            if (button && button->Enabled() && box->gameObject().ActiveInHierarchy()) open.push_back(position);
        }
    std::sort(open.begin(), open.end(), [](BoardPosition a, BoardPosition b) {
        return a.Row() != b.Row() ? a.Row() < b.Row() : a.Column() < b.Column();
    });
    return open;
}

/// Of the open boxes, the one on the enemy with the most health left; the first box when none
/// stands on an enemy.
BoardPosition StrongestEnemyBox(const StageScript& board, const std::vector<BoardPosition>& open) {
    BoardPosition best = open.front();
    float most = -1;
    for (BoardPosition position : open) {
        StageCell* cell = board.GetCell(position);
        const EnemyScript* enemy = cell ? Targeting::GetEnemyFromTarget(cell, true, nullptr) : nullptr;
        if (enemy && enemy->CurrentHP() > most) {
            most = enemy->CurrentHP();
            best = position;
        }
    }
    return best;
}

/// The centres of the hero boxes that take a tap now, in team order.
std::vector<engine::Vec2> OpenHeroBoxes() {
    std::vector<engine::Vec2> open;
    if (const TargetingView* view = Running() ? Running()->Targets() : nullptr)
        for (const engine::Handle<HeroTargetingListItem>& handle : view->AllHeroTargets()) {
            const HeroTargetingListItem* box = handle.Get();
            const engine::BoxCollider2D* button = box ? box->button.Get() : nullptr;
            if (button && button->Enabled() && button->gameObject().ActiveInHierarchy())
                open.push_back(button->transform().Position().xy());
        }
    return open;
}

/// The drag the cell selector answers: down below the cell, up with the locator over it.
engine::Routine DragOnto(engine::Vec2 cell) {
    const CellSelector* selector = Running() ? Running()->Cells() : nullptr;
    const engine::Vec2 finger = cell - engine::Vec2{0, selector ? selector->LocatorDistance : 0};
    Inject(engine::TouchPhase::Began, finger - engine::Vec2{0, kDragRun});
    co_await engine::WaitFrames(1);
    Inject(engine::TouchPhase::Moved, finger);
    co_await engine::WaitFrames(kLocatorFrames);
    Inject(engine::TouchPhase::Moved, finger);
    co_await engine::WaitFrames(1);
    Inject(engine::TouchPhase::Ended, finger);
    co_await engine::WaitFrames(1);
}

/// The team's box of a pick that takes the whole team, while it is open, else null.
const HeroTargetingListItem* OpenTeamBox() {
    const TargetingView* view = Running() ? Running()->Targets() : nullptr;
    const HeroTargetingListItem* team = view && view->IsAllHeroTargeting() ? view->AllHeroTargetingItem() : nullptr;
    return team && team->gameObject().ActiveInHierarchy() ? team : nullptr;
}

/// The whole board's box of a pick confirmed by a release anywhere on the board (the cells'
/// own boxes take no tap then), while it is open, else null.
const BoardTargetingListItem* OpenWholeBoardBox() {
    const TargetingView* view = Running() ? Running()->Targets() : nullptr;
    const BoardTargetingListItem* whole = view && view->IsAllTargeting() ? view->FullBoardTargetingItem() : nullptr;
    const engine::BoxCollider2D* button = whole ? whole->button.Get() : nullptr;
    return button && button->Enabled() && whole->gameObject().ActiveInHierarchy() ? whole : nullptr;
}

bool InUse(const HeroActiveSkillButtonScript* button) {
    if (!button) return false;
    const States state = button->currentButtonState();
    // Engaged after the press means the hero refused the use: nothing to wait for.
    return state == States::Targeting || state == States::InUse;
}

}  // namespace

std::vector<HeroActiveSkillButtonScript*> UsableButtons() {
    std::vector<HeroActiveSkillButtonScript*> usable;
    if (const CoreGameHUD* hud = Running() ? Running()->Hud() : nullptr)
        for (HeroActiveSkillButtonScript* button : hud->HeroActiveSkillButtons())
            if (button && button->currentButtonState() == States::Usable) usable.push_back(button);
    return usable;
}

engine::Routine Use(engine::Handle<HeroActiveSkillButtonScript> button, engine::Random* aim, bool strongest) {
    if (!button) co_return;
    const engine::Vec2 at = button->transform().Position().xy();
    co_await Tap(at);
    // Until the release has reached it the button stays engaged; a use it starts moves it on.
    for (int frame = 0; frame < kPressFrames && button && button->currentButtonState() == States::Engaged; ++frame)
        co_await engine::WaitFrames(1);
    const double pickEnd = Now() + kPickTimeout;
    bool picked = false;
    while (button && button->currentButtonState() == States::Targeting) {
        const std::vector<BoardPosition> open = OpenBoxes();
        const StageScript* board = button ? StageScript::Of(*button.Get()) : nullptr;
        if (!picked && !open.empty() && board) {
            picked = true;  // one pick: a box that refuses it leaves the cancel below
            const StageCell* cell =
                board->GetCell(strongest ? StrongestEnemyBox(*board, open) : open[size_t(aim->Range(0, int(open.size())))]);
            if (cell) co_await DragOnto(cell->transform().Position().xy());
            continue;
        }
        if (const HeroTargetingListItem* team = picked ? nullptr : OpenTeamBox()) {
            picked = true;  // the whole team, confirmed on its box
            co_await DragOnto(team->GetTargetBoxPosition().xy());
            continue;
        }
        if (!picked && board && OpenWholeBoardBox()) {
            picked = true;  // the whole board, confirmed by a release over its middle
            co_await DragOnto(board->GetStageBounds().Center());
            continue;
        }
        // A pick of heroes opens hero boxes only: the selector dropped on one answers it.
        const std::vector<engine::Vec2> heroes = OpenHeroBoxes();
        if (!picked && open.empty() && !heroes.empty()) {
            picked = true;
            co_await DragOnto(heroes[size_t(aim->Range(0, int(heroes.size())))]);
            continue;
        }
        if (Now() >= pickEnd || (open.empty() && heroes.empty() && !OpenTeamBox() && !OpenWholeBoardBox())) {
            co_await Tap(at);  // the button is the cancel target now
            break;
        }
        co_await engine::WaitFrames(1);
    }
    const double useEnd = Now() + kUseTimeout;
    while (InUse(button.Get()) && Now() < useEnd) co_await engine::WaitFrames(1);
}

engine::Routine PickAt(engine::Vec2 at) { co_await DragOnto(at); }

}  // namespace AutoplaySkillUse
