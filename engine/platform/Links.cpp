#include "engine/platform/Links.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace engine {

namespace {
constexpr std::string_view kHttps = "https://";
constexpr const char* kLogContext = "Links";

struct LinkState {
    std::vector<std::string> requested;
    bool openingEnabled = false;
};
// The engine's run keeps its own record and switch, so a new engine starts with neither.
LinkState& State() { return RunState::CurrentOrProcess().Get<LinkState>(); }

// Starts xdg-open on `url` without a shell and without waiting for the browser.
bool StartBrowser(const std::string& url) {
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // The middle process starts the opener and leaves at once, so the opener is
        // adopted by init and never lingers as our zombie.
        pid_t opener = fork();
        if (opener == 0) {
            const char* argv[] = {"xdg-open", url.c_str(), nullptr};
            execvp(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
bool NamedInEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Whether `program` is an executable file in one of PATH's folders.
bool OnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view folders(path);
    while (!folders.empty()) {
        const size_t end = folders.find(':');
        const std::string_view folder = folders.substr(0, end);
        if (!folder.empty()) {
            const std::string candidate = std::string(folder) + "/" + std::string(program);
            if (access(candidate.c_str(), X_OK) == 0) return true;
        }
        if (end == std::string_view::npos) break;
        folders.remove_prefix(end + 1);
    }
    return false;
}
}  // namespace

bool Links::IsOpenable(std::string_view url) {
    if (!url.starts_with(kHttps) || url.size() == kHttps.size()) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
    return url[kHttps.size()] != '/';
}

bool Links::Open(std::string_view url) {
    LinkState& state = State();
    state.requested.emplace_back(url);
    if (!IsOpenable(url)) {
        Log::Warning("Refused to open a link that is not an https address: " + std::string(url), kLogContext);
        return false;
    }
    if (!state.openingEnabled) return true;
    if (!CanStartBrowser()) {
        Log::Warning("No browser can be started (no display, or no xdg-open on PATH) for " + std::string(url),
                     kLogContext);
        return false;
    }
    if (!StartBrowser(std::string(url))) {
        Log::Error("Failed to open " + std::string(url) + ": " + std::strerror(errno), kLogContext);
        return false;
    }
    return true;
}

const std::vector<std::string>& Links::Requested() { return State().requested; }

void Links::ClearRequested() { State().requested.clear(); }

void Links::SetOpeningEnabled(bool enabled) { State().openingEnabled = enabled; }

bool Links::CanStartBrowser() {
    return State().openingEnabled && (NamedInEnvironment("DISPLAY") || NamedInEnvironment("WAYLAND_DISPLAY")) &&
           OnPath("xdg-open");
}

}  // namespace engine
