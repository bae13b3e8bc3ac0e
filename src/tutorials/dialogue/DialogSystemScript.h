#pragma once
// The guide's dialogue box in the tutorials: a speech bubble whose text types itself out, the
// guide's portrait beside it and a full-screen click area. A tutorial queues its lines, shows
// the box and then reads its flags from its own step routine, once per frame:
//   IsRolling()     the line is still typing out (a tap reveals the rest of it);
//   WaitForResume   the line waits for the tutorial: it points the hand, and once the player
//                   has done what the line asked, calls Resume();
//   IsFinished      every queued line has been shown and released.
// After a PauseForClick line has finished rolling the box takes no tap for its first
// CLICK_GUARD_SECONDS, so that a player hurrying the text never skips the next line unread.
// The owner ends the box with PlayDefaultExitAnimations and destroys its object; a box
// destroyed while a line waits simply stops, and the waiting tutorial decides what follows.

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/tutorials/dialogue/TutorialDialogueScript.h"

namespace engine {
class Clickable;
}  // namespace engine
class DialogSpeechBubble;
class DialogSystemCharacter;

namespace Tutorials {

/// Where a layout puts the bubble and the portraits.
struct DialogCompositionGrandpa {
    /// The bubble's centre between the bottom (0) and the top (1) of the safe area.
    float sBPosY = 0.3f;
    /// The bubble's text-area height, in world units.
    float sBHeight = 1.3f;
    /// A portrait's position: x as a fraction of the bubble's width, y of the safe area's height.
    engine::Vec2 nPCPos{0.2f, 0.5f};
};

class DialogSystemScript : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/TutorialDialogSystem/DialogSystem";
    /// The guide is drawn as a portrait; its animated view is not used by the dialogue.
    static constexpr bool ENABLE_GRANDPA = false;
    /// The portrait sprite of the guide (DialogSystemCharacter adds its prefix).
    static constexpr const char* GuideSpriteID = "Guide";
    /// A PauseForClick line takes its releasing tap no sooner than this after it has rolled.
    static constexpr float CLICK_GUARD_SECONDS = 0.5f;
    static constexpr float PORTRAIT_FADE_SECONDS = 0.1f;

    // ---- set by the template ----
    DialogCompositionGrandpa grandpaCenterMiddle, grandpaCenterLeft, grandpaCenterRight, grandpaBottomRight,
        grandpaBottomLeft, grandpaTopLeft;
    std::vector<engine::Handle<DialogSystemCharacter>> dialogSystemCharacterPortraits;
    engine::Handle<DialogSpeechBubble> speechBubble;
    /// The guide's place: the anchor of the name entry.
    engine::Handle<engine::GameObject> tutorialGrandpa;
    engine::Handle<engine::GameObject> SpotlightMask;
    engine::Handle<engine::Clickable> clickArea;
    /// The bubble itself takes a tap as the click area does, even while that is hidden for the
    /// player's own move: a tap on the bubble never reaches what lies behind it.
    engine::Handle<engine::Clickable> bubbleTap;

    bool WaitForUserInput = false;
    bool WaitForResume = false;
    bool IsFinished = false;

    /// A box in front of the HUD camera at the tutorials' depth, hidden until shown; null
    /// when its template cannot be made.
    static DialogSystemScript* CreateDialogueSystem();

    /// Picks the layout for `composition` and lays the box out; an unknown value keeps the layout.
    void LoadDialogComposition(TutorialDialogComposition composition);
    /// Appends the lines, in order, to the queue.
    void SetDialogueScript(const std::vector<TutorialDialogueScript>& lines);
    /// Shows the bubble and the portraits and starts the lines.
    void PlayDefaultEnterAnimationsAndStartRollingText();
    /// Shows the bubble and the click area at once, then calls `onComplete`; starts no line.
    void PlayDefaultEnterAnimations(const std::function<void()>& onComplete);
    /// Clears and hides the bubble and the click area, fades the portraits out, then calls
    /// `onComplete` at once.
    void PlayDefaultExitAnimations(const std::function<void()>& onComplete);
    /// Starts the queued lines; IsFinished is false until they have all been released.
    void BeginRollingText();
    /// True until the bubble has been shown, then while the line types out.
    bool IsRolling() const;
    /// Releases a line that waits for the tutorial and shows the click area again.
    void Resume();
    /// A tap once the line has rolled: releases a PauseForClick line, hides the click area of
    /// a PauseForClickAndUserInput one (it still waits for Resume), and does nothing to a
    /// PauseForUserInput one.
    void UserAdvanceInput();
    void FinishRollEarly();
    /// Shows or hides the speech bubble.
    void SetActive(bool value);
    /// Portrait `index` shows `spriteID`; an index past the portraits is logged and ignored.
    void SetCharacterSprite(size_t index, const std::string& spriteID);
    /// Only the box's world z.
    void SetDialogSystemZ(float z);
    /// Puts the box off screen, its lines going on as they were, or back where it stood. An
    /// aside box takes no tap and ShownClickArea passes it over.
    void StepAside(bool aside);
    bool IsAside() const { return aside_; }
    void EnableSpotlight(engine::Vec3 position, engine::Vec3 scale);
    void DisableSpotlight();

    /// The line shown now; null before the first and after the last.
    const TutorialDialogueScript* CurrentLine() const { return hasCurrentLine_ ? &current_ : nullptr; }
    /// The layout in use.
    const DialogCompositionGrandpa& ChosenComposition() const { return *chosen_; }
    /// The safe area in the box's units: its lower left corner and its size.
    engine::Rect HUDBounds() const { return currentHUDBounds_; }

    /// The click area of a shown dialogue that takes a tap now (a line typing out or waiting
    /// for one), or null: what headless play taps to read on.
    static engine::Clickable* ShownClickArea();

    static void RegisterTemplates();

protected:
    void Awake() override;

private:
    void Compose();
    void OnClickArea();
    void SetClickAreaShown(bool shown);
    void SetPortraitsColour(engine::Color colour);

    std::deque<TutorialDialogueScript> queue_;
    TutorialDialogueScript current_;
    bool hasCurrentLine_ = false;
    bool enterAnimationDone_ = false;
    bool aside_ = false;
    engine::Vec3 placed_{};  // where an aside box stood
    const DialogCompositionGrandpa* chosen_ = &grandpaCenterLeft;
    engine::Rect currentHUDBounds_{};
    engine::Subscription click_, bubbleClick_;
};

}  // namespace Tutorials
