#pragma once
// Two small pieces of the skill buttons' feedback: the cancel mark that grows and pulses
// while a targeting drag hovers over the skill button, and the reveal animation of a skill
// icon, replayed each time its object is switched on.

#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class CancelButtonScript : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> cancelSprite;  ///< its own sprite
    float scaleButtonSpeed = 0.4f;  ///< seconds of the grow and shrink
    bool isActive = false;
    float scaleMaxSize = 2;         ///< its scale while active

    /// True while not active grows it with a white flash and a quick pulse; false while active
    /// shrinks it back to a slow pulse; otherwise nothing.
    void SetActiveState(bool state);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void SetAsActive();
    void SetAsInactive();
    /// Stops the pulse and every tween, and clears the additive colour.
    void Settle();
    void StartPulse(float speed);

    engine::RoutineHandle pulseRoutine;
};

class ActiveSkillIconRevealScript : public engine::Component {
public:
    // ---- set by the template ----
    engine::Handle<engine::SpriteRenderer> skillIcon, whiteSquare;
    engine::Handle<engine::GameObject> revealParticles, removeIcon;
    /// Seconds the revealed icon shows before the remove icon replaces it.
    static constexpr float IconShowTime = 1.5f;

protected:
    void OnEnable() override;

private:
    engine::RoutineHandle hideIconCall_;
};
