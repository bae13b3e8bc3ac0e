#pragma once
// A hero's info button in a battle: an icon beside the hero, a burst on it and a pulsing
// square around the hero, all hidden until the battle's InfoPanelController shows them on a
// first tap of the hero. A tap on the shown icon opens the hero's info panel, but only while
// the aimer is idle (never while a shot is aimed and ready). It lives under its hero for one
// battle.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/battle/heroes/FiringScript.h"

class HeroScript;

class HeroInfoPanelButtonScript : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/CoreGame/HeroInfoPanelButton";
    /// From the hero's position: the icon sits below and left of the figure, in front of it.
    static constexpr engine::Vec3 positionOffset{-0.6f, -1, -10};
    /// Half the icon's size, in world units: a tap this near its centre is on it.
    static constexpr float kIconHalfSize = 0.4f;

    // ---- parts (from the template) ----
    engine::Handle<engine::GameObject> InfoPanelIcon;
    engine::Handle<engine::GameObject> InfoPanelIconPS;
    engine::Handle<engine::GameObject> SquareSelect;

    engine::Handle<HeroScript> hero;
    /// Follows the aimer: a tap on the icon opens the panel only while no shot is aimed.
    bool canOpen = false;

    /// The button of `owner`, made under it at its position plus positionOffset and bound to
    /// it; null (logged) without its template.
    static HeroInfoPanelButtonScript* CreateFor(HeroScript& owner);
    /// Activates the button and binds it to the battle's hero in slot `heroIndex`; a slot the
    /// battle does not have deactivates it, logged.
    void InitHeroInfoPanel(int heroIndex);
    /// A tap on the icon.
    void OnClick();
    /// Whether the icon shows and the world point lies on it.
    bool IconContains(engine::Vec2 point) const;
    /// Hides the icon, its burst and the square.
    void HideAll();

    static void RegisterTemplate();

protected:
    void Awake() override;

private:
    void OnAimerStatus(FiringScript::FiringStatus status);

    engine::Subscription aimerStatus;
};
