#pragma once
// The developers' ui script player (--ui-script): once the game has loaded it plays a
// script's steps (UiScript.h) against the real objects, as a player would: taps go through
// the mouse's input path at the centre of what is shown (UiProbe), waits count game time,
// and the autoplay step hands the running battle to an AutoplayShooter, whose shots follow the
// battle's seed, until the battle ends.
//
// Each step prints one line on standard output, "ok STEP" or "failed STEP: why", STEP as
// written. When every step held the game is saved and the run quits with ExitStatus::Done;
// the first step that does not hold ends the run with ExitStatus::UiStepFailed.
//
// A step may restart the game (a new language): the restart stops every routine, so the step
// in play counts as held (the restart is what it did), and the script goes on with the next
// step once the restarted game has loaded, rather than waiting for ever.
//
// A tap fails when nothing shown has the name or text, when another button covers the
// object's centre (a player's tap would reach that one), or when the object is or lies on a
// button that its centre does not reach (clipped by a mask); a tap on what takes no taps (the
// board) goes where the finger falls.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/devtools/UiScript.h"

class UiScriptPlayer : public engine::Component {
public:
    struct Request {
        std::vector<UiStep> steps;
    };
    /// The longest an autoplay step waits for its battle's end, in game seconds.
    static constexpr double kBattleTimeout = 1800;

    /// Starts the script once the game has loaded (the spine must exist). O(1).
    static UiScriptPlayer* Create(Request request);

protected:
    /// Follows a restart: a new spine is waited on until its game has loaded.
    void Update() override;

private:
    void FollowSpine();
    engine::Routine Play();
    /// Plays `step`: why it did not hold, empty when it held.
    engine::RoutineOf<std::string> PlayStep(const UiStep& step);
    engine::RoutineOf<std::string> Tap(const UiStep& step);
    /// Taps the input field and types the step's text into it.
    engine::RoutineOf<std::string> Type(const UiStep& step);
    /// The battle played with seeded shots to its end, or until the step's object shows.
    engine::RoutineOf<std::string> Autoplay(const UiStep& step);

    Request request;
    engine::Renderer::VisibilityWatch watch;  ///< it taps and waits for what is shown, headless too
    engine::Subscription loaded;
    engine::Handle<engine::Component> followedSpine;  ///< the spine `loaded` listens to
    size_t nextStep = 0;   ///< the first step not yet reported
    bool stepInPlay = false;  ///< nextStep was begun; a restart cut it short
};
