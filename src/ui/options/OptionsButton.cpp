#include "src/ui/options/OptionsButton.h"

#include "engine/ui/Clickable.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelScript.h"

void OptionsButton::Awake() {
    if (engine::Clickable* button = optionsButton.Get())
        click_ = button->onClick.Subscribe([this] { OptionsButtonHandler(); });
}

void OptionsButton::OptionsButtonHandler() {
    PanelScript::PlayTapSound();
    if (PanelModel* panels = PanelModel::instance()) panels->CreateOptionsPanel(true);
}
