/*
 * Shows a gauntlet team as a row of cards, has each count its stamina down, then calls the owner
 * back. AnimationState only moves forward, from NotActive through Initialized,
 * WaitingToDecrementStamina and WaitingToExit to Exited. The decrement and the exit can each be
 * triggered by a timer or by the owner passing on a tap; whichever comes second finds the state
 * changed and returns.
 */
#include "src/features/store/GauntletStaminaEndGameDisplay.h"

#include "engine/scene/GameObject.h"
#include "src/battle/presentation/hud/RevealCardsScript.h"
#include "src/foundation/TweenHelpers.h"
#include "src/model/GauntletModel.h"

namespace {

constexpr float kCardSize = 1.7f;
constexpr float kCardSpacing = 2.0f;
constexpr float kCardsZ = -1;

using State = GauntletStaminaEndGameAnimationState;

}  // namespace

void GauntletStaminaEndGameDisplay::Init(const std::vector<GauntletStaminaHero>& heroes, std::function<void()> onComplete) {
    if (AnimationState != State::NotActive) return;
    AnimationState = State::Initialized;
    onStaminaAnimationComplete = std::move(onComplete);
    const GauntletModel* gauntlet = GauntletModel::instance();
    // Centres the row on x = 0: three heroes give left = -2, so the cards stand at -2, 0 and 2.
    // The empty case is handled apart because size() - 1 would wrap round to a huge unsigned
    // number.
    const float left = -kCardSpacing * float(heroes.empty() ? 0 : heroes.size() - 1) / 2;
    for (size_t i = 0; i < heroes.size(); ++i) {
        RevealCardsScript* card = BuildRevealCard(transform(), kCardSize);
        card->transform().SetLocalPosition({left + kCardSpacing * float(i), 0, kCardsZ});
        card->gameObject().SetLayerRecursively(gameObject().Layer());
        revealCards.emplace_back(card);
        // The battle's report has already taken this battle's point: show the one before.
        const int stamina = (gauntlet ? gauntlet->GetHeroStamina(heroes[i].uuid) : 0) + 1;
        // Card i starts i staggers after the first. The skin and stamina are copied into the
        // callback, as the heroes reference may no longer be valid when it runs.
        ZVTool::ScheduleCallback(
            CARD_STAGGER * float(i),
            [self = engine::Handle<GauntletStaminaEndGameDisplay>(this), card = engine::Handle<RevealCardsScript>(card),
             skin = heroes[i].skinId, stamina] {
                if (!self || !card) return;
                card->gameObject().SetActive(true);
                card->RevealGauntletStaminaCard(skin, stamina, [self] {
                    if (self) self->CardRevealed();
                });
            },
            &gameObject());
    }
    // With no cards nothing would ever report a reveal, so the sequence moves on directly.
    if (heroes.empty()) {
        AllRevealed();
        return;
    }
    // Keeps the sequence from hanging when a card never reports its reveal. If all have reported
    // by then, the state has moved on and this does nothing.
    ZVTool::ScheduleCallback(
        REVEAL_WAIT_CAP, [self = engine::Handle<GauntletStaminaEndGameDisplay>(this)] {
            if (self && self->AnimationState == State::Initialized) self->AllRevealed();
        },
        &gameObject());
}

void GauntletStaminaEndGameDisplay::CardRevealed() {
    // Reports arriving after the cap are still counted, but the state test keeps them from
    // starting the next step again.
    if (++revealed >= revealCards.size() && AnimationState == State::Initialized) AllRevealed();
}

void GauntletStaminaEndGameDisplay::AllRevealed() {
    AnimationState = State::WaitingToDecrementStamina;
    ZVTool::ScheduleCallback(
        STAMINA_DECREMENT_DELAY, [self = engine::Handle<GauntletStaminaEndGameDisplay>(this)] {
            if (self) self->DecrementGauntletStamina();
        },
        &gameObject());
}

void GauntletStaminaEndGameDisplay::DecrementGauntletStamina() {
    if (AnimationState != State::WaitingToDecrementStamina) return;
    // Advanced before the cards are told, so the other trigger cannot decrement them twice.
    AnimationState = State::WaitingToExit;
    for (const auto& card : revealCards)
        if (card) card->DecrementGauntletStamina();
    ZVTool::ScheduleCallback(
        EXIT_START_DELAY, [self = engine::Handle<GauntletStaminaEndGameDisplay>(this)] {
            if (self) self->Exit();
        },
        &gameObject());
}

void GauntletStaminaEndGameDisplay::Exit() {
    if (AnimationState != State::WaitingToExit) return;
    AnimationState = State::Exited;
    // The owner is called back only after this last delay, and only if the display still exists by
    // then.
    ZVTool::ScheduleCallback(
        EXIT_FINISH_DELAY, [self = engine::Handle<GauntletStaminaEndGameDisplay>(this)] {
            if (self && self->onStaminaAnimationComplete) self->onStaminaAnimationComplete();
        },
        &gameObject());
}

std::vector<RevealCardsScript*> GauntletStaminaEndGameDisplay::RevealCards() const {
    std::vector<RevealCardsScript*> cards;
    // Destroyed cards are left out, so the list can be shorter than the team.
    for (const auto& card : revealCards)
        if (card) cards.push_back(card.Get());
    return cards;
}
