#pragma once
// A hero's portrait card. The battle's hero entrance plays the full reveal for each hero
// before the hero stands on the board: the card flashes in from white with a glow, darkens to
// its colours, holds, flashes white again and bursts away, 1.2 s from the call to the
// completion. The stamina card shows the portrait with a badge of the hero's gauntlet stamina
// and stays; a stamina taken away pops the badge and the card, and the last one greys the
// portrait and leaves the card smaller.
//
// Each step after the first starts from a fade's end and checks that the card still exists:
// a card destroyed half way stops at its next step and never calls its completion.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"

class RevealCardsScript : public engine::Component {
public:
    static constexpr float FADE_IN_DURATION = 0.4f;
    static constexpr float DEFAULT_WAIT_DURATION = 0.5f;
    static constexpr float FADE_OUT_DURATION = 0.3f;
    static constexpr float DECREMENT_STAMINA_TEXT_SCALE_DURATION = 0.11f;
    static constexpr float DECREMENT_STAMINA_TEXT_SCALE_SIZE = 1.35f;
    static constexpr float DECREMENT_STAMINA_PORTRAIT_SCALE_DURATION = 0.11f;
    static constexpr float DECREMENT_STAMINA_PORTRAIT_SCALE_SIZE = 1.225f;
    static constexpr float DECREMENT_STAMINA_PORTRAIT_NO_STAMINA_END_SCALE = 0.875f;
    /// The collection of the portraits ("iconHero" + skin id).
    static constexpr const char* kPortraitCollection = "Heroes";

    // ---- parts (from the template) ----
    engine::Handle<engine::SpriteRenderer> card;
    /// Inactive bursts under the card's root: each show is a fresh burst where it is placed.
    engine::Handle<engine::GameObject> CardGlowPs, CardBurstPS;
    engine::Handle<engine::GameObject> gauntletStaminaContainer;
    engine::Handle<engine::SpriteRenderer> gauntletStaminaBG;
    engine::Handle<ZVText> gauntletStaminaText;
    /// The burst at the badge when stamina drops.
    engine::Handle<engine::GameObject> gauntletStaminaDownBurstPS;
    /// The portrait drawn grey once no stamina is left.
    engine::Handle<engine::SpriteRenderer> portraitRenderer;
    engine::Color clearWhite{1, 1, 1, 0};

    /// The full reveal of the hero with that skin id; `onComplete` runs as the card bursts away.
    void RevealCard(const std::string& heroID, std::function<void()> onComplete);
    /// The card and the stamina badge fade in and stay; `onComplete` runs when the badge's
    /// fade-in ends.
    void RevealGauntletStaminaCard(const std::string& heroID, int stamina, std::function<void()> onComplete);
    /// One stamina less, with the badge's and the card's pop; at none left the portrait greys.
    /// Nothing when none is left.
    void DecrementGauntletStamina();

    int GauntletStamina() const { return gauntletStamina; }
    /// "<sprite=24><color=#FFFFFF>" + stamina + "</color>": the stamina symbol and the value in white.
    static std::string StaminaText(int stamina);

private:
    void RevealCardCommon(const std::string& heroID, std::function<void()> onComplete);
    void Wait();
    void FadeToWhite();
    void BurstCard();
    void UpdateGauntletStaminaText();
    void SetColouredOutPortrait();
    /// Shows the inactive burst `effect` afresh at `position` (world).
    static void PlayAt(const engine::Handle<engine::GameObject>& effect, engine::Vec3 position);

    std::function<void()> onComplete;
    int gauntletStamina = 0;
};

/// A new hidden card under `parent`, its portrait `size` world units wide. O(1).
RevealCardsScript* BuildRevealCard(engine::Transform& parent, float size);
