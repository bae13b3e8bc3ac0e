// The gauntlet's calls, on the run the state keeps ("gauntlet") and the reshuffles of its
// nodes ("gauntlet_reshuffles"). A start opens the tier's map at its roots, with every stage's
// battle known; a finished run counts for its tier, and enough of them open the next. A won
// stage is completed, grants its rewards once and opens its children; every fought battle but
// a retire without a shot or a skill costs the team a stamina. A merchant's, tavern's or
// vault's slot is paid at the tier's price, whatever the request names; a slot taken, a node
// not yet unlocked or a price the player cannot pay is refused. A reshuffle is paid in
// diamonds and offers the node's next row. The run changes as the client changes it from the
// reply, so the run and the reshuffles are the sections the rules replace.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/BattleMetrics.h"
#include "src/rules/GauntletRunTags.h"
#include "src/rules/RuleSets.h"

namespace RuleSets {

namespace {

using namespace Rulebook;
using Tags = GauntletRunTags;
using Node = RuleDesign::GauntletNode;
using Kind = Node::Kind;

/// The slot a tavern or vault takes for free, the one paid in gold and the one in diamonds.
constexpr int kGoldSlot = 1;
constexpr int kDiamondSlot = 2;

bool IsStage(const Node& node) { return node.kind == Kind::Stage || node.kind == Kind::BossStage; }

int RunTier(const engine::Dictionary& run) { return ZVTool::GetValueOrDefault<int>(Tags::Tier, run, 0); }

engine::List ListOf(const engine::Dictionary& run, std::string_view key) {
    return ZVTool::GetValueOrEmpty<engine::List>(key, run);
}

bool Contains(const engine::List& ids, std::string_view id) {
    return std::any_of(ids.begin(), ids.end(), [id](const engine::Value& v) {
        const auto* text = v.TryGet<std::string>();
        return text && *text == id;
    });
}

/// The run's entry of an unlocked node in "nodes", or null.
engine::Dictionary* UnlockedEntry(engine::List& nodes, std::string_view id) {
    for (engine::Value& entry : nodes) {
        auto* node = entry.TryGet<engine::Dictionary>();
        if (node && ZVTool::GetValueOrDefault<std::string>(Tags::Id, *node, "") == id) return node;
    }
    return nullptr;
}

/// The node data a server sends for a node the run unlocks, after `reshuffles` reshuffles: a
/// stage's document entry, or a meta-game node's offer row in turn.
engine::Dictionary NodeData(const Node& node, int reshuffles) {
    if (node.offline.Empty()) return {};
    if (IsStage(node)) return node.offline;
    const engine::List offers = ZVTool::GetValueOrEmpty<engine::List>(Tags::Offers, node.offline);
    const auto* row = offers.empty() ? nullptr : offers[size_t(reshuffles) % offers.size()].TryGet<engine::List>();
    return engine::Dictionary{{std::string(Tags::AdReshuffles),
                               ZVTool::GetValueOrDefault<int>(Tags::AdReshuffles, node.offline, 0)},
                              {std::string(Tags::Slots), row ? *row : engine::List{}}};
}

engine::Dictionary NodeEntry(std::string_view id, engine::Dictionary data) {
    return engine::Dictionary{{std::string(Tags::Id), std::string(id)}, {std::string(Tags::Data), std::move(data)}};
}

/// Unlocks every child of `node` that the run has not unlocked yet; returns their entries.
engine::List UnlockChildren(engine::Dictionary& run, const RuleDesign::GauntletTier& tier, const Node& node) {
    engine::List nodes = ListOf(run, Tags::Nodes);
    engine::List unlocked;
    for (const std::string& childId : node.children) {
        auto child = tier.nodes.find(childId);
        if (child == tier.nodes.end() || UnlockedEntry(nodes, childId)) continue;
        engine::Dictionary entry = NodeEntry(childId, NodeData(child->second, 0));
        nodes.push_back(entry);
        unlocked.push_back(std::move(entry));
    }
    run.Set(Tags::Nodes, std::move(nodes));
    return unlocked;
}

/// The tier and progress of a new run after `previous`.
std::pair<int, int> NextTier(const RuleDesign& design, const engine::Dictionary& previous) {
    int tier = std::max(0, RunTier(previous));
    int progress = std::max(0, ZVTool::GetValueOrDefault<int>(Tags::TierProgress, previous, 0));
    if (const auto current = design.GauntletTierDesign(tier)) {
        const engine::List completed = ListOf(previous, Tags::CompletedNodes);
        for (const auto& [id, node] : current->nodes)
            if (node.kind == Kind::BossStage && Contains(completed, id)) ++progress;
    }
    const auto next = design.GauntletTierDesign(tier + 1);
    if (next && progress >= next->completionsRequiredPreviousTier) return {tier + 1, 0};
    return {tier, progress};
}

RuleReply StartGauntlet(const RuleCall& call) {
    const auto [tier, progress] = NextTier(call.design, call.state.Section(Tags::Gauntlet));
    const auto design = call.design.GauntletTierDesign(tier);
    if (!design || design->nodes.empty()) return Invalid("NoGauntletTier");
    engine::Dictionary run{{std::string(Tags::Tier), tier},
                           {std::string(Tags::TierProgress), progress},
                           {std::string(Tags::StartTime), call.design.Now()}};
    // The roots of the map (no node leads to them) are open from the start; every stage
    // node's battle is known from the start, so the map can show it.
    engine::List nodes;
    engine::Dictionary stageParams;
    for (const auto& [id, node] : design->nodes) {
        const std::string& nodeId = id;  // lambdas take no structured bindings
        const bool isChild = std::any_of(design->nodes.begin(), design->nodes.end(), [&nodeId](const auto& other) {
            const auto& children = other.second.children;
            return std::find(children.begin(), children.end(), nodeId) != children.end();
        });
        if (!isChild) nodes.push_back(NodeEntry(id, NodeData(node, 0)));
        if (IsStage(node)) stageParams.Set(id, NodeData(node, 0));
    }
    run.Set(Tags::Nodes, std::move(nodes));
    run.Set(Tags::StageParams, std::move(stageParams));
    run.Set(Tags::CompletedNodes, engine::List{});
    run.Set(Tags::TavernHeroes, engine::List{});
    run.Set(Tags::Stamina, engine::Dictionary{});
    run.Set(Tags::MerchantPerks, engine::List{});
    RuleReply reply = Success(run);
    reply.replaced.Set(Tags::Gauntlet, std::move(run));
    reply.replaced.Set(Tags::Reshuffles, engine::Dictionary{});  // a new run: no node reshuffled yet
    return reply;
}

/// The request's node, with its id, when the run has unlocked it and not completed it.
std::optional<std::pair<std::string, Node>> OpenNodeOf(const engine::Dictionary& run,
                                                       const std::optional<RuleDesign::GauntletTier>& tier,
                                                       const engine::Dictionary* body) {
    if (!body || !tier || !run.Contains(Tags::StartTime)) return std::nullopt;
    const std::string id = ZVTool::GetValueOrDefault<std::string>(Tags::Id, *body, "");
    auto it = tier->nodes.find(id);
    if (it == tier->nodes.end()) return std::nullopt;
    engine::List nodes = ListOf(run, Tags::Nodes);
    if (!UnlockedEntry(nodes, id) || Contains(ListOf(run, Tags::CompletedNodes), id)) return std::nullopt;
    return std::pair{id, it->second};
}

/// The stamina a hero has in the run: its entry, or the tier's stamina with the potions'.
int StaminaOf(const RuleDesign& design, const engine::Dictionary& run, const std::string& uuid) {
    const engine::Dictionary stamina = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::Stamina, run);
    if (stamina.Contains(uuid)) return ZVTool::GetValueOrDefault<int>(uuid, stamina, 0);
    const auto tier = design.GauntletTierDesign(RunTier(run));
    int potions = 0;
    for (const engine::Value& entry : ListOf(run, Tags::MerchantPerks))
        if (const auto* name = entry.TryGet<std::string>())
            if (const auto potion = design.GauntletPotionDesign(*name, RunTier(run))) potions += potion->stamina;
    return (tier ? tier->stamina : 0) + potions;
}

/// The record ids of the stored gauntlet team's heroes, in slot order: a slot's hero id names
/// the owned hero of that id, else a hero of that id recruited in the run's taverns; each hero
/// once, so two slots of one id are the owned hero and its recruit.
std::vector<std::string> TeamOf(const PlayerState& state, const engine::Dictionary& run) {
    std::vector<std::string> uuids;
    const auto free = [&uuids](const std::string& uuid) {
        return !uuid.empty() && std::find(uuids.begin(), uuids.end(), uuid) == uuids.end();
    };
    const engine::List recruits = ListOf(run, Tags::TavernHeroes);
    for (const std::string& heroID : state.Team(ZVConst::DEFAULT_GAUNTLET_TEAM_KEY)) {
        if (heroID.empty()) continue;
        if (const auto owned = state.OwnedHero(heroID); owned && free(owned->uuid)) {
            uuids.push_back(owned->uuid);
            continue;
        }
        for (const engine::Value& entry : recruits) {
            const auto* recruit = entry.TryGet<engine::Dictionary>();
            if (!recruit || ZVTool::GetValueOrDefault<std::string>(HeroSyncTags::HeroID, *recruit, "") != heroID) continue;
            const std::string uuid = ZVTool::GetValueOrDefault<std::string>(Tags::Id, *recruit, "");
            if (!free(uuid)) continue;
            uuids.push_back(uuid);
            break;
        }
    }
    return uuids;
}

/// A retire before any shot or skill: the player left the battle without fighting it.
bool UnfoughtRetire(const engine::Dictionary* body) {
    if (ZVTool::GetValueOrDefault<std::string>(Tags::Result, body, "") != "Retired") return false;
    return BattleMetrics::NoActionTaken(ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::Metrics, body));
}

RuleReply CompleteStage(const RuleCall& call) {
    engine::Dictionary run = call.state.Section(Tags::Gauntlet);
    const auto tier = call.design.GauntletTierDesign(RunTier(run));
    const auto node = OpenNodeOf(run, tier, call.body);
    if (!node || !IsStage(node->second)) return Invalid("NodeNotUnlocked");
    // The team that fought is the stored gauntlet team, as the team selection left it.
    const std::vector<std::string> team = TeamOf(call.state, run);
    if (!team.empty() && !UnfoughtRetire(call.body)) {
        engine::Dictionary stamina = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::Stamina, run);
        for (const std::string& uuid : team) stamina.Set(uuid, StaminaOf(call.design, run, uuid) - 1);
        run.Set(Tags::Stamina, std::move(stamina));
    }
    engine::Dictionary data;
    if (ZVTool::GetValueOrDefault<std::string>(Tags::Result, call.body, "") == "Pass") {
        engine::List completed = ListOf(run, Tags::CompletedNodes);
        completed.push_back(node->first);
        run.Set(Tags::CompletedNodes, std::move(completed));
        // A won stage grants its rewards once: the node is completed now.
        data = Transaction(node->second.rewards, {});
        data.Set(Tags::Nodes, UnlockChildren(run, *tier, node->second));
    }
    RuleReply reply = Success(std::move(data));
    reply.replaced.Set(Tags::Gauntlet, std::move(run));
    return reply;
}

RuleReply OpenNode(const RuleCall& call) {
    const engine::Dictionary run = call.state.Section(Tags::Gauntlet);
    if (!OpenNodeOf(run, call.design.GauntletTierDesign(RunTier(run)), call.body)) return Invalid("NodeNotUnlocked");
    return Success();
}

/// The price of a slot of a meta-game node of the tier: {currency, amount}; amount 0 is free,
/// a negative one no price.
std::pair<std::string, int> SlotPrice(const RuleDesign& design, int tierIndex,
                                           const RuleDesign::GauntletTier& tier, const Node& node,
                                           const engine::Dictionary& slot, int slotIndex) {
    using Currency = ItemTypeServerTags;
    switch (node.kind) {
        case Kind::Merchant: {
            const auto potion =
                design.GauntletPotionDesign(ZVTool::GetValueOrDefault<std::string>(Tags::Item, slot, ""), tierIndex);
            if (!potion) return {std::string(Currency::SoftCurrency), -1};
            return {potion->currency, potion->price};
        }
        case Kind::Tavern:
        case Kind::Vault: {
            const bool tavern = node.kind == Kind::Tavern;
            if (slotIndex == kGoldSlot)
                return {std::string(Currency::SoftCurrency), tavern ? tier.tavernGoldSlot : tier.vaultGoldSlot};
            if (slotIndex == kDiamondSlot)
                return {std::string(Currency::HardCurrency), tavern ? tier.tavernDiamondSlot : tier.vaultDiamondSlot};
            return {std::string(Currency::SoftCurrency), 0};
        }
        default:
            return {std::string(Currency::SoftCurrency), -1};
    }
}

RuleReply SelectNode(const RuleCall& call) {
    engine::Dictionary run = call.state.Section(Tags::Gauntlet);
    const int tierIndex = RunTier(run);
    const auto tier = call.design.GauntletTierDesign(tierIndex);
    const auto node = OpenNodeOf(run, tier, call.body);
    if (!node || IsStage(node->second)) return Invalid("NodeNotUnlocked");
    const auto& [id, design] = *node;
    engine::List nodes = ListOf(run, Tags::Nodes);
    engine::Dictionary* entry = UnlockedEntry(nodes, id);
    engine::Dictionary data = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::Data, *entry);
    engine::List slots = ZVTool::GetValueOrEmpty<engine::List>(Tags::Slots, data);
    const int index = ZVTool::GetValueOrDefault<int>(Tags::Slot, call.body, -1);
    auto* slot = index >= 0 && size_t(index) < slots.size() ? slots[size_t(index)].TryGet<engine::Dictionary>() : nullptr;
    if (!slot || ZVTool::GetValueOrDefault<bool>(Tags::Locked, *slot, false)) return Invalid("SlotNotAvailable");

    // The slot's price from the tier, whatever the request names.
    const auto [currency, price] = SlotPrice(call.design, tierIndex, *tier, design, *slot, index);
    std::optional<engine::List> consumed = Charge(call.state, currency, price);
    if (!consumed) return Invalid("InvalidCurrency");
    engine::List reward;
    if (design.kind == Kind::Vault) {
        const engine::Dictionary item = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::Reward, *slot);
        const std::string itemId = ZVTool::GetValueOrDefault<std::string>(Tags::Id, item, "");
        reward.push_back(ServerItem(ZVTool::GetValueOrDefault<std::string>(Tags::ItemType, item, ""),
                                    ZVTool::GetValueOrDefault<int>(Tags::Amount, item, 0),
                                    itemId.empty() ? std::nullopt : std::optional(engine::Dictionary{{"id", itemId}})));
    } else if (design.kind == Kind::Tavern) {
        const engine::Dictionary hero = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::Hero, *slot);
        engine::List heroes = ListOf(run, Tags::TavernHeroes);
        heroes.push_back(hero);
        run.Set(Tags::TavernHeroes, std::move(heroes));
        const std::string uuid = ZVTool::GetValueOrDefault<std::string>(Tags::Id, hero, "");
        engine::Dictionary stamina = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::Stamina, run);
        if (!uuid.empty() && !stamina.Contains(uuid)) stamina.Set(uuid, tier->stamina);
        run.Set(Tags::Stamina, std::move(stamina));
    } else {
        const std::string perk = ZVTool::GetValueOrDefault<std::string>(Tags::Item, *slot, "");
        engine::List perks = ListOf(run, Tags::MerchantPerks);
        perks.push_back(perk);
        run.Set(Tags::MerchantPerks, std::move(perks));
        const auto potion = call.design.GauntletPotionDesign(perk, tierIndex);
        if (potion && potion->stamina != 0) {
            const engine::Dictionary stamina = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::Stamina, run);
            engine::Dictionary raised;
            for (const auto& [uuid, value] : stamina)
                raised.Set(uuid, ZVTool::GetValueOrDefault<int>(uuid, stamina, 0) + potion->stamina);
            run.Set(Tags::Stamina, std::move(raised));
        }
    }
    slot->Set(Tags::Locked, true);
    data.Set(Tags::Slots, slots);
    entry->Set(Tags::Data, data);
    run.Set(Tags::Nodes, nodes);
    // Taking from a node opens the way past it.
    engine::List changed{NodeEntry(id, data)};
    for (engine::Value& child : UnlockChildren(run, *tier, design)) changed.push_back(std::move(child));
    engine::Dictionary answer = Transaction(std::move(reward), std::move(*consumed));
    answer.Set(Tags::Nodes, std::move(changed));
    RuleReply reply = Success(std::move(answer));
    reply.replaced.Set(Tags::Gauntlet, std::move(run));
    return reply;
}

RuleReply ShuffleNode(const RuleCall& call) {
    engine::Dictionary run = call.state.Section(Tags::Gauntlet);
    const auto node = OpenNodeOf(run, call.design.GauntletTierDesign(RunTier(run)), call.body);
    if (!node || IsStage(node->second)) return Invalid("NodeNotUnlocked");
    // No advert plays in this build: only diamonds pay a reshuffle.
    if (ZVTool::GetValueOrDefault<std::string>(Tags::PurchaseType, call.body, "") != "hard_currency")
        return Invalid("InvalidPurchaseType");
    std::optional<engine::List> consumed = Charge(call.state, ItemTypeServerTags::HardCurrency,
                                                  call.design.GauntletReshuffleCost(node->second.kind));
    if (!consumed) return Invalid("InvalidCurrency");
    engine::Dictionary reshuffles = call.state.Section(Tags::Reshuffles);
    const int count = std::max(0, ZVTool::GetValueOrDefault<int>(node->first, reshuffles, 0)) + 1;
    reshuffles.Set(node->first, count);
    engine::Dictionary data = NodeData(node->second, count);
    engine::List nodes = ListOf(run, Tags::Nodes);
    if (engine::Dictionary* entry = UnlockedEntry(nodes, node->first)) entry->Set(Tags::Data, data);
    run.Set(Tags::Nodes, std::move(nodes));
    engine::Dictionary answer = Transaction({}, std::move(*consumed));
    answer.Set(Tags::Nodes, engine::List{NodeEntry(node->first, std::move(data))});
    RuleReply reply = Success(std::move(answer));
    reply.replaced.Set(Tags::Gauntlet, std::move(run));
    reply.replaced.Set(Tags::Reshuffles, std::move(reshuffles));
    return reply;
}

}  // namespace

std::vector<Rule> GauntletRules() {
    return {
        {HttpVerb::POST, "/gauntlet/start", &StartGauntlet},
        {HttpVerb::POST, "/gauntlet/stage/complete", &CompleteStage},
        {HttpVerb::POST, "/gauntlet/{}/opened", &OpenNode},
        {HttpVerb::POST, "/gauntlet/{}/selection", &SelectNode},
        {HttpVerb::POST, "/gauntlet/{}/reshuffle", &ShuffleNode},
    };
}

}  // namespace RuleSets
