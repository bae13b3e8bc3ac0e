/*
 * Turns chosen pawns into flowers in three timed stages. Activate filters the board and hands the
 * pool to the targeting view, whose answer comes back to OnTargetsSelected; that trims the list,
 * starts the use and calls Transform for each pawn. Transform records the pawn's state at once and
 * swaps pawn for flower in a delayed callback, and OnFlowerDone counts those callbacks down until
 * the use can complete. The callbacks hold handles rather than pointers, because the skill, the
 * pawn or the battle may be gone when they run.
 */
#include "src/battle/skills/active/BloomSkill.h"

#include <algorithm>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/EnemyUtilities.h"
#include "src/battle/enemies/kinds/TransformingEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/EnemyModel.h"
#include "src/battle/skills/active/StrikeSkills.h"

namespace {

constexpr const char* kDeathAbility = "ManaFlowerDeathAbility";
constexpr BurstLook kBloom{"Sparkle", {0.7f, 1, 0.8f, 1}, {0.4f, 0.6f, 1, 0}, 1.4f, 0.18f, 0.8f, 20};
constexpr BurstLook kWither{"Sparkle", {0.8f, 0.7f, 0.5f, 1}, {0.5f, 0.4f, 0.3f, 0}, 1.0f, 0.14f, 0.6f, 12};

}  // namespace

void ActiveSkillBloom::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    // The targetable enemies' exclusions with the pawns' tag. The design data names no enemy
    // "Enemy", so the tag the targetable filter includes would leave every pawn out.
    targetFilter = Targeting::TargetableEnemiesFilter();
    // Replaces the include list only after the whole filter has been assigned; the other way round
    // the assignment would overwrite it.
    targetFilter.IncludeTags = {PawnTag};
}

bool ActiveSkillBloom::CanUseActiveSkill() const {
    return ActiveSkill::CanUseActiveSkill() && IsAnyEnemyTargetable(&targetFilter, false, 1);
}

// Goes by the tag alone, so pawns that targetFilter excludes are listed too, while Activate builds
// its pool with the filter. Without a battle the list is empty.
std::vector<ITarget*> ActiveSkillBloom::GetTargets(ITarget* /*target*/) const {
    std::vector<ITarget*> pawns;
    if (CoreGameInstance)
        for (EnemyScript* enemy : CoreGameInstance->AllEnemies())
            if (enemy->Tags().contains(PawnTag)) pawns.push_back(enemy);
    return pawns;
}

void ActiveSkillBloom::Activate() {
    const Targeting::TargetList pool = Targeting::GetTargets(CoreGameInstance, {TargetGroup::Enemies}, &targetFilter);
    TargetingView* targeting = TargetingViewInstance.Get();
    // Without a view there is nobody to confirm, so the whole pool is taken as the answer at once,
    // within this call.
    if (!targeting) {
        OnTargetsSelected(pool);
        return;
    }
    targeting->TargetAllEnemies(
        [self = engine::Handle<ActiveSkillBloom>(this)](const std::vector<ITarget*>& targets) {
            if (ActiveSkillBloom* skill = self.Get()) skill->OnTargetsSelected(targets);
        },
        pool);
}

// Narrows the answer to pawns, cuts it to targetCount and then either cancels or commits the use.
// The type and tag are tested again because the list arrives as plain ITarget pointers.
void ActiveSkillBloom::OnTargetsSelected(const std::vector<ITarget*>& targets) {
    std::vector<EnemyScript*> pawns;
    for (ITarget* target : targets)
        if (auto* enemy = dynamic_cast<EnemyScript*>(target); enemy && enemy->Tags().contains(PawnTag))
            pawns.push_back(enemy);
    if (int(pawns.size()) > targetCount) {
        // A fresh draw for each pawn, then the lowest draws.
        std::vector<std::pair<float, EnemyScript*>> drawn;
        // Draws from the gameplay generator, one value per pawn, and only when there are too many.
        // With 5 pawns and a targetCount of 3, five values are drawn and the pawns with the three
        // lowest stay; with 3 pawns or fewer nothing is drawn.
        for (EnemyScript* pawn : pawns) drawn.emplace_back(engine::Engine::Current().gameplayRandom().Value(), pawn);
        // Compares the draws alone, and the stable sort leaves equal draws in list order, so the
        // result never depends on pointer values.
        std::stable_sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        pawns.clear();
        // The index stays inside drawn, as this branch runs only when there are more pawns than
        // targetCount. A count of 0 or less keeps none, which leads to the cancel below.
        for (int i = 0; i < std::max(targetCount, 0); ++i) pawns.push_back(drawn[size_t(i)].second);
    }
    // Nothing to bloom is known before the commit, so the cancel costs nothing: no use
    // counted, no cooldown, no mana, and the button is free again at once.
    if (pawns.empty()) {
        FireActiveSkillCancelledDelegate();
        return;
    }
    AudioManager::PlayOneSound(SoundEnum::BuffEffect);
    ZVTool::ScheduleCallback(
        SecondSoundDelay, [] { AudioManager::PlayOneSound(SoundEnum::ActiveSkillBloom); }, this);
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (view && Owner) view->Activate(Owner->Position());
    // Set to the full count before the first Transform, since each callback takes one off and the
    // one that reaches 0 ends the use.
    numEnemiesActuallyTransformed = int(pawns.size());
    for (EnemyScript* pawn : pawns) Transform(pawn);
}

// Level, cell and HP are read now, at the cast, because the pawn may no longer exist when the
// callback runs. The flower therefore grows on the cell the pawn held at the cast, even if the
// pawn's handle is empty by then.
void ActiveSkillBloom::Transform(EnemyScript* enemy) {
    if (!enemy) return;
    const int level = enemy->Level();
    const ::BoardPosition at = enemy->BoardPosition();
    engine::Dictionary flower{{"EnemyID", enemy->EnemyBaseInfo().ID()},
                              {"EnemyHP", enemy->CurrentHP()},
                              {"ManaRecover", manaRecover},
                              {"Duration", duration},
                              {"HPMult", hpMult}};
    // The death ability gets its own copy of ManaRecover and Duration, besides the entries at the
    // top level of the dictionary.
    EnemyUtils::CreateEnemyAbilityOverrideDict(
        &flower, kDeathAbility, engine::Dictionary{{"ManaRecover", manaRecover}, {"Duration", duration}});
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, BloomVisualsPath,
                                                     enemy->EnemyViewCenter() + ZVConst::ParticleSystemZOffset, 2);
    const engine::Handle<CoreGameController> battle(CoreGameInstance);
    ZVTool::ScheduleCallback(
        TransformDelay,
        [self = engine::Handle<ActiveSkillBloom>(this), pawn = engine::Handle<EnemyScript>(enemy), battle, at, level,
         flower = std::move(flower)] {
            AudioManager::PlayOneSound(SoundEnum::BossEnters);
            if (EnemyScript* gone = pawn.Get()) {
                // The flag has to be set before the object is destroyed, so that whoever hears of
                // the destruction can read it. The pawn also leaves the board before CreateEnemy
                // puts the flower on the same cell.
                gone->IsSelfKilled = true;
                gone->ClearFromBoard();
                engine::Destroy(&gone->gameObject());
            }
            CoreGameController* controller = battle.Get();
            if (!controller || !controller->State().CoreGameGO.Get()) return;  // the battle is over
            // If the model knows no such kind, no flower is created, yet OnFlowerDone below still
            // counts this pawn, so the use does not hang.
            if (const EnemyBaseInfo* kind = EnemyModel::instance()->GetEnemyBaseInfo(FLOWER_ENEMY_STRING))
                controller->CreateEnemy(at, *kind, level, true, &flower, nullptr, FlowerMaxWait);
            if (ActiveSkillBloom* skill = self.Get()) skill->OnFlowerDone();
        },
        CoreGameInstance ? CoreGameInstance->State().CoreGameGO.Get() : nullptr);
}

void ActiveSkillBloom::OnFlowerDone() {
    // With three flowers the counter goes 2, 1, 0, and only the third call gets past this line to
    // schedule the completion.
    if (--numEnemiesActuallyTransformed > 0) return;
    ZVTool::ScheduleCallback(
        CompleteDelay,
        [self = engine::Handle<ActiveSkillBloom>(this)] {
            if (ActiveSkillBloom* skill = self.Get()) skill->FireActiveSkillCompleteDelegate();
        },
        CoreGameInstance ? CoreGameInstance->State().CoreGameGO.Get() : nullptr);
}

std::string ActiveSkillBloom::GetToolTipDesc() const {
    return ZVTool::Format(HeroSkill::GetToolTipDesc(), targetCount);
}

std::string ActiveSkillBloom::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int, const HeroData*,
                                                     const HeroScript*) {
    // The argument order has to match the placeholders of the localized text. HPMult is scaled by
    // 100, so 1.5 is given as 150.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillBloom", StrikeSkills::DescValue(cumulativeParams, "TargetCount"), StrikeSkills::DescValue(cumulativeParams, "ManaRecover"),
        StrikeSkills::DescValue(cumulativeParams, "Duration"), StrikeSkills::DescValue(cumulativeParams, "HPMult", 100));
}

// Each enabling schedules a charge of its own. The position is read when the delay ends, so the
// charge leaves from where the object is then.
void RewardMana::OnEnable() {
    ZVTool::ScheduleCallback(
        Delay,
        [self = engine::Handle<RewardMana>(this)] {
            RewardMana* reward = self.Get();
            if (!reward) return;
            SkillUtils::FireAndGainMana(BattleLink::Of(*reward), reward->transform().Position(), false, 1, {},
                                        FlightSeconds);
        },
        this);
}

void RegisterBloomSkillClass() { RegisterSkill<ActiveSkillBloom>("ActiveSkillBloom"); }

void RegisterBloomTemplates() {
    RegisterBurstTemplate(ActiveSkillBloom::BloomVisualsPath, kBloom);
    // The withering burst belongs to the flower enemy, which names its path, but it is registered
    // here beside its counterpart.
    RegisterBurstTemplate(ManaFlowerEnemyScript::UntransformPs, kWither);
}
