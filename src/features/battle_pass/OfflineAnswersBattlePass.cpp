// The offline answers of the battle pass: a skip, a claim and a claim of everything, checked
// against the ladder of OfflineBattlePassLedger as a server checks its own. A skip is priced
// by the track (the next tier's diamonds), never by the request, and charged in the answer's
// transaction; a claim grants the tier's free rewards once. The premium track needs the pass,
// which is never active offline. Every answer carries the new "seasonal_rewards", which the
// model reads from the reply.

#include "src/features/battle_pass/BattlePassOfflineAnswers.h"

#include "src/features/battle_pass/OfflineBattlePassLedger.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/BattlePassModel.h"

namespace OfflineAnswers {

namespace {

using Tags = BattlePassModel::BattlePassParsingTags;
using Model = BattlePassModel;

Reply WrongTier() { return Refusal(400, Model::ERROR_SEASONAL_REWARDS_WRONG_TIER, "SeasonalRewardsWrongTier"); }

Reply WithState(OfflineBattlePassLedger& ledger, engine::Dictionary answer) {
    answer.Set(Tags::SEASONAL_REWARDS, ledger.SeasonalRewards());
    return Success(std::move(answer));
}

/// The status as a server's sync data; the ledger granted what a season's end claimed itself.
Reply Status(const Request&) {
    OfflineBattlePassLedger& ledger = OfflineBattlePassLedger::OfRun();
    ledger.RollSeasonIfOver();
    engine::Dictionary sync;
    sync.Set(Tags::SEASONAL_REWARDS, ledger.SeasonalRewards());
    engine::Dictionary answer;
    answer.Set("sync_data", std::move(sync));
    return Success(std::move(answer));
}

Reply Skip(const Request& request) {
    OfflineBattlePassLedger& ledger = OfflineBattlePassLedger::OfRun();
    ledger.RollSeasonIfOver();
    const SeasonalRewardsTrackInfo* track = ledger.Track();
    if (!track || !request.body) return Invalid("InvalidRequest");
    // The skip names the tier it leaves: a stale one (a second tap's) is not skipped again.
    if (ZVTool::GetValueOrDefault(std::string_view("tier"), *request.body, -1) != ledger.CurrentTier()) return WrongTier();
    const SeasonalRewardTierInfo* next = track->Tier(ledger.CurrentTier() + 1);
    if (!next) return WrongTier();
    std::optional<engine::List> consumed = Charge(ItemType::Diamond, next->DiamondsToSkip);
    if (!consumed) return Invalid("InvalidCurrency");
    ledger.Advance();
    return WithState(ledger, Transaction({}, std::move(*consumed)));
}

Reply Claim(const Request& request) {
    OfflineBattlePassLedger& ledger = OfflineBattlePassLedger::OfRun();
    ledger.RollSeasonIfOver();
    const SeasonalRewardsTrackInfo* track = ledger.Track();
    if (!track || !request.body) return Invalid("InvalidRequest");
    const int tier = ZVTool::GetValueOrDefault(std::string_view("tier"), *request.body, -1);
    const SeasonalRewardTierInfo* info = track->Tier(tier);
    if (!info) return WrongTier();
    if (tier > ledger.CurrentTier())
        return Refusal(400, Model::ERROR_SEASONAL_REWARDS_NOT_COMPLETE, "SeasonalRewardsNotComplete");
    if (!ZVTool::GetValueOrDefault(std::string_view("is_free_reward"), *request.body, false))
        return Refusal(400, Model::ERROR_SEASONAL_REWARDS_BATTLE_PASS_REQUIRED, "SeasonalRewardsBattlePassRequired");
    if (ledger.IsFreeClaimed(tier)) return Invalid("SeasonalRewardAlreadyClaimed");
    ledger.ClaimFree(tier);
    return WithState(ledger, Transaction(ServerItemsOf(info->FreeRewards), {}));
}

Reply ClaimAll(const Request&) {
    OfflineBattlePassLedger& ledger = OfflineBattlePassLedger::OfRun();
    ledger.RollSeasonIfOver();
    const SeasonalRewardsTrackInfo* track = ledger.Track();
    if (!track) return Invalid("InvalidRequest");
    std::vector<Item> granted;
    int claimed = 0;
    for (int tier = 0; tier <= ledger.CurrentTier() && tier <= track->FinalTier(); ++tier) {
        if (ledger.IsFreeClaimed(tier)) continue;
        ledger.ClaimFree(tier);
        ++claimed;
        for (const Item& item : track->Tiers[size_t(tier)].FreeRewards) granted.push_back(item);
    }
    if (claimed == 0) return Invalid("NoSeasonalRewardToClaim");
    return WithState(ledger, Transaction(ServerItemsOf(granted), {}));
}

}  // namespace

std::vector<Rule> BattlePassRules() {
    return {
        {HttpVerb::GET, "/seasonal_rewards", &Status},
        {HttpVerb::POST, "/seasonal_rewards/skip", &Skip},
        {HttpVerb::POST, "/seasonal_rewards/claim", &Claim},
        {HttpVerb::POST, "/seasonal_rewards/claim_all", &ClaimAll},
    };
}

}  // namespace OfflineAnswers

void RegisterBattlePassOfflineAnswers() { OfflineAnswers::AddFeatureRules(&OfflineAnswers::BattlePassRules); }
