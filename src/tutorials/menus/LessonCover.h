#pragma once
// A menu lesson steps aside while a pop-up stands over the page it points at: the calendar a
// level-up opens, a server's error, a panel the player opened meanwhile (a stage's team
// selection and its warnings). Its hand, its dark screen, the target the hand brought forward
// and the guide's box are put away, and come back as they were once no pop-up stands there,
// as the launch pop-ups wait for each other. A pop-up the hand points into (the lesson's own
// alert, a reveal's continue) stands over nothing of the lesson. While aside, nothing the
// lesson shows takes a tap, so its steps wait.
//
// Watch runs beside the lesson's steps, once a frame, until the lesson stops it; the steps go
// on pointing as they would, and a hand they point anew while the page is covered is put
// away at once.

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/battle/presentation/TutorialHandView.h"

namespace engine {
class GameObject;
}
namespace Tutorials {
class DialogSystemScript;
}

class LessonCover {
public:
    /// An open panel stands over the page: one is open, and the hand's target, if it has one,
    /// is not inside the front one. O(panels + target depth).
    static bool Covered(const TutorialHandView* hand);
    /// Puts the lesson aside while Covered and back after; `hand` and `guide` are the lesson's
    /// own handles, read anew each frame.
    static engine::Routine Watch(engine::Handle<TutorialHandView>& hand,
                                 engine::Handle<Tutorials::DialogSystemScript>& guide);

private:
    /// How the hand pointed before it was put away.
    struct Pose {
        engine::Handle<engine::GameObject> target;
        bool broughtForward = false;
        float forwardZ = 0, backZ = 0;
        float rotation = 0;
        engine::Vec3 localPosition{};
        bool darkScreenShown = false;
        float darkScreenZ = 0;
        TutorialHandAnimation animation = TutorialHandAnimation::ClickHere;
    };
    static Pose PutAway(TutorialHandView& hand);
    static void PointAgain(TutorialHandView& hand, const Pose& pose);
};
