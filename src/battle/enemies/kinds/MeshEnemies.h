#pragma once
// The mesh kinds: enemies whose view is a toon-shaded mesh (design tag "Mesh", whose template
// the common Init attaches under the view). MeshEnemyScript fades the mesh's colour along with
// the view's; ShapedEnemyScript is a mesh block whose only ability is its row-0 self-destruct;
// RotatingShapedEnemyScript is a shaped block whose collider spins, so balls bounce off a
// turning shape, and that stops spinning while stunned, silenced or rooted.
//
// The mesh's own spinning and the ready-to-attack pulse are view widgets
// (EnemyMeshRotateScript, ReadyToAttackScale) that the rotating block drives: the spin stops
// with the collider's, the pulse shows exactly while the block will attack.

#include <optional>

#include "src/battle/enemies/EnemyScript.h"
#include "src/foundation/VisualRenderers.h"

class EnemyDestructAttackAbility;
class EnemyMeshRotateScript;
class ReadyToAttackScale;

ZV_ENUM(ShapedEnemyAnim, int, None = 0, Idle = 1, AttackStart = 2, AttackEnd = 3, Damage1 = 4, Damage2 = 5,
        Damage3 = 6, Death = 7, WalkStart = 8, WalkMid = 9, WalkEnd = 10, Exit = 11)

class MeshEnemyScript : public EnemyScript {
public:
    /// The common Init, then the first mesh renderer under the view, its ToonMesh and that
    /// mesh's DefaultColor as the colour fades start from.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    /// The view to `colour`, and the mesh from its original colour to `colour` with the same
    /// timing; `onComplete` when the mesh fade ends (at once without a mesh).
    void FadeToColor(engine::Color colour, float duration, float delay, bool isAdditive,
                     std::function<void()> onComplete = {}) override;
    /// The view and the mesh from `startColour` to `endColour`; `onComplete` as FadeToColor.
    void Fade(engine::Color startColour, engine::Color endColour, float duration, float delay, bool isAdditive,
              std::function<void()> onComplete = {}) override;
    /// Stops a running mesh fade (its onComplete never runs) and starts this one: after
    /// `delay`, the blend of the two colours each frame, then `endColour` and `onComplete`.
    void FadeFillColor(engine::Color startColour, engine::Color endColour, float duration, float delay,
                       bool isColorAdditive, std::function<void()> onComplete);

    engine::Handle<engine::MeshRenderer> meshRender;
    engine::Handle<ToonMesh> toonMesh;
    engine::Color originalColor = engine::Color::White();

protected:
    std::optional<engine::RoutineHandle> fadeCoroutine;

private:
    engine::Routine FadeRoutine(engine::Color startColour, engine::Color endColour, float duration, float delay,
                                bool isColorAdditive, std::function<void()> onComplete);
};

class ShapedEnemyScript : public MeshEnemyScript {
public:
    static constexpr std::string_view ClassName = "ShapedEnemyScript";
    const EnumTable& AnimationEnumType() const override;
    /// The destruct attack's damage.
    float GetDisplayDamage() const override;

    EnemyDestructAttackAbility* enemyDestructAttackAbility = nullptr;

protected:
    /// OnAction: EnemyDestructAttackAbility.
    void CreateAllAbilities() override;
};

class RotatingShapedEnemyScript : public ShapedEnemyScript {
public:
    static constexpr std::string_view ClassName = "RotatingShapedEnemyScript";
    static constexpr float rotationSpeed = 2.5f;

    /// The mesh initialisation, then the effect handlers that stop and restart the spin.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    /// No idle: the ready-to-attack pulse, exactly while the block will attack.
    void PlayDefaultAnimation() override;
    /// The common hit reaction, then the mesh fades from grey back to its colour in 0.1 s.
    void PlayEnemyHitAnimation() override;
    /// A root, stun or silence stops the spin.
    virtual void OnEffectAttached(Effect* effect);
    /// The spin resumes once the block is neither stunned, silenced nor rooted.
    virtual void OnEffectRemoved(Effect* effect);

    engine::Vec3 defaultRotationVector{0, 0, 1};
    /// The mesh's spin component's vector, when the mesh has one.
    engine::Vec3 rotationVector{0, 0, 1};
    /// The first spin component under the view (none for a mesh without one) and the pulse
    /// added to the view.
    engine::Handle<EnemyMeshRotateScript> rotationScript;
    engine::Handle<ReadyToAttackScale> readyToAttackScale;

protected:
    /// Turns the collider by rotationSpeed degrees about z every frame (not scaled by time).
    void Update() override;

private:
    engine::Handle<engine::GameObject> collider_;
    std::vector<engine::Subscription> effectSubscriptions_;
};
