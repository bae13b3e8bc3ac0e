/*
 * Keeps the player's teams in an insertion-ordered list and carries them between live Team
 * objects, the saved dictionary and the server. Load and Sync only store hero ids; the live list
 * takes them up when RebuildTeams runs on the spine's SaveLoadedDelegate and looks up their hero
 * records. In the other direction SavedSection flattens the live teams for both Save and
 * SendTeams. Upgrade replies go into the inventory and hero models, not into the team list.
 */
#include "src/model/TeamModel.h"

#include <algorithm>
#include <cctype>

#include "src/foundation/GameSpine.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroModel.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/ModelRequests.h"
#include "src/foundation/ServerResponse.h"

namespace {
constexpr std::string_view kUpgradedHeroes = "upgraded_heroes";

// An empty text counts as blank, since all_of holds for an empty range. The cast is needed because
// isspace is undefined for negative values, which a signed char gives for non-ASCII bytes.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}
}  // namespace

TeamModel::TeamModel() {
    // Without a spine there is no subscription, and loaded teams then stay in savedTeams_, because
    // nothing else here calls RebuildTeams.
    if (GameSpine* spine = GameSpine::current())
        saveLoadedSubscription_ = spine->SaveLoadedDelegate.Subscribe([this] { RebuildTeams(); });
}

Team::HeroPtr TeamModel::HeroRecord(std::string_view heroID) {
    HeroModel* heroes = HeroModel::instance();
    return heroes ? heroes->GetSharedHeroData(heroID) : nullptr;
}

// ---- the teams ----------------------------------------------------------------------------

TeamModel::TeamList::iterator TeamModel::Find(std::string_view teamID) {
    return std::find_if(allTeams_.begin(), allTeams_.end(), [&](const auto& entry) { return entry.first == teamID; });
}

bool TeamModel::AddTeam(TeamPtr team) {
    if (!team) {
        ZVDebug::LogError("Team can't be null");
        return false;
    }
    if (team->TeamID().empty()) {
        ZVDebug::LogError("TeamID can't be null or empty");
        return false;
    }
    // Replacing in place keeps the position, so the front entry that LastSelectedTeam returns does
    // not move when its team is stored again.
    if (auto existing = Find(team->TeamID()); existing != allTeams_.end())
        existing->second = std::move(team);
    else
        allTeams_.emplace_back(team->TeamID(), std::move(team));
    return true;
}

TeamModel::TeamPtr TeamModel::GetTeam(std::string_view teamID) const {
    auto found =
        std::find_if(allTeams_.begin(), allTeams_.end(), [&](const auto& entry) { return entry.first == teamID; });
    return found == allTeams_.end() ? nullptr : found->second;
}

TeamModel::TeamPtr TeamModel::GetOrCreateTeam(std::string_view teamID, const std::vector<Team::HeroPtr>* heroes) {
    // A stored team wins: `heroes` is then ignored, not merged into it.
    if (TeamPtr stored = GetTeam(teamID)) return stored;
    std::vector<Team::HeroPtr> members;
    if (heroes) {
        members = *heroes;
    } else {
        for (const std::string& heroID : ServerVarsModel::DefaultStartingHeroes) members.push_back(HeroRecord(heroID));
    }
    auto team = std::make_shared<Team>(std::string(teamID), std::move(members));
    // Passes a copy of the pointer so that the team can still be returned. AddTeam refuses an
    // empty id, and the caller then holds a team that is not in the list.
    AddTeam(team);
    return team;
}

bool TeamModel::RemoveTeam(std::string_view teamID) {
    auto found = Find(teamID);
    if (found == allTeams_.end()) return false;
    allTeams_.erase(found);
    return true;
}

void TeamModel::SetLastSelectedCampaignTeam(TeamPtr team) {
    lastSelectedCampaignTeam_ = team;
    AddTeam(std::move(team));
}

void TeamModel::RebuildTeams() {
    allTeams_.clear();
    std::string defaultID = ZVTool::GetEnumString(TeamID::Default);
    if (savedTeams_.empty()) {
        GetOrCreateTeam(defaultID);
        return;
    }
    for (const auto& [teamID, heroIDs] : savedTeams_) {
        auto team = std::make_shared<Team>(teamID);
        // Slots keep their index: saved ids "h1", "", "h3" set slots 0 and 2 and leave slot 1
        // alone. An id without a record is skipped in the same way.
        for (size_t index = 0; index < heroIDs.size(); ++index)
            if (Team::HeroPtr hero = heroIDs[index].empty() ? nullptr : HeroRecord(heroIDs[index]))
                team->SetHero(int(index), std::move(hero));
        AddTeam(std::move(team));
    }
    // A saved Default team is found here and stored over itself; otherwise one is made from the
    // starting heroes and goes last.
    SetLastSelectedCampaignTeam(GetOrCreateTeam(defaultID));
}

// ---- the team upgrade ---------------------------------------------------------------------

void TeamModel::UpgradeTeamServer(const engine::Dictionary& teamUpgradeDict, Callback callback) {
    // The lambda owns the callback and does not capture `this`, so the reply depends neither on
    // the caller's locals nor on this model still living.
    ModelRequests::Get().upgradeTeam(teamUpgradeDict, [callback = std::move(callback)](const ServerResponse& response) {
        UpgradeTeamReplyHandler(response, callback);
    });
}

void TeamModel::UpgradeTeamReplyHandler(const ServerResponse& response, const Callback& callback) {
    if (!response.IsSuccess()) {
        GameSpine::RestartGameWithPanel(int(response.ErrorCode()), true);
        return;
    }
    if (const engine::Dictionary* data = response.Data()) {
        if (InventoryResponseHandler* inventories = InventoryResponseHandler::instance()) inventories->Process(*data);
        HeroModel* heroes = HeroModel::instance();
        if (data->Contains(kUpgradedHeroes) && heroes) {
            for (const engine::Value& entry : ZVTool::GetValueOrEmpty<engine::List>(kUpgradedHeroes, data)) {
                const engine::Dictionary* serverHero = entry.TryGet<engine::Dictionary>();
                if (!serverHero) continue;
                if (auto parsed = heroes->ParseHeroJSONResponse(*serverHero)) heroes->UpdateHeroData(*parsed);
            }
            // Raised once, after the loop, so that listeners see all the parsed heroes updated and
            // not a half-applied list.
            if (TeamModel* teams = TeamModel::instance()) teams->HeroesUpgradedDelegate.Invoke();
        }
    }
    if (callback) callback(response);
}

// ---- saving -------------------------------------------------------------------------------

engine::Dictionary TeamModel::SavedSection() const {
    engine::Dictionary teams;
    for (const auto& [teamID, team] : allTeams_) {
        engine::List slots;
        bool anyHero = false;
        for (const Team::HeroPtr& hero : team->Heroes()) {
            // A hero that is not saved still takes a null slot, so that later ones keep their
            // index: a hero, a mock hero and another hero give [id, null, id].
            if (!hero || IsBlank(hero->id()) || hero->IsMockedHero()) {
                slots.emplace_back();
                continue;
            }
            slots.emplace_back(hero->id());
            anyHero = true;
        }
        if (anyHero) teams.Set(teamID, std::move(slots));
    }
    return teams;
}

void TeamModel::SendTeams() const {
    ModelRequests::Get().updateTeams(SavedSection(), [](const ServerResponse& reply) {
        if (!reply.IsSuccess()) ZVDebug::LogWarning("The server refused the teams: " + reply.ErrorCode().LocalizationId());
    });
}

void TeamModel::Save(SaveDict<ISavableGame>& saveDict) { saveDict.Set(SAVE_KEY, SavedSection()); }

TeamModel::SavedTeams TeamModel::ReadTeams(const engine::Dictionary& teams) {
    SavedTeams read;
    for (const auto& [teamID, slots] : teams) {
        engine::List entries;
        if (!ZVTool::TryConvert(slots, entries)) {
            ZVTool::detail::ConversionFailedUnder(teamID);
            continue;
        }
        // Sized up front with empty strings so that each id lands at its slot's index; a null
        // entry stays "", which RebuildTeams skips.
        std::vector<std::string> heroIDs(entries.size());
        for (size_t index = 0; index < entries.size(); ++index)
            if (!entries[index].IsNull() && !ZVTool::TryConvert(entries[index], heroIDs[index]))
                ZVTool::detail::ConversionFailedUnder(teamID);
        read.emplace_back(teamID, std::move(heroIDs));
    }
    return read;
}

void TeamModel::Load(const SaveDict<ISavableGame>& saveDict) {
    // An empty section leaves savedTeams_ empty, and the rebuild then makes only the Default team.
    savedTeams_ = ReadTeams(saveDict.GetValueOrEmpty<engine::Dictionary>(SAVE_KEY));
}

void TeamModel::Sync(const engine::Dictionary& serverData) {
    // Both keys must be present before savedTeams_ is touched, so data about other things does not
    // wipe the kept teams. When they are, the new set replaces the old one whole, without merging.
    if (!serverData.Contains(HeroSyncTags::Hero)) return;
    auto heroSection = ZVTool::GetValueOrEmpty<engine::Dictionary>(HeroSyncTags::Hero, serverData);
    if (!heroSection.Contains(HeroSyncTags::HeroTeams)) return;
    savedTeams_ = ReadTeams(ZVTool::GetValueOrEmpty<engine::Dictionary>(HeroSyncTags::HeroTeams, heroSection));
}
