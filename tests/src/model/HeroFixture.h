#pragma once
// Fixture of the hero model's tests: the small design documents of HeroFixture/Documents and
// tunables that make every rule reachable with them.
//
// The documents: Hero01 (unlock star 1, the default starting hero; a leader, an active and a
// passive skill), Hero02 (unlock star 3), Hero03 (unlock star 2), the hidden Hero04, and the
// two assignable-skill pools (one active skill, two passive ones). Shards per star 10, 20, 30,
// 40, 50; ranks need hero levels 5, 10 and 20 and 1000, 3000 and 8000 gold; levels 1 to 30
// exist, with the formulas' default xp curve (20 xp from level 1, 30 from level 2, ...).

#include <gtest/gtest.h>

#include <string_view>

#include "src/model/ServerVarsModel.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "tests/src/model/ItemTestSupport.h"

namespace herotest {

using SV = ServerVarsModel;

class HeroTest : public itemtest::DocumentTest {
protected:
    HeroTest() : DocumentTest("HeroFixture") {
        SV::RestoreDefaults();
        SV::RunesPerRank = 2;
        SV::MaxRuneRank = 3;
        SV::MaxHeroSkillLevel = 3;
        SV::HeroMaxStars = 5;
        SV::HeroMaxUnlockStars = 5;
        SV::MaxHeroLevelBeforeLimit = 20;  // the current hero level cap, whatever the player's level
        SV::DefaultStartingHeroes = {"Hero01"};
        SV::AssignableActiveSkillUnlockLevels = {4};
        SV::AssignablePassiveSkillUnlockLevels = {7, 13, 21};
        heroes = HeroModel::instance();
    }
    ~HeroTest() override { SV::RestoreDefaults(); }

    /// Loads the roster from a save section given as JSON; "{}" gives fresh records.
    void LoadSave(std::string_view json = "{}") { heroes->Load(SaveDict<ISavableGame>(itemtest::Json(json))); }
    /// The record of a hero the fixture has.
    HeroData& Hero(std::string_view id) {
        HeroData* hero = heroes->GetHeroData(id);
        EXPECT_NE(hero, nullptr) << id;
        return *hero;
    }
    PlayerModel& Player() { return *PlayerModel::instance(); }
    /// Level of a skill by server skill id.
    int SkillLevel(std::string_view heroID, std::string_view serverSkillID) {
        return Hero(heroID).allHeroSkillData().find(serverSkillID)->second.Level();
    }

    HeroModel* heroes = nullptr;
};

}  // namespace herotest
