/*
 * Bends the comet skill to a lesson: while the lesson's enemy lives, GetTargets and Activate both
 * put its cell, found by LessonCell, in place of the player's aim, so the previewed square and the
 * strike agree. Record builds the skill's data, from which Init reads the range back.
 * IsValidTarget keeps the base skill's answer and only reports it to the listener.
 */
#include "src/tutorials/battle/TutorialActiveSkillAoeDamage.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Value.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/HeroSkillBaseInfo.h"

namespace Tutorials {

::HeroSkillData TutorialActiveSkillAoeDamage::Record() {
    const engine::Dictionary parameters{{"Cooldown", Cooldown}, {"InitialCooldown", InitialCooldown}, {"Range", Range}};
    // The level key "1" has to match the level 1 given to HeroSkillData below.
    const engine::Dictionary entry{
        {std::string(HeroSkillBaseInfo::Tags::SkillID), std::string(Id)},
        {std::string(HeroSkillBaseInfo::Tags::Type), std::string("Active")},
        {std::string(HeroSkillBaseInfo::Tags::LevelData),
         engine::Dictionary{{"1", engine::Dictionary{{"UnlockReq", engine::Dictionary{}}, {"Params", parameters}}}}}};
    return ::HeroSkillData(HeroSkillBaseInfo::FromDocument(ServerSkillID, entry, nullptr), 1);
}

void TutorialActiveSkillAoeDamage::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkillAoeDamage::Init(heroSkillData, owner);
    columnRange = rowRange = ZVTool::GetValueOrDefault("Range", Parameters, Range);
    // The range counts cells each way from the centre: a range of 1 gives 2 * 1 + 1 = 3, a square
    // of 3 by 3.
    areaX = areaY = 2 * columnRange + 1;  // the blast's size
    // Ready at the first turn whatever the record says: the lesson teaches it there.
    SetCurrentCooldown(0);
}

void TutorialActiveSkillAoeDamage::SetLessonTarget(EnemyScript* enemy, AimHeard heard) {
    lessonTarget_ = engine::Handle<EnemyScript>(enemy);
    // A null enemy also drops the listener, even one passed in the same call.
    aimHeard_ = enemy ? std::move(heard) : AimHeard();
}

// Looked up afresh on each call, so it follows an enemy that moves.
StageCell* TutorialActiveSkillAoeDamage::LessonCell() const {
    const EnemyScript* target = lessonTarget_.Get();
    const StageScript* board = target && !target->IsDead ? StageScript::Of(*target) : nullptr;
    return board ? board->GetCell(target->BoardPosition()) : nullptr;
}

std::vector<ITarget*> TutorialActiveSkillAoeDamage::GetTargets(ITarget* target) const {
    // Names the base class's test on purpose: the override would report an aim to the listener for
    // each preview.
    StageCell* lesson = ActiveSkillAoeDamage::IsValidTarget(target) ? LessonCell() : nullptr;
    return ActiveSkillAoeDamage::GetTargets(lesson ? lesson : target);
}

bool TutorialActiveSkillAoeDamage::IsValidTarget(ITarget* target) const {
    const bool valid = ActiveSkillAoeDamage::IsValidTarget(target);
    // No cell under the locator is no aim: the marker keeps what it shows.
    if (target && aimHeard_ && lessonTarget_) aimHeard_(valid);
    return valid;
}

void TutorialActiveSkillAoeDamage::Activate() {
    OpenManualPick({.pool = Targeting::GetTargets(CoreGameInstance, TargetGroup::Enemies), .count = 1},
                   [this](const StrikeSkills::TargetList& chosen) {
                       // Found when the pick is made, not when it opens: if the lesson's enemy has
                       // died by then, the player's choice stands. An empty choice is passed on
                       // empty.
                       StageCell* cell = LessonCell();
                       Strike(cell && !chosen.empty() ? StrikeSkills::TargetList{cell} : chosen);
                   });
}

void RegisterTutorialSkillClasses() { RegisterSkill<TutorialActiveSkillAoeDamage>(TutorialActiveSkillAoeDamage::Id); }

}  // namespace Tutorials
