#pragma once
// The power-up kinds whose reward flies to the heroes: cooldown reduction, extra ball, extra
// charge, extra HP, longer aimer and maximum HP (with its base-HP variant).
//
// They share one pattern, the flying reward: the first contact collects the power-up at once;
// it plays its collect effects and hides, chooses a receiver, sends a projectile from its cell
// to the receiver, applies the reward on arrival and only then runs the base collection,
// which raises OnPowerUpCollected and destroys the object. A reward without a receiver never
// leaves the power-up behind: it is removed as collected at once.
//
// Amounts scaled by bonuses use FormulasModel::GetPowerUpAmount with the bonuses of the hero
// whose ball collected it; whole-number rewards are truncated.

#include <functional>
#include <string_view>

#include "src/battle/powerups/PowerUpScript.h"
#include "src/model/BonusType.h"

class Bonuses;

/// The flying-reward protocol every kind of this file follows.
class FlyingRewardPowerUpScript : public PowerUpScript {
public:
    /// Once (isCollected): the collect effects, then the kind's SendReward.
    void CollectPowerUp(HeroScript* owner, BallScript* ball) final;

protected:
    static constexpr float FlightDuration = 1;
    static constexpr std::string_view BallBuffPs = "ParticleSystem/Heroes/Effect/BallBuff";
    static constexpr std::string_view HeroHealPs = "ParticleSystem/Heroes/HeroHealPS";

    /// Chooses the receiver and delivers the reward, ending in Finish (now or on arrival).
    virtual void SendReward(HeroScript* owner) = 0;
    /// The reward's projectile from the power-up to `receiver` (a wait handle held when
    /// UseWait): on arrival `reward` runs, then the base collection names `collector`.
    void FlyReward(HeroScript* receiver, HeroScript* collector, std::function<void()> reward);
    /// A permanent hero buff of `buff` flying to RewardReceiver, whom the collection then
    /// names, with `arrivalPs` played at the hero; without a receiver the power-up is
    /// collected at once, naming nobody.
    void FlyHeroBuff(const engine::Dictionary& buff, bool removeOnSourceKilled, std::string_view arrivalPs);
    /// The base collection, naming `hero`.
    void Finish(HeroScript* hero) { PowerUpScript::CollectPowerUp(hero, nullptr); }
    /// The creator's target hero while it lives, else a uniformly random living hero; null
    /// when none lives.
    HeroScript* RewardReceiver() const;
    /// `base` scaled by the power-up bonuses of `hero` (the defaults without a hero).
    static float PowerUpAmount(float base, const HeroScript* hero);
    /// An effect of this kind at `hero`.
    void PlayAt(std::string_view effect, const HeroScript* hero) const;
};

class CooldownReductionPowerUpScript : public FlyingRewardPowerUpScript {
public:
    static constexpr std::string_view ClassName = "CooldownReductionPowerUpScript";
    static constexpr std::string_view CooldownReductionKey = "CooldownReduction";
    static constexpr std::string_view CooldownIcon = "HourglassGeneric";

protected:
    bool InitKind() override;
    /// The cooldown trail to the collecting hero, whose every active skill then loses the
    /// scaled turns; without such a hero (or skills) it is collected at once.
    void SendReward(HeroScript* owner) override;

private:
    int cooldownReduction = 1;
};

/// Permanent extra starting balls for one hero (the creator's target hero when alive).
class ExtraBallPowerUpScript : public FlyingRewardPowerUpScript {
public:
    static constexpr std::string_view ClassName = "ExtraBallPowerUpScript";
    static constexpr std::string_view EXTRA_BALLS_TAG = "ExtraBalls";

protected:
    bool InitKind() override;
    void SendReward(HeroScript* owner) override;
};

/// Mana charges for the hero team, not scaled by bonuses.
class ExtraChargePowerUpScript : public FlyingRewardPowerUpScript {
public:
    static constexpr std::string_view ClassName = "ExtraChargePowerUpScript";
    static constexpr std::string_view EXTRA_CHARGES_TAG = "ExtraCharges";

protected:
    bool InitKind() override;
    void SendReward(HeroScript* owner) override;

private:
    int extraCharges = 1;
};

/// Heals the hero that lost the most HP; the battle waits for the flight.
class ExtraHPPowerUpScript : public FlyingRewardPowerUpScript {
public:
    static constexpr std::string_view ClassName = "ExtraHPPowerUpScript";
    struct Tags {
        static constexpr std::string_view ExtraHP = "ExtraHP";
    };

    /// The base Init, then "ExtraHP" of the creation parameters (default 5).
    [[nodiscard]] bool Init(::BoardPosition position, const PowerUpBaseInfo& info,
                            const engine::Dictionary& extraParams, SourcePtr creationSource) override;

protected:
    bool InitKind() override;
    void SendReward(HeroScript* owner) override;

private:
    int extraHp = 5;
};

/// A permanent aimer bonus for the whole hero team, not scaled by bonuses.
class IncreasedAimerLengthPowerUpScript : public FlyingRewardPowerUpScript {
public:
    static constexpr std::string_view ClassName = "IncreasedAimerLengthPowerUpScript";
    static constexpr std::string_view IncreasedAimerLengthKey = "IncreasedAimerLength";

protected:
    bool InitKind() override;
    void SendReward(HeroScript* owner) override;
};

/// A permanent maximum-HP multiplier for one hero; the battle waits for the flight.
class MaxHpPowerUpScript : public FlyingRewardPowerUpScript {
public:
    static constexpr std::string_view ClassName = "MaxHpPowerUpScript";
    struct Tags {
        static constexpr std::string_view HPMult = "HPMult";
    };

protected:
    bool InitKind() override;
    void SendReward(HeroScript* owner) override;
    /// The bonus the buff lays and the working-data key of its amount.
    virtual BonusType BuffBonus() const { return BonusType::HPMultAdd; }
    virtual std::string_view AmountKey() const { return Tags::HPMult; }

private:
    engine::Dictionary buffParameters;
};

/// The same with a base maximum-HP bonus.
class MaxHpBasePowerUpScript : public MaxHpPowerUpScript {
public:
    static constexpr std::string_view ClassName = "MaxHpBasePowerUpScript";
    struct Tags {
        static constexpr std::string_view HPBase = "HPBase";
    };

protected:
    BonusType BuffBonus() const override { return BonusType::HPBase; }
    std::string_view AmountKey() const override { return Tags::HPBase; }
};
