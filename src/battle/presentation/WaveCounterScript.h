#pragma once
// The HUD's wave counter and star requirements: the rows still to come in the current wave
// and, in campaign battles and in event stages that award stars, the star rating the player is
// on with the turns left before the next star is lost. Two turns before a loss the star
// flashes, one turn before it also shakes; at the loss the lost star pops, an explosion
// plays and the next star takes its place. The stars follow the battle's star rule: fewer
// player turns than ShotsFor3Stars earn three stars, fewer than ShotsFor2Stars two.
//
// It changes nothing in the battle: it listens to the battle's events and redraws. Its
// set-up runs when it is enabled and again at every battle start, so a battle that follows
// another without leaving the battle state starts from three stars as well.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/foundation/ZVText.h"

class WaveCounterScript : public engine::Component {
public:
    /// The brightest additive flash, the pop's time each way and its scale.
    static constexpr float LERP_MAX = 0.5f;
    static constexpr float SCALE_TIME = 0.15f;
    static constexpr float SCALE_MULT = 1.5f;
    /// Seconds before SwitchToBossBar runs in WaitThenSwitch.
    static constexpr float SWITCH_DELAY = 0.4f;
    /// Localization ids of the caption and of the turns text ({0}: the turns left).
    static constexpr const char* WavesId = "WAVES";
    static constexpr const char* TurnsId = "TURNS";
    static constexpr const char* TurnId = "TURN";

    // ---- parts (set by BuildWaveCounter) ----
    /// The group of the rows left and their caption (the win-condition display hides it).
    engine::Handle<engine::GameObject> waveCounterBar;
    engine::Handle<ZVText> waveCounterText, wavesText;
    engine::Handle<engine::GameObject> starRequirementContainer;
    /// The three-, two- and one-star icons, at one local position; one shows at a time.
    engine::Handle<engine::GameObject> starGO3, starGO2, starGO1;
    engine::Handle<ZVText> turnsToGetStarsText;
    engine::Handle<engine::ParticleSystem> starExplosion;

    /// Empties the counter and captions it with the localized "WAVES".
    void InitWaveCounter();
    /// At every battle start: the set-up, and the redraws on new rows, the battle's start and
    /// every player turn.
    void OnNewGame();
    /// When the counter is shown: the stars at once, the rows one frame later (when the new
    /// row is in place).
    void WaitThenUpdate();
    /// Shows `text` as the rows left with its caption; empty hides both. Nothing while the
    /// counter is hidden.
    void UpdateWaveCounterText(const std::string& text);
    /// Empties the counter when the boss bar takes its place (`show`).
    void SwitchToBossBar(bool show);
    /// SwitchToBossBar(show) after 0.4 s.
    void WaitThenSwitch(bool show);
    /// Redraws the star group from the player turns started so far (at least 1); nothing
    /// before the battle has set its star thresholds.
    void UpdateStarRequirements();
    /// Shakes the active star by `magnitude` units and flashes it with `flashPeriod` seconds;
    /// 0 and 0 stop both. Asking again for the values in force changes nothing.
    void ShakeFlashHandler(float magnitude, float flashPeriod);
    /// True in an event stage that awards stars (a stage record that is no bonus stage).
    bool ShouldShowStarsForGeneralizedEvent() const;

    /// The star shown now, or null before the set-up.
    engine::GameObject* ActiveStar() const { return activeStarGO.Get(); }
    float LastMagnitude() const { return lastMagnitude; }
    float LastPeriod() const { return lastPeriod; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void SetUpStars();
    void UpdateWaveCount();
    bool ShowsStars() const;
    /// Puts the active star back at rest: its place and no additive colour.
    void ResetActiveStar();
    /// The first loss of a star: `next` becomes the active star, `lost` pops and explodes.
    void LoseStar(engine::Handle<engine::GameObject> lost, engine::Handle<engine::GameObject> next);
    void ShowOnly(const engine::GameObject* star);
    static void SetShown(const engine::Handle<engine::GameObject>& object, bool shown);
    static void SetShown(const engine::Handle<ZVText>& text, bool shown);

    engine::Handle<engine::GameObject> activeStarGO;
    engine::Handle<engine::SpriteRenderer> activeStarSprite;
    engine::RoutineHandle shakeRoutine;
    engine::Vec3 initialPosition{};
    float lastMagnitude = 0, lastPeriod = 0;
    bool shakeStarSprite = false, flashStarSprite = false;
    bool did3to2StarSwitch = false, did2to1StarSwitch = false;
    engine::Subscription newGame, nextRow, gameStart, turnStart;
};

/// The counter under `parent`: its wave bar at `barPosition` and its star group at
/// `starsPosition`; part of the HUD template.
WaveCounterScript* BuildWaveCounter(engine::Transform& parent, engine::Vec3 barPosition, engine::Vec3 starsPosition);
