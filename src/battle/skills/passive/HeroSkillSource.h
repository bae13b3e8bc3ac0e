#pragma once
// A hero skill as the origin of a damage or an effect: the skill and the hero that owns it.

#include "engine/scene/Object.h"
#include "src/battle/board/Source.h"

class HeroScript;
class HeroSkill;

class HeroSkillSource final : public Source {
public:
    /// The skill and its owner at the time of the call; both read null once gone.
    explicit HeroSkillSource(::HeroSkill* skill);
    ::SourceType SourceType() const override { return ::SourceType::HeroSkill; }

    const engine::Handle<::HeroSkill> HeroSkill;
    const engine::Handle<::HeroScript> HeroScript;
};
