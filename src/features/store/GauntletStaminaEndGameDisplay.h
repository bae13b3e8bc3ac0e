#pragma once
// The stamina count-down on a gauntlet battle's result panel: on Continue the team's hero
// cards appear one after another (0.1 s apart) with the stamina each had before the battle,
// then, 1.5 s after the last, count down by one; 2 s later, and 0.3 s after that, the panel's
// normal continue flow follows. A tap while waiting does the next step at once; a tap while
// the cards are still appearing does nothing. The steps only go forward, each once.

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/ZVEnum.h"
#include "src/ui/EndGameResultContent.h"

class RevealCardsScript;

ZV_ENUM(GauntletStaminaEndGameAnimationState, int, NotActive = 0, Initialized = 1, WaitingToDecrementStamina = 2,
        WaitingToExit = 3, Exited = 4)

class GauntletStaminaEndGameDisplay : public engine::Component {
public:
    static constexpr float STAMINA_DECREMENT_DELAY = 1.5f;
    static constexpr float EXIT_START_DELAY = 2.0f;
    static constexpr float EXIT_FINISH_DELAY = 0.3f;
    /// Seconds between one card's appearance and the next's.
    static constexpr float CARD_STAGGER = 0.1f;
    /// The longest the cards may take to appear before the count-down goes on without them.
    static constexpr float REVEAL_WAIT_CAP = 5;

    GauntletStaminaEndGameAnimationState AnimationState = GauntletStaminaEndGameAnimationState::NotActive;

    /// Shows the heroes' cards with their stamina before the battle; `onComplete` runs at the
    /// end. Only once, from NotActive.
    void Init(const std::vector<GauntletStaminaHero>& heroes, std::function<void()> onComplete);
    /// Every card counts down by one. Only while waiting to.
    void DecrementGauntletStamina();
    /// The continue flow follows 0.3 s later. Only while waiting to.
    void Exit();
    /// The shown cards, in slot order.
    std::vector<RevealCardsScript*> RevealCards() const;

private:
    void CardRevealed();
    void AllRevealed();

    std::vector<engine::Handle<RevealCardsScript>> revealCards;
    std::function<void()> onStaminaAnimationComplete;
    size_t revealed = 0;
};
