#pragma once
// The banners that drop in over the board as a battle opens, to say what is special about the
// stage: in a dungeon the enemy to destroy and how many (GameConditionBanner), in the gauntlet
// the stage effect in force (GauntletBanner).
//
// GameBanner is their shared look: a banner is made as a white silhouette at scale zero, and
// AnimateIn fades its colours in while it springs open, holds it for DISPLAY_TIME and then
// AnimateOut stretches it wide and shrinks it away, after which the banner removes itself:
// 2.8 s from AnimateIn to its end. A banner that is never animated in stays invisible until
// its container is cleared (BannerManager clears it when the battle ends).

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"

class GameCondition;
struct GauntletStageEffect;

class GameBanner : public engine::Component {
public:
    static constexpr float ANIMATION_TIME = 0.8f;
    static constexpr float ANIMATION_CONDITION_BANNER_TIME = 1.1f;
    static constexpr float DISPLAY_TIME = 1.5f;
    static constexpr float EXIT_TIME = 0.5f;
    static constexpr float EXIT_TIME_HALF = 0.25f;
    static constexpr engine::Vec3 wideStretchScale{9, 1, 1};
    /// The content background's width factor as the banner opens.
    static constexpr engine::Vec3 openingStretchScale{7, 1, 1};
    /// The header's overshoot as it opens.
    static constexpr float HEADER_SCALE = 1.1f;

    // ---- parts (from the template) ----
    engine::Handle<engine::GameObject> intermediateContainerGo;
    engine::Handle<engine::SpriteRenderer> headerIcon;
    engine::Handle<engine::SpriteRenderer> headerBackgroundSprite;
    engine::Handle<engine::SpriteRenderer> contentBackgroundSprite;
    engine::Handle<ZVText> headerText;

    /// Fades the colours in and springs the banner open; AnimateOut follows after
    /// ANIMATION_TIME + DISPLAY_TIME (2.3 s), unless the banner is gone by then.
    void AnimateIn();
    /// Whitens and stretches the banner, shrinks it to nothing over EXIT_TIME and removes it.
    void AnimateOut();

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// One line of a condition banner: an icon and a count.
class GameConditionBannerCounterItem : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/CoreGame/Banners/GameConditionBannerCounterItem";
    /// Shown for an enemy without an icon of its own.
    static constexpr std::string_view FallbackEnemyIcon = "enemyIconClumsyArcher";
    /// The collection of the enemies' icons (the win-condition counters show them too).
    static constexpr const char* IconCollection = "HUD";

    engine::Handle<engine::SpriteRenderer> itemIcon;
    engine::Handle<ZVText> counterText;

    /// Shows the icon "enemyIcon" + `iconId` (FallbackEnemyIcon when that sprite does not
    /// exist) and "MULTIPLIER" formatted with `count`.
    void Display(std::string_view iconId, int count);
};

/// The dungeon's banner: the enemy kind the stage asks the player to destroy, and how many.
class GameConditionBanner : public GameBanner {
public:
    static constexpr const char* TemplatePath = "Prefabs/CoreGame/Banners/GameConditionBanner";

    engine::Handle<engine::GameObject> contentContainer;

    /// A condition other than defeating enemies removes the banner at once; one that names
    /// not exactly one enemy id leaves it invisible; otherwise the banner shows "DESTROY" with
    /// one counter line (the enemy's icon and the kill requirement) and animates in.
    void Init(const GameCondition* gameCondition);
};

/// The gauntlet's banner: the stage effect's name, icon and description.
class GauntletBanner : public GameBanner {
public:
    static constexpr const char* TemplatePath = "Prefabs/CoreGame/Banners/GauntletBanner";
    static constexpr const char* IconCollection = "HUD";

    engine::Handle<ZVText> gauntletStageEffectDescriptionText;

    /// Without an effect the banner is removed; otherwise it shows the effect's name, the icon
    /// "stageEffectIcon" + its type's name and its description, and animates in.
    void Init(const GauntletStageEffect* gauntletStageEffect);
};

/// Registers the templates of the two banners and of the counter line. Start-up calls it once.
void RegisterGameBannerTemplates();
