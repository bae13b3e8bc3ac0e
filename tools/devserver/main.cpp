// brackenfall-devserver: the developer's game server, until SIGINT or SIGTERM. Its data (the
// players and their logins, guilds, chat, tournaments, battle passes) is kept in --data DIR;
// its design documents come from --documents DIR (default: data/Documents beside the program,
// where the build puts the game's data). A bad argument, a bad document, a database of a newer
// schema or a port that cannot be bound ends it with one line on standard error and status 2.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/devserver/DevServer.h"

namespace {
// Printed on standard output for --help alone; errors carry the shorter kUsage instead. An option
// is spelled out in both texts and parsed in main, so adding or renaming one means changing all
// three places.
constexpr const char* kHelp =
    "usage: brackenfall-devserver --port N [--data DIR] [--documents DIR] [--listen ADDR] [--clock-offset MIN]\n"
    "                             [--new-player FILE]\n"
    "The developer's game server for guilds, chat, tournaments and the battle pass (plain HTTP).\n"
    "  --port N         the port to serve on, 1 to 65535 (required)\n"
    "  --data DIR       the folder the server keeps its database in (default: devserver-data);\n"
    "                   made with mode 0700\n"
    "  --documents DIR  the design documents (default: data/Documents beside the program)\n"
    "  --listen ADDR    the address to listen on (default 127.0.0.1, this machine only); another\n"
    "                   address opens the server to that network, unencrypted\n"
    "  --clock-offset MIN  the server's clock runs MIN minutes ahead of the system's (behind when\n"
    "                   negative, a year at most): to try what a later hour brings, such as the\n"
    "                   end of a tournament, on the data kept\n"
    "  --new-player FILE  a JSON object of \"sync_data\" sections laid over the state every new\n"
    "                   account starts with (a section's members over the start's own): to try\n"
    "                   a later level or a fuller purse, e.g. {\"player\": {\"level\": 8}}\n"
    "  --help           this text\n";
constexpr const char* kUsage =
    "usage: brackenfall-devserver --port N [--data DIR] [--documents DIR] [--listen ADDR] [--clock-offset MIN] [--new-player FILE] (--help)";

// Hands back the exit status along with printing, so that main can end with "return Fail(...)"
// from wherever it finds the problem.
int Fail(const std::string& line) {
    std::fprintf(stderr, "brackenfall-devserver: %s\n", line.c_str());
    return 2;
}

/// The folder of the program itself, through any symlink it was started by.
std::filesystem::path ProgramFolder(const char* argv0) {
    // The error_code overloads keep a failed lookup from throwing. When the link under /proc
    // cannot be read, the folder is worked out from argv[0] against the current directory instead.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
    return std::filesystem::absolute(argv0, error).parent_path();
}

bool IsAddress(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == ':' || c == '-')) return false;
    return true;
}
}  // namespace

// Arguments are taken left to right, a later one replacing an earlier one of the same kind.
// Nothing is started until the whole line has been read.
int main(int argc, char** argv) {
    std::optional<int> port;
    devserver::Options options;
    options.data = "devserver-data";
    options.documents = ProgramFolder(argv[0]) / "data" / "Documents";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Guards each read of argv[++i] below. An option given last without its value matches no
        // branch and ends in the final else as incomplete.
        const bool valued = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            // Acts as soon as it is reached, so --help works without --port, but a bad argument
            // standing before it is reported first.
            std::fputs(kHelp, stdout);
            return 0;
        } else if (arg == "--port" && valued) {
            port = devserver::ParsePort(argv[++i]);
            // The index has already moved on, so argv[i] is the rejected value here, not the
            // option's name.
            if (!port) return Fail(std::string("bad port '") + argv[i] + "'; " + kUsage);
        } else if (arg.starts_with("--port=")) {
            port = devserver::ParsePort(arg.substr(7));
            if (!port) return Fail(std::string("bad port '") + std::string(arg.substr(7)) + "'; " + kUsage);
        } else if (arg == "--data" && valued && *argv[i + 1]) {
            options.data = argv[++i];
        } else if (arg == "--documents" && valued && *argv[i + 1]) {
            options.documents = argv[++i];
        } else if (arg == "--listen" && valued) {
            options.listen = argv[++i];
            if (!IsAddress(options.listen)) return Fail("bad address '" + options.listen + "'; " + kUsage);
        } else if (arg == "--clock-offset" && valued) {
            const std::optional<std::chrono::minutes> offset = devserver::ParseClockOffset(argv[++i]);
            if (!offset) return Fail(std::string("bad clock offset '") + argv[i] + "'; " + kUsage);
            // The offset is captured by value because the optional it came from ends with this
            // branch. The system clock is read anew at each call, so the shifted clock keeps
            // running.
            options.clock = [offset = *offset] { return std::chrono::system_clock::now() + offset; };
        } else if (arg == "--new-player" && valued) {
            const std::string path = argv[++i];
            std::ifstream file(path, std::ios::binary);
            std::stringstream text;
            text << file.rdbuf();
            auto parsed = engine::Value::FromJson(text.str());
            // A file that could not be opened leaves its stream failed, which is tested first. The
            // parse result must be tested before Value() is asked whether it holds an object.
            if (!file || !parsed || !parsed.Value().IsDictionary())
                return Fail("the new player's state '" + path + "' is no readable JSON object; " + kUsage);
            options.newPlayer = std::move(parsed.Value().AsDictionary());
        } else {
            return Fail(std::string("unknown or incomplete argument '") + argv[i] + "'; " + kUsage);
        }
    }
    if (!port) return Fail(kUsage);
    options.port = *port;

    // The signals are waited for, not handled: blocked here, before the server's threads start,
    // so that every thread inherits the mask and sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A signal that arrives while the server is still starting stays pending and is picked up by
    // sigwait, so it is not lost.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::error_code error;
    // Serves the message below; the server itself is given options.data as it was typed.
    const std::filesystem::path data = std::filesystem::absolute(options.data, error);
    devserver::DevServer server(options);
    std::string problem;
    if (!server.Start(problem)) return Fail(problem);
    std::printf("brackenfall-devserver: serving %s, data in %s\n", server.Root().c_str(), data.c_str());
    if (options.listen != "127.0.0.1" && options.listen != "localhost" && options.listen != "::1")
        std::printf("brackenfall-devserver: warning: open to the network on %s over plain HTTP, unencrypted\n",
                    options.listen.c_str());
    // Output to a pipe or file is buffered, and sigwait blocks next: without the flush, a script
    // waiting for the "serving" line might not see it until the server stops.
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    std::printf("brackenfall-devserver: stopped\n");
    return 0;
}
