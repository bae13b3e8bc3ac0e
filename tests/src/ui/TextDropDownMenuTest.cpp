// The drop-down of localized text items: selection and its clamping, opening and closing,
// choosing a row, the hover marks and where the rows stand.

#include "src/ui/TextDropDownMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"

namespace {

// Builds menus by hand and counts their selection events in `changes`. A test makes a menu, acts
// on it through its methods or by tapping its button and rows, then reads the index, the shown
// text and the rows' active flags.
class DropDown : public testsupport::HeroScreenTest {
protected:
    /// A menu of `items` with the standard rows, its button and selected text made as a
    /// template would make them.
    TextDropDownMenu* Make(std::vector<std::string> items, int startingIndex = 0) {
        engine::GameObject* root = engine::GameObject::Create("Menu");
        // Kept inactive while the fields are filled, so the menu wakes with its button, text,
        // items and starting index in place.
        root->SetActive(false);
        auto* rect = root->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(TextDropDownMenu::kRowSize);
        auto* menu = root->AddComponent<TextDropDownMenu>();
        panelparts::Button button = panelparts::MakeButton("Open", *root, TextDropDownMenu::kRowSize, 0, 0, "buttonBlue");
        menu->dropDownButton = engine::Handle<engine::Clickable>(button.clickable);
        menu->selectedText = engine::Handle<ZVText>(button.caption);
        // Without layout boxes this is how far below the menu the first row stands.
        menu->height = 1.2f;
        menu->startingItemList = std::move(items);
        menu->startingIndex = startingIndex;
        WhereTheNextPanelStands(*root);
        root->SetActive(true);
        changes = 0;
        // Subscribed only after the menu has woken, so a selection announced during waking is not
        // counted.
        change = menu->OnSelectedItemChange.Subscribe([this] { ++changes; });
        return menu;
    }
    static std::vector<bool> Shown(const TextDropDownMenu& menu) {
        std::vector<bool> shown;
        // A row counts as shown by its own active flag, and the result keeps the order of the
        // rows.
        for (const TextDropDownItem* row : menu.Rows()) shown.push_back(row->gameObject().ActiveSelf());
        return shown;
    }

    int changes = 0;
    engine::Subscription change;
};

TEST_F(DropDown, WritingTheIndexClampsItToTheItemsAndEverySelectionIsAnnounced) {
    TextDropDownMenu* menu = Make({"LOW", "MEDIUM", "HIGH"}, 1);
    EXPECT_EQ(menu->SelectedItem(), "MEDIUM");
    EXPECT_EQ(menu->selectedText->text(), "Medium") << "the selected item shows localized";
    struct Case {
        int written, selected;
    };
    // Out of range goes to the nearest end: with three items 7 becomes 2 and -1 becomes 0.
    // Starting from 1, each write here moves the selection, and each must announce it exactly
    // once.
    for (const Case& c : {Case{7, 2}, Case{-1, 0}, Case{1, 1}}) {
        const int before = changes;
        menu->SetIndex(c.written);
        EXPECT_EQ(menu->Index(), c.selected) << c.written;
        EXPECT_EQ(changes, before + 1) << c.written;
    }
    menu->SetItemList({});
    // With no items there is nothing to clamp to, so the index rests at 0 and SelectedItem gives
    // an empty string instead of reading past the list.
    EXPECT_EQ(menu->Index(), 0);
    EXPECT_EQ(menu->SelectedItem(), "");
    EXPECT_EQ(menu->selectedText->text(), "") << "an empty list shows nothing";
    // The three rows made for the earlier items are still in Rows() after the list is emptied.
    // They are hidden, not removed.
    EXPECT_EQ(Shown(*menu), (std::vector<bool>{false, false, false})) << "rows beyond the items hide";
}

TEST_F(DropDown, TheButtonOpensTheListAndChoosingARowClosesItAndSelectsTheRow) {
    TextDropDownMenu* menu = Make({"SLOW", "NORMAL", "FAST"}, 2);
    ASSERT_EQ(menu->Rows().size(), 3u);
    EXPECT_EQ(Shown(*menu), (std::vector<bool>{false, false, false})) << "closed at start";
    Engine().RunFrames(2);
    Tap(*menu->dropDownButton);
    EXPECT_TRUE(menu->IsExpanded());
    EXPECT_EQ(Shown(*menu), (std::vector<bool>{true, true, true}));
    std::vector<bool> over;
    // Opening marks the row of the current index, here 2, without any pointer over it.
    for (const TextDropDownItem* row : menu->Rows()) over.push_back(row->HoverOver());
    EXPECT_EQ(over, (std::vector<bool>{false, false, true})) << "the selected row is marked";
    EXPECT_EQ(menu->Rows()[0]->label->text(), "Slow");
    EXPECT_EQ(menu->Rows()[0]->gameObject().Name(), TextDropDownMenu::kRowName);

    // One row marked at a time.
    menu->Rows()[0]->SetHoverOver(true);
    // Marking row 0 must clear row 2, which was marked by the opening and not by a hover.
    EXPECT_FALSE(menu->Rows()[2]->HoverOver());

    // Tapping a row does two things at once: it closes the list and writes the row's position as
    // the index.
    Tap(*menu->Rows()[1]->button);
    EXPECT_FALSE(menu->IsExpanded());
    EXPECT_EQ(Shown(*menu), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(menu->Index(), 1);
    EXPECT_EQ(menu->selectedText->text(), "Normal");

    // A second press of the button closes an open list without a selection.
    Tap(*menu->dropDownButton);
    // Read after the list is opened, so only the closing press is measured.
    const int before = changes;
    Tap(*menu->dropDownButton);
    EXPECT_FALSE(menu->IsExpanded());
    EXPECT_EQ(changes, before);
}

TEST_F(DropDown, RowsStandBelowTheMenuByTheirHeightOrByTheLayoutBoxes) {
    TextDropDownMenu* plain = Make({"LOW", "MEDIUM", "HIGH"});
    std::vector<float> ys;
    for (const TextDropDownItem* row : plain->Rows()) ys.push_back(row->transform().LocalPosition().y);
    const float step = TextDropDownMenu::kRowSize.y;
    ASSERT_EQ(ys.size(), 3u);
    // Row i stands at -height - i * kRowSize.y, so the first is at -1.2 and each later one a row
    // height lower.
    EXPECT_FLOAT_EQ(ys[0], -1.2f);
    EXPECT_FLOAT_EQ(ys[1], -1.2f - step);
    EXPECT_FLOAT_EQ(ys[2], -1.2f - 2 * step);

    engine::GameObject* boxObject = engine::GameObject::Create("Box");
    auto* box = boxObject->AddComponent<engine::RectTransform>();
    box->SetSizeDelta({4, 2});
    engine::GameObject* rowBoxObject = engine::GameObject::Create("RowBox");
    auto* rowBox = rowBoxObject->AddComponent<engine::RectTransform>();
    rowBox->SetSizeDelta({4, 0.5f});
    // Made without items so that the boxes can be assigned first. SetItemList then places the rows
    // by them.
    TextDropDownMenu* boxed = Make({});
    boxed->menuLayoutItem = engine::Handle<engine::RectTransform>(box);
    boxed->templateLayoutItem = engine::Handle<engine::RectTransform>(rowBox);
    boxed->SetItemList({"LOW", "MEDIUM"});
    ASSERT_EQ(boxed->Rows().size(), 2u);
    // The menu box is 2 high, so its bottom lies 1 below its middle and the first row goes there.
    // The next is lower by the row box's height: -1 - 0.5 = -1.5. The menu's own height of 1.2
    // plays no part.
    EXPECT_FLOAT_EQ(boxed->Rows()[0]->transform().LocalPosition().y, -1) << "the menu box's bottom";
    EXPECT_FLOAT_EQ(boxed->Rows()[1]->transform().LocalPosition().y, -1.5f);
}

}  // namespace
