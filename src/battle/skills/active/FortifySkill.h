#pragma once
// Fortify: the player picks a pawn that has a pawn beside it (left, right, above or below;
// never diagonal) such that the two together have less HP than the skill's destroy damage.
// Both are destroyed, and in front of the owner and its slot neighbours (those alive when the
// battle began) a brick wall made of them rises, while each of those heroes takes
// permanently less damage: 1 x "DamageReductionMult" for a light pawn, 2 x for a heavy one,
// 3 x for a super-heavy one, summed over the uses up to "DamageMax". A hero already at the
// cap is passed over: no buff change and no new row. The use completes when the owner's own
// new rows have landed, or at once when no row is built for the owner.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/TargetFilter.h"

class Effect;
class FortifyWall;

class ActiveSkillFortify : public ActiveSkill {
public:
    static constexpr float SOUND_PAUSE_DURATION = 1;
    static constexpr int damageReductionDuration = -1;
    /// The wall stands this far in front of its hero.
    static constexpr engine::Vec3 WallOffset{0, 0, 2};

    /// The base Init, the pawn filter and the battle's start, deaths and resurrections.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The walls of the owner and its living neighbours.
    void OnGameStart() override;
    /// The base test, and some pawn has a partner.
    bool CanUseActiveSkill() const override;
    /// A pawn with a pawn partner beside it.
    bool IsValidTarget(ITarget* target) const override;
    /// The pawn and its partner.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The HP the two pawns must stay below together.
    float DestroyDamage() const;
    /// The first partner of `pawn`, in the order left, right, above, below; null for none.
    EnemyScript* FindPartner(const EnemyScript& pawn) const;
    /// The weight of a pawn: its tag's share of "DamageReductionMult"; 0 for no pawn tag.
    float Weight(const EnemyScript& pawn) const;
    /// The damage reduction `hero` holds from this skill now.
    float CurrentReduction(const HeroScript* hero) const;
    /// The wall in front of `hero`, or null.
    FortifyWall* WallOf(const HeroScript* hero) const;

    TargetFilter targetFilter;

protected:
    void Activate() override;
    void OnDestroy() override;

private:
    void OnPawnChosen(const std::vector<ITarget*>& targets);
    void AddWall(HeroScript* hero);

    std::vector<engine::Handle<HeroScript>> adjacentHeroes;
    std::vector<engine::Handle<FortifyWall>> fortifyWallScripts;
    std::map<const HeroScript*, engine::Handle<Effect>> existingBuff;
    std::vector<engine::Subscription> heroEvents_;
};
