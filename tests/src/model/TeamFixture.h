#pragma once
// Test fixture of teams and battle starts: the real start-up of a headless engine, outside
// "LoadingScene", in a fresh data folder, the game's registrations made, with the built-in design data (ServerConstantsClient
// gives 5 slots per team and "Hero01" as the starting hero) and the hero and team models
// created before the save is loaded, as the catalogue creates them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "src/composition/GameRegistrations.h"
#include "src/app/GameController.h"
#include "src/composition/GameRegistrations.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/model/TeamModel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace teamtest {

class GameFixture : public testing::Test {
protected:
    GameFixture() {
        engine::DataFolder::SetPath(folder_.Path());
        ServerVarsModel::instance();
        // What the start-up installs before the spine wakes; the tests bring their own content.
        RegisterGameServices();
        engine::GameObject::Create("Spine")->AddComponent<GameController>();
        heroModel = HeroModel::instance();
        teamModel = TeamModel::instance();
    }
    ~GameFixture() override {
        // Quit as the application does, then leave the spine's static state as a new process has it.
        GameController::isGameQuitting() = true;
        engine_.world().Clear();
        InstanceManager::Reset();
        ServerVarsModel::RestoreDefaults();
        GameController::isGameQuitting() = false;
        GameController::isGameLoaded() = false;
        GameController::gameState() = GameState::Init;
        engine::DataFolder::SetPath({});
    }

    /// Runs start-up to the menu: the save (empty at first) is loaded and the teams rebuilt.
    void ReachMenu() {
        engine_.RunFrames(2);
        ASSERT_EQ(GameController::gameState(), GameState::Menu);
    }
    GameController& Spine() { return *GameController::instance(); }

    /// The hero model's record of `id`, as teams hold it.
    static Team::HeroPtr Hero(const std::string& id) {
        Team::HeroPtr hero = TeamModel::HeroRecord(id);
        EXPECT_NE(hero, nullptr) << id;
        return hero;
    }
    /// "Hero01" ... "Hero<count>".
    static std::vector<Team::HeroPtr> Heroes(int count) {
        std::vector<Team::HeroPtr> list;
        for (int i = 1; i <= count; ++i) list.push_back(Hero((i < 10 ? "Hero0" : "Hero") + std::to_string(i)));
        return list;
    }
    /// The slots' hero ids, "-" for an empty slot.
    static std::vector<std::string> SlotIds(const Team& team) {
        std::vector<std::string> ids;
        for (const Team::HeroPtr& hero : team.Heroes()) ids.push_back(hero ? hero->id() : "-");
        return ids;
    }

    testsupport::LogCapture log;
    testsupport::TempFolder folder_;
    engine::Engine engine_;
    HeroModel* heroModel = nullptr;
    TeamModel* teamModel = nullptr;
};

}  // namespace teamtest
