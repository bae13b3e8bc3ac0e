// The HUD's skill tooltip in a real battle: hidden until a skill's targeting starts, then the
// skill's icon and tooltip description; hidden again when the skill is used, its targeting is
// cancelled, or the battle ends, and back at the next targeting.

#include <gtest/gtest.h>

#include <functional>

#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/presentation/HeroActiveSkillTooltip.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/foundation/ZVText.h"
#include "tests/src/battle/turn/TurnFixture.h"

namespace {

using turntest::TurnFixture;

/// Stands in for Hero03's active skill: the tooltip is tested apart from what the skill does.
class TooltipTestSkill : public ActiveSkill {
    void Activate() override {}
};

// Starts a battle with Hero03 alone, so the first skill button of the HUD belongs to that hero.
// The button's hero and skill are kept as the arguments for the events the test raises.
class SkillTooltip : public TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        HeroSkill::RegisterClass<TooltipTestSkill>("ActiveSkillFireball");
        engine::List heroes;
        heroes.push_back(engine::Value::FromObject(Hero("Hero03")));
        engine::Dictionary parameters = Parameters("Test_Stage");
        parameters.Set("heroes", std::move(heroes));
        // AllHeroes is read at the change to CoreGame, inside StartBattle, so the subscription has
        // to be in place before that call and last through it.
        engine::Subscription giveSkill = Spine().GameStateChangedDelegate.Subscribe([this](GameState state) {
            if (state == GameState::CoreGame)
                for (HeroScript* hero : controller->AllHeroes()) hero->AddSkill("Hero03_Active", 1);
        });
        StartBattle(parameters);
        const HeroActiveSkillButtonScript* button = hud->HeroActiveSkillButtons().at(0);
        hero = button->Hero();
        skill = button->Skill();
        engine::GameObject* object = engine::GameObject::Find(HeroActiveSkillTooltip::ObjectName);
        // A missing object leaves tooltip null instead of crashing here; the test's first
        // assertion then reports it.
        tooltip = object ? object->GetComponent<HeroActiveSkillTooltip>() : nullptr;
    }
    // Raises the event directly, without a touch or a button press, so only the listeners'
    // reaction is tested.
    void StartTargeting() { CoreGameController::FireEvent(controller->Events().OnTargetingStarted, hero, skill); }

    HeroScript* hero = nullptr;
    ActiveSkill* skill = nullptr;
    HeroActiveSkillTooltip* tooltip = nullptr;
};

TEST_F(SkillTooltip, ShowsTheTargetedSkillUntilItIsUsedOrCancelledOrTheBattleEnds) {
    ASSERT_TRUE(hero && skill && tooltip);
    EXPECT_FALSE(tooltip->IsShown()) << "nothing is being targeted at the turn's start";

    struct Case {
        const char* ending;
        std::function<void()> end;
    };
    // The three endings run in one battle. Each pass starts targeting again, so the second and
    // third also show that the tooltip returns after it was hidden. The battle end stands last, so
    // no pass has to start targeting after it.
    const Case cases[] = {
        {"used", [&] { CoreGameController::FireEvent(controller->Events().OnActiveSkillUsed, hero, skill); }},
        {"cancelled", [&] { CoreGameController::FireEvent(controller->Events().OnActiveSkillCancelled, hero, skill); }},
        {"battle end", [&] { CoreGameController::FireEvent(controller->Events().OnGameEndInitiated); }},
    };
    for (const Case& c : cases) {
        StartTargeting();
        ASSERT_TRUE(tooltip->IsShown()) << c.ending;
        const ZVText* text = tooltip->tooltipText.Get();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->cachedText, skill->GetToolTipDesc()) << c.ending;
        const engine::SpriteRenderer* icon = tooltip->iconSprite.Get();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->SpriteName(), "icon" + skill->SkillID) << "the skill's own icon";
        // The right sprite on an object with an inactive parent would still be invisible, so the
        // whole chain has to be active.
        EXPECT_TRUE(icon->gameObject().ActiveInHierarchy());
        c.end();
        EXPECT_FALSE(tooltip->IsShown()) << "hidden once the skill is " << c.ending;
    }
}

}  // namespace
