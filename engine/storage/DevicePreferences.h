#pragma once
// The preferences of one engine's run: the Preferences of the data folder in use, read from
// its file on first use. The engine owns one, so nothing a run changed outlives it in memory:
// a later engine reads the folder's file afresh, and a test's values never reach the next
// test. Unsaved changes go to the file of their own folder, never to another's: when the data
// folder moves and when the run ends.

#include <optional>

#include "engine/core/CurrentInstance.h"
#include "engine/storage/Preferences.h"

namespace engine {

class DevicePreferences : public CurrentInstance<DevicePreferences> {
public:
    DevicePreferences() = default;
    /// Flushes the unsaved changes to their folder; a failure is logged.
    ~DevicePreferences();
    DevicePreferences(const DevicePreferences&) = delete;
    DevicePreferences& operator=(const DevicePreferences&) = delete;

    /// The preferences of the data folder in use. When the folder moved since the last call,
    /// the unsaved changes are flushed to the old folder's file first (a failure is logged).
    /// O(path length).
    Preferences& Get();

private:
    /// Writes the pending changes to their own file, logging a failure.
    void FlushLogged();

    std::optional<Preferences> preferences_;
};

}  // namespace engine
