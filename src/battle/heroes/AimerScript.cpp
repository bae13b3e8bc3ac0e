/*
 * Builds the aimer view and moves its parts between three looks. Awake gathers the path segments
 * and contact sprites, then Init follows the firing input and the game state. A status change is
 * only stored here; the next UpdateAimer compares it with the previous status and calls AimerOff,
 * AimerReady or AimerOn. Those looks read the scales and colours that the per-touch update and the
 * long aimer leave in shared fields.
 */
#include "src/battle/heroes/AimerScript.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenEngine.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/Player.h"
#include "src/foundation/TweenHelpers.h"

namespace {

using engine::Ease;

constexpr engine::Color kDimmedWhite{1, 1, 1, 0.7f};
constexpr float kDegreesPerRadian = 57.29577951308232f;

engine::GameObject* Part(const engine::Handle<engine::GameObject>& part) { return part.Get(); }

void Turn(const engine::Handle<engine::GameObject>& part, float degrees, float seconds, Ease ease = Ease::OutQuint) {
    ZVTool::RotateToLocal(Part(part), degrees, seconds, ease);
}

void Grow(const engine::Handle<engine::GameObject>& part, float scale, float seconds, Ease ease = Ease::OutQuint) {
    ZVTool::ScaleTo(Part(part), {scale, scale, scale}, seconds, ease);
}

// Takes effect at once, unlike Grow, so a tween still running on the part would overwrite it; the
// looks stop the tweens first.
void SetScale(const engine::Handle<engine::GameObject>& part, float scale) {
    if (engine::GameObject* object = Part(part)) object->transform().SetLocalScale({scale, scale, scale});
}

void Tint(const engine::Handle<engine::GameObject>& part, engine::Color colour) {
    if (engine::GameObject* object = Part(part))
        if (auto* sprite = object->GetComponent<engine::SpriteRenderer>()) sprite->color = colour;
}

void Show(const engine::Handle<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = Part(part)) object->SetActive(shown);
}

void ColourLine(const engine::Handle<engine::LineRenderer>& line, engine::Color colour) {
    if (engine::LineRenderer* renderer = line.Get()) {
        renderer->color = colour;
        renderer->endColor = colour;
    }
}

}  // namespace

// ---- the battle's style -----------------------------------------------------------------------

int AimerScript::AimerStyle(const CoreGameController* controller) {
    return controller ? controller->State().aimerStyle : AimerStyleDefault;
}

void AimerScript::SetAimerStyle(CoreGameController* controller, int style) {
    if (controller) controller->SetAimerStyle(style);
}

float AimerSignedAngle(engine::Vec2 direction) {
    // Expects a unit vector. The clamp keeps a rounding excess such as 1.0000001 from turning acos
    // into NaN. As acos covers only 0 to 180, the sign of y picks the half: (0, 1) gives 90 and
    // (0, -1) gives -90.
    const float angle = std::acos(std::clamp(direction.x, -1.0f, 1.0f)) * kDegreesPerRadian;
    return direction.y < 0 ? -angle : angle;
}

float AimerFollowAngle(float from, float to, float factor) {
    // The rotations about z as unit quaternions (w, z), interpolated the shorter way.
    const float a = from / kDegreesPerRadian / 2, b = to / kDegreesPerRadian / 2;
    float bw = std::cos(b), bz = std::sin(b);
    const float aw = std::cos(a), az = std::sin(a);
    // A negative dot product means the long way round, so the target's sign is flipped, which
    // leaves its rotation the same. From 170 to -170 with a factor of 0.1 the result is about 172,
    // moving on through 180 instead of back across 0.
    if (aw * bw + az * bz < 0) {
        bw = -bw;
        bz = -bz;
    }
    const float w = aw + (bw - aw) * factor, z = az + (bz - az) * factor;
    // Only the ratio of z to w matters to atan2, so the pair needs no normalising. The result may
    // lie outside -180 to 180.
    return 2 * std::atan2(z, w) * kDegreesPerRadian;
}

// ---- creation ---------------------------------------------------------------------------------

void AimerScript::Awake() {
    if (engine::GameObject* paths = aimerPathsParent.Get())
        for (engine::LineRenderer* line : paths->GetComponentsInChildren<engine::LineRenderer>(true))
            aimerPaths.emplace_back(line);
    if (engine::GameObject* points = collisionPointsParent.Get())
        for (engine::SpriteRenderer* sprite : points->GetComponentsInChildren<engine::SpriteRenderer>(true))
            collisionPoints.emplace_back(sprite);
    currentColours = defaultColours;
    UpdateAimerLength(ServerVarsModel::AimerMinDistance);
    ResetStyle(BattleLink::Of(*this));
    // AimerOn and DrawPath show the path only while this is set.
    canBeActivated = true;
}

void AimerScript::Init(FiringScript* firing) {
    firing_ = firing;
    SetDefaultAimerPathMaterial();
    StopPartAnimations();
    if (engine::ParticleSystem* release = ReleasePS.Get()) release->gameObject().SetActive(false);
    // Dropped before the null check, so a view bound again with no input stops following the old
    // one.
    statusSubscription_.Reset();
    if (firing)
        statusSubscription_ = firing->FiringAimerStatusDelegate.Subscribe([this](FiringStatus to, FiringStatus from) {
            // Stores the pair without touching the parts; the look changes with the next touch
            // update.
            currAimerState = to;
            prevAimerState = from;
        });
    if (GameController* spine = GameController::instance())
        gameStateSubscription_ =
            spine->GameStateChangedDelegate.Subscribe([this](GameState state) { OnGameStateChanged(state); });
    AimerOff();
}

void AimerScript::OnGameStateChanged(GameState state) {
    if (state != GameState::CoreGame) return;
    DisableLongAimer();
    AimerOff();
}

void AimerScript::EnableLongAimer() {
    CoreGameController* battle = BattleLink::Of(*this);
    Player* team = battle ? battle->State().Player.Get() : nullptr;
    // The stored bonus doubles as the on flag. Without this check a second call would lay another
    // bonus on the team and lose hold of the first. With no team the style stays as it is, too.
    if (!team || aimerLengthMaxBonus_) return;
    aimerLengthMaxBonus_ = team->AddBonus(BonusType::AimerLengthBase, ServerVarsModel::AimerMaxDistance);
    // Remembers which team carries the bonus, so DisableLongAimer takes it off that team even if
    // the battle holds a different one by then.
    longAimerTeam_ = engine::Handle<Player>(team);
    SetAimerStyle(battle, LongAimerStyle);
    UpdateAimerColor();
}

void AimerScript::DisableLongAimer() {
    if (Player* team = longAimerTeam_.Get(); team && aimerLengthMaxBonus_) team->RemoveBonus(aimerLengthMaxBonus_);
    aimerLengthMaxBonus_.reset();
    longAimerTeam_ = {};
    // Runs even when no long aimer was on, so any other style set on the battle is reset as well.
    ResetStyle(BattleLink::Of(*this));
    UpdateAimerColor();
}

void AimerScript::UpdateAimerLength(float distance) {
    maxAimerLength = std::clamp(distance, ServerVarsModel::AimerMinDistance, ServerVarsModel::AimerMaxDistance);
}

void AimerScript::UpdateAimerColor() {
    // Without a board the last known brightness stays in force.
    if (const StageScript* board = StageScript::Of(*this)) useBrightColors = board->IsSceneryPaletteBright();
    currentColours = useBrightColors ? brightColours : defaultColours;
}

void AimerScript::SetBallPathMaterial(std::shared_ptr<const engine::Material> material) {
    ballPathMaterial = std::move(material);
    for (const auto& path : aimerPaths)
        if (engine::LineRenderer* line = path.Get()) line->sharedMaterial = ballPathMaterial;
}

void AimerScript::ActivateObjects(bool active) {
    canBeActivated = active;
    for (const auto& line : {shaft, shaftTop})
        if (engine::LineRenderer* renderer = line.Get()) renderer->gameObject().SetActive(active);
    for (const auto* part : {&innerCrosshair, &outerCrosshair, &outerCrosshair2, &followCrosshair, &aimerHandle,
                             &circlePoint, &diamond, &horizontalLine})
        Show(*part, active);
    // The path is hidden for true as well; AimerOn or DrawPath brings it back when the aim is
    // valid.
    SetPathShown(false);
}

void AimerScript::SetPathShown(bool shown) {
    for (const auto& path : aimerPaths)
        if (engine::LineRenderer* line = path.Get()) line->gameObject().SetActive(shown);
    for (const auto& point : collisionPoints)
        if (engine::SpriteRenderer* sprite = point.Get()) sprite->gameObject().SetActive(shown);
}

// ---- the three looks --------------------------------------------------------------------------

void AimerScript::StopPartAnimations() {
    // The finger origin is not in this list; FingerOriginOff stops its fade itself.
    for (const auto* part : {&innerCrosshair, &outerCrosshair, &outerCrosshair2, &followCrosshair, &aimerHandle,
                             &circlePoint, &diamond, &horizontalLine})
        ZVTool::StopAnimation(Part(*part));
}

void AimerScript::AimerOff() {
    // Stopping comes first in each look, or tweens left from the previous one would go on pulling
    // the parts toward its values.
    StopPartAnimations();
    Turn(outerCrosshair, 90, 1);
    Grow(outerCrosshair, 0, 1);
    Turn(outerCrosshair2, -90, 1);
    Grow(outerCrosshair2, 0, 1);
    Grow(innerCrosshair, 0, 0.01f);
    Grow(horizontalLine, 0, 0.3f, Ease::InBounce);
    Grow(diamond, 0, 0.1f, Ease::Spring);
    Grow(followCrosshair, 0, 1);
    SetScale(aimerHandle, 0);
    SetScale(circlePoint, 0);
    // The shaft lines are hidden by colour, not by switching their objects off, so AimerOn only
    // has to turn them white again.
    ColourLine(shaft, engine::Color::Clear());
    ColourLine(shaftTop, engine::Color::Clear());
    SetPathShown(false);
    FingerOriginOff();
}

// Needs fingerDownScale from UpdateAimer; until the first update it is 0 and the crosshairs would
// grow to nothing.
void AimerScript::AimerReady() {
    StopPartAnimations();
    Turn(outerCrosshair, 90, 1);
    Grow(outerCrosshair, fingerDownScale, 0.5f);
    Tint(outerCrosshair, kDimmedWhite);
    Turn(outerCrosshair2, -90, 1);
    Grow(outerCrosshair2, fingerDownScale, 0.5f);
    Tint(outerCrosshair2, kDimmedWhite);
    Grow(innerCrosshair, 0, 0.01f);
    Grow(horizontalLine, fingerDownScale, 1, Ease::OutElastic);
    Tint(horizontalLine, kDimmedWhite);
    Grow(diamond, 0, 0.1f, Ease::Spring);
    Grow(followCrosshair, 0, 1);
    SetScale(aimerHandle, 0);
    // The circle point is visible in this look alone; UpdateActivated moves it with the finger.
    SetScale(circlePoint, 0.2f);
    ColourLine(shaft, engine::Color::Clear());
    ColourLine(shaftTop, engine::Color::Clear());
    SetPathShown(false);
}

void AimerScript::AimerOn() {
    StopPartAnimations();
    for (const auto* crosshair : {&outerCrosshair, &outerCrosshair2}) {
        Turn(*crosshair, 0, 0.4f, Ease::OutBounce);
        Grow(*crosshair, aimerScale, 1, Ease::OutBack);
        Tint(*crosshair, engine::Color::White());
    }
    Grow(innerCrosshair, aimerScale, 1.3f, Ease::OutElastic);
    Grow(horizontalLine, 0, 0.3f, Ease::Spring);
    Grow(diamond, 1, 1, Ease::OutElastic);
    // The follower stays smaller than the other crosshairs: 0.7 of a scale of 1.3 is 0.91.
    Grow(followCrosshair, 0.7f * aimerScale, 1.3f, Ease::OutElastic);
    Grow(aimerHandle, aimerScale, 1);
    SetScale(circlePoint, 0);
    ColourLine(shaft, engine::Color::White());
    ColourLine(shaftTop, engine::Color::White());
    // Shows every segment and sprite at first; DrawPath, later in the same update, hides those
    // without a contact point.
    SetPathShown(canBeActivated);
    // The path's beads are as much closer together as the path is narrower.
    for (const auto& path : aimerPaths)
        if (engine::LineRenderer* line = path.Get()) {
            // Worked out from the settings and not from the line's present width, so repeated
            // calls do not shrink it further. The defaults give a width of 0.1 and a texture scale
            // of 2. BallPathScale must not be 0.
            line->width = pathLineWidth * BallPathScale;
            line->textureScale = 1 / BallPathScale;
        }
}

void AimerScript::FingerOriginOn() {
    engine::SpriteRenderer* origin = fingerPositionOrigin.Get();
    const OptionsController* options = OptionsController::instance();
    // The origin is marked only in the PullBoth firing style; in others the sprite stays as it is.
    if (!origin || !options || options->AimerFiringStyleState != AimerFiringStyle::PullBoth) return;
    origin->transform().SetLocalScale({aimerScale, aimerScale, aimerScale});
    ZVTool::FadeTo(&origin->gameObject(), fingerOriginColor, 0.5f);
}

// Does not ask for the firing style, so a mark that is showing fades out even if the option has
// changed since.
void AimerScript::FingerOriginOff() {
    engine::SpriteRenderer* origin = fingerPositionOrigin.Get();
    if (!origin) return;
    ZVTool::StopAnimation(&origin->gameObject());
    ZVTool::FadeTo(&origin->gameObject(), clearWhite, 0.1f);
}

// ---- the ready effect -------------------------------------------------------------------------

void AimerScript::Update() { UpdateReadyEffect(); }

void AimerScript::UpdateReadyEffect() {
    const FiringScript* firing = firing_.Get();
    const bool ready = firing && firing->AimerCanAim && firing->currentFiringStatus != FiringStatus::AimerActivated &&
                       firing->currentFiringStatus != FiringStatus::AimerReadyToFire;
    // Acts only when the answer changes, so the parts are not set again on each frame. A missing
    // firing input counts as not ready and hides the effect.
    if (ready == isBallReadyFxActive) return;
    isBallReadyFxActive = ready;
    SetScale(ballReadyFX, ready ? 1 : 0);
    Show(ballReadyFXFlash, ready);
}
