#pragma once
// The banner of one hero tip: it slides in from the right of the menu screen, stays five
// seconds and slides out again, or opens the hero's panel at once when its go button is
// pressed. Made by TipManager inside its container.

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/ui/TipInfo.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class ZVText;

class TipFlyInItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/HUD/TipFlyInItem";
    static constexpr float ANIMATION_DURATION = 0.75f;
    static constexpr float LINGER_DURATION = 5.0f;
    static constexpr float MOVE_X_OFF_POSITION = 10.0f;
    static constexpr engine::Vec3 offScreenStart{MOVE_X_OFF_POSITION, 0, 0};
    /// The banner's size in world units.
    static constexpr engine::Vec2 kSize{5.6f, 1.5f};

    // ---- parts (set by the template) ----
    engine::Handle<engine::SpriteRenderer> portraitSprite;
    engine::Handle<engine::Clickable> goButton;
    engine::Handle<ZVText> buttonText;
    /// The inner object that slides.
    engine::Handle<engine::GameObject> animationIntermediate;

    /// Shows the tip's hero and kind and starts the slide in.
    void Init(const TipInfo& tipInfo);
    const std::optional<TipInfo>& Tip() const { return tip; }

    /// The localized title of a kind of tip, "TIP_TITLE_" + its name.
    static std::string TitleOf(TipType type);
    /// The portrait sprite of the tip's hero: "iconHero" + skin, "iconDefault" when missing.
    static void ShowPortrait(engine::SpriteRenderer& portrait, const TipInfo& tipInfo);

private:
    void SlideOut();
    void GoButtonHandler();

    std::optional<TipInfo> tip;
    engine::Subscription click_;
};

/// Registers the banner's template.
void RegisterTipFlyInTemplate();
