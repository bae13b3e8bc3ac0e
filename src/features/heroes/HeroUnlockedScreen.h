#pragma once
// The reveal screen of a newly unlocked hero, after the unlock card animation: portrait,
// name, short description, story and rarity, with accent particles for a legendary hero.
// For the first 2 s taps on continue are ignored (the reveal routine, which dies with the
// screen, ends the wait); the first tap after that opens the hero information panel for the
// hero, closes the screen and restarts the menu music the unlock presentation stopped.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"
#include "src/features/heroes/SelectedHeroOrigin.h"

class HeroData;

class HeroUnlockedScreen : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/HeroUnlockedScreen";
    static constexpr double kContinueDelaySeconds = 2;

    // ---- set by the template ----
    engine::Handle<engine::SpriteRenderer> heroPortrait;
    engine::Handle<ZVText> heroName;
    engine::Handle<ZVText> heroStory;
    engine::Handle<ZVText> heroShortDesc;
    engine::Handle<engine::Clickable> continueButton;
    engine::Handle<engine::GameObject> starsGO;
    std::vector<engine::Handle<engine::GameObject>> starHighlights;
    engine::Handle<ZVText> rarityText;
    std::vector<engine::Handle<engine::SpriteRenderer>> raritySpriteTints;
    engine::Handle<engine::GameObject> legendaryAccentsPs;

    /// Fills the screen for the hero and starts the wait; `allHeroes` (kept by id) and
    /// `heroOrigin` go on to the information panel.
    void Init(const HeroData& heroData, const std::vector<HeroData*>& allHeroes, SelectedHeroOrigin heroOrigin);
    /// The continue button: nothing during the wait, else the information panel.
    void ContinueButtonClickedHandler();

    bool IsContinueTimeElapsed() const { return isContinueTimeElapsed; }

private:
    /// Waits out the 2 s, then lets continue act.
    static engine::Routine RevealWait(HeroUnlockedScreen* screen);
    void ShowRarity(const HeroData& heroData);

    std::string heroID;
    std::vector<std::string> allHeroes;
    SelectedHeroOrigin heroOrigin = SelectedHeroOrigin::None;
    bool isContinueTimeElapsed = false;
    engine::RoutineHandle animationUpdate;
    engine::Subscription continueClick_;
};

/// Registers the screen's template. Once at start-up.
void RegisterHeroUnlockedScreenTemplate();
