// brackenfall-devserver --port N [--documents DIR]: the developer's game server on 127.0.0.1,
// in memory, until SIGINT or SIGTERM. The battle pass's tiers come from the game's
// SeasonalRewards.json in DIR (default: data/Documents beside the program, where the build puts
// the game's data). A bad argument, an unreadable document or a port that cannot be bound ends
// it with one line on standard error and status 2.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/devserver/DevServer.h"

namespace {
constexpr const char* kUsage = "usage: brackenfall-devserver --port N (N from 1 to 65535) [--documents DIR]";

int Fail(const std::string& line) {
    std::fprintf(stderr, "brackenfall-devserver: %s\n", line.c_str());
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::optional<int> port;
    std::filesystem::path documents = std::filesystem::path(argv[0]).parent_path() / "data" / "Documents";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            port = devserver::ParsePort(argv[++i]);
            if (!port) return Fail(std::string("bad port '") + argv[i] + "'; " + kUsage);
        } else if (arg.starts_with("--port=")) {
            port = devserver::ParsePort(arg.substr(7));
            if (!port) return Fail(std::string("bad port '") + std::string(arg.substr(7)) + "'; " + kUsage);
        } else if (arg == "--documents" && i + 1 < argc) {
            documents = argv[++i];
        } else {
            return Fail(std::string("unknown argument '") + argv[i] + "'; " + kUsage);
        }
    }
    if (!port) return Fail(kUsage);

    // The signals are waited for, not handled: blocked here, before the server's threads start,
    // so that every thread inherits the mask and sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const std::filesystem::path seasonalRewards = documents / "SeasonalRewards.json";
    std::ifstream file(seasonalRewards, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    if (!file || text.str().empty()) return Fail("cannot read " + seasonalRewards.string() + "; " + kUsage);

    devserver::DevServer server({.port = *port, .seasonalRewards = text.str()});
    std::string problem;
    if (!server.Start(problem)) return Fail(problem);
    std::printf("brackenfall-devserver: serving %s (a development server: it keeps nothing after it stops)\n",
                server.Root().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    std::printf("brackenfall-devserver: stopped\n");
    return 0;
}
