#pragma once
// The throws: two active skills that hurl enemies through the air to new cells.
//
// - ActiveSkillShockwave (automatic): up to "TargetCount" enemies of the lowest "Rows" rows,
//   bosses first within a row, fly to the highest free places of the board; each moves on the
//   board when it lands, and whatever still stands on its landing place is crushed.
// - ActiveSkillToss (manual): the player picks an empty cell; up to "TargetCount" of the
//   bottom-most enemies that are not bosses, largest first, are tossed to the closest places
//   around it that fit them. All of them move on the board before any flies.
//
// Both share the fit rule of a landing place (below the top row, free or held by an enemy
// leaving in the same use, not claimed by another throw), the delayed arc flight (lower and
// nearer enemies leave first; a flight of distance d takes f x 0.7 s with
// f = 1 - 0.8 (1 - d/10)^3) with a landing shake, and a damage-taken debuff on the targets
// around each landed enemy, each once a use. The use completes when the last throw landed.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/TargetFilter.h"

class EnemyScript;
class IEffectable;

/// What the two throws share; each use's state lives in the derived skill.
class ThrowSkill : public ActiveSkill {
public:
    static constexpr float MAX_TRAVEL_DISTANCE = 10.0f, MAX_JUMP_HEIGHT = 2.0f, MAX_TRAVEL_TIME = 0.7f;
    static constexpr float BASE_Z_VALUE = -8.0f, SPEED_UP_PROGRESS = 0.7f, SPEED_UP_FACTOR = 0.8f;
    static constexpr float ENEMY_SHAKE_TRAUMA = 0.2f, SHOCKWAVE_SHAKE_TRAUMA = 0.7f;
    static constexpr float ROW_DELAY_FACTOR = 1.4f, COLUMN_DELAY_FACTOR = 5.0f;
    static constexpr const char* LandingPath = "ParticleSystem/Enemies/Effect/TossLandingPoof";

    /// The distance factor f = 1 - 0.8 (1 - d / 10)^3 of a flight of distance d.
    static float DistanceFactor(float distance);
    /// The flight's progress after `elapsed` seconds of a flight of duration parameter D:
    /// t = elapsed / D, then t up to 0.7 and 1.8 t - 0.56 beyond.
    static float Progress(float elapsed, float durationParameter);
    /// Seconds a flight of distance d lasts: f x 0.7.
    static float FlightTime(float distance);

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnBallsLaunched(engine::Vec2 launchAngle) override;

    /// The closest anchor around `target` where `enemy` fits: every footprint cell below the
    /// top row, free on the enemy's blocking layers or covered by a leaving enemy, and not
    /// claimed. Logs and answers nothing when none fits.
    std::optional<BoardPosition> TryGetClosestFittingBoardPosition(const EnemyScript& enemy, BoardPosition target,
                                                                   const std::vector<const EnemyScript*>& leaving,
                                                                   const std::set<std::pair<int, int>>& claimed) const;

protected:
    /// Whether this skill's selection clears when `skill` completes.
    virtual bool ClearsOnCompletionOf(const ActiveSkill* skill) const = 0;
    virtual void ClearTargets() = 0;
    /// The growth of a view at the top of the arc.
    virtual float JumpScaleMultiplier() const = 0;
    /// Toss leaves a little later and arrives a little earlier than the arc.
    virtual float LateralProgress(float progress) const = 0;
    /// Shockwave moves the enemy on the board and crushes what stands there when it lands.
    virtual bool MovesOnLanding() const = 0;

    /// Starts the flight of `enemy` to `destination`, on this skill's component.
    void ThrowEnemy(EnemyScript& enemy, BoardPosition destination);
    void SpawnFiringEffect(const std::string& path, engine::Vec3 position);
    /// Every cell of `enemy`'s footprint anchored at `anchor`.
    static std::vector<BoardPosition> Footprint(const EnemyScript& enemy, BoardPosition anchor);

    std::set<const IEffectable*> debuffedEnemies;
    int throwsInFlight = 0;
    engine::Dictionary damageTakenEffectParams;
    TargetFilter targetFilter;

private:
    void Land(EnemyScript& enemy, BoardPosition destination, float factor);
    /// The landed enemy's debuffs (none for a throw whose enemy is gone), then the count.
    void ThrowComplete(EnemyScript* enemy);

    engine::Subscription skillCompleted_;
};

class ActiveSkillShockwave : public ThrowSkill {
public:
    static constexpr const char* Id = "ActiveSkillShockwave";
    static constexpr const char* PS_PATH_SHOCKWAVE = "ParticleSystem/Heroes/Skills/ActiveSkillShockwave/WarpEnemy_Shockwave";

    /// One chosen throw.
    struct Throw {
        engine::Handle<EnemyScript> enemy;
        BoardPosition destination;
    };

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// Runs the selection, then the base test and at least one chosen enemy.
    bool CanUseActiveSkill() const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// Chooses the enemies and their destinations afresh (the usability query runs it).
    void SetTargets() const;
    const std::vector<Throw>& EnemiesToWarp() const { return enemiesToWarp; }

protected:
    void Activate() override;
    bool ClearsOnCompletionOf(const ActiveSkill* skill) const override;
    void ClearTargets() override { enemiesToWarp.clear(); }
    float JumpScaleMultiplier() const override { return 0.5f; }
    float LateralProgress(float progress) const override;
    bool MovesOnLanding() const override { return true; }

private:
    void BeginShockwave();

    /// The last selection: what the next use throws.
    mutable std::vector<Throw> enemiesToWarp;
};

class ActiveSkillToss : public ThrowSkill {
public:
    static constexpr const char* Id = "ActiveSkillToss";
    static constexpr const char* FiringPath = "ParticleSystem/Heroes/Skills/ActiveSkillToss/AS_TossShockwave";

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The base test and an enemy passing the filter.
    bool CanUseActiveSkill() const override;
    /// The landing cells each enemy to toss would claim were `target` picked.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    /// A cell below the top row, empty or covered by an enemy to toss.
    bool IsValidTarget(ITarget* target) const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    void Activate() override;
    bool ClearsOnCompletionOf(const ActiveSkill*) const override { return true; }
    void ClearTargets() override;
    float JumpScaleMultiplier() const override { return 1.0f; }
    float LateralProgress(float progress) const override;
    bool MovesOnLanding() const override { return false; }

private:
    void Toss(const std::vector<ITarget*>& chosen);

    std::vector<engine::Handle<EnemyScript>> enemiesToToss;
    /// Written by each preview, read at the pick.
    mutable std::vector<std::pair<engine::Handle<EnemyScript>, BoardPosition>> enemyToLaunchPosition;
    mutable std::set<std::pair<int, int>> thrownPositions;
    engine::Vec3 shockwavePosition{};
};
