#pragma once
// The master mixer's bottle, which floats beside its hero: one layer of coloured liquid per
// collected ingredient, stacked bottom first up to the skill's capacity (a pour into a full
// bottle drops the bottom layer, as the oldest ingredient leaves the skill's queue), an
// outline in the colour of the next ingredient, three purity marks, and liquids that sway
// when the bottle moves sideways with its hero and keep a gentle sway at rest. Pure
// presentation: the counts live in the skill (ActiveSkillMasterMixer).
//
// MasterMixerLiquidScript is one layer: a top and a bottom sprite with a body mesh between
// them that follows four track points riding on the two sprites, bubbles on the top layer,
// and a pour that grows the layer over GROW_TIME.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/battle/powerups/SkillPowerUps.h"

namespace engine {
class GameObject;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

class MasterMixerLiquidScript : public engine::Component {
public:
    static constexpr float GROW_TIME = 0.5f;
    /// Depth of the top sprite over the body.
    static constexpr float Z_OFFSET = -0.001f;
    static constexpr float SMALL_COS = 0.001f;

    /// Puts the top sprite at the bottom, keeps the height, colours the layer and starts
    /// the pour.
    void Init(float liquidHeight, MixerIngredient ingredient);
    /// The top sprite takes the ingredient's top colour; the bottom sprite, the bubbles and
    /// the body its body colour. Another value logs the error and uses white.
    void SetLiquidColor(MixerIngredient ingredient);
    /// The bubbles show on the top layer only.
    void SetAsTop(bool isTop);
    /// Ends the pour at once, the top sprite at the layer's full height.
    void SnapToMaxGrowHeight();
    /// Tilts the top sprite (and the bottom one unless this is the bottom layer) by
    /// `liquidAngleX` degrees and stretches it by `liquidAngleZ`; the body follows the track.
    void UpdateLiquid(float liquidAngleX, float liquidAngleZ);

    bool IsGrowing() const { return growing_; }
    float TopHeight() const;

    engine::Color yellowLiquidColor, yellowLiquidTopColor, blueLiquidColor, blueLiquidTopColor, redLiquidColor,
        redLiquidTopColor;
    engine::Handle<engine::SpriteRenderer> liquidTop, liquidBottom;
    engine::Handle<engine::MeshRenderer> liquidMid;
    engine::Handle<engine::ParticleSystem> fizzyBubbleh;
    /// The body's corners: bottom left, bottom right, top right, top left.
    std::array<engine::Handle<engine::GameObject>, 4> track;
    MixerIngredient potionIngredientColour = MixerIngredient::Blue;
    float liquidHeight = 0;
    bool IsBottomPiece = false;

protected:
    void Update() override;

private:
    void PlaceTop(float height);

    bool growing_ = false;
    float elapsed_ = 0;
};

class MasterMixerBottleScript : public engine::Component {
public:
    static constexpr float LIQUID_ANGLE_Z_MIN = -14, LIQUID_ANGLE_Z_MAX = 14;
    static constexpr float LIQUID_ANGLE_X_MIN = -0.4f, LIQUID_ANGLE_X_MAX = 0.3f;
    static constexpr float DEFAULT_SWAY_SPEED_Z = 3.0f;
    static constexpr float DEFAULT_SWAY_SPEED_X = 0.85f;
    static constexpr float OFFSET_TIME = 0.7f;
    static constexpr float FORCE_MULTIPLIER = 500;
    static constexpr float MIN_SWAY_THRESHOLD = 0.3f;
    static constexpr float FORCE_SWAY_THRESHOLD = 0.9f;
    static constexpr float SWAY_FORCE_DECAY = 0.5f;
    static constexpr float SWAY_SPEED_DECAY = 1.0f;
    static constexpr float MAX_SWAY_SPEED_UP = 5.0f;
    static constexpr float LIQUID_GAP = 0.025f;
    static constexpr float LIQUID_Z_OFFSET = -0.01f;
    static constexpr engine::Vec3 psOffset{0, 0, -16};
    static constexpr engine::Vec3 skillUsedPsOffset{0, 0.39f, -16};
    static constexpr float EffectSeconds = 2;

    /// The bottle's and the layer's templates, and the effects the bottle spawns.
    static constexpr const char* TemplatePath = "ParticleSystem/Heroes/Skills/ActiveSkillMasterMixer/MasterMixerBottle";
    static constexpr const char* LiquidTemplatePath =
        "ParticleSystem/Heroes/Skills/ActiveSkillMasterMixer/MasterMixerLiquid";
    static constexpr const char* SkillUsedPath =
        "ParticleSystem/Heroes/Skills/ActiveSkillMasterMixer/MasterMixerSkillUsed";
    /// The ingredient-added effects: this and the ingredient's name.
    static constexpr const char* IngredientAddedPrefix =
        "ParticleSystem/Heroes/Skills/ActiveSkillMasterMixer/MasterMixerIngredientAdded";
    /// Registers the bottle, the layer and the effects; each run calls it.
    static void RegisterTemplates();

    /// Sizes the layer slots for `maxLiquidCount` (below 1: logged, no layer), empties the
    /// bottle and colours the outline for `startingIngredient`.
    void Init(int maxLiquidCount, MixerIngredient startingIngredient);
    /// Pours one layer on top, dropping the bottom one from a full bottle.
    void AddLiquid(MixerIngredient potionIngredientColour);
    /// Every layer goes and the purity marks hide.
    void EmptyBottle();
    /// The outline in the ingredient's colour; another value logs the error and uses white.
    void ColourBottle(MixerIngredient ingredient);
    /// Shows or hides the ingredient's purity mark; another value logs the error.
    void SetPotionPurityVisuals(MixerIngredient ingredient, bool isActive);
    /// The skill-used effect over the bottle, then EmptyBottle.
    void HandleSkillUsed();
    /// The ingredient's added effect at the bottle; another value logs the error.
    void SpawnIngredientAddedVisuals(MixerIngredient ingredient);
    /// The sway step of one frame (run by Update).
    void UpdateAnimation();

    int LayerCount() const { return int(liquidLayers.size()); }
    MasterMixerLiquidScript* Layer(int index) const;

    engine::Color yellowOutlineColor, blueOutlineColor, redOutlineColor;
    engine::Handle<engine::GameObject> yellowPassiveIndicatorGo, redPassiveIndicatorGo, bluePassiveIndicatorGo;
    engine::Handle<engine::SpriteRenderer> bottleOutlineSprite;
    engine::Handle<engine::GameObject> liquidSpawnContainer;
    float liquidContainerHeight = 0;
    std::vector<engine::Handle<MasterMixerLiquidScript>> liquidLayers;
    float swayZOnCosTimeline = 0, swayXOnCosTimeline = 0, swaySpeedUp = 0, prevPosX = 0, swayDirection = 0,
          swayForce = 0;
    int maxLiquidCount = 0;
    float liquidHeight = 0;
    float liquidHeightWithoutGap = 0;

protected:
    void Update() override { UpdateAnimation(); }

private:
    /// The mark of `ingredient`, or null with the error naming `operation`.
    engine::GameObject* PurityMark(MixerIngredient ingredient, std::string_view operation) const;
};

/// Logs "Ingredient {0} not handled by {1} in {2}." for a value outside the three.
void LogUnhandledIngredient(MixerIngredient ingredient, std::string_view operation, std::string_view className);
