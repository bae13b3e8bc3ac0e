/*
 * Fills a column with the places where a shard or rune can be found: recommended ones first, then
 * the rest under a second banner. InitPanel stores the target and subscribes to the models, whose
 * changes lead back to Refresh, which drops the rows and builds them anew from the models' current
 * state. The row makers share MakeRow, and the order in which Refresh calls them is the order in
 * the column. Separately, amountEvent_ leads to CheckAmountReached, which closes the panel once
 * the player owns enough, waiting for the menu if a battle is running.
 */
#include "src/features/store/RewardFindPanel.h"

#include <algorithm>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/features/store/ChestInfoPanelScript.h"
#include "src/features/store/ChestStageListItem.h"
#include "src/features/store/DailyDealListItem.h"
#include "src/features/store/StoreStageListItem.h"
#include "src/features/store/RewardFindRows.h"
#include "src/features/store/RewardInfoSection.h"
#include "src/features/store/StorePurchaseController.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/model/DungeonModel.h"
#include "src/model/ChestProduct.h"
#include "src/model/DailyDealStoreProduct.h"
#include "src/model/DungeonStageInfo.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/PanelModel.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/store/StorePanels.h"

namespace {

// The rows stand in the column at their built size (a campaign row 9.8 x 2.3, a tower row
// 10.2 x 2.2) times listItemScale.
constexpr engine::Vec2 kRowSize{9.8f * RewardFindPanel::listItemScale.x, 2.3f * RewardFindPanel::listItemScale.y};
constexpr engine::Vec2 kDungeonRowSize{10.2f * RewardFindPanel::listItemScale.x, 2.2f * RewardFindPanel::listItemScale.y};
// The banner and the spacer take the campaign row's scaled width, but their heights are final
// values that listItemScale does not touch.
constexpr engine::Vec2 kBannerSize{kRowSize.x, 0.8f};
constexpr engine::Vec2 kSpacerSize{kRowSize.x, 0.3f};

const TopPlayerBarDisplayOptions& FinderDisplay() {
    static const TopPlayerBarDisplayOptions options(TopPlayerBarDisplayRequest{.player = true, .energy = true});
    return options;
}

// A row drawn at the list's scale, level with the column (its own x and y stay).
void Shrink(engine::GameObject& row) {
    row.transform().SetLocalScale(RewardFindPanel::listItemScale);
    const engine::Vec3 at = row.transform().LocalPosition();
    row.transform().SetLocalPosition({at.x, at.y, 0});
}

bool InBattle() { return GameSpine::gameState() == GameState::CoreGame; }

// A missing campaign model or a stage without data counts as not having all stars, so such a stage
// is not recommended.
bool HasAllStars(const CampaignStageInfo& stage) {
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    const CampaignStageData* data = campaign ? campaign->GetStageData(stage.StageKey) : nullptr;
    return data && data->StarsReceived >= ServerVarsModel::MaxStarsPerStage;
}

// The last stage of `ordered` on `difficulty` with every star; it leaves `stages`.
const CampaignStageInfo* TakeRecommended(const std::vector<CampaignStageInfo*>& ordered, DifficultyType difficulty,
                                         std::vector<CampaignStageInfo*>& stages) {
    // The search runs from the back, so the order of the list decides the winner: of three
    // matching stages the third is taken. Refresh arranges the list with this in mind.
    const auto found = std::find_if(ordered.rbegin(), ordered.rend(), [difficulty](const CampaignStageInfo* stage) {
        return stage->StageKey.DifficultyIndex == int(difficulty) && HasAllStars(*stage);
    });
    if (found == ordered.rend()) return nullptr;
    // Only `stages` loses the entry, so the stage is not listed a second time under the lower
    // banner. `ordered` keeps it, which does no harm to the next call because that one asks for
    // another difficulty.
    stages.erase(std::remove(stages.begin(), stages.end(), *found), stages.end());
    return *found;
}

}  // namespace

// ---- the banner -----------------------------------------------------------------------------

void RewardFindBanner::Init(const std::string& title) {
    if (titleText) titleText->SetText(title);
}

// ---- set-up ---------------------------------------------------------------------------------

void RewardFindPanel::Start() {
    // The id is kept because OnDestroy needs it to take this same display option off the top bar
    // again.
    topBarDisplayOptionsId = TopPlayerBarScript::AddHUDDisplayOption(FinderDisplay());
}

void RewardFindPanel::InitPanel(ItemType itemType, const std::string& id, int requiredAmount, bool farmIndefinitely) {
    target = {itemType, id, requiredAmount};
    shouldFarmIndefinitely = farmIndefinitely;
    // Dropped before the switch because not every path below subscribes anew; a subscription left
    // from an earlier target would go on checking amounts against the new one.
    amountEvent_.Reset();
    if (shardInfoSection) shardInfoSection->gameObject().SetActive(itemType == ItemType::Shard);
    if (runeInfoSection) runeInfoSection->gameObject().SetActive(itemType == ItemType::Rune);
    switch (itemType) {
        case ItemType::Shard: {
            infoSection = engine::Handle<RewardInfoSection>(shardInfoSection.Get());
            SetTitle("FIND_SHARD_TITLE");
            rewardTypeString = LocalizationModel::GetLocalizedString("SHARD");
            HeroModel* heroes = HeroModel::instance();
            const HeroData* hero = heroes ? heroes->GetHeroData(id) : nullptr;
            // The panel watches the amount only while the hero is short of it: with 30 shards of
            // 50 it subscribes, with 50 of 50 it does not and stays open until closed otherwise.
            // Endless farming has no amount to reach, so it does not subscribe either.
            if (!shouldFarmIndefinitely && hero && hero->shards() < requiredAmount)
                amountEvent_ = heroes->HeroShardChangedDelegate.Subscribe([this](HeroData& changed) {
                    // The delegate reports changes of other heroes too, so the id is compared
                    // before the count is used.
                    if (changed.id() == target.itemId) CheckAmountReached(changed.shards());
                });
            break;
        }
        case ItemType::Rune: {
            infoSection = engine::Handle<RewardInfoSection>(runeInfoSection.Get());
            SetTitle("FIND_RUNE_TITLE");
            rewardTypeString = LocalizationModel::GetLocalizedString("RUNE");
            // Finding runes by hand teaches what the finding-runes tutorial would: it is skipped
            // while it has not begun (the walk itself leads here).
            if (const Tutorial* lesson = TutorialModel::OfRun().GetTutorial(TutorialID::FindingRunes);
                lesson && lesson->Status == TutorialStatus::Incomplete)
                TutorialModel::OfRun().SkipTutorial(TutorialID::FindingRunes);
            RuneModel* runes = RuneModel::instance();
            // Same rule as for shards: no subscription when farming without end or when enough
            // runes are already owned.
            if (!shouldFarmIndefinitely && runes && runes->GetRuneCount(id) < requiredAmount)
                amountEvent_ = runes->RuneChangeDelegate.Subscribe([this](const std::string& changed) {
                    // The event carries only the rune's id, so the new count is asked of the model
                    // at that moment.
                    const RuneModel* model = RuneModel::instance();
                    if (changed == target.itemId && model) CheckAmountReached(model->GetRuneCount(changed));
                });
            break;
        }
        default:
            ZVDebug::LogError(ZVTool::Format("RewardFindPanel does not support item type: {0}", ZVTool::GetEnumString(itemType)));
            // Clearing the handle makes the section set-up below skip itself. The rest of the
            // panel is still built, with the general reward word in its texts.
            infoSection = {};
            rewardTypeString = LocalizationModel::GetLocalizedString("REWARD");
            break;
    }
    if (RewardInfoSection* section = infoSection.Get()) {
        section->Init(id, requiredAmount, shouldFarmIndefinitely);
        section->RefreshData();
    }
    if (recommendedBanner) recommendedBanner->Init("RECOMMENDED");
    if (noRewardFoundText)
        HeroUISetters::ShowPlain(*noRewardFoundText,
                                 LocalizationModel::GetFormattedString("NO_REWARD_FIND_DESC", rewardTypeString));

    // Emptied first so that a second InitPanel on the same panel does not leave two subscriptions,
    // each rebuilding the list on one change.
    modelEvents_.clear();
    if (MainCampaignModel* campaign = MainCampaignModel::instance())
        modelEvents_.push_back(campaign->OnStageUnlock.Subscribe([this](const CampaignStageKey&) { Refresh(); }));
    if (DungeonModel* dungeons = DungeonModel::instance())
        modelEvents_.push_back(dungeons->DungeonProgressChanged.Subscribe([this](const DungeonProgressItem&) { Refresh(); }));
    if (GeneralizedEventModel* events = GeneralizedEventModel::instance())
        modelEvents_.push_back(
            events->OnStageCompleted.Subscribe([this](const GeneralizedEventModel::StagePtr&) { Refresh(); }));
    if (StorePurchaseController* purchases = StorePurchaseController::instance())
        modelEvents_.push_back(purchases->OnDailyDealsRefreshed.Subscribe([this] { Refresh(); }));
    // This one does not rebuild anything: it only plays the stars of the campaign rows already in
    // the column when the screen opens.
    if (TransitionAnimation* transition = TransitionAnimation::instance())
        modelEvents_.push_back(transition->OnScreenOpen.Subscribe([this] { AnimateStars(); }));
    // Comes last because it reads the target set above and decides whether the texts prepared
    // above are shown.
    Refresh();
}

// Searches the panel list from its end, so with two finders open the later entry's target is
// returned. Empty when there is no panel model or no finder among the panels.
std::optional<RewardFindPanel::Target> RewardFindPanel::FindTarget() {
    const PanelModel* panels = PanelModel::instance();
    if (!panels) return std::nullopt;
    const std::vector<PanelScript*> open = panels->GetAllPanels(true);
    for (auto panel = open.rbegin(); panel != open.rend(); ++panel)
        if (const auto* finder = dynamic_cast<const RewardFindPanel*>(*panel)) return finder->target;
    return std::nullopt;
}

// ---- the list -------------------------------------------------------------------------------

void RewardFindPanel::DestroyRows() {
    for (const auto& row : rows)
        if (row) {
            // Switching the holder off first takes it out of view at once, whenever the engine
            // gets round to freeing it.
            row->SetActive(false);
            engine::Destroy(*row);
        }
    rows.clear();
    campaignRows.clear();
    // The subscriptions belong to the deal rows just dropped, so they must go with them; Refresh
    // makes new ones for the new rows.
    dealEvents_.clear();
    spacer = {};
}

// Builds a row in two layers: a holder of the given size that the column lays out, and the
// template's object inside it. It returns the inner object, or null when there is no column or the
// template cannot be made. Callers that want to close the gap of a hidden row must therefore
// switch off the parent, not the returned object.
engine::GameObject* RewardFindPanel::MakeRow(const char* templateName, const std::string& name, engine::Vec2 size) {
    if (!stageListContainer) return nullptr;
    engine::GameObject& column = stageListContainer->gameObject();
    engine::GameObject* holder = engine::GameObject::Create(name, &column.transform());
    engine::RectTransform::On(*holder).SetSizeDelta(size);
    // The column takes the row's space from these preferred sizes. The inner object is scaled
    // separately by Shrink, which is why the size constants already include the scale.
    auto* element = holder->AddComponent<engine::LayoutElement>();
    element->preferredWidth = size.x;
    element->preferredHeight = size.y;
    holder->SetLayerRecursively(column.Layer());
    // Recorded before the template is made, so that DestroyRows also removes a holder whose
    // content failed to appear.
    rows.emplace_back(holder);
    engine::GameObject* made = engine::Templates::Instantiate(templateName, &holder->transform());
    if (!made) return nullptr;
    made->SetLayerRecursively(column.Layer());  // drawn and tapped through the HUD camera
    return made;
}

void RewardFindPanel::MakeCampaignRow(const CampaignStageInfo& stage) {
    // How a campaign, tower or event row looks is supplied through the installed RewardFindRows.
    // Without a template or a show function for the mode, no row is made and no empty holder is
    // left in the column.
    const RewardFindRows& modes = RewardFindRows::Installed();
    if (!modes.campaignTemplate || !modes.showCampaign) return;
    engine::GameObject* made = MakeRow(modes.campaignTemplate, "Stage" + stage.StageKey.ToString(), kRowSize);
    if (!made || !modes.showCampaign(*made, stage)) return;
    // Remembered so that AnimateStars can reach the row later; deal, chest, tower and event rows
    // are not kept there.
    campaignRows.emplace_back(made);
    if (!made->ActiveSelf()) {
        // A stage its row will not show leaves no gap in the column.
        made->transform().Parent()->gameObject().SetActive(false);
        return;
    }
    Shrink(*made);
}

void RewardFindPanel::MakeDungeonRow(const DungeonStageInfo& stage) {
    const RewardFindRows& modes = RewardFindRows::Installed();
    if (!modes.dungeonTemplate || !modes.showDungeon) return;
    engine::GameObject* made =
        MakeRow(modes.dungeonTemplate, "Tower" + stage.DungeonId + std::to_string(stage.StageIndex), kDungeonRowSize);
    if (made && modes.showDungeon(*made, stage)) Shrink(*made);
}

void RewardFindPanel::MakeEventRow(const std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo>& stage) {
    const RewardFindRows& modes = RewardFindRows::Installed();
    if (!modes.eventTemplate || !modes.showEvent) return;
    engine::GameObject* made = MakeRow(modes.eventTemplate,
                                       ZVTool::Format("Event{0}_{1}_{2}", stage->EventID, stage->ChapterIndex, stage->StageIndex),
                                       kRowSize);
    if (made && modes.showEvent(*made, stage)) Shrink(*made);
}

void RewardFindPanel::MakeChestRow(const std::shared_ptr<ChestProduct>& chest) {
    engine::GameObject* made = MakeRow(ChestStageListItem::kTemplate, "Chest" + chest->ProductId, kRowSize);
    ChestStageListItem* row = made ? made->GetComponent<ChestStageListItem>() : nullptr;
    if (!row) return;
    row->Init(chest, true);
    Shrink(*made);
}

void RewardFindPanel::MakeBanner() {
    engine::GameObject* made = MakeRow(kBannerTemplate, "AllBanner", kBannerSize);
    if (RewardFindBanner* banner = made ? made->GetComponent<RewardFindBanner>() : nullptr)
        banner->Init("REWARD_FIND_ALL");
}

void RewardFindPanel::MakeSpacer() {
    MakeRow(kSpacerTemplate, "Spacer", kSpacerSize);
    // MakeRow has just appended the holder, so the last entry is the spacer's. Keeping the holder
    // rather than its content lets OnRecommendedDealBought close the whole gap.
    spacer = rows.back();
}

void RewardFindPanel::MakeDealRow(const std::shared_ptr<StoreProduct>& product) {
    if (!dynamic_cast<const DailyDealStoreProduct*>(product.get())) {
        ZVDebug::LogError(ZVTool::Format("Not yet handling products that aren't daily deals (product was {0})",
                                         std::string(product->ClassName())));
        return;
    }
    engine::GameObject* made = MakeRow(StoreStageListItem::kTemplate, "Deal" + product->ProductId, kRowSize);
    StoreStageListItem* row = made ? made->GetComponent<StoreStageListItem>() : nullptr;
    if (!row) return;
    row->Init(product, true);
    // The holder is captured below as a handle, not as a bare pointer, so the callback can test
    // whether it still exists before hiding it.
    engine::GameObject* holder = made->transform().Parent() ? &made->transform().Parent()->gameObject() : nullptr;
    if (DailyDealListItem* deal = row->GetDailyDealListItem())
        dealEvents_.push_back(deal->OnDealBought.Subscribe([this, sold = engine::Handle<engine::GameObject>(holder)] {
            // The row hides itself; its holder leaves no gap in the column.
            if (sold) sold->SetActive(false);
            OnRecommendedDealBought();
        }));
    // Init may have left the row inactive; its holder is then hidden too, so that the column does
    // not reserve 2.3 scaled units for nothing.
    if (!made->ActiveSelf()) {
        if (holder) holder->SetActive(false);
        return;
    }
    Shrink(*made);
}

// Keeps the headings right without a full rebuild. With two recommended rows, the first purchase
// leaves the count at 1 and changes nothing else; the second brings it to 0 and hides the banner
// and the spacer. The "nothing found" text appears only if the lower list is empty as well.
void RewardFindPanel::OnRecommendedDealBought() {
    --numRecommendedItems;
    if (numRecommendedItems > 0) return;
    if (recommendedBanner) recommendedBanner->gameObject().SetActive(false);
    if (spacer) spacer->SetActive(false);
    if (noRewardFoundText && stageCount == 0) noRewardFoundText->gameObject().SetActive(true);
}

// Rebuilds the whole column from nothing. The rows come out as deals, event stages, the tower
// stage and the heroic and normal campaign stages, then the spacer and the second banner, then
// chests and the remaining event, tower and campaign stages. A stage that is recommended is taken
// out of its list first, so it appears once.
void RewardFindPanel::Refresh() {
    numRecommendedItems = 0;
    DestroyRows();

    // The store's deals and chests, none while the store is locked.
    const StoreModel* store = StoreModel::instance();
    const bool storeOpen = store && store->IsStoreUnlocked();
    std::vector<StoreProductPtr> deals = storeOpen ? store->GetDealsWithXReward(target.itemType, target.itemId)
                                                   : std::vector<StoreProductPtr>{};
    // Null entries go together with sold daily deals, so MakeDealRow may dereference each product
    // it is given.
    std::erase_if(deals, [](const StoreProductPtr& deal) {
        const auto* daily = dynamic_cast<const DailyDealStoreProduct*>(deal.get());
        return !deal || (daily && daily->IsSold);
    });
    // Each deal is recommended as its store row.
    numRecommendedItems = int(deals.size());
    for (const StoreProductPtr& deal : deals) MakeDealRow(deal);
    std::vector<std::shared_ptr<ChestProduct>> chestProducts;
    if (storeOpen)
        for (const StoreProductPtr& product : store->GetChestsWithItemID(target.itemType, target.itemId))
            if (auto chest = std::dynamic_pointer_cast<ChestProduct>(product)) chestProducts.push_back(std::move(chest));
    // Cheapest chest first; chests of equal cost keep the store's order. Costs of 300, 100 and 300
    // become 100, then the two at 300 as they stood. Chests appear only in the lower list and do
    // not count as recommended.
    std::stable_sort(chestProducts.begin(), chestProducts.end(),
                     [](const auto& a, const auto& b) { return a->Cost() < b->Cost(); });

    // Timed-event stages follow them: of each playable event, its last unlocked stage is
    // recommended now; the rest join the list.
    std::vector<GeneralizedEventModel::StagePtr> eventStages;
    if (const GeneralizedEventModel* events = GeneralizedEventModel::instance())
        for (const auto& eventAndStages : events->GetStagesWithXReward(target.itemType, target.itemId)) {
            // A copy, because the recommended stage is erased from it below while the model's
            // answer stays as it is.
            std::vector<GeneralizedEventModel::StagePtr> rest = eventAndStages.second;
            std::erase(rest, nullptr);
            // Stages of an event that is missing or not playable now are not dropped: they skip
            // the recommendation and all join the lower list.
            if (eventAndStages.first && eventAndStages.first->GetGeneralizedEventTimerStatus().IsPlayable()) {
                const auto last = std::find_if(rest.rbegin(), rest.rend(), [](const GeneralizedEventModel::StagePtr& stage) {
                    return stage->GeneralizedEventStageData().StageUnlocked;
                });
                if (last != rest.rend()) {
                    // The row must be made before the erase below, which invalidates `last`.
                    MakeEventRow(*last);
                    ++numRecommendedItems;
                    // Turns the reverse iterator into a forward one on the same element. With four
                    // stages of which the first two are unlocked, `last` stands on the second; its
                    // own base() would point at the third, while that of the next reverse step
                    // points at the second, so the first, third and fourth remain.
                    rest.erase(std::next(last).base());
                }
            }
            eventStages.insert(eventStages.end(), rest.begin(), rest.end());
        }

    // A completed tower stage is recommended before a richer one the player has not won.
    const DungeonModel* dungeons = DungeonModel::instance();
    std::vector<DungeonStageInfo> towerStages = dungeons ? dungeons->GetAllPlayableDungeonStageInfoWithReward(
                                                               target.itemType, target.itemId, true)
                                                         : std::vector<DungeonStageInfo>{};
    std::optional<DungeonStageInfo> towerStage;
    if (!towerStages.empty()) {
        auto completed = std::find_if(towerStages.begin(), towerStages.end(),
                                      [dungeons](const DungeonStageInfo& stage) { return dungeons->IsStageComplete(stage); });
        // With no completed stage the first of the model's list is recommended instead, so a
        // non-empty list always yields a tower recommendation.
        if (completed == towerStages.end()) completed = towerStages.begin();
        // Copied out before the erase, which would leave the iterator unusable. If only the second
        // of three stages is complete, it is recommended and the first and third stay for the
        // lower list.
        towerStage = *completed;
        towerStages.erase(completed);
    }

    MainCampaignModel* campaign = MainCampaignModel::instance();
    std::vector<CampaignStageInfo*> stages =
        campaign ? campaign->GetStagesWithXReward(target.itemType, target.itemId, true) : std::vector<CampaignStageInfo*>{};
    std::erase(stages, nullptr);
    // Only unlocked stages may be recommended, yet `stages` keeps the locked ones, which can still
    // be listed below.
    std::vector<CampaignStageInfo*> unlocked;
    std::copy_if(stages.begin(), stages.end(), std::back_inserter(unlocked),
                 [](const CampaignStageInfo* stage) { return stage->StageUnlocked(); });
    // Stages with auto battle move behind those without, each group keeping its order. As
    // TakeRecommended searches from the back, they get the first chance: A, B, C with auto battle
    // only on B becomes A, C, B, so B is tried first, then C, then A.
    std::stable_partition(unlocked.begin(), unlocked.end(),
                          [](const CampaignStageInfo* stage) { return !stage->AutoBattleUnlocked(); });
    const CampaignStageInfo* heroic = TakeRecommended(unlocked, DifficultyType::Heroic, stages);
    const CampaignStageInfo* normal = TakeRecommended(unlocked, DifficultyType::Normal, stages);
    // The tower stage was chosen earlier, but its row is made here so that it stands above the
    // campaign rows.
    if (towerStage) {
        MakeDungeonRow(*towerStage);
        ++numRecommendedItems;
    }
    for (const CampaignStageInfo* stage : {heroic, normal})
        if (stage) {
            MakeCampaignRow(*stage);
            ++numRecommendedItems;
        }

    if (recommendedBanner) recommendedBanner->gameObject().SetActive(numRecommendedItems > 0);
    // Counts what is left after the recommended stages were taken out: one chest, no event stages,
    // two tower stages and three campaign stages give 6. OnRecommendedDealBought reads it later,
    // so it must describe the current rows.
    stageCount = int(chestProducts.size() + eventStages.size() + towerStages.size() + stages.size());
    if (stageCount > 0) {
        // The gap is only needed between two groups; when nothing is recommended the second banner
        // starts the column.
        if (numRecommendedItems > 0) MakeSpacer();
        MakeBanner();
    }
    for (const std::shared_ptr<ChestProduct>& chest : chestProducts) MakeChestRow(chest);
    for (const GeneralizedEventModel::StagePtr& stage : eventStages) MakeEventRow(stage);
    for (const DungeonStageInfo& stage : towerStages) MakeDungeonRow(stage);
    for (const CampaignStageInfo* stage : stages) MakeCampaignRow(*stage);
    // Shown only when both groups are empty; a single recommended deal is enough to keep it
    // hidden.
    if (noRewardFoundText) noRewardFoundText->gameObject().SetActive(stageCount < 1 && numRecommendedItems < 1);
}

void RewardFindPanel::AnimateStars() {
    // The stars play only over the menu; a screen opening in another game state leaves the rows
    // alone.
    if (GameSpine::gameState() != GameState::Menu) return;
    const auto animate = RewardFindRows::Installed().animateCampaignStars;
    for (const auto& row : campaignRows)
        if (row && animate) animate(*row);
}

// ---- closing once the amount is reached -----------------------------------------------------

void RewardFindPanel::CheckAmountReached(int owned) {
    // Owning exactly the required amount is enough: 48 of 50 waits on, 50 of 50 goes ahead.
    if (owned < target.requiredAmount) return;
    // Further changes of the amount no longer matter, and must not start the closing a second
    // time.
    amountEvent_.Reset();
    if (!InBattle()) {
        CloseWithPanelsAbove();
        return;
    }
    // A wait for the menu is already running; a second subscription would be pointless.
    if (gameStateChangedHandlerScheduled) return;
    GameSpine* spine = GameSpine::current();
    if (!spine) return;
    // Set only once there is a spine to subscribe to, so the flag never claims a wait that does
    // not exist.
    gameStateChangedHandlerScheduled = true;
    gameStateEvent_ = spine->GameStateChangedDelegate.Subscribe([this](GameState) { OnGameStateChanged(); });
}

void RewardFindPanel::OnGameStateChanged() {
    // Leaving the battle may pass through other states; the subscription stays until the menu
    // itself is reached.
    if (GameSpine::gameState() != GameState::Menu) return;
    gameStateEvent_.Reset();
    gameStateChangedHandlerScheduled = false;
    CloseWithPanelsAbove();
}

void RewardFindPanel::CloseWithPanelsAbove() {
    if (const PanelModel* panels = PanelModel::instance()) {
        // Closing the finder alone would leave panels opened from it standing over a screen that
        // is gone. The walk goes from the end of the list and stops at this panel, so those below
        // it are untouched.
        const std::vector<PanelScript*> open = panels->GetAllPanels(true);
        for (auto panel = open.rbegin(); panel != open.rend() && *panel != this; ++panel)
            if ((!(*panel)->IsFullscreen() && (*panel)->DarkScreenCanClose()) || dynamic_cast<ChestInfoPanelScript*>(*panel))
                (*panel)->DestroyPanel();
    }
    DestroyPanel();
}

void RewardFindPanel::OnDestroy() {
    PanelScript::OnDestroy();
    // While the game quits, the top bar is left alone and the subscriptions are left to the
    // members' own destruction.
    if (GameSpine::isGameQuitting()) return;
    TopPlayerBarScript::RemoveHUDDisplayOption(topBarDisplayOptionsId);
    modelEvents_.clear();
    amountEvent_.Reset();
    gameStateEvent_.Reset();
}

// ---- the factory ----------------------------------------------------------------------------

RewardFindPanel* StorePanels::CreateRewardFindPanel(ItemType itemType, const std::string& id, int numRequired,
                                                   bool shouldFarmIndefinitely) {
    auto* panel = PanelModel::Open<RewardFindPanel>(RewardFindPanel::kTemplate);
    // Opening creates the panel without a target, so InitPanel must follow at once; the caller
    // gets null when the panel could not be opened.
    if (panel) panel->InitPanel(itemType, id, numRequired, shouldFarmIndefinitely);
    return panel;
}
