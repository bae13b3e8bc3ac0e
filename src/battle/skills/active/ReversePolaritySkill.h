#pragma once
// ActiveSkillReversePolarity: the player picks a cell of the bottom row; a one-way wall is
// laid just above the launch line under "AreaX" columns around it, between two bumper
// towers. Balls falling onto it bounce back up (each bounce costs the ball "Durability");
// balls rising from below pass. At each enemy turn end while it stands, with the chance
// "ActivationChance", the towers fire at the enemies in the wall's columns and silence them
// for a turn, the battle waiting for the volley. The wall lasts "Duration" turn ends; a new
// use replaces it.

#include <string>
#include <vector>

#include "src/battle/board/WallScript.h"
#include "src/battle/skills/active/ActiveSkill.h"

class EnemyScript;
class OneWayWallScript;
class ReversePolarityBumperScript;
class StageCell;

class ActiveSkillReversePolarity : public ActiveSkill, public IWallListener {
public:
    static constexpr const char* Id = "ActiveSkillReversePolarity";
    static constexpr const char* ActiveSkillPath = "CoreGame/ActiveSkill/";
    static constexpr const char* WallPath = "CoreGame/ActiveSkill/BallReflectWall";
    static constexpr const char* ShotPath = "ParticleSystem/Heroes/ActiveSkills/ReversePolarityShot";
    static constexpr const char* SilencePath = "ParticleSystem/Heroes/ActiveSkills/ReversePolaritySilence";
    static constexpr float MISSILE_DURATION = 1.0f, MISSILE_DURATION_RANDOM_OFFSET = 0.5f;
    static constexpr int SILENCE_EFFECT_DURATION = 1;
    static constexpr float SILENCE_PS_EFFECT_DURATION = 1.0f, WALL_THICKNESS = 0.1f;

    /// Builds the wall template: a thin box on the wall layer with its one-way wall.
    static engine::GameObject* BuildWall(engine::Transform* parent);

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The row-0 cells of the wall's columns around the target, left to right.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    /// A cell of row 0.
    bool IsValidTarget(ITarget* target) const override;
    CellSelectorProperties GetCellSelectorProperties(ITarget* target) const override;
    void OnTurnEnd() override;
    void OnTurnEndEnemy() override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// A falling or level ball bounces (the line flashes); a rising one passes.
    bool OnBallHit(WallScript* wallScript, BallScript* ballScript) override;
    /// The preview path stops when it meets the wall from above.
    bool OnAimerEnter(const engine::CastHit2D& hit) override;

    /// The pick's answer: lays the wall under the cells around the first chosen cell; a pick
    /// without a cell of the bottom row cancels the use.
    void OnWallPicked(const std::vector<ITarget*>& chosen);

    const std::vector<engine::Handle<StageCell>>& EffectedCells() const { return effectedCells; }
    OneWayWallScript* SpawnedWall() const { return spawnedWallScript.Get(); }
    ReversePolarityBumperScript* Bumper() const { return reversePolarityBumperScript.Get(); }
    int TurnsLeft() const { return maxDuration; }
    /// Whether a silence volley holds the battle now.
    bool HoldsSilenceWait() const { return static_cast<bool>(waitForSilenceVisual); }

protected:
    void Activate() override;
    void OnDestroy() override;

private:
    void DestroySpawnedWall();
    void SilenceEnemies(const std::vector<EnemyScript*>& enemies);

    int maxDuration = 0;
    std::vector<engine::Handle<StageCell>> effectedCells;
    engine::Handle<ReversePolarityBumperScript> reversePolarityBumperScript;
    engine::Handle<OneWayWallScript> spawnedWallScript;
    CoreGameController::WaitHandle waitForSilenceVisual;
    engine::Vec2 cellSize{1, 1};
};
