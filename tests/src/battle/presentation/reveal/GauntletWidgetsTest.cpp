// The gauntlet stage effect button of the battle HUD: when it shows (a gauntlet battle whose
// node has an effect), what it shows (the effect's icon, and the turn count only for an effect
// that acts every few turns), the tap that opens the effect's description panel, and a new
// battle that decides again.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "src/app/LocalizationModel.h"
#include "src/battle/presentation/hud/GauntletSpawnTurnCounterScript.h"
#include "src/ui/GauntletStageEffectDescriptionPanelScript.h"
#include "src/ui/PanelModel.h"
#include "tests/src/battle/presentation/displays/DisplayFixture.h"

namespace gauntletwidgettest {
namespace {

using Type = GauntletStageEffectType;

// Name and description are localization keys built from the enum's own name: Type::ManaBurn gives
// GAUNTLET_STAGE_EFFECT_NAME_ManaBurn, the key the tap test looks up. With the defaults the effect
// has no cooldown, so the button is expected to show no count.
GauntletStageEffect Effect(Type type, bool hasCooldown = false, int cooldownTimer = 0) {
    GauntletStageEffect effect;
    effect.CurrentEffectType = type;
    effect.EffectName = "GAUNTLET_STAGE_EFFECT_NAME_" + ZVTool::GetEnumString(type);
    effect.EffectDescription = "GAUNTLET_STAGE_EFFECT_DESCRIPTION_" + ZVTool::GetEnumString(type);
    effect.HasCooldown = hasCooldown;
    effect.CooldownTimer = cooldownTimer;
    return effect;
}

// Works on the button found inside the HUD. Tests hand it an effect through InitGauntlet, let a
// frame pass and read back its icon, count and visibility, or tap it and look for the panel it
// opens.
class GauntletWidgets : public displaytest::DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked
        // for here before the HUD is used.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(LocalizationModel::instance(), nullptr);
        LocalizationModel::Init();
        RegisterGauntletStageEffectDescriptionPanelTemplate();  // as the menu chrome's registration does
        ASSERT_NE(hud, nullptr);
        button = hud->gameObject().GetComponentInChildren<GauntletSpawnTurnCounterScript>(true);
        ASSERT_NE(button, nullptr) << "the HUD holds the stage effect button";
        StartBattle();
    }

    // An empty handle counts as not shown, and so does an object whose parent is inactive.
    static bool Shown(const engine::Handle<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }
    // Finds the first description panel among all panels, or null. A panel already asked to be
    // destroyed counts as closed, even while it is still in the list.
    static GauntletStageEffectDescriptionPanelScript* OpenPanel() {
        for (PanelScript* panel : PanelModel::instance()->GetAllPanels(true))
            if (auto* open = dynamic_cast<GauntletStageEffectDescriptionPanelScript*>(panel))
                if (!open->gameObject().IsDestroyRequested()) return open;
        return nullptr;
    }
    /// Shows the button with `effect` in a battle of `type`.
    void ShowFor(GameType type, const std::optional<GauntletStageEffect>& effect) {
        // The pointer reaches into the caller's optional, often a temporary that ends with the
        // calling statement, so it must not be used after that.
        button->InitGauntlet(type, effect ? &*effect : nullptr);
        engine_.Step();  // labels show their texts from their first frame
    }

    // Borrowed from the HUD, which owns it; set in SetUp.
    GauntletSpawnTurnCounterScript* button = nullptr;
};

TEST_F(GauntletWidgets, TheButtonShowsOnlyInAGauntletBattleWithAnEffectAndItsCountOnlyForAnEffectThatWaits) {
    // `icon` is compared only where `shown` is true, and `count` only where `counted` is true.
    struct Case {
        const char* name;
        GameType gameType;
        std::optional<GauntletStageEffect> effect;
        bool shown;
        const char* icon;
        bool counted;
        const char* count;
    };
    // The campaign row carries an effect with a cooldown, so only the game type can hide it. The
    // last row has a timer of 0 and still expects a count: HasCooldown decides, not a timer above
    // zero.
    const Case cases[] = {
        {"a campaign battle", GameType::MainGame, Effect(Type::TotemTerror, true, 3), false, "", false, ""},
        {"a gauntlet battle without an effect", GameType::Gauntlet, std::nullopt, false, "", false, ""},
        {"a gauntlet effect of no type", GameType::Gauntlet, Effect(Type::None), false, "", false, ""},
        {"an effect that acts every turn", GameType::Gauntlet, Effect(Type::FloorIsLava), true,
         "stageEffectIconFloorIsLava", false, ""},
        {"an effect that waits", GameType::Gauntlet, Effect(Type::Boneyard, true, 2), true, "stageEffectIconBoneyard",
         true, "2"},
        {"the totem terror", GameType::Gauntlet, Effect(Type::TotemTerror, true, 0), true,
         "stageEffectIconTotemTerror", true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows run on the same button, so each call must also replace what the row before
        // left, such as hiding the count or changing the icon.
        ShowFor(c.gameType, c.effect);
        EXPECT_EQ(button->showButton(), c.shown);
        EXPECT_EQ(button->IsShown(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(button->stageEffectIcon->Collection(), "HUD");
        EXPECT_EQ(button->stageEffectIcon->SpriteName(), c.icon);
        // The badge and the label are checked apart, as one could stay visible without the other.
        EXPECT_EQ(Shown(button->expiryBadgeGO), c.counted);
        EXPECT_EQ(button->spawnTurnCounterText->gameObject().ActiveInHierarchy(), c.counted);
        if (c.counted) {
            EXPECT_EQ(button->spawnTurnCounterText->text(), c.count);
        }
    }
}

TEST_F(GauntletWidgets, ATapOpensTheDescriptionOfTheEffectTheButtonShows) {
    ShowFor(GameType::Gauntlet, Effect(Type::ManaBurn));
    ASSERT_TRUE(button->IsShown());
    // No panel may be open before the tap, or the one found afterwards would prove nothing.
    EXPECT_EQ(OpenPanel(), nullptr);
    ASSERT_TRUE(button->stageEffectButton->Click());
    engine_.Step();
    GauntletStageEffectDescriptionPanelScript* panel = OpenPanel();
    ASSERT_NE(panel, nullptr) << "the tap opens the panel";
    EXPECT_EQ(panel->StageEffect().CurrentEffectType, Type::ManaBurn);
    // The expected text goes through the same lookup, so this checks the key in use and not the
    // wording of a language.
    EXPECT_EQ(panel->title->text(), LocalizationModel::GetLocalizedString("GAUNTLET_STAGE_EFFECT_NAME_ManaBurn"));
    EXPECT_EQ(panel->stageEffectDescription->text(),
              LocalizationModel::GetLocalizedString("GAUNTLET_STAGE_EFFECT_DESCRIPTION_ManaBurn"));
    EXPECT_EQ(panel->stageEffectSprite->SpriteName(), "stageEffectIconManaBurn");
    EXPECT_EQ(panel->stageEffectSprite->Collection(), "HUD");
}

TEST_F(GauntletWidgets, AHiddenOrDisabledButtonOpensNothingAndAnEnabledOneListensAgain) {
    ShowFor(GameType::Gauntlet, Effect(Type::ThornyEnemies));
    button->SetEnabled(false);
    // The result of this click is left open; what counts is that no panel follows.
    button->stageEffectButton->Click();
    engine_.Step();
    EXPECT_EQ(OpenPanel(), nullptr) << "a disabled button has let its tap go";
    button->SetEnabled(true);
    engine_.Step();
    ASSERT_TRUE(button->stageEffectButton->Click());
    engine_.Step();
    ASSERT_NE(OpenPanel(), nullptr) << "enabled again, it listens again";
    // The first panel has to go before the hidden button is tried, since OpenPanel would otherwise
    // still find it.
    OpenPanel()->DestroyPanel();
    engine_.Step();

    button->InitGauntlet(GameType::Gauntlet, nullptr);
    // Hiding takes effect within the call, with no frame in between.
    EXPECT_FALSE(button->IsShown());
    button->stageEffectButton->Click();
    engine_.Step();
    EXPECT_EQ(OpenPanel(), nullptr) << "a hidden button opens nothing";
}

TEST_F(GauntletWidgets, ANewBattleDecidesAgainAndACampaignBattleHidesTheButton) {
    ShowFor(GameType::Gauntlet, Effect(Type::FloorIsLava));
    ASSERT_TRUE(button->IsShown());
    // No frame is stepped after the event: its handlers must hide the button and drop the stored
    // effect at once.
    CoreGameController::FireEvent(controller->Events().OnNewGame);  // the next battle, a campaign one
    EXPECT_FALSE(button->IsShown());
    EXPECT_FALSE(button->StageEffect().has_value());
}

}  // namespace
}  // namespace gauntletwidgettest
