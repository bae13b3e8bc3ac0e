#pragma once
// The result banner of a battle: "VICTORY" with the stage's stars, "DEFEAT", "RETIRED", or a
// tournament's score banner; its template builds every banner and star hidden. The end-of-battle result panel shows it (until that panel exists,
// the battle's result screen shows it on its own over the ended board).
//
// The banner's own opening animation (PlayOpening) pops the shown banner in, calls
// ShowStarAndPlaySound once a star interval for each of the stage's star slots (a victory
// only), then InitialAnimationComplete, which hands over to the caller's action 0.05 s later
// unless the screen has gone by then.

#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"
#include "src/net/ServerAPI.h"

class TournamentBanner;

class VictoryScreenScript : public engine::Component {
public:
    using ResultEnum = ServerAPI::CoreGame::ResultEnum;
    static constexpr const char* TemplatePath = "Prefabs/CoreGame/VictoryScreen";
    static constexpr float ANIMATION_COMPLETE_CALLBACK_DELAY = 0.05f;
    /// The opening animation: the banner's pop, then one star slot each interval.
    static constexpr float BANNER_IN_TIME = 0.5f;
    static constexpr float STAR_INTERVAL = 0.4f;

    // ---- parts (from the template) ----
    engine::Handle<engine::GameObject> victoryBanner;
    engine::Handle<ZVText> victoryBannerCenteredText;
    engine::Handle<ZVText> victoryBannerUpperText;
    engine::Handle<ZVText> victoryStageNameText;
    engine::Handle<engine::GameObject> defeatBanner;
    engine::Handle<ZVText> defeatBannerText;
    /// One per star a stage gives (ServerVarsModel::MaxStarsPerStage).
    std::vector<engine::Handle<engine::GameObject>> stars;
    std::vector<engine::Handle<engine::GameObject>> previousStars;
    engine::Handle<TournamentBanner> tournamentBanner;

    int numStarsEarned = 0;

    /// Pass: VictoryTheme, "VICTORY" (centred without a stage name, above it with one) and
    /// the previously earned stars at once; Fail: FailureTheme and "DEFEAT"; Retired:
    /// RetireTheme and "RETIRED"; then the opening animation. Any other result shows nothing,
    /// plays nothing and never calls `initialAnimationComplete`.
    void InitStandard(ResultEnum result, int prevStarsEarned, int starsEarned, const std::string& stageName,
                      std::function<void()> initialAnimationComplete);
    /// VictoryTheme and the tournament banner with the score and the best; then the opening.
    void InitTournament(int previousHighScore, int newScore, std::function<void()> initialAnimationComplete);
    /// Shows star `starIndex` and plays Star1, Star2 or Star3 when the index is below both
    /// the stars earned and the stars a stage gives; nothing otherwise.
    void ShowStarAndPlaySound(int starIndex);
    /// Calls the caller's action after ANIMATION_COMPLETE_CALLBACK_DELAY, unless the screen
    /// is removed first.
    void InitialAnimationComplete();
    /// Whether one of the banners is shown.
    bool IsShowing() const;

private:
    void PlayOpening(engine::GameObject& banner, int starSlots);

    std::function<void()> initialAnimationComplete;
};

/// Registers the victory screen's template. Start-up calls it once (RegisterBannerTemplates).
void RegisterVictoryScreenTemplates();
