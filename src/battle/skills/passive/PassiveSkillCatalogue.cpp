/*
 * Binds each passive and leader skill id to its C++ class and to the methods that write its level
 * texts, so that both can later be found by id. The buff and stat-buff skills and two single
 * skills are registered here one by one. The larger families are reached through start-up
 * functions of their own, called from the same place. RegisterSkill leaves the texts of an id
 * already known as they are, so a family registered earlier can be registered again here.
 */
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"

#include "src/battle/effects/RefundManaEffect.h"
#include "src/battle/skills/active/ArrowAndWaveSkills.h"
#include "src/battle/skills/active/BoardStrikeSkills.h"
#include "src/battle/skills/active/ChainSkills.h"
#include "src/battle/skills/active/MoltenRainSkill.h"
#include "src/battle/skills/active/ShotBuffSkills.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/active/SupportSkills.h"
#include "src/battle/skills/passive/LeaderSkill.h"
#include "src/battle/skills/passive/PassiveSkillBoardSpawns.h"
#include "src/battle/skills/passive/PassiveSkillBuff.h"
#include "src/battle/skills/passive/PassiveSkillGuards.h"
#include "src/battle/skills/passive/PassiveSkillLavaField.h"
#include "src/battle/skills/passive/PassiveSkillMarks.h"
#include "src/battle/skills/passive/PassiveSkillShotPassives.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"
#include "src/battle/skills/passive/PassiveSkillStacks.h"
#include "src/battle/skills/passive/PassiveSkillTeamBuffs.h"
#include "src/battle/skills/active/BoardMoveSkills.h"

void RegisterPassiveSkillClasses() {
    // An effect class, not a skill: it goes to the Effect registry and so has no skill id or
    // texts.
    Effect::RegisterClass<RefundManaEffect>();

    RegisterSkill<LeaderSkillHuman>("LeaderSkillHuman");

    // Id is the class name turned into a string by PASSIVE_SKILL_BUFF, so renaming one of these
    // classes also renames its skill id and the SKILL_NAME_ and SKILL_DESC_ keys built from it.
    RegisterSkill<PassiveSkillDurability>(PassiveSkillDurability::Id);
    RegisterSkill<PassiveSkillAccuracy>(PassiveSkillAccuracy::Id);
    RegisterSkill<PassiveSkillBallFrenzy>(PassiveSkillBallFrenzy::Id);
    RegisterSkill<PassiveSkillRecklessDamage>(PassiveSkillRecklessDamage::Id);
    RegisterSkill<PassiveSkillPrecisionStrike>(PassiveSkillPrecisionStrike::Id);
    RegisterSkill<PassiveSkillMaxUses>(PassiveSkillMaxUses::Id);
    RegisterSkill<PassiveSkillHPMult>(PassiveSkillHPMult::Id);
    RegisterSkill<PassiveSkillDurabilityMult>(PassiveSkillDurabilityMult::Id);
    RegisterSkill<PassiveSkillCritChance>(PassiveSkillCritChance::Id);
    RegisterSkill<PassiveSkillCritRate>(PassiveSkillCritRate::Id);

    // These ids are typed by hand, so a renamed class keeps its old id until the string is changed
    // too. The classes are empty; both description methods come from PassiveSkillStatBuff, which
    // picks the text by the "BonusType" parameter rather than by the id.
    RegisterSkill<PassiveSkillStatBuffBlockChance>("PassiveSkillStatBuffBlockChance");
    RegisterSkill<PassiveSkillStatBuffBlockRate>("PassiveSkillStatBuffBlockRate");
    RegisterSkill<PassiveSkillStatBuffCritChance>("PassiveSkillStatBuffCritChance");
    RegisterSkill<PassiveSkillStatBuffCritRate>("PassiveSkillStatBuffCritRate");
    RegisterSkill<PassiveSkillStatBuffDamageBase>("PassiveSkillStatBuffDamageBase");
    RegisterSkill<PassiveSkillStatBuffHPBase>("PassiveSkillStatBuffHPBase");

    RegisterStrikeSkillClasses();
    RegisterSupportSkillClasses();
    RegisterChainSkillClasses();
    RegisterStandingAndReactionSkillClasses();
    RegisterShotAndDamageOverTimeSkillClasses();
    RegisterBoardMoveSkillClasses();
    RegisterSkill<PassiveSkillLavaField>("PassiveSkillLavaField");
    RegisterBoardStrikeSkillClasses();
    RegisterMarkAndKillSkillClasses();
    RegisterStackingSkillClasses();
    RegisterShotPassiveSkillClasses();
    RegisterArrowAndWaveSkillClasses();
    RegisterProtectionSkillClasses();
    RegisterMoltenRainSkillClasses();
    RegisterTeamBuffSkillClasses();
    RegisterBoardSpawnSkillClasses();
}
