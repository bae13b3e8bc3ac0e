#pragma once
// Fixture of the support skill tests: the active skill fixture's real seeded battle with the
// HUD, the targeting overlay and the touch router, and with the game's own skill classes, so
// Hero01 carries its taunt of the built-in data. Hero02 may be given a skill of the test's
// (its own is not in the game yet). Enemies are either the standing dummies of the turn
// fixture or "TauntTestSwordsman": a swordsman that only strikes, from row 0, every enemy
// turn, and does not fall to the balls. Every hero has a base of 1000 HP (more with its passive)
// and no armour, evasion or block,
// and every strike lands.

#include <string>
#include <vector>

#include "src/battle/controller/CoreGameController.h"
#include "src/battle/board/StageScript.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/ShotBuffEffects.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/powerups/PowerUpTemplates.h"
#include "src/battle/skills/active/SupportSkills.h"
#include "src/model/EnemyModel.h"
#include "tests/src/battle/skills/active/ActiveSkillFixture.h"

namespace supportskilltest {

constexpr const char* kSwordsmen = R"({
  "TauntTestSwordsman": {"BaseType": "Swordsman", "Skin": "Swordsman", "Tags": ["Melee"], "HPMult": 1000,
                         "Abilities": {"MeleeAttackAbility": {}}}
})";
constexpr float kHeroHP = 1000;

class SupportSkillBattle : public activeskilltest::ActiveSkillBattle {
protected:
    void SetUp() override {
        ActiveSkillBattle::SetUp();
        RegisterBattleContent();
        RegisterEnemyAttackTemplates();
        RegisterEnemyAbilityClasses();
        RegisterStatusEffectClasses();
        RegisterBuffEffectClasses();
        RegisterSupportSkillClasses();
        RegisterShotBuffEffectClasses();  // the potions' HeroBuffEffect
        RegisterPowerUpClasses();         // the casks and the mixer's ingredients
        RegisterSupportSkillTemplates();  // the template registry is the run's
        RegisterPowerUpTemplates();
        ASSERT_TRUE(EnemyModel::instance()->ParseEnemies(kSwordsmen));
        // Every strike lands: no evasion that grows with the hits of a turn.
        evasionPerHit_ = ServerVarsModel::HeroEvasionPerHit;
        ServerVarsModel::HeroEvasionPerHit = 0;
    }
    void TearDown() override {
        ServerVarsModel::HeroEvasionPerHit = evasionPerHit_;
        ActiveSkillBattle::TearDown();
    }

    /// A level-1 record of the game's skill `skillId` with `params` (a JSON object).
    static HeroSkillData SkillRecord(const std::string& skillId, const std::string& params) {
        const auto entry = engine::Value::FromJson(R"({"SkillID": ")" + skillId +
                                                   R"(", "Type": "Active", "LevelData": {"1": {"UnlockReq": {"Rank": 0}, "Params": )" +
                                                   params + "}}}");
        return HeroSkillData(HeroSkillBaseInfo::FromDocument(skillId, entry.Value().AsDictionary(), nullptr), 1);
    }

    /// The battle: `placeEnemies` runs as it starts (before the first turn), Hero02 gets
    /// `secondHeroSkill` when one is given; the team's charge is full.
    void Start(const std::function<void()>& placeEnemies, const std::optional<HeroSkillData>& secondHeroSkill = {}) {
        engine::Subscription give = Spine().GameStateChangedDelegate.Subscribe([this, secondHeroSkill](GameState state) {
            if (state == GameState::CoreGame && secondHeroSkill) controller->AllHeroes()[1]->AddSkill(*secondHeroSkill);
        });
        engine::Subscription place = controller->Events().OnGameStart.Subscribe(placeEnemies);
        StartBattle();
        heroes = controller->AllHeroes();
        ASSERT_EQ(heroes.size(), 2u);
        for (HeroScript* each : heroes) {
            // The base stats, so that a bonus laid later (a taunt's) folds into these.
            HeroGameData& stats = *each->data;
            stats.BaseMaxHP = kHeroHP;
            stats.BaseArmor = stats.BaseEvasion = stats.BaseBlockChance = stats.BaseBlockRate = 0;
            stats.RefreshStats();
            stats.CurrentHP = stats.MaxHP;
            each->IsBlockingAttacks = false;
        }
        controller->State().Player->SetCurrentCharge(controller->State().Player->MaxCharge);
        engine_.Step();  // the first repaint
    }

    /// A striking swordsman on (column, row 0).
    EnemyScript* SpawnSwordsman(int column) {
        return controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, 0), *EnemyModel::instance()->GetEnemyBaseInfo("TauntTestSwordsman"),
                                       1, false, nullptr, nullptr, 0);
    }

    /// The HUD button of `skill`, which PressButton presses from now on.
    void BindButton(const ActiveSkill* skill) {
        button = nullptr;
        for (HeroActiveSkillButtonScript* each : hud->HeroActiveSkillButtons())
            if (each->Skill() == skill) button = each;
        ASSERT_NE(button, nullptr);
    }

    /// The player's tap on the open target box of the cell at `at`.
    static void TapBoardBox(BoardPosition at) {
        const auto& boxes = CoreGameController::instance()->Machinery().Targets()->AllBoardTargetPositions();
        const auto found = boxes.find(at);
        ASSERT_NE(found, boxes.end());
        BoardTargetingListItem* box = found->second.Get();
        ASSERT_NE(box, nullptr);
        box->OnTargetBoxClicked();
    }

    /// The effects of `kind` on `carrier`.
    static int Count(IEffectable& carrier, EffectType kind) { return carrier.AttachedEffects().EffectCount(kind); }

    std::vector<HeroScript*> heroes;

private:
    float evasionPerHit_ = 0;
};

}  // namespace supportskilltest
