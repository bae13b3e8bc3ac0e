#include "src/features/events/EventPanelParts.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelParts.h"
#include "src/ui/TabNavigator.h"

MenuButtonParts BuildMenuButton(engine::GameObject& page, const char* name, float x, float y, std::string_view background,
                                std::string_view icon, std::string_view caption) {
    constexpr engine::Vec2 kButton{1.5f, 1.5f};
    constexpr float kBadge = 0.5f;
    panelparts::Button button = panelparts::MakeButton(name, page, kButton, x, y, background);
    engine::GameObject& root = button.clickable->gameObject();
    root.transform().SetLocalPosition({x, y, 4 * panelparts::kFrontZ});
    button.caption->gameObject().SetActive(false);
    panelparts::Sprite(panelparts::Element("Icon", root, {1.0f, 1.0f}, 0, 0.15f), icon);
    ZVText* label = panelparts::Label(panelparts::Element("Caption", root, {1.5f, 0.45f}, 0, -0.55f), 2, 2.6f);
    label->SetText(std::string(caption));
    label->SetColour({0.24f, 0.16f, 0.1f, 1});
    NotificationBadgeScript* badge = BuildCountBadge(root, kButton.x / 2 - kBadge / 3, kButton.y / 2 - kBadge / 3, kBadge);
    root.SetActive(false);
    return {&root, button.clickable, button.sprite, label, badge};
}

NotificationBadgeScript* BuildCountBadge(engine::GameObject& parent, float x, float y, float size) {
    engine::RectTransform& rect = panelparts::Element("Badge", parent, {size, size}, x, y);
    rect.gameObject().SetActive(false);
    auto* sprite = rect.gameObject().AddComponent<engine::SpriteRenderer>("HUD", "badgeRed");
    sprite->size = {size, size};
    auto* badge = rect.gameObject().AddComponent<NotificationBadgeScript>();
    badge->sprite = engine::Handle<engine::SpriteRenderer>(sprite);
    auto* count = panelparts::Element("Count", rect.gameObject(), {size, size}).gameObject().AddComponent<engine::TextRenderer>();
    count->fontSize = 0.3f;
    count->alignment = engine::TextAlign::Center;
    badge->countText = engine::Handle<engine::TextRenderer>(count);
    return badge;
}

void BuildPaperTab(engine::GameObject& body, TabNavigator& tabs, const char* name, const char* title, engine::Vec2 size,
                   float x, float y) {
    panelparts::Button button = panelparts::MakeButton(name, body, size, x, y, "bgPaperTab");
    button.caption->SetText(title);
    TabNavigator::ButtonInfo info;
    info.button = engine::Handle<engine::Clickable>(button.clickable);
    info.buttonSprite = engine::Handle<engine::SpriteRenderer>(button.sprite);
    info.text = engine::Handle<ZVText>(button.caption);
    info.notificationBadgeScript = engine::Handle<NotificationBadgeScript>(
        BuildCountBadge(button.clickable->gameObject(), size.x / 2 - 0.2f, size.y / 2 - 0.1f));
    tabs.buttonInfos.push_back(std::move(info));
}

void SetBarFill(engine::SpriteRenderer& fill, float fraction) {
    const float width = fill.size.x;
    engine::RectTransform& rect = engine::RectTransform::On(fill.gameObject());
    rect.SetAnchoredPosition({-width / 2 + width * fraction / 2, rect.AnchoredPosition().y});
    engine::Vec3 scale = fill.transform().LocalScale();
    scale.x = fraction;
    fill.transform().SetLocalScale(scale);
}
