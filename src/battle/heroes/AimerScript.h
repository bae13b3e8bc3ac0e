#pragma once
// The aimer view: what the player sees while aiming. Crosshairs and a handle sit at the
// launch point, a slingshot-like shaft stretches with the drag, and the preview path of the
// shot is drawn as line segments from contact to contact, each ending in a contact sprite.
//
// The view has no state machine of its own: it mirrors the firing input's status (each
// change stores the new and the previous status) and is updated on every touch with the aim
// vector, the finger, the drag distance and whether the finger is above its start. It acts on
// the first update in a status (the previous status differs from the current one): that is
// when the looks of the three moments (off, finger down, aim valid) are tweened in.
//
// The preview path is BallPhysics::GetAimerContactPoints under the battle's aimer style, cut
// to the aimer length that the hero team's bonuses give. The style is the battle's
// (BattleState::aimerStyle), so effects that change it change it for that battle only.
//
// Implementation: AimerScript.cpp (creation, status, the three looks, the ready effect),
// AimerPreviewPath.cpp (the per-touch update: path, contact sprites, shaft).

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "src/app/GameController.h"
#include "src/battle/controller/BattleState.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/model/Bonuses.h"

class CoreGameController;
class Player;

class AimerScript : public engine::Component {
public:
    using FiringStatus = FiringScript::FiringStatus;

    /// The colours of the path and the contact sprites.
    struct ColourSet {
        engine::Color aimerStart, aimerMiddle, aimerEnd;
        engine::Color collisionStart, collisionEnd;
    };

    // ---- the battle's style (0 to 4) ----
    static constexpr int AimerStyleDefault = BattleState::DefaultAimerStyle;
    /// Seen by the path query from this far.
    static constexpr float PathQueryDistance = 100;
    /// The aimer style of `battle`; the default outside a battle (null).
    static int AimerStyle(const CoreGameController* battle);
    /// Sets the style of `battle`; nothing outside a battle.
    static void SetAimerStyle(CoreGameController* battle, int style);
    /// The style of `battle` back to the default.
    static void ResetStyle(CoreGameController* battle) { SetAimerStyle(battle, AimerStyleDefault); }
    /// The developers' cycle through the styles 0 to 3 of `battle` (never the long style 4).
    static void ToggleAimerStyle(CoreGameController* battle) { SetAimerStyle(battle, (AimerStyle(battle) + 1) % 4); }
    /// The style the long aimer draws in.
    static constexpr int LongAimerStyle = 4;

    // ---- settings (the template may change them) ----
    float DistanceThreshold = 1;
    float FingerDownScalerMod = 0.9f;
    float AimerScalerMod = 1.3f;
    float ShaftLengthLimit = 1;
    float BallPathScale = 0.5f;  ///< width multiplier of every path segment
    float BallPathSpeed = 0.02f;  ///< tiles the path's texture scrolls an update
    float pathLineWidth = 0.2f;  ///< a path segment's width at a multiplier of 1
    engine::Color fingerOriginColor{1, 1, 1, 0.2f};
    engine::Color clearWhite{1, 1, 1, 0};

    // ---- parts (set on the template) ----
    engine::Handle<engine::GameObject> innerCrosshair, outerCrosshair, outerCrosshair2, followCrosshair;
    engine::Handle<engine::GameObject> aimerHandle, circlePoint, diamond, horizontalLine;
    engine::Handle<engine::LineRenderer> shaft, shaftTop;
    engine::Handle<engine::ParticleSystem> ReleasePS;
    /// Their line renderers and sprites become aimerPaths and collisionPoints, index by index.
    engine::Handle<engine::GameObject> aimerPathsParent, collisionPointsParent;
    engine::Handle<engine::SpriteRenderer> fingerPositionOrigin;
    engine::Handle<engine::GameObject> ballReadyFX, ballReadyFXFlash;
    std::shared_ptr<const engine::Material> defaultAimerPathMat;
    ColourSet defaultColours, brightColours;

    // ---- state ----
    std::vector<engine::Handle<engine::LineRenderer>> aimerPaths;
    std::vector<engine::Handle<engine::SpriteRenderer>> collisionPoints;
    float maxAimerLength = 0;
    float fingerDownScale = 0, aimerScale = 0;
    FiringStatus currAimerState = FiringStatus::None;
    FiringStatus prevAimerState = FiringStatus::None;
    float aimAngle = 0;               ///< degrees: the aim's angle plus 90
    engine::Vec2 ballDirection{};     ///< the unit fire direction of the last valid aim
    float aimDistanceTraveled = 0;
    /// Where the path segments' texture starts, in tiles: scrolled each DrawPath.
    float pathTextureOffset = 0;
    ColourSet currentColours;
    bool useBrightColors = false;
    bool canBeActivated = false;
    std::shared_ptr<const engine::Material> ballPathMaterial;
    bool isBallReadyFxActive = false;

    /// Raised at the start of every update: aim, finger, drag distance, dragged up.
    engine::Event<engine::Vec2, engine::Vec2, float, bool> OnUpdateAimer;
    /// Raised with the aimer's position, the full contact list and the aimer length on every
    /// ready-to-fire update, and with (zero, null, 0) when the path goes away. The list is
    /// valid for the call.
    engine::Event<engine::Vec2, const std::vector<engine::Vec2>*, float> AimerBounceDelegate;

    /// Binds the view to its firing input: default path material, tweens stopped, release
    /// effect hidden, status and game state followed, then AimerOff.
    void Init(FiringScript* firing);
    /// One touch's update (AimerPreviewPath.cpp). O(path segments) plus the path query.
    void UpdateAimer(engine::Vec2 aimVector, engine::Vec2 fingerPosition, float dragDistance, bool isDraggedUp);
    /// The preview path's length: `distance` clamped to [AimerMinDistance, AimerMaxDistance].
    void UpdateAimerLength(float distance);
    /// The bright colour set on a bright scenery, else the default one.
    void UpdateAimerColor();
    /// The material of every path segment.
    void SetBallPathMaterial(std::shared_ptr<const engine::Material> material);
    void SetDefaultAimerPathMaterial() { SetBallPathMaterial(defaultAimerPathMat); }
    /// Shows or hides the shaft, crosshairs, handle, circle point, diamond and horizontal line;
    /// hides the path; the path may show again only after a call with true.
    void ActivateObjects(bool active);
    /// The three looks: nothing shown; the finger is down; the aim is valid.
    void AimerOff();
    void AimerReady();
    void AimerOn();
    /// The long aimer: a hero-team bonus of AimerLengthBase worth AimerMaxDistance on this
    /// view's battle, the long style and the colours again. A second call changes nothing.
    void EnableLongAimer();
    /// Takes the long aimer's bonus off the team it was laid on (if any), resets the style
    /// and the colours. The aimer does this as every battle starts.
    void DisableLongAimer();
    void InitLongAimer() { DisableLongAimer(); }
    /// The long aimer's bonus while it is on.
    const BonusPtr& AimerLengthMaxBonus() const { return aimerLengthMaxBonus_; }

    /// The unit fire direction of the last valid aim (the aim's negation), or zero.
    engine::Vec2 AimerDirection() const { return ballDirection; }

protected:
    void Awake() override;
    void Update() override;

private:
    /// Kills every tween and fade of the parts.
    void StopPartAnimations();
    void SetPathShown(bool shown);
    void FingerOriginOn();
    void FingerOriginOff();
    void OnGameStateChanged(GameState state);
    /// The ready effect, shown while the input may aim and is not being aimed.
    void UpdateReadyEffect();

    // per-touch steps (AimerPreviewPath.cpp)
    void UpdateActivated(engine::Vec2 aim, engine::Vec2 finger, float dragDistance, bool isDraggedUp);
    void UpdateReadyToFire(engine::Vec2 aim, float dragDistance, bool isDraggedUp);
    void UpdateReleased(engine::Vec2 aim);
    void DrawPath(const std::vector<engine::Vec2>& points);
    void DrawShaft(engine::Vec2 direction, float dragDistance, bool isDraggedUp);
    void RaisePathGone() { AimerBounceDelegate.Invoke({}, nullptr, 0); }

    engine::Handle<FiringScript> firing_;
    BonusPtr aimerLengthMaxBonus_;
    engine::Handle<Player> longAimerTeam_;  // the team the bonus lies on
    engine::Subscription statusSubscription_;
    engine::Subscription gameStateSubscription_;
};

/// The angle of `direction` from the right direction in degrees, negative below the x axis
/// (90 for the zero vector). O(1).
float AimerSignedAngle(engine::Vec2 direction);
/// The z angle of the normalised interpolation by `factor` of the rotations `from` and `to`
/// (degrees about z, the shorter way): how a follower turns toward its target. O(1).
float AimerFollowAngle(float from, float to, float factor);
