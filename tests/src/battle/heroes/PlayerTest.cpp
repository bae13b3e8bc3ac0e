/*
 * Drives a team record by direct calls and checks its charge, HP pool, bonuses and effects, both
 * by the stored values and by the events raised. Each test takes its record from MakeTeam, which
 * loads a profile first because the charge limit depends on the profile's level. Where events
 * matter, listeners are subscribed before the call under test, so their order and payload can be
 * compared with the state left behind.
 */
#include <string>
#include <vector>

#include "src/foundation/SaveDict.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/heroes/Player.h"
#include "src/model/PlayerModel.h"
#include "src/model/PlayerSync.h"
#include "tests/src/battle/heroes/BattleHeroFixture.h"

namespace battleherotest {
namespace {

/// A plain effect that counts its attach and removal hooks.
class CountingEffect : public Effect {
public:
    ::EffectType EffectType() const override { return ::EffectType::Poison; }
    void OnEffectAttached() override { ++attached; }
    void OnEffectRemoved() override {
        // Unlike the attach hook, this one passes on to the base, so the base's own removal work
        // still runs.
        ++removed;
        Effect::OnEffectRemoved();
    }
    int attached = 0;
    int removed = 0;
};

class PlayerTest : public BattleHeroTest {
protected:
    /// A new team record for a player profile at `playerLevel`.
    Player* MakeTeam(int playerLevel = 1) {
        engine::Dictionary saved;
        saved.Set(PlayerSaveKeys::Level, engine::Value(playerLevel));
        // The profile is a shared singleton, so each call replaces the level left by the one
        // before. It is loaded before the record is created, so that the record finds the right
        // level.
        PlayerModel::instance()->Load(SaveDict<ISavableGame>(saved));
        return engine::GameObject::Create("Player")->AddComponent<Player>();
    }
};

TEST_F(PlayerTest, MaxChargeFollowsTheProfileLevelAndTheBattleStartsAtThree) {
    struct Case {
        int playerLevel, maxCharge;
    };
    // The limit is 10 plus one for every ten full levels: level 9 still gives 10, and level 25
    // gives 10 + 2 = 12. The starting charge does not vary with the level.
    for (const Case& c : {Case{0, 10}, Case{9, 10}, Case{10, 11}, Case{25, 12}}) {
        const Player* team = MakeTeam(c.playerLevel);
        EXPECT_EQ(team->MaxCharge, c.maxCharge) << c.playerLevel;
        EXPECT_EQ(team->StartingCharge, 3);
        EXPECT_EQ(team->CurrentCharge(), 3);
    }
}

TEST_F(PlayerTest, SpendAndGainClampAndAlwaysAnnounceTheResultingCharge) {
    struct Case {
        const char* name;
        int startCharge;
        bool spend;
        int amount;
        int charge;
    };
    const Case cases[] = {
        {"spending more than there is leaves 0", 3, true, 5, 0},
        {"an ordinary spend", 7, true, 2, 5},
        {"gaining past the maximum leaves the maximum", 9, false, 4, 10},
        {"a gain at full charge still raises the event", 10, false, 1, 10},
        {"a negative gain spends", 3, false, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player* team = MakeTeam();  // MaxCharge 10
        // The setter raises no event and runs before the listeners exist, so the lists hold only
        // what the call under test announces.
        team->SetCurrentCharge(c.startCharge);
        std::vector<int> spent, gained;
        auto s = team->PlayerSpentChargeDelegate.Subscribe([&](int charge) { spent.push_back(charge); });
        auto g = team->PlayerGainedChargeDelegate.Subscribe([&](int charge) { gained.push_back(charge); });
        if (c.spend)
            team->SpendCharge(c.amount);
        else
            team->GainCharge(c.amount);
        EXPECT_EQ(team->CurrentCharge(), c.charge);
        // Exactly one event is expected, and it carries the resulting charge, not the amount:
        // spending 5 from 3 announces 0.
        EXPECT_EQ(c.spend ? spent : gained, (std::vector<int>{c.charge}));
        // The method called picks the event, not the sign of the amount: a gain of -1 is still
        // announced as a gain.
        EXPECT_TRUE((c.spend ? gained : spent).empty());
    }
}

TEST_F(PlayerTest, TheSettersClampAndRaiseNothing) {
    Player* team = MakeTeam();
    int events = 0;
    auto s = team->PlayerSpentChargeDelegate.Subscribe([&](int) { ++events; });
    auto g = team->PlayerGainedChargeDelegate.Subscribe([&](int) { ++events; });
    team->SetCurrentCharge(99);
    EXPECT_EQ(team->CurrentCharge(), 10);
    team->SetCurrentCharge(-4);
    EXPECT_EQ(team->CurrentCharge(), 0);
    EXPECT_EQ(events, 0);

    // No heroes feed this record, so the maximum is written directly to give the HP setter an
    // upper limit.
    team->MaxHP = 600;
    team->SetCurrentHP(700);
    EXPECT_FLOAT_EQ(team->CurrentHP(), 600);
    team->SetCurrentHP(-1);
    EXPECT_FLOAT_EQ(team->CurrentHP(), 0);
}

TEST_F(PlayerTest, ATeamBonusRefreshesTheHPPoolBeforeItIsAnnounced) {
    Player* team = MakeTeam();
    // A known starting value lets the last check show that a larger pool does not heal the team.
    team->SetCurrentHP(0);
    std::vector<float> maxHPWhenAnnounced;
    auto sub = team->OnBonusUpdated.Subscribe([&](BonusType type, float amount) {
        EXPECT_EQ(type, BonusType::HPBase);
        EXPECT_FLOAT_EQ(amount, 250);
        // The maximum is read inside the listener; a refresh made after the event would leave the
        // old value here.
        maxHPWhenAnnounced.push_back(team->MaxHP);
    });
    team->AddBonus(BonusType::HPBase, 250);
    // With no heroes the pool is the team bonus alone, 250, and the single entry shows that it was
    // announced once.
    EXPECT_EQ(maxHPWhenAnnounced, (std::vector<float>{250}));
    EXPECT_FLOAT_EQ(team->GetBonus(BonusType::HPBase), 250);
    EXPECT_FLOAT_EQ(team->CurrentHP(), 0) << "the pool's value is not touched";
}

TEST_F(PlayerTest, TheAimerLengthIsTheFormulaOfTheBaseWithTeamBonuses) {
    Player* team = MakeTeam();
    EXPECT_FLOAT_EQ(team->GetAimerLength(13), 13);
    team->AddBonus(BonusType::AimerLengthBase, 7);
    team->AddBonus(BonusType::AimerLengthMult, 1.5f);
    // The base bonus is added before the multiplier is applied: (13 + 7) * 1.5 = 30. The other
    // order would give 26.5.
    EXPECT_FLOAT_EQ(team->GetAimerLength(13), 30);
}

TEST_F(PlayerTest, EffectsAttachOnceAndDetachWithTheirHooksAndEvents) {
    Player* team = MakeTeam();
    std::vector<std::string> events;
    auto added = team->EffectAddedDelegate().Subscribe([&](Effect*) { events.push_back("added"); });
    auto removed = team->EffectRemovedDelegate().Subscribe([&](Effect*) { events.push_back("removed"); });
    auto* effect = engine::GameObject::Create("Effect")->AddComponent<CountingEffect>();

    EXPECT_EQ(team->AddEffect(effect, "CountingEffect", nullptr, 2, {}), effect);
    EXPECT_EQ(effect->Owner(), team);
    EXPECT_EQ(effect->Duration(), 2);
    // A refused attach returns null and must run no hook and raise no event; the counts below
    // depend on that.
    EXPECT_EQ(team->AddEffect(effect, "CountingEffect", nullptr, 2, {}), nullptr) << "the same object twice";
    // With no effect object to ask, the log line takes its name from the second argument.
    EXPECT_EQ(team->AddEffect(nullptr, "BuffEffectScript", nullptr, 2, {}), nullptr);
    EXPECT_TRUE(log_.Contains("BuffEffectScript, Effect could not be attached!"));
    EXPECT_EQ(effect->attached, 1);

    team->RemoveEffect(effect, false);
    // The effect is read and passed in again after its removal, so removing it must not free the
    // object at once.
    EXPECT_EQ(effect->removed, 1);
    EXPECT_FALSE(team->AttachedEffects().ContainsEffect(EffectType::Poison));
    // Removing it a second time only logs: the event list still ends with a single "removed".
    team->RemoveEffect(effect, false);
    EXPECT_TRUE(log_.Contains("Trying to remove an effect that was not added!"));
    EXPECT_EQ(events, (std::vector<std::string>{"added", "removed"}));
}

}  // namespace
}  // namespace battleherotest
