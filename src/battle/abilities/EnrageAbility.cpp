/*
 * Two damage listeners set up in Init drive the ogre: one scales the first matching hit, the other
 * sets hasEnraged, and from then on Activate takes the break-out path instead of the inherited
 * attack. The break-out chooses and claims a landing place, ends the activation, marks the ogre
 * for destruction and only then starts the flight, so the later steps work from values and handles
 * captured beforehand. A battle wait taken at the start travels as a completion from BreakOut
 * through Land to the delayed spawn, and each way out has to run it or the turn stays held. The
 * claimed cells sit on the battle's root and are shared by its ogres.
 */
#include "src/battle/abilities/EnrageAbility.h"

#include <algorithm>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/AnimationCallbacks.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/OgreAbilities.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/effects/EffectSource.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/OgreEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/EnemyModel.h"

void RegisterEnrageAbilityClasses() { EnemyAbility::RegisterClass<EnrageAbility>(); }

namespace {

constexpr float kEffectLifetime = 2;

/// Runs its action once: when asked, or at the latest when the last holder lets it go.
class ReleaseOnDrop {
public:
    explicit ReleaseOnDrop(std::function<void()> action) : action_(std::move(action)) {}
    // Not copyable, since two copies would each run the action. The holders share one instance
    // through a shared_ptr, so the destructor runs when the last of them goes.
    ReleaseOnDrop(const ReleaseOnDrop&) = delete;
    ReleaseOnDrop& operator=(const ReleaseOnDrop&) = delete;
    ~ReleaseOnDrop() { Run(); }
    void Run() {
        // Taken out and cleared before the call, so a second Run, a Run from inside the action and
        // the destructor after a Run find nothing left. The explicit nullptr is needed because a
        // moved-from std::function is in an unspecified state.
        std::function<void()> action = std::move(action_);
        action_ = nullptr;
        if (action) action();
    }

private:
    std::function<void()> action_;
};

}  // namespace

// ---- claims -----------------------------------------------------------------------------------

EnrageClaims* EnrageClaims::Of(CoreGameController* battle) {
    if (!battle) return nullptr;
    engine::GameObject* root = battle->State().CoreGameGO.Get();
    // A root already on its way out gets no new component. Callers take null as "no claims
    // available", and GetJumpPosition then offers no place.
    if (!root || root->IsDestroyRequested()) return nullptr;
    if (auto* existing = root->GetComponent<EnrageClaims>()) return existing;
    auto* made = root->AddComponent<EnrageClaims>();
    // The subscription is a member of the component, so the listener goes with it and does not use
    // the captured pointer afterwards.
    made->turnStart_ = battle->Events().OnTurnStartPlayer.Subscribe([made] { made->Claimed.clear(); });
    return made;
}

// ---- enrage -----------------------------------------------------------------------------------

void EnrageAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyDestructAttackAbility::Init(owner, parameters);
    const std::string spawnId = GetValueOrDefault("SpawnEnemyId", std::string());
    // An empty id is accepted silently and an unknown one is logged. Both leave spawnEnemy null,
    // and then the footprint falls back to OGRE_SIZE and the landing creates nobody.
    spawnEnemy = spawnId.empty() ? nullptr : EnemyModel::instance()->GetEnemyBaseInfo(spawnId);
    if (!spawnId.empty() && !spawnEnemy) ZVDebug::LogError("EnrageAbility: unknown SpawnEnemyId " + spawnId);
    damageSourceString = ParseFromParameters("DamageSource", std::string());
    damageReductionMult = GetValueOrDefault("DamageReductionMult", 0.0f);
    damageMult = GetValueOrDefault("DamageMult", 0.0f);
    secondaryDamageMult = GetValueOrDefault("SecondaryDamageMult", 0.0f);
    targetCount = GetValueOrDefault("TargetCount", 1);
    // Built from the values after defaulting, so both keys are present even when the parameters
    // lack them. The effect receives its own copy.
    effectParams = engine::Dictionary{{"DamageReductionMult", damageReductionMult}, {"DamageMult", damageMult}};
    // Takes one off the timer as it stands after the base Init, so it has to follow that call: a
    // timer at 3 is set to 2.
    SetCooldownTimer(CooldownTimer() - 1);
    if (EnrageClaims* claims = EnrageClaims::Of(BattleLink::Of(*this))) claims->Claimed.clear();
    if (!owner) return;
    modifyDamage_ = owner->ModifyDamageTakenDelegate.Subscribe(
        [this](EnemyScript*, TargetHitInfo& hit, const CoreGameController::SourcePtr& source) {
            if (!CheckIfDamageSourceMatches(source.get())) return;
            // One-shot, used up by the first matching hit whether or not it enrages.
            modifyDamage_ = {};
            // With a multiplier of 0.25 a hit of 40 is set to 10. Without the parameter the
            // multiplier is 0 and the hit is set to 0.
            hit.SetDamageDealt(hit.DamageDealt() * damageReductionMult);
        });
    damaged_ = owner->EnemyDamagedDelegate.Subscribe(
        [this](EnemyScript*, const CoreGameController::SourcePtr& source, float, float, float) {
            // Returning here keeps the subscription, so a matching hit after the silence ends can
            // still enrage. The scaling listener has no such check and is used up by the first
            // match even during a silence.
            if (hasEnraged || !Owner || Owner->StatusEffects().IsSilenced()) return;
            if (!CheckIfDamageSourceMatches(source.get())) return;
            damaged_ = {};
            Effect::CreateEffect<EnragedOldEffect>({.target = Owner,
                                                    .source = std::make_shared<EnemyAbilitySource>(this),
                                                    .removeOnSourceKilled = true,
                                                    .parameters = std::make_shared<engine::Dictionary>(effectParams)});
            hasEnraged = true;
            // Only the ogre class has this flag. Another kind of enemy with this ability enrages
            // without it.
            if (auto* ogre = dynamic_cast<OgreEnemyScript*>(Owner)) ogre->IsEnraging = true;
            Owner->PlayDefaultAnimation();
        });
}

// Tries the source's own type first, then the effect's type or the enemy ability behind it, so one
// configured string can name a damage type, an effect type or an enemy class.
bool EnrageAbility::CheckIfDamageSourceMatches(const ::Source* source) const {
    // An empty "DamageSource" matches nothing, so neither listener ever reacts for an ogre without
    // that parameter.
    if (!source || damageSourceString.empty()) return false;
    if (ZVTool::GetEnumString(source->SourceType()) == damageSourceString) return true;
    if (const auto* effect = dynamic_cast<const EffectSource*>(source))
        return effect->Effect && ZVTool::GetEnumString(effect->Effect->EffectType()) == damageSourceString;
    if (const auto* ability = dynamic_cast<const EnemyAbilitySource*>(source)) {
        // The string may also name the enemy that did the damage: its base type followed by
        // ClassSuffix. The enemy is held by handle and may be gone by now, in which case only the
        // ability is compared.
        const EnemyScript* enemy = ability->Enemy.Get();
        if (enemy && enemy->EnemyBaseInfo().BaseType() + std::string(EnemyScript::ClassSuffix) == damageSourceString) return true;
        const ::EnemyAbility* origin = ability->EnemyAbility.Get();
        // Poison from this death ability arrives as an enemy ability and not as an effect, so it
        // needs its own test to count as "Poison".
        return damageSourceString == "Poison" && origin && origin->GetClassName() == "StatusDeathPoisonAbility";
    }
    return false;
}

void EnrageAbility::Activate() {
    if (!hasEnraged) {
        EnemyDestructAttackAbility::Activate();
        return;
    }
    // A handle and not `this`, because the completion can come after the ogre and its ability are
    // gone. It then does nothing, BreakOut having already called Complete.
    const engine::Handle<EnrageAbility> self(this);
    ActivateNormal([self] {
        if (EnrageAbility* ability = self.Get()) ability->Complete();
    });
}

void EnrageAbility::ActivateNormal(Action onComplete) {
    if (!hasEnraged) {
        // Called at once, so that a caller waiting for the completion is not left hanging when
        // there is nothing to do.
        if (onComplete) onComplete();
        return;
    }
    BreakOut(std::move(onComplete));
}

void EnrageAbility::BreakOut(Action onComplete) {
    CoreGameController* battle = BattleLink::Of(*this);
    CoreGameController::WaitHandle wait = battle ? battle->Wait() : nullptr;
    // Shared by all the ways out: no owner, an owner gone before the animation ends, no free
    // place, and the end of Land. It holds copies of the wait and the completion and nothing of
    // the ability, so it can run after the ogre is gone. The wait is released before the
    // completion is called.
    auto finish = [wait, onComplete] {
        if (wait) wait();
        if (onComplete) onComplete();
    };
    if (!Owner) {
        finish();
        return;
    }
    const engine::Handle<EnrageAbility> self(this);
    const std::string skin(Owner->EnemyBaseInfo().Skin());
    // The body claims cells and destroys the owner, so it must not run twice.
    auto broken = AbilityCallbacks::OnceOnly([self, finish, skin] {
        EnrageAbility* ability = self.Get();
        // The ogre can be gone before the break-out animation calls back. Nobody is thrown then,
        // but the turn still has to be released.
        if (!ability || !ability->Owner || ability->Owner->IsDestroyRequested()) {
            finish();
            return;
        }
        EnemyScript& owner = *ability->Owner;
        AudioManager::PlayOneSound(SoundEnum::EggBreak);
        // Position and landing place are taken while the ogre is still on the board, since the
        // search reads its current stage.
        const engine::Vec3 ownerLastPosition = owner.transform().Position();
        const std::optional<::BoardPosition> anchor = ability->GetJumpPosition();
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*ability),
                                                         "ParticleSystem/Enemies/Effect/" + skin + "ChainEscape",
                                                         ownerLastPosition, kEffectLifetime);
        // The landing outlives the ogre: it runs on the battle's root, not on the ogre. The
        // ability goes with the ogre, so its activation ends now; the battle's own wait holds
        // the turn until the thrown ogre has landed.
        CoreGameController* battleNow = BattleLink::Of(*ability);
        ability->Complete();
        owner.IsSelfKilled = true;
        owner.ClearFromBoard();
        engine::Destroy(&owner.gameObject());
        if (!anchor || !battleNow) {
            finish();
            return;
        }
        // Has to run in this same call: Land still reads the owner's stage, level, damage and
        // skin, which go with the destroyed object.
        ability->Land(*anchor, ownerLastPosition, finish);
    });
    // Another kind of enemy has no Enrage animation to wait for, so it breaks out immediately.
    if (auto* ogre = dynamic_cast<OgreEnemyScript*>(Owner))
        ogre->Enrage(broken);
    else
        broken();
}

// Collects the places allowed and ranks them by lowest row, then most enemies underneath, then a
// random draw. With places in row 0 over 1 and 2 enemies and one in row 1 over 4, the one over 2
// in row 0 wins.
std::optional<::BoardPosition> EnrageAbility::GetJumpPosition() {
    StageScript* stage = Owner ? Owner->currentStage : nullptr;
    EnrageClaims* claims = EnrageClaims::Of(BattleLink::Of(*this));
    if (!stage || !claims) return std::nullopt;
    const int width = spawnEnemy ? spawnEnemy->Width() : OGRE_SIZE;
    const int height = spawnEnemy ? spawnEnemy->Height() : OGRE_SIZE;
    struct Place {
        ::BoardPosition anchor;
        int enemies;
        float draw;
    };
    std::vector<Place> places;
    auto& random = engine::Engine::Current().gameplayRandom();
    // The anchor is the bottom-left cell, and the column loop stops one short so that two columns
    // fit: on a board of 6 columns the anchors run from 0 to 4.
    for (int row = 0; row < stage->Rows; ++row)
        for (int column = 0; column + 1 < stage->Columns; ++column) {
            bool claimed = false;
            // Tests the new enemy's footprint, the same one that is claimed at the end, so places
            // chosen under one set of claims share no cell. With columns 2 and 3 of row 0 claimed
            // and a 2 x 2 enemy, the row 0 anchors 1, 2 and 3 drop out.
            for (int dc = 0; dc < width && !claimed; ++dc)
                for (int dr = 0; dr < height && !claimed; ++dr)
                    claimed = std::find(claims->Claimed.begin(), claims->Claimed.end(),
                                        ::BoardPosition(stage, column + dc, row + dr)) != claims->Claimed.end();
            if (claimed) continue;
            bool refused = false;
            int enemies = 0;
            for (int dc = 0; dc < OGRE_SIZE; ++dc)
                for (int dr = 0; dr < OGRE_SIZE; ++dr) {
                    StageCell* cell = stage->GetCell(column + dc, row + dr);
                    if (!cell) continue;
                    auto* enemy = dynamic_cast<EnemyScript*>(cell->GetGridObject(GridLayer::Block));
                    // The ogre's own cells count as empty, since it has left the board by the time
                    // of the landing.
                    if (!enemy || enemy == Owner) continue;
                    // Counted once for each cell the enemy is found in, so larger enemies can
                    // weigh more in the ranking.
                    ++enemies;
                    // A boss of whatever size rules the place out, as does an enemy at least 2
                    // wide and 2 high. A 1 x 3 enemy only adds to the count.
                    if (enemy->IsBoss() || (enemy->Width() >= 2 && enemy->Height() >= 2)) refused = true;
                }
            // The tie-breaker is drawn once per place and stored. Drawing it inside the comparison
            // would give no consistent order for min_element.
            if (!refused) places.push_back({::BoardPosition(stage, column, row), enemies, random.Range(0.0f, 1.0f)});
        }
    if (places.empty()) return std::nullopt;
    const Place best = *std::min_element(places.begin(), places.end(), [](const Place& a, const Place& b) {
        if (a.anchor.Row() != b.anchor.Row()) return a.anchor.Row() < b.anchor.Row();
        if (a.enemies != b.enemies) return a.enemies > b.enemies;
        return a.draw < b.draw;
    });
    // Claimed before the flight starts, so an ogre breaking out while this one is in the air lands
    // elsewhere. A 2 x 2 enemy anchored at column 3, row 0 claims columns 3 and 4 of rows 0 and 1.
    for (int dc = 0; dc < width; ++dc)
        for (int dr = 0; dr < height; ++dr)
            claims->Claimed.emplace_back(stage, best.anchor.Column() + dc, best.anchor.Row() + dr);
    return best.anchor;
}

void EnrageAbility::Land(::BoardPosition anchor, engine::Vec3 ownerLastPosition, Action onComplete) {
    CoreGameController* battle = BattleLink::Of(*this);
    engine::GameObject* root = battle ? battle->State().CoreGameGO.Get() : nullptr;
    StageScript* stage = Owner ? Owner->currentStage : nullptr;
    if (!root || !stage) {
        if (onComplete) onComplete();
        return;
    }
    // What the landing needs, taken now: the ogre and this ability go with its object.
    const engine::Handle<StageScript> board(stage);
    // Stage and battle are held by handle because either can go during the flight; the crash and
    // the spawn look them up again.
    const engine::Handle<CoreGameController> handle(battle);
    const EnemyBaseInfo* spawn = spawnEnemy;
    const int level = Owner->Level();
    const float damage = GetCurrentDamage();
    const int targets = targetCount;
    const auto source = std::make_shared<EnemyAbilitySource>(this);
    const std::string skin(Owner->EnemyBaseInfo().Skin());
    const engine::Handle<engine::GameObject> battleRoot(root);
    // The battle goes on when the landing is over, or when the flight is gone without landing.
    auto done = std::make_shared<ReleaseOnDrop>(std::move(onComplete));
    auto crash = [board, handle, spawn, level, damage, targets, source, anchor, ownerLastPosition, skin, battleRoot,
                  done] {
        StageScript* stageNow = board.Get();
        CoreGameController* battleNow = handle.Get();
        if (!stageNow || !battleNow) return done->Run();
        AudioManager::PlayOneSound(SoundEnum::BossEnters);
        if (MainCameraScript* camera = MainCameraScript::instance())
            camera->ApplyCameraShakeTrauma(BOSS_LANDING_CAMERA_SHAKE_VALUE, BOSS_LANDING_CAMERA_SHAKE_VALUE);
        // Looks at the cells afresh, so it destroys whatever stands there at the landing and not
        // what was counted when the place was chosen. At most one occupant per cell goes, the
        // first found in the order of BlockingLayers; cells outside the board are skipped.
        for (int dc = 0; dc < OGRE_SIZE; ++dc)
            for (int dr = 0; dr < OGRE_SIZE; ++dr)
                if (StageCell* cell = stageNow->GetCell(anchor.Column() + dc, anchor.Row() + dr))
                    for (GridLayer layer : GridObject::BlockingLayers())
                        if (GridObject* occupant = cell->GetGridObject(layer)) {
                            occupant->KillOrDestroy(source, false);
                            break;
                        }
        // Nearness is measured from where the ogre stood, not from the landing place. With a
        // target count of 2 and three living heroes, the first two of the list are hit.
        const std::vector<HeroScript*> heroes =
            Targeting::GetClosestHeroes(battleNow, {ownerLastPosition.x, ownerLastPosition.y});
        for (size_t i = 0; i < heroes.size() && int(i) < targets; ++i)
            if (!heroes[i]->IsDead()) heroes[i]->Damage({.amount = damage, .source = source, .playSound = true});
        const engine::Vec2 cell = anchor.ToVector2(stageNow);
        CoreGameUtilities::SpawnParticleSystemInCoreGame(battleNow, "ParticleSystem/Enemies/Effect/" + skin + "LandingFX",
                                                         {cell.x, cell.y, 0}, kEffectLifetime);
        // Cancelled with the battle's root: a landing never outlives its battle.
        ZVTool::ScheduleCallback(SPAWN_DELAY, [board, handle, spawn, level, anchor, done] {
            // Runs SPAWN_DELAY after the crash, when the cells have been cleared, and the turn is
            // held until then. With no kind to spawn only the completion runs; if the callback is
            // dropped, the last copy of `done` runs it instead.
            CoreGameController* battleThen = handle.Get();
            if (spawn && battleThen && board.Get()) battleThen->CreateEnemy(anchor, *spawn, level, true, nullptr, nullptr, 5);
            done->Run();
        }, battleRoot.Get());
    };
    engine::GameObject* trail = CoreGameUtilities::SpawnParticleSystemInCoreGame(
        BattleLink::Of(*this), "ParticleSystem/Enemies/Effect/" + skin + "Trail", ownerLastPosition, 0);
    // Without a trail there is no object to carry the projectile, so a timer of the same travel
    // time brings the crash.
    if (!trail) {
        ZVTool::ScheduleCallback(OgreSpawnProjectile::TRAVEL_TIME, crash, root);
        return;
    }
    // The anchor gives the corner cell's position, and half of the size less one moves it to the
    // middle of the footprint: from (3, 0) a 2 x 2 enemy aims at (3.5, 0.5) and a 1 x 1 enemy at
    // (3, 0) itself.
    const engine::Vec2 corner = anchor.ToVector2(stage);
    const float width = float(spawn ? spawn->Width() : OGRE_SIZE);
    const float height = float(spawn ? spawn->Height() : OGRE_SIZE);
    const engine::Vec3 middle{corner.x + (width - 1) * 0.5f, corner.y + (height - 1) * 0.5f, 0};
    trail->AddComponent<OgreSpawnProjectile>()->Fire(ownerLastPosition, middle, crash);
}

// A current damage of 20 with a multiplier of 1.5 gives 30. Without the parameter the multiplier
// is 0. Land reads this before the flight, while the owner is still there.
float EnrageAbility::GetCurrentDamage() const { return Owner ? Owner->CurrentDamage() * secondaryDamageMult : 0; }

std::vector<AbilityDisplayInfo> EnrageAbility::GetAbilityDisplayInfos() const {
    std::vector<AbilityDisplayInfo> rows = EnemyDestructAttackAbility::GetAbilityDisplayInfos();
    // The source string completes the text key, so "Poison" looks up "DAMAGE_TYPE_Poison". A new
    // source kind needs a text under such a key.
    const std::string damageType =
        LocalizationModel::GetLocalizedString(std::string(DAMAGE_PREFIX) + damageSourceString);
    rows.push_back(AbilityDisplayInfo::Make(
        "iconCoreEnemySkillSpawn",
        LocalizationModel::GetFormattedString("ENEMY_ABILITY_INFO_" + GetClassName(), damageType, damageType), false,
        0));
    return rows;
}
