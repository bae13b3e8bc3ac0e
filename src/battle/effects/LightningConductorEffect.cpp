/*
 * Strikes the weakest enemies with lightning at the end of the player's turn and keeps a looping
 * sound going meanwhile. OnTurnEndPlayer takes a wait from the battle controller and hands it to
 * the Volley routine, which picks targets, calls Strike and gives the wait back after a fixed
 * time. Strike shows the charge and schedules the flight and the damage with Invoke, so the
 * routine's delay has to outlast those steps. The later steps reach the hero, the enemies and the
 * trails through handles, since these may be gone by then.
 */
#include "src/battle/effects/LightningConductorEffect.h"

#include <algorithm>
#include <memory>

#include "src/app/LocalizationModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/LightningConductorBolt.h"
#include "src/foundation/audio/AudioController.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"

namespace {

constexpr float kBurstTime = 2;
constexpr double kDescriptionThreshold = 10;

std::string Visual(std::string_view name) { return LightningConductorEffect::VisualFolder + std::string(name); }

}  // namespace

void LightningConductorEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                    const engine::Dictionary& parameters, bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    growthRate = ZVTool::GetValueOrDefault("GrowthRate", Parameters(), ServerVarsModel::SkillGrowthRate);
    baseDamageMult = ZVTool::GetValueOrDefault("BaseDamageMult", Parameters(), 0.0f);
    damageMult = ZVTool::GetValueOrDefault("DamageMult", Parameters(), 0.0f);
    targetCount = ZVTool::GetValueOrDefault("TargetCount", Parameters(), 0);
    // autoDestroy is off and the clip loops, so ending the sound is left to StopLoop.
    loop_ = AudioController::CreateAudioSource({.clip = AudioController::LoadAudioClip(
                                                    SoundEnum::ActiveSkillLightningConductorLoop),
                                                .volume = LoopVolume,
                                                .autoDestroy = false,
                                                .loop = true});
}

std::string LightningConductorEffect::GetDescriptionString() const {
    return LocalizationModel::GetFormattedString(
        "EFFECT_DESC_LightningConductor", ZVTool::GetShortStringHeroDamage(StrikeDamage(), kDescriptionThreshold),
        targetCount);
}

// Both the description and Strike take their number from here, so a change to the formula shows up
// in the two together.
float LightningConductorEffect::StrikeDamage() const {
    const auto* hero = dynamic_cast<const HeroScript*>(Owner());
    return hero ? HeroSkill::GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, hero) : 0;
}

void LightningConductorEffect::OnEffectRemoved() {
    Effect::OnEffectRemoved();
    StopLoop();
}

void LightningConductorEffect::OnGameEndInitiated() { StopLoop(); }

// Called at the game's end and on removal, in whichever order they come; clearing loop_ makes a
// second call harmless to the mixer.
void LightningConductorEffect::StopLoop() {
    engine::AudioMixer& mixer = engine::AudioMixer::Current();
    if (loop_ && mixer.Exists(loop_)) mixer.Remove(loop_);
    loop_ = {};
}

std::vector<EnemyScript*> LightningConductorEffect::ChooseTargets(const CoreGameController* controller, int count) {
    if (count <= 0) return {};
    if (!controller) return {};
    Targeting::TargetList eligible;
    for (EnemyScript* enemy : controller->AllEnemies())
        if (!enemy->IsDying() && !enemy->HasAnyTag({"ImmuneAll", "NonEssential"})) eligible.push_back(enemy);
    // A random order first, so that the stable sort leaves equals in it.
    std::vector<EnemyScript*> ordered;
    for (ITarget* each : Targeting::GetRandomList(int(eligible.size()), eligible))
        ordered.push_back(static_cast<EnemyScript*>(each));
    // With HP of 30, 10, 50 and 10 and a count of 2, both tens are taken; with a count of 1 the
    // shuffle decides which of them it is.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const EnemyScript* a, const EnemyScript* b) { return a->CurrentHP() < b->CurrentHP(); });
    if (int(ordered.size()) > count) ordered.resize(size_t(count));
    return ordered;
}

void LightningConductorEffect::OnTurnEndPlayer() {
    CoreGameController* controller = BattleLink::Of(*this);
    if (!controller) return;
    // The wait is taken now, before the routine's one-frame pause, so that the turn cannot move on
    // in between. The routine gets a handle because the effect may end before it resumes.
    controller->StartRoutine(Volley(engine::Handle<LightningConductorEffect>(this), controller->Wait()));
}

engine::Routine LightningConductorEffect::Volley(engine::Handle<LightningConductorEffect> effect,
                                                 std::function<void()> release) {
    co_await engine::WaitFrames(1);
    LightningConductorEffect* self = effect.Get();
    // The effect is looked up only after the pause; one that is gone gives an empty list, which
    // leads to the release below.
    const std::vector<EnemyScript*> targets =
        self ? ChooseTargets(BattleLink::Of(*self), self->targetCount) : std::vector<EnemyScript*>{};
    if (targets.empty()) {
        release();
        co_return;
    }
    self->Strike(targets);
    // The trail sets off after 0.75 s and lands 0.1 s later, so the damage falls at 0.85 s and the
    // release comes at 1.75 s. A TrailFlightTime above 1 would let the turn go before the damage.
    // self is not used past this point, as the effect may end during the delay.
    co_await engine::WaitSeconds(BoltDelay + AfterBoltDelay);
    release();
}

void LightningConductorEffect::Strike(const std::vector<EnemyScript*>& targets) {
    OnEffectActivated.Invoke();
    // Worked out once, so the targets of a volley are all dealt the same amount, whatever the
    // earlier bolts change.
    const float damage = StrikeDamage();
    AudioController::PlaySound(SoundEnum::ActiveSkillLightningConductorCharge);
    auto* hero = dynamic_cast<HeroScript*>(Owner());
    if (!hero) return;
    const engine::Handle<HeroScript> heroHandle(hero);
    // One flag shared by the callbacks of all targets, so that the cast on the hero is shown once
    // however many bolts there are.
    auto firstArrival = std::make_shared<bool>(true);
    for (EnemyScript* enemy : targets) {
        // Copied into the callbacks, so the trail and the bolt go to where the enemy stood at the
        // charge, while the damage follows the enemy itself through its handle.
        const engine::Vec3 centre = enemy->EnemyViewCenter() + ZVConst::ParticleSystemZOffset;
        const float width = float(enemy->Width()), height = float(enemy->Height());
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                         Visual("LightningConductorPre"), centre, kBurstTime, {},
                                                         width, height);
        const engine::Handle<engine::GameObject> trail(CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
            Visual("LightningTrail"), hero->ViewParent().Position() + ZVConst::ParticleSystemZOffset, kBurstTime, {},
            1, 1, &hero->ViewParent()));
        const engine::Handle<EnemyScript> target(enemy);
        Invoke([trail, centre] { if (engine::GameObject* t = trail.Get()) ZVTool::MoveTo(t, centre, TrailFlightTime); },
               BoltDelay);
        Invoke(
            [this, heroHandle, target, centre, width, height, damage, firstArrival] {
                HeroScript* striker = heroHandle.Get();
                // Without the hero there is no bolt, sound or damage for this target.
                if (!striker) return;
                engine::Transform* parent = &striker->ViewParent();
                const engine::Vec3 cast = parent->Position() + ZVConst::ParticleSystemZOffset;
                if (*firstArrival)
                    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                                     Visual("LightningConductorHeroCast"), cast,
                                                                     kBurstTime, {}, 1, 1, parent);
                *firstArrival = false;
                if (engine::GameObject* bolt = CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                        Visual("LightningConductorBolt"), centre, kBurstTime, {}, width, height, parent))
                    if (auto* look = bolt->GetComponentInChildren<LightningConductorBolt>(true))
                        look->ActivateBolt(cast);
                AudioController::PlaySound(SoundEnum::ActiveSkillChainLightningImpact);
                if (EnemyScript* struck = target.Get()) struck->Damage({.amount = damage, .source = GetSource()});
            },
            BoltDelay + TrailFlightTime);
    }
}
