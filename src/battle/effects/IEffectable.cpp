/*
 * Carriers share these two sequences, which keep the container, the effect's own hooks and the
 * carrier's delegates in step.
 */
#include "src/battle/effects/IEffectable.h"

#include <string>

#include "src/battle/effects/Effect.h"
#include "src/battle/effects/Effects.h"
#include "src/foundation/ZVDebug.h"

Effect* IEffectable::AttachEffect(Effect* effect, std::string_view typeName, std::shared_ptr<Source> source,
                                  int duration, const engine::Dictionary& parameters) {
    if (effect)
        effect->Init(this, std::move(source), duration, parameters, effect->ShowInUI());
    else
        ZVDebug::LogError(std::string(typeName) + ", Effect could not be attached!");
    // The container is asked even when the effect is missing. The steps after it use the effect it
    // returns, not the one passed in.
    Effect* attached = AttachedEffects().AddEffect(effect);
    if (!attached) return nullptr;
    attached->OnEffectAttached();
    EffectAddedDelegate().Invoke(attached);
    return attached;
}

Effect* IEffectable::DetachEffect(Effect* effect, bool removeUncleansable) {
    Effect* removed = AttachedEffects().RemoveEffect(effect, removeUncleansable, true);
    // When the container gives nothing back, no hook runs and no removal is announced.
    if (!removed) return nullptr;
    removed->RemoveCreatedEffectFromSource();
    removed->OnEffectRemoved();
    EffectRemovedDelegate().Invoke(removed);
    return removed;
}
