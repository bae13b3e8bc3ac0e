/*
 * Runs a hero card as a chain of tweens in which the end of one step starts the next: RevealCard
 * leads to Wait, FadeToWhite and BurstCard, and BurstCard runs the stored completion. The stamina
 * card shares only RevealCardCommon with that chain; its action travels with the badge's fade and
 * it never reaches BurstCard, so its card stays up. The stamina count is set by that reveal and
 * then lowered by DecrementGauntletStamina, which redraws the text each time. Parts are held as
 * handles and looked up again when used, because tweens outlast the call that started them.
 * BuildRevealCard assembles the objects and fills those handles.
 */
#include "src/battle/presentation/hud/RevealCardsScript.h"

#include <utility>

#include "src/battle/presentation/BannerParts.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/Formatting.h"

namespace {

// As an additive colour this pushes the portrait to plain white, the start and end of a flash.
constexpr engine::Color kWhite{1, 1, 1, 1};
/// Black with full alpha: an additive colour that adds nothing.
constexpr engine::Color kNoLight{0, 0, 0, 1};
// The pieces in order: symbol, opening colour tag, number, closing tag.
constexpr std::string_view kStaminaFormat = "{0}{1}{2}{3}";
constexpr std::string_view kStaminaSprite = "<sprite=24>";
constexpr std::string_view kStaminaColour = "<color=#FFFFFF>";
constexpr std::string_view kColourEnd = "</color>";

}  // namespace

// A stamina of 3 gives "<sprite=24><color=#FFFFFF>3</color>". The symbol stands before the colour
// tag, so the tag covers the number alone.
std::string RevealCardsScript::StaminaText(int stamina) {
    return ZVTool::Format(kStaminaFormat, kStaminaSprite, kStaminaColour, stamina, kColourEnd);
}

// ---- the full reveal ------------------------------------------------------------------------

void RevealCardsScript::RevealCardCommon(const std::string& heroID, std::function<void()> action) {
    // Shared start of both reveals. Without a card it shows nothing but still stores the action,
    // which RevealCard relies on to finish at once.
    engine::SpriteRenderer* portrait = card.Get();
    if (portrait) {
        portrait->SetSprite(kPortraitCollection, "iconHero" + heroID);
        // The builder and BurstCard both leave the portrait inactive, so each reveal has to switch
        // it on again.
        portrait->gameObject().SetActive(true);
        portrait->addColor = kWhite;
        PlayAt(CardGlowPs, portrait->transform().Position());
    }
    // One completion is held at a time: a new reveal replaces one still waiting, which then never
    // runs. The stamina card passes an empty one, so nothing is left over from an earlier full
    // reveal.
    onComplete = std::move(action);
}

void RevealCardsScript::RevealCard(const std::string& heroID, std::function<void()> action) {
    RevealCardCommon(heroID, std::move(action));
    // The fade's completion holds a handle and not a bare `this`, since the component may be
    // destroyed during the 0.4 s and the pointer would dangle.
    ZVTool::FadeAdditiveColor(card.Get(), clearWhite, kNoLight, FADE_IN_DURATION, 0, false, {},
                              [self = engine::Handle<RevealCardsScript>(this)] {
                                  if (RevealCardsScript* live = self.Get()) live->Wait();
                              });
    // Without a card nothing fades, so nothing would end the reveal: it ends at once.
    if (!card) BurstCard();
}

void RevealCardsScript::Wait() {
    // A card lost in mid-reveal ends the chain here without the completion, unlike a card missing
    // from the start, for which RevealCard goes straight to BurstCard.
    if (!card) return;
    ZVTool::ScheduleCallback(
        DEFAULT_WAIT_DURATION,
        [self = engine::Handle<RevealCardsScript>(this)] {
            if (RevealCardsScript* live = self.Get()) live->FadeToWhite();
        },
        this);
}

void RevealCardsScript::FadeToWhite() {
    if (!card) return;
    // The way back from the card's own colours to white; the burst starts only once the portrait
    // is fully white, which covers its sudden disappearance.
    ZVTool::FadeAdditiveColor(card.Get(), kNoLight, kWhite, FADE_OUT_DURATION, 0, false, {},
                              [self = engine::Handle<RevealCardsScript>(this)] {
                                  if (RevealCardsScript* live = self.Get()) live->BurstCard();
                              });
}

void RevealCardsScript::BurstCard() {
    if (engine::SpriteRenderer* portrait = card.Get()) {
        PlayAt(CardBurstPS, portrait->transform().Position());
        // Hidden and not destroyed, so the same card can serve the next reveal.
        portrait->gameObject().SetActive(false);
    }
    // Taken out first: the action may start the next reveal on this card.
    std::function<void()> done = std::exchange(onComplete, {});
    // The full reveal may have been given no action, and calling an empty std::function throws.
    if (done) done();
}

void RevealCardsScript::PlayAt(const engine::Handle<engine::GameObject>& effect, engine::Vec3 position) {
    engine::GameObject* burst = effect.Get();
    if (!burst) return;
    burst->SetActive(false);  // a burst still showing starts again
    // Moved while inactive, so the burst is already in place when it switches on.
    burst->transform().SetPosition(position);
    burst->SetActive(true);
}

// ---- the stamina card -----------------------------------------------------------------------

void RevealCardsScript::RevealGauntletStaminaCard(const std::string& heroID, int stamina,
                                                  std::function<void()> action) {
    RevealCardCommon(heroID, {});
    // No completion is passed, so the chain of the full reveal does not start and the card keeps
    // its colours.
    ZVTool::FadeAdditiveColor(card.Get(), clearWhite, kNoLight, FADE_IN_DURATION);
    gauntletStamina = stamina;
    if (engine::GameObject* badge = gauntletStaminaContainer.Get()) badge->SetActive(true);
    if (gauntletStaminaBG) {
        // The action is owned by this fade instead of `onComplete`. It is dropped uncalled if the
        // component is gone when the fade ends.
        ZVTool::FadeAdditiveColor(gauntletStaminaBG.Get(), clearWhite, kNoLight, FADE_IN_DURATION, 0, false, {},
                                  [self = engine::Handle<RevealCardsScript>(this), action = std::move(action)] {
                                      if (self && action) action();
                                  });
    } else if (action) {
        action();  // no badge to wait for
    }
    UpdateGauntletStaminaText();
}

void RevealCardsScript::UpdateGauntletStaminaText() {
    if (ZVText* text = gauntletStaminaText.Get()) text->SetText(StaminaText(gauntletStamina));
}

void RevealCardsScript::SetColouredOutPortrait() {
    if (engine::SpriteRenderer* portrait = portraitRenderer.Get()) portrait->greyscale = true;
}

void RevealCardsScript::DecrementGauntletStamina() {
    if (gauntletStamina < 1) return;  // a spent hero has nothing left to lose: never "-1"
    gauntletStamina -= 1;
    UpdateGauntletStaminaText();
    // The burst belongs to the number, so it is placed at the text and not at the badge's centre;
    // without a text there is no burst.
    if (ZVText* text = gauntletStaminaText.Get()) PlayAt(gauntletStaminaDownBurstPS, text->transform().Position());
    // Tested after the subtraction: going from 2 to 1 leaves the portrait coloured, going from 1
    // to 0 greys it and selects the smaller end size below.
    const bool spent = gauntletStamina < 1;
    if (spent) SetColouredOutPortrait();

    // Each pops out and settles: the badge back to its size, the card to its size or, with
    // no stamina left, smaller.
    auto pop = [](engine::GameObject* object, float size, float duration, float endSize) {
        if (!object) return;
        // Read before the first tween starts, so both sizes are relative to the scale at the call.
        // From scale 1 the badge goes to 1.35 and back to 1; the card goes to 1.225, then to 1, or
        // to 0.875 when spent.
        const engine::Vec3 before = object->transform().LocalScale();
        // The settling tween starts from the completion of the growing one. The object is looked
        // up again by handle there, as it may be destroyed in between.
        ZVTool::ScaleTo(object, before * size, duration, engine::Ease::OutQuad, {},
                        [target = object->handle(), end = before * endSize, duration] {
                            if (engine::GameObject* live = target.Get())
                                ZVTool::ScaleTo(live, end, duration, engine::Ease::InQuad);
                        });
    };
    pop(gauntletStaminaContainer.Get(), DECREMENT_STAMINA_TEXT_SCALE_SIZE, DECREMENT_STAMINA_TEXT_SCALE_DURATION, 1);
    // The handle is tested first because reaching the card's object dereferences it; `pop` accepts
    // null.
    pop(card ? &card->gameObject() : nullptr, DECREMENT_STAMINA_PORTRAIT_SCALE_SIZE,
        DECREMENT_STAMINA_PORTRAIT_SCALE_DURATION, spent ? DECREMENT_STAMINA_PORTRAIT_NO_STAMINA_END_SCALE : 1);
}

// ---- template -------------------------------------------------------------------------------

namespace {

/// The card's two bursts: a soft golden glow as it appears, bright sparks as it goes.
constexpr BurstLook kGlow{"Sparkle", {1, 0.95f, 0.7f, 0.9f}, {1, 0.85f, 0.4f, 0}, 1.2f, 0.3f, 0.5f, 14};
constexpr BurstLook kBurst{"Burst", {1, 1, 1, 1}, {1, 0.8f, 0.35f, 0}, 3.2f, 0.28f, 0.45f, 22};
/// The stamina-down puff: a few cold sparks.
constexpr BurstLook kStaminaDown{"Sparkle", {0.6f, 0.85f, 1, 1}, {0.3f, 0.5f, 1, 0}, 1.6f, 0.18f, 0.5f, 10};
/// Cards draw above the heroes and the board, under the banners.
constexpr int kCardOrder = 30;

}  // namespace

// The root is kept inactive while parts are made and wired and is switched on last, so the card
// does not go live with handles unset. Sizes and offsets scale with `size`, which keeps the
// proportions at any width.
RevealCardsScript* BuildRevealCard(engine::Transform& parent, float size) {
    engine::GameObject* root = engine::GameObject::Create("RevealCard", &parent);
    root->SetActive(false);
    engine::Transform& r = root->transform();
    // The picture is chosen at each reveal by RevealCardCommon, so only size and draw order matter
    // here.
    engine::SpriteRenderer* frame = bannerparts::Sprite(r, "Card", {RevealCardsScript::kPortraitCollection, ""}, {size, size}, {}, kCardOrder);
    // The card's back and rim go with the portrait; only the portrait flashes.
    bannerparts::Sprite(frame->transform(), "Back", {"UI", "backgroundCharCard"}, {size * 1.1f, size * 1.1f},
                        {0, 0, 0.02f}, kCardOrder - 2);
    // The rim is wider than the back (for size 2, 2.32 against 2.2) and drawn above it, so it
    // shows as a border around the card.
    bannerparts::Sprite(frame->transform(), "Rim", {"UI", "frameGold"}, {size * 1.16f, size * 1.16f}, {0, 0, 0.01f},
                        kCardOrder - 1);
    frame->gameObject().SetActive(false);  // hidden until revealed
    // A child of the root and not of the portrait, so the badge and the card pop separately
    // without multiplying each other's scale.
    engine::GameObject* badge = engine::GameObject::Create("StaminaBadge", &r);
    // For size 2 this is 0.6 right of and 0.9 below the card's centre.
    badge->transform().SetLocalPosition({size * 0.3f, -size * 0.45f, -0.02f});
    engine::SpriteRenderer* badgeBack =
        bannerparts::Sprite(badge->transform(), "Background", {"HUD", "badgeBlue"}, {size * 0.55f, size * 0.3f}, {}, kCardOrder + 1);
    ZVText* staminaText = bannerparts::Label(badge->transform(), "Text", {0, 0, -0.01f}, size * 0.2f, kCardOrder + 2);
    // The text is markup around a number, not a key to translate.
    staminaText->skipLocalization = true;
    badge->SetActive(false);

    auto* reveal = root->AddComponent<RevealCardsScript>();
    reveal->card = engine::Handle<engine::SpriteRenderer>(frame);
    // The same renderer as the card, so greying the portrait greys the picture that was revealed.
    reveal->portraitRenderer = reveal->card;
    reveal->gauntletStaminaContainer = badge->handle();
    reveal->gauntletStaminaBG = engine::Handle<engine::SpriteRenderer>(badgeBack);
    reveal->gauntletStaminaText = engine::Handle<ZVText>(staminaText);
    // The bursts hang from the root and not from the portrait: BurstCard hides the portrait right
    // after starting its burst, and a child would vanish with it.
    auto burst = [&r](const BurstLook& look) {
        engine::GameObject* effect = BuildParticleBurst(look, true, &r);
        effect->SetActive(false);
        return effect->handle();
    };
    reveal->CardGlowPs = burst(kGlow);
    reveal->CardBurstPS = burst(kBurst);
    reveal->gauntletStaminaDownBurstPS = burst(kStaminaDown);
    root->SetActive(true);
    return reveal;
}
