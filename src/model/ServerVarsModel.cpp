/*
 * Fills the static tunables of ServerVarsModel and compares client and server versions. Creating
 * the component resets every tunable from the tables and then lays the built-in document over
 * them; variables sent by a game server go through the same ApplyDocument, but on top of the
 * values already in force. The id lists and the date helper build values too long or awkward to
 * write inline.
 */
#include "src/model/ServerVarsModel.h"

#include <array>
#include <charconv>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/GameModel.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ServerVarsView.h"
#include "src/model/ModelRegistrations.h"

namespace {

/// Each prefix followed by each suffix, in order.
void AppendEach(std::vector<std::string>& ids, std::string_view prefix, std::initializer_list<std::string_view> suffixes) {
    for (std::string_view suffix : suffixes) ids.push_back(std::string(prefix).append(suffix));
}

/// Parsed components of a version; -1 marks a component the text lacks.
std::optional<std::array<int, 4>> ParseVersion(std::string_view text) {
    std::array<int, 4> parts{-1, -1, -1, -1};
    size_t count = 0;
    while (true) {
        size_t dot = text.find('.');
        // Without a further dot, find gives npos and substr takes all the remaining text as the
        // last component.
        std::string_view part = text.substr(0, dot);
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The count test stops a fifth component before it is written past the array. Comparing
        // end with the end of the part refuses trailing characters, so "1.2b" fails, and the sign
        // test is needed because from_chars accepts "-1".
        if (count == parts.size() || part.empty() || ec != std::errc() || end != part.data() + part.size() || value < 0)
            return std::nullopt;
        parts[count++] = value;
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    // A lone number such as "3" is not taken as a version.
    if (count < 2) return std::nullopt;
    return parts;
}

}  // namespace

void RegisterServerVarsView() {
    // The tunables are read each time the reader runs, not when it is installed, so a later load
    // shows in the next view.
    ServerVarsView::InstallReader([] {
        return ServerVarsView{ServerVarsModel::OpenPanelDuration, ServerVarsModel::ClosePanelDuration,
                              ServerVarsModel::ColorFadeDuration, ServerVarsModel::DailyResetTime};
    });
}

namespace ServerVarsDefaults {

std::vector<std::string> DailyObjectiveIds() {
    std::vector<std::string> ids;
    AppendEach(ids, "Daily_DailyRewards_", {"01", "10", "15", "20", "25", "30", "35", "40", "50"});
    AppendEach(ids, "Daily_CompleteStageCampaign_", {"01", "10", "20", "30", "40", "50"});
    AppendEach(ids, "Daily_CompleteStageDungeon_", {"10", "20", "30", "40", "50"});
    AppendEach(ids, "Daily_LevelUpHero_", {"01", "10", "20", "30", "40", "50"});
    AppendEach(ids, "Daily_PurchaseStoreItem_", {"01", "10", "20", "30", "40", "50"});
    return ids;
}

std::vector<std::string> ProgressionObjectiveIds() {
    std::vector<std::string> ids;
    AppendEach(ids, "CompleteStage_Area",
               {"0-9", "0-19", "1-9", "1-19", "2-9", "2-19", "3-9", "3-19", "4-9", "4-19", "5-9", "5-19"});
    ids.emplace_back("StarCount_Unlock");
    AppendEach(ids, "StarCount_", {"180", "210", "240", "270", "300", "330", "360"});
    ids.emplace_back("QuestPoints_Unlock");
    AppendEach(ids, "QuestPoints_", {"300", "400", "500", "750", "1000", "1250", "1500", "1750", "2000"});
    AppendEach(ids, "CompleteStages_",
               {"20", "40", "60", "80", "100", "125", "150", "175", "200", "250", "300", "350", "400", "450", "500",
                "550", "600", "650", "700"});
    AppendEach(ids, "LevelUpPlayer_", {"10", "15", "20", "25", "30", "35", "40", "45", "50"});
    return ids;
}

std::vector<std::string> TraitObjectiveIds() {
    std::vector<std::string> ids;
    // Seven skills with six suffixes each give 42 ids, grouped by skill, from
    // "SkillKillsEnemy_LightningConductor_10" on.
    for (std::string_view skill : {"LightningConductor", "Shrapnel", "Comet", "HuntersMark", "ChainLightning",
                                   "EnemyMovementPenalty", "CloneError"})
        AppendEach(ids, "SkillKillsEnemy_" + std::string(skill) + "_", {"10", "25", "50", "100", "250", "500"});
    return ids;
}

engine::UtcTime UtcDate(int year, unsigned month, unsigned day, int hour) {
    using namespace std::chrono;
    // The parameters hide the chrono names year, month and day, hence the full qualification. An
    // hour of 24 or more runs on into the following day.
    return sys_days(year_month_day(std::chrono::year(year), std::chrono::month(month), std::chrono::day(day))) +
           hours(hour);
}

}  // namespace ServerVarsDefaults

void ServerVarsModel::RestoreDefaults() {
#define SERVER_VARS_RESET(Kind, Name, ...) Name = Kind{__VA_ARGS__};
#define SERVER_VARS_RESET_KEYED(Kind, Name, Key, ...) Name = Kind{__VA_ARGS__};
    // The third argument resets as well, so rows that the loader skips also return to their
    // defaults.
    SERVER_VARS_ALL(SERVER_VARS_RESET, SERVER_VARS_RESET_KEYED, SERVER_VARS_RESET)
#undef SERVER_VARS_RESET
#undef SERVER_VARS_RESET_KEYED
}

void ServerVarsModel::LoadInfoDoc() {
    // Has to come first: keys missing from the document keep the current value, and a reset
    // afterwards would wipe what was loaded.
    RestoreDefaults();
    if (ApplyDocument(InfoDocs::LoadAsText(documentName), GameModel::appVersion) && VarsLoaded) VarsLoaded();
}

void ServerVarsModel::ApplyServerVariables(const engine::Dictionary& values) {
    const bool complete = ApplyDocument(engine::ToJson(engine::Value(values)), GameModel::appVersion);
    ZVDebug::Log("[ServerVarsModel] Took " + std::to_string(values.Size()) + " server variables" +
                 (complete ? "" : " (the load stopped early: see the errors above)"));
}

bool ServerVarsModel::CheckVersions(std::string_view clientVersion, std::string_view serverVersion) {
    auto client = ParseVersion(clientVersion);
    auto server = ParseVersion(serverVersion);
    if (!client || !server) return true;
    // Example: 2.10 against 2.9.5 compares {2, 10, -1, -1} with {2, 9, 5, -1}; 10 beats 9 at the
    // second component, so the client passes.
    return *client >= *server;  // component by component from the major one; -1 ranks lowest
}
