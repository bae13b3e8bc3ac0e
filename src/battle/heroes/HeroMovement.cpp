// The hero's turn hooks: the block shield's roll and reset, a single block without the
// shield, and the walk to the next launch column after the first ball returns.

#include "engine/app/Engine.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/presentation/HeroView.h"
#include "engine/resources/Templates.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/CritShieldScript.h"
#include "src/battle/presentation/HeroHpScript.h"
#include "src/battle/presentation/HeroInfoPanelButtonScript.h"

#include <cmath>
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"

namespace {

/// A shield shown for a single block goes again this long after it.
constexpr double kSingleBlockSeconds = 0.6;

StageScript* CurrentBoard(const engine::Component& from) {
    const CoreGameController* controller = BattleLink::Of(from);
    return controller ? controller->State().CurrentStage.Get() : nullptr;
}

}  // namespace

void HeroScript::Awake() {
    CoreGameController* controller = BattleLink::Of(*this);
    if (!controller) return;
    turnHooks_.push_back(controller->Events().OnTurnStartPlayer.Subscribe([this] { OnTurnStartPlayer(); }));
    turnHooks_.push_back(controller->Events().OnTurnEndPlayer.Subscribe([this] { OnTurnEndPlayer(); }));
    // Heroes move after the first ball returns; the move at
    // the last ball is a second chance for a hero that could not move then.
    turnHooks_.push_back(controller->Events().OnFiringPositionChanged.Subscribe([this](engine::Vec2 next) { MoveHero(next); }));
    turnHooks_.push_back(controller->Events().OnBallsReturned.Subscribe([this, controller] {
        MoveHero(controller->NextLaunchPos());
    }));
}

void HeroScript::OnTurnStartPlayer() {
    if (IsBlockingAttacks && critShield) critShield->FadeOut();
    IsBlockingAttacks = false;
    hitThisTurn = false;
    MovementHandled = false;
    HitCountThisTurn = 0;
}

void HeroScript::OnTurnEndPlayer() {
    if (!data || IsDead()) return;
    HitCountThisTurn = 0;
    // One draw in [0, 1): the shield covers the enemy turn and falls at the next turn start.
    IsBlockingAttacks = engine::Engine::Current().gameplayRandom().Value() < BlockChance();
    if (IsBlockingAttacks && critShield) critShield->Spawn();
}

void HeroScript::PlayBlockAnimation() {
    CritShieldScript* shield = critShield.Get();
    if (!shield) return;
    if (IsBlockingAttacks) {
        shield->Block();
        return;
    }
    shield->Show();
    shield->Block();
    // The last of quick blocks sets when it goes; a shield raised meanwhile by the roll stays.
    StopRoutine(singleBlockFade_);
    singleBlockFade_ = Invoke(
        [this] {
            if (CritShieldScript* shown = critShield.Get(); shown && !IsBlockingAttacks) shown->FadeOut();
        },
        kSingleBlockSeconds);
}

int HeroScript::ClosestColumn(float x) const {
    const StageScript* board = CurrentBoard(*this);
    if (!board) return 0;
    int closest = 0;
    float closestDistance = 0;
    for (int column = 0; column < board->Columns; ++column) {
        const StageCell* cell = board->GetCell(column, 0);
        if (!cell) continue;
        const float distance = std::abs(cell->Position().x - x);
        if (column == 0 || distance < closestDistance) {
            closest = column;
            closestDistance = distance;
        }
    }
    return closest;
}

void HeroScript::MoveHero(engine::Vec2 nextLaunchPos) {
    if (!data || IsDead() || MovementHandled || IsImmobile()) return;
    MovementHandled = true;
    PreviousPosition = transform().Position();
    HeroPreviousColumn = HeroColumn;
    HeroColumn = ClosestColumn(nextLaunchPos.x);
    if (HeroColumn == HeroPreviousColumn) return;

    const StageScript* board = CurrentBoard(*this);
    const engine::Transform* slot = board ? board->GetHeroSlotTransform(HeroColumn) : nullptr;
    if (!slot) {
        ZVDebug::LogError(ZVTool::Format("Transform is null for hero slot: {0}", HeroColumn));
        return;
    }
    CoreGameController* controller = BattleLink::Of(*this);
    CoreGameController::WaitHandle wait = controller ? controller->Wait() : CoreGameController::WaitHandle();
    if (HeroView* walking = view.Get()) walking->PlayAnimation(HeroAnimations::Walk, HeroView::PlayType::Loop);
    // The figure's side step walks with the hero, so the row reaches the wall and stops there.
    ZVTool::TweenValue(figureOffset_, RowOffsetAt(slot->Position().x), ServerVarsModel::HeroSideWalkDuration,
                       [self = engine::Handle<HeroScript>(this)](float offset) {
                           if (HeroScript* hero = self.Get()) hero->SetFigureOffset(offset);
                       });
    ZVTool::MoveTo(&gameObject(), slot->Position(), ServerVarsModel::HeroSideWalkDuration, engine::Ease::Linear, {},
                   [wait, walked = view] {
                       if (HeroView* arrived = walked.Get())
                           arrived->PlayAnimation(HeroAnimations::Idle, HeroView::PlayType::Loop);
                       if (wait) wait();
                   });
}

void HeroScript::SetFigureOffset(float x) {
    const engine::Vec3 step{x - figureOffset_, 0, 0};
    figureOffset_ = x;
    // Every part shown under the hero moves; the view through its own call, which moves its
    // home, its walk-in target and its tombstone with it.
    HeroView* shown = view.Get();
    for (engine::Transform* part : transform().Children()) {
        if (shown && part == &shown->transform()) continue;
        part->SetLocalPosition(part->LocalPosition() + step);
    }
    if (shown) shown->MoveLocalPosition(shown->origLocalPos() + step);
}

void HeroScript::SetRowPlace(float slot, float rowLeft, float rowRight) {
    rowSlot_ = slot;
    rowLeft_ = rowLeft;
    rowRight_ = rowRight;
    SetFigureOffset(RowOffsetAt(transform().Position().x));
}

float HeroScript::RowShift(float launchX, float rowLeft, float rowRight, float firstSlotX, float lastSlotX) {
    if (rowRight - rowLeft >= lastSlotX - firstSlotX) return (firstSlotX + lastSlotX - rowLeft - rowRight) / 2 - launchX;
    if (const float pastLeft = firstSlotX - (launchX + rowLeft); pastLeft > 0) return pastLeft;
    if (const float pastRight = launchX + rowRight - lastSlotX; pastRight > 0) return -pastRight;
    return 0;
}

float HeroScript::RowOffsetAt(float x) const {
    const StageScript* board = CurrentBoard(*this);
    const engine::Transform* first = board ? board->GetHeroSlotTransform(0) : nullptr;
    const engine::Transform* last = board ? board->GetHeroSlotTransform(board->HeroPositionsCount() - 1) : nullptr;
    if (!first || !last) return rowSlot_;
    return rowSlot_ + RowShift(x, rowLeft_, rowRight_, first->Position().x, last->Position().x);
}

// ---------------------------------------------------------------------------------------
// Template

void RegisterHeroTemplates() {
    RegisterHeroHpTemplates();
    HeroInfoPanelButtonScript::RegisterTemplate();
    RegisterHeroViewTemplates();
    engine::Templates::Register(std::string(HeroScript::TemplatePath), [](engine::Transform* parent) {
        engine::GameObject* hero = engine::GameObject::Create("Hero", parent);
        // The animated view; HeroScript::Init gives it the hero's animation and skin.
        engine::GameObject::Create("View", &hero->transform())->AddComponent<HeroView>();
        hero->AddComponent<HeroScript>()->critShield = AddCritShield(hero->transform());
        return hero;
    });
}
