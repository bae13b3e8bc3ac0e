#include "src/battle/presentation/HeroActiveSkillButtonScript.h"

#include "engine/scene/GameObject.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/ActiveSkill.h"

void HeroActiveSkillButtonScript::Init(HeroScript* heroScript, ActiveSkill* activeSkill) {
    if (!heroScript || !activeSkill) {
        hero_ = {};
        skill_ = nullptr;
        iconName.clear();
        manaCost = 0;
        cooldown = 0;
        gameObject().SetActive(false);
        return;
    }
    hero_ = engine::MakeHandle(heroScript);
    skill_ = activeSkill;
    iconName = activeSkill->SkillID.empty() ? DefaultIcon : "icon" + activeSkill->SkillID;
    manaCost = activeSkill->ManaCost;
    cooldown = activeSkill->GetCooldown();
    gameObject().SetActive(true);
}
