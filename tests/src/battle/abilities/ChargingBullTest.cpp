// The charging bull of the data set in a held battle: made by its class with its bindings,
// its charge trampling what stands in its column (bosses spared), the strike's reach beside
// its footprint, its leap back to the row below the top, the crush when no free place is
// left there, its entrance holding the battle only until shortly after the roar, the acid
// factor on its hits and its enrage threshold.

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "src/battle/abilities/BossDamagedAbilities.h"
#include "src/battle/abilities/BossPostMoveAbilities.h"
#include "src/battle/abilities/ChargingBullAbilities.h"
#include "src/battle/board/StageDesignModel.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/enemies/kinds/ChargingBullEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MovraSprite.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"
#include "tests/src/battle/abilities/AbilityFixture.h"
#include "tests/support/BattleStateEditor.h"
#include "tests/support/LogCapture.h"

namespace abilitytest {
namespace {

using T = EnemyAbilityTrigger;
using SV = ServerVarsModel;

// The single wave carries an empty Data, so the enemies these tests examine are the ones they
// create themselves.
constexpr const char* kBullStage = R"({"Test_ChargingBullStage": {
  "GameConditions": {"WinCondition": {"Tournament": {"Scored": true}}, "LoseCondition": {"HeroesDie": {"Count": 0}}},
  "Waves": {"Wave0": {"InitialRowCount": 1, "Data": {}}}}})";

/// An acid effect, as the acid floor and the acid skills attach it.
class TestAcid : public Effect {
public:
    static constexpr std::string_view ClassName = "TestAcid";
    ::EffectType EffectType() const override { return ::EffectType::Acid; }
};

// Gives a test a held battle on the stage above, two heroes who cannot evade or block, and a
// record of the damage they take. A typical test places a bull and some obstacles, clears the
// record once the entrances are over, runs a charge to its completion, then reads the board, the
// record and the bull's flags.
class ChargingBullFamily : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be checked here before going on.
        ASSERT_FALSE(HasFatalFailure());
        RegisterEffectClasses();
        StageDesignModel::instance()->LoadStagesFromJSON(kBullStage, "ChargingBullStages");
        // This is a static of the server variables, shared beyond this fixture, so its value is
        // kept for TearDown to put back.
        killingBlowEvasion_ = SV::HeroKillingBlowEvasion;
        SV::HeroKillingBlowEvasion = 0;
        // The stage must be loaded before this call, which asks for it by name.
        StartHeldBattle(Parameters("Test_ChargingBullStage"));
        ASSERT_NE(controller->State().CurrentStage, nullptr);
        stage = controller->State().CurrentStage.Get();
        heroes = controller->AllHeroes();
        ASSERT_EQ(heroes.size(), 2u);
        for (HeroScript* hero : heroes) {
            // With this much health and no armor, evasion or blocking, a strike lands and leaves
            // the hero alive to be examined.
            hero->data->MaxHP = hero->data->CurrentHP = 100000;
            hero->data->Evasion = 0;
            hero->data->Armor = 0;
            hero->data->BlockRate = 0;
            hero->IsBlockingAttacks = false;
            // The callback writes into `hits` through `this`, so a test needs no subscription of
            // its own to learn who was struck.
            watches.push_back(hero->HeroDamagedDelegate.Subscribe(
                [this](HeroScript* h, float amount, float, const ITarget::SourcePtr&) { hits.push_back({h, amount}); }));
        }
    }
    void TearDown() override {
        // The static outlives the fixture; left at 0, it would change the battles of later tests
        // in the same process.
        SV::HeroKillingBlowEvasion = killingBlowEvasion_;
        AbilityFixture::TearDown();
    }
    // Returns null, with a failure recorded, when the model has no design for `id`. `parameters`
    // carries creation data such as the result of Override, and `force` is passed on to
    // CreateEnemy; the boss placements here set it.
    EnemyScript* Make(const std::string& id, int column, int row, const engine::Dictionary* parameters = nullptr,
                      bool force = false) {
        const EnemyBaseInfo* kind = EnemyModel::instance()->GetEnemyBaseInfo(id);
        // An ASSERT cannot be used in a function that returns a value, hence the EXPECT followed
        // by an early return.
        EXPECT_NE(kind, nullptr) << id;
        if (!kind) return nullptr;
        return controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *kind, 1, force, parameters, nullptr, 0);
    }
    /// A bull at (column, row), its entrance played out.
    ChargingBullEnemyScript* Bull(int column, int row, const engine::Dictionary* parameters = nullptr) {
        // The cast also checks that the design was built as its own script class; a null from Make
        // stays null and fails below.
        auto* bull = dynamic_cast<ChargingBullEnemyScript*>(Make("ChargingBull", column, row, parameters, true));
        EXPECT_NE(bull, nullptr);
        // Waits out the lead-in and the roar, with two seconds over for the entrance animations,
        // so a caller starts with a bull at rest.
        if (bull) Advance(ChargingBullBossEnterAbility::ROAR_DURATION + BossEnemyScript::BOSS_ENTER_DELAY + 2);
        return bull;
    }
    // Nests `values` under the charge ability's class name inside "AbilitiesOverride", which lets
    // a test replace single design values for one bull.
    static engine::Dictionary Override(engine::Dictionary values) {
        return engine::Dictionary{
            {"AbilitiesOverride", engine::Dictionary{{std::string(ChargingBullBossActionAbility::ClassName), std::move(values)}}}};
    }
    /// The charge, run to its end; false when it did not end in `seconds`.
    bool Charge(ChargingBullEnemyScript& bull, double seconds = 6) {
        // Makes the charge ready now, whatever cooldown the design gives it.
        bull.actionAbility->SetCooldownTimer(0);
        bool done = false;
        bull.UseAbility(T::OnAction, [&] { done = true; });
        RunUntil([&] { return done; }, seconds);
        return done;
    }
    /// Both heroes counted in `column`: whichever the strike picks stands there.
    void HeroesIn(int column) {
        for (HeroScript* hero : heroes) hero->HeroColumn = column;
    }
    /// The hero struck last; null before any hit.
    HeroScript* Struck() const { return hits.empty() ? nullptr : hits.back().first; }

    StageScript* stage = nullptr;
    std::vector<HeroScript*> heroes;
    // The struck hero and the first amount reported, in order of arrival. Damage during setup
    // lands here too, so tests that count strikes clear it just before the charge.
    std::vector<std::pair<HeroScript*, float>> hits;
    // Declared after `hits`, so it is destroyed before the vector its callbacks write to.
    std::vector<engine::Subscription> watches;

private:
    float killingBlowEvasion_ = 0;
};

TEST_F(ChargingBullFamily, TheBullIsMadeByItsClassWithItsFourBindings) {
    // The capture has to exist before the bull does, because the message looked for would be
    // logged during creation.
    testsupport::LogCapture log;
    ChargingBullEnemyScript* bull = Bull(2, 6);
    ASSERT_NE(bull, nullptr);
    EXPECT_FALSE(log.Contains("No enemy class ChargingBullEnemyScript"));
    EXPECT_NE(dynamic_cast<ChargingBullBossEnterAbility*>(bull->GetAbility(T::OnSpawn)), nullptr);
    // The script's own field and the trigger lookup must lead to the same object; a second
    // instance would have its own cooldown and flags.
    EXPECT_EQ(bull->GetAbility(T::OnAction), bull->actionAbility);
    EXPECT_EQ(bull->actionAbility->columnRange, 1) << "the design's ColumnRange";
    EXPECT_EQ(bull->actionAbility->statusEffect, EffectType::Stun);
    EXPECT_EQ(bull->GetAbility(T::OnPostMove), bull->postMoveAbility);
    EXPECT_EQ(bull->GetAbility(T::None), bull->damagedAbility);
    EXPECT_FLOAT_EQ(bull->GetDisplayDamage(), bull->actionAbility->GetCurrentDamage());
    EXPECT_EQ(bull->HeldWaitCount(), 0u) << "the entrance has let the battle go";
}

// Uses Make instead of Bull, since Bull would already have advanced past the entrance examined
// here.
TEST_F(ChargingBullFamily, TheEntranceReleasesTheBattleSoonAfterTheRoarBegins) {
    // In the top rows, as a wave brings it in: the common entrance's scale-up plays too.
    auto* bull = dynamic_cast<ChargingBullEnemyScript*>(Make("ChargingBull", 2, stage->Rows - 2, nullptr, true));
    ASSERT_NE(bull, nullptr);
    Advance(0.1);
    EXPECT_GT(bull->HeldWaitCount(), 0u) << "hidden, the battle waits";
    ASSERT_NE(bull->view, nullptr);
    EXPECT_FALSE(bull->view->gameObject().ActiveSelf()) << "hidden during the lead-in";
    // Added to the 0.1 s above, this passes the end of the lead-in, so the view must now be
    // showing.
    Advance(BossEnemyScript::BOSS_ENTER_DELAY);
    EXPECT_TRUE(bull->view->gameObject().ActiveSelf());
    // The roar follows the two entrance animations; the release comes 1.05 s into it, well
    // before the roar's 2.6 s close.
    std::set<std::string> played;
    const double start = Now();
    // Goes one engine step at a time and samples the animation after each, because one long
    // Advance would pass over the short ones. Sampling stops at the release, so a name missing
    // from the set had not been seen by then. The five-second bound ends the loop if the release
    // never comes.
    while (bull->HeldWaitCount() > 0 && Now() - start < 5) {
        engine_.Step();
        if (const MovraSprite* sprite = bull->GetSprite())
            if (const std::optional<std::string> name = sprite->CurrentAnimationName()) played.insert(*name);
    }
    EXPECT_EQ(bull->HeldWaitCount(), 0u);
    for (const char* step : {"EnterStart", "EnterEnd", "RoarLoop"}) EXPECT_TRUE(played.contains(step)) << step;
    EXPECT_FALSE(played.contains("RoarToIdle")) << "released before the roar ends";
}

TEST_F(ChargingBullFamily, TheChargeTramplesItsColumnButSparesBosses) {
    HeroesIn(2);
    ChargingBullEnemyScript* bull = Bull(2, 6);
    ASSERT_NE(bull, nullptr);
    // The bull covers columns 2 and 3, so column 3 is in its path and column 4 is the first one
    // outside. Handles are used because a killed enemy may be gone by the time it is checked.
    const engine::Handle<EnemyScript> inTheWay(Make("Swordsman", 3, 3));
    const engine::Handle<EnemyScript> beside(Make("Swordsman", 4, 3));
    // Row 1 puts this boss between the charging bull in row 6 and the bottom of the board.
    const engine::Handle<EnemyScript> boss(Make("ChargingBull", 2, 1, nullptr, true));
    ASSERT_TRUE(inTheWay && beside && boss);
    Advance(8);  // the second bull's entrance
    hits.clear();

    ASSERT_TRUE(Charge(*bull));
    // An empty handle also counts as killed, and testing it first keeps the dereference valid.
    EXPECT_TRUE(!inTheWay.Get() || inTheWay->IsDead) << "in the footprint's path";
    ASSERT_NE(beside.Get(), nullptr);
    EXPECT_FALSE(beside->IsDead) << "beside the path";
    ASSERT_NE(boss.Get(), nullptr);
    EXPECT_FALSE(boss->IsDead) << "a boss in the way is not killed";
    ASSERT_EQ(hits.size(), 1u) << "the hero in front is struck";
    EXPECT_TRUE(Struck()->IsStunned()) << "the design's stun";
    // One row stays free above the bull. With 10 rows and a height of 2, for example, 10 - 2 - 1
    // gives row 7: the bull covers rows 7 and 8, and row 9 is left open.
    EXPECT_EQ(bull->BoardPosition().Row(), stage->Rows - bull->Height() - 1) << "back to the row below the top";
    // The charge has to undo its own state: the activation flag, the suppressed hit animation and
    // its hold on the battle. A leftover hold would keep the battle waiting.
    EXPECT_FALSE(bull->actionAbility->IsActivated);
    EXPECT_TRUE(bull->AllowHitAnimation);
    EXPECT_EQ(bull->HeldWaitCount(), 0u);
}

TEST_F(ChargingBullFamily, TheStrikeReachesColumnRangeColumnsBesideTheFootprint) {
    // A bull of width 2 at column 2 covers columns 2 and 3; ColumnRange 1 widens it to 1..4.
    struct Case {
        int heroColumn;
        bool struck;
    };
    // Columns 0 and 5 are the first misses on either side, so both edges of the reach are pinned,
    // one bull per case.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, false}}) {
        HeroesIn(c.heroColumn);
        ChargingBullEnemyScript* bull = Bull(2, 0);
        ASSERT_NE(bull, nullptr);
        hits.clear();
        ASSERT_TRUE(Charge(*bull)) << c.heroColumn;
        // Both heroes stand in the column, yet a hit counts once: the strike picks a single
        // target.
        EXPECT_EQ(hits.size(), c.struck ? 1u : 0u) << "hero in column " << c.heroColumn;
        // Removes this bull and lets its death play out, so that it cannot occupy cells or act in
        // the next case.
        bull->Kill(std::make_shared<EnemySource>(bull));
        Advance(3);
    }
}

TEST_F(ChargingBullFamily, ArcherAcidCarriesHalfTheBullsDamageWithEffectMultOneHalf) {
    HeroesIn(2);
    // Replaces the design's stun by acid and sets the factor that the damage check below relies
    // on.
    const engine::Dictionary acid = Override({{"StatusEffect", "ArcherAcid"}, {"StatusDuration", 2}, {"EffectMult", 0.5}});
    ChargingBullEnemyScript* bull = Bull(2, 4, &acid);
    ASSERT_NE(bull, nullptr);
    ASSERT_TRUE(Charge(*bull));
    ASSERT_NE(Struck(), nullptr);
    const std::vector<Effect*> acids = Struck()->AttachedEffects().GetAllEffects(EffectType::ArcherAcid);
    ASSERT_EQ(acids.size(), 1u);
    const Effect* effect = acids.front();
    // The acid's stored damage is the bull's current damage times EffectMult; a bull dealing 40
    // would attach acid of 20.
    EXPECT_FLOAT_EQ(ZVTool::GetValueOrDefault("Damage", effect->Parameters(), 0.0f), bull->CurrentDamage() * 0.5f);
    EXPECT_EQ(bull->actionAbility->GetAbilityDisplayInfos().size(), 3u) << "damage, charge and acid rows";
}

TEST_F(ChargingBullFamily, WithNoFreePlaceInTheReturnRowItCrushesWhatItLandsOn) {
    HeroesIn(0);
    ChargingBullEnemyScript* bull = Bull(2, 0);
    ASSERT_NE(bull, nullptr);
    const int row = stage->Rows - bull->Height() - 1;
    std::vector<engine::Handle<EnemyScript>> filling;
    // Puts one piece in every cell of the rows the bull would cover on its return, leaving no free
    // landing place at any column.
    for (int column = 0; column < stage->Columns; ++column)
        for (int r = row; r < row + bull->Height(); ++r) filling.emplace_back(Make("PawnWoodSquare", column, r));
    ASSERT_TRUE(Charge(*bull));
    EXPECT_EQ(bull->BoardPosition().Row(), row);
    // The landing column is read from the bull, as the charge may choose another than the one it
    // started in.
    for (int r = row; r < row + bull->Height(); ++r)
        for (int column = bull->BoardPosition().Column(); column < bull->BoardPosition().Column() + bull->Width(); ++column) {
            EnemyScript* standing = stage->GetCell(column, r)->Enemy();
            // An empty cell passes too; what must not happen is another enemy sharing the
            // footprint.
            EXPECT_TRUE(!standing || standing == bull) << column << "," << r;
        }
    int standing = 0;
    for (const auto& held : filling)
        if (held && !held->IsDead) ++standing;
    // Each piece takes one cell, so the loss equals the footprint's area: a 2 by 2 bull would cost
    // four pieces.
    EXPECT_EQ(standing, int(filling.size()) - bull->Width() * bull->Height()) << "only its landing place is crushed";
    EXPECT_EQ(bull->HeldWaitCount(), 0u);
}

TEST_F(ChargingBullFamily, WithBossesAllAlongTheReturnRowItStaysInRowZeroAndStrikesNobody) {
    HeroesIn(2);
    ChargingBullEnemyScript* bull = Bull(2, 3);
    ASSERT_NE(bull, nullptr);
    const int row = stage->Rows - bull->Height() - 1;
    // Three bosses, each two columns wide, cover columns 0 to 5 of the return row. Unlike the
    // pieces in the previous test they cannot be crushed to make room.
    for (int column : {0, 2, 4}) ASSERT_NE(Make("ChargingBull", column, row, nullptr, true), nullptr);
    Advance(8);  // their entrances
    hits.clear();
    // Even without a landing place the charge must report its completion, or whoever waits for it
    // would wait on.
    ASSERT_TRUE(Charge(*bull));
    EXPECT_TRUE(hits.empty()) << "no leap, no strike";
    EXPECT_EQ(bull->BoardPosition(), BoardPosition(StageScript::Of(controller), 2, 0));
    // The board position and the transform are checked separately, since a bull can be booked on
    // the right cell and still be drawn elsewhere.
    EXPECT_FLOAT_EQ(bull->transform().Position().y, stage->GetCell(2, 0)->Position().y) << "back on its cell";
    EXPECT_EQ(bull->HeldWaitCount(), 0u);
}

TEST_F(ChargingBullFamily, AcidDamageIsMultipliedAndABallHitIsNot) {
    ChargingBullEnemyScript* bull = Bull(2, 6);
    ASSERT_NE(bull, nullptr);
    ASSERT_NE(bull->damagedAbility, nullptr);
    // Keeps two small hits from killing the bull or bringing it near its enrage threshold.
    bull->OverrideMaxHp(100000);
    // The effect is attached to a hero merely to obtain a source of type Acid; the bull's damage
    // is dealt by hand below.
    Effect* acid = Effect::CreateEffect<TestAcid>({.target = heroes[0], .duration = 3});
    ASSERT_NE(acid, nullptr);
    const TargetHitInfo acidHit = bull->Damage({.amount = 10, .source = acid->GetEffectSource()});
    EXPECT_FLOAT_EQ(acidHit.DamageDealt(), 15) << "the design's AcidDebuffDamageTakenMult 1.5";
    // The control hit comes from an EnemySource; what matters is that its source is no acid
    // effect, so 10 stays 10.
    const TargetHitInfo other = bull->Damage({.amount = 10, .source = std::make_shared<EnemySource>(bull)});
    EXPECT_FLOAT_EQ(other.DamageDealt(), 10);
}

TEST_F(ChargingBullFamily, ADamagedBullEnragesOnlyBelowItsTenthOfHealth) {
    struct Case {
        float fraction;
        bool enraged;
    };
    // The middle case sits exactly on the threshold and must stay calm: the comparison is strict.
    for (const Case& c : {Case{0.15f, false}, Case{0.10f, false}, Case{0.09f, true}}) {
        ChargingBullEnemyScript* bull = Bull(2, 6);
        ASSERT_NE(bull, nullptr);
        ASSERT_NE(bull->damagedAbility, nullptr);
        bull->SetCurrentHP(bull->MaxHP() * c.fraction);
        // Health is set directly and the turn hook called by hand, so no hit is involved in this
        // enrage.
        bull->OnTurnStart();
        EXPECT_EQ(bull->IsEnraged, c.enraged) << c.fraction;
        if (c.enraged) {
            EXPECT_EQ(bull->actionAbility->Cooldown, 0) << "the charge every turn";
        }
        bull->Kill(std::make_shared<EnemySource>(bull));
        Advance(4);
    }
}

TEST_F(ChargingBullFamily, TheEnragedPieceFollowsTheEnrageUnlessTheBattleHasEndedMeanwhile) {
    AudioManager* audio = AudioManager::instance();
    ASSERT_NE(audio, nullptr);
    for (const bool endFirst : {false, true}) {
        SCOPED_TRACE(endFirst ? "the battle ends before the piece" : "the battle goes on");
        // Silences what the previous round may have left playing, so the music found at the end
        // belongs to this bull.
        AudioManager::StopMusic(0);
        Advance(0.5);
        ChargingBullEnemyScript* bull = Bull(2, 6);
        ASSERT_NE(bull, nullptr);
        ASSERT_NE(bull->damagedAbility, nullptr);
        bull->SetCurrentHP(bull->MaxHP() * 0.05f);
        // The enrage check runs at the turn's end as well as at its start, which the previous test
        // uses.
        bull->OnTurnEnd();
        ASSERT_TRUE(bull->IsEnraged);
        // Set after the enrage but before the music delay has run out, so the pending piece has to
        // look at the battle's state when its time comes.
        if (endFirst) BattleStateEditor::Of(*controller).gameEnded = true;
        Advance(BossEnemyScript::ENRAGED_MUSIC_DELAY + 0.5);
        EXPECT_EQ(audio->CurrentMusic().first == MusicEnum::TutorialMusic, !endFirst);
        // The flag was forced by the test, so it is cleared before the bull's death and the next
        // round.
        BattleStateEditor::Of(*controller).gameEnded = false;
        bull->Kill(std::make_shared<EnemySource>(bull));
        Advance(4);
    }
}

TEST_F(ChargingBullFamily, AChargeUnderWayIsNoLongerAnAttackToCome) {
    ChargingBullEnemyScript* bull = Bull(2, 6);
    ASSERT_NE(bull, nullptr);
    bull->actionAbility->SetCooldownTimer(0);
    EXPECT_TRUE(bull->WillAttack());
    bool done = false;
    bull->UseAbility(T::OnAction, [&] { done = true; });
    // No time has passed since UseAbility, so these flags must change within the call itself, not
    // at the first animation step.
    EXPECT_TRUE(bull->actionAbility->IsActivated);
    EXPECT_FALSE(bull->WillAttack()) << "under way";
    EXPECT_FALSE(bull->AllowHitAnimation);
    // Plays the charge out while the local `done`, which the completion writes to, still exists.
    RunUntil([&] { return done; }, 6);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace abilitytest
