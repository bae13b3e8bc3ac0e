#pragma once
// The effect-carrier role: anything that effects can attach to (heroes, enemies, board cells,
// balls). Each carrier owns one Effects container and announces what it gains and loses.

#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Value.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Effect;
class Effects;
class Source;

class IEffectable {
public:
    virtual ~IEffectable() = default;

    /// Binds `effect` (when present; `typeName` names its class for the error when absent)
    /// to this carrier and hands it to the container; the effect now active, or none.
    virtual Effect* AddEffect(Effect* effect, std::string_view typeName, std::shared_ptr<Source> source,
                              int duration, const engine::Dictionary& parameters) = 0;
    /// Takes `effect` off this carrier (an uncleansable one only with `removeUncleansable`).
    virtual void RemoveEffect(Effect* effect, bool removeUncleansable) = 0;
    virtual Effects& AttachedEffects() = 0;
    /// The carrier's engine object.
    virtual engine::GameObject& gameObject() const = 0;
    /// Where effect visuals attach.
    virtual engine::Transform& ViewParent() = 0;
    virtual engine::Event<Effect*>& EffectAddedDelegate() = 0;
    virtual engine::Event<Effect*>& EffectRemovedDelegate() = 0;

protected:
    /// The attach steps most carriers share: Init the effect on this carrier (a missing one
    /// logs "<typeName>, Effect could not be attached!"), hand it to the container, then
    /// OnEffectAttached and EffectAddedDelegate. The effect now active, or none.
    Effect* AttachEffect(Effect* effect, std::string_view typeName, std::shared_ptr<Source> source, int duration,
                         const engine::Dictionary& parameters);
    /// The removal steps every carrier shares: the container gives the effect back (an
    /// uncleansable one only with `removeUncleansable`), then it leaves its creator's list,
    /// gets OnEffectRemoved and EffectRemovedDelegate is raised. The removed effect, or none.
    Effect* DetachEffect(Effect* effect, bool removeUncleansable);
};
