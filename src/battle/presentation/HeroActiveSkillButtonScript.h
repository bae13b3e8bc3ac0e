#pragma once
// One hero active skill button of the battle HUD bar: the player's way into one hero's active
// skill. It shows the skill's icon, the turns of cooldown left, the mana cost and the uses
// left; it greys out while the skill cannot be used; a press on it followed by a release on
// it, or by a drag off it, asks the hero to use the skill; while the skill waits for the
// player's pick, the button turns into a cancel target.
//
// The button never decides on its own whether the skill may be used: it asks the hero and
// mirrors the battle's events in a state machine (ButtonStates x ButtonEvents). A change of
// state repaints the button one frame later, so the changes of one frame make one repaint.
//
// The HUD binds it to a hero and one of its active skills at every battle start and the
// button subscribes to the battle's events then; at the battle's end it drops them all and
// goes back to Uninitialized. Touches come from the battle's touch router: a touch is "on"
// the button when the HUD element under it is the button, or, where no HUD element is under
// it, the game element (the bar stands in the board's world).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "src/foundation/TouchController.h"
#include "src/foundation/ZVEnum.h"

class ActiveSkill;
class CancelButtonScript;
class Effect;
class HeroScript;
class ZVText;

class HeroActiveSkillButtonScript : public engine::Component {
public:
    ZV_NESTED_ENUM(ButtonStates, int, Uninitialized = 0, InteractionPrevented = 1, Disabled = 2, Unusable = 3,
                   Usable = 4, Engaged = 5, Targeting = 6, InUse = 7)
    ZV_NESTED_ENUM(ButtonEvents, int, ActiveSkillStart = 0, ActiveSkillEnd = 1, HeroSkillPersistentEffectStartOther = 2,
                   HeroSkillPersistentEffectStartSelf = 3, HeroSkillPersistentEffectEnd = 4, AimerEngaged = 5,
                   AimerDisengaged = 6, CooldownChanged = 7, Death = 8, EffectAdded = 9, EffectRemoved = 10,
                   HealthChanged = 11, ManaChanged = 12, Resurrection = 13, TargetingStartOther = 14,
                   TargetingStartSelf = 15, TargetingCancel = 16, TouchEndOn = 17, TouchEndOff = 18, TouchMoveOn = 19,
                   TouchMoveOff = 20, TouchStartOn = 21, TouchStartOff = 22, TurnStart = 23, TurnEnd = 24,
                   TutorialStart = 25, TutorialEnd = 26)

    /// The sprite collection of the skill icons, and the icon of a skill without one.
    static constexpr const char* IconCollection = "SkillIcons";
    static constexpr const char* DefaultIcon = "_DefaultNone";
    static constexpr float ICON_SPAWN_TIME = 0.3f;
    static constexpr float ICON_REVEAL_TIME = 0.4f;
    static constexpr float DISABLED_TRANSPARENCY = 0.4f;
    static constexpr float ENABLED_TRANSPARENCY = 1.0f;

    /// Shows the icon "icon" + `skillId` on `icon`, or the default icon when there is none.
    static void ShowSkillIcon(engine::SpriteRenderer* icon, std::string_view skillId);

    /// The placeholder look of a button `size` world units wide and high, built on `button`
    /// (which carries its own collider), with the component wired to its parts.
    static HeroActiveSkillButtonScript* AddTo(engine::GameObject& button, engine::Vec2 size);

    /// Binds the button to `heroScript` and `activeSkill` for a battle and subscribes to its
    /// events; with either missing the button is hidden and stays Uninitialized.
    void Init(HeroScript* heroScript, ActiveSkill* activeSkill);
    /// The spawn flourish of the hero entrance; nothing while Uninitialized.
    void SpawnButton();
    /// The reveal flourish of the hero entrance; nothing while Uninitialized.
    void RevealCardIcon();
    /// Allows the button during a battle tutorial step; a bound button re-evaluates and
    /// repaints at once.
    void SetButtonAvailableForTutorial(bool isAvailable);

    /// Raised just before the button asks the hero to use the skill.
    engine::Event<> OnButtonClicked;

    /// The hero the button is bound to, or null (also once that hero is gone).
    HeroScript* Hero() const { return hero_.Get(); }
    ActiveSkill* Skill() const { return hero_.Get() ? skill_.Get() : nullptr; }
    /// The bound skill's id, empty while unbound.
    std::string SkillID() const;
    ButtonStates currentButtonState() const { return currentButtonState_; }
    ButtonStates previousButtonState() const { return previousButtonState_; }

    // ---- parts (set by the template; each may be missing) ----
    engine::Handle<engine::SpriteRenderer> skillIconSprite;
    engine::Handle<ZVText> cooldownText, manaCostText, maxUsesText;
    engine::Handle<CancelButtonScript> cancelButtonScript;
    engine::Handle<engine::GameObject> skillButtonContainerGo, usabilityGlowGo, greyOverlayGo, manaCostOverlayGo;
    engine::Handle<engine::SpriteRenderer> manaCostOutlineSprite, manaCostBackgroundSprite, maxUsesEmptySpriteLarge;
    engine::Handle<engine::SpriteRenderer> whiteFade, whiteSquareGlow;
    engine::Handle<engine::ParticleSystem> activeSkillEnabledPs, gatherPs, revealPs;

    bool isMarkedForTutorialUse = false;
    bool playerHadFirstTurn = false;

private:
    // the state machine (HeroActiveSkillButtonScript.cpp)
    void SetState(ButtonStates state);
    void HandleEvent(ButtonEvents buttonEvent);
    void StateMachine(ButtonEvents buttonEvent);
    void Reevaluate();
    bool IsInteractionAllowed() const;
    void AfterEvent(ButtonEvents buttonEvent, ButtonStates before, ButtonStates beforePrevious);
    void UseSkill();
    void CancelSkill();

    // subscriptions (HeroActiveSkillButtonScript.cpp)
    void Subscribe();
    void TouchHandler(TouchType touchType, engine::Transform* hudElement, engine::Transform* gameElement);
    void EffectChanged(const Effect* effect, ButtonEvents buttonEvent);
    void GameEndInitiated();

    // the look (HeroActiveSkillButtonView.cpp)
    void RequestRefresh();
    void Refresh();
    void RefreshUses();
    void SetBadgesFaded(bool isFaded);
    int ShownManaCost() const;

    engine::Handle<HeroScript> hero_;
    engine::Handle<ActiveSkill> skill_;
    ButtonStates currentButtonState_ = ButtonStates::Uninitialized;
    ButtonStates previousButtonState_ = ButtonStates::Uninitialized;
    std::vector<engine::Subscription> subscriptions_;
    engine::RoutineHandle refreshRoutine_;
};
