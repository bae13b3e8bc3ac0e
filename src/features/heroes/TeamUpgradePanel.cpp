/*
 * Plans upgrades for a set of heroes, shows the result with its cost and sends it as one request.
 * Init stores the hero ids and feeds the planner, then fills one block per hero and the cost strip
 * from the plan. A tap runs UpgradeAllHeroes, and the server's answer lands in OnUpgradeReply.
 * Ids, the planner's working copies and the blocks are matched by index, so all three must keep
 * the same order.
 */
#include "src/features/heroes/TeamUpgradePanel.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/ABTestingModel.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/model/Item.h"
#include "src/model/PlayerModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"
#include "src/model/TeamModel.h"
#include "src/foundation/ServerResponse.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/ItemDisplayScript.h"
#include "src/features/heroes/TeamUpgradeRows.h"
#include "src/ui/AlertPanels.h"

namespace {

constexpr const char* kButtonEnabled = "buttonGreenCurrency";
constexpr const char* kButtonDisabled = "buttonDisabled";
constexpr engine::Vec2 kCostTileSize{1.6f, 1.6f};

int64_t PlayerGold() {
    // Without a player model the gold counts as 0, so planning starts from an empty purse.
    const PlayerModel* player = PlayerModel::instance();
    return player ? player->Gold() : 0;
}

// Gold only.
const TopPlayerBarDisplayOptions& TeamUpgradeTabDisplay() {
    static const TopPlayerBarDisplayOptions options(TopPlayerBarDisplayRequest{.gold = true});
    return options;
}

void Alert(const char* title, const char* description) {
    AlertPanels::CreateAlertPanel(DialogRequest{.title = title, .description = description, .makePanelNotExitable = true});
}

// The entries of a used-item map, stably sorted by `before` (equal keys stay in id order).
template <class Counts, class Less>
std::vector<std::pair<std::string, int>> Ordered(const Counts& counts, Less before) {
    std::vector<std::pair<std::string, int>> entries;
    for (const auto& [id, count] : counts) entries.emplace_back(id, int(count));
    std::stable_sort(entries.begin(), entries.end(), before);
    return entries;
}

}  // namespace

void TeamUpgradePanel::Awake() {
    PanelScript::Awake();
    // The id is kept so that OnDestroy withdraws exactly this panel's entry from the top bar.
    topBarDisplayOptionsId = TopPlayerBarScript::AddHUDDisplayOption(TeamUpgradeTabDisplay());
}

void TeamUpgradePanel::OnDestroy() {
    TopPlayerBarScript::RemoveHUDDisplayOption(topBarDisplayOptionsId);
    PanelScript::OnDestroy();
}

std::vector<HeroData*> TeamUpgradePanel::CurrentHeroes() const { return heroparts::HeroRecords(currentHeroIds); }

void TeamUpgradePanel::Init(const std::vector<HeroData*>& heroes) {
    SetTitle(heroes.size() < 2 ? "TRAIN_HERO" : "TRAIN_TEAM");
    // The planner is emptied before the loop adds heroes; a reset after it would drop them. The
    // ids are only appended here, so Init expects a panel that has not been filled yet.
    ResetUpgrades();
    for (const HeroData* hero : heroes) {
        if (!hero) continue;
        // Id and working copy are added in the same step, so index i means the same hero in both
        // lists.
        currentHeroIds.push_back(hero->id());
        planner.AddHero(*hero);
    }
    // Subscribed ahead of the empty-team return, so a tap with no heroes still reaches the alert.
    if (upgradeTeamButton) upgradeClick = upgradeTeamButton->onClick.Subscribe([this] { UpgradeAllHeroes(); });
    if (currentHeroIds.empty()) {
        heroparts::SetActive(heroListGo, false);
        heroparts::SetActive(emptyTeamTextGo, true);
        InitializeCostSection();
        return;
    }
    // Planning comes before the cost section, which reads the budget that the plan has spent.
    planner.PlanUpgrades();
    InitializeCostSection();
    const std::vector<HeroData*> live = CurrentHeroes();
    std::vector<HeroData>& upgraded = planner.UpgradedHeroes();
    // The shortest list sets the limit: 3 heroes and 5 blocks fill blocks 0 to 2, and the other
    // two stay inactive as the template left them.
    for (size_t i = 0; i < std::min({live.size(), upgraded.size(), teamUpgradeHeroItems.size()}); ++i) {
        TeamUpgradeHeroItem* item = teamUpgradeHeroItems[i].Get();
        if (!item || !live[i]) continue;
        upgraded[i].RefreshBonuses();
        // Activated before Display: the block's Awake overwrites its row list with the fixed rows,
        // so skill rows added earlier would drop out of that list.
        item->gameObject().SetActive(true);
        item->Display(*live[i], upgraded[i]);
    }
}

// The hero ids stay, so the heroes can still be looked up after the plan is emptied.
void TeamUpgradePanel::ResetUpgrades() { planner.Reset(PlayerGold()); }

// ---- the cost -------------------------------------------------------------------------------

void TeamUpgradePanel::InitializeCostSection() {
    // The cost is the gold held now minus what the plan leaves, floored at 0: 5000 held and 3200
    // left shows 1800.
    if (upgradeTeamButtonCostText)
        HeroUISetters::ShowPlain(*upgradeTeamButtonCostText,
                                 ZVTool::Format("{0}{1}", "<sprite=1>",
                                                std::max<int64_t>(0, PlayerGold() - planner.Budget().effectiveGold)));
    // Only the sprite changes. The button still takes taps, and UpgradeAllHeroes answers those
    // that have nothing to send.
    if (upgradeTeamButtonSprite)
        upgradeTeamButtonSprite->SetSprite(panelparts::kSpriteCollection,
                                           planner.WereAnyHeroesUpgraded() ? kButtonEnabled : kButtonDisabled);
    // Tiles are appended, so a redraw has to clear the container first, as OnUpgradeReply does.
    AddCostTiles();
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(0);
    // Nothing here hides the text again; it relies on the template having left it inactive.
    if (!planner.WereAnyInventoryItemsUsed() && noCostText) noCostText->gameObject().SetActive(true);
}

void TeamUpgradePanel::AddCostTiles() {
    const TeamUpgradeBudget& budget = planner.Budget();
    // A missing model does not drop tiles: its lookups yield 0, the sort keys tie, and the order
    // falls back to the next key or to the id order.
    const PotionModel* potions = PotionModel::instance();
    const ScrollModel* scrolls = ScrollModel::instance();
    const RuneModel* runes = RuneModel::instance();
    using Entry = std::pair<std::string, int>;
    auto xp = [&](const std::string& id) {
        const PotionBaseInfo* info = potions ? potions->GetPotionBaseInfo(id) : nullptr;
        return info ? info->XpAmount : 0;
    };
    // Potions worth the most XP come first.
    for (const Entry& e : Ordered(budget.allUsedPotions,
                                  [&](const Entry& a, const Entry& b) { return xp(a.first) > xp(b.first); }))
        AddCostItem(ItemType::Potion, e.second, e.first);
    // Largest amount first, then id: A x3, B x5, C x3 gives B, A, C.
    for (const Entry& e : Ordered(budget.allUsedShards, [](const Entry& a, const Entry& b) {
             return a.second != b.second ? a.second > b.second : a.first < b.first;
         }))
        AddCostItem(ItemType::Shard, e.second, e.first);
    auto scrollRarity = [&](const std::string& id) { return scrolls ? scrolls->GetScrollRarity(id) : 0; };
    // Rarest first and, within a rarity, the smaller amount first: rarity 3 x4, rarity 3 x1,
    // rarity 2 x9 gives 3 x1, 3 x4, 2 x9.
    for (const Entry& e : Ordered(budget.allUsedScrolls, [&](const Entry& a, const Entry& b) {
             const int ra = scrollRarity(a.first), rb = scrollRarity(b.first);
             return ra != rb ? ra > rb : a.second < b.second;
         }))
        AddCostItem(ItemType::Scroll, e.second, e.first);
    auto runeRarity = [&](const std::string& id) {
        const RuneBaseInfo* info = runes ? runes->GetRuneBaseInfo(id) : nullptr;
        return info ? info->rarity : 0;
    };
    // Rarest first too, but here the larger amount leads within a rarity.
    for (const Entry& e : Ordered(budget.allUsedRunes, [&](const Entry& a, const Entry& b) {
             const int ra = runeRarity(a.first), rb = runeRarity(b.first);
             return ra != rb ? ra > rb : a.second > b.second;
         }))
        AddCostItem(ItemType::Rune, e.second, e.first);
}

void TeamUpgradePanel::AddCostItem(ItemType itemType, int amount, const std::string& itemId) {
    if (!costItemsContainer) return;
    ItemDisplayScript* tile = ItemDisplayScript::Build(*costItemsContainer, "CostItem", kCostTileSize, 0, 0);
    tile->transform().SetLocalPosition(costItemLocalPosition);
    // An empty id makes an item from its type and amount alone.
    tile->Init(itemId.empty() ? Item(itemType, amount) : Item(itemType, amount, itemId), false);
    // A cost tile shows the picture and the amount only.
    if (tile->itemNameText) tile->itemNameText->gameObject().SetActive(false);
}

// ---- the request ------------------------------------------------------------------------------

void TeamUpgradePanel::UpgradeAllHeroes() {
    PlayTapSound();
    // Tested before the plan, because an empty team has no upgrades either and would otherwise get
    // the less fitting alert.
    if (currentHeroIds.empty()) return Alert("NO_HEROES_IN_TEAM", "NO_HEROES_IN_TEAM_DESC");
    if (!planner.WereAnyHeroesUpgraded()) return Alert("NO_HERO_UPGRADES_TITLE", "NO_HERO_UPGRADES_DESC");
    TeamModel* teams = TeamModel::instance();
    // Leaves before the blocker goes up; with no request there would be no reply to take it down.
    if (!teams) return;
    screenBlockerId = ScreenBlocker::Add(0, true);
    // The reply may come after the panel is destroyed, so the callback holds a handle and not a
    // bare pointer.
    engine::Handle<TeamUpgradePanel> self(this);
    teams->UpgradeTeamServer(planner.Body(), [self](const ServerResponse&) {
        if (TeamUpgradePanel* panel = self.Get()) panel->OnUpgradeReply();
    });
    // Signalled once the request is handed over, without waiting for the reply.
    if (ABTestingModel* ab = ABTestingModel::instance()) ab->SignalUpgradingHeroThroughFlow();
}

void TeamUpgradePanel::OnUpgradeReply() {
    ScreenBlocker::Remove(screenBlockerId);
    // Looked up afresh, because the reply replaces the hero records.
    const std::vector<HeroData*> live = CurrentHeroes();
    const std::vector<HeroData>& upgraded = planner.UpgradedHeroes();
    for (size_t i = 0; i < std::min({live.size(), upgraded.size(), teamUpgradeHeroItems.size()}); ++i) {
        TeamUpgradeHeroItem* item = teamUpgradeHeroItems[i].Get();
        if (!item || !live[i] || !planner.IsPlanned(upgraded[i].uuid())) continue;
        // Effects go before Display: a row plays only while its last values differed, and Display
        // compares again, now with the upgraded live record as the old side.
        item->PlayUpgradeAnimations();
        item->Display(*live[i], upgraded[i]);
    }
    // The loop runs over a copy of the child list, so destroying tiles cannot disturb the
    // iteration.
    if (costItemsContainer)
        for (engine::Transform* child : std::vector(costItemsContainer->transform().Children()))
            engine::Destroy(&child->gameObject());
    // Comes after the blocks are redrawn from the plan and before the cost section, which then
    // starts from the player's current gold with an empty plan.
    ResetUpgrades();
    InitializeCostSection();
    AudioManager::PlayOneSound(SoundEnum::LevelUp);
}
