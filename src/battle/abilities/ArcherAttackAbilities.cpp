/*
 * Resolves the ballistas' shots: finds a target, spawns bolts from the stored arrow template and
 * sends each bolt to hit or to fly wide. GetOnHitAction does none of this itself but returns a
 * callable, which looks its ability up through a handle when it runs and gets the template from
 * ShotPrefab. The template path must have been set through SetArrowPrefab by then, or the shot
 * ends there. The targeting ability fires nothing; it keeps one marker object on the closest hero,
 * placed on activation and updated when the owner gains or loses a taunt.
 */
#include "src/battle/abilities/ArcherAttackAbilities.h"

#include <memory>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackScript.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";
constexpr const char* kRangeIcon = "iconCoreEnemySkillRangeAttack";

// Takes its numbers from the shared gameplay random generator, so adding, dropping or reordering a
// draw shifts the values that later gameplay draws receive.
float Draw(float min, float max) { return engine::Engine::Current().gameplayRandom().Range(min, max); }

}  // namespace

// ---- archer -----------------------------------------------------------------------------------

void ArcherAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    RangedEnemyDestructAttackAbility::Init(owner, parameters);
    // The field's current value is the fallback, so a missing key leaves the count as it was. The
    // base Init comes first because the lookup here is given no dictionary of its own.
    targets = GetValueOrDefault("NumTargets", targets);
}

std::string ArcherAttackAbility::GetAttackPrefab() {
    // The sound belongs to fetching the template, so a caller fetches it once per shot and reuses
    // the string. The multi-ballista spawns three bolts from one fetch and so asks for one sound.
    AudioManager::PlayOneSound(SoundEnum::EnemySkillFireArrow);
    return arrowPrefab;
}

void ArcherAttackAbility::SetArrowPrefab(const std::string& prefabName) {
    const std::string path = std::string(AttackFolder) + prefabName;
    // Stores the full path, not the bare name. An empty string stands for "no template" and is
    // what ShotPrefab tests.
    arrowPrefab = engine::Templates::Expect(path) ? path : std::string();
}

std::vector<AbilityDisplayInfo> ArcherAttackAbility::GetAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = {
        AbilityDisplayInfo::Make(kRangeIcon, ZVTool::GetShortStringEnemyDamage(GetCurrentDamage()), true, 0)};
    // The qualified call bypasses virtual dispatch and picks exactly that class's rows. The
    // returned vector is a temporary that lives until the loop ends, so its rows can be moved out.
    for (AbilityDisplayInfo& row : EnemyDestructAttackAbility::GetAbilityDisplayInfos()) rows.push_back(std::move(row));
    return rows;
}

void ArcherAttackAbility::ShootAndMiss(EnemyArrowProjectile* bolt, engine::Vec3 position) {
    // An aim at x 2, y 5 lands between x 1.6 and 2.4 and between y 4 and 5. Inside braces the x
    // draw is made before the y draw.
    bolt->ShootArrowToPosition({position.x + Draw(-0.4f, 0.4f), position.y - Draw(0, 1), position.z});
}

// Static and given a pointer, so that a callable whose ability is gone can pass null and still get
// a logged, empty answer.
std::string ArcherAttackAbility::ShotPrefab(ArcherAttackAbility* ability, std::string_view className) {
    const std::string who = "[" + std::string(className) + "] GetOnHitAction => ";
    // Tested before the template is fetched, so no shot sound plays for an ability that has lost
    // its owner.
    if (!ability || !ability->Owner) {
        ZVDebug::LogError(who + "this or Owner is null");
        return {};
    }
    std::string prefab = ability->GetAttackPrefab();
    if (prefab.empty()) ZVDebug::LogError(who + "Attack prefab could not be found", ability);
    return prefab;
}

// ---- ballista ---------------------------------------------------------------------------------

EnemyAttackAbility::Action BallistaAttackAbility::GetOnHitAction() {
    // The callable may run after the ability is destroyed, so it captures a handle and not the raw
    // pointer.
    const engine::Handle<BallistaAttackAbility> self(this);
    return [self] {
        BallistaAttackAbility* ability = self.Get();
        const std::string prefab = ShotPrefab(ability, ClassName);
        if (prefab.empty()) return;
        const engine::Vec3 view = ability->Owner->EnemyViewCenter();
        ITarget* target = Targeting::GetClosestHero(BattleLink::Of(*ability), view, ability->Source);
        if (!target) {
            ZVDebug::LogError("[BallistaAttackAbility] GetOnHitAction => target is null", ability);
            return;
        }
        auto* bolt = dynamic_cast<EnemyArrowProjectile*>(
            ability->SpawnAttackObject(prefab, ability->GetCurrentDamage()));
        if (!bolt) {
            ZVDebug::LogError("[BallistaAttackAbility] GetOnHitAction => Attack prefab could not be found", ability);
            return;
        }
        auto* hero = dynamic_cast<HeroScript*>(target);
        // A hero is hit only in the ballista's own column; a taunting object always.
        const engine::Vec3 aim = hero ? engine::Vec3{view.x, hero->Position().y, view.z} : target->Position();
        // With a hero, aim.x is the ballista's own x, so this compares the hero's column with the
        // ballista's. The null test must stay first, as it guards the read of HeroColumn.
        if (!hero || hero->HeroColumn == SkillUtils::GetClosestColumn(BattleLink::Of(*ability), aim.x))
            bolt->Activate(target, aim, -1);
        else
            ShootAndMiss(bolt, aim);
    };
}

std::vector<AbilityDisplayInfo> BallistaAttackAbility::GetAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = ArcherAttackAbility::GetAbilityDisplayInfos();
    rows.push_back(AbilityDisplayInfo::Make(
        kRangeIcon, LocalizationModel::GetLocalizedString(std::string(kInfoPrefix) + std::string(ClassName)), false, 0));
    return rows;
}

// ---- multi-ballista ---------------------------------------------------------------------------

EnemyAttackAbility::Action MultiBallistaAttackAbility::GetOnHitAction() {
    const engine::Handle<MultiBallistaAttackAbility> self(this);
    return [self] {
        MultiBallistaAttackAbility* ability = self.Get();
        const std::string prefab = ShotPrefab(ability, ClassName);
        if (prefab.empty()) return;
        const engine::Vec3 view = ability->Owner->EnemyViewCenter();
        // The pick is made by where heroes stood before, then handed on with the ability's source
        // so that it can be replaced; the code below uses just the result.
        ITarget* target = Targeting::TryChangeTargetFromEnemyAbility(
            Targeting::GetClosestPreviousHero(BattleLink::Of(*ability), view), ability->Source);
        if (!target) return;
        auto* hero = dynamic_cast<HeroScript*>(target);
        const engine::Vec3 aimed = hero ? hero->PreviousPosition : target->Position();
        const int column = SkillUtils::GetClosestColumn(BattleLink::Of(*ability), aimed.x);
        // The delayed callbacks keep raw target and hero pointers, so this handle tells them
        // whether the object still exists. A target that is no engine::Object gives an empty
        // handle, and its bolts all miss.
        const engine::Handle<engine::Object> targetLife(dynamic_cast<engine::Object*>(target));
        // Centre, right and left: an aimed column of 3 gives bolts for columns 3, 4 and 2.
        const int offsets[NUM_TARGETS] = {0, ATTACK_WIDTH, -ATTACK_WIDTH};
        for (int offset : offsets) {
            auto* bolt = dynamic_cast<EnemyArrowProjectile*>(
                ability->SpawnAttackObject(prefab, ability->GetCurrentDamage()));
            if (!bolt) continue;
            // The same offset is added to the world x and to the column index, which relies on
            // columns being one world unit apart.
            const engine::Vec3 aim = aimed + engine::Vec3{float(offset), 0, 0};
            const int boltColumn = column + offset;
            const engine::Handle<EnemyArrowProjectile> flying(bolt);
            // Each bolt draws its own delay, so the three leave unevenly. If the volley was aimed
            // at column 3 and the hero is in column 4 at a bolt's release, the right bolt hits and
            // the others scatter. For a target that is no hero, the centre bolt is the one that
            // hits.
            ZVTool::ScheduleCallback(Draw(0, MAX_SHOT_DELAY), [flying, target, targetLife, hero, aim, boltColumn,
                                                               column] {
                EnemyArrowProjectile* released = flying.Get();
                if (!released) return;
                // The hero's column at the release, not at the aim.
                if (targetLife && boltColumn == (hero ? hero->HeroColumn : column))
                    released->Activate(target, aim, -1);
                else
                    ShootAndMiss(released, aim);
            });
        }
    };
}

std::vector<AbilityDisplayInfo> MultiBallistaAttackAbility::GetAbilityDisplayInfos() const {
    // The bolt count in the sentence is written as text, so it has to be changed together with
    // NUM_TARGETS.
    return {AbilityDisplayInfo::Make(kRangeIcon, ZVTool::GetShortStringEnemyDamage(GetCurrentDamage()), true, 0),
            AbilityDisplayInfo::Make(kRangeIcon,
                                     LocalizationModel::GetFormattedString(
                                         std::string(kInfoPrefix) + std::string(ClassName), WrapColorTags("3")),
                                     false, float(Cooldown))};
}

// ---- multi-ballista marker --------------------------------------------------------------------

void MultiBallistaTargetingAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    if (!owner) return;
    // The listeners capture this, so their subscriptions are kept in members and dropped in
    // OnDestroy. Other effect types are ignored.
    effectAdded_ = owner->EffectAddedDelegate().Subscribe([this](Effect* effect) {
        if (effect && effect->EffectType() == EffectType::Taunted) OnEffectChanged();
    });
    effectRemoved_ = owner->EffectRemovedDelegate().Subscribe([this](Effect* effect) {
        if (effect && effect->EffectType() == EffectType::Taunted) OnEffectChanged();
    });
}

bool MultiBallistaTargetingAbility::CanActivate() {
    return EnemyAbility::CanActivate() && Owner && Owner->BoardPosition().Row() > 0;
}

void MultiBallistaTargetingAbility::Activate() {
    CallActivateDelegate();
    // The old marker goes at once, without the shrinking of DestroyPS, and the handle is cleared
    // so that finding no hero leaves no marker behind.
    if (engine::GameObject* marker = targetingPS.Get()) engine::Destroy(marker);
    targetingPS = nullptr;
    // Marking is immediate: the activation completes at once, so the post-move wait never
    // waits on it.
    if (Owner)
        if (ITarget* target = Targeting::GetClosestHero(BattleLink::Of(*this), Owner->EnemyViewCenter(), Source))
            PlaceMarker(target);
    // Stands outside the owner and target tests, so an activation that marks nobody still ends.
    Complete();
}

void MultiBallistaTargetingAbility::PlaceMarker(ITarget* target) {
    engine::GameObject* marker = CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
        PS_PATH, target->Position() + positionOffset, 0, {}, 0.1f, 0.1f);
    // Stored even when the spawn gives null; OnEffectChanged then finds no marker and tries to
    // place one again.
    targetingPS = marker;
    if (marker) ZVTool::ScaleTo(marker, {1.5f, 1.5f, 1.5f}, 0.2f);
}

void MultiBallistaTargetingAbility::OnEffectChanged() {
    // During the enemy turn, before the owner moved, the post-move use re-marks anyway.
    const CoreGameController* controller = BattleLink::Of(*this);
    // Without a controller the turn is unknown and the marker is updated. In the player's turn it
    // follows a taunt immediately.
    if (!Owner ||
        (controller && controller->State().CurrentTurnType == BattleState::TurnType::EnemyTurn && !Owner->HasMoved))
        return;
    ITarget* target = Targeting::GetClosestHero(BattleLink::Of(*this), Owner->EnemyViewCenter(), Source);
    if (!target) {
        ZVDebug::LogError("target is null", this);
        return;
    }
    engine::GameObject* marker = targetingPS.Get();
    // There is no marker yet if the ability has not been activated, or if its last activation
    // found no hero.
    if (!marker) {
        PlaceMarker(target);
        return;
    }
    const engine::Vec3 to = target->Position();
    const engine::Vec3 from = marker->transform().Position();
    const engine::Vec3 d = to - from;
    if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) ZVTool::MoveTo(marker, to, 0.2f);
}

void MultiBallistaTargetingAbility::DestroyPS() {
    // The callbacks get a copy of the handle and never touch this, because OnDestroy starts them
    // while the ability is going away.
    const engine::Handle<engine::GameObject> marker = targetingPS;
    ZVTool::ScheduleCallback(0.3, [marker] {
        engine::GameObject* shrinking = marker.Get();
        if (!shrinking) return;
        // The marker may vanish during the wait or the tween, so each step looks it up again. The
        // object is destroyed when the shrinking ends, about 0.4 s after the call.
        ZVTool::ScaleTo(shrinking, {0.5f, 0.5f, 0.5f}, 0.1f, engine::Ease::Linear, {}, [marker] {
            if (engine::GameObject* gone = marker.Get()) engine::Destroy(gone);
        });
    });
}

void MultiBallistaTargetingAbility::OnDestroy() {
    DestroyPS();
    effectAdded_.Reset();
    effectRemoved_.Reset();
}

std::vector<AbilityDisplayInfo> MultiBallistaTargetingAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make(
        kRangeIcon, LocalizationModel::GetFormattedString(std::string(kInfoPrefix) + std::string(ClassName)), false,
        float(Cooldown))};
}
