#pragma once
// The brick wall of Fortify in front of one hero: rows of bricks made of the destroyed pawns.
// A build flies each brick from its pawn to above its place and drops it in, one after
// another; the first build of a wall lays INITIAL_ROW_COUNT rows, every later one
// ADDITIONAL_ROW_COUNT. At most MAX_BRICK_ROWS rows show: past that, each new row sinks the
// wall by a row and the oldest goes. Even bricks take the first pawn's material and
// position, odd ones the second's; a row of four has half bricks at its ends.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/ZVEnum.h"

class EnemyScript;
namespace engine {
class GameObject;
}

class FortifyWall : public engine::Component {
public:
    ZV_NESTED_ENUM(BrickMaterial, int, Wood = 0, Stone = 1, Armor = 2)

    static constexpr const char* TemplatePath = "Prefabs/CoreGame/ActiveSkills/FortifyWall";
    static constexpr const char* SpriteCollection = "SkillEffects";
    static constexpr std::string_view BRICK_PREFIX = "Brick_";
    static constexpr std::string_view HALF_SUFFIX = "Half";
    static constexpr float BRICK_HEIGHT = 0.32f;
    static constexpr int MAX_BRICK_ROWS = 5;
    static constexpr float BRICK_OFFSET_Z = 0.01f;
    static constexpr float WALL_DROP_TIME = 0.5f;
    static constexpr float BRICK_DROP_TIME = 0.6f;
    static constexpr float BRICK_SPAWN_TIME = 0.1f;
    static constexpr float TRAVEL_TO_DROPZONE_TIME = 0.3f;
    static constexpr float DROP_HEIGHT = 5;
    static constexpr int INITIAL_ROW_COUNT = 3;
    static constexpr int ADDITIONAL_ROW_COUNT = 1;

    /// Registers the wall's template.
    static void RegisterTemplate();
    /// The material of `enemy`'s pawn tag ("LightPawn" wood, "HeavyPawn" stone,
    /// "SuperHeavyPawn" armour); wood, with the error "enemy is not a pawn", for no such tag.
    static BrickMaterial GetBrickMaterialFromEnemy(const EnemyScript& enemy);
    /// The sprite name of a brick of `material`, half or whole.
    static std::string BrickSprite(BrickMaterial material, bool half);

    /// Builds the next rows from the two pawns (their materials and positions taken now) and
    /// runs `onComplete` once, when the last brick has landed, also when the wall goes first.
    /// The routine runs on `runner`.
    static void SpawnRow(engine::Handle<FortifyWall> wall, engine::Component& runner, const EnemyScript& enemy1,
                         const EnemyScript& enemy2, std::function<void()> onComplete);

    int currentBuiltBrickRow = 0;
    int nextWallsection = 0;
    engine::Handle<engine::GameObject> wallParent;
    std::vector<engine::Handle<engine::GameObject>> rows;

private:
    static engine::Routine BuildRows(engine::Handle<FortifyWall> wall, BrickMaterial material1,
                                     BrickMaterial material2, engine::Vec3 source1, engine::Vec3 source2,
                                     std::function<void()> onComplete);
};
