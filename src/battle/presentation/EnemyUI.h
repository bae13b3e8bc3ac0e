#pragma once
// The overlay every enemy carries on its child object "UI": the HP bar and HP number, the
// container of its effect icons, its floating damage and heal numbers and buff texts, and the
// ball-bounce particles at contact points. The enemy creates it with itself (BuildEnemyOverlay
// in its template) and calls Init once; from then on the overlay follows the enemy's position,
// size, HP and HP bonuses through the enemy's and the battle's events.
//
// HP events only raise a flag; the number and the bar are redrawn late in the frame, so a
// burst of hits (a ball bouncing in a crowd, an area skill) costs one redraw with the final HP.
//
// The overlay is drawn in world space in front of the enemy's picture (higher sorting orders),
// one cell wide before its own scale, which follows the enemy's smaller dimension. Its icons
// and, once the bar has been shown or hidden, its number grow by only a quarter per cell.
//
// The cooldown bar is kept hidden: no cooldown bar is shown in battle.
//
// Kinds that count something (turns to expiry, lives, stolen items) ask the overlay for a
// counter badge (ExpiryUIScript) at its upper right corner and keep it to update.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/battle/presentation/AnimTextGenerator.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextRenderer;
class Transform;
}  // namespace engine

class EnemyAbility;
class EnemyScript;
class ExpiryUIScript;

class EnemyUI : public engine::Component {
public:
    /// Colour by a position in 0..1, blended linearly between keys sorted by time; before the
    /// first key the first colour, after the last the last one.
    struct ColorGradient {
        struct Key {
            float time = 0;
            engine::Color color;
        };
        std::vector<Key> keys;
        /// O(keys). White without keys.
        engine::Color Evaluate(float time) const;
    };

    static constexpr float UI_SCALE_MULT = 0.25f;
    static constexpr float UI_SCALE_OFFSET = 0.75f;

    // ---- parts, set by BuildEnemyOverlay ----
    engine::Handle<engine::GameObject> effectsViewContainer;
    engine::Handle<engine::GameObject> hpBarContainer;
    /// Scaled horizontally by the HP fraction, shrinking toward its left end.
    engine::Handle<engine::SpriteRenderer> hpBarFill;
    /// Its drawn height is how far the number moves when the bar is shown or hidden.
    engine::Handle<engine::SpriteRenderer> hpBarOutline;
    engine::Handle<engine::TextRenderer> hpText;
    /// A dark copy just behind the number, so that it reads over any picture.
    engine::Handle<engine::TextRenderer> hpTextShadow;
    /// Colour of the number by the fraction of HP lost.
    ColorGradient hpTextColor;
    engine::Handle<engine::GameObject> cooldownContainer;

    // ---- state ----
    bool hpUpdated = false;
    bool hpBarShowing = true;
    float smallestDimension = 1;
    /// Offset of the floating numbers from the number's position.
    engine::Vec3 popupTextOffset{-0.15f, 0.12f, 0};
    /// Local position of the counter badges: the upper right corner, in front.
    engine::Vec3 expiryUIOffset{0.45f, 0.45f, -0.5f};

    /// Binds the overlay to its enemy (once, from the enemy's Init): shows it unless the
    /// battle is a Simulation, places and scales it on the enemy's footprint, draws the HP at
    /// once and subscribes to the enemy's position, HP and bonus changes and to the battle's
    /// OnPostMoveEnemy.
    void Init(EnemyScript& enemy);

    /// Shows or hides the bar; the number moves up (showing) or down (hiding) by the outline's
    /// drawn height. The state it already has changes nothing.
    void ShowHPBar(bool show);
    /// Shows or hides the number.
    void ShowHPText(bool show);
    /// Local positions of the effect icons and of the number (bosses move them).
    void SetEffectsViewPosition(engine::Vec3 pos);
    void SetHPTextPosition(engine::Vec3 pos);
    /// The number's world position; the overlay's own once the number is gone.
    engine::Vec3 HpTextPosition() const;

    /// The damage, floored, as a floating text of `textType` above the number (nearer the
    /// camera for skill damage); nothing once the number is gone.
    void DamageEffect(float damageAmount, AnimTextGenerator::TextType textType);
    /// The heal amount, rounded up, as a HealText beside the number.
    void HealEffect(float newHealth, float oldHP, float healAmount);
    /// `str` over the enemy: as a HealText (a boss's enrage), as an HpAndDamageIncreaseCore
    /// text (a damage bonus).
    void EnragedEffect(const std::string& str);
    void DamageBonusEffect(const std::string& str);

    /// Keeps the cooldown bar hidden, whatever `show` says.
    void ShowCooldownBar(bool show);
    /// No cooldown bar is drawn, so there is nothing to follow.
    void SetAbilityToTrack(EnemyAbility* ability);

    /// The pooled ball-bounce particles at `pos`, at the overlay's depth.
    void SpawnBallCollsionPS(engine::Vec3 pos);

    /// A new counter badge on the overlay showing `initialExpiry` turns to expiry (low
    /// priority), lives (medium) or steals (high), for the kind to keep and update; null, with
    /// when the badge template is missing (logged).
    ExpiryUIScript* CreateExpiryUI(int initialExpiry);
    ExpiryUIScript* CreateLifeCountUI(int initialExpiry);
    ExpiryUIScript* CreateStealCount(int initialExpiry);

protected:
    /// Redraws the HP display when an HP event arrived in this frame.
    void LateUpdate() override;
    /// Drops the subscriptions, unless the game is quitting.
    void OnDestroy() override;

private:
    /// Scale and centre on the enemy's footprint, in front of the board.
    void PlaceAndScale();
    /// The net scale of icons and number: a quarter per cell above one.
    float DampedScale() const;
    void DrawHP();
    /// Where texts over the enemy start: above its view by its height beyond one cell.
    engine::Vec3 AboveEnemy() const;
    /// The badge template under the overlay at expiryUIOffset and unit scale.
    ExpiryUIScript* CreateBadge();

    engine::Handle<EnemyScript> enemyScript;
    std::vector<engine::Subscription> subscriptions;
};

/// Creates the overlay object "UI" under `enemy` with its bar, number, icon container and
/// hidden cooldown container; it stays inactive until EnemyUI::Init activates it.
engine::GameObject* BuildEnemyOverlay(engine::Transform& enemy);
