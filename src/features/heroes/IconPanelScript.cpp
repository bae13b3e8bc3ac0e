/*
 * Runs the icon picker: Init makes a cell for each icon, chooses one and scrolls to it. A tap goes
 * from the cell's button through the function given to Display into IconClickHandler, which moves
 * the overlay and the description. selectedGridItem holds the choice until the save button passes
 * its icon to the opener's function.
 */
#include "src/features/heroes/IconPanelScript.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/foundation/ZVToolScroll.h"

// ---- the cell --------------------------------------------------------------------------------

void IconGridItem::Awake() {
    // The subscription looks up onClick at the tap, so Display may set or replace the action after
    // Awake.
    if (clickableArea)
        clicked = clickableArea->onClick.Subscribe([this] {
            if (onClick) onClick(*this);
        });
}

void IconGridItem::Display(const IconObject& icon, const std::string& collectionData,
                           std::function<void(IconGridItem&)> action) {
    iconObject = icon;
    onClick = std::move(action);
    if (iconSprite) iconSprite->SetSprite(collectionData, icon.SpriteID());
}

void IconGridItem::SetSelectedState(bool isSelected) {
    if (selectedOverlay) selectedOverlay->SetActive(isSelected);
}

// ---- the panel -------------------------------------------------------------------------------

void IconPanelScript::Awake() {
    PanelScript::Awake();
    if (saveButton) saveClicked = saveButton->onClick.Subscribe([this] { SaveButtonClickHandler(); });
}

void IconPanelScript::Init(const std::string& currentSelectedIconID,
                           std::function<void(const IconObject&)> onSaveButtonDelegate,
                           const std::string& collectionData, const std::vector<IconObject>& iconObjects) {
    SetTitle(TITLE_PREFIX_LOCALIZATION_KEY + collectionData);
    onReturnAction = std::move(onSaveButtonDelegate);
    // With icons A, B, C and B as the current one, A is taken first, B replaces it and C changes
    // nothing; with an unknown current id A stays.
    IconGridItem* initial = nullptr;
    for (const IconObject& icon : iconObjects) {
        if (!scrollListContent) break;
        engine::GameObject* made =
            engine::Templates::Instantiate(IconGridItem::kTemplate, &scrollListContent->transform());
        IconGridItem* cell = made ? made->GetComponent<IconGridItem>() : nullptr;
        if (!cell) continue;
        made->SetLayerRecursively(gameObject().Layer());  // drawn and tapped through the panel's camera
        made->SetName(icon.IconID);
        cell->Display(icon, collectionData, [this](IconGridItem& tapped) { IconClickHandler(tapped); });
        cell->SetSelectedState(false);
        cells.emplace_back(cell);
        // The first cell, unless one holds the current icon (the last such one).
        if (!initial || icon.IconID == currentSelectedIconID) initial = cell;
    }
    // No cell was made, so nothing is chosen, and saving then only closes the panel.
    if (!initial) return;
    IconClickHandler(*initial);
    // The panel is passed as an argument, not captured: the lambda is a temporary and its captures
    // would be gone when the routine resumes, while parameters live in the routine's own frame.
    StartRoutine([](IconPanelScript* panel) -> engine::Routine {
        co_await engine::WaitFrames(1);
        // Read after the wait, so a cell tapped in that frame is the one scrolled to.
        IconGridItem* chosen = panel->selectedGridItem.Get();
        ZVTool::ScrollToObject(chosen ? &chosen->gameObject() : nullptr, panel->scrollListScrollRect.Get(),
                               panel->scrollListContent.Get(), panel->scrollListRectTransform.Get(), {.shouldCentreVerticallyInContainer = true, .forceRebuild = true});
    }(this));
}

void IconPanelScript::IconClickHandler(IconGridItem& iconGridItem) {
    // The old overlay goes off before the new one comes on, so tapping the chosen cell again
    // leaves it marked.
    if (IconGridItem* previous = selectedGridItem.Get()) previous->SetSelectedState(false);
    selectedGridItem = engine::Handle<IconGridItem>(&iconGridItem);
    iconGridItem.SetSelectedState(true);
    if (iconGridItem.Icon()) SetDescription(DESCRIPTION_PREFIX_LOCALIZATION_KEY + iconGridItem.Icon()->IconID);
}

void IconPanelScript::SaveButtonClickHandler() {
    PlayTapSound();
    // The choice and the opener's function are still read after this call, so the panel object has
    // to outlive DestroyPanel.
    DestroyPanel();
    IconGridItem* chosen = selectedGridItem.Get();
    if (chosen && chosen->Icon() && onReturnAction) onReturnAction(*chosen->Icon());
}
