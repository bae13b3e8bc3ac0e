#pragma once
// Scenes by name: each is a registered builder function that makes its object tree.
//
// A load is deferred to the end of the frame: objects not kept across loads are destroyed,
// then the builder runs, then OnSceneLoaded is raised (also after a builder that threw,
// which is logged as an exception).

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class World;

class SceneManager {
public:
    using Builder = std::function<void()>;

    /// Registers (or replaces) the builder of a scene.
    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const { return builders_.count(name) > 0; }

    /// Asks for `name` to be loaded at the end of this frame; an unknown name is logged and
    /// answered with false. A later request in the same frame replaces an earlier one.
    bool LoadScene(const std::string& name);
    bool IsLoadPending() const { return pending_.has_value(); }
    const std::string& ActiveScene() const { return active_; }

    /// Raised with the scene's name after its builder ran.
    Event<const std::string&> OnSceneLoaded;

    /// Carries out a pending load in `world`; the frame loop calls it after destruction.
    void ProcessPendingLoad(World& world);

private:
    std::map<std::string, Builder> builders_;
    std::optional<std::string> pending_;
    std::string active_;
};

}  // namespace engine
