#pragma once
// Fixture of the passive-family tests: a battle of built-in heroes held at its set-up on the
// empty test stage, each hero carrying the skills given to it here as design records made
// from JSON (the data set names none of these classes), and generic enemies placed by hand.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/battle/board/StageScript.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/enemies/EnemyFactory.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/passive/CoreGameSource.h"
#include "src/battle/skills/passive/PassiveSkill.h"
#include "src/model/EnemyBaseInfo.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "tests/src/battle/controller/ControllerFixture.h"
#include "tests/src/battle/skills/passive/SkillClassesFixture.h"

namespace passivetest {

/// One skill of a test hero: its class, its level-1 parameters as a JSON object and its type.
struct SkillSpec {
    std::string skillId;
    std::string paramsJson = "{}";
    std::string type = "Passive";
};

/// One hero of the test team and its skills.
struct HeroSpec {
    std::string heroId;
    std::vector<SkillSpec> skills;
};

class PassiveFamiliesFixture : public controllertest::ControllerFixture {
protected:
    /// Holds a battle of `team` at its set-up; raises its start unless `fireStart` is false.
    void StartWith(const std::vector<HeroSpec>& team, bool fireStart = true) {
        RegisterBattleContent();
        skilltest::RegisterSkillClassesAndTexts();
        engine::List heroes;
        for (const HeroSpec& spec : team) heroes.push_back(engine::Value::FromObject(HeroRecord(spec)));
        engine::Dictionary parameters = Parameters("Test_Stage");
        parameters.Set("heroes", std::move(heroes));
        StartHeldBattle(parameters);
        // The heroes stand on the board at once, without waiting for their cards.
        for (HeroScript* member : controller->AllHeroes()) member->gameObject().SetActive(true);
        ASSERT_EQ(controller->AllHeroes().size(), team.size());
        board = controller->State().CurrentStage.Get();
        ASSERT_NE(board, nullptr);
        for (size_t i = 0; i < team.size(); ++i)
            for (const SkillSpec& skill : team[i].skills)
                Hero(i)->AddSkill(HeroSkillData(DesignOf(skill), 1));
        if (fireStart) CoreGameController::FireEvent(controller->Events().OnGameStart);
    }

    HeroScript* Hero(size_t index) const { return controller->AllHeroes().at(index); }
    /// The first passive skill of `hero`, as T.
    template <class T>
    T* Passive(HeroScript* hero) const {
        for (PassiveSkill* skill : hero->PassiveSkills())
            if (auto* found = dynamic_cast<T*>(skill)) return found;
        ADD_FAILURE() << "no such passive on " << hero->HeroId();
        return nullptr;
    }

    /// A generic enemy with `tags` at (column, row), through the battle's creation; its HP are
    /// its level's times `hpMult`, so that skill hits leave it standing.
    EnemyScript* Enemy(int column, int row, std::initializer_list<const char*> tags = {"Enemy"}, float hpMult = 1000) {
        engine::List tagList;
        for (const char* tag : tags) tagList.emplace_back(std::string(tag));
        const engine::Dictionary record{{"BaseType", std::string("Generic")}, {"Tags", std::move(tagList)},
                                        {"HPMult", hpMult}};
        designs.push_back(EnemyBaseInfo::FromDocument("P" + std::to_string(designs.size() + 1), record));
        EnemyScript* enemy = EnemyFactory::CreateEnemyOnBoard(*CoreGameController::instance(), BoardPosition(StageScript::Of(controller), column, row), designs.back(), 1, false,
                                                              nullptr, nullptr, CoreGameController::MAX_WAIT_TIME);
        EXPECT_NE(enemy, nullptr) << "an enemy at " << column << "," << row;
        return enemy;
    }

    static Effect* Status(IEffectable& target, StatusEffects& statuses, EffectType type, int turns = 3) {
        (void)target;
        return statuses.AddStatusEffect(std::make_shared<CoreGameSource>(), turns, type, {.refreshEffect = false},
                                        std::make_shared<engine::Dictionary>());
    }
    static Effect* Stun(HeroScript* hero) { return Status(*hero, hero->StatusEffects(), EffectType::Stun); }

    static int CountOf(IEffectable* target, std::string_view className) {
        int count = 0;
        for (Effect* effect : target->AttachedEffects().GetAllEffects())
            if (effect->ClassName() == className) ++count;
        return count;
    }
    static size_t BonusCount(HeroScript* hero, BonusType type) {
        return hero->GetAllBonuses().GetAllBonuses(type).size();
    }

    /// Kills `enemy` with a hit from `source` and runs frames until it is gone.
    void Kill(EnemyScript* enemy, std::shared_ptr<Source> source) {
        const engine::Handle<EnemyScript> handle(enemy);
        enemy->Damage(DamageRequest{.amount = 1e12f, .source = std::move(source), .ignoreImmuneTags = true});
        RunUntil([&handle] { return !handle; }, 5);
        EXPECT_FALSE(handle) << "the enemy is gone";
    }

    std::string Errors() const {
        std::string all;
        for (const engine::LogMessage& m : log.messages)
            if (m.level == engine::LogLevel::Error) all += m.text + "\n";
        return all;
    }

    StageScript* board = nullptr;
    std::vector<EnemyBaseInfo> designs;

private:
    /// A fresh record of a built-in hero without skills, so that the battle changes no record
    /// of the hero model.
    static Team::HeroPtr HeroRecord(const HeroSpec& spec) {
        HeroModel* model = HeroModel::instance();
        const HeroData::SkillMap none;
        return std::make_shared<HeroData>(spec.heroId, "", 1, 0, 0, 0, 1, std::vector<bool>{}, &none,
                                          *model->GetHeroBaseInfo(spec.heroId));
    }

    /// The design record of a skill given by its parameters.
    std::shared_ptr<HeroSkillBaseInfo> DesignOf(const SkillSpec& skill) {
        const std::string json = R"({"SkillID": ")" + skill.skillId + R"(", "Type": ")" + skill.type +
                                 R"(", "LevelData": {"1": )" +
                                 R"({"UnlockReq": {"Rank": 1}, "Params": )" + skill.paramsJson + "}}}";
        const auto parsed = engine::Value::FromJson(json);
        EXPECT_TRUE(parsed.Ok()) << json;
        return HeroSkillBaseInfo::FromDocument("Test_" + skill.skillId + std::to_string(++designCount),
                                               parsed.Value().AsDictionary(), nullptr);
    }

    int designCount = 0;
};

}  // namespace passivetest
