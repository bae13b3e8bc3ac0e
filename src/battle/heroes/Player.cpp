/*
 * Keeps the hero team's shared charge, HP pool and bonuses. Charge changes pass through one
 * clamped setter and are then announced, while a bonus change first recomputes the pool's maximum
 * from the battle's heroes and is then passed on to the team's own listeners.
 */
#include "src/battle/heroes/Player.h"

#include <algorithm>

#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/FormulasModel.h"

namespace {

/// The battle's heroes, dead ones included; none without a controller.
std::vector<HeroScript*> BattleHeroes(const Player& team) {
    const CoreGameController* controller = BattleLink::Of(team);
    return controller ? controller->AllHeroes() : std::vector<HeroScript*>{};
}

}  // namespace

Player::Player() {
    bonusSubscription_ =
        allBonuses.BonusUpdatedDelegate.Subscribe([this](BonusType type, float amount) { OnBonusChanged(type, amount); });
    MaxCharge = FormulasModel::GetPlayerChargeAmount();
    StartingCharge = StartingChargeAmount;
    // A maximum below the starting amount caps the opening charge.
    currentCharge = std::min(MaxCharge, StartingChargeAmount);
}

// ---------------------------------------------------------------------------------------
// Charge

void Player::SpendCharge(int chargeAmount) {
    SetCurrentCharge(currentCharge - chargeAmount);
    // Listeners get the resulting charge, not the amount spent, and hear of it even when the clamp
    // left it unchanged.
    PlayerSpentChargeDelegate.Invoke(currentCharge);
}

void Player::GainCharge(int chargeAmount) {
    SetCurrentCharge(currentCharge + chargeAmount);
    PlayerGainedChargeDelegate.Invoke(currentCharge);
}

// With a maximum of 10, gaining 5 at 8 gives 10, and spending 9 at 8 gives 0. The inner max keeps
// the upper bound from falling below the lower one, which std::clamp requires.
void Player::SetCurrentCharge(int charge) { currentCharge = std::clamp(charge, 0, std::max(MaxCharge, 0)); }

// ---------------------------------------------------------------------------------------
// HP pool, aimer

void Player::SetCurrentHP(float hp) { currentHP = std::clamp(hp, 0.0f, std::max(MaxHP, 0.0f)); }

// Dead heroes count too, so a death alone doesn't shrink the pool's maximum.
void Player::RefreshMaxHP() {
    float total = allBonuses.GetBonus(BonusType::HPBase);
    for (const HeroScript* hero : BattleHeroes(*this))
        if (hero) total += hero->MaxHP();
    MaxHP = total;
}

float Player::GetAimerLength(float aimerLengthBase) const {
    float length = FormulasModel::GetAimerLength(aimerLengthBase, &allBonuses);
    // Hero values are factors: a length of 10 with heroes at 1.5 and 2 becomes 30.
    for (const HeroScript* hero : BattleHeroes(*this))
        if (hero) length *= hero->AimerLength();
    return length;
}

void Player::OnBonusChanged(BonusType bonusType, float newAmount) {
    // Refreshed before the event so that listeners read the new MaxHP.
    RefreshMaxHP();
    OnBonusUpdated.Invoke(bonusType, newAmount);
}

// ---------------------------------------------------------------------------------------
// Effects

Effect* Player::AddEffect(Effect* effect, std::string_view typeName, std::shared_ptr<Source> source, int duration,
                      const engine::Dictionary& parameters) {
    return AttachEffect(effect, typeName, std::move(source), duration, parameters);
}

void Player::RemoveEffect(Effect* effect, bool removeUncleansable) { DetachEffect(effect, removeUncleansable); }
