/*
 * Fills the panel from one shared node and keeps it in step with that node. Init picks the card
 * template and reshuffle price by node type, makes a card per slot, connects the buttons and then
 * reports the node as opened. Taps only ask GauntletActions for a change; the redraw comes back
 * through GauntletNodeInfoUpdated, except for sorting, which refreshes the cards at once. Each
 * card holds a slot index rather than a slot, so a refresh can show another offer in the same
 * place.
 */
#include "src/features/gauntlet/GauntletMetaNodePanelScript.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/features/gauntlet/GauntletActions.h"
#include "src/features/gauntlet/GauntletMapObjects.h"
#include "src/features/gauntlet/GauntletMetaNodeDisplayCards.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/model/GauntletModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/CostWidget.h"
#include "src/ui/AlertPanels.h"

// Call once per panel: cards and subscriptions are appended, never cleared. Without a model or a
// node it returns early and the panel stays unfilled.
void GauntletMetaNodePanelScript::Init(std::shared_ptr<GauntletMetaGameNodeInfo> node) {
    GauntletModel* gauntlet = GauntletModel::instance();
    gauntletMetaGameNodeInfo = std::move(node);
    if (!gauntlet || !gauntletMetaGameNodeInfo) return;
    const GauntletNodeType type = gauntletMetaGameNodeInfo->NodeType;
    // Merchant values are the defaults; the branches below replace both for a tavern or a vault.
    const char* cardTemplate = kMerchantCardTemplate;
    reshuffleHCCost = ServerVarsModel::GauntletMerchantReshuffleHCCost;
    if (type == GauntletNodeType::tavern) {
        cardTemplate = kTavernCardTemplate;
        reshuffleHCCost = ServerVarsModel::GauntletTavernReshuffleHCCost;
    } else if (type == GauntletNodeType::vault) {
        cardTemplate = kVaultCardTemplate;
        reshuffleHCCost = ServerVarsModel::GauntletVaultReshuffleHCCost;
    }

    if (title) title->skipLocalization = true;  // already localized
    SetTitle(GauntletModel::GetLocalizedGauntletNodeName(*gauntletMetaGameNodeInfo, true));
    if (infoText) {
        infoText->skipLocalization = true;
        infoText->SetText(GauntletModel::GetLocalizedGauntletNodeDescription(*gauntletMetaGameNodeInfo));
    }
    // The type's name completes the sprite name, as in "gauntlet_panel_tavern" for a tavern.
    if (infoBG) infoBG->SetSprite(kGauntletSpriteCollection, ZVTool::Format(INFO_PANEL_SPRITE, ZVTool::GetEnumString(type)));

    const GauntletNodeSlots slots = gauntletMetaGameNodeInfo->GauntletItemSlots();
    for (size_t i = 0; i < slots.size() && cardsSection; ++i) {
        engine::GameObject* made = engine::Templates::Instantiate(cardTemplate, &cardsSection->transform());
        auto* card = made ? made->GetComponent<GauntletMetaNodeDisplayCard>() : nullptr;
        if (!card) continue;
        made->SetLayerRecursively(cardsSection->Layer());
        displayCards.emplace_back(card);
        // The index is the slot's own, not the card's place in displayCards: if slot 1's card
        // cannot be made, the two cards left still point at slots 0 and 2.
        card->SetCard(gauntletMetaGameNodeInfo, int(i));
    }
    ShowRefreshButtons();

    if (gauntletTavernHeroSortButton) {
        subscriptions.push_back(gauntletTavernHeroSortButton->onClick.Subscribe([this] { SortTavernHeroes(); }));
        gauntletTavernHeroSortButton->gameObject().SetActive(type == GauntletNodeType::tavern);
        WriteSortLabel();
    }
    // Both buttons run the same handler, which chooses by AdReshuffles at the time of the tap, not
    // by the button.
    for (const auto& button : {adRefreshButton, diamondRefreshButton})
        if (button) subscriptions.push_back(button->onClick.Subscribe([this] { Shuffle(); }));
    if (diamondRefreshButtonCostContainer) {
        diamondRefreshButtonCostContainer->SetCurrencyIconSprite(StoreModel::GetCurrencyIconName(Currency::HardCurrency), std::nullopt);
        diamondRefreshButtonCostContainer->SetCost(reshuffleHCCost);
    }
    // The handlers capture `this`, so their subscriptions must not outlive the panel. This one is
    // made before OpenNode, so an update raised by that call is heard.
    subscriptions.push_back(gauntlet->GauntletNodeInfoUpdated.Subscribe([this](const std::string& id) { OnGauntletNodeInfoUpdated(id); }));
    GauntletActions::OpenNode(*gauntletMetaGameNodeInfo);
}

// Exactly one of the two buttons is active, as the template puts them in the same place.
void GauntletMetaNodePanelScript::ShowRefreshButtons() {
    const bool ad = gauntletMetaGameNodeInfo && gauntletMetaGameNodeInfo->AdReshuffles > 0;
    if (adRefreshButton) adRefreshButton->gameObject().SetActive(ad);
    if (diamondRefreshButton) diamondRefreshButton->gameObject().SetActive(!ad);
}

void GauntletMetaNodePanelScript::WriteSortLabel() {
    if (gauntletTavernHeroSortText)
        gauntletTavernHeroSortText->SetText("SORTING_TYPE_" + ZVTool::GetEnumString(GauntletActions::TavernHeroSortingType()));
}

void GauntletMetaNodePanelScript::SortTavernHeroes() {
    PlayTapSound();
    if (!gauntletMetaGameNodeInfo || gauntletMetaGameNodeInfo->NodeType != GauntletNodeType::tavern) return;
    // Advance first: the label reads the new sorting type back, and the cards re-read their slots.
    GauntletActions::AdvanceTavernHeroSortingType();
    WriteSortLabel();
    for (const auto& card : displayCards)
        if (card) card->Refresh();
}

void GauntletMetaNodePanelScript::Shuffle() {
    if (!gauntletMetaGameNodeInfo) return;
    if (gauntletMetaGameNodeInfo->AdReshuffles > 0) {
        // No advert is ever shown in this build, so an advert reshuffle never happens.
        PlayTapSound();
        return;
    }
    const PlayerModel* player = PlayerModel::instance();
    if (!player) return;
    // An exact balance is enough. With a cost of 50 and 30 diamonds, the alert is given the
    // missing 20.
    if (player->Diamond() < reshuffleHCCost) {
        AlertPanels::CreateNotEnoughHCPanel(reshuffleHCCost - player->Diamond());
        return;
    }
    if (GauntletModel* gauntlet = GauntletModel::instance())
        GauntletActions::ShuffleNode(*gauntlet, gauntletMetaGameNodeInfo, GauntletPurchaseType::HardCurrency);
}

// The event carries any node's id, so other nodes' updates are dropped here.
void GauntletMetaNodePanelScript::OnGauntletNodeInfoUpdated(const std::string& nodeID) {
    if (!gauntletMetaGameNodeInfo || nodeID != gauntletMetaGameNodeInfo->ID) return;
    const GauntletNodeSlots slots = gauntletMetaGameNodeInfo->GauntletItemSlots();
    bool allLocked = true;
    // A null slot counts as not taken and keeps the panel open; an empty list counts as all taken.
    for (const auto& slot : slots) allLocked = allLocked && slot && slot->IsLocked;
    // A node already marked completed is not closed again, so its panel can still show the taken
    // cards.
    if (allLocked && !gauntletMetaGameNodeInfo->NodeCompleted) {
        if (GauntletModel* gauntlet = GauntletModel::instance()) gauntlet->SetNodeCompleted(nodeID);
        DestroyPanel();
        return;
    }
    for (const auto& card : displayCards)
        if (card) card->Refresh();
    ShowRefreshButtons();
}
