#pragma once
// A drop-down list of localized text items: a button that shows the selected item and opens
// the list, and one row per item below it. Rows are made from a registered row template the
// first time they are needed and kept; a row beyond the items is hidden. Choosing a row closes
// the list and selects its item; every selection raises OnSelectedItemChange, which the owner
// listens to.
//
// Rows stand below the menu: under its layout box by the row template's box height when both
// boxes are given, else `height` below the menu and one row height apart.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Clickable;
class GameObject;
class RectTransform;
}  // namespace engine
class ZVText;

/// One row of a TextDropDownMenu: its button, its label and the highlight of the row under
/// the finger (its hover state).
class TextDropDownItem : public engine::Component {
public:
    int index = 0;
    float height = 1;  ///< the row's own height
    engine::Handle<engine::Clickable> button;
    engine::Handle<ZVText> label;
    engine::Handle<engine::GameObject> hoverHighlight;

    /// Raised with the row's index when its button is pressed.
    engine::Event<int> OnItemSelected;
    /// Raised when the row's hover state turns over.
    engine::Event<TextDropDownItem&> OnHoverOver;

    /// The localization id the label shows.
    std::string LabelText() const;
    /// Shows the localized text of `id`.
    void SetLabelText(const std::string& id);
    bool HoverOver() const { return hoverOver; }
    void SetHoverOver(bool over);

protected:
    void Awake() override;

private:
    bool hoverOver = false;
    engine::Subscription click_;
};

class TextDropDownMenu : public engine::Component {
public:
    /// The name every row is made with.
    static constexpr const char* kRowName = "DropDownItem";

    // ---- parts (set by the template) ----
    engine::Handle<engine::Clickable> dropDownButton;
    engine::Handle<ZVText> selectedText;
    float height = 1;
    /// The standard row: a pale button of kRowSize with its label and a highlight.
    static constexpr const char* kRowTemplate = "Prefabs/UI/TextDropDownItem";
    static constexpr engine::Vec2 kRowSize{4.5f, 0.9f};

    /// The registered template a row is made from: its root carries a TextDropDownItem.
    std::string dropDownItemTemplate = kRowTemplate;
    std::vector<std::string> startingItemList;
    int startingIndex = 0;
    engine::Handle<engine::RectTransform> menuLayoutItem, templateLayoutItem;

    /// Raised after every selection.
    engine::Event<> OnSelectedItemChange;

    const std::vector<std::string>& ItemList() const { return itemList; }
    /// Replaces the items and lays the rows out again.
    void SetItemList(std::vector<std::string> items);
    int Index() const { return index; }
    /// Selects `value` clamped to the items.
    void SetIndex(int value);
    /// The selected item; empty when the index is outside the items.
    std::string SelectedItem() const;
    bool IsExpanded() const { return isExpanded; }
    /// The rows made so far, in order.
    std::vector<TextDropDownItem*> Rows() const;

    /// Opens a closed list, closes an open one.
    void ToggleList();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateList();
    void SetSelectedItem(int value);
    void OpenList();
    void CloseList();
    void RowSelected(int rowIndex);
    void RowHoverOver(const TextDropDownItem& over);

    std::vector<std::string> itemList;
    int index = 0;
    bool isExpanded = false;
    std::vector<engine::Handle<TextDropDownItem>> dropDownItems;
    std::vector<engine::Subscription> rowSubscriptions_;
    engine::Subscription buttonClick_;
};

/// Registers TextDropDownMenu::kRowTemplate.
void RegisterTextDropDownTemplates();
