#pragma once
// Two small pieces of the passive skills' looks, each a component of its template:
// - PassiveSkillBadLuckSpriteFade: the bad luck passive's mark, which each time its object is
//   enabled flashes out of black and grows as it fades.
// - PassiveSkillDifficultTerrainShroom: the mushroom the difficult terrain passive drops on an
//   enemy; it springs up ("Spawn"), bursts ("Death"), then runs its completion, where the
//   passive deals its damage, and goes. Without an animation file it plays fixed timings over
//   its own sprite, so the damage comes after the same beat.

#include <functional>
#include <string_view>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "src/battle/presentation/MovraSprite.h"

class PassiveSkillBadLuckSpriteFade : public engine::Component {
public:
    static constexpr std::string_view TemplatePath = "ParticleSystem/Heroes/Skills/PassiveSkillBadLuck/BadLuckMark";
    static constexpr float FadeDelay = 0.5f;
    static constexpr float FadeSeconds = 2.0f;
    static constexpr float GrowSeconds = 2.5f;
    static constexpr float StartScale = 0.25f;
    static constexpr float EndScale = 0.6f;

    /// The component's own sprite, taken when it is created.
    engine::Handle<engine::SpriteRenderer> sprite;

protected:
    void Awake() override;
    /// Restarts the flash and the growth.
    void OnEnable() override;
};

class PassiveSkillDifficultTerrainShroom : public engine::Component {
public:
    static constexpr std::string_view TemplatePath = "CoreGame/PassiveSkill/BombShroom";
    static constexpr std::string_view SPAWN_FLAG_STRING = "Spawn";
    static constexpr std::string_view DEATH_FLAG_STRING = "Death";
    static constexpr std::string_view AnimationPath = "Animations/PassiveSkill/BombShroom/BombShroom.bytes";
    static constexpr std::string_view TexturePath = "Animations/PassiveSkill/BombShroom/BombShroom_sheet";
    static constexpr std::string_view FlagsPath = "Animations/PassiveSkill/BombShroom/BombShroom_flags.txt";
    /// Frames of the placeholder animations at the player's 30 frames a second.
    static constexpr int PlaceholderSpawnFrames = 12;
    static constexpr int PlaceholderDeathFrames = 18;

    engine::Handle<MovraSprite> bombShroomSprite;
    /// Runs once, when "Death" completes, before the mushroom goes.
    std::function<void()> OnComplete;

    void SetOnComplete(std::function<void()> onCompleteAction) { OnComplete = std::move(onCompleteAction); }

protected:
    /// Sets the player up and plays "Spawn" once, then "Death" once.
    void Awake() override;

private:
    void OnDeathComplete();
};

/// Registers the mushroom's and the mark's templates and the bursts of the damage-reaction
/// passives; start-up calls it once.
void RegisterPassiveSkillPieceTemplates();
