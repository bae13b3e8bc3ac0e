/*
 * Builds and fills the small parts that rune panels are made of: the rune badge, the recipe
 * ingredient tile and the bonus row. The Build functions create the objects and store handles to
 * their parts; an Init call then supplies the data and replaces the starting sprites. An
 * ingredient tile contains a badge, which it colours or greys by whether the player owns enough.
 * Tiles and rows are created through engine::Templates, so RegisterRuneWidgetTemplates has to run
 * before the first one is instantiated.
 */
#include "src/features/heroes/RuneWidgets.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/model/Bonuses.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/model/RuneModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

constexpr engine::Color kGreyTint{0.45f, 0.45f, 0.45f, 1};
constexpr float kRarityIconShare = 0.35f;  // of the badge's size
constexpr float kRowTextPoints = 3;

// The sprite given here is a starting one; Init puts the rune's own icon or rarity icon in its
// place.
engine::SpriteRenderer* Icon(engine::GameObject& parent, const char* name, float size, float x, float y) {
    return panelparts::Sprite(panelparts::Element(name, parent, {size, size}, x, y), "iconRune");
}

// Always takes the sprite from the shared panel collection, whatever the renderer used before. A
// null renderer is ignored.
void SetIcon(engine::SpriteRenderer* sprite, const std::string& name) {
    if (sprite) sprite->SetSprite(panelparts::kSpriteCollection, name);
}

}  // namespace

// ---- rune badge ------------------------------------------------------------------------------

RuneBaseUISetter* RuneBaseUISetter::Build(engine::GameObject& parent, float size, float x, float y) {
    // Returns the badge without a rune. Until Init is called, SetRuneBG does nothing and the icons
    // keep their starting sprites.
    engine::RectTransform& rect = panelparts::Element("RuneBadge", parent, {size, size}, x, y);
    auto* badge = rect.gameObject().AddComponent<RuneBaseUISetter>();
    badge->background = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(rect, "bgRuneOwned"));
    badge->runeIcon = engine::Handle<engine::SpriteRenderer>(Icon(rect.gameObject(), "RuneIcon", size * 0.8f, 0, 0));
    // Puts the rarity icon's outer edges flush with the badge's lower right corner. For size 2 the
    // icon is 0.7 wide and centred 0.65 from the middle, so it ends at 0.65 + 0.35 = 1, the
    // badge's edge.
    const float corner = size * (1 - kRarityIconShare) / 2;
    badge->rarityIcon = engine::Handle<engine::SpriteRenderer>(
        Icon(rect.gameObject(), "RarityIcon", size * kRarityIconShare, corner, -corner));
    return badge;
}

// An id the model does not know leaves the badge as it was.
void RuneBaseUISetter::Init(std::string_view runeId, bool acceptGeneric) {
    const RuneModel* runes = RuneModel::instance();
    if (const RuneBaseInfo* info = runes ? runes->GetRuneBaseInfo(runeId, acceptGeneric) : nullptr) Init(*info);
}

void RuneBaseUISetter::Init(const RuneBaseInfo& runeInfo) {
    // Keeps a pointer, not a copy, so the rune record must outlive the badge. It is set before
    // SetRuneBG, which returns early without it.
    runeBaseInfo = &runeInfo;
    SetIcon(runeIcon.Get(), "iconRune" + runeInfo.SkinID());
    SetRuneBG(true);
    SetIcon(rarityIcon.Get(), "iconRuneRarity" + std::to_string(runeInfo.rarity));
}

// Chooses among four backgrounds by rune or material and by owned or still to find.
void RuneBaseUISetter::SetRuneBG(bool setColoured) {
    if (!runeBaseInfo) return;
    // A generic rune has a single look: its picture is the background, the rune icon is hidden and
    // setColoured makes no difference.
    if (runeBaseInfo->IsGeneric()) {
        if (runeIcon) runeIcon->gameObject().SetActive(false);
        SetIcon(background.Get(), "iconRuneGeneric");
        return;
    }
    const bool material = runeBaseInfo->IsMaterial();
    SetIcon(background.Get(), setColoured ? (material ? "bgMaterialOwned" : "bgRuneOwned")
                                          : (material ? "bgMaterialFind" : "bgRuneFind"));
}

// Switches the background and tints both icons to match. The alpha applies to the grey state
// alone; a coloured badge is fully opaque.
void RuneBaseUISetter::SetColouredRune(bool setColouredRune, float alphaValue) {
    SetRuneBG(setColouredRune);
    engine::Color tint = setColouredRune ? engine::Color::White() : kGreyTint;
    if (!setColouredRune) tint.a = alphaValue;
    for (engine::SpriteRenderer* icon : {runeIcon.Get(), rarityIcon.Get()})
        if (icon) icon->color = tint;
}

// ---- recipe ingredient -----------------------------------------------------------------------

void RuneCraftingIngredient::Init(const std::string& id, int32_t ingredientCount, int32_t possessedCount) {
    runeID = id;
    runesRequired = ingredientCount;
    // Holding the subscription in click_ ties the handler, which uses this, to the tile.
    if (onRuneClicked) click_ = onRuneClicked->onClick.Subscribe([this] { ClickHandler(); });
    // Owning exactly the required count is enough. With 2 of 5 the tile reads "2/5", its badge is
    // grey and the search icon shows; with 7 of 5 it reads "7/5" in colour without the icon.
    const bool enough = possessedCount >= ingredientCount;
    if (runeBaseUISetter) {
        // The badge needs its rune before SetColouredRune can choose a background for it.
        runeBaseUISetter->Init(id, false);
        runeBaseUISetter->SetColouredRune(enough, 1);
    }
    if (ingredientCountText)
        ingredientCountText->SetText(std::to_string(possessedCount) + "/" + std::to_string(ingredientCount));
    if (findIcon) findIcon->SetActive(!enough);
}

// Opens the finder for the full count the recipe asks for, not for what is missing, and does so
// even when the player owns enough.
void RuneCraftingIngredient::ClickHandler() {
    PanelRegistry::OfRun().Open(HeroPanels::kRewardFindPanel,
                                {.itemType = ItemType::Rune, .id = runeID, .numRequired = runesRequired});
}

// ---- stat rows -------------------------------------------------------------------------------

void RuneStatItem::Init(const Bonus& bonus) {
    // The name is a localization id built from the bonus type, while the value below is finished
    // text.
    if (nameText) nameText->SetText("BONUS_NAME_" + ZVTool::GetEnumString(bonus.bonusType));
    const BonusDisplayType display = Bonuses::GetBonusDisplayType(bonus.bonusType);
    // Percentage bonuses are stored as fractions: 0.125 is shown as "12.5%". Other values are
    // shown unscaled, and both forms have at most two decimals with no trailing zeros.
    const bool percentage = display == BonusDisplayType::Percentage || display == BonusDisplayType::PercentageAbsolute;
    if (valueText)
        valueText->SetText(percentage ? ZVTool::Format("{0:0.##}%", bonus.value * 100)
                                      : ZVTool::Format("{0:0.##}", bonus.value));
}

// Takes finished strings, for rows that do not come from a Bonus.
void DailyDealStatItem::Init(std::string_view name, std::string_view value) {
    if (nameText) nameText->SetText(std::string(name));
    if (valueText) valueText->SetText(std::string(value));
}

// ---- templates -------------------------------------------------------------------------------

namespace {

engine::GameObject* BuildIngredient(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("RuneCraftingIngredient", parent);
    engine::RectTransform& rect = engine::RectTransform::On(*root);
    rect.SetSizeDelta(RuneCraftingIngredient::kSize);
    auto* ingredient = root->AddComponent<RuneCraftingIngredient>();
    const float badge = RuneCraftingIngredient::kSize.x * 0.85f;
    // Lifts the badge until its top edge meets the tile's top edge, which leaves the spare height
    // below for the count.
    const float badgeY = (RuneCraftingIngredient::kSize.y - badge) / 2;
    ingredient->runeBaseUISetter = engine::Handle<RuneBaseUISetter>(RuneBaseUISetter::Build(*root, badge, 0, badgeY));
    // The click target is the tile's root object, not the badge inside it.
    ingredient->onRuneClicked = engine::Handle<engine::Clickable>(root->AddComponent<engine::Clickable>());
    engine::RectTransform& count =
        panelparts::Element("Count", *root, {RuneCraftingIngredient::kSize.x, 0.6f}, 0, badgeY - badge / 2 - 0.35f);
    ZVText* label = panelparts::Label(count, kRowTextPoints, kRowTextPoints + 1);
    // The count is composed text such as "2/5", not a localization id.
    label->skipLocalization = true;
    ingredient->ingredientCountText = engine::Handle<ZVText>(label);
    // Centred 0.2 inside the badge's upper right corner; being 0.7 wide, it sticks out 0.15 past
    // both edges.
    engine::RectTransform& find = panelparts::Element("FindIcon", *root, {0.7f, 0.7f}, badge / 2 - 0.2f, badgeY + badge / 2 - 0.2f);
    panelparts::Sprite(find, "iconSearch");
    ingredient->findIcon = find.gameObject().handle();
    return root;
}

engine::GameObject* BuildStatRow(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("RuneStatItem", parent);
    engine::RectTransform& rect = engine::RectTransform::On(*root);
    rect.SetSizeDelta(RuneStatItem::kSize);
    // RuneInfoPanel looks this row up as a RuneStatItem and uses the result unchecked, so the
    // component added here has to be found under that type too.
    auto* row = root->AddComponent<DailyDealStatItem>();
    const float half = RuneStatItem::kSize.x / 2;
    // An aligned label starts (or ends) at its pivot: the name's is its left end, the value's
    // its right end.
    engine::RectTransform& name = panelparts::Element("Name", *root, {half, RuneStatItem::kSize.y}, -half, 0);
    // With the pivot on its left end, the name covers the left half of the row, from -half to 0;
    // the value mirrors it from 0 to half.
    name.SetPivot({0, 0.5f});
    ZVText* nameLabel = panelparts::Label(name, kRowTextPoints, kRowTextPoints + 0.5f);
    nameLabel->SetTextAlignmentOptions(engine::TextAlign::Left);
    engine::RectTransform& value = panelparts::Element("Value", *root, {half, RuneStatItem::kSize.y}, half, 0);
    value.SetPivot({1, 0.5f});
    ZVText* valueLabel = panelparts::Label(value, kRowTextPoints, kRowTextPoints + 0.5f);
    valueLabel->SetTextAlignmentOptions(engine::TextAlign::Right);
    // Set on the value alone, because the name may be a localization id that still has to be
    // looked up.
    valueLabel->skipLocalization = true;
    row->nameText = engine::Handle<ZVText>(nameLabel);
    row->valueText = engine::Handle<ZVText>(valueLabel);
    return root;
}

}  // namespace

// RegisterRuneInfoPanelTemplates calls this first, since that panel instantiates both templates by
// these names.
void RegisterRuneWidgetTemplates() {
    engine::Templates::Register(RuneCraftingIngredient::kTemplate, BuildIngredient);
    engine::Templates::Register(RuneStatItem::kTemplate, BuildStatRow);
}
