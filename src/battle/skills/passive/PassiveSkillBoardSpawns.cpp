/*
 * Turns events of the battle into things on the board for four passives: dead pawns become
 * flowers, collected power-ups become mining charges, kills drop lasers and critical hits send
 * power-ups. The helpers at the top are shared with the scheduled passives: they copy an enemy
 * kind, throw charges and fly a power-up to a cell. A handler counts or rolls a chance, then
 * creates the objects directly or through these helpers. The courier lists the cells a power-up is
 * flying to; each flight enters its cell and takes it out again. The last function registers the
 * skill classes by name.
 */
#include "src/battle/skills/passive/PassiveSkillBoardSpawns.h"

#include <cmath>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/BomberEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/presentation/DummyGridObjectScript.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillBoardSchedules.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/PassiveSkillSpawnTotem.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/EnemyModel.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "src/model/ServerVarsModel.h"

using BoardSpawnKit::ChargeKind;
using BoardSpawnKit::InitBadge;
using BoardSpawnKit::Pulse;

namespace {

constexpr float kMaxCreateWait = 5;
constexpr float kTransformLife = 2;
constexpr float kFlightTime = 1;
constexpr float kFlightShake = 0.1f;
constexpr float kFlightLinger = 0.4f;

/// A world point as the HUD camera shows what the battle camera shows there; the point itself
/// without both cameras (one world for both).
engine::Vec3 OnHud(engine::Vec3 point) {
    const engine::Camera* main = engine::Camera::Main();
    const engine::Camera* hud = ZVTool::GetHUDCamera();
    return main && hud ? ZVTool::ConvertCameraPosition(point, *main, *hud) : point;
}

// The scale turns fractions into percent: a chance of 0.25 with scale 100 shows as 25. The
// fallback is scaled too, so it has to be given in the parameter's own unit.
std::string Shown(const engine::Dictionary& parameters, std::string_view key, float scale, float fallback = 0) {
    return HeroSkill::FormatSkillValueForDisplay(ZVTool::GetValueOrDefault(key, parameters, fallback) * scale, true);
}

}  // namespace

std::unique_ptr<EnemyBaseInfo> BoardSpawnKit::ChargeKind(std::string_view id, float hpMult) {
    const EnemyModel* model = EnemyModel::instance();
    const EnemyBaseInfo* info = model ? model->GetEnemyBaseInfo(id) : nullptr;
    // ThrowMiningCharges and PlaceDepthCharge both test for the null returned here and place
    // nothing.
    if (!info) {
        ZVDebug::LogError("No enemy kind " + std::string(id) + " for a passive skill's charges");
        return nullptr;
    }
    // The multiplier goes on a clone that the caller owns; set on the model's own entry, it would
    // change the kind for everyone who reads it there.
    auto copy = std::make_unique<EnemyBaseInfo>(info->Clone());
    copy->SetHpMult(hpMult);
    return copy;
}

void BoardSpawnKit::InitBadge(HeroScript* owner, const std::string& skillId) {
    // A hero without a badge is skipped, and the skill works without one.
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(skillId);
}

void BoardSpawnKit::Pulse(HeroScript* owner) {
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Pulse(true);
}

// Each charge is first created on its cell and then shown flying in from the owner. `parameters`
// is the caller's own dictionary and keeps the new "Damage" after the call.
void BoardSpawnKit::ThrowMiningCharges(HeroSkill& skill, int count, const TargetFilter& filter, const EnemyBaseInfo* kind,
                                       engine::Dictionary& parameters, NoCellNotice& notice) {
    CoreGameController* battle = skill.CoreGameInstance;
    const std::vector<::BoardPosition> positions = SkillUtils::GetMostSurroundedEmptySpace(battle, count, filter);
    // Finding a cell re-arms the notice, so the next full board is logged again. A count of 0 asks
    // for nothing and is not reported as a failure.
    if (!positions.empty())
        notice.Reset();
    else if (count > 0)
        notice.Report(skill.SkillID + ": no free cell for a mining charge");
    // Worked out once per throw, before the first create call reads the dictionary, so the charges
    // of one throw share the value.
    parameters.Set("Damage", HeroSkill::GetSkillDamageAmount(skill.baseDamageMult, skill.damageMult, skill.growthRate,
                                                             nullptr, skill.Owner));
    const StageScript* board = battle ? battle->State().CurrentStage.Get() : nullptr;
    for (const ::BoardPosition& position : positions) {
        if (!kind || !board || !skill.Owner) break;
        EnemyScript* created =
            battle->CreateEnemy(position, *kind, board->BaseLevel(), false, &parameters, nullptr, kMaxCreateWait);
        // The create call may give null or another class of enemy; the cast then yields null and
        // the flight is skipped.
        if (auto* charge = dynamic_cast<MiningChargeEnemyScript*>(created))
            SkillUtils::ThrowObject(charge, charge->Collider(), skill.Owner->Position(), PassiveSkillFortifySpirits::LandingPs);
    }
}

// Stays silent from the first report until Reset, since a skill can fail many times in a row while
// the board is full.
void NoCellNotice::Report(std::string_view text) {
    if (reported_) return;
    reported_ = true;
    ZVDebug::LogError(std::string(text));
}

// Hands over the cells that a power-up is still flying to, since the board does not hold that
// power-up yet.
StageCell* PowerUpCourier::FreeCell(const CoreGameController* battle, int duration) const {
    return CoreGameUtilities::GetPowerUpSpawnCell(battle, duration, -1, -1, inFlight_.get());
}

void PowerUpCourier::Send(HeroSkill& skill, StageCell& cell, std::string_view powerUpId,
                          const engine::Dictionary& parameters, std::function<void(PowerUpScript*)> created) {
    CoreGameController* battle = skill.CoreGameInstance;
    // Without a battle or an owner nothing flies and `created` is not called.
    if (!battle || !skill.Owner) return;
    const StageScript* board = battle->State().CurrentStage.Get();
    // The flight outlasts this call and perhaps the skill, so its end action gets the position by
    // value, a handle to the battle and shared ownership of the source. It holds no reference to
    // the skill itself.
    const ::BoardPosition at = cell.BoardPosition();
    const engine::Handle<CoreGameController> link(battle);
    std::shared_ptr<Source> source = skill.Source;
    // Entered before the flight begins, so a search for the next power-up's cell already gets a
    // list with this one in it.
    inFlight_->push_back(&cell);
    SkillUtils::Fire({.battle = battle,
                      .start = OnHud(skill.Owner->Position()),
                      .end = OnHud(at.ToVector3(board)),
                      .projectilePs = PassiveSkillLightningBlade::ProjectilePs,
                      .duration = kFlightTime,
                      .useWait = true,
                      .endAction =
                          [link, at, target = &cell, inFlight = inFlight_, id = std::string(powerUpId), parameters,
                           source, created = std::move(created)] {
                              // Runs before the battle check, so the cell leaves the list even
                              // when the battle is gone. The cell pointer is used for comparison
                              // alone, and the shared hold on the list keeps it alive after the
                              // courier.
                              std::erase(*inFlight, target);
                              CoreGameController* controller = link.Get();
                              if (!controller) return;
                              PowerUpScript* powerUp = controller->CreatePowerUp(id, at, parameters, source, false);
                              // The callback gets whatever the create call returned, null
                              // included, so it has to test for that.
                              if (created) created(powerUp);
                          },
                      .index = 0,
                      .delay = -1,
                      .shakeAmount = kFlightShake,
                      .destroyDelay = kFlightLinger});
}

// ---------------------------------------------------------------------------------------
// Hidden gems

void PassiveSkillHiddenGems::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // These entries stay as set here. "Cooldown", "EnemyID" and "EnemyHP" vary and are written
    // shortly before a flower is created.
    bloomParameters.Set("ManaRecover", 1);
    bloomParameters.Set("Duration", duration);
    bloomParameters.Set("HPMult", hpMult);
    bloomParameters.Set("ShouldTransformBackToEnemy", false);
}

void PassiveSkillHiddenGems::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr&) {
    // Asks for the owner's state directly instead of the in-force flag. A pawn that dies in row 0
    // leaves no flower.
    if (!enemy || !CanUsePassiveSkill() || !enemy->HasAnyTag({"Pawn"}) || enemy->BoardPosition().Row() == 0) return;
    // Needed beside the roll: the next line lets a draw equal to the chance through, so at chance
    // 0 a draw of 0 would still trigger. With chance 0.25, a draw of 0.2 goes on and 0.3 stops.
    if (std::fabs(activationChance) < 1e-6f) return;
    if (engine::Engine::Current().gameplayRandom().Value() > activationChance) return;
    Trigger(*enemy);
}

// Queues the pawn and then takes one of two ways: with no balls in play the flower comes at once;
// during a shot the cell is held and the flower waits for the end of the turn. If something
// blocking already stands on the cell, nothing is queued.
void PassiveSkillHiddenGems::Trigger(EnemyScript& enemy) {
    CoreGameController* battle = CoreGameInstance;
    const StageScript* board = battle ? battle->State().CurrentStage.Get() : nullptr;
    const ::BoardPosition at = enemy.BoardPosition();
    if (!board || !board->IsBoardEmpty(GridObject::BlockingLayers(), at.Column(), at.Row(), 1, 1)) return;
    Pulse(Owner);
    // What the flower needs is copied here, because the pawn may no longer exist when a queued
    // entry is read.
    enemiesToSpawn.push_back(
        {enemy.EnemyBaseInfo().Clone(), enemy.MaxHP(), at, enemy.Level(), enemy.EnemyViewCenter()});
    if (!ballsActive) {
        bloomParameters.Set("Cooldown", 0);
        CreateFlowers();
        return;
    }
    // The dummy occupies the cell on the blocking layer while balls fly, and the second object
    // marks the spot. Without a dummy there is no marker, but the pawn stays queued.
    if (DummyGridObjectScript* dummy = battle->CreateDummyGridObject(at, 1, 1, GridLayer::Block)) {
        dummyObjects.emplace_back(dummy);
        if (engine::GameObject* spot = CoreGameUtilities::SpawnObjectInCoreGame(battle, ReservedSpotTemplate,
                                                                                at.ToVector3(board)))
            reservedObjects.emplace_back(spot);
    }
}

void PassiveSkillHiddenGems::OnPreBallsLaunched(engine::Vec2) {
    ballsActive = true;
    // Each shot starts with an empty queue, so a pawn left over from before does not bloom at the
    // end of this turn.
    enemiesToSpawn.clear();
}

void PassiveSkillHiddenGems::OnTurnEndPlayer() {
    ballsActive = false;
    // The dummies have to go before CreateFlowers, since they occupy the very cells the flowers
    // are created on. This also runs when the check below drops the queue, so no cell stays
    // reserved into the next turn.
    RemoveReservations();
    if (!CoreGameInstance || CoreGameInstance->AllCurrentObjectsDead() || !CanUsePassiveSkill()) {
        enemiesToSpawn.clear();
        return;
    }
    bloomParameters.Set("Cooldown", 1);
    CreateFlowers();
}

void PassiveSkillHiddenGems::CreateFlowers() {
    AudioManager::PlayOneSound(SoundEnum::PassiveSkillBasicTrigger, AudioGroup::SFX, 1);
    CoreGameController* battle = CoreGameInstance;
    const EnemyModel* model = EnemyModel::instance();
    const EnemyBaseInfo* flower = model ? model->GetEnemyBaseInfo(FlowerId) : nullptr;
    for (const EnemyInfo& pawn : enemiesToSpawn) {
        // Nothing can grow without a battle or the flower kind; the queue is still emptied below.
        if (!battle || !flower) break;
        // One dictionary serves the whole queue, so the pawn's id and HP are rewritten on each
        // pass. A pawn of 200 maximum HP with hpMult 0.5 gives 100.
        bloomParameters.Set("EnemyID", pawn.baseInfo.ID());
        bloomParameters.Set("EnemyHP", pawn.maxHP * hpMult);
        CoreGameUtilities::SpawnParticleSystemInCoreGame(battle, TransformPs,
                                                         pawn.viewCenter + ZVConst::ParticleSystemZOffset,
                                                         kTransformLife);
        // Taken before the flower is created and then moved into the callback, so the battle is
        // held from here until WAIT_DURATION has passed.
        CoreGameController::WaitHandle wait = battle->Wait();
        if (battle->Session() && battle->Session()->Root())
            battle->CreateEnemy(pawn.position, *flower, pawn.level, true, &bloomParameters, nullptr, kMaxCreateWait);
        // Cancelled with the battle, not the skill: a skill gone first must not hold the turn.
        ZVTool::ScheduleCallback(WAIT_DURATION, std::move(wait), battle);
    }
    enemiesToSpawn.clear();
}

// Goes through handles, as a dummy or marker may have been destroyed since. Both lists end empty,
// so a second call, after a switch-off and again at the end of the turn, finds nothing to do.
void PassiveSkillHiddenGems::RemoveReservations() {
    for (const auto& handle : dummyObjects)
        if (DummyGridObjectScript* dummy = handle.Get()) dummy->KillOrDestroy(Source, false);
    for (const auto& handle : reservedObjects)
        if (engine::GameObject* spot = handle.Get()) engine::Destroy(spot);
    dummyObjects.clear();
    reservedObjects.clear();
}

// Without this, an owner disabled during a shot would leave its reserved cells blocked until the
// end of the turn. The pawns queued so far are forgotten, even if the owner recovers before then.
void PassiveSkillHiddenGems::TakeEffectOutOfForce() {
    RemoveReservations();
    enemiesToSpawn.clear();
}

std::string PassiveSkillHiddenGems::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                           const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillHiddenGems",
                                                 Shown(parameters, "ActivationChance", 100),
                                                 Shown(parameters, "Duration", 1), Shown(parameters, "HPMult", 100));
}

// ---------------------------------------------------------------------------------------
// Fortify spirits

void PassiveSkillFortifySpirits::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    targetFilter = Targeting::TargetableEnemiesFilter();
    // Added to this skill's own filter, on top of the common rule for targetable enemies.
    targetFilter.ExcludeTags.insert("NonEssential");
    enemyBaseInfo = ChargeKind(MINING_CHARGE_ENEMY_ID, HP_MULT);
    createdEnemyParameters.Set("AreaX", AREA_X);
    createdEnemyParameters.Set("AreaY", AREA_Y);
    createdEnemyParameters.Set("Duration", DURATION);
    createdEnemyParameters.Set("SkipSpawnAbility", true);
    InitBadge(owner, SkillID);
    if (CoreGameInstance)
        collected_ = CoreGameInstance->Events().OnPowerUpCollected.Subscribe(
            [this](HeroScript*, PowerUpScript*) { OnPowerUpCollected(); });
}

void PassiveSkillFortifySpirits::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    collected_.Reset();
}

void PassiveSkillFortifySpirits::OnHeroDeath(HeroScript* hero) {
    PassiveSkill::OnHeroDeath(hero);
    // Death wipes the progress, while a stun or silence merely stops the counting: with 2 of 3
    // collected, a stunned owner goes on from 2 and a resurrected one from 0.
    if (hero == Owner) totalPowerUpsCollected = 0;
}

void PassiveSkillFortifySpirits::OnPowerUpCollected() {
    if (!IsPassiveActive()) return;
    // The power-up just collected is included, so with activationCount 3 the third one throws.
    if (++totalPowerUpsCollected >= activationCount) Throw();
}

void PassiveSkillFortifySpirits::Throw() {
    AudioController::PlaySound(SoundEnum::PassiveSkillBasicTrigger, AudioGroup::SFX, 1);
    BoardSpawnKit::ThrowMiningCharges(*this, spawnObjectExplosive, targetFilter, enemyBaseInfo.get(),
                                      createdEnemyParameters, noCell_);
    Pulse(Owner);
    // Cleared even when no charge found a cell; the next throw needs a full set of power-ups
    // again.
    totalPowerUpsCollected = 0;
}

std::string PassiveSkillFortifySpirits::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                               const HeroData* heroData, const HeroScript* heroScript) {
    // A missing growth rate falls back to the server variable, whereas the other missing values
    // count as 0.
    const float growth = ZVTool::GetValueOrDefault("GrowthRate", parameters, ServerVarsModel::SkillGrowthRate);
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillFortifySpirits", Shown(parameters, "ActivationCount", 1),
        Shown(parameters, "SpawnObjectExplosive", 1),
        GetFormattedSkillDamageAmount(ZVTool::GetValueOrDefault("BaseDamageMult", parameters, 0.0f),
                                      ZVTool::GetValueOrDefault("DamageMult", parameters, 0.0f), growth, heroData,
                                      heroScript, false));
}

// ---------------------------------------------------------------------------------------
// Laser power-up drop

void PassiveSkillLaserPowerUpDrop::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    using Tags = PassiveSkillLaserPowerUpDropTags;
    // The chance and laser type are set before ApplyPassiveEffect, because the listener it adds
    // uses both as soon as an enemy dies.
    chance = GetParameter(Tags::Chance, PassiveSkillLaserPowerUpDropDefaultValues::Chance);
    damageMult = GetParameter(Tags::DamageMult, PassiveSkillLaserPowerUpDropDefaultValues::DamageMult);
    laserType = std::string(GetParameter(Tags::SpreadToColumn, false) ? CrossLaser : RowLaser);
    ApplyPassiveEffect();
}

void PassiveSkillLaserPowerUpDrop::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    destroyed_.Reset();
}

// The listener itself is the effect, so a kill before the skill is first in force drops nothing.
void PassiveSkillLaserPowerUpDrop::PutEffectInForce() {
    if (!CoreGameInstance) return;
    destroyed_ = CoreGameInstance->Events().OnEnemyDestroyed.Subscribe(
        [this](EnemyScript* enemy, const SourcePtr&) { OnDestroyed(enemy); });
}

void PassiveSkillLaserPowerUpDrop::OnDestroyed(EnemyScript* enemy) {
    // An enemy reported here without being dead drops nothing.
    if (!enemy || !enemy->IsDead || !CoreGameInstance) return;
    // A draw equal to the chance fails here, so chance 0 needs no check of its own, unlike in
    // Hidden Gems. At chance 0.1, a draw of 0.05 drops a laser and 0.1 does not.
    if (engine::Engine::Current().gameplayRandom().Value() >= chance) return;
    engine::Dictionary extra;
    extra.Set("SpawnedFromEnemyDrop", true);
    CoreGameInstance->CreatePowerUp(laserType, enemy->BoardPosition(), extra, Source, false);
}

namespace {

std::string LaserLine(std::string_view key, const engine::Dictionary& parameters, std::string_view value, float scale) {
    return LocalizationModel::GetFormattedString(std::string(key), Shown(parameters, value, scale));
}

}  // namespace

std::string PassiveSkillLaserPowerUpDrop::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                                 const HeroData*, const HeroScript*) {
    using Tags = PassiveSkillLaserPowerUpDropTags;
    std::string text;
    if (parameters.Find(Tags::Chance))
        text += LaserLine("PASSIVE_SKILL_LaserPowerCumulativeDesc", parameters, Tags::Chance, 100) + "\n";
    // The OnDeath key merely switches this line on; the number shown in it is the chance again.
    if (parameters.Find(Tags::OnDeath))
        text += LaserLine("PASSIVE_SKILL_LaserPowerUpChain", parameters, Tags::Chance, 100);
    return text;
}

std::string PassiveSkillLaserPowerUpDrop::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    using Tags = PassiveSkillLaserPowerUpDropTags;
    const engine::Dictionary& level = info.GetLevelParameters(skillLevel);
    switch (skillLevel) {
        case 1: return LaserLine("PASSIVE_SKILL_LaserPowerCumulativeDesc", level, Tags::Chance, 100);
        case 2: case 4: case 7: return LaserLine("PASSIVE_SKILL_ActivationChance", level, Tags::Chance, 100);
        case 3: case 6: case 8: case 9: return LaserLine("PASSIVE_SKILL_DamageIncrease", level, Tags::DamageMult, 100);
        case 5: return LocalizationModel::GetLocalizedString("PASSIVE_SKILL_LaserPowerUpVertical");
        case 10:
            // Reads the cumulative parameters, so the line shows the chance reached over the
            // levels rather than an entry of level 10 alone.
            return LaserLine("PASSIVE_SKILL_LaserPowerUpChain", info.GetCumulativeParameters(skillLevel), Tags::Chance,
                             100);
        default:
            // Reached for levels outside 1 to 10, which get an empty text.
            ZVDebug::Log("Localization Error, no description for given skillLevel.");
            return {};
    }
}

// ---------------------------------------------------------------------------------------
// Lightning blade

void PassiveSkillLightningBlade::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    powerUpParams.Set("ExpiryTurnCount", duration);
    powerUpParams.Set("DamageMult", damageMult);
    InitBadge(owner, SkillID);
    if (CoreGameInstance)
        crit_ = CoreGameInstance->Events().OnBallCrit.Subscribe([this](BallScript*, EnemyScript*, float) { OnBallCrit(); });
}

void PassiveSkillLightningBlade::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    crit_.Reset();
}

void PassiveSkillLightningBlade::OnBallCrit() {
    if (!IsPassiveActive()) return;
    ++currentCritCount;
    PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner);
    if (badge) badge->SetProgressBar(currentCritCount, activationCount);
    // The count keeps rising past activationCount while the limit is reached or no cell is free,
    // so those crits are kept. With 5 needed and maxStacks 1, the fifth crit sends one; five more
    // stop here at 5, and the first crit after powerUpsThisTurnCount has dropped sends the next.
    if (currentCritCount < activationCount || powerUpsThisTurnCount >= maxStacks) return;
    // SendPowerUp stands first in the test so that it also runs for a hero without a badge. After
    // a failed send the bar goes on showing the waiting crits.
    if (SendPowerUp() && badge) badge->SetProgressBar(0.0f);
}

bool PassiveSkillLightningBlade::SendPowerUp() {
    StageCell* cell = courier_.FreeCell(CoreGameInstance, duration);
    // The crit count is left as it is, so the next crit looks for a cell again.
    if (!cell) {
        noCell_.Report(SkillID + ": no free cell for the power-up");
        return false;
    }
    noCell_.Reset();
    // Starts again from 0 and not from the surplus: 7 crits with 5 needed leave none over.
    currentCritCount = 0;
    ++powerUpsThisTurnCount;
    Pulse(Owner);
    courier_.Send(*this, *cell, PowerUpId, powerUpParams);
    return true;
}

std::string PassiveSkillLightningBlade::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                               const HeroData*, const HeroScript*) {
    using D = LightningBladeDefaultValues;
    // Missing keys show the class's default values, apart from "MaxStacks", which shows 0.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillLightningBlade", Shown(parameters, "ActivationCount", 1, float(D::ActivationCount)),
        Shown(parameters, "DamageMult", 100, D::DamageMult), Shown(parameters, "Duration", 1, float(D::Duration)),
        Shown(parameters, "MaxStacks", 1));
}

// Covers the scheduled passives as well as the ones above, and passes on to the totem skills' own
// registration at the end.
void RegisterBoardSpawnSkillClasses() {
    RegisterSkill<PassiveSkillHiddenGems>("PassiveSkillHiddenGems");
    RegisterSkill<PassiveSkillFortifySpirits>("PassiveSkillFortifySpirits");
    RegisterSkill<PassiveSkillLaserPowerUpDrop>("PassiveSkillLaserPowerUpDrop");
    RegisterSkill<PassiveSkillLightningBlade>("PassiveSkillLightningBlade");
    RegisterSkill<PassiveSkillSapper>("PassiveSkillSapper");
    RegisterSkill<PassiveSkillTorrentialTerrain>("PassiveSkillTorrentialTerrain");
    RegisterSkill<PassiveSkillRecycle>("PassiveSkillRecycle");
    RegisterSpawnTotemSkillClasses();
}
