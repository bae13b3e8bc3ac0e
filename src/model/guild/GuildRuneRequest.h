#pragma once
// One open rune request of a guild member, as the chat server reports it.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Value.h"
#include "src/foundation/FeatureServerTags.h"
#include "src/foundation/DateTimeOffset.h"

class ServerResponse;

class GuildRuneRequest {
public:
    /// The keys of the rune replies that GuildRuneRequestTags does not name: a creation
    /// reply's request object, and the player's donation totals.
    static constexpr std::string_view REQUEST_KEY = "request";
    static constexpr std::string_view DONATED_RUNES_KEY = "donated_runes";

    /// The request of the object (or of its "request" object when it has one); none when that
    /// object has no "id". Counts below 0 read as 0.
    static std::shared_ptr<GuildRuneRequest> CreateRuneRequest(const engine::Dictionary& request);
    /// The request of a creation reply: needs an "id" at the data's top level; the fields come
    /// from its "request" object.
    static std::shared_ptr<GuildRuneRequest> CreateRuneRequest(const ServerResponse& reply);
    /// Sets LevelAllowedDonationAmount from the per-donor limit of the rune's rarity.
    void SetDonationLimit(int donationLimit);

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
