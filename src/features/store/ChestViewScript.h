#pragma once
// The chest that opens on the reward screen and stands on the chest panels. Our screens are
// flat, so the chest is two generated pictures, closed (its Image) and open (Image + "Open"),
// and each named state of its animation is played by the component itself on the game clock:
//
//   "RewardChest_Enter"  drops in and settles (OnChestEnters as it starts), shakes
//                        (OnChestOpening) and throws its lid open with a pop (OnChestOpen);
//   "Open"               a fresh pop of the open chest: OnChestOpening, then OnChestOpen;
//   "LockedIdle"         the closed chest at rest; "UnlockedIdle" the open one.
//
// Playing a state stops the one running. The three events are the chest's own: whoever shows
// a chest subscribes to the chest it made, so a new chest never inherits the listeners of an
// earlier one.
//
// The chest also plays the frame ranges of its clip (ChestAnimationScript): a locked or an
// unlocked chest entering, resting and opening, each frame posing the same two pictures.

#include <functional>
#include <string>
#include <string_view>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/ui/ChestAnimationScript.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

class ChestViewScript : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/ChestView";
    static constexpr const char* REWARD_CHEST_ANIM = "RewardChest_Enter";
    static constexpr const char* CHEST_OPEN_ANIM = "Open";
    static constexpr const char* LOCKED_IDLE_ANIM = "LockedIdle";
    static constexpr const char* UNLOCKED_IDLE_ANIM = "UnlockedIdle";
    /// The picture of a chest whose image has none of its own.
    static constexpr const char* NORMAL_CHEST = "normalChest";
    static constexpr const char* kOpenSuffix = "Open";
    static constexpr const char* kCollection = "UI";
    /// The enter state's length, drop to lid open, in seconds.
    static constexpr float kEnterSeconds = 0.6f;
    static constexpr float kOpenSeconds = 0.2f;

    engine::Handle<engine::SpriteRenderer> chestSprite;

    engine::Event<> OnChestEnters;
    engine::Event<> OnChestOpening;
    engine::Event<> OnChestOpen;

    /// A chest view under `parent`, showing `image` (NORMAL_CHEST when the image has no
    /// picture); null when the template is missing.
    static ChestViewScript* CreateChest(engine::Transform& parent, const std::string& image);
    /// Shows the closed chest of `image`, or NORMAL_CHEST's when `image` has no picture.
    void SetImage(const std::string& image);
    /// Plays a named state (see the class note); an unknown name is logged and plays nothing.
    void PlayAnimation(std::string_view state);

    engine::Handle<ChestAnimationScript> chestAnimation;
    /// Plays a range of the chest's clip with its callbacks (ChestAnimationScript::PlayAnimation).
    void PlayAnimation(ChestAnimationFlags flag, std::function<void()> onMidCallback, std::function<void()> onEndCallback);
    /// Enters locked, then rests locked.
    void PlayLockedEnterAnimation();
    void PlayLockedIdleAnimation();
    void PlayLockedOpenAnimation();
    /// Enters open, then rests open.
    void PlayUnlockedEnterAnimation();
    void PlayUnlockedIdleAnimation();
    void PlayUnlockedOpenAnimation();
    /// Poses the pictures for a frame of the clip.
    void ShowFrame(int frame);

    const std::string& Image() const { return image; }
    const std::string& CurrentState() const { return state; }
    bool IsOpen() const { return open; }

private:
    void ShowOpen(bool isOpen);
    static engine::Routine Enter(ChestViewScript* chest);
    static engine::Routine Pop(ChestViewScript* chest);

    std::string image = NORMAL_CHEST;
    std::string state;
    bool open = false;
    engine::RoutineHandle running;
    engine::Subscription frames_;
    friend engine::GameObject* BuildChestView(engine::Transform* parent, std::shared_ptr<ChestAnimationClip> clip);
};

/// Registers the chest view's template. Once at start-up.
void RegisterChestViewTemplate();
