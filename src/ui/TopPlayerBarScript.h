#pragma once
// The strip across the top of every menu screen: the player slot and one slot per currency.
// Which slots show is a TopPlayerBarDisplayOptions flag set. Panels push their own set while
// they are open and pop it by the id the push returned; the bottom tab bar sets the base set,
// shown whenever nothing is pushed. The bar is reached through the persistent HUD
// (`HUD::topPlayerBar`); the static Add/RemoveHUDDisplayOption do that for a panel and do
// nothing where no bar exists (a battle-only run, a quitting game).
//
// Pushed sets are kept in push order, not id order: ids wrap round after 2147483646, and
// what shows is always the last one pushed that is still there.
//
// The slots follow the player's currencies through PlayerModel's change events and roll to
// each new value. A reward display first sets the visible values back to their amounts
// before the grant (UiValueRollback), then flies icons to the slots (FlyToBarAndRoll), which
// count up once the icons have landed. The currency slots are one table (CurrencySlot), so
// showing, refreshing, following, flying and rolling back treat every currency alike.

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"

namespace engine {
class Clickable;
class RectTransform;
class Transform;
}  // namespace engine
class Item;
class PanelScript;
class TopBarScript;
class ZVText;

/// How a slot takes a new value: at once, counting up now, or counting up after the delay.
ZV_ENUM(TopPlayerBarRollType, int, Set = 0, Roll = 1, DelayedRoll = 2)

/// The currency slots of the bar, in the order the template lists them.
ZV_ENUM(TopBarCurrencySlot, int, TournamentAttemptTokens = 0, TowerAttemptTokens, EnergyTokens, TimeStones,
        LegendaryHeroEventEnergy, HolidayEventEnergy, Energy, GuildTokens, DungeonTokens, TournamentTokens,
        GauntletTokens, ShardDust, Gold, Diamond)

class TopPlayerBarScript : public engine::Component {
public:
    /// The id a push onto a missing bar answers; never handed out by a bar.
    static constexpr int kNoDisplayOptionId = -1;
    static constexpr int kCurrencySlotCount = int(TopBarCurrencySlot::Diamond) + 1;
    /// The template of the slot made for each chest key id.
    static constexpr const char* kChestKeySlotTemplate = "Prefabs/HUD/TopBarChestKeySlot";

    /// The HUD's top bar, or null when there is none. Creates nothing.
    static TopPlayerBarScript* OfHUD();
    /// Pushes `displayOptions` onto the HUD's bar: its id, or kNoDisplayOptionId without a bar.
    static int AddHUDDisplayOption(const TopPlayerBarDisplayOptions& displayOptions);
    /// Pops an id from the HUD's bar; nothing without a bar, for kNoDisplayOptionId or while
    /// the game is quitting.
    static void RemoveHUDDisplayOption(int displayOptionId);

    /// A currency slot and the icon that flying reward icons aim at.
    struct CurrencySlotParts {
        engine::Handle<TopBarScript> bar;
        engine::Handle<engine::GameObject> icon;
    };

    // ---- parts (set by the template) ----
    engine::Handle<engine::RectTransform> container;  ///< holds the slots; chest-key slots are made in it
    engine::Handle<TopBarScript> playerBarScript;     ///< XP against the next level
    engine::Handle<engine::Clickable> playerBarItem;  ///< the player slot; its object shows or hides
    engine::Handle<engine::GameObject> playerProfileIcon;
    engine::Handle<ZVText> nameText;
    engine::Handle<ZVText> levelText;
    std::array<CurrencySlotParts, kCurrencySlotCount> currencySlots;
    engine::Handle<engine::GameObject> activePanelCollider;  ///< over the bar while a panel it opened is open

    engine::Color energyBarColor{0.85882354f, 0.5529412f, 0.22745098f, 1};
    engine::Color legendaryHeroEventEnergyBarColor{1, 0.42f, 0.23f, 1};
    engine::Color holidayEventEnergyBarColor{0.16078432f, 0.654902f, 0.6392157f, 1};

    /// Pushes a flag set, shows it at once and returns its id (1, 2, ... 2147483646, 0, 1 ...).
    int AddTopBarDisplayOption(const TopPlayerBarDisplayOptions& displayOptions);
    /// Removes an id (an unknown one removes nothing), then shows the last pushed set still
    /// there, or the base set when none is.
    void RemoveTopBarDisplayOption(int displayOptionId);
    /// Sets the base flag set; it shows at once only when nothing is pushed.
    void SetBaseTopBarDisplayOption(const TopPlayerBarDisplayOptions& displayOptions);
    /// Applies a flag set: it becomes CurrentDisplay, the slots show or hide by it (chest-key
    /// slots made on first use) and, once the game has loaded, their values are written.
    void SwitchTopPlayerBarDisplay(const TopPlayerBarDisplayOptions& displayOptions);
    /// The flag set shown last.
    const TopPlayerBarDisplayOptions& CurrentDisplay() const { return currentDisplay; }

    /// Writes every visible slot's value from the models, stopping rolls. O(slots).
    void RefreshTopBar();
    /// Flies icons of a reward from `startPosition` to its slot and rolls the slot once they
    /// have landed; nothing for a type without a slot or whose slot the current set hides.
    void FlyToBarAndRoll(const Item& item, engine::Vec3 startPosition);
    /// Sets each visible slot named by the granted items back to its value before the grant.
    void UiValueRollback(const std::vector<Item>* rewardsList);
    /// Shows the XP against the level's requirement (a full bar at the maximum level).
    void UpdatePlayerXPBar(int xp, TopPlayerBarRollType rollType);
    /// Moves the bar in depth (tutorials bring it in front) and back to PLAYER_BAR_Z.
    void SetZPosition(float zPosition);
    void RestoreZPosition();
    /// Shows the collider over the bar, and hides it when `panelScript` goes.
    void EnableActivePanelCollider();
    void RemoveActivePanelCollider(PanelScript* panelScript);

    /// The slot of a currency; null when the template has none.
    TopBarScript* CurrencyBar(TopBarCurrencySlot slot) const;
    /// The slot made for a chest key id, or null before it was first shown.
    TopBarScript* ChestKeyBar(const std::string& id) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SubscribeModel();
    void OnGameLoaded();
    /// The player's name, level and currencies as the model holds them.
    void ShowPlayer();
    void OnLevelXPChanged();
    void OnChestKeyChanged(const std::string& id);
    void OnPlayerSlotClicked();
    void WireGetMoreButtons();
    /// Opens a panel from the bar: the collider shows until the panel goes.
    void OpenFromBar(PanelScript* (*create)());
    void ShowChestKeySlots(const std::set<std::string>& ids);
    TopBarScript* MakeChestKeySlot(const std::string& id);
    /// Whether the current display shows the slot, whether or not the bar itself is on screen
    /// yet: the menus show the bar only after the load that writes its first values.
    bool IsVisible(const TopBarScript* bar) const;
    bool IsPlayerShown() const;

    std::map<std::string, engine::Handle<TopBarScript>> chestKeyItems;
    std::vector<std::pair<int, TopPlayerBarDisplayOptions>> topPlayerBarDisplayList;
    TopPlayerBarDisplayOptions currentDisplay;
    TopPlayerBarDisplayOptions baseDisplay;
    int topPlayerBarDisplayOptionsCounter = 0;
    engine::Subscription gameLoaded;
    std::vector<engine::Subscription> modelSubscriptions;
    engine::Subscription playerSlotClick;
    engine::Subscription panelDestroyed;
};
