/*
 * Moves the row of pages under the view: ScrollTo records the target tab, stops a running slide,
 * then places or tweens the row to that tab's offset.
 */
#include "src/ui/TabMenuPages.h"

#include <cstdlib>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/audio/AudioController.h"

void TabMenuPages::ScrollTo(Tab tab, bool instant) {
    const Tab from = shownTab;
    if (!instant && tab == from) return;
    shownTab = tab;
    if (!content) return;
    engine::TweenEngine& tweens = engine::Engine::Current().tweens();
    tweens.Kill(slide);
    if (instant) {
        SetOffset(OffsetOf(tab));
        return;
    }
    // From tab 0 to tab 3 the step is 1, so the row jumps to page 2 and slides only the last page
    // width.
    const int step = int(tab) > int(from) ? 1 : -1;
    if (std::abs(int(tab) - int(from)) > 1) SetOffset(OffsetOf(Tab(int(tab) - step)));
    slide = tweens.MoveAxis(content.Get(), engine::TweenAxis::X, OffsetOf(tab), kScrollSeconds, engine::TweenSpace::Local)
                .SetEase(engine::Ease::OutExpo);
    AudioController::PlaySound(SoundEnum::Swipe, AudioGroup::SFX, 1);
}

void TabMenuPages::SetOffset(float x) {
    const engine::Vec3 at = content->transform().LocalPosition();
    content->transform().SetLocalPosition({x, at.y, at.z});
}
