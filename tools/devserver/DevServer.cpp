#include "tools/devserver/DevServer.h"

#include <httplib.h>

#include <charconv>

namespace devserver {

namespace {
// A request body larger than this is refused unread.
constexpr size_t kMaxBody = 64 * 1024;
}  // namespace

DevServer::DevServer(Options options)
    : options_(std::move(options)),
      accounts_(options_.seed ? options_.seed : std::random_device{}()),
      router_(accounts_) {
    if (!options_.clock) options_.clock = [] { return std::chrono::system_clock::now(); };
    accounts_.Register(router_);
    AddService(std::make_unique<GuildService>(accounts_, options_.clock, options_.guild));
    AddService(std::make_unique<TournamentService>(accounts_, options_.clock, options_.tournament));
    auto pass = std::make_unique<BattlePassService>(accounts_, options_.clock, options_.seasonalRewards);
    battlePass_ = pass.get();
    AddService(std::move(pass));
}

DevServer::~DevServer() { Stop(); }

void DevServer::AddService(std::unique_ptr<Service> service) {
    service->Register(router_);
    services_.push_back(std::move(service));
}

bool DevServer::Start(std::string& problem) {
    http_ = std::make_unique<httplib::Server>();
    http_->set_payload_max_length(kMaxBody);
    // The library's default would share the port with a server already on it; a second server
    // on a port in use must fail instead.
    http_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    auto handle = [this](const httplib::Request& request, httplib::Response& response) {
        std::multimap<std::string, std::string> headers(request.headers.begin(), request.headers.end());
        std::multimap<std::string, std::string> query(request.params.begin(), request.params.end());
        Reply reply = router_.Dispatch(request.method, request.path, headers, query, request.body);
        response.status = reply.status;
        response.set_content(engine::ToJson(engine::Value(std::move(reply.body))), "application/json");
    };
    http_->Get(".*", handle);
    http_->Post(".*", handle);
    http_->Put(".*", handle);
    http_->Delete(".*", handle);
    if (options_.port == 0) {
        port_ = http_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = http_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
    }
    if (port_ <= 0) {
        problem = options_.port == 0 ? "no free port on 127.0.0.1"
                                     : "port " + std::to_string(options_.port) + " of 127.0.0.1 cannot be bound (in use?)";
        http_.reset();
        port_ = 0;
        return false;
    }
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // stop() does nothing before the server runs, so wait for it, boundedly.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!http_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void DevServer::Stop() {
    if (!http_) return;
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
}

bool DevServer::SetPlayerScore(const std::string& code, int score) {
    auto lock = router_.Lock();
    return accounts_.SetScore(code, score);
}

bool DevServer::AddQuestPoints(const std::string& code, int points) {
    auto lock = router_.Lock();
    return battlePass_->AddQuestPoints(code, points);
}

bool DevServer::ActivateBattlePass(const std::string& code) {
    auto lock = router_.Lock();
    return battlePass_->Activate(code);
}

std::optional<int> ParsePort(std::string_view text) {
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || text[0] == '+' || port < 1 ||
        port > 65535)
        return std::nullopt;
    return port;
}

}  // namespace devserver
