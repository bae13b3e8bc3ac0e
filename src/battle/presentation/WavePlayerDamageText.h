#pragma once
// The damage of the current shot, counting up on the HUD while the balls fly, and the
// battle's damage total. When the last ball is back, a copy of the shot's number floats into
// the total, which then pulses and flashes. Both count the HP the enemies lost (overkill
// counts nothing), as the battle statistics and the end panel do: the shot's number from every
// spawned enemy's own damage event, the total read from the battle statistics as the float
// lands and as the battle ends, so that it also holds what fell between shots and the HUD
// never shows another figure than the end panel. A hit glows its gradient toward white, a
// critical hit more and with a pop, and the glow fades by a fixed step per frame.
//
// It changes nothing in the battle. It sets itself up again at every battle start.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "src/battle/board/Source.h"
#include "src/foundation/ZVText.h"

class EnemyScript;

class WavePlayerDamageText : public engine::Component {
public:
    /// The total's flash, a HUD effect made on first use.
    static constexpr const char* FlashTemplatePath = "ParticleSystem/HUD/WaveCounterFlashPS";
    /// The glow's fade per frame, and the slower one above a critical hit's glow.
    static constexpr float LerpStep = 0.05f;
    static constexpr float SlowLerpStep = 0.01f;
    /// A critical hit's pop: from this scale to 1 over CritPopDuration.
    static constexpr float CritPopScale = 1.3f;
    static constexpr float CritPopDuration = 0.5f;
    /// The total's pulse starts at this scale; the floater ends at FloaterEndScale.
    static constexpr float TotalPulseScale = 1.5f;
    static constexpr float FloaterEndScale = 0.5f;

    // ---- parts (set by BuildWavePlayerDamageText) ----
    engine::Handle<ZVText> waveDamageText, waveDamageTextFloater, totalDamageText;
    float floatDuration = 0.5f;
    engine::Color WaveDamageTextTopLeft, WaveDamageTextTopRight, WaveDamageTextBottomLeft, WaveDamageTextBottomRight;
    float critLerpAmount = 1;
    float damageLerpAmount = 0.4f;

    /// Every battle: listens to the shots and to every enemy spawned, and starts from 0.
    void Init();
    /// Both numbers 0 and shown as such, no glow.
    void ResetUIText();
    /// Counts the HP a hit took into the shot and shows it (the listener of an enemy's damage).
    void AddDamageDone(EnemyScript* enemy, const std::shared_ptr<Source>& source, float currentHp, float previousHp,
                       float enemyDamageSustained);
    /// A critical hit: the shot's number pops and glows brightest.
    void PlayCriticalAnimation(float damage);
    /// The balls are back: the shot's damage floats into the total (nothing for no damage).
    void OnTurnEndPlayer();
    /// Before every shot: the shot's count starts from 0.
    void OnBallsLaunched();
    void OnEnemySpawned(EnemyScript* enemy);
    /// The float has landed: the total shows the battle's damage so far, pulses and flashes.
    void ResetFloatText();

    float WaveDamage() const { return waveDamage; }
    float TotalDamage() const { return totalDamage; }
    float LerpAmount() const { return lerpAmount; }
    /// A damage as these texts show it, rounded as the game's short numbers are ("7.3",
    /// "89.6", "238", "12.3K").
    static std::string DamageText(float damage);

protected:
    void Awake() override;
    void Update() override;

private:
    void FlashTotal();
    /// The total takes the battle statistics' damage so far; it keeps its figure in a battle
    /// without statistics.
    void ReadTotal();

    float waveDamage = 0;
    float totalDamage = 0;
    float lerpAmount = 0;
    engine::Handle<engine::ParticleSystem> totalDamageTextPS;
    engine::Subscription newGame, ballsReturned, ballsReady, enemySpawned, gameEnd;
    /// The damage and critical-hit listeners of this battle's enemies.
    std::vector<engine::Subscription> enemySubscriptions;
};

/// The shot's number at `shotPosition` and the total at `totalPosition` under `parent`;
/// part of the HUD template.
WavePlayerDamageText* BuildWavePlayerDamageText(engine::Transform& parent, engine::Vec3 shotPosition,
                                                engine::Vec3 totalPosition);
/// Registers the total's flash (FlashTemplatePath). Start-up calls it with the HUD's.
void RegisterWavePlayerDamageTemplates();
