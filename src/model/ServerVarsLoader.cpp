// The loader of ServerVarsModel: applies the document "ServerConstantsClient" over the
// tunables. Plain values go through ZVTool's readers, which log what does not convert and keep
// the value; list elements of the wrong kind stop the whole load where they stand.

#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/BaseItem.h"

namespace {

using engine::Dictionary;
using engine::Value;
using SV = ServerVarsModel;

constexpr std::string_view kLogContext = "ServerVarsModel";

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}

// ---- Element conversions: numbers may be JSON numbers or numeric text ----

template <class T>
bool ConvertElement(const Value& element, T& out) {
    return (element.IsNumber() || element.IsString()) && ZVTool::TryConvert(element, out);
}
bool ConvertElement(const Value& element, std::string& out) {
    const std::string* text = element.TryGet<std::string>();
    if (text) out = *text;
    return text != nullptr;
}
bool ConvertElement(const Value& element, EffectType& out) {
    int number = 0;
    if (!ConvertElement(element, number)) return false;
    out = static_cast<EffectType>(number);
    return true;
}
template <class T>
constexpr std::string_view ElementKind() {
    return std::is_same_v<T, std::string> ? "a text" : "a number";
}

// ---- Dates: "Thu, 8-Jul-2021 20:00:00 GMT" (also with spaces) and ISO 8601 ----


// ---- The reader ----

/// Reads one document into members. After a list element of the wrong kind it is stopped:
/// that is logged once, and every later read does nothing.
class DocumentReader {
public:
    explicit DocumentReader(const Dictionary& root) : root_(root) {}

    const Dictionary& Root() const { return root_; }
    bool Stopped() const { return stopped_; }

    /// Logs `where` as the element that stops the load.
    void Stop(const std::string& where, const Value& element, std::string_view expected) {
        if (stopped_) return;
        stopped_ = true;
        engine::Log::Error(std::string(SV::documentName) + ": " + where + " is not " + std::string(expected) + " (" +
                               engine::ToJson(element) + "); the load stops here",
                           kLogContext);
    }

    /// The object under `key`; empty when missing (a value that is not an object is logged).
    Dictionary Object(std::string_view key) const { return ZVTool::GetValueOrEmpty<Dictionary>(key, root_); }

    /// A plain value: converted by ZVTool, which logs a failure and keeps `member`.
    template <class T>
        requires(std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
    void Read(const Dictionary& from, std::string_view key, T& member) {
        if (!stopped_) member = ZVTool::GetValueOrDefault<T>(key, from, member);
    }
    template <class T>
    void Read(const Dictionary& from, std::string_view key, std::vector<T>& member) {
        if (auto list = ListOf<T>(from, key)) member = std::move(*list);
    }
    void Read(const Dictionary& from, std::string_view key, SV::EffectTypeSet& member) {
        if (auto list = ListOf<EffectType>(from, key)) member = SV::EffectTypeSet(list->begin(), list->end());
    }
    void Read(const Dictionary& from, std::string_view key, engine::UtcTime& member) {
        if (stopped_ || !from.Contains(key)) return;
        std::string text = ZVTool::GetValueOrDefault<std::string>(key, from, "");
        if (auto date = DateTimeText::Parse(text))
            member = date->utc;
        else
            engine::Log::Error(std::string(SV::documentName) + ": " + Quoted(key) + " is not a date (" + Quoted(text) +
                                   ")",
                               kLogContext);
    }
    template <class T>
    void Read(std::string_view key, T& member) {
        Read(root_, key, member);
    }

    /// The list under `key`, element by element; nothing when the key is missing or null, the
    /// value is not a list (logged by ZVTool), or an element stops the load.
    template <class T>
    std::optional<std::vector<T>> ListOf(const Dictionary& from, std::string_view key) {
        const Value* stored = from.Find(key);
        if (stopped_ || !stored || stored->IsNull()) return std::nullopt;
        engine::List list;
        if (!ZVTool::TryConvert(*stored, list)) return std::nullopt;
        std::vector<T> out(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            if (!ConvertElement(list[i], out[i])) {
                Stop("element " + std::to_string(i) + " of " + Quoted(key), list[i], ElementKind<T>());
                return std::nullopt;
            }
        }
        return out;
    }

private:
    const Dictionary& root_;
    bool stopped_ = false;
};

/// The document's root object; empty (logged) when the text is not one.
Dictionary ParseDocument(std::string_view text) {
    const std::string name(SV::documentName);
    if (text.empty()) {
        engine::Log::Warning(name + ": no document; the built-in values apply", kLogContext);
        return {};
    }
    auto parsed = Value::FromJson(text);
    if (!parsed) {
        engine::Log::Error(name + ": not a JSON document (" + parsed.Error() + "); the built-in values apply",
                           kLogContext);
        return {};
    }
    if (!parsed.Value().IsDictionary()) {
        engine::Log::Error(name + ": the root is not a JSON object; the built-in values apply", kLogContext);
        return {};
    }
    return std::move(parsed.Value().AsDictionary());
}

/// The values read in steps of their own: padded and guarded lists and the nested objects.
void ReadNestedValues(DocumentReader& reader) {
    const Dictionary& document = reader.Root();

    // An empty weight list keeps the built-in one; either way every team slot gets a weight.
    auto weights = reader.ListOf<float>(document, "HeroTargetWeights");
    if (reader.Stopped()) return;
    if (weights && !weights->empty()) SV::HeroTargetWeights = std::move(*weights);
    while (int(SV::HeroTargetWeights.size()) < SV::MaxHerosPerTeam) SV::HeroTargetWeights.push_back(1);

    // An empty list would leave a new account without heroes: it keeps the built-in one.
    auto heroes = reader.ListOf<std::string>(document, "DefaultStartingHeroes");
    if (reader.Stopped()) return;
    if (heroes && !heroes->empty()) SV::DefaultStartingHeroes = std::move(*heroes);

    const Dictionary guildCost = reader.Object("GuildCreateCost");
    std::string currencyType = "SoftCurrency";
    int currencyAmount = 0;
    reader.Read(guildCost, "CurrencyType", currencyType);
    reader.Read(guildCost, "CurrencyAmount", currencyAmount);
    if (!reader.Stopped()) SV::GuildCreationCost = {BaseItem::ServerStringToItemType(currencyType), currencyAmount};

    auto lockout = [&](std::string_view key, SV::TimeSpan& member) {
        using Hours = std::chrono::duration<float, std::ratio<3600>>;
        if (reader.Stopped() || !document.Contains(key)) return;
        float hours = Hours(member).count();
        reader.Read(key, hours);
        member = std::chrono::round<SV::TimeSpan>(Hours(hours));
    };
    lockout("RuneRequestMinHoursInGuild", SV::JoinGuildRuneRequestLockoutTime);
    lockout("RuneDonateMinHoursInGuild", SV::JoinGuildRuneDonateLockoutTime);

    const Dictionary discount = reader.Object("StoreDiscount");
    reader.Read(discount, "CostMultiplier", SV::StoreDiscountRate);
    reader.Read(discount, "DiscountedStoreSections", SV::StoreDiscountSections);
    reader.Read(discount, "StartTime", SV::StoreDiscountStartTime);
    reader.Read(discount, "EndTime", SV::StoreDiscountEndTime);

    const Dictionary polling = reader.Object("TournamentClientPollingRateSeconds");
    reader.Read(polling, "Metadata", SV::TournamentClientPollingRateSeconds.first);
    reader.Read(polling, "Leaderboard", SV::TournamentClientPollingRateSeconds.second);
    const Dictionary attempts = reader.Object("TournamentMaxAttempts");
    reader.Read(attempts, "Free", SV::TournamentMaxAttempts.first);
    reader.Read(attempts, "Ad", SV::TournamentMaxAttempts.second);

    const Dictionary switches = reader.Object(SV::KillSwitchTags::KILL_SWITCHES);
    bool dialog = SV::KillSwitches.IsDialogEnabled();
    bool particles = SV::KillSwitches.IsStagePsEnabled();
    reader.Read(switches, SV::KillSwitchTags::IS_DIALOG_ENABLED, dialog);
    reader.Read(switches, SV::KillSwitchTags::IS_STAGE_PS_ENABLED, particles);
    if (!reader.Stopped()) SV::KillSwitches = SV::KillSwitchStatuses(dialog, particles);

    const Dictionary limits = reader.Object("CurrencyLimits");
    reader.Read(limits, "EnergyTokens", SV::MaxEnergyTokens);
    reader.Read(limits, "DungeonAttemptTokens", SV::MaxTowerAttemptTokens);
    reader.Read(limits, "TournamentAttemptTokens", SV::MaxTournamentAttemptTokens);
    reader.Read(limits, "SupportUnreadMessagesPollingRate", SV::SupportUnreadMessagesPollingRate);
}

/// The reward-drop tables, read only after a passed version check.
void ReadRewardDropTables(DocumentReader& reader) {
    const Dictionary byDropCount = reader.Object("RewardDropByEnemyCreatedToEnemyNumber");
    for (const auto& [key, value] : byDropCount) {
        if (!value.IsList()) continue;  // entries of another form are skipped without a message
        auto percents = reader.ListOf<float>(byDropCount, key);
        if (reader.Stopped()) return;
        int dropCount = 0;
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), dropCount);
        if (ec == std::errc() && end == key.data() + key.size() && !percents->empty())
            SV::RewardDropByEnemyCreatedToEnemyNumber[dropCount] = std::move(*percents);
    }

    reader.Read("RewardDropByBossHealth", SV::RewardDropByBossHealth);

    const Value* freeCells = reader.Root().Find("RewardDropByFreeCellPercent");
    if (!freeCells || freeCells->IsNull()) return;
    for (const auto& [key, value] : reader.Object("RewardDropByFreeCellPercent")) {
        std::pair<float, int> pair;
        const std::string where = "entry " + Quoted(key) + " of " + Quoted("RewardDropByFreeCellPercent");
        if (!ConvertElement(Value(key), pair.first)) return reader.Stop(where + " (its key)", Value(key), "a number");
        if (!ConvertElement(value, pair.second)) return reader.Stop(where, value, "a number");
        SV::NumDropByFreeCells.push_back(pair);
    }
}

}  // namespace

bool ServerVarsModel::ApplyDocument(std::string_view text, std::string_view clientVersion) {
    const Dictionary document = ParseDocument(text);
    DocumentReader reader(document);
    // The plain reads, table by table: MaxHerosPerTeam is read before the weights are padded.
#define SERVER_VARS_READ(Kind, Name, ...) reader.Read(#Name, Name);
#define SERVER_VARS_READ_KEYED(Kind, Name, Key, ...) reader.Read(Key, Name);
#define SERVER_VARS_SKIP(...)
    SERVER_VARS_ALL(SERVER_VARS_READ, SERVER_VARS_READ_KEYED, SERVER_VARS_SKIP)
#undef SERVER_VARS_READ
#undef SERVER_VARS_READ_KEYED
#undef SERVER_VARS_SKIP
    ReadNestedValues(reader);
    if (reader.Stopped() || !CheckVersions(clientVersion, MinVersion)) return false;
    ReadRewardDropTables(reader);
    return !reader.Stopped();
}
