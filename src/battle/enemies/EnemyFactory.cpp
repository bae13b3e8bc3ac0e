/*
 * Puts enemies on the battle board and registers the templates and script classes they are built
 * from. Both registrations have to run before the first enemy is created, because creation
 * instantiates the enemy template by path and picks the script by the design's base type. Creation
 * works out the footprint, frees or refuses it, builds the object, initialises the script and then
 * announces the enemy. A routine owned by the battle finishes the spawn later, so a caller gets
 * the enemy back before its post-spawn step. The check for a free footprint shares its size and
 * occupant rules with creation, so the two agree when given the same arguments.
 */
#include "src/battle/enemies/EnemyFactory.h"

#include <memory>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/abilities/CasterAttackAbilities.h"
#include "src/battle/abilities/OnHitAbilities.h"
#include "src/battle/abilities/SummonAbilities.h"
#include "src/battle/abilities/TransformAbilities.h"
#include "src/battle/enemies/BossEnemyScript.h"
#include "src/battle/enemies/GenericEnemyScript.h"
#include "src/battle/enemies/kinds/ChargingBullEnemies.h"
#include "src/battle/enemies/kinds/DeathFamilyKinds.h"
#include "src/battle/enemies/kinds/GroundEnemies.h"
#include "src/battle/enemies/kinds/MagicCasterEnemies.h"
#include "src/battle/enemies/kinds/MeleeEnemies.h"
#include "src/battle/enemies/kinds/MeshEnemies.h"
#include "src/battle/enemies/kinds/NinjaEnemies.h"
#include "src/battle/enemies/kinds/OgreEnemies.h"
#include "src/battle/enemies/kinds/RangedEnemies.h"
#include "src/battle/enemies/kinds/PusherBossEnemies.h"
#include "src/battle/enemies/kinds/SceneryEnemyScript.h"
#include "src/battle/enemies/kinds/SpawnerEnemies.h"
#include "src/battle/enemies/kinds/RoyalNecromancerVisuals.h"
#include "src/battle/enemies/kinds/SummonerEnemies.h"
#include "src/battle/enemies/kinds/SupportKindCatalogue.h"
#include "src/battle/enemies/kinds/SupportEnemies.h"
#include "src/battle/enemies/kinds/TransformingEnemies.h"
#include "src/battle/enemies/kinds/TurtleBossEnemies.h"
#include "src/battle/enemies/kinds/WalkingMeleeEnemies.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ResourceTags.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/EnemyBaseInfo.h"

namespace EnemyFactory {
namespace {

constexpr const char* kViewChild = "View";
constexpr const char* kColliderChild = "Collider";

/// The placeholder looks of the enemies' spawn and death effects.
constexpr BurstTemplate kEffects[] = {
    {"ParticleSystem/Enemies/SpawnPS", {"SpawnDust", {0.85f, 0.8f, 1, 0.9f}, {0.5f, 0.45f, 0.9f, 0}, 1.4f, 0.22f, 0.5f, 16}},
    {"ParticleSystem/Enemies/Death/EnemyDeathPS",
     {"DeathShard", {1, 0.55f, 0.35f, 1}, {0.4f, 0.1f, 0.1f, 0}, 2.6f, 0.24f, 0.6f, 24}},
    {"ParticleSystem/Enemies/Death/EnemyExitPS",
     {"ExitWisp", {0.7f, 0.9f, 1, 1}, {0.3f, 0.5f, 1, 0}, 1.8f, 0.2f, 0.6f, 18}},
    // A boss's death: a dark gathering, then the blast with the camera's shake.
    {BossEnemyScript::implodePS, {"ExitWisp", {0.8f, 0.5f, 1, 1}, {0.2f, 0, 0.3f, 0}, 0.8f, 0.45f, 0.5f, 30}},
    {BossEnemyScript::explodePS, {"BombExplosion", {1, 0.85f, 0.4f, 1}, {0.7f, 0.15f, 0.05f, 0}, 5, 0.55f, 1.1f, 64}},
    {AbsorbBallAbility::AbsorbPsPath, {"BallPuff", {0.7f, 0.9f, 1, 1}, {0.3f, 0.5f, 1, 0}, 1.2f, 0.2f, 0.4f, 12}},
    {PSPaths::AttackSlice, {"CritSpark", {1, 0.9f, 0.9f, 1}, {0.8f, 0.2f, 0.2f, 0}, 3, 0.18f, 0.3f, 14}},
    {EggHatchAbility::HatchPs, {"DeathShard", {1, 0.95f, 0.8f, 1}, {0.8f, 0.7f, 0.4f, 0}, 2.2f, 0.2f, 0.5f, 18}},
    {HatchlingAttackAbility::FlameOnHitPs, {"Blast", {1, 0.7f, 0.2f, 1}, {0.8f, 0.2f, 0, 0}, 1.5f, 0.25f, 0.5f, 14}},
    {ManaFlowerEnemyScript::UntransformPs, {"Sparkle", {0.6f, 0.8f, 1, 1}, {0.3f, 0.4f, 1, 0}, 1.6f, 0.18f, 0.6f, 16}},
    {TransformEnemyAbility::EXPLOSION_PATH, {"Burst", {0.6f, 0.8f, 1, 1}, {0.2f, 0.4f, 1, 0}, 2.5f, 0.3f, 0.45f, 20}},
    // The hot necromancer's cast and the blast on the hero it hits.
    {"ParticleSystem/Enemies/Attack/HotNecromancer/HotNecro_NecroFire",
     {"Blast", {1, 0.6f, 0.2f, 1}, {0.7f, 0.1f, 0, 0}, 1.2f, 0.3f, 0.5f, 16}},
    {"ParticleSystem/Enemies/Attack/HotNecromancer/HotNecro_HeroExplosion",
     {"BombExplosion", {1, 0.7f, 0.3f, 1}, {0.6f, 0.1f, 0, 0}, 2.5f, 0.3f, 0.5f, 20}},
};
// Effects that stay while their object lives: a projectile in flight, a shield, a beam.
constexpr BurstTemplate kSteadyEffects[] = {
    {TransformEnemyAbility::PROJECTILE_PATH, {"Trail", {0.6f, 0.85f, 1, 1}, {0.2f, 0.4f, 1, 0}, 0.3f, 0.2f, 0.3f, 10}},
    {RoyalNecromancerEnemyScript::ShieldPs, {"ShieldSpark", {0.7f, 0.5f, 1, 0.9f}, {0.4f, 0.2f, 0.8f, 0}, 0.4f, 0.3f, 0.8f, 10}},
    // The hot necromancer's fire bolt on its way to the hero it strikes back at.
    {"ParticleSystem/Enemies/Attack/HotNecromancer/HotNecro_Bullet",
     {"Trail", {1, 0.55f, 0.2f, 1}, {0.7f, 0.1f, 0, 0}, 0.3f, 0.2f, 0.3f, 10}},
};
/// The sparks along a royal necromancer's link; RoyalNecromancerVisuals lays them on the line.
constexpr BurstLook kRoyalLink{"Sparkle", {0.8f, 0.6f, 1, 1}, {0.5f, 0.3f, 1, 0}, 0.5f, 0.15f, 0.6f, 8};

/// The footprint: a "Size" parameter of at least 1 gives a square of that many cells, else the
/// design's width and height.
BoardVector SizeOf(const EnemyBaseInfo& enemyInfo, const engine::Dictionary* parameters) {
    // A missing parameter reads as 0 and falls through to the design, as does a negative one. A
    // design of 1 by 3 with a Size of 2 takes 2 by 2 cells; without Size it takes 1 by 3.
    if (const int square = ZVTool::GetValueOrDefault<int>(SizeParameter, parameters, 0); square >= 1)
        return BoardVector(square, square);
    return BoardVector(enemyInfo.Width(), enemyInfo.Height());
}

/// The objects on `layers` in the footprint, each once; cells off the board hold none.
std::vector<GridObject*> OccupantsOf(const StageScript& stage, ::BoardPosition position, BoardVector size,
                                     const GridObject::LayerList& layers) {
    // A 2 by 2 occupant turns up in four cells but is listed once, so MakeRoom kills it only once.
    // The search is linear, which is enough for the few objects a footprint can hold.
    std::vector<GridObject*> occupants;
    for (StageCell* cell : stage.GetCells(position.Column(), position.Row(), size.Column, size.Row))
        for (GridLayer layer : layers)
            if (GridObject* occupant = cell->GetGridObject(layer))
                if (std::find(occupants.begin(), occupants.end(), occupant) == occupants.end())
                    occupants.push_back(occupant);
    return occupants;
}

/// Whether the footprint is free; with `forceCreate` it is cleared first.
bool MakeRoom(StageScript& stage, ::BoardPosition position, BoardVector size, bool forceCreate,
              const GridObject::LayerList& layers, const CoreGameController::SourcePtr& source) {
    // The full list is gathered before anything is killed, since clearing an occupant changes the
    // cells being read.
    const std::vector<GridObject*> occupants = OccupantsOf(stage, position, size, layers);
    if (occupants.empty()) return true;
    // Without force an occupied footprint is logged and refused, and the occupants stay untouched.
    if (!forceCreate) {
        ZVDebug::LogError("Attempting to create an enemy in occupied cell: " + position.ToString());
        return false;
    }
    for (GridObject* occupant : occupants) {
        // Passing true includes bosses, which EnemyScript::KillOrDestroy would otherwise spare.
        occupant->KillOrDestroy(source, true);
        // A killed enemy plays its death ability and animation before its object goes, so its
        // cells are released here rather than when it is finally destroyed.
        occupant->ClearFromBoard();
    }
    return true;
}

// Runs the two halves of a spawn with a wait between them. It takes handles by value because the
// routine outlives the call that starts it, and either the enemy or the battle may be gone when it
// resumes.
engine::Routine SpawnRoutine(engine::Handle<EnemyScript> enemy, float maxWaitTime,
                             engine::Handle<CoreGameController> battle) {
    if (EnemyScript* spawning = enemy.Get()) spawning->OnSpawn();
    // Without a battle there is nothing to wait for, and the routine goes straight on.
    if (CoreGameController* controller = battle.Get()) co_await controller->WaitForAll(maxWaitTime);
    // The enemy is looked up afresh after the wait. One that died or was destroyed meanwhile gets
    // no OnPostSpawn.
    if (EnemyScript* spawned = enemy.Get(); spawned && !spawned->IsDead) spawned->OnPostSpawn();
}

}  // namespace

// Registers builders, not objects: each lambda runs when its template is instantiated, so whatever
// it needs from this function must be captured by value.
void RegisterEnemyTemplates() {
    RegisterMeleeWalkerTemplates();
    RegisterSpawnerBossTemplates();
    // The base object has a view and an overlay but no enemy script. CreateEnemyOnBoard adds the
    // script for the kind, so one template serves them all.
    engine::Templates::Register(std::string(EnemyTemplatePath), [](engine::Transform* parent) {
        engine::GameObject* enemy = engine::GameObject::Create("Enemy", parent);
        engine::GameObject::Create(kViewChild, &enemy->transform())->AddComponent<EnemyView>();
        BuildEnemyOverlay(enemy->transform());
        return enemy;
    });
    RegisterBurstTemplates(kEffects);
    // These can't go through RegisterBurstTemplates with the others, because they have to keep
    // emitting; BuildSteadyParticles makes them from the same kind of look. The look is copied
    // into the lambda.
    for (const BurstTemplate& effect : kSteadyEffects)
        engine::Templates::Register(std::string(effect.path), [look = effect.look](engine::Transform* parent) {
            return BuildSteadyParticles(look, parent);
        });
    // The link is steady particles plus a component that lays them along the line, so it needs a
    // builder of its own instead of a row in the table above.
    engine::Templates::Register(RoyalNecromancerEnemyScript::LineEffectPs, [](engine::Transform* parent) {
        engine::GameObject* link = BuildSteadyParticles(kRoyalLink, parent);
        link->AddComponent<RoyalNecromancerVisuals>();
        return link;
    });
    RegisterRoyalNecromancerLinkTemplates();
    // Collider shapes of one cell; the enemy scales them to its footprint. A triangle is named
    // by the corner of its right angle, counter-clockwise from the bottom left.
    const engine::Vec2 corners[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    // The default shape is a plain box. Its path is the collider folder followed by the shape's
    // name, and the triangles below follow the same scheme.
    engine::Templates::Register(std::string(ColliderFolder) + std::string(EnemyBaseInfo::DefaultCollider),
                                [](engine::Transform* parent) {
                                    engine::GameObject* collider = engine::GameObject::Create(kColliderChild, parent);
                                    collider->SetLayer(ZVConst::LAYER_ENEMY);
                                    collider->AddComponent<engine::BoxCollider2D>();
                                    return collider;
                                });
    const std::string_view triangles[] = {Colliders::TriangleCollider1, Colliders::TriangleCollider2,
                                          Colliders::TriangleCollider3, Colliders::TriangleCollider4};
    for (int corner = 0; corner < 4; ++corner) {
        // Takes the named corner between its two neighbours, wrapping round with the modulo. For
        // corner 0 the indices are 3, 0 and 1: top left, bottom left, bottom right, which puts the
        // right angle at the bottom left. Adding 3 instead of subtracting 1 keeps the index from
        // going negative.
        std::vector<engine::Vec2> points = {corners[(corner + 3) % 4], corners[corner], corners[(corner + 1) % 4]};
        // The order of the names in the triangles array must match the order of the corners, as
        // one index picks both.
        engine::Templates::Register(std::string(ColliderFolder) + std::string(triangles[corner]),
                                    [points](engine::Transform* parent) {
                                        // Uses the same child name and enemy layer as the box, so
                                        // the shapes can be swapped for one another.
                                        engine::GameObject* collider =
                                            engine::GameObject::Create(kColliderChild, parent);
                                        collider->SetLayer(ZVConst::LAYER_ENEMY);
                                        collider->AddComponent<engine::PolygonCollider2D>(points);
                                        return collider;
                                    });
    }
}

// Makes the script classes known to EnemyScript, which adds one of them to a new enemy by its base
// type. A new kind needs a line here or in one of the family functions at the end.
void RegisterEnemyClasses() {
    EnemyScript::RegisterClass<GenericEnemyScript>();
    EnemyScript::RegisterClass<SceneryEnemyScript>();
    EnemyScript::RegisterClass<ShapedEnemyScript>();
    EnemyScript::RegisterClass<RotatingShapedEnemyScript>();
    EnemyScript::RegisterClass<BossEnemyScript>();
    // Swordsmen, knights, pikemen and front blockers.
    EnemyScript::RegisterClass<SwordsmanEnemyScript>();
    EnemyScript::RegisterClass<WeakSwordsmanEnemyScript>();
    EnemyScript::RegisterClass<SwordsmanAcidEnemyScript>();
    EnemyScript::RegisterClass<SwordsmanArcticEnemyScript>();
    EnemyScript::RegisterClass<SwordsmanPoisonEnemyScript>();
    EnemyScript::RegisterClass<KnightEnemyScript>();
    EnemyScript::RegisterClass<PikemanEnemyScript>();
    EnemyScript::RegisterClass<FrontBlockerEnemyScript>();
    EnemyScript::RegisterClass<FrontBlockerWalkerEnemyScript>();
    // Pawns, skeletons, sculptor, tombstone and crate.
    EnemyScript::RegisterClass<PawnEnemyScript>();
    EnemyScript::RegisterClass<SkeletonEnemyScript>();
    EnemyScript::RegisterClass<SkeletonKnightEnemyScript>();
    EnemyScript::RegisterClass<HotSkeletonEnemyScript>();
    EnemyScript::RegisterClass<SculptorEnemyScript>();
    EnemyScript::RegisterClass<TombstoneEnemyScript>();
    EnemyScript::RegisterClass<CrateEnemyScript>();
    // Archers and ballistas.
    EnemyScript::RegisterClass<ArcherEnemyScript>();
    EnemyScript::RegisterClass<BallistaEnemyScript>();
    EnemyScript::RegisterClass<MultiBallistaEnemyScript>();
    // Links, auras, healers and the absorber.
    EnemyScript::RegisterClass<LinkEnemyScript>();
    EnemyScript::RegisterClass<LinkDarkEnemyScript>();
    EnemyScript::RegisterClass<AuraEnemyScript>();
    EnemyScript::RegisterClass<HealingAuraEnemyScript>();
    EnemyScript::RegisterClass<SpeedAuraEnemyScript>();
    EnemyScript::RegisterClass<StrongHealerEnemyScript>();
    EnemyScript::RegisterClass<AbsorberEnemyScript>();
    // The remaining families register their own classes, so a kind added to one of them needs no
    // change here.
    RegisterSpawnFamilyKinds();
    RegisterDeathFamilyKinds();
    RegisterSupportKindClasses();
    RegisterMeleeWalkerKinds();
    RegisterSpawnerKinds();
    RegisterMagicCasterKinds();
    RegisterTurtleBossKinds();
    RegisterPusherBossKinds();
    RegisterNinjaKinds();
    RegisterOgreKinds();
    RegisterChargingBullKinds();
}

// Returns null if there is no stage, the footprint is refused or the template can't be built. A
// non-null enemy may already be dead, so callers that go on to use it should look at IsDead. With
// forceCreate the occupants are killed before the new object exists, and a later failure doesn't
// bring them back.
EnemyScript* CreateEnemyOnBoard(CoreGameController& battle, ::BoardPosition position, const EnemyBaseInfo& enemyInfo,
                                int level, bool forceCreate, const engine::Dictionary* parameters,
                                const GridObject::LayerList* blockingLayers, float maxWaitTime) {
    StageScript* stage = battle.State().CurrentStage.Get();
    if (!stage) return nullptr;
    const BoardVector size = SizeOf(enemyInfo, parameters);
    // Null picks the usual blocking layers. The list is only referred to, not copied, and isn't
    // needed after MakeRoom.
    const GridObject::LayerList& layers = blockingLayers ? *blockingLayers : GridObject::BlockingLayers();
    if (!MakeRoom(*stage, position, size, forceCreate, layers, battle.GetCoreGameSource())) return nullptr;

    // Without a game root the enemy is instantiated with no parent.
    engine::Transform* root = battle.State().CoreGameGO ? &battle.State().CoreGameGO->transform() : nullptr;
    engine::GameObject* object = engine::Templates::Instantiate(std::string(EnemyTemplatePath), root);
    if (!object) return nullptr;
    // The name comes from the session's own naming, starting from the design's ID; without a
    // session the template's name stays.
    if (BattleSession* session = battle.Session()) object->SetName(session->NextObjectName(enemyInfo.ID()));
    EnemyScript* enemy = EnemyScript::AddKindComponent(*object, enemyInfo.BaseType());

    // Fires before Init, so listeners get a script that has no design, level or position from this
    // call yet. Those who need them should listen to OnEnemySpawned.
    CoreGameController::FireEvent(battle.Events().OnEnemyCreated, enemy);
    // Any negative level stands for the battle's base level: -1 is replaced, while 0 is passed on
    // as it is.
    if (level < 0) level = battle.GetGameParameter(GameParameterTags::EnemyBaseLevelTag, 1);
    // Gets the footprint worked out above, not the design's own size, so the enemy covers exactly
    // the cells that were checked.
    enemy->Init(enemyInfo, level, size.Column, size.Row, position, parameters);

    enemy->RelayBattleEvents();
    if (battle.State().GameType == GameType::Dungeon) {
        // The bonus is added after Init has set the enemy up, so HP is filled again from MaxHP.
        // Without that, a bonus that changes the maximum would leave the enemy with its earlier
        // HP.
        enemy->AddBonus(BonusType::DungeonMult, battle.State().dungeonBonusMultiplier);
        enemy->SetCurrentHP(enemy->MaxHP());
    }
    // By now the enemy has its level, place and dungeon bonus, so listeners see its starting
    // values.
    CoreGameController::FireEvent(battle.Events().OnEnemySpawned, enemy);
    // The battle runs the routine under the core game tag, so it belongs to the battle and not to
    // the enemy.
    battle.StartRoutine(
        SpawnRoutine(engine::Handle<EnemyScript>(enemy), maxWaitTime, engine::Handle<CoreGameController>(&battle)),
        std::string(CoreGameController::CoreGameRoutineTag));
    // An enemy that starts with no HP dies by the normal path, so OnEnemyKilled follows
    // OnEnemySpawned for it. IsDead then makes the spawn routine skip OnPostSpawn.
    if (enemy->CurrentHP() <= 0) enemy->Kill(std::make_shared<EnemySource>(enemy));
    return enemy;
}

// Asks the question MakeRoom asks, but logs nothing and clears nothing, so it suits trying out
// places. Cells off the board hold no occupants and don't count against the position; whether the
// footprint fits on the board is for the caller to check.
bool IsFootprintFree(const StageScript& stage, ::BoardPosition position, const EnemyBaseInfo& enemyInfo,
                     const engine::Dictionary* parameters, const GridObject::LayerList* blockingLayers) {
    return OccupantsOf(stage, position, SizeOf(enemyInfo, parameters),
                       blockingLayers ? *blockingLayers : GridObject::BlockingLayers())
        .empty();
}

}  // namespace EnemyFactory
