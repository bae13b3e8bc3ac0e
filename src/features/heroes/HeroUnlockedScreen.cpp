/*
 * Builds the screen that reveals a newly unlocked hero and runs it until the player continues to
 * the hero's info panel. The template builder creates the widgets once per instance and stores
 * handles to them on the screen component; Init then fills them for one hero and starts a delay.
 * Until that delay sets isContinueTimeElapsed, taps on the continue button are ignored. The hero
 * list is kept as ids and turned back into records only when the info panel is opened.
 */
#include "src/features/heroes/HeroUnlockedScreen.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroData.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

constexpr engine::Vec2 kSheetSize{10, 15};

engine::GameObject* BuildHeroUnlockedScreen(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("HeroUnlockedScreen");
    root->SetActive(false);  // PanelModel wakes it in place
    // The component is added before the sheet is built because BuildSheet receives it; its close
    // button and title are used just below.
    auto* screen = root->AddComponent<HeroUnlockedScreen>();
    engine::GameObject& body = heroparts::BuildSheet(*root, *screen, kSheetSize).gameObject();
    // Only continue leads on: neither the dark screen nor a close button closes the reveal.
    screen->smallCloseButton->gameObject().SetActive(false);
    // The handle is cleared after the button is hidden, so later code that tests it finds no close
    // button to work with.
    screen->smallCloseButton = {};
    screen->bigCloseButtonNeedToDestroyPanel = false;
    // The sheet's title label doubles as the hero name, so writing one changes the other.
    screen->heroName = screen->title;

    engine::RectTransform& accents = panelparts::Element("LegendaryAccents", body, {7, 7}, 0, 3.2f);
    engine::SpriteRenderer* glow = accents.gameObject().AddComponent<engine::SpriteRenderer>("Particles", "Legendary");
    glow->size = accents.SizeDelta();
    glow->additive = true;
    // Init uses this handle to show the glow for legendary heroes and hide it for other rarities.
    screen->legendaryAccentsPs = accents.gameObject().handle();

    // Portrait fills this handle through its last argument, so it can join the tinted sprites only
    // after that call.
    engine::Handle<engine::SpriteRenderer> frame;
    screen->heroPortrait = heroparts::Portrait(body, 4.6f, 0, 3.2f, &frame);
    screen->raritySpriteTints.push_back(frame);
    screen->rarityText = heroparts::Label(body, "RarityText", {6, 0.7f}, 0, 0.4f, 4.5f);
    engine::RectTransform& stars = panelparts::Element("Stars", body, {6, 0.7f}, 0, -0.3f);
    screen->starsGO = stars.gameObject().handle();
    screen->heroShortDesc = heroparts::Label(body, "ShortDescription", {8.6f, 1}, 0, -1.2f, 4);
    screen->heroStory = heroparts::Label(body, "Story", {8.6f, 3}, 0, -3.4f, 3);
    panelparts::Button button =
        panelparts::MakeButton("ContinueButton", body, {5, 1.3f}, 0, -6.2f, "buttonGreen");
    button.caption->SetText("CONTINUE");
    screen->continueButton = engine::Handle<engine::Clickable>(button.clickable);
    return root;
}

}  // namespace

// Must run before the screen is first instantiated by its template name.
void RegisterHeroUnlockedScreenTemplate() {
    engine::Templates::Register(HeroUnlockedScreen::kTemplate, BuildHeroUnlockedScreen);
}

void HeroUnlockedScreen::Init(const HeroData& heroData, const std::vector<HeroData*>& heroes,
                              SelectedHeroOrigin origin) {
    heroID = heroData.id();
    allHeroes = heroparts::HeroIDs(heroes);
    heroOrigin = origin;
    // Reset before the routine starts, so a new reveal always waits again even if an earlier one
    // had finished.
    isContinueTimeElapsed = false;
    if (heroPortrait)
        heroparts::ShowPortrait(*heroPortrait, heroData.IconID(), panelparts::kSpriteCollection, heroparts::kDefaultIcon);
    // The name is already localized and is therefore shown as plain text, while the description
    // and story below are passed to SetText as ids.
    if (heroName) HeroUISetters::ShowPlain(*heroName, HeroUISetters::GetHeroLocalizedName(heroData));
    if (heroShortDesc) heroShortDesc->SetText("HERO_SHORT_DESC_" + heroData.SkinID());
    if (heroStory) heroStory->SetText("HERO_STORY_" + heroData.SkinID());
    if (legendaryAccentsPs) legendaryAccentsPs->SetActive(heroData.Rarity() == HeroData::RarityEnum::Legendary);
    if (continueButton) continueClick_ = continueButton->onClick.Subscribe([this] { ContinueButtonClickedHandler(); });
    animationUpdate = StartRoutine(RevealWait(this));
    ShowRarity(heroData);
    if (starsGO) starsGO->SetActive(false);
}

// A static coroutine that takes the screen as a pointer and writes to it after the wait, so the
// screen must still exist when the routine resumes.
engine::Routine HeroUnlockedScreen::RevealWait(HeroUnlockedScreen* screen) {
    co_await engine::WaitSeconds(kContinueDelaySeconds);
    screen->isContinueTimeElapsed = true;
}

void HeroUnlockedScreen::ShowRarity(const HeroData& heroData) {
    const HeroData::RarityEnum rarity = heroData.Rarity();
    const auto colour = HeroUISetters::RarityTextColors.find(rarity);
    // A rarity without an entry keeps the current colours, but its text id is still set below. The
    // portrait frame and the label share one colour, taken from the text palette.
    if (colour != HeroUISetters::RarityTextColors.end()) {
        for (const auto& sprite : raritySpriteTints)
            if (sprite) sprite->color = colour->second;
        if (rarityText) rarityText->SetColour(colour->second);
    }
    if (rarityText) rarityText->SetText("HERO_RARITY_" + std::to_string(int(rarity)));
}

void HeroUnlockedScreen::ContinueButtonClickedHandler() {
    // An early tap is dropped, not remembered: the player has to tap again once the delay has
    // passed.
    if (!isContinueTimeElapsed) return;
    PlayTapSound();
    // The info panel is opened before this one is destroyed, because its arguments are read from
    // this screen's members. After DestroyPanel only a static call follows, so no member is used
    // any more.
    HeroPanels::CreateHeroInfoPanel(heroID, heroparts::HeroRecords(allHeroes), heroOrigin);
    DestroyPanel();
    AudioManager::PlayMusic(MusicEnum::MetaGameMusic, false);
}
