#pragma once
// One row of the hero and enemy info panels: an effect's icon, its description and the turns
// it has left. The panels make one row per attached effect shown in the UI; a row follows the
// player's and the enemies' turn ends and shows the count left after each. Enemy rows are
// coloured by side (buff blue, debuff red) and show the plain count in a frame; hero rows
// show the "TURN", "TURNS" or "PERMANENT" text.
//
// The row holds its effect by handle: an effect removed meanwhile leaves the row as it was.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"

class Effect;

class BuffListItem : public engine::Component {
public:
    static constexpr std::string_view spritePrefix = "effectIcon";
    static constexpr std::string_view spriteCollection = "EffectIcons";
    static constexpr int MAX_TURNS_DISPLAY = 100;
    static constexpr std::string_view defaultIcon = "Default";

    /// The sprite of an effect's icon string in spriteCollection; an icon without art shows
    /// the default icon (the sprite library logs the first miss).
    static std::string IconSprite(std::string_view icon);

    /// A row with its parts (icon, description, turns in their frame) under `parent`.
    static BuffListItem* Create(engine::Transform* parent);

    /// Shows `effect`: its description, its turns left, its icon, and for an enemy row the
    /// colour of its side; then follows the turn ends.
    void Init(Effect* effect, bool isEnemy);
    /// Shows `turns` (`text` is the plain count an enemy row shows): nothing for a permanent
    /// effect (negative), the frame and the count or the hero texts otherwise.
    void SetTurnsText(const std::string& text, int turns);
    /// The description again, for a language change.
    void RefreshText();

    /// The effect shown; null once it is gone.
    Effect* ShownEffect() const { return effect_.Get(); }

    // ---- parts, set by Create ----
    engine::Handle<engine::SpriteRenderer> effectIcon;
    engine::Handle<ZVText> effectName;
    engine::Handle<ZVText> effectTurns;
    engine::Handle<engine::GameObject> cooldownObject;
    bool isEnemy = false;

private:
    void OnTurnEnd();

    engine::Handle<Effect> effect_;
    engine::Subscription playerTurnEnd_, enemyTurnEnd_;
};
