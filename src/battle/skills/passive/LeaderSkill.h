#pragma once
// Leader skills: passive skills that strengthen the heroes of given tags in the team rather
// than their own hero. Each class names its tags (ApplicableTags), which the team panels read
// by skill id before any battle object exists (GetApplicableTagsForSkillById).
//
// LeaderSkillHuman, the one leader skill of the catalogue, gives every living hero tagged
// "Human" or "Magic" a stat buff of "Amount" plus "BuffDamageMult" per point of the team's
// mana charge, and a chance ("ActivationChance") to get an active skill's mana back. Every
// change of the charge rebuilds both effects on every such hero, replacing the ones it put
// there, so a hero never carries two of them. Its owner's death leaves it on: the other
// heroes keep their buffs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/passive/PassiveSkill.h"

class Effect;

class LeaderSkill : public PassiveSkill {
public:
    /// The tags of the leader skill `skillId`; nothing for an id that names no leader skill.
    static std::optional<std::vector<std::string>> GetApplicableTagsForSkillById(std::string_view skillId);
};

class LeaderSkillHuman final : public LeaderSkill {
public:
    static constexpr std::string_view SkillButtonGlow = "ParticleSystem/Heroes/Skills/LeaderSkillHuman/SkillButtonGlow";
    /// The glow's place from its skill button, and its scale on both axes.
    static constexpr engine::Vec3 SkillButtonGlowOffset{0, 0, 1};
    static constexpr float SkillButtonGlowScale = 0.9f;
    static std::vector<std::string> ApplicableTags() { return {"Human", "Magic"}; }

    /// The PassiveSkill initialisation, the two effects' parameters and the subscriptions to
    /// the battle's start, resurrections and the team's charge.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void UnregisterHandlers() override;

    /// "SKILL_DESC_LeaderSkillHuman" with "Amount", "BuffDamageMult" and "ActivationChance"
    /// in percent.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The buff amount now laid: Amount + BuffDamageMult x the charge.
    float BuffAmount() const;
    /// The glow over `hero`'s skill button, made at the battle's start for a tagged hero that
    /// has a button; null otherwise. O(tagged heroes).
    engine::GameObject* GlowOf(const HeroScript* hero) const;

protected:
    /// The owner's death leaves the leader skill on and only hides the owner's glow.
    void OnHeroDeath(HeroScript* hero) override;

private:
    void OnGameStartHandler();
    void UpdateSkillDamageBuff(int charge);
    void ApplyBuffsToAllLivingHeroes();
    void AddHeroBuffs(HeroScript* hero);
    /// Removes `kept` from its carrier when still attached and keeps instead a new standing
    /// effect of `type` with a copy of `parameters` on `hero`.
    void ReplaceEffect(HeroScript* hero, engine::Handle<Effect>& kept, std::string_view type,
                       const engine::Dictionary& parameters);

    /// The two effects this skill last put on one hero, and the glow over its skill button.
    struct HeroEffects {
        engine::Handle<HeroScript> hero;
        engine::Handle<Effect> buff;
        engine::Handle<Effect> refund;
        engine::Handle<engine::GameObject> glow;
    };
    /// Makes the glow of `kept`'s hero at its first skill button (at the battle's start only)
    /// and shows it.
    void ShowGlow(HeroScript& hero, HeroEffects& kept);
    /// The record of `hero`, made on first need.
    HeroEffects& EffectsOf(HeroScript* hero);

    engine::Dictionary buffParams;
    engine::Dictionary refundManaParams;
    std::vector<HeroEffects> heroEffects;
    bool isGameStart = true;
    std::vector<engine::Subscription> leaderSubscriptions_;
};
