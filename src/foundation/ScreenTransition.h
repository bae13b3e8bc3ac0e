#pragma once
// The screen transition between the menus and a battle: two halves slide together to close
// the screen and an icon fades in; the battle or the menus are set up behind it; then the
// icon fades out and the halves slide apart. Input is blocked from the start of a close to
// the end of the following open.
//
// Two kinds of TransitionAnimation exist. The registry's instance carries the listeners'
// events and the screen's state, so both end with the game run that made them (a run that
// ended while the screen was closed leaves the next one an open screen); the visual object, built from "Moulds/Transition" on first use, carries the
// halves, the icon and the animation routines, and goes with its scene. The animations are
// strictly ordered (open -> closing -> closed -> opening -> open): a close or open out of
// turn is refused with a log and its completion is never called.

#include <functional>

#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/Singleton.h"

class TransitionAnimation : public MonoSingleton<TransitionAnimation> {
public:
    using Callback = std::function<void()>;

    /// A close or an open is in progress (false while the game quits).
    static bool IsScreenMoving();
    /// The screen is fully closed (false while the game quits).
    static bool IsScreenClosed();

    /// Raised after every close and every open, on the registry's instance.
    engine::Event<> OnScreenClosed;
    engine::Event<> OnScreenOpen;

    engine::Handle<engine::GameObject> leftSprite;   ///< the left half
    engine::Handle<engine::GameObject> rightSprite;  ///< the right half
    engine::Handle<engine::SpriteRenderer> iconFader;  ///< the icon on the closed screen
    int blockerID = -1;  ///< the input-blocker claim held while the screen is closed

    /// Closes the screen; `onComplete` (may be empty) runs once it is fully closed. Refused,
    /// logged, while closed or moving; false when refused (or while the game quits).
    static bool PlayCloseAnimation(Callback onComplete = {});
    /// Opens a closed screen; `onComplete` runs once it is open. Refused, logged, unless the
    /// screen is closed and still; false when refused (or while the game quits).
    static bool PlayOpenAnimation(Callback onComplete = {});

    /// Where the visual object is made: `lookup` answers the HUD's root, or null while there is
    /// none (then the scene root). Installed once by the composition.
    static void SetParentLookup(engine::Transform* (*lookup)());

private:
    /// The visual object, built on first use and again after it went with its scene.
    static TransitionAnimation* TransitionAnimObject();
    /// Starts the close (or the open) on the visual object when the screen is in turn for it.
    static bool Play(bool close, Callback onComplete);
    /// Sets the registry instance's state; nothing while the game quits.
    static void SetScreenMoving(bool moving);
    static void SetScreenClosed(bool closed);
    engine::Routine CloseAnimation(Callback onComplete);
    engine::Routine OpenAnimation(Callback onComplete);

    // On the registry's instance only.
    bool screenMoving_ = false;
    bool screenClosed_ = false;
    engine::Handle<TransitionAnimation> transitionAnimObject_;
};

/// Registers "Moulds/Transition": the two halves and the icon, with placeholder sprites
/// where the art lacks one.
void RegisterTransitionTemplates();

/// How far each half rests to its side of an open screen.
inline constexpr float kTransitionSlide = 8;
/// The parts of a two-door transition made under `root`: the halves open (at -kTransitionSlide
/// and kTransitionSlide) and the icon hidden. The tutorial battle's own transition is built of
/// the same parts.
struct TransitionParts {
    engine::GameObject* left = nullptr;
    engine::GameObject* right = nullptr;
    engine::SpriteRenderer* icon = nullptr;
};
TransitionParts BuildTransitionParts(engine::Transform& root);
