/*
 * Fills the region chooser and reports the tapped region. The panel's Init makes a row for each
 * code and gives it an action; a tap runs from the row's button through that action, which closes
 * the panel and then calls the caller's callback.
 */
#include "src/features/guild/RegionSelectPanel.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/features/guild/GuildPanels.h"
#include "src/foundation/ZVText.h"
#include "src/model/guild/GuildRegions.h"
#include "src/ui/PanelScript.h"

void RegionItem::Awake() {
    if (button)
        click = button->onClick.Subscribe([this] {
            PanelScript::PlayTapSound();
            if (selectedAction) selectedAction(*this, region);
        });
}

void RegionItem::Init(bool isEvenRow, std::string code, std::function<void(RegionItem&, const std::string&)> action) {
    // The raw code is kept for the callback; the id made from it is only for display.
    region = std::move(code);
    selectedAction = std::move(action);
    const std::string id = GuildPanels::RegionId(region);
    if (flag) flag->SetSprite("UI", id);
    if (nameText) nameText->SetText(id);
    if (background) background->color = isEvenRow ? evenColour : oddColour;
}

void RegionSelectPanelScript::Init(std::function<void(const std::string&)> action) {
    onClickedAction = std::move(action);
    SetTitle("GUILD_REGION_LABEL");
    if (!content) return;
    int index = 0;
    for (const std::string& code : GuildRegions::OfRun()) {
        engine::GameObject* made = GuildPanels::MakeRow(kRowTemplate, content->transform());
        auto* row = made ? made->GetComponent<RegionItem>() : nullptr;
        if (!row) continue;
        // The index advances only for rows that were made, so the stripes still alternate when one
        // is skipped.
        row->Init(index++ % 2 == 0, code, [this](RegionItem&, const std::string& chosen) {
            // Copied to a local first, so that the call after DestroyPanel does not read a member
            // of a panel being torn down.
            std::function<void(const std::string&)> chosenAction = onClickedAction;
            DestroyPanel();
            if (chosenAction) chosenAction(chosen);
        });
        rows.emplace_back(row);
    }
}
