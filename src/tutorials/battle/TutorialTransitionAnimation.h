#pragma once
// The tutorial battle's own two-door transition: its doors close over the battle as it ends, a
// burst where they meet and the emblem fading in, and open again on the menus. The game's own
// transition closes and opens behind it meanwhile (the battle's ordinary way out), so what the
// player sees is this one. Each instance keeps its own state (open, moving, closed) and its own
// input block, held from the start of a close to the end of the following open; a close or an
// open out of turn is refused with a log and its callback is never called. The durations are
// the server's, read as the transition is made.

#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
class ParticleSystem;
}

namespace Tutorials {

class TutorialTransitionAnimation : public engine::Component {
public:
    using Callback = std::function<void()>;
    static constexpr std::string_view TemplatePath = "Prefabs/Tutorial/TutorialTransition";
    static constexpr engine::Color transparentColor{1, 1, 1, 0};

    /// Raised after an open, and after a close, each after its callback.
    engine::Event<> OnScreenOpen;
    engine::Event<> OnScreenClosed;

    // ---- parts (set by the template) ----
    engine::Handle<engine::GameObject> leftSprite, rightSprite;
    engine::Handle<engine::SpriteRenderer> iconFader;
    engine::Handle<engine::ParticleSystem> DoorShutFX;

    /// The server's durations as the transition was made (ServerVarsView).
    float closePanelDuration = 0, colorFadeDuration = 0, openPanelDuration = 0;

    /// Closes the doors, then `onComplete`; false (logged "screen is already closed") while
    /// closed or moving.
    bool PlayCloseAnimation(Callback onComplete = {});
    /// Opens closed doors, then `onComplete`; false (logged "screen is not closed") unless
    /// closed and still.
    bool PlayOpenAnimation(Callback onComplete = {});
    /// Opens the doors as soon as they are closed and still (at once when they are), then
    /// `onComplete`: the battle may end before its doors have met.
    void OpenOnceClosed(Callback onComplete);

    bool IsScreenClosed() const { return isScreenClosed_; }
    bool IsScreenMoving() const { return isScreenMoving_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine CloseAnimation(Callback onComplete);
    engine::Routine OpenAnimation(Callback onComplete);

    bool isScreenClosed_ = false;
    bool isScreenMoving_ = false;
    int blockerID_ = -1;
    bool openPending_ = false;
    Callback afterPendingOpen_;
};

/// Registers "Prefabs/Tutorial/TutorialTransition": the game transition's doors and emblem, and
/// the burst where the doors meet.
void RegisterTutorialTransitionTemplate();

}  // namespace Tutorials
