#pragma once
// Fixtures of the buff and damage-over-time tests: enemies of a plain kind on a board, heroes
// of the test records, sources of each kind, and the turn's events raised by hand.

#include <memory>

#include "engine/time/Time.h"
#include "src/battle/board/StageScript.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/Source.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/enemies/EnemyFactory.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/BattleViewTemplates.h"
#include "src/model/EnemyBaseInfo.h"
#include "src/model/FormulasModel.h"
#include "tests/src/battle/board/BoardFixture.h"
#include "tests/src/battle/heroes/BattleHeroFixture.h"

namespace kindstest {

/// Every effect class of the status, buff and damage-over-time families, and the enemy kinds.
inline void RegisterEffectKinds() {
    RegisterStatusEffectClasses();
    RegisterBuffEffectClasses();
    RegisterDamageOverTimeEffectClasses();
    EnemyFactory::RegisterEnemyClasses();
}

/// A source of the given kind naming nothing: what the folding of buffs and the kill records
/// read of a source is its kind.
template <SourceType Kind>
class KindSource final : public Source {
public:
    ::SourceType SourceType() const override { return Kind; }
};
template <SourceType Kind>
std::shared_ptr<Source> MakeSource() {
    return std::make_shared<KindSource<Kind>>();
}

/// The end of one turn: the enemy turn's end when it runs, then the turn's end.
inline void EndTurn(CoreGameController& controller, bool withEnemyTurn = true) {
    if (withEnemyTurn) controller.Events().OnTurnEndEnemy.Invoke();
    controller.Events().OnTurnEnd.Invoke();
}

class EnemyKindsTest : public BoardFixture {
protected:
    EnemyKindsTest() {
        Bonuses::ParseBonusInfo();
        RegisterEffectKinds();
        EnemyFactory::RegisterEnemyTemplates();
        RegisterStatusEffectTemplates();
        RegisterDamageOverTimeEffectTemplates();
        RegisterBattleViewTemplates();
        controller = CoreGameController::instance();
        MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
    }

    /// A plain enemy of 100 HP at (column, row).
    EnemyScript* Enemy(int column, int row) {
        static const EnemyBaseInfo kind("KindsTestDummy");
        EnemyScript* enemy = EnemyFactory::CreateEnemyOnBoard(*CoreGameController::instance(), BoardPosition(StageScript::Of(controller), column, row), kind, 1, false, nullptr,
                                                              nullptr, CoreGameController::MAX_WAIT_TIME);
        enemy->Data().SetOverrideMaxHp(100);
        enemy->SetCurrentHP(100);
        return enemy;
    }
    /// Runs frames until `seconds` of game time have passed (the frame's end included).
    void Advance(float seconds) {
        const double until = engine::Time::Current().GameTime() + seconds;
        while (engine::Time::Current().GameTime() < until) engine.Step();
        engine.Step();
    }

    CoreGameController* controller = nullptr;
};

class HeroKindsTest : public battleherotest::BattleHeroTest {
protected:
    HeroKindsTest() {
        RegisterEffectKinds();
        RegisterStatusEffectTemplates();
        RegisterDamageOverTimeEffectTemplates();
    }
    /// A hero of 100 HP that neither blocks nor evades.
    HeroScript* Hero() {
        HeroScript* hero = Spawn(Record("HeroA", 1, 1, 0));
        HeroGameData& data = *hero->data;
        data.BaseMaxHP = 100;
        data.BaseArmor = data.BaseEvasion = data.BaseBlockChance = 0;
        data.RefreshStats();
        data.CurrentHP = 100;
        SV::HeroKillingBlowEvasion = 0;
        SV::HeroEvasionPerHit = 0;
        return hero;
    }
    /// The damage that `amount` does to `hero` now, without dealing it.
    static float Sustained(HeroScript& hero, float amount) {
        return FormulasModel::GetDamageSustained(amount, hero.data->Armor, &hero.GetAllBonuses());
    }
};

/// A dictionary of the given entries, shared as effects keep it.
inline EffectParameters Params(engine::Dictionary entries) { return std::make_shared<engine::Dictionary>(std::move(entries)); }

}  // namespace kindstest
