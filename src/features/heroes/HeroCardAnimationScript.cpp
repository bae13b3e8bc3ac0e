/*
 * Plays the short wait between unlocking a hero and showing its reveal screen. Init stores the
 * hero as ids, shows the portrait and starts a routine that waits and then calls
 * CreateHeroInfoPanel. Meanwhile Update repaints the shade when its colour changes and shakes the
 * card each frame. At the end the hero is looked up again, the reveal screen takes over the
 * particle burst, and the card destroys itself whether or not a screen opened.
 */
#include "src/features/heroes/HeroCardAnimationScript.h"

#include "engine/app/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ParticleBurst.h"
#include "src/model/HeroModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroUnlockedScreen.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

// The shade is larger than the card and the portrait smaller by the same margin: 4.6 and 3.8 for a
// card of 4.2.
constexpr float kCardSize = 4.2f;
constexpr float kShadeMargin = 0.4f;

engine::GameObject* BuildHeroCardAnimation(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("HeroCardAnimation");
    if (parent) root->transform().SetParent(parent, false);
    auto* card = root->AddComponent<HeroCardAnimationScript>();
    // The shade hangs under this group and the portrait under the shade, so moving the group in
    // Update shakes both. The burst hangs under the root and stays still.
    engine::RectTransform& group = panelparts::Element("CardGroup", *root, {kCardSize, kCardSize});
    card->cardGroup = group.gameObject().handle();
    engine::RectTransform& shade =
        panelparts::Element("CardShade", group.gameObject(), {kCardSize + kShadeMargin, kCardSize + kShadeMargin});
    engine::SpriteRenderer* shadeSprite = panelparts::Sprite(shade, "blockerDim");
    // Starts fully transparent; the first Update paints the colour set in cardShadeColor.
    shadeSprite->color = engine::Color::Clear();
    card->cardShade = engine::Handle<engine::SpriteRenderer>(shadeSprite);
    card->heroPortrait = heroparts::Portrait(shade.gameObject(), kCardSize - kShadeMargin, 0, 0);
    engine::GameObject* burst = BuildParticleBurst(
        {"RewardSpark", {1, 0.95f, 0.7f, 1}, {1, 0.85f, 0.4f, 0}, 2.4f, 0.22f, 0.6f, 24}, true, &root->transform());
    // Kept inactive until CreateHeroInfoPanel has moved it to the reveal screen.
    burst->SetActive(false);
    card->panelOpenPS = burst->handle();
    return root;
}

}  // namespace

void RegisterHeroCardAnimationTemplate() {
    engine::Templates::Register(HeroCardAnimationScript::kTemplate, BuildHeroCardAnimation);
}

void HeroCardAnimationScript::Init(const HeroData& heroData, const std::vector<HeroData*>& heroes,
                                   SelectedHeroOrigin origin) {
    heroID = heroData.id();
    // Ids rather than pointers, because the records are needed only after the delay and are looked
    // up again then.
    allHeroes = heroparts::HeroIDs(heroes);
    heroOrigin = origin;
    if (heroPortrait)
        heroparts::ShowPortrait(*heroPortrait, heroData.IconID(), panelparts::kSpriteCollection, heroparts::kDefaultIcon);
    // Started last, when everything the sequence hands on has been stored.
    animationUpdate = StartRoutine(Sequence(this));
}

void HeroCardAnimationScript::Start() {
    if (heroPortrait) heroPortrait->greyscale = true;
    // Matches the transparent colour the template gives the shade, so the first Update sees a
    // difference.
    prevCardShadeColor = {0, 0, 0, 0};
}

void HeroCardAnimationScript::Update() {
    const engine::Color& want = cardShadeColor;
    const float dr = want.r - prevCardShadeColor.r, dg = want.g - prevCardShadeColor.g,
                db = want.b - prevCardShadeColor.b, da = want.a - prevCardShadeColor.a;
    // Compares the squared distance between the two colours, so the sprite is written only on a
    // real change. From clear to an alpha of 0.35 it is 0.1225, far above the limit; an unchanged
    // colour gives 0.
    if (dr * dr + dg * dg + db * db + da * da >= 1e-10f) {
        if (cardShade) cardShade->color = want;
        prevCardShadeColor = want;
    }
    if (!cardGroup) return;
    engine::Random& random = engine::Engine::Current().cosmeticRandom();
    // The offset is set from the origin, not added to the last position, so the card never drifts:
    // with an amount of 0.05 both x and y stay between -0.05 and 0.05.
    cardGroup->transform().SetLocalPosition(
        {random.Range(-cardJitterAmount, cardJitterAmount), random.Range(-cardJitterAmount, cardJitterAmount), 0});
}

engine::Routine HeroCardAnimationScript::Sequence(HeroCardAnimationScript* card) {
    co_await engine::WaitSeconds(kRevealDelaySeconds);
    card->CreateHeroInfoPanel();
}

void HeroCardAnimationScript::CreateHeroInfoPanel() {
    HeroModel* heroes = HeroModel::instance();
    // The hero may have left the model during the wait; then no screen is made and only the card's
    // removal below is left to do.
    const HeroData* hero = heroes ? heroes->GetHeroData(heroID) : nullptr;
    PanelModel* panels = PanelModel::instance();
    HeroUnlockedScreen* screen =
        hero && panels ? HeroPanels::CreateHeroUnlockedScreen(*hero, heroparts::HeroRecords(allHeroes), heroOrigin) : nullptr;
    // The burst has to change parents before the card is destroyed, or it would go with the card.
    if (screen && panelOpenPS) {
        // The burst plays over the screen and goes with it.
        panelOpenPS->transform().SetParent(&screen->transform(), true);
        panelOpenPS->SetActive(true);
    }
    engine::Destroy(&gameObject());
}
