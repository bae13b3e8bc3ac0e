#pragma once
// Test helper: leaves an ended battle as a player does, by taps on the real buttons of the
// panels that close it: the end-of-battle panel's continue once it shows, the reward screen's
// continue until it lets go, and the level-up panel's collect. Each tap is a finger down and
// up on the button's centre as the main camera sees it, so a button hidden or covered takes
// no tap.

#include <functional>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/devtools/CampaignAutoplay.h"

namespace testsupport {

/// A finger down and up on the centre of `item`, two frames.
inline void TapClickable(engine::Engine& engine, const engine::Clickable& item) {
    const engine::Rect area = item.gameObject().GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Vec3 at = engine::Camera::Main()->WorldToScreenPoint({area.Center(), 0});
    engine::Input::Current().InjectTouch(0, engine::TouchPhase::Began, {at.x, at.y});
    engine.Step();
    engine::Input::Current().InjectTouch(0, engine::TouchPhase::Ended, {at.x, at.y});
    engine.Step();
}

/// The button an ended battle's front panel waits on, or null while none waits.
inline engine::Clickable* EndOfBattleButton() { return CampaignAutoplay::EndOfBattleButton(); }

/// Steps frames, tapping whatever the ended battle waits on (a story dialog's skip, then its
/// panels' buttons) every tenth of a second, until `done` holds or `frames` have passed;
/// whether it held.
inline bool TapThroughTheEndOfBattle(engine::Engine& engine, const std::function<bool()>& done, int frames) {
    for (int frame = 0; frame < frames && !done(); ++frame) {
        engine::Clickable* skip = frame % 6 == 0 ? CampaignAutoplay::StoryDialogSkipButton() : nullptr;
        engine::Clickable* button = skip ? skip : frame % 6 == 0 ? EndOfBattleButton() : nullptr;
        if (button)
            TapClickable(engine, *button);
        else
            engine.Step();
    }
    return done();
}

}  // namespace testsupport
