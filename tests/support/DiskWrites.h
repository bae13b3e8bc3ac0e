#pragma once
// Test helper: the disk writes (fsyncs and renames) that a piece of a run made, read from the
// engine's count (engine::Files::Written), and how a failed check shows them.

#include <functional>
#include <ostream>

#include "engine/storage/Files.h"

namespace engine {
inline void PrintTo(const DiskWrites& writes, std::ostream* out) {
    *out << "{fileSyncs " << writes.fileSyncs << ", folderSyncs " << writes.folderSyncs << ", renames "
         << writes.renames << "}";
}
}  // namespace engine

namespace testsupport {

/// The disk writes `act` made in the current engine's run.
inline engine::DiskWrites DiskWritesOf(const std::function<void()>& act) {
    const engine::DiskWrites before = engine::Files::Written();
    act();
    return engine::Files::Written() - before;
}

}  // namespace testsupport
