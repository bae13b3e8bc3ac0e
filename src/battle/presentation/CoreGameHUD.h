#pragma once
// The battle's HUD bar: the strip around the board with the heroes' skill buttons, the menu
// button, two ball controls that stay hidden, the team HP bar, the mana charge bar and the score. The rest of the battle reads two things
// from it: a hero's skill button, and the heights where the bars below and above the board
// begin, in the board's world, which bound where an aim may start.
//
// The HUD builds its bar from its template when it is created; the bar's buttons are bound
// to the heroes at every new battle: each active skill takes the next button in team order,
// and buttons beyond the last skill stay hidden.

#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "engine/scene/Component.h"
#include "src/foundation/ZVEnum.h"
#include "src/foundation/ZVText.h"
#include "src/ui/OptionsController.h"

namespace engine {
class Camera;
}
class BannerManager;
class HeroActiveSkillButtonScript;
class PlayerChargesScript;
class PlayerHealthScript;
class ScoreCounter;

class CoreGameHUD : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/CoreGame/HUD";
    /// The object that holds the bar: the HUD root shows it in every state but the menu, and
    /// the bar within shows in a battle only.
    static constexpr const char* RootName = "CoreGameHUD";
    /// Names of the parts the HUD takes from its template.
    static constexpr const char* BottomBarBeginName = "BottomBarBegin";
    static constexpr const char* TopBarBeginName = "TopBarBegin";
    static constexpr const char* FrameName = "HUDFrame";
    static constexpr const char* BallSpeedButtonName = "BallSpeedButton";
    static constexpr const char* MenuButtonName = "MenuButton";
    static constexpr const char* DestroyAllBallsButtonName = "DestroyAllBallsButton";
    static constexpr const char* SkillButtonsName = "SkillButtons";
    /// Base ball speeds and labels of the ball-speed control.
    static constexpr float SlowBallSpeed = 0.75f;
    static constexpr float NormalBallSpeed = 1.0f;

    // ---- parts (from the template) ----
    engine::Transform* bottomBarBeginPoint = nullptr;
    engine::Transform* topBarBeginPoint = nullptr;
    engine::GameObject* HUDFrame = nullptr;
    engine::Clickable* ballSpeedMultiplierButton = nullptr;
    ZVText* ballSpeedMultiplierText = nullptr;
    engine::Clickable* menuButton = nullptr;
    engine::Clickable* destroyAllBallsButton = nullptr;
    std::vector<HeroActiveSkillButtonScript*> heroActiveSkillButtons;
    /// The team HP bar and the mana charge bar.
    engine::Handle<PlayerHealthScript> playerHealthScript;
    engine::Handle<PlayerChargesScript> playerChargesScript;
    /// The battle's score widget.
    engine::Handle<ScoreCounter> scoreCounter;
    /// The maker of the opening banners.
    engine::Handle<BannerManager> bannerManager;
    BallSpeedupMultiplier ballSpeedMultiplier = BallSpeedupMultiplier::Normal;

    engine::SpriteRenderer* HUDFrameSprite() const { return hudFrameSprite; }
    /// The object that holds the bar (see RootName).
    engine::GameObject* Root() const { return root_.Get(); }
    const std::vector<HeroActiveSkillButtonScript*>& HeroActiveSkillButtons() const { return heroActiveSkillButtons; }

    /// The world y, in `targetCamera`'s world (the main camera when null), where the HUD
    /// camera shows the bottom bar's start; without a HUD camera the marker's own y; the
    /// lowest float without the marker (no bar, no bound).
    float GetBottomBarYPos(const engine::Camera* targetCamera = nullptr) const;
    /// The same for the top bar; the largest float without the marker.
    float GetTopBarYPos(const engine::Camera* targetCamera = nullptr) const;
    /// The first button bound to a living hero with that id, or null. O(buttons).
    HeroActiveSkillButtonScript* GetHeroSkillButton(std::string_view heroId) const;
    /// The button at `index`, else the first one, or null without buttons.
    HeroActiveSkillButtonScript* GetHeroSkillButton(int index) const;
    /// Every button bound to a hero with that id, in bar order.
    std::vector<HeroActiveSkillButtonScript*> GetAllHeroSkillButtons(std::string_view heroId) const;
    /// The ball-speed control's action: Slow, Normal, Fast, then Slow again; Slow sets the
    /// base ball speed 0.75 ("FAST"), Normal 1 ("x1"), Fast changes nothing.
    void ToggleBallSpeed();

protected:
    void Awake() override;

private:
    void TakeParts(engine::GameObject& bar);
    void ShowBar(GameState state);
    void OnNewGame();
    void OnMenuButton();
    float BarYPos(const engine::Transform* marker, const engine::Camera* targetCamera, float missing) const;

    engine::SpriteRenderer* hudFrameSprite = nullptr;
    engine::Handle<engine::GameObject> root_;
    engine::Handle<engine::GameObject> bar_;
    engine::Subscription stateChanged;
    engine::Subscription newGameSubscription;
    engine::Subscription destroyBallsClick;
    engine::Subscription menuClick;
};

/// Registers the HUD bar template and the floating texts' (placeholder looks). Start-up calls
/// it once, before the HUD is created.
void RegisterCoreGameHUDTemplates();
