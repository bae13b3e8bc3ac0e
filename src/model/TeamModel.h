#pragma once
// Every team of the player by id, saved with the game and rebuilt from the saved (or synced)
// hero ids once the save has been loaded.
//
// Teams hold the hero model's own shares of its records (HeroRecord): a slot sees every load,
// sync and upgrade of its hero, and the record outlives a hero model that a restart destroys
// first (its static hero data does not: a team is only read while the hero model lives).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVEnum.h"
#include "src/model/Team.h"

class ServerResponse;

class TeamModel : public Singleton<TeamModel>, public ISavableGame {
public:
    /// The built-in team names; a team's id is the member's name.
    ZV_NESTED_ENUM(TeamID, int, None = 0, Default = 1, Campaign1 = 2, Campaign2 = 3, Dungeon = 4, IGE = 5)

    static constexpr std::string_view SAVE_KEY = "teamData";
    using TeamPtr = std::shared_ptr<Team>;
    using TeamList = std::vector<std::pair<std::string, TeamPtr>>;
    using Callback = std::function<void(const ServerResponse&)>;

    /// Subscribes the rebuild to the spine's SaveLoadedDelegate (when the spine exists).
    TeamModel();

    /// The hero model's record of `heroID` as a share for a team slot; null without one.
    static Team::HeroPtr HeroRecord(std::string_view heroID);

    /// Every team in insertion order (a replaced team keeps its place).
    const TeamList& AllTeams() const { return allTeams_; }
    /// Stores the team under its id, replacing one there; false, logged, for a null team
    /// ("Team can't be null") or an empty id ("TeamID can't be null or empty").
    bool AddTeam(TeamPtr team);
    /// The team, or null.
    TeamPtr GetTeam(std::string_view teamID) const;
    /// The stored team; else a new one from `heroes`, or without them from the records of
    /// ServerVarsModel::DefaultStartingHeroes (an id without a record is an empty slot),
    /// stored and returned.
    TeamPtr GetOrCreateTeam(std::string_view teamID, const std::vector<Team::HeroPtr>* heroes = nullptr);
    /// Removes the team; false when it was not there.
    bool RemoveTeam(std::string_view teamID);
    /// The first team stored in this run, or null.
    TeamPtr LastSelectedTeam() const { return allTeams_.empty() ? nullptr : allTeams_.front().second; }
    TeamPtr LastSelectedCampaignTeam() const { return lastSelectedCampaignTeam_; }
    /// Sets the campaign team and stores it (AddTeam).
    void SetLastSelectedCampaignTeam(TeamPtr team);

    /// Sends the team planner's upgrade (POST "/heroes/team_upgrade") with `teamUpgradeDict`
    /// as body; the reply goes to UpgradeTeamReplyHandler.
    void UpgradeTeamServer(const engine::Dictionary& teamUpgradeDict, Callback callback);
    /// A failed reply restarts the game with its error code and calls nothing; a successful
    /// one applies its "transaction", updates every hero of "upgraded_heroes" in the hero
    /// model, raises HeroesUpgradedDelegate, then calls `callback`.
    static void UpgradeTeamReplyHandler(const ServerResponse& response, const Callback& callback);
    /// Raised when a team upgrade has updated its heroes: the hero menu redraws at once.
    engine::Event<> HeroesUpgradedDelegate;

    /// The teams as saved and synced: {team id: [hero id or null per slot]}; teams without any
    /// hero id are left out, and so are mock heroes and blank ids.
    engine::Dictionary SavedSection() const;

    // ---- ISavableGame ----
    /// "teamData": SavedSection().
    void Save(SaveDict<ISavableGame>& saveDict) override;
    /// Keeps the saved "teamData" for the rebuild; the teams change only then.
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    /// With "hero" holding "teams", keeps that object for the next rebuild (null when it is
    /// not an object); anything else leaves everything as it is.
    void Sync(const engine::Dictionary& serverData) override;
    std::string_view SaveName() const override { return "TeamModel"; }

    // ---- the saved teams on the server ----
    /// Sends SavedSection() to be kept for the player (POST "/heroes/teams"), after a change of
    /// a team; a refusal is logged, and the teams stay as the player set them.
    void SendTeams() const;

private:
    /// The teams as read, in order: each team's id and its slots' hero ids ("" for an empty slot).
    using SavedTeams = std::vector<std::pair<std::string, std::vector<std::string>>>;
    /// The teams of a saved or synced {team id: [hero id or null]}, converted as they are read:
    /// a team that is not a list, or a slot that is not a text, is a logged conversion failure
    /// (a save file holding one is rejected) and leaves that team or slot out.
    static SavedTeams ReadTeams(const engine::Dictionary& teams);
    /// Replaces every team by those read last, then makes sure of "Default".
    void RebuildTeams();
    TeamList::iterator Find(std::string_view teamID);

    TeamList allTeams_;
    TeamPtr lastSelectedCampaignTeam_;
    SavedTeams savedTeams_;
    engine::Subscription saveLoadedSubscription_;
};
