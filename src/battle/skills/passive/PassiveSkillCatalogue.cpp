#include "src/battle/skills/passive/PassiveSkillCatalogue.h"

#include <string_view>

#include "src/battle/effects/RefundManaEffect.h"
#include "src/battle/skills/passive/LeaderSkill.h"
#include "src/battle/skills/passive/PassiveSkillBuff.h"
#include "src/battle/skills/passive/common/SkillDescriptions.h"
#include "src/model/HeroSkillDescriptionLookup.h"

namespace {

/// Registers class T as the skill `skillId` with its description methods.
template <class T>
void RegisterSkill(std::string_view skillId) {
    HeroSkill::RegisterClass<T>(skillId);
    HeroSkillDescriptionMethods methods;
    methods.GetCumulativeLevelDesc = &T::GetCumulativeLevelDesc;
    if constexpr (requires { &T::GetLevelDesc; })
        methods.GetLevelDesc = &T::GetLevelDesc;
    else
        methods.GetLevelDesc = &SkillDescriptions::GetLevelDesc;
    methods.GetSkillPerTagBonusLocalizationInfo = [](const engine::Dictionary&, int, const HeroData*,
                                                     const HeroScript*) {
        return std::optional<HeroSkillPerTagBonusLocalizationInfo>();
    };
    HeroSkillDescriptionLookup::Register(skillId, std::move(methods));
}

}  // namespace

void RegisterPassiveSkillClasses() {
    Effect::RegisterClass<RefundManaEffect>();

    RegisterSkill<LeaderSkillHuman>("LeaderSkillHuman");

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

    RegisterSkill<PassiveSkillStatBuffBlockChance>("PassiveSkillStatBuffBlockChance");
    RegisterSkill<PassiveSkillStatBuffBlockRate>("PassiveSkillStatBuffBlockRate");
    RegisterSkill<PassiveSkillStatBuffCritChance>("PassiveSkillStatBuffCritChance");
    RegisterSkill<PassiveSkillStatBuffCritRate>("PassiveSkillStatBuffCritRate");
    RegisterSkill<PassiveSkillStatBuffDamageBase>("PassiveSkillStatBuffDamageBase");
    RegisterSkill<PassiveSkillStatBuffHPBase>("PassiveSkillStatBuffHPBase");
}
