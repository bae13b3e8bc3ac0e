// The HP bar under each hero: its number, its fill, the floating numbers of bursts of hits
// and heals, the damage previews, and a hero without a maximum.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/presentation/PlayerHealthScript.h"
#include "src/battle/skills/passive/CoreGameSource.h"
#include "tests/src/battle/presentation/displays/DisplayFixture.h"

namespace displaytest {
namespace {

// Puts a hero's HP through hits, heals, bonuses, previews and death, and reads back what its bar
// shows: the number, the fill, the two preview spans and the floating texts. SetUp starts the
// battle, so a test body begins with the heroes already on the board, and most tests then call
// HeroAt to get round figures to reckon with. Floating numbers and fill changes take engine time,
// so a test steps the engine with RunSeconds between a change and its reading. Where it reads
// without stepping, the immediacy is itself the thing tested.
class HeroHpTest : public DisplayFixture {
protected:
    // The base SetUp has to run first: it registers the templates and sets hud, which is read
    // below to reach the team bar.
    void SetUp() override {
        DisplayFixture::SetUp();
        StartBattle();
        // The team bar floats the team's numbers beside the hero's: these tests read the hero's.
        if (PlayerHealthScript* team = hud->playerHealthScript.Get()) team->gameObject().SetActive(false);
    }
    /// The first hero with `hp` of `maxHp`, its bar redrawn from full.
    HeroScript& HeroAt(float hp, float maxHp = 100) {
        HeroScript& hero = FirstHero();
        // Every hit lands whole.
        hero.data->Armor = hero.data->Evasion = hero.data->BlockChance = 0;
        // The order matters: the maximum goes in before the current HP, and the bar is redrawn
        // while the hero is still full. The bar has therefore last been drawn at a fill of 1 when
        // hp is written, and a test that needs it drawn at hp calls UpdateHealthBonus once more.
        hero.data->MaxHP = maxHp;
        hero.SetCurrentHP(maxHp);
        Bar(hero).UpdateHealthBonus(BonusType::HPBase);  // as an HP bonus redraws it
        hero.SetCurrentHP(hp);
        return hero;
    }
    // Makes a new source on each call. Previews are recorded per source, so a test that later
    // clears a preview must keep the pointer it set it with.
    static std::shared_ptr<Source> Enemy() { return std::make_shared<CoreGameSource>(); }
};

TEST_F(HeroHpTest, TheNumberIsWholeAndALivingHeroNeverReadsZero) {
    // Fractions are cut, not rounded: 7.6 reads 7 and 99.5 reads 99. There are two exceptions: 0.4
    // reads 1, because 0 is kept for a hero with no HP, and 7.9999995 reads 8, so a float error
    // just under a whole number does not cost a point.
    struct Case {
        float hp;
        const char* shown;
    } cases[] = {{0.4f, "1"}, {7.6f, "7"}, {8.0000005f, "8"}, {7.9999995f, "8"}, {1, "1"}, {0, "0"}, {99.5f, "99"}};
    for (const Case& c : cases) {
        HeroScript& hero = HeroAt(100);
        hero.SetCurrentHP(c.hp);
        Bar(hero).UpdateHealthBonus(BonusType::HPBase);
        EXPECT_EQ(Bar(hero).Number(), c.shown) << c.hp;
    }
}

TEST_F(HeroHpTest, EveryHeroHasABarBoundToItAndFullAtTheStart) {
    for (HeroScript* hero : controller->AllHeroes()) {
        HeroHpScript& bar = Bar(*hero);
        EXPECT_EQ(bar.Hero(), hero);
        EXPECT_FLOAT_EQ(bar.FillFraction(), 1);
        // These heroes keep the HP the battle gave them, so the expected text is built from each
        // one's own maximum instead of a fixed number.
        EXPECT_EQ(bar.Number(), ZVTool::FormatLargeNumber(HeroHpScript::ShownHP(hero->MaxHP())));
        const engine::Vec3 offset = bar.transform().Position() - hero->transform().Position();
        EXPECT_NEAR(offset.y, HeroHpScript::positionOffset.y, 1e-4f) << "below the hero";
    }
}

TEST_F(HeroHpTest, HitsWithinATenthOfASecondFloatOneNumberAndShortenTheFillAfterIt) {
    HeroScript& hero = HeroAt(100);
    hero.Damage({.amount = 10, .source = Enemy(), .ignoreEvasion = true});
    // The second hit comes 0.05 s after the first, inside the tenth of a second in which hits are
    // gathered.
    RunSeconds(0.05);
    hero.Damage({.amount = 5.5f, .source = Enemy(), .ignoreEvasion = true});
    ASSERT_FLOAT_EQ(hero.CurrentHP(), 84.5f);
    EXPECT_FLOAT_EQ(Bar(hero).FillFraction(), 1) << "the fill waits out the burst";
    // By now 0.2 s have passed since the first hit, so the burst is over. Its 10 + 5.5 = 15.5
    // floats as a single 16, while the HP keeps the exact 84.5 and the fill goes to 0.845.
    RunSeconds(0.15);
    EXPECT_EQ(Shown(TextType::DamageText), (std::vector<std::string>{"16"})) << "one number, rounded up";
    EXPECT_NEAR(Bar(hero).FillFraction(), hero.CurrentHP() / 100, 1e-4f);
}

TEST_F(HeroHpTest, TwoHealsWithinATenthOfASecondFloatTheirSumAndHoldTheTurnMeanwhile) {
    HeroScript& hero = HeroAt(50);
    Bar(hero).UpdateHealthBonus(BonusType::HPBase);
    // Counted before the heals and compared against afterwards, so waits that the held battle
    // already has pending do not disturb the test.
    const size_t waiting = controller->PendingWaitCount();
    hero.Heal(5, Enemy());
    RunSeconds(0.05);
    hero.Heal(5, Enemy());
    EXPECT_EQ(controller->PendingWaitCount(), waiting + 1) << "the heal display holds one wait handle";
    RunSeconds(0.15);
    EXPECT_EQ(Shown(TextType::HealText), (std::vector<std::string>{"10"}));
    EXPECT_EQ(controller->PendingWaitCount(), waiting);
    // The fill is given a further second to arrive at (50 + 5 + 5) / 100 = 0.6.
    RunSeconds(1);
    EXPECT_NEAR(Bar(hero).FillFraction(), 0.6f, 1e-3f);
}

TEST_F(HeroHpTest, AKillingHitShowsItsNumberAtOnce) {
    HeroScript& hero = HeroAt(10);
    Bar(hero).UpdateHealthBonus(BonusType::HPBase);
    // 50 damage against 10 HP. The engine is not stepped between this hit and the checks, so the
    // number, the empty fill and the hidden bar must all come from the call itself.
    hero.Damage({.amount = 50, .source = Enemy(), .ignoreEvasion = true});
    ASSERT_TRUE(hero.IsDead());
    EXPECT_FALSE(Shown(TextType::DamageText).empty()) << "no wait before a death";
    EXPECT_FLOAT_EQ(Bar(hero).FillFraction(), 0);
    EXPECT_FALSE(Bar(hero).gameObject().ActiveSelf()) << "a dead hero's bar is hidden";
}

TEST_F(HeroHpTest, AHeroWithoutAMaximumShowsAnEmptyBarAndDiesOnce) {
    HeroScript& hero = FirstHero();
    int deaths = 0;
    engine::Subscription died = hero.HeroDiedDelegate.Subscribe([&](HeroScript*) { ++deaths; });
    // The first pass kills the hero through a maximum of 0. The second, with a negative maximum,
    // meets a hero that is already dead, so the count of deaths must stay at 1 over both.
    for (float maxHp : {0.0f, -5.0f}) {
        hero.data->MaxHP = maxHp;
        Bar(hero).UpdateHealth(&hero, 0);  // the kill raises the update again: it must not loop
        EXPECT_FLOAT_EQ(Bar(hero).FillFraction(), 0) << maxHp;
        EXPECT_EQ(Bar(hero).Number(), "0") << maxHp;
        EXPECT_TRUE(hero.IsDead());
    }
    EXPECT_EQ(deaths, 1);
}

TEST_F(HeroHpTest, PreviewsCoverTheirShareOfTheFillFromItsRightEnd) {
    // Spans are fractions of the current fill, not of the maximum: with 20 HP of 100, a hit of 5
    // covers 5 / 20 = 0.25 of the fill. The upcoming span ends at 1 and the eventual one ends
    // where the upcoming one starts, so 5 and 5 give 0.75 to 1 and 0.5 to 0.75. Amounts beyond the
    // HP left are cut at 0, as with 30 or 50 against 20.
    struct Case {
        float hp, upcoming, eventual;
        std::pair<float, float> upcomingSpan, eventualSpan;
    } cases[] = {
        {20, 5, 5, {0.75f, 1}, {0.5f, 0.75f}},
        {20, 30, 10, {0, 1}, {0, 0}},  // the upcoming hit alone takes the whole bar
        {20, 0, 50, {1, 1}, {0, 1}},
    };
    for (const Case& c : cases) {
        HeroScript& hero = HeroAt(c.hp);
        Bar(hero).UpdateHealthBonus(BonusType::HPBase);
        // Kept for the whole case because the clearing at its end must name the same source. All
        // cases share one hero and one bar, so amounts left behind would count into the next case.
        const std::shared_ptr<Source> source = Enemy();
        Bar(hero).SetExpectedDamage(c.upcoming, source, c.eventual);
        EXPECT_NEAR(Bar(hero).UpcomingSpan().first, c.upcomingSpan.first, 1e-5f) << c.upcoming;
        EXPECT_NEAR(Bar(hero).UpcomingSpan().second, c.upcomingSpan.second, 1e-5f) << c.upcoming;
        EXPECT_NEAR(Bar(hero).EventualSpan().first, c.eventualSpan.first, 1e-5f) << c.eventual;
        EXPECT_NEAR(Bar(hero).EventualSpan().second, c.eventualSpan.second, 1e-5f) << c.eventual;
        Bar(hero).SetExpectedDamage(0, source, 0);  // the source records anew, replacing its amounts
    }
}

TEST_F(HeroHpTest, TheHeroHandsItsPreviewsAndItsFurBorderToItsBar) {
    HeroScript& hero = HeroAt(20);
    const std::shared_ptr<Source> source = Enemy();
    // Goes through the hero and not its bar, with the figures of the first preview case above, to
    // show that the hero passes both amounts on.
    hero.SetExpectedDamage(5, source, 5);
    EXPECT_NEAR(Bar(hero).UpcomingSpan().first, 0.75f, 1e-5f);
    EXPECT_NEAR(Bar(hero).EventualSpan().first, 0.5f, 1e-5f);
    hero.SetExpectedDamage(0, source, 0);
    EXPECT_FLOAT_EQ(Bar(hero).UpcomingSpan().second - Bar(hero).UpcomingSpan().first, 0) << "0 and 0 clear it";
    EXPECT_FLOAT_EQ(Bar(hero).EventualSpan().second - Bar(hero).EventualSpan().first, 0);

    engine::GameObject* border = Bar(hero).thickFurHealthBarBorder.Get();
    ASSERT_NE(border, nullptr);
    EXPECT_FALSE(border->ActiveSelf()) << "no fur at the start";
    // Switches on, off and on again, so a toggle that worked only once would be caught.
    for (bool fur : {true, false, true}) {
        hero.ToggleThickFurHealthBarVisual(fur);
        EXPECT_EQ(border->ActiveSelf(), fur);
    }
}

TEST_F(HeroHpTest, ADeadHeroShowsNoPreview) {
    HeroScript& hero = HeroAt(20);
    Bar(hero).SetExpectedDamage(5, Enemy(), 5);
    hero.Kill(Enemy());
    // The first preview was set while the hero lived and this one comes after its death: the old
    // one must be gone and the new one refused. Only the width of each span is checked, so where
    // an empty span rests does not matter.
    Bar(hero).SetExpectedDamage(5, Enemy(), 5);
    EXPECT_FLOAT_EQ(Bar(hero).UpcomingSpan().second - Bar(hero).UpcomingSpan().first, 0);
    EXPECT_FLOAT_EQ(Bar(hero).EventualSpan().second - Bar(hero).EventualSpan().first, 0);
}

TEST_F(HeroHpTest, APainPreviewsItsNextTickAndItsWholeQueueOnTheBarUntilItGoes) {
    HeroScript& hero = HeroAt(20);
    auto* pain = Effect::CreateEffect<HeroPainEffect>(
        {.target = &hero, .source = Enemy(), .duration = 2,
         .parameters = std::make_shared<engine::Dictionary>(engine::Dictionary{{"Damage", 5}})});
    ASSERT_NE(pain, nullptr);
    // 5 of 20 HP next, 10 in all: the upcoming quarter at the fill's right end, the whole
    // queue's half before it.
    EXPECT_NEAR(Bar(hero).UpcomingSpan().first, 0.75f, 1e-5f);
    // The eventual span is laid to the left of the upcoming one: 0.75 - 10 / 20 = 0.25.
    EXPECT_NEAR(Bar(hero).EventualSpan().first, 0.25f, 1e-5f);
    EXPECT_NEAR(Bar(hero).EventualSpan().second, 0.75f, 1e-5f);
    hero.RemoveEffect(pain, false);
    EXPECT_FLOAT_EQ(Bar(hero).UpcomingSpan().second - Bar(hero).UpcomingSpan().first, 0) << "cleared with the pain";
    EXPECT_FLOAT_EQ(Bar(hero).EventualSpan().second - Bar(hero).EventualSpan().first, 0);
}

TEST_F(HeroHpTest, AMaximumHpBonusRescalesTheFillWithoutANumber) {
    HeroScript& hero = HeroAt(50);
    Bar(hero).UpdateHealthBonus(BonusType::HPBase);
    const float maxBefore = hero.MaxHP();
    hero.AddBonus(BonusType::HPBase, 100);
    ASSERT_NE(hero.MaxHP(), maxBefore) << "the bonus raised the maximum";
    // Well past the tenth of a second in which hits and heals are gathered, so a number wrongly
    // raised by the bonus would be floating by now.
    RunSeconds(0.3);
    // Both values are read from the hero after the bonus, so the check holds whether or not the
    // bonus moves the current HP too.
    EXPECT_NEAR(Bar(hero).FillFraction(), hero.CurrentHP() / hero.MaxHP(), 1e-4f);
    EXPECT_EQ(Bar(hero).Number(), ZVTool::FormatLargeNumber(HeroHpScript::ShownHP(hero.CurrentHP())));
    EXPECT_TRUE(Shown(TextType::DamageText).empty());
    EXPECT_TRUE(Shown(TextType::HealText).empty());
}

}  // namespace
}  // namespace displaytest
