#pragma once
// Two self-running banner pieces. PortraitBannerScript slides a hero's portrait, name and
// active-skill title across the screen: in fast from the right behind a white flash, slowly
// across the middle, out to the left, then it calls its end action and removes itself.
// StageClearedAnim pops the stage-cleared text in as it is enabled, holds it and pops it out,
// then removes its object.

#include <functional>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"

class HeroScript;

class PortraitBannerScript : public engine::Component {
public:
    /// Where the moving part starts, in the banner's space.
    static constexpr engine::Vec3 StartPosition{22, 1.65f, 0};
    static constexpr float ENTER_TIME = 0.2f, EXIT_TIME = 0.2f;
    static constexpr float FLASH_DELAY = 0.1f, FLASH_FADE_TIME = 0.8f, FLASH_BACK_TIME = 0.1f;

    engine::Handle<engine::GameObject> positionGO;
    engine::Handle<engine::SpriteRenderer> whiteFlashGO;
    float onScreenTravelDistance = 1;
    float onScreenTravelTime = 1;
    float offscreenPositionOffset = 22;
    std::function<void()> bannerFinishAction;
    engine::Handle<engine::SpriteRenderer> portaitSprite;
    engine::Handle<engine::SpriteRenderer> backgroundColour;
    engine::Handle<engine::GameObject> gradientPs;
    engine::Handle<ZVText> labelText;
    engine::Handle<ZVText> descriptionText;

    /// Fills the banner from `hero` ("HERO_NAME_" + skin id, "SKILL_TITLE_" + skin id +
    /// "_Active", the portrait "iconHero" + the skin id of the hero's record) and runs the
    /// slide; `endAction` runs as the banner goes. 0.4 s + onScreenTravelTime in all.
    void BeginBanner(std::function<void()> endAction, const HeroScript& hero);

private:
    void Cross();
    void Leave();
};

class StageClearedAnim : public engine::Component {
public:
    static constexpr float POP_TIME = 0.6f, HOLD_TIME = 0.6f;

    engine::Handle<engine::TextRenderer> stageClearedText;
    engine::Handle<engine::TextRenderer> bonusturn;

protected:
    void OnEnable() override;
};
