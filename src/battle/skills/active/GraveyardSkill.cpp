// The graveyard: the board's tint, fog and bats, the pawns turned to tombstones, the tomb's rise.

#include "src/battle/skills/active/GraveyardSkill.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/presentation/DummyGridObjectScript.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/EnemyUtilities.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioController.h"
#include "src/model/EnemyModel.h"
#include "src/battle/skills/active/StrikeSkills.h"

namespace {

// White, the tint DeactivatePS goes back to when the graveyard ends.
constexpr engine::Color kNoTint{1, 1, 1, 1};
constexpr double kShortThreshold = 10;
constexpr const char* kSprites = "SkillEffects";
constexpr const char* kTombSprites = "Heroes";
constexpr const char* kTombSprite = "Tombstone02";
/// World units between the fog's banks.
constexpr float kFogSpacingX = 2.3f, kFogSpacingY = 3.4f;

constexpr BurstLook kFog{"Smoke", {0.75f, 0.7f, 0.85f, 0.3f}, {0.5f, 0.45f, 0.6f, 0}, 0.25f, 1.8f, 3, 6};
constexpr BurstLook kBats{"Bat", {0.2f, 0.12f, 0.25f, 1}, {0.12f, 0.06f, 0.18f, 0}, 1.4f, 0.3f, 2.2f, 8};
constexpr BurstLook kAura{"Sparkle", {0.7f, 0.5f, 1, 0.7f}, {0.4f, 0.2f, 0.7f, 0}, 0.3f, 0.16f, 1.2f, 6};
// The one look built as a burst, played when a tomb rises; the other four are built as steady
// particles.
constexpr BurstLook kGroundBurst{"DeathShard", {0.55f, 0.42f, 0.3f, 1}, {0.35f, 0.25f, 0.15f, 0}, 1.6f, 0.14f, 0.6f, 14};
constexpr BurstLook kGraveMark{"Smoke", {0.45f, 0.35f, 0.28f, 0.8f}, {0.3f, 0.22f, 0.15f, 0}, 0.2f, 0.3f, 1, 4};

/// Banks of fog in a 3 x 3 grid around the centre, so that the mist covers the board.
engine::GameObject* BuildFog(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("GraveyardFog", parent);
    // Offsets run from -2.3 to 2.3 across and from -3.4 to 3.4 up. All nine banks hang under one
    // root, so DeactivatePS can stop them through it and destroy them with it.
    for (int row = -1; row <= 1; ++row)
        for (int column = -1; column <= 1; ++column)
            BuildSteadyParticles(kFog, &root->transform())
                ->transform()
                .SetLocalPosition({float(column) * kFogSpacingX, float(row) * kFogSpacingY, 0});
    return root;
}

// Builds the tomb in its resting pose and stores the parts in the component, whose Start then
// animates them into that pose.
engine::GameObject* BuildTombAboveGround(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("EnemyTombAboveGround", parent);
    auto* tomb = root->AddComponent<EnemyTombAboveGround>();
    tomb->groundBack = viewparts::SpritePart(root->transform(), kSprites, "graveGroundBack", {0.95f, 0.35f}, 1);
    // The stone is the one a fallen hero leaves.
    tomb->tomb = viewparts::SpritePart(root->transform(), kTombSprites, kTombSprite, {0.7f, 0.85f}, 2);
    tomb->groundFront = viewparts::SpritePart(root->transform(), kSprites, "graveGroundFront", {0.85f, 0.25f}, 3);
    // These places are what Start reads as the end of the rise, so moving a mound here moves its
    // animation too. The z values put the back mound and the front mound on opposite sides of the
    // stone.
    if (auto* mound = tomb->groundBack.Get()) mound->transform().SetLocalPosition({0, -0.35f, 0.1f});
    if (auto* front = tomb->groundFront.Get()) front->transform().SetLocalPosition({0, -0.42f, -0.1f});
    tomb->groundBurst = BuildParticleBurst(kGroundBurst, false, &root->transform())->GetComponent<engine::ParticleSystem>();
    return root;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The skill

void ActiveSkillGraveyard::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    // Emptied first, so that a second Init does not build on old overrides. CreateTombstone passes
    // this dictionary to each tombstone, which gives it the aura with this skill's multipliers and
    // area.
    graveParams = engine::Dictionary{};
    EnemyUtils::CreateEnemyAbilityOverrideDict(&graveParams, "EnemyAuraAbility",
                                               engine::Dictionary{{"DamageMult", buffDamageMult},
                                                                  {"DamageTakenMult", damageTakenMult},
                                                                  {"AreaX", areaX},
                                                                  {"AreaY", areaY},
                                                                  {"AuraPsPath", std::string(AuraPsPath)}});
}

std::vector<ITarget*> ActiveSkillGraveyard::GetTargets(ITarget* /*target*/) const {
    // The enemies, then the cells none of them stands on: a cell's box would take the place of
    // the enemy's there, and only an enemy's box takes the confirming tap itself.
    std::vector<ITarget*> board = Targeting::GetTargets(CoreGameInstance, {TargetGroup::Enemies});
    // An enemy's cells are left out whatever its size, so it is in the list once, as itself. A
    // cell blocked by something that is not an enemy fails the inner cast and stays in, as an
    // empty cell does.
    for (ITarget* target : Targeting::GetTargets(CoreGameInstance, {TargetGroup::StageCell}))
        if (auto* cell = dynamic_cast<StageCell*>(target);
            cell && !dynamic_cast<EnemyScript*>(cell->GetAnyGridObject(GridObject::BlockingLayers())))
            board.push_back(cell);
    return board;
}

void ActiveSkillGraveyard::Activate() {
    TargetingView* targeting = TargetingViewInstance.Get();
    // Without the view the player cannot confirm, so the use is cancelled. No health has been paid
    // at this point; that happens in OnBoardConfirmed.
    if (!targeting) {
        FireActiveSkillCancelledDelegate();
        return;
    }
    // The confirmation takes the whole board, so the targets handed to the callback are ignored.
    // The handle covers a skill that goes away while the view is open.
    targeting->TargetAllEnemies(
        [self = engine::Handle<ActiveSkillGraveyard>(this)](const std::vector<ITarget*>&) {
            if (ActiveSkillGraveyard* skill = self.Get()) skill->OnBoardConfirmed();
        },
        GetTargets(nullptr));
}

void ActiveSkillGraveyard::OnBoardConfirmed() {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (Owner)
        Owner->Damage({.amount = float(GetHealthCost()), .source = Source, .playSound = false, .playHitAnimation = false});
    // One more than the duration, because the last counted turn only lets the tombstones stand.
    // With duration 3 this is 4: the ends of turns one to three bring it to 3, 2 and 1 and turn
    // fallen pawns into tombstones, and the end of turn four brings it to 0 and clears them.
    durationLeft = duration + 1;
    ActivatePS();
    if (view && Owner) view->Activate(Owner->Position());
    AudioController::PlaySound(SoundEnum::ActiveSkillGraveyard);
}

void ActiveSkillGraveyard::ActivatePS() {
    if (StageScript* board = StageScript::Of(CoreGameInstance)) board->SetStageColor(stageColor, float(PS_TIME));
    // A second use while the graveyard is still up replaces the fog instead of laying another over
    // it.
    if (engine::GameObject* fog = fogPSGO.Get()) engine::Destroy(fog);
    // Both over the board's centre; the fog's banks spread over the board (BuildFog).
    const engine::Rect bounds = CoreGameInstance ? CoreGameInstance->State().CurrentStageBounds : engine::Rect{};
    // Bounds starting at x = -3 with width 6 give a centre of 0. Without a battle the rectangle is
    // empty and the centre is the origin.
    const engine::Vec3 centre{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2, FogDepth};
    // The handle is kept because the fog stays until DeactivatePS, while the bats are spawned with
    // a set life and need no handle.
    fogPSGO = CoreGameUtilities::SpawnObjectInCoreGame(CoreGameInstance, FogPsTemplate, centre);
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, BatsPsTemplate, centre, BatsLife);
    // The use completes after the same PS_TIME that the board's tint is given to change.
    Invoke([this] { FireActiveSkillCompleteDelegate(); }, PS_TIME);
}

void ActiveSkillGraveyard::DeactivatePS() {
    // The tint is restored before the check below, so the board gets its colour back even when the
    // fog is already gone.
    if (StageScript* board = StageScript::Of(CoreGameInstance)) board->SetStageColor(kNoTint, float(PS_TIME));
    engine::GameObject* fog = fogPSGO.Get();
    if (!fog || !CoreGameInstance) return;
    // The systems are stopped first and the object is destroyed FogFadeTime later, so the mist
    // already in the air can thin out instead of vanishing at once.
    for (auto* system : fog->GetComponentsInChildren<engine::ParticleSystem>(true)) system->Stop();
    // Scheduled on the battle and with its own copy of the handle, so the clean-up does not depend
    // on the skill or on fogPSGO.
    CoreGameInstance->Invoke([fading = fogPSGO] { if (engine::GameObject* gone = fading.Get()) engine::Destroy(gone); },
                             FogFadeTime);
    // Cleared at once, so that a new use during the fade does not cut the old fog short in
    // ActivatePS.
    fogPSGO = {};
}

void ActiveSkillGraveyard::OnPreBallsLaunched(engine::Vec2 launchAngle) {
    ActiveSkill::OnPreBallsLaunched(launchAngle);
    // From here until OnTurnEndPlayer a destroyed pawn is only noted and its tombstone waits, so
    // that no tombstone rises among the flying balls.
    ballsActive = true;
    enemiesDestroyedThisTurn.clear();
}

void ActiveSkillGraveyard::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) {
    ActiveSkill::OnEnemyDestroyed(enemy, source);
    // A count of 1 or less means the skill is not running or is in its last turn, when standing
    // tombstones remain but no new ones are made. Row 0 never gets a tombstone, nor does any enemy
    // without the Pawn tag.
    if (durationLeft <= 1 || !enemy || enemy->BoardPosition().Row() == 0 || !enemy->Tags().contains("Pawn")) return;
    // With no balls in play the tombstone can take the cell immediately.
    if (!ballsActive) {
        CreateTombstone(enemy->BoardPosition());
        return;
    }
    // A mark on the ground shows where a tombstone will rise; it is placed at the centre of the
    // enemy's view, while the tombstone goes by board position.
    allUndergroundTombs.emplace_back(
        CoreGameUtilities::SpawnObjectInCoreGame(CoreGameInstance, GraveUnderTemplate, enemy->EnemyViewCenter()));
    enemiesDestroyedThisTurn.push_back(enemy->BoardPosition());
    // The placeholder occupies the cell's Block layer until the turn ends, which keeps the place
    // for the tombstone. OnTurnEndPlayer removes it.
    if (DummyGridObjectScript* holder =
            CoreGameInstance->CreateDummyGridObject(enemy->BoardPosition(), 1, 1, GridLayer::Block))
        allDummyGOs.emplace_back(holder);
}

void ActiveSkillGraveyard::CreateTombstone(BoardPosition position) {
    const EnemyModel* enemies = EnemyModel::instance();
    const EnemyBaseInfo* grave = enemies ? enemies->GetEnemyBaseInfo(TOMBSTONE_ID) : nullptr;
    // Without enemy data for the tombstone or without a battle, nothing is created and the pawn
    // simply stays dead.
    if (!grave || !CoreGameInstance) return;
    if (EnemyScript* tombstone =
            CoreGameInstance->CreateEnemy(position, *grave, 1, false, &graveParams, nullptr, TombWaitTime))
        tombstone->AddTag(TOMBSTONE_ID, Source);
}

void ActiveSkillGraveyard::OnTurnEndPlayer() {
    ActiveSkill::OnTurnEndPlayer();
    // The old count decides what this turn end does; the field is lowered before any enemy is
    // created or killed below, so code called from there sees the new value.
    const int left = durationLeft;
    ballsActive = false;
    // The graveyard is not active, but ballsActive has been reset all the same.
    if (left < 1) return;
    durationLeft = left - 1;
    // The order matters: the marks and the placeholders go first, since a placeholder holds the
    // very cell its tombstone needs, and the tombstones come last.
    if (left > 1) {
        for (const engine::Handle<engine::GameObject>& mark : allUndergroundTombs)
            if (engine::GameObject* shown = mark.Get()) engine::Destroy(shown);
        allUndergroundTombs.clear();
        for (const engine::Handle<DummyGridObjectScript>& holder : allDummyGOs)
            if (DummyGridObjectScript* placeholder = holder.Get()) placeholder->KillOrDestroy(Source, false);
        allDummyGOs.clear();
        // The positions were gathered since the last launch; OnPreBallsLaunched empties the list,
        // not this method.
        for (const BoardPosition& position : enemiesDestroyedThisTurn) CreateTombstone(position);
        return;
    }
    // The count was 1, so the graveyard ends. Tombstones are found by their base ID among all
    // enemies of the battle, not through a list of those this skill made.
    if (CoreGameInstance)
        for (EnemyScript* enemy : CoreGameInstance->AllEnemies())
            if (enemy->EnemyBaseInfo().ID() == TOMBSTONE_ID) enemy->KillOrDestroy(Source, false);
    DeactivatePS();
}

std::string ActiveSkillGraveyard::GetToolTipDesc() const {
    // The cost is a fraction shown as a percentage, so 0.25 goes in as 25. The key is built from
    // SkillID, unlike the fixed key of the static description below.
    return LocalizationModel::GetFormattedString("SKILL_TOOLTIP_" + SkillID,
                                                 ZVTool::GetShortStringHeroHP(double(healthCost) * 100, kShortThreshold),
                                                 duration);
}

std::string ActiveSkillGraveyard::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                         const HeroData*, const HeroScript*) {
    // Static, so the values come from the given parameters and not from a skill's fields. The
    // order of the arguments has to match the placeholders of the localized text.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillGraveyard", StrikeSkills::DescValue(cumulativeParams, "Duration"), StrikeSkills::DescValue(cumulativeParams, "AreaX"),
        StrikeSkills::DescValue(cumulativeParams, "AreaY"), StrikeSkills::DescValue(cumulativeParams, "BuffDamageMult", 100),
        StrikeSkills::DescValue(cumulativeParams, "DamageTakenMult", 100), StrikeSkills::DescValue(cumulativeParams, "HealthCost", 100));
}

// ---------------------------------------------------------------------------------------
// The tomb's rise

void EnemyTombAboveGround::Start() {
    // Moves and scales one part together over emergeTime, ending at full size. A part that is
    // missing is skipped and the rest still animate.
    const auto rise = [this](engine::Handle<engine::SpriteRenderer> part, engine::Vec3 from, engine::Vec3 to,
                             engine::Vec3 scale) {
        engine::SpriteRenderer* sprite = part.Get();
        if (!sprite) return;
        engine::GameObject* object = &sprite->gameObject();
        ZVTool::MoveLocal(object, from, to, emergeTime, engine::Ease::OutQuint);
        ZVTool::Scale(object, scale, {1, 1, 1}, emergeTime, engine::Ease::OutQuint);
    };
    // The resting places are read before any movement starts, as the animation moves these same
    // transforms.
    const engine::Vec3 back = groundBack.Get() ? groundBack.Get()->transform().LocalPosition() : engine::Vec3{};
    const engine::Vec3 front = groundFront.Get() ? groundFront.Get()->transform().LocalPosition() : engine::Vec3{};
    // The mounds move against each other: the front settles from -0.386 down to -0.42 while the
    // back comes up from -0.40 to -0.35, so the earth seems to open around the stone.
    rise(groundFront, front + engine::Vec3{0, 0.034f, 0}, front, {0.9f, 0.9f, 1});
    rise(groundBack, back + engine::Vec3{0, -0.05f, 0}, back, {0.9f, 0.75f, 1});
    // The stone is only scaled: it starts a little wide and at a fifth of its height, and the
    // elastic ease carries it past full size before it settles.
    if (engine::SpriteRenderer* stone = tomb.Get())
        ZVTool::Scale(&stone->gameObject(), {1.1f, 0.2f, 1}, {1, 1, 1}, emergeTime, engine::Ease::OutElastic);
    if (engine::ParticleSystem* burst = groundBurst.Get()) burst->Play();
}

// Only the stone reacts to a hit; the mounds keep still. It does nothing when the stone is gone.
void EnemyTombAboveGround::DamageAnim() {
    engine::SpriteRenderer* stone = tomb.Get();
    if (!stone) return;
    ZVTool::ScaleTo(&stone->gameObject(), {1.1f, 1.15f, 1}, 0.5f, engine::Ease::Punch);
}

// ---------------------------------------------------------------------------------------

void RegisterGraveyardSkillClasses() { RegisterSkill<ActiveSkillGraveyard>("ActiveSkillGraveyard"); }

// Must run before a graveyard is used, because the skill spawns its fog, bats and grave marks by
// these template names.
void RegisterGraveyardSkillTemplates() {
    engine::Templates::Register(EnemyTombAboveGround::TemplatePath, BuildTombAboveGround);
    engine::Templates::Register(ActiveSkillGraveyard::GraveUnderTemplate,
                                [](engine::Transform* parent) { return BuildSteadyParticles(kGraveMark, parent); });
    engine::Templates::Register(ActiveSkillGraveyard::FogPsTemplate, BuildFog);
    engine::Templates::Register(ActiveSkillGraveyard::BatsPsTemplate,
                                [](engine::Transform* parent) { return BuildSteadyParticles(kBats, parent); });
    // Nothing here spawns the aura directly: Init puts this path into the tombstones' ability
    // parameters.
    engine::Templates::Register(ActiveSkillGraveyard::AuraPsPath,
                                [](engine::Transform* parent) { return BuildSteadyParticles(kAura, parent); });
}
