#pragma once
// The hero team of one battle as a whole: the mana charge that active skills spend, the
// team's own stat bonuses, the effects attached to the team, the team HP pool and the team
// level. A component on the object "Player" under the battle root; the controller keeps it
// as CoreGameController::Player.
//
// The HP pool is a sum, not a shared life: the team's HPBase bonus plus every hero's maximum
// HP. Damage and healing act on each hero; nothing writes CurrentHP after the set-up, so the
// pool keeps its set-up value while MaxHP follows later HP bonuses. The team is an effect
// carrier but no target: nothing damages or heals it.

#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/IEffectable.h"
#include "src/model/Bonuses.h"

class Player : public engine::Component, public IEffectable {
public:
    static constexpr int StartingChargeAmount = 3;

    /// After any change of the team's bonuses, once MaxHP is refreshed: type, new total.
    engine::Event<BonusType, float> OnBonusUpdated;
    /// For the team health bar; nothing in the battle raises them (amount, source object).
    engine::Event<float, engine::Object*> PlayerDamagedDelegate;
    engine::Event<float, engine::Object*> PlayerHealedDelegate;
    /// The charge after SpendCharge / GainCharge, raised even when the clamp changed nothing.
    engine::Event<int> PlayerSpentChargeDelegate;
    engine::Event<int> PlayerGainedChargeDelegate;

    Player();

    // ---- charge ----

    /// charge = clamp(charge - amount, 0, MaxCharge), then PlayerSpentChargeDelegate(charge).
    void SpendCharge(int chargeAmount);
    /// charge = clamp(charge + amount, 0, MaxCharge), then PlayerGainedChargeDelegate(charge).
    void GainCharge(int chargeAmount);
    int CurrentCharge() const { return currentCharge; }
    /// Clamped to 0..MaxCharge; raises nothing.
    void SetCurrentCharge(int charge);
    int MaxCharge = 0;
    int StartingCharge = StartingChargeAmount;

    // ---- HP pool and level ----

    float MaxHP = 0;
    float CurrentHP() const { return currentHP; }
    /// Clamped to 0..MaxHP; raises nothing.
    void SetCurrentHP(float hp);
    /// MaxHP = the team's HPBase total + every battle hero's MaxHP (dead ones too).
    /// CurrentHP is unchanged. O(heroes).
    void RefreshMaxHP();
    /// The sum of the team's hero levels.
    int Level() const { return level; }
    void AddLevel(int heroLevel) { level += heroLevel; }

    /// The aimer length of the team: FormulasModel::GetAimerLength of `aimerLengthBase` (the
    /// aimer's base length) with the team's bonuses, times every battle hero's AimerLength.
    float GetAimerLength(float aimerLengthBase) const;

    // ---- team bonuses ----

    BonusPtr AddBonus(BonusType bonusType, float value) { return allBonuses.AddBonus(bonusType, value); }
    BonusPtr AddBonus(BonusPtr bonus) { return allBonuses.AddBonus(std::move(bonus)); }
    void RemoveBonus(const BonusPtr& bonus) { allBonuses.RemoveBonus(bonus); }
    float GetBonus(BonusType bonusType) const { return allBonuses.GetBonus(bonusType); }
    const Bonuses& GetAllBonuses() const { return allBonuses; }

    // ---- effect carrier ----

    /// Binds and attaches `effect`; the attached effect, or null (a missing effect is logged
    /// "<type>, Effect could not be attached!"; the container's refusals attach nothing).
    Effect* AddEffect(Effect* effect, std::string_view typeName, std::shared_ptr<Source> source, int duration,
                      const engine::Dictionary& parameters) override;
    /// Detaches `effect`; one not attached is logged by the container and changes nothing.
    void RemoveEffect(Effect* effect, bool removeUncleansable) override;
    Effects& AttachedEffects() override { return attachedEffects; }
    engine::GameObject& gameObject() const override { return Component::gameObject(); }
    /// The team has no view: its own object's transform.
    engine::Transform& ViewParent() override { return transform(); }
    engine::Event<Effect*>& EffectAddedDelegate() override { return effectAdded_; }
    engine::Event<Effect*>& EffectRemovedDelegate() override { return effectRemoved_; }

private:
    void OnBonusChanged(BonusType bonusType, float newAmount);

    float currentHP = 0;
    int level = 0;
    int currentCharge = 0;
    Bonuses allBonuses;
    Effects attachedEffects;
    engine::Event<Effect*> effectAdded_;
    engine::Event<Effect*> effectRemoved_;
    engine::Subscription bonusSubscription_;
};
