/*
 * Decides when tip banners appear and clears them away. An offer made in the menus goes straight
 * to CreateTipFlyIn; one made elsewhere waits in scheduledTips until the state returns to the menu
 * and the screen transition reports it is open. Subscriptions made once the game has loaded drive
 * both the showing and the clearing. CanShowTips is asked at the moment of creation, so a tip
 * refused then is lost, not kept for later.
 */
#include "src/features/heroes/TipManager.h"

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ScreenTransition.h"
#include "src/model/LostBattleTips.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/ui/OptionsController.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TabMenu.h"
#include "src/features/heroes/TipFlyInItem.h"
#include "src/features/heroes/TipUtilities.h"

namespace {

// The battle's result offers the first tip of its team when the battle was not won.
void OfferFirstTip(const std::vector<std::shared_ptr<HeroData>>& team) {
    TabMenu* menu = InstanceManager::GetInstance<TabMenu>();
    TipManager* tips = menu ? menu->tips.Get() : nullptr;
    if (!tips) return;
    const std::vector<TipInfo> all = TipUtilities::GetTipsForHeroes(team);
    // GetTipsForHeroes returns its list sorted, so the front is the tip to offer. An empty list
    // passes on nullopt, which TryCreateTipFlyIn may queue and CreateTipFlyIn later drops.
    tips->TryCreateTipFlyIn(all.empty() ? std::nullopt : std::optional<TipInfo>(all.front()));
}

}  // namespace

void RegisterLostBattleTips() {
    LostBattleTips::SetOffer(&OfferFirstTip);
}

void TipManager::Awake() {
    loaded_ = GameSpine::WhenGameLoaded([this] { GameLoadedHandler(); });
}

// A source that does not exist is skipped and its trigger is simply absent. These events cover
// what opens from now on; CanShowTips covers what is already open when a tip is due.
void TipManager::GameLoadedHandler() {
    if (GameSpine* spine = GameSpine::current())
        stateChanged_ = spine->GameStateChangedDelegate.Subscribe([this](GameState state) { GameStateChangedHandler(state); });
    if (PanelModel* panels = PanelModel::instance())
        panelCreated_ = panels->OnPanelCreated.Subscribe([this](PanelScript* panel) {
            if (panel && panel->IsFullscreen()) DestroyAllTips();
        });
    if (ScreenBlocker* blocker = ScreenBlocker::instance())
        blockerAdded_ = blocker->ScreenBlockerAddedDelegate.Subscribe([this] { DestroyAllTips(); });
    tutorialStarted_ = TutorialModel::OfRun().TutorialStartedDelegate.Subscribe([this](Tutorial&) { DestroyAllTips(); });
}

// A queued tip lasts until the next state change: the menu shows it, any other state discards it.
void TipManager::GameStateChangedHandler(GameState state) {
    if (state != GameState::Menu) {
        // Dropped first, so that a screen opening after the menu was left cannot show tips.
        screenOpened_.Reset();
        DestroyAllTips();
        scheduledTips.clear();
        return;
    }
    // The tips of a battle wait until the menu's screen has opened: its transition holds an
    // input blocker while it moves.
    TransitionAnimation* transition = TransitionAnimation::instance();
    if (!transition) {
        CreateAllScheduledTips();
        return;
    }
    screenOpened_ = transition->OnScreenOpen.Subscribe([this] {
        // One use per return to the menu; otherwise each later screen opening would run the queue
        // again.
        screenOpened_.Reset();
        CreateAllScheduledTips();
    });
}

void TipManager::TryCreateTipFlyIn(const std::optional<TipInfo>& tipInfo) {
    if (GameSpine::gameState() == GameState::Menu)
        CreateTipFlyIn(tipInfo);
    else
        scheduledTips.push_back(tipInfo);
}

void TipManager::CreateTipFlyIn(const std::optional<TipInfo>& tipInfo) {
    engine::GameObject* container = tipContainer.Get();
    // The state and the conditions are checked here, not in TryCreateTipFlyIn, because queued tips
    // arrive by this way too, some time after they were offered.
    if (!tipInfo || !container || GameSpine::gameState() != GameState::Menu || !CanShowTips()) return;
    engine::GameObject* banner = engine::Templates::Instantiate(TipFlyInItem::kTemplate, &container->transform());
    if (!banner) return;
    // Each new banner goes in front of the earlier ones in the child list: queued tips A, B, C end
    // as C, B, A.
    banner->transform().SetSiblingIndex(0);
    banner->SetLayerRecursively(container->Layer());  // drawn and tapped as the chrome is
    if (auto* item = banner->GetComponent<TipFlyInItem>()) item->Init(*tipInfo);
}

void TipManager::CreateAllScheduledTips() {
    // The queue is emptied before the first banner is made, so a tip queued meanwhile lands in the
    // new list and does not disturb this loop.
    const std::vector<std::optional<TipInfo>> queued = std::exchange(scheduledTips, {});
    for (const std::optional<TipInfo>& tip : queued) CreateTipFlyIn(tip);
}

// Missing options or a missing player mean no, while a missing panel model counts as no panel
// open. The unlock level itself is enough: were it 8, level 8 would pass and 7 would not. A
// running tutorial also refuses tips.
bool TipManager::CanShowTips() {
    const OptionsController* options = OptionsController::instance();
    if (!options || !options->TipFlyInsEnabled) return false;
    const PlayerModel* player = PlayerModel::instance();
    if (!player || player->Level() < ServerVarsModel::TipsUnlockLevel) return false;
    if (TutorialModel::OfRun().ATutorialIsActive()) return false;
    if (const PanelModel* panels = PanelModel::instance())
        for (const PanelScript* panel : panels->GetAllPanels(true))
            if (panel->IsFullscreen()) return false;
    return !ScreenBlocker::IsBlockerActive();
}

void TipManager::DestroyAllTips() {
    engine::GameObject* container = tipContainer.Get();
    if (!container) return;
    // Works on a copy of the child list, so removals cannot upset the loop. Every child counts as
    // a banner; anything else parented to the container would be destroyed as well.
    const std::vector<engine::Transform*> banners = container->transform().Children();
    for (engine::Transform* banner : banners) engine::Destroy(&banner->gameObject());
}

void BuildHeroTips(engine::GameObject& chrome, engine::GameObject& shown, TabMenu& menu, engine::Vec3 rightEnd) {
    engine::GameObject* tips = engine::GameObject::Create("TipContainer", &shown.transform());
    // With rightEnd.x at 8 the container sits at 8 - 2.8 - 0.2 = 5, and a resting banner spans 2.2
    // to 7.8.
    tips->transform().SetLocalPosition({rightEnd.x - TipFlyInItem::kSize.x / 2 - 0.2f, rightEnd.y, rightEnd.z});
    // OfferFirstTip finds the manager through this handle. The container may be set after the
    // component is added, because the manager looks it up at each use and does nothing while it is
    // empty.
    menu.tips = engine::Handle<TipManager>(chrome.AddComponent<TipManager>());
    menu.tips->tipContainer = tips->handle();
}
