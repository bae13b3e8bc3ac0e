// The taunt skills: the board-wide taunts and their bite, the pull, and their texts.

#include "src/battle/skills/active/TauntSkills.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/HealEffects.h"
#include "src/battle/effects/TauntEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/common/SkillBoardUtils.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "src/foundation/Formatting.h"

namespace {

constexpr std::string_view kSceneryTag = "Scenery";
constexpr std::string_view kBossTag = "Boss";

/// Effect amounts travel rounded to two decimals, halves to even.
float RoundToHundredths(float value) { return float(std::nearbyint(double(value) * 100) / 100); }
/// A whole number, halves to even.
long RoundWhole(double value) { return std::lrint(value); }

/// A number in the taunt texts' colour.
std::string Coloured(long value) { return ZVTool::Green(std::to_string(value)); }
// The sign is joined before colouring, so number and % share one colour.
std::string ColouredPercent(long value) { return ZVTool::Green(std::to_string(value) + "%"); }

/// A private copy of an effect's parameters, so what one use writes reaches no earlier effect.
EffectParameters CopyOf(const EffectParameters& parameters) {
    // Null parameters give an empty dictionary, so the effect still gets one of its own.
    return std::make_shared<engine::Dictionary>(parameters ? *parameters : engine::Dictionary{});
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The board-wide taunt

std::vector<ITarget*> TauntAllSkill::GetTargets(ITarget* /*target*/) const {
    // No filter is passed, so scenery may be in this pool; OnTargetsSelected drops it.
    return Targeting::GetTargets(CoreGameInstance, {TargetGroup::Enemies}, nullptr, false);
}

// Both paths end in OnTargetsSelected, either at once or when the targeting view calls back. The
// use is announced as started there, not here.
void TauntAllSkill::Activate() {
    const std::vector<ITarget*> pool = GetTargets(nullptr);
    TargetingView* targeting = TargetingViewInstance.Get();
    if (!targeting) {
        OnTargetsSelected(pool);  // no overlay to confirm on: the board is the choice
        return;
    }
    targeting->TargetAllEnemies(
        [self = engine::Handle<TauntAllSkill>(this)](const std::vector<ITarget*>& targets) {
            // The callback may come much later, so it holds a handle and does nothing if the skill
            // has gone by then.
            if (TauntAllSkill* skill = self.Get()) skill->OnTargetsSelected(targets);
        },
        pool);
}

// Runs the use in a fixed order: cast visuals, the list of taunted enemies, the hero's own
// effects, then one delayed bite routine for each enemy. The use completes when the last of those
// routines has counted itself off, or at once when there is nobody to taunt.
void TauntAllSkill::OnTargetsSelected(const std::vector<ITarget*>& targets) {
    if (view && Owner) view->Activate(Owner->Position());
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (Owner)
        CoreGameUtilities::SpawnObjectInCoreGame(CoreGameInstance, CastTemplatePath, Owner->Position() + engine::Vec3{0, 0, CastDepthOffset});
    std::vector<EnemyScript*> taunted;
    for (ITarget* target : targets) {
        EnemyScript* enemy = Targeting::GetEnemyFromTarget(target, false, nullptr);
        if (!enemy || enemy->Tags().contains(kSceneryTag)) continue;
        // Several targets may lead to the same enemy. Listing it once gives it a single bite and
        // keeps the count equal to the number of routines started below.
        if (std::find(taunted.begin(), taunted.end(), enemy) == taunted.end()) taunted.push_back(enemy);
    }
    // The full count is set before any routine starts. Counting up while starting them could let
    // an early bite reach zero and complete the use while others are still to come.
    numTauntedTargets = int(taunted.size());
    // The hero's half comes first: the bites that follow may complete the use.
    CreateHeroBuffs();
    // The list must be written before the effects are made, since each takes its own copy of these
    // parameters. The hero's taunting effect and the later bites on the enemies are thus built
    // from the same dictionary.
    changeTargetEffectParams->Set(TauntingEffect::TargetsKey, TauntingEffect::MakeTargetsParameter(taunted));
    CreateHeroEffect(TauntingEffect::ClassName, tauntDuration, changeTargetEffectParams);
    // Without a routine nothing would count down to zero, so the completion is fired here. The
    // hero has already received the buffs and a taunting effect with an empty list.
    if (numTauntedTargets == 0) {
        FireActiveSkillCompleteDelegate();
        return;
    }
    const engine::Vec2 from = Owner ? Owner->Position().xy() : engine::Vec2{};
    for (EnemyScript* enemy : taunted) {
        // Bites spread outwards from the hero: an enemy 4 units away waits twice as long as one at
        // 2. Without an owner the distance is measured from the origin.
        const float delay = BiteSecondsPerUnit * engine::Vec2::Distance(enemy->Position().xy(), from);
        StartRoutine(TauntEnemy(this, engine::Handle<EnemyScript>(enemy), delay));
    }
}

// One enemy's bite. The sound comes before the wait, so it belongs to the cast rather than to the
// moment the effect lands.
engine::Routine TauntAllSkill::TauntEnemy(TauntAllSkill* self, engine::Handle<EnemyScript> enemy, float delay) {
    // The routine runs on the skill's component, so `self` lives as long as it does.
    self->PlayBiteSound();
    co_await engine::WaitSeconds(delay);
    // The enemy may have died or been removed during the wait, so the handle is resolved only now
    // and the result is checked.
    EnemyScript* bitten = enemy.Get();
    if (bitten && !bitten->IsDead) {
        Effect::CreateEffect<TauntedEffect>({.target = bitten,
                                             .source = self->Source,
                                             .duration = self->tauntDuration,
                                             .parameters = CopyOf(self->changeTargetEffectParams)});
        self->OnEnemyTaunted(*bitten);
    }
    // This stands outside the check above on purpose: an enemy that died before its bite must
    // still be counted off, or the use would never complete.
    if (--self->numTauntedTargets == 0) self->FireActiveSkillCompleteDelegate();
}

// Gives the hero an effect by class name. The copy matters because the callers pass member
// dictionaries that are kept from one use to the next.
void TauntAllSkill::CreateHeroEffect(std::string_view type, int turns, const EffectParameters& parameters) {
    Effect::CreateEffect(type, {.target = Owner, .source = Source, .duration = turns, .parameters = CopyOf(parameters)});
}

// ---------------------------------------------------------------------------------------
// Taunt

void ActiveSkillTaunt::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    TauntAllSkill::Init(heroSkillData, owner);
    // "Amount" is the share of damage still taken, not the share removed: 0.8 means a reduction of
    // 20%, which is how the texts below present it.
    damageReductionMult = GetParameter("Amount", 0.0f);
    tauntHealMult = GetParameter("HealMult", 0.0f);
    healTarget = GetParameter("Target", std::string());
    // One parameter drives all three durations, so the taunt, the damage reduction and the healing
    // are given the same number of turns.
    tauntDuration = damageReductionDuration = healBuffDuration = GetParameter("Duration", DEFAULT_TAUNT_DURATION);
    damageReductionEffectParams->Set(BuffEffectScript::BonusTypeKey, ZVTool::GetEnumString(BonusType::DamageTakenMult));
    damageReductionEffectParams->Set(BuffEffectScript::AmountKey, RoundToHundredths(damageReductionMult));
    healEffectParams->Set(HealHeroesOnDamageTakenEffect::HealMultKey, RoundToHundredths(tauntHealMult));
    healEffectParams->Set(HealHeroesOnDamageTakenEffect::TargetKey, healTarget);
}

// Uses the dictionaries filled in Init, so Init must have run before the first use.
void ActiveSkillTaunt::CreateHeroBuffs() {
    CreateHeroEffect(BuffEffectScript::ClassName, damageReductionDuration, damageReductionEffectParams);
    CreateHeroEffect(HealHeroesOnDamageTakenEffect::ClassName, healBuffDuration, healEffectParams);
}

void ActiveSkillTaunt::PlayBiteSound() { AudioManager::PlayOneSound(SoundEnum::TauntAll); }

void ActiveSkillTaunt::OnEnemyTaunted(EnemyScript& enemy) {
    engine::GameObject* mark = CoreGameUtilities::SpawnObjectInCoreGame(CoreGameInstance,
        EnemyMarkPath, enemy.EnemyViewCenter() + engine::Vec3{0, 0, CastDepthOffset});
    if (!mark) return;
    const engine::Vec3 scale = mark->transform().LocalScale();
    // The mark is stretched over the enemy's footprint, with the width on x and the height on z. A
    // 2 x 3 enemy turns a template scale of {1, 1, 1} into {2, 1, 3}.
    mark->transform().SetLocalScale({scale.x * float(enemy.Width()), scale.y, scale.z * float(enemy.Height())});
}

// Builds the text from the parameters gathered up to a level. Each sentence after the first
// appears only if its key is present, so abilities not yet gained go unmentioned.
std::string ActiveSkillTaunt::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int /*skillLevel*/,
                                                     const HeroData* /*heroData*/, const HeroScript* /*heroScript*/) {
    std::string text = "Taunt all enemies currently on the field. ";
    if (cumulativeParams.Find("Duration"))
        text += ZVTool::Format("Taunted enemies will only attack this hero for the next {0} turns. ",
                               Coloured(ZVTool::GetValueOrDefault("Duration", cumulativeParams, 0)));
    // The stored share taken is turned into a reduction: 0.8 gives 100 - 80 = 20%. Rounding comes
    // last, so small floating point errors don't show.
    if (cumulativeParams.Find("Amount"))
        text += ZVTool::Format(
            "Additionally gains {0} damage reduction for the duration of the taunt. ",
            ColouredPercent(RoundWhole(100 - ZVTool::GetValueOrDefault("Amount", cumulativeParams, 0.0) * 100)));
    if (cumulativeParams.Find("HealMult"))
        text += ZVTool::Format(
            "After receiving damage, heals all other heroes for {0} of the pre-mitigated damage received.",
            ColouredPercent(RoundWhole(ZVTool::GetValueOrDefault("HealMult", cumulativeParams, 0.0) * 100)));
    return text;
}

// Describes what one level adds. The wording depends on the level number, so it has to be kept in
// step with the skill's data: if a level there changes another parameter, its case must move too.
std::string ActiveSkillTaunt::GetLevelDesc(const HeroSkillBaseInfo& heroSkillBaseInfo, int skillLevel) {
    const engine::Dictionary& level = heroSkillBaseInfo.GetLevelParameters(skillLevel);
    const double amount = ZVTool::GetValueOrDefault("Amount", level, 0.0);
    switch (skillLevel) {
        case 2:
            // The level that brings the reduction names it whole (100 - 80% taken = 20%); a
            // negative amount there is a change of an earlier one and reads as the others do.
            if (amount >= 0)
                return ZVTool::Format("+ {0} damage reduction while taunting", ColouredPercent(RoundWhole(100 - amount * 100)));
            [[fallthrough]];
        case 3: case 6: case 8:
            // Here the amount is a change to the share taken, so a negative one means more
            // protection. The text drops the sign: -0.05 reads as 5%.
            return ZVTool::Format("+ {0} damage reduction while taunting",
                                  ColouredPercent(RoundWhole(std::abs(amount * 100))));
        case 4: case 7:
            // The value keeps its own sign, so a stored -1 reads as "-1 cooldown".
            return ZVTool::Format("{0} cooldown", Coloured(ZVTool::GetValueOrDefault("Cooldown", level, 0)));
        case 10:
            return ZVTool::Format("+ {0} of pre-mitigated damage as healing to other heroes.",
                                  ColouredPercent(long(ZVTool::GetValueOrDefault("HealMult", level, 0.0) * 100)));
        default:
            // Levels without a case of their own change the duration. Level 1 states the starting
            // value, so it has no plus sign.
            return ZVTool::Format(skillLevel == 1 ? "{0} turn taunt duration" : "+ {0} turn taunt duration",
                                  Coloured(ZVTool::GetValueOrDefault("Duration", level, 0)));
    }
}

// ---------------------------------------------------------------------------------------
// Armoured taunt

void ActiveSkillArmouredTaunt::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    TauntAllSkill::Init(heroSkillData, owner);
    using Tags = ActiveSkillArmouredTauntTags;
    using Defaults = ActiveSkillArmouredTauntDefaultValues;
    armourBase = GetParameter(Tags::ArmourBase, Defaults::ArmourBase);
    // The armour is given for as many turns as the taunt, from the same parameter.
    tauntDuration = armourBoostDuration = GetParameter(Tags::Duration, Defaults::Duration);
    armourBuffEffectParams->Set(BuffEffectScript::BonusTypeKey, ZVTool::GetEnumString(BonusType::ArmourBase));
    armourBuffEffectParams->Set(BuffEffectScript::AmountKey, RoundToHundredths(armourBase));
}

// The armour is this skill's only buff of its own; the taunting effect is added by
// OnTargetsSelected.
void ActiveSkillArmouredTaunt::CreateHeroBuffs() {
    CreateHeroEffect(BuffEffectScript::ClassName, armourBoostDuration, armourBuffEffectParams);
}

std::string ActiveSkillArmouredTaunt::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams,
                                                             int /*skillLevel*/, const HeroData* /*heroData*/,
                                                             const HeroScript* /*heroScript*/) {
    using Tags = ActiveSkillArmouredTauntTags;
    using Defaults = ActiveSkillArmouredTauntDefaultValues;
    // The fallbacks are the ones Init uses, so a missing parameter reads the same in the text as
    // it acts in battle.
    const int turns = ZVTool::GetValueOrDefault(Tags::Duration, cumulativeParams, Defaults::Duration);
    const float armour = ZVTool::GetValueOrDefault(Tags::ArmourBase, cumulativeParams, Defaults::ArmourBase);
    // The text shows whole armour while the effect keeps two decimals: 12.5 is shown as 12,
    // because halves go to even.
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillArmouredTaunt",
                                                 FormatSkillValueForDisplay(std::to_string(turns), true),
                                                 FormatSkillValueForDisplay(std::to_string(RoundWhole(armour)), true));
}

// ---------------------------------------------------------------------------------------
// Pull and taunt

float ActiveSkillPullAndTaunt::GetValues(int level, const float (&table)[10]) {
    // The level is used directly as the index, and clamping keeps it within the ten entries: 12
    // reads the last one, -1 the first.
    return table[std::clamp(level, 0, 9)];
}

void ActiveSkillPullAndTaunt::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    targetFilter = TargetFilter({}, {std::string(kBossTag)});
    // Without skill data the level is 0, so the table fallbacks below come from the first entry.
    const int level = HeroSkillData ? HeroSkillData->Level() : 0;
    using Tags = ActiveSkillPullAndTauntTags;
    // The table value is only the fallback; a parameter in the skill's data takes its place.
    enemyDamageMult =
        GetParameter(Tags::DamageMultReduction, GetValues(level, PullTauntDefaultValues::DebuffReduction));
    damageReductionDuration = GetParameter(Tags::Duration, int(GetValues(level, PullTauntDefaultValues::DebuffDuration)));
    damageReductionEffectParams->Set(BuffEffectScript::AmountKey, RoundToHundredths(enemyDamageMult));
    damageReductionEffectParams->Set(BuffEffectScript::BonusTypeKey, ZVTool::GetEnumString(BonusType::DamageMult));
}

// This check doesn't look at the boss tag itself; the filter is applied to the pool in Activate.
bool ActiveSkillPullAndTaunt::IsValidTarget(ITarget* target) const { return SkillUtils::IsTargetableEnemy(target); }

void ActiveSkillPullAndTaunt::Activate() {
    OpenManualPick({.pool = Targeting::GetTargets(CoreGameInstance, {TargetGroup::Enemies}, &targetFilter, false)},
                   [this](const std::vector<ITarget*>& targets) { OnTargetsSelected(targets); });
}

// Fires one shot for each target and pulls its enemy when the shot arrives. Whatever becomes of a
// target, it must add one to targetsHit and report it against the same total, since the completion
// check relies on those two numbers.
void ActiveSkillPullAndTaunt::OnTargetsSelected(const std::vector<ITarget*>& targets) {
    if (view && Owner) view->Activate(Owner->Position());
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    const int total = int(targets.size());
    // With no targets no shot would ever report back, and without an owner there is no place to
    // shoot from, so the use completes at once.
    if (total == 0 || !Owner) {
        FireActiveSkillCompleteDelegate();
        return;
    }
    for (int index = 0; index < total; ++index) {
        EnemyScript* enemy = Targeting::GetEnemyFromTarget(targets[size_t(index)], false, nullptr);
        if (!enemy || !view) {
            CheckForSkillComplete(++targetsHit, total);  // nothing to pull counts as pulled
            continue;
        }
        view->Fire(Owner->Position(), targets[size_t(index)]->Position(),
                   [self = engine::Handle<ActiveSkillPullAndTaunt>(this), pulled = engine::Handle<EnemyScript>(enemy),
                    total] {
                       ActiveSkillPullAndTaunt* skill = self.Get();
                       if (!skill) return;
                       // The enemy may vanish while the shot is in flight. It is then counted
                       // straight away, because no move will follow to count it.
                       if (EnemyScript* arrived = pulled.Get())
                           skill->PullEnemy(*arrived, total);
                       else
                           skill->CheckForSkillComplete(++skill->targetsHit, total);
                   },
                   index, -1);
    }
}

// Picks the landing place, starts the move and weakens the enemy. The effect is added without
// waiting for the move, so it is already in place while the enemy is still gliding.
void ActiveSkillPullAndTaunt::PullEnemy(EnemyScript& enemy, int totalTargets) {
    AudioManager::PlayOneSound(SoundEnum::PullAndTaunt);
    enemy.Shake(engine::Color{1, 1, 1, 1}, 0.1f, 0.1f, false);
    if (MainCameraScript* camera = MainCameraScript::instance()) camera->ApplyCameraShakeTrauma(0.1f, 1);
    const StageScript* board = StageScript::Of(CoreGameInstance);
    // The goal is the column nearest to the hero, or nearest to the enemy itself when the hero is
    // missing.
    const int column = SkillUtils::GetClosestColumn(CoreGameInstance, Owner ? Owner->Position().x : enemy.Position().x);
    BoardPosition destination(board, column, rowEndPosition);
    // The whole footprint has to be free, not just one cell: a 2 x 1 enemy needs both of its
    // cells. Otherwise the board offers the closest unoccupied position.
    if (board && !board->IsBoardEmpty(GridObject::BlockingLayers(), column, rowEndPosition, enemy.Width(), enemy.Height()))
        destination = board->GetClosestUnoccupiedPosition(column, rowEndPosition, &enemy);
    MoveEnemy(destination, enemy, totalTargets);
    Effect::CreateEffect<BuffEffectScript>({.target = &enemy,
                                            .source = Source,
                                            .duration = damageReductionDuration,
                                            .parameters = CopyOf(damageReductionEffectParams)});
}

// Sets the new board position first, then lets the object glide there as a purely visual step.
// Enemies pulled later in the same use therefore choose their place after this one has been given
// its own.
void ActiveSkillPullAndTaunt::MoveEnemy(BoardPosition endPosition, EnemyScript& enemy, int totalTargets) {
    enemy.SetBoardPosition(endPosition, false);
    engine::GameObject* line = Owner ? CoreGameUtilities::SpawnObjectInCoreGame(CoreGameInstance,
                                                                                PullLinePath, Owner->Position(), 1, 1,
                                                                                  1, &Owner->transform())
                                     : nullptr;
    // Line, hero and enemy can each disappear during the glide, so the routine below gets handles.
    // If no line was spawned its handle is empty, the loop ends at once and the move goes on
    // without it.
    const engine::Handle<engine::GameObject> lineHandle(line);
    const engine::Handle<HeroScript> hero(Owner);
    const engine::Handle<EnemyScript> pulled(&enemy);
    // The line keeps hero and enemy joined while the enemy moves (FollowEnemy).
    const engine::RoutineHandle follow = StartRoutine([](engine::Handle<engine::GameObject> shown,
                                                         engine::Handle<HeroScript> from,
                                                         engine::Handle<EnemyScript> to) -> engine::Routine {
        // The handles are parameters, not captures: a coroutine keeps its parameters in its own
        // frame, while captures would die with the temporary lambda at the first wait.
        while (shown && from && to) {
            if (auto* drawn = shown->GetComponent<engine::LineRenderer>()) {
                drawn->width = 0.15f;
                drawn->points = {from->Position().xy(), to->Position().xy()};
            }
            co_await engine::WaitFrames(1);
        }
    }(lineHandle, hero, pulled));
    const StageScript* board = StageScript::Of(CoreGameInstance);
    const StageCell* cell = board ? board->GetCell(endPosition) : nullptr;
    // Without a cell the enemy glides to where it already stands, so the callback that counts it
    // is still set up.
    const engine::Vec3 end = cell ? engine::Vec3{cell->Position().xy(), 0} : enemy.transform().Position();
    ZVTool::MoveTo(&enemy.gameObject(), end, MoveSeconds, engine::Ease::InOutExpo, {},
                   [self = engine::Handle<ActiveSkillPullAndTaunt>(this), lineHandle, follow, totalTargets] {
                       ActiveSkillPullAndTaunt* skill = self.Get();
                       if (!skill) return;
                       // The follower is stopped before its line is destroyed, so it won't draw on
                       // it again.
                       skill->StopRoutine(follow);
                       if (engine::GameObject* drawn = lineHandle.Get()) engine::Destroy(drawn);
                       // Counted only when the glide ends, so the use stays open while an enemy is
                       // still on its way.
                       skill->CheckForSkillComplete(++skill->targetsHit, totalTargets);
                   });
}

std::string ActiveSkillPullAndTaunt::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                                            const HeroData* /*heroData*/,
                                                            const HeroScript* /*heroScript*/) {
    using Tags = ActiveSkillPullAndTauntTags;
    // Falls back to the tables Init reads, here with the level the text is asked for rather than
    // that of an owned skill, so it can describe other levels too.
    const float reduction = ZVTool::GetValueOrDefault(Tags::DamageMultReduction, cumulativeParams,
                                                      GetValues(skillLevel, PullTauntDefaultValues::DebuffReduction));
    const int turns = ZVTool::GetValueOrDefault(Tags::Duration, cumulativeParams,
                                                int(GetValues(skillLevel, PullTauntDefaultValues::DebuffDuration)));
    // The multiplier is shown in hundredths as a whole number, so 0.3 becomes 30.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillPullAndTaunt", FormatSkillValueForDisplay(std::to_string(RoundWhole(reduction * 100)), true),
        FormatSkillValueForDisplay(std::to_string(turns), true));
}

// ---------------------------------------------------------------------------------------
// Registration

void RegisterTauntSkillClasses() {
    // TauntAllSkill isn't registered: it is the shared base of the first two skills, which supply
    // the hero's buffs.
    RegisterSkill<ActiveSkillTaunt>("ActiveSkillTaunt");
    RegisterSkill<ActiveSkillArmouredTaunt>("ActiveSkillArmouredTaunt");
    RegisterSkill<ActiveSkillPullAndTaunt>("ActiveSkillPullAndTaunt");
}
