/*
 * Keeps a pool of row objects in step with a list of text ids and lets one of them be chosen.
 * UpdateList makes, places and labels the rows, then ends in SetSelectedItem, so new items also
 * refresh the caption and raise the selection event. A press travels from the row's button through
 * OnItemSelected to RowSelected, which closes the list and selects. Rows and items are matched by
 * position, and the pool may be longer or shorter than the item list, so loops that pair them
 * check both sizes.
 */
#include "src/ui/TextDropDownMenu.h"

#include <algorithm>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"

// ---- a row ----

void TextDropDownItem::Awake() {
    // The handler reads index at the moment of the press, so UpdateList can renumber a row without
    // subscribing again.
    if (engine::Clickable* clickable = button.Get())
        click_ = clickable->onClick.Subscribe([this] { OnItemSelected.Invoke(index); });
    if (engine::GameObject* highlight = hoverHighlight.Get()) highlight->SetActive(false);
}

std::string TextDropDownItem::LabelText() const {
    const ZVText* text = label.Get();
    return text && text->cachedText ? *text->cachedText : std::string();
}

void TextDropDownItem::SetLabelText(const std::string& id) {
    if (ZVText* text = label.Get()) text->SetText(id);
}

void TextDropDownItem::SetHoverOver(bool over) {
    // The highlight is set on every call, but the event is raised only when the state goes from
    // off to on. Switching a row off raises nothing, which lets RowHoverOver clear the other rows
    // without setting off further events.
    const bool changed = over != hoverOver;
    hoverOver = over;
    if (engine::GameObject* highlight = hoverHighlight.Get()) highlight->SetActive(over);
    if (changed && over) OnHoverOver.Invoke(*this);
}

// ---- the menu ----

void TextDropDownMenu::Awake() {
    // The starting items are appended, so items set before Awake stay in front of them.
    itemList.insert(itemList.end(), startingItemList.begin(), startingItemList.end());
    index = startingIndex;
    UpdateList();
}

void TextDropDownMenu::OnEnable() {
    if (engine::Clickable* button = dropDownButton.Get())
        buttonClick_ = button->onClick.Subscribe([this] { ToggleList(); });
}

void TextDropDownMenu::OnDisable() { buttonClick_.Reset(); }

// The index is kept when it still fits the new items and falls back to 0 when it doesn't: with
// index 3 and two new items, the first one is selected.
void TextDropDownMenu::SetItemList(std::vector<std::string> items) {
    itemList = std::move(items);
    UpdateList();
}

void TextDropDownMenu::SetIndex(int value) {
    // With no items this gives 0, not -1, because std::clamp needs its lower bound not to exceed
    // its upper. With three items, 7 selects 2 and -4 selects 0.
    const int last = std::max(0, int(itemList.size()) - 1);
    SetSelectedItem(std::clamp(value, 0, last));
}

std::string TextDropDownMenu::SelectedItem() const {
    return index >= 0 && index < int(itemList.size()) ? itemList[size_t(index)] : std::string();
}

std::vector<TextDropDownItem*> TextDropDownMenu::Rows() const {
    std::vector<TextDropDownItem*> rows;
    for (const engine::Handle<TextDropDownItem>& row : dropDownItems)
        if (TextDropDownItem* item = row.Get()) rows.push_back(item);
    return rows;
}

void TextDropDownMenu::UpdateList() {
    // Surplus rows are hidden, not destroyed, so a longer list can use them again. With five rows
    // and three items, rows 3 and 4 are hidden.
    for (size_t i = itemList.size(); i < dropDownItems.size(); ++i)
        if (TextDropDownItem* row = dropDownItems[i].Get()) row->gameObject().SetActive(false);
    while (dropDownItems.size() < itemList.size()) {
        engine::GameObject* object = engine::Templates::Instantiate(dropDownItemTemplate, &transform());
        TextDropDownItem* row = object ? object->GetComponent<TextDropDownItem>() : nullptr;
        if (!row) {
            // An instance without the row component is destroyed, or it would stay behind as a
            // child of the menu. The loop then stops, since otherwise it would never reach its
            // target size.
            if (object) engine::Destroy(object);
            ZVDebug::LogError("The drop-down row template \"" + dropDownItemTemplate + "\" makes no row");
            break;
        }
        object->SetName(kRowName);
        object->SetLayerRecursively(gameObject().Layer());
        object->SetActive(isExpanded);
        // Each row is subscribed once, when it is made; reused rows keep these subscriptions.
        rowSubscriptions_.push_back(row->OnItemSelected.Subscribe([this](int selected) { RowSelected(selected); }));
        rowSubscriptions_.push_back(
            row->OnHoverOver.Subscribe([this](TextDropDownItem& over) { RowHoverOver(over); }));
        dropDownItems.emplace_back(row);
    }
    const bool boxes = menuLayoutItem && templateLayoutItem;
    for (size_t i = 0; i < dropDownItems.size() && i < itemList.size(); ++i) {
        TextDropDownItem* row = dropDownItems[i].Get();
        if (!row) continue;
        // The row keeps its own x, and z where it has no RectTransform; just y is computed.
        // Without both boxes, a menu height of 1 and a row height of 0.9 put the rows at -1, -1.9
        // and -2.8.
        const engine::Vec3 at = row->transform().LocalPosition();
        const float y = boxes ? menuLayoutItem->LocalRect().y - float(i) * templateLayoutItem->Size().y
                              : -height - float(i) * row->height;
        if (auto* rect = row->gameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({at.x, y});  // a laid-out row keeps its place in its box
        else
            row->transform().SetLocalPosition({at.x, y, at.z});
        row->index = int(i);
        row->SetLabelText(itemList[i]);
    }
    SetSelectedItem(index);
}

void TextDropDownMenu::SetSelectedItem(int value) {
    // An index outside the items becomes 0, also when the list is empty. Index and caption are
    // updated before the event, so a listener reads the new selection.
    index = value >= 0 && value < int(itemList.size()) ? value : 0;
    if (ZVText* text = selectedText.Get()) text->SetText(SelectedItem());
    OnSelectedItemChange.Invoke();
}

void TextDropDownMenu::ToggleList() {
    if (isExpanded)
        CloseList();
    else
        OpenList();
}

void TextDropDownMenu::OpenList() {
    isExpanded = true;
    const size_t shown = std::min(itemList.size(), dropDownItems.size());
    for (size_t i = 0; i < shown; ++i)
        if (TextDropDownItem* row = dropDownItems[i].Get()) {
            row->gameObject().SetActive(true);
            // The row is activated first because its first activation runs Awake, which hides the
            // highlight; a hover state set earlier would lose its highlight.
            row->SetHoverOver(int(i) == index);
        }
}

void TextDropDownMenu::CloseList() {
    isExpanded = false;
    for (const engine::Handle<TextDropDownItem>& row : dropDownItems)
        if (TextDropDownItem* item = row.Get()) item->gameObject().SetActive(false);
}

void TextDropDownMenu::RowSelected(int rowIndex) {
    // The list closes before the selection event, so listeners already find IsExpanded false.
    if (isExpanded) CloseList();
    SetIndex(rowIndex);
}

void TextDropDownMenu::RowHoverOver(const TextDropDownItem& over) {
    for (const engine::Handle<TextDropDownItem>& row : dropDownItems)
        if (TextDropDownItem* item = row.Get(); item && item != &over) item->SetHoverOver(false);
}

namespace {

engine::GameObject* BuildRow(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(TextDropDownMenu::kRowName, parent);
    root->SetActive(false);  // the menu shows it, and it wakes with its parts set
    root->AddComponent<engine::RectTransform>()->SetSizeDelta(TextDropDownMenu::kRowSize);
    auto* row = root->AddComponent<TextDropDownItem>();
    // UpdateList uses this as the distance between rows when the menu has no layout boxes.
    row->height = TextDropDownMenu::kRowSize.y;
    // A green border round the row under the finger, behind its button.
    const engine::Vec2 border = TextDropDownMenu::kRowSize + engine::Vec2{0.2f, 0.2f};
    // The border measures 4.7 by 1.1 against the button's 4.5 by 0.9, so its rim stays visible
    // around the button.
    engine::RectTransform& highlight = panelparts::Element("Highlight", *root, border);
    panelparts::Sprite(highlight, "frameGreen");
    row->hoverHighlight = highlight.gameObject().handle();
    panelparts::Button button = panelparts::MakeButton("Button", *root, TextDropDownMenu::kRowSize, 0, 0, "buttonBeige");
    button.clickable->transform().SetLocalPosition({0, 0, 2 * panelparts::kFrontZ});
    row->button = engine::Handle<engine::Clickable>(button.clickable);
    row->label = engine::Handle<ZVText>(button.caption);
    return root;
}

}  // namespace

// This must run before a menu using the default template needs its first row; otherwise UpdateList
// has no template to make it from.
void RegisterTextDropDownTemplates() { engine::Templates::Register(TextDropDownMenu::kRowTemplate, BuildRow); }
