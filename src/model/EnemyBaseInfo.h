#pragma once
// The design record of one enemy kind, from its entry of the "Enemies" document, and one
// level of the "EnemyGrowth" table.
//
// The battle creates enemies from a copy (Clone) whose multipliers and ability parameters it
// may change; the copy shares the tag list and the ability dictionary with its source, which
// is safe because both are read-only and the setters replace rather than change them.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"

class EnemyBaseInfo {
public:
    static constexpr std::string_view DefaultCollider = "BoxCollider";

    /// A kind with every default: 1 x 1, collider "BoxCollider", multipliers 1, 1 tournament
    /// point, no tags and no abilities.
    explicit EnemyBaseInfo(std::string id);
    /// The kind of the "Enemies" entry `id`; every key is optional. A tag given twice logs
    /// "Contains the same tag multiple times on the same enemy! <id>" and is kept once.
    static EnemyBaseInfo FromDocument(std::string_view id, const engine::Dictionary& record);

    const std::string& ID() const { return id_; }
    /// The enemy class is BaseType followed by "EnemyScript"; empty for none.
    const std::string& BaseType() const { return baseType_; }
    /// The look; empty for none.
    const std::string& Skin() const { return skin_; }
    const std::string& Collider() const { return collider_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Durability a ball loses on hitting the kind, and the factor on it when the ball pierces.
    float DurabilityLoss() const { return durabilityLoss_; }
    float DurabilityPiercingMult() const { return durabilityPiercingMult_; }
    bool SkipEnterAnimation() const { return skipEnterAnimation_; }
    /// A new set of the kind's tags on every call: callers never change the record's tags.
    std::set<std::string, std::less<>> Tags() const;

    float HpMult() const { return hpMult_; }
    void SetHpMult(float value) { hpMult_ = value; }
    float DamageMult() const { return damageMult_; }
    void SetDamageMult(float value) { damageMult_ = value; }
    /// Multiplier of the self-destruct damage; 0 or less also means the kind does nothing on
    /// reaching row 0.
    float DestructMult() const { return destructMult_; }
    void SetDestructMult(float value) { destructMult_ = value; }
    /// Ability class name -> that ability's parameters.
    const engine::Dictionary& AbilityParams() const { return *abilityParams_; }
    void SetAbilityParams(engine::Dictionary params);
    int TournamentPoints() const { return tournamentPoints_; }
    void SetTournamentPoints(int points) { tournamentPoints_ = points; }

    /// A member-by-member copy that shares the tags and ability dictionary with this record.
    EnemyBaseInfo Clone() const { return *this; }
    /// "[Enemy: {0}] hpMult: {1}, Skills: [{2}], tags:[{3}]]".
    std::string ToString() const;

private:
    std::string id_;
    std::string baseType_;
    std::string skin_;
    std::string collider_{DefaultCollider};
    int width_ = 1;
    int height_ = 1;
    float durabilityLoss_ = 1;
    float durabilityPiercingMult_ = 1;
    bool skipEnterAnimation_ = false;
    std::shared_ptr<const std::vector<std::string>> tags_;
    float hpMult_ = 1;
    float damageMult_ = 1;
    float destructMult_ = 1;
    std::shared_ptr<const engine::Dictionary> abilityParams_;
    int tournamentPoints_ = 1;
};

/// One level of "EnemyGrowth": base hit points and damage before the kind's multipliers.
struct EnemyGrowthInfo {
    float EnemyHP = 0;
    float EnemyDMG = 0;
};
