// The hero menu's layout on the hero page: the sort row along the top, then a vertical scroll
// view over a column of the owned heroes' grid, the "LOCKED" separator and the grid of the
// heroes not owned yet.

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroMenu.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;

// Shared by the sort row and the scroll view, which gives up exactly this height, so the two meet
// without a gap or an overlap.
constexpr float kSortRowHeight = 1.3f;
constexpr Vec2 kCell{2.4f, 3.1f};
constexpr float kSpacing = 0.15f;
constexpr int kColumns = 4;
constexpr float kSeparatorHeight = 0.9f;

// Positions count from the page's centre with y upwards: a page 16 high puts the row at 8 - 0.65 =
// 7.35. The label's left edge and the inventory button's right edge both end 0.3 inside the page,
// as 1.4 - 1.1 and 1.6 - 1.3 show.
void BuildSortRow(GameObject& root, Vec2 size, HeroMenu& menu) {
    const float y = size.y / 2 - kSortRowHeight / 2;
    RectTransform& label = Element("SortLabel", root, {2.2f, 0.8f}, -size.x / 2 + 1.4f, y);
    menu.sortLabel = engine::Handle<ZVText>(panelparts::Label(label, 2.5f, 3.5f));
    const panelparts::Button sort = panelparts::MakeButton("SortButton", root, {3.6f, 0.95f}, -0.5f, y, "buttonDarkerBlue");
    menu.sortButton = engine::Handle<engine::Clickable>(sort.clickable);
    menu.sortButtonText = engine::Handle<ZVText>(sort.caption);
    const panelparts::Button inventory =
        panelparts::MakeButton("InventoryButton", root, {2.6f, 0.95f}, size.x / 2 - 1.6f, y, "buttonBlue");
    inventory.caption->SetText("INVENTORY");
    menu.inventoryButton = engine::Handle<engine::Clickable>(inventory.clickable);
}

// The width holds four cells and the three gaps between them, 4 * 2.4 + 3 * 0.15 = 10.05. A change
// of cell size, spacing or column count carries through to it.
GameObject& BuildGrid(const char* name, GameObject& column) {
    RectTransform& rect = Element(name, column, {kColumns * kCell.x + (kColumns - 1) * kSpacing, 0});
    auto* grid = rect.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kCell;
    grid->spacing = {kSpacing, kSpacing};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kColumns;
    return rect.gameObject();
}

void BuildSeparator(GameObject& column, HeroMenu& menu) {
    RectTransform& separator = Element("Separator", column, {kColumns * kCell.x, kSeparatorHeight});
    // Gives the column's layout the height to reserve for the separator.
    separator.gameObject().AddComponent<engine::LayoutElement>()->preferredHeight = kSeparatorHeight;
    panelparts::Sprite(separator, "frameBlack");
    RectTransform& text = Element("Text", separator.gameObject(), {kColumns * kCell.x, kSeparatorHeight});
    menu.separatorText = engine::Handle<ZVText>(panelparts::Label(text, 3, 4));
    // Kept so that LayOut can hide the whole strip, text included, when no hero is locked.
    menu.separatorGO = engine::Handle<GameObject>(&separator.gameObject());
}

// Takes the page below the sort row. On a page 16 high the view is 14.7 high with its centre at
// -0.65, so it runs from -8 up to 6.7, where the row begins.
void BuildGridView(GameObject& root, Vec2 size, HeroMenu& menu) {
    const Vec2 viewSize{size.x, size.y - kSortRowHeight};
    RectTransform& view = Element("HeroGridView", root, viewSize, 0, -kSortRowHeight / 2);
    const panelparts::ScrollColumn list =
        panelparts::BuildScrollColumn(view, "Content", kSpacing * 2, kSpacing * 2, kSpacing * 4);
    RectTransform& content = *list.content;
    menu.scrollContentContainerRectTransform = engine::Handle<RectTransform>(&content);
    // The order of these three calls is the order in the column: owned heroes, separator, locked
    // heroes.
    menu.unlockedHeroGroup = engine::Handle<GameObject>(&BuildGrid("UnlockedHeroes", content.gameObject()));
    BuildSeparator(content.gameObject(), menu);
    menu.lockedHeroGroup = engine::Handle<GameObject>(&BuildGrid("LockedHeroes", content.gameObject()));
}

}  // namespace

// The handles have to be filled before the menu's Start runs, because Start passes over a button
// whose handle is empty and does not come back to it.
void BuildHeroMenu(GameObject& page, Vec2 size) {
    RectTransform& root = Element("HeroMenu", page, size);
    auto* menu = root.gameObject().AddComponent<HeroMenu>();
    BuildSortRow(root.gameObject(), size, *menu);
    BuildGridView(root.gameObject(), size, *menu);
}
