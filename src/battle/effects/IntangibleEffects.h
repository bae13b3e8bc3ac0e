#pragma once
// Out of reach: the intangible effect and the water's submerge, which carries one.
//
// An intangible enemy moves to the intangible layer of its cells, so balls pass through it
// (its collider joins the intangible physics layer), and it is tagged "ImmuneAll",
// "Untargetable" and "Intangible", so no target query picks it. It fades to a dark shadow
// while it lasts, unless its creator asks for no visuals. When the effect goes the enemy
// comes back: tags off, colour back, its own layer again, and the cell it stands on sees it
// arrive once more, so a floor there (lava, water) treats it as a newcomer.
//
// A submerged enemy (standing in water) is silenced and intangible without the fade, for as
// long as the submerge lasts: the end of every player turn lays again what a cleanse took off,
// and the submerge's removal takes off exactly what it laid, never another source's silence.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/model/GridLayer.h"
#include "src/battle/effects/Effect.h"

class EnemyScript;
class GridObject;

class IntangibleEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "IntangibleEffect";
    static constexpr std::string_view PlayPhasedOutAnimationKey = "PlayPhasedOutAnimation";
    static constexpr std::string_view PhaseOutTimeKey = "PhaseOutTime";
    static constexpr std::string_view PhaseInTimeKey = "PhaseInTime";
    static constexpr std::string_view CooldownDisabledOnFirstTurnKey = "IsCooldownDisabledOnFirstTurn";
    /// The tags an intangible enemy carries.
    static constexpr std::string_view PhasedOutTags[] = {"ImmuneAll", "Untargetable", "Intangible"};
    /// The shadow an intangible enemy fades to.
    static constexpr engine::Color fadedBlack{0, 0, 0, 0.9f};
    static constexpr float DefaultPhaseTime = 0.3f;

    ::EffectType EffectType() const override { return ::EffectType::Intangible; }
    bool IsBuff() const override { return true; }
    /// The localized "Intangible", as the name too.
    std::string GetIconString() const override;
    std::string GetName() const override;
    std::string GetDescriptionString() const override;

    /// The base Init, then the keys ("IsCooldownDisabledOnFirstTurn" default true,
    /// "PlayPhasedOutAnimation" default true, "PhaseOutTime" and "PhaseInTime" default 0.3),
    /// the intangible layer and the tags; on anything but a hero or an enemy it logs
    /// "No IEffectable owner! Removing!" and goes.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// The base removal, then the tags, the look and the layer back, and the cell re-entered.
    void OnEffectRemoved() override;

    /// Whether the shadow look is on.
    bool IsPhasedOut() const { return isPhasedOut_; }
    /// Fades the enemy carrier out (after PhaseOutTime) or back in; `onComplete` runs at once,
    /// then the enemy's default animation. Setting the state it already has only runs `onComplete`.
    void SetPhasedOut(bool phasedOut, std::function<void()> onComplete = {});

    GridLayer intangibleLayer = GridLayer::IntangibleBlock;
    GridLayer originalLayer = GridLayer::None;
    bool playPhasedOutAnimation = true;
    float phaseOutTime = DefaultPhaseTime;
    float phaseInTime = DefaultPhaseTime;

private:
    EnemyScript* Enemy() const;
    GridObject* Grid() const;

    bool isPhasedOut_ = false;
};

class SubmergeEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "SubmergeEffect";

    ::EffectType EffectType() const override { return ::EffectType::Submerge; }
    std::string GetIconString() const override { return "Submerged"; }
    std::string GetDescriptionString() const override;

    /// The base Init, then the silence and the intangibility laid when missing.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// Lays again what a cleanse took off during the player turn.
    void OnTurnEndPlayer() override;
    /// The base removal, then the silence and the intangibility it laid.
    void OnEffectRemoved() override;

    /// What it laid; null once gone or when the carrier already had one.
    Effect* SilenceEffect() const { return enemySilence_.Get(); }
    Effect* Intangible() const { return intangibleEffect_.Get(); }

private:
    void AddEffects();

    engine::Handle<Effect> enemySilence_;
    engine::Handle<Effect> intangibleEffect_;
};
