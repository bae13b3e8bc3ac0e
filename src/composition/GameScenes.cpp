/*
 * Registers the game's templates and the builders of its four scenes, and links the menu chrome to
 * the battle HUD. Templates come first: the scene builders instantiate by name, so a name has to
 * be known before its scene loads. The loading scene makes the GameController that outlives it,
 * while the play scene makes the menus and the helper that registers its singletons.
 * HandMenuChromeToHUD finds both sides through InstanceManager, so it has an effect only once the
 * HUD and the tab menu exist.
 */
#include "src/composition/GameScenes.h"

#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "src/app/GameController.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/skills/active/SupportSkills.h"
#include "src/battle/skills/active/BoardMoveSkills.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/board/BoardTemplates.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/gauntlet/GauntletStageEffectsController.h"
#include "src/battle/effects/LavaFieldEffects.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/enemies/EnemyFactory.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/BattleViewTemplates.h"
#include "src/battle/presentation/CritBoltScript.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/HUD.h"
#include "src/battle/powerups/PowerUpTemplates.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/presentation/effects/FadingText.h"
#include "src/battle/presentation/views/DialogSpeechBubble.h"
#include "src/battle/presentation/views/EnemyMeshTemplates.h"
#include "src/battle/presentation/views/EnemyPreviewScript.h"
#include "src/battle/presentation/effects/BlackBox.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/battle/presentation/TutorialTargetScript.h"
#include "src/tutorials/TutorialAnimationScript.h"
#include "src/tutorials/battle/TutorialVictoryPanel.h"
#include "src/tutorials/battle/TutorialTargeter.h"
#include "src/tutorials/battle/TutorialTransitionAnimation.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "src/tutorials/dialogue/TutorialNameInputScript.h"
#include "src/battle/terrain/TerrainTemplates.h"
#include "src/features/events/ObjectiveInboxDialogTemplates.h"
#include "src/features/campaign/WorldMapPanel.h"
#include "src/features/events/EventMenu.h"
#include "src/features/guild/GuildMenu.h"
#include "src/features/guild/GuildPanels.h"
#include "src/features/store/RewardPanelTemplates.h"
#include "src/features/store/DiamondPurchasePanelScript.h"
#include "src/features/store/DailyLoginPanelScript.h"
#include "src/features/store/SpecialOffersPanelButton.h"
#include "src/features/store/MainMenuBundlesButton.h"
#include "src/features/battle_pass/BattlePassPanels.h"
#include "src/features/store/StoreMenu.h"
#include "src/ui/GDPRPanelTemplate.h"
#include "src/ui/StorePopupTemplates.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/InstanceManagerHelper.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/LayoutGallery.h"
#include "src/foundation/ScreenTransition.h"
#include "src/app/SplashScreen.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/NotEnoughCurrencyPanels.h"
#include "src/ui/NotepadScript.h"
#include "src/ui/PooledEffectTemplates.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuChrome.h"
#include "src/ui/TabMenuPages.h"
#include "src/features/heroes/AutoBattlePanelScript.h"
#include "src/features/heroes/HeroItemTemplates.h"
#include "src/features/heroes/HeroMenu.h"
#include "src/features/heroes/HeroMorePanelTemplates.h"
#include "src/features/heroes/HeroScreenTemplates.h"
#include "src/features/heroes/TipManager.h"
#include "src/features/heroes/HeroSkillTemplates.h"
#include "src/features/heroes/HeroUpgradeEffects.h"
#include "src/features/heroes/TeamItemTemplates.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/features/heroes/TeamUpgradePanel.h"

namespace {
// Each scene's camera is fitted to the screen as it is made; taller screens keep the width.
void AddMainCamera() {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetLocalPosition({0, 0, -10});
    auto* camera = go->AddComponent<engine::Camera>();
    // Clears the bits of both HUD layer sets and leaves the rest as they were. With a mask of 1111
    // and layer sets 0100 and 1000, the union is 1100 and the mask becomes 0011. Without this the
    // main camera would draw the HUD layers too.
    camera->cullingMask &= ~(HUD::kCameraLayers | HUD::kBattleBarLayers);  // the HUD root's cameras' alone
    ZVTool::ResizeCamera(camera);
    AddCameraEffects(*go);  // after the depth is set: the shake keeps it
}

// The Main page: the world map with the special offers, bundles, objectives and inbox buttons
// over it.
void BuildMainPage(engine::GameObject& page, engine::Vec2 size) {
    // Not called here but handed to the menu chrome as its worldMap page. The map is built first
    // and the buttons after it, all into the same page and with the same size.
    BuildWorldMap(page, size);
    SpecialOffersPanelButton::Build(page, size);
    MainMenuBundlesButton::Build(page, size);
    BuildObjectiveInboxButtons(page, size);
    BuildBattlePassButton(page, size);
}

}  // namespace

// Only makes templates known; nothing in this function puts an object into a scene. A new template
// that a scene or panel instantiates by name needs its registration in this list.
void RegisterGameTemplates() {
    ZVText::RegisterFonts();
    RegisterSplashTemplates();
    RegisterGDPRTemplates();
    RegisterTransitionTemplates();
    RegisterLayoutGalleryTemplates();
    RegisterBoardTemplates();
    RegisterHeroTemplates();
    RegisterBallTemplates();
    RegisterFiringTemplates();
    RegisterCoreGameHUDTemplates();
    EnemyFactory::RegisterEnemyTemplates();
    RegisterEnemyMeshTemplates();
    TerrainTemplates::RegisterTerrainTemplates();
    RegisterPowerUpTemplates();
    RegisterStatusEffectTemplates();
    RegisterDamageOverTimeEffectTemplates();
    RegisterGauntletStageEffectTemplates();
    RegisterSupportSkillTemplates();
    // The pooled effects belong to src/ui and the crit bolt to the battle. The callback adds the
    // bolt to the crit effect's transform, so the lower layer need not include the battle's code.
    RegisterPooledEffectTemplates([](engine::Transform& crit) { AddCritBolt(crit); });
    RegisterWorldMapTemplates();
    RegisterEventMenuTemplates();
    RegisterStoreMenuTemplates();
    RegisterGuildTemplates();
    // The chrome receives its pages as functions, so it needs no include of the features that
    // build them. The worldMap entry is BuildMainPage and not BuildWorldMap: passing the latter
    // would still give a map, but without the offers, bundles, objectives, inbox and battle pass
    // buttons.
    RegisterMenuChromeTemplates(
        {.heroMenu = BuildHeroMenu,
         .worldMap = BuildMainPage,
         .eventMenu = BuildEventMenu,
         .storeMenu = BuildStoreMenu,
         .guildMenu = BuildGuildMenu,
         .tips = BuildHeroTips});
    RegisterHeroScreenTemplates();
    RegisterBattleViewTemplates();
    RegisterEnemyAttackTemplates();
    RegisterAlertPanelTemplates();
    RegisterNotEnoughCurrencyTemplates();
    RegisterHeroItemTemplates();
    heroskilltemplates::RegisterHeroSkillPanelTemplates();
    RegisterHeroMorePanelTemplates();
    RegisterHeroUpgradeEffectTemplates();
    RegisterTeamItemTemplates();
    RegisterTeamUpgradeTemplates();
    RegisterAutoBattlePanelTemplate();
    RegisterStorePopupTemplates();
    RegisterDailyLoginPanelTemplates();
    RegisterDiamondPurchasePanelTemplate();
    RegisterTeamSelectPanelTemplate();
    RegisterRewardPanelTemplates();
    RegisterBoardMoveSkillTemplates();
    RegisterLavaFieldTemplates();
    FadingText::RegisterTemplates();
    DialogSpeechBubble::RegisterTemplates();
    RegisterObjectiveInboxDialogTemplates();
    RegisterBattlePassTemplates();
    EnemyPreviewScript::RegisterTemplates();
    RegisterTutorialHandTemplates();
    RegisterTutorialTargetTemplate();
    RegisterTutorialAnimationTemplate();
    Tutorials::RegisterTutorialVictoryPanelTemplate();
    Tutorials::RegisterTutorialTargeterTemplates();
    Tutorials::RegisterTutorialTransitionTemplate();
    Tutorials::DialogSystemScript::RegisterTemplates();
    Tutorials::TutorialNameInputScript::RegisterTemplates();
}

// Registration stores the builders under their tags; the objects are made when a scene is loaded,
// and made anew if it is loaded again. A builder must therefore hold no state from an earlier
// load, and these capture nothing.
void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register(std::string(GameParameterTags::LoadingSceneTag), [] {
        AddMainCamera();
        engine::GameObject* spine = engine::GameObject::Create("GameController");
        spine->AddComponent<NotepadScript>()->Note =
            "The spine outlives every scene load; a second copy (a scene loaded again) destroys itself.";
        // The only builder here that adds a GameController: the play, empty and gallery scenes
        // make none of their own.
        spine->AddComponent<GameController>();
        // After the spine: the splash follows its loading events from creation on.
        engine::Templates::Instantiate(std::string(SplashScreen::TemplatePath));
    });
    scenes.Register(std::string(GameParameterTags::PlaySceneTag), [] {
        AddMainCamera();
        BlackBox::Build();
        // The tunables' document first: the chrome's panels create the models they show as they
        // wake, each reading (or, like the event energy pools' refill intervals, writing) its
        // tunables as it is created, which the document's later load would undo.
        InstanceManager::CreateInstance<ServerVarsModel>();
        engine::Templates::Instantiate(MenuChrome::kTemplate);
        engine::GameObject* helper = engine::GameObject::Create("InstanceManagerHelper");
        helper->AddComponent<NotepadScript>()->Note =
            "Keep after the menu chrome: the tab bar is one of the scene's singletons this helper registers.";
        // HandMenuChromeToHUD later asks InstanceManager for the TabMenu, which is among the
        // singletons this helper registers.
        helper->AddComponent<InstanceManagerHelper>();
    });
    // The tag still needs an entry to be loadable by name, but the scene creates nothing, not even
    // a camera.
    scenes.Register(std::string(GameParameterTags::EmptySceneTag), [] {});
    // A camera and the gallery template alone: this scene makes neither the spine nor the menu
    // chrome.
    scenes.Register(std::string(kGallerySceneTag), [] {
        AddMainCamera();
        engine::Templates::Instantiate(std::string(kLayoutGalleryTemplate));
    });
}

// Gives the HUD the chrome's parts and a way to turn its pages. If the HUD, the tab menu or a
// chrome above the menu is not there, it returns without a change and does not try again, so the
// caller has to run it once all three exist.
void HandMenuChromeToHUD() {
    HUD* hud = InstanceManager::GetInstance<HUD>();
    TabMenu* menu = InstanceManager::GetInstance<TabMenu>();
    // The chrome is looked for from the tab menu upwards through its parents. No menu gives no
    // chrome, so the check below covers both cases with one test.
    MenuChrome* chrome = menu ? menu->gameObject().GetComponentInParent<MenuChrome>() : nullptr;
    if (!hud || !chrome) return;
    // The shown part and the score text are resolved once, here, and reach the HUD as they are at
    // this moment. If the chrome is built again, the HUD needs a new handover to get the new
    // parts.
    hud->TakeMenuParts({.chrome = chrome->shown.Get(),
                        .playerScoreText = chrome->playerScoreText.Get(),
                        .pager = [pages = chrome->pages](Tab tab) {
                            // The pager keeps its own copy of the pages reference, not the chrome
                            // pointer, and resolves it on each call. When it resolves to null, a
                            // request for a tab does nothing.
                            if (TabMenuPages* view = pages.Get()) view->ScrollTo(tab);
                        }});
}
