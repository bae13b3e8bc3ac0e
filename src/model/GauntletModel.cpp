/*
 * Keeps the state of the player's gauntlet run, answers questions about it and applies server data
 * and the player's actions to it. The design documents are read on first use into one cache, from
 * which the current tier picks its node map and stat caps. The node records in that cache are
 * shared and changed in place, so progress lives partly in them and partly in the id lists,
 * stamina and potion counts. Sync and ApplyStartedRun both go through
 * ParseGauntletSyncAndStartResponse, which must set the tier before any node is looked up. The
 * other Apply methods handle single actions.
 */
#include "src/model/GauntletModel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GauntletPerks.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/TextLocalization.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVTime.h"
#include "src/model/HeroModel.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TeamModel.h"

namespace {

using Tags = GauntletParsingTags;

// Text that is not JSON is logged and becomes a default Value, from which the document readers add
// nothing, so one bad document leaves the other tables filled.
engine::Value ReadDocument(std::string_view name) {
    auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(name));
    if (parsed) return std::move(parsed).Value();
    ZVDebug::LogError("[GauntletModel] \"" + std::string(name) + "\" is not JSON; nothing read from it");
    return {};
}

// Null stands for both a missing key and a value that is not a list, so callers need a single
// check.
const engine::List* FindList(const engine::Dictionary& dictionary, std::string_view key) {
    const engine::Value* value = dictionary.Find(key);
    return value ? value->TryGet<engine::List>() : nullptr;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

/// The decimal number at `at`; -1 when no digit stands there or it does not fit.
int NumberAt(std::string_view text, size_t at) {
    // Scanning the digits first keeps a leading minus sign out, which from_chars would accept. In
    // "a12b" a start at 1 ends at 3 and gives 12.
    size_t end = at;
    while (end < text.size() && IsDigit(text[end])) ++end;
    int number = -1;
    // from_chars reports an error when the digits exceed an int, so an overlong number gives -1
    // and not a cut-off value.
    if (end == at || std::from_chars(text.data() + at, text.data() + end, number).ec != std::errc()) return -1;
    return number;
}

/// Where the digits after `prefix` (any case) begin; npos when the prefix is not followed by one.
size_t DigitsAfter(std::string_view text, std::string_view prefix) {
    // The strict comparison leaves room for at least one character after the prefix, so the digit
    // test below stays inside the text.
    for (size_t at = 0; at + prefix.size() < text.size(); ++at) {
        bool match = true;
        for (size_t i = 0; i < prefix.size() && match; ++i)
            match = std::tolower(static_cast<unsigned char>(text[at + i])) ==
                    std::tolower(static_cast<unsigned char>(prefix[i]));
        // A prefix without a digit behind it does not end the search; a later occurrence may still
        // match.
        if (match && IsDigit(text[at + prefix.size()])) return at + prefix.size();
    }
    return std::string_view::npos;
}

// Callers get a reference, so the fallback tier has to be a static that outlives the call. Its
// prices and stamina are 0.
const GauntletTierInfo& DefaultTier() {
    static const GauntletTierInfo none;
    return none;
}

}  // namespace

// Documents are reset before the subscriptions, so a handler called afterwards sees the new state.
// Each subscription is skipped when its model does not exist yet, and is not tried again here.
void GauntletModel::Awake() {
    ReadDocuments();
    if (HeroModel* heroes = HeroModel::instance())
        heroStarsChanged_ = heroes->HeroStarsChangedDelegate.Subscribe([this](HeroData& hero) { OnHeroUnlocked(hero); });
    if (ZVTime* clock = ZVTime::instance())
        dailyReset_ = clock->DailyResetDelegate.Subscribe([this](float elapsed) { FireGauntletDailyReset(elapsed); });
}

void GauntletModel::ReadDocuments() {
    // Dropping the cache ends the life of every reference and pointer the getters handed out into
    // it. The next call to Stored reads the documents again, with node records in their initial
    // state.
    designs_.reset();
    RebuildPerkEffects();
}

// Fills the cache on the first call, even from const getters, and returns the same tables
// afterwards. A document that failed to load is not retried until ReadDocuments resets the cache.
GauntletModel::Designs& GauntletModel::Stored() const {
    if (designs_) return *designs_;
    using Doc = GauntletInfodocParsingTags;
    Designs& designs = designs_.emplace();
    GauntletInfoDocs::ParseGauntletTierInfoDocs(ReadDocument(Doc::TIERS_INFODOC), designs.tiers);
    GauntletInfoDocs::ParseGauntletNodesInfoDocs(ReadDocument(Doc::NODES_INFODOC), designs.nodes);
    GauntletInfoDocs::ParseGauntletStageEffectsInfoDocs(ReadDocument(Doc::STAGE_EFFECTS_INFODOC), designs.stageEffects);
    GauntletInfoDocs::ParseGauntletMerchantPerksInfoDocs(ReadDocument(Doc::MERCHANT_PERKS_INFODOC), designs.perks);
    GauntletInfoDocs::ParseGauntletMapObjectsInfoDocs(ReadDocument(Doc::MAP_OBJECTS_INFODOC), designs.mapObjects);
    return designs;
}

// Gives the node maps fresh records, without the unlocks and completions of the last run. The
// other tables are left alone. Anyone still holding an old record keeps it alive, but later
// updates no longer reach it.
void GauntletModel::RecreateNodeRecords() {
    std::vector<GauntletNodeMap>& nodes = Stored().nodes;
    // The reader appends, so without the clear the old maps would keep the low indices and the
    // tier would still find the used records.
    nodes.clear();
    GauntletInfoDocs::ParseGauntletNodesInfoDocs(ReadDocument(GauntletInfodocParsingTags::NODES_INFODOC), nodes);
}

// ---- run state -------------------------------------------------------------------------------

TimeSpan GauntletModel::TimeToReset() const { return ResetTime - ZVTime::CurrentTime(); }

// MinValue marks that no run is active; ParseGauntletStartResponse stores it when the server sends
// no start time.
bool GauntletModel::IsGauntletStarted() const { return StartTime != DateTimeOffset::MinValue(); }

bool GauntletModel::IsGauntletResetAvailable() const { return ZVTime::CurrentTime() > ResetTime; }

bool GauntletModel::CanGauntletAutoReset() const {
    // Comparing sizes is enough because SetNodeCompleted adds an id once at most and only when it
    // is on the current tier's map.
    return IsGauntletResetAvailable() && completedNodes.size() == GetCurrentGauntletNodesInfo().size();
}

bool GauntletModel::CanPlayerSeeGauntlet() const {
    const PlayerModel* player = PlayerModel::instance();
    return player && player->Level() >= ServerVarsModel::GauntletUnlockLevel;
}

std::vector<std::string> GauntletModel::GetCurrentlyUnlockedStageNodes() const {
    std::vector<std::string> stages;
    // The result keeps the order in which the nodes were unlocked.
    for (const std::string& id : unlockedNodes)
        if (auto node = GetNode(id); node && node->IsStageNode()) stages.push_back(id);
    return stages;
}

// ---- design data -----------------------------------------------------------------------------

size_t GauntletModel::TierIndex(size_t tableSize) const {
    // An empty table has no valid index, and clamp must not be called with an upper bound of -1.
    // Callers check for an empty table themselves.
    if (tableSize == 0) return 0;
    // A tier outside the table is moved to the nearest end: with five entries, tier 7 gives index
    // 4.
    return size_t(std::clamp(CurrentGauntletTier, 0, int(tableSize) - 1));
}

const GauntletTierInfo& GauntletModel::GetCurrentGauntletTierInfo() const {
    const std::vector<GauntletTierInfo>& tiers = Stored().tiers;
    return tiers.empty() ? DefaultTier() : tiers[TierIndex(tiers.size())];
}

const GauntletTierInfo& GauntletModel::GetNextGauntletTierInfo() const {
    const std::vector<GauntletTierInfo>& tiers = Stored().tiers;
    if (tiers.empty()) return DefaultTier();
    // The last tier is its own successor: with three tiers and tier 2 current, min(3, 2) gives
    // index 2 again.
    return tiers[std::min(TierIndex(tiers.size()) + 1, tiers.size() - 1)];
}

const GauntletNodeMap& GauntletModel::GetCurrentGauntletNodesInfo() const {
    static const GauntletNodeMap none;
    const std::vector<GauntletNodeMap>& nodes = Stored().nodes;
    // Unlike the tier info, the map is not clamped. A tier without a map gets an empty one, so
    // GetNode finds nothing and updates cannot land on another tier's nodes.
    if (CurrentGauntletTier < 0 || size_t(CurrentGauntletTier) >= nodes.size()) return none;
    return nodes[size_t(CurrentGauntletTier)];
}

const std::vector<GauntletMapObjectsInfo>& GauntletModel::GetCurrentGauntletMapObjectInfo() const {
    static const std::vector<GauntletMapObjectsInfo> none;
    const std::vector<std::vector<GauntletMapObjectsInfo>>& mapObjects = Stored().mapObjects;
    // The same rule as for the node map: a tier without map objects gets an empty list, not those
    // of a neighbouring tier.
    if (CurrentGauntletTier < 0 || size_t(CurrentGauntletTier) >= mapObjects.size()) return none;
    return mapObjects[size_t(CurrentGauntletTier)];
}

// Returns the shared record itself, not a copy, so a change made through it is seen by everyone
// who looks the node up. Null means the id is not on the current tier's map.
std::shared_ptr<GauntletNodeInfo> GauntletModel::GetNode(std::string_view nodeID) const {
    const GauntletNodeMap& map = GetCurrentGauntletNodesInfo();
    auto it = map.find(nodeID);
    return it == map.end() ? nullptr : it->second;
}

// The pointer leads into the cached table and stays valid until ReadDocuments drops it.
const ::GauntletStageEffectsInfo* GauntletModel::GetGauntletStageEffectsInfoByEnum(GauntletStageEffectType type) const {
    const auto& stageEffects = Stored().stageEffects;
    auto it = stageEffects.find(type);
    if (it != stageEffects.end()) return &it->second;
    ZVDebug::LogError(ZVTool::Format("Could not find {0} in the {1}", type, "GauntletStageEffectsInfo"));
    return nullptr;
}

const GauntletMerchantPerksInfo* GauntletModel::GetMerchantPerkInfo(GauntletMerchantPerk perk) const {
    const auto& perks = Stored().perks;
    auto it = perks.find(perk);
    return it == perks.end() ? nullptr : &it->second;
}

// ---- server data -----------------------------------------------------------------------------

void GauntletModel::Sync(const engine::Dictionary& serverData) {
    // A sync carries only what changed: without a "gauntlet" object the run stays as it is.
    const engine::Value* gauntlet = serverData.Find(Tags::GAUNTLET);
    if (!gauntlet) return;
    const auto* run = gauntlet->TryGet<engine::Dictionary>();
    // An explicit null counts as the server saying there is no run and is parsed as an empty
    // dictionary, which clears the lists and the start time. Any other non-object is treated as a
    // broken message and changes nothing.
    if (!run && !gauntlet->IsNull()) {
        ZVDebug::LogError("[GauntletModel] the sync's \"gauntlet\" is not an object; the run is kept");
        return;
    }
    ParseGauntletSyncAndStartResponse(run ? *run : engine::Dictionary{});
}

void GauntletModel::ParseGauntletSyncAndStartResponse(const engine::Dictionary& gauntlet) {
    // This has to come first: it sets the tier that GetNode uses below, and it clears
    // BossStageCompleted, which a completed boss node may set again in the loop.
    ParseGauntletStartResponse(gauntlet);
    // Both lists are rebuilt from the message. Completed ids are handled before the node updates,
    // which leave nodes marked as completed out of unlockedNodes.
    completedNodes.clear();
    unlockedNodes.clear();
    if (const engine::List* completed = FindList(gauntlet, Tags::COMPLETED_NODES))
        for (const engine::Value& id : *completed)
            if (const auto* text = id.TryGet<std::string>()) SetNodeCompleted(*text);
    ParseGauntletNodeSpecUpdateData(gauntlet);
    ParseGauntletStageData(gauntlet);

    tavernHeroes.clear();
    // Heroes are parsed through HeroModel, so without it the list stays empty. An entry that does
    // not parse is skipped.
    if (const engine::List* heroes = FindList(gauntlet, Tags::TAVERN_HEROES); heroes && HeroModel::instance())
        for (const engine::Value& entry : *heroes)
            if (const auto* hero = entry.TryGet<engine::Dictionary>())
                if (auto record = HeroModel::instance()->ParseHeroJSONResponse(*hero))
                    tavernHeroes.push_back(std::make_shared<HeroData>(std::move(*record)));

    // A hero without a readable entry is not at 0: GetHeroStamina then falls back to the tier's
    // full stamina plus the potions' extra.
    heroAvailableStamina.clear();
    for (const auto& [uuid, value] : ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::STAMINA, gauntlet)) {
        int stamina = 0;
        if (ZVTool::TryConvert(value, stamina)) heroAvailableStamina[uuid] = stamina;
    }

    merchantPerksObtained.clear();
    if (const engine::List* perks = FindList(gauntlet, Tags::MERCHANT_PERKS)) {
        for (const engine::Value& entry : *perks) {
            GauntletMerchantPerk perk{};
            const auto* name = entry.TryGet<std::string>();
            // The list holds one name per potion bought, so repeats count: the same name twice
            // gives an amount of 2.
            if (name && ZVTool::TryGetEnum(*name, perk))
                ++merchantPerksObtained[perk];
            else
                ZVDebug::LogError("Error parsing a merchant perk upon sync");
        }
    }
    // The effect totals derive from the counts, so they are rebuilt once the counts are complete.
    // This does not touch heroAvailableStamina, whose values stay as the server sent them.
    RebuildPerkEffects();
}

void GauntletModel::ParseGauntletStartResponse(const engine::Dictionary& serverData) {
    CurrentGauntletTier = ZVTool::GetValueOrDefault<int>(Tags::TIER, serverData, 0);
    // A negative tier would match no node map, so it is replaced before anything is looked up with
    // it. A tier that is too high is kept and handled by the getters.
    if (CurrentGauntletTier < 0) {
        ZVDebug::LogError("[GauntletModel] the server's tier " + std::to_string(CurrentGauntletTier) + " is read as 0");
        CurrentGauntletTier = 0;
    }
    NumberofCompletedGauntlets = ZVTool::GetValueOrDefault<int>(Tags::TIER_PROGRESS, serverData, 0);
    StartTime = ZVTime::ParseDateTimeOffset(Tags::START_TIME, serverData, DateTimeOffset::MinValue());
    // Needs the StartTime set on the line above. Without a run the reset time is MaxValue, so
    // IsGauntletResetAvailable stays false.
    ResetTime = IsGauntletStarted() ? ZVTime::GetNextDayReset(StartTime) : DateTimeOffset::MaxValue();
    BossStageCompleted = false;
}

// Applies a list of node updates, from a full sync or as the answer to a single action. It adds to
// unlockedNodes and does not clear it, so nodes absent from the list keep their state.
void GauntletModel::ParseGauntletNodeSpecUpdateData(const engine::Dictionary& serverData) {
    const engine::List* nodes = FindList(serverData, Tags::NODES);
    // The second key is read only when the first is absent. If the first is present but not a
    // list, nothing is applied.
    if (!serverData.Contains(Tags::NODES)) nodes = FindList(serverData, Tags::UNLOCKED_NODES);
    if (!nodes) return;
    for (const engine::Value& entry : *nodes) {
        const auto* update = entry.TryGet<engine::Dictionary>();
        if (!update) continue;
        const std::string id = ZVTool::GetValueOrDefault<std::string>(Tags::ID, *update, "");
        auto node = GetNode(id);
        if (!node) continue;  // not on this tier's map
        const engine::Dictionary data = ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::DATA, *update);
        // The first data for a node unlocks it and later data only updates it. This relies on
        // fresh records at the start of a run, or a node unlocked in the last run would take the
        // wrong branch.
        if (node->NodeUnlocked) {
            node->UpdateNode(data);
        } else {
            node->UnlockNode(data);
        }
        // Keeps the list free of duplicates when a node is updated again, and free of nodes that
        // are already completed.
        if (!node->NodeCompleted && std::find(unlockedNodes.begin(), unlockedNodes.end(), id) == unlockedNodes.end())
            unlockedNodes.push_back(id);
        FireGauntletNodeInfoUpdated(id);
    }
}

// Updates stage nodes by id without unlocking them; unlockedNodes is not changed here.
void GauntletModel::ParseGauntletStageData(const engine::Dictionary& serverData) {
    for (const auto& [id, value] : ZVTool::GetValueOrEmpty<engine::Dictionary>(Tags::STAGE_PARAMS, serverData)) {
        auto node = GetNode(id);
        const auto* data = value.TryGet<engine::Dictionary>();
        if (!node || !data) continue;
        node->UpdateNode(*data);
        FireGauntletNodeInfoUpdated(id);
    }
}

// Moves a node from the unlocked to the completed list and marks its record. A repeated call adds
// no second id, but it does send the notifications again.
void GauntletModel::SetNodeCompleted(const std::string& nodeID) {
    auto node = GetNode(nodeID);
    if (!node) return;  // not on this tier's map
    if (std::find(completedNodes.begin(), completedNodes.end(), nodeID) == completedNodes.end())
        completedNodes.push_back(nodeID);
    std::erase(unlockedNodes, nodeID);
    node->CompleteNode();
    FireGauntletNodeInfoUpdated(nodeID);
    // A sync lists completed nodes too, so a run whose boss is beaten reports its completion again
    // on each such sync.
    if (node->NodeType == GauntletNodeType::boss_stage) {
        BossStageCompleted = true;
        FireCurrentGauntletCompleted();
    }
}

// ---- stamina ---------------------------------------------------------------------------------

int GauntletModel::GetHeroStamina(std::string_view uuid) const {
    // Only heroes with a recorded value are in the map. For the others the value is computed: a
    // tier stamina of 3 and potions worth 2 give 5.
    auto it = heroAvailableStamina.find(uuid);
    if (it != heroAvailableStamina.end()) return it->second;
    return GetCurrentGauntletTierInfo().Stamina + GetExtraStaminaPurchasedFromPotions();
}

int GauntletModel::GetExtraStaminaPurchasedFromPotions() const {
    auto it = merchantPerksEffectValues.find(GauntletMerchantPerkType::Stamina);
    if (it == merchantPerksEffectValues.end()) return 0;
    // The total is a float summed from the potions' values. A fraction is logged, and the
    // conversion below still goes ahead.
    if (it->second != std::floor(it->second)) ZVDebug::LogError("Error - Gauntlet Recorded Stamina is not an integer");
    return GauntletPerks::StaminaPoints(it->second);
}

void GauntletModel::UpdateHeroStaminaAfterCoreGame(const std::vector<HeroPtr>& heroes) {
    // This must match the fallback in GetHeroStamina, so that a hero's first fight starts from the
    // number shown before it.
    const int fresh = GetCurrentGauntletTierInfo().Stamina + GetExtraStaminaPurchasedFromPotions();
    for (const HeroPtr& hero : heroes) {
        if (!hero) continue;
        // try_emplace keeps an existing value and otherwise inserts the full one, so a hero
        // without an entry goes from 5 to 4 and one recorded at 2 goes to 1.
        auto [entry, added] = heroAvailableStamina.try_emplace(hero->uuid(), fresh);
        entry->second -= 1;
    }
}

// A hero who joins during the run starts with the tier's base stamina, without the extra from
// potions bought earlier. An existing entry is kept, so a second call does not refill it.
void GauntletModel::RecordStaminaForNewHero(const HeroData& heroData) {
    heroAvailableStamina.try_emplace(heroData.uuid(), GetCurrentGauntletTierInfo().Stamina);
}

void GauntletModel::OnHeroUnlocked(const HeroData& heroData) {
    // The delegate reports star changes in general; stars equal to the unlock star pick out the
    // moment a hero is gained. Without a run there is nothing to record.
    if (heroData.stars() == heroData.GetUnlockStar() && IsGauntletStarted()) RecordStaminaForNewHero(heroData);
}

void GauntletModel::OnStaminaPotionPurchased(int staminaPotionValue) {
    // Recorded values need the potion added by hand. Heroes without an entry get it through
    // GetExtraStaminaPurchasedFromPotions, so giving them an entry here would not be needed.
    for (auto& [uuid, stamina] : heroAvailableStamina) stamina += staminaPotionValue;
}

// ---- heroes ----------------------------------------------------------------------------------

std::vector<GauntletModel::HeroPtr> GauntletModel::GetTavernHeroes() {
    // Copies the list but not the heroes, so the caps are applied to the same records that
    // tavernHeroes holds.
    std::vector<HeroPtr> heroes = tavernHeroes;
    ApplyGauntletStatCapsToHeroes(heroes);
    return heroes;
}

std::vector<GauntletModel::HeroPtr> GauntletModel::GetAllowedTavernHeroes(const GauntletStageNodeInfo& node) {
    std::vector<HeroPtr> heroes = tavernHeroes;
    // Filtering shortens the local list only; tavernHeroes keeps heroes that are unfit for this
    // node.
    RemoveHeroesThatDontMatchTheRequirements(node, heroes);
    ApplyGauntletStatCapsToHeroes(heroes);
    return heroes;
}

void GauntletModel::RemoveHeroesThatDontMatchTheRequirements(const GauntletStageNodeInfo& node,
                                                             std::vector<HeroPtr>& heroList) const {
    // Empty pointers go first because the filters below dereference each hero.
    std::erase_if(heroList, [](const HeroPtr& hero) { return !hero; });
    // A minimum of 0 and an empty tag each mean that the node sets no such requirement.
    if (node.MinHeroStars > 0)
        std::erase_if(heroList, [&node](const HeroPtr& hero) { return hero->stars() < node.MinHeroStars; });
    if (!node.HeroTag.empty())
        std::erase_if(heroList, [&node](const HeroPtr& hero) { return !hero->GetTagsSet().contains(node.HeroTag); });
    std::erase_if(heroList, [this](const HeroPtr& hero) { return GetHeroStamina(hero->uuid()) < 1; });
}

std::vector<GauntletModel::HeroPtr> GauntletModel::GetUnlockedHeroesForGauntlet() const {
    std::vector<HeroPtr> heroes;
    // HeroModel hands out copies, so the caps below do not change the player's own heroes.
    if (const HeroModel* model = HeroModel::instance())
        for (HeroData& copy : model->CopyAllUnlockedHeroes()) heroes.push_back(std::make_shared<HeroData>(std::move(copy)));
    ApplyGauntletStatCapsToHeroes(heroes);
    return heroes;
}

// The list is const but the heroes behind its pointers are changed. The returned reference is the
// argument itself, so it must not outlive a temporary passed in.
const std::vector<GauntletModel::HeroPtr>& GauntletModel::ApplyGauntletStatCapsToHeroes(
    const std::vector<HeroPtr>& heroDatas) const {
    const HeroStatCaps& caps = GetCurrentGauntletTierInfo().HeroStatCaps;
    for (const HeroPtr& hero : heroDatas)
        if (hero) caps.ApplyStatCap(*hero, false);
    return heroDatas;
}

// Returns the stored gauntlet team, or creates it from the strongest available heroes, then
// refills its slots with capped copies of the heroes the player owns now. Null means there is no
// team model or no team.
std::shared_ptr<Team> GauntletModel::GetGauntletTeam(const std::vector<HeroPtr>& availableHeroes) const {
    TeamModel* teams = TeamModel::instance();
    if (!teams) return nullptr;
    std::shared_ptr<Team> team = teams->GetTeam(ZVConst::DEFAULT_GAUNTLET_TEAM_KEY);
    if (!team) {
        std::vector<HeroPtr> strongest = availableHeroes;
        std::erase_if(strongest, [](const HeroPtr& hero) { return !hero; });
        // The stable sort keeps heroes of equal power in the order the caller gave them.
        std::stable_sort(strongest.begin(), strongest.end(),
                         [](const HeroPtr& a, const HeroPtr& b) { return a->GetPowerLevel() > b->GetPowerLevel(); });
        // A negative limit is raised to 0 first; cast directly to size_t it would become a huge
        // number and cut nothing.
        if (strongest.size() > size_t(std::max(ServerVarsModel::MaxHerosPerTeam, 0)))
            strongest.resize(size_t(std::max(ServerVarsModel::MaxHerosPerTeam, 0)));
        team = teams->GetOrCreateTeam(ZVConst::DEFAULT_GAUNTLET_TEAM_KEY, &strongest);
    }
    if (!team) return nullptr;
    HeroModel* heroes = HeroModel::instance();
    const HeroStatCaps& caps = GetCurrentGauntletTierInfo().HeroStatCaps;
    std::vector<HeroPtr> slots;
    for (const HeroPtr& hero : team->Heroes()) {
        HeroData* owned = hero && heroes ? heroes->GetHeroDataWithUUID(hero->uuid()) : nullptr;
        // An empty pointer holds the place, so the heroes behind it do not shift: with the second
        // of three no longer found, the third stays third.
        if (!owned) {
            slots.push_back(nullptr);  // an empty slot, or a tavern hero of an earlier run
            continue;
        }
        // Copying from HeroModel on each call picks up the hero's present stats and keeps the caps
        // off the player's own record.
        auto copy = std::make_shared<HeroData>(*owned);
        caps.ApplyStatCap(*copy, false);
        slots.push_back(std::move(copy));
    }
    team->SetHeroes(std::move(slots));
    return team;
}

// ---- potions ---------------------------------------------------------------------------------

int GauntletModel::GetMerchantPerkAmount(GauntletMerchantPerk perk) const {
    auto it = merchantPerksObtained.find(perk);
    return it == merchantPerksObtained.end() ? 0 : it->second;
}

// Records one bought potion without a full rebuild. The event comes last, so its listeners see the
// new count, effect total and stamina.
void GauntletModel::AddMerchantPerkPurchased(GauntletMerchantPerk perk) {
    ++merchantPerksObtained[perk];
    const GauntletMerchantPerksInfo* info = GetMerchantPerkInfo(perk);
    // A potion missing from the documents still counts as bought, but adds 0 to the total of its
    // type.
    const float value = info ? info->GetEffectValue() : 0.0f;
    const GauntletMerchantPerkType type = info ? info->GauntletMerchantPerkType : GauntletPerks::TypeOf(perk);
    merchantPerksEffectValues[type] += value;
    if (type == GauntletMerchantPerkType::Stamina) OnStaminaPotionPurchased(GauntletPerks::StaminaPoints(value));
    OnGauntletMerchantPerkObtained.Invoke(perk);
}

void GauntletModel::RebuildPerkEffects() {
    merchantPerksEffectValues.clear();
    for (const auto& [perk, count] : merchantPerksObtained) {
        const GauntletMerchantPerksInfo* info = GetMerchantPerkInfo(perk);
        if (!info) continue;  // a potion the documents do not sell gives nothing
        // Potions of one type share a total and add up instead of multiplying: two at 0.25 and one
        // at 0.5 give 1.0.
        merchantPerksEffectValues[info->GauntletMerchantPerkType] += info->GetEffectValue() * float(count);
    }
}

// ---- stage ids and names ---------------------------------------------------------------------

int GauntletModel::GetAreaIndex(std::string_view stageID) {
    // If the prefix with digits is not found, the first number anywhere in the id is taken. An id
    // without digits gives -1.
    if (size_t at = DigitsAfter(stageID, AREA_PREFIX); at != std::string_view::npos) return NumberAt(stageID, at);
    auto first = std::find_if(stageID.begin(), stageID.end(), IsDigit);
    return first == stageID.end() ? -1 : NumberAt(stageID, size_t(first - stageID.begin()));
}

int GauntletModel::GetStageIndex(std::string_view stageID) {
    // There is no fallback to the first number here, since that is what GetAreaIndex would take as
    // the area.
    const size_t at = DigitsAfter(stageID, STAGE_PREFIX);
    return at == std::string_view::npos ? -1 : NumberAt(stageID, at);
}

CampaignStageKey GauntletModel::GetCampaignStageKey(std::string_view stageID) {
    // The middle part of the key is fixed at 0. An index that could not be read goes into the key
    // as -1.
    return CampaignStageKey{GetAreaIndex(stageID), 0, GetStageIndex(stageID)};
}

const CampaignStageInfo* GauntletModel::GetCampaignStageInfo(std::string_view stageID) {
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    return campaign ? campaign->GetStageInfo(GetCampaignStageKey(stageID)) : nullptr;
}

std::string GauntletModel::GetLocalizedGauntletNodeName(const GauntletNodeInfo& node, bool includeStageEffect) {
    switch (node.NodeType) {
        case GauntletNodeType::soft_currency_merchant:
            return ZVTool::Format(TextLocalization::Text("GAUNTLET_MERCHANT_SOFT_CURRENCY_PANEL_TITLE"));
        case GauntletNodeType::hard_currency_merchant:
            return ZVTool::Format(TextLocalization::Text("GAUNTLET_MERCHANT_HARD_CURRENCY_PANEL_TITLE"));
        case GauntletNodeType::tavern:
            return ZVTool::Format(TextLocalization::Text("GAUNTLET_TAVERN_PANEL_TITLE"));
        case GauntletNodeType::vault:
            return ZVTool::Format(TextLocalization::Text("GAUNTLET_VAULT_PANEL_TITLE"));
        case GauntletNodeType::stage:
        case GauntletNodeType::boss_stage:
            break;
        default:
            return {};
    }
    const std::string_view id = node.ID;
    // Walks back over the digits at the end of the id: "node_12" gives "12", and an id that does
    // not end in a digit gives an empty number.
    size_t digits = id.size();
    while (digits > 0 && IsDigit(id[digits - 1])) --digits;
    const std::string number(id.substr(digits));
    const auto* stage = dynamic_cast<const GauntletStageNodeInfo*>(&node);
    // Tested before the stage effect, so a boss stage is labelled as a boss even when it has an
    // effect.
    if (includeStageEffect && node.NodeType == GauntletNodeType::boss_stage)
        return ZVTool::Format(TextLocalization::Text("GAUNTLET_STAGE_WITH_EFFECT"), number,
                              TextLocalization::Text("BOSS_MIXED_CASE"));
    if (includeStageEffect && stage && stage->HasStageEffect)
        return ZVTool::Format(TextLocalization::Text("GAUNTLET_STAGE_WITH_EFFECT"), number,
                              TextLocalization::Text("GAUNTLET_STAGE_EFFECT_NAME_" +
                                                     ZVTool::GetEnumString(stage->StageEffect)));
    return ZVTool::Format(TextLocalization::Text("GAUNTLET_STAGE"), number);
}

std::string GauntletModel::GetLocalizedGauntletNodeDescription(const GauntletNodeInfo& node) {
    switch (node.NodeType) {
        case GauntletNodeType::soft_currency_merchant:
        case GauntletNodeType::hard_currency_merchant:
            return ZVTool::Format(TextLocalization::Text("GAUNTLET_MERCHANT_PANEL_DESC"));
        case GauntletNodeType::tavern:
            return ZVTool::Format(TextLocalization::Text("GAUNTLET_TAVERN_PANEL_DESC"));
        case GauntletNodeType::vault:
            return ZVTool::Format(TextLocalization::Text("GAUNTLET_VAULT_PANEL_DESC"));
        default:
            // Stages and boss stages end up here too and have no description.
            return {};
    }
}

// ---- what the player's actions apply ----

void GauntletModel::ApplyStartedRun(const engine::Dictionary& run) {
    // Must precede the parse, which writes unlocks and completions into the records; done
    // afterwards it would wipe them.
    RecreateNodeRecords();
    ParseGauntletSyncAndStartResponse(run);
    OnGauntletStart.Invoke();
}

void GauntletModel::ApplySelectedSlot(const GauntletMetaGameNodeInfo& node, int slotIndex,
                                      const engine::Dictionary& data) {
    if (InventoryResponseHandler* inventory = InventoryResponseHandler::instance())
        inventory->Process(data, Tags::TRANSACTION, false);
    // The slots are fetched before the node update at the end, which may change the node's slots,
    // so the chosen one is still the one the player saw.
    const GauntletNodeSlots slots = node.GauntletItemSlots();
    // An index out of range gives null. Both casts below then fail, while the transaction and the
    // node update are still applied.
    const GauntletNodeSlotInfo* slot =
        slotIndex >= 0 && size_t(slotIndex) < slots.size() ? slots[size_t(slotIndex)].get() : nullptr;
    if (const auto* hero = dynamic_cast<const GauntletTavernHeroSlotInfo*>(slot); hero && hero->HeroData) {
        // The run gets its own copy, so capping the tavern hero does not alter the one in the
        // slot.
        tavernHeroes.push_back(std::make_shared<HeroData>(*hero->HeroData));
        RecordStaminaForNewHero(*hero->HeroData);
    } else if (const auto* potion = dynamic_cast<const GauntletMerchantItemSlotInfo*>(slot)) {
        AddMerchantPerkPurchased(potion->MerchantPerk);
    }
    ParseGauntletNodeSpecUpdateData(data);
}

void GauntletModel::ApplyShuffledNode(const engine::Dictionary& data) {
    if (InventoryResponseHandler* inventory = InventoryResponseHandler::instance())
        inventory->Process(data, Tags::TRANSACTION, false);
    ParseGauntletNodeSpecUpdateData(data);
}

void GauntletModel::ApplyCompletedStage(const std::string& gauntletNodeID, const std::vector<HeroPtr>& heroesInTeam,
                                        bool spendStamina, bool passed, const engine::Dictionary* data) {
    // Stamina is spent before the result is checked, so a lost fight costs it as well.
    if (spendStamina) UpdateHeroStaminaAfterCoreGame(heroesInTeam);
    if (!passed) return;
    if (data) ParseGauntletNodeSpecUpdateData(*data);
    // Comes after the update, which could put this same node into unlockedNodes; completing it
    // last takes it out again.
    SetNodeCompleted(gauntletNodeID);
}

void GauntletModel::StartGauntletStage(const GauntletStageNodeInfo& node) {
    // The map's own record when the node is on it, so the battle and the map share it.
    if (auto record = std::dynamic_pointer_cast<GauntletStageNodeInfo>(GetNode(node.ID)); record && record.get() == &node) {
        // Comparing addresses, not just ids, makes sure the caller's node really is the map's
        // record.
        currentStageNode_ = std::move(record);
        return;
    }
    // Any other node is copied, so the stage does not depend on the caller's object staying alive,
    // and changes to the copy do not reach the map.
    currentStageNode_ = std::make_shared<GauntletStageNodeInfo>(node);
}

std::string GauntletModel::GetServerStringFromPurchaseType(GauntletPurchaseType purchaseType) {
    switch (purchaseType) {
        case GauntletPurchaseType::Ad:
            return "ad";
        case GauntletPurchaseType::HardCurrency:
            return "hard_currency";
    }
    // Reached by a value outside the two cases; it is logged and then treated as a hard currency
    // purchase.
    ZVDebug::LogError("Can't determine the attempt purchase type for " + ZVTool::GetEnumString(purchaseType) +
                      " as a matching client attempt purchase type does not exist.");
    return "hard_currency";
}
