#pragma once
// A long row of the enemy info panel: an ability's icon, its description and, when the ability
// has a cooldown, the hourglass with the turns of one cycle in a frame.

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"

class EnemyAbilityInfoItemScript : public engine::Component {
public:
    /// The collection the ability icons and the hourglass are drawn from.
    static constexpr const char* SpriteCollection = "UI";

    /// A row with its parts under `parent`, `width` world units wide.
    static EnemyAbilityInfoItemScript* Create(engine::Transform* parent, float width);

    /// Icon by sprite name, text, and cooldown text; the hourglass and the frame show only
    /// for a cooldown text that is not empty.
    void Init(const std::string& icon, const std::string& text, const std::string& cooldown);
    void SetSprite(const std::string& icon);
    void SetText(const std::string& text);
    /// Lays the description out again (after a language change or a resize).
    void ForceMeshUpdate();

    engine::Handle<engine::SpriteRenderer> infoSprite;
    engine::Handle<ZVText> infoText;
    engine::Handle<engine::SpriteRenderer> cooldownIcon;
    /// Its parent object is the frame.
    engine::Handle<ZVText> cooldownText;
};
