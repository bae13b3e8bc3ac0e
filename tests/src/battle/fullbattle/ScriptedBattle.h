#pragma once
// Test and benchmark helper: plays a whole battle headless from the game's own start-up, as
// a player would, through touches injected into the engine's input. Whenever the battle's
// aimer is ready the shooter puts a finger down at a seeded angle above the launch point,
// holds it (longer than the aimer's cancel window) and lifts it there; one seed gives the
// same shots in every run.

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/devtools/AutoplayShooter.h"
#include "src/devtools/DeveloperBattle.h"
#include "src/devtools/CampaignAutoplay.h"
#include "src/model/HeroModel.h"
#include "src/model/Team.h"

namespace fullbattle {

/// Fires one shot per ready aimer through injected touches; call `BeforeFrame` before every
/// engine step.
class ScriptedShooter {
public:
    /// Frames a finger stays down: 0.4 s at 60 frames a second, well past the cancel window.
    static constexpr int kHoldFrames = 24;

    explicit ScriptedShooter(uint64_t seed) : aim(seed) {}

    /// Injects the next touch of the gesture in progress, or begins one when the battle waits
    /// for a shot. O(1).
    void BeforeFrame() {
        if (heldFrames >= 0) {
            if (++heldFrames < kHoldFrames) return;
            engine::Input::Current().InjectTouch(0, engine::TouchPhase::Ended, finger);
            heldFrames = -1;
            return;
        }
        if (SkipDialog()) return;
        if (!DeveloperBattle::AimerIsReady()) return;
        finger = AutoplayShooter::SeededFinger(aim);
        engine::Input::Current().InjectTouch(0, engine::TouchPhase::Began, finger);
        heldFrames = 0;
        ++shots;
    }
    /// Gestures begun so far.
    int Shots() const { return shots; }

private:
    /// A story dialog on the screen is skipped, as a player in a hurry would; false when none shows.
    static bool SkipDialog() {
        engine::Clickable* skip = CampaignAutoplay::StoryDialogSkipButton();
        return skip && skip->Click();
    }

    engine::Random aim;
    engine::Vec2 finger;
    int heldFrames = -1;
    int shots = 0;
};

/// The first unlocked heroes of the roster, as many as a team holds.
inline Team FirstHeroes() { return DeveloperBattle::FirstHeroes("FullBattle"); }

/// Steps `engine` with `shooter` until `ended` reads true or `maxFrames` have run; the
/// frames run. O(frames).
template <class Ended>
int64_t PlayUntil(engine::Engine& engine, ScriptedShooter& shooter, int64_t maxFrames, Ended ended) {
    int64_t frames = 0;
    while (frames < maxFrames && !ended()) {
        shooter.BeforeFrame();
        engine.Step();
        ++frames;
    }
    return frames;
}

}  // namespace fullbattle
