#pragma once
// Mana over the turns: at the start of every player turn while it lasts, a mana orb flies
// from its hero to the mana bar and adds "ManaGainAmount" charges to the team's mana; the
// battle waits for the orb.

#include <string>

#include "src/battle/effects/Effect.h"

class ManaGainOverTimeEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "ManaGainOverTimeEffect";
    /// Seconds of the orb's flight.
    static constexpr float FlightSeconds = 0.5f;

    ::EffectType EffectType() const override { return ::EffectType::ManaRegen; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "ManaGainOverTime"; }
    /// The localized "EFFECT_DESC_ManaGainOverTime" with the amount.
    std::string GetDescriptionString() const override;
    /// The base Init, then "ManaGainAmount" (0) and the hero.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void OnTurnStartPlayer() override;

    int manaGainAmount = 0;
    HeroScript* hero = nullptr;
};
