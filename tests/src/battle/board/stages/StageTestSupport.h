#pragma once
// What the stage tests share: a headless engine with the resource folder pointed at one of
// this folder's fixtures, and a quick way to add designs from JSON text.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/app/Engine.h"
#include "engine/resources/Resources.h"
#include "src/battle/board/StageDesignModel.h"
#include "src/foundation/InstanceManager.h"
#include "tests/support/LogCapture.h"

namespace stagetests {

class StageTest : public testing::Test {
protected:
    /// `fixture` is a folder of TEST_FIXTURE_DIR, or empty for the built-in data folder.
    explicit StageTest(std::string_view fixture = "Fixture", uint64_t seed = 7)
        : engine_(engine::EngineConfig{.seed = seed}) {
        if (!fixture.empty()) engine::Resources::SetRoot(std::filesystem::path(TEST_FIXTURE_DIR) / fixture);
    }
    ~StageTest() override {
        InstanceManager::Reset();
        engine::Resources::SetRoot(previousRoot_);
    }

    static StageDesignModel& Designs() { return *StageDesignModel::instance(); }
    /// Adds the stages of `json` to the model and answers the first of them.
    static StageDesignModel::DesignPtr AddStage(std::string_view json) {
        auto added = Designs().LoadStagesFromJSON(json, "test");
        return added.empty() ? nullptr : added.front();
    }

    std::filesystem::path previousRoot_ = engine::Resources::Root();
    testsupport::LogCapture log_;
    engine::Engine engine_;
};

}  // namespace stagetests
