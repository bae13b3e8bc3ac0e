/*
 * Puts the turn count and the scale on the expiry badge; the text renderer is looked up in Awake,
 * and without one a count is ignored.
 */
#include "src/battle/powerups/PowerUpViews.h"

#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"

void ExpiryUIScript::Awake() { text_ = gameObject().GetComponentInChildren<engine::TextRenderer>(true); }

void ExpiryUIScript::SetExpiryTurnCount(int count) {
    if (text_) text_->text = std::to_string(count);
}

void ExpiryUIScript::SetNotificationBadgeScale(float width, float height) {
    transform().SetLocalScale({width, height, 1});
}
