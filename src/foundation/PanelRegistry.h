#pragma once
// The panels' builders by id, for a folder that opens a panel of a folder above it (the battle
// opening the hero information panel, the top bar the player's profile, a model an alert):
// the owner of the panel registers its builder by id from its Register...Panels(), which the
// composition calls at start-up, and the opener asks for the id with a small typed argument.
// A folder opens its own panels and those of the folders below through their factories
// directly; the registry is only the way up.
//
//   inline constexpr PanelId<ProfileRequest> kProfilePanel{"PlayerProfile"};  // the opener's header
//   PanelRegistry::OfRun().Register(kProfilePanel, [](const ProfileRequest& r) { ... });
//   PanelRegistry::OfRun().Open(kProfilePanel, {...});
//
// The table is a value of the run (engine::RunState), so a new engine starts from what its own
// start registers. Not thread-safe: panels open on the main thread.

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

class PanelScript;  // src/ui/PanelScript.h; the registry only hands the built panel on

/// A panel's id and the type of the argument it is opened with.
template <class Arg>
struct PanelId {
    std::string_view name;
};

/// The argument of a panel that needs none.
struct NoPanelArgs {};

class PanelRegistry {
public:
    /// The current run's table (the process's while no engine runs).
    static PanelRegistry& OfRun();

    /// The builder of `id`'s panel; a second registration of an id replaces the first.
    template <class Arg>
    void Register(PanelId<Arg> id, std::type_identity_t<std::function<PanelScript*(const Arg&)>> build) {
        builders_[std::string(id.name)] = {
            [build = std::move(build)](const std::any& arg) { return build(std::any_cast<const Arg&>(arg)); },
            &typeid(Arg)};
    }

    /// Builds `id`'s panel: the panel, or null when the builder made none. An id that nothing
    /// registered, or registered with another argument type, is logged as an error and opens
    /// nothing.
    template <class Arg>
    PanelScript* Open(PanelId<Arg> id, const Arg& arg = {}) const {
        return OpenErased(id.name, std::any(arg), typeid(Arg));
    }

    bool IsRegistered(std::string_view id) const { return builders_.contains(std::string(id)); }

private:
    struct Entry {
        std::function<PanelScript*(const std::any&)> build;
        const std::type_info* argType = nullptr;
    };
    PanelScript* OpenErased(std::string_view id, const std::any& arg, const std::type_info& argType) const;

    std::unordered_map<std::string, Entry> builders_;
};
