// Enemy attacks in a real battle: the rows they attack from, melee strikes through the
// heroes' armour and block until the heroes lose, strikes that find their hero fallen, the
// self-destruct of row 0 (never a hero's kill) and the flight of arrows.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "src/app/GameParameterTags.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/abilities/ArcherAttackAbilities.h"
#include "src/battle/abilities/CasterAttackAbilities.h"
#include "src/battle/abilities/DestructAttackAbilities.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackScript.h"
#include "src/battle/abilities/MeleeAttackAbilities.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/model/FormulasModel.h"
#include "tests/src/battle/abilities/AbilityFixture.h"

namespace abilitytest {
namespace {

using T = EnemyAbilityTrigger;
using SV = ServerVarsModel;

/// A melee attack whose picked hero the test can see.
class SeenMelee : public MeleeAttackAbility {
public:
    using MeleeAttackAbility::target;
};

// Lost when every hero has fallen; the win condition never completes.
constexpr const char* kLoseStage = R"({"Test_LoseStage": {
  "GameConditions": {"WinCondition": {"Tournament": {"Scored": true}}, "LoseCondition": {"HeroesDie": {"Count": 0}}},
  "Waves": {"Wave0": {"InitialRowCount": 1, "Data": {}}}}})";

// Sets up battles on a chosen stage with two plain heroes and records what hits them. Tests that
// loop over cases tear their battle down and start a new one, so nothing from one case may be kept
// for the next.
class EnemyAttack : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        StageDesignModel::instance()->LoadStagesFromJSON(kLoseStage, "AbilityStages");
        // This setting is static and outlives the test, so its value is kept for `TearDown` to put
        // back. At zero, no hero escapes a killing blow by chance and the tests that count hits
        // stay predictable.
        killingBlowEvasion_ = SV::HeroKillingBlowEvasion;
        SV::HeroKillingBlowEvasion = 0;
    }
    void TearDown() override {
        // Without this, tests that run later in the same process would play with killing-blow
        // evasion switched off.
        SV::HeroKillingBlowEvasion = killingBlowEvasion_;
        AbilityFixture::TearDown();
    }
    /// A held battle on `stage`; every hero gets `hp`, no evasion, no armour and no block.
    void Start(const std::string& stage, float hp = 100) {
        StartHeldBattle(Parameters(stage));
        ASSERT_NE(controller->State().CurrentStage, nullptr);
        heroes = PlainHeroes(hp);
        // `heroes[0]` and `heroes[1]` are used freely by the tests, so the count is settled here.
        ASSERT_EQ(heroes.size(), 2u);
    }
    /// An enemy standing over `hero`'s column in `row`, binding one new A under OnAction.
    template <class A>
    std::pair<TestFighterEnemyScript*, A*> Attacker(const HeroScript* hero, int row,
                                                    const std::string& kind = "TestFighter") {
        // The lambda writes to this local by reference, so the ability must be created before
        // `Spawn` returns. Both halves of the result refer to the same attacker.
        A* ability = nullptr;
        TestFighterEnemyScript* enemy =
            Spawn([&](TestFighterEnemyScript& k) { ability = k.CreateAbility<A>(T::OnAction); }, hero->HeroColumn,
                  row, nullptr, kind);
        return {enemy, ability};
    }
    void TakeEnemyTurn() {
        // Passed to the routine by pointer, since a coroutine lambda must not rely on captures
        // once the temporary is gone. The wait below keeps this local alive until the flag is set.
        bool done = false;
        controller->StartRoutine([](CoreGameController* battle, bool* finished) -> engine::Routine {
            co_await battle->EnemyTurn();
            *finished = true;
        }(controller, &done));
        RunUntil([&] { return done; }, 120);
        // A failure here leaves just this helper, so a caller that loops over turns has to check
        // `HasFatalFailure` itself.
        ASSERT_TRUE(done) << "the enemy turn ends";
    }
    /// What the heroes took: (hero, raw amount, dealt), in order.
    struct Hit {
        HeroScript* hero;
        float amount, dealt;
    };
    // Empties both logs and subscribes to the present heroes, leaving older entries in `watches`
    // alone. Call it after `Start`, which replaces `heroes`, and clear `watches` before the battle
    // is destroyed.
    void WatchHeroes() {
        hits.clear();
        events.clear();
        for (HeroScript* hero : heroes)
            watches.push_back(hero->HeroDamagedDelegate.Subscribe(
                [this](HeroScript* h, float amount, float dealt, const ITarget::SourcePtr&) {
                    hits.push_back({h, amount, dealt});
                    // The same callback also feeds `events`, so hits can be put in order with the
                    // starts and ends of attacks.
                    events.push_back("hit");
                }));
    }

    std::vector<HeroScript*> heroes;
    std::vector<Hit> hits;
    std::vector<std::string> events;
    // Keeps the subscriptions for as long as the test wants to listen; their callbacks write to
    // the fixture's logs.
    std::vector<engine::Subscription> watches;

private:
    float killingBlowEvasion_ = 0;
};

TEST_F(EnemyAttack, AnAttackIsUsableFromItsRowsOnly) {
    StartHeld();
    struct Case {
        int range, minRange;
        std::vector<int> rows;  // rows 0..5 it attacks from
    };
    // Both limits are inclusive: range 4 with minimum 2 allows rows 2, 3 and 4. A range of -1 has
    // no upper limit, and 0 leaves row 0 alone.
    const Case cases[] = {{0, 0, {0}}, {-1, 0, {0, 1, 2, 3, 4, 5}}, {4, 2, {2, 3, 4}}};
    int column = 0;
    for (const Case& c : cases) {
        std::vector<int> usable;
        for (int row = 0; row <= 5; ++row) {
            EnemyAttackAbility* attack = nullptr;
            // Each row gets an enemy of its own, and each case a column of its own, so no two
            // enemies are put on the same cell.
            EnemyScript* enemy = Spawn([&](TestFighterEnemyScript& k) { attack = k.CreateAbility<EnemyAttackAbility>(T::OnAction); },
                                       column, row);
            ASSERT_NE(enemy, nullptr);
            attack->Range = c.range;
            attack->MinRange = c.minRange;
            // The attack's own check and the enemy's decision must both agree before a row counts.
            if (attack->CanAttack() && enemy->WillAttack()) usable.push_back(row);
        }
        EXPECT_EQ(usable, c.rows) << "range " << c.range << ", min " << c.minRange;
        ++column;
    }
}

TEST_F(EnemyAttack, MeleeStrikesGoThroughArmourAndBlockUntilTheHeroesLose) {
    Start("Test_LoseStage");
    HeroScript* guarded = heroes[0];
    HeroScript* bare = heroes[1];
    // One hero has armour and a flat block, the other neither, so the same strikes show both the
    // reduced and the full damage.
    guarded->data->Armor = 0.5f;
    guarded->data->BlockRate = 0.5f;
    guarded->data->MaxHP = guarded->data->CurrentHP = 12;
    guarded->IsBlockingAttacks = true;
    bare->data->MaxHP = bare->data->CurrentHP = 8;
    WatchHeroes();

    std::vector<MeleeAttackAbility*> attacks;
    // Two attackers let strikes overlap within one turn, which is what the order check further
    // down allows for.
    for (int column : {2, 4}) {
        MeleeAttackAbility* attack = nullptr;
        Spawn([&](TestFighterEnemyScript& k) { attack = k.CreateAbility<MeleeAttackAbility>(T::OnAction); }, column, 0);
        ASSERT_NE(attack, nullptr);
        attacks.push_back(attack);
    }
    for (MeleeAttackAbility* attack : attacks) {
        // Starts and ends go into the same list as the hits, which keeps the true order of all
        // three.
        watches.push_back(attack->OnAbilityActivated.Subscribe([this](EnemyAbility*) { events.push_back("start"); }));
        watches.push_back(attack->OnAbilityComplete.Subscribe([this](EnemyAbility*) { events.push_back("end"); }));
    }
    const float damage = attacks[0]->GetCurrentDamage();
    ASSERT_GT(damage, 0);
    // Doubles as the loop's flag: it stays empty until the battle begins to end, then holds the
    // result.
    std::string ended;
    watches.push_back(controller->Events().OnGameEndInitiated.Subscribe(
        [&] { ended = controller->GetGameParameter(GameParameterTags::GameResultTag, ""); }));

    int turns = 0;
    // The cap of 200 turns turns a battle that never ends into a failed check on `ended` instead
    // of an endless loop.
    while (ended.empty() && turns < 200) {
        TakeEnemyTurn();
        ASSERT_FALSE(HasFatalFailure());
        ++turns;
    }
    EXPECT_EQ(ended, "Fail") << "lost when the last hero fell, after " << turns << " turns";
    EXPECT_TRUE(guarded->IsDead());
    EXPECT_TRUE(bare->IsDead());

    // Every strike: the enemy's damage, armour's share, then the flat block.
    const float share = FormulasModel::GetDamageSustained(1, 0.5f, &guarded->data->AllBonuses);
    // `share` is what armour lets through of one point of damage, and the block of 0.5 comes off
    // after it. If a strike did 3 and the share were 0.5, the hero would take 3 * 0.5 - 0.5 = 1.
    for (const Hit& hit : hits) {
        EXPECT_FLOAT_EQ(hit.amount, damage);
        if (hit.hero == guarded) {
            EXPECT_NEAR(hit.dealt, damage * share - 0.5f, 1e-3f);
        } else {
            EXPECT_FLOAT_EQ(hit.dealt, damage);
        }
    }
    // Each attack starts, strikes, ends; the strikes of one pass fall between its starts and ends.
    int open = 0, struck = 0;
    // `open` counts the attacks running at that moment. For start, start, hit, hit, end, end it
    // goes 1, 2, 2, 2, 1, 0; a hit at 0 or an end without a start fails.
    for (const std::string& event : events) {
        if (event == "start") ++open;
        if (event == "hit") {
            EXPECT_GT(open, 0) << "a strike inside a running attack";
            ++struck;
        }
        if (event == "end") --open;
        EXPECT_GE(open, 0);
    }
    EXPECT_EQ(open, 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "start"), std::count(events.begin(), events.end(), "end"));
    // Both logs are written by one callback, so they must agree on how many strikes there were.
    EXPECT_EQ(size_t(struck), hits.size());
    // The hits on a hero add up to its HP: nothing lands once it has fallen.
    std::map<HeroScript*, float> taken;
    // Indexing the map creates a missing hero's sum at zero.
    for (const Hit& hit : hits) taken[hit.hero] += hit.dealt;
    EXPECT_GE(taken[bare], 8 - 1e-3f);
    // The hero still had HP before the last strike, so the total overshoots by less than one
    // strike. With 8 HP and strikes of 3 the sum is 9, below 11.
    EXPECT_LT(taken[bare], 8 + damage);
    EXPECT_GE(taken[guarded], 12 - 1e-3f);
}

TEST_F(EnemyAttack, AStrikeAtAHeroWhoFellMeanwhileGoesToALivingOneOrNowhere) {
    // The first pass kills just the picked hero and leaves another to be struck; the second kills
    // them all.
    for (bool othersLive : {true, false}) {
        Start("Test_Stage");  // a battle that goes on when the heroes fall
        WatchHeroes();
        auto [enemy, seen] = Attacker<SeenMelee>(heroes[0], 0);
        auto* attack = seen;  // the lambda below captures it; a structured binding cannot be
        int completions = 0;
        engine::Subscription done = attack->OnAbilityComplete.Subscribe([&](EnemyAbility*) { ++completions; });
        enemy->UseAbility(T::OnAction);
        // Stops as soon as the attack has chosen its hero, so that the kill below falls between
        // the choice and the strike.
        RunUntil([&] { return attack->target != nullptr; }, 1);
        auto* picked = dynamic_cast<HeroScript*>(attack->target);
        ASSERT_NE(picked, nullptr);
        const auto source = std::make_shared<EnemySource>(enemy);
        picked->Kill(source);
        // This goes over the picked hero again too, so `Kill` is called twice on that one.
        if (!othersLive)
            for (HeroScript* hero : heroes) hero->Kill(source);
        // Whatever the kills themselves recorded is dropped, so from here on the log can hold
        // nothing but the strike.
        hits.clear();
        // Once the battle is over the attack need not complete, so this may simply run out of
        // time; the later check therefore asks for at most one completion.
        RunUntil([&] { return completions > 0; }, 5);
        if (othersLive) {
            EXPECT_EQ(completions, 1);
            ASSERT_EQ(hits.size(), 1u);
            EXPECT_NE(hits[0].hero, picked);
            EXPECT_FALSE(hits[0].hero->IsDead());
        } else {
            // The battle is over with its last hero; the strike lands nowhere.
            EXPECT_TRUE(controller->State().gameEnded);
            EXPECT_TRUE(hits.empty());
        }
        Advance(1);
        EXPECT_LE(completions, 1) << "never twice";
        // The subscriptions go first, then the battle, and one frame passes before the next pass
        // builds a new battle.
        watches.clear();
        engine::Destroy(controller->State().CoreGameGO.Get());
        engine_.Step();
    }
}

TEST_F(EnemyAttack, RowZeroSelfDestructsDownItsOwnColumnAndIsNobodysKill) {
    struct Case {
        int columnShift;
        bool hits;
    };
    // Shift 0 puts the enemy over the hero, who must be hit; shift 1 puts it one column aside,
    // where the blast has to miss.
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        Start("Test_LoseStage");
        WatchHeroes();
        HeroScript* hero = heroes[0];
        const int column = hero->HeroColumn + c.columnShift;
        EnemyDestructAttackAbility* attack = nullptr;
        TestFighterEnemyScript* enemy = Spawn(
            [&](TestFighterEnemyScript& k) { attack = k.CreateAbility<EnemyDestructAttackAbility>(T::OnAction); },
            column, 0);
        ASSERT_NE(enemy, nullptr);
        // The attack is put on a cooldown of 3 on purpose, to show that row 0 overrides it.
        attack->Cooldown = 3;
        attack->ResetCooldown();
        ASSERT_TRUE(attack->CanActivate()) << "row 0: usable though cooling down";
        // Read before the ability is used, since the enemy does not survive it.
        const float damage = attack->GetDestructDamage();
        ASSERT_EQ(attack->GetAbilityDisplayInfos().size(), 1u);
        EXPECT_EQ(attack->GetAbilityDisplayInfos()[0].InfoIcon, "iconSelfdestruct");

        // A shared pointer, so the source stays readable after the kill event has passed.
        ITarget::SourcePtr killer;
        engine::Subscription kills = controller->Events().OnEnemyKilled.Subscribe(
            [&](EnemyScript* killed, const ITarget::SourcePtr& source) {
                // Keeps the source for this enemy alone, should another die meanwhile.
                if (killed == enemy) killer = source;
            });
        bool completed = false;
        enemy->UseAbility(T::OnAction, [&] { completed = true; });
        RunUntil([&] { return completed; }, 3);
        ASSERT_TRUE(completed);
        EXPECT_TRUE(enemy->IsDead);
        EXPECT_TRUE(enemy->IsSelfKilled);
        // The cast gives null both when no kill was reported and when the source is of another
        // type, so the next check covers either.
        auto* own = dynamic_cast<EnemyAbilitySource*>(killer.get());
        ASSERT_NE(own, nullptr) << "killed by its own ability, not by a hero";
        EXPECT_EQ(own->Enemy.Get(), enemy);
        if (c.hits) {
            ASSERT_EQ(hits.size(), 1u);
            EXPECT_EQ(hits[0].hero, hero);
            // Compares the raw amount, before anything the hero might take off it.
            EXPECT_FLOAT_EQ(hits[0].amount, damage);
        } else {
            EXPECT_TRUE(hits.empty()) << "the nearest hero stands beside its column";
        }
        watches.clear();
        engine::Destroy(controller->State().CoreGameGO.Get());
        engine_.Step();
    }
}

TEST_F(EnemyAttack, AKindThatNeverSelfDestructsAttacksNormallyInRowZero) {
    Start("Test_LoseStage");
    WatchHeroes();
    // The same ability and the same row as in the self-destruct test, with another kind of enemy:
    // the kind alone makes the difference.
    auto [enemy, attack] = Attacker<EnemyDestructAttackAbility>(heroes[0], 0, "TestShield");
    EXPECT_TRUE(attack->GetAbilityDisplayInfos().empty()) << "no self-destruct row";
    bool completed = false;
    enemy->UseAbility(T::OnAction, [&] { completed = true; });
    RunUntil([&] { return completed; }, 3);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(enemy->IsDead);
    EXPECT_FALSE(enemy->IsSelfKilled);
}

TEST_F(EnemyAttack, AnArrowFliesSixteenUnitsASecondAndLandsOnce) {
    Start("Test_LoseStage");
    WatchHeroes();
    HeroScript* hero = heroes[0];
    struct Case {
        float travelFactor;
        float seconds;
        bool aimed;  // at the hero (else at an empty point)
    };
    // The arrow starts 8 units above its end, so 16 units a second take 0.5 s, and a factor of 0.8
    // shortens that to 0.4 s. The first two cases fly to a point, the third at the hero.
    for (const Case& c : {Case{1, 0.5f, false}, Case{0.8f, 0.4f, false}, Case{1, 0.5f, true}}) {
        hits.clear();
        const engine::Vec3 end = hero->Position();
        const engine::Vec3 start = end + engine::Vec3{0, 8, 0};
        engine::GameObject* object = CoreGameUtilities::SpawnObjectInCoreGame(controller, "Prefabs/EnemyAttack/BallistaArrow", start);
        ASSERT_NE(object, nullptr);
        auto* arrow = object->GetComponent<EnemyArrowProjectile>();
        ASSERT_NE(arrow, nullptr);
        arrow->SetTravelTimeFactor(c.travelFactor);
        int landings = 0;
        TargetHitInfo landed;
        arrow->Init(nullptr, 12, [&](const TargetHitInfo& hit) {
            ++landings;
            landed = hit;
        });
        if (c.aimed)
            arrow->Activate(hero, -1);
        else
            arrow->ShootArrowToPosition(end);
        // Checks 0.05 s before and after the expected landing. For 0.5 s that means still flying
        // at 0.45 and landed by 0.55.
        Advance(c.seconds - 0.05);
        EXPECT_EQ(landings, 0) << "still flying";
        Advance(0.1);
        EXPECT_EQ(landings, 1);
        EXPECT_NEAR(object->transform().Position().y, end.y, 1e-3f);
        // A shot at a position lands and calls back as well, but reports no hit and hurts nobody,
        // although the hero stands at that very point.
        EXPECT_EQ(landed.DidHit(), c.aimed);
        EXPECT_EQ(hits.size(), c.aimed ? 1u : 0u);
        Advance(1);
        EXPECT_EQ(landings, 1) << "once";
    }
}

// Every thrown object shows its own picture while it flies, turned from its tip-down rest
// pose along its way, and hides it once it lands, where its splinters burst: they leave the
// arrow for the battle's root, outlive it, and go a second later.
TEST_F(EnemyAttack, EveryThrownObjectShowsItsPictureWhileItFliesAndBurstsWhereItLands) {
    Start("Test_LoseStage");
    HeroScript* hero = heroes[0];
    for (const char* name : {"BallistaArrow", "ClumsyArrow", "SpinySplitterAttack", "AcidArrow", "PoisonArrow",
                             "IceArrow", "NinjaWeakShuriken", "NinjaMediumKunai", "NinjaStrongSai",
                             "NinjaBossStrongSai"}) {
        SCOPED_TRACE(name);
        // Four across and four up make about 5.66 units, or roughly 0.35 s of flight; the waits
        // below are set by that.
        const engine::Vec3 start = hero->Position() + engine::Vec3{4, 4, 0};
        engine::GameObject* object =
            CoreGameUtilities::SpawnObjectInCoreGame(controller, std::string("Prefabs/EnemyAttack/") + name, start);
        ASSERT_NE(object, nullptr);
        auto* arrow = object->GetComponent<EnemyArrowProjectile>();
        ASSERT_NE(arrow, nullptr);
        engine::GameObject* picture = arrow->arrowImage.Get();
        ASSERT_NE(picture, nullptr);
        const auto* sprite = picture->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr) << "a picture to fly";
        EXPECT_TRUE(engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(sprite->Collection(), sprite->SpriteName())))
            << sprite->SpriteName();
        EXPECT_GT(sprite->size.x, 0.1f);
        EXPECT_GT(sprite->size.y, 0.1f);
        // Held by handle because the effect leaves the arrow and is destroyed at a different time.
        const engine::Handle<engine::GameObject> hit = arrow->hitEffect;
        ASSERT_TRUE(hit);
        EXPECT_FALSE(hit->ActiveInHierarchy()) << "asleep in flight";
        // With no owner and no callback the landing must still work, so this covers the null case
        // for each of the objects.
        arrow->Init(nullptr, 1, nullptr);
        const engine::Vec3 end = hero->Position();
        arrow->ShootArrowToPosition(end);
        // Still in the air: 0.2 s of about 0.35 s have passed.
        Advance(0.2);
        EXPECT_TRUE(picture->ActiveInHierarchy());
        // Down and to the left: turned clockwise from pointing down, between down and left.
        const float turn = picture->transform().LocalRotation();
        // Negative angles turn clockwise, and 0 is pointing down. A straight way down and to the
        // left would be -45, so the limits of -5 and -90 leave room for a bent path.
        EXPECT_LT(turn, -5) << "turned toward its way";
        EXPECT_GT(turn, -90);
        const engine::Handle<engine::GameObject> flight(object);
        Advance(0.3);  // landed at 0.35 s, destroyed 0.4 s later
        EXPECT_FALSE(picture->ActiveSelf()) << "hidden on landing";
        ASSERT_TRUE(hit);
        EXPECT_TRUE(hit->ActiveInHierarchy());
        EXPECT_EQ(hit->transform().Parent(), &controller->State().CoreGameGO->transform()) << "left the arrow";
        const engine::Vec3 at = hit->transform().Position();
        // The effect sits at the tip and not at the object's origin, hence the generous 0.8 units.
        EXPECT_LT(std::hypot(at.x - end.x, at.y - end.y), 0.8f) << "at the tip, where it landed";
        // Now 0.8 s after the shot, just past the arrow's removal at about 0.75 s and well before
        // the splinters go at about 1.35 s.
        Advance(0.3);
        EXPECT_FALSE(flight) << "the arrow is gone";
        EXPECT_TRUE(hit) << "its splinters are not";
        // Brings the total to 1.6 s, beyond the second the splinters have after landing.
        Advance(0.8);
        EXPECT_FALSE(hit) << "they go on their own";
    }
}

// The hatchling's fireball is an object of its own that shows as it flies: it turns as a whole
// to point its picture (drawn pointing down) along its way, frame by frame, lands once on its
// hero at sixteen units a second and stops turning there.
TEST_F(EnemyAttack, TheHatchlingsFireballFacesItsFlightAndLandsOnItsHero) {
    Start("Test_LoseStage");
    WatchHeroes();
    HeroScript* hero = heroes[0];
    // Straight down, down to the left and down to the right, so a turn with the wrong sign shows.
    // The distances of 8, 7.2 and 6.7 units give flights of about 0.5, 0.45 and 0.42 s.
    for (const engine::Vec3 offset : {engine::Vec3{0, 8, 0}, engine::Vec3{4, 6, 0}, engine::Vec3{-6, 3, 0}}) {
        SCOPED_TRACE(offset.x);
        hits.clear();
        const engine::Vec3 start = hero->Position() + offset;
        engine::GameObject* object =
            CoreGameUtilities::SpawnObjectInCoreGame(controller, HatchlingAttackAbility::FlamePrefab, start);
        ASSERT_NE(object, nullptr);
        auto* fireball = object->GetComponent<EnemyHatchlingProjectile>();
        ASSERT_NE(fireball, nullptr);
        const auto* picture = object->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(picture, nullptr) << "a fireball that shows";
        EXPECT_EQ(picture->SpriteName(), "DragonFireball");
        int landings = 0;
        TargetHitInfo landed;
        fireball->Init(nullptr, 12, [&](const TargetHitInfo& hit) {
            ++landings;
            landed = hit;
        });
        fireball->Activate(hero, -1);
        const float seconds = std::hypot(offset.x, offset.y) * EnemyArrowProjectile::TRAVEL_TIME_MULT;
        // Less than half of even the shortest of the three flights, so the fireball is still
        // moving when the next frame is measured.
        Advance(0.2);
        // Turned by the rule of the arrows: from straight down towards the last frame's motion.
        const engine::Vec3 before = object->transform().Position();
        engine_.Step();
        const engine::Vec3 moved = object->transform().Position() - before;
        // The motion is divided by its own length below, so it must not be zero.
        ASSERT_GT(std::hypot(moved.x, moved.y), 0.f);
        // The sine and cosine below need radians. A rotation of 0 then faces (0, -1), and 90
        // degrees faces (1, 0).
        const float radians = object->transform().LocalRotation() * float(M_PI) / 180;
        // Down, (0, -1), turned counter-clockwise by the rotation.
        const engine::Vec2 facing{std::sin(radians), -std::cos(radians)};
        // The turn follows the motion a frame late, which the ease-in curve bends by a degree or two.
        const float length = std::hypot(moved.x, moved.y);
        // The cross product of the facing with the motion, divided by the motion's length, is the
        // sine of the angle between them; 0.06 allows about 3.4 degrees.
        EXPECT_NEAR((facing.x * moved.y - facing.y * moved.x) / length, 0, 0.06f) << "along the motion";
        // The sine is zero for the opposite direction as well, so the sign of the dot product has
        // to rule that out.
        EXPECT_GT(facing.x * moved.x + facing.y * moved.y, 0) << "ahead, not behind";
        // A full flight time on top of what has already passed, so the landing is certainly behind
        // us.
        Advance(seconds);
        EXPECT_EQ(landings, 1);
        EXPECT_TRUE(landed.DidHit());
        EXPECT_EQ(hits.size(), 1u);
        EXPECT_FALSE(fireball->updateFacingDirection) << "it stops turning where it lands";
        Advance(1);
        EXPECT_EQ(landings, 1) << "once";
    }
}

TEST_F(EnemyAttack, AnArcherShootsFromAnyRowAndItsArrowHitsAHero) {
    Start("Test_LoseStage");
    WatchHeroes();
    auto [enemy, archer] = Attacker<ArcherAttackAbility>(heroes[0], 6);
    // No farthest row, as row 6 would lie beyond an ordinary range.
    archer->Range = -1;
    archer->SetArrowPrefab("BallistaArrow");
    ASSERT_FALSE(archer->arrowPrefab.empty());
    EXPECT_TRUE(archer->IsRangedAttack);
    EXPECT_FLOAT_EQ(archer->GetCurrentDamage(), enemy->CurrentDamage()) << "the arrow's damage outside row 0";
    bool completed = false;
    enemy->UseAbility(T::OnAction, [&] { completed = true; });
    // The ability may complete while the arrow is still in the air, so the wait is for both the
    // completion and the hit.
    RunUntil([&] { return completed && !hits.empty(); }, 5);
    EXPECT_TRUE(completed);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].amount, enemy->CurrentDamage());
}

TEST_F(EnemyAttack, ABallistaHitsOnlyAHeroInItsOwnColumn) {
    struct Case {
        int columnShift;
        bool hits;
    };
    // The shifted case still completes its attack; the missing hit is the difference, so both are
    // checked.
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        Start("Test_Stage");
        WatchHeroes();
        BallistaAttackAbility* ballista = nullptr;
        EnemyScript* enemy = Spawn(
            [&](TestFighterEnemyScript& k) { ballista = k.CreateAbility<BallistaAttackAbility>(T::OnAction); },
            heroes[0]->HeroColumn + c.columnShift, 5);
        ballista->Range = -1;
        ballista->SetArrowPrefab("BallistaArrow");
        bool completed = false;
        enemy->UseAbility(T::OnAction, [&] { completed = true; });
        RunUntil([&] { return completed; }, 5);
        // Completion does not mean the bolt has landed, and the case that expects no hit would
        // pass too early without this wait.
        Advance(1.5);  // the bolt's flight
        EXPECT_TRUE(completed);
        EXPECT_EQ(hits.size(), c.hits ? 1u : 0u) << "shift " << c.columnShift;
        watches.clear();
        engine::Destroy(controller->State().CoreGameGO.Get());
        engine_.Step();
    }
}

TEST_F(EnemyAttack, ARangedDestructAttackDealsItsSelfDestructDamageFromRowZeroUndodgeably) {
    Start("Test_Stage");
    // The same ability in the same column, once in row 1 and once in row 0, so that the row alone
    // decides which damage applies.
    auto [far, farArcher] = Attacker<ArcherAttackAbility>(heroes[0], 1);
    auto [near, nearArcher] = Attacker<ArcherAttackAbility>(heroes[0], 0);
    farArcher->Range = nearArcher->Range = -1;
    // Outside row 0 the shot's damage is the enemy's own times the ability's multiplier.
    EXPECT_FLOAT_EQ(farArcher->GetCurrentDamage(), far->CurrentDamage() * farArcher->DamageMult);
    EXPECT_FLOAT_EQ(nearArcher->GetCurrentDamage(), nearArcher->GetDestructDamage());
    EXPECT_EQ(nearArcher->GetAbilityDisplayInfos().size(), 2u) << "the shot and the self-destruct";
    bool completed = false;
    near->UseAbility(T::OnAction, [&] { completed = true; });
    // Checked straight after the use and before any time passes, since the enemy is about to die.
    // The flag must already be switched off when the attack starts.
    EXPECT_FALSE(nearArcher->IsRangedAttack) << "a self-destruct is no ranged attack";
    RunUntil([&] { return completed; }, 3);
    EXPECT_TRUE(near->IsDead);
}

TEST_F(EnemyAttack, EveryAttackCompletesOnceAlsoWhenItHasNothingToDo) {
    Start("Test_Stage");
    // Without an owner (never initialised): each completes at once.
    engine::GameObject* host = engine::GameObject::Create("Host", &controller->State().CoreGameGO->transform());
    // Added straight to a plain object instead of through a kind of enemy, so none of them has an
    // owner to act for.
    std::vector<EnemyAbility*> bare = {EnemyAbility::AddTo<EnemyAttackAbility>(*host),
                                       EnemyAbility::AddTo<MeleeAttackAbility>(*host),
                                       EnemyAbility::AddTo<PawnDestructAttackAbility>(*host)};
    for (EnemyAbility* ability : bare) {
        int completions = 0;
        engine::Subscription done = ability->OnAbilityComplete.Subscribe([&](EnemyAbility*) { ++completions; });
        ability->Activate();
        // Half a second gives a second completion time to show up; the count must be exactly one.
        Advance(0.5);
        EXPECT_EQ(completions, 1) << ability->GetClassName();
    }
    // A pawn that may not self-destruct stays, and its activation still completes.
    PawnDestructAttackAbility* pawn = nullptr;
    EnemyScript* enemy = Spawn(
        [&](TestFighterEnemyScript& k) { pawn = k.CreateAbility<PawnDestructAttackAbility>(T::OnAction); }, 1, 0);
    // The tag forbids the self-destruct although the pawn stands in row 0, where it would
    // otherwise be due.
    enemy->AddTag("NoSelfDestruct", nullptr);
    int calls = 0;
    enemy->UseAbility(T::OnAction, [&] { ++calls; });
    Advance(1);
    // Zero calls would leave whoever waits for the ability hanging, and two would report it
    // finished twice.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(enemy->IsDead);
}

}  // namespace
}  // namespace abilitytest
