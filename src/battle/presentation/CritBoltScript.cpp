#include "src/battle/presentation/CritBoltScript.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {
// The slant of a new bolt: a whole number of degrees in [-35, 35).
constexpr int kMinSlant = -35;
constexpr int kMaxSlantExclusive = 35;
// The placeholder bolt: a pale yellow line a little longer than a cell.
constexpr float kBoltSize = 1.6f;
constexpr int kBoltPoints = 6;
constexpr engine::Vec2 kBoltAmplitude{0.12f, 0};
constexpr engine::Color kBoltColor{1, 0.95f, 0.7f, 1};
constexpr int kBoltSortingOrder = 21;  // above the crit burst
}  // namespace

CritBoltScript* AddCritBolt(engine::Transform& parent) {
    engine::GameObject* root = engine::GameObject::Create("CritBolt", &parent);
    auto* line = engine::GameObject::Create("Bolt", &root->transform())->AddComponent<engine::LineRenderer>();
    line->points.resize(kBoltPoints);
    line->useWorldSpace = false;
    line->sortingOrder = kBoltSortingOrder;
    // The bolt reads its parts as it is enabled.
    root->SetActive(false);
    auto* bolt = root->AddComponent<CritBoltScript>();
    bolt->bolt = line;
    bolt->boltSize = kBoltSize;
    bolt->amplitude = kBoltAmplitude;
    bolt->boltColor = kBoltColor;
    root->SetActive(true);
    return bolt;
}

void CritBoltScript::OnEnable() {
    engine::LineRenderer* line = bolt.Get();
    if (!line) return;
    botRotation = float(engine::Engine::Current().cosmeticRandom().Range(kMinSlant, kMaxSlantExclusive));
    line->transform().SetLocalRotation(botRotation);
    flash.Start(*line, boltColor, boltSize, amplitude.x);
    line->width = lineWidth * FlashWidthMultiplier;
    loopCount = 0;
}

void CritBoltScript::Update() {
    engine::LineRenderer* line = bolt.Get();
    if (!line) return;
    flash.Fade(*line, engine::Time::Current().DeltaTime(), alphaReductionAmount, scaleReductionAmount);
    if (loopCount >= ThinFrame) return;
    if (++loopCount == ThinFrame) line->width = lineWidth * TrailWidthMultiplier;
}
