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
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/devtools/AutoplaySkillUse.h"
#include "src/devtools/UiProbe.h"
#include "src/devtools/CampaignAutoplay.h"

namespace {
// How long the seeded shot's finger is held: well past the aim's cancel window.
constexpr double kHoldSeconds = 0.4;
// Presses before one shot at most: a team's skill buttons (a refused use leaves one ready).
constexpr int kMaxSkillsPerShot = 4;

engine::Vec2 ScreenOf(engine::Vec2 world) {
    engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->WorldToScreenPoint({world, 0}).xy() : world;
}
}  // namespace

bool AutoplayShooter::AimerIsReady() {
    CoreGameController* battle = CoreGameController::instance();
    return battle && GameController::gameState() == GameState::CoreGame && !battle->State().gameEnded &&
           battle->State().CurrentTurnType == CoreGameController::TurnType::PlayerTurn &&
           battle->State().HasEnabledAimer && !battle->State().HasFired;
}

engine::Vec2 AutoplayShooter::SeededFinger(engine::Random& aim) {
    const float radians = aim.Range(kMinAngle, kMaxAngle) * float(M_PI) / 180.0f;
    const engine::Vec2 launch = CoreGameController::instance()->LaunchPos();
    return ScreenOf(launch + engine::Vec2{std::cos(radians), std::sin(radians)} * kFingerDistance);
}

void AutoplayShooter::FollowBattleSeed() {
    const CoreGameController* battle = CoreGameController::instance();
    const uint64_t serial = battle ? battle->BattleSerial() : 0;
    if (serial == 0 || serial == seededBattle) return;
    seededBattle = serial;
    battleSeenAt = engine::Time::Current().GameTime();
    aim.Seed(battle->State().Seed);
}

void AutoplayShooter::Update() {
    FollowBattleSeed();
    if (aiming) return;
    if (SkipShownDialog()) return;
    if (engine::Time::Current().GameTime() - battleSeenAt < CoreGameController::introTime) return;
    if (!AimerIsReady()) return;
    const int skillsPerShot = playsToWin ? int(AutoplaySkillUse::UsableButtons().size()) + skillsTriedThisShot : 1;
    if (skillsTriedThisShot < std::min(skillsPerShot, kMaxSkillsPerShot)) {
        ++skillsTriedThisShot;
        if (UseReadySkill()) return;
    }
    FireSeededShot();
}

bool AutoplayShooter::SkipShownDialog() {
    engine::Clickable* skip = CampaignAutoplay::StoryDialogSkipButton();
    if (!skip) return false;
    aiming = true;
    StartRoutine([](AutoplayShooter* self, engine::Handle<engine::Clickable> button) -> engine::Routine {
        co_await UiProbe::Tap(button);
        self->aiming = false;
    }(this, engine::Handle<engine::Clickable>(skip)));
    return true;
}

bool AutoplayShooter::UseReadySkill() {
    const std::vector<HeroActiveSkillButtonScript*> ready = AutoplaySkillUse::UsableButtons();
    if (ready.empty()) return false;
    aiming = true;
    HeroActiveSkillButtonScript* chosen = ready[size_t(aim.Range(0, int(ready.size())))];
    StartRoutine([](AutoplayShooter* self, engine::Handle<HeroActiveSkillButtonScript> button) -> engine::Routine {
        co_await AutoplaySkillUse::Use(button, &self->aim, self->playsToWin);
        self->aiming = false;
    }(this, engine::Handle<HeroActiveSkillButtonScript>(chosen)));
    return true;
}

void AutoplayShooter::FireSeededShot() {
    aiming = true;
    skillsTriedThisShot = 0;
    const engine::Vec2 finger = SeededFinger(aim);
    engine::Input::Current().InjectTouch(0, engine::TouchPhase::Began, finger);
    StartRoutine([](AutoplayShooter* self, engine::Vec2 at) -> engine::Routine {
        co_await engine::WaitSeconds(kHoldSeconds);
        engine::Input::Current().InjectTouch(0, engine::TouchPhase::Ended, at);
        co_await engine::WaitFrames(2);
        self->aiming = false;
    }(this, finger));
}
