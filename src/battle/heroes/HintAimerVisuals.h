#pragma once
// The hint aimer's ghost arrow: it grows in along the recommended shot at a player turn's
// start, then settles with a glow, and can show itself locked on (the aim matches) or not.

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include <vector>

class HintAimerVisuals : public engine::Component {
public:
    static constexpr float REVEAL_DURATION = 0.4f;
    static constexpr engine::Vec3 SpawnStartScale{0.25f, 0, 1};
    static constexpr engine::Vec3 SpawnEndScale{0.1f, 1, 1};
    static constexpr engine::Color GlowColor{1, 1, 1, 0.6f};
    static constexpr engine::Color UnlockedColor{1, 1, 1, 0.2f};
    static constexpr engine::Color LockedColor{1, 1, 1, 1};

    // ---- set by the template ----
    engine::SpriteRenderer* arrow = nullptr;
    /// Edge effects whose start colour follows the lock; the locked burst and the glow.
    std::vector<engine::SpriteRenderer*> edgeEffects;
    engine::GameObject* lockedBurst = nullptr;
    engine::GameObject* glow = nullptr;

    /// Stops the arrow's tweens, hides it and stops the burst and the glow.
    void Clear();
    /// Clears, shows the arrow unlocked and grows it from the spawn start to the spawn end
    /// scale over `duration` (ease-out quad); then Activate.
    void Spawn(float duration);
    /// Grows the arrow to full size (ease-out back) and fades it from the glow to the
    /// unlocked colour over REVEAL_DURATION; switches the burst and the glow on.
    void Activate();
    /// Full size in the locked colour, with the locked burst.
    void SetAsLocked();
    /// The unlocked colour on the arrow and its edge effects.
    void SetAsUnlocked();

protected:
    void Awake() override { Clear(); }

private:
    void SetEdgeColor(engine::Color color);
};
