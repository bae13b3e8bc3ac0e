#pragma once
// The world map's Normal/Heroic switch: WorldSwitchButtonScript animates the toggle (the old
// mode's exit on the back animation while the new mode enters on the front one), and
// WorldSwitchVisualsScript restyles the map's scenery for the shown difficulty (which
// scenery shows, the land tint, the two water colours faded over half a second).

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class MovraSprite;

class WorldSwitchButtonScript : public engine::Component {
public:
    /// The toggle's animations: for each mode its enter, idle and exit, frame counts.
    static constexpr const char* kModes[] = {"Normal", "Heroic"};
    static constexpr int kEnterFrames = 8, kIdleFrames = 12, kExitFrames = 8;

    engine::Handle<MovraSprite> frontMovra;
    engine::Handle<MovraSprite> backMovra;
    std::string movraPath;  ///< the animation's files without extension; empty: placeholders
    std::string prevMode = "Normal";

    /// "Heroic" above difficulty 0, else "Normal".
    void SetMode(int difficulty);
    /// The last mode exits on the back animation; `mode` enters and idles on the front one.
    void SwitchMode(const std::string& mode);

protected:
    void Start() override;
};

/// One difficulty's look of the map.
struct WorldStyle {
    std::string worldId;
    engine::Color landColor = engine::Color::White();
    engine::Color backgroundCol1 = engine::Color::White();
    engine::Color backgroundCol2 = engine::Color::White();
    std::vector<engine::Handle<engine::GameObject>> objects;
};

class WorldSwitchVisualsScript : public engine::Component {
public:
    static constexpr float kFadeTime = 0.5f;

    engine::Handle<engine::GameObject> worldVisualsContainer;
    engine::Handle<engine::SpriteRenderer> backgroundCol1;
    engine::Handle<engine::SpriteRenderer> backgroundCol2;
    std::vector<WorldStyle> worldStyles;
    /// Used in place of worldStyles while the interface wears the winter holiday skin; a
    /// difficulty it has no style for keeps its usual one.
    std::vector<WorldStyle> winterEventWorldMapStyle;
    std::vector<engine::Handle<engine::SpriteRenderer>> areas;
    std::vector<engine::Handle<engine::GameObject>> fixedVisualsGO;

    /// The style of `difficultyIndex` (style 0 past the styles) under the UI skin in force.
    void SwitchWorld(int difficultyIndex);
    void UpdateWorld(const WorldStyle& worldStyle);
    /// Hides every switchable and fixed scenery piece.
    void DisableGOVisuals();
    /// Stops the running water-colour fades; the colours stay where they are.
    void ResetWaterColorRoutines();
    int CurrentWorld() const { return currentWorld; }

protected:
    void Awake() override;

private:
    void FadeWater(const engine::Handle<engine::SpriteRenderer>& sprite, engine::Color colour);

    std::vector<engine::Handle<engine::GameObject>> allVisualsGO;
    std::vector<engine::TweenHandle> waterFades;
    int currentWorld = 0;
};
