#pragma once
// Fixture of the daily login, energy purchase and achievement tests: the engine on an injected
// UTC clock that moves only when a test moves it, the small documents of
// LoginEnergyFixture/Documents (a 29-day calendar, three energy tiers without a key 1, five
// player levels of maximum energy 25, 40, 45, 60 and 70) and the player model.

#include <chrono>
#include <filesystem>

#include "src/model/ServerVarsModel.h"
#include "src/foundation/ZVTime.h"
#include "src/model/PlayerModel.h"
#include "src/foundation/ServerResponse.h"
#include "tests/src/model/ItemTestSupport.h"

namespace loginenergytest {

/// A reply of the API server with the JSON body `json` and HTTP status `status`.
inline ServerResponse Reply(std::string_view json, int status = 200) {
    return ServerResponse("/test", status, status == 200 ? "OK" : "Failed", itemtest::Json(json));
}

class LoginEnergyFixture : public itemtest::DocumentTest {
protected:
    LoginEnergyFixture() : DocumentTest("LoginEnergyFixture") {
        engine_.time().SetUtcSource([this] { return now; });
        // The player holds the currencies and energy that replies grant: it exists from the
        // start, as in the game.
        PlayerModel::instance();
    }
    ~LoginEnergyFixture() override {
        ServerVarsModel::RestoreDefaults();
        ZVTime::SetServerOffset({}, {}, {});
    }

    /// A new run on the documents of `root`: every singleton is destroyed (component ones at
    /// the end of one frame) and made anew on first use.
    void RestartOn(const std::filesystem::path& root) {
        InstanceManager::DestroyAllInstance();
        engine_.Step();
        RestartWithRoot(root);
        PlayerModel::instance();
    }

    PlayerModel& Player() { return *PlayerModel::instance(); }
    /// Loads the player at `level`, which sets its maximum energy from the level table.
    void LoadPlayerAtLevel(int level) { Player().Load(SaveDict<ISavableGame>(engine::Dictionary{{"level", level}})); }

    /// Monday 2030-06-17 12:00:00 UTC.
    const engine::UtcTime start = engine::UtcTime(std::chrono::seconds(1907928000));
    /// The device clock; tests move it.
    engine::UtcTime now = start;
};

}  // namespace loginenergytest
