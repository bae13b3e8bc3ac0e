// The aimer view's per-touch update: the circle point while the finger is down, and once the
// aim is valid the crosshair's turn, the preview path cut to the aimer length with its
// contact sprites, and the stretched shaft.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/heroes/AimerScript.h"
#include "src/battle/heroes/BallPhysics.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

/// A vector this short or shorter counts as no direction.
constexpr float kZeroLength = 1e-5f;
/// The follow crosshair turns this share of the way toward the aim per update.
constexpr float kFollowFactor = 0.1f;
/// Where the shaft's arrow starts, behind the aimer, in aimer scales.
constexpr float kArrowStartScale = -2.7f;
constexpr float kReleaseShakeDelay = 0.1f;
constexpr float kReleaseShakeTrauma = 0.3f;

// Gives (0, 0) instead of dividing by a length near zero; (3, 4) becomes (0.6, 0.8).
engine::Vec2 UnitOrZero(engine::Vec2 v) {
    const float length = v.Length();
    return length > kZeroLength ? v * (1.0f / length) : engine::Vec2{};
}

void PlaceLocal(const engine::Handle<engine::GameObject>& part, engine::Vec2 position, float rotation) {
    if (engine::GameObject* object = part.Get()) {
        object->transform().SetLocalPosition({position, 0});
        object->transform().SetLocalRotation(rotation);
    }
}

void SetLine(const engine::Handle<engine::LineRenderer>& line, engine::Vec2 from, engine::Vec2 to) {
    if (engine::LineRenderer* renderer = line.Get()) {
        renderer->transform().SetLocalPosition({0, 0, 0});
        renderer->points = {from, to};
    }
}

// ---- calls into the battle audio --------------------------------------------------------------
void PlayEffectSound(SoundEnum sound) { AudioController::PlaySound(sound); }

}  // namespace

void AimerScript::UpdateAimer(engine::Vec2 aim, engine::Vec2 finger, float dragDistance, bool isDraggedUp) {
    // Raised before the status is looked at, so listeners such as the mimic aimer get the touch in
    // every status.
    OnUpdateAimer.Invoke(aim, finger, dragDistance, isDraggedUp);
    // Both scales must be set before the switch, because AimerReady and AimerOn tween the parts to
    // them. The default settings give 0.9 and 1.3.
    fingerDownScale = FingerDownScalerMod * DistanceThreshold;
    aimerScale = AimerScalerMod * DistanceThreshold;
    switch (currAimerState) {
        case FiringStatus::AimerActivated: UpdateActivated(aim, finger, dragDistance, isDraggedUp); break;
        case FiringStatus::AimerReadyToFire: UpdateReadyToFire(aim, dragDistance, isDraggedUp); break;
        case FiringStatus::AimerReleased: UpdateReleased(aim); break;
        case FiringStatus::AimerCanceled:
            if (prevAimerState != currAimerState) {
                AimerOff();
                RaisePathGone();
            }
            break;
        case FiringStatus::None: break;
    }
    // Marks the status as handled, so later updates in it skip the entry steps. The next status
    // change writes both fields and makes them differ again.
    prevAimerState = currAimerState;
}

void AimerScript::UpdateActivated(engine::Vec2 aim, engine::Vec2 finger, float dragDistance, bool isDraggedUp) {
    if (engine::ParticleSystem* release = ReleasePS.Get()) release->gameObject().SetActive(false);
    if (prevAimerState != currAimerState) {
        AimerReady();
        // There are two ways in. Coming back from a valid aim fades the finger origin out and
        // plays the deactivate sound; otherwise the origin sprite is moved to the finger, where
        // FingerOriginOn can fade it in once the aim becomes valid.
        if (prevAimerState == FiringStatus::AimerReadyToFire) {
            FingerOriginOff();
            PlayEffectSound(SoundEnum::BallDeactivate);
        } else if (engine::SpriteRenderer* origin = fingerPositionOrigin.Get()) {
            origin->transform().SetPosition({finger, 0});
        }
        RaisePathGone();
    }
    engine::Vec2 s = isDraggedUp ? aim * -1.0f : aim;
    // Up to the threshold the point moves with the aim; beyond it, it stays on a circle around the
    // aimer. With the default settings an aim of (0, 0.5) at drag 0.5 puts it 0.225 above the
    // aimer, and (0, 2) at drag 2 puts it 0.45 above.
    if (dragDistance > DistanceThreshold) s = UnitOrZero(s);
    if (engine::GameObject* point = circlePoint.Get()) {
        const engine::Vec3 aimer = transform().Position();
        const engine::Vec2 at = aimer.xy() + s * (fingerDownScale * 0.5f);
        point->transform().SetPosition({at, point->transform().Position().z});
    }
}

void AimerScript::UpdateReadyToFire(engine::Vec2 aim, float dragDistance, bool isDraggedUp) {
    if (prevAimerState != currAimerState) {
        AimerOn();
        // Chosen on entry, before DrawPath reads the colours further down in this same update.
        UpdateAimerColor();
        FingerOriginOn();
        PlayEffectSound(SoundEnum::BallActivate);
    }
    const engine::Vec2 d = UnitOrZero(aim);
    // The added 90 makes a pull straight down the upright position: (0, -1) has the angle -90 and
    // gives 0.
    aimAngle = AimerSignedAngle(d) + 90;
    if (engine::GameObject* inner = innerCrosshair.Get()) inner->transform().SetLocalRotation(aimAngle);
    if (engine::GameObject* follow = followCrosshair.Get())
        follow->transform().SetLocalRotation(AimerFollowAngle(follow->transform().LocalRotation(), aimAngle, kFollowFactor));

    // The shot leaves against the pull, as from a slingshot: pulling toward (0, -1) fires along
    // (0, 1).
    ballDirection = d * -1.0f;
    const engine::Vec2 origin = transform().Position().xy();
    const std::vector<engine::Vec2> points = BallPhysics::GetAimerContactPoints(
        origin, ballDirection, PathQueryDistance, AimerStyle(BattleLink::Of(*this)));
    AimerBounceDelegate.Invoke(origin, &points, maxAimerLength);
    DrawPath(points);
    DrawShaft(d, dragDistance, isDraggedUp);
}

// Walks from the aimer through the contact points. Segment i ends at point i and shares its index
// with a contact sprite; segments without a point, or past the aimer length, are hidden along with
// their sprites.
void AimerScript::DrawPath(const std::vector<engine::Vec2>& points) {
    aimDistanceTraveled = 0;
    // The beads run away from the hero, one step an update.
    pathTextureOffset -= BallPathSpeed;
    // Keeps the offset in [0, 1) however long the aim is held: 0 less 0.02 is -0.02, which wraps
    // to 0.98.
    pathTextureOffset -= std::floor(pathTextureOffset);
    engine::Vec2 start = transform().Position().xy();
    bool reachedLength = false;
    const size_t segments = aimerPaths.size();
    auto along = [this](float travelled) {
        // A length of zero counts as the far end, which avoids the division.
        const float share = maxAimerLength > 0 ? std::clamp(travelled / maxAimerLength, 0.0f, 1.0f) : 1.0f;
        return engine::Color::Lerp(currentColours.aimerMiddle, currentColours.aimerEnd, share);
    };
    for (size_t i = 0; i < segments; ++i) {
        engine::LineRenderer* segment = aimerPaths[i].Get();
        engine::SpriteRenderer* contact = i < collisionPoints.size() ? collisionPoints[i].Get() : nullptr;
        if (i >= points.size() || reachedLength) {
            if (segment) segment->gameObject().SetActive(false);
            if (contact) contact->gameObject().SetActive(false);
            continue;
        }
        const engine::Vec2 point = points[i];
        // Has to be read before the distance grows below, since it is the colour at the segment's
        // near end.
        const engine::Color startColour = i == 0 ? currentColours.aimerStart : along(aimDistanceTraveled);
        const float length = engine::Vec2::Distance(start, point);
        aimDistanceTraveled += length;
        engine::Vec2 end = point;
        if (aimDistanceTraveled >= maxAimerLength) {
            // The part of this segment that still fits. With a length of 5 and segments of 3 and
            // 4, the distance after the second is 7, so (4 + 5 - 7) / 4 = 0.5 and the path stops
            // halfway along it. The length check covers two contacts at the same place.
            const float kept = length > 0 ? (length + maxAimerLength - aimDistanceTraveled) / length : 0;
            end = start + (point - start) * std::clamp(kept, 0.0f, 1.0f);
            reachedLength = true;
        }
        if (segment) {
            segment->textureOffset = pathTextureOffset;
            // After ActivateObjects(false) updates may still arrive; this keeps the path hidden
            // through them.
            segment->gameObject().SetActive(canBeActivated);
            segment->points = {start, end};
            segment->color = startColour;
            segment->endColor = i == 0 ? currentColours.aimerMiddle : along(aimDistanceTraveled);
        }
        if (contact) {
            contact->gameObject().SetActive(canBeActivated);
            // Uses the cut end, so the last sprite marks where the path stops even if no contact
            // lies there.
            contact->transform().SetPosition({end, contact->transform().Position().z});
            // Sprites are coloured by index, not distance: four segments give 0, 1/3, 2/3 and 1.
            // The maximum avoids dividing by zero with a single segment.
            const float share = float(i) / float(std::max<size_t>(segments - 1, 1));
            contact->color = engine::Color::Lerp(currentColours.collisionStart, currentColours.collisionEnd,
                                                 std::clamp(share, 0.0f, 1.0f));
        }
        start = point;
    }
}

// Lays out two lines on opposite sides of the aimer: the shaft along the pull and the arrow along
// the shot. With the default settings and a drag of 1.5, the shaft runs from 0.65 to 1.15 along d
// and the arrow from about -0.48 to -0.98. Neither grows by more than ShaftLengthLimit.
void AimerScript::DrawShaft(engine::Vec2 d, float dragDistance, bool isDraggedUp) {
    const float beyond = dragDistance - DistanceThreshold;
    const engine::Vec2 shaftStart = d * (aimerScale * 0.5f);
    engine::Vec2 shaftEnd = shaftStart + d * beyond;
    const engine::Vec2 shaftEndLimit = shaftStart + d * ShaftLengthLimit;
    const engine::Vec2 arrowStart = d * (aimerScale / kArrowStartScale);
    engine::Vec2 arrowEnd = arrowStart - d * beyond;
    const engine::Vec2 arrowEndLimit = arrowStart - d * ShaftLengthLimit;
    if (beyond > ShaftLengthLimit) {
        shaftEnd = shaftEndLimit;
        arrowEnd = arrowEndLimit;
    }
    // Only one end follows the drag. Dragging up holds the handle at its limit and stretches the
    // arrow; dragging down holds the arrow tip and stretches the handle.
    const engine::Vec2 handle = isDraggedUp ? shaftEndLimit : shaftEnd;
    const engine::Vec2 tip = isDraggedUp ? arrowEnd : arrowEndLimit;
    PlaceLocal(aimerHandle, handle, aimAngle);
    PlaceLocal(diamond, tip, aimAngle);
    SetLine(shaft, shaftStart, handle);
    SetLine(shaftTop, arrowStart, tip);
}

void AimerScript::UpdateReleased(engine::Vec2 aim) {
    aimAngle = AimerSignedAngle(UnitOrZero(aim)) + 90;
    if (engine::ParticleSystem* release = ReleasePS.Get()) {
        release->transform().SetRotation(aimAngle);
        // Init and the finger-down updates switch this object off, so it is switched on before it
        // plays.
        release->gameObject().SetActive(true);
        release->Play();
    }
    ZVTool::ScheduleCallback(
        kReleaseShakeDelay,
        [] {
            // The camera is looked up when the delay ends, so without one at that moment there is
            // no shake.
            if (MainCameraScript* camera = MainCameraScript::instance())
                camera->ApplyCameraShakeTrauma(kReleaseShakeTrauma, 1);
        },
        this);
    AimerOff();
    RaisePathGone();
}
