#pragma once
// The passive skill badge just below and in front of a hero: the skill's icon on a round
// background, a ring around it for the skill's progress towards its next trigger, and a burst
// when the skill fires. The hero's passive skills drive it: Init shows the icon, the ring
// follows their count, SetSkillAsActive switches between the active look (lit background, white
// icon) and the inactive look (dim icon and background, faded in over a second), and Pulse marks
// a trigger with a long additive flash.
//
// A hero gets its badge from Of on first use, under the hero's object, so it goes with the hero;
// a hero without a passive skill never makes one. The badge stays hidden until Init.

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "src/battle/presentation/RadialBarScript.h"

class HeroScript;

class PassiveSkillDisplayScript : public engine::Component {
public:
    /// The badge's offset from its hero's position.
    static constexpr engine::Vec3 positionOffset{-0.4f, -1.185f, -11};
    static constexpr float PULSE_TIME = 4.0f;
    static constexpr float FADE_TIME = 1.0f;
    static constexpr const char* IconCollection = "SkillIcons";
    static constexpr const char* DefaultIcon = "iconPassiveSkillDefault";
    static constexpr const char* BadgeCollection = "HUD";
    static constexpr const char* BackgroundSprite = "passiveBadgeBackground";

    engine::Handle<RadialBarScript> progressBar;
    engine::Handle<engine::SpriteRenderer> sprite;
    engine::Handle<engine::ParticleSystem> ps;
    engine::Handle<engine::SpriteRenderer> backgroundSprite;
    engine::Color activeColor{1.0f, 0.78f, 0.3f, 1};
    engine::Color inactiveColor{0.35f, 0.3f, 0.28f, 1};
    engine::Color dimmedColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color nearBlack{1.0f / 255, 0, 0, 1};

    /// The badge of `hero`, made on the first call; null without a hero.
    static PassiveSkillDisplayScript* Of(HeroScript* hero);

    /// Shows the badge with the sprite "icon" + `skillID`, or DefaultIcon when there is none.
    void Init(const std::string& skillID);
    bool IsInitted() const { return initted_; }
    /// The ring at `progress` (0 empty, 1 full).
    void SetProgressBar(float progress);
    /// The ring at `currentCount` / `activationCount`; empty for a count of 0 or less.
    void SetProgressBar(int currentCount, int activationCount);
    /// True: an additive flash of the icon, the active look at once and the burst. False: a
    /// fade to the inactive look over FADE_TIME.
    void SetSkillAsActive(bool isActive);
    /// A trigger: stops the running fades, flashes the icon over PULSE_TIME, then either fades
    /// to the inactive look over PULSE_TIME or shows the active look at once; plays the burst.
    void Pulse(bool fadeToInactive);
    /// Whether the last look asked for was the active one.
    bool IsShownActive() const { return shownActive_; }

    /// Entry points for trying the badge out; no game code calls them.
    void ActivateSkill() { SetSkillAsActive(true); }
    void DeactivateSkill() { SetSkillAsActive(false); }
    void SetProgressBarTo0() { SetProgressForTesting(0); }
    void SetProgressBarTo33() { SetProgressForTesting(0.33f); }
    void SetProgressBarTo77() { SetProgressForTesting(0.77f); }
    void SetProgressBarTo100() { SetProgressForTesting(1); }

protected:
    void Awake() override;

private:
    void SetActiveLook();
    void FadeToInactiveLook(float duration);
    void StopFades();
    void PlayBurst();
    void SetProgressForTesting(float progress);

    bool initted_ = false;
    bool shownActive_ = false;
};

/// Builds a hidden badge under `parent`: the HUD's gold medallion, the skill's icon and the
/// progress ring.
PassiveSkillDisplayScript* BuildPassiveSkillDisplay(engine::Transform& parent);
