/*
 * Keeps the bar's slots in step with the current flag set and the player model. A pushed, popped
 * or base set goes through SwitchTopPlayerBarDisplay, which shows or hides slots and, once the
 * game has loaded, has RefreshTopBar write their values. Currency events and rewards reach their
 * slots through the kSlotRules table; chest keys and XP have paths of their own. Awake wires
 * clicks and the base set, while OnGameLoaded registers the bar with the HUD and subscribes to the
 * model. Template parts may be missing, so they are checked before use.
 */
#include "src/ui/TopPlayerBarScript.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/Item.h"
#include "src/model/ModelRequests.h"
#include "src/model/PlayerModel.h"
#include "src/ui/FlyingItem.h"
#include "src/ui/PanelScript.h"
#include "src/ui/BattleHooks.h"
#include "src/ui/TopBarScript.h"
#include "src/ui/TopPlayerBarCalls.h"

namespace {

using ChangeEvent = engine::Event<const ItemManifest&> PlayerModel::*;
using SV = ServerVarsModel;

/// What one currency slot shows and follows.
struct SlotRule {
    // Index into currencySlots. Lookups use this field, not the row's place in the table, so the
    // order of the rows carries no meaning.
    TopBarCurrencySlot slot;
    ItemType item;
    bool TopPlayerBarDisplayOptions::*flag;
    int (*value)(const PlayerModel&);
    /// The pool's maximum; null for plain counts.
    int (*max)(const PlayerModel&);
    ChangeEvent changed;
    /// The pool's maximum follows the level: PlayerModel::SetMaxEnergy before reading it.
    bool levelPool;
};

using S = TopBarCurrencySlot;
using O = TopPlayerBarDisplayOptions;
using P = const PlayerModel&;

// One row per TopBarCurrencySlot value, 14 in all as Diamond is 13. With too few rows the array
// still compiles and ends in zeroed ones, whose null member pointers the loops below would use. A
// row with levelPool true must also have a max getter, since OnLevelXPChanged calls it without a
// check.
const std::array<SlotRule, TopPlayerBarScript::kCurrencySlotCount> kSlotRules = {{
    {S::TournamentAttemptTokens, ItemType::TournamentAttemptToken, &O::TournamentAttemptTokens,
     [](P p) { return p.TournamentAttemptTokens(); }, [](P) { return SV::MaxTournamentAttemptTokens; },
     &PlayerModel::TournamentAttemptTokenChangedDelegate, false},
    {S::TowerAttemptTokens, ItemType::TowerAttemptToken, &O::TowerAttemptTokens,
     [](P p) { return p.TowerAttemptTokens(); }, [](P) { return SV::MaxTowerAttemptTokens; },
     &PlayerModel::TowerAttemptTokenChangedDelegate, false},
    {S::EnergyTokens, ItemType::EnergyToken, &O::EnergyTokens, [](P p) { return p.EnergyTokens(); },
     [](P) { return SV::MaxEnergyTokens; }, &PlayerModel::EnergyTokensChangedDelegate, false},
    {S::TimeStones, ItemType::TimeStone, &O::TimeStones, [](P p) { return p.TimeStones(); }, nullptr,
     &PlayerModel::TimeStonesChangedDelegate, false},
    {S::LegendaryHeroEventEnergy, ItemType::LegendaryHeroEventEnergy, &O::LegendaryHeroEventEnergy,
     [](P p) { return p.LegendaryHeroEventEnergy(); }, [](P p) { return p.LegendaryHeroEventMaxEnergy(); },
     &PlayerModel::LegendaryHeroEventEnergyChangedDelegate, true},
    {S::HolidayEventEnergy, ItemType::HolidayEventEnergy, &O::HolidayEventEnergy,
     [](P p) { return p.HolidayEventEnergy(); }, [](P p) { return p.HolidayEventMaxEnergy(); },
     &PlayerModel::HolidayEventEnergyChangedDelegate, true},
    {S::Energy, ItemType::Energy, &O::Energy, [](P p) { return p.Energy(); }, [](P p) { return p.MaxEnergy(); },
     &PlayerModel::EnergyChangedDelegate, true},
    {S::GuildTokens, ItemType::GuildToken, &O::GuildTokens, [](P p) { return p.GuildTokens(); }, nullptr,
     &PlayerModel::GuildTokenChangedDelegate, false},
    {S::DungeonTokens, ItemType::DungeonToken, &O::DungeonTokens, [](P p) { return p.DungeonTokens(); }, nullptr,
     &PlayerModel::DungeonTokenChangedDelegate, false},
    {S::TournamentTokens, ItemType::TournamentToken, &O::TournamentTokens, [](P p) { return p.TournamentTokens(); },
     nullptr, &PlayerModel::TournamentTokenChangedDelegate, false},
    {S::GauntletTokens, ItemType::GauntletToken, &O::GauntletTokens, [](P p) { return p.GauntletTokens(); }, nullptr,
     &PlayerModel::GauntletTokenChangedDelegate, false},
    {S::ShardDust, ItemType::ShardDust, &O::ShardDust, [](P p) { return p.ShardDust(); }, nullptr,
     &PlayerModel::ShardDustChangedDelegate, false},
    {S::Gold, ItemType::Gold, &O::Gold, [](P p) { return p.Gold(); }, nullptr, &PlayerModel::GoldChangedDelegate, false},
    {S::Diamond, ItemType::Diamond, &O::Diamond, [](P p) { return p.Diamond(); }, nullptr,
     &PlayerModel::DiamondChangedDelegate, false},
}};

// Null for item types without a currency slot, such as PlayerXP and ChestKey, which the callers
// handle before asking.
const SlotRule* RuleOf(ItemType type) {
    auto it = std::find_if(kSlotRules.begin(), kSlotRules.end(), [type](const SlotRule& r) { return r.item == type; });
    return it == kSlotRules.end() ? nullptr : &*it;
}

std::optional<int> MaxOf(const SlotRule& rule, const PlayerModel& player) {
    return rule.max ? std::optional<int>(rule.max(player)) : std::nullopt;
}

void SetShown(engine::GameObject& object, bool shown) {
    if (object.ActiveSelf() != shown) object.SetActive(shown);
}

}  // namespace

// ---- how panels reach the bar -------------------------------------------------------------

namespace {
// Address of the HUD's handle to its bar, through a hook that may not be set. A pointer is
// returned so that callers can write the handle as well as read it.
engine::Handle<TopPlayerBarScript>* HUDSlot() {
    auto* slot = BattleHooks::Current().hudTopBar;
    return slot ? slot() : nullptr;
}
}  // namespace

// The bar enters this handle in OnGameLoaded, not in Awake, so existing in the scene is not enough
// to be found here.
TopPlayerBarScript* TopPlayerBarScript::OfHUD() {
    engine::Handle<TopPlayerBarScript>* slot = HUDSlot();
    return slot ? slot->Get() : nullptr;
}

int TopPlayerBarScript::AddHUDDisplayOption(const TopPlayerBarDisplayOptions& displayOptions) {
    TopPlayerBarScript* bar = OfHUD();
    return bar ? bar->AddTopBarDisplayOption(displayOptions) : kNoDisplayOptionId;
}

void TopPlayerBarScript::RemoveHUDDisplayOption(int displayOptionId) {
    if (displayOptionId == kNoDisplayOptionId || GameController::isGameQuitting()) return;
    if (TopPlayerBarScript* bar = OfHUD()) bar->RemoveTopBarDisplayOption(displayOptionId);
}

// ---- life ---------------------------------------------------------------------------------

void TopPlayerBarScript::Awake() {
    const engine::Vec3 at = transform().LocalPosition();
    transform().SetLocalPosition({at.x, at.y, ZVConst::PLAYER_BAR_Z});
    if (GameController* spine = GameController::instance())
        gameLoaded = spine->GameLoadedDelegate.Subscribe([this] { OnGameLoaded(); });
    if (playerBarItem) playerSlotClick = playerBarItem->onClick.Subscribe([this] { OnPlayerSlotClicked(); });
    WireGetMoreButtons();
    if (activePanelCollider) activePanelCollider->SetActive(false);
    SetBaseTopBarDisplayOption(TopPlayerBarDisplayOptions::DefaultDisplay());
    // A bar created after the load has missed GameLoadedDelegate, so it catches up here.
    if (GameController::isGameLoaded()) OnGameLoaded();
}

void TopPlayerBarScript::OnDestroy() {
    // Clears the HUD's handle only while it still names this bar; if another bar has registered
    // since, its entry must survive.
    if (engine::Handle<TopPlayerBarScript>* slot = HUDSlot(); slot && *slot == this) *slot = nullptr;
}

void TopPlayerBarScript::SubscribeModel() {
    // Starting from an empty list keeps a single set of subscriptions if this runs again.
    modelSubscriptions.clear();
    PlayerModel* player = InstanceManager::GetInstance<PlayerModel>();
    if (!player) return;
    for (const SlotRule& rule : kSlotRules) {
        // The row is captured by reference, which works because kSlotRules lasts as long as the
        // program. Model and slot are looked up again at each event, since either may be missing
        // by then. The change's own data is ignored in favour of the model's total, and hidden
        // slots are rolled too.
        modelSubscriptions.push_back((player->*rule.changed).Subscribe([this, &rule](const ItemManifest&) {
            PlayerModel* model = PlayerModel::instance();
            TopBarScript* bar = CurrencyBar(rule.slot);
            if (!model || !bar) return;
            // Comes before the roll so that the new amount is not paired with a maximum from the
            // previous level.
            if (rule.levelPool) model->SetMaxEnergy();
            bar->RollNumber(rule.value(*model), MaxOf(rule, *model));
        }));
    }
    modelSubscriptions.push_back(
        player->ChestKeyChangedDelegate.Subscribe([this](const ItemManifest& change) { OnChestKeyChanged(change.id); }));
    modelSubscriptions.push_back(player->LevelXPChangedDelegate.Subscribe([this](const ItemManifest&) { OnLevelXPChanged(); }));
    modelSubscriptions.push_back(player->PlayerNameChangedDelegate.Subscribe([this](const std::string& name) {
        if (nameText) nameText->SetText(name);
    }));
}

void TopPlayerBarScript::OnGameLoaded() {
    // The HUD and the models exist from the creation of the singletons on, which comes after
    // the play scene (and this bar) and before the game has loaded.
    if (engine::Handle<TopPlayerBarScript>* slot = HUDSlot()) *slot = engine::Handle<TopPlayerBarScript>(this);
    SubscribeModel();
    ShowPlayer();
    // A game server's sync at the start replaces the player's record without the change
    // events: the bar shows the record again once that sync is in.
    ModelRequests::Get().afterStartSync([self = engine::Handle<TopPlayerBarScript>(this)] {
        // The sync may finish after the bar is gone, hence a handle checked here instead of a
        // captured this.
        if (TopPlayerBarScript* bar = self.Get()) bar->ShowPlayer();
    });
}

void TopPlayerBarScript::ShowPlayer() {
    if (PlayerModel* player = PlayerModel::instance(); player && nameText)
        nameText->SetText(player->PlayerName().empty() ? LocalizationModel::GetLocalizedString("PLAYER")
                                                       : player->PlayerName());
    RefreshTopBar();
}

// A new level can change the energy maxima, so after the XP roll the three level pools are
// rewritten with amount and maximum. SetMaxEnergy has to precede the loop that reads them. Gold
// and the other slots are left to their own events.
void TopPlayerBarScript::OnLevelXPChanged() {
    PlayerModel* player = PlayerModel::instance();
    if (!player) return;
    if (levelText) levelText->SetText(std::to_string(player->Level()));
    UpdatePlayerXPBar(player->XP(), TopPlayerBarRollType::Roll);
    player->SetMaxEnergy();
    for (const SlotRule& rule : kSlotRules)
        if (TopBarScript* bar = CurrencyBar(rule.slot); bar && rule.levelPool)
            bar->SetValue(rule.value(*player), rule.max(*player), true);
}

// Ignored while the id has no slot; once a set names the id, ShowChestKeySlots makes the slot and
// the refresh reads the count. An id missing from the model's map counts as 0 keys.
void TopPlayerBarScript::OnChestKeyChanged(const std::string& id) {
    PlayerModel* player = PlayerModel::instance();
    TopBarScript* bar = ChestKeyBar(id);
    if (!player || !bar) return;
    auto it = player->ChestKeys().find(id);
    bar->RollNumber(it == player->ChestKeys().end() ? 0 : it->second);
}

// ---- the display stack --------------------------------------------------------------------

int TopPlayerBarScript::AddTopBarDisplayOption(const TopPlayerBarDisplayOptions& displayOptions) {
    // The remainder keeps the addition from ever overflowing: 2147483646 + 1 is 2147483647, whose
    // remainder is 0. Ids therefore stay non-negative and cannot collide with kNoDisplayOptionId.
    topPlayerBarDisplayOptionsCounter = (topPlayerBarDisplayOptionsCounter + 1) % std::numeric_limits<int>::max();
    topPlayerBarDisplayList.emplace_back(topPlayerBarDisplayOptionsCounter, displayOptions);
    SwitchTopPlayerBarDisplay(displayOptions);
    return topPlayerBarDisplayOptionsCounter;
}

// With sets 1, 2 and 3 pushed, removing 2 leaves 3 on show, while removing 3 brings 2 back. An
// unknown id just applies the present top set again.
void TopPlayerBarScript::RemoveTopBarDisplayOption(int displayOptionId) {
    std::erase_if(topPlayerBarDisplayList, [displayOptionId](const auto& entry) { return entry.first == displayOptionId; });
    // Copied: applying a set must not read from the list it may come from.
    const TopPlayerBarDisplayOptions top =
        topPlayerBarDisplayList.empty() ? baseDisplay : topPlayerBarDisplayList.back().second;
    SwitchTopPlayerBarDisplay(top);
}

void TopPlayerBarScript::SetBaseTopBarDisplayOption(const TopPlayerBarDisplayOptions& displayOptions) {
    baseDisplay = displayOptions;
    if (topPlayerBarDisplayList.empty()) SwitchTopPlayerBarDisplay(baseDisplay);
}

void TopPlayerBarScript::SwitchTopPlayerBarDisplay(const TopPlayerBarDisplayOptions& displayOptions) {
    // Stored before the quitting check, so CurrentDisplay answers the latest set even when the
    // slots are no longer touched.
    currentDisplay = displayOptions;
    if (GameController::isGameQuitting()) return;
    if (playerBarItem) SetShown(playerBarItem->gameObject(), currentDisplay.Player);
    for (const SlotRule& rule : kSlotRules)
        if (TopBarScript* bar = CurrencyBar(rule.slot)) SetShown(bar->gameObject(), currentDisplay.*rule.flag);
    // Has to run before the refresh, so that slots made here get their counts in the same pass.
    ShowChestKeySlots(currentDisplay.ChestKeys);
    if (GameController::isGameLoaded()) RefreshTopBar();
}

// Slots are kept once made: after showing {a} and then {b}, the slot of a still exists but is
// hidden. The second loop therefore runs over the slots made so far, not over ids, to reach those
// the new set no longer names.
void TopPlayerBarScript::ShowChestKeySlots(const std::set<std::string>& ids) {
    for (const std::string& id : ids)
        if (!ChestKeyBar(id)) MakeChestKeySlot(id);
    for (auto& [id, bar] : chestKeyItems)
        if (bar) SetShown(bar->gameObject(), ids.contains(id));
}

TopBarScript* TopPlayerBarScript::MakeChestKeySlot(const std::string& id) {
    if (!container) return nullptr;
    engine::GameObject* made = engine::Templates::Instantiate(kChestKeySlotTemplate, &container->transform());
    TopBarScript* bar = made ? made->GetComponent<TopBarScript>() : nullptr;
    if (!bar) return nullptr;
    made->SetLayerRecursively(gameObject().Layer());
    bar->SetImage(id);
    chestKeyItems[id] = engine::Handle<TopBarScript>(bar);
    return bar;
}

// ---- values -------------------------------------------------------------------------------

TopBarScript* TopPlayerBarScript::CurrencyBar(TopBarCurrencySlot slot) const {
    // The enum value is the index, so currencySlots has to be filled in enum order.
    return currencySlots[size_t(slot)].bar.Get();
}

TopBarScript* TopPlayerBarScript::ChestKeyBar(const std::string& id) const {
    auto it = chestKeyItems.find(id);
    return it == chestKeyItems.end() ? nullptr : it->second.Get();
}

bool TopPlayerBarScript::IsVisible(const TopBarScript* bar) const { return bar && bar->gameObject().ActiveSelf(); }

bool TopPlayerBarScript::IsPlayerShown() const { return playerBarItem && playerBarItem->gameObject().ActiveSelf(); }

// Does nothing while the container is switched off. The layout rebuild follows slots that have
// just come or gone and needs no player, so it precedes the model check.
void TopPlayerBarScript::RefreshTopBar() {
    if (!container || !container->gameObject().ActiveSelf()) return;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*container);
    PlayerModel* player = PlayerModel::instance();
    if (!player) return;
    for (const SlotRule& rule : kSlotRules) {
        TopBarScript* bar = CurrencyBar(rule.slot);
        if (!IsVisible(bar)) continue;
        if (rule.max) bar->SetValue(rule.value(*player), rule.max(*player), true);
        else bar->SetValue(rule.value(*player), true);
    }
    for (auto& [id, bar] : chestKeyItems) {
        if (!IsVisible(bar.Get())) continue;
        auto it = player->ChestKeys().find(id);
        bar->SetValue(it == player->ChestKeys().end() ? 0 : it->second, true);
    }
    if (IsPlayerShown()) {
        if (levelText) levelText->SetText(std::to_string(player->Level()));
        UpdatePlayerXPBar(player->XP(), TopPlayerBarRollType::Set);
    }
}

void TopPlayerBarScript::UpdatePlayerXPBar(int xp, TopPlayerBarRollType rollType) {
    PlayerModel* player = PlayerModel::instance();
    if (!player || !playerBarScript) return;
    const int max = player->GetCurrentRequiredXP();
    // At the maximum level the requirement stands in for the XP: with 500 required, 120 XP shows
    // as 120 of 500 below that level and as 500 of 500 at it.
    const int shown = player->IsMaxLevel() ? max : xp;
    switch (rollType) {
        case TopPlayerBarRollType::Set: playerBarScript->SetValue(shown, max, true); break;
        case TopPlayerBarRollType::Roll: playerBarScript->RollNumber(shown, max); break;
        case TopPlayerBarRollType::DelayedRoll: playerBarScript->DelayedRollNumber(shown, max); break;
    }
}

// ---- rewards ------------------------------------------------------------------------------

void TopPlayerBarScript::FlyToBarAndRoll(const Item& item, engine::Vec3 startPosition) {
    // Expects the grant to be in the model already: item.amount feeds only the icons, while the
    // slot rolls to the model's total. With 100 gold, a grant of 50 and a slot rolled back to 100,
    // the icons carry 50 and the slot counts up to 150.
    PlayerModel* player = PlayerModel::instance();
    if (!player) return;
    auto fly = [&](const engine::GameObject* target) {
        if (target) FlyingItem::CreateFlyingItems(item.itemType, item.amount, startPosition, target->transform().Position());
    };
    if (item.itemType == ItemType::ChestKey) {
        TopBarScript* bar = ChestKeyBar(item.itemId);
        // Visibility is judged by the flag set, not by the object's active state; a chest key also
        // needs a slot to aim at.
        if (!currentDisplay.ChestKeys.contains(item.itemId) || !bar) return;
        fly(&bar->gameObject());
        auto it = player->ChestKeys().find(item.itemId);
        bar->DelayedRollNumber(it == player->ChestKeys().end() ? 0 : it->second);
        return;
    }
    if (item.itemType == ItemType::PlayerXP) {
        if (!currentDisplay.Player) return;
        fly(playerProfileIcon.Get());
        if (levelText) levelText->SetText(std::to_string(player->Level()));
        UpdatePlayerXPBar(player->XP(), TopPlayerBarRollType::DelayedRoll);
        return;
    }
    const SlotRule* rule = RuleOf(item.itemType);
    if (!rule || !(currentDisplay.*rule->flag)) return;
    fly(currencySlots[size_t(rule->slot)].icon.Get());
    if (TopBarScript* bar = CurrencyBar(rule->slot)) bar->DelayedRollNumber(rule->value(*player), MaxOf(*rule, *player));
}

// Meant to run after the grant and before FlyToBarAndRoll, so that the later roll of a currency or
// chest key starts from the old amount kept in the item's manifest. A null list does nothing.
void TopPlayerBarScript::UiValueRollback(const std::vector<Item>* rewardsList) {
    PlayerModel* player = PlayerModel::instance();
    if (!rewardsList || !player) return;
    for (const Item& item : *rewardsList) {
        if (!item.manifest) {
            // A Chest without a manifest is passed over silently, other types log an error; either
            // way there is no old amount to show.
            if (item.itemType != ItemType::Chest) ZVDebug::LogError("item.Manifest is null for " + item.ToString());
            continue;
        }
        const int* old = item.manifest->OldInfoAs<int>();
        if (item.itemType == ItemType::ChestKey) {
            if (TopBarScript* bar = ChestKeyBar(item.itemId); bar && old) bar->SetValue(*old, true);
        } else if (item.itemType == ItemType::PlayerXP) {
            if (!IsPlayerShown()) continue;
            if (levelText) levelText->SetText(std::to_string(player->Level()));
            UpdatePlayerXPBar(player->XP(), TopPlayerBarRollType::Set);
        } else if (const SlotRule* rule = RuleOf(item.itemType); rule && old) {
            TopBarScript* bar = CurrencyBar(rule->slot);
            if (!IsVisible(bar)) continue;
            // Only the amount goes back, the maximum is the present one: energy raised from 20 to
            // 50 with a maximum of 60 shows 20 of 60.
            if (rule->max) bar->SetValue(*old, rule->max(*player), true);
            else bar->SetValue(*old, true);
        }
    }
}

// ---- buttons and depth --------------------------------------------------------------------

void TopPlayerBarScript::OnPlayerSlotClicked() {
    // The collider goes up before the panel is created, and RemoveActivePanelCollider takes it
    // down again if none came. In the reverse order a failed opening would leave the bar covered.
    EnableActivePanelCollider();
    chromecalls::PlayTapSound();
    RemoveActivePanelCollider(chromecalls::CreatePlayerInfoPanel());
}

// Four slots get an opener and a colour; Diamond gets an empty function and no colour. The lambda
// turns a null creator into an empty std::function instead of one that would call a null pointer.
void TopPlayerBarScript::WireGetMoreButtons() {
    auto init = [this](TopBarCurrencySlot slot, PanelScript* (*create)(), std::optional<engine::Color> colour) {
        if (TopBarScript* bar = CurrencyBar(slot))
            bar->Init(create ? std::function<void()>([this, create] { OpenFromBar(create); }) : nullptr, colour);
    };
    init(S::Energy, &chromecalls::CreateEnergyBoostPanel, energyBarColor);
    init(S::TimeStones, &chromecalls::CreateTimeStoneBoostPanel, energyBarColor);
    init(S::LegendaryHeroEventEnergy, &chromecalls::CreateLegendaryHeroEventEnergyBoostPanel,
         legendaryHeroEventEnergyBarColor);
    init(S::HolidayEventEnergy, &chromecalls::CreateHolidayEventEnergyBoostPanel, holidayEventEnergyBarColor);
    init(S::Diamond, nullptr, std::nullopt);
}

void TopPlayerBarScript::OpenFromBar(PanelScript* (*create)()) {
    EnableActivePanelCollider();
    RemoveActivePanelCollider(create());
}

void TopPlayerBarScript::EnableActivePanelCollider() {
    if (activePanelCollider) activePanelCollider->SetActive(true);
}

void TopPlayerBarScript::RemoveActivePanelCollider(PanelScript* panelScript) {
    // No panel opened (the bar opens none of its own): nothing would ever hide the collider.
    if (!panelScript) {
        if (activePanelCollider) activePanelCollider->SetActive(false);
        return;
    }
    // A single member holds the subscription, so opening another panel replaces the one held for
    // the panel before.
    panelDestroyed = panelScript->OnPanelDestroyed.Subscribe([this](PanelScript*) {
        if (activePanelCollider) activePanelCollider->SetActive(false);
    });
}

void TopPlayerBarScript::SetZPosition(float zPosition) {
    // The position is read back so that x and y stay as they are and just the depth changes.
    const engine::Vec3 at = transform().Position();
    transform().SetPosition({at.x, at.y, zPosition});
}

void TopPlayerBarScript::RestoreZPosition() { SetZPosition(ZVConst::PLAYER_BAR_Z); }
