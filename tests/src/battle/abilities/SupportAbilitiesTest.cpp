// The supporting enemies' abilities on enemies of a real battle: the auras' rectangle, buffs
// and heals, the links' choice, renewal and release, and activations that find nothing to do.

#include <algorithm>
#include <string>
#include <vector>

#include "src/battle/board/StageScript.h"
#include "src/battle/abilities/AuraAbilities.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnrageAbility.h"
#include "src/battle/abilities/NinjaAbilities.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/battle/abilities/LinkAbilities.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/TotemEffects.h"
#include "src/battle/enemies/TotemSubphaseController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/model/BonusType.h"
#include "src/model/EnemyModel.h"
#include "tests/src/battle/abilities/AbilityFixture.h"

namespace abilitytest {
namespace {

using T = EnemyAbilityTrigger;

/// A controlled totem effect of group G that acts until the test completes it.
template <TotemEffectType G>
class TestTotemEffect : public ControlledTotemEffect {
public:
    static constexpr std::string_view ClassName = "TestTotemEffect";
    ::EffectType EffectType() const override { return ::EffectType::StompTotem; }
    ::TotemEffectType TotemEffectType() const override { return G; }
    // A second call within the same turn returns before the base class runs, so runs counts real
    // activations and not mere calls. The flag stays set until the effect's turn start has been
    // run, which is why the sub-phase test calls OnTurnStartEnemy before it expects a second run.
    void Activate() override {
        if (activatedThisTurn) return;
        activatedThisTurn = true;
        ControlledTotemEffect::Activate();
        ++runs;
    }
    int runs = 0;
};
using TestStomp = TestTotemEffect<TotemEffectType::Stomp>;
using TestLightning = TestTotemEffect<TotemEffectType::Lightning>;

// The kind exists for its width of 3. With a width equal to the height, an aura that swapped its
// column and row extents would still cover the same cells.
constexpr const char* kSupportKinds = R"({
  "SupportTestWide": {"BaseType": "TestKind", "Skin": "StoneBlock", "Tags": [], "HPMult": 1, "DamageMult": 1,
                      "DestructMult": 0, "Width": 3, "Height": 1}
})";

class SupportAbilities : public AbilityFixture {
protected:
    // A failed ASSERT in the base SetUp merely returns from that function, so the failure has to
    // be asked for here before the rest goes on. The extra kind is parsed before the battle
    // starts, and tests may then spawn it by name.
    void SetUp() override {
        AbilityFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(EnemyModel::instance()->ParseEnemies(kSupportKinds));
        StartHeld();
    }
    // Parameters reach an ability through its class name: the result is {"AbilitiesOverride":
    // {className: parameters}}. A name that differs from the class the test binds would leave that
    // ability without them.
    static engine::Dictionary Override(const std::string& className, engine::Dictionary abilityParameters) {
        return engine::Dictionary{{"AbilitiesOverride", engine::Dictionary{{className, std::move(abilityParameters)}}}};
    }
    /// An enemy binding one new A under `triggers`, with A's parameters `parameters`.
    template <class A>
    std::pair<EnemyScript*, A*> With(std::vector<T> triggers, engine::Dictionary parameters, int column, int row,
                                     const std::string& kind = "TestShield") {
        // The callback writes this local by reference, so it has to run before Spawn returns. If
        // it does not run, the ability comes back null, which is why several tests assert on it
        // before they go on.
        A* ability = nullptr;
        const engine::Dictionary overrides = Override(std::string(A::ClassName), std::move(parameters));
        EnemyScript* enemy = Spawn([&](TestFighterEnemyScript& k) { ability = k.CreateAbility<A>(triggers); }, column,
                                   row, &overrides, kind);
        return {enemy, ability};
    }
    /// A plain enemy (no abilities) at (column, row).
    EnemyScript* Plain(int column, int row) { return Spawn({}, column, row, nullptr, "TestShield"); }
    // Unlike With and Plain, this takes the kind as the enemy data describes it, with the
    // abilities and numbers found there and no overrides. The kind's info is dereferenced without
    // a check, so the name must be one that the data or SetUp has parsed.
    EnemyScript* OfKind(const std::string& kind, int column, int row) {
        return controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *EnemyModel::instance()->GetEnemyBaseInfo(kind), 1,
                                       false, nullptr, nullptr, 0);
    }
    static bool Linked(const EnemyScript* enemy) { return enemy->HasAnyTag({"Linked"}); }
};

// ---- auras --------------------------------------------------------------------------------------

TEST_F(SupportAbilities, AnAurasDefaultAreaCoversColumnsByWidthAndRowsByHeight) {
    // A 3 x 1 owner with Size 1: 5 columns (2 to each side of the centre) and 3 rows.
    auto [owner, aura] = With<EnemyAuraAbility>({T::None}, {{"DamageMult", 0.5f}}, 2, 5, "SupportTestWide");
    // The extents come from the owner's dimensions plus Size on both sides: 3 + 2 * 1 = 5 columns
    // and 1 + 2 * 1 = 3 rows.
    ASSERT_NE(aura, nullptr);
    EXPECT_EQ(aura->areaX, 5);
    EXPECT_EQ(aura->areaY, 3);
    // The positions tell the two axes apart. Around the owner at (2, 5) the area spans columns 0
    // to 4 and rows 4 to 6, so (0, 5) and (3, 6) are inside and (3, 7) is not. With the extents
    // swapped, (0, 5) would fall out and (3, 7) would come in.
    EnemyScript* twoColumnsLeft = Plain(0, 5);
    EnemyScript* twoRowsUp = Plain(3, 7);
    EnemyScript* rowAbove = Plain(3, 6);
    aura->Activate();
    EXPECT_FLOAT_EQ(twoColumnsLeft->GetBonus(BonusType::DamageMultAdd), 0.5f) << "the columns follow AreaX";
    EXPECT_FLOAT_EQ(twoRowsUp->GetBonus(BonusType::DamageMultAdd), 0) << "the rows follow AreaY";
    EXPECT_FLOAT_EQ(rowAbove->GetBonus(BonusType::DamageMultAdd), 0.5f);
    EXPECT_FLOAT_EQ(owner->GetBonus(BonusType::DamageMultAdd), 0.5f) << "the owner is in its own aura";
}

TEST_F(SupportAbilities, AnAurasBuffsFollowTheRectangleAndGoWithItsOwner) {
    auto [owner, aura] = With<EnemyAuraAbility>({T::OnTurnStart}, {{"DamageMult", 0.5f}, {"DamageTakenMult", -0.2f}},
                                                3, 5);
    // The neighbour starts right beside the owner, later moves to (6, 8), well outside the
    // rectangle, and returns to (4, 6), again next to the owner. Both bonuses are additive, so
    // their value without a buff is 0.
    EnemyScript* neighbour = Plain(4, 5);
    aura->Activate();
    EXPECT_FLOAT_EQ(neighbour->GetBonus(BonusType::DamageMultAdd), 0.5f);
    EXPECT_FLOAT_EQ(neighbour->GetBonus(BonusType::DamageTakenMultAdd), -0.2f);
    // Refreshing happens every turn, so it must not stack: a second pair on top of the first would
    // read 1.0 here instead of 0.5.
    aura->Activate();
    EXPECT_FLOAT_EQ(neighbour->GetBonus(BonusType::DamageMultAdd), 0.5f) << "a refresh lays no second pair";

    neighbour->SetBoardPosition(BoardPosition(StageScript::Of(controller), 6, 8), true);
    // Membership is worked out anew at a refresh, which also has to take the buff back from an
    // enemy that has moved away, not just give it to those now inside.
    aura->Activate();
    EXPECT_FLOAT_EQ(neighbour->GetBonus(BonusType::DamageMultAdd), 0) << "it left the rectangle";
    neighbour->SetBoardPosition(BoardPosition(StageScript::Of(controller), 4, 6), true);
    // The event is raised instead of calling Activate, so this step also covers the wiring between
    // the player's turn start and the aura.
    controller->Events().OnTurnStartPlayer.Invoke();
    EXPECT_FLOAT_EQ(neighbour->GetBonus(BonusType::DamageMultAdd), 0.5f) << "the player turn start refreshes";

    // The buffs sit on the neighbour, not on the owner, so they need an explicit removal when the
    // owner dies. The neighbour is still alive here, and the time advanced gives the death room to
    // finish.
    owner->Kill(nullptr);
    Advance(3);
    EXPECT_FLOAT_EQ(neighbour->GetBonus(BonusType::DamageMultAdd), 0) << "the owner's death takes its buffs";
    EXPECT_FLOAT_EQ(neighbour->GetBonus(BonusType::DamageTakenMultAdd), 0);
}

TEST_F(SupportAbilities, ThreeAuraInstancesEachGiveAPairAndARow) {
    EnemyScript* banner = OfKind("WarBanner", 3, 5);
    ASSERT_NE(banner, nullptr);
    EnemyScript* neighbour = Plain(3, 6);
    int auras = 0;
    // The auras come from the kind's own bindings, so they are found by type among all its
    // abilities. Activating them one by one shows that instances of the same class do not replace
    // each other's buffs on a shared neighbour.
    for (const auto& [trigger, ability] : banner->AllAbilities())
        if (auto* aura = dynamic_cast<EnemyAuraAbility*>(ability)) {
            ++auras;
            aura->Activate();
        }
    EXPECT_EQ(auras, 3);
    // Each instance adds its DamageMult to the additive total.
    EXPECT_NEAR(neighbour->GetBonus(BonusType::DamageMultAdd), 3 * 1.25f, 1e-4);
    int rows = 0;
    // The comparison yields 0 or 1, so the sum counts the rows with this icon and ignores rows
    // that other abilities may contribute.
    for (const AbilityDisplayInfo& row : banner->GetAllAbilityDisplayInfos())
        rows += row.InfoIcon == "iconCoreEnemySkillMagicAbility";
    EXPECT_EQ(rows, 3);
}

TEST_F(SupportAbilities, TheSpeedAuraPassesTotemsAndNonEssentialsUnlessAsked) {
    struct Case {
        bool affectNonEssential;
        float onTotem;
    };
    // The walker gets its extra step in both cases, which shows that the aura worked. Only the
    // totem's value depends on the flag: 0 without it, 1 with it.
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        auto [owner, aura] = With<EnemyMoveAuraAbility>(
            {T::OnPostSpawn, T::OnTurnStart, T::OnPostAction},
            {{"ExtraSteps", 1}, {"AffectNonEssentialTags", c.affectNonEssential}}, 3, 5);
        EnemyScript* walker = Plain(2, 5);
        EnemyScript* totem = Plain(4, 5);
        totem->AddTag("Totem", nullptr);
        aura->Activate();
        EXPECT_FLOAT_EQ(walker->GetBonus(BonusType::ExtraStep), 1);
        EXPECT_FLOAT_EQ(totem->GetBonus(BonusType::ExtraStep), c.onTotem) << c.affectNonEssential;
        // Both cases use the same three cells, so the first trio has to be gone before the second
        // is spawned. The board cells are cleared first, then the objects are destroyed, and the
        // step lets the engine carry that out. A leftover owner could also still buff the second
        // walker.
        for (EnemyScript* enemy : {owner, walker, totem}) {
            enemy->ClearFromBoard();
            engine::Destroy(&enemy->gameObject());
        }
        engine_.Step();
    }
}

TEST_F(SupportAbilities, TheHealingAuraHealsItsNeighboursButNotThePoisonedOrOtherHealers) {
    EnemyScript* healer = OfKind("HealingAura", 3, 5);  // HealMult 0.1
    ASSERT_NE(healer, nullptr);
    // The heal is a share of the healer's maximum, not the target's: 0.1 * 300 = 30, so 100
    // becomes 130. The targets have a maximum of 200, and a heal based on that would give 120
    // instead.
    healer->OverrideMaxHp(300);
    EnemyScript* hurt = Plain(4, 5);
    EnemyScript* poisoned = Plain(2, 5);
    EnemyScript* otherHealer = OfKind("HealingAura", 3, 6);
    // All three are adjacent to the healer and stand at half health, so neither distance nor full
    // health can explain why two of them stay at 100.
    for (EnemyScript* enemy : {hurt, poisoned, otherHealer}) {
        enemy->OverrideMaxHp(200);
        enemy->SetCurrentHP(100);
    }
    Effect::CreateEffect<enemytest::TestStatusEffect<EffectType::Poison>>({.target = poisoned, .duration = 3});
    EnemyHealingAuraAbility* heal = nullptr;
    for (const auto& [trigger, ability] : healer->AllAbilities())
        if (auto* found = dynamic_cast<EnemyHealingAuraAbility*>(ability)) heal = found;
    ASSERT_NE(heal, nullptr);
    heal->Activate();
    EXPECT_FLOAT_EQ(hurt->CurrentHP(), 130);
    EXPECT_FLOAT_EQ(poisoned->CurrentHP(), 100);
    EXPECT_FLOAT_EQ(otherHealer->CurrentHP(), 100);
}

// ---- links --------------------------------------------------------------------------------------

TEST_F(SupportAbilities, ALinkTakesTheLowestHpUpToItsTargetsAndPrefersItsTag) {
    auto [linker, link] = With<LinkInvincibleAbility>({T::OnGameStart, T::OnPostMove},
                                                      {{"MaxTargets", 3}, {"DamageTakenMult", 0}}, 3, 6);
    // Three candidates stand below the linker, and MaxTargets would admit them all. The pawn is
    // thus left out because of its tag and not for lack of room.
    EnemyScript* weak = Plain(1, 4);
    EnemyScript* strong = Plain(5, 4);
    EnemyScript* pawn = Plain(3, 3);
    pawn->AddTag("Pawn", nullptr);
    // Giving this one a quarter of its health makes it the first choice by HP. That matters below,
    // where the preferred tag has to outrank it.
    weak->SetCurrentHP(weak->MaxHP() / 4);
    link->Activate();
    EXPECT_TRUE(Linked(weak));
    EXPECT_TRUE(Linked(strong)) << "two eligible of three targets: both";
    EXPECT_FALSE(Linked(pawn)) << "pawns are the dark link's";
    EXPECT_FALSE(Linked(linker));
    EXPECT_FLOAT_EQ(weak->GetBonus(BonusType::DamageTakenMult), 0) << "invincible while linked";

    // One target, the preferred tag on the stronger: it is chosen, and the renewal releases the other.
    link->maxTargets = 1;
    // With one target allowed, HP alone would pick the weak enemy again. Tagging the strong one
    // shows that the tag is weighed before HP.
    link->preferredTag = "Archer";
    strong->AddTag("Archer", nullptr);
    link->Activate();
    EXPECT_TRUE(Linked(strong));
    EXPECT_FALSE(Linked(weak));
    // This bonus is a factor, so its value without a buff is 1, while the additive bonuses of the
    // auras rest at 0.
    EXPECT_FLOAT_EQ(weak->GetBonus(BonusType::DamageTakenMult), 1) << "the last renewal's buff went";

    // The strong enemy is still linked from the renewal before, so this checks that an activation
    // in row 0 lets go of the old link and does not merely skip making new ones.
    linker->SetBoardPosition(BoardPosition(StageScript::Of(controller), 3, 0), true);
    link->Activate();
    EXPECT_FALSE(Linked(strong)) << "a linker in row 0 links nobody";
    EXPECT_FLOAT_EQ(strong->GetBonus(BonusType::DamageTakenMult), 1);
}

TEST_F(SupportAbilities, ALinkersDeathReleasesEveryLink) {
    EnemyScript* linker = OfKind("Link", 3, 6);  // MaxTargets 2, DamageTakenMult 0.5
    ASSERT_NE(linker, nullptr);
    EnemyScript* a = Plain(1, 4);
    EnemyScript* b = Plain(5, 4);
    int renewals = 0;
    engine::Subscription counted;
    // The subscription is limited to the ability bound to OnGameStart. A renewal coming from
    // another binding would not be counted, and the count of 1 belongs to the single use below.
    for (const auto& [trigger, ability] : linker->AllAbilities())
        if (trigger == T::OnGameStart)
            counted = ability->OnAbilityActivated.Subscribe([&](EnemyAbility*) { ++renewals; });
    linker->UseAbility(T::OnGameStart);
    Advance(3);
    EXPECT_EQ(renewals, 1);  // the link animations
    ASSERT_TRUE(Linked(a) && Linked(b));
    // The effect count catches a second buff that the bonus might hide less clearly: two factors
    // of 0.5 would give 0.25, and a second neutral effect would show up only here.
    EXPECT_EQ(a->AttachedEffects().GetAllEffects().size(), 1u) << "one renewal, one buff";
    EXPECT_FLOAT_EQ(a->GetBonus(BonusType::DamageTakenMult), 0.5f);
    // No time is advanced after the kill, so the release has to happen within Kill itself and not
    // at the end of a death animation.
    linker->Kill(nullptr);
    EXPECT_FALSE(Linked(a) || Linked(b));
    EXPECT_FLOAT_EQ(a->GetBonus(BonusType::DamageTakenMult), 1);
    EXPECT_FLOAT_EQ(b->GetBonus(BonusType::DamageTakenMult), 1);
}

TEST_F(SupportAbilities, TheDarkLinkTakesPawnsOnlyTheHighestOpenOneFirst) {
    auto [linker, link] = With<LinkInvincibleDarkAbility>({T::OnGameStart, T::OnPostMove}, {{"MaxTargets", 1}}, 3, 7);
    // The plain enemy stands as high as the chosen pawn, so height alone does not qualify it.
    // Between the two pawns, row 2 beats row 0 for the one place that MaxTargets leaves.
    EnemyScript* plain = Plain(0, 2);
    EnemyScript* low = Plain(1, 0);
    EnemyScript* high = Plain(2, 2);
    for (EnemyScript* pawn : {low, high}) pawn->AddTag("Pawn", nullptr);
    link->Activate();
    EXPECT_TRUE(Linked(high)) << "open columns both; the one above row 0";
    EXPECT_TRUE(high->HasAnyTag({"NoSelfDestruct"}));
    EXPECT_FALSE(Linked(low));
    EXPECT_FALSE(Linked(plain));
    // HasAnyTag is true if either tag is present, so false means that both have been taken off
    // again.
    link->DeactivateAll();
    EXPECT_FALSE(high->HasAnyTag({"Linked", "NoSelfDestruct"}));
}

TEST_F(SupportAbilities, AThrownPawnDiesByItsOwnHandAndOnlyALivingHeroIsStruck) {
    std::vector<HeroScript*> heroes = controller->AllHeroes();
    ASSERT_EQ(heroes.size(), 2u);
    // One hero is killed first, so that the throw has a dead and a living candidate. The list was
    // read beforehand, so its indexes still refer to the same two heroes.
    heroes[0]->Kill(nullptr);
    engine_.Step();
    HeroScript* living = heroes[1];
    LinkInvincibleDarkAbility* link = nullptr;
    LinkInvincibleDarkThrowAbility* thrower = nullptr;
    const engine::Dictionary overrides = Override("LinkInvincibleDarkThrowAbility", {{"InitialCooldown", 0}, {"Range", -1}});
    // Both abilities sit on one enemy because the throw uses the pawns that the link has tied. The
    // overrides name just the throw, and the link runs with its own defaults.
    EnemyScript* linker = Spawn(
        [&](TestFighterEnemyScript& kind) {
            link = kind.CreateAbility<LinkInvincibleDarkAbility>({T::OnGameStart, T::OnPostMove});
            thrower = kind.CreateAbility<LinkInvincibleDarkThrowAbility>(T::OnAction);
        },
        0, 9, &overrides, "TestShield");
    ASSERT_TRUE(link && thrower);
    // The pawn stands in the column of the living hero, with nothing below it.
    const int column = SkillUtils::GetClosestColumn(controller, living->transform().Position().x);
    EnemyScript* pawn = Spawn({}, column, 4, nullptr, "TestFighter");
    pawn->AddTag("Pawn", nullptr);
    link->Activate();
    Advance(2);
    ASSERT_TRUE(Linked(pawn));
    // The pawn may be destroyed while time advances, after which the raw pointer must not be read.
    // The handle turns false once the object is gone, and the checks below accept that as dead.
    const engine::Handle<EnemyScript> thrown(pawn);
    const float livingBefore = living->CurrentHP();
    bool done = false;
    // The throw plays out over time, so its end is learned from the callback, and the results are
    // read after Advance.
    linker->UseAbility(T::OnAction, [&done] { done = true; });
    Advance(4);
    EXPECT_TRUE(done);
    EXPECT_TRUE(!thrown || thrown->IsDead) << "every thrown pawn dies";
    if (thrown) {
        EXPECT_TRUE(thrown->IsSelfKilled) << "by its own hand: no hero is credited";
    }
    EXPECT_LT(living->CurrentHP(), livingBefore) << "the pawn lands in the living hero's column";
    EXPECT_FLOAT_EQ(heroes[0]->CurrentHP(), 0) << "the fallen hero is no target";
    EXPECT_FLOAT_EQ(thrower->CooldownTimer(), 0) << "the cooldown restarts after the throw (Cooldown 0)";
}

TEST_F(SupportAbilities, AnActivationWithNothingToDoEndsAtOnceWithoutACooldown) {
    // The throw without linked pawns, the link without an owner to renew for: whoever waits
    // hears the end at once, no listener stays behind, and the cooldown does not restart.
    auto [thrower, pair] = With<LinkInvincibleDarkThrowAbility>({T::OnAction}, {{"Cooldown", 2}, {"InitialCooldown", 0}, {"Range", -1}}, 3, 6);
    ASSERT_NE(pair, nullptr);
    // The number of listeners before the first use is the baseline. UseAbility with a callback has
    // to listen for the end, and that listener must be gone again after every use.
    const size_t listeners = pair->OnAbilityComplete.Count();
    // Repeating the use shows what a single one would hide. If an empty throw restarted the
    // cooldown of 2, CanActivate would fail on the second pass, and a leftover listener would
    // raise the count from turn to turn.
    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_TRUE(pair->CanActivate());
        bool done = false;
        thrower->UseAbility(T::OnAction, [&done] { done = true; });
        // Nothing is advanced between the use and this check, so the callback must have run inside
        // UseAbility. A battle waiting for it would otherwise stand still.
        EXPECT_TRUE(done) << "turn " << turn;
        EXPECT_EQ(pair->OnAbilityComplete.Count(), listeners) << "no waiting listener builds up";
        EXPECT_FLOAT_EQ(pair->CooldownTimer(), 0);
    }
}

// ---- the totem sub-phase ------------------------------------------------------------------------

TEST_F(SupportAbilities, TheTotemGroupsRunOneAfterAnotherAsTheirEffectsComplete) {
    // Raising this event starts the totem sub-phase, here with no totem on the board. If the empty
    // groups did not pass, the phase would wait for completions that cannot come.
    controller->Events().OnObjectAction.Invoke();
    TotemSubphaseController* subphase = TotemSubphaseController::Of(controller);
    ASSERT_NE(subphase, nullptr);
    EXPECT_FALSE(subphase->RunningGroup()) << "without totems every group passes at once";

    auto totem = [&](int column) { return OfKind("CursedTotem", column, 5); };
    EnemyScript* firstStompTotem = totem(1);
    auto* stompA = Effect::CreateEffect<TestStomp>({.target = firstStompTotem});
    auto* stompB = Effect::CreateEffect<TestStomp>({.target = totem(3)});
    auto* lightning = Effect::CreateEffect<TestLightning>({.target = totem(5)});
    ASSERT_TRUE(stompA && stompB && lightning);
    // Creating an effect on a totem is enough to enter it in the controller's registry, where it
    // is found by its group. The test registers nothing itself.
    EXPECT_EQ(subphase->EffectsOf(TotemEffectType::Stomp).size(), 2u);
    int used = 0;
    int completed = 0;
    engine::Subscription onUsed = controller->Events().OnTotemUsed.Subscribe([&](Effect*) { ++used; });
    engine::Subscription onDone = controller->Events().OnTotemComplete.Subscribe([&](Effect*) { ++completed; });

    controller->Events().OnObjectAction.Invoke();
    EXPECT_EQ(stompA->runs, 1);
    EXPECT_EQ(stompB->runs, 1) << "a group acts all at once";
    EXPECT_EQ(lightning->runs, 0);
    EXPECT_EQ(subphase->ActiveTotemEffectsCount(), 2);
    // One of the two stomps is still active, so the count falls from 2 to 1 and the lightning has
    // to wait. The second completion brings it to 0 and starts the next group directly, with no
    // time advanced.
    stompA->Complete();
    EXPECT_EQ(lightning->runs, 0) << "the next group waits for the whole group";
    stompB->Complete();
    EXPECT_EQ(lightning->runs, 1);
    EXPECT_EQ(subphase->RunningGroup(), TotemEffectType::Lightning);
    lightning->Complete();
    EXPECT_FALSE(subphase->RunningGroup());
    EXPECT_EQ(used, 3);
    EXPECT_EQ(completed, 3);

    // Next turn: a totem destroyed mid-run completes its effect, so its group does not wait.
    for (Effect* effect : std::vector<Effect*>{stompA, stompB, lightning}) effect->OnTurnStartEnemy();
    controller->Events().OnObjectAction.Invoke();
    // Completing this one leaves the first totem's stomp as the sole effect the group waits for,
    // so the lightning can start only if destroying that totem counts as a completion. The
    // destroyed totem's effect is not read again afterwards.
    stompB->Complete();
    firstStompTotem->ClearFromBoard();
    engine::Destroy(&firstStompTotem->gameObject());
    engine_.Step();
    EXPECT_EQ(lightning->runs, 2);
    EXPECT_EQ(subphase->EffectsOf(TotemEffectType::Stomp).size(), 1u) << "the gone totem's effect left the registry";
}

// ---- the ninja and the chained ogre ---------------------------------------------------------------

TEST_F(SupportAbilities, ANinjasCounterArmsOnceATurnAndStrikesALivingHero) {
    // The delay of 5 is longer than the 2 advanced below, so the strike seen there comes from the
    // balls' return and not from the delay running out.
    auto [ninja, counter] = With<NinjaCounterAbility>({T::OnHit}, {{"AttackDelay", 5}, {"DamageMult", 2}}, 3, 5);
    ASSERT_NE(counter, nullptr);
    std::vector<HeroScript*> heroes = controller->AllHeroes();
    ASSERT_EQ(heroes.size(), 2u);
    heroes[0]->Kill(nullptr);
    engine_.Step();
    HeroScript* living = heroes[1];
    const float before = living->CurrentHP();
    const auto hit = std::make_shared<BallSource>(nullptr, false);
    // Both hits come before any time passes. Should each arm its own counter, the attack count and
    // the hero's loss further down would be doubled.
    ninja->Damage({.amount = 1, .source = hit});
    ninja->Damage({.amount = 1, .source = hit});
    EXPECT_TRUE(counter->IsArmed()) << "two hits in a turn arm one counter";
    controller->Events().OnBallsReturned.Invoke();
    EXPECT_FALSE(counter->IsArmed()) << "the balls' return throws at once";
    Advance(2);
    EXPECT_EQ(counter->AttacksThisTurn(), 1);
    EXPECT_FLOAT_EQ(before - living->CurrentHP(), counter->GetCurrentDamage()) << "the living hero is struck";
    EXPECT_FALSE(counter->IsThrowing) << "the throw ended";
    ninja->Damage({.amount = 1, .source = hit});
    EXPECT_FALSE(counter->IsArmed()) << "armed once a turn";
    // The turn's limit rests on state that ResetTurn clears, so the same hit that was ignored just
    // before arms the counter again.
    counter->ResetTurn();
    ninja->Damage({.amount = 1, .source = hit});
    EXPECT_TRUE(counter->IsArmed());
    // The ninja dies while a counter is armed and waiting. The time advanced afterwards lets
    // anything still pending run without its owner, and the battle has to go on.
    ninja->Kill(nullptr);
    Advance(1);
    EXPECT_FALSE(controller->State().gameEnded);
}

TEST_F(SupportAbilities, ASmokeBombLaysItsOwnCopyOfTheParametersAndWeighsTheTurnsLoss) {
    auto [ninja, bomb] = With<SmokeBombWeakAbility>({T::None}, {{"HealthThreshold", 0.5f}, {"Duration", 1}}, 3, 5);
    ASSERT_NE(bomb, nullptr);
    // The flag is added to a separate dictionary meant for the intangibility, so the parameters
    // the ability was given stay as they were.
    EXPECT_FALSE(bomb->Parameters.Contains("IsCooldownDisabledOnFirstTurn")) << "the ability's copy is not written";
    ASSERT_TRUE(bomb->intangibilityParams.Contains("IsCooldownDisabledOnFirstTurn"));
    ninja->OverrideMaxHp(100);
    struct Case {
        float turnStart, now;
        bool throws;
    };
    // With a maximum of 100 and a threshold of 0.5, a loss of 50 is just enough and 49 is not.
    // From 80 to 20 the loss is 60, so the turn need not begin at full health. A fall to 0 is the
    // largest loss but throws nothing, since the ninja is dead.
    for (const Case& c : {Case{100, 50, true}, Case{100, 51, false}, Case{80, 20, true}, Case{100, 0, false}})
        EXPECT_EQ(bomb->ShouldTrigger(c.turnStart, c.now), c.throws) << c.turnStart << " -> " << c.now;

    bomb->TriggerIntangibility();
    bomb->TriggerIntangibility();
    EXPECT_EQ(ninja->AttachedEffects().GetAllEffects(EffectType::Intangible).size(), 1u)
        << "no second bomb while the first is under way";
    Advance(2);
    // The throw and its result are separate states: the trigger is over, while the intangibility
    // it laid is still in force.
    EXPECT_FALSE(bomb->IsTriggering());
    EXPECT_TRUE(ninja->StatusEffects().IsIntangible());
}

TEST_F(SupportAbilities, AChainedOgreIsEnragedOnlyByItsDamageSource) {
    auto [ogre, enrage] = With<EnrageAbility>({T::OnAction}, {{"DamageSource", "Ball"}, {"DamageReductionMult", 0}}, 3, 5);
    ASSERT_NE(enrage, nullptr);
    const auto ball = std::make_shared<BallSource>(nullptr, false);
    const auto ability = std::make_shared<EnemyAbilitySource>(enrage);
    // The configured source "Ball" is compared with the kind of the hit. A hit without a source
    // matches nothing, so it has to be accepted as an argument and answered with false.
    EXPECT_TRUE(enrage->CheckIfDamageSourceMatches(ball.get()));
    EXPECT_FALSE(enrage->CheckIfDamageSourceMatches(ability.get()));
    EXPECT_FALSE(enrage->CheckIfDamageSourceMatches(nullptr));

    const float full = ogre->CurrentHP();
    ogre->Damage({.amount = 5, .source = ability});
    EXPECT_FALSE(enrage->hasEnraged) << "another source does not enrage";
    // The factor 0 turns this hit of 5 into 0. It also shows that the ability's hit before did not
    // use up the reduction, or this ball would have done damage and enraged the ogre.
    ogre->Damage({.amount = 5, .source = ball});
    EXPECT_FALSE(enrage->hasEnraged) << "the first ball hit is reduced to nothing, and nothing enrages";
    const float afterReduced = ogre->CurrentHP();
    ogre->Damage({.amount = 5, .source = ball});
    EXPECT_TRUE(enrage->hasEnraged);
    EXPECT_LT(ogre->CurrentHP(), afterReduced) << "the reduction was used up by one hit";
    // The loss up to this point comes from the ability's hit, which the reduction for balls leaves
    // alone.
    EXPECT_LT(afterReduced, full);
}

}  // namespace
}  // namespace abilitytest
