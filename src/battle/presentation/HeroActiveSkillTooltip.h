#pragma once
// The battle HUD's note on the skill whose target the player is picking: the skill's icon and
// its tooltip description, shown from the targeting's start until the skill is used, the
// targeting is cancelled or the battle ends. It follows every battle from its OnNewGame.

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class ActiveSkill;
class ZVText;

class HeroActiveSkillTooltip : public engine::Component {
public:
    static constexpr const char* ObjectName = "SkillTooltip";

    /// The placeholder look, centred at `position` under `hud`: a dark strip with the icon on
    /// its left and the description beside it, hidden.
    static HeroActiveSkillTooltip* AddTo(engine::Transform& hud, engine::Vec3 position);

    /// Shows `skill`'s icon (the default icon when it has none) and tooltip description.
    void Show(const ActiveSkill& skill);
    void Hide();
    bool IsShown() const;

    engine::Handle<engine::SpriteRenderer> iconSprite;
    engine::Handle<ZVText> tooltipText;
    /// What shows and hides; the component's own object stays active to keep listening.
    engine::Handle<engine::GameObject> panel;

protected:
    void Awake() override;

private:
    void RegisterDelegates();

    engine::Subscription newGame_;
    engine::Subscription targeting_, used_, cancelled_, gameEnd_;
};
