// The offline answers of the gauntlet: a run started, its merchants, taverns and vaults
// opened, taken from and reshuffled, and its battles reported, kept in OfflineGauntletLedger
// as a server keeps a player's run. The node maps are the client's documents; what each node
// holds comes from "GauntletNodesOffline". Prices are the tier's and are charged in the
// answer's transaction (the client has spent nothing); a slot already taken, a node not yet
// unlocked or a price the player cannot pay is refused as a server would refuse it.

#include "src/features/gauntlet/GauntletOfflineAnswers.h"

#include <algorithm>

#include "src/battle/controller/CoreStatsModel.h"
#include "src/features/gauntlet/OfflineGauntletLedger.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVTime.h"
#include "src/model/GauntletModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/Team.h"
#include "src/model/TeamModel.h"
#include "src/net/OfflineAnswers.h"
#include "src/net/ServerAPI.h"

namespace OfflineAnswers {

namespace {

using Tags = GauntletParsingTags;
using Doc = OfflineGauntletLedger;
using ResultEnum = ServerAPI::CoreGame::ResultEnum;

/// The slot a tavern or vault takes for free, the one paid in gold and the one in diamonds.
constexpr int kGoldSlot = 1;
constexpr int kDiamondSlot = 2;

// The tier is a zero-based index into the model's node maps. Null means there is no model or no
// such tier, and callers must check for it. The pointer leads into the model's own list and is
// meant for use within one answer.
const GauntletNodeMap* TierMap(int tier) {
    const GauntletModel* model = GauntletModel::instance();
    if (!model || tier < 0 || size_t(tier) >= model->GauntletNodesInfos().size()) return nullptr;
    return &model->GauntletNodesInfos()[size_t(tier)];
}

// Tier infos and node maps are separate lists with separate bounds checks, so a tier found here
// need not have a map. NextTier therefore asks for both.
const GauntletTierInfo* TierInfo(int tier) {
    const GauntletModel* model = GauntletModel::instance();
    if (!model || tier < 0 || size_t(tier) >= model->GauntletTiersInfos().size()) return nullptr;
    return &model->GauntletTiersInfos()[size_t(tier)];
}

// A run without a tier entry, such as the empty one before the first start, reads as tier 0.
int RunTier(const engine::Dictionary& run) { return ZVTool::GetValueOrDefault<int>(Tags::TIER, run, 0); }

// The list is a copy. A change to it reaches the run only when the caller sets it back under the
// same key.
engine::List ListOf(const engine::Dictionary& run, std::string_view key) {
    return ZVTool::GetValueOrEmpty<engine::List>(key, run);
}

// Entries that are not strings are passed over and never match.
bool Contains(const engine::List& ids, std::string_view id) {
    return std::any_of(ids.begin(), ids.end(), [id](const engine::Value& v) {
        const auto* text = v.TryGet<std::string>();
        return text && *text == id;
    });
}

/// The run's entry of an unlocked node in "nodes", or null.
engine::Dictionary* UnlockedEntry(engine::List& nodes, std::string_view id) {
    // The returned pointer leads into the caller's list, so it holds only while that list lives
    // and does not grow. Edits made through it count once the list is set back into the run.
    for (engine::Value& entry : nodes) {
        auto* node = entry.TryGet<engine::Dictionary>();
        if (node && ZVTool::GetValueOrDefault<std::string>(Tags::ID, *node, "") == id) return node;
    }
    return nullptr;
}

/// The slots a meta-game node offers after `reshuffles` reshuffles: its offer rows in turn.
engine::List OfferedSlots(const engine::Dictionary& offline, int reshuffles) {
    const engine::List offers = ZVTool::GetValueOrEmpty<engine::List>(Doc::OFFERS, offline);
    // This check also keeps the modulo below from dividing by zero.
    if (offers.empty()) return {};
    // The rows repeat in a cycle: with 3 rows, 4 reshuffles give 4 % 3 = 1, the second row, and 3
    // reshuffles give the first row again.
    const auto* row = offers[size_t(reshuffles) % offers.size()].TryGet<engine::List>();
    return row ? *row : engine::List{};
}

/// The node data a server sends for a node the run unlocks.
engine::Dictionary NodeData(int tier, const GauntletNodeInfo& node, int reshuffles) {
    OfflineGauntletLedger* ledger = &OfflineGauntletLedger::OfRun();
    const engine::Dictionary* offline = ledger ? ledger->OfflineNode(tier, node.ID) : nullptr;
    // A node the ledger has no data for gets empty data and so has no slots; SelectNode then
    // refuses it.
    if (!offline) return {};
    // A stage node's data goes out whole. Other nodes send just the advert reshuffles and the
    // current row of slots, so the rows still to come stay out of the answer.
    if (node.IsStageNode()) {
        engine::Dictionary data = *offline;
        return data;
    }
    return engine::Dictionary{{std::string(Tags::AD_RESHUFFLES),
                               ZVTool::GetValueOrDefault<int>(Tags::AD_RESHUFFLES, *offline, 0)},
                              {std::string(Tags::SLOTS), OfferedSlots(*offline, reshuffles)}};
}

engine::Dictionary NodeEntry(std::string_view id, engine::Dictionary data) {
    return engine::Dictionary{{std::string(Tags::ID), std::string(id)}, {std::string(Tags::DATA), std::move(data)}};
}

/// Unlocks every child of `node` that the run has not unlocked yet; returns their entries.
engine::List UnlockChildren(engine::Dictionary& run, const GauntletNodeInfo& node) {
    const int tier = RunTier(run);
    const GauntletNodeMap* map = TierMap(tier);
    engine::List nodes = ListOf(run, Tags::NODES);
    engine::List unlocked;
    for (const std::string& childId : node.ChildNodeIDs) {
        // The empty iterator only stands in when there is no map; the next line tests the map
        // first, so it is never compared.
        auto child = map ? map->find(childId) : GauntletNodeMap::const_iterator{};
        // The test runs against the list that grows in this loop, so a child named twice, or
        // already opened through another parent, is added once. Ids missing from the map are
        // skipped.
        if (!map || child == map->end() || UnlockedEntry(nodes, childId)) continue;
        engine::Dictionary entry = NodeEntry(childId, NodeData(tier, *child->second, 0));
        // One copy goes to the run and the other to the answer, so the client is told of just the
        // newly opened nodes.
        nodes.push_back(entry);
        unlocked.push_back(std::move(entry));
    }
    run.Set(Tags::NODES, std::move(nodes));
    return unlocked;
}

/// The tier and progress of a new run: a finished run counts for its tier, and enough of
/// them open the next tier.
std::pair<int, int> NextTier(const engine::Dictionary& previous) {
    // Negative stored values are raised to 0, and an empty previous run gives tier 0 with progress
    // 0.
    int tier = std::max(0, RunTier(previous));
    int progress = std::max(0, ZVTool::GetValueOrDefault<int>(Tags::TIER_PROGRESS, previous, 0));
    if (const GauntletNodeMap* map = TierMap(tier)) {
        const engine::List completed = ListOf(previous, Tags::COMPLETED_NODES);
        // Each completed boss stage of the previous run adds one. A run left before its boss adds
        // nothing but keeps the progress it carried.
        for (const auto& [id, node] : *map)
            if (node->NodeType == GauntletNodeType::boss_stage && Contains(completed, id)) ++progress;
    }
    const GauntletTierInfo* next = TierInfo(tier + 1);
    // If the next tier requires 3 completions, progress 2 plus one beaten boss gives 3 and returns
    // the next tier with progress 0. If it required 4, the same run would return the current tier
    // with progress 3. At the last tier the progress just keeps growing.
    if (next && TierMap(tier + 1) && progress >= next->CompletionsRequiredPreviousTier) return {tier + 1, 0};
    return {tier, progress};
}

Reply StartGauntlet(const Request&) {
    OfflineGauntletLedger* ledger = &OfflineGauntletLedger::OfRun();
    if (!ledger) return Invalid("NoGauntlet");
    // The previous run has to be read before the new one is handed to the ledger below, because
    // its completed bosses decide the tier.
    const auto [tier, progress] = NextTier(ledger->Run());
    const GauntletNodeMap* map = TierMap(tier);
    // Refused before anything is written, so the previous run stays as it was.
    if (!map || map->empty()) return Invalid("NoGauntletTier");
    engine::Dictionary run{{std::string(Tags::TIER), tier},
                           {std::string(Tags::TIER_PROGRESS), progress},
                           {std::string(Tags::START_TIME), ZVTime::GetServerDateTimeOffsetString(ZVTime::CurrentTime())}};
    // The roots of the map (no node leads to them) are open from the start; every stage
    // node's battle is known from the start, so the map can show it.
    engine::List nodes;
    engine::Dictionary stageParams;
    // In a map A -> B -> C only A has no parent, so "nodes" starts with A alone, while the stage
    // parameters cover every stage node among the three. The parent test scans the whole map for
    // each node.
    for (const auto& [id, node] : *map) {
        const std::string& nodeId = id;  // lambdas take no structured bindings
        const bool isChild = std::any_of(map->begin(), map->end(), [&nodeId](const auto& other) {
            const auto& children = other.second->ChildNodeIDs;
            return std::find(children.begin(), children.end(), nodeId) != children.end();
        });
        if (!isChild) nodes.push_back(NodeEntry(id, NodeData(tier, *node, 0)));
        if (node->IsStageNode()) stageParams.Set(id, NodeData(tier, *node, 0));
    }
    run.Set(Tags::NODES, std::move(nodes));
    run.Set(Tags::STAGE_PARAMS, std::move(stageParams));
    run.Set(Tags::COMPLETED_NODES, engine::List{});
    run.Set(Tags::TAVERN_HEROES, engine::List{});
    run.Set(Tags::STAMINA, engine::Dictionary{});
    run.Set(Tags::MERCHANT_PERKS, engine::List{});
    // The ledger gets its copy first, since the next line moves the run into the answer.
    ledger->BeginRun(run);
    return Success(std::move(run));
}

/// The request's node when the run has unlocked it and not completed it; null otherwise.
std::shared_ptr<GauntletNodeInfo> OpenNodeOf(const engine::Dictionary& run, const Request& request) {
    // The start time tells a started run from an empty one. A non-null result also proves that the
    // request has a body, which the callers rely on when they dereference it without a check of
    // their own.
    if (!request.body || !run.Contains(Tags::START_TIME)) return nullptr;
    const std::string id = ZVTool::GetValueOrDefault<std::string>(Tags::ID, *request.body, "");
    const GauntletNodeMap* map = TierMap(RunTier(run));
    auto it = map ? map->find(id) : GauntletNodeMap::const_iterator{};
    if (!map || it == map->end()) return nullptr;
    engine::List nodes = ListOf(run, Tags::NODES);
    // Unlocked nodes stay in "nodes" after completion, so both lists have to be asked.
    if (!UnlockedEntry(nodes, id) || Contains(ListOf(run, Tags::COMPLETED_NODES), id)) return nullptr;
    return it->second;
}

/// The stamina a hero has in the run: its entry, or the tier's stamina with the potions'.
int StaminaOf(const engine::Dictionary& run, const std::string& uuid) {
    const engine::Dictionary stamina = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::STAMINA, run);
    // A stored entry wins, even when it is 0. Potions are not added to it here because SelectNode
    // already raised the stored entries when the potion was taken.
    if (stamina.Contains(uuid)) return ZVTool::GetValueOrDefault<int>(uuid, stamina, 0);
    const GauntletTierInfo* tier = TierInfo(RunTier(run));
    const GauntletModel* model = GauntletModel::instance();
    float potions = 0;
    // The run lists a potion once per purchase, so two of the same kind add their effect twice.
    // Names that match no known perk add nothing.
    for (const engine::Value& entry : ListOf(run, Tags::MERCHANT_PERKS)) {
        GauntletMerchantPerk perk{};
        const auto* name = entry.TryGet<std::string>();
        const GauntletMerchantPerksInfo* info =
            name && ZVTool::TryGetEnum(*name, perk) && model ? model->GetMerchantPerkInfo(perk) : nullptr;
        if (info && info->GauntletMerchantPerkType == GauntletMerchantPerkType::Stamina) potions += info->GetEffectValue();
    }
    return (tier ? tier->Stamina : 0) + GauntletModel::StaminaPoints(potions);
}

Reply CompleteStage(const Request& request) {
    OfflineGauntletLedger* ledger = &OfflineGauntletLedger::OfRun();
    if (!ledger) return Invalid("NoGauntlet");
    engine::Dictionary run = ledger->Run();
    auto node = OpenNodeOf(run, request);
    if (!node || !node->IsStageNode()) return Invalid("NodeNotUnlocked");
    ResultEnum result = ResultEnum::None;
    ZVTool::TryGetEnum(ZVTool::GetValueOrDefault<std::string>("result", *request.body, ""), result);
    const engine::Dictionary metrics = ZVTool::GetValueOrEmpty<engine::Dictionary>("metrics", *request.body);
    // The team that fought is the stored gauntlet team, as the team selection left it.
    const TeamModel* teams = TeamModel::instance();
    const std::shared_ptr<Team> team = teams ? teams->GetTeam(ZVConst::DEFAULT_GAUNTLET_TEAM_KEY) : nullptr;
    // A battle costs stamina whether won or lost. The exception is a retreat in which, by the
    // metrics, the player performed no action. Without a stored team no stamina is charged, but
    // the result below still counts.
    if (team && (result != ResultEnum::Retired || !CoreStatsModel::DidPlayerNotPerformActions(metrics))) {
        // Heroes without an entry get one here: with a tier stamina of 3 and no stamina potions,
        // the first battle stores 2, and StaminaOf reads that value from then on.
        engine::Dictionary stamina = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::STAMINA, run);
        for (const Team::HeroPtr& hero : team->Heroes())
            if (hero) stamina.Set(hero->uuid(), StaminaOf(run, hero->uuid()) - 1);
        run.Set(Tags::STAMINA, std::move(stamina));
    }
    engine::Dictionary reply;
    // Any other result leaves the node open for another try and answers with an empty reply.
    if (result == ResultEnum::Pass) {
        engine::List completed = ListOf(run, Tags::COMPLETED_NODES);
        completed.push_back(node->ID);
        run.Set(Tags::COMPLETED_NODES, std::move(completed));
        // A won stage grants its rewards once: the node is completed now.
        const auto* stage = dynamic_cast<const GauntletStageNodeInfo*>(node.get());
        reply = Transaction(stage ? ServerItemsOf(stage->Rewards.GetRewardList()) : engine::List{}, {});
        reply.Set(Tags::NODES, UnlockChildren(run, *node));
    }
    // Stamina, completion and opened children were all written to a local copy, so this call has
    // to come after them.
    ledger->SetRun(std::move(run));
    return Success(std::move(reply));
}

// Only confirms that the node is open; nothing in the run changes.
Reply OpenNode(const Request& request) {
    OfflineGauntletLedger* ledger = &OfflineGauntletLedger::OfRun();
    if (!ledger || !OpenNodeOf(ledger->Run(), request)) return Invalid("NodeNotUnlocked");
    return Success();
}

/// The price of a slot of a meta-game node of the tier: {currency, amount}; amount 0 is free.
std::pair<Currency, int> SlotPrice(const GauntletTierInfo& tier, const GauntletNodeInfo& node,
                                   const engine::Dictionary& slot, int slotIndex) {
    switch (node.NodeType) {
        case GauntletNodeType::soft_currency_merchant:
        case GauntletNodeType::hard_currency_merchant: {
            GauntletMerchantPerk perk{};
            ZVTool::TryGetEnum(ZVTool::GetValueOrDefault<std::string>(Tags::ITEM, slot, ""), perk);
            const GauntletModel* model = GauntletModel::instance();
            const GauntletMerchantPerksInfo* info = model ? model->GetMerchantPerkInfo(perk) : nullptr;
            // The amount -1 sets a perk without info apart from a free slot, whose amount is 0.
            if (!info) return {Currency::SoftCurrency, -1};
            // The currency comes from the perk's info, not from whether the node is a soft or hard
            // currency merchant.
            return {info->Currency, info->GetPrice(tier)};
        }
        case GauntletNodeType::tavern:
        case GauntletNodeType::vault: {
            const bool tavern = node.NodeType == GauntletNodeType::tavern;
            if (slotIndex == kGoldSlot)
                return {Currency::SoftCurrency, tavern ? tier.TavernGoldSlotCost : tier.VaultGoldSlotCost};
            if (slotIndex == kDiamondSlot)
                return {Currency::HardCurrency, tavern ? tier.TavernDiamondSlotCost : tier.VaultDiamondSlotCost};
            // The index alone decides here, so slot 0 is free whatever it holds.
            return {Currency::SoftCurrency, 0};
        }
        default:
            return {Currency::SoftCurrency, -1};
    }
}

Reply SelectNode(const Request& request) {
    OfflineGauntletLedger* ledger = &OfflineGauntletLedger::OfRun();
    const PlayerModel* player = PlayerModel::instance();
    if (!ledger || !player) return Invalid("NoGauntlet");
    engine::Dictionary run = ledger->Run();
    auto node = OpenNodeOf(run, request);
    if (!node || node->IsStageNode()) return Invalid("NodeNotUnlocked");
    const GauntletTierInfo* tier = TierInfo(RunTier(run));
    engine::List nodes = ListOf(run, Tags::NODES);
    // This pointer leads into the local node list, while "data" and "slots" below are further
    // copies. The lock set at the end must therefore be carried back through each level.
    engine::Dictionary* entry = UnlockedEntry(nodes, node->ID);
    engine::Dictionary data = entry ? ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::DATA, *entry) : engine::Dictionary{};
    engine::List slots = ZVTool::GetValueOrEmpty<engine::List>(Tags::SLOTS, data);
    const int index = ZVTool::GetValueOrDefault<int>("slot", *request.body, -1);
    auto* slot = index >= 0 && size_t(index) < slots.size() ? slots[size_t(index)].TryGet<engine::Dictionary>() : nullptr;
    // A request without a slot number reads as -1 and is refused here, like an index past the end
    // or a slot that was already taken.
    if (!tier || !slot || ZVTool::GetValueOrDefault<bool>(Tags::LOCKED, *slot, false)) return Invalid("SlotNotAvailable");

    // The slot's price from the tier, whatever the request names.
    const auto [currency, price] = SlotPrice(*tier, *node, *slot, index);
    // The charge comes after the checks on node and slot and before any change to the run, so a
    // player who cannot pay leaves the run as it was. The items charged go back in the answer's
    // transaction.
    std::optional<engine::List> consumed =
        Charge(currency == Currency::HardCurrency ? ItemType::Diamond : ItemType::Gold, price);
    if (!consumed) return Invalid("InvalidCurrency");
    engine::List reward;
    if (node->NodeType == GauntletNodeType::vault) {
        const engine::Dictionary item = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::REWARD, *slot);
        const std::string id = ZVTool::GetValueOrDefault<std::string>(Tags::ID, item, "");
        reward.push_back(ServerItem(ZVTool::GetValueOrDefault<std::string>(Tags::ITEM_TYPE, item, ""),
                                    ZVTool::GetValueOrDefault<int>(Tags::AMOUNT, item, 0),
                                    id.empty() ? std::nullopt : std::optional(engine::Dictionary{{"id", id}})));
    } else if (node->NodeType == GauntletNodeType::tavern) {
        // The hero joins the run's own list and the transaction's reward stays empty, since the
        // hero is not granted as an item.
        const engine::Dictionary hero = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::HERO, *slot);
        engine::List heroes = ListOf(run, Tags::TAVERN_HEROES);
        heroes.push_back(hero);
        run.Set(Tags::TAVERN_HEROES, std::move(heroes));
        const std::string uuid = ZVTool::GetValueOrDefault<std::string>("id", hero, "");
        engine::Dictionary stamina = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::STAMINA, run);
        // An entry that already exists is kept, so taking a hero with a known id does not refill
        // its stamina.
        if (!uuid.empty() && !stamina.Contains(uuid)) stamina.Set(uuid, tier->Stamina);
        run.Set(Tags::STAMINA, std::move(stamina));
    } else {
        const std::string perk = ZVTool::GetValueOrDefault<std::string>(Tags::ITEM, *slot, "");
        engine::List perks = ListOf(run, Tags::MERCHANT_PERKS);
        // The name is added again for each purchase; StaminaOf depends on these repeats.
        perks.push_back(perk);
        run.Set(Tags::MERCHANT_PERKS, std::move(perks));
        GauntletMerchantPerk kind{};
        const GauntletModel* model = GauntletModel::instance();
        const GauntletMerchantPerksInfo* info =
            ZVTool::TryGetEnum(perk, kind) && model ? model->GetMerchantPerkInfo(kind) : nullptr;
        if (info && info->GauntletMerchantPerkType == GauntletMerchantPerkType::Stamina) {
            engine::Dictionary stamina = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::STAMINA, run);
            // Only heroes with a stored entry are raised: a stored 1 becomes 3 when the potion is
            // worth 2 points. The others get the bonus through StaminaOf, which reads the perk
            // list. A second dictionary is filled so that the one being iterated does not change.
            engine::Dictionary raised;
            for (const auto& [uuid, value] : stamina)
                raised.Set(uuid, ZVTool::GetValueOrDefault<int>(uuid, stamina, 0) +
                                     GauntletModel::StaminaPoints(info->GetEffectValue()));
            run.Set(Tags::STAMINA, std::move(raised));
        }
    }
    // The lock is written back from the inside out: slots into data, data into the entry, the
    // entry's list into the run. Leaving out a step would lose the lock, and the slot could be
    // taken again.
    slot->Set(Tags::LOCKED, true);
    data.Set(Tags::SLOTS, slots);
    // The entry cannot be null here: without one the slot list would have been empty and the
    // request refused above.
    entry->Set(Tags::DATA, data);
    // Must come before UnlockChildren, which reads the node list from the run, adds to it and sets
    // it back. Set afterwards, this list would drop the new children.
    run.Set(Tags::NODES, nodes);
    // Taking from a node opens the way past it.
    engine::List changed{NodeEntry(node->ID, data)};
    // On a second selection from the same node its children are already open, so the answer
    // carries the node alone. The node is not marked completed, so its other slots can still be
    // taken.
    for (engine::Value& child : UnlockChildren(run, *node)) changed.push_back(std::move(child));
    ledger->SetRun(std::move(run));
    engine::Dictionary answer = Transaction(std::move(reward), std::move(*consumed));
    answer.Set(Tags::NODES, std::move(changed));
    return Success(std::move(answer));
}

Reply ShuffleNode(const Request& request) {
    OfflineGauntletLedger* ledger = &OfflineGauntletLedger::OfRun();
    const PlayerModel* player = PlayerModel::instance();
    if (!ledger || !player) return Invalid("NoGauntlet");
    engine::Dictionary run = ledger->Run();
    auto node = OpenNodeOf(run, request);
    if (!node || node->IsStageNode()) return Invalid("NodeNotUnlocked");
    // No advert plays in this build: only diamonds pay a reshuffle.
    if (ZVTool::GetValueOrDefault<std::string>("purchase_type", *request.body, "") != "hard_currency")
        return Invalid("InvalidPurchaseType");
    // Node types other than tavern and vault, here the merchants, take the merchant price.
    const int price = node->NodeType == GauntletNodeType::tavern  ? ServerVarsModel::GauntletTavernReshuffleHCCost
                      : node->NodeType == GauntletNodeType::vault ? ServerVarsModel::GauntletVaultReshuffleHCCost
                                                                  : ServerVarsModel::GauntletMerchantReshuffleHCCost;
    std::optional<engine::List> consumed = Charge(ItemType::Diamond, price);
    if (!consumed) return Invalid("InvalidCurrency");
    // Counted after the charge, so a refused payment does not use up a row, and before NodeData,
    // which picks the row by this count. With two rows, the first is offered on unlocking, the
    // second at a count of 1 and the first again at 2.
    ledger->CountReshuffle(node->ID);
    engine::Dictionary data = NodeData(RunTier(run), *node, ledger->Reshuffles(node->ID));
    engine::List nodes = ListOf(run, Tags::NODES);
    // The fresh data replaces the old as a whole, so locks set on the earlier slots go with it.
    if (engine::Dictionary* entry = UnlockedEntry(nodes, node->ID)) entry->Set(Tags::DATA, data);
    run.Set(Tags::NODES, std::move(nodes));
    ledger->SetRun(std::move(run));
    engine::Dictionary answer = Transaction({}, std::move(*consumed));
    answer.Set(Tags::NODES, engine::List{NodeEntry(node->ID, std::move(data))});
    return Success(std::move(answer));
}

}  // namespace

// The braces in a path match the node's segment, but the handlers read the node id from the
// request body.
std::vector<Rule> GauntletRules() {
    return {
        {HttpVerb::POST, "/gauntlet/start", &StartGauntlet},
        {HttpVerb::POST, "/gauntlet/stage/complete", &CompleteStage},
        {HttpVerb::POST, "/gauntlet/{}/opened", &OpenNode},
        {HttpVerb::POST, "/gauntlet/{}/selection", &SelectNode},
        {HttpVerb::POST, "/gauntlet/{}/reshuffle", &ShuffleNode},
    };
}

}  // namespace OfflineAnswers

void RegisterGauntletOfflineAnswers() { OfflineAnswers::AddFeatureRules(&OfflineAnswers::GauntletRules); }
