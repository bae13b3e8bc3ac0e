#pragma once
// The hero buffs the shot and aimer skills lay on their hero: while one lasts, every skill key
// of its parameters (SkillKeysToBonusType) whose value differs from its bonus type's default is
// a bonus on the hero, and the buff changes the next shots (a shot effect) or the aimer (an
// aimer effect). At most one of each kind is in force on the heroes at a time: the skills that
// make them refuse to start while one is (IsAnyShotEffectActive, IsAnyAimerEffectActive).
//
// The explosive ball and the split shot, which hand ball effects to the shot's balls, are in
// ShotBallEffects.h.

#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "src/battle/effects/BuffEffects.h"

class CoreGameController;

/// Registers the classes of this file, ShotBallEffects.h, PiercingShotBallEffect.h and
/// FeyPortalEffects.h with the effect registry; start-up calls it once.
void RegisterShotBuffEffectClasses();

/// The plain hero buff, which potions and skills lay with bonus keys in their parameters, and
/// what shot and aimer effects share: the skill-key bonuses on their hero for their life, the
/// description "EffectDescription" (none when missing); always a buff.
class HeroBuffEffect : public BonusEffect {
public:
    static constexpr std::string_view ClassName = "HeroBuffEffect";
    ::EffectType EffectType() const override { return ::EffectType::Buff; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "Default"; }
    std::string GetDescriptionString() const override { return descriptionString; }
    /// The base Init, then the bonuses on a hero carrier and the description.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// The carrier as a hero; null for another carrier or once it is gone.
    HeroScript* heroOwner() const;

    std::string descriptionString;
};

/// Base of the buffs that change the balls of the next shots.
class ShotEffect : public HeroBuffEffect {
public:
    ::EffectType EffectType() const override { return ::EffectType::ShotEffect; }
    std::string GetIconString() const override { return "AimerLength"; }
};

/// Base of the buffs that change the aimer.
class AimerEffect : public HeroBuffEffect {
public:
    ::EffectType EffectType() const override { return ::EffectType::AimerEffect; }
    std::string GetIconString() const override { return "AimerLength"; }
};

/// True for an effect derived from ShotEffect or AimerEffect.
bool IsPrimaryActiveSkillEffect(const Effect* effect);
/// Some living hero of the battle carries a shot effect. O(heroes x effects).
bool IsAnyShotEffectActive(const CoreGameController* battle);
/// Some living hero of the battle carries an aimer effect. O(heroes x effects).
bool IsAnyAimerEffectActive(const CoreGameController* battle);

/// The aimer-length skill's buff: the aimer draws in the style "Style" (default 4) while it
/// lasts, with a radial glow at the launch point (hidden while the balls fly) and the electric
/// aimer; its removal sets the default style back.
class AimerStyleEffect : public AimerEffect {
public:
    static constexpr std::string_view ClassName = "AimerStyleEffect";
    static constexpr std::string_view StyleKey = "Style";
    static constexpr int DefaultStyle = 4;
    static constexpr const char* RadialTemplate = "ParticleSystem/Heroes/Skills/ActiveSkillAimerLength/AS_AimerRadialBuff";
    static constexpr const char* PathTemplate = "Prefabs/CoreGame/ActiveSkill/ElectricAimer";

    ::EffectType EffectType() const override { return ::EffectType::AimerStyle; }
    /// "EFFECT_DESC_AimerStyle_" and the style, localized.
    std::string GetDescriptionString() const override;
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnBallsLaunched(engine::Vec2 launchAngle) override;
    void OnTurnStartPlayer() override;
    void OnEffectRemoved() override;

    int targetStyle = DefaultStyle;
    engine::Handle<engine::GameObject> aimerRadialGo;
    engine::Handle<engine::GameObject> aimerPathGo;
};

/// The piercing skill's marker on its hero: its skill keys act as bonuses, and as a shot effect
/// it keeps the other shot skills from starting.
class PiercingShotEffect : public ShotEffect {
public:
    static constexpr std::string_view ClassName = "PiercingShotEffect";
    ::EffectType EffectType() const override { return ::EffectType::PiercingShot; }
    std::string GetDescriptionString() const override;
};

/// The weapon replicator's buff: its skill keys ("BallBonusMult" for more balls,
/// "DurabilityMult" for their durability) act as bonuses while it lasts.
class WeaponReplicatorHeroBuffEffect : public ShotEffect {
public:
    static constexpr std::string_view ClassName = "WeaponReplicatorHeroBuffEffect";
    ::EffectType EffectType() const override { return ::EffectType::Buff; }
    std::string GetIconString() const override { return "WeaponReplicator"; }
    std::string GetDescriptionString() const override;
};

/// The launch point the buffs' visuals sit at (the launch indicator stands there): the battle's
/// launch position; the origin outside a battle (null).
engine::Vec3 LaunchIndicatorPosition(const CoreGameController* battle);
