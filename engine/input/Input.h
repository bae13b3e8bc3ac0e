#pragma once
// Touches, keys, text entry and window signals of one frame.
//
// The state is per frame: BeginFrame (at the start of the frame's input segment) ages the
// touches, clears what lasts one frame and applies the queue of injected events; then the
// window backend feeds what the platform reported. A finger changes phase at most once per
// frame, so a press and a release that arrive together are seen as Began in one frame and
// Ended in the next, and an injected swipe (Began, Moved..., Ended) plays frame by frame.
// The left mouse button acts as finger 0. Positions are screen pixels, origin at
// the lower-left corner.

#include "engine/core/CurrentInstance.h"
#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;           ///< stays the same while the finger is down; 0 for the mouse
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;              ///< screen pixels
    Vec2 deltaPosition;         ///< movement since the previous frame
};

/// The keys the game reads.
enum class Key {
    Escape, Return, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End,
    // The developer stage editor's shortcuts.
    LeftShift, RightShift, Digit1, Digit2, Digit3, Digit4, P, W, E, F1, F2,
    Count
};

class Input : public CurrentInstance<Input> {
public:
    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- This frame's state -----------------------------------------------------------
    int GetTouchCount() const { return int(touches_.size()); }
    /// The i-th touch of this frame, in the order the fingers went down.
    const Touch& GetTouch(int i) const;
    const std::vector<Touch>& Touches() const { return touches_; }
    /// True in the frame the back key (Escape) went down.
    bool BackPressed() const { return GetKeyDown(Key::Escape); }
    /// True while the key is held.
    bool GetKey(Key key) const { return held_[Index(key)]; }
    /// True in the frame the key went down.
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }
    /// True in the frame the key was released.
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }

    /// Text entry for input fields: while active, typed text arrives in TextEntered().
    void StartTextInput() { textInputActive_ = true; }
    void StopTextInput() { textInputActive_ = false; }
    bool IsTextInputActive() const { return textInputActive_; }
    /// The UTF-8 text typed this frame (empty unless text input is active).
    const std::string& TextEntered() const { return text_; }

    /// True once the platform asked the program to close (stays true).
    bool QuitRequested() const { return quitRequested_; }
    bool HasFocus() const { return hasFocus_; }
    /// True in the frame focus was lost or gained.
    bool FocusChanged() const { return focusChanged_; }

    // --- Scripting (tests, headless runs): applied from the next BeginFrame on ---------
    void InjectTouch(int fingerId, TouchPhase phase, Vec2 screenPosition);
    void InjectKey(Key key, bool down);
    void InjectText(std::string utf8);

    // --- The frame ----------------------------------------------------------------------
    /// Starts the frame's input: ages touches (Ended and Canceled ones go, the rest become
    /// Stationary), clears the one-frame flags and applies queued events. O(touches + queue).
    void BeginFrame();

    // --- Platform feed (the window backend, after BeginFrame) --------------------------
    /// A finger or the mouse in this frame; successive moves merge into one Moved.
    void FeedTouch(int fingerId, TouchPhase phase, Vec2 screenPosition);
    void FeedKey(Key key, bool down);
    void FeedText(std::string_view utf8);
    void FeedQuit() { quitRequested_ = true; }
    void FeedFocus(bool focused);

private:
    struct Queued {
        enum class Kind { Touch, Key, Text } kind;
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position;
        Key key = Key::Escape;
        bool down = false;
        std::string text;
    };
    static size_t Index(Key key) { return size_t(key); }
    Touch* FindTouch(int fingerId);
    bool ChangedThisFrame(int fingerId) const;
    bool HasQueuedTouch(int fingerId) const;
    void ApplyTouch(int fingerId, TouchPhase phase, Vec2 position);

    std::vector<Touch> touches_;
    std::vector<int> changedFingers_;  // fingers whose phase changed this frame
    std::deque<Queued> queue_;
    std::array<bool, size_t(Key::Count)> held_{};
    std::array<bool, size_t(Key::Count)> down_{};
    std::array<bool, size_t(Key::Count)> up_{};
    std::string text_;
    bool textInputActive_ = false;
    bool quitRequested_ = false;
    bool hasFocus_ = true;
    bool focusChanged_ = false;
};

}  // namespace engine
