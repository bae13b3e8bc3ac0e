#pragma once
// The player's lifetime battle records: destroyed enemies and blocks, what each hero skill and
// each effect kind destroyed (by enemy base type), how often each assignable skill went into
// battle, and which heroes completed which main-campaign stages. The objectives, the campaign
// and the hero screens read them; the player's campaign medals are the number of distinct
// (stage, hero) completions counted here.
//
// Everything is counted on the client and kept in the game save; the server sends nothing,
// so Sync does nothing. Kills are counted from every battle's enemy-destroyed event: once the
// game has loaded the model follows each new battle and subscribes to that battle's event. The per-hero completion counts are derived from the stage sets and
// rebuilt after every load rather than saved, so the two can never disagree.

#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "src/foundation/ISavable.h"
#include "src/model/EffectType.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVEnum.h"

ZV_ENUM(KillType, int, None = 0, Block = 1, Enemy = 2, Both = 3)

class AchievementModel : public MonoSingleton<AchievementModel>, public ISavableGame {
public:
    static constexpr std::string_view MAIN_CAMPAIGN_HEROES = "MAIN_CAMPAIGN_HEROES";
    static constexpr std::string_view HERO_ASSIGNED_SKILLS = "HERO_ASSIGNED_SKILLS";
    static constexpr std::string_view OBJECTS_KILLED_BY_SKILL = "OBJECTS_KILLED_BY_SKILL";
    static constexpr std::string_view OBJECTS_KILLED_BY_EFFECT = "OBJECTS_KILLED_BY_EFFECT";
    static constexpr std::string_view ENEMIES_KILLED_COUNT = "ENEMIES_KILLED_COUNT";
    /// The blocks' count; the key has always said "BLOCKED".
    static constexpr std::string_view BLOCKED_KILLED_COUNT = "BLOCKED_KILLED_COUNT";

    /// Enemy base type -> how many of that type were destroyed.
    using KillsByBaseType = std::map<std::string, double, std::less<>>;

    /// What destroyed an enemy, as far as the records care: an effect kind, a hero skill, or
    /// anything else (a power-up, the battle itself), which counts only in the totals.
    struct KillSource {
        enum class Kind { Other, Effect, HeroSkill };
        Kind kind = Kind::Other;
        EffectType effectType{};
        std::string skillID;

        static KillSource Other() { return {}; }
        static KillSource Effect(EffectType type) { return {Kind::Effect, type, {}}; }
        static KillSource HeroSkill(std::string skillID) { return {Kind::HeroSkill, {}, std::move(skillID)}; }
    };

    // ---- campaign completions ----

    /// Adds the hero to the stage's set; only a hero new to the set raises its count.
    /// The battle end calls it for a won main-campaign battle with the team's first hero.
    void AddStageCompletion(std::string_view stageID, std::string_view heroID);
    /// Whether the hero completed the stage.
    bool CheckStageCompletion(std::string_view stageID, std::string_view heroID) const;
    /// The distinct (stage, hero) completions: the player's campaign medals. O(heroes).
    int GetStageCompletionCount() const;
    /// The stages the hero completed; 0 for a hero without completions.
    int GetStageCompletionCount(std::string_view heroID) const;

    // ---- skill use ----

    /// Each listed skill's count for the hero rises by 1 (a skill listed twice by 2); an
    /// empty hero id or list changes nothing.
    void AddAssignableSkillsUsed(std::string_view heroID, std::span<const std::string> serverSkillIDs);
    /// How often the hero took the skill into battle; 0 when never.
    int GetAssignableSkillUses(std::string_view heroID, std::string_view serverSkillID) const;

    // ---- kills ----

    /// Counts one destroyed enemy: in the block or the enemy total, and for an effect or hero
    /// skill source also under its key and the enemy's base type.
    void CountDestroyedEnemy(bool isBlock, std::string_view baseType, const KillSource& source);
    /// What the model keeps of its subscriptions to the battles.
    struct BattleSubscriptions {
        engine::Subscription newBattle;
        /// The running battle's enemy-destroyed event.
        engine::Subscription enemyDestroyed;
    };
    /// How the model hears the battles' kills from the game's load on: the battle (src/battle,
    /// above the model) installs it; it subscribes into the model's `subscriptions`.
    static void SetBattleFollower(void (*follow)(AchievementModel& model, BattleSubscriptions& subscriptions));
    /// What the skill destroyed of the base type; 0 when either is unknown.
    double GetSkillKills(std::string_view baseType, std::string_view skillID) const;
    /// What the effect kind (by member name) destroyed of the base type; 0 when unknown.
    double GetEffectKills(std::string_view baseType, std::string_view effectType) const;
    double GetEffectKills(std::string_view baseType, EffectType effectType) const;
    /// Blocks, enemies or both; any other kind logs "KillType not defined" and gives -1.
    double GetTotalKills(KillType killType) const;

    // ---- ISavableGame ----
    void Save(SaveDict<ISavableGame>& saveDict) override;
    /// Replaces every record with the saved ones (missing ones read as empty or 0) and
    /// rebuilds the completion counts.
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    /// Nothing: the server keeps no battle records.
    void Sync(const engine::Dictionary&) override {}
    std::string_view SaveName() const override { return "AchievementModel"; }

protected:
    void Awake() override;

private:
    void RebuildCompletionCounts();
    static double KillsOf(const std::map<std::string, KillsByBaseType, std::less<>>& records, std::string_view key,
                          std::string_view baseType);

    double enemiesKilledCount_ = 0;
    double blocksKilledCount_ = 0;
    /// Skill id -> kills by base type.
    std::map<std::string, KillsByBaseType, std::less<>> objectsKilledBySkillDict_;
    /// Effect member name -> kills by base type.
    std::map<std::string, KillsByBaseType, std::less<>> objectsKilledByEffectDict_;
    /// Hero id -> (server skill id -> uses).
    std::map<std::string, std::map<std::string, int, std::less<>>, std::less<>> heroAssignedSkills_;
    /// Stage id -> heroes that completed it.
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> mainCampaignHeroes_;
    /// Hero id -> stages completed; derived from mainCampaignHeroes_.
    std::map<std::string, int, std::less<>> mainCampaignCompletionCount_;

    engine::Subscription gameLoaded_;
    BattleSubscriptions battles_;
    static inline void (*battleFollower_)(AchievementModel& model, BattleSubscriptions& subscriptions) = nullptr;
};
