/*
 * Runs score tournaments in rounds that players share. A player joins a round with the first
 * battle or bought attempt, spends an attempt for a ticket, trades the ticket for a score, and
 * claims rewards by rank once the round is finalized. Phases are worked out from the clock when a
 * request asks; no timer moves a round on. The rounds with their entries and the players'
 * standings are the shared state, which Load and Save carry from and to the database. The design
 * tables must be loaded first, because the score check divides by the size of one of them.
 */
#include "tools/devserver/TournamentService.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/devserver/Documents.h"
#include "tools/devserver/ServerTime.h"

namespace devserver {

namespace {

using TimePoint = std::chrono::system_clock::time_point;

Reply Malformed(std::string what) { return Reply::Error(400, TournamentService::kMalformed, "Malformed " + what); }

// The most a battle is taken to last, and the most enemies one turn is taken to destroy: the
// bounds a score is checked against, well past what a board of the design holds.
constexpr int64_t kMaxTurns = 300;
constexpr int64_t kMaxKillsPerTurn = 120;

// Falls back when the object is no dictionary, or the field is absent, not a number or not finite,
// so that a NaN or infinity never reaches the score bounds from the documents.
double NumberOf(const engine::Value& object, std::string_view key, double fallback) {
    const engine::Dictionary* dictionary = object.TryGet<engine::Dictionary>();
    const engine::Value* value = dictionary ? dictionary->Find(key) : nullptr;
    std::optional<double> number = value ? value->TryNumber() : std::nullopt;
    return number && std::isfinite(*number) ? *number : fallback;
}

int IntOf(const engine::Value& object, std::string_view key, int fallback) {
    const engine::Dictionary* dictionary = object.TryGet<engine::Dictionary>();
    const engine::Value* value = dictionary ? dictionary->Find(key) : nullptr;
    return value && value->IsInt() ? int(value->AsInt()) : fallback;
}

/// The design's reward kinds as the server's item words; other kinds are not paid here.
std::optional<std::string> ItemWord(const std::string& designKind) {
    static const std::map<std::string, std::string> kWords{{"HardCurrency", "hard_currency"},
                                                           {"SoftCurrency", "soft_currency"},
                                                           {"TournamentTokens", "tournament_tokens"},
                                                           {"TournamentAttemptTokens", "tournament_attempt_tokens"}};
    auto it = kWords.find(designKind);
    if (it == kWords.end()) return std::nullopt;
    return it->second;
}

engine::Dictionary ServerItem(const std::string& word, int amount) {
    return engine::Dictionary{{"amount", amount}, {"item_type", word}, {"model_object", engine::Value()}};
}

// Anything but a list counts as empty, so a malformed level of a document adds no rows instead of
// failing the load. Returned by value, which the range-for loops in Load keep alive while they
// run.
engine::List ListOf(const engine::Value& value) {
    const engine::List* list = value.TryGet<engine::List>();
    return list ? *list : engine::List();
}

}  // namespace

bool TournamentDesignTables::Load(const std::filesystem::path& folder, TournamentDesignTables& tables, std::string& problem) {
    tables = {};
    auto rewards = ReadDocument(folder, "TournamentLeaderboardRewards", DocumentRoot::List, problem);
    auto points = rewards ? ReadDocument(folder, "TournamentTierPoints", DocumentRoot::List, problem) : std::nullopt;
    auto settings = points ? ReadDocument(folder, "TournamentTierSettings", DocumentRoot::List, problem) : std::nullopt;
    auto stages = settings ? ReadDocument(folder, "Tournaments", DocumentRoot::List, problem) : std::nullopt;
    auto enemies = stages ? ReadDocument(folder, "Enemies", DocumentRoot::Object, problem) : std::nullopt;
    if (!enemies) return false;
    for (const engine::Value& tiers : ListOf(*rewards)) {
            // The nesting is tournament index, then tier, then bands. A place is added even for a
            // malformed entry, so the later ones keep their positions, which Claim uses as
            // indices.
            auto& byTier = tables.bands.emplace_back();
            for (const engine::Value& bands : ListOf(tiers)) {
                auto& list = byTier.emplace_back();
                for (const engine::Value& band : ListOf(bands)) {
                    Band read{IntOf(band, "Points", 0), IntOf(band, "MinRank", 0), IntOf(band, "MaxRank", 0), {}};
                    const engine::Dictionary* object = band.TryGet<engine::Dictionary>();
                    const engine::Value* items = object ? object->Find("Rewards") : nullptr;
                    // Only kinds ItemWord knows, with whole amounts, are kept: {"SoftCurrency":
                    // 500, "Other": 1} leaves just 500 of soft_currency. The rest is dropped
                    // without a problem reported.
                    if (const engine::Dictionary* kinds = items ? items->TryGet<engine::Dictionary>() : nullptr)
                        for (const auto& [kind, amount] : *kinds)
                            if (auto word = ItemWord(kind); word && amount.IsInt())
                                read.rewards.emplace_back(*word, int(amount.AsInt()));
                    list.push_back(std::move(read));
                }
            }
        }
    for (const engine::Value& tier : ListOf(*points)) tables.tierMinPoints.push_back(IntOf(tier, "MinPoints", 0));
    // Streak ranks are given from 1 while Claim's ranks count from 0, hence the subtraction: a
    // "MaxWinStreakRank" of 10 becomes 9, and ranks 0 to 9 win.
    for (const engine::Value& tier : ListOf(*settings))
        tables.tierSettings.push_back({IntOf(tier, "BucketSize", 0), std::max(IntOf(tier, "MaxWinStreakRank", 1) - 1, 0),
                                       std::max(IntOf(tier, "MinLoseStreakRank", 1) - 1, 0)});
    // A turn scores at most its bonus, a board clear and every kill at the best enemy's
    // points with the target's multiplier, all under the combo's cap.
    double bestEnemy = 1;
    for (const auto& [id, enemy] : enemies->AsDictionary()) bestEnemy = std::max(bestEnemy, NumberOf(enemy, "TournamentPoints", 0));
    for (const engine::Value& index : ListOf(*stages)) {
        double most = 0;
        for (const engine::Value& stage : ListOf(index)) {
            const double turn = std::max(NumberOf(stage, "TurnScoreValue", 0), 0.0) +
                                std::max(NumberOf(stage, "BoardClearScoreValue", 0), 0.0) +
                                double(kMaxKillsPerTurn) * bestEnemy * std::max(NumberOf(stage, "TargetedEnemyMultiplier", 1), 1.0);
            // With a best enemy of 10, turn and clear bonuses of 100 and 500, a multiplier of 2
            // and a cap of 3, a turn is 100 + 500 + 120 * 10 * 2 = 3000 and the battle 300 * 3000
            // * 3 = 2,700,000. The highest stage sets the bound.
            most = std::max(most, double(kMaxTurns) * turn * std::max(NumberOf(stage, "EnemyComboMultiplierCap", 1), 1.0));
        }
        // Cut at two billion, below the largest 32-bit int, so Submit can cast an accepted score
        // to int.
        tables.maxScore.push_back(int64_t(std::min(most, 2e9)));
    }
    // Submit takes the round's index modulo this list's size, so an empty one must not pass.
    if (tables.maxScore.empty()) {
        problem = (folder / "Tournaments.json").string() + " lists no tournament";
        return false;
    }
    return true;
}

TournamentService::TournamentService(Accounts& accounts, PlayerStates& states, Clock clock, TournamentRules rules,
                                     TournamentDesignTables design)
    : accounts_(accounts), states_(states), clock_(std::move(clock)), rules_(std::move(rules)), design_(std::move(design)) {}

void TournamentService::Register(Router& router) {
    using A = Router::Access;
    // Turns a member function into a handler that captures this, so the service must outlive the
    // router's use of it. The handlers dereference request.player unchecked and rely on the Player
    // access given to the routes.
    auto bind = [this](Reply (TournamentService::*method)(Request&)) {
        return [this, method](Request& request) { return (this->*method)(request); };
    };
    router.Add("POST", "/tournament", A::Player, bind(&TournamentService::Info));
    router.Add("POST", "/tournament/start", A::Player, bind(&TournamentService::Start));
    router.Add("POST", "/tournament/submit_score", A::Player, bind(&TournamentService::Submit));
    router.Add("POST", "/tournament/purchase_attempt", A::Player, bind(&TournamentService::Purchase));
    router.Add("POST", "/tournament/claim_rewards", A::Player, bind(&TournamentService::Claim));
}

// The bounds are half open: with a duration of 60 minutes and a grace of 5, minute 59 is Ongoing,
// minute 60 Finalizing and minute 65 Finalized. Callers compare phases with > and <=, so the
// enumerators must stay in time order.
TournamentService::Phase TournamentService::PhaseAt(bool started, TimePoint start, TimePoint now,
                                                    const TournamentRules& rules) {
    if (!started) return Phase::Waiting;
    if (now < start + rules.duration) return Phase::Ongoing;
    if (now < start + rules.duration + rules.serverGrace) return Phase::Finalizing;
    return Phase::Finalized;
}

TournamentService::Phase TournamentService::PhaseOf(const Round& round) const {
    return PhaseAt(round.started, round.start, clock_(), rules_);
}

TournamentService::Standing& TournamentService::StandingOf(const Player& player) { return standings_[player.id]; }

// Finds the round the player belongs to and opens a new one when needed, so even a plain Info
// request may change rounds_ and standings_. A joined round holds its player until the rewards are
// claimed, however long it has been over.
TournamentService::Round& TournamentService::RoundOf(const Player& player) {
    Standing& standing = StandingOf(player);
    if (standing.round >= 0) {
        Round& round = rounds_[size_t(standing.round)];
        // A round the player never joined is left for a newer one once it closes; a round
        // whose rewards the player claimed, at once.
        auto entry = round.entries.find(player.id);
        if (entry != round.entries.end() ? !entry->second.claimed : PhaseOf(round) <= Phase::Ongoing) return round;
    }
    // Newcomers share the newest round, and another opens once that one is past Ongoing. A Waiting
    // round is still open, so players gather in it.
    if (rounds_.empty() || PhaseOf(rounds_.back()) > Phase::Ongoing) {
        Round& round = rounds_.emplace_back();
        round.number = int(rounds_.size()) - 1;
        // The number equals the position in rounds_, which standing.round and Load depend on. The
        // index cycles through the reward tables: with 3 of them, round 7 uses index 1.
        round.index = design_.bands.empty() ? 0 : round.number % int(design_.bands.size());
        round.seed = accounts_.Random()();
    }
    standing.round = int(rounds_.size()) - 1;
    return rounds_.back();
}

// Registers the player once; a second call finds the entry and leaves its attempts alone. The
// player who brings the count to playersToStart starts the clock, and the started flag keeps later
// joins from moving the start.
TournamentService::Entry& TournamentService::Join(Round& round, const Player& player) {
    auto [it, added] = round.entries.try_emplace(player.id);
    if (added) {
        it->second.attempts = rules_.freeAttempts;
        it->second.adAttempts = rules_.adAttempts;
        StandingOf(player).history = true;
        if (!round.started && int(round.entries.size()) >= rules_.playersToStart) {
            round.started = true;
            round.start = clock_();
        }
    }
    return it->second;
}

// The last tier whose minimum is met wins, so the minimums must rise. With 0, 100 and 300, 150
// points give tier 1; points below all minimums, or an empty table, give tier 0.
int TournamentService::TierOf(int points) const {
    int tier = 0;
    for (size_t i = 0; i < design_.tierMinPoints.size(); ++i)
        if (points >= design_.tierMinPoints[i]) tier = int(i);
    return tier;
}

// Best first, and players who joined without scoring come last. Of equal scores the earlier one
// ranks higher, and the id settles the rest, so the order is the same at each call. A with 500 at
// 10:05, B with 500 at 10:02, C with 700 and D without a score rank C, B, A, D.
std::vector<std::string> TournamentService::Ranking(const Round& round) const {
    std::vector<std::pair<std::string, const Entry*>> rows;
    for (const auto& [id, entry] : round.entries) rows.emplace_back(id, &entry);
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (a.second->scored != b.second->scored) return a.second->scored;
        if (a.second->score != b.second->score) return a.second->score > b.second->score;
        if (a.second->updateTime != b.second->updateTime) return a.second->updateTime < b.second->updateTime;
        return a.first < b.first;
    });
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row.first);
    return ids;
}

engine::Dictionary TournamentService::TournamentObject(const Player& player, bool withLeaderboard) {
    Round& round = RoundOf(player);
    const Standing& standing = StandingOf(player);
    // Only the low 31 bits of the seed go out, so the number is never negative; Save keeps all 64.
    engine::Dictionary tournament{{"tournament_points", standing.points},
                                  {"win_lose_streak", standing.streak},
                                  {"tournament_date", "round-" + std::to_string(round.number)},
                                  {"random_seed", int64_t(round.seed & 0x7fffffff)},
                                  {"tournament_index", round.index},
                                  {"tier", TierOf(standing.points)}};
    auto entry = round.entries.find(player.id);
    // A player who has not joined yet is shown the attempts joining would give, with no start time
    // or leaderboard; the entry itself comes from Join.
    if (entry == round.entries.end()) {
        tournament.Set("status", "not_registered");
        tournament.Set("attempts", engine::Dictionary{{"attempts_remaining", rules_.freeAttempts},
                                                      {"ads_remaining", rules_.adAttempts}});
        return tournament;
    }
    // Indexed by the Phase value, so the words must keep the order of the enumerators.
    static constexpr const char* kWords[] = {"awaiting_players", "ongoing", "finalizing", "finalized"};
    tournament.Set("status", kWords[int(PhaseOf(round))]);
    if (round.started) tournament.Set("start_time", ServerTime(round.start));
    tournament.Set("attempts", engine::Dictionary{{"attempts_remaining", entry->second.attempts},
                                                  {"ads_remaining", entry->second.adAttempts}});
    if (round.lastUpdate != TimePoint()) tournament.Set("leaderboard_last_update_time", ServerTime(round.lastUpdate));
    if (withLeaderboard) {
        engine::Dictionary rows;
        for (const auto& [id, held] : round.entries) {
            if (!held.scored) continue;
            const Player* rival = accounts_.ById(id);
            rows.Set(id, engine::Dictionary{{"username", rival ? rival->name : std::string()},
                                            {"avatar", std::string()},
                                            {"score", held.score},
                                            {"update_time", ServerTime(held.updateTime)}});
        }
        tournament.Set("leaderboard", std::move(rows));
    }
    return tournament;
}

engine::Dictionary TournamentService::Data(const Player& player, bool withLeaderboard) {
    engine::Dictionary tournament = TournamentObject(player, withLeaderboard);
    return engine::Dictionary{{"tournament_history", StandingOf(player).history}, {"tournament", std::move(tournament)}};
}

Reply TournamentService::Info(Request& request) {
    const engine::Value* flag = request.body.Find("get_leaderboard");
    if (flag && !flag->IsBool()) return Malformed("get_leaderboard");
    return Reply::Ok(Data(*request.player, flag && flag->AsBool()));
}

Reply TournamentService::Start(Request& request) {
    Round& round = RoundOf(*request.player);
    // Checked before Join, so a closed round gains no entry. A player whose finished round is
    // unclaimed also stops here and has to claim before a new battle.
    if (PhaseOf(round) > Phase::Ongoing) return Reply::Error(409, kNoAttempt, "The tournament takes no new battles");
    Entry& entry = Join(round, *request.player);
    if (entry.attempts <= 0) return Reply::Error(409, kNoAttempt, "No attempt left");
    // A ticket left open by a battle that never reported is replaced: its attempt stays spent.
    --entry.attempts;
    entry.ticket = true;
    return Reply::Ok(Data(*request.player, false));
}

Reply TournamentService::Submit(Request& request) {
    const engine::Value* score = request.body.Find("score");
    const engine::Value* date = request.body.Find("tournament_date");
    const std::optional<double> number = score ? score->TryNumber() : std::nullopt;
    if (!number || !std::isfinite(*number) || std::floor(*number) != *number || *number < 0)
        return Malformed("score: not a whole number from 0");
    if (!date || !date->IsString()) return Malformed("tournament_date");
    Round& round = RoundOf(*request.player);
    // A player may have moved to a newer round since the battle began; the "tournament_date" sent
    // back keeps that score out of it.
    if (date->AsString() != "round-" + std::to_string(round.number))
        return Reply::Error(409, kOtherRound, "The score is of another tournament");
    // A battle begun before the end may still report within the grace period.
    if (PhaseOf(round) > Phase::Finalizing) return Reply::Error(409, kClosed, "The tournament takes no scores now");
    auto found = round.entries.find(request.player->id);
    if (found == round.entries.end() || !found->second.ticket)
        return Reply::Error(409, kNoTicket, "No battle of this tournament was started");
    // The modulo covers a design with more reward tables than tournaments; the tables' Load made
    // sure the list is not empty.
    const int64_t most = design_.maxScore[size_t(round.index) % design_.maxScore.size()];
    if (*number > double(most))
        return Reply::Error(400, kMalformed, "The score is more than the stage can make (" + std::to_string(most) + ")");
    Entry& entry = found->second;
    // Spent even when the score is lower than the best, so one Start allows one accepted report.
    entry.ticket = false;
    const int value = int(*number);
    const TimePoint now = clock_();
    // A first score of 0 still counts. An equal score changes nothing, so the earlier time, which
    // wins ties in Ranking, stays.
    if (!entry.scored || value > entry.score) {
        entry.scored = true;
        entry.score = value;
        entry.updateTime = now;
        // Strictly later than the last, so that a client that saw the last applies this one.
        round.lastUpdate = std::max(now, round.lastUpdate + std::chrono::milliseconds(1));
    }
    return Reply::Ok(Data(*request.player, true));
}

Reply TournamentService::Purchase(Request& request) {
    const engine::Value* type = request.body.Find("purchase_type");
    if (!type || !type->IsString()) return Malformed("purchase_type");
    const std::string word = type->AsString();
    if (word != "hard_currency" && word != "tournament_attempt_tokens")
        return Reply::Error(400, kNotSold, "Attempts are sold for diamonds or attempt tokens");
    Round& round = RoundOf(*request.player);
    if (PhaseOf(round) > Phase::Ongoing) return Reply::Error(409, kClosed, "The tournament takes no new battles");
    // A purchase also registers the player: with 3 free attempts, a newcomer ends up with 4. The
    // increment precedes Data so that the reply shows it.
    Entry& entry = Join(round, *request.player);
    ++entry.attempts;
    engine::Dictionary data = Data(*request.player, false);
    data.Set("transaction", engine::Dictionary{{"reward", engine::List()},
                                               {"consumed", engine::List{ServerItem(word, rules_.attemptCost)}}});
    // Charged from the player's state; one who cannot pay buys nothing (the reply rolls back).
    return states_.Kept(*request.player, Reply::Ok(std::move(data)));
}

Reply TournamentService::Claim(Request& request) {
    Standing& standing = StandingOf(*request.player);
    // The newest round the player joined.
    auto joined = std::find_if(rounds_.rbegin(), rounds_.rend(),
                               [&](const Round& round) { return round.entries.contains(request.player->id); });
    if (joined == rounds_.rend() || PhaseOf(*joined) != Phase::Finalized)
        return Reply::Error(409, kNothingToClaim, "No finished tournament");
    Round& round = *joined;
    auto entry = round.entries.find(request.player->id);
    if (entry->second.claimed) return Reply::Error(409, kAlreadyClaimed, "The rewards are already claimed");
    // Set before Data is called below, because RoundOf holds the player to this round until it is
    // claimed.
    entry->second.claimed = true;

    const std::vector<std::string> ranking = Ranking(round);
    // Counts from 0, so the winner has rank 0. The id is always found, as the round was chosen for
    // having the player's entry.
    const int rank = int(std::find(ranking.begin(), ranking.end(), request.player->id) - ranking.begin());
    // Taken from the points before this claim changes them; the same tier picks both the band and
    // the streak limits.
    const int tier = TierOf(standing.points);
    const TournamentDesignTables::Band* band = nullptr;
    // A round or tier outside the tables, or a rank in no band, leaves band null: no points and no
    // reward, but the claim still counts.
    if (size_t(round.index) < design_.bands.size() && size_t(tier) < design_.bands[size_t(round.index)].size())
        for (const TournamentDesignTables::Band& candidate : design_.bands[size_t(round.index)][size_t(tier)])
            if (candidate.minRank <= rank && rank <= candidate.maxRank) {
                band = &candidate;
                break;
            }
    if (size_t(tier) < design_.tierSettings.size()) {
        const TournamentDesignTables::TierSettings& settings = design_.tierSettings[size_t(tier)];
        // A streak turns at once when the result does: after -3 a winning rank gives 1, not -2,
        // and after 2 a losing rank gives -1. Ranks in between reset it to 0.
        if (rank <= settings.maxWinStreakRank)
            standing.streak = std::max(standing.streak, 0) + 1;
        else if (rank >= settings.minLoseStreakRank)
            standing.streak = std::min(standing.streak, 0) - 1;
        else
            standing.streak = 0;
        standing.streak = std::clamp(standing.streak, -rules_.maxStreak, rules_.maxStreak);
    }
    // Uses the streak just updated, for wins and losses alike: 0, 1 and -1 give 1, and -3 gives 3.
    // A band of -20 points then costs 60, and a player with 40 ends at 0.
    const int multiplier = std::max(std::abs(standing.streak), 1) < 2 ? 1 : std::abs(standing.streak);
    standing.points = std::max(standing.points + (band ? band->points : 0) * multiplier, 0);
    engine::List reward;
    if (band)
        for (const auto& [word, amount] : band->rewards) reward.emplace_back(ServerItem(word, amount));
    // The player is told of the next round, not registered yet.
    engine::Dictionary data = Data(*request.player, false);
    data.Set("transaction", engine::Dictionary{{"reward", std::move(reward)}, {"consumed", engine::List()}});
    // This server grants no player experience: no level is gained.
    data.Set("player_level_up_transaction", engine::Dictionary{{"reward", engine::List()}, {"consumed", engine::List()}});
    return states_.Kept(*request.player, Reply::Ok(std::move(data)));
}

// ---- the database -----------------------------------------------------------------------------

void TournamentService::Load(Database& database) {
    rounds_.clear();
    for (const auto& [key, record] : roundRecords_.Load(database)) {
        const int64_t number = IntOr(record, "number", -1);
        // A missing number reads as -1 and is refused. The upper bound limits the resize below,
        // which a wrong number would otherwise make huge.
        if (number < 0 || number > 1'000'000) throw DatabaseError("the tournament round \"" + key + "\" has no number");
        if (rounds_.size() <= size_t(number)) rounds_.resize(size_t(number) + 1);
        Round& round = rounds_[size_t(number)];
        round.number = int(number);
        round.index = int(IntOr(record, "index"));
        // The seed is stored as a signed number; casting there and back keeps all 64 bits.
        round.seed = uint64_t(IntOr(record, "seed"));
        round.started = IntOr(record, "started") != 0;
        round.start = FromMillis(IntOr(record, "start"));
        round.lastUpdate = FromMillis(IntOr(record, "last_update"));
        for (const auto& [id, value] : ObjectOr(record, "entries")) {
            const auto* entry = value.TryGet<engine::Dictionary>();
            if (!entry) continue;
            round.entries[id] = Entry{.attempts = int(IntOr(*entry, "attempts")),
                                      .adAttempts = int(IntOr(*entry, "ads")),
                                      .scored = IntOr(*entry, "scored") != 0,
                                      .score = int(IntOr(*entry, "score")),
                                      .updateTime = FromMillis(IntOr(*entry, "update")),
                                      .claimed = IntOr(*entry, "claimed") != 0,
                                      .ticket = IntOr(*entry, "ticket") != 0};
        }
    }
    // Rounds are found by position, so each number has to match its slot; slots that no record
    // filled are checked too.
    for (size_t i = 0; i < rounds_.size(); ++i)
        if (rounds_[i].number != int(i)) throw DatabaseError("the tournament rounds are not numbered in a row");
    standings_.clear();
    // The -1 for a missing "round" is what RoundOf reads as no round yet.
    for (const auto& [id, record] : standingRecords_.Load(database))
        standings_[id] = Standing{.points = int(IntOr(record, "points")),
                                  .streak = int(IntOr(record, "streak")),
                                  .history = IntOr(record, "history") != 0,
                                  .round = int(IntOr(record, "round", -1))};
}

// Flags are written as 0 or 1 and times as milliseconds, the forms Load reads back; a field added
// to an entry has to be handled in both.
void TournamentService::Save(Database& database) {
    std::map<std::string, engine::Dictionary> rounds, standings;
    for (const Round& round : rounds_) {
        engine::Dictionary entries;
        for (const auto& [id, entry] : round.entries)
            entries.Set(id, engine::Dictionary{{"attempts", entry.attempts},
                                               {"ads", entry.adAttempts},
                                               {"scored", int(entry.scored)},
                                               {"score", entry.score},
                                               {"update", Millis(entry.updateTime)},
                                               {"claimed", int(entry.claimed)},
                                               {"ticket", int(entry.ticket)}});
        // The key sorts as text, with "10" before "2", which does not matter because Load places
        // rounds by the number field.
        rounds[std::to_string(round.number)] = engine::Dictionary{{"number", round.number},
                                                                  {"index", round.index},
                                                                  {"seed", int64_t(round.seed)},
                                                                  {"started", int(round.started)},
                                                                  {"start", Millis(round.start)},
                                                                  {"last_update", Millis(round.lastUpdate)},
                                                                  {"entries", std::move(entries)}};
    }
    for (const auto& [id, standing] : standings_)
        standings[id] = engine::Dictionary{{"points", standing.points},
                                           {"streak", standing.streak},
                                           {"history", int(standing.history)},
                                           {"round", standing.round}};
    roundRecords_.Save(database, rounds);
    standingRecords_.Save(database, standings);
}

}  // namespace devserver
