#pragma once
// A short row of the enemy info panel: an icon and a short text (an attack's damage), laid in
// the panel's grid of short rows.

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"

class EnemyInfoShortItemScript : public engine::Component {
public:
    /// A row with its parts under `parent`, `width` world units wide.
    static EnemyInfoShortItemScript* Create(engine::Transform* parent, float width);

    /// Icon by sprite name (the ability rows' collection) and text.
    void Init(const std::string& icon, const std::string& text);

    engine::Handle<engine::SpriteRenderer> infoSprite;
    engine::Handle<ZVText> infoText;
};
