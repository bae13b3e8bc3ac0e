#pragma once
// What shows a linker's links: per slot a shield on the linked enemy, a line from the linker
// to the shield's rim and sparks along the line. The link ability makes one LinkVisuals on
// its linker with one slot per enemy it may link, shows a slot when its link is made and hides
// it when the link ends; shields and lines follow both enemies every frame while they stand.
// Every part of a slot stays under the linker, placed over its enemy rather than parented to
// it: an enemy that goes takes no part of a slot with it, and the parts go with the linker.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class LineRenderer;
class ParticleSystem;
}  // namespace engine

class EnemyScript;

/// The templates of one variant of the link.
struct LinkLook {
    const char* shieldPath;
    const char* linePath;
    const char* lineParticlesPath;
};

class LinkVisuals : public engine::Component {
public:
    static constexpr LinkLook Bright{"ParticleSystem/Enemies/Effect/InvincibleShield",
                                     "ParticleSystem/Enemies/Effect/LinkLine",
                                     "ParticleSystem/Enemies/Effect/LinkLinePS"};
    static constexpr LinkLook Dark{"ParticleSystem/Enemies/Effect/InvincibleShieldDark",
                                   "ParticleSystem/Enemies/Effect/LinkLineDark",
                                   "ParticleSystem/Enemies/Effect/LinkLineDarkPS"};
    /// Depth of the lines and their sparks.
    static constexpr float linkLineZ = -5;
    /// Where the line leaves the linker's view centre.
    static constexpr float StartOffsetX = -0.32f, StartOffsetY = 0.05f;
    /// Sparks per second per world unit of line.
    static constexpr float SparksPerUnit = 20;
    /// The shield's radius at scale 1.
    static constexpr float ShieldRadius = 0.5f;

    /// Registers the six templates of the two variants.
    static void RegisterTemplates();
    /// A new set of `slots` hidden slots on `linker`, with the variant's templates.
    static LinkVisuals* AddTo(EnemyScript& linker, const LinkLook& look, int slots);

    /// Shows slot `index` on `linked`: the link sound, the shield over the enemy's view centre
    /// and sized to its footprint, the line and its sparks. Nothing without a living linker or
    /// an enemy.
    void Show(size_t index, EnemyScript* linked);
    /// Hides slot `index`.
    void Hide(size_t index);
    void HideAll();
    bool IsShown(size_t index) const;
    size_t SlotCount() const { return slots_.size(); }
    /// The line of slot `index` (null when gone).
    engine::LineRenderer* Line(size_t index) const;
    engine::GameObject* Shield(size_t index) const;

protected:
    /// Each shown slot's shield sits on its enemy and its line runs from the linker to the
    /// shield's rim; a slot whose enemy has gone hides.
    void LateUpdate() override;

private:
    struct Slot {
        engine::Handle<engine::GameObject> shield;
        engine::Handle<engine::LineRenderer> line;
        engine::Handle<engine::GameObject> sparks;
        engine::Handle<EnemyScript> linked;
        bool shown = false;
    };
    void Enable(Slot& slot, bool enable);
    void Follow(Slot& slot);

    engine::Handle<EnemyScript> linker_;
    std::vector<Slot> slots_;
};
