#pragma once
// Fixture of the strike skill tests: the active skill fixture's seeded battle (Hero01 and
// Hero02 on "Test_Stage", the targeting overlay in place) in which Hero01 carries one strike
// skill of the test's choosing instead, with the enemies the test places standing before the
// first turn and every hit on an enemy recorded. A pick is answered as the player's tap on a
// board box.

#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/EnemyFactory.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "tests/src/battle/skills/active/ActiveSkillFixture.h"
#include "tests/src/battle/skills/passive/SkillClassesFixture.h"

namespace strikeskilltest {

/// An enemy to place: its cell, footprint and tags.
struct Placement {
    int column = 0, row = 0;
    std::vector<std::string> tags;
    int width = 1, height = 1;
};

/// One hit an enemy took.
struct Hit {
    EnemyScript* enemy = nullptr;
    float damage = 0;
    bool fromSkill = false;  ///< the source names the test's skill
};

class StrikeSkillBattle : public activeskilltest::ActiveSkillBattle {
protected:
    void SetUp() override {
        ActiveSkillBattle::SetUp();
        RegisterBattleContent();
        skilltest::RegisterSkillClassesAndTexts();
        skilltest::RegisterDamageOverTimeClasses();  // the burns the fire skills lay
    }

    /// Starts the battle with Hero01 given `skillId` at level 1 with `params` (a JSON object;
    /// no cooldown or cost unless it says so) and the enemies placed.
    template <class Skill>
    Skill* StartWith(const std::string& skillId, const std::string& params, std::vector<Placement> placements) {
        engine::Subscription give = Spine().GameStateChangedDelegate.Subscribe([&](GameState state) {
            if (state == GameState::CoreGame) controller->AllHeroes().front()->AddSkill(StrikeRecord(skillId, params));
        });
        engine::Subscription place = controller->Events().OnGameStart.Subscribe([&] {
            for (const Placement& each : placements) enemies.push_back(Place(each));
        });
        StartBattle();
        hits.clear();
        damaged = controller->Events().OnEnemyDamaged.Subscribe(
            [this](EnemyScript* enemy, const CoreGameController::SourcePtr& source, float, float, float damage) {
                const auto* fromSkill = dynamic_cast<const HeroSkillSource*>(source.get());
                hits.push_back({enemy, damage, fromSkill && fromSkill->HeroSkill.Get() == strike});
            });
        completed = controller->Events().OnActiveSkillComplete.Subscribe([this](HeroScript*, ActiveSkill*) { ++completions_; });
        hero = controller->AllHeroes().front();
        // Added after the hero's own active skill.
        strike = hero->ActiveSkills().empty() ? nullptr : hero->ActiveSkills().back();
        EXPECT_NE(strike, nullptr) << skillId << " is registered";
        return dynamic_cast<Skill*>(strike);
    }

    /// The player's tap on the box of the cell at (column, row).
    void Tap(int column, int row) {
        const auto& boxes = CoreGameController::instance()->Machinery().Targets()->AllBoardTargetPositions();
        const auto box = boxes.find(BoardPosition(StageScript::Of(controller), column, row));
        ASSERT_NE(box, boxes.end()) << "a box at " << column << "," << row;
        ASSERT_NE(box->second.Get(), nullptr);
        box->second->OnTargetBoxClicked();
        engine_.Step();
    }
    /// Uses the skill and taps the cell.
    void UseOn(int column, int row) {
        strike->UseActiveSkill();
        Tap(column, row);
    }

    /// The skill's damage of `multiplier` for Hero01, as the data's "BaseDamageMult" 1 gives it.
    float SkillDamage(float multiplier) const {
        return HeroSkill::GetSkillDamageAmount(1, multiplier, strike->growthRate, nullptr, hero);
    }
    /// The total damage the skill dealt to `enemy`.
    float SkillDamageTo(const EnemyScript* enemy) const {
        float total = 0;
        for (const Hit& hit : hits)
            if (hit.enemy == enemy && hit.fromSkill) total += hit.damage;
        return total;
    }
    int Completions() const { return completions_; }
    /// Places one more enemy of the kind the placements make, while the battle runs.
    EnemyScript* PlaceEnemy(const Placement& placement) { return enemies.emplace_back(Place(placement)); }
    StageCell* Cell(int column, int row) const { return StageScript::Of(controller)->GetCell(column, row); }

    ActiveSkill* strike = nullptr;
    std::vector<EnemyScript*> enemies;
    std::vector<Hit> hits;

private:
    static HeroSkillData StrikeRecord(const std::string& skillId, const std::string& params) {
        const auto entry = engine::Value::FromJson(R"({"SkillID": ")" + skillId +
                                                   R"(", "Type": "Active", "LevelData": {"1": {"UnlockReq": {"Rank": 0}, "Params": )" +
                                                   params + "}}}");
        return HeroSkillData(HeroSkillBaseInfo::FromDocument(skillId, entry.Value().AsDictionary(), nullptr), 1);
    }
    /// A generic enemy with plenty of HP, through the battle's creation; its design carries the
    /// tag "Enemy" that the targetable-enemies filter asks for.
    EnemyScript* Place(const Placement& placement) {
        engine::List tags{std::string("Enemy")};
        for (const std::string& tag : placement.tags) tags.emplace_back(tag);
        const engine::Dictionary record{{"BaseType", std::string("Generic")},
                                        {"Tags", std::move(tags)},
                                        {"Width", placement.width},
                                        {"Height", placement.height},
                                        {"HPMult", 1000}};
        designs.push_back(EnemyBaseInfo::FromDocument("E" + std::to_string(designs.size() + 1), record));
        EnemyScript* enemy =
            EnemyFactory::CreateEnemyOnBoard(*CoreGameController::instance(), BoardPosition(StageScript::Of(controller), placement.column, placement.row), designs.back(), 1, false,
                                             nullptr, nullptr, CoreGameController::MAX_WAIT_TIME);
        EXPECT_NE(enemy, nullptr) << "an enemy at " << placement.column << "," << placement.row;
        return enemy;
    }

    std::deque<EnemyBaseInfo> designs;
    engine::Subscription damaged, completed;
    int completions_ = 0;
};

}  // namespace strikeskilltest
