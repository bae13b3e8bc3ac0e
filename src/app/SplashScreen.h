#pragma once
// The splash screen: covers start-up from the first scene until the game first reaches the
// menu, with the splash picture and a loading bar. It survives the load of the play scene
// and removes itself at the first Menu state. Only one exists: a newer one replaces the
// current one.
//
// Built from the template "Moulds/SplashScreen" (RegisterSplashTemplates), placed in the
// first scene after the spine, whose state changes it follows.

#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/RunState.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

class SplashScreen : public engine::Component {
public:
    static constexpr std::string_view LOADING_SCREEN = "loadingScreen";  ///< base name of the pictures
    static constexpr std::string_view TemplatePath = "Moulds/SplashScreen";

    /// The current splash screen, or nullptr.
    static SplashScreen* splash() { return LiveSplash().Get(); }

    engine::Handle<engine::SpriteRenderer> splashImage;    ///< the picture
    engine::Handle<engine::GameObject> splashContainer;    ///< holds the picture
    engine::Handle<engine::GameObject> loadingBar;         ///< the bar's frame
    engine::Handle<engine::GameObject> loadingBarFill;     ///< its horizontal scale is the progress
    bool GDPRaccepted = false;                             ///< the privacy consent is known to be given

    /// Shows or hides the loading bar.
    void EnableLoadingBar(bool isEnabled);
    /// Sets the bar's fill to `progress` (0 to 1).
    void SetLoadingBarProgress(float progress);
    /// Hides the picture (while the privacy consent is asked).
    void DisableSplash();
    /// Notes that the consent is given and shows the picture again.
    void GDPRAccepted();
    /// Shows the splash picture that the device preference PLAYER_PREF_LOADING_SCREEN_INDEX
    /// names and moves the preference on to the next; a missing picture is logged and changes
    /// nothing.
    void CycleSplashImage();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The live splash screen; the handle lasts the engine's run.
    struct CurrentSplash {
        engine::Handle<SplashScreen> splash;
    };
    static engine::Handle<SplashScreen>& LiveSplash() { return engine::RunState::Current().Get<CurrentSplash>().splash; }
    engine::Subscription gameStateSubscription_;
};

/// Registers "Moulds/SplashScreen": the picture, the loading bar and this component, with
/// a labelled placeholder for any sprite the art lacks.
void RegisterSplashTemplates();
