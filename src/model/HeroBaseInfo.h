#pragma once
// The static design record of one hero kind: identity and looks, tags, base battle numbers,
// skills and the rune each rune slot asks for per rank. Built once from its entry of the
// "Heroes" document and read-only afterwards, except ShowHero.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/Value.h"

class HeroBaseInfo {
public:
    /// The record of the entry `id` of "Heroes"; fails with the hero id named when
    /// "StartingBalls" is missing or no whole number (also as text) or "Tags" is not a list.
    /// Missing "Skills" logs "No skills found for Hero <id>" and leaves the skill list empty.
    /// Every other column falls back to its default. O(entry size).
    static engine::Result<HeroBaseInfo> FromDocument(std::string_view id, const engine::Dictionary& entry);

    const std::string& ID() const { return id_; }
    const std::string& SkinID() const { return skinID_; }
    const std::string& AnimationID() const { return animationID_; }
    /// The attack particle template under "ParticleSystem/Heroes/Attack/"; empty for none.
    const std::string& AttackPS() const { return attackPS_; }
    /// The star count at which the hero is owned; also its rarity (1 Common to 5 Legendary).
    int UnlockStar() const { return unlockStar_; }
    int StartingBalls() const { return startingBalls_; }
    /// The tags in document order, and the same tags as a set.
    const std::vector<std::string>& Tags() const { return tags_; }
    const std::set<std::string, std::less<>>& TagsSet() const { return tagsSet_; }
    const std::string& ClassType() const { return classType_; }
    const std::string& ShadowSpriteID() const { return shadowSpriteID_; }
    float BlockChance() const { return blockChance_; }
    float AimerDispersion() const { return aimerDispersion_; }
    float BlockRate() const { return blockRate_; }
    float CritChance() const { return critChance_; }
    float CritRate() const { return critRate_; }
    float DamageBase() const { return damageBase_; }
    float SkillDamageBase() const { return skillDamageBase_; }
    float DamageGrowthRate() const { return damageGrowthRate_; }
    float HpBase() const { return hpBase_; }
    float HpGrowthRate() const { return hpGrowthRate_; }
    float Armour() const { return armour_; }
    float Evasion() const { return evasion_; }
    float AimerLength() const { return aimerLength_; }
    int Durability() const { return durability_; }
    float Radius() const { return radius_; }
    float LaunchSpeed() const { return launchSpeed_; }
    float LaunchDelay() const { return launchDelay_; }
    float LaunchWidth() const { return launchWidth_; }
    /// Whether the hero takes part in the hero lists; false for hidden entries and the two
    /// assignable-skill holders.
    bool ShowHero() const { return showHero_; }
    void SetShowHero(bool show) { showHero_ = show; }
    /// The hero's skills as server skill ids (keys of "Skills"), in document order.
    const std::vector<std::string>& ServerSkillIDs() const { return serverSkillIDs_; }
    /// Per rank, the rune id each rune slot asks for (index = slot), from the hero's
    /// "EquippableItems" column (rank number to rune ids); empty without one.
    const std::map<int, std::vector<std::string>>& EquippableItems() const { return equippableItems_; }

    /// The rune id slot `slotID` asks for at `rank` (a negative rank counts as 0); the empty
    /// text, with the error "Trying to get rune that doesn't exist: ...", when there is none.
    std::string GetRequiredRuneForSlot(int rank, int slotID) const;

    /// One-line debug description of the record.
    std::string ToString() const;

private:
    HeroBaseInfo() = default;

    std::string id_;
    std::string skinID_;
    std::string animationID_;
    std::string attackPS_;
    int unlockStar_ = 1;
    int startingBalls_ = 0;
    std::vector<std::string> tags_;
    std::set<std::string, std::less<>> tagsSet_;
    std::string classType_;
    std::string shadowSpriteID_;
    float blockChance_ = 0;
    float aimerDispersion_ = 0;
    float blockRate_ = 0;
    float critChance_ = 0;
    float critRate_ = 0;
    float damageBase_ = 1;
    float skillDamageBase_ = 1;
    float damageGrowthRate_ = 0;
    float hpBase_ = 1;
    float hpGrowthRate_ = 0;
    float armour_ = 0;
    float evasion_ = 0;
    float aimerLength_ = 0;
    int durability_ = 0;
    float radius_ = 0;
    float launchSpeed_ = 0;
    float launchDelay_ = 0;
    float launchWidth_ = 0;
    bool showHero_ = false;
    std::vector<std::string> serverSkillIDs_;
    std::map<int, std::vector<std::string>> equippableItems_;
};
