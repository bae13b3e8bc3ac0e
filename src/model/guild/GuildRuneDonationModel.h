#pragma once
// The runes guild mates give to the player's own request are credited as the polls report them:
// the growth since the last record seen, which the save keeps, so that each rune arrives once
// across restarts too (the rune counts are the player's save's).
//
// The guild's open rune requests, the player's own request and donation totals, the design
// tables of request sizes ("RuneRequestAmount"), donation limits and token rewards
// ("RuneDonateAmounts"), the next-request time, and the rune requests to the chat server. The
// poll that refreshes the requests runs in GuildChatMessageController.
//
// Donations are batched per request: taps less than 2 s apart travel as one donation of their
// sum, 2 s after the last tap. A batch that gets no answer (or a fault of the server) is kept,
// saved with the game and sent again under the same name, so the server counts it once; a
// batch the server refuses is given back to the stock.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "src/foundation/DateTimeOffset.h"
#include "src/foundation/ISavable.h"
#include "src/foundation/Singleton.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/model/guild/GuildRuneRequest.h"

class RuneBaseInfo;

class GuildRuneDonationModel : public MonoSingleton<GuildRuneDonationModel>, public ISavableGame {
public:
    using DonateCallback = std::function<void(int amount, GuildRuneRequestPtr request, const ZVErrorCode&)>;
    static constexpr std::string_view kSaveKey = "hadRequest";
    static constexpr std::string_view MAX_AMOUNT_TAG = "MaxAmount";
    static constexpr std::string_view GUILD_TOKENS_TAG = "GuildTokens";
    /// Seconds a tapped donation waits for more taps.
    static constexpr double kDonationBatchDelay = 2.0;

    engine::Event<const GuildRuneRequestPtr&> RuneRequestUpdatedDelegate;
    engine::Event<const std::vector<GuildRuneRequestPtr>&> AllRuneRequestsUpdatedDelegate;
    engine::Event<const std::vector<std::string>&> RuneRequestRemovedDelegate;
    engine::Event<> MyRuneRequestChanged;
    engine::Event<> OnExpire;
    engine::Event<> OnNextRequestTimeChange;
    engine::Event<> OnMyDonationsChanged;

    // ---- read by the rune screens and the chat ----
    /// In a guild, the next-request time reached (within 0.1 s), and no open own request.
    bool CanMakeRequest() const;
    TimeSpan TimeUntilNextRequest() const;
    /// The player joined less than JoinGuildRuneDonateLockoutTime ago.
    bool IsDonationLockoutActive() const;
    TimeSpan TimeUntilDonationLockoutTimeComplete() const;
    /// The request size of the rarity for the player's level; 0 when the tables lack it.
    int GetRequestAmount(int rarity) const;
    int GetDonationLimit(int rarity) const;
    int GetGuildTokenRewardAmount(int rarity) const;
    const GuildRuneRequest* MyRuneRequest() const { return myRuneRequest_.get(); }
    bool RequestsLoaded() const { return requestsLoaded_; }
    DateTimeOffset NextRequestTime() const { return nextRequestTime_; }
    /// The held request of the id, or null.
    GuildRuneRequestPtr GetRequest(const std::string& id) const;
    /// Runes tapped for the request and not yet accepted by the server.
    int PendingDonation(const std::string& requestId) const;

    // ---- actions ----
    /// Asks the guild for runes of the rune's kind; the callback gets the error code.
    void CreateRuneRequest(const RuneBaseInfo& rune, std::function<void(const ZVErrorCode&)> callback);
    /// Takes the runes from the stock at once and adds them to the request's batch.
    void DonateRunes(int amount, const GuildRuneRequestPtr& request, DonateCallback callback);
    /// One request poll; `onReturnAction` runs whatever the outcome.
    void GetAllRunesRequests(std::function<void()> onReturnAction);
    void GetMyDonatedRunes(std::function<void(const ZVErrorCode&)> returnAction = nullptr);
    /// Forgets the requests and donation totals (expiry, leaving the guild); batches not yet
    /// answered are still sent.
    void Clear();

    // ---- applying server data ----
    void UpdateRuneRequest(const GuildRuneRequestPtr& request, bool fireDelegate);
    void UpdateAllRuneRequests(const std::vector<GuildRuneRequestPtr>& requests);
    void UpdateMyDonations(const std::vector<std::pair<std::string, int>>& donations);

    // ---- design tables ----
    /// Reads both documents; the component does so once the game has loaded.
    void ReadDocuments();
    /// "RuneRequestAmount": level -> rarity -> amount; rejected whole (logged) when malformed.
    bool ReadRequestAmounts(std::string_view text);
    /// "RuneDonateAmounts": rarity -> {"MaxAmount", "GuildTokens"}; read as far as it goes.
    void ReadDonateAmounts(std::string_view text);
    /// The smallest level key at least `level`; the largest int when none.
    int LevelKeyFor(int level) const;

    void Sync(const engine::Dictionary&) override {}
    void Save(SaveDict<ISavableGame>& saveDict) override;
    void Load(const SaveDict<ISavableGame>& saveDict) override;
    std::string_view SaveName() const override { return "GuildRuneDonationModel"; }
    bool HadRequestLastSave() const { return hadRequest_; }

    void Awake() override;
    void OnDestroy() override;

private:
    struct Batch {
        int amount = 0;       // tapped, waiting for the send
        int inFlight = 0;     // sent, no answer yet
        int attempts = 0;
        int schedulerId = -1;
        std::string requesterCode;
        std::string donationId;  // the name of the batch in flight, kept until it is answered
        DonateCallback callback;
    };
    void SendBatch(const std::string& requestId);
    void OnDonateReply(const std::string& requestId, const ServerResponse& reply);
    void ComputeLockoutTime();
    void RestartExpireTimer();
    void SetNextRequestTime(const DateTimeOffset& time);

    std::map<std::string, GuildRuneRequestPtr> requestDictionary_;
    std::map<std::string, int> myDonationDictionary_;
    std::map<std::string, Batch> batches_;
    std::map<int, std::map<int, int>> playerLevelToRarityRequestMaxAmount_;
    std::map<int, int> rarityToDonationLimit_;
    std::map<int, int> rarityToGuildTokenReward_;
    GuildRuneRequestPtr myRuneRequest_;
    // The own request as the last save saw it: the runes it had received then were credited.
    std::string savedOwnRequestId_;
    int savedOwnRequestReceived_ = 0;
    DateTimeOffset nextRequestTime_ = DateTimeOffset::MinValue();
    bool requestsLoaded_ = false;
    bool hadRequest_ = false;
    int expireSchedulerId_ = -1;
    std::vector<engine::Subscription> subscriptions_;
};
