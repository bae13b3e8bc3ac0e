#pragma once
// What the fuzz targets share: the fuzzer's bytes as the views the readers take, a check for
// the promises that no sanitizer sees, and the game's models made once per process.
//
// A target is one reader fed whatever bytes libFuzzer makes. The sanitizers catch the crashes,
// reads out of bounds and undefined behaviour; libFuzzer catches hangs and leaks; Promise
// catches a reader that answers bad bytes with something its contract rules out.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/app/Engine.h"
#include "engine/core/Value.h"
#include "engine/core/Log.h"
#include "engine/crypto/Bytes.h"
#include "engine/storage/DataFolder.h"
#include "src/app/GameController.h"
#include "src/app/SaveFile.h"
#include "src/composition/GameRegistrations.h"
#include "src/composition/SingletonCatalog.h"
#include "src/foundation/InstanceManager.h"
#include "tests/support/TempFolder.h"

namespace fuzzsupport {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline engine::ByteView Bytes(const uint8_t* data, size_t size) { return {data, size}; }

/// The bytes as a reply's body: the JSON object they hold, or none (a body that is no object).
inline std::optional<engine::Dictionary> ReplyBody(const uint8_t* data, size_t size) {
    auto body = engine::Value::FromJson(Text(data, size));
    if (body && body.Value().IsDictionary()) return body.Value().AsDictionary();
    return std::nullopt;
}

/// Aborts, so that libFuzzer keeps the input, when a reader broke its contract (`what`).
inline void Promise(bool kept, const char* what) {
    if (kept) return;
    std::fprintf(stderr, "Broken promise: %s\n", what);
    std::abort();
}

/// The log stays quiet: readers log every bad input, and a fuzzer makes millions.
inline void QuietLog() { engine::Log::SetEcho(false); }

/// The game's singletons as start-up makes them (every declared one, from the built-in data),
/// over a data folder of their own, alive until the process ends.
class GameModels {
public:
    GameModels() {
        QuietLog();
        engine::DataFolder::SetPath(dataFolder_.Path());
        DeclareAllSingletons();
        RegisterGame();
        InstanceManager::CreateAllInstances();
    }
    /// Quits as the application does, so nothing outlives the engine it was made with.
    ~GameModels() {
        GameController::isGameQuitting() = true;
        engine_.world().Clear();
        InstanceManager::Reset();
    }
    GameModels(const GameModels&) = delete;
    GameModels& operator=(const GameModels&) = delete;

    /// Every member of `category` loaded from an empty section, as a start whose files did not
    /// load has them: what one input did to those models does not reach the next.
    static void Reset(SaveCategory category) { (void)SaveFile::Create(category)->Load(); }

private:
    testsupport::TempFolder dataFolder_;
    engine::Engine engine_;
};

}  // namespace fuzzsupport
