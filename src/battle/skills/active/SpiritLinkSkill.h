#pragma once
// The spirit link: several enemies bound together for "Duration" turns, so that damage to one
// is passed on to the others.
//
// The skill picks the enemies itself: the nearest valid enemy in the hero's column (else the
// first of the lowest row), then up to "TargetCount" - 1 others drawn at random, never one
// already linked. Each link lands 0.5 s after the use, laying a ShareDamageEffect on its enemy;
// the use completes 0.5 s after the last lands. While linked, a hit of d on one enemy passes
// d x "DamageTakenMult" x min(linked, "MaxStacks") to every other linked enemy; shared damage
// is never shared again. A glowing line joins every pair of linked enemies and follows them
// every frame; it flashes white when one of its enemies is hit. An enemy leaves the link when
// it goes or its link effect ends, and takes its lines along.
//
// The link set lives in the skill for the battle, so a later use links new enemies to the old
// ones with fresh lines.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/TargetFilter.h"

class EnemyScript;

class ActiveSkillSpiritLink : public ActiveSkill {
public:
    static constexpr float waitDuration = 0.5f;
    static constexpr float FlashSeconds = 0.5f;
    static constexpr float undamagedWidth = 0.05f, damagedWidth = 0.4f;
    static constexpr engine::Color undamagedLine{0.933f, 0.451f, 0.243f, 1};
    static constexpr engine::Color fadedOutLine{0.933f, 0.451f, 0.243f, 0};
    static constexpr engine::Color damagedLine{1, 1, 1, 1};

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void UnregisterHandlers() override;
    /// The base's test and two candidates, or one while some enemy is linked.
    bool CanUseActiveSkill() const override;
    bool IsValidTarget(ITarget* target) const override;
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;

    /// False for none, a linked enemy, one carrying a link effect, or a "NonEssential" or
    /// "Pawn" one.
    bool CheckIfEnemyIsValid(const EnemyScript* enemy) const;
    /// Passes the share of `damageSustained` on to the other linked enemies.
    void ShareDamage(EnemyScript* enemy, const SourcePtr& source, float damageSustained);

    const std::vector<engine::Handle<EnemyScript>>& LinkedEnemies() const { return allLinkedEnemies; }
    /// The lines shown now, one per pair of linked enemies.
    int LiveLineCount() const;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

protected:
    void Activate() override;
    /// Keeps the lines on their enemies and runs their fades and flashes.
    void Update() override;

private:
    struct Link {
        engine::Handle<EnemyScript> enemy;
        engine::Subscription damaged, effectRemoved;
    };
    struct Line {
        engine::Handle<EnemyScript> from, to;
        engine::Handle<engine::LineRenderer> renderer;
        float fadeIn = 0;      ///< seconds since it appeared
        float flash = FlashSeconds;  ///< seconds since its last flash
    };

    /// The valid enemies of the board that pass the filter, in the battle's order.
    std::vector<EnemyScript*> Candidates() const;
    EnemyScript* GetEnemy() const;
    std::vector<EnemyScript*> GetEnemyTargets(EnemyScript* first) const;
    void AddLink(EnemyScript* enemy);
    void Land(engine::Handle<EnemyScript> enemy);
    void CheckToFireActiveSkillComplete();
    void Unlink(const EnemyScript* enemy);
    void RebuildLines();
    void FlashLines(const EnemyScript* enemy);
    void OnLinkEffectRemoved(EnemyScript* enemy, Effect* effect);

    TargetFilter targetFilter{{"Enemy"}, {"ImmuneAll", "Intangible", "NonEssential", "Pawn"}};
    std::vector<engine::Handle<EnemyScript>> allLinkedEnemies;
    std::vector<Link> links_;
    std::vector<Line> lines_;
    int numEnemiesLinked = 0;
};
