/*
 * Runs skills that lay a buff on the hero or change the aimer, and builds their texts. One class
 * serves a table of rows: registration walks the table, and each skill object later finds its row
 * again by its id to decide whether it may be used, what it plays and which buff it lays. Table
 * skills and the battle-long explosive ball pass through one shared routine that starts, lays the
 * buff and completes in a single call. The piercing shot goes its own way: it completes only when
 * its ring aimer calls back, then keeps its own turn count across the turn and ball callbacks.
 */
#include "src/battle/skills/active/ShotBuffSkills.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/FeyPortalEffects.h"
#include "src/battle/effects/PiercingShotBallEffect.h"
#include "src/battle/effects/PoisonAreaEffect.h"
#include "src/battle/effects/ShotBallEffects.h"
#include "src/battle/effects/ShotBuffEffects.h"
#include "src/battle/heroes/AimerScript.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/skills/active/DamageOverTimeSkills.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/objects/PierceBallAimer.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroData.h"
#include "src/model/HeroSkillBaseInfo.h"

namespace {

// Shared by Percent and ShortNumber, so a change here shows in both the level texts and the
// tooltips.
constexpr float kPercentThreshold = 10;

std::string Value(float value) { return HeroSkill::FormatSkillValueForDisplay(value, true); }
std::string Percent(float fraction) {
    return HeroSkill::FormatSkillValueAsPercentageForDisplay(fraction, true, kPercentThreshold);
}
std::string ShortNumber(float value) { return ZVTool::GetShortStringHeroDamage(value, kPercentThreshold); }
// A missing key reads as 0 unless the caller gives another fallback. Callers that show `1 -
// Read(...)` therefore show 100% for a missing key.
float Read(const engine::Dictionary& parameters, std::string_view key, float fallback = 0) {
    return ZVTool::GetValueOrDefault(key, parameters, fallback);
}

/// The hero's ball damage: the record's when given, else the battle hero's, else 1.
float BallDamageOf(const HeroData* heroData, const HeroScript* heroScript) {
    // Level texts can be asked for with a record, with a battle hero or with neither, so both
    // pointers may be null here.
    if (heroData) return heroData->GetBallDamage();
    return heroScript ? heroScript->BallDamage() : 1;
}

/// The hero's ball count: the record's when given, else the battle hero's, else 0.
int BallCountOf(const HeroData* heroData, const HeroScript* heroScript) {
    if (heroData) return heroData->GetBallCount();
    return heroScript ? heroScript->BallCount() : 0;
}

/// The piercing shot's ring aimer on the aimer of `skill`'s battle, made there on first need
/// (`make`); null without a battle or an aimer or, not making, without a ring.
PierceBallAimer* PierceAimer(const HeroSkill& skill, bool make) {
    FiringScript* firing = skill.Session() ? skill.Session()->Firing() : nullptr;
    engine::GameObject* aimer = firing ? firing->aimerGO : nullptr;
    if (!aimer) return nullptr;
    // An existing ring is reused, so arming again on a later turn does not stack a second ring
    // under the aimer.
    if (auto* ring = aimer->GetComponentInChildren<PierceBallAimer>(true)) return ring;
    // The ring is made as a child of the aimer, which is where the search above finds it on the
    // next call.
    engine::GameObject* made = make ? engine::Templates::Instantiate(PierceBallAimer::TemplatePath, &aimer->transform()) : nullptr;
    return made ? made->GetComponent<PierceBallAimer>() : nullptr;
}

/// Arms the ring; `onPlayed` runs once its rings are in, at once when there is no ring.
void PowerUpPierceAimer(const HeroSkill& skill, std::function<void()> onPlayed) {
    // The callback has to run on both paths: the piercing shot lays its buff and completes inside
    // it, so dropping it when there is no ring would leave the skill started but never completed.
    // An empty callback is allowed and is what the turn start passes.
    if (PierceBallAimer* ring = PierceAimer(skill, true))
        ring->ActivateAimer(std::move(onPlayed));
    else if (onPlayed)
        onPlayed();
}
void PlayPierceAimerShot(const HeroSkill& skill) {
    // Looks the ring up without making one, so a shot with no armed ring plays nothing.
    if (PierceBallAimer* ring = PierceAimer(skill, false)) ring->Shoot();
}

using ZVTool::Green;

/// The shot skills' summons at the launch point: a ring of sparks in each skill's colour.
constexpr BurstTemplate kSummons[] = {
    {ActiveSkillShotBuff::ExplosiveBallSummon, {"SkillSummon", {1, 0.65f, 0.25f, 1}, {0.9f, 0.2f, 0.05f, 0}, 2.2f, 0.3f, 0.6f, 20}},
    {ActiveSkillShotBuff::SplitShotSummon, {"SkillSummon", {0.6f, 1, 0.7f, 1}, {0.2f, 0.8f, 0.4f, 0}, 2.2f, 0.3f, 0.6f, 20}},
    {ActiveSkillShotBuff::WeaponReplicatorSummon, {"SkillSummon", {0.85f, 0.85f, 1, 1}, {0.5f, 0.5f, 0.9f, 0}, 2.2f, 0.3f, 0.6f, 20}},
};

}  // namespace

void RegisterShotBuffSkillTemplates() { RegisterBurstTemplates(kSummons); }

// The effect classes are registered along with the skills because the skills here create most of
// their buffs by class name.
void RegisterShotAndDamageOverTimeSkillClasses() {
    RegisterShotBuffEffectClasses();
    Effect::RegisterClass<PoisonAreaEffect>();

    // Registers one class under several ids, one per table row; the two skills below have a class
    // and an id of their own.
    ActiveSkillShotBuff::RegisterRows();
    RegisterSkill<ActiveSkillExplosiveFirstBall>(ActiveSkillExplosiveFirstBall::Id);
    RegisterSkill<ActiveSkillPiercingShot>(ActiveSkillPiercingShot::Id);
    RegisterDamageOverTimeSkillClasses();
}

// ---- the shared use -----------------------------------------------------------------------

void ShotBuffSkill::UseBuff(const BuffUse& use) {
    // The order matters to listeners: the start is announced before any visual or buff exists, and
    // completion only after the buff has been created. A permanent buff gets duration -1 and a
    // source built from this skill, and goes when that source is killed; any other buff gets the
    // skill's own source and duration.
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (view && Owner) view->Activate(Owner->Position());
    if (use.summonTemplate) {
        // Without an owner the visual falls back to the origin, unless it belongs at the launch
        // point, which needs no owner.
        const engine::Vec3 at = use.summonAtLaunchPoint ? LaunchIndicatorPosition(CoreGameInstance)
                                                        : (Owner ? Owner->Position() : engine::Vec3{});
        CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, use.summonTemplate, at, 2);
    }
    // The buff's dictionary is a copy of the skill's: what the buff writes stays its own.
    Effect::CreateEffect(use.buffClass, {.target = Owner,
                                         .source = use.permanent ? std::make_shared<HeroSkillSource>(this) : Source,
                                         .duration = use.permanent ? -1 : duration,
                                         .removeOnSourceKilled = use.permanent,
                                         .parameters = std::make_shared<engine::Dictionary>(Parameters)});
    // Nothing above waits, so completion comes in the same call as the start, while the summon
    // visual is still playing.
    FireActiveSkillCompleteDelegate();
}

// ---- the table-driven buff skills ---------------------------------------------------------

struct ActiveSkillShotBuff::Row {
    // Compared with the skill's id and also used as the registration key, so it must be unique:
    // with a duplicate, the lookup would return the first row for both.
    std::string_view id;
    /// The buff kind in force that keeps the skill from being used.
    enum class Blocker { AimerEffect, ShotEffect } blockedBy;
    /// Played in this order when used; None ends the list.
    std::array<SoundEnum, 2> sounds;
    BuffUse use;
    // A plain function pointer, so the row's lambda cannot capture; it takes its numbers from the
    // live skill it is given.
    std::string (*toolTip)(const ActiveSkillShotBuff& skill);
    // Works from a parameter dictionary instead of a skill, so it can describe a level no hero has
    // in battle. Both hero pointers may be null.
    std::string (*cumulativeLevelDesc)(const engine::Dictionary& cumulativeParams, const HeroData* heroData,
                                       const HeroScript* heroScript);
};

namespace {

using Row = ActiveSkillShotBuff::Row;

// The values fill the localized string by position, so their order has to match that string.
std::string ToolTip(const HeroSkill& skill, auto... values) {
    return LocalizationModel::GetFormattedString("SKILL_TOOLTIP_" + skill.SkillID, values...);
}

// Must stay in static storage: the registered description callbacks hold references into this
// table, and row lookups return pointers to it. A new row is registered without further code.
const Row kRows[] = {
    {.id = "ActiveSkillAimerLength",
     .blockedBy = Row::Blocker::AimerEffect,
     .sounds = {SoundEnum::ActiveSkillAimerLength, SoundEnum::None},
     .use = {.buffClass = AimerStyleEffect::ClassName,
             .summonTemplate = ActiveSkillShotBuff::AimerBuffTemplate,
             .summonAtLaunchPoint = true},
     .toolTip = [](const ActiveSkillShotBuff& skill) {
         // The length is shown as the gain over the normal aimer: a multiplier of 1.5 shows 50.
         // The critical chance is a fraction, so 0.2 shows 20.
         return ToolTip(skill, ShortNumber(skill.critChance * 100), ShortNumber((skill.aimerLengthMult - 1) * 100),
                        skill.duration);
     },
     .cumulativeLevelDesc = [](const engine::Dictionary& params, const HeroData*, const HeroScript*) {
         // The order here is length, duration, chance, while the tooltip above starts with the
         // chance; the two strings are filled separately.
         return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillAimerLength",
                                                      Percent(Read(params, "AimerLengthMult") - 1),
                                                      Value(Read(params, "Duration")), Percent(Read(params, "CritChance")));
     }},
    {.id = "ActiveSkillExplosiveBall",
     .blockedBy = Row::Blocker::ShotEffect,
     .sounds = {SoundEnum::BuffEffect, SoundEnum::ActiveSkillExplosiveBalls},
     .use = {.buffClass = ExplosiveBallHeroBuff::ClassName,
             .summonTemplate = ActiveSkillShotBuff::ExplosiveBallSummon,
             .summonAtLaunchPoint = true},
     .toolTip = [](const ActiveSkillShotBuff& skill) {
         // With a ball damage of 40 and a multiplier of 0.5 this shows 20. Without an owner the
         // ball damage counts as 1, so the bare multiplier is shown.
         const float damage = (skill.Owner ? skill.Owner->BallDamage() : 1) * skill.baseDamageMult;
         return ToolTip(skill, ShortNumber(damage), skill.areaX, skill.areaY);
     },
     .cumulativeLevelDesc = [](const engine::Dictionary& params, const HeroData* heroData, const HeroScript* heroScript) {
         // The same product as in the tooltip, but the ball damage comes from the hero record
         // first and from the battle hero only when there is no record.
         const float damage = Read(params, "BaseDamageMult") * BallDamageOf(heroData, heroScript);
         return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillExplosiveBall",
                                                      Value(Read(params, "Duration")), Value(damage),
                                                      Value(Read(params, "AreaX")), Value(Read(params, "AreaY")));
     }},
    {.id = "ActiveSkillSplitShot",
     .blockedBy = Row::Blocker::ShotEffect,
     .sounds = {SoundEnum::BuffEffect, SoundEnum::None},
     .use = {.buffClass = SplitShotHeroBuff::ClassName, .summonTemplate = ActiveSkillShotBuff::SplitShotSummon},
     .toolTip = [](const ActiveSkillShotBuff& skill) {
         // Goes through the common skill damage formula, growth rate included, instead of the
         // plain product the explosive ball uses.
         const float damage =
             HeroSkill::GetSkillDamageAmount(skill.baseDamageMult, skill.damageMult, skill.growthRate, nullptr, skill.Owner);
         return ToolTip(skill, ShortNumber(damage), skill.areaX, skill.areaY);
     },
     .cumulativeLevelDesc = [](const engine::Dictionary& params, const HeroData* heroData, const HeroScript* heroScript) {
         // Falls back to 1, not 0, so a level without this key shows the hero's plain ball count.
         const float mult = Read(params, "SplitBallCountMult", 1);
         // Rounded down: a multiplier of 1.5 on 7 balls gives 10.5 and shows 10. With neither
         // record nor hero the count is 0.
         const int balls = int(std::floor(mult * float(BallCountOf(heroData, heroScript))));
         return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillSplitShot",
                                                      Value(Read(params, "SplitBallCount")),
                                                      Value(Read(params, "Duration")), Value(float(balls)));
     }},
    {.id = "ActiveSkillWeaponReplicator",
     .blockedBy = Row::Blocker::ShotEffect,
     .sounds = {SoundEnum::ActiveSkillWeaponReplicator, SoundEnum::None},
     .use = {.buffClass = WeaponReplicatorHeroBuffEffect::ClassName,
             .summonTemplate = ActiveSkillShotBuff::WeaponReplicatorSummon},
     .toolTip = [](const ActiveSkillShotBuff& skill) {
         // The durability is shown as the part lost: a multiplier of 0.75 shows as 25%.
         return ToolTip(skill, Value(skill.ballBonusMult), skill.duration, Percent(1 - skill.durabilityMult));
     },
     .cumulativeLevelDesc = [](const engine::Dictionary& params, const HeroData*, const HeroScript*) {
         // The cast cuts the ball bonus to a whole number, so 2.9 would read as 2.
         return LocalizationModel::GetFormattedString(
             "SKILL_DESC_ActiveSkillWeaponReplicator", Value(float(int(Read(params, "BallBonusMult")))),
             Value(Read(params, "Duration")), Percent(1 - Read(params, "DurabilityMult")));
     }},
    {.id = "ActiveSkillFeyPortal",
     .blockedBy = Row::Blocker::AimerEffect,
     .sounds = {SoundEnum::ActiveSkillFeyPortal, SoundEnum::None},
     .use = {.buffClass = FeyPortalHeroBuffEffect::ClassName},
     .toolTip = [](const ActiveSkillShotBuff& skill) { return ToolTip(skill, skill.duration, skill.damageMult); },
     .cumulativeLevelDesc = [](const engine::Dictionary& params, const HeroData*, const HeroScript*) {
         // The ball damage is shown as a reduction, a multiplier of 0.8 giving 20%, while the
         // damage taken is already a fraction and is shown as it is.
         return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillFeyPortal", Value(Read(params, "Duration")),
                                                      Percent(1 - Read(params, "BallDamageMult")),
                                                      Percent(Read(params, "DamageTakenPermanent")));
     }},
};

}  // namespace

void ActiveSkillShotBuff::RegisterRows() {
    for (const Row& row : kRows) {
        HeroSkillDescriptionMethods methods = DescriptionMethodsOf<ActiveSkillShotBuff>();
        // The level text is asked for without a skill object, so there is no id to find the row
        // by; the callback carries its row instead. Capturing by reference holds because the table
        // lives as long as the program.
        methods.GetCumulativeLevelDesc = [&row](const engine::Dictionary& params, int, const HeroData* heroData,
                                                const HeroScript* heroScript) {
            return row.cumulativeLevelDesc(params, heroData, heroScript);
        };
        RegisterSkill<ActiveSkillShotBuff>(row.id, std::move(methods));
    }
}

// Callers must handle null: such a skill cannot be used, does nothing when activated and has an
// empty tooltip.
const ActiveSkillShotBuff::Row* ActiveSkillShotBuff::OwnRow() const {
    for (const Row& row : kRows)
        if (row.id == SkillID) return &row;
    return nullptr;
}

bool ActiveSkillShotBuff::CanUseActiveSkill() const {
    const Row* row = OwnRow();
    if (!row || !ActiveSkill::CanUseActiveSkill()) return false;
    // The two kinds are tested apart, so an aimer skill can still be used while a shot effect is
    // in force, and the other way round.
    return row->blockedBy == Row::Blocker::AimerEffect ? !IsAnyAimerEffectActive(CoreGameInstance)
                                                       : !IsAnyShotEffectActive(CoreGameInstance);
}

void ActiveSkillShotBuff::Activate() {
    const Row* row = OwnRow();
    // Leaves before the start is announced, so no start is left without its completion.
    if (!row) return;
    // A None entry is skipped. The sounds are requested before the shared use announces the start.
    for (SoundEnum sound : row->sounds)
        if (sound != SoundEnum::None) AudioManager::PlayOneSound(sound);
    UseBuff(row->use);
}

std::string ActiveSkillShotBuff::GetToolTipDesc() const {
    const Row* row = OwnRow();
    return row ? row->toolTip(*this) : std::string();
}

// ---- explosive first ball -------------------------------------------------------------------

std::vector<ITarget*> ActiveSkillExplosiveFirstBall::GetTargets(ITarget* target) const {
    // Just the chosen hero, with no spread to others; a null target gives an empty list.
    if (!target) return {};
    return {target};
}

bool ActiveSkillExplosiveFirstBall::IsValidTarget(ITarget* target) const {
    // The cast makes both sides pointers to the same base type, so the same object compares equal.
    // With no owner every target is refused.
    return target && target == static_cast<const ITarget*>(Owner);
}

void ActiveSkillExplosiveFirstBall::Activate() {
    AudioManager::PlayOneSound(SoundEnum::BuffEffect);
    // No summon visual is named, so only the activation view plays. The duration is not read from
    // the parameters, since a permanent buff ignores it.
    UseBuff({.buffClass = ExplosiveBallHeroBuff::ClassName, .permanent = true});
}

std::string ActiveSkillExplosiveFirstBall::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                                  const HeroData*, const HeroScript*) {
    std::string text;
    // Looks the key up instead of reading it with a fallback, so an absent or null multiplier
    // leaves the whole sentence out rather than showing 0x. The range counts outward from the
    // centre: 1 shows as 3, 2 as 5.
    if (const engine::Value* mult = cumulativeParams.Find("DamageMult"); mult && !mult->IsNull())
        text = LocalizationModel::GetFormattedString(
                   "ACTIVE_SKILL_ExplosiveBallCumulativeDesc", Green(ZVTool::FormatLargeNumber(Read(cumulativeParams, "DamageMult")) + "x"),
                   Green(std::to_string(2 * int(Read(cumulativeParams, "Range")) + 1))) +
               "\n";
    // Appended after the line break of the damage text, or standing alone when there is no damage.
    // A chance of 0.15 shows as +15.
    if (const engine::Value* chance = cumulativeParams.Find("Chance"); chance && !chance->IsNull())
        text += LocalizationModel::GetFormattedString(
            "ACTIVE_SKILL_ExplosiveBallChain", Green("+" + ZVTool::FormatLargeNumber(Read(cumulativeParams, "Chance") * 100)));
    return text;
}

std::string ActiveSkillExplosiveFirstBall::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    const engine::Dictionary& own = info.GetLevelParameters(skillLevel);
    const std::string damage = Green(ZVTool::FormatLargeNumber(Read(own, "DamageMult")) + "x");
    // The range is taken from the cumulative parameters, while the damage above is the level's
    // own: a level that adds 1 to an earlier 1 must show the full width of 5, not 3.
    const std::string range = Green(std::to_string(2 * int(Read(info.GetCumulativeParameters(skillLevel), "Range")) + 1));
    // The cases fix which kind of gain each level brings, so moving a gain to another level in the
    // skill's data means moving its case here too.
    switch (skillLevel) {
        case 1:
            return LocalizationModel::GetFormattedString("ACTIVE_SKILL_ExplosiveBallCumulativeDesc", damage, range);
        case 2: case 4: case 6: case 8: case 9:
            return LocalizationModel::GetFormattedString("ACTIVE_SKILL_ExplosiveBallDamage", damage);
        // The cooldown is stored as a negative change and negated for the text: -1 reads as a
        // reduction of 1.
        case 3: case 7:
            return LocalizationModel::GetFormattedString(
                "ACTIVE_SKILL_CooldownReduction", Green(ZVTool::FormatLargeNumber(-Read(own, "Cooldown"))));
        case 5:
            return LocalizationModel::GetFormattedString("ACTIVE_SKILL_ExplosiveBallRange", range);
        case 10:
            return LocalizationModel::GetFormattedString(
                "ACTIVE_SKILL_ExplosiveBallChain", Green("+" + ZVTool::FormatLargeNumber(Read(own, "Chance") * 100)));
        default:
            ZVDebug::LogError("Localization Error, no description for given skillLevel.");
            return {};
    }
}

// ---- piercing shot --------------------------------------------------------------------------

bool ActiveSkillPiercingShot::CanUseActiveSkill() const {
    // The marker buff laid on activation is what this test finds, so the skill also keeps itself
    // from being used again while that buff is in force.
    return ActiveSkill::CanUseActiveSkill() && !IsAnyShotEffectActive(CoreGameInstance);
}

void ActiveSkillPiercingShot::Activate() {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    // Cleared on each use, or the clean-up at the end of the last turn would be skipped the second
    // time the skill is used.
    isAimerDestroyed = false;
    durationLeft = duration;
    AimerScript::SetAimerStyle(CoreGameInstance, 0);
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillAimerLength);
    // Buff and completion wait for the ring's animation, which is why the shared routine is not
    // used here. The callback holds `this`, so the skill has to outlive the animation; without a
    // ring it runs at once.
    PowerUpPierceAimer(*this, [this] {
        Effect::CreateEffect(PiercingShotEffect::ClassName,
                             {.target = Owner,
                              .source = Source,
                              .duration = duration,
                              .parameters = std::make_shared<engine::Dictionary>(Parameters)});
        FireActiveSkillCompleteDelegate();
    });
}

void ActiveSkillPiercingShot::OnTurnStartPlayer() {
    ShotBuffSkill::OnTurnStartPlayer();
    // Arms the ring again for each remaining turn, making it if it is gone. The callback is empty
    // because the use has already completed.
    if (durationLeft > 0) PowerUpPierceAimer(*this, {});
}

void ActiveSkillPiercingShot::OnBallsReady() {
    const CoreGameController* controller = BattleLink::Of(*this);
    // Goes by the skill's own count and not by the marker buff.
    if (durationLeft <= 0 || !controller) return;
    // Takes every live ball of the battle, not just the owner's. Each gets its own copy of the
    // parameters and an effect without a turn limit, so the turn count is kept by handing out no
    // more effects once it runs out.
    for (BallScript* ball : controller->State().AllBalls.Live())
        Effect::CreateEffect<PiercingShotBallEffect>({.target = ball,
                                                      .source = Source,
                                                      .duration = -1,
                                                      .removeOnSourceKilled = true,
                                                      .parameters = std::make_shared<engine::Dictionary>(Parameters)});
    PlayPierceAimerShot(*this);
}

void ActiveSkillPiercingShot::OnTurnEndPlayer() {
    // With a duration of 2, the first turn end leaves 1 and keeps the ring, and the second leaves
    // 0 and falls through to the clean-up. The test keeps the count from going below 0.
    if (durationLeft >= 1) --durationLeft;
    if (durationLeft > 0 || isAimerDestroyed) return;
    AimerScript::ResetStyle(CoreGameInstance);
    // Lets the clean-up run once per use; otherwise each later turn end would reset the aimer
    // style again, even one set by another skill.
    isAimerDestroyed = true;
    // Looked up without making one, so a ring is not created just to be destroyed.
    if (PierceBallAimer* ring = PierceAimer(*this, false)) engine::Destroy(&ring->gameObject());
}

std::string ActiveSkillPiercingShot::GetToolTipDesc() const {
    // Counts the balls of all heroes, since the total bonus is split over the whole team: a total
    // of 3 over 30 balls shows 10 for each. Outside a battle the count stays 0.
    int balls = 0;
    if (const CoreGameController* controller = BattleLink::Of(*this))
        for (const HeroScript* hero : controller->AllHeroes()) balls += hero->BallCount();
    // No balls in the team: the share is shown as 0 instead of a division by zero.
    const float share = balls > 0 ? damageMultBonusTotal / float(balls) * 100 : 0;
    return LocalizationModel::GetFormattedString("SKILL_TOOLTIP_" + SkillID, ShortNumber(share), duration);
}

std::string ActiveSkillPiercingShot::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                            const HeroData*, const HeroScript*) {
    // The durability loss is shown as the multiplier itself, not as a reduction, and a missing key
    // counts as the full loss of 100%.
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillPiercingShot",
                                                 Value(Read(cumulativeParams, "Duration")),
                                                 Percent(Read(cumulativeParams, "DurabilityLossMult", 1)));
}
