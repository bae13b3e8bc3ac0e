#pragma once
// The counter badge under an enemy or a power-up: the turns until it expires (totems, charges,
// mana flowers, power-ups), the lives it has left (splitters) or the items it carries
// (thieves). It is a notification badge whose four priority counters carry the four numbers,
// so a badge shows the most urgent one that is set and hides once all are 0.
//
// The badge sits on a child of the widget's object: the badge hides its own object when no
// counter is set, and the widget stays there for its owner to find and to show or hide whole.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class NotificationBadgeScript;

class ExpiryUIScript : public engine::Component {
public:
    /// The badge template, in the battle templates folder.
    static constexpr const char* TemplatePath = "Prefabs/CoreGame/ExpiryUI";

    /// Set by the template.
    engine::Handle<NotificationBadgeScript> expiryBadge;

    /// Turns until the owner expires, on the low-priority counter.
    void SetExpiryTurnCount(int count);
    /// Lives left, on the medium-priority counter.
    void SetLifeCount(int count);
    /// Items a thief carries, on the gray-priority counter.
    void SetStealCount(int count);
    /// On the high-priority counter (the steal badge of an enemy's overlay).
    void SetHighPriorityTurnCount(int count);
    /// The badge's local scale becomes (width, height, its own z scale): a large owner keeps a
    /// badge of one cell's size.
    void SetNotificationBadgeScale(float width, float height);
};

/// Builds the badge "ExpiryUI" under `parent`: a coloured plate with the number on it, drawn
/// over the enemy overlay, hidden until a counter is set.
engine::GameObject* BuildExpiryUI(engine::Transform* parent);

/// Registers the badge template at ExpiryUIScript::TemplatePath.
void RegisterExpiryUITemplate();
