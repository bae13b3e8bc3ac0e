#pragma once
// An effect as the origin of a damage or a heal: what a damage-over-time tick, a totem strike
// or a shield burst names as its source. Made by the effect itself when it is bound.

#include "engine/scene/Object.h"
#include "src/battle/board/Source.h"

class Effect;

class EffectSource final : public Source {
public:
    explicit EffectSource(::Effect* effect) : Effect(effect) {}
    ::SourceType SourceType() const override { return ::SourceType::Effect; }

    /// The effect; null once its component is gone.
    const engine::Handle<::Effect> Effect;
};
