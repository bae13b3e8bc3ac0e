#pragma once
// The small pieces every rune display is made of: the rune badge (background, rune icon and
// rarity icon), one recipe ingredient of the rune information panel, and one bonus row.
// Each is a component whose parts its Build... function makes under a parent, so that panel
// templates, rows and tiles share one look.
//
// A greyed rune is drawn tinted grey at the asked alpha; a coloured one in its own colours.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class Bonus;
class RuneBaseInfo;
class ZVText;

/// The rune badge: "iconRune" + skin id over its owned or find background, the rarity icon
/// in a corner.
class RuneBaseUISetter : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> background;
    engine::Handle<engine::SpriteRenderer> runeIcon;
    engine::Handle<engine::SpriteRenderer> rarityIcon;

    /// Init with the model's rune of that id (a generic one too with `acceptGeneric`);
    /// nothing (logged by the model) for an unknown id.
    void Init(std::string_view runeId, bool acceptGeneric);
    /// Shows the rune: its icon, its coloured background and its rarity icon.
    void Init(const RuneBaseInfo& runeInfo);
    /// The owned (coloured) or find background by the material flag; a generic rune hides
    /// its icon and shows "iconRuneGeneric".
    void SetRuneBG(bool setColoured);
    /// SetRuneBG, and both icons in their colours or greyed at `alphaValue`.
    void SetColouredRune(bool setColouredRune, float alphaValue);
    const RuneBaseInfo* RuneInfo() const { return runeBaseInfo; }

    /// The badge's parts as a child of `parent`, `size` wide and tall at (x, y).
    static RuneBaseUISetter* Build(engine::GameObject& parent, float size, float x, float y);

private:
    const RuneBaseInfo* runeBaseInfo = nullptr;
};

/// One ingredient of a recipe: the rune, "owned/required", and the find icon while short.
class RuneCraftingIngredient : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/RuneCraftingIngredient";
    static constexpr engine::Vec2 kSize{2.2f, 2.8f};

    engine::Handle<engine::GameObject> findIcon;
    engine::Handle<ZVText> ingredientCountText;
    engine::Handle<engine::Clickable> onRuneClicked;
    engine::Handle<RuneBaseUISetter> runeBaseUISetter;

    /// Shows the rune coloured when `possessedCount` reaches `ingredientCount`, else greyed
    /// with the find icon; the text is "{owned}/{required}".
    void Init(const std::string& runeID, int32_t ingredientCount, int32_t possessedCount);
    /// The reward finder for the rune and the count the recipe needs.
    void ClickHandler();

    const std::string& RuneID() const { return runeID; }
    int32_t RunesRequired() const { return runesRequired; }

private:
    std::string runeID;
    int32_t runesRequired = 0;
    engine::Subscription click_;
};

/// One bonus: its localized name and its value, a percentage for percentage bonuses.
class RuneStatItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/RuneStatItem";
    static constexpr engine::Vec2 kSize{8.4f, 0.7f};

    engine::Handle<ZVText> nameText;
    engine::Handle<ZVText> valueText;

    /// "BONUS_NAME_" + the bonus type's name, and the value as "0.##%" for the percentage
    /// display types, else "0.##".
    void Init(const Bonus& bonus);
};

/// A stat row of store offers and item information: two localization ids.
class DailyDealStatItem : public RuneStatItem {
public:
    void Init(std::string_view name, std::string_view value);
};

/// Registers the ingredient and stat-row templates. Once at start-up.
void RegisterRuneWidgetTemplates();
