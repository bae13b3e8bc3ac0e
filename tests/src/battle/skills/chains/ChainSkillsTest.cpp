// The chain and lightning skills in a real battle held at its set-up, with Hero09's skills of
// the built-in data set: the chain lightning's path through the enemies of one kind, its
// tag bonus, the static charge's count and bolt, the lightning conductor's volley and the
// health-share chain's damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/effects/LightningConductorEffect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/GenericEnemyScript.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/BallPhysics.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/skills/active/ChainLightningSkill.h"
#include "src/battle/skills/active/ChainSkills.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillChainLightning.h"
#include "src/battle/skills/passive/PassiveSkillKillDamage.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "src/model/EnemyBaseInfo.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "tests/src/battle/controller/ControllerFixture.h"
#include "tests/src/battle/skills/passive/SkillClassesFixture.h"

namespace {

// Plays skills in a battle where the tests raise most of the controller's events themselves, then
// compares who was damaged with the expected names. Start builds the battle, picks the first hero
// and raises the start event; it has to come first, since Spawn and the skill lookups work on the
// controller and hero it sets up. Each enemy made by Spawn appends its name to the shared hit
// lists when it is damaged, so a list reads as the order of strikes. Engine steps carry the timed
// skills to their end, and the waits pending on the controller show whether a skill still holds
// the turn. The last test needs no battle and checks a damage formula directly.
class ChainSkillBattle : public controllertest::ControllerFixture {
protected:
    /// The built-in hero `id` with its skills of `serverIds` unlocked at `level`.
    static Team::HeroPtr Member(const std::string& id, const std::vector<std::string>& serverIds, int level) {
        HeroModel* model = HeroModel::instance();
        HeroData::SkillMap skills;
        // Every listed skill gets the same level; an empty list gives a hero without skills, which
        // suits team mates that only contribute their tags or their balls.
        for (const std::string& serverId : serverIds)
            skills.emplace(serverId, HeroSkillData(model->GetHeroSkillBaseInfoByServerID(serverId), level));
        return std::make_shared<HeroData>(id, "", 1, 0, 0, 0, 1, std::vector<bool>{}, &skills,
                                          *model->GetHeroBaseInfo(id));
    }

    /// A battle of `team` held at its set-up, its start raised after `beforeStart`.
    void Start(const std::vector<Team::HeroPtr>& team, const std::function<void()>& beforeStart = {}) {
        RegisterBattleContent();
        skilltest::RegisterSkillClassesAndTexts();
        engine::List heroes;
        for (const Team::HeroPtr& member : team) heroes.push_back(engine::Value::FromObject(member));
        engine::Dictionary parameters = Parameters("Test_Stage");
        parameters.Set("heroes", std::move(heroes));
        StartHeldBattle(parameters);
        // The heroes stand on the board at once, without waiting for their cards.
        for (HeroScript* member : controller->AllHeroes()) member->gameObject().SetActive(true);
        // A fatal assertion leaves only this function, not the calling test. On a mismatch hero
        // stays unset and the start event is not raised.
        ASSERT_EQ(controller->AllHeroes().size(), team.size());
        // The hero under test must therefore be the first member of the team.
        hero = controller->AllHeroes().front();
        // Runs once hero is set but before the start event, so a callback can add a skill to hero
        // and have it in place when the battle starts.
        if (beforeStart) beforeStart();
        CoreGameController::FireEvent(controller->Events().OnGameStart);
    }

    /// An enemy of design id `kind` tagged "Enemy" (and `tags`) on (column, row) with `hp`;
    /// its hits are recorded in `hits`, those of skills also in `struck`.
    EnemyScript* Spawn(const std::string& kind, int column, int row, float hp, std::vector<std::string> tags = {}) {
        tags.push_back("Enemy");
        engine::List tagList;
        for (const std::string& tag : tags) tagList.push_back(tag);
        // The tags are the only data in the document, so whatever else a test relies on, such as
        // the health, has to be set explicitly.
        const EnemyBaseInfo info = EnemyBaseInfo::FromDocument(kind, engine::Dictionary{{"Tags", std::move(tagList)}});
        auto* enemy = engine::GameObject::Create(kind, &controller->State().CoreGameGO->transform())
                          ->AddComponent<GenericEnemyScript>();
        enemy->Init(info, 1, 1, 1, BoardPosition(StageScript::Of(controller), column, row), nullptr);
        // The event goes out before the health is overridden, so its listeners run before hp
        // applies.
        CoreGameController::FireEvent(controller->Events().OnEnemySpawned, enemy);
        enemy->OverrideMaxHp(hp);
        // The name is kind, column and row without separators: "Imp" on (1, 6) becomes "Imp16". It
        // stays unambiguous only while column and row are single digits.
        names[enemy] = kind + std::to_string(column) + std::to_string(row);
        // The subscription is kept in the fixture so that it outlives this call. The callback
        // looks the name up when the hit arrives, so the entry in names must still be there at
        // that moment.
        subscriptions.push_back(enemy->EnemyDamagedDelegate.Subscribe(
            [this](EnemyScript* damaged, const CoreGameController::SourcePtr& source, float, float, float) {
                hits.push_back(names[damaged]);
                // A hit may come without a source, hence the null check before its type is read.
                if (source && source->SourceType() == SourceType::HeroSkill) struck.push_back(names[damaged]);
            }));
        return enemy;
    }

    // Returns the first active skill that is a T or derived from it. A miss records a failure
    // without stopping the test and yields null, so callers assert the result before using it.
    template <class T>
    T* ActiveSkillOf(HeroScript* owner) const {
        for (ActiveSkill* skill : owner->ActiveSkills())
            if (auto* found = dynamic_cast<T*>(skill)) return found;
        ADD_FAILURE() << "no such active skill";
        return nullptr;
    }

    /// The chain lightning used on `first` (the pick hands over its cell), run to its end.
    void UseChainLightningOn(ActiveSkillChainLightning* skill, EnemyScript* first) {
        int completions = 0;
        // Only completions of this very skill are counted; another skill finishing meanwhile does
        // not end the wait.
        engine::Subscription done = controller->Events().OnActiveSkillComplete.Subscribe(
            [&](HeroScript*, ActiveSkill* completed) { completions += completed == skill; });
        // The skill receives just the cell, so the first enemy must still stand on its board
        // position when this is called.
        skill->OnTargetsSelected({StageScript::Of(controller)->GetCell(first->BoardPosition())});
        // Gives up at the limit if the skill never completes; the count below then reports 0
        // instead of the test hanging.
        RunUntil([&] { return completions > 0; }, 20);
        RunSeconds(1);  // nothing more comes after the end
        EXPECT_EQ(completions, 1) << "the use completes exactly once";
        EXPECT_FALSE(skill->HoldsUseWait());
    }

    // Steps until the battle clock reaches the end time, so the last step may run slightly past
    // it. Zero or negative seconds run no step.
    void RunSeconds(double seconds) {
        const double end = Now() + seconds;
        while (Now() < end) engine_.Step();
    }

    // Null until Start has run.
    HeroScript* hero = nullptr;
    std::map<EnemyScript*, std::string> names;
    // Holds damage from whatever source, while struck keeps only that of hero skills. Both may
    // name an enemy repeatedly, in the order of the hits.
    std::vector<std::string> hits;
    std::vector<std::string> struck;
    std::vector<engine::Subscription> subscriptions;
};

// ---------------------------------------------------------------------------------------
// The chain lightning

TEST_F(ChainSkillBattle, FiveChainStrikesOverTwoEnemiesOfAKindGoABAAndEnd) {
    // Level 3: "TargetCount" 4 + 1 = 5 strikes; no other magic hero adds a jump.
    Start({Member("Hero09", {"Hero09_Active"}, 3)});
    auto* skill = ActiveSkillOf<ActiveSkillChainLightning>(hero);
    ASSERT_NE(skill, nullptr);
    // targetCount counts the jumps after the first strike, so it is one less than the number of
    // strikes.
    ASSERT_EQ(skill->targetCount, 4) << "five strikes are four jumps";
    // The health is far above the skill's damage, so that no enemy dies and shortens the chain.
    EnemyScript* a = Spawn("Imp", 1, 6, 1e6f);
    Spawn("Imp", 4, 6, 2e6f);
    Spawn("Ogre", 2, 6, 10);  // weakest of all, yet of another kind

    UseChainLightningOn(skill, a);
    // Two jumps stay unused: the chain visits both enemies, goes back once to the one not struck
    // last, and then has nobody left.
    EXPECT_EQ(struck, (std::vector<std::string>{"Imp16", "Imp46", "Imp16"}));
}

// The expected counts follow min(strikes, 2n - 1) for n enemies of the kind. With n = 3 and 9
// strikes that is min(9, 5) = 5; with n = 2 and 2 strikes it is min(2, 3) = 2.
TEST_F(ChainSkillBattle, TheChainEndsWhenItsPoolIsUsedUpWhateverJumpsAreLeft) {
    struct Case {
        int ofTheKind;
        int strikes;
        size_t expected;
    };
    // One enemy: struck once. Three: all three, then the two not struck last. Two with two
    // strikes: each once.
    const Case cases[] = {{1, 5, 1}, {3, 9, 5}, {2, 2, 2}, {3, 1, 1}};
    Start({Member("Hero09", {"Hero09_Active"}, 3)});
    auto* skill = ActiveSkillOf<ActiveSkillChainLightning>(hero);
    ASSERT_NE(skill, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ofTheKind << " of the kind, " << c.strikes << " strikes");
        // One battle serves all cases, so the enemies of the previous case must go first;
        // otherwise they would join this case's pool as further targets of the same kind.
        for (EnemyScript* enemy : controller->AllEnemies()) engine::Destroy(&enemy->gameObject());
        engine_.Step();
        struck.clear();
        names.clear();
        subscriptions.clear();
        std::vector<EnemyScript*> kind;
        // Columns 1, 3 and 5 for up to three enemies. The health rises by 1 from one to the next,
        // so no two are equally strong.
        for (int i = 0; i < c.ofTheKind; ++i) kind.push_back(Spawn("Imp", 1 + 2 * i, 6, 1e6f + float(i)));
        // Overrides the count set at the battle's start. The case with 1 strike gives 0 jumps, so
        // only the picked enemy is hit.
        skill->targetCount = c.strikes - 1;
        UseChainLightningOn(skill, kind.front());
        EXPECT_EQ(struck.size(), c.expected);
        for (size_t i = 1; i < struck.size(); ++i) EXPECT_NE(struck[i], struck[i - 1]) << "never twice in a row";
    }
}

TEST_F(ChainSkillBattle, EachOtherHeroWithABonusTagAddsOneJump) {
    // Hero03 and Hero08 are magic, as "BonusHitTags" asks; Hero09 itself does not count.
    Start({Member("Hero09", {"Hero09_Active"}, 1), Member("Hero03", {}, 1), Member("Hero08", {}, 1)});
    auto* skill = ActiveSkillOf<ActiveSkillChainLightning>(hero);
    ASSERT_NE(skill, nullptr);
    // Level 1 brings 3 jumps of its own, and the two magic team mates add one each.
    EXPECT_EQ(skill->targetCount, 3 + 2);
    // Raises the start a second time: a count that added to its old value would now be 7 instead
    // of 5.
    CoreGameController::FireEvent(controller->Events().OnGameStart);
    EXPECT_EQ(skill->targetCount, 3 + 2) << "recounted, not added again";
    // The tooltip speaks of strikes, not jumps: 5 jumps and the first strike make 6.
    EXPECT_NE(skill->GetToolTipDesc().find('6'), std::string::npos) << skill->GetToolTipDesc();
    EXPECT_EQ(skill->GetToolTipDesc().find("{"), std::string::npos) << "no placeholder left";
}

TEST_F(ChainSkillBattle, TheChainLightningNeedsAnEnemyInTheHerosNearestColumn) {
    Start({Member("Hero09", {"Hero09_Active"}, 1)});
    auto* skill = ActiveSkillOf<ActiveSkillChainLightning>(hero);
    ASSERT_NE(skill, nullptr);
    // Cooldown and charge are satisfied up front, so that the enemy's column alone decides the
    // answers below.
    skill->SetCooldownsToZero();
    controller->State().Player->SetCurrentCharge(controller->State().Player->MaxCharge);
    const int column = hero->ClosestColumn(hero->Position().x);
    // Yields a column different from the hero's in either case: 1 if the hero's is 0, otherwise 0.
    const int elsewhere = column == 0 ? 1 : 0;
    Spawn("Imp", elsewhere, 6, 100);
    EXPECT_FALSE(skill->CanUseActiveSkill()) << "an enemy elsewhere on the board is not enough";
    Spawn("Imp", column, 6, 100);
    EXPECT_TRUE(skill->CanUseActiveSkill());
}

// ---------------------------------------------------------------------------------------
// The static charge

TEST_F(ChainSkillBattle, TheStaticChargeFiresOnceAtItsHitCountAndCountsAgainNextTurn) {
    // Level 1: a bolt every 15 ball hits, one a turn, 3 strikes.
    Start({Member("Hero09", {"Hero09_Passive"}, 1)});
    ASSERT_EQ(hero->PassiveSkills().size(), 1u);
    auto* passive = dynamic_cast<PassiveSkillChainLightning*>(hero->PassiveSkills().front());
    ASSERT_NE(passive, nullptr);
    EnemyScript* a = Spawn("Imp", 1, 6, 1e6f);
    Spawn("Imp", 4, 6, 1e6f);
    EnemyScript* ghost = Spawn("Imp", 5, 6, 1e6f, {"Intangible"});
    CoreGameController::FireEvent(controller->Events().OnTurnStartPlayer);
    // Reports a ball hit by its event alone, with no ball behind it; the enemy is the only part
    // filled in.
    auto hit = [&](EnemyScript* enemy) {
        BallHitInfo info(nullptr, {}, enemy);
        CoreGameController::FireEvent(controller->Events().OnBallCollidedEnemy, info);
    };

    // Stops one short of 15, so the ghost's hit would set off the bolt if it counted.
    for (int i = 0; i < 14; ++i) hit(a);
    hit(ghost);  // an intangible enemy does not count
    EXPECT_EQ(passive->currentBounceCount, 14);
    // Taken right before the fifteenth hit, so the one additional wait can only come from the
    // bolt.
    const size_t waits = controller->PendingWaitCount();
    hit(a);
    EXPECT_EQ(passive->currentActivations, 1);
    EXPECT_EQ(controller->PendingWaitCount(), waits + 1) << "the bolt holds the turn";
    // Twenty hits would be enough for another 15, so only the limit of one bolt a turn keeps a
    // second one from firing.
    for (int i = 0; i < 20; ++i) hit(a);  // the turn's one bolt is spent
    RunUntil([&] { return controller->PendingWaitCount() == waits; }, 10);
    EXPECT_EQ(controller->PendingWaitCount(), waits) << "the bolt released the turn";
    // Unlike the active chain lightning, the bolt does not return to Imp16 for its third strike.
    // The assertion is fatal because the next lines index both entries.
    ASSERT_EQ(struck.size(), 2u) << "three strikes asked, two eligible enemies";
    EXPECT_EQ(struck[0], "Imp16");
    EXPECT_EQ(struck[1], "Imp46");
    EXPECT_EQ(passive->currentActivations, 1);

    CoreGameController::FireEvent(controller->Events().OnTurnStartPlayer);
    EXPECT_EQ(passive->currentBounceCount, 0) << "counts start again each player turn";
    EXPECT_EQ(passive->currentActivations, 0);
    hit(a);
    EXPECT_EQ(passive->currentBounceCount, 1);
}

// ---------------------------------------------------------------------------------------
// The lightning conductor and the health-share chain

TEST_F(ChainSkillBattle, TheLightningConductorStrikesTheWeakestAtThePlayerTurnsEnd) {
    Start({Member("Hero09", {"Hero09_Active"}, 1)});
    auto* skill = ActiveSkillOf<ActiveSkillChainLightning>(hero);
    ASSERT_NE(skill, nullptr);
    Spawn("Imp", 1, 6, 500);
    Spawn("Ogre", 3, 6, 50);
    Spawn("Imp", 5, 6, 80);
    // The conductor picks across kinds: with a count of 2 it takes the enemies with 50 and 80
    // health, an Ogre and an Imp, and leaves the one with 500.
    auto parameters = std::make_shared<engine::Dictionary>(
        engine::Dictionary{{"BaseDamageMult", 1.0f}, {"DamageMult", 1.0f}, {"TargetCount", 2}});
    // The active skill serves only as the effect's source here and is never used itself. The
    // source also makes the volley's hits count as skill hits, so they land in struck.
    ASSERT_NE(Effect::CreateEffect<LightningConductorEffect>(
                  {.target = hero, .source = std::make_shared<HeroSkillSource>(skill), .duration = 2,
                   .parameters = parameters}),
              nullptr);
    const size_t waits = controller->PendingWaitCount();
    CoreGameController::FireEvent(controller->Events().OnTurnEndPlayer);
    EXPECT_EQ(controller->PendingWaitCount(), waits + 1);
    RunUntil([&] { return controller->PendingWaitCount() == waits; }, 5);
    EXPECT_EQ(controller->PendingWaitCount(), waits) << "released after the volley";
    // Sorted because the order within the volley is not part of what is checked.
    std::sort(struck.begin(), struck.end());
    EXPECT_EQ(struck, (std::vector<std::string>{"Imp56", "Ogre36"})) << "the two weakest, once each";
}

// ---------------------------------------------------------------------------------------
// The kill-damage passives

TEST_F(ChainSkillBattle, TheCrossDamagePassiveAnswersTheOwnersBallKillsOnlyWhileInForce) {
    const auto entry = engine::Value::FromJson(
        R"({"SkillID": "PassiveSkillBallKillCrossDamage", "Type": "Passive",
            "LevelData": {"1": {"UnlockReq": {"Rank": 0}, "Params": {"DamageMult": 0.5, "DamageIncrease": 0.2}}}})");
    const HeroSkillData record(
        HeroSkillBaseInfo::FromDocument("Test_CrossDamage", entry.Value().AsDictionary(), nullptr), 1);
    // The passive joins before the start event, so that it takes part in the battle's start. The
    // second hero is there to own a ball that must not trigger it.
    Start({Member("Hero09", {}, 1), Member("Hero01", {}, 1)}, [&] { hero->AddSkill(record); });
    ASSERT_EQ(hero->PassiveSkills().size(), 1u);
    auto* passive = dynamic_cast<PassiveSkillBallKillCrossDamage*>(hero->PassiveSkills().front());
    ASSERT_NE(passive, nullptr);
    EXPECT_TRUE(passive->IsRegistered());
    EnemyScript* killed = Spawn("Imp", 3, 6, 1e6f);
    // Four direct neighbours of (3, 6) and, last, the diagonal (4, 7), which must stay unharmed.
    for (auto [column, row] : {std::pair{2, 6}, {4, 6}, {3, 7}, {3, 5}, {4, 7}}) Spawn("Imp", column, row, 1e6f);
    auto ballOf = [&](HeroScript* owner) {
        engine::GameObject* object = engine::GameObject::Create("Ball", &controller->State().CoreGameGO->transform());
        object->AddComponent<BallPhysics>();
        auto* ball = object->AddComponent<BallScript>();
        ball->Init(owner);
        return std::make_shared<BallSource>(ball, false);
    };
    // Only the event is raised: the enemy itself stays on the board, so the same one can be
    // reported killed again and again. The hits are cleared first and sorted afterwards, so each
    // result holds this kill's damage alone, in a fixed order.
    auto kill = [&](const CoreGameController::SourcePtr& source) {
        hits.clear();
        CoreGameController::FireEvent(controller->Events().OnEnemyDestroyed, killed, source);
        std::sort(hits.begin(), hits.end());
        return hits;
    };
    // Listed in sorted order, as kill returns them.
    const std::vector<std::string> plus{"Imp26", "Imp35", "Imp37", "Imp46"};  // left, below, above, right

    EXPECT_EQ(kill(ballOf(hero)), plus) << "the four neighbours, not the diagonal one";
    EXPECT_TRUE(kill(ballOf(controller->AllHeroes()[1])).empty()) << "another hero's ball";
    EXPECT_TRUE(kill(std::make_shared<HeroSkillSource>(passive)).empty()) << "a skill's kill";

    // The passive is just a convenient source for the stun; what matters is that the effect sits
    // on the passive's owner.
    Effect* stun = hero->StatusEffects().AddStatusEffect(std::make_shared<HeroSkillSource>(passive), 3,
                                                         EffectType::Stun, {.refreshEffect = false},
                                                         std::make_shared<engine::Dictionary>());
    ASSERT_NE(stun, nullptr);
    EXPECT_FALSE(passive->IsRegistered());
    EXPECT_TRUE(kill(ballOf(hero)).empty()) << "a stunned hero's passive does not answer";
    hero->RemoveEffect(stun, true);
    EXPECT_TRUE(passive->IsRegistered());
    // A passive registered twice would hit each neighbour twice, and the list would then hold
    // eight names instead of four.
    EXPECT_EQ(kill(ballOf(hero)), plus) << "back in force, listening once";
}

// For example 7 x 0.5 = 3.5 is rounded up to 4, and 0.2 x 0.5 = 0.1 becomes 1. Infinite health has
// no usable share and falls back to the minimum of 1.
TEST(PercentMaxHpDamageChain, AMemberLosesItsShareRoundedUpAndAtLeastOne) {
    struct Case {
        float hp, share, expected;
    };
    const Case cases[] = {{1, 0.5f, 1}, {7, 0.5f, 4}, {100, 0.25f, 25}, {0.2f, 0.5f, 1},
                          {std::numeric_limits<float>::infinity(), 0.5f, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ActiveSkillPercentMaxHPDamageChain::ChainDamage(c.hp, c.share), c.expected) << c.hp << " x " << c.share;
}

}  // namespace
