#pragma once
// The HUD's maker of the opening banners (GameBanner.h): condition banners go into
// `bannerContainer`, stacked one under the other in the order they were spawned; gauntlet
// banners into `gauntletBannerContainer`. The battle's end (OnGameEnd, behind the closed
// screen) clears `bannerContainer`, so a condition banner still in view never shows over the
// next screen; gauntlet banners always end through their own animation.
//
// The manager's template also holds the stage banners (StageBannerScript.h), which show
// themselves on their battle events.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class GameCondition;
class GameConditionBanner;
class GauntletBanner;
struct GauntletStageEffect;

class BannerManager : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/CoreGame/Banners/BannerManager";
    /// The distance between the centres of two condition banners in view at once.
    static constexpr float BannerSpacing = 3.4f;

    engine::Handle<engine::GameObject> bannerContainer;
    engine::Handle<engine::GameObject> gauntletBannerContainer;

    /// A condition banner for `gameCondition`, below the banners in view; null when the
    /// template is missing or the banner removed itself (not a defeat-enemies condition).
    GameConditionBanner* SpawnGameConditionBanner(const GameCondition* gameCondition);
    /// A gauntlet banner for the effect; null when the template is missing or there is no
    /// effect (the banner removes itself).
    GauntletBanner* SpawnGauntletBanner(const GauntletStageEffect* gauntletStageEffect);
    /// Removes every object in `bannerContainer` (at the end of the frame).
    void DestroyAllBanners();

protected:
    void Awake() override;

private:
    engine::Subscription gameEnd;
};

/// Builds the manager with its containers and the stage banners under `parent` at
/// `position`. O(1).
BannerManager* BuildBannerManager(engine::Transform& parent, engine::Vec3 position);
/// Registers the templates of the banners. Start-up calls it once.
void RegisterBannerTemplates();
