// The phaser, the rotating shield and the totems as the battle creates them from the data
// set: their classes, the phaser's toggle and invisible names, the shield's two animation
// sets, and the totems' life span, counter and row-0 end.

#include <string>
#include <vector>

#include "src/battle/abilities/PresenceAbilities.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/IntangibleEffects.h"
#include "src/battle/enemies/kinds/DefensiveEnemies.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "tests/src/battle/enemies/kinds/KindFixture.h"

namespace enemytest {
namespace {

// Creates the phaser, the rotating shield and the totems by their kind ids and checks the state
// each one keeps. The phaser and the shield are driven straight through their abilities, by
// activating the phase ability or invoking the rotate event, and then asked for animation names.
// The totems are driven through whole turns or a bare move, with their life span handed over in a
// creation dictionary. Dead totems are looked at before pending destruction is flushed, and their
// handles after it.
class SupportKinds : public KindTest {
protected:
    // The cast gives null when the created script is not a totem. The dictionary is a local that
    // ends with this call, so the totem has to take its duration during creation.
    TotemEnemyScript* Totem(int duration, int column = 3, int row = 5) {
        const engine::Dictionary parameters{{"Duration", duration}};
        return dynamic_cast<TotemEnemyScript*>(Create("CursedTotem", column, row, 2, &parameters));
    }
};

TEST_F(SupportKinds, EachKindIsMadeByItsOwnClass) {
    // Remembers where the log stands, so that the last loop reads only the lines these creations
    // add.
    const size_t mark = log.messages.size();
    struct Case {
        const char* id;
        // A plain function pointer lets one table hold a check for each class, since the class
        // itself is a template argument.
        bool (*isIts)(const EnemyScript*);
    };
    const Case cases[] = {
        {"Phaser", &IsExactly<PhaserEnemyScript>},
        {"RotatingShield", &IsExactly<RotatingShieldEnemyScript>},
        {"CursedTotem", &IsExactly<CursedTotemEnemyScript>},
        {"EssenceDrainTotem", &IsExactly<EssenceDrainTotemEnemyScript>},
        {"GroundingTotem", &IsExactly<GroundingTotemEnemyScript>},
        {"LightningTotem", &IsExactly<LightningTotemEnemyScript>},
        {"StompTotem", &IsExactly<StompTotemEnemyScript>},
        {"WindFuryTotem", &IsExactly<WindFuryTotemEnemyScript>},
    };
    int column = 0;
    for (const Case& c : cases) {
        // Spreads the kinds so that no two share a cell: indexes 0 to 6 fill row 2, and index 7,
        // the last totem, goes to column 0 of row 3.
        EnemyScript* enemy = Create(c.id, column % 7, 2 + column / 7);
        ++column;
        EXPECT_TRUE(c.isIts(enemy)) << c.id;
    }
    for (const std::string& line : LoggedSince(mark)) EXPECT_EQ(line.find("No enemy class"), std::string::npos) << line;
}

TEST_F(SupportKinds, APhaserTogglesItsOwnIntangibilityAndPlaysTheInvisibleTwins) {
    auto* phaser = dynamic_cast<PhaserEnemyScript*>(Create("Phaser", 3, 5));
    ASSERT_NE(phaser, nullptr);
    ASSERT_NE(phaser->phaseAbility, nullptr);
    EXPECT_EQ(phaser->phaseAbility->duration, 1);
    // Someone else's intangibility (a smoke bomb) goes when the phaser lays its own.
    Effect* foreign = Effect::CreateEffect<IntangibleEffect>({.target = phaser, .duration = 3});
    ASSERT_NE(foreign, nullptr);
    // The foreign effect alone already phases it out, so this flag cannot tell whose effect is
    // attached. The count and the pointer compared below can.
    EXPECT_TRUE(phaser->IsPhasedOut);

    phaser->phaseAbility->ActivateNormal({});
    std::vector<Effect*> intangible = phaser->AttachedEffects().GetAllEffects(EffectType::Intangible);
    ASSERT_EQ(intangible.size(), 1u);
    EXPECT_EQ(intangible.front(), phaser->phaseAbility->IntangibleEffect());
    EXPECT_TRUE(phaser->IsPhasedOut);
    EXPECT_TRUE(phaser->HasAnyTag({"Intangible"}));
    EXPECT_EQ(phaser->StateAnimationName("WalkStart"), "WalkStartInvisible");
    EXPECT_EQ(phaser->StateAnimationName("Death"), "DeathInvisible");
    EXPECT_EQ(phaser->StateAnimationName("VisibleToInvisible"), "VisibleToInvisible") << "the fades keep their names";

    // No turn is played between the two activations, so the effect ends through the toggle itself
    // and not because its duration ran out.
    phaser->phaseAbility->ActivateNormal({});
    EXPECT_TRUE(phaser->AttachedEffects().GetAllEffects(EffectType::Intangible).empty());
    EXPECT_FALSE(phaser->IsPhasedOut);
    EXPECT_FALSE(phaser->HasAnyTag({"Intangible"}));
    EXPECT_EQ(phaser->StateAnimationName("WalkStart"), "WalkStart");
    // The effect keeps and may write what it is given: a copy, so neither the ability's
    // parameters nor the design's entry change.
    EXPECT_EQ(phaser->phaseAbility->Parameters.Size(), 2u);
    // Read after both activations: the design's entry must still have its two values, as must the
    // ability's own parameters.
    const auto* design = Kind("Phaser").AbilityParams().Find("PhaseAbility");
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->AsDictionary().Size(), 2u);
}

TEST_F(SupportKinds, ARotatingShieldsViewFollowsItsOrientation) {
    auto* shield = dynamic_cast<RotatingShieldEnemyScript*>(Create("RotatingShield", 3, 5));
    ASSERT_NE(shield, nullptr);
    ASSERT_NE(shield->rotatingShieldAbility, nullptr);
    EXPECT_EQ(shield->currentOrientation, ShieldOrientation::Vertical);
    EXPECT_EQ(shield->OrientedAnimationName("WalkStart"), "WalkStartVeritcal");
    EXPECT_EQ(shield->OrientedAnimationName("Damage2"), "Damage2Vertical");
    // The event is raised directly, so the view is tested without waiting for the ability to act.
    // Each call flips the orientation, and the second one below brings it back to vertical.
    shield->rotatingShieldAbility->OnRotate.Invoke();
    EXPECT_EQ(shield->currentOrientation, ShieldOrientation::Horizontal);
    EXPECT_EQ(shield->OrientedAnimationName("WalkStart"), "WalkStartHorizontal");
    EXPECT_EQ(shield->OrientedAnimationName("Death"), "DeathHorizontal");
    // A name without oriented versions comes back unchanged.
    EXPECT_EQ(shield->OrientedAnimationName("Idle"), "Idle");
    shield->rotatingShieldAbility->OnRotate.Invoke();
    EXPECT_EQ(shield->currentOrientation, ShieldOrientation::Vertical);
}

TEST_F(SupportKinds, ATotemLivesItsDurationInTurnEndsAndCountsThemDown) {
    struct Case {
        int duration;
        bool stunned;
        // The length of the list is also the number of turns played. With a duration of -1 the
        // four zeros only ask for four turns and are not compared.
        std::vector<int> counterAfterTurns;  // 0: gone
    };
    const Case cases[] = {
        {1, false, {0}},
        {2, false, {1, 0}},
        {3, false, {2, 1, 0}},
        {2, true, {1, 0}},
        {-1, false, {0, 0, 0, 0}},
    };
    int column = 0;
    for (const Case& c : cases) {
        const engine::Dictionary parameters{{"Duration", c.duration}};
        // Each case takes the next column of row 5, because the totems of earlier cases are not
        // removed explicitly and the one with a negative duration stays.
        auto* totem = dynamic_cast<TotemEnemyScript*>(Create("CursedTotem", column++, 5, 2, &parameters));
        ASSERT_NE(totem, nullptr);
        EXPECT_TRUE(totem->SkipEnterAnimation());
        EXPECT_FALSE(parameters.Find("SkipEnterAnimation")) << "the creator's dictionary is not written";
        if (c.duration > 0) {
            EXPECT_EQ(totem->ExpiryCount(), c.duration);
        }
        // The stunned totem expects the same 1, 0 as the free one with duration 2: a stun does not
        // stop the countdown.
        if (c.stunned) Afflict<EffectType::Stun>(*totem, 5);
        const engine::Handle<EnemyScript> handle(totem);
        for (size_t turn = 0; turn < c.counterAfterTurns.size(); ++turn) {
            PlayTurn(*totem);
            // Read before the flush below, while the totem's object can still be asked.
            const bool gone = totem->IsDead;
            if (c.duration < 0) {
                EXPECT_FALSE(gone) << "a negative duration never times out, turn " << turn + 1;
                continue;
            }
            EXPECT_EQ(gone, c.counterAfterTurns[turn] == 0) << c.duration << " turn " << turn + 1;
            // A dead totem has no further turn to play. With duration 3 the loop sees 2, then 1,
            // and leaves on the third turn.
            if (gone) break;
            EXPECT_EQ(totem->ExpiryCount(), c.counterAfterTurns[turn]);
        }
        // Completes the pending destruction, so the handle is empty for each totem that timed out
        // and still set for the one that never does.
        Flush();
        EXPECT_EQ(bool(handle), c.duration < 0) << c.duration;
    }
}

TEST_F(SupportKinds, ATotemOnRowZeroTimesOutInsteadOfMoving) {
    // Both totems have three turns left and no turn is played here, so a death can come only from
    // the move.
    TotemEnemyScript* high = Totem(3, 2, 4);
    TotemEnemyScript* low = Totem(3, 4, 0);
    high->OnMove();
    low->OnMove();
    EXPECT_FALSE(high->IsDead);
    EXPECT_EQ(high->BoardPosition().Row(), 3) << "above row 0 it moves with the board";
    EXPECT_TRUE(low->IsDead) << "on row 0 it is not pushed off: its time is up";
    // No flush comes first: the cell has to be free as soon as the move returns.
    EXPECT_EQ(stage->GetCell(4, 0)->GetGridObject(GridLayer::Block), nullptr) << "it left the board";
}

}  // namespace
}  // namespace enemytest
