// The battle hero info panel and its control: a first tap on a hero shows its info button, a
// second tap (or a tap on the icon) opens the panel with the hero's stats, skills, leader skill
// and effects; nothing opens while balls fly or a skill picks its target, and the icon fades
// by itself.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/presentation/CoreTouchManager.h"
#include "src/battle/presentation/HeroInfoPanelButtonScript.h"
#include "src/battle/presentation/InfoPanelController.h"
#include "src/foundation/Formatting.h"
#include "src/ui/PanelModel.h"
#include "src/features/heroes/CoreGameHeroInfoPanel.h"
#include "src/features/heroes/HeroSkillInfoListItem.h"
#include "src/features/heroes/HeroTagListItem.h"
#include "tests/src/battle/presentation/infopanel/InfoPanelClasses.h"
#include "tests/src/battle/turn/TurnFixture.h"
#include "tests/support/Require.h"

namespace {

class HeroInfoPanel : public turntest::TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        RegisterBattleContent();
        infopaneltest::RegisterBattleClasses();
        // The panel's words are localized: the model is made (which clears it) and filled.
        ASSERT_NE(LocalizationModel::instance(), nullptr);
        LocalizationModel::Init();
        RegisterCoreGameHeroInfoPanelTemplate();
        RegisterHeroSkillInfoListItemTemplate();
        CoreGameController::instance()->Machinery().Touches();
        control = CoreGameController::instance()->Machinery().HeroInfoPanels();
        ASSERT_NE(control, nullptr);
        // The leader (Hero01, whose leader skill opens at rank 2), a hero of none of its tags
        // (Hero02) and one of them (Hero03).
        Hero("Hero01")->SetRank(2);
        engine::Dictionary parameters = Parameters("Test_Stage");
        parameters.Set("heroes", engine::List{engine::Value::FromObject(Hero("Hero01")),
                                              engine::Value::FromObject(Hero("Hero02")),
                                              engine::Value::FromObject(Hero("Hero03"))});
        StartBattle(parameters);
        SpawnEnemy(3, 3);  // the board never clears, so the battle goes on while the test waits
        for (HeroScript* hero : controller->AllHeroes()) heroes[hero->GetHeroData().id()] = hero;
        ASSERT_EQ(heroes.size(), 3u);
        // The test stage stands every hero on one spot: apart, as the slots of a board are.
        float x = -2;
        for (const char* id : {"Hero01", "Hero02", "Hero03"}) {
            heroes[id]->transform().SetPosition({x, -5.4f, 0});
            x += 2;
        }
        engine_.RunFrames(2);
    }

    /// A press and release on the hero, then the frames the button takes to show.
    void Tap(HeroScript& hero) {
        Touch(hero.Position().xy(), 0.05);
        engine_.RunFrames(4);
    }
    static bool IconShown(HeroScript& hero) {
        const HeroInfoPanelButtonScript* button = hero.infoPanelButton.Get();
        return button && button->InfoPanelIcon && button->InfoPanelIcon->ActiveSelf();
    }
    CoreGameHeroInfoPanel* Panel() const { return dynamic_cast<CoreGameHeroInfoPanel*>(control->OpenPanel()); }
    CoreGameHeroInfoPanel& OpenFor(HeroScript& hero) {
        Tap(hero);
        Tap(hero);
        return testsupport::Require(Panel(), "a second tap opens the panel");
    }
    void ClosePanel() {
        PanelModel::instance()->CloseAllActivePanels();
        engine_.RunFrames(3);
    }
    static bool Active(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }

    InfoPanelController* control = nullptr;
    std::map<std::string, HeroScript*> heroes;
};

TEST_F(HeroInfoPanel, AFirstTapShowsTheIconASecondOnTheSameHeroOpensThePanelAndClosingHidesTheSquare) {
    HeroScript& a = *heroes["Hero01"];
    HeroScript& b = *heroes["Hero02"];
    Tap(a);
    EXPECT_TRUE(IconShown(a));
    EXPECT_EQ(control->ShownButton(), a.infoPanelButton.Get());
    Tap(b);
    EXPECT_FALSE(IconShown(a)) << "the icon moves to the other hero";
    EXPECT_TRUE(IconShown(b));
    EXPECT_EQ(Panel(), nullptr);
    Tap(b);
    CoreGameHeroInfoPanel* panel = Panel();
    ASSERT_NE(panel, nullptr) << "the second tap on the same hero opens its panel";
    EXPECT_EQ(control->ShownButton(), nullptr);
    EXPECT_TRUE(Active(b.infoPanelButton->SquareSelect)) << "the square marks the hero while its panel is open";
    EXPECT_EQ(panel->hpText->text(), ZVTool::GetShortStringHeroHP(b.CurrentHP(), 100));
    EXPECT_EQ(panel->damageText->text(), ZVTool::GetShortStringHeroDamage(b.HeroDamage(), 100));
    EXPECT_FALSE(panel->SkillRows().empty()) << "its skills are listed";
    ClosePanel();
    EXPECT_FALSE(Active(b.infoPanelButton->SquareSelect)) << "closing hides the square";
    Tap(b);
    EXPECT_TRUE(IconShown(b)) << "the next tap shows the icon again";
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(HeroInfoPanel, TapsWhileBallsFlyOrASkillPicksItsTargetDoNothing) {
    HeroScript& a = *heroes["Hero01"];
    CoreGameController::FireEvent(controller->Events().OnBallsReady);
    Tap(a);
    EXPECT_FALSE(IconShown(a)) << "balls in flight";
    CoreGameController::FireEvent(controller->Events().OnTurnStartPlayer);
    Tap(a);
    ASSERT_TRUE(IconShown(a));
    control->DisableInfoPanelController();  // as the targeting view does when a pick begins
    EXPECT_FALSE(IconShown(a)) << "a pick hides the shown icon";
    Tap(a);
    Tap(a);
    EXPECT_FALSE(IconShown(a));
    EXPECT_EQ(Panel(), nullptr) << "taps during a pick open nothing";
    control->EnableInfoPanelController();
    Tap(a);
    EXPECT_TRUE(IconShown(a));
}

// The controller lives for the run: the player turn of one battle opens nothing of the next
// before that battle's own first player turn.
TEST_F(HeroInfoPanel, ANewBattleOpensNothingBeforeItsOwnFirstPlayerTurn) {
    ASSERT_GE(controller->State().Turn, 1);
    controller->RestartGame();
    engine_.RunFrames(2);
    ASSERT_LT(controller->State().Turn, 1) << "the next battle is still before its first turn";
    std::vector<HeroScript*> fresh = controller->AllHeroes();
    ASSERT_FALSE(fresh.empty());
    float x = -2;
    for (HeroScript* hero : fresh) {
        hero->transform().SetPosition({x, -5.4f, 0});
        x += 2;
    }
    HeroScript& hero = *fresh.front();
    Tap(hero);
    Tap(hero);
    ASSERT_LT(controller->State().Turn, 1);
    EXPECT_FALSE(IconShown(hero)) << "no icon before the first player turn";
    EXPECT_EQ(Panel(), nullptr) << "and no panel";
    RunUntil([&] { return controller->State().Turn >= 1; }, kEntranceSeconds);
    engine_.RunFrames(2);
    Tap(hero);
    EXPECT_TRUE(IconShown(hero)) << "from its first player turn on, a tap shows the icon";
}

TEST_F(HeroInfoPanel, TheIconFadesByItselfAndItsTapOpensOnlyWhileTheAimerIsIdle) {
    HeroScript& a = *heroes["Hero01"];
    // Short waits: the test stage has nothing to fight, and its battle does not idle for long.
    control->waitAndFadeDuration = 0.5f;
    control->fadeDuration = 0.2f;
    // The icon flashes white as it shows, each time, and is back to its own colours within a
    // half second.
    const auto flash = [&a] {
        const auto* sprite = a.infoPanelButton->InfoPanelIcon->GetComponentInChildren<engine::SpriteRenderer>(true);
        return sprite ? sprite->addColor.r : -1;
    };
    Tap(a);
    ASSERT_TRUE(IconShown(a));
    EXPECT_GT(flash(), 0.5f) << "a flash as it shows";
    RunSeconds(0.3);
    EXPECT_TRUE(IconShown(a)) << "it waits before it fades";
    RunSeconds(0.6);
    EXPECT_FALSE(IconShown(a)) << "gone after its wait and fade";
    EXPECT_EQ(control->ShownButton(), nullptr);
    EXPECT_FLOAT_EQ(flash(), 0);
    Tap(a);
    EXPECT_TRUE(IconShown(a)) << "a tap after the fade shows it again, never the panel";
    EXPECT_GT(flash(), 0.5f) << "and flashes again";
    EXPECT_EQ(Panel(), nullptr);

    HeroInfoPanelButtonScript& button = *a.infoPanelButton.Get();
    CoreGameController::instance()->Machinery().Firing()->FiringAimerStatusDelegate.Invoke(FiringScript::FiringStatus::AimerReadyToFire,
                                                               FiringScript::FiringStatus::AimerActivated);
    button.OnClick();
    EXPECT_EQ(Panel(), nullptr) << "an aimed shot is ready: the icon opens nothing";
    CoreGameController::instance()->Machinery().Firing()->FiringAimerStatusDelegate.Invoke(FiringScript::FiringStatus::AimerCanceled,
                                                               FiringScript::FiringStatus::AimerReadyToFire);
    button.OnClick();
    EXPECT_NE(Panel(), nullptr) << "the icon of the shown button opens its hero's panel";
}

TEST_F(HeroInfoPanel, TheLeaderSectionShowsTheOwnersTagsTheOwnerToATaggedHeroAndNothingToAnother) {
    struct Case {
        const char* hero;
        bool section, leaderLabel, ownerPortrait;
        size_t chips;
    };
    for (const Case c : {Case{"Hero01", true, true, false, 2}, Case{"Hero02", false, false, false, 0},
                         Case{"Hero03", true, false, true, 0}}) {
        SCOPED_TRACE(c.hero);
        CoreGameHeroInfoPanel& panel = OpenFor(*heroes[c.hero]);
        EXPECT_EQ(Active(panel.leaderSkillContainerGo), c.section);
        EXPECT_EQ(Active(panel.leaderSkillLeaderLabelGo), c.leaderLabel);
        EXPECT_EQ(Active(panel.leaderSkillHeroSectionGo), c.ownerPortrait);
        size_t chips = 0;
        for (const auto& chip : panel.tagChips) chips += chip && chip->gameObject().ActiveInHierarchy();
        EXPECT_EQ(chips, c.chips);
        ClosePanel();
    }
}

TEST_F(HeroInfoPanel, OnlyTheEffectsShownInTheInterfaceGetRowsAndNoneShowsTheNoEffectText) {
    HeroScript& hero = *heroes["Hero02"];
    const auto shownEffects = [&] {
        size_t shown = 0;
        for (Effect* effect : hero.AttachedEffects().GetAllEffects()) shown += effect->ShowInUI();
        return shown;
    };
    for (Effect* effect : hero.AttachedEffects().GetAllEffects()) effect->SetShowInUI(false);
    CoreGameHeroInfoPanel& quiet = OpenFor(hero);
    EXPECT_TRUE(quiet.EffectRows().empty());
    EXPECT_TRUE(quiet.noBuffText->gameObject().ActiveInHierarchy()) << "no listed effect: the text says so";
    ClosePanel();

    ASSERT_NE(Effect::CreateEffect("HeroStunEffect", {.target = &hero, .duration = 2}), nullptr);
    CoreGameHeroInfoPanel& stunned = OpenFor(hero);
    EXPECT_EQ(stunned.EffectRows().size(), shownEffects());
    EXPECT_GE(stunned.EffectRows().size(), 1u);
    EXPECT_FALSE(stunned.noBuffText->gameObject().ActiveInHierarchy());
}

}  // namespace
