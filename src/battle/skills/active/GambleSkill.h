#pragma once
// The gamble: the player picks a board row that holds enemies; the row's enemies (bosses
// aside) are silenced, and a slot machine (GambleMachine.h) spins over the row and pays out
// up to three power-ups (extra ball, damage boost, cooldown reduction) that fly to free cells.
//
// The payout: E is the number of board columns the row's enemies fill and n the size of a
// slot group ("ActivationCount"). The first group pays when it holds an enemy column and is
// full (E >= n) or the one draw r of the use falls below the partial chance (E mod n) / n; the
// second group the same for E - n; the one-block group pays when E > 2n. A row that fills the
// whole board always earns one cell more. So E = 3 pays 1, E = 5 pays 1 or 2 (2 with chance
// 2/3), E = 7 pays 3 on a seven-column board with n = 3.
//
// "ActivationCount" below 1 would divide by zero: it reads as the default 3, with an error.
// The use completes exactly once: when the last power-up lands, at the end of the spin when
// none was won, 0.3 s after the pick when the board has no free cell, and at once (without
// the picture) when the machine cannot play.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/TargetFilter.h"

class GambleScript;
class StageCell;

class ActiveSkillGamble : public ActiveSkill {
public:
    static constexpr const char* Id = "ActiveSkillGamble";
    static constexpr float EXTRA_BALL_PERCENT = 0.33f;
    static constexpr float BALL_DAMAGE_PERCENT = 0.66f;
    static constexpr int POWER_UP_DURATION = 3;
    static constexpr int ACTIVATION_COUNT_DEFAULT = 3;
    static constexpr float WAIT_DURATION = 0.3f;
    static constexpr const char* firePsTemplate = "ParticleSystem/Heroes/Attack/ArrowShoot";
    static constexpr const char* projectilePsTemplate = "ParticleSystem/ManaTrail";

    /// What one draw r pays for a row filling E columns.
    struct Payout {
        float finalDropChance = 0;
        /// The whole-board cell, or a lucky partial group's.
        int extra = 0;
        /// Spawn cells asked for: extra + E / n.
        int preferredCells = 0;
        /// Which of the three groups pay.
        std::array<bool, 3> paying{};
    };
    /// The payout of draw `r` for a row filling `filledColumns` of `boardColumns`, groups of
    /// `n` (at least 1). O(1).
    static Payout Draw(float r, int filledColumns, int n, int boardColumns);

    /// ActiveSkill::Init, then the group size, its chance, the filter and the power-ups' data.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The base conditions and a targetable enemy that is no pawn.
    bool CanUseActiveSkill() const override;
    /// Every cell of a cell's row; nothing for any other target.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    /// The row holds a targetable enemy that is no pawn.
    bool IsValidTarget(ITarget* target) const override;
    /// A frame as wide as the board over the row.
    CellSelectorProperties GetCellSelectorProperties(ITarget* target) const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The group size the use works with: "ActivationCount", or the default for one below 1.
    int slotGroupSize = ACTIVATION_COUNT_DEFAULT;
    float dropChance = 1.0f / ACTIVATION_COUNT_DEFAULT;
    TargetFilter targetFilter;
    /// The power-ups' extra data: "ExpiryTurnCount" and "DamageMult".
    engine::Dictionary parameters;
    static inline const std::vector<std::string> potentialRewardList{"powerUpExtraBall", "powerUpDamageBoost",
                                                                     "powerUpCooldownReduction"};

protected:
    void Activate() override;

private:
    void Play(const std::vector<ITarget*>& chosen);
    /// The columns the enemies fill, each enemy from its column over its width, in order.
    static std::vector<int> GetEnemyIndices(const std::vector<EnemyScript*>& enemies);
    std::vector<std::vector<std::string>> GetActualRewards(const Payout& payout) const;
    static std::string GetRandomPowerupID();
    void SpawnPowerup(engine::Vec3 start, StageCell* cell, const std::string& id, bool final);
    void CompleteLater();
};
