#pragma once
// What the guild's rune requests and donations may be, by the design the game itself plays:
// each rune's rarity ("RunesClient"), a request's size per player level and rarity
// ("RuneRequestAmount"), the most one donor may give to one request per rarity
// ("RuneDonateAmounts"), and from the server variables the highest rarity a request may ask
// for ("GuildDonateRequestRarityMax") and the hours a member must have been in his guild
// before he requests ("RuneRequestMinHoursInGuild") or donates ("RuneDonateMinHoursInGuild").

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

class ServerVariables;

struct RuneTradingDesign {
    /// Rune id -> rarity.
    std::map<std::string, int, std::less<>> rarities;
    /// Level row -> rarity -> the request size; a player asks by the first row at or above his
    /// level, as the game does (a size of 0: none of that rarity).
    std::map<int, std::map<int, int>> requestSizes;
    /// Rarity -> the most one donor may give to one request.
    std::map<int, int> donorLimits;
    /// Rarity -> the guild tokens a donor earns for each rune given ("GuildTokens").
    std::map<int, int> tokenRewards;
    int rarityMax = 3;
    std::chrono::seconds requestAfterJoining{0}, donateAfterJoining{0};

    /// The rarity of a rune the design knows; none for another.
    std::optional<int> RarityOf(std::string_view rune) const;
    /// The size a player of `level` asks for of `rarity`; none when his row gives none (or he is
    /// past the last row).
    std::optional<int> RequestSize(int rarity, int level) const;
    /// 0 for a rarity without an entry: nobody may give runes of it.
    int DonorLimit(int rarity) const;
    /// 0 for a rarity without an entry.
    int TokenReward(int rarity) const;

    /// Reads the three documents from `folder` and the variables from `variables`; false with
    /// the first bad one named in `problem`.
    static bool Load(const std::filesystem::path& folder, const ServerVariables& variables, RuneTradingDesign& into,
                     std::string& problem);
};

}  // namespace devserver
