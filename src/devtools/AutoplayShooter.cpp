/*
 * Plays battles without a player by injecting touches: it skips story dialogs, uses hero skills
 * and fires shots. Update runs the decisions in a fixed order and starts at most one gesture,
 * which then continues as a routine over several frames. The aiming flag is shared by all the
 * gestures: it is set before a routine starts and cleared when its touch is done, and Update does
 * nothing more while it is set. Shots and skill choices draw from one random generator, seeded
 * anew from each battle's own seed.
 */
#include "src/devtools/AutoplayShooter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/kinds/TurtleBossEnemies.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/devtools/AutoplaySkillUse.h"
#include "src/devtools/UiProbe.h"
#include "src/devtools/CampaignAutoplay.h"

namespace {
// How long the seeded shot's finger is held: well past the aim's cancel window.
constexpr double kHoldSeconds = 0.4;
// Presses before one shot at most: a team's skill buttons (a refused use leaves one ready).
constexpr int kMaxSkillsPerShot = 4;

// Without a main camera the world point is returned unchanged.
engine::Vec2 ScreenOf(engine::Vec2 world) {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->WorldToScreenPoint({world, 0}).xy() : world;
}

/// The finger's screen point at `degrees` from the board's horizontal, seen from `launch`.
engine::Vec2 FingerAt(engine::Vec2 launch, float degrees) {
    // Zero degrees points right and 90 straight up: there the cosine is 0 and the sine 1, so the
    // finger lies kFingerDistance above the launch point.
    const float radians = degrees * float(M_PI) / 180.0f;
    return ScreenOf(launch + engine::Vec2{std::cos(radians), std::sin(radians)} * AutoplayShooter::kFingerDistance);
}

/// The world point a player aims at on the running battle's turtle boss: its lowest plug
/// that a hit still wears, by a bank shot, while the shell is closed; the middle of its front
/// while it is dizzy. Nothing without a turtle boss on the board.
std::optional<engine::Vec2> TurtleMark(const CoreGameController& battle) {
    const StageScript* board = battle.State().CurrentStage.Get();
    if (!board) return std::nullopt;
    for (EnemyScript* enemy : battle.AllEnemies()) {
        const auto* turtle = dynamic_cast<const TurtleBossEnemyScript*>(enemy);
        // A boss still entering or already dying is no target, so the search moves on to the next
        // enemy.
        if (!turtle || turtle->isNull() || turtle->IsDying() || turtle->IsEntering()) continue;
        const engine::Vec3 centre = turtle->EnemyViewCenter();
        if (turtle->IsVulnerable) return engine::Vec2{centre.x, turtle->Position().y};
        const HitPlug* lowest = nullptr;
        for (int number : turtle->RemainingPlugs) {
            // RemainingPlugs holds indices into hitPlugs, not the plugs themselves.
            const HitPlug& plug = turtle->hitPlugs[size_t(number)];
            const bool worn = plug.CurrentPlugType == PlugType::HeavyAttack ||
                              plug.CurrentPlugType == PlugType::LightAttack || plug.CurrentPlugType == PlugType::Shielded;
            // The strict comparison keeps the earlier plug when two are equally low.
            if (worn && !plug.IsDestroyed && (!lowest || plug.Position.y < lowest->Position.y)) lowest = &plug;
        }
        // Ends the search without trying a further boss; FireShot then falls back on a seeded
        // angle.
        if (!lowest) return std::nullopt;
        return AutoplayShooter::BankShotMark(turtle->PlugWorldPosition(*lowest).xy(), centre.x, board->GetStageBounds());
    }
    return std::nullopt;
}
}  // namespace

bool AutoplayShooter::AimerIsReady() {
    CoreGameController* battle = CoreGameController::instance();
    return battle && GameController::gameState() == GameState::CoreGame && !battle->State().gameEnded &&
           battle->State().CurrentTurnType == CoreGameController::TurnType::PlayerTurn &&
           battle->State().HasEnabledAimer && !battle->State().HasFired;
}

// Needs a running battle, as it uses the controller without a test. Update makes sure of that
// through AimerIsReady.
engine::Vec2 AutoplayShooter::SeededFinger(engine::Random& aim) {
    return FingerAt(CoreGameController::instance()->LaunchPos(), aim.Range(kMinAngle, kMaxAngle));
}

// Mirrors the point in the side wall nearest its half of the body, so that a straight aim at the
// image bounces onto the point. With a field from x -5 to 5, a body at 0 and a point at (-2, 3),
// the wall is -5 and the mark (2 * -5 + 2, 3) = (-8, 3). A point exactly at the body's centre uses
// the right wall.
engine::Vec2 AutoplayShooter::BankShotMark(engine::Vec2 point, float body, const engine::Rect& field) {
    const float wall = point.x < body ? field.x : field.x + field.width;
    return {2 * wall - point.x, point.y};
}

// From a launch at (0, -5) to the mark (-8, 3) the direction is (-8, 8), which is 135 degrees
// before the random spread. The clamp comes last, so the spread cannot carry the shot outside the
// allowed angles.
engine::Vec2 AutoplayShooter::AimedFinger(engine::Random& aim, engine::Vec2 launch, engine::Vec2 mark) {
    const engine::Vec2 toward = mark - launch;
    const float degrees = std::atan2(toward.y, toward.x) * 180.0f / float(M_PI) + aim.Range(-kAimSpread, kAimSpread);
    return FingerAt(launch, std::clamp(degrees, kMinAngle, kMaxAngle));
}

void AutoplayShooter::FollowBattleSeed() {
    const CoreGameController* battle = CoreGameController::instance();
    const uint64_t serial = battle ? battle->BattleSerial() : 0;
    // Serial 0 stands for no battle. A battle already seeded is left alone, or every frame would
    // restart its random sequence.
    if (serial == 0 || serial == seededBattle) return;
    seededBattle = serial;
    battleSeenAt = engine::Time::Current().GameTime();
    aim.Seed(battle->State().Seed);
}

void AutoplayShooter::Update() {
    // Runs ahead of the aiming test, so a new battle is noticed even while an old gesture is
    // finishing.
    FollowBattleSeed();
    if (aiming) return;
    // Comes before the wait for the intro, so a dialog shown during the intro is skipped too.
    if (SkipShownDialog()) return;
    if (engine::Time::Current().GameTime() - battleSeenAt < CoreGameController::introTime) return;
    if (!AimerIsReady()) return;
    // Adding the tries already made keeps the limit steady as buttons drop out. With two ready the
    // limit is 2; after one use it is 1 + 1, and after both 0 + 2, which no longer exceeds the
    // tries, so the shot follows.
    const int skillsPerShot = playsToWin ? int(ReadyButtons().size()) + skillsTriedThisShot : 1;
    if (skillsTriedThisShot < std::min(skillsPerShot, kMaxSkillsPerShot)) {
        // Counted before the attempt, so a try that finds no ready button goes on to the shot in
        // the same frame.
        ++skillsTriedThisShot;
        if (UseReadySkill()) return;
    }
    FireShot();
}

bool AutoplayShooter::SkipShownDialog() {
    engine::Clickable* skip = CampaignAutoplay::StoryDialogSkipButton();
    if (!skip) return false;
    aiming = true;
    // The lambda captures nothing and takes parameters instead: a coroutine keeps copies of its
    // parameters, while captures would be gone once the temporary lambda is destroyed. The button
    // goes in as a handle because it may vanish during the tap.
    StartRoutine([](AutoplayShooter* self, engine::Handle<engine::Clickable> button) -> engine::Routine {
        co_await UiProbe::Tap(button);
        self->aiming = false;
    }(this, engine::Handle<engine::Clickable>(skip)));
    return true;
}

std::vector<HeroActiveSkillButtonScript*> AutoplayShooter::ReadyButtons() const {
    std::vector<HeroActiveSkillButtonScript*> ready = AutoplaySkillUse::UsableButtons();
    const CoreGameController* battle = CoreGameController::instance();
    // Refusals count only for the battle and turn they were noted in; in any other the full list
    // is returned.
    if (!battle || battle->BattleSerial() != unusedBattle || battle->State().Turn != unusedTurn) return ready;
    // The first shot after a press may miss the aimer; once a second was tried, the skills get
    // their chance again (a scripted battle that takes no shot until a skill is used right).
    if (shotsSinceUnused >= kShotsBeforeRetry) return ready;
    std::erase_if(ready, [this](const HeroActiveSkillButtonScript* button) {
        return std::any_of(unusedThisTurn.begin(), unusedThisTurn.end(),
                           [button](const auto& unused) { return unused.Get() == button; });
    });
    return ready;
}

bool AutoplayShooter::UseReadySkill() {
    const std::vector<HeroActiveSkillButtonScript*> ready = ReadyButtons();
    if (ready.empty()) return false;
    aiming = true;
    HeroActiveSkillButtonScript* chosen = ready[size_t(aim.Range(0, int(ready.size())))];
    StartRoutine([](AutoplayShooter* self, engine::Handle<HeroActiveSkillButtonScript> button) -> engine::Routine {
        co_await AutoplaySkillUse::Use(button, &self->aim, self->playsToWin);
        self->aiming = false;
        const CoreGameController* battle = CoreGameController::instance();
        // A button still usable after the press means the use did not take, and only then is it
        // noted below. If the button or the battle is gone there is nothing to note.
        if (!battle || !button || button->currentButtonState() != HeroActiveSkillButtonScript::ButtonStates::Usable)
            co_return;
        if (battle->BattleSerial() != self->unusedBattle || battle->State().Turn != self->unusedTurn) {
            self->unusedThisTurn.clear();
            self->unusedBattle = battle->BattleSerial();
            self->unusedTurn = battle->State().Turn;
        }
        self->unusedThisTurn.push_back(button);
        // Starts the count that FireShot raises, which hides the noted buttons until
        // kShotsBeforeRetry shots have been tried.
        self->shotsSinceUnused = 0;
    }(this, engine::Handle<HeroActiveSkillButtonScript>(chosen)));
    return true;
}

void AutoplayShooter::FireShot() {
    aiming = true;
    // Gives the skills a fresh set of tries before the next shot.
    skillsTriedThisShot = 0;
    ++shotsSinceUnused;
    const CoreGameController* battle = CoreGameController::instance();
    const std::optional<engine::Vec2> mark = playsToWin && battle ? TurtleMark(*battle) : std::nullopt;
    // Both branches draw exactly one random number, so an aimed shot moves the battle's sequence
    // on as far as a seeded one.
    const engine::Vec2 finger = mark ? AimedFinger(aim, battle->LaunchPos(), *mark) : SeededFinger(aim);
    engine::Input::Current().InjectTouch(0, engine::TouchPhase::Began, finger);
    StartRoutine([](AutoplayShooter* self, engine::Vec2 at) -> engine::Routine {
        co_await engine::WaitSeconds(kHoldSeconds);
        engine::Input::Current().InjectTouch(0, engine::TouchPhase::Ended, at);
        // Leaves two frames for the release to be handled before Update may begin another gesture.
        co_await engine::WaitFrames(2);
        self->aiming = false;
    }(this, finger));
}
