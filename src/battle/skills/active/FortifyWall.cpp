/*
 * Grows a brick wall through one coroutine that spans many frames. SpawnRow reduces the two pawns
 * to materials and positions while they still exist, and BuildRows then lays the rows from those
 * values. The routine runs on another component, so the wall can vanish during a wait; it is
 * therefore held by handle and looked up again before use. The row count and the next layout are
 * kept on the wall itself, so a later build carries on where the last one stopped. An early break
 * still leads to the completion callback.
 */
#include "src/battle/skills/active/FortifyWall.h"

#include <array>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

// Rows are BRICK_HEIGHT (0.32) apart, so a height of 0.3 leaves a gap of 0.02 between them.
constexpr engine::Vec2 kBrickSize{0.36f, 0.3f};
constexpr engine::Vec2 kHalfBrickSize{0.18f, 0.3f};
/// The two row layouts, alternating: four bricks with half ones at the ends, then three.
constexpr std::array<float, 4> kRowOfFour{-0.45f, -0.18f, 0.18f, 0.45f};
// Both layouts span -0.54 to 0.54, so the wall's sides stay flush while the joints are staggered:
// at -0.36, 0 and 0.36 in the row of four, at -0.18 and 0.18 here.
constexpr std::array<float, 3> kRowOfThree{-0.36f, 0.0f, 0.36f};
constexpr BurstLook kBrickDust{"SpawnDust", {0.85f, 0.75f, 0.6f, 0.9f}, {0.5f, 0.4f, 0.3f, 0}, 0.8f, 0.15f, 0.4f, 6};

engine::GameObject* BuildWall(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("FortifyWall", parent);
    auto* wall = root->AddComponent<FortifyWall>();
    // The bricks hang under a child of their own, so the wall can sink by moving that child while
    // the root stays in front of its hero.
    wall->wallParent = engine::Handle<engine::GameObject>(engine::GameObject::Create("Bricks", &root->transform()));
    return root;
}

}  // namespace

void FortifyWall::RegisterTemplate() { engine::Templates::Register(TemplatePath, BuildWall); }

FortifyWall::BrickMaterial FortifyWall::GetBrickMaterialFromEnemy(const EnemyScript& enemy) {
    // The first matching tag wins: an enemy tagged both light and heavy gives wood.
    if (enemy.HasAnyTag({"LightPawn"})) return BrickMaterial::Wood;
    if (enemy.HasAnyTag({"HeavyPawn"})) return BrickMaterial::Stone;
    if (enemy.HasAnyTag({"SuperHeavyPawn"})) return BrickMaterial::Armor;
    ZVDebug::LogError("enemy is not a pawn");
    return BrickMaterial::Wood;
}

std::string FortifyWall::BrickSprite(BrickMaterial material, bool half) {
    return std::string(BRICK_PREFIX) + ZVTool::GetEnumString(material) + (half ? std::string(HALF_SUFFIX) : "");
}

void FortifyWall::SpawnRow(engine::Handle<FortifyWall> wall, engine::Component& runner, const EnemyScript& enemy1,
                           const EnemyScript& enemy2, std::function<void()> onComplete) {
    // Everything is handed over by value, because a coroutine's reference parameters would dangle
    // once the pawns are destroyed.
    runner.StartRoutine(BuildRows(std::move(wall), GetBrickMaterialFromEnemy(enemy1), GetBrickMaterialFromEnemy(enemy2),
                                  enemy1.EnemyViewCenter(), enemy2.EnemyViewCenter(), std::move(onComplete)));
}

engine::Routine FortifyWall::BuildRows(engine::Handle<FortifyWall> wall, BrickMaterial material1,
                                       BrickMaterial material2, engine::Vec3 source1, engine::Vec3 source2,
                                       std::function<void()> onComplete) {
    FortifyWall* self = wall.Get();
    // An empty row list marks the first build. A new wall gets rows of four, three and four
    // bricks, and the next build adds a row of three.
    const int rowsToBuild = self && self->rows.empty() ? INITIAL_ROW_COUNT : ADDITIONAL_ROW_COUNT;
    for (int i = 0; i < rowsToBuild; ++i) {
        self = wall.Get();
        engine::GameObject* parent = self ? self->wallParent.Get() : nullptr;
        if (!parent) break;
        engine::GameObject* row = engine::GameObject::Create("FortifyRow" + std::to_string(self->nextWallsection + 1),
                                                             &parent->transform());
        const engine::Handle<engine::GameObject> rowHandle(row);
        self->rows.push_back(rowHandle);
        // This counter grows with each row laid and does not drop when one is removed, so a wall
        // that has reached five rows takes this branch for every further row.
        if (self->currentBuiltBrickRow >= MAX_BRICK_ROWS) {
            // Full: the oldest row goes and the wall sinks by one.
            if (engine::GameObject* oldest = self->rows.front().Get()) engine::Destroy(oldest);
            self->rows.erase(self->rows.begin());
            const engine::Vec3 at = parent->transform().LocalPosition();
            ZVTool::MoveToLocal(parent, at + engine::Vec3{0, -BRICK_HEIGHT, -BRICK_OFFSET_Z}, WALL_DROP_TIME,
                                engine::Ease::InCirc);
            // The bricks hold back until the wall has sunk. It may have been destroyed meanwhile,
            // hence the fresh lookup.
            co_await engine::WaitSeconds(WALL_DROP_TIME);
            self = wall.Get();
            if (!self) break;
        }
        const bool ofFour = self->nextWallsection == 0;
        const int count = ofFour ? int(kRowOfFour.size()) : int(kRowOfThree.size());
        // Heights keep growing in the parent's space and the sinking makes up for it: the sixth
        // row lies at 5 x 0.32 = 1.6, but under a parent lowered by 0.32 it shows at 1.28, where
        // the fifth row was.
        const float y = BRICK_HEIGHT * float(self->currentBuiltBrickRow);
        const float z = -BRICK_OFFSET_Z * float(self->currentBuiltBrickRow);
        for (int j = 0; j < count; ++j) {
            self = wall.Get();
            if (!self || !rowHandle.Get()) break;
            const bool half = ofFour && (j == 0 || j == 3);
            const BrickMaterial material = j % 2 == 0 ? material1 : material2;
            const engine::Vec3 source = j % 2 == 0 ? source1 : source2;
            const float x = ofFour ? kRowOfFour[size_t(j)] : kRowOfThree[size_t(j)];
            engine::SpriteRenderer* brick = viewparts::SpritePart(rowHandle.Get()->transform(), SpriteCollection,
                                                                  BrickSprite(material, half),
                                                                  half ? kHalfBrickSize : kBrickSize, 2);
            engine::GameObject* brickObject = &brick->gameObject();
            const engine::Vec3 place{x, y, z};
            const engine::Vec3 above = place + engine::Vec3{0, DROP_HEIGHT, 0};
            // The start is a world position, so the brick appears at its pawn; both moves that
            // follow use the row's local space.
            brickObject->transform().SetPosition(source);
            const engine::Handle<engine::GameObject> flying(brickObject);
            // The callbacks fire later, when the row and its bricks may already be destroyed, so
            // they carry a handle instead of a pointer.
            ZVTool::MoveToLocal(brickObject, above, TRAVEL_TO_DROPZONE_TIME, engine::Ease::Linear, {}, [flying, place] {
                if (engine::GameObject* falling = flying.Get())
                    ZVTool::MoveToLocal(falling, place, BRICK_DROP_TIME, engine::Ease::InQuad, {}, [flying] {
                        if (engine::GameObject* landed = flying.Get())
                            BuildParticleBurst(kBrickDust, false, &landed->transform());
                    });
            });
            // Bricks leave 0.1 s apart without waiting for each other to land, so the eleven of a
            // first build are on their way within about 1.1 s.
            co_await engine::WaitSeconds(BRICK_SPAWN_TIME);
        }
        // The counters advance only after the row's bricks have left, since the height and layout
        // of the row in progress are read from them.
        if ((self = wall.Get())) {
            ++self->currentBuiltBrickRow;
            self->nextWallsection = (self->nextWallsection + 1) % 2;
        }
    }
    // The last brick lands a flight and a drop after it left.
    co_await engine::WaitSeconds(TRAVEL_TO_DROPZONE_TIME + BRICK_DROP_TIME);
    if (onComplete) onComplete();
}
