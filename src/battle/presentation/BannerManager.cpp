/*
 * Spawns condition and gauntlet banners from templates into two separate containers and clears the
 * condition banners when the game ends. Both spawn methods go through Spawn, then run the banner's
 * Init and return null if the banner asked to be destroyed there. BuildBannerManager assembles the
 * object with its containers and adds the two stage banners directly under the root.
 */
#include "src/battle/presentation/BannerManager.h"

#include <vector>

#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/GameBanner.h"
#include "src/battle/presentation/StageBannerScript.h"
#include "src/battle/presentation/VictoryScreenScript.h"

namespace {

/// The live banners under `container`, not counting those already marked for removal.
int LiveBanners(const engine::Transform& container) {
    // A destroyed banner can still be among the children for a while; counting it would leave a
    // gap in the stack.
    int count = 0;
    for (const engine::Transform* child : container.Children())
        if (!child->gameObject().IsDestroyRequested()) ++count;
    return count;
}

// Makes the template at `path` under `container` and returns its T, or null if no object was made.
// Without a container the object keeps the template's own layer.
template <class T>
T* Spawn(const char* path, engine::Transform* container) {
    engine::GameObject* object = engine::Templates::Instantiate(path, container);
    if (!object) return nullptr;
    // Drawn by the camera that draws the bar the banners sit in.
    if (container) object->SetLayerRecursively(container->gameObject().Layer());
    return object->GetComponent<T>();
}

}  // namespace

// Without a controller there is no subscription, and banners go only when something else removes
// them.
void BannerManager::Awake() {
    if (CoreGameController* controller = BattleLink::Of(*this))
        gameEnd = controller->Events().OnGameEnd.Subscribe([this] { DestroyAllBanners(); });
}

GameConditionBanner* BannerManager::SpawnGameConditionBanner(const GameCondition* gameCondition) {
    engine::Transform* container = bannerContainer ? &bannerContainer->transform() : nullptr;
    // Counted before the spawn, or the new banner would count itself. With two live banners the
    // third sits at y = -2 * BannerSpacing; the first sits at 0.
    const int below = container ? LiveBanners(*container) : 0;
    auto* banner = Spawn<GameConditionBanner>(GameConditionBanner::TemplatePath, container);
    if (!banner) return nullptr;
    banner->transform().SetLocalPosition({0, -BannerSpacing * float(below), 0});
    banner->Init(gameCondition);
    // Init may mark the banner for removal; the caller then gets null instead of a banner about to
    // vanish.
    return banner->gameObject().IsDestroyRequested() ? nullptr : banner;
}

GauntletBanner* BannerManager::SpawnGauntletBanner(const GauntletStageEffect* gauntletStageEffect) {
    engine::Transform* container = gauntletBannerContainer ? &gauntletBannerContainer->transform() : nullptr;
    auto* banner = Spawn<GauntletBanner>(GauntletBanner::TemplatePath, container);
    if (!banner) return nullptr;
    banner->Init(gauntletStageEffect);
    return banner->gameObject().IsDestroyRequested() ? nullptr : banner;
}

void BannerManager::DestroyAllBanners() {
    if (!bannerContainer) return;
    // Walks a copy of the list, so destroying a child can't disturb the loop. Gauntlet banners and
    // the stage banners hang elsewhere and are left alone.
    const std::vector<engine::Transform*> banners = bannerContainer->transform().Children();
    for (engine::Transform* child : banners) engine::Destroy(&child->gameObject());
}

// ---- template --------------------------------------------------------------------------------

namespace {
/// Where the containers sit in the manager: condition banners over the board's upper half,
/// the gauntlet's a little higher.
constexpr engine::Vec3 kBannerContainer{0, 2.2f, -1}, kGauntletBannerContainer{0, 3, -1};
}  // namespace

BannerManager* BuildBannerManager(engine::Transform& parent, engine::Vec3 position) {
    engine::GameObject* root = engine::GameObject::Create("BannerManager", &parent);
    root->transform().SetLocalPosition(position);
    auto container = [root](const char* name, engine::Vec3 at) {
        engine::GameObject* part = engine::GameObject::Create(name, &root->transform());
        part->transform().SetLocalPosition(at);
        return part->handle();
    };
    // The containers are set only after the component is added, so Awake must not rely on them.
    auto* manager = root->AddComponent<BannerManager>();
    manager->bannerContainer = container("BannerContainer", kBannerContainer);
    manager->gauntletBannerContainer = container("GauntletBannerContainer", kGauntletBannerContainer);
    BuildStageBanner(root->transform(), StageBannerScript::BannerType::FinalWave);
    BuildStageBanner(root->transform(), StageBannerScript::BannerType::BossFight);
    return manager;
}

// Spawn finds templates by path, so this has to run before the first banner is spawned.
void RegisterBannerTemplates() {
    RegisterGameBannerTemplates();
    RegisterVictoryScreenTemplates();
}
