#pragma once
// The launch point's display: a launch ball that shrinks as the shot's balls leave, a
// landing ball that grows as they come back, a ball counter, and the landing marker (a
// circle and a vertical line) that flashes where the first returning ball set the next
// launch point. LaunchIndicator drives the balls and the counter; LandingIndicatorScript
// draws the marker.
//
// The display lives on the firing input's launch indicator across battles and is wired to
// a battle while the application is in the battle state: entering it subscribes to the
// battle's shot events and every hero's ball count, leaving it removes them.
//
// Once every ball has left, the counter counts the balls back in; in a tutorial battle it
// stays empty until they are all back, so a new player reads it as the balls still to fire.
// A tutorial battle also keeps the launch ball where the shot left while the balls come back:
// the first ball to go puts the landing marker and the landing ball where the next shot will
// start (above the launch ball when no enemy is left), each returning ball puffs as it goes,
// and the display moves there once the last ball is gone.

#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Component.h"
#include "src/app/GameController.h"

class BallScript;
class CoreGameController;

class LandingIndicatorScript : public engine::Component {
public:
    static constexpr engine::Color whiteClear{1, 1, 1, 0}, whiteSemiClear{1, 1, 1, 0.5f};
    static constexpr engine::Vec3 lineMaxScale{1, 50, 1};

    engine::Handle<engine::SpriteRenderer> circleIndicator, line;

    /// Plays the marker once: the circle fades in and shrinks, then fades out; the line
    /// stretches and fades out.
    void InitiateIndicator();
    /// Makes the circle and the line fully transparent.
    void HideIndicator();

protected:
    void Awake() override;
};

class LaunchIndicator : public engine::Component {
public:
    static constexpr float SCALE_TIME = 0.1f;

    engine::Handle<engine::GameObject> launchIndicatorBall, landingIndicatorBall;
    engine::Handle<engine::TextRenderer> ballCounterText;
    engine::Handle<LandingIndicatorScript> landingIndicatorScript;

    /// The sum of BallCount over `battle`'s heroes; 0 without a battle. O(heroes).
    static int GetTotalBallCount(const CoreGameController* battle);
    /// The counter's words: empty for 0, else the number.
    static std::string CounterText(int count);

    int BallsToFire() const { return numBallsToFire; }
    int BallsDestroyed() const { return numBallsDestroyed; }
    /// Whether this turn's landing marker has been placed (tutorial battles).
    bool LandingPlaced() const { return firstBallHasBeenDestroyed; }

protected:
    void Awake() override;

private:
    void OnGameStateChanged(GameState state);
    void WireBattle();
    void HideAll();
    void SetCounter(int count);
    void OnBallsReady();
    void OnAdditionalBallsReady();
    void OnBallShot();
    void OnBallDestroyed(BallScript* ball);
    void OnTutorialBallDestroyed(const CoreGameController& controller, BallScript& ball);
    void OnFiringPositionChanged(engine::Vec2 position);
    void OnBallsReturned();
    void HookDestroyed(BallScript& ball);
    /// Sets `ball`'s scale to `from` of the base scale at once and tweens it to `to`.
    void ScaleBall(engine::GameObject* ball, float from, float to);

    int numBallsToFire = 0, numBallsDestroyed = 0, numBallsPreLaunch = 0;
    /// A tutorial battle: the counter does not count the returning balls, and the landing is
    /// marked as its first ball goes.
    bool tutorialBattle = false;
    bool firstBallHasBeenDestroyed = false, waveCleared = false;
    /// Where this turn's shot left (tutorial battles).
    engine::Vec3 shotStart{};
    engine::Vec3 baseScale{1, 1, 1};
    engine::Subscription stateChanged;
    std::vector<engine::Subscription> battleEvents;
    std::vector<engine::Subscription> shotHooks;
    std::vector<std::pair<engine::Handle<BallScript>, engine::Subscription>> destroyedHooks;
};

/// Adds the display's parts and components to the launch indicator object `root`
/// (with placeholder looks).
void BuildLaunchIndicatorDisplay(engine::GameObject& root);
