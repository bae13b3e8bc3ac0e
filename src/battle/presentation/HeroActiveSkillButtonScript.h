#pragma once
// One hero skill button of the battle HUD bar. The HUD binds it to a hero and one of its
// active skills at every new battle; a button bound to nothing hides itself.
//
// Its look (icon, mana cost, cooldown) is read from the bound skill when it is bound; the
// button's state machine, its targeting drag and its appearing effects come with the battle
// presentation.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class ActiveSkill;
class HeroScript;

class HeroActiveSkillButtonScript : public engine::Component {
public:
    /// The icon of a button whose skill has no id.
    static constexpr const char* DefaultIcon = "icon_DefaultNone";

    /// Binds the button to `heroScript` and `activeSkill` and shows it; with either missing
    /// the button is unbound and hidden.
    void Init(HeroScript* heroScript, ActiveSkill* activeSkill);
    /// The hero the button is bound to, or null (also once that hero is gone).
    HeroScript* Hero() const { return hero_.Get(); }
    ActiveSkill* Skill() const { return hero_.Get() ? skill_ : nullptr; }

    /// The look as bound: "icon" followed by the skill id, the mana cost and the cooldown.
    std::string iconName;
    int manaCost = 0;
    int cooldown = 0;

private:
    engine::Handle<HeroScript> hero_;
    ActiveSkill* skill_ = nullptr;
};
