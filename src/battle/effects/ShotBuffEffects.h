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
#include <vector>

#include "engine/core/Event.h"

#include "engine/scene/Object.h"
#include "src/battle/effects/BuffEffects.h"

class BallScript;
class CoreGameController;
class FiringScript;
class WeaponReplicatorVisuals;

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
/// "DurabilityMult" for their durability) act as bonuses while it lasts. It shows the
/// replicator visual on the aimer (blades turned within the aim's spread while the aimer is
/// ready to fire) and a clone-error burst where one of its hero's balls runs out of durability.
class WeaponReplicatorHeroBuffEffect : public ShotEffect {
public:
    static constexpr std::string_view ClassName = "WeaponReplicatorHeroBuffEffect";
    static constexpr const char* AIMER_PS_PATH = "ParticleSystem/Heroes/Skills/ActiveSkillWeaponReplicator/WeaponReplicator";
    static constexpr const char* CLONE_PS_PATH = "ParticleSystem/Heroes/Skills/ActiveSkillWeaponReplicator/CloneErrorExplode";
    static constexpr float CloneErrorSeconds = 1;
    static constexpr float CloneErrorScale = 0.5f;

    ::EffectType EffectType() const override { return ::EffectType::Buff; }
    std::string GetIconString() const override { return "WeaponReplicator"; }
    std::string GetDescriptionString() const override;
    /// The hero-buff Init, then the visual under the aimer (its blades hidden) and the aimer's
    /// status heard.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// Hears each of its hero's balls of the shot; when the shot is its hero's alone, the last
    /// ball's launch hides the visual.
    void OnBallsReady() override;
    /// The turn count-down, then the visual shown again with its blades hidden.
    void OnTurnEnd() override;
    /// Shows or hides the whole replicator visual.
    void SetAllVisuals(bool active);
    /// The hero-buff removal, then the visual goes and the aimer and the balls are no longer heard.
    void OnEffectRemoved() override;
    /// The angle in degrees from straight up to `direction`, negative for x <= 0; 0 for a
    /// direction of no length. O(1).
    static float AimAngle(engine::Vec2 direction);

    engine::Handle<WeaponReplicatorVisuals> weaponReplicatorVisuals;
    engine::Handle<engine::GameObject> instantiatedAimerBuffGO;
    bool isAimerAiming = false;
    int ballsHandled = 0;
    float aimerDispersion = 0;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ActivateAimerRotation(bool readyToFire);
    void OnHandledBallDestroyed(BallScript* ball);
    /// Destroys the visual and drops the subscriptions, by a removal or the component's end.
    void ForgetVisuals();

    engine::Handle<FiringScript> firing_;
    engine::Subscription aimerStatus_;
    std::vector<engine::Subscription> ballHooks_;
};

/// The launch point the buffs' visuals sit at (the launch indicator stands there): the battle's
/// launch position; the origin outside a battle (null).
engine::Vec3 LaunchIndicatorPosition(const CoreGameController* battle);
