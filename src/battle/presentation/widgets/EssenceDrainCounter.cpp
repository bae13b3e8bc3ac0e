/*
 * Shows a charge count as a row of pips. The template stacks a dark and a lit sprite at each place
 * and stores them in two parallel rows, so index i means the same place in both. Setting the count
 * switches exactly one of each pair on, and the lit count is read back from the pips themselves,
 * not from a stored number.
 */
#include "src/battle/presentation/widgets/EssenceDrainCounter.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/presentation/ViewParts.h"

namespace {

constexpr engine::Vec2 kPipSize{0.16f, 0.16f};
constexpr float kPipSpacing = 0.15f;
// Below the totem's centre, in its view's space (one cell is one unit).
constexpr float kRowDrop = -0.38f;
constexpr int kPipOrder = 18;
constexpr engine::Color kLit{0.85f, 0.45f, 1, 1};
constexpr engine::Color kDark{0.25f, 0.2f, 0.3f, 0.8f};

engine::GameObject* BuildCounter(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("EssenceDrainCounter", parent);
    auto* counter = root->AddComponent<EssenceDrainCounter>();
    // Centres the row on the totem: six pips at 0.15 spacing run from -0.375 to 0.375.
    const float left = -kPipSpacing * float(EssenceDrainCounter::PipCount - 1) / 2;
    for (int i = 0; i < EssenceDrainCounter::PipCount; ++i) {
        const engine::Vec3 at{left + kPipSpacing * float(i), kRowDrop, 0};
        // The lit pip is drawn one order above its dark partner.
        for (const bool lit : {false, true}) {
            engine::SpriteRenderer* pip =
                viewparts::SpritePart(root->transform(), "Particles", "Particle", kPipSize, kPipOrder + int(lit));
            pip->color = lit ? kLit : kDark;
            pip->transform().SetLocalPosition(at);
            auto& row = lit ? counter->chargeDisplayActiveGOs : counter->chargeDisplayInactiveGOs;
            row.emplace_back(&pip->gameObject());
        }
    }
    // Every new counter starts with all pips dark; without this both sprites of each pair would be
    // active.
    counter->SetChargeDisplay(0);
    return root;
}

}  // namespace

void EssenceDrainCounter::RegisterTemplate() { engine::Templates::Register(TemplatePath, BuildCounter); }

void EssenceDrainCounter::SetChargeDisplay(int chargesToDisplay) {
    if (chargeDisplayActiveGOs.empty() || chargeDisplayInactiveGOs.empty()) return;
    // The index is cast to int so that a negative count compares as below zero and lights nothing.
    // A count of 4 lights pips 0 to 3, and a count above the row's length lights them all.
    for (size_t i = 0; i < chargeDisplayActiveGOs.size(); ++i)
        if (engine::GameObject* pip = chargeDisplayActiveGOs[i].Get()) pip->SetActive(int(i) < chargesToDisplay);
    for (size_t i = 0; i < chargeDisplayInactiveGOs.size(); ++i)
        if (engine::GameObject* pip = chargeDisplayInactiveGOs[i].Get()) pip->SetActive(int(i) >= chargesToDisplay);
}

int EssenceDrainCounter::LitCount() const {
    int lit = 0;
    // Looks at each pip's own active flag, so hiding the whole counter does not change the answer.
    for (const auto& pip : chargeDisplayActiveGOs)
        if (const engine::GameObject* shown = pip.Get(); shown && shown->ActiveSelf()) ++lit;
    return lit;
}
