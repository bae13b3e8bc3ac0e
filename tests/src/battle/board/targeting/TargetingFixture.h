#pragma once
// Fixture of the target query tests: the real start-up to the menu, then a battle of five
// built-in heroes on an empty stage of the built-in 7 x 10 board, with its own routine stopped
// so the tests place everything by hand. Enemies come from design records made here:
// `Enemy(tags, width, height)` places a generic enemy of those tags and that footprint.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/enemies/EnemyFactory.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/model/EnemyBaseInfo.h"
#include "tests/src/battle/controller/ControllerFixture.h"

namespace targetingtest {

/// A board object of no kind that is a target of the given group (a power-up stands in for
/// its kinds as a PowerUps target on Block).
class TestTargetObject : public GridObject, public ITarget {
public:
    ::TargetGroup group = ::TargetGroup::PowerUps;
    TagSet tags;

    ::TargetGroup TargetGroup() const override { return group; }
    TagSet& Tags() override { return tags; }
    engine::Vec3 Position() const override { return transform().Position(); }
    bool isNull() const override { return IsDestroyRequested(); }
    TargetHitInfo Damage(const DamageRequest&) override { return {}; }
    float Heal(float, const SourcePtr&) override { return 0; }
};

class TargetingFixture : public controllertest::ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        RegisterBattleContent();
        engine::List heroes;
        for (const Team::HeroPtr& hero : Heroes(5)) heroes.push_back(engine::Value::FromObject(hero));
        engine::Dictionary parameters = Parameters("Test_Stage");
        parameters.Set("heroes", std::move(heroes));
        StartHeldBattle(parameters);
        ASSERT_NE(controller->State().CurrentStage, nullptr);
        board = controller->State().CurrentStage.Get();
        ASSERT_EQ(controller->AllHeroes().size(), 5u);
    }

    /// A generic enemy with `tags` and that footprint at (column, row), through the battle's
    /// creation; each call its own design id ("E1", "E2", ...).
    EnemyScript* Enemy(int column, int row, std::initializer_list<const char*> tags = {}, int width = 1,
                       int height = 1) {
        engine::List tagList;
        for (const char* tag : tags) tagList.emplace_back(std::string(tag));
        const engine::Dictionary record{{"BaseType", std::string("Generic")},
                                        {"Tags", std::move(tagList)},
                                        {"Width", width},
                                        {"Height", height}};
        designs.push_back(EnemyBaseInfo::FromDocument("E" + std::to_string(designs.size() + 1), record));
        EnemyScript* enemy = EnemyFactory::CreateEnemyOnBoard(*CoreGameController::instance(), BoardPosition(StageScript::Of(controller), column, row), designs.back(), 1, false,
                                                              nullptr, nullptr, CoreGameController::MAX_WAIT_TIME);
        EXPECT_NE(enemy, nullptr) << "an enemy at " << column << "," << row;
        return enemy;
    }
    /// A target object of `group` on `layer` at (column, row).
    TestTargetObject* Object(int column, int row, GridLayer layer = GridLayer::Block,
                             TargetGroup group = TargetGroup::PowerUps) {
        auto* object = engine::GameObject::Create("Object", &controller->State().CoreGameGO->transform())
                           ->AddComponent<TestTargetObject>();
        object->group = group;
        object->SetLayer(layer);
        object->SetBoardPosition(BoardPosition(StageScript::Of(controller), column, row), true);
        return object;
    }
    StageCell* Cell(int column, int row) const { return board->GetCell(column, row); }
    HeroScript* Hero(int index) const { return controller->AllHeroes()[size_t(index)]; }

    /// (column, row) of each cell or enemy of a result, in order; ("?", ...) for others.
    static std::vector<std::pair<int, int>> Positions(const Targeting::TargetList& targets) {
        std::vector<std::pair<int, int>> out;
        for (ITarget* target : targets) {
            const std::optional<BoardPosition> at = Targeting::GetBoardPositionFromTarget(target);
            out.emplace_back(at ? at->Column() : -1, at ? at->Row() : -1);
        }
        return out;
    }

    StageScript* board = nullptr;
    std::vector<EnemyBaseInfo> designs;
};

}  // namespace targetingtest
