/*
 * Builds the developer server from its options, wires the services to one router and serves them
 * over HTTP until stopped. Start runs Prepare, which opens the database, reads the documents,
 * makes the services and loads their kept state, and then Listen, which binds the port and hands
 * it to a thread. Requests reach the router through one catch-all handler, and the developer's own
 * calls go through Change into the same router, so both are handled as requests. The raw pointers
 * states_ and battlePass_ point into objects that services_ owns, and they are null until Prepare
 * has set them.
 */
#include "tools/devserver/DevServer.h"

#include <httplib.h>

#include <charconv>
#include <fstream>
#include <random>
#include <sstream>

#include "src/rules/StartingState.h"
#include "tools/devserver/RulebookService.h"
#include "tools/devserver/ServerVariables.h"

namespace devserver {

namespace {
// A request body larger than this is refused unread (413).
constexpr size_t kMaxBody = 64 * 1024;

// The fallback makes the result callable whatever the options hold, so no user of the clock has to
// test for an empty function.
Clock ClockOf(const Options& options) {
    return options.clock ? options.clock : [] { return std::chrono::system_clock::now(); };
}

/// The design's currency kinds as the server's item words.
std::string ItemWord(const std::string& kind) {
    if (kind == "HardCurrency") return "hard_currency";
    if (kind == "TournamentAttemptTokens") return "tournament_attempt_tokens";
    // Every other kind ends here, a misspelt one too, and is charged as soft currency.
    return "soft_currency";
}
}  // namespace

// The initialisers read options_, not the parameter, which has been moved from by then; this rests
// on options_ being declared before accounts_ in the class. A seed of 0 is replaced by a number
// from the system.
DevServer::DevServer(Options options)
    : options_(std::move(options)),
      accounts_(options_.seed ? options_.seed : std::random_device{}(), ClockOf(options_), options_.accounts),
      router_(accounts_, database_) {
    // The services made later are handed this member, so it must hold the fallback clock as well.
    options_.clock = ClockOf(options_);
}

// The thread has to be joined before the members go: destroying a joinable std::thread ends the
// process, and its handlers use router_.
DevServer::~DevServer() { Stop(); }

// Takes the port really bound, so it is of use only after Listen has set port_; before that the
// address ends in ":0".
std::string DevServer::Root() const { return "http://" + options_.listen + ":" + std::to_string(port_); }

// Does all that can fail short of the network, so that no port is bound for a server with a bad
// folder or document. The first fault ends it with the reason in problem.
bool DevServer::Prepare(std::string& problem) {
    if (options_.data.empty() || options_.documents.empty()) {
        problem = "the server needs a data folder and a documents folder";
        return false;
    }
    if (!database_.Open(options_.data, problem)) return false;
    auto variables = std::make_unique<ServerVariables>();
    if (!variables->ReadDocuments(options_.documents, problem)) return false;
    GuildRules guild = options_.guild;
    const engine::Dictionary& fee = variables->Object("GuildCreateCost");
    const engine::Value* kind = fee.Find("CurrencyType");
    guild.createCostItem = ItemWord(kind && kind->IsString() ? kind->AsString() : "SoftCurrency");
    // The clamp comes before the cast, so that a large number cannot wrap: 5000000000 becomes
    // 1073741824, and a negative fee becomes 0, which founds guilds free of charge.
    guild.createCostAmount = int(std::clamp<int64_t>(IntOr(fee, "CurrencyAmount", 0), 0, 1 << 30));
    TournamentRules tournament = options_.tournament;
    tournament.attemptCost = int(std::clamp<int64_t>(variables->Int("TournamentAttemptPurchaseCost", tournament.attemptCost), 0, 1 << 30));
    // Both callbacks hold copies of the folder and the clock, so the design does not depend on
    // options_ staying as it is. A file that cannot be opened is reported as no document.
    design_ = std::make_unique<DocumentDesign>(
        [folder = options_.documents](std::string_view name) -> std::optional<std::string> {
            std::ifstream file(folder / (std::string(name) + ".json"), std::ios::binary);
            if (!file) return std::nullopt;
            std::stringstream read;
            read << file.rdbuf();
            return read.str();
        },
        [clock = options_.clock] { return DateTimeOffset(clock()); }, variables->Served());
    if (!design_->Read(problem)) {
        // Joining an empty last part leaves a trailing separator, so "docs" puts "docs/" before
        // the reason.
        problem = (options_.documents / "").string() + problem;
        return false;
    }
    // The developer's sections over the design's start.
    engine::Dictionary start = StartingState(*design_).SyncData();
    // With a start section {"a": 1, "b": 2} and a developer's {"b": 5}, the account starts with
    // {"a": 1, "b": 5}. A section the start lacks is added whole.
    for (const auto& [key, section] : options_.newPlayer) {
        engine::Value* own = start.Find(key);
        if (own && own->IsDictionary() && section.IsDictionary())
            for (const auto& [member, value] : section.AsDictionary()) own->AsDictionary().Set(member, value);
        else
            start.Set(key, section);
    }
    // The callback carries the stars and level found in a player's state over to accounts_, whose
    // Player objects the other services read.
    auto states = std::make_unique<PlayerStates>(
        PlayerState(std::move(start)),
        [this](const Player& player, int stars, int level) { accounts_.SetStanding(player, stars, level); });
    // Kept before the owner moves into services_; moving a unique_ptr does not move the object, so
    // the pointer stays good.
    states_ = states.get();
    // Checked now, so that a bad gift refuses the start and does not wait for the first account.
    for (const engine::Value& item : options_.gift)
        if (!item.IsDictionary()) {
            problem = "a gift is no server item: " + engine::ToJson(item);
            return false;
        }
    // The state must exist before the gift is applied to it. A refused gift throws, which fails
    // the request that was making the account.
    accounts_.OnCreate([this](const Player& player) {
        states_->Start(player);
        if (options_.gift.empty()) return;
        if (std::optional<std::string> refused = states_->Apply(
                player, {{"transaction", engine::Dictionary{{"reward", options_.gift}, {"consumed", engine::List{}}}}}))
            throw DatabaseError("the gift cannot be given: " + *refused);
    });
    TournamentDesignTables design;
    if (!TournamentDesignTables::Load(options_.documents, design, problem)) return false;
    RuneTradingDesign runes;
    if (!RuneTradingDesign::Load(options_.documents, *variables, runes, problem)) return false;

    const std::filesystem::path rewardsPath = options_.documents / "SeasonalRewards.json";
    std::ifstream file(rewardsPath, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    auto pass = std::make_unique<BattlePassService>(accounts_, *states, options_.clock, text.str());
    // Reading through rdbuf() leaves the file's own flags alone, so this tests the opening; an
    // empty file passes it and is judged by the service from its text.
    if (!file || !pass->Problem().empty()) {
        problem = rewardsPath.string() + (!file ? " cannot be read" : " " + pass->Problem());
        return false;
    }
    battlePass_ = pass.get();
    services_.push_back(std::move(states));
    services_.push_back(std::move(variables));
    services_.push_back(std::make_unique<GuildService>(accounts_, *states_, options_.clock, guild, std::move(runes)));
    services_.push_back(
        std::make_unique<TournamentService>(accounts_, *states_, options_.clock, tournament, std::move(design)));
    services_.push_back(std::move(pass));
    // Last: a route another service serves stays that service's.
    services_.push_back(std::make_unique<RulebookService>(
        *states_, *design_, [pass = battlePass_](const Player& player, int points) { pass->AddQuestPoints(player.code, points); }));
    // The accounts and each service add their routes and are handed to Keep before LoadAll runs,
    // so that LoadAll finds them all.
    accounts_.Register(router_);
    router_.Keep(accounts_);
    for (const auto& service : services_) {
        service->Register(router_);
        router_.Keep(*service);
    }
    try {
        router_.LoadAll();
    } catch (const std::exception& failed) {
        problem = DatabasePath().string() + ": " + failed.what();
        return false;
    }
    return true;
}

// The test of services_ also refuses a start after Stop, which clears http_ but leaves the
// services in place.
bool DevServer::Start(std::string& problem) {
    if (http_ || !services_.empty()) {
        problem = "the server was started already";
        return false;
    }
    if (!Prepare(problem)) return false;
    return Listen(problem);
}

// Binds on the caller's thread, so that a port in use is reported at once, and gives only the
// serving to the new thread.
bool DevServer::Listen(std::string& problem) {
    http_ = std::make_unique<httplib::Server>();
    http_->set_payload_max_length(kMaxBody);
    // Idle or half-sent connections each hold a worker until their read times out; enough
    // workers and short time-outs keep them from starving real requests.
    const auto timeout = std::chrono::duration_cast<std::chrono::microseconds>(options_.readTimeout).count();
    // The library takes whole seconds and the microseconds left over: 1500 ms is 1500000
    // microseconds, passed as 1 and 500000.
    http_->set_read_timeout(timeout / 1'000'000, timeout % 1'000'000);
    http_->set_write_timeout(5, 0);
    http_->set_keep_alive_timeout(1);
    http_->set_keep_alive_max_count(options_.keepAliveRequests);
    // A reply goes out as its header and its body: without this, the second write waits for the
    // client's delayed acknowledgement of the first, some 40 ms a reply on a kept connection.
    http_->set_tcp_nodelay(true);
    // At least two workers, even when the options say 0 or 1, so that one waiting connection does
    // not hold up all others.
    const size_t workers = std::max<size_t>(options_.workers, 2);
    // The library takes ownership of the pool returned here.
    http_->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    // The library's default would share the port with a server already on it; a second server
    // on a port in use must fail instead.
    http_->set_socket_options([](socket_t sock) {
        // Lets a restarted server bind while connections of the one before it still linger in the
        // system.
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // The library's types end here: the router gets plain maps and returns a Reply, and its body
    // goes out as JSON whatever the status.
    auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        std::multimap<std::string, std::string> headers(request.headers.begin(), request.headers.end());
        std::multimap<std::string, std::string> query(request.params.begin(), request.params.end());
        Reply reply = router_.Dispatch(request.method, request.path, headers, query, request.body, request.remote_addr);
        response.status = reply.status;
        response.set_content(engine::ToJson(engine::Value(std::move(reply.body))), "application/json");
    };
    // One pattern takes each path of these methods, so an unknown path also reaches the router,
    // which answers it.
    http_->Get(".*", handle);
    http_->Post(".*", handle);
    http_->Put(".*", handle);
    http_->Delete(".*", handle);
    const std::string& address = options_.listen;
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port(address);
    } else {
        port_ = http_->bind_to_port(address, options_.port) ? options_.port : -1;
    }
    // One test covers both ways of binding: the library gives a negative number when it finds no
    // free port, and a failed fixed port was set to -1 above.
    if (port_ <= 0) {
        problem = options_.port == 0 ? "no free port on " + address
                                     : "port " + std::to_string(options_.port) + " of " + address + " cannot be bound (in use?)";
        http_.reset();
        port_ = 0;
        return false;
    }
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // stop() does nothing before the server runs, so wait for it, boundedly; a server that
    // never comes up is a failed start.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The steady clock keeps the ten seconds true when the system time is changed meanwhile.
    while (!http_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!http_->is_running()) {
        problem = "the server on " + Root() + " did not start listening";
        http_->stop();
        if (thread_.joinable()) thread_.join();
        http_.reset();
        port_ = 0;
        return false;
    }
    return true;
}

// Does nothing when no server runs, so a second call is harmless. The join comes before the reset,
// because the thread is still inside http_ until listen_after_bind returns.
void DevServer::Stop() {
    if (!http_) return;
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
}

bool DevServer::Change(const std::function<bool()>& change) {
    // Before Prepare has filled services_, the pointers the changes use are null.
    if (services_.empty()) return false;
    bool held = false;
    const Reply reply = router_.Run([&] {
        held = change();
        return held ? Reply::Ok() : Reply::Error(404, 404, "unknown player");
    });
    // Both are needed: the change may hold and the request still fail afterwards, which only the
    // reply's status tells.
    return held && reply.status == 200;
}

bool DevServer::SetPlayerScore(const std::string& code, int score) {
    return Change([&] { return accounts_.SetScore(code, score); });
}

bool DevServer::AddQuestPoints(const std::string& code, int points) {
    return Change([&] { return battlePass_->AddQuestPoints(code, points); });
}

bool DevServer::ActivateBattlePass(const std::string& code) {
    return Change([&] { return battlePass_->Activate(code); });
}

bool DevServer::Grant(const std::string& code, const engine::List& items) {
    return Change([&] {
        const Player* player = accounts_.ByCode(code);
        // Apply returns the reason of a refusal and nothing on success, hence the negation.
        return player &&
               !states_->Apply(*player, {{"transaction", engine::Dictionary{{"reward", items}, {"consumed", engine::List{}}}}});
    });
}

bool DevServer::PutState(const std::string& code, const engine::Dictionary& syncData) {
    return Change([&] {
        const Player* player = accounts_.ByCode(code);
        if (player) states_->Put(*player, PlayerState(syncData));
        return player != nullptr;
    });
}

std::optional<engine::Dictionary> DevServer::StateOf(const std::string& code) {
    // Filled inside the request and left empty for an unknown code, so Change's own result is not
    // needed.
    std::optional<engine::Dictionary> state;
    // A read changes nothing; it runs as a request so as not to meet one half done.
    Change([&] {
        if (const Player* player = accounts_.ByCode(code)) state = states_->Of(*player).SyncData();
        return state.has_value();
    });
    return state;
}

std::optional<int> ParsePort(std::string_view text) {
    int port = 0;
    // The end must be the text's end: "8080" passes, while "80a" stops at the "a" and is refused.
    // "70000" parses but falls to the range check.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || text[0] == '+' || port < 1 ||
        port > 65535)
        return std::nullopt;
    return port;
}

std::optional<std::chrono::minutes> ParseClockOffset(std::string_view text) {
    // 366 days, so a leap year fits: 527040 minutes either way.
    constexpr int kYear = 366 * 24 * 60;
    int minutes = 0;
    // from_chars takes a minus but no plus: a leading plus is stripped, and a sign after it refused.
    const std::string_view number = text.starts_with('+') ? text.substr(1) : text;
    if (number.empty() || (text.starts_with('+') && number.starts_with('-'))) return std::nullopt;
    // "+90" gives 90 and "-90" gives -90; in "++5" one plus is left over, which from_chars does
    // not take.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), minutes);
    if (error != std::errc() || end != number.data() + number.size() || minutes < -kYear || minutes > kYear)
        return std::nullopt;
    return std::chrono::minutes(minutes);
}

}  // namespace devserver
