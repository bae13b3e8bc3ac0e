/*
 * Assembles menu buttons and paper tabs from the shared panel parts, and sizes bar fills. The
 * builders return or store pointers to parts that belong to the scene objects they create under
 * the given page or body. A menu button is left inactive for its caller to wake, while a tab is
 * appended to the navigator's list at once.
 */
#include "src/features/events/EventPanelParts.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelParts.h"
#include "src/ui/TabNavigator.h"

namespace {
constexpr float kBadge = 0.5f;  // the side of a button's or a tab's count badge
}  // namespace

MenuButtonParts BuildMenuButton(engine::GameObject& page, const char* name, float x, float y, std::string_view background,
                                std::string_view icon, std::string_view caption) {
    constexpr engine::Vec2 kButton{1.5f, 1.5f};
    panelparts::Button button = panelparts::MakeButton(name, page, kButton, x, y, background);
    engine::GameObject& root = button.clickable->gameObject();
    // Sets the position again to give the button its depth, four steps of kFrontZ.
    root.transform().SetLocalPosition({x, y, 4 * panelparts::kFrontZ});
    // The stock caption is hidden because MenuButtonFace supplies the label that is returned.
    button.caption->gameObject().SetActive(false);
    ZVText* label = panelparts::MenuButtonFace(root, kButton, icon, caption);
    // The offset is 0.75 - 0.5 / 3, about 0.58 on both axes, which puts the badge by the button's
    // corner.
    NotificationBadgeScript* badge = panelparts::CountBadge(root, kBadge, kButton.x / 2 - kBadge / 3, kButton.y / 2 - kBadge / 3);
    // Deactivated last, once all the parts are in place.
    root.SetActive(false);
    return {&root, button.clickable, button.sprite, label, badge};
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
        panelparts::CountBadge(button.clickable->gameObject(), kBadge, size.x / 2 - 0.2f, size.y / 2 - 0.1f));
    // Tabs are listed in the order they are built, so the order of calls sets each tab's index in
    // buttonInfos.
    tabs.buttonInfos.push_back(std::move(info));
}

// Scaling works about the centre, so the fill is also moved left by half of what it loses. With
// width 4 and fraction 0.25 the centre goes to -2 + 0.5 = -1.5 and the fill covers -2 to -1, its
// left end unmoved. The fraction is not clamped here.
void SetBarFill(engine::SpriteRenderer& fill, float fraction) {
    // The unscaled size, which this function never changes, so repeated calls don't build on each
    // other.
    const float width = fill.size.x;
    engine::RectTransform& rect = engine::RectTransform::On(fill.gameObject());
    rect.SetAnchoredPosition({-width / 2 + width * fraction / 2, rect.AnchoredPosition().y});
    engine::Vec3 scale = fill.transform().LocalScale();
    scale.x = fraction;
    fill.transform().SetLocalScale(scale);
}
