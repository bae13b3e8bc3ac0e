#include "src/battle/presentation/CoreGameHUD.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/Templates.h"
#include "src/app/GameController.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/AnimTextGenerator.h"
#include "src/battle/presentation/BannerManager.h"
#include "src/battle/presentation/CoreGameIntroAnimation.h"
#include "src/battle/presentation/BattleCounters.h"
#include "src/battle/presentation/BossHealthBar.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/presentation/HeroActiveSkillTooltip.h"
#include "src/battle/presentation/PlayerChargesScript.h"
#include "src/battle/presentation/PlayerHealthScript.h"
#include "src/battle/presentation/ScoreCounter.h"
#include "src/battle/presentation/ScoreCounterController.h"
#include "src/battle/presentation/TeamHealthScript.h"
#include "src/battle/presentation/hud/GauntletSpawnTurnCounterScript.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/ui/options/OptionsPanels.h"

namespace {

// ---- calls into other parts --------------------------------------------------------------
bool IsCoreGameTutorialActive() { return TutorialModel::OfRun().IsCoreGameTutorialActive(); }
void PlayTapSound() { AudioManager::PlayOneSound(SoundEnum::TapButton1); }

template <class T>
T* PartOf(engine::GameObject& bar, const char* name) {
    engine::Transform* part = bar.transform().Find(name);
    return part ? part->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void CoreGameHUD::Awake() {
    // A part of the controller's machinery: the widgets its bar builds reach the battle
    // through the link the controller put on its object.
    // The bar sits in a root of its own, which the HUD root hides in the menu.
    engine::GameObject* root = engine::GameObject::Create(RootName, &transform());
    root_ = root->handle();
    if (engine::GameObject* bar = engine::Templates::Instantiate(TemplatePath, &root->transform())) {
        // Drawn, and its buttons hit, by the HUD camera: the bar stays put on the screen while
        // the opening move and a boss's zoom move the board's camera.
        root->SetLayerRecursively(ZVConst::LAYER_BATTLE_HUD);
        TakeParts(*bar);
        bar_ = bar->handle();
    } else {
        ZVDebug::LogError(std::string("[CoreGameHUD] Missing template ") + TemplatePath, this);
    }
    // The bar belongs to a battle: it shows only in the battle state.
    ShowBar(GameController::gameState());
    if (GameController* spine = GameController::instance())
        stateChanged = spine->GameStateChangedDelegate.Subscribe([this](GameState state) { ShowBar(state); });

    if (ballSpeedMultiplierButton)
        if (engine::Transform* container = ballSpeedMultiplierButton->transform().Parent())
            container->gameObject().SetActive(false);
    if (destroyAllBallsButton) {
        destroyBallsClick = destroyAllBallsButton->onClick.Subscribe([this] {
            if (CoreGameController* controller = BattleLink::Of(*this)) controller->DestroyAllBalls();
        });
        destroyAllBallsButton->gameObject().SetActive(false);
    }
    if (menuButton) menuClick = menuButton->onClick.Subscribe([this] { OnMenuButton(); });
    if (CoreGameController* controller = BattleLink::Of(*this))
        newGameSubscription = controller->Events().OnNewGame.Subscribe([this] { OnNewGame(); });
    hudFrameSprite = HUDFrame ? HUDFrame->GetComponent<engine::SpriteRenderer>() : nullptr;
}

void CoreGameHUD::ShowBar(GameState state) {
    engine::GameObject* bar = bar_.Get();
    if (!bar) return;
    // The bar first shows in the first battle, and its widgets wake then: they hear every battle.
    CoreGameController* controller = BattleLink::Of(*this);
    std::optional<BattleEventGate::RunLong> runLong;
    if (controller) runLong.emplace(controller->Events().gate);
    // The root follows the state here too, as the HUD root's ToggleMenu sets it: this handler
    // runs before the touch router's, so the widgets wake, and hear touches, ahead of it.
    if (engine::GameObject* root = root_.Get()) root->SetActive(state != GameState::Menu);
    bar->SetActive(state == GameState::CoreGame);
}

void CoreGameHUD::TakeParts(engine::GameObject& bar) {
    auto transformOf = [&bar](const char* name) { return bar.transform().Find(name); };
    bottomBarBeginPoint = transformOf(BottomBarBeginName);
    topBarBeginPoint = transformOf(TopBarBeginName);
    if (engine::Transform* frame = transformOf(FrameName)) HUDFrame = &frame->gameObject();
    menuButton = PartOf<engine::Clickable>(bar, MenuButtonName);
    destroyAllBallsButton = PartOf<engine::Clickable>(bar, DestroyAllBallsButtonName);
    for (engine::Transform* child : bar.transform().Children()) {
        // The ball-speed control sits in a container of its own, which the HUD hides.
        if (engine::Transform* button = child->Find(BallSpeedButtonName)) {
            ballSpeedMultiplierButton = button->gameObject().GetComponent<engine::Clickable>();
            ballSpeedMultiplierText = button->gameObject().GetComponent<ZVText>();
        }
    }
    playerHealthScript = engine::Handle<PlayerHealthScript>(bar.GetComponentInChildren<PlayerHealthScript>(true));
    playerChargesScript = engine::Handle<PlayerChargesScript>(bar.GetComponentInChildren<PlayerChargesScript>(true));
    scoreCounter = engine::Handle<ScoreCounter>(bar.GetComponentInChildren<ScoreCounter>(true));
    bannerManager = engine::Handle<BannerManager>(bar.GetComponentInChildren<BannerManager>(true));
    heroActiveSkillButtons.clear();
    if (engine::Transform* buttons = transformOf(SkillButtonsName))
        for (engine::Transform* child : buttons->Children())
            if (auto* button = child->gameObject().GetComponent<HeroActiveSkillButtonScript>())
                heroActiveSkillButtons.push_back(button);
}

// ---- bars ---------------------------------------------------------------------------------

float CoreGameHUD::BarYPos(const engine::Transform* marker, const engine::Camera* targetCamera, float missing) const {
    if (!marker) return missing;
    const engine::Vec3 world = marker->Position();
    const engine::Camera* hudCamera = ZVTool::GetHUDCamera();
    const engine::Camera* target = targetCamera ? targetCamera : engine::Camera::Main();
    if (!hudCamera || !target) return world.y;  // one world for the HUD and the board
    return ZVTool::ConvertCameraPosition(world, *hudCamera, *target).y;
}

float CoreGameHUD::GetBottomBarYPos(const engine::Camera* targetCamera) const {
    return BarYPos(bottomBarBeginPoint, targetCamera, std::numeric_limits<float>::lowest());
}

float CoreGameHUD::GetTopBarYPos(const engine::Camera* targetCamera) const {
    return BarYPos(topBarBeginPoint, targetCamera, std::numeric_limits<float>::max());
}

// ---- skill buttons ------------------------------------------------------------------------

HeroActiveSkillButtonScript* CoreGameHUD::GetHeroSkillButton(std::string_view heroId) const {
    for (HeroActiveSkillButtonScript* button : heroActiveSkillButtons)
        if (button && button->Hero() && button->Hero()->HeroId() == heroId) return button;
    return nullptr;
}

HeroActiveSkillButtonScript* CoreGameHUD::GetHeroSkillButton(int index) const {
    if (index >= 0 && size_t(index) < heroActiveSkillButtons.size()) return heroActiveSkillButtons[size_t(index)];
    return heroActiveSkillButtons.empty() ? nullptr : heroActiveSkillButtons.front();
}

std::vector<HeroActiveSkillButtonScript*> CoreGameHUD::GetAllHeroSkillButtons(std::string_view heroId) const {
    std::vector<HeroActiveSkillButtonScript*> buttons;
    for (HeroActiveSkillButtonScript* button : heroActiveSkillButtons)
        if (button && button->Hero() && button->Hero()->HeroId() == heroId) buttons.push_back(button);
    return buttons;
}

void CoreGameHUD::OnNewGame() {
    if (destroyAllBallsButton) destroyAllBallsButton->gameObject().SetActive(false);
    for (HeroActiveSkillButtonScript* button : heroActiveSkillButtons)
        if (button) button->Init(nullptr, nullptr);
    CoreGameController* controller = BattleLink::Of(*this);
    if (!controller) return;
    // Each skill takes the next button in team order, so every hero's skill can be pressed.
    size_t next = 0;
    for (HeroScript* hero : controller->AllHeroes()) {
        if (!hero) continue;
        for (ActiveSkill* skill : hero->ActiveSkills()) {
            if (next >= heroActiveSkillButtons.size()) return;
            if (HeroActiveSkillButtonScript* button = heroActiveSkillButtons[next++]) button->Init(hero, skill);
        }
    }
}

// ---- the menu and the ball controls -------------------------------------------------------

void CoreGameHUD::OnMenuButton() {
    if (IsCoreGameTutorialActive()) return;
    PlayTapSound();
    CoreGameController* controller = BattleLink::Of(*this);
    if (!controller) return;
    // The battle's options: retiring and restarting end the battle this HUD shows, while it lasts.
    engine::Handle<CoreGameController> battle(controller);
    OptionsPanels::CreateOptionsPanel(
        false,
        [battle](ServerAPI::CoreGame::ResultEnum result) {
            if (CoreGameController* running = battle.Get()) running->EndGame(result);
        },
        controller->State().GameType);
}

void CoreGameHUD::ToggleBallSpeed() {
    ballSpeedMultiplier = BallSpeedupMultiplier((int(ballSpeedMultiplier) + 1) % 3);
    if (ballSpeedMultiplier == BallSpeedupMultiplier::Fast) return;
    const bool slow = ballSpeedMultiplier == BallSpeedupMultiplier::Slow;
    if (CoreGameController* battle = BattleLink::Of(*this))
        battle->SetBallBaseSpeed(slow ? SlowBallSpeed : NormalBallSpeed);
    if (ballSpeedMultiplierText) ballSpeedMultiplierText->SetText(slow ? "FAST" : "x1");
}

// ---- template -----------------------------------------------------------------------------

namespace {

constexpr int kSkillButtons = 5;
constexpr float kBottomBarY = -7.5f, kTopBarY = 6.6f;
constexpr float kButtonSize = 1.2f;
/// The team HP bar's centre in the top bar; the charge bar's left end below the skill buttons.
constexpr engine::Vec3 kTeamHealthBar{0, kTopBarY + 0.8f, 0};
// Over the board's top wall, between the win conditions and the shot's damage.
constexpr engine::Vec3 kBossHealthBar{0.3f, kTopBarY - 0.55f, 0};
constexpr engine::Vec3 kChargeBar{-2.8f, kBottomBarY - 1.75f, 0};
/// The score sits in the top bar above the team HP bar.
constexpr engine::Vec3 kScoreCounter{0.6f, kTopBarY + 1.9f, 0};

engine::GameObject* Part(const char* name, engine::Transform& parent, engine::Vec3 position) {
    engine::GameObject* part = engine::GameObject::Create(name, &parent);
    part->transform().SetLocalPosition(position);
    return part;
}

engine::Clickable* AddButton(engine::GameObject& object, const char* sprite) {
    auto* look = object.AddComponent<engine::SpriteRenderer>("HUD", sprite);
    look->size = {kButtonSize, kButtonSize};
    object.AddComponent<engine::BoxCollider2D>(engine::Vec2{kButtonSize, kButtonSize});
    return object.AddComponent<engine::Clickable>();
}

/// The options button at the right end of the top bar's strip, right of the damage total: its
/// backdrop and gear drawn over the board's top bar as the strip's other boxes are.
void BuildMenuButton(engine::Transform& hud) {
    constexpr int kBackOrder = 10, kIconOrder = 12;
    engine::GameObject* button = Part(CoreGameHUD::MenuButtonName, hud, {4.65f, kTopBarY + 0.8f, 0});
    AddButton(*button, "menuButton");
    if (auto* back = button->GetComponent<engine::SpriteRenderer>()) {
        back->size = {0.9f, 0.9f};
        back->sortingOrder = kBackOrder;
    }
    auto* gear = Part("Icon", button->transform(), {})->AddComponent<engine::SpriteRenderer>("UI", "iconOptionsGear");
    gear->size = {0.65f, 0.65f};
    gear->sortingOrder = kIconOrder;
}

engine::GameObject* BuildHUD(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("HUD", parent);
    engine::Transform& t = root->transform();
    Part(CoreGameHUD::BottomBarBeginName, t, {0, kBottomBarY, 0});
    Part(CoreGameHUD::TopBarBeginName, t, {0, kTopBarY, 0});
    engine::GameObject* frame = Part(CoreGameHUD::FrameName, t, {0, kBottomBarY - 1, 0});
    frame->AddComponent<engine::SpriteRenderer>("HUD", "hudFrame")->size = {10.8f, 2};
    engine::GameObject* speedContainer = Part("BallSpeedContainer", t, {4, kTopBarY + 0.8f, 0});
    AddButton(*Part(CoreGameHUD::BallSpeedButtonName, speedContainer->transform(), {}), "ballSpeed");
    BuildMenuButton(t);
    AddButton(*Part(CoreGameHUD::DestroyAllBallsButtonName, t, {-4.6f, kTopBarY + 0.8f, 0}), "destroyBalls");
    engine::GameObject* buttons = Part(CoreGameHUD::SkillButtonsName, t, {0, kBottomBarY - 0.9f, 0});
    for (int i = 0; i < kSkillButtons; ++i) {
        engine::GameObject* button = Part(("SkillButton" + std::to_string(i)).c_str(), buttons->transform(),
                                          {(float(i) - (kSkillButtons - 1) / 2.0f) * (kButtonSize + 0.4f), 0, 0});
        AddButton(*button, "skillButton");
        HeroActiveSkillButtonScript::AddTo(*button, {kButtonSize, kButtonSize});
    }
    // Over the board's foot, clear of the heroes and of the buttons (one is the cancel target).
    HeroActiveSkillTooltip::AddTo(t, {0, kBottomBarY + 0.55f, 0});
    BuildTeamHealthBar(t, kTeamHealthBar);
    BuildChargeBar(t, kChargeBar);
    BuildScoreCounter(t, kScoreCounter);
    BuildBannerManager(t, {});
    BuildIntroBanner(t);
    BuildTeamHealthPoll(t, {4.05f, kChargeBar.y, 0});  // right of the charge bar
    BuildGauntletSpawnTurnCounter(t, {2.5f, kTopBarY + 1.9f, 0});
    BuildBattleCounters(t, kTopBarY);
    BuildBossHealthBar(t, kBossHealthBar);
    return root;
}

}  // namespace

void RegisterCoreGameHUDTemplates() {
    engine::Templates::Register(CoreGameHUD::TemplatePath, BuildHUD);
    RegisterAnimTextTemplates();
    RegisterBannerTemplates();
    RegisterBattleCounterTemplates();
}
