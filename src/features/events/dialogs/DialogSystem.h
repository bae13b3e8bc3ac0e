#pragma once
// The dialogue box of a story dialog: a darkened screen, up to two portraits, the speech bubble
// whose text types itself out, a click area that moves the dialog on and a skip button.
//
// The box runs one routine from its entrance to its last line: the portraits grow in, the
// bubble appears, then each line is laid out, typed, voiced and waits as its pause type says
// (a tap, a Resume, or both). Once the queue is empty it calls its finish action; the exit
// (PlayDefaultExitAnimations) then calls its completion action, after which the owner
// destroys the box. Should the box go before its exit ends, it calls that action as it goes,
// so its owner never waits on a box that is gone.

#include <array>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/features/events/dialogs/DialogGroup.h"

namespace engine {
class Clickable;
class SpriteRenderer;
}  // namespace engine
class DialogSpeechBubble;
class DialogSystemCharacter;

namespace Dialog {

/// Where the bubble and the portraits stand on the screen.
struct DialogComposition {
    /// The bubble's height on the safe area: 0 at the bottom, 1 at the top.
    float sBPosY = 0.3f;
    /// The bubble's text area height, in world units.
    float sBHeight = 1.3f;
    /// Per portrait: x as a fraction of the bubble's width, y as a fraction of the safe
    /// area's height.
    std::vector<engine::Vec2> characterPositions;
};

class DialogSystem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Dialog/DialogSystem";
    static constexpr float ACTIVE_SPEAKER_CHARACTER_Z = -0.2f;
    static constexpr float NON_ACTIVE_SPEAKER_Z = 0.2f;
    static constexpr engine::Vec3 NON_ACTIVE_SPEAKER_SCALE_VECTOR{0.85f, 0.85f, 0.85f};
    static constexpr float SPEAKER_SCALE_DURATION = 0.1f;
    static constexpr float ENTER_ANIMATION_TIME = 0.2f;
    static constexpr float ENTER_ANIMATION_DELAY = 0.1f;
    static constexpr float ENTER_ANIMATION_SPEECH_BUBBLE_SCALE_TIME = 0.1f;
    static constexpr engine::Vec3 ENTER_ANIMATION_START_SCALE_VECTOR{1.0f / 3, 1.0f / 3, 1.0f / 3};
    static constexpr float EXIT_ANIMATION_TIME = 0.2f;
    static constexpr engine::Vec3 EXIT_ANIMATION_END_SCALE_VECTOR{0.1f, 0.1f, 0.1f};
    static constexpr float DARKSCREEN_FADE_DURATION = 0.3f;
    static constexpr float DARKSCREEN_FADEOUT_DELAY = 0.1f;
    static constexpr float SPRITE_FADE_DURATION = 0.1f;
    /// A PauseForClick line takes a tap no sooner than this after its text has ended.
    static constexpr float CLICK_GUARD_SECONDS = 0.25f;
    static constexpr engine::Color clearBlack{0, 0, 0, 0};
    static constexpr engine::Color faded{0, 0, 0, 0.8f};

    // ---- set by the template ----
    DialogComposition middleDialogComposition;
    engine::Handle<engine::GameObject> dialogUIComponents;
    engine::Handle<DialogSpeechBubble> speechBubble;
    std::array<engine::Handle<DialogSystemCharacter>, 2> dialogSystemCharacterPortraits;
    engine::Handle<engine::GameObject> spotlightMask;
    engine::Handle<engine::Clickable> clickArea;
    engine::Handle<engine::Clickable> skipButton;
    engine::Handle<engine::SpriteRenderer> darkScreen;

    bool WaitForUserInput = false;
    bool WaitForResume = false;

    /// Makes a box in front of the HUD camera, over every panel, with `onFinished` as its
    /// finish action; null when its template cannot be made.
    static DialogSystem* CreateDialogueSystem(std::function<void()> onFinished);

    /// Queues the lines and lays out the first one.
    void SetDialogueScript(const std::vector<DialogScript>& lines);
    /// The entrance, then the lines.
    void PlayDefaultEnterAnimationsAndStartRollingText();
    /// The exit; `onComplete` runs once it has ended (or the box goes first). After a battle's
    /// end the dark screen clears over twice the time.
    void PlayDefaultExitAnimations(std::function<void()> onComplete, bool battleEnded = false);

    /// Clears WaitForResume and shows the click area.
    void Resume();
    /// A tap on the click area once the text has ended.
    void UserAdvanceNextTextScreen();
    /// Runs the finish action at once.
    void SkipDialogButtonPressed();
    void FinishRollEarly();
    bool IsRolling() const;
    void EnableSpotlight(engine::Vec3 position);
    void DisableSpotlight();
    /// Shows or hides the bubble and the click area together.
    void SetActive(bool active);

    const DialogScript* CurrentDialogScript() const { return hasCurrentLine ? &currentDialogScript : nullptr; }
    size_t QueuedLines() const { return dialogScriptsQueue.size(); }

    /// Registers kTemplate.
    static void RegisterTemplates();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClickArea();
    void SetUIComponentPositions(const DialogScript& line);
    void AnimateCharacters(const DialogScript& line);
    void SetClickAreaShown(bool shown);
    void RunFinished();

    std::deque<DialogScript> dialogScriptsQueue;
    DialogScript currentDialogScript;
    bool hasCurrentLine = false;
    /// The centre and size of the screen's safe area, in the box's units.
    engine::Rect currentHUDBounds;
    std::function<void()> onDialogFinished;
    std::function<void()> onExitComplete;
    std::vector<engine::Subscription> clicks;
};

}  // namespace Dialog
