#pragma once
// The pointing hand of the tutorials, and the dark screens that dim what the player should not
// touch. One hand points at one target at a time: ClickHere brings the target in front of the
// dark screen (a smaller z is nearer), puts the hand just in front of the target and fades it
// in; Deactivate fades it out and parks it off screen under the HUD root, where the next
// ClickHere finds it. The tutorial's click handler puts the target back at the depth it had
// (MostRecentTransformPosition). The menus' tutorials make it with CreateTutorialHand, the
// battle (a skill button to tap) with CreateCoreGameHand.
//
// Each hand owns three dark screens: the menu one under the HUD root, the battle one and the
// band over the battle HUD's bar under the battle controller's object. They start off screen,
// a tutorial moves them (MoveDarkScreen, SetSkillDarkScreen), and they go with the hand.
//
// Headless play and scripts find the shown hand's target through ShownTarget(): what a player
// is asked to tap next.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVEnum.h"
#include "src/ui/OptionsController.h"

/// The hand's gestures; each is the name of one of its animations.
ZV_ENUM(TutorialHandAnimation, int, None = 0, AimerHand = 1, AimerHandUp = 2, AimerHandPoint = 3, AimerArrow = 4,
        AimerArrowPoint = 5, Release = 6, ClickHere = 7, TutorialHand = 8)

class TutorialHandView : public engine::Component {
public:
    static constexpr std::string_view MenuHandTemplate = "Prefabs/Tutorial/TutorialHandView";
    static constexpr std::string_view CoreGameHandTemplate = "Prefabs/Tutorial/TutorialCoreGameHand";
    static constexpr std::string_view DarkScreenTemplate = "Prefabs/Tutorial/TutorialDarkScreen";
    static constexpr std::string_view SkillButtonDarkScreenTemplate = "Prefabs/Tutorial/SkillButtonDarkScreen";
    /// Turns the battle HUD frame's height in pixels into half its height in world units.
    static constexpr float FRAME_SPRITE_DIVISION_FACTOR = 200;
    /// How long the hand fades in and out.
    static constexpr float FadeSeconds = 0.2f;

    /// A menu hand, parked off screen under the HUD root; null when its template is missing.
    static TutorialHandView* CreateTutorialHand();
    /// A battle hand (the HUD's skill buttons), parked likewise.
    static TutorialHandView* CreateCoreGameHand();
    /// The target of the first hand that points at one now, or null: what the player is to tap.
    static engine::GameObject* ShownTarget();

    /// The hand and its children on `layer`, the menu dark screen on the HUD layer and the
    /// battle one on the enemies' layer; the skill band keeps its own.
    void SetLayer(int layer);
    /// The menu dark screen to the HUD root's x and y, the battle one to the battle
    /// controller's, both at depth `zPosition`.
    void MoveDarkScreen(float zPosition);
    /// Every dark screen off screen.
    void RemoveDarkScreen();
    /// Shows the battle dark screen and hides the menu one, or the reverse.
    void SetDarkScreenVisible(bool isCoreGame);
    /// The band over the battle HUD's bar in place, at the menu dark screen's depth, or away.
    void SetSkillDarkScreen(bool isEnabled);

    /// Points at `target`: with `bringForward` the target moves to the dark screen's z - 1
    /// (its position kept in MostRecentTransformPosition); the hand sits at the target's z - 2,
    /// follows it, sounds and fades in.
    void ClickHere(engine::GameObject& target, bool bringForward);
    /// Shows the hand at a world point of the HUD, pointing at nothing (the aiming gestures
    /// start there); it fades in.
    void ShowAt(engine::Vec3 position);
    /// Fades the hand out, then parks it off screen under the HUD root. The target stays.
    void Deactivate();
    /// Turns the hand by `degrees` about the screen's axis (180: it points up from below).
    void Rotate(float degrees);
    /// Moves the hand by `offset` in its own frame.
    void Translate(engine::Vec3 offset);
    /// Sets only the hand's world z.
    void MoveHandObjectZ(float z);
    /// Plays a gesture: ClickHere taps on the spot until another gesture or Deactivate.
    void PlayAnimation(TutorialHandAnimation animation);
    void PlayClickHereAnimation() { PlayAnimation(TutorialHandAnimation::ClickHere); }
    /// The drag-to-aim gesture of the player's aiming style: AimerHandPoint for Finger,
    /// AimerHand for PullBoth.
    void PlayAimerHandAnimation(AimerFiringStyle style);
    /// The aim preview arrow: AimerArrowPoint for Finger, AimerArrow otherwise.
    void PlayAimerArrowAnimation(AimerFiringStyle style);
    void PlayClickHereSound();

    /// Where the last target brought forward stood before ClickHere moved it.
    engine::Vec3 MostRecentTransformPosition() const { return mostRecentTransformPosition_; }
    /// What the hand points at now; null while it is parked or the target has gone.
    engine::GameObject* Target() const { return target_.Get(); }
    TutorialHandAnimation CurrentAnimation() const { return animation_; }
    engine::GameObject* MenuDarkScreen() const { return darkScreen_.Get(); }
    engine::GameObject* CoreGameDarkScreen() const { return coreGameDarkScreen_.Get(); }
    engine::GameObject* SkillButtonDarkScreen() const { return skillButtonDarkScreen_.Get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static TutorialHandView* Create(std::string_view templatePath);
    void Park();
    engine::SpriteRenderer* HandSprite() const;

    engine::Handle<engine::GameObject> darkScreen_, coreGameDarkScreen_, skillButtonDarkScreen_;
    engine::Handle<engine::GameObject> target_;
    engine::Vec3 mostRecentTransformPosition_{};
    TutorialHandAnimation animation_ = TutorialHandAnimation::None;
    double tapStarted_ = 0;  // game time the gesture began
};

/// Registers the hands' and dark screens' templates.
void RegisterTutorialHandTemplates();
