/*
 * Draws the links from one enemy to others, each slot holding a shield for the linked enemy and a
 * line with sparks leading to it. RegisterTemplates has to run before AddTo, which creates the
 * parts of all slots in advance and hides them. Show ties a slot to an enemy, and LateUpdate then
 * keeps shown slots in place or hides those whose enemy has gone. Slots are reused, so Show and
 * Hide only switch parts on and off, and a part that could not be created is a null handle that
 * the methods check for.
 */
#include "src/battle/presentation/LinkVisuals.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

// Below this distance the two ends count as the same point, and Follow uses a zero direction
// instead of normalizing a vector with almost no length.
constexpr float kMinLength = 1e-5f;
constexpr float kLineWidth = 0.07f;
constexpr int kLineOrder = 17;
constexpr int kShieldOrder = 19;
// The sparks sort between the line and the shield; the shield takes two orders, 19 for the bubble
// and 20 for the rim.
constexpr int kSparkOrder = 18;

/// The colours of one variant: the shield's bubble and rim, the line's two ends, the sparks.
struct LinkPalette {
    engine::Color bubble, rim, lineStart, lineEnd, sparkStart, sparkEnd;
};
constexpr LinkPalette kBright{{0.55f, 0.85f, 1, 0.18f}, {0.75f, 0.95f, 1, 1}, {0.9f, 1, 1, 0.95f},
                              {0.4f, 0.8f, 1, 0.8f},   {0.85f, 1, 1, 1},       {0.3f, 0.7f, 1, 0}};
constexpr LinkPalette kDark{{0.5f, 0.2f, 0.6f, 0.2f}, {0.75f, 0.4f, 0.9f, 1}, {0.85f, 0.5f, 1, 0.95f},
                            {0.35f, 0.1f, 0.5f, 0.85f}, {0.8f, 0.5f, 1, 1},     {0.3f, 0.05f, 0.4f, 0}};

engine::GameObject* BuildShield(const LinkPalette& palette, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("InvincibleShield", parent);
    const float diameter = 2 * LinkVisuals::ShieldRadius;
    engine::SpriteRenderer* bubble =
        viewparts::SpritePart(root->transform(), "Particles", "Particle", {diameter, diameter}, kShieldOrder);
    bubble->color = palette.bubble;
    engine::SpriteRenderer* rim =
        viewparts::SpritePart(root->transform(), "Particles", "ShieldHit", {diameter, diameter}, kShieldOrder + 1);
    rim->color = palette.rim;
    return root;
}

engine::GameObject* BuildLine(const LinkPalette& palette, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("LinkLine", parent);
    auto* line = root->AddComponent<engine::LineRenderer>();
    // Two points at zero hold the place of the ends until Follow writes the real ones.
    line->points = {{0, 0}, {0, 0}};
    line->width = kLineWidth;
    line->color = palette.lineStart;
    line->endColor = palette.lineEnd;
    line->sortingOrder = kLineOrder;
    return root;
}

engine::GameObject* BuildSparks(const LinkPalette& palette, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("LinkLinePS", parent);
    auto* sparks = root->AddComponent<engine::ParticleSystem>();
    sparks->spriteName = "Sparkle";
    sparks->colorStart = palette.sparkStart;
    sparks->colorEnd = palette.sparkEnd;
    sparks->startSpeed = 0.3f;
    sparks->startSize = 0.12f;
    sparks->startLifetime = 0.5f;
    sparks->maxParticles = 60;
    // Nothing is emitted until Follow sets a rate that suits the length of the line.
    sparks->emissionRate = 0;
    sparks->sortingOrder = kSparkOrder;
    return root;
}

// The registered builders keep a reference to the palette and run later, at each instantiation.
// The palette must therefore outlive the templates, as the namespace constants kBright and kDark
// do; a local one would leave the reference dangling.
void RegisterLook(const LinkLook& look, const LinkPalette& palette) {
    engine::Templates::Register(look.shieldPath,
                                [&palette](engine::Transform* parent) { return BuildShield(palette, parent); });
    engine::Templates::Register(look.linePath,
                                [&palette](engine::Transform* parent) { return BuildLine(palette, parent); });
    engine::Templates::Register(look.lineParticlesPath,
                                [&palette](engine::Transform* parent) { return BuildSparks(palette, parent); });
}

// The depth comes from linkLineZ and not from either enemy, so the line and sparks objects share
// one plane.
engine::Vec3 AtLinkDepth(engine::Vec2 point) { return {point.x, point.y, LinkVisuals::linkLineZ}; }

}  // namespace

void LinkVisuals::RegisterTemplates() {
    RegisterLook(Bright, kBright);
    RegisterLook(Dark, kDark);
}

// The parts are children of the linker, and the component sits on its object, so the returned
// pointer is good only as long as that component lives. The number of slots is fixed here; an
// index beyond it is ignored by Show and Hide.
LinkVisuals* LinkVisuals::AddTo(EnemyScript& linker, const LinkLook& look, int slots) {
    auto* visuals = linker.gameObject().AddComponent<LinkVisuals>();
    visuals->linker_ = engine::Handle<EnemyScript>(&linker);
    engine::Transform& under = linker.transform();
    const engine::Vec3 centre = linker.EnemyViewCenter();
    for (int i = 0; i < slots; ++i) {
        Slot slot;
        if (engine::GameObject* shield =
                CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(linker), look.shieldPath, centre, 0, {}, 1, 1, &under))
            slot.shield = engine::Handle<engine::GameObject>(shield);
        if (engine::GameObject* line = engine::Templates::Instantiate(look.linePath, &under))
            slot.line = engine::Handle<engine::LineRenderer>(line->GetComponent<engine::LineRenderer>());
        if (engine::GameObject* sparks = engine::Templates::Instantiate(look.lineParticlesPath, &under)) {
            sparks->transform().SetPosition(centre);
            slot.sparks = engine::Handle<engine::GameObject>(sparks);
        }
        visuals->Enable(slot, false);
        visuals->slots_.push_back(std::move(slot));
    }
    return visuals;
}

// The flag is set even when some parts are missing, and LateUpdate and IsShown go by the flag and
// not by the objects.
void LinkVisuals::Enable(Slot& slot, bool enable) {
    slot.shown = enable;
    if (engine::GameObject* shield = slot.shield.Get()) shield->SetActive(enable);
    if (engine::LineRenderer* line = slot.line.Get()) line->gameObject().SetActive(enable);
    if (engine::GameObject* sparks = slot.sparks.Get()) sparks->SetActive(enable);
}

// Does nothing, not even the sound, for a bad index, a missing or dead linker, or a null enemy.
// Calling it on a slot already shown moves that slot to the new enemy. The shield is scaled before
// Follow runs, because Follow reads that scale to find where the line stops, and the direct call
// places the parts without waiting for LateUpdate.
void LinkVisuals::Show(size_t index, EnemyScript* linked) {
    EnemyScript* linker = linker_.Get();
    if (index >= slots_.size() || !linker || linker->IsDead || !linked) return;
    AudioManager::PlayOneSound(SoundEnum::LinkEnemy);
    Slot& slot = slots_[index];
    slot.linked = engine::Handle<EnemyScript>(linked);
    Enable(slot, true);
    // Sized to the footprint; its parts are drawn one cell across, so they scale with it.
    if (engine::GameObject* shield = slot.shield.Get())
        shield->transform().SetLocalScale({float(linked->Width()), float(linked->Height()), 1});
    Follow(slot);
}

// Forgets the enemy but keeps the parts for the next Show. Hiding a slot that is already hidden
// changes nothing.
void LinkVisuals::Hide(size_t index) {
    if (index >= slots_.size()) return;
    Slot& slot = slots_[index];
    slot.linked = nullptr;
    Enable(slot, false);
}

void LinkVisuals::HideAll() {
    for (size_t i = 0; i < slots_.size(); ++i) Hide(i);
}

bool LinkVisuals::IsShown(size_t index) const { return index < slots_.size() && slots_[index].shown; }

// Null can mean a bad index, but also a valid slot whose line was not created or no longer exists.
engine::LineRenderer* LinkVisuals::Line(size_t index) const {
    return index < slots_.size() ? slots_[index].line.Get() : nullptr;
}

engine::GameObject* LinkVisuals::Shield(size_t index) const {
    return index < slots_.size() ? slots_[index].shield.Get() : nullptr;
}

// A slot whose enemy has gone is hidden in place and not erased, so the indices of the other slots
// stay valid for callers and for this loop.
void LinkVisuals::LateUpdate() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].shown) continue;
        if (slots_[i].linked.Get())
            Follow(slots_[i]);
        else
            Hide(i);  // its enemy has gone
    }
}

void LinkVisuals::Follow(Slot& slot) {
    const EnemyScript* linker = linker_.Get();
    const EnemyScript* linked = slot.linked.Get();
    engine::LineRenderer* line = slot.line.Get();
    // The line is required: without it the shield and the sparks are not moved either.
    if (!linker || !linked || !line) return;
    const engine::Vec3 from = linker->EnemyViewCenter();
    const engine::Vec2 start{from.x + StartOffsetX, from.y + StartOffsetY};
    const engine::Vec3 to = linked->EnemyViewCenter();
    const engine::Vec2 centre{to.x, to.y};
    if (engine::GameObject* shield = slot.shield.Get()) shield->transform().SetPosition(to);
    const engine::Vec2 towards = centre - start;
    const engine::Vec2 direction = towards.Length() > kMinLength ? towards.Normalized() : engine::Vec2{};
    float rimScale = 1;
    if (const engine::GameObject* shield = slot.shield.Get()) {
        const engine::Vec3 scale = shield->transform().LocalScale();
        // The smaller side decides where the line stops. For an enemy 2 cells wide and 1 high the
        // scale is 1, so the line ends one ShieldRadius from the centre and, coming from the side,
        // runs on inside the wider shield. Without a shield the scale stays 1.
        rimScale = std::min(scale.x, scale.y);
    }
    // Steps back from the enemy's centre towards the start, so the line meets the shield and does
    // not cross it. With a zero direction the end is the centre itself.
    const engine::Vec2 end = centre - direction * (ShieldRadius * rimScale);
    // The points are world positions although the line's object is a child of the linker, so they
    // must not be transformed by it a second time.
    line->useWorldSpace = true;
    line->points = {start, end};
    line->transform().SetPosition(AtLinkDepth(start));
    if (engine::GameObject* sparks = slot.sparks.Get()) {
        const engine::Vec2 span = end - start;
        sparks->transform().SetPosition(AtLinkDepth(start));
        sparks->transform().SetLocalRotation(engine::Vec2::SignedAngle({1, 0}, span));
        sparks->transform().SetLocalScale({span.Length(), 1, 1});
        if (auto* system = sparks->GetComponent<engine::ParticleSystem>())
            system->emissionRate = SparksPerUnit * span.Length();
    }
}
