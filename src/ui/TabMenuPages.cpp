#include "src/ui/TabMenuPages.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"

void TabMenuPages::ScrollTo(Tab tab, bool instant) {
    shownTab = tab;
    if (!content) return;
    engine::TweenEngine& tweens = engine::Engine::Current().tweens();
    tweens.Kill(slide);
    const float x = OffsetOf(tab);
    if (instant) {
        const engine::Vec3 at = content->transform().LocalPosition();
        content->transform().SetLocalPosition({x, at.y, at.z});
        return;
    }
    slide = tweens.MoveAxis(content.Get(), engine::TweenAxis::X, x, kScrollSeconds, engine::TweenSpace::Local)
                .SetEase(engine::Ease::OutQuad);
}
