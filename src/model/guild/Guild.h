#pragma once
// A guild as the API server described it. The client never edits a guild locally: every
// record is built from one guild object of a reply, and a refill takes nothing over from the
// record's previous values.

#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/foundation/FeatureServerTags.h"
#include "src/model/guild/GuildMember.h"

class ServerResponse;

/// The region code of a guild without a region.
inline constexpr std::string_view kAnyGuildRegion = "ANY";

class Guild {
public:
    /// A new record from the object; none for no object.
    static std::shared_ptr<Guild> CreateGuild(const engine::Dictionary* guild);
    /// The record of the reply's "guild" object; none when the key is missing or not an object.
    static std::shared_ptr<Guild> CreateGuild(const ServerResponse& reply);

    /// Refills every property from the object; a missing or unreadable value takes its
    /// default, so a reply that carries +inf, NaN or a wrong type never leaves half a guild.
    void ModifyData(const engine::Dictionary& guild);

    /// The name check before settings are sent: a blank name fails ("Guild name must be filled
    /// in."), a name longer than ServerVarsModel::GuildNameLengthCap UTF-16 units fails ("Guild
    /// Name too long please do the check properly!"). The message of a failure is written to
    /// `problem` when given, for the panel to show.
    static bool ValidateSettings(std::string_view name, std::string* problem = nullptr);
    /// The failure texts of ValidateSettings.
    static constexpr std::string_view kNameEmpty = "Guild name must be filled in.";
    static constexpr std::string_view kNameTooLong = "Guild Name too long please do the check properly!";

    /// Identifies the guild in request paths, joins and look-ups.
    std::string Code;
    /// Player text, as the members' names and the chat lines.
    std::string Name;
    std::string Description;
    /// Shown only to a role that may change the settings (CanChangeGuildSettings); never logged.
    std::string Passcode;
    /// Never empty: blank is stored as "ANY".
    const std::string& RegionCode() const { return regionCode_; }
    void SetRegionCode(std::string_view region);
    std::string IconID;
    /// A copy of the icons this guild may choose.
    std::set<std::string> IconOwnedHash() const { return iconOwned_; }
    int Score = 0;
    /// The minimum campaign stars a player needs to join.
    int JoinStageStarsRequirement = 0;
    int TotalTournamentPoints = 0;
    int MaxMemberCount = 0;
    bool IsPrivate = false;
    /// Days; positive infinity when the guild kicks nobody.
    double AutoKickTime = std::numeric_limits<double>::infinity();
    std::vector<GuildMember> GuildMembers;
    /// The size of GuildMembers, or the object's "num_members" when it lists no members.
    int CurrentMemberCount = 0;

    /// The member with this player code (the last one listed), or null.
    const GuildMember* FindMember(std::string_view playerCode) const;

private:
    std::string regionCode_{kAnyGuildRegion};
    std::set<std::string> iconOwned_;
};

/// The member list's orders on the guild info panel; always highest first, stable.
enum class GuildMemberSortingType : int {
    Level = 0,
    Donations = 1,
    Requests = 2,
    CampaignStars = 3,
    TournamentPoints = 4,
    LastActive = 5
};

/// Sorts by the type's key, highest (latest) first; equal keys keep the guild object's order.
void SortGuildMembers(std::vector<GuildMember>& members, GuildMemberSortingType type);
/// "GUILD_SORTING_TYPE_" followed by the type's name.
std::string GuildSortingTypeTextId(GuildMemberSortingType type);

/// The option lists of the guild settings.
struct GuildSettings {
    /// The minimum player scores a guild may require; 0 is no requirement (shown as "OFF").
    static constexpr int StarRequirementsDropdownValues[] = {0, 10, 100, 300, 500, 750, 1000};
};
