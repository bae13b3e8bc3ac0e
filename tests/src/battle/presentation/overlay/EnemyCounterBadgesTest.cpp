// The counter badges an enemy's overlay makes for the kinds that count something: turns to
// expiry, lives and steals, on a real enemy of the enemy fixture (Grunt: 1 x 1).

#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "src/battle/presentation/EnemyUI.h"
#include "src/battle/presentation/widgets/ExpiryUIScript.h"
#include "src/ui/NotificationBadgeScript.h"
#include "tests/src/battle/enemies/EnemyFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Require.h"

namespace enemytest {
namespace {

// Puts counts on a real enemy's overlay and reads back what the player would see: the number and
// the plate sprite behind it. One widget can hold several counts at once; it shows the highest
// ranked one that is not 0 and falls back to the next as counts are cleared. The fixture registers
// the badge template before any overlay exists, and the last test clears the templates again to
// reach the failure path.
class EnemyCounterBadges : public EnemyTest {
protected:
    EnemyCounterBadges() { RegisterExpiryUITemplate(); }

    EnemyUI& Overlay() {
        // The enemy is created on the first call and its overlay is remembered, so repeated calls
        // within a test return the same one and do not try to fill cell (3, 4) twice.
        if (!overlay) overlay = Create("Grunt", 3, 4)->gameObject().GetComponentInChildren<EnemyUI>(true);
        return testsupport::Require(overlay, "the enemy template builds no overlay");
    }
    static NotificationBadgeScript& Badge(const ExpiryUIScript& widget) { return *widget.expiryBadge.Get(); }
    /// What the player reads: the number, or nothing while the badge is hidden.
    static std::string Shown(const ExpiryUIScript& widget) {
        const NotificationBadgeScript& badge = Badge(widget);
        // Checked through the hierarchy, so a badge under a hidden parent also reads as nothing.
        if (!badge.gameObject().ActiveInHierarchy()) return "";
        return badge.countText.Get()->text;
    }
    static std::string Plate(const ExpiryUIScript& widget) { return Badge(widget).sprite.Get()->SpriteName(); }

    EnemyUI* overlay = nullptr;
};

TEST_F(EnemyCounterBadges, EachKindOfBadgeShowsItsCountOnItsOwnPlateAtTheOverlaysCorner) {
    // Each row pairs the call that makes a badge with the setter that drives the same count. The
    // steals row uses SetHighPriorityTurnCount, because CreateStealCount puts its number on the
    // high plate; SetStealCount drives a different, lower ranked count on the gray plate.
    struct Case {
        const char* what;
        ExpiryUIScript* (EnemyUI::*create)(int);
        void (ExpiryUIScript::*set)(int);
        const char* plate;
    } cases[] = {
        {"turns to expiry", &EnemyUI::CreateExpiryUI, &ExpiryUIScript::SetExpiryTurnCount, "expiryBadgeLow"},
        {"lives", &EnemyUI::CreateLifeCountUI, &ExpiryUIScript::SetLifeCount, "expiryBadgeMedium"},
        {"steals", &EnemyUI::CreateStealCount, &ExpiryUIScript::SetHighPriorityTurnCount, "expiryBadgeHigh"},
    };
    for (const Case& c : cases) {
        // All three rows share one overlay, so badges of earlier rows are still on it. Each row
        // reads only through the widget it was given.
        EnemyUI& ui = Overlay();
        ExpiryUIScript* widget = (ui.*c.create)(3);
        ASSERT_NE(widget, nullptr) << c.what;
        EXPECT_EQ(widget->transform().Parent(), &ui.transform()) << c.what;
        EXPECT_EQ(widget->transform().LocalPosition(), ui.expiryUIOffset) << c.what;
        EXPECT_EQ(Shown(*widget), "3") << c.what;
        EXPECT_EQ(Plate(*widget), c.plate) << c.what;

        (widget->*c.set)(2);
        EXPECT_EQ(Shown(*widget), "2") << c.what << ": the badge follows its count";
        (widget->*c.set)(0);
        EXPECT_EQ(Shown(*widget), "") << c.what << ": a count of 0 hides the badge";
        (widget->*c.set)(1);
        EXPECT_EQ(Shown(*widget), "1") << c.what << ": and a new count shows it again";
    }
}

// One widget gets 4 turns, 2 lives and 7 steals, and shows 2, then 7, then 4 as lives and steals
// are cleared. Rank decides, not the size of the number, and the plate changes along with the
// count on show.
TEST_F(EnemyCounterBadges, AHigherPriorityCountOnTheSameBadgeTakesPrecedence) {
    ExpiryUIScript* widget = Overlay().CreateExpiryUI(4);
    ASSERT_NE(widget, nullptr);
    widget->SetLifeCount(2);
    EXPECT_EQ(Shown(*widget), "2");
    EXPECT_EQ(Plate(*widget), "expiryBadgeMedium");
    widget->SetStealCount(7);
    EXPECT_EQ(Shown(*widget), "2") << "steals rank under lives";
    widget->SetLifeCount(0);
    EXPECT_EQ(Shown(*widget), "7");
    EXPECT_EQ(Plate(*widget), "expiryBadgeGray");
    // Clearing a count uncovers the one below it, so the 4 turns set at creation must still be
    // stored.
    widget->SetStealCount(0);
    EXPECT_EQ(Shown(*widget), "4") << "the turns show once nothing more urgent is set";
    EXPECT_EQ(Plate(*widget), "expiryBadgeLow");
}

TEST_F(EnemyCounterBadges, ScalingTheBadgeKeepsItsDepthScale) {
    ExpiryUIScript* widget = Overlay().CreateExpiryUI(1);
    ASSERT_NE(widget, nullptr);
    engine::Transform& badge = Badge(*widget).transform();
    // The depth of 0.5 differs from both new scales and from 1, so overwriting it with any of
    // these would show.
    badge.SetLocalScale({1, 1, 0.5f});
    widget->SetNotificationBadgeScale(0.375f, 0.25f);
    EXPECT_EQ(badge.LocalScale(), (engine::Vec3{0.375f, 0.25f, 0.5f}));
}

TEST_F(EnemyCounterBadges, WithoutTheTemplateNoBadgeIsMadeAndTheLackIsLogged) {
    // The overlay has to exist before the templates are cleared, since the enemy that carries it
    // is built from a template too.
    EnemyUI& ui = Overlay();
    engine::Templates::Clear();
    testsupport::LogCapture log;
    EXPECT_EQ(ui.CreateLifeCountUI(2), nullptr);
    // The log has to name the path of the template that was not found; the caller itself only gets
    // null.
    EXPECT_TRUE(log.Contains(ExpiryUIScript::TemplatePath));
}

}  // namespace
}  // namespace enemytest
