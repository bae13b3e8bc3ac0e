#pragma once
// One portrait of the bottom hero strip (BottomHeroList.h), also shown on its own by the
// player profile: the hero's portrait, rarity and stars, a locked overlay for a hero not
// owned, and the glow of the strip's primary hero (the other owned heroes dimmed).
//
// Inside a hero information panel a tap re-targets that panel to the portrait's hero and
// re-opens an open potions panel for it; elsewhere a tap does nothing. What a tap does is
// handed in by the strip as one action, so the portrait holds no pointer to the panel.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class HeroData;
class NotificationBadgeScript;
class ZVText;

class BottomHeroListItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/HeroScreens/BottomHeroListItem";
    static constexpr const char* ICON_PREFIX = "iconHero";
    static constexpr const char* ICON_DEFAULT = "iconHeroDefault";
    static constexpr bool showLevelContainer = false;
    /// Re-targets the hero information panel to a hero id.
    using Retarget = std::function<void(const std::string& heroID)>;

    // ---- set by the template (the optional ones may be empty) ----
    engine::Handle<engine::Clickable> portrait;
    engine::Handle<engine::SpriteRenderer> portraitSprite;
    engine::Handle<engine::GameObject> levelContainer;
    engine::Handle<ZVText> levelText;
    std::vector<engine::Handle<engine::GameObject>> starHighlights;
    engine::Handle<engine::GameObject> lockedOverlay;
    engine::Handle<engine::GameObject> starsGO;
    /// Frames tinted with the rarity.
    std::vector<engine::Handle<engine::SpriteRenderer>> raritySpriteTints;
    engine::Handle<engine::GameObject> activeGlow;
    engine::Handle<engine::GameObject> inactiveOverlay;
    engine::Handle<NotificationBadgeScript> notificationBadgeScript;
    engine::Handle<ZVText> heroName;
    engine::Handle<ZVText> heroStat;

    /// Shows the hero: portrait ("iconHeroDefault" when its own is missing), level, stars,
    /// rarity, the locked overlay for a hero not owned, and the optional parts.
    void Display(const HeroData& heroData);
    /// Glow on: the glow shows and neither overlay. Off: the dimming for an owned hero, the
    /// locked overlay for one not owned. Nothing without a glow.
    void ToggleActiveGlow(bool toggle);
    /// Tints the frames with the rarity.
    void SetRarity(int rarity);
    /// The badge, name and power level, where the template has them.
    void InitOptionalInfo();
    /// What a tap does from now on; an empty action makes taps do nothing.
    void UpdateHeroInfoPanelActionParams(Retarget retarget);

    const std::string& HeroID() const { return heroID_; }

protected:
    void Start() override;

private:
    const HeroData* Hero() const;
    void OnClick();

    std::string heroID_;
    Retarget retarget_;
    engine::Subscription click_;
};

/// Registers the portrait's template. Once at start-up.
void RegisterBottomHeroListItemTemplate();
