#pragma once
// Shakes the camera of its object, by two independent models.
//
// Trauma is one accumulated level that every hit adds to; it shakes with the square of the
// level, so small hits barely move the picture while blows add up fast, and it decays by a
// fixed amount every engine frame (not per second). Timed shakes are routines of a fixed
// duration, each with its own strength curve, any number at once.
//
// Order within a frame: trauma moves the camera in Update, the timed shakes resume in the
// routine segment after it, so a running timed shake decides where the camera is in the
// frames it runs. The camera itself never moves: a shake moves its picture
// (`engine::Camera::pictureOffset`), so where a touch lands on the board, and with it every
// aim, never depends on the cosmetic draws of a shake.

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/foundation/ZVEnum.h"

/// The strength curve of a timed shake: constant, falling linearly to 0, or rising from 0 to
/// full at mid-time and back to 0.
ZV_ENUM(CameraShakeType, int, None = 0, FadeOut = 1, GrowThenShrink = 2)

class CameraShakeScript : public engine::Component {
public:
    float maxOffset = 0.4f;     ///< world offset of a full-trauma shake
    float shakeDecay = 0.015f;  ///< trauma lost per frame
    bool isCameraShake = false; ///< the trauma shake is running
    float impactLevel = 0;      ///< current trauma
    /// The picture's offset as last set.
    engine::Vec2 offset;

    /// Adds `impact` (negative lowers it) to the trauma, kept within 0..`max`: a cap below
    /// the current level lowers the level to the cap. The shake starts next Update. O(1).
    void ApplyCameraShakeTrauma(float impact, float max = 1.0f);
    /// Starts a shake of world strength `shakeAmount` (within 0..`max`) for `duration`
    /// game seconds along `shakeType`; its first placement happens at once.
    void ApplyCameraShakeDuration(float shakeAmount, float duration, float max = 1.0f,
                                  CameraShakeType shakeType = CameraShakeType::None);
    /// Starts a timed shake of constant strength (type None, whatever the name says).
    void ApplyCameraShakeFadeOut(float shakeAmount, float duration, float max = 1.0f);

protected:
    void Update() override;

private:
    engine::Routine ShakeFor(float shakeAmount, float duration, float max, CameraShakeType shakeType);
    /// Moves the picture of this object's camera by (x, y) and remembers it.
    void PlaceCamera(float x, float y);
    /// Places the camera at `strength` times a random point of the square -1..1.
    void PlaceShaken(float strength);
};
