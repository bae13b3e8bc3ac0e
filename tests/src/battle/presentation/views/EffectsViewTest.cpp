// The effect icons over a hero and the lasting particle effect of a kind: shared icons and
// effects, the two-second cross-fade between icons, and hidden buff icons on heroes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Templates.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/EffectsView.h"
#include "src/battle/presentation/HeroView.h"
#include "src/battle/skills/passive/CoreGameSource.h"
#include "src/foundation/ZVEnum.h"
#include "tests/src/battle/presentation/displays/DisplayFixture.h"

namespace displaytest {
namespace {

/// A lasting effect that notes the effect it shows and that it was ended.
class NotingEffectPS : public BaseEffectPSScript {
public:
    // Counts before the base ends the effect, so a second end would show as 2.
    void Destroy() override {
        ++*ended;
        BaseEffectPSScript::Destroy();
    }
    // Shared, because the test reads the count after the component may be gone: it copies this
    // pointer out before it removes the effects.
    std::shared_ptr<int> ended = std::make_shared<int>(0);
};

class EffectsViewTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // Start-up registers the effect classes into each run's registries.
        RegisterStatusEffectClasses();
        RegisterBuffEffectClasses();
        // The poison's lasting effect, which the data set of the tests has no template for.
        engine::Templates::Register(EffectsView::EffectPSPath(EffectType::Poison), [](engine::Transform* parent) {
            engine::GameObject* object = engine::GameObject::Create("PoisonLinger", parent);
            object->AddComponent<NotingEffectPS>();
            return object;
        });
        StartBattle();
        ASSERT_NE(FirstHero().view.Get(), nullptr);
    }
    EffectsView& Icons() { return *FirstHero().view->effectsView(); }
    Effect* Status(EffectType type) {
        return FirstHero().StatusEffects().AddStatusEffect(std::make_shared<CoreGameSource>(), 3, type, {.refreshEffect = false},
                                                           std::make_shared<engine::Dictionary>());
    }
    // Lists the icon names in the order the view holds them. The cross-fade test counts on that
    // being the order of arrival: it expects Stunned before Silenced, which sorting by name would
    // turn round.
    std::vector<std::string> IconNames() {
        std::vector<std::string> names;
        for (const auto& [icon, count] : Icons().effectIconStrings()) names.push_back(icon);
        return names;
    }
    /// A damage bonus of `amount` on the hero: a buff above 0, a debuff below.
    Effect* Bonus(double amount) {
        // The kind of bonus travels as the enum's name in text, and the sign of the amount alone
        // decides the side: 2 gives a buff, -2 a debuff.
        engine::Dictionary parameters;
        parameters.Set("BonusType", std::string(ZVTool::GetEnumString(BonusType::DamageBase)));
        parameters.Set("Amount", amount);
        return Effect::CreateEffect(
            "BuffEffectScript",
            {.target = &FirstHero(), .duration = 2, .parameters = std::make_shared<engine::Dictionary>(parameters)});
    }
    std::string Shown() { return Icons().currentlyDisplayedEffect->SpriteName(); }
    bool IconsShown() { return Icons().currentlyDisplayedEffect->gameObject().ActiveSelf(); }
};

// The view keeps a count for each icon: two stuns give one entry, removing the first leaves the
// entry, and removing the second drops it and hides the icon.
TEST_F(EffectsViewTest, EffectsWithOneIconShareItUntilTheLastGoes) {
    EXPECT_FALSE(IconsShown());
    Effect* first = Status(EffectType::Stun);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(IconsShown());
    EXPECT_EQ(Shown(), "effectIconStunned");
    EXPECT_FLOAT_EQ(Icons().currentlyDisplayedEffect->color.a, 1);

    // A second effect of the same icon, put on directly: the status manager refreshes instead.
    Effect* second = Effect::CreateEffect("HeroStunEffect", {.target = &FirstHero(), .duration = 2});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(IconNames(), std::vector<std::string>{"Stunned"});
    FirstHero().RemoveEffect(first, true);
    EXPECT_EQ(IconNames(), std::vector<std::string>{"Stunned"});
    EXPECT_TRUE(IconsShown());
    FirstHero().RemoveEffect(second, true);
    EXPECT_TRUE(IconNames().empty());
    EXPECT_FALSE(IconsShown());
}

TEST_F(EffectsViewTest, TwoIconsCrossFadeAndAlternateEveryTwoSeconds) {
    ASSERT_NE(Status(EffectType::Stun), nullptr);
    // One icon alone never fades.
    RunSeconds(1.5);
    EXPECT_FLOAT_EQ(Icons().currentlyDisplayedEffect->color.a, 1);
    ASSERT_NE(Status(EffectType::Silence), nullptr);
    EXPECT_EQ(IconNames(), (std::vector<std::string>{"Stunned", "Silenced"}));

    std::vector<std::string> seen;
    bool crossFaded = false;
    // At one change every two seconds, 4.2 s holds two changes with a little to spare, wherever in
    // the cycle the loop begins.
    const double end = Now() + 4.2;
    while (Now() < end) {
        engine_.Step();
        const float alpha = Icons().currentlyDisplayedEffect->color.a;
        if (alpha > 0.2f && alpha < 0.8f) crossFaded = true;
        // Notes a name only when it differs from the last, so the list has one entry for each icon
        // in turn: Stunned, Silenced, Stunned makes three.
        if (seen.empty() || seen.back() != Shown()) seen.push_back(Shown());
    }
    EXPECT_TRUE(crossFaded);
    // Stops the test here if the list is short, as seen[2] below would read past its end.
    ASSERT_GE(seen.size(), 3u) << "the icon changed at least twice in four seconds";
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(seen[0], seen[2]);
}

TEST_F(EffectsViewTest, ALastingEffectIsSharedByItsKindAndEndsWithTheLastEffect) {
    Effect* first = Status(EffectType::Poison);
    ASSERT_NE(first, nullptr);
    engine::GameObject* linger = Icons().effectPS(EffectType::Poison);
    ASSERT_NE(linger, nullptr);
    EXPECT_EQ(&linger->transform().Parent()->gameObject(), &FirstHero().gameObject()) << "it moves with the hero";
    auto* script = linger->GetComponent<NotingEffectPS>();
    EXPECT_EQ(script->effect(), first);
    const std::shared_ptr<int> ended = script->ended;

    // Made directly, so that two poisons stand side by side: the count goes to 2 while the object
    // stays the same one, and only the removal of the last poison ends it.
    Effect* second = Effect::CreateEffect("HeroPoisonEffect", {.target = &FirstHero(), .duration = 2});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Icons().effectPSCount(EffectType::Poison), 2);
    EXPECT_EQ(Icons().effectPS(EffectType::Poison), linger);
    FirstHero().RemoveEffect(first, true);
    EXPECT_EQ(*ended, 0);
    FirstHero().RemoveEffect(second, true);
    EXPECT_EQ(*ended, 1);
    EXPECT_EQ(Icons().effectPS(EffectType::Poison), nullptr);

    // A kind without a template counts nothing.
    Effect* stun = Status(EffectType::Stun);
    ASSERT_NE(stun, nullptr);
    EXPECT_EQ(Icons().effectPSCount(EffectType::Stun), 0);
    FirstHero().RemoveEffect(stun, true);
    // The removal has nothing to take off here: the count has to stay at 0, not fall to -1.
    EXPECT_EQ(Icons().effectPSCount(EffectType::Stun), 0);
}

TEST_F(EffectsViewTest, ABuffOnAHeroShowsNoIconWhileBuffIconsAreOff) {
    Effect* buff = Bonus(2);
    ASSERT_NE(buff, nullptr);
    // Makes sure that the icon list is empty because the effect is a buff, and not because a
    // debuff was made by mistake.
    ASSERT_TRUE(buff->IsBuff());
    EXPECT_TRUE(IconNames().empty());
    EXPECT_FALSE(IconsShown());
}

TEST_F(EffectsViewTest, AnIconWithoutItsOwnSpriteShowsTheDefaultIcon) {
    Effect* debuff = Bonus(-2);
    ASSERT_NE(debuff, nullptr);
    ASSERT_FALSE(debuff->IsBuff());
    // The entry keeps the effect's own icon name; the default takes its place only in the sprite
    // that is drawn.
    EXPECT_EQ(IconNames(), std::vector<std::string>{"DebuffDamageBase"});
    EXPECT_TRUE(IconsShown());
    EXPECT_EQ(Shown(), "effectIconDefault");
    // An icon with art keeps its own.
    ASSERT_NE(Status(EffectType::Stun), nullptr);
    // The debuff's icon is still the one on display, so the stun's waits as the next. No frame
    // runs in between, so no fade can have swapped them.
    EXPECT_EQ(Icons().nextEffect->SpriteName(), "effectIconStunned");
}

}  // namespace
}  // namespace displaytest
