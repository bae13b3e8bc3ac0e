// The links' shields and lines on a real battle: each link made shows its slot on its enemy,
// the line follows both enemies to the shield's rim, and the slot hides when the link ends,
// whichever way it ends.

#include <cmath>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/abilities/LinkAbilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/LinkVisuals.h"
#include "src/model/EnemyModel.h"
#include "tests/src/battle/abilities/AbilityFixture.h"

namespace abilitytest {
namespace {

using T = EnemyAbilityTrigger;

// Builds a held battle, places a linker and plain targets on its board, and checks what the
// linker's visuals draw. Each test fires OnGameStart on the linker, then lets 3 seconds pass
// before it reads a slot. Expected line ends are worked out from where the enemies stand at that
// moment, not from fixed coordinates. The later tests end links and compare two link variants
// through the same slots.
class LinkVisualsTest : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        // A fatal assert in the base SetUp only returns from that function, so its failure is
        // looked up here before the battle is started on it.
        ASSERT_FALSE(HasFatalFailure());
        StartHeld();
    }
    EnemyScript* OfKind(const std::string& kind, int column, int row) {
        return controller->CreateEnemy(BoardPosition(StageScript::Of(controller), column, row), *EnemyModel::instance()->GetEnemyBaseInfo(kind), 1,
                                       false, nullptr, nullptr, 0);
    }
    // The set-up callback is empty and no overrides are passed, so the test adds no ability of its
    // own to the target.
    EnemyScript* Plain(int column, int row) { return Spawn({}, column, row, nullptr, "TestShield"); }
    // Returns the first ability that casts to LinkInvincibleAbility, so a class derived from it is
    // found too; null when the enemy has none.
    static LinkInvincibleAbility* LinkOf(const EnemyScript& linker) {
        for (const auto& [trigger, ability] : linker.AllAbilities())
            if (auto* link = dynamic_cast<LinkInvincibleAbility*>(ability)) return link;
        return nullptr;
    }
    /// Where the line of `slot` should end: the rim of the shield on `linked`, seen from the line's start.
    static engine::Vec2 Rim(const engine::LineRenderer& line, const EnemyScript& linked) {
        const engine::Vec3 centre3 = linked.EnemyViewCenter();
        const engine::Vec2 centre{centre3.x, centre3.y};
        // Reads the line's own start, so the line must already have its points. Depth is dropped:
        // the rim is a point in the board's plane.
        const engine::Vec2 direction = (centre - line.points[0]).Normalized();
        // Steps back from the centre towards the start by the radius, scaled by the enemy's
        // shorter side. With a start at (0, 0), a centre at (0, 4) and a 1x1 enemy the end is (0,
        // 4 - ShieldRadius); a 2x1 enemy gives the same, a 2x2 one steps back twice as far.
        return centre - direction * (LinkVisuals::ShieldRadius * float(std::min(linked.Width(), linked.Height())));
    }
    static void ExpectNear(engine::Vec2 a, engine::Vec2 b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-3) << what;
        EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    }
};

TEST_F(LinkVisualsTest, EachLinkShowsAShieldOnItsEnemyAndALineToItsRim) {
    EnemyScript* linker = OfKind("Link", 3, 6);  // two targets
    ASSERT_NE(linker, nullptr);
    LinkInvincibleAbility* link = LinkOf(*linker);
    ASSERT_NE(link, nullptr);
    LinkVisuals* visuals = link->Visuals();
    ASSERT_NE(visuals, nullptr);
    // Both slots exist before any link is made: their number follows the targets allowed, not the
    // links in force.
    EXPECT_EQ(visuals->SlotCount(), 2u);
    EXPECT_FALSE(visuals->IsShown(0) || visuals->IsShown(1)) << "nothing shows before a link";

    EnemyScript* a = Plain(1, 4);
    EnemyScript* b = Plain(5, 3);
    linker->UseAbility(T::OnGameStart);
    Advance(3);
    // Entry i is compared with slot i below. Which of the two enemies comes first is left open,
    // and the last check accepts either order.
    const std::vector<EnemyScript*> linked = link->LinkedEnemies();
    ASSERT_EQ(linked.size(), 2u);
    for (size_t i = 0; i < linked.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(visuals->IsShown(i));
        engine::GameObject* shield = visuals->Shield(i);
        ASSERT_NE(shield, nullptr);
        // The shield is placed over the enemy by position only. Being the linker's child, it isn't
        // destroyed along with the enemy, which the next test relies on.
        EXPECT_EQ(shield->transform().Parent(), &linker->transform()) << "no part of a slot hangs on its enemy";
        EXPECT_NEAR(shield->transform().Position().x, linked[i]->EnemyViewCenter().x, 1e-3) << "it sits on it";
        EXPECT_NEAR(shield->transform().Position().y, linked[i]->EnemyViewCenter().y, 1e-3);
        EXPECT_TRUE(shield->ActiveInHierarchy());
        const engine::LineRenderer* line = visuals->Line(i);
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->points.size(), 2u);
        const engine::Vec3 from = linker->EnemyViewCenter();
        ExpectNear(line->points[0], {from.x + LinkVisuals::StartOffsetX, from.y + LinkVisuals::StartOffsetY},
                   "the line leaves the linker");
        ExpectNear(line->points[1], Rim(*line, *linked[i]), "and stops at the shield's rim");
    }

    // The line follows its enemy.
    linked[0]->SetBoardPosition(BoardPosition(StageScript::Of(controller), 0, 2), true);
    // The line has 0.1 seconds to catch up. Rim is computed again from the moved enemy, so a line
    // left at the old place would miss it.
    Advance(0.1);
    ExpectNear(visuals->Line(0)->points[1], Rim(*visuals->Line(0), *linked[0]), "after a move");
    EXPECT_TRUE((linked[0] == a && linked[1] == b) || (linked[0] == b && linked[1] == a));
}

TEST_F(LinkVisualsTest, ASlotHidesWhenItsLinkEndsAndTheShieldComesBack) {
    struct Case {
        const char* how;
        // A plain function pointer takes only lambdas without captures, so a case can act on
        // nothing but the two enemies it is handed.
        void (*end)(EnemyScript& linker, EnemyScript& linked);
    };
    const Case cases[] = {
        {"the linked enemy goes",
         [](EnemyScript&, EnemyScript& linked) {
             linked.ClearFromBoard();
             engine::Destroy(&linked.gameObject());
         }},
        {"the linker dies", [](EnemyScript& linker, EnemyScript&) { linker.Kill(nullptr); }},
        {"the linker moves to row 0 and renews",
         [](EnemyScript& linker, EnemyScript&) {
             // Nobody is killed or removed in this case: the link has to end through the linker's
             // own renewal, fired by hand after the move.
             linker.SetBoardPosition(BoardPosition(StageScript::Of(linker), linker.BoardPosition().Column(), 0), true);
             linker.UseAbility(T::OnPostMove);
         }},
    };
    // Each case gets its own pair of columns in row 7: 0 and 1, then 2 and 3, then 4 and 5.
    // Enemies left over from an earlier case therefore don't stand in the way.
    int column = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        EnemyScript* linker = OfKind("Link", column, 7);
        EnemyScript* linked = Plain(column + 1, 7);
        ASSERT_NE(linker, nullptr);
        ASSERT_NE(linked, nullptr);
        LinkInvincibleAbility* link = LinkOf(*linker);
        ASSERT_NE(link, nullptr);
        // Set before the link is made, so slot 0 is the only one to watch.
        link->maxTargets = 1;
        linker->UseAbility(T::OnGameStart);
        Advance(3);
        LinkVisuals* visuals = link->Visuals();
        ASSERT_TRUE(visuals->IsShown(0));
        // Handles are taken before the link ends, since the linker or the shield may be destroyed
        // during the wait and a raw pointer would then dangle.
        const engine::Handle<EnemyScript> linkerHandle(linker);
        const engine::Handle<engine::GameObject> shield(visuals->Shield(0));
        c.end(*linker, *linked);
        Advance(3);
        // The branch depends on whether the linker's object still exists, not on which case is
        // running.
        if (EnemyScript* alive = linkerHandle.Get()) {
            EXPECT_FALSE(LinkOf(*alive)->Visuals()->IsShown(0));
            ASSERT_NE(shield.Get(), nullptr) << "the shield outlives its enemy";
            // ActiveSelf asks for the shield's own flag, so a shield that is merely under an
            // inactive parent wouldn't pass.
            EXPECT_FALSE(shield.Get()->ActiveSelf());
        } else {
            EXPECT_EQ(shield.Get(), nullptr) << "the shield went with its linker";
        }
        column += 2;
    }
}

TEST_F(LinkVisualsTest, TheDarkLinkShowsItsOwnLookOnItsPawn) {
    EnemyScript* linker = OfKind("LinkDark", 3, 6);
    ASSERT_NE(linker, nullptr);
    LinkInvincibleAbility* link = LinkOf(*linker);
    ASSERT_NE(link, nullptr);
    EnemyScript* pawn = Plain(3, 3);
    // The target is an ordinary test enemy that counts as a pawn through this tag alone, so the
    // tag must be there before the ability looks for targets.
    pawn->AddTag("Pawn", nullptr);
    linker->UseAbility(T::OnGameStart);
    Advance(3);
    ASSERT_TRUE(link->Visuals()->IsShown(0));
    EnemyScript* brightLinker = OfKind("Link", 5, 8);
    ASSERT_NE(brightLinker, nullptr);
    ASSERT_NE(Plain(6, 8), nullptr);
    brightLinker->UseAbility(T::OnGameStart);
    Advance(3);
    const LinkVisuals* bright = LinkOf(*brightLinker)->Visuals();
    ASSERT_TRUE(bright->IsShown(0));
    // Only the red channel is compared, so the two looks must differ in red for this to hold.
    EXPECT_NE(link->Visuals()->Line(0)->color.r, bright->Line(0)->color.r) << "the two variants differ";
}

}  // namespace
}  // namespace abilitytest
