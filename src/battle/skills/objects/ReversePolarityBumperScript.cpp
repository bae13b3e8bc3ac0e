// The reverse polarity's bumpers: the template, raising and lowering, the flashes.

#include "src/battle/skills/objects/ReversePolarityBumperScript.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenEngine.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/foundation/TweenHelpers.h"

namespace {

constexpr float kTowerWidth = 0.6f, kTowerHeight = 1.2f, kLineWidth = 0.16f;

// The end colour is the start colour at zero alpha, so particles fade out without changing hue.
// The system is returned for callers that also need to cap its particle count.
engine::ParticleSystem* AddSparkle(engine::GameObject& object, const char* sprite, engine::Color start, float rate,
                                   bool playOnAwake) {
    auto* particles = object.AddComponent<engine::ParticleSystem>();
    particles->emissionRate = rate;
    particles->startLifetime = 0.5f;
    particles->startSpeed = 0.6f;
    particles->startSize = 0.18f;
    particles->colorStart = start;
    particles->colorEnd = {start.r, start.g, start.b, 0};
    particles->spriteName = sprite;
    particles->playOnAwake = playOnAwake;
    return particles;
}

// The tower is built switched off and stays hidden until StartBumper activates it. Scaling the
// tower object scales its picture and glow together.
engine::GameObject* BuildTower(engine::Transform& parent, const char* name) {
    engine::GameObject* tower = engine::GameObject::Create(name, &parent);
    // The picture stands on the tower's foot, so the tower grows up from the line.
    engine::GameObject* picture = engine::GameObject::Create("Picture", &tower->transform());
    picture->transform().SetLocalPosition({0, kTowerHeight / 2 - 0.15f, -0.1f});
    auto* sprite = picture->AddComponent<engine::SpriteRenderer>("BoardSkills", "bumperTower");
    sprite->size = {kTowerWidth, kTowerHeight};
    engine::GameObject* glow = engine::GameObject::Create("Origin", &tower->transform());
    // At 0.6 of the height, 0.72 units up; StartBumper puts the tower's burst at the same height.
    glow->transform().SetLocalPosition({0, kTowerHeight * 0.6f, -0.2f});
    AddSparkle(*glow, "Sparkle", {1, 0.6f, 0.3f, 1}, 6, false);
    tower->SetActive(false);
    return tower;
}

}  // namespace

engine::GameObject* ReversePolarityBumperScript::Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("ReversePolarityBumper", parent);
    auto* bumper = root->AddComponent<ReversePolarityBumperScript>();
    engine::GameObject* left = BuildTower(root->transform(), "BumperLeft");
    engine::GameObject* right = BuildTower(root->transform(), "BumperRight");
    bumper->bumperLeft = engine::Handle<engine::GameObject>(left);
    bumper->bumperRight = engine::Handle<engine::GameObject>(right);
    // The lookup result is used unchecked, so the name must match the child that BuildTower
    // creates.
    for (engine::GameObject* tower : {left, right})
        bumper->emissionOriginPS.emplace_back(tower->transform().Find("Origin")->gameObject().GetComponent<engine::ParticleSystem>());

    engine::GameObject* line = engine::GameObject::Create("BumperLine", &root->transform());
    auto* renderer = line->AddComponent<engine::LineRenderer>();
    // The points are local to the line object, so scaling that object stretches or flattens the
    // drawn line. StartBumper has to convert its world positions for this.
    renderer->useWorldSpace = false;
    renderer->width = kLineWidth;
    renderer->color = bumper->bumperColor;
    bumper->bumperLine = engine::Handle<engine::LineRenderer>(renderer);
    line->transform().SetLocalScale(FLATTENED_ON_X);
    engine::GameObject* sparkle = engine::GameObject::Create("LineSparkle", &root->transform());
    engine::ParticleSystem* linePS = AddSparkle(*sparkle, "BounceSpark", {1, 1, 1, 1}, 40, false);
    linePS->maxParticles = 12;
    bumper->bumperLinePS = engine::Handle<engine::ParticleSystem>(linePS);
    engine::GameObject* travel = engine::GameObject::Create("Travel", &root->transform());
    bumper->emissionTravelPS.emplace_back(AddSparkle(*travel, "Sparkle", {1, 0.5f, 0.25f, 0.9f}, 10, false));

    // Index 0 belongs to the left tower and 1 to the right; StartBumper and FlashBumperTower rely
    // on this pairing. The bursts play on awake, so they are switched off here until a flash
    // switches them on.
    for (size_t i = 0; i < bumper->bumperEffects.size(); ++i) {
        engine::GameObject* burst = engine::GameObject::Create(i == 0 ? "BurstLeft" : "BurstRight", &root->transform());
        AddSparkle(*burst, "Burst", {1, 0.7f, 0.3f, 1}, 60, true)->maxParticles = 16;
        burst->SetActive(false);
        bumper->bumperEffects[i] = engine::Handle<engine::GameObject>(burst);
    }
    return root;
}

std::pair<engine::Vec3, engine::Vec3> ReversePolarityBumperScript::LineEnds(const StageScript& board,
                                                                            const StageCell& startCell,
                                                                            const StageCell& endCell,
                                                                            float offsetAboveLauncher) {
    const engine::BoxCollider2D* box = startCell.gameObject().GetComponentInChildren<engine::BoxCollider2D>(true);
    // Half a cell's width, or 0.5 if the start cell has no box collider. It widens the line at
    // both ends, which expects startCell on the left and endCell on the right.
    const float half = box ? box->Size().x / 2 : 0.5f;
    const float launch = board.EndZonePosition().y;
    // Only the start cell's height counts, so the line is level. An offset of 1 puts it midway
    // between launcher and cell: with the launcher at -4 and the cell at 2, y is -4 + 6 * 0.5 =
    // -1. An offset of 2 reaches the cell itself.
    const float y = launch + (startCell.Position().y - launch) * 0.5f * offsetAboveLauncher;
    return {{startCell.Position().x - half, y, 0}, {endCell.Position().x + half, y, 0}};
}

// Works out the ends from the board, raises the bumpers there and hands the ends back to the
// caller.
std::pair<engine::Vec3, engine::Vec3> ReversePolarityBumperScript::StartBumper(const StageScript& board,
                                                                               const StageCell& startCell,
                                                                               const StageCell& endCell,
                                                                               float offsetAboveLauncher) {
    const auto ends = LineEnds(board, startCell, endCell, offsetAboveLauncher);
    StartBumper(ends.first, ends.second);
    return ends;
}

// Takes world positions. The root is moved first, since the towers, line and effects are its
// children and the local coordinates computed below depend on where it stands.
void ReversePolarityBumperScript::StartBumper(engine::Vec3 positionLeft, engine::Vec3 positionRight) {
    bumpersActive = true;
    // Picks the tower that flashes first; FlashBumperTower alternates from there.
    shootPowerUpFromLeftBumper = engine::Engine::Current().cosmeticRandom().Value() < 0.5f;
    const engine::Vec3 middle = (positionLeft + positionRight) / 2;
    transform().SetPosition({middle.x, middle.y, transform().Position().z});
    // Ends any scaling still running on the towers and line, so it cannot compete with the raising
    // tweens.
    StopTweens();
    const engine::Vec3 points[2] = {positionLeft, positionRight};
    const engine::Handle<engine::GameObject> towers[2] = {bumperLeft, bumperRight};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* tower = towers[i].Get();
        if (!tower) continue;
        tower->SetActive(true);
        tower->transform().SetPosition({points[i].x, points[i].y, tower->transform().Position().z});
        ZVTool::Scale(tower, FLATTENED_ON_Y, {1, 1, 1}, START_TIME, engine::Ease::OutElastic);
        // Burst and tower are both children of the root, so the tower's local position can be
        // reused, but only after the tower has been placed above.
        if (engine::GameObject* burst = bumperEffects[size_t(i)].Get())
            burst->transform().SetLocalPosition(tower->transform().LocalPosition() + engine::Vec3{0, kTowerHeight * 0.6f, -0.3f});
    }
    if (engine::LineRenderer* line = bumperLine.Get()) {
        line->gameObject().transform().SetLocalPosition({0, 0, -0.05f});
        // With an unrotated, unscaled root, ends at x = 1 and x = 5 put the root at 3 and become
        // -2 and 2. The line's origin is thus its middle, and the scaling below makes it grow
        // outwards to both sides.
        const engine::Vec3 a = transform().InverseTransformPoint(positionLeft);
        const engine::Vec3 b = transform().InverseTransformPoint(positionRight);
        line->points = {{a.x, a.y}, {b.x, b.y}};
        ZVTool::Scale(&line->gameObject(), FLATTENED_ON_X, {1, 1, 1}, START_TIME, engine::Ease::OutQuad);
    }
    if (engine::ParticleSystem* sparkle = bumperLinePS.Get()) sparkle->transform().SetLocalPosition({0, 0, -0.1f});
    FlashBumperLine();
    for (const auto& origin : emissionOriginPS)
        if (engine::ParticleSystem* system = origin.Get()) system->Play();
    const float distance = (positionRight - positionLeft).xy().Length();
    for (const auto& travel : emissionTravelPS)
        if (engine::ParticleSystem* system = travel.Get()) {
            // Wider bumpers get faster particles: ends 4 units apart give a speed of 2.
            system->startSpeed = distance / 2;
            system->Play();
        }
}

void ReversePolarityBumperScript::SetLineColour(engine::Color colour) {
    if (engine::LineRenderer* line = bumperLine.Get()) line->color = colour;
}

void ReversePolarityBumperScript::FlashBumperLine() {
    // A flash still running is dropped, so that only one routine sets the line's colour.
    StopRoutine(flashRoutine);
    if (engine::ParticleSystem* sparkle = bumperLinePS.Get()) {
        sparkle->Stop();
        sparkle->Play();
    }
    // The object is passed as a parameter, not captured: a coroutine keeps its parameters, while
    // the lambda and its captures are gone once this statement ends.
    flashRoutine = StartRoutine([](ReversePolarityBumperScript* self) -> engine::Routine {
        for (float elapsed = 0;; elapsed += engine::Time::Current().DeltaTime()) {
            // Elapsed time grows after the wait, so the first frame shows the full flash colour.
            // The clamp keeps a long frame from blending past bumperColor.
            const float p = std::clamp(elapsed / FLASH_DURATON, 0.0f, 1.0f);
            self->SetLineColour(engine::Color::Lerp(FLASH_COLOR, self->bumperColor, p));
            co_await engine::WaitFrames(1);
            if (p >= 1) break;
        }
        self->SetLineColour(self->bumperColor);
        // Forgets the finished routine, so the next flash has nothing old to stop.
        self->flashRoutine = {};
    }(this));
}

// Flashes one tower and returns its world position. The side switches on each call, even when the
// tower is gone, in which case the root's position is returned instead.
engine::Vec3 ReversePolarityBumperScript::FlashBumperTower() {
    const bool left = shootPowerUpFromLeftBumper;
    engine::GameObject* tower = (left ? bumperLeft : bumperRight).Get();
    shootPowerUpFromLeftBumper = !left;
    if (!tower) return transform().Position();
    // A tween stopped midway can leave the tower at a partial scale, so full size is restored
    // before the punch.
    ZVTool::StopAnimation(tower);
    tower->transform().SetLocalScale({1, 1, 1});
    engine::Engine::Current().tweens().PunchScale(tower, {0.4f, 0.4f, 0.4f}, 0.5f);
    if (engine::GameObject* burst = bumperEffects[left ? 0 : 1].Get()) {
        // Switching it off and on again replays a burst that is still showing.
        burst->SetActive(false);
        burst->SetActive(true);
        const engine::Handle<engine::GameObject> shown(burst);
        Invoke([shown] {
            if (engine::GameObject* gone = shown.Get()) gone->SetActive(false);
        }, 1);
    }
    return tower->transform().Position();
}

void ReversePolarityBumperScript::EndBumper() {
    bumpersActive = false;
    // Must come before the lowering tweens, which it would otherwise stop as well.
    StopTweens();
    for (const auto& handle : {bumperLeft, bumperRight})
        if (engine::GameObject* tower = handle.Get())
            ZVTool::Scale(tower, {1, 1, 1}, FLATTENED_ON_Y, END_TIME, engine::Ease::InBack);
    if (engine::LineRenderer* line = bumperLine.Get())
        ZVTool::Scale(&line->gameObject(), {1, 1, 1}, FLATTENED_ON_X, END_TIME, engine::Ease::InBack);
    // The list holds pointers, so the two vectors are not copied.
    for (const auto* list : {&emissionTravelPS, &emissionOriginPS})
        for (const auto& handle : *list)
            if (engine::ParticleSystem* system = handle.Get()) system->Stop();
    // The lowering is seen in full only while RemoveDelay is no shorter than END_TIME.
    Invoke([this] { engine::Destroy(&gameObject()); }, RemoveDelay);
}

// Covers the animations on the towers and the line object only; the colour flash is a routine and
// carries on. Parts already destroyed are skipped through their handles.
void ReversePolarityBumperScript::StopTweens() {
    for (const auto& handle : {bumperLeft, bumperRight})
        if (engine::GameObject* tower = handle.Get()) ZVTool::StopAnimation(tower);
    if (engine::LineRenderer* line = bumperLine.Get()) ZVTool::StopAnimation(&line->gameObject());
}

void ReversePolarityBumperScript::OnDestroy() { StopTweens(); }
