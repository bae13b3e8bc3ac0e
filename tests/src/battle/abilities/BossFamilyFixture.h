#pragma once
// Fixture of the ninja and ogre family tests: a held battle of two heroes (1000 HP, no evasion,
// armour or block) on a stage that never ends by itself, the data set's kinds made as the
// battle makes them, and a record of every hit a hero takes.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "src/battle/board/StageDesignModel.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/BattleViewTemplates.h"
#include "src/model/ServerVarsModel.h"
#include "tests/src/battle/abilities/AbilityFixture.h"

namespace abilitytest {

constexpr const char* kBossFamilyStage = R"({"Test_BossFamilyStage": {
  "GameConditions": {"WinCondition": {"Tournament": {"Scored": true}}, "LoseCondition": {"HeroesDie": {"Count": 0}}},
  "Waves": {"Wave0": {"InitialRowCount": 1, "Data": {}}}}})";

class BossFamilyFixture : public AbilityFixture {
protected:
    using T = EnemyAbilityTrigger;

    void SetUp() override {
        AbilityFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        RegisterBattleViewTemplates();
        RegisterEffectClasses();
        StageDesignModel::instance()->LoadStagesFromJSON(kBossFamilyStage, "BossFamilyStages");
        killingBlowEvasion_ = ServerVarsModel::HeroKillingBlowEvasion;
        ServerVarsModel::HeroKillingBlowEvasion = 0;
        StartHeldBattle(Parameters("Test_BossFamilyStage"));
        ASSERT_NE(controller->State().CurrentStage, nullptr);
        stage = controller->State().CurrentStage.Get();
        heroes = controller->AllHeroes();
        ASSERT_EQ(heroes.size(), 2u);
        for (HeroScript* hero : heroes) {
            hero->data->MaxHP = hero->data->CurrentHP = 1000;
            hero->data->Evasion = 0;
            hero->data->Armor = 0;
            hero->data->BlockRate = 0;
            hero->IsBlockingAttacks = false;
            watches.push_back(hero->HeroDamagedDelegate.Subscribe(
                [this](HeroScript* h, float amount, float, const ITarget::SourcePtr&) { hits.push_back({h, amount}); }));
        }
    }
    void TearDown() override {
        ServerVarsModel::HeroKillingBlowEvasion = killingBlowEvasion_;
        AbilityFixture::TearDown();
    }

    /// The design kind `id` at (column, row), made as the battle makes it.
    EnemyScript* Make(const std::string& id, int column, int row, const engine::Dictionary* parameters = nullptr) {
        const EnemyBaseInfo* kind = EnemyModel::instance()->GetEnemyBaseInfo(id);
        EXPECT_NE(kind, nullptr) << id;
        if (!kind) return nullptr;
        return controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *kind, 1, false, parameters, nullptr, 0);
    }
    template <class Kind>
    Kind* MakeAs(const std::string& id, int column, int row, const engine::Dictionary* parameters = nullptr) {
        auto* enemy = dynamic_cast<Kind*>(Make(id, column, row, parameters));
        EXPECT_NE(enemy, nullptr) << id;
        return enemy;
    }
    static engine::Dictionary Override(const std::string& ability, engine::Dictionary values) {
        return engine::Dictionary{{"AbilitiesOverride", engine::Dictionary{{ability, std::move(values)}}}};
    }
    /// Uses `trigger` and runs the frames until its caller hears the end (at most `seconds`).
    bool UseAndWait(EnemyScript& enemy, T trigger, double seconds = 10) {
        bool done = false;
        enemy.UseAbility(trigger, [&] { done = true; });
        RunUntil([&] { return done; }, seconds);
        return done;
    }
    int HitsOn(const HeroScript* hero) const {
        return int(std::count_if(hits.begin(), hits.end(), [hero](const auto& hit) { return hit.first == hero; }));
    }
    /// The hero whose position is nearest `enemy`'s view centre in the plane, and the other.
    std::pair<HeroScript*, HeroScript*> NearestAndOther(const EnemyScript& enemy) const {
        const engine::Vec3 centre = enemy.EnemyViewCenter();
        auto distance = [centre](const HeroScript* hero) {
            const engine::Vec3 at = hero->transform().Position();
            return engine::Vec2::Distance({at.x, at.y}, {centre.x, centre.y});
        };
        return distance(heroes[0]) <= distance(heroes[1]) ? std::pair{heroes[0], heroes[1]}
                                                          : std::pair{heroes[1], heroes[0]};
    }
    void Flush() { engine_.Step(); }

    StageScript* stage = nullptr;
    std::vector<HeroScript*> heroes;
    std::vector<std::pair<HeroScript*, float>> hits;
    std::vector<engine::Subscription> watches;

private:
    float killingBlowEvasion_ = 0;
};

}  // namespace abilitytest
