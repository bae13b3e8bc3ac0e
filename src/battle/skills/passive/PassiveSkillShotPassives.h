#pragma once
// Passives that change how a shot plays:
//
// PassiveSkillGrasp lengthens the hero team's aimer by "AimerLength" while in force and gives
// each of its owner's balls, shot after shot, a RootChanceBallEffect: "ActivateChance" to root
// an enemy the ball hits for "Duration" turns. The described keys are the ones that act: the
// ball effect is handed them as its own "Chance" and "Duration".
//
// PassiveSkillKickbacks lays two one-way bumper walls just above the launch line, under the
// outermost columns. A ball falling onto one bounces back up with the chance
// "ActivationChance" (one gameplay draw per contact); a rising ball always passes, and so
// does the aimer's preview.
//
// Both follow the passive rule: switched off (the owner dead, stunned, asleep or silenced),
// the aimer bonus, the ball effects and the walls go at once; switched on, the aimer bonus
// and the walls come back at once and the balls get their effects from the next shot.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/battle/board/WallScript.h"
#include "src/battle/skills/passive/PassiveSkillBuff.h"

class HeroSkillBaseInfo;
class OneWayWallScript;
class ReversePolarityBumperScript;
class StageCell;

/// Registers the grasp, the kickbacks, the displacement damage and the fiery fallout, and the
/// fallout's looks.
void RegisterShotPassiveSkillClasses();

class PassiveSkillGrasp final : public PassiveSkill {
public:
    static constexpr std::string_view Id = "PassiveSkillGrasp";
    struct PassiveSkillGraspTags {
        static constexpr std::string_view AimerLength = "AimerLength";
        static constexpr std::string_view RootChance = "ActivateChance";
        static constexpr std::string_view RootDuration = "Duration";
    };
    struct PassiveSkillGraspDefaultValues {
        static constexpr int AimerLength = 1;
        static constexpr float RootChance = 0.05f;
        static constexpr int RootDuration = 1;
    };

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The aimer bonus comes into force (unless the rule holds the skill off).
    void OnGameStart() override;
    /// While in force: one root-chance effect on each of the owner's balls of this shot.
    void OnBallsReady() override;

    /// Empty without "AimerLength"; else "SKILL_DESC_PassiveSkillGrasp" with the root chance
    /// in percent, the root's turns and the aimer length, each green.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    /// Level 1 all three lines; 2, 4, 6, 8 the root chance; 3, 5, 7, 9 the aimer length; 10
    /// the root chance and the aimer length; other levels nothing.
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

    int aimerLength = PassiveSkillGraspDefaultValues::AimerLength;
    float rootChance = PassiveSkillGraspDefaultValues::RootChance;
    int rootDuration = PassiveSkillGraspDefaultValues::RootDuration;
    engine::Dictionary aimerLengthEffectParams;

    /// The aimer bonus while it is attached.
    size_t AimerBonusCount() const { return aimerLengthEffect.LiveCount(); }
    /// The root-chance effects of the last shots still on their balls.
    size_t RootEffectCount() const { return rootBallEffects.LiveCount(); }

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override;

private:
    void AttachAimerBonus();

    SkillEffects aimerLengthEffect;
    SkillEffects rootBallEffects;
};

class PassiveSkillKickbacks final : public PassiveSkill, public IWallListener {
public:
    static constexpr std::string_view Id = "PassiveSkillKickbacks";
    static constexpr float WALL_THICKNESS = 0.1f;
    static constexpr int KICKBACKS_DURABILITY_FACTOR = 1;
    /// How far above the launch line the bumpers stand, as the bumper measures it.
    static constexpr float OffsetAboveLauncher = 0.75f;

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override;

    /// A rising ball passes; a falling or level one bounces when the gameplay draw is at most
    /// "ActivationChance" (the bumper line flashes).
    bool OnBallHit(WallScript* wallScript, BallScript* ballScript) override;
    /// Always false: the preview passes through the walls.
    bool OnAimerEnter(const engine::CastHit2D& hit) override;

    /// "SKILL_DESC_PassiveSkillKickbacks" with "ActivationChance" in percent, highlighted.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The walls standing now, left first.
    std::vector<OneWayWallScript*> Walls() const;
    const std::vector<engine::Vec2>& AllowedNormals() const { return allowedNormals; }

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override { RemoveTriggeredPassiveEffect(); }
    /// The walls ask this skill about every ball: they go with it.
    void OnDestroy() override;

private:
    struct Kickback {
        engine::Handle<OneWayWallScript> wall;
        engine::Handle<ReversePolarityBumperScript> bumper;
    };
    /// A wall with its bumper under `cell`.
    void PlaceWall(const StageCell& cell);
    /// Ends every bumper and destroys every wall.
    void RemoveTriggeredPassiveEffect();

    std::vector<Kickback> wallBumperTable;
    std::vector<engine::Vec2> allowedNormals;
    engine::Vec2 cellSize{1, 1};
};
