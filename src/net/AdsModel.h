#pragma once
// The single entry point for rewarded video ads, and the owner of the rate-game prompt.
//
// This build has no ad service: IsAdLoaded answers false, and ShowAd answers its caller at
// once that no ad was watched (completion with false), so no feature grants an ad's reward
// and none waits for an ad that will never come. The rate-game
// prompt is a panel of the menus; this model decides when it opens, opens the store page and
// keeps, in the game save, which milestones already prompted and whether the player asked
// never to be asked again.
//
// The automatic prompt is not wired in this configuration (Init does nothing, so the state
// handler is never subscribed): the panel opens from the options' rate entry. The handler is
// complete all the same, for the build that wires it; it opens the panel through the opener
// the menus install (this layer cannot include them).

#include <functional>
#include <set>
#include <string>

#include "engine/core/Event.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVEnum.h"

class MainCampaignModel;

ZV_ENUM(AdUnit, int, None = 0, Test = 1, AM1 = 2, AM2 = 3, AM3 = 4, PM1 = 5, PM2 = 6, PM3 = 7, Chest = 8,
        TournamentRetry = 9, Energy = 10, TimeStones = 11, Gauntlet = 12)

class AdsModel : public MonoSingleton<AdsModel>, public ISavableGame {
public:
    ZV_NESTED_ENUM(PanelFlags, int, CompletedStage2_5 = 0, CompletedArea2 = 1, CompletedArea3 = 2, CompletedArea4 = 3,
                   CompletedArea5 = 4, HideRateGamePanel = 5)
    static constexpr std::string_view kShowPanelFlagsKey = "ShowPanelFlags";
    /// What opens the rate-game panel with its trigger name; installed by the menus.
    using RateGamePanelOpener = void (*)(const std::string& triggerPoint);
    static void SetRateGamePanelOpener(RateGamePanelOpener opener) { rateGamePanelOpener_ = opener; }

    /// Prompts already shown and the never-again mark; only grows.
    std::set<PanelFlags> panelFlags;
    /// Where the automatic prompt reads the last completed stage; unset in this configuration.
    MainCampaignModel* mainCampaignModel = nullptr;

    // ---- ads: nothing in this build ----
    void PreloadAd(AdUnit) {}
    /// Calls `onComplete(false)` at once: there is no ad to watch.
    void ShowAd(AdUnit, const std::function<void(bool)>& onComplete, const std::string& rewardType);
    bool IsAdLoaded(AdUnit) const { return false; }
    void ShowTests() {}
    /// Run once the game has loaded; nothing in this configuration.
    void Init() {}

    // ---- the rate-game prompt ----
    /// The tunable store page link.
    static std::string GetRateGameURL();
    /// Opens the store page through the checked link opener.
    static void ShowRateGamePage();
    /// "{area + 1}-{stage + 1}" ("2-5" for area index 1, stage index 4).
    static std::string GetRateGamePanelTrigger(int areaIndex, int stageIndex);
    /// Stops the automatic prompt for good: unsubscribes the handler and adds HideRateGamePanel.
    void NeverShowRateGamePanelAgain();
    /// The automatic prompt: back in the menus, the first milestone not yet prompted that is the
    /// last completed Normal stage adds its flag and opens the panel.
    void GameStateChangedHandler(GameState gameState);
    /// Subscribes GameStateChangedHandler to the spine (the wiring this configuration leaves out).
    void SubscribeGameStateChanged();
    bool Has(PanelFlags flag) const { return panelFlags.count(flag) > 0; }

    void Save(SaveDict<ISavableGame>& saveDict) override;
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    void Sync(const engine::Dictionary&) override {}
    std::string_view SaveName() const override { return "AdsModel"; }

protected:
    void Awake() override;

private:
    static inline RateGamePanelOpener rateGamePanelOpener_ = nullptr;
    engine::Subscription loaded_;
    engine::Subscription stateChanged_;
};
