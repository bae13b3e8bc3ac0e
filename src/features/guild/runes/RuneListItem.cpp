/*
 * Binds a list entry to one rune and redraws it when the model reports a change to that rune. Init
 * stores the rune, renews both subscriptions and draws; later changes come in through UpdateView,
 * which checks the id and ends in UpdateBackgroundAndCount.
 */
#include "src/features/guild/runes/RuneListItem.h"

#include "engine/ui/Clickable.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/features/heroes/RuneWidgets.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/RuneBaseInfo.h"
#include "src/model/RuneModel.h"
#include "src/ui/PanelScript.h"

void RuneListItem::Init(const RuneBaseInfo* rune, bool showCount) {
    runeBaseInfo = rune;
    shouldShowCount = showCount;
    // Dropped first, so that an entry set up again for another rune, or for null, no longer
    // answers to the earlier one.
    click.Reset();
    runeChanged.Reset();
    if (runeButton) click = runeButton->onClick.Subscribe([this] { RuneButtonClickHandler(); });
    if (!runeBaseInfo) return;
    if (RuneModel* runes = RuneModel::instance())
        runeChanged = runes->RuneChangeDelegate.Subscribe([this](const std::string& id) {
            if (runeBaseInfo && id == runeBaseInfo->id) UpdateView(id);
        });
    UpdateView(runeBaseInfo->id);
}

void RuneListItem::UpdateView(const std::string& id) {
    if (!runeBaseInfo || id != runeBaseInfo->id) {
        ZVDebug::LogError("Trying to update a rune list item that is different from the id passed in");
        return;
    }
    if (runeBaseUISetter) runeBaseUISetter->Init(*runeBaseInfo);
    UpdateBackgroundAndCount();
}

void RuneListItem::UpdateBackgroundAndCount() {
    const RuneModel* runes = RuneModel::instance();
    // A missing rune model counts as owning none, so a counted entry then shows grey and blank.
    const int owned = runes && runeBaseInfo ? runes->GetRuneCount(runeBaseInfo->id) : 0;
    const bool counted = shouldShowCount && owned > 0;
    if (runeBaseUISetter) runeBaseUISetter->SetColouredRune(!shouldShowCount || owned > 0, 1);
    if (countText) countText->SetText(counted ? std::to_string(owned) : std::string());
}

void RuneListItem::RuneButtonClickHandler() {
    PanelScript::PlayTapSound();
    if (runeBaseInfo) HeroPanels::CreateRuneInfoPanel(runeBaseInfo->id, {.forceHideFindButton = true});
}
