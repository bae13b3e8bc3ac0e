// The status effects on enemies and heroes: what each blocks, counting down, refreshing,
// cleansing, and the reactions of stun, sleep, root and pushback.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/battle/controller/CoreGameController.h"
#include "engine/resources/Templates.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "tests/src/battle/board/BoardFixture.h"
#include "tests/src/battle/effects/status/KindsFixture.h"
#include "tests/src/battle/heroes/BattleHeroFixture.h"

#include "src/model/ServerVarsModel.h"
#include "src/battle/enemies/EnemyFactory.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/model/EnemyBaseInfo.h"

namespace {

/// The end of one turn: the enemy turn's end when it runs, then the turn's end.
void EndTurn(CoreGameController& controller, bool withEnemyTurn = true) {
    // Callers in this file keep the default, so both events come, with the enemy turn's end first.
    if (withEnemyTurn) controller.Events().OnTurnEndEnemy.Invoke();
    controller.Events().OnTurnEnd.Invoke();
}

// ---------------------------------------------------------------------------------------
// Enemies

class EnemyStatusTest : public BoardFixture {
protected:
    // Classes and templates are registered before a test creates its first enemy or effect,
    // because both are created from those registrations. The board takes its size from the server
    // variables.
    EnemyStatusTest() {
        Bonuses::ParseBonusInfo();
        kindstest::RegisterEffectKinds();
        EnemyFactory::RegisterEnemyTemplates();
        RegisterStatusEffectTemplates();
        controller = CoreGameController::instance();
        MakeBoard(ServerVarsModel::StageHeight, ServerVarsModel::StageWidth);
    }

    /// A plain enemy of the built-in data at (column, row), `size` cells square.
    EnemyScript* Enemy(int column, int row, int size = 1) {
        // Built on the first call, after the fixture's constructor has run, and then shared by the
        // later tests. The enemy keeps the hit points its data gives it, so tests work with
        // fractions of MaxHP() instead of fixed numbers.
        static const EnemyBaseInfo kind("StatusTestDummy");
        engine::Dictionary parameters;
        // Size travels in the creation parameters and not in the kind, so one kind serves both the
        // 1x1 and the 2x2 enemies.
        parameters.Set("Size", size);
        return EnemyFactory::CreateEnemyOnBoard(*CoreGameController::instance(), BoardPosition(StageScript::Of(controller), column, row), kind, 1,
                                                false, &parameters, nullptr, CoreGameController::MAX_WAIT_TIME);
    }
    // Passes no source, so the count starts down at the first full turn end. Parameters are needed
    // only where an effect reads a value, such as the pushback's Amount.
    Effect* Add(EnemyScript& enemy, EffectType type, int duration, bool refresh = false,
                EffectParameters parameters = nullptr) {
        return enemy.StatusEffects().AddStatusEffect(nullptr, duration, type, {.refreshEffect = refresh}, std::move(parameters));
    }

    // This initializer runs before the constructor's body, which then sets the real pointer.
    CoreGameController* controller = nullptr;
};

// Each row names what stays possible under one status. Stun stops abilities and movement, silence
// only abilities, root only movement and poison only healing.
TEST_F(EnemyStatusTest, EachStatusBlocksItsActionsUntilCleansed) {
    struct Case {
        // The two types differ for EnemyPushback, which reports itself as Root. Lookups after
        // adding it must therefore use the reported type.
        EffectType requested, reported;
        bool abilities, moves, heals;
    } cases[] = {
        {EffectType::Stun, EffectType::Stun, false, false, true},
        {EffectType::Silence, EffectType::Silence, false, true, true},
        {EffectType::Root, EffectType::Root, true, false, true},
        {EffectType::EnemyPushback, EffectType::Root, true, false, true},
        {EffectType::Poison, EffectType::Poison, true, true, false},
    };
    int column = 0;
    for (const Case& c : cases) {
        const std::string name = ZVTool::GetEnumString(c.requested);
        EnemyScript* enemy = Enemy(column++, 3);
        // Half the hit points leave room to heal; at full health a working heal would look the
        // same as a blocked one.
        enemy->SetCurrentHP(enemy->MaxHP() / 2);
        Effect* effect = Add(*enemy, c.requested, 2);
        ASSERT_NE(effect, nullptr) << name;
        EXPECT_EQ(effect->EffectType(), c.reported) << name;
        EXPECT_EQ(enemy->CanUseAbilities(), c.abilities) << name;
        EXPECT_EQ(enemy->TriggerIsDisabled(EnemyAbilityTrigger::OnAction), !c.abilities) << name;
        EXPECT_EQ(enemy->StatusEffects().IsOnMoveAllowed(), c.moves) << name;
        const float before = enemy->CurrentHP();
        // Heal returns the hit points after healing, so a blocked heal gives back the value from
        // before.
        EXPECT_EQ(enemy->Heal(1, nullptr) > before, c.heals) << name;

        // Cleansing must lift every restriction at once, so the checks after it are the same for
        // each row.
        enemy->StatusEffects().CleanseStatusEffects();
        EXPECT_FALSE(enemy->AttachedEffects().ContainsEffect(c.reported)) << name;
        EXPECT_TRUE(enemy->CanUseAbilities() && enemy->StatusEffects().IsOnMoveAllowed() && enemy->CanHeal()) << name;
    }
}

// Both calls ask for a refresh, but the search for an existing EnemyPushback finds none because
// the first one reports Root. The second call therefore adds another effect, and two Roots are
// counted.
TEST_F(EnemyStatusTest, APushbackNeverRefreshesBecauseItReportsRoot) {
    EnemyScript* pushed = Enemy(0, 2);
    Add(*pushed, EffectType::EnemyPushback, 2, true);
    Add(*pushed, EffectType::EnemyPushback, 2, true);
    EXPECT_EQ(pushed->AttachedEffects().EffectCount(EffectType::Root), 2);
}

// The count goes 2, 2, 1 and then the poison is gone: the player turn's end leaves it alone, and
// each EndTurn takes one. Healing by half the maximum does nothing while it lasts and works right
// after.
TEST_F(EnemyStatusTest, PoisonCountsDownOnlyAtTurnEndsAfterAnEnemyTurn) {
    EnemyScript* enemy = Enemy(2, 2);
    const float hp = enemy->MaxHP() / 2;
    enemy->SetCurrentHP(hp);
    Effect* poison = Add(*enemy, EffectType::Poison, 2);
    controller->Events().OnTurnEndPlayer.Invoke();
    EXPECT_EQ(poison->TurnsRemaining, 2) << "the player turn's end does not count";
    EndTurn(*controller);
    EXPECT_EQ(poison->TurnsRemaining, 1);
    EXPECT_TRUE(enemy->StatusEffects().IsPoisoned());
    EXPECT_FLOAT_EQ(enemy->Heal(hp, nullptr), hp) << "a poisoned enemy is not healed";
    EndTurn(*controller);
    EXPECT_FALSE(enemy->StatusEffects().IsPoisoned());
    EXPECT_GT(enemy->Heal(hp, nullptr), hp);
}

// Poison has no visual for enemies. The effect must cope with a null visual object: the lookup
// logs the message below, and the status itself still holds.
TEST_F(EnemyStatusTest, AnEnemyPoisonLogsItsMissingTemplateAndStillCounts) {
    EnemyScript* enemy = Enemy(0, 1);
    auto* poison = dynamic_cast<EnemyPoisonEffect*>(Add(*enemy, EffectType::Poison, 2));
    ASSERT_NE(poison, nullptr);
    EXPECT_TRUE(log.Contains("Bad effectType passed into EnemyScript GetStatusEffectPrefab: Poison"));
    EXPECT_EQ(poison->statusEffectPsObject(), nullptr);
    EXPECT_TRUE(enemy->StatusEffects().IsPoisoned());
}

// The enemy climbs cell by cell and keeps the last free one. From row 2 by 3 with a blocker in row
// 4 it stops at 3, and with the blocker directly above it stays at 2. From rows - 3 by 2 it would
// reach rows - 1, but ends at rows - 2.
TEST_F(EnemyStatusTest, PushbackMovesUpUntilBlockedOrJustBelowTheTop) {
    const int rows = stage->Rows;
    struct Case {
        // A blockerRow of -1 means that no blocker is placed.
        int startRow, amount, blockerRow, endRow;
    } cases[] = {
        {2, 1, -1, 3},
        {2, 3, -1, 5},
        {rows - 3, 2, -1, rows - 2},  // the top row, where rows appear, is never entered
        {2, 2, 3, 2},
        {2, 3, 4, 3},
    };
    int column = 0;
    for (const Case& c : cases) {
        // Each case has its own column, so enemies and blockers left by earlier cases cannot stand
        // in the way.
        EnemyScript* enemy = Enemy(column, c.startRow);
        if (c.blockerRow >= 0) Enemy(column, c.blockerRow);
        auto parameters = std::make_shared<engine::Dictionary>();
        parameters->Set("Amount", c.amount);
        ASSERT_NE(Add(*enemy, EffectType::EnemyPushback, 3, false, parameters), nullptr);
        // Adding the effect does not move the enemy yet; the push is carried out when the player
        // turn ends.
        controller->Events().OnTurnEndPlayer.Invoke();
        // The row on the board changes at once, while the view still has to travel. That is why
        // the row is checked before any frame runs and the position only after 60 frames.
        EXPECT_EQ(enemy->BoardPosition().Row(), c.endRow) << "from " << c.startRow << " by " << c.amount;
        // The wait is held even in the blocked case, where the enemy stays in row 2, and it must
        // be released again or the battle would not go on.
        EXPECT_EQ(enemy->HeldWaitCount(), 1u) << "the battle waits for the move";
        engine.RunFrames(60);
        EXPECT_EQ(enemy->HeldWaitCount(), 0u);
        EXPECT_NEAR(enemy->transform().Position().y, stage->GetCell(column, c.endRow)->Position().y, 1e-4);
        ++column;
    }
}

// The stun stops the sprite when it is added, but something else may start an animation
// afterwards. The effect therefore stops it again at the start of the enemy turn.
TEST_F(EnemyStatusTest, AStunFreezesTheViewAgainAtEachEnemyTurnStart) {
    EnemyScript* enemy = Enemy(1, 2);
    MovraSprite* sprite = enemy->GetSprite();
    ASSERT_NE(sprite, nullptr);
    enemy->PlayAnimation(EnemyAnimation::Idle, MovraSprite::PlayType::Loop);
    Add(*enemy, EffectType::Stun, 2);
    EXPECT_FALSE(sprite->IsPlaying());
    // Starts the animation again under the stun, so the last check depends on the turn event and
    // not on the first freeze.
    enemy->PlayAnimation(EnemyAnimation::Idle, MovraSprite::PlayType::Loop);
    controller->Events().OnTurnStartEnemy.Invoke();
    EXPECT_FALSE(sprite->IsPlaying());
}

// For size 1 the silence visual sits 0.4 - 0.01 = 0.39 above the view's centre, and for size 2 it
// sits 0.8 - 0.02 = 0.78 above. The root visual has only the nudge, 0.01 or 0.02 below the centre.
TEST_F(EnemyStatusTest, VisualsSitAtTheViewAndSilenceRisesWithTheEnemysHeight) {
    struct Case {
        int size;
    };
    for (const Case& c : {Case{1}, Case{2}}) {
        // The column grows with the size, giving 2 and 4, so the 2x2 enemy does not overlap the
        // small one still on the board.
        EnemyScript* enemy = Enemy(2 * c.size, 1, c.size);
        ASSERT_NE(enemy, nullptr);
        auto* silence = dynamic_cast<EnemySilenceEffect*>(Add(*enemy, EffectType::Silence, 2));
        auto* root = dynamic_cast<EnemyRootEffect*>(Add(*enemy, EffectType::Root, 2));
        ASSERT_TRUE(silence && root && silence->statusEffectPsObject() && root->statusEffectPsObject());
        const engine::Vec3 centre = enemy->ViewParent().Position();
        const engine::Vec3 high = silence->statusEffectPsObject()->transform().Position();
        // The nudge below the view is in the view's frame, which is scaled to the footprint.
        const float nudge = 0.01f * float(c.size);
        EXPECT_NEAR(high.y - centre.y, 0.4f * float(c.size) - nudge, 1e-4) << c.size;
        EXPECT_NEAR(root->statusEffectPsObject()->transform().Position().y - centre.y, -nudge, 1e-4);
        // Taken while the object still exists. After the cleanse and Flush the raw pointer could
        // no longer be examined, whereas the handle turns false once its object is gone.
        const engine::Handle<engine::GameObject> visual(silence->statusEffectPsObject());
        enemy->StatusEffects().CleanseStatusEffects();
        Flush();
        EXPECT_FALSE(visual) << "a removed status takes its visual";
    }
}

// ---------------------------------------------------------------------------------------
// Heroes

using battleherotest::BattleHeroTest;

// Gives heroes fixed stats, so that a change in firing, skills, movement or healing can only come
// from the status under test.
class HeroStatusTest : public BattleHeroTest {
protected:
    HeroStatusTest() {
        kindstest::RegisterEffectKinds();
        RegisterStatusEffectTemplates();
    }
    // Writes the final stats directly, unlike the Hero of HeroKindsTest, which sets base values
    // and calls RefreshStats. With armor, evasion and block at 0, a hit of 5 surely lands. The two
    // SV values are global and not tied to this hero.
    HeroScript* Hero() {
        HeroScript* hero = Spawn(Record("HeroA", 1, 1, 0));
        hero->data->MaxHP = hero->data->CurrentHP = 100;
        hero->data->Armor = hero->data->Evasion = 0;
        hero->data->BlockChance = 0;
        SV::HeroKillingBlowEvasion = 0;
        SV::HeroEvasionPerHit = 0;
        return hero;
    }
    // The source is optional because it changes the timing: a status from an enemy survives the
    // first turn end without losing a turn.
    Effect* Add(HeroScript& hero, EffectType type, int duration, bool refresh = false,
                std::shared_ptr<Source> source = nullptr) {
        return hero.StatusEffects().AddStatusEffect(source, duration, type, {.refreshEffect = refresh}, nullptr);
    }
};

// Stun and sleep stop both firing and skills but leave the hero movable. Silence stops skills
// alone, root pins the hero in place, and poison blocks healing.
TEST_F(HeroStatusTest, EachStatusBlocksItsActionsUntilCleansed) {
    struct Case {
        EffectType type;
        bool fires, usesSkills, movable, heals;
    } cases[] = {
        {EffectType::Stun, false, false, true, true},   {EffectType::Sleep, false, false, true, true},
        {EffectType::Silence, true, false, true, true}, {EffectType::Root, true, true, false, true},
        {EffectType::Poison, true, true, true, false},
    };
    for (const Case& c : cases) {
        const std::string name = ZVTool::GetEnumString(c.type);
        HeroScript* hero = Hero();
        hero->AddSkill(SkillRecord("B_Ready", 1));
        ASSERT_FALSE(hero->ActiveSkills().empty());
        const ActiveSkill* skill = hero->ActiveSkills().front();
        // The skill must be ready beforehand; otherwise a false result under the status would
        // prove nothing.
        ASSERT_TRUE(skill->CanUseActiveSkill());
        hero->SetCurrentHP(50);
        ASSERT_NE(Add(*hero, c.type, 2), nullptr) << name;
        // Whether a hero can fire is read from its ball count, which is 0 under stun and sleep.
        EXPECT_EQ(hero->BallCount() > 0, c.fires) << name;
        EXPECT_EQ(skill->CanUseActiveSkill(), c.usesSkills) << name;
        EXPECT_EQ(!hero->IsImmobile(), c.movable) << name;
        EXPECT_EQ(hero->Heal(10, nullptr) > 50, c.heals) << name;
        hero->StatusEffects().CleanseStatusEffects();
        EXPECT_FALSE(hero->AttachedEffects().ContainsEffect(c.type)) << name;
        EXPECT_GT(hero->BallCount(), 0) << name;
        EXPECT_TRUE(skill->CanUseActiveSkill()) << name;
    }
}

// Stun reports 0 balls when it comes and 4 when it goes. Root reports 4 both times: the count does
// not change, but the display is still told. Silence reports nothing.
TEST_F(HeroStatusTest, StunAndRootRefreshTheBallDisplayWhenTheyComeAndGo) {
    struct Case {
        EffectType type;
        std::vector<int> shown;
    } cases[] = {{EffectType::Stun, {0, 4}}, {EffectType::Root, {4, 4}}, {EffectType::Silence, {}}};
    for (const Case& c : cases) {
        HeroScript* hero = Hero();
        std::vector<int> shown;
        // Subscribed after the hero is spawned and before the status is added, so the list holds
        // only the updates caused by the status.
        auto watch = hero->HeroBallCountUpdatedDelegate.Subscribe([&shown](int count) { shown.push_back(count); });
        Add(*hero, c.type, 2);
        hero->StatusEffects().CleanseStatusEffects();
        EXPECT_EQ(shown, c.shown) << ZVTool::GetEnumString(c.type);
    }
}

// A refresh takes the longer of the two counts: 1 then 3 gives 3, and 3 then 1 stays 3. A plain
// numeric maximum would turn -1 then 2 into 2, so permanent needs its own rule.
TEST_F(HeroStatusTest, StunRefreshKeepsTheLongerCount) {
    struct Case {
        int existing, requested, after;
    };
    // Permanent counts as the longest: a permanent stun refreshed stays permanent.
    for (const Case& c : {Case{1, 3, 3}, Case{3, 1, 3}, Case{-1, 2, -1}}) {
        HeroScript* hero = Hero();
        Effect* stun = Add(*hero, EffectType::Stun, c.existing, true);
        ASSERT_NE(dynamic_cast<HeroStunEffect*>(stun), nullptr);
        // A refresh returns the effect that is already there, so pointers held by callers stay
        // good and the hero has one stun, not two.
        EXPECT_EQ(Add(*hero, EffectType::Stun, c.requested, true), stun);
        EXPECT_EQ(stun->TurnsRemaining, c.after) << c.existing << " then " << c.requested;
        EXPECT_EQ(hero->AttachedEffects().EffectCount(EffectType::Stun), 1);
    }
}

// With 1 turn and no source the poison would be gone after the first EndTurn. The enemy source
// makes that turn end clear only the first-turn state, and the second one removes the poison.
TEST_F(HeroStatusTest, AStatusFromAnEnemyKeepsItsFullCountThroughTheFirstTurnEnd) {
    HeroScript* hero = Hero();
    Effect* poison = Add(*hero, EffectType::Poison, 1, false, std::make_shared<EnemySource>(nullptr));
    ASSERT_NE(poison, nullptr);
    EndTurn(*controller);
    EXPECT_TRUE(hero->StatusEffects().IsPoisoned()) << "still poisoned after the enemy turn's end";
    EndTurn(*controller);
    EXPECT_FALSE(hero->StatusEffects().IsPoisoned());
}

// Damage that lands, not the attempt, ends the sleep. A hit of 0 changes nothing, while a hit of 5
// raises the delegate once and removes the effect two turns or more before it would run out.
TEST_F(HeroStatusTest, SleepEndsAtTheFirstDamageThatLands) {
    HeroScript* hero = Hero();
    auto* sleep = dynamic_cast<HeroSleepEffect*>(Add(*hero, EffectType::Sleep, 3));
    ASSERT_NE(sleep, nullptr);
    int woken = 0;
    auto watch = sleep->WokenByDamageDelegate.Subscribe([&woken] { ++woken; });
    hero->Damage(0, nullptr);
    EXPECT_EQ(woken, 0);
    EXPECT_TRUE(hero->StatusEffects().IsSleeping()) << "a hit for 0 lets the hero sleep on";
    hero->Damage(5, nullptr);
    EXPECT_EQ(woken, 1);
    EXPECT_FALSE(hero->StatusEffects().IsSleeping());
    EXPECT_FALSE(hero->IsStunned());
}

// The second hero has the same stun and shows that a death clears the statuses of the dying hero
// alone.
TEST_F(HeroStatusTest, AHerosStatusEndsWithItsDeathOnly) {
    HeroScript* dying = Hero();
    HeroScript* other = Hero();
    Add(*dying, EffectType::Stun, 3);
    Add(*other, EffectType::Stun, 3);
    dying->Kill(nullptr);
    EXPECT_FALSE(dying->IsStunned());
    EXPECT_TRUE(other->IsStunned());
}

// The visual is a child of the hero's object, so it moves along with the hero, one unit above its
// position.
TEST_F(HeroStatusTest, TheStunVisualHangsAboveTheHeroWhileItLasts) {
    HeroScript* hero = Hero();
    auto* stun = dynamic_cast<HeroStunEffect*>(Add(*hero, EffectType::Stun, 2));
    ASSERT_TRUE(stun && stun->statusEffectPS());
    const engine::Vec3 offset = stun->statusEffectPS()->transform().Position() - hero->Position();
    EXPECT_NEAR(offset.y, 1, 1e-4);
    EXPECT_EQ(&stun->statusEffectPS()->transform().Parent()->gameObject(), &hero->gameObject());
}

// The effect turns the aimer off when it is created and back on when it ends. With 1 turn and no
// source, a single EndTurn is enough to end it.
TEST_F(HeroStatusTest, TheAimerDisableSwitchesTheAimerOffWhileItLasts) {
    HeroScript* hero = Hero();
    FiringScript* firing = CoreGameController::instance()->Machinery().Firing();
    ASSERT_NE(firing, nullptr);
    // The aimer is switched on first, so that the false read below is the work of the effect and
    // not the state it started in.
    firing->EnableAimer();
    Effect* disable = Effect::CreateEffect(HeroAimerDisableEffect::ClassName, {.target = hero, .duration = 1});
    ASSERT_NE(disable, nullptr);
    EXPECT_FALSE(firing->AimerCanAim);
    EXPECT_TRUE(hero->StatusEffects().IsHeroAimerDisabled());
    EndTurn(*controller);
    EXPECT_FALSE(hero->StatusEffects().IsHeroAimerDisabled());
    EXPECT_TRUE(firing->AimerCanAim);
}

}  // namespace
