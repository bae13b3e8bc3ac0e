// The aimer view in a battle: the preview path cut to the aimer length, its contact sprites
// and colours, the shaft, the circle point and the finger origin of the finger-down look, the
// release effect, the ready effect, and the launch line at a turn's start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/ShotBuffEffects.h"
#include "src/battle/heroes/AimerScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/effects/BoltEffectTemplates.h"
#include "src/battle/presentation/effects/ElectricAimer.h"
#include "src/foundation/ZVConst.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/heroes/BallAttackLineScript.h"
#include "src/battle/heroes/BallLineShootFXScript.h"
#include "src/foundation/FadeScript.h"
#include "tests/src/battle/turn/TurnFixture.h"
#include "tests/support/ScreenshotFolder.h"

namespace {

using Status = FiringScript::FiringStatus;
using engine::Vec2;
using turntest::TurnFixture;

// Fixture for a started battle with one enemy and the aimer switched on. Tests drive FiringScript
// with touches and then read what AimerScript drew from its public parts. Expected positions are
// worked out from the same physics query the view uses, so they hold for whatever stage the battle
// loads.
class AimerView : public TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        // With pull-both the shot depends on how far the finger moved from where it went down, so
        // tests can touch at `start`, well away from the aimer, and still know the direction.
        OptionsController::instance()->AimerFiringStyleState = AimerFiringStyle::PullBoth;
        StartBattle();
        SpawnEnemy(0, 8);
        aimer = firing->Aimer;
        ASSERT_NE(aimer, nullptr);
        ASSERT_TRUE(firing->AimerCanAim);
        // Taken once, after the battle has placed the aimer. A test that moved the aimer later
        // would have to refresh this, because Contacts and the expected positions are measured
        // from it.
        origin = aimer->transform().Position().xy();
        // The delegate passes a pointer, and null means there is no path to show. The points are
        // copied here so a record stays readable after the call, and hasPoints keeps a null apart
        // from a path with no contacts.
        bounces = aimer->AimerBounceDelegate.Subscribe(
            [this](Vec2 from, const std::vector<Vec2>* points, float length) {
                bounceCalls.push_back({from, points ? *points : std::vector<Vec2>{}, points != nullptr, length});
            });
    }
    void Down(Vec2 p) { firing->HandleTouch(0, TouchType::Began, p); }
    void Move(Vec2 p) { firing->HandleTouch(0, TouchType::Moved, p); }
    void Up(Vec2 p) { firing->HandleTouch(0, TouchType::Ended, p); }
    /// A valid pull-both aim: down at the origin, dragged by `drag` after a few frames.
    void Aim(Vec2 drag) {
        // Leaves the finger down with a valid aim, so the caller decides whether to move on,
        // release or just look. The ASSERT returns from this helper alone; the calling test
        // carries on after a failure here.
        Down(start);
        engine_.RunFrames(2);
        Move(start + drag);
        ASSERT_EQ(firing->currentFiringStatus, Status::AimerReadyToFire);
    }
    /// The contact points the view drew from, for a drag that fires along `drag` (the fire
    /// direction as the view works it out: the unit aim, negated).
    std::vector<Vec2> Contacts(Vec2 drag) const {
        // For a drag of (1, 3) the aim is (-1, -3), its unit vector about (-0.316, -0.949), and
        // the direction about (0.316, 0.949). The steps stay in this form because one test
        // compares the resulting points with EXPECT_EQ and not within a tolerance.
        const Vec2 aim = drag * -1.0f;
        const Vec2 direction = aim * (1.0f / aim.Length()) * -1.0f;
        // The style is read from the live battle state at the time of the call, so a test that
        // wants another number of contacts has to call SetAimerStyle before this.
        return BallPhysics::GetAimerContactPoints(origin, direction, AimerScript::PathQueryDistance,
                                                  CoreGameController::instance()->State().aimerStyle);
    }
    // A null part counts as hidden, and so does an active part under an inactive parent, since the
    // whole hierarchy is asked.
    static bool Shown(const engine::Component* c) { return c && c->gameObject().ActiveInHierarchy(); }
    int ShownSegments() const {
        int n = 0;
        // The bool adds 0 or 1. Segments are pooled in aimerPaths, so the size of that list says
        // nothing about how many are in use.
        for (const auto& path : aimer->aimerPaths) n += Shown(path.Get());
        return n;
    }
    static void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    }

    // One call of the bounce delegate. When hasPoints is false, points is empty because the view
    // passed null.
    struct BounceCall {
        Vec2 from;
        std::vector<Vec2> points;
        bool hasPoints;
        float length;
    };
    AimerScript* aimer = nullptr;
    Vec2 origin{};
    // Where the tests put the finger down. Drags are added to it, so start + (1, 3) is a touch at
    // (1, 1).
    const Vec2 start{0, -2};
    std::vector<BounceCall> bounceCalls;
    // A member, so that the subscription object lives as long as the test and does not end with
    // SetUp.
    engine::Subscription bounces;
};

// The aimer is set to 60 percent of the way to the first contact. If that contact were 5 units
// off, the length would be 3: one segment of 3 units, the contact sprite at its end, and nothing
// drawn for the later contacts.
TEST_F(AimerView, APathLongerThanTheAimerIsCutWithItsContactSpriteAtTheCut) {
    AimerScript::SetAimerStyle(CoreGameController::instance(), 3);  // three contacts
    const Vec2 drag{1, 3};
    const std::vector<Vec2> points = Contacts(drag);
    // A second contact has to exist, or its hidden sprite below would prove nothing about the cut.
    ASSERT_GE(points.size(), 2u);
    const float first = Vec2::Distance(origin, points[0]);
    // Set before the aim, because the path is drawn while the touch is handled.
    aimer->UpdateAimerLength(first * 0.6f);
    Aim(drag);

    EXPECT_EQ(ShownSegments(), 1);
    const engine::LineRenderer& segment = *aimer->aimerPaths[0];
    ASSERT_EQ(segment.points.size(), 2u);
    ExpectNear(segment.points[0], origin, "from the aimer");
    ExpectNear(segment.points[1], origin + (points[0] - origin) * 0.6f, "cut at the aimer length");
    ExpectNear(aimer->collisionPoints[0]->transform().Position().xy(), segment.points[1], "the contact at the cut");
    EXPECT_FALSE(Shown(aimer->collisionPoints[1].Get()));

    ASSERT_FALSE(bounceCalls.empty());
    EXPECT_EQ(bounceCalls.back().points, points) << "the delegate gets the whole path, not the cut one";
    EXPECT_FLOAT_EQ(bounceCalls.back().length, first * 0.6f);
}

// The offset is read after one aim and again after a small move. Both segments must carry the same
// value, otherwise the beads would jump where one segment meets the next.
TEST_F(AimerView, ThePathsBeadsScrollAStepAnUpdateOnEverySegmentAlike) {
    AimerScript::SetAimerStyle(CoreGameController::instance(), 3);
    const Vec2 drag{1, 3};
    Aim(drag);
    ASSERT_GE(ShownSegments(), 2);
    // A reference, so the last check sees the offset after the move, while `before` keeps the old
    // value.
    const engine::LineRenderer& first = *aimer->aimerPaths[0];
    EXPECT_EQ(first.texture, "Aimer/aimerPath");
    const float before = first.textureOffset;
    EXPECT_GE(before, 0.0f);
    EXPECT_LT(before, 1.0f) << "kept within one tile";
    EXPECT_FLOAT_EQ(aimer->aimerPaths[1]->textureOffset, before) << "the segments scroll together";
    // Each update steps the beads back by BallPathSpeed tiles, wrapping at a whole tile.
    const float steps = (1 - before) / 0.02f;
    // An offset of 0.94 gives 0.06 / 0.02 = 3 whole steps, while 0.95 would give 2.5 and fail. The
    // tolerance is wide because dividing by 0.02 makes a rounding error in the offset 50 times
    // larger.
    EXPECT_NEAR(steps, std::round(steps), 1e-2f);
    // A nudge this small leaves the aim valid and the path nearly the same, but it still makes the
    // view update once more.
    Move(start + drag + Vec2{0.01f, 0});
    EXPECT_NE(first.textureOffset, before) << "the beads moved";
}

// The boundary case of the cut: with contacts 4 and then 5 units apart the aimer is 9 long, so the
// length runs out right on the second contact. That contact must still show, and no third segment
// of zero length may appear.
TEST_F(AimerView, APathEndingExactlyAtAContactShowsThatContactAndNothingAfter) {
    AimerScript::SetAimerStyle(CoreGameController::instance(), 3);
    const Vec2 drag{1, 3};
    const std::vector<Vec2> points = Contacts(drag);
    // The third contact is needed as the one that has to stay hidden.
    ASSERT_GE(points.size(), 3u);
    aimer->UpdateAimerLength(Vec2::Distance(origin, points[0]) + Vec2::Distance(points[0], points[1]));
    Aim(drag);
    EXPECT_EQ(ShownSegments(), 2);
    ExpectNear(aimer->aimerPaths[1]->points[0], points[0], "the second segment starts at the first contact");
    ExpectNear(aimer->aimerPaths[1]->points[1], points[1], "and ends at the second");
    EXPECT_TRUE(Shown(aimer->collisionPoints[1].Get()));
    EXPECT_FALSE(Shown(aimer->collisionPoints[2].Get()));

    // The path's colour runs from the start colour through the middle toward the end colour.
    const AimerScript::ColourSet& colours = aimer->currentColours;
    // Colours follow the share of the aimer length used so far. The first segment ends on the
    // middle colour, and the second, which uses up the rest, ends on the end colour.
    EXPECT_EQ(aimer->aimerPaths[0]->color, colours.aimerStart);
    EXPECT_EQ(aimer->aimerPaths[0]->endColor, colours.aimerMiddle);
    // endColor is optional, so its presence is asserted before the two reads through it.
    ASSERT_TRUE(aimer->aimerPaths[1]->endColor.has_value());
    EXPECT_NEAR(aimer->aimerPaths[1]->endColor->a, colours.aimerEnd.a, 1e-5) << "the whole length has been used";
    EXPECT_NEAR(aimer->aimerPaths[1]->endColor->r, colours.aimerEnd.r, 1e-5);
    EXPECT_EQ(aimer->collisionPoints[0]->color, colours.collisionStart);
}

// Two parts reach out from the aimer on opposite sides: the shaft to the handle and the arrow to
// the diamond. The part on the finger's side stretches with the drag, and the other stands at its
// full limit. Both drag directions are run because the two parts swap roles between them.
TEST_F(AimerView, TheShaftStretchesWithTheDragUpToItsLimit) {
    struct Case {
        float drag;
        bool draggedUp;
    };
    for (const Case c : {Case{1.5f, true}, Case{1.5f, false}, Case{4, true}, Case{4, false}}) {
        SCOPED_TRACE(testing::Message() << c.drag << (c.draggedUp ? " up" : " down"));
        // Pull-both fires along the drag either way; dragged down, the drag points away from the shot.
        const Vec2 shot = Vec2{1, 2}.Normalized();
        // For a drag of 4 the finger moves by about (1.79, 3.58) upward or (-1.79, -3.58)
        // downward. Both give the same shot, so `d` below is the same for the two cases.
        Aim(c.draggedUp ? shot * c.drag : shot * -c.drag);
        const Vec2 d = shot * -1.0f;  // the unit aim: from the shot back toward the finger
        // The first DistanceThreshold units of the drag stretch nothing, and past the limit a
        // longer drag changes nothing either.
        const float beyond = std::min(c.drag - aimer->DistanceThreshold, aimer->ShaftLengthLimit);
        // The two starts lie on opposite sides of the aimer. With an aimerScale of 1 the shaft
        // starts at 0.5 along `d` and the arrow at about -0.37, which is 0.37 toward the shot.
        const Vec2 shaftStart = d * (aimer->aimerScale * 0.5f);
        const Vec2 arrowStart = d * (aimer->aimerScale / -2.7f);
        // Dragged down, the finger is on the handle's side, so the handle takes `beyond`. Dragged
        // up, the tip takes it on the next line and the handle sits at the limit.
        const Vec2 handle = shaftStart + d * (c.draggedUp ? aimer->ShaftLengthLimit : beyond);
        const Vec2 tip = arrowStart - d * (c.draggedUp ? beyond : aimer->ShaftLengthLimit);
        ExpectNear(aimer->aimerHandle->transform().LocalPosition().xy(), handle, "handle");
        ExpectNear(aimer->diamond->transform().LocalPosition().xy(), tip, "diamond");
        ASSERT_EQ(aimer->shaft->points.size(), 2u);
        ASSERT_EQ(aimer->shaftTop->points.size(), 2u);
        ExpectNear(aimer->shaft->points[0], shaftStart, "the shaft starts ahead of the aimer");
        ExpectNear(aimer->shaft->points[1], handle, "and runs to the handle");
        ExpectNear(aimer->shaftTop->points[0], arrowStart, "the arrow starts behind it");
        ExpectNear(aimer->shaftTop->points[1], tip, "and runs to the diamond");
        EXPECT_NEAR(aimer->aimerHandle->transform().LocalRotation(), aimer->aimAngle, 1e-4);
        // Two frames after the touch began, this release is too early to fire and cancels, which
        // leaves the aimer able to take the next case.
        Up(start);
        firing->SetFireAction([](Vec2) {});
    }
}

// Follows one touch from down, through a short drag and a real aim, and back to the short drag.
// The finger origin must show where the touch began throughout, and on the way back it fades and
// is not placed again.
TEST_F(AimerView, TheFingerDownLookPlacesTheCircleByTheDragAndTheFingerOrigin) {
    Down(start);
    EXPECT_EQ(firing->currentFiringStatus, Status::AimerActivated);
    ExpectNear(aimer->fingerPositionOrigin->transform().Position().xy(), start, "the origin under the finger");
    ASSERT_FALSE(bounceCalls.empty());
    EXPECT_FALSE(bounceCalls.back().hasPoints) << "no path while the finger is only down";

    // A drag within the threshold (and too short to aim) moves the circle by the raw aim.
    const Vec2 small{0.3f, 0.4f};
    Move(start + small);
    ASSERT_EQ(firing->currentFiringStatus, Status::AimerActivated);
    // The drag is 0.5 long and goes in as it is. With a fingerDownScale of 1 the circle would sit
    // (0.15, 0.2) from the aimer; a normalised drag would put it at (0.3, 0.4).
    const Vec2 expected = origin + small * (aimer->fingerDownScale * 0.5f);
    ExpectNear(aimer->circlePoint->transform().Position().xy(), expected, "unnormalised below the threshold");

    // Aiming and coming back fades the origin out instead of moving it.
    engine_.RunFrames(2);
    Move(start + Vec2{1, 3});
    ASSERT_EQ(firing->currentFiringStatus, Status::AimerReadyToFire);
    // Falling back under the threshold with the finger still down returns to AimerActivated and
    // does not cancel, so the finger-down look comes back within the same touch.
    Move(start + small);
    ASSERT_EQ(firing->currentFiringStatus, Status::AimerActivated);
    ExpectNear(aimer->fingerPositionOrigin->transform().Position().xy(), start, "not moved on the way back");
    const FadeScript* fade = aimer->fingerPositionOrigin->gameObject().GetComponent<FadeScript>();
    ASSERT_NE(fade, nullptr);
    // The target colour is checked and not the current one, as no frame has run for the fade since
    // the move.
    EXPECT_EQ(fade->targetColor, aimer->clearWhite);
    EXPECT_EQ(ShownSegments(), 0);
}

// The cancelled touch comes first, while the effect has not yet been switched on. After a real
// release it is active, so the opposite order could not tell a cancel that plays it.
TEST_F(AimerView, ReleasingPlaysTheReleaseEffectAndCancellingDoesNot) {
    engine::ParticleSystem& release = *aimer->ReleasePS;
    Down(start);
    engine_.RunFrames(2);
    Move(start + Vec2{0.2f, 0.2f});  // never a valid aim
    Up(start + Vec2{0.2f, 0.2f});
    EXPECT_EQ(firing->currentFiringStatus, Status::AimerCanceled);
    EXPECT_FALSE(release.gameObject().ActiveSelf());
    EXPECT_FALSE(bounceCalls.back().hasPoints);

    Aim({1, 3});
    // With the two frames inside Aim this makes 12 frames, or 0.2 s, which is past the hold time
    // under which a release cancels.
    engine_.RunFrames(10);
    Up(start + Vec2{1, 3});
    EXPECT_EQ(firing->currentFiringStatus, Status::AimerReleased);
    EXPECT_TRUE(release.gameObject().ActiveSelf());
    EXPECT_TRUE(release.IsPlaying());
    EXPECT_NEAR(release.transform().Rotation(), aimer->aimAngle, 1e-3);
    EXPECT_FALSE(bounceCalls.back().hasPoints) << "the path goes with the release";
    EXPECT_EQ(ShownSegments(), 0);
}

// The effect is hidden in two ways: the main part is scaled to zero and stays as it is otherwise,
// while the flash is switched off. A check of the active flag alone would miss the first.
TEST_F(AimerView, TheReadyEffectShowsWhileThePlayerMayAimAndIsNotAiming) {
    engine_.Step();
    EXPECT_TRUE(aimer->isBallReadyFxActive);
    EXPECT_EQ(aimer->ballReadyFX->transform().LocalScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_TRUE(aimer->ballReadyFXFlash->ActiveSelf());
    Aim({1, 3});
    // The effect changes with the frame update and not inside the touch handler, so a step has to
    // run before the checks.
    engine_.Step();
    EXPECT_FALSE(aimer->isBallReadyFxActive);
    EXPECT_EQ(aimer->ballReadyFX->transform().LocalScale(), (engine::Vec3{0, 0, 0}));
    EXPECT_FALSE(aimer->ballReadyFXFlash->ActiveSelf());
}

// Checks the draw records of a whole frame and not the scene objects, so a part that is active but
// does not reach the renderer fails here.
TEST_F(AimerView, AHeldAimIsDrawnWithItsCrosshairsPathAndContacts) {
    AimerScript::SetAimerStyle(CoreGameController::instance(), 3);
    Aim({1, 3});
    engine_.RunFrames(60);  // the crosshairs have grown in
    engine_.renderer().Render();
    const engine::DrawList& frame = engine_.renderer().LastFrame();
    auto count = [&](engine::DrawKind kind, const std::string& sprite) {
        // An empty sprite name matches records of any sprite, which is how the lines are counted
        // below.
        return std::count_if(frame.records.begin(), frame.records.end(), [&](const engine::DrawRecord& r) {
            return r.kind == kind && (sprite.empty() || r.sprite == sprite);
        });
    };
    // A part is drawn as its picture, or as a placeholder where the data folder has none.
    auto drawn = [&](const std::string& sprite) {
        return count(engine::DrawKind::Sprite, sprite) + count(engine::DrawKind::Placeholder, sprite);
    };
    const int segments = ShownSegments();
    EXPECT_GE(segments, 2);
    // Three path segments would make five line records. Any other line drawn in the battle at this
    // moment would break the count.
    EXPECT_EQ(count(engine::DrawKind::Line, ""), segments + 2) << "the path and the two shaft lines";
    EXPECT_EQ(drawn("Aimer/collisionPoint"), segments);
    for (const char* part : {"Aimer/innerCrosshair", "Aimer/outerCrosshair", "Aimer/aimerHandle", "Aimer/diamond"})
        EXPECT_EQ(drawn(part), 1) << part;
    for (const engine::DrawRecord& r : frame.records) {
        if (r.sprite != "Aimer/ballReadyFX") continue;
        // The shrunken effect may still leave a record, so its width is checked. The loop also
        // passes when there is no such record.
        EXPECT_EQ(r.rect.width, 0) << "shrunk away while aiming";
    }
}

TEST_F(AimerView, TheLaunchLineIsFullAtTheTurnsStart) {
    auto* line = firing->ballAttackLineGO->GetComponent<BallAttackLineScript>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->maxBallCount, FiringScript::TotalBallCount(controller));
    EXPECT_GT(line->maxBallCount, 0);
    EXPECT_TRUE(line->ballAttackLine->ActiveInHierarchy());
    EXPECT_EQ(line->lineScaler->transform().LocalScale(), (engine::Vec3{1, 1, 1}));
    // The half is an integer division, and the expected value uses the same one: with 5 balls it
    // asks for 2 and expects 2 / 5 = 0.4, not 0.5.
    line->SetLineLengthByNumBalls(line->maxBallCount / 2);
    EXPECT_FLOAT_EQ(line->lineScaler->transform().LocalScale().x,
                    float(line->maxBallCount / 2) / float(line->maxBallCount));
}

// Follows one flash from dark, through the launch, to dark again. The bolts' shape is checked
// through their width curve and gradient, and then once more in the draw records.
TEST_F(AimerView, AShotFlashesLightningAlongTheLaunchLineBrightestWhereItLeavesAndGoneAfterItsTime) {
    ASSERT_NE(firing->lineShootFXGO, nullptr);
    auto* fx = firing->lineShootFXGO->GetComponent<BallLineShootFXScript>();
    ASSERT_NE(fx, nullptr);
    ASSERT_EQ(fx->lightningBolts.size(), 2u);
    for (const auto& bolt : fx->lightningBolts) EXPECT_FALSE(bolt->gameObject().ActiveSelf()) << "dark before a shot";

    Aim({1, 3});
    engine_.RunFrames(10);
    Up(start + Vec2{1, 3});
    // The flash comes with the launch, which need not happen in the frame of the release. The
    // ASSERT after this catches a run that ended without one.
    RunUntil([&] { return fx->lightningTimeRemaining > 0; }, 2);
    ASSERT_GT(fx->lightningTimeRemaining, 0) << "the launch flashes it";
    engine_.Step();
    // The launch position as a share of the line, held inside the same limits the effect applies,
    // so the test also holds for a launch close to an end.
    const float p = std::clamp(fx->PositionValueOf(controller->LaunchPos().x), BallLineShootFXScript::MinPosition,
                               BallLineShootFXScript::MaxPosition);
    EXPECT_NEAR(fx->transform().Position().y, controller->LaunchPos().y, 1e-4) << "on the launch line";
    engine::LineRenderer& bolt = *fx->lightningBolts.front();
    EXPECT_TRUE(bolt.gameObject().ActiveSelf());
    ASSERT_TRUE(bolt.widthCurve && bolt.colorGradient);
    // Key 1 is the peak between the two ends of the curve, so its time is the place along the
    // line.
    EXPECT_FLOAT_EQ(bolt.widthCurve->keys[1].time, p) << "widest where the shot leaves";
    EXPECT_GT(bolt.widthCurve->Evaluate(p), bolt.widthCurve->Evaluate(0));
    EXPECT_GT(bolt.colorGradient->Evaluate(p).a, 0.5f) << "bright there";
    EXPECT_EQ(bolt.colorGradient->Evaluate(0).a, 0) << "and clear at its ends";
    EXPECT_GT(bolt.colorGradient->Evaluate(p).r, fx->color.r) << "whiter than its colour at the middle";

    engine_.renderer().Render();
    const auto& records = engine_.renderer().LastFrame().records;
    // Path and shaft lines are Line records too. Asking for both point widths and point colours
    // leaves just the two bolts.
    const auto shaped = std::count_if(records.begin(), records.end(), [](const engine::DrawRecord& r) {
        return r.kind == engine::DrawKind::Line && !r.pointWidths.empty() && !r.pointColors.empty();
    });
    EXPECT_EQ(shaped, 2) << "both bolts drawn with their curve and gradient";

    // A duration of 0.5 s would run 30 + 2 frames. The extra two cover the fraction that the cast
    // to int drops and the frame that switches the bolts off.
    engine_.RunFrames(int(fx->lightningDuration * 60) + 2);
    for (const auto& each : fx->lightningBolts) EXPECT_FALSE(each->gameObject().ActiveSelf()) << "gone after its time";
}

// The place is linear over the line. With the effect at x = 1 and a half length of 3, x = -2 gives
// 0, x = 1 gives 0.5 and x = 4 gives 1.
TEST_F(AimerView, TheLightningsPlaceRunsFromTheLineLeftEndToItsRightEnd) {
    auto* fx = firing->lineShootFXGO->GetComponent<BallLineShootFXScript>();
    ASSERT_NE(fx, nullptr);
    fx->transform().SetPosition({1, 0, 0});
    const float half = fx->halfLength;
    EXPECT_FLOAT_EQ(fx->PositionValueOf(1 - half), 0);
    EXPECT_FLOAT_EQ(fx->PositionValueOf(1), 0.5f);
    EXPECT_FLOAT_EQ(fx->PositionValueOf(1 + half), 1);
    fx->playLightningBallFX(-3);  // off the left end
    // The curve is rebuilt in the frame update, so the place given to playLightningBallFX shows up
    // in it after a step.
    engine_.Step();
    EXPECT_FLOAT_EQ(fx->lightningBolts.front()->widthCurve->keys[1].time, BallLineShootFXScript::MinPosition)
        << "held inside the line";
    EXPECT_GT(fx->lightningBolts.front()->colorGradient->Evaluate(0.5f).b, 0) << "it draws in its own colour";
}

}  // namespace

// ---- the long aimer, the style cycle and the electric line ----------------------------------

TEST_F(AimerView, TheLongAimerLaysItsBonusOnceAndTakesItOffAgain) {
    CoreGameController* battle = CoreGameController::instance();
    Player& team = *battle->State().Player;
    const float baseLength = aimer->maxAimerLength;
    // The team's length before any bonus, measured from the shortest aimer as base. Both rounds
    // are compared with it, so a bonus left behind by the first would show in the second.
    const float teamLength = team.GetAimerLength(ServerVarsModel::MinAimerLength);
    for (int round = 0; round < 2; ++round) {  // on and off twice: nothing left over
        SCOPED_TRACE(round);
        aimer->EnableLongAimer();
        aimer->EnableLongAimer();  // a second switch lays nothing more
        ASSERT_NE(aimer->AimerLengthMaxBonus(), nullptr);
        EXPECT_EQ(AimerScript::AimerStyle(battle), AimerScript::LongAimerStyle);
        // The bonus grows with what the team already adds. If the team's length were 1.5 times the
        // minimum and the longest aimer 10, the gain would be 15.
        EXPECT_FLOAT_EQ(team.GetAimerLength(ServerVarsModel::MinAimerLength) - teamLength,
                        ServerVarsModel::AimerMaxDistance * (teamLength / ServerVarsModel::MinAimerLength))
            << "one bonus of the longest aimer on the team";
        // The team's sum is now above AimerMaxDistance, yet the view's own length stops at that
        // maximum.
        EXPECT_FLOAT_EQ(aimer->maxAimerLength, ServerVarsModel::AimerMaxDistance) << "the view follows the team";

        aimer->DisableLongAimer();
        EXPECT_EQ(aimer->AimerLengthMaxBonus(), nullptr);
        EXPECT_EQ(AimerScript::AimerStyle(battle), AimerScript::AimerStyleDefault);
        EXPECT_FLOAT_EQ(team.GetAimerLength(ServerVarsModel::MinAimerLength), teamLength);
        EXPECT_FLOAT_EQ(aimer->maxAimerLength, baseLength);
    }
    aimer->DisableLongAimer();  // off while off: still the default style
    EXPECT_EQ(AimerScript::AimerStyle(battle), AimerScript::AimerStyleDefault);
}

TEST_F(AimerView, TheStyleCycleRunsThroughZeroToThreeAndNeverReachesTheLongStyle) {
    CoreGameController* battle = CoreGameController::instance();
    struct Case {
        int from, to;
    };
    // The next style is (from + 1) modulo 4, so 3 wraps to 0. A style of 4, outside the cycle,
    // comes back in at 1.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 0}, Case{4, 1}}) {
        AimerScript::SetAimerStyle(battle, c.from);
        AimerScript::ToggleAimerStyle(battle);
        EXPECT_EQ(AimerScript::AimerStyle(battle), c.to) << "from " << c.from;
    }
    // Nine toggles are two full rounds and one more, so the wrap is passed at least twice.
    for (int i = 0; i < 9; ++i) {
        AimerScript::ToggleAimerStyle(battle);
        EXPECT_NE(AimerScript::AimerStyle(battle), AimerScript::LongAimerStyle);
    }
}

// The effect puts its own material on the aimer's path while it exists, draws a jagged line over
// the same contacts, and gives the old material back when it is destroyed.
TEST_F(AimerView, TheElectricLineFollowsThePathWhileItLivesAndHandsTheMaterialBack) {
    // The templates have to be registered before the spawn below can find its path.
    RegisterBoltEffectTemplates();
    CoreGameController* battle = CoreGameController::instance();
    engine::GameObject* made = CoreGameUtilities::SpawnParticleSystemInCoreGame(
        battle, AimerStyleEffect::PathTemplate, engine::Vec3{origin, 0} + ZVConst::ParticleSystemZOffset, 0);
    ASSERT_NE(made, nullptr);
    auto* electric = made->GetComponent<ElectricAimer>();
    ASSERT_NE(electric, nullptr);
    ASSERT_NE(electric->electricAimerPath, nullptr);
    EXPECT_EQ(aimer->ballPathMaterial, electric->electricAimerPath);
    for (const auto& path : aimer->aimerPaths) EXPECT_EQ(path->sharedMaterial, electric->electricAimerPath);

    const Vec2 drag{1, 3};
    aimer->UpdateAimerLength(6);
    Aim(drag);
    const std::vector<Vec2> contacts = Contacts(drag);
    ASSERT_FALSE(contacts.empty());
    // As many points as the path's first six units hold at the line's frequency.
    size_t expected = 0;
    // Starts at the length given to UpdateAimerLength above; the two sixes have to change
    // together.
    float left = 6;
    Vec2 from = origin;
    for (const Vec2& contact : contacts) {
        const float used = std::min(left, Vec2::Distance(from, contact));
        // Rounded down for each stretch and not for the sum. At a frequency of 10 with the first
        // contact 4.25 away, the stretches of 4.25 and 1.75 give 42 + 17 = 59 points, not 60.
        expected += size_t(std::floor(used * electric->frequency));
        left -= used;
        from = contact;
        if (left <= 0) break;
    }
    const engine::LineRenderer& line = *electric->lR;
    EXPECT_EQ(line.points.size(), expected);
    ASSERT_FALSE(line.points.empty());
    // Points are shifted at random by up to `noise` on each axis, so the first one is near the
    // aimer and not on it. The small extra allows for rounding.
    EXPECT_LE(std::abs(line.points[0].x - origin.x), electric->noise + 1e-4f) << "it starts at the aimer";
    EXPECT_LE(std::abs(line.points[0].y - origin.y), electric->noise + 1e-4f);
    const std::vector<Vec2> first = line.points;
    auto saved = engine_.renderer().SaveScreenshot(testsupport::ScreenshotPath("electric-aimer.png"));
    EXPECT_TRUE(saved.Ok()) << saved.Error();
    // One percent more drag keeps the direction, and with it the path, so the changed points come
    // from fresh noise.
    Move(start + drag * 1.01f);
    EXPECT_NE(line.points, first) << "every update crackles anew";

    Up(start + drag);
    EXPECT_TRUE(line.points.empty()) << "the line goes with the path";
    // `line` and `electric` refer into this object, so their checks stand above. The step lets the
    // destruction run before the material is looked at.
    engine::Destroy(made);
    engine_.Step();
    EXPECT_EQ(aimer->ballPathMaterial, aimer->defaultAimerPathMat) << "the aimer's own material again";
}
