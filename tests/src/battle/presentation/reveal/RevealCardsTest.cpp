// The hero portrait card: the full reveal's steps on the virtual clock and its one completion,
// a card destroyed half way that stops quietly, the stamina card and its count down, and the
// battle's hero entrance that shows each hero only once its card has burst away.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/presentation/hud/RevealCardsScript.h"
#include "tests/src/battle/presentation/displays/DisplayFixture.h"
#include "tests/support/BattleParametersOf.h"

namespace revealtest {
namespace {

// The portrait's addColor is light added to the sprite: full white at the start of the flash, and
// zero when the sprite shows its own colours.
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kNoLight{0, 0, 0, 1};
/// The headless clock's step.
constexpr double kFrame = 1.0 / 60;

// Gives each test a card of its own, apart from the battle's, and moves the engine frame by frame
// to chosen moments of a reveal. Times are taken from a `start` read just before the reveal, so
// the part of a frame by which one RunTo overshoots does not add up over the next.
class RevealCards : public displaytest::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // Labels show their texts once the texts are loaded, as at start-up.
        ASSERT_NE(LocalizationModel::instance(), nullptr);
        // Loaded before the card is built, as its stamina label is read back by several tests.
        LocalizationModel::Init();
        holder = engine::GameObject::Create("CardHolder");
        card = BuildRevealCard(holder->transform(), 1.5f);
        ASSERT_NE(card, nullptr);
    }

    // Dereferences the handle unchecked, so it is only for a card that is alive; CardShown checks
    // the handle first.
    engine::SpriteRenderer& Portrait() { return *card->card; }
    bool CardShown() { return card->card && card->card->gameObject().ActiveInHierarchy(); }
    // Reads the object's own flag and ignores its parents, while CardShown needs the whole chain
    // above the portrait to be active.
    static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveSelf(); }
    /// Runs until `seconds` after `start` (game time).
    void RunTo(double start, double seconds) {
        while (Now() < start + seconds) engine_.Step();
    }
    // Compares red, green and blue within 0.02 and leaves alpha out; `when` names the moment in a
    // failure.
    static void ExpectLight(const engine::Color& light, const engine::Color& expected, const std::string& when) {
        EXPECT_NEAR(light.r, expected.r, 0.02) << when;
        EXPECT_NEAR(light.g, expected.g, 0.02) << when;
        EXPECT_NEAR(light.b, expected.b, 0.02) << when;
    }

    engine::GameObject* holder = nullptr;
    RevealCardsScript* card = nullptr;
};

// ---- the full reveal ----------------------------------------------------------------------------

TEST_F(RevealCards, TheFullRevealFlashesInHoldsFlashesOutAndBurstsAwayAfterOnePointTwoSeconds) {
    EXPECT_FALSE(CardShown()) << "a new card is hidden";
    // The callback holds these locals by reference, so the test has to outlast the reveal. A
    // counter, unlike a flag, also catches a second completion.
    int completions = 0;
    double completedAt = -1;
    const double start = Now();
    card->RevealCard("Squire", [&] {
        ++completions;
        completedAt = Now() - start;
    });
    // Checked before any frame is stepped: RevealCard itself must show the card, set its sprite
    // and turn it white.
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(Portrait().Collection(), "Heroes");
    EXPECT_EQ(Portrait().SpriteName(), "iconHeroSquire");
    ExpectLight(Portrait().addColor, kWhite, "it starts white");
    EXPECT_TRUE(Shown(card->CardGlowPs)) << "the glow plays as it appears";
    EXPECT_FALSE(Shown(card->CardBurstPS));

    RunTo(start, RevealCardsScript::FADE_IN_DURATION / 2);
    // The light falls from 1 to 0 during the fade. The wide band from 0.2 to 0.8 asks only that it
    // is under way, not for an exact curve.
    EXPECT_GT(Portrait().addColor.r, 0.2f) << "half way through the fade-in";
    EXPECT_LT(Portrait().addColor.r, 0.8f);
    // The 0.05 s margin is three frames of 1/60 s, enough for the fade's last step to land.
    RunTo(start, RevealCardsScript::FADE_IN_DURATION + 0.05);
    ExpectLight(Portrait().addColor, kNoLight, "in its own colours once faded in");
    RunTo(start, RevealCardsScript::FADE_IN_DURATION + RevealCardsScript::DEFAULT_WAIT_DURATION - 0.05);
    ExpectLight(Portrait().addColor, kNoLight, "held through the wait");
    EXPECT_EQ(completions, 0);
    // Inside the flash out: late enough for the light to have risen again, and before the burst at
    // about 1.2 s.
    RunTo(start, 1.1);
    EXPECT_GT(Portrait().addColor.r, 0.3f) << "flashing white again";
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(completions, 0) << "not before it bursts";

    // Leaves 0.1 s, six frames, past the nominal end, a little more than the five frames allowed
    // to the completion time below.
    RunTo(start, 1.3);
    EXPECT_EQ(completions, 1);
    // Each of its four steps starts on the frame after the last one ended.
    EXPECT_NEAR(completedAt, 1.2, 5 * kFrame) << "the whole reveal takes 1.2 s";
    EXPECT_FALSE(CardShown()) << "the card is gone";
    EXPECT_TRUE(Shown(card->CardBurstPS)) << "in a burst";
    // Runs far beyond the end, so that a completion fired again by a leftover step would be
    // counted.
    RunTo(start, 3);
    EXPECT_EQ(completions, 1) << "the completion runs once";
}

TEST_F(RevealCards, ACardDestroyedDuringItsRevealStopsQuietlyAndNeverCompletes) {
    // During the fade-in, the wait and the flash out.
    for (const double at : {0.2, 0.6, 1.0}) {
        SCOPED_TRACE(at);
        // A separate owner for each moment, so that destroying it leaves the fixture's card alone.
        engine::GameObject* owner = engine::GameObject::Create("Owner");
        RevealCardsScript* doomed = BuildRevealCard(owner->transform(), 1.5f);
        // Lives until the end of the loop pass, which covers the whole run to 2.5 s, so a late
        // callback would still find it valid and be counted.
        int completions = 0;
        const double start = Now();
        doomed->RevealCard("Squire", [&] { ++completions; });
        RunTo(start, at);
        // Destroys the owner, not the card itself: the reveal must also stop when the card goes
        // along with its parent. `doomed` is not touched after this.
        engine::Destroy(owner);
        RunTo(start, 2.5);
        EXPECT_EQ(completions, 0);
    }
}

TEST_F(RevealCards, ACardRevealedAgainAfterItsBurstPlaysItsSecondRevealWhole) {
    int first = 0, second = 0;
    const double start = Now();
    card->RevealCard("Squire", [&] {
        ++first;
        // The second reveal starts inside the first one's completion. The card must therefore have
        // finished hiding and resetting itself before it calls back, or that clean-up would undo
        // the new reveal.
        card->RevealCard("Huntress", [&] { ++second; });
    });
    RunTo(start, 1.3);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(CardShown()) << "the second reveal shows the card again";
    EXPECT_EQ(Portrait().SpriteName(), "iconHeroHuntress");
    // Two reveals of 1.2 s make 2.4 s; the other 0.2 s covers the frames lost between steps.
    RunTo(start, 2.6);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// ---- the stamina card -------------------------------------------------------------------------

TEST_F(RevealCards, TheStaminaCardShowsItsBadgeCompletesAsTheBadgeHasFadedInAndStays) {
    int completions = 0;
    double completedAt = -1;
    const double start = Now();
    card->RevealGauntletStaminaCard("Apprentice", 3, [&] {
        ++completions;
        completedAt = Now() - start;
    });
    EXPECT_TRUE(CardShown());
    EXPECT_TRUE(Shown(card->gauntletStaminaContainer));
    engine_.Step();  // a label shows its text from its first frame
    EXPECT_EQ(card->gauntletStaminaText->text(), "<sprite=24><color=#FFFFFF>3</color>");
    // Goes well past the 1.2 s at which a full reveal would have burst, so the checks below show
    // that this card really stays.
    RunTo(start, 2);
    EXPECT_EQ(completions, 1);
    // Only the fade-in has to pass here, so two frames of tolerance are enough.
    EXPECT_NEAR(completedAt, RevealCardsScript::FADE_IN_DURATION, 2 * kFrame);
    EXPECT_TRUE(CardShown()) << "the stamina card never bursts";
    EXPECT_FALSE(Shown(card->CardBurstPS));
    ExpectLight(Portrait().addColor, kNoLight, "in its colours");
    ExpectLight(card->gauntletStaminaBG->addColor, kNoLight, "the badge too");
}

TEST_F(RevealCards, TakingStaminaAwayPopsTheCardAndLeavesItGreyAndSmallerOnlyAtNoneLeft) {
    // `stamina` is the count before one is taken away, so the label shows one less. `endScale` is
    // a factor on the portrait's size before the pop, not an absolute scale.
    struct Case {
        int stamina;
        std::string shown;
        bool grey;
        float endScale;
    };
    const Case cases[] = {
        {2, "<sprite=24><color=#FFFFFF>1</color>", false, 1},
        {1, "<sprite=24><color=#FFFFFF>0</color>", true, RevealCardsScript::DECREMENT_STAMINA_PORTRAIT_NO_STAMINA_END_SCALE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamina);
        // Each row gets a fresh card, because the row that ends at none leaves its portrait grey
        // and shrunk.
        engine::GameObject* owner = engine::GameObject::Create("Owner");
        RevealCardsScript* badge = BuildRevealCard(owner->transform(), 1.5f);
        const double start = Now();
        // No completion is given, so the card has to manage with an empty callback.
        badge->RevealGauntletStaminaCard("Apprentice", c.stamina, {});
        RunTo(start, 0.5);
        engine::Transform& portrait = badge->card->transform();
        // Both sizes are read after the reveal has run and before the pop, as the expected scales
        // are multiples of them.
        const float before = portrait.LocalScale().x;
        const float badgeBefore = badge->gauntletStaminaContainer->transform().LocalScale().x;

        const double popped = Now();
        badge->DecrementGauntletStamina();
        // The count changes within the call; its label is read only after a frame.
        EXPECT_EQ(badge->GauntletStamina(), c.stamina - 1);
        engine_.Step();
        EXPECT_EQ(badge->gauntletStaminaText->text(), c.shown);
        EXPECT_EQ(badge->card->greyscale, c.grey);
        EXPECT_TRUE(Shown(badge->gauntletStaminaDownBurstPS)) << "the badge bursts";
        // This is the peak of the pop. RunTo may stop up to a frame late, when the card is already
        // on its way back, hence the loose 0.03.
        RunTo(popped, RevealCardsScript::DECREMENT_STAMINA_PORTRAIT_SCALE_DURATION);
        EXPECT_NEAR(portrait.LocalScale().x, before * RevealCardsScript::DECREMENT_STAMINA_PORTRAIT_SCALE_SIZE, 0.03)
            << "the card pops out";
        EXPECT_NEAR(badge->gauntletStaminaContainer->transform().LocalScale().x,
                    badgeBefore * RevealCardsScript::DECREMENT_STAMINA_TEXT_SCALE_SIZE, 0.03)
            << "and so does the badge";
        // By now the pop is over and the tolerance is tight. The badge returns to its old size in
        // both rows; only the portrait at none left stays smaller.
        RunTo(popped, 0.5);
        EXPECT_NEAR(portrait.LocalScale().x, before * c.endScale, 1e-3);
        EXPECT_NEAR(badge->gauntletStaminaContainer->transform().LocalScale().x, badgeBefore, 1e-3);
        EXPECT_TRUE(badge->card->gameObject().ActiveInHierarchy()) << "the card stays";
        engine::Destroy(owner);
    }
}

TEST_F(RevealCards, AHeroWithNoStaminaLeftLosesNoMore) {
    const double start = Now();
    card->RevealGauntletStaminaCard("Apprentice", 0, {});
    RunTo(start, 0.5);
    const float before = card->card->transform().LocalScale().x;
    // At 0 the decrement must do nothing: no count of -1, no burst and no change of size.
    card->DecrementGauntletStamina();
    EXPECT_EQ(card->GauntletStamina(), 0);
    engine_.Step();
    EXPECT_EQ(card->gauntletStaminaText->text(), "<sprite=24><color=#FFFFFF>0</color>") << "never a negative count";
    EXPECT_FALSE(Shown(card->gauntletStaminaDownBurstPS));
    RunTo(start, 1);
    EXPECT_FLOAT_EQ(card->card->transform().LocalScale().x, before) << "no pop";
}

// ---- the hero entrance -------------------------------------------------------------------------

TEST_F(RevealCards, EachHeroStepsOntoTheBoardOnlyOnceItsCardHasBurstAway) {
    // Sprite names of the cards in the order they were first seen, compared at the end with the
    // team's order.
    std::vector<std::string> revealed;
    bool heroShownBeforeItsCardWent = false;
    CoreGameController::StartGame(testsupport::BattleParametersOf(Parameters("Test_Stage")), [](const engine::Dictionary&) {});
    ASSERT_FALSE(controller->State().gameEnded);
    const std::vector<HeroScript*> heroes = controller->AllHeroes();
    ASSERT_EQ(heroes.size(), 2u);
    // The condition also does the watching: each time it is polled it notes the visible cards and
    // the heroes already on the board, then tells whether the first turn has come.
    RunUntil(
        [&] {
            for (RevealCardsScript* shown : engine_.world().FindObjectsOfType<RevealCardsScript>()) {
                // Passes over cards whose portrait is hidden, among them the fixture's own, which
                // this test never reveals.
                if (!shown->card || !shown->card->gameObject().ActiveInHierarchy()) continue;
                const std::string name = shown->card->SpriteName();
                // A card stays up for many frames, so only its first sighting is recorded.
                if (std::find(revealed.begin(), revealed.end(), name) == revealed.end()) revealed.push_back(name);
                // Card and hero are matched by skin. Only the hero whose card is visible right now
                // must still be hidden; the others may be in either state.
                for (HeroScript* hero : controller->AllHeroes())
                    if ("iconHero" + hero->SkinID() == name && hero->gameObject().ActiveSelf())
                        heroShownBeforeItsCardWent = true;
            }
            return controller->State().Turn >= 1;
        },
        6);
    // RunUntil can also end at its limit, so reaching the turn is checked by itself before the
    // order of the cards.
    ASSERT_GE(controller->State().Turn, 1) << "the battle reaches its first turn";
    std::vector<std::string> expected;
    for (HeroScript* hero : heroes) expected.push_back("iconHero" + hero->SkinID());
    EXPECT_EQ(revealed, expected) << "every hero's own card, in team order";
    EXPECT_FALSE(heroShownBeforeItsCardWent);
    for (HeroScript* hero : controller->AllHeroes()) EXPECT_TRUE(hero->gameObject().ActiveSelf()) << hero->HeroId();
    // Gives the last card's burst time to finish and its object time to be removed.
    RunSeconds(1.5);
    EXPECT_EQ(engine_.world().FindObjectsOfType<RevealCardsScript>(true), std::vector<RevealCardsScript*>{card})
        << "the entrance's cards are gone; the fixture's own is left";
}

}  // namespace
}  // namespace revealtest
