#include "src/rules/DocumentDesign.h"

#include <chrono>
#include <utility>

DocumentDesign::DocumentDesign(Reader reader, Clock clock, engine::Dictionary variables)
    : reader_(std::move(reader)), clock_(std::move(clock)), hostVariables_(std::move(variables)) {}

const std::vector<std::string_view>& DocumentDesign::DocumentNames() {
    // Each section of the rules adds the documents it reads, in a block of its own.
    static const std::vector<std::string_view> kNames = {
        // the server variables
        "ServerConstantsClient",
        // the order of reward items
        "RunesClient", "Scrolls", "Potions",
        // the heroes, runes, potions, the campaign and the dungeons
        "Heroes", "RankInfo", "Skills", "CraftingSoftCurrencyCost", "HeroLevelUpInfo", "ShardRequirement",
        "StarSoftCurrencyCost", "MainCampaignClient", "DungeonSchedule", "DungeonsClient",
        // the battle pass, the login calendar and the events
        "PlayerLevelInfo", "SeasonalRewards", "DailyLoginCalendar", "MonthlyHeroSchedule",
        "GeneralizedEventsClient", "GeneralizedEventsInfo", "GeneralizedEventsEnergy",
        // the store
        "StoreProductsOffline", "StoreSectionsDisplay", "Chests", "ChestBonusInfo", "DailyDealRefreshCost",
        "PlayerBaseEnergytoEnergyBoost",
        // the gauntlet
        "GauntletTiers",
        "GauntletNodesClient",
        "GauntletNodesOffline",
        "GauntletMerchantPerks",
        // hero upgrades and the profile
        "IconsPlayer",
        // the objectives
        "DailyObjectives", "ProgressionObjectives", "TraitObjectives",
    };
    return kNames;
}

bool DocumentDesign::Read(std::string& problem) {
    documents_.clear();
    for (std::string_view name : DocumentNames()) {
        const std::optional<std::string> text = reader_(name);
        if (!text) {
            problem = std::string(name) + ".json is missing";
            documents_.clear();
            return false;
        }
        engine::Result<engine::Value> parsed = engine::Value::FromJson(*text);
        if (!parsed) {
            problem = std::string(name) + ".json does not parse: " + parsed.Error();
            documents_.clear();
            return false;
        }
        documents_.emplace(std::string(name), std::move(parsed).Value());
    }
    return true;
}

const engine::Value* DocumentDesign::Document(std::string_view name) const {
    const auto found = documents_.find(name);
    return found == documents_.end() ? nullptr : &found->second;
}

const engine::Dictionary& DocumentDesign::Object(std::string_view name) const {
    const engine::Value* document = Document(name);
    return document && document->IsDictionary() ? document->AsDictionary() : empty_;
}

const engine::Value* DocumentDesign::Variable(std::string_view key) const {
    if (const engine::Value* host = hostVariables_.Find(key)) return host;
    return Object("ServerConstantsClient").Find(key);
}

int64_t DocumentDesign::IntVariable(std::string_view key, int64_t fallback) const {
    const engine::Value* value = Variable(key);
    return value && value->IsInt() ? value->AsInt() : fallback;
}

TimeSpan DocumentDesign::DailyResetHour() const {
    // The game's own hour when the host's variables and the documents leave it out.
    constexpr int kDefaultHour = 1;
    return std::chrono::hours(IntVariable("DailyResetHourOffsetFromMidnight", kDefaultHour));
}
