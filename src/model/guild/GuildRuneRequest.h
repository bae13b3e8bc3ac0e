#pragma once
// One open rune request of a guild member, as the chat server reports it.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Value.h"
#include "src/foundation/DateTimeOffset.h"

class ServerResponse;

/// The keys of a rune request object.
struct GuildRuneRequestTags {
    static constexpr std::string_view ID = "id";
    static constexpr std::string_view PLAYER_CODE = "player_code";
    static constexpr std::string_view GUILD_ID = "guild_id";
    static constexpr std::string_view RUNE_ID = "rune_id";
    static constexpr std::string_view RECEIVED_AMOUNT = "received_amount";
    static constexpr std::string_view REQUESTED_AMOUNT = "requested_amount";
    static constexpr std::string_view TIME_STAMP = "timestamp";
    static constexpr std::string_view EXPIRY_TIME = "expire_time";
    static constexpr std::string_view REQUESTS = "requests";
    static constexpr std::string_view REQUEST = "request";
    static constexpr std::string_view CAN_DONATE_AMOUNT = "amount_to_donate";
    static constexpr std::string_view DONATED_RUNES = "donated_runes";
};

class GuildRuneRequest {
public:
    /// The request of the object (or of its "request" object when it has one); none when that
    /// object has no "id". `donationLimit` gives the per-donor limit of a rune's rarity.
    static std::shared_ptr<GuildRuneRequest> CreateRuneRequest(const engine::Dictionary& request, int donationLimit);
    /// The request of a creation reply: needs an "id" at the data's top level; the fields come
    /// from its "request" object.
    static std::shared_ptr<GuildRuneRequest> CreateRuneRequest(const ServerResponse& reply, int donationLimit);

    std::string UUID;
    /// The requester's player code.
    std::string RequesterCode;
    std::string RequesterGuildID;
    std::string RequestedRuneID;
    int CurrentCount = 0;
    int MaxCount = 0;
    /// The most one donor may give: min(MaxCount, the rarity's limit), at least 0.
    int LevelAllowedDonationAmount = 0;
    DateTimeOffset CurrentTimeStamp = DateTimeOffset::MinValue();
    DateTimeOffset ExpiryTime = DateTimeOffset::MaxValue();
    /// What the player has given to this request, as the server counts it.
    int MyDonationToThis = 0;

    bool IsComplete() const { return CurrentCount >= MaxCount; }
    float CurrentProgress() const { return MaxCount > 0 ? float(CurrentCount) / float(MaxCount) : 0.0f; }
    bool DonatedTo() const { return MyDonationToThis > 0; }
    /// min(MaxCount - CurrentCount, LevelAllowedDonationAmount - MyDonationToThis), never below 0.
    int MaxDonatableAmount() const;
    TimeSpan RemainingTime() const;
    /// The requester is the player (the account's support code; never with an empty code).
    bool SentByMe() const;
    void UpdateMyAmount(int amount) { MyDonationToThis = amount; }
};

using GuildRuneRequestPtr = std::shared_ptr<GuildRuneRequest>;
