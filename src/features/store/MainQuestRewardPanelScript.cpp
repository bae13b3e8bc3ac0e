/*
 * Shows a list of rewards one at a time: each press moves the item in the centre into the grid and
 * brings up the next. Init sorts the rewards, may put a chest in front and builds a hidden grid
 * tile for each item. Two indexes drive the rest: itemListProcessIndex runs one ahead for the
 * centre, and rewardListProcessIndex follows for the grid. A chest locks the button for a while
 * and, once open, makes a press itself. After the last tile a press goes through ExitCheck to
 * ExitPanel, which hands on to the level-up panel or the exit delegate.
 */
#include "src/features/store/MainQuestRewardPanelScript.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/features/store/ChestViewScript.h"
#include "src/features/store/RewardItemScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"
#include "src/ui/FlyingItem.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TopPlayerBarScript.h"
#include "src/features/store/StorePanels.h"

namespace {

constexpr engine::Vec3 kCentreTilePosition{0, 0, -6};
// The chest comes in a moment after it reaches the centre.
constexpr double kChestEnterDelay = 0.05;
constexpr float kTapSoundPause = 2;
constexpr float kTrailSeconds = 0.1f;

bool InBattle() { return GameController::gameState() == GameState::CoreGame; }

/// Descending quality within a kind: potions by xp, runes and scrolls by rarity, hero shards
/// by the hero's unlock star; every other kind 0.
int Quality(const Item& item) {
    switch (item.itemType) {
        case ItemType::Potion: {
            const PotionModel* potions = PotionModel::instance();
            const PotionBaseInfo* info = potions ? potions->GetPotionBaseInfo(item.itemId) : nullptr;
            return info ? info->XpAmount : 0;
        }
        case ItemType::Rune: {
            const RuneModel* runes = RuneModel::instance();
            const RuneBaseInfo* rune = runes ? runes->GetRuneBaseInfo(item.itemId, false) : nullptr;
            return rune ? rune->rarity : 0;
        }
        case ItemType::Scroll: {
            const ScrollModel* scrolls = ScrollModel::instance();
            return scrolls ? scrolls->GetScrollRarity(item.itemId) : 0;
        }
        case ItemType::Shard: {
            const HeroModel* heroes = HeroModel::instance();
            const HeroBaseInfo* hero = heroes ? heroes->GetHeroBaseInfo(item.itemId) : nullptr;
            return hero ? hero->UnlockStar() : 0;
        }
        default:
            return 0;
    }
}

int OrderIndex(ItemType type) {
    const std::vector<ItemType>& order = MainQuestRewardPanelScript::RewardOrder();
    const auto found = std::find(order.begin(), order.end(), type);
    // A type missing from RewardOrder gets -1 and so sorts ahead of the listed ones, where
    // QuestPoint is 0.
    return found == order.end() ? -1 : int(found - order.begin());
}

// Three keys in turn: items without the chest bonus mark first, then the order of kinds, then
// quality from high to low. So a bonus Shard still follows plain Gold, and a rune of rarity 5
// precedes one of rarity 3. The sort is stable, so ties keep the order they were granted in.
void SortChunk(std::vector<Item>& chunk) {
    std::stable_sort(chunk.begin(), chunk.end(), [](const Item& a, const Item& b) {
        const bool aBonus = a.data.Contains(RewardItemScript::kChestBonus);
        const bool bBonus = b.data.Contains(RewardItemScript::kChestBonus);
        if (aBonus != bBonus) return !aBonus;
        const int aOrder = OrderIndex(a.itemType), bOrder = OrderIndex(b.itemType);
        if (aOrder != bOrder) return aOrder < bOrder;
        return Quality(a) > Quality(b);
    });
}

/// The battle's "PercentCompletion" as a whole percent, halves to even; read only in a
/// battle, so a grant in the menus never shows the last battle's share.
std::string PercentageText() {
    const CoreGameController* battle = InBattle() ? CoreGameController::instance() : nullptr;
    const float completion = battle ? battle->GetGameParameter(GameParameterTags::PercentCompletion, 0.0f) : 0.0f;
    // A completion of 0.125 gives 12.5 and then "12%"; 0.375 gives 37.5 and then "38%". A value
    // that rounds to 0, such as 0.004, gives an empty text rather than "0%".
    const float percent = std::nearbyint(completion * 100.0f);
    return percent < 1 ? std::string() : std::to_string(int(percent)) + "%";
}

}  // namespace

const std::vector<ItemType>& MainQuestRewardPanelScript::RewardOrder() {
    static const std::vector<ItemType> order = {
        ItemType::QuestPoint,   ItemType::Shard,          ItemType::Rune,
        ItemType::Scroll,       ItemType::Potion,         ItemType::Diamond,
        ItemType::Gold,         ItemType::CampaignToken,  ItemType::DungeonToken,
        ItemType::TournamentToken, ItemType::GuildToken,  ItemType::GauntletToken,
        ItemType::TimeStone,    ItemType::EnergyToken,    ItemType::TowerAttemptToken,
        ItemType::TournamentAttemptToken, ItemType::ShardDust, ItemType::ChestKey,
        ItemType::PlayerXP,     ItemType::HeroXP,         ItemType::Energy,
        ItemType::LegendaryHeroEventEnergy, ItemType::HolidayEventEnergy, ItemType::CampaignMedal};
    return order;
}

// Chests divide the list and keep their places; the items between them are sorted group by group,
// so rewards stay behind the chest they came after. Gold, Rune, Chest, Potion, Shard becomes Rune,
// Gold, Chest, Shard, Potion.
std::vector<Item> MainQuestRewardPanelScript::SortRewards(const std::vector<Item>& list) {
    std::vector<Item> sorted, chunk;
    for (const Item& item : list) {
        if (item.itemType != ItemType::Chest) {
            chunk.push_back(item);
            continue;
        }
        SortChunk(chunk);
        sorted.insert(sorted.end(), chunk.begin(), chunk.end());
        chunk.clear();
        sorted.push_back(item);
    }
    SortChunk(chunk);
    sorted.insert(sorted.end(), chunk.begin(), chunk.end());
    return sorted;
}

// ---- set-up --------------------------------------------------------------------------------

RewardItemScript* MainQuestRewardPanelScript::MakeTile(engine::GameObject& parent) {
    engine::GameObject* tile = engine::Templates::Instantiate(kTileTemplate, &parent.transform());
    if (!tile) return nullptr;
    tile->SetLayerRecursively(gameObject().Layer());
    // Handed back inactive: a grid tile stays hidden until its turn in DisplayRewardElement, the
    // centre tile until InitAfterAnimation shows the first item.
    tile->SetActive(false);
    return tile->GetComponentInChildren<RewardItemScript>(true);
}

void MainQuestRewardPanelScript::Init(RewardPanelRequest request) {
    allItems = SortRewards(request.rewards);
    playerLevelUpRewards = SortRewards(request.playerLevelUpRewards);
    extraParams = std::move(request.extraParams);
    shouldFlyItems = request.shouldFlyItems;
    exitToMenuButtonDelegate = std::move(request.exitToMenuButtonDelegate);
    // Added after the sort, so this chest stands at index 0 and is the first thing in the centre.
    if (!request.overrideChestOpen && request.prependChestAnimation)
        allItems.insert(allItems.begin(), Item(ItemType::Chest, 1, kDummyChestId));
    // Runs between the chest insertion and InitAfterAnimation: it relies on the chest's place at
    // the front, and the tiles are built in the order it leaves behind.
    if (const std::optional<RewardFindPanel::Target> sought = RewardFindPanel::FindTarget()) MarkFindItem(*sought);
    if (rewardText) rewardText->SetText("CHEST_OPEN_REWARDS");
    if (percentageText) percentageText->SetText(PercentageText());
    if (centerRewardItemParentGO)
        if (RewardItemScript* centre = MakeTile(*centerRewardItemParentGO)) {
            centre->gameObject().transform().SetLocalPosition(kCentreTilePosition);
            centerRewardItem = engine::Handle<RewardItemScript>(centre);
        }
    if (tapToContinueText) tapToContinueText->gameObject().SetActive(false);
    InitAfterAnimation();
}

void MainQuestRewardPanelScript::MarkFindItem(const RewardFindPanel::Target& sought) {
    const char* idKey = sought.itemType == ItemType::Shard ? "hero_id" : sought.itemType == ItemType::Rune ? "rune_id" : nullptr;
    if (!idKey) {
        ZVDebug::LogError("Item type: " + ZVTool::GetEnumString(sought.itemType) +
                          " does not match rune or shards. Should not be trying to find it.");
        return;
    }
    const auto found = std::find_if(allItems.begin(), allItems.end(), [&sought, idKey](const Item& item) {
        if (item.itemType != sought.itemType) return false;
        // A grant names the hero or rune in its model object; an item of a document by its id.
        const engine::Dictionary* model = item.ModelObjectOrNull();
        return (model ? ZVTool::GetValueOrDefault<std::string>(idKey, model, "") : item.itemId) == sought.itemId;
    });
    if (found == allItems.end()) return;
    found->data[RewardItemScript::kItemCountFind] = sought.requiredAmount;
    // Right after the opening chest, so the sought item is the first shown.
    if (allItems.size() < 2 || found == allItems.begin() + 1) return;
    // Taken out before the erase, which shifts the later items and invalidates found. For example,
    // Chest, Shard, Rune with the Rune sought becomes Chest, Rune, Shard; the count written above
    // travels with the item.
    Item moved = std::move(*found);
    allItems.erase(found);
    allItems.insert(allItems.begin() + 1, std::move(moved));
}

void MainQuestRewardPanelScript::InitAfterAnimation() {
    rewardListProcessIndex = 0;
    // Chests get a tile too, though DisplayRewardElement keeps it hidden, so that positions in the
    // grid list match those in allItems.
    for (const Item& item : allItems) {
        RewardItemScript* tile = rewardGrid ? MakeTile(*rewardGrid) : nullptr;
        if (!tile) continue;
        tile->Init(item);
        if (item.data.Contains(RewardItemScript::kLimitedReward))
            tile->SetBgGlowActive(true, RewardItemScript::LimitedRewardMaxColour, RewardItemScript::LimitedRewardMinColour);
        allRewardEntries.emplace_back(tile);
    }
    DoneRewardDisplay = [this] { ExitCheck(); };
    // The first item comes up without a press. DelayedChestRewardLogic moves the index on, so from
    // here the centre is one item ahead of the grid.
    if (itemListProcessIndex < allItems.size()) {
        const Item& first = allItems[itemListProcessIndex];
        if (first.itemType != ItemType::Chest) AudioManager::PlayOneSound(SoundEnum::ChestOpen);
        if (RewardItemScript* centre = centerRewardItem.Get()) {
            centre->gameObject().SetActive(true);
            centre->Init(first, {}, {.useRewardPs = true, .isCenterItem = true});
        }
        DelayedChestRewardLogic(first.itemType);
        if (RewardItemScript* centre = centerRewardItem.Get()) centre->DisableNameAndCollectionText();
    }
    if (continueButton)
        continueClick = continueButton->onClick.Subscribe([this] { ContinueButtonClickedHandler(false); });
}

// ---- the centre and the grid ----------------------------------------------------------------

void MainQuestRewardPanelScript::DelayedChestRewardLogic(ItemType type) {
    if (type == ItemType::Chest) {
        continueButtonClickable = false;
        StartRoutine(ChestDelay(this));
    }
    // The index must be below allItems.size(), which both callers test first.
    DisplayItemElement(allItems[itemListProcessIndex]);
    ++itemListProcessIndex;
}

engine::Routine MainQuestRewardPanelScript::ChestDelay(MainQuestRewardPanelScript* panel) {
    co_await engine::WaitSeconds(panel->chestDisplayDelayDuration);
    panel->continueButtonClickable = true;
}

void MainQuestRewardPanelScript::DisplayItemElement(const Item& item) {
    RewardItemScript* centre = centerRewardItem.Get();
    if (!centre) return;
    centre->Init(item, {}, {.useRewardPs = true, .isCenterItem = true});
    centre->StartRoutine(centre->PlayGetItemAnimation());
    centre->DisableNameAndCollectionText();
    if (item.itemType == ItemType::Chest) ShowChest(item);
}

void MainQuestRewardPanelScript::ShowChest(const Item& item) {
    // The chest before this one goes with its subscriptions: each chest is heard once.
    chestEvents_.clear();
    if (ChestViewScript* previous = chestView.Get()) engine::Destroy(previous->gameObject());
    chestView = {};
    chestInitiallyOpened = false;
    ToggleRewardCount({});
    // The chest hangs under chestGO, or under the centre tile's parent when there is none. With
    // neither, no chest is made and the player's next press moves on instead.
    engine::GameObject* holder = chestGO ? chestGO.Get() : centerRewardItemParentGO.Get();
    if (!holder) return;
    const std::string image = ZVTool::GetValueOrDefault<std::string>("chestImage", item.data, NORMAL_CHEST);
    ChestViewScript* chest = ChestViewScript::CreateChest(holder->transform(), image);
    if (!chest) return;
    // Kept inactive until ChestEnterDelay, so the handlers below are connected before its
    // animation starts.
    chest->gameObject().SetActive(false);
    chestView = engine::Handle<ChestViewScript>(chest);
    chestEvents_.push_back(chest->OnChestEnters.Subscribe([] { AudioManager::PlayOneSound(SoundEnum::ChestEnters); }));
    // The chest is not yet marked open when this event comes, so overrideChest is needed for the
    // badge to appear.
    chestEvents_.push_back(chest->OnChestOpening.Subscribe([this] { ToggleRewardCount({.shouldShow = true, .overrideChest = true}); }));
    chestEvents_.push_back(chest->OnChestOpen.Subscribe([this] { OnChestOpenHandler(); }));
    StartRoutine(ChestEnterDelay(this));
}

engine::Routine MainQuestRewardPanelScript::ChestEnterDelay(MainQuestRewardPanelScript* panel) {
    co_await engine::WaitSeconds(kChestEnterDelay);
    // Read again after the wait, as the chest may have been destroyed or replaced meanwhile.
    ChestViewScript* chest = panel->chestView.Get();
    if (!chest) co_return;
    if (engine::GameObject* holder = panel->chestGO.Get()) holder->SetActive(true);
    chest->gameObject().SetActive(true);
    chest->PlayAnimation(ChestViewScript::REWARD_CHEST_ANIM);
}

void MainQuestRewardPanelScript::OnChestOpenHandler() {
    // The first OnChestOpen of a chest is the one that counts; ShowChest clears the flag for the
    // next chest. Acting on later ones would reveal items without a tap.
    if (chestInitiallyOpened) return;
    chestInitiallyOpened = true;
    ++chestOpenings;
    ToggleRewardCount({.shouldShow = true});
    AudioManager::PlayOneSound(SoundEnum::ChestOpen);
    // Acts as a press: the chest's hidden tile is passed over and the next reward takes the
    // centre. It has an effect once ChestDelay has made the button clickable again.
    ContinueButtonClickedHandler(true);
}

void MainQuestRewardPanelScript::DisplayRewardElement(RewardItemScript& tile) {
    if (tile.GetItemType() == ItemType::Chest) return;
    tile.gameObject().SetActive(true);
    tile.StartRoutine(tile.PlayGetItemAnimation());
    StartRoutine(TrailTo(this, engine::Handle<RewardItemScript>(&tile)));
}

engine::Routine MainQuestRewardPanelScript::TrailTo(MainQuestRewardPanelScript* panel,
                                                    engine::Handle<RewardItemScript> tile) {
    // The tile became active just now; waiting a frame gives it time to be placed in the grid
    // before its position is read. Trail, centre and tile are checked after the wait because they
    // may be gone by then.
    co_await engine::WaitFrames(1);
    engine::GameObject* trail = panel->rewardTrail.Get();
    RewardItemScript* centre = panel->centerRewardItem.Get();
    if (!trail || !centre || !tile) co_return;
    ZVTool::Move(trail, centre->transform().Position(), tile->transform().Position(), kTrailSeconds);
}

void MainQuestRewardPanelScript::ToggleRewardCount(RewardCountShow show) {
    NotificationBadgeScript* badge = rewardCountNotificationBadgeScript.Get();
    if (!badge) return;
    // Counts the items not yet shown in the centre or the grid; the extra one is the item in the
    // centre. With Chest, Rune, Scroll, Gold the chest's own press sets the index to 1 and the
    // badge to 4 - 1 - 1 = 2, for Scroll and Gold. After the last tile the sum is -1, which max
    // turns into 0.
    const int left = std::max(0, int(allRewardEntries.size()) - int(rewardListProcessIndex) - 1);
    badge->SetHighPriorityNotificationCount(left);
    badge->gameObject().SetActive(show.shouldShow && (show.overrideChest || chestInitiallyOpened));
}

// ---- presses --------------------------------------------------------------------------------

void MainQuestRewardPanelScript::ContinueButtonClickedHandler(bool emulatedClick) {
    if (!continueButtonClickable) return;
    ++currentRewardIncrement;
    if (currentRewardIncrement > int(allItems.size())) {
        AudioManager::PlaySoundWithMinimumPause(SoundEnum::TapButton1, 1, 1, 1, kTapSoundPause);
    } else {
        // The pitch changes with each press until maxRewardIncrement. With a step of 0.05 and a
        // maximum of 10, for instance, the third press gives 1.15 and the twelfth 1.5.
        lastCoinPitch = 1 + pitchIncrementAmount * float(std::min(currentRewardIncrement, maxRewardIncrement));
        AudioManager::PlaySoundWithDifferentPitch(SoundEnum::CoinPickup, lastCoinPitch);
    }
    if (rewardListProcessIndex < allRewardEntries.size()) {
        if (RewardItemScript* tile = allRewardEntries[rewardListProcessIndex].Get()) DisplayRewardElement(*tile);
        ++rewardListProcessIndex;
        ToggleRewardCount({.shouldShow = true, .overrideChest = true});
        // A press by the player plays the opening again; one made by the chest itself does not,
        // since it comes from that chest's own opening.
        if (ChestViewScript* chest = chestView.Get(); !emulatedClick && chest && chest->gameObject().ActiveInHierarchy())
            chest->PlayAnimation(ChestViewScript::CHEST_OPEN_ANIM);
        if (rewardListProcessIndex == allRewardEntries.size()) {
            // Starts the wait that ExitCheck measures, so a quick series of taps does not close
            // the panel along with the last reveal.
            timeDoneRewards = engine::Time::Current().GameTime();
            if (chestGO) chestGO->SetActive(false);
            StartTapToContinue();
        }
    } else if (DoneRewardDisplay) {
        DoneRewardDisplay();
    }
    // Another chest in the list locks the button again here. Past the last item the centre tile is
    // hidden, its reward now being in the grid.
    if (itemListProcessIndex < allItems.size())
        DelayedChestRewardLogic(allItems[itemListProcessIndex].itemType);
    else if (RewardItemScript* centre = centerRewardItem.Get())
        centre->gameObject().SetActive(false);
}

void MainQuestRewardPanelScript::StartTapToContinue() {
    StopRoutine(tapToContinueRoutine);
    tapToContinueRoutine = StartRoutine(TapToContinueDelay(this));
}

engine::Routine MainQuestRewardPanelScript::TapToContinueDelay(MainQuestRewardPanelScript* panel) {
    // The same delay as in ExitCheck, so the hint appears about when a press starts to close the
    // panel.
    co_await engine::WaitSeconds(panel->timeToWaitBeforeContinue);
    if (ZVText* hint = panel->tapToContinueText.Get()) {
        hint->gameObject().SetActive(true);
        hint->SetText("TAP_TO_CONTINUE");
    }
}

// Shares ExitCheck with the press on Continue that follows the last reveal. If the last tile came
// at 40 s and the wait is 2 s, a press at 41 s does nothing and one at 43 s leaves.
void MainQuestRewardPanelScript::BigCloseButtonHandler() { ExitCheck(); }

// ---- leaving ----------------------------------------------------------------------------------

void MainQuestRewardPanelScript::ExitCheck() {
    // Before the last reveal timeDoneRewards is 0, so the dark screen leaves at once.
    if (engine::Time::Current().GameTime() > timeDoneRewards + timeToWaitBeforeContinue) ExitPanel();
}

void MainQuestRewardPanelScript::ExitPanel() {
    // In a battle the panel stays open after it is left: a second press must not leave twice.
    if (exited) return;
    exited = true;
    // With level-up rewards the exit delegate is passed on in the level-up panel's completion
    // instead of being run here.
    if (!playerLevelUpRewards.empty())
        OpenLevelUpPanel();
    else if (exitToMenuButtonDelegate)
        exitToMenuButtonDelegate();
    if (!InBattle()) DestroyPanel();
}

void MainQuestRewardPanelScript::OpenLevelUpPanel() {
    const auto xp = std::find_if(allItems.begin(), allItems.end(),
                                 [](const Item& item) { return item.itemType == ItemType::PlayerXP; });
    if (xp == allItems.end()) {
        ZVDebug::LogError("Somehow have player level up rewards without having player xp rewards.  Strange.");
        if (exitToMenuButtonDelegate) exitToMenuButtonDelegate();
        return;
    }
    PanelModel* panels = PanelModel::instance();
    PlayerModel* player = PlayerModel::instance();
    if (!panels || !player) return;
    // The first number of the pair is passed on as the level before the grant. Without a manifest
    // or its old info, the current level is passed as both the old and the new one.
    const std::pair<int, int>* before = xp->manifest ? xp->manifest->OldInfoAs<std::pair<int, int>>() : nullptr;
    // Out of a battle this panel is gone when the level-up panel is collected: the completion
    // carries what it needs.
    auto completion = [items = allItems, fly = shouldFlyItems, exit = exitToMenuButtonDelegate] {
        // The items fly from here because OnDestroy starts no flights when there are level-up
        // rewards, so the same rewards do not fly twice. PlayerXP is taken out of the flying list.
        if (fly && GameController::gameState() == GameState::Menu) {
            std::vector<Item> flown = items;
            std::erase_if(flown, [](const Item& item) { return item.itemType == ItemType::PlayerXP; });
            FlyingItem::CreateFlyingItemsFromRewardsList(&flown, std::nullopt, true);
        }
        if (exit) exit();
    };
    // The level-up panel in front asks for its collect: this screen's hint must not show through.
    StopRoutine(tapToContinueRoutine);
    if (tapToContinueText) tapToContinueText->gameObject().SetActive(false);
    StorePanels::CreatePlayerLevelUpRewardPanel(before ? before->first : player->Level(), player->Level(),
                                           playerLevelUpRewards, std::move(completion), shouldFlyItems);
}

void MainQuestRewardPanelScript::OnDestroy() {
    // Covers the case without level-up rewards, which the completion in OpenLevelUpPanel does not
    // reach. In a battle or while the game is quitting, nothing flies.
    if (!GameController::isGameQuitting() && !InBattle() && shouldFlyItems && playerLevelUpRewards.empty()) {
        if (TopPlayerBarScript* bar = TopPlayerBarScript::OfHUD()) bar->UiValueRollback(&allItems);
        std::vector<FlyingItem::RewardTile> tiles;
        // Positions are read here while the tiles can still be reached; a tile that is gone or
        // holds no item is skipped.
        for (const engine::Handle<RewardItemScript>& tile : allRewardEntries)
            if (const Item* item = tile ? tile->GetItem() : nullptr)
                tiles.push_back({*item, tile->transform().Position()});
        FlyingItem::CreateFlyingItemsFromRewardsList(tiles);
    }
    PanelScript::OnDestroy();
}
