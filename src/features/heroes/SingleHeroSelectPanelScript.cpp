/*
 * Fills a panel with a card per hero, remembers the tapped one by id and hands the confirmed hero
 * back through a callback. Init stores the callback and builds the cards; each card's listener
 * leads to OnCardTapped, which records the id together with the scroll position and the tolerance
 * that Update compares against while the marker shows. OnRequest looks the id up in the hero model
 * again, so the pick itself is a string and not a pointer held between tap and request.
 */
#include "src/features/heroes/SingleHeroSelectPanelScript.h"

// Index: set-up and cards; the pick and its marker; the request.

#include <cmath>

#include "engine/resources/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/HeroModel.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroUISetters.h"

// ---- set-up and cards ---------------------------------------------------------------------

void SingleHeroSelectPanelScript::Awake() {
    PanelScript::Awake();
    heroparts::SetActive(donationSelector, false);
    if (requestButton) requestClicked = requestButton->onClick.Subscribe([this] { OnRequest(); });
}

void SingleHeroSelectPanelScript::Init(const std::string& desc, const std::vector<HeroData*>& heroes,
                                       std::function<void(HeroData&)> onHeroSelected) {
    for (const HeroData* hero : heroes)
        if (hero) AddCard(*hero);
    SetTitle("SINGLE_HERO_SELECT_TITLE");
    if (description) HeroUISetters::ShowPlain(*description, desc);
    selectedHeroID.clear();
    onHeroSelectAction = std::move(onHeroSelected);
    heroparts::SetActive(donationSelector, false);
}

void SingleHeroSelectPanelScript::AddCard(const HeroData& hero) {
    // A hero not owned cannot be asked for: its card is made but kept out of the grid, hidden.
    const bool listed = hero.IsUnlocked() && heroGridContainer;
    // An unlisted card hangs under the panel itself and stays inactive. Without a grid container
    // this is the fate of every card, owned or not.
    engine::Transform* parent = listed ? &heroGridContainer->transform() : &transform();
    engine::GameObject* object = engine::Templates::Instantiate(HeroListItem::kTemplate, parent);
    auto* card = object ? object->GetComponent<HeroListItem>() : nullptr;
    if (!card) return;
    object->SetName("Hero" + hero.id());
    object->SetLayerRecursively(gameObject().Layer());  // drawn and tapped through the panel's camera
    object->SetActive(listed);
    const engine::Vec3 at = object->transform().LocalPosition();
    object->transform().SetLocalPosition({at.x, at.y, 0});
    card->Init(&hero, sortingType, {}, {.hideUpgradeButtons = true});
    object->transform().SetLocalScale({1, 1, 1});
    card->AddListener([this](HeroListItem& tapped) { OnCardTapped(tapped); });
    allHeroListItems.emplace_back(card);
}

// ---- the pick and its marker --------------------------------------------------------------

HeroData* SingleHeroSelectPanelScript::SelectedHero() const {
    // An empty id means that nothing is picked yet, and the model is not asked at all.
    HeroModel* model = selectedHeroID.empty() ? nullptr : HeroModel::instance();
    return model ? model->GetHeroData(selectedHeroID) : nullptr;
}

void SingleHeroSelectPanelScript::OnCardTapped(HeroListItem& card) {
    AudioManager::PlayOneSound(SoundEnum::TapButton1, AudioGroup::SFX, 1);
    const HeroData* hero = card.GetHeroData();
    if (donationSelector) {
        donationSelector->SetActive(true);
        // The marker becomes a child of the card so that it moves with it as the list scrolls. Its
        // position is set after the new parent, from the card's own position.
        donationSelector->transform().SetParent(&card.transform());
        donationSelector->transform().SetPosition(card.transform().Position() + kMarkerOffset);
    }
    if (donationHeroIcon && hero)
        heroparts::ShowPortrait(*donationHeroIcon, hero->IconID(), heroparts::kHeroIconCollection,
                                heroparts::kDefaultHeroIcon);
    selectedScrollListPosition = ScrollPosition();
    // The tolerance is turned into content units at the moment of the tap: a content 30 high gives
    // 0.02 * 30 = 0.6.
    selectedPositionPercentage = kMarkerScrollTolerance * ContentHeight();
    selectedHeroID = card.HeroID();
}

float SingleHeroSelectPanelScript::ScrollPosition() const {
    return scrollList ? scrollList->VerticalNormalizedPosition() : 0;
}

float SingleHeroSelectPanelScript::ContentHeight() const {
    return scrollList && scrollList->content ? scrollList->content->SizeDelta().y : 0;
}

void SingleHeroSelectPanelScript::Update() {
    if (!donationSelector || !donationSelector->ActiveSelf()) return;
    // The normalized shift is scaled by the content height to match the tolerance. With a height
    // of 30, a shift of 0.03 gives 0.9 > 0.6 and hides the marker; 0.01 gives 0.3 and keeps it.
    // Without a list both sides are 0 and the marker stays.
    if (std::fabs(ScrollPosition() - selectedScrollListPosition) * ContentHeight() > selectedPositionPercentage)
        donationSelector->SetActive(false);
}

// ---- the request --------------------------------------------------------------------------

void SingleHeroSelectPanelScript::OnRequest() {
    AudioManager::PlayOneSound(SoundEnum::TapButton1, AudioGroup::SFX, 1);
    HeroData* hero = SelectedHero();
    // With no pick, or an id the model does not find, the tap only makes its sound and the panel
    // stays open.
    if (!hero) return;
    DestroyPanel();
    if (onHeroSelectAction) onHeroSelectAction(*hero);
}
