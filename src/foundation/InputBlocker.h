#pragma once
// The input blocker: full-screen layers that swallow every touch while the game waits for
// a server reply, plays a transition or runs an animation that must not be interrupted.
//
// Callers hold claims, not the layers: each Add hands out an id that its owner gives back
// with Remove, and a layer stays up while any claim of its kind is held. So two overlapping
// waits never drop each other's layer. A claim may also end by itself after a duration.
// Every claim has one owner that ends it on every path: a server request's claim is ended by
// its reply, and the request layer answers every call, a dropped one with its failure.
// A wait on the server (AddForRequest) blocks without a sign at first, so that a quick reply
// does not flash; held kRequestSpinnerDelay seconds, it shows the spinner, so that a long wait
// is never mistaken for a frozen game.
// The layers carry a full-screen collider nearer the camera than anything else, so the
// touch ray meets the layer first and reaches nothing behind it.

#include <map>
#include <set>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/Singleton.h"

class ScreenBlocker : public MonoSingleton<ScreenBlocker> {
public:
    /// Ids run 1 .. kIdLimit - 1, then wrap to 0.
    static constexpr int kIdLimit = 2147483647;
    /// How long a request's clear claim is held before the spinner shows, in unscaled seconds.
    static constexpr double kRequestSpinnerDelay = 1.0;

    engine::Handle<engine::GameObject> clearBlocker;  ///< invisible layer that catches touches
    engine::Handle<engine::GameObject> dimBlocker;    ///< darkening layer that catches touches
    engine::Handle<engine::GameObject> spinner;       ///< busy indicator shown with the dim layer
    std::set<int> clearBlockers;                      ///< held clear claims
    std::set<int> dimBlockers;                        ///< held dim claims
    std::map<int, double> requestClaims;              ///< clear claims of requests, by their start (unscaled)
    int counter = 0;                                  ///< the last id handed out

    /// Raised after every successful Add.
    engine::Event<> ScreenBlockerAddedDelegate;
    /// Raised after a removal that removed something.
    engine::Event<> ScreenBlockerRemovedDelegate;

    /// Claims a layer (the dim one with the spinner when `dimScreen`) and returns the claim's
    /// id; `duration` > 0 seconds of game time removes it by itself. Before the game has
    /// loaded: 0, and nothing is shown.
    static int Add(float duration, bool dimScreen);
    /// Claims the clear layer while a server request is out; the spinner shows once it has
    /// been held kRequestSpinnerDelay seconds. Before the game has loaded: 0.
    static int AddForRequest();
    /// Releases one claim; an id not held (or any id before the game has loaded) is ignored.
    static void Remove(int id);
    /// True while any claim is held (never before the game has loaded).
    static bool IsBlockerActive();
    /// Releases every claim, also before the game has loaded.
    static void Reset();

protected:
    void Awake() override;
    void Update() override;

private:
    void BuildLayers();
    /// Shows each layer exactly while a claim of its kind is held.
    void Refresh();
    engine::Routine RemoveBlockerHelper(float duration, int id);
};
