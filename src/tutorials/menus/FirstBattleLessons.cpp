/*
 * Runs as a state machine: the battle's events and the touch events move step_ forward, and the
 * handlers of one-time events drop their own subscription before going on. Watch runs beside them,
 * checking once a frame for what would leave a step stuck. Hands, button, enemy and battle are
 * held by handles and fetched anew in each method, since they can vanish between two events. Every
 * ending that is reported passes through Finish, which lets Release undo the changes made to the
 * battle and then calls the callback once; destroying the object releases the same things without
 * a call.
 */
#include "src/tutorials/menus/FirstBattleLessons.h"

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/CoreTouchManager.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/net/ServerAPI.h"
#include "src/tutorials/skills/BattleSkillTutorial.h"
#include "src/ui/OptionsController.h"

namespace {

// Read each time the hands are shown, so a style changed in the options takes effect the next time
// they appear. Without a controller the style is Finger.
AimerFiringStyle AimingStyle() {
    const OptionsController* options = OptionsController::instance();
    return options ? options->AimerFiringStyleState : AimerFiringStyle::Finger;
}

/// The dark screen's depth for a HUD target at `targetZ`: `wanted`, unless the target brought
/// just in front of it would stand before the HUD camera, where the battle's touch pick (from
/// the camera inwards) never reaches it; then halfway between the camera and the target.
float ReachableDarkScreenZ(float wanted, float targetZ) {
    const engine::Camera* hud = ZVTool::GetHUDCamera();
    if (!hud) return wanted;
    const float camera = hud->transform().Position().z;
    // A smaller z is nearer the camera, and the target needs one unit in front of the screen.
    // Wanted -50 with the camera at -100: -51 is still beyond the camera, so -50 stands. With the
    // camera at -50.5 and the target at -20, -51 would be behind the camera, so the screen goes to
    // -35.25.
    return wanted - 1 >= camera ? wanted : (camera + targetZ) / 2;
}

// The handle is emptied at once because the object itself lasts until the frame's end; an empty
// handle passes through, so calling this twice does nothing more.
void DestroyHand(engine::Handle<TutorialHandView>& hand) {
    if (TutorialHandView* live = hand.Get()) engine::Destroy(live->gameObject());
    hand = {};
}

}  // namespace

FirstBattleLessons* FirstBattleLessons::Create(CoreGameController& battle, Finished finished) {
    engine::GameObject* object = engine::GameObject::Create("FirstBattleLessons");
    auto* lessons = object->AddComponent<FirstBattleLessons>();
    lessons->battle_ = engine::Handle<CoreGameController>(&battle);
    lessons->finished_ = std::move(finished);
    lessons->serial_ = battle.BattleSerial();
    // Dropped on its first call, so later player turns do not start the aiming again. The captured
    // pointer holds as long as the subscription does: Release resets it when the object is
    // destroyed.
    lessons->turn_ = battle.Events().OnTurnStartPlayer.Subscribe([lessons] {
        lessons->turn_.Reset();
        lessons->StartAiming();
    });
    // From here on: a battle left before its first turn ends the lessons too.
    lessons->watch_ = lessons->StartRoutine(lessons->Watch());
    return lessons;
}

// On a board of 7 by 10 the middle is (3, 5). For the cells (1, 5), (4, 2) and (2, 6) the column
// distances are 2, 1 and 1: the second beats the first, then the third ties on column and wins on
// row, 1 against 3, so the result is 2.
int FirstBattleLessons::NearestToMiddle(const std::vector<std::pair<int, int>>& cells, int columns, int rows) {
    const int middleColumn = columns / 2, middleRow = rows / 2;
    int best = -1;
    for (int i = 0; i < int(cells.size()); ++i) {
        if (best < 0) {
            best = i;
            continue;
        }
        const int column = std::abs(cells[size_t(i)].first - middleColumn);
        const int bestColumn = std::abs(cells[size_t(best)].first - middleColumn);
        const int row = std::abs(cells[size_t(i)].second - middleRow);
        const int bestRow = std::abs(cells[size_t(best)].second - middleRow);
        // Both comparisons are strict, so of two cells equally near the earlier one stays.
        if (column < bestColumn || (column == bestColumn && row < bestRow)) best = i;
    }
    return best;
}

// ---- aiming ----

void FirstBattleLessons::StartAiming() {
    CoreGameController* battle = battle_.Get();
    if (!battle) return Finish("the battle is over");
    step_ = Step::Aiming;
    const FiringScript* firing = battle->Machinery().Firing();
    const engine::Camera* main = engine::Camera::Main();
    const engine::Camera* hud = ZVTool::GetHUDCamera();
    const engine::Vec3 launch = firing && firing->launcherGO ? firing->launcherGO->transform().Position() : engine::Vec3{};
    // The launcher is placed in the main camera's view but the hands are drawn on the HUD layer,
    // so its position is converted from one camera to the other. With either camera absent it is
    // used unconverted, and without a launcher it is the origin.
    firingPoint_ = main && hud ? ZVTool::ConvertCameraPosition(launch, *main, *hud) : launch;
    TutorialHandView* aiming = TutorialHandView::CreateTutorialHand();
    TutorialHandView* preview = TutorialHandView::CreateTutorialHand();
    if (!aiming || !preview) {
        // Neither hand is in its member handle yet, so Release would not find the one that was
        // created; it has to be destroyed here.
        if (aiming) engine::Destroy(aiming->gameObject());
        if (preview) engine::Destroy(preview->gameObject());
        return Finish("no tutorial hand");
    }
    aimingHand_ = engine::Handle<TutorialHandView>(aiming);
    previewHand_ = engine::Handle<TutorialHandView>(preview);
    aiming->SetLayer(ZVConst::LAYER_HUD);
    preview->SetLayer(ZVConst::LAYER_HUD);
    // The aiming hand alone keeps a dark screen; the preview arrow is drawn beside it.
    preview->RemoveDarkScreen();
    aiming->SetDarkScreenVisible(true);
    ShowAimingHands(true);
    // Without a touch manager the hands simply stay up until the shot.
    if (CoreTouchManager* touches = battle->Machinery().Touches())
        touch_ = touches->CoreTouchEvent.Subscribe(
            [this](int, TouchType type, engine::Vec2, engine::Transform*, engine::Transform*, engine::Transform*) {
                OnTouch(type);
            });
    fired_ = battle->Events().OnPreBallsLaunched.Subscribe([this](engine::Vec2) { OnFired(); });
}

// Works on whichever of the two hands still exists. When showing, the hands are activated and
// placed before their animations start, and the dark screen's depth is set again because hiding
// removed it.
void FirstBattleLessons::ShowAimingHands(bool shown) {
    TutorialHandView* aiming = aimingHand_.Get();
    TutorialHandView* preview = previewHand_.Get();
    for (TutorialHandView* hand : {aiming, preview})
        if (hand) {
            hand->gameObject().SetActive(shown);
            if (shown) hand->ShowAt(firingPoint_);
        }
    if (!shown) {
        if (aiming) aiming->PlayAnimation(TutorialHandAnimation::None);
        if (preview) preview->PlayAnimation(TutorialHandAnimation::None);
        if (aiming) aiming->RemoveDarkScreen();
        return;
    }
    if (aiming) {
        aiming->PlayAimerHandAnimation(AimingStyle());
        aiming->MoveDarkScreen(DARK_SCREEN_FIRING_Z);
    }
    if (preview) preview->PlayAimerArrowAnimation(AimingStyle());
}

void FirstBattleLessons::OnTouch(TouchType type) {
    // A dragging finger neither hides the hands again nor restarts the delay.
    if (type == TouchType::Moved) return;
    // At most one delayed return is pending. With a finger lifted at 1.0 s the hands are due at
    // 1.5 s; a touch at 1.3 s stops that routine here, and the delay starts afresh when that
    // finger lifts.
    if (helper_.IsValid()) StopRoutine(helper_);
    helper_ = {};
    if (type == TouchType::Began)
        ShowAimingHands(false);
    else
        helper_ = StartRoutine(ShowAimerHelper());
}

engine::Routine FirstBattleLessons::ShowAimerHelper() {
    co_await engine::WaitSeconds(SHOW_AIMER_HELPER_DELAY);
    // Cleared before the hands are shown, so that a later touch or shot does not try to stop a
    // routine that has already run out.
    helper_ = {};
    if (step_ == Step::Aiming) ShowAimingHands(true);
}

// The touch subscription and the pending helper go before the hands, so nothing can bring the
// aiming lesson back. If the battle has gone, no further event is awaited and Watch ends the
// lessons on its next check.
void FirstBattleLessons::OnFired() {
    touch_.Reset();
    fired_.Reset();
    if (helper_.IsValid()) StopRoutine(helper_);
    helper_ = {};
    DestroyHand(aimingHand_);
    DestroyHand(previewHand_);
    step_ = Step::WaitingForSkill;
    if (CoreGameController* battle = battle_.Get())
        ready_ = battle->Events().OnReadyToFire.Subscribe([this] { OnReadyToFire(); });
}

// ---- the skill ----

void FirstBattleLessons::OnReadyToFire() {
    CoreGameController* battle = battle_.Get();
    if (!battle || step_ != Step::WaitingForSkill) return;
    ServerAPI::Analytics::SetMilestone("TutorialB4_FirstShotComplete");
    CoreGameHUD* hud = battle->Machinery().Hud();
    HeroActiveSkillButtonScript* button = hud ? hud->GetHeroSkillButton(0) : nullptr;
    // Ends the lessons rather than waiting, as the skill lesson is tied to button 0 and its hero.
    if (!button || !button->Hero()) return Finish("the first hero has no skill button");
    // Not charged yet: the player shoots on, and the next shot looks again.
    if (!BattleSkillTutorial::CanBeTaught(*battle, button->Hero())) return;
    // Kept until this point so that every return to readiness checks the charge again; from here
    // the skill lesson runs and must not be started twice.
    ready_.Reset();
    button_ = engine::Handle<HeroActiveSkillButtonScript>(button);
    button->SetButtonAvailableForTutorial(true);
    used_ = battle->Events().OnActiveSkillUsed.Subscribe([this](HeroScript*, ActiveSkill*) {
        ServerAPI::Analytics::SetMilestone("TutorialB5_ActiveSkillComplete");
        Finish({});
    });
    // A cancellation counts only while an enemy is pointed at; in the button step the hand is
    // already where it should be.
    cancelled_ = battle->Events().OnActiveSkillCancelled.Subscribe([this](HeroScript*, ActiveSkill*) {
        if (step_ == Step::SkillTarget) PointAtButton();
    });
    PointAtButton();
}

void FirstBattleLessons::PointAtButton() {
    // Must come before the hand takes the button as its target: the hand remembers the position of
    // its current target only, so the enemy's original place would be lost.
    PutTargetBack();
    HeroActiveSkillButtonScript* button = button_.Get();
    if (!button) return Finish("the skill button has gone");
    TutorialHandView* hand = skillHand_.Get();
    if (!hand && (hand = TutorialHandView::CreateTutorialHand())) skillHand_ = engine::Handle<TutorialHandView>(hand);
    if (!hand) return Finish("no tutorial hand");
    step_ = Step::SkillButton;
    if (FiringScript* firing = battle_.Get() ? battle_->Machinery().Firing() : nullptr) firing->DisableAimer();
    // Tells Release that the aimer has to be turned on again; lessons that end before this step
    // leave it alone.
    aimerHeld_ = true;
    hand->SetLayer(ZVConst::LAYER_HUD);
    hand->SetSkillDarkScreen(false);
    // Uses the button's own depth, so it is worked out before ClickHere makes the button the
    // hand's target.
    hand->MoveDarkScreen(ReachableDarkScreenZ(DARK_SCREEN_SKILL_BUTTON_Z, button->transform().Position().z));
    hand->ClickHere(button->gameObject(), true);
    hand->SetDarkScreenVisible(false);
    hand->PlayClickHereAnimation();
    // The button is put back where the hand found it before PointAtTarget gives the same hand an
    // enemy, which would overwrite the remembered position.
    pressed_ = button->OnButtonClicked.Subscribe([this] {
        pressed_.Reset();
        if (HeroActiveSkillButtonScript* shown = button_.Get())
            if (TutorialHandView* h = skillHand_.Get()) shown->transform().SetPosition(h->MostRecentTransformPosition());
        PointAtTarget();
    });
}

// Reached from the button's press and from Watch when the chosen enemy has gone, so it picks from
// the enemies present at that moment each time.
void FirstBattleLessons::PointAtTarget() {
    CoreGameController* battle = battle_.Get();
    if (!battle) return Finish("the battle is over");
    // The hand goes with a felled target: a new one points at the next.
    TutorialHandView* hand = skillHand_.Get();
    if (!hand && (hand = TutorialHandView::CreateTutorialHand())) skillHand_ = engine::Handle<TutorialHandView>(hand);
    if (!hand) return Finish("no tutorial hand");
    const StageScript* board = battle->State().CurrentStage.Get();
    const TargetFilter filter = Targeting::TargetableEnemiesFilter();
    const std::vector<EnemyScript*> enemies = Targeting::GetEnemies(battle, &filter, false);
    // Built in the order of `enemies`, so the index found among the cells also picks the enemy.
    std::vector<std::pair<int, int>> cells;
    for (const EnemyScript* enemy : enemies) cells.emplace_back(enemy->BoardPosition().Column(), enemy->BoardPosition().Row());
    const int chosen = board ? NearestToMiddle(cells, board->Columns, board->Rows) : -1;
    // Covers both a missing board and a board without targetable enemies.
    if (chosen < 0) return Finish("no enemy to aim the skill at");
    EnemyScript* enemy = enemies[size_t(chosen)];
    target_ = engine::Handle<EnemyScript>(enemy);
    step_ = Step::SkillTarget;
    // The enemy stands on the board and not on the HUD, so the hand moves to the default layer and
    // switches to the skill's dark screen.
    hand->SetLayer(ZVConst::LAYER_DEFAULT);
    hand->SetSkillDarkScreen(true);
    hand->ClickHere(enemy->gameObject(), true);
    hand->MoveDarkScreen(DARK_SCREEN_SKILL_Z);
    hand->SetDarkScreenVisible(true);
    hand->PlayClickHereAnimation();
}

void FirstBattleLessons::PutTargetBack() {
    EnemyScript* enemy = target_.Get();
    TutorialHandView* hand = skillHand_.Get();
    // The remembered position belongs to the hand's present target. If the hand already points at
    // something else, using it would move the enemy to a foreign place.
    if (enemy && hand && hand->Target() == &enemy->gameObject())
        enemy->transform().SetPosition(hand->MostRecentTransformPosition());
    target_ = {};
}

// ---- what cannot go on ----

std::string FirstBattleLessons::Blocked() const {
    const CoreGameController* battle = battle_.Get();
    // The serial taken in Create tells this battle from a later one on the same controller, which
    // would otherwise pass for it.
    if (!battle || !battle->IsCurrentBattle(serial_) || battle->State().gameEnded) return "the battle is over";
    // The hero matters only until the button is pressed and the enemy only while it is the target;
    // the earlier steps can be stopped by the battle's end alone.
    if (step_ == Step::SkillButton) {
        const HeroActiveSkillButtonScript* button = button_.Get();
        if (!button || !button->Hero() || button->Hero()->IsDead()) return "the hero is dead";
        if (!BattleSkillTutorial::CanBeTaught(*battle, button->Hero())) return "the skill cannot be used";
    }
    if (step_ == Step::SkillTarget && !target_.Get()) return "the target has gone";
    return {};
}

engine::Routine FirstBattleLessons::Watch() {
    while (step_ != Step::Done) {
        if (const std::string why = Blocked(); !why.empty()) {
            // Compared by its text, so the wording here and in Blocked must change together;
            // otherwise a felled target would end the lessons.
            if (why == "the target has gone") {
                // Another enemy takes its place.
                PointAtTarget();
            } else {
                Finish(why);
                co_return;
            }
        }
        // Repeated every frame, so an aimer switched on by other code in the meantime does not
        // stay on during the skill lesson.
        if (step_ == Step::SkillButton || step_ == Step::SkillTarget)
            if (FiringScript* firing = battle_.Get() ? battle_->Machinery().Firing() : nullptr) firing->DisableAimer();
        co_await engine::WaitFrames(1);
    }
}

// Done is set first, so a second call, even one made from within Release or the callback, returns
// at once. Watch is not stopped here: it sees Done and leaves its loop. The callback is moved out
// and called last, when the battle has already been restored.
void FirstBattleLessons::Finish(const std::string& why) {
    if (step_ == Step::Done) return;
    step_ = Step::Done;
    ZVDebug::Log(why.empty() ? std::string("Tutorial<InitialBattle> taught its battle lessons")
                             : "Tutorial<InitialBattle> ends its battle lessons: " + why);
    Release();
    if (Finished finished = std::exchange(finished_, {})) finished(why);
}

// Called by Finish and again by OnDestroy; the second call finds empty handles and a cleared flag.
// Subscriptions go first so that nothing below sets off a handler, and the enemy is put back while
// the skill hand, which knows its position, still exists.
void FirstBattleLessons::Release() {
    turn_.Reset();
    touch_.Reset();
    fired_.Reset();
    ready_.Reset();
    pressed_.Reset();
    used_.Reset();
    cancelled_.Reset();
    PutTargetBack();
    if (HeroActiveSkillButtonScript* button = button_.Get()) button->SetButtonAvailableForTutorial(false);
    button_ = {};
    if (std::exchange(aimerHeld_, false))
        if (CoreGameController* battle = battle_.Get())
            if (FiringScript* firing = battle->Machinery().Firing()) firing->EnableAimer();
    DestroyHand(aimingHand_);
    DestroyHand(previewHand_);
    DestroyHand(skillHand_);
}

void FirstBattleLessons::OnDestroy() {
    // Makes any later Finish return at once: lessons destroyed from outside clean up but do not
    // call `finished`.
    step_ = Step::Done;
    Release();
}
