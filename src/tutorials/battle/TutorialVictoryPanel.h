#pragma once
// The victory screen that closes the opening's full fight: the VICTORY banner, whose stars come
// in one after the other with their sounds, then the continue button and "tap to continue". The
// full fight waits on it (a wait handle the panel gives back as it goes), so a player who never
// taps is let go by the script's 60 s cap.
//
// TutorialVictoryPanel is the panel (its continue button is the panel's yes button, which closes
// it); TutorialVictoryScript plays the banner.

#include <array>
#include <functional>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelScript.h"

namespace Tutorials {

class TutorialVictoryScript : public engine::Component {
public:
    static constexpr int MaxStars = 3;
    /// The banner's animation: a star every kStarStep seconds, its end after the last, and the
    /// callback kAfterAnimation seconds after that.
    static constexpr double kStarStep = 0.35, kAfterAnimation = 0.5;

    engine::Handle<engine::GameObject> victoryBanner;
    engine::Handle<ZVText> victoryBannerText;
    std::array<engine::Handle<engine::GameObject>, MaxStars> stars;

    /// Plays the banner; `initialAnimationComplete` runs once it has ended and 0.5 s passed.
    void Init(std::function<void()> initialAnimationComplete);
    /// The banner animation's events: a star shows with its sound (an index past the last star
    /// does nothing); the animation's end.
    void ShowStarAndPlaySound(int starIndex);
    void InitialAnimationComplete();

private:
    engine::Routine PlayBanner();
    std::function<void()> initialAnimationComplete_;
};

class TutorialVictoryPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Tutorial/VictoryPanel";
    static constexpr const char* ContinueButtonName = "ContinueButton";

    engine::Handle<engine::GameObject> tapToContinue;
    engine::Handle<TutorialVictoryScript> victoryScreenScript;

    /// Opens the panel; `onDestroy` runs when it goes. Null when no panel registry runs.
    static TutorialVictoryPanel* Open(std::function<void()> onDestroy);

    /// Whether the banner has ended and the continue button shows.
    bool ContinueShown() const;

protected:
    void OnDestroy() override;

private:
    void Init(std::function<void()> onDestroy);
    void DoneBannerAnim();

    std::function<void()> onDestroy_;
};

/// Registers kTemplate.
void RegisterTutorialVictoryPanelTemplate();

}  // namespace Tutorials
