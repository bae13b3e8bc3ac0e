/*
 * Turns the chosen mode into a target level, a set of potions and a gold cost, and sends these as
 * one level-up request. InitPanel builds the card and the rows, subscribes to events and selects
 * the remembered mode, which leads to the first RefreshPanel. RefreshPanel stores the selection in
 * members that the drawing helpers and LevelUpButtonHandler read without recomputing, so a change
 * of level, holdings or gold needs a new refresh before they are right.
 */
#include "src/features/heroes/PotionsPanel.h"

#include <algorithm>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/ABTestingModel.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVText.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/ui/OptionsController.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/PotionsPanelItem.h"
#include "src/ui/AlertPanels.h"

namespace {

constexpr engine::Color kShortColour{1, 0, 0, 1};
constexpr engine::Color kUnpayableCoin{0.45f, 0.45f, 0.45f, 1};
constexpr const char* kEnabledButton = "buttonOrangeCurrency";
constexpr const char* kDisabledButton = "buttonCurrencyDisabled";

int LevelCap() { return FormulasModel::GetCurrentMaxHeroLevelPossible(); }

// Without a player model the gold counts as 0, so a selection with a positive cost cannot be paid.
int64_t PlayerGold() {
    const PlayerModel* player = PlayerModel::instance();
    return player ? player->Gold() : 0;
}

// The shard dust slot depends on the unlock state at the time of the call; InitPanel asks once,
// when the panel opens.
TopPlayerBarDisplayOptions PotionsDisplay() {
    const PlayerModel* player = PlayerModel::instance();
    std::vector<Currency> slots{Currency::SoftCurrency, Currency::HardCurrency};
    if (player && player->IsShardDustUnlocked()) slots.push_back(Currency::ShardDust);
    return TopPlayerBarDisplayOptions(true, slots);
}

}  // namespace

HeroData* PotionsPanel::Hero() const {
    HeroModel* heroes = HeroModel::instance();
    return heroes ? heroes->GetHeroData(heroID) : nullptr;
}

// ---- building ----------------------------------------------------------------------------

void PotionsPanel::InitPanel(const HeroData& heroData) {
    heroID = heroData.id();
    // Level, xp, damage and HP are recorded before anything is drawn: they are the starting point
    // for the bar and for the gains shown after a level-up.
    prevLevel = heroData.level();
    prevXp = heroData.xp();
    oldDamage = heroData.GetHeroDamage();
    oldHp = heroData.GetMaxHP();
    BuildHeroCard(heroData);
    BuildRows(heroData);

    if (HeroModel* heroes = HeroModel::instance())
        xpChanged_ = heroes->HeroXPLevelChangedDelegate.Subscribe([this](HeroData& hero) {
            // The event reports changes of other heroes too, so they are filtered by id.
            if (hero.id() == heroID) xpProgressRedraw.Request(*this);
        });
    if (LevelUpButton) clicks_.push_back(LevelUpButton->onClick.Subscribe([this] { LevelUpButtonHandler(); }));
    for (size_t i = 0; i < toggleButtonSelected.size(); ++i)
        if (engine::Clickable* toggle = toggleButtonSelected[i].Get())
            clicks_.push_back(toggle->onClick.Subscribe([this, i] { ToggleButtonHandler(int(i)); }));

    XPProgressUIHandler();
    if (TitleText) TitleText->SetText("UPGRADE");
    if (NoPotionsText) NoPotionsText->SetText("NO_POTIONS");
    if (levelButtonText) levelButtonText->SetText("LEVEL_UP_LOWER");
    // The id is kept because OnDestroy needs it to take this display option off the top bar again.
    topBarDisplayOptionsId = TopPlayerBarScript::AddHUDDisplayOption(PotionsDisplay());
    DrawLevel(prevLevel, prevXp);
    const OptionsController* options = OptionsController::instance();
    // Falls back to the maximum mode without an options controller. It comes after BuildRows
    // because the refresh it triggers walks the rows.
    ToggleButtonHandler(options ? options->HeroLevellingDefaultIndex : 1);
}

void PotionsPanel::BuildHeroCard(const HeroData& heroData) {
    if (!HeroInfo) return;
    engine::GameObject* card = engine::Templates::Instantiate(HeroListItem::kTemplate, &HeroInfo->transform());
    auto* item = card ? card->GetComponent<HeroListItem>() : nullptr;
    if (!item) return;
    card->transform().SetLocalPosition({0, 0, card->transform().LocalPosition().z});
    card->SetLayerRecursively(HeroInfo->Layer());  // drawn and tapped through the panel's camera
    heroListItem = engine::Handle<HeroListItem>(item);
    // The card serves as a display here: its own button is off and its upgrade buttons are hidden.
    item->SetButtonActive(false);
    item->Init(&heroData, HeroSortingType::Damage, {}, {.hideUpgradeButtons = true});
    item->ShowHeroLevel(true);
    item->ShowHeroName(false);
}

void PotionsPanel::BuildRows(const HeroData& heroData) {
    const PotionModel* potions = PotionModel::instance();
    if (!potions || !PotionsContainer) return;
    for (const PotionData& potion : potions->GetAllPotionData(true)) {
        engine::GameObject* row =
            engine::Templates::Instantiate(PotionsPanelItem::kTemplate, &PotionsContainer->transform());
        auto* item = row ? row->GetComponent<PotionsPanelItem>() : nullptr;
        if (!item) continue;
        row->SetLayerRecursively(PotionsContainer->Layer());  // drawn by the panel's camera
        item->Init(heroData, potion);
        // Keyed by potion id, the same key potionsToUse has, so a row finds its count by lookup.
        // Kinds the player does not hold get a row as well; the refresh hides it.
        potionsPanelItems[potion.PotionID()] = engine::Handle<PotionsPanelItem>(item);
    }
}

void PotionsPanel::OnDestroy() {
    // While the game quits, the unsubscribing and the top bar call are skipped, as the objects
    // they reach may already be gone. The base class is called in both cases.
    if (!GameController::isGameQuitting()) {
        xpChanged_.Reset();
        clicks_.clear();
        TopPlayerBarScript::RemoveHUDDisplayOption(topBarDisplayOptionsId);
    }
    PanelScript::OnDestroy();
}

// ---- the selection -------------------------------------------------------------------------

void PotionsPanel::ToggleButtonHandler(int index) {
    PlayTapSound();
    // An index outside the list of looks is forced to a valid mode: -1 becomes 0 and 5 becomes 1.
    if (index < 0 || index >= int(toggleButtonGO.size())) index = std::clamp(index, 0, 1);
    for (size_t i = 0; i < toggleButtonGO.size(); ++i)
        if (engine::GameObject* look = toggleButtonGO[i].Get()) look->SetActive(int(i) == index);
    currentLevellingIndex = index;
    if (OptionsController* options = OptionsController::instance()) options->HeroLevellingDefaultIndex = index;
    RefreshPanel();
}

void PotionsPanel::RefreshPanel() {
    const HeroData* hero = Hero();
    const PotionModel* potions = PotionModel::instance();
    if (!hero || !potions) return;
    const int level = hero->level();
    maxLevel = potions->GetMaxAvailableLevel(*hero);
    // At level 9 with potions enough for level 12, mode 0 aims at 10 and mode 1 at 12. If the
    // potions reach no further than 9, both modes aim at 9 and the button stays disabled.
    targetLevel = currentLevellingIndex == 0 ? std::min(level + 1, maxLevel) : maxLevel;
    potions->GetPotionsToLevel(level, targetLevel, hero->xp(), potionsToUse, postXP);

    // The two figures have different limits: the first depends on the level cap alone and reads +0
    // at the cap, the second counts the levels the held potions reach.
    ShowModeTexts(std::min(1, LevelCap() - level), maxLevel - level);
    const int64_t gold = PlayerGold();
    currencyCost = potions->GetSoftCurrencyNeededToLevel(level, targetLevel);
    const bool enabled = gold >= currencyCost && level < targetLevel;
    SetLevelUpButton(enabled);
    // The flag is true whenever the target lies above the current level, with or without the gold
    // to pay for it.
    UpdateCurrencyCost(enabled || level < targetLevel, gold);
    ShowPotionsNecessaryToLevelUp();
}

void PotionsPanel::ShowModeTexts(int oneLevel, int maxLevels) {
    const std::string one = '+' + std::to_string(oneLevel);
    // The selected and deselected looks are separate texts, so both are written and a toggle needs
    // no new text.
    for (ZVText* text : {oneLevelTextSelected.Get(), oneLevelTextDeselected.Get()})
        if (text) HeroUISetters::ShowPlain(*text, one);
    const std::string most = LocalizationModel::GetFormattedString("MAX_LEVEL_BUTTON", maxLevels);
    for (ZVText* text : {maxLevelTextSelected.Get(), maxLevelTextDeselected.Get()})
        if (text) HeroUISetters::ShowPlain(*text, most);
}

void PotionsPanel::SetLevelUpButton(bool enabled) {
    if (LevelUpButton) LevelUpButton->interactable = enabled;
    if (LevelUpButtonSprite)
        LevelUpButtonSprite->SetSprite(panelparts::kSpriteCollection, enabled ? kEnabledButton : kDisabledButton);
}

void PotionsPanel::UpdateCurrencyCost(bool showColouredCost, int64_t gold) {
    if (!costText) return;
    HeroUISetters::ShowPlain(*costText, ZVTool::FormatLargeNumber(double(currencyCost)));
    // With a level to gain, a cost of 500 and 300 gold, the number turns red and the coin keeps
    // its colour. With no level to gain the number is white and the coin grey.
    costText->SetColour(showColouredCost && gold < currencyCost ? kShortColour : engine::Color::White());
    if (costIcon) costIcon->color = showColouredCost ? engine::Color::White() : kUnpayableCoin;
}

void PotionsPanel::ShowPotionsNecessaryToLevelUp() {
    bool anyShown = false;
    for (const auto& [potionID, handle] : potionsPanelItems) {
        PotionsPanelItem* item = handle.Get();
        if (!item || !item->GetPotionData()) continue;
        // Visibility follows what is held, not what is used: a held potion the selection does not
        // need stays visible with a count of 0.
        const bool held = item->GetPotionData()->Amount >= 1;
        item->gameObject().SetActive(held);
        anyShown = anyShown || held;
        const auto used = potionsToUse.find(potionID);
        item->UpdateAmountToLevelUpText(used == potionsToUse.end() ? 0 : used->second);
    }
    if (NoPotionsText) NoPotionsText->gameObject().SetActive(!anyShown);
}

void PotionsPanel::LevelUpButtonHandler() {
    PlayTapSound();
    HeroData* hero = Hero();
    PotionModel* potions = PotionModel::instance();
    // Checked again on the tap, because the hero or the gold may have changed since the refresh
    // that set the button's state.
    if (!hero || !potions || PlayerGold() < currencyCost || hero->level() >= targetLevel) return;
    // A copy, because a refresh before the reply arrives would overwrite potionsToUse, and the
    // effects must match what was sent.
    const PotionModel::PotionCounts spent = potionsToUse;
    const bool sent = potions->LevelUpWithPotions(
        *hero, targetLevel, spent, int(currencyCost), 0,
        [self = engine::Handle<PotionsPanel>(this), spent](const ServerResponse& reply) {
            // The reply can arrive after the panel is closed, so the callback holds a handle and
            // stops if it no longer resolves.
            PotionsPanel* panel = self.Get();
            if (!panel || !reply.IsSuccess()) return;
            if (ABTestingModel* tests = ABTestingModel::instance()) tests->SignalUpgradingHeroThroughFlow();
            for (const auto& [potionID, count] : spent)
                if (auto item = panel->potionsPanelItems.find(potionID);
                    item != panel->potionsPanelItems.end() && count > 0 && item->second)
                    item->second->PlayPotionUsePS();
            // The level, the potions and the gold have changed, so target and cost are worked out
            // anew for the next tap.
            panel->RefreshPanel();
        });
    if (!sent) {
        // The holdings or the gold changed under the selection: nothing was sent.
        AlertPanels::CreateAlertPanel({.title = "ERROR", .description = "ERROR_GENERAL"});
        RefreshPanel();
    }
}
