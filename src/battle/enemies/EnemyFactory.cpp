#include "src/battle/enemies/EnemyFactory.h"

#include <memory>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/enemies/EnemyView.h"
#include "src/battle/enemies/GenericEnemyScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/EnemyBaseInfo.h"

namespace EnemyFactory {
namespace {

constexpr const char* kViewChild = "View";
constexpr const char* kColliderChild = "Collider";

/// Creation count of the run, for the objects' names.
int createdCount = 0;

/// The footprint: a "Size" parameter of at least 1 gives a square of that many cells, else the
/// design's width and height.
BoardVector SizeOf(const EnemyBaseInfo& enemyInfo, const engine::Dictionary* parameters) {
    if (const int square = ZVTool::GetValueOrDefault<int>(SizeParameter, parameters, 0); square >= 1)
        return BoardVector(square, square);
    return BoardVector(enemyInfo.Width(), enemyInfo.Height());
}

/// Whether the footprint is free; with `forceCreate` it is cleared first. Occupants of cells
/// off the board do not count.
bool MakeRoom(StageScript& stage, ::BoardPosition position, BoardVector size, bool forceCreate,
              const GridObject::LayerList& layers, const CoreGameController::SourcePtr& source) {
    std::vector<GridObject*> occupants;
    for (StageCell* cell : stage.GetCells(position.Column(), position.Row(), size.Column, size.Row))
        for (GridLayer layer : layers)
            if (GridObject* occupant = cell->GetGridObject(layer))
                if (std::find(occupants.begin(), occupants.end(), occupant) == occupants.end())
                    occupants.push_back(occupant);
    if (occupants.empty()) return true;
    if (!forceCreate) {
        ZVDebug::LogError("Attempting to create an enemy in occupied cell: " + position.ToString());
        return false;
    }
    for (GridObject* occupant : occupants) {
        occupant->KillOrDestroy(source, true);
        occupant->ClearFromBoard();
    }
    return true;
}

engine::Routine SpawnRoutine(engine::Handle<EnemyScript> enemy, float maxWaitTime) {
    if (EnemyScript* spawning = enemy.Get()) spawning->OnSpawn();
    if (CoreGameController* controller = CoreGameController::instance()) co_await controller->WaitForAll(maxWaitTime);
    if (EnemyScript* spawned = enemy.Get(); spawned && !spawned->IsDead) spawned->OnPostSpawn();
}

}  // namespace

void RegisterEnemyTemplates() {
    engine::Templates::Register(std::string(EnemyTemplatePath), [](engine::Transform* parent) {
        engine::GameObject* enemy = engine::GameObject::Create("Enemy", parent);
        engine::GameObject* view = engine::GameObject::Create(kViewChild, &enemy->transform());
        view->AddComponent<engine::SpriteRenderer>()->sortingOrder = 2;
        view->AddComponent<EnemyView>();
        engine::GameObject* collider = engine::GameObject::Create(kColliderChild, &enemy->transform());
        collider->SetLayer(ZVConst::LAYER_ENEMY);
        collider->AddComponent<engine::BoxCollider2D>();
        return enemy;
    });
}

void RegisterEnemyClasses() { EnemyScript::RegisterClass<GenericEnemyScript>(); }

EnemyScript* CreateEnemyOnBoard(::BoardPosition position, const EnemyBaseInfo& enemyInfo, int level,
                                bool forceCreate, const engine::Dictionary* parameters,
                                const GridObject::LayerList* blockingLayers, float maxWaitTime) {
    CoreGameController* controller = CoreGameController::instance();
    StageScript* stage = StageScript::Current();
    if (!controller || !stage) return nullptr;
    const BoardVector size = SizeOf(enemyInfo, parameters);
    const GridObject::LayerList& layers = blockingLayers ? *blockingLayers : GridObject::BlockingLayers();
    if (!MakeRoom(*stage, position, size, forceCreate, layers, controller->GetCoreGameSource())) return nullptr;

    engine::Transform* root = controller->CoreGameGO ? &controller->CoreGameGO->transform() : nullptr;
    engine::GameObject* object = engine::Templates::Instantiate(std::string(EnemyTemplatePath), root);
    if (!object) return nullptr;
    object->SetName(enemyInfo.ID() + std::to_string(++createdCount));
    EnemyScript* enemy = EnemyScript::AddKindComponent(*object, enemyInfo.BaseType());

    CoreGameController::FireEvent(controller->OnEnemyCreated, enemy);
    if (level < 0) level = controller->GetGameParameter(GameParameterTags::EnemyBaseLevelTag, 1);
    enemy->Init(enemyInfo, level, size.Column, size.Row, position, parameters);

    // The placeholder view and collider cover the footprint, which grows up and right from
    // the enemy's own cell.
    const engine::Vec3 centre{float(size.Column - 1) / 2, float(size.Row - 1) / 2, 0};
    for (engine::Transform* child : object->transform().Children()) {
        child->SetLocalPosition(centre);
        if (auto* sprite = child->gameObject().GetComponent<engine::SpriteRenderer>()) {
            sprite->SetSprite(std::string(SpriteCollection), enemyInfo.ID());
            sprite->size = {float(size.Column) * 0.9f, float(size.Row) * 0.9f};
        }
        if (auto* box = child->gameObject().GetComponent<engine::BoxCollider2D>())
            box->SetSize({float(size.Column), float(size.Row)});
    }

    enemy->RelayBattleEvents();
    if (controller->GameType == GameType::Dungeon) {
        enemy->AddBonus(BonusType::DungeonMult, controller->dungeonBonusMultiplier);
        enemy->SetCurrentHP(enemy->MaxHP());
    }
    CoreGameController::FireEvent(controller->OnEnemySpawned, enemy);
    controller->StartRoutine(SpawnRoutine(engine::Handle<EnemyScript>(enemy), maxWaitTime),
                             std::string(CoreGameController::CoreGameRoutineTag));
    if (enemy->CurrentHP() <= 0) enemy->Kill(std::make_shared<EnemySource>(enemy));
    return enemy;
}

}  // namespace EnemyFactory
