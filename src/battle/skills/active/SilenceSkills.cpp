/*
 * Two player-aimed skills that put the Silence status on enemies, both built as a manual pick of
 * one target followed by a callback that carries out the use. Scream does its work at once: it
 * walks the picked row, applies its effects and reports completion in the same call. Silence is
 * spread over time, so it counts the enemies it has marked in numEnemiesSilenced and reports
 * completion when delayed callbacks have brought that count back to zero. In both, the start
 * delegate fires before any effect is applied, and the complete delegate has to follow it, also
 * when nothing was hit.
 */
#include "src/battle/skills/active/SilenceSkills.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/CharacterTags.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioController.h"
#include "src/model/EnemyBaseInfo.h"

namespace {

// Measured in x and y only, so a difference in depth between two enemies does not change which one
// counts as nearer.
float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// ---------------------------------------------------------------------------------------
// Scream

void ActiveSkillScream::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    damageTakenMult = GetParameter<float>(ActiveSkillScreamTags::DamageTakenMult, ActiveSkillScreamDefaultValues::DamageTakenMult);
    effectDuration = GetParameter<int>(ActiveSkillScreamTags::Duration, ActiveSkillScreamDefaultValues::EffectDuration);
    // Built here once from the multiplier just read, so it must come after that read. Changing
    // damageTakenMult later does not reach the buff until Init runs again.
    damageTakenMultEffectParams = engine::Dictionary{{"Amount", damageTakenMult},
                                                     {"BonusType", ZVTool::GetEnumString(BonusType::DamageTakenMult)}};
}

// Only the row of the candidate's board position matters, so a cell and an enemy standing in the
// same row give the same list. A target without a board position gives an empty list.
std::vector<ITarget*> ActiveSkillScream::GetTargets(ITarget* target) const {
    const std::optional<::BoardPosition> position = Targeting::GetBoardPositionFromTarget(target);
    if (!position) return {};
    return Targeting::GetTargetsInRow(CoreGameInstance, position->Row(), {TargetGroup::Enemies}, nullptr, -1, -1);
}

void ActiveSkillScream::Activate() {
    // The pool holds stage cells rather than enemies, which lets the player choose a row through
    // an empty cell. The enemies are merely highlighted; they are not what is picked.
    ManualPick pick{.pool = Targeting::GetTargets(CoreGameInstance, TargetGroup::StageCell), .count = 1};
    for (EnemyScript* enemy : Targeting::GetEnemies(CoreGameInstance, nullptr, false)) pick.highlighted.push_back(enemy);
    OpenManualPick(std::move(pick), [this](const std::vector<ITarget*>& chosen) { Scream(chosen); });
}

void ActiveSkillScream::Scream(const std::vector<ITarget*>& chosen) {
    // An empty pick is tested first because front() on an empty vector is undefined. It then
    // counts as having no position: the loop below is skipped, yet the start and complete
    // delegates both still fire.
    const std::optional<::BoardPosition> position =
        chosen.empty() ? std::nullopt : Targeting::GetBoardPositionFromTarget(chosen.front());
    StrikeSkills::PlayActivatePs(*this);
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (position)
        for (ITarget* target : GetTargets(chosen.front())) {
            auto* enemy = dynamic_cast<EnemyScript*>(target);
            // The row query can return enemies that are dead or untargetable, and this line keeps
            // both the silence and the damage buff off them.
            if (!enemy || enemy->IsDead || enemy->Tags().contains(TargetTags::Untargetable)) continue;
            // A duration of zero or less skips the silence alone; the damage-taken buff below is
            // still created.
            if (effectDuration > 0)
                enemy->StatusEffects().AddStatusEffect(std::make_shared<HeroSkillSource>(this), effectDuration,
                                                       EffectType::Silence, {}, nullptr);
            // Each enemy's buff its own parameters: a buff's dictionary is the buff's alone.
            Effect::CreateEffect(BuffEffectScript::ClassName,
                                 EffectRequest{.target = enemy,
                                               .source = std::make_shared<HeroSkillSource>(this),
                                               .parameters = std::make_shared<engine::Dictionary>(damageTakenMultEffectParams)});
        }
    FireActiveSkillCompleteDelegate();
}

std::string ActiveSkillScream::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                      const HeroScript*) {
    std::string text = LocalizationModel::GetLocalizedString("ACTIVE_SKILL_ScreamCumulativeDesc") + "\n";
    // Without a "Duration" key only the headline and its line break are returned, since the two
    // value lines describe the effect at a given level.
    if (!parameters.Find(ActiveSkillScreamTags::Duration)) return text;
    const int turns = ZVTool::GetValueOrDefault(ActiveSkillScreamTags::Duration, parameters, 0);
    const float mult = ZVTool::GetValueOrDefault(ActiveSkillScreamTags::DamageTakenMult, parameters,
                                                 ActiveSkillScreamDefaultValues::DamageTakenMult);
    // The multiplier becomes a whole percentage of extra damage. 1.03f is slightly under 1.03 in
    // binary, so the product is about 2.999997; rounding gives 3 where truncating would give 2. In
    // the default rounding mode nearbyint settles exact halves towards the even number, so 1.125
    // shows 12%, not 13%.
    const long percent = std::lround(std::nearbyint((double(mult) - 1) * 100));
    return text +
           LocalizationModel::GetFormattedString("ACTIVE_SKILL_ScreamCumulativeEffectDurationDesc",
                                                 StrikeSkills::Green(std::to_string(turns))) +
           "\n" +
           LocalizationModel::GetFormattedString("ACTIVE_SKILL_ScreamCumulativeDamageTakenDesc",
                                                 StrikeSkills::Green(std::to_string(percent) + "%"));
}

// ---------------------------------------------------------------------------------------
// Silence

void ActiveSkillSilence::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    // Pawns and bosses go in the second list, the tags to leave out. The same filter serves the
    // pick's pool and the search for kin, so the two agree on who can be silenced.
    targetFilter = TargetFilter({}, {std::string(EnemyTags::Pawn), std::string(EnemyTags::Boss)});
}

bool ActiveSkillSilence::IsValidTarget(ITarget* target) const {
    return Targeting::GetEnemyFromTarget(target, false, nullptr) != nullptr;
}

std::vector<ITarget*> ActiveSkillSilence::GetTargets(ITarget* target) const {
    std::vector<ITarget*> targets;
    for (EnemyScript* enemy : GetEnemyTargets(Targeting::GetEnemyFromTarget(target, false, nullptr)))
        targets.push_back(enemy);
    return targets;
}

std::vector<EnemyScript*> ActiveSkillSilence::GetEnemyTargets(EnemyScript* enemy) const {
    if (!enemy) return {};
    // An enemy that fails the targetable test is returned alone, without a search for kin, so the
    // caller still gets the enemy it asked about.
    if (!SkillUtils::IsTargetableEnemy(enemy)) return {enemy};
    std::vector<EnemyScript*> kin =
        Targeting::GetEnemiesByID(CoreGameInstance, enemy->EnemyBaseInfo().ID(), &targetFilter, false);
    const engine::Vec3 centre = enemy->EnemyViewCenter();
    // Sorting by distance to the picked enemy decides who is kept when the list is cut below. The
    // sort is stable, so enemies at equal distance keep the order in which the board listed them.
    std::ranges::stable_sort(kin, {}, [&](const EnemyScript* each) { return Distance(each->EnemyViewCenter(), centre); });
    // The picked enemy leads, also when it stands level with a neighbour.
    if (auto found = std::ranges::find(kin, enemy); found != kin.end()) std::rotate(kin.begin(), found, found + 1);
    else kin.insert(kin.begin(), enemy);
    // The minimum keeps resize from growing the list and padding it with null pointers; the
    // maximum keeps at least the picked enemy. With five kin, a targetCount of 3 leaves 3 and a
    // targetCount of 0 leaves 1; with two kin, 3 leaves 2.
    kin.resize(std::min(kin.size(), size_t(std::max(targetCount, 1))));
    return kin;
}

void ActiveSkillSilence::Activate() {
    OpenManualPick({.pool = Targeting::GetTargets(CoreGameInstance, TargetGroup::Enemies, &targetFilter), .count = 1},
                   [this](const std::vector<ITarget*>& chosen) { Silence(chosen); });
}

void ActiveSkillSilence::Silence(const std::vector<ITarget*>& chosen) {
    // The count belongs to one use, so it starts from zero before any enemy is marked.
    numEnemiesSilenced = 0;
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    StrikeSkills::PlayActivatePs(*this);
    // The start delegate has already fired, so both early exits below must fire the complete
    // delegate before returning, or the use would stay open.
    if (chosen.empty()) {
        ZVDebug::LogError("No targets available! Ending silence early.", this);
        FireActiveSkillCompleteDelegate();
        return;
    }
    EnemyScript* picked = Targeting::GetEnemyFromTarget(chosen.front(), false, nullptr);
    if (!picked) {
        ZVDebug::LogError("First enemy was null! Ending Silence early.", this);
        FireActiveSkillCompleteDelegate();
        return;
    }
    AudioController::PlaySound(SoundEnum::ActiveSkillSilenceChargeUp);
    // The callbacks run one and two delays later, when the skill or the enemy may no longer exist.
    // They hold handles and look the object up again instead of keeping raw pointers.
    const engine::Handle<ActiveSkillSilence> self(this);
    for (EnemyScript* enemy : GetEnemyTargets(picked)) {
        if (enemy->IsDead) continue;
        // Counted when the callback is scheduled, not when the silence lands, so the total is
        // complete before the first callback can lower it. Enemies already dead are left out
        // because no callback is scheduled for them.
        ++numEnemiesSilenced;
        StrikeSkills::SpawnInBattle(CoreGameInstance, silenceEffectPS, enemy->EnemyViewCenter() + ZVConst::ParticleSystemZOffset, 2);
        Invoke([self, target = engine::Handle<EnemyScript>(enemy)] {
            ActiveSkillSilence* skill = self.Get();
            if (!skill) return;
            if (EnemyScript* landed = target.Get(); landed && !landed->IsDead) {
                AudioController::PlaySound(SoundEnum::ActiveSkillSilenceImpact);
                // With a duration of zero or less the impact sound still plays but no status is
                // added, and the countdown below goes on as usual.
                if (skill->duration > 0)
                    landed->StatusEffects().AddStatusEffect(skill->Source, skill->duration, EffectType::Silence, {}, nullptr);
            }
            // Counted down whatever became of the enemy, so the use always ends.
            skill->Invoke([self] {
                if (ActiveSkillSilence* living = self.Get()) living->CheckToFireActiveSkillComplete();
            }, SILENCE_DELAY);
        }, SILENCE_DELAY);
    }
    // If all the enemies found were dead, no callback is pending to end the use, so it ends here.
    if (numEnemiesSilenced == 0) FireActiveSkillCompleteDelegate();
}

void ActiveSkillSilence::CheckToFireActiveSkillComplete() {
    // Runs once for each enemy marked. With three marked, the calls bring the count to 2, 1 and 0,
    // and only the third reports completion.
    if (--numEnemiesSilenced <= 0) {
        numEnemiesSilenced = 0;
        FireActiveSkillCompleteDelegate();
    }
}

std::string ActiveSkillSilence::GetToolTipDesc() const {
    return LocalizationModel::GetFormattedString(std::string("SKILL_TOOLTIP_") + SkillID,
                                                 FormatSkillValueForDisplay(float(targetCount), true),
                                                 FormatSkillValueForDisplay(float(duration), true));
}

std::string ActiveSkillSilence::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                       const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillSilence",
                                                 StrikeSkills::DescValue(parameters, "TargetCount"),
                                                 StrikeSkills::DescValue(parameters, "Duration"));
}
