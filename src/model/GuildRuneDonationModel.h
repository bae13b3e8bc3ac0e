#pragma once
// What the rune screens ask of the guilds: whether the player has a guild, and the rune
// requests guild mates answer with donations. The player is in no guild, so the rune screens
// offer no request and none is ever sent. // waits: GuildModel::MyGuild

#include <functional>

class RuneBaseInfo;
class ZVErrorCode;

class GuildModel {
public:
    /// True when the player's guild record is set: never. // waits: GuildModel::MyGuild
    static bool HasGuild() { return false; }
};

class GuildRuneDonationModel {
public:
    /// True when the player may open a rune request now: never without a guild.
    static bool CanMakeRequest() { return GuildModel::HasGuild(); }
    /// How many runes one request of that rarity asks for: none without a guild.
    static int GetRequestAmount(int /*rarity*/) { return 0; }
    /// Asks guild mates for the rune. Without a guild nothing is sent and the callback never
    /// runs; the rune screens never call it then.
    static void CreateRuneRequest(const RuneBaseInfo& /*rune*/, std::function<void(const ZVErrorCode&)> /*callback*/) {}
};
