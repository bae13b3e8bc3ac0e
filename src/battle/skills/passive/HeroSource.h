#pragma once
// A hero as the origin of a damage, a heal or an effect: damage shared between heroes, a
// hero's own HP changes, the extra balls a trail brings to a hero.

#include "engine/scene/Object.h"
#include "src/battle/board/Source.h"

class HeroScript;

class HeroSource final : public Source {
public:
    explicit HeroSource(::HeroScript* hero) : HeroScript(hero) {}
    ::SourceType SourceType() const override { return ::SourceType::Hero; }

    /// The hero; null once it is gone.
    const engine::Handle<::HeroScript> HeroScript;
};
