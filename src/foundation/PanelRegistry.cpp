/*
 * Looks up a builder by id and runs it on the type-erased argument; an unknown id or a wrong type
 * is logged and gives null.
 */
#include "src/foundation/PanelRegistry.h"

#include "engine/core/RunState.h"
#include "src/foundation/ZVDebug.h"

PanelRegistry& PanelRegistry::OfRun() { return engine::RunState::CurrentOrProcess().Get<PanelRegistry>(); }

PanelScript* PanelRegistry::OpenErased(std::string_view id, const std::any& arg, const std::type_info& argType) const {
    auto found = builders_.find(std::string(id));
    if (found == builders_.end()) {
        ZVDebug::LogError("No panel is registered as \"" + std::string(id) + "\".");
        return nullptr;
    }
    // Compares the types themselves, not the pointers; a mismatch would make the builder's
    // any_cast throw.
    if (*found->second.argType != argType) {
        ZVDebug::LogError("The panel \"" + std::string(id) + "\" is opened with another argument than it was registered with.");
        return nullptr;
    }
    return found->second.build(arg);
}
