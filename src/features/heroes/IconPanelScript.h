#pragma once
// The icon picker: a scrolling grid of icons (IconGridItem cells), the chosen icon's
// description line and a save button that closes the panel and hands the chosen icon to the
// opener. Opened only by HeroPanels::CreateIconPanelScript, which refuses an empty list.
//
// The title names the sprite collection ("ICON_PANEL_TITLE_" + collection), so the player's
// and the guild's pickers read differently; the description is "ICON_DESC_" + the icon id.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"
#include "src/features/heroes/IconModel.h"

namespace engine {
class Clickable;
class GameObject;
class RectTransform;
class ScrollRect;
class SpriteRenderer;
}  // namespace engine

/// One cell of the picker: the icon's sprite and the overlay of the chosen cell.
class IconGridItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/IconGridItem";

    engine::Handle<engine::Clickable> clickableArea;
    engine::Handle<engine::SpriteRenderer> iconSprite;
    engine::Handle<engine::GameObject> selectedOverlay;

    /// The icon shown; none before Display.
    const std::optional<IconObject>& Icon() const { return iconObject; }
    /// Shows the icon's sprite (by its id) from `collectionData`; taps go to `onClick`.
    void Display(const IconObject& icon, const std::string& collectionData,
                 std::function<void(IconGridItem&)> onClick);
    void SetSelectedState(bool isSelected);

protected:
    void Awake() override;

private:
    std::optional<IconObject> iconObject;
    std::function<void(IconGridItem&)> onClick;
    engine::Subscription clicked;
};

class IconPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/IconPanel";
    static constexpr const char* TITLE_PREFIX_LOCALIZATION_KEY = "ICON_PANEL_TITLE_";
    static constexpr const char* DESCRIPTION_PREFIX_LOCALIZATION_KEY = "ICON_DESC_";

    // ---- set by the template ----
    engine::Handle<engine::Clickable> saveButton;
    engine::Handle<engine::RectTransform> scrollListContent;
    engine::Handle<engine::ScrollRect> scrollListScrollRect;
    engine::Handle<engine::RectTransform> scrollListRectTransform;

    /// One cell per icon in list order; the cell of `currentSelectedIconID` is chosen (the
    /// first cell when none has it), and scrolled into view a frame later.
    void Init(const std::string& currentSelectedIconID, std::function<void(const IconObject&)> onSaveButtonDelegate,
              const std::string& collectionData, const std::vector<IconObject>& iconObjects);
    /// The cell becomes the chosen one: its overlay shows, the previous one's hides, and the
    /// description names its icon.
    void IconClickHandler(IconGridItem& iconGridItem);
    /// Closes the panel, then hands the chosen icon to the opener.
    void SaveButtonClickHandler();

    IconGridItem* SelectedGridItem() const { return selectedGridItem.Get(); }
    const std::vector<engine::Handle<IconGridItem>>& Cells() const { return cells; }

protected:
    void Awake() override;

private:
    std::function<void(const IconObject&)> onReturnAction;
    engine::Handle<IconGridItem> selectedGridItem;
    std::vector<engine::Handle<IconGridItem>> cells;
    engine::Subscription saveClicked;
};

/// The picker's templates (IconPanelTemplate.cpp).
void RegisterIconPanelTemplates();
