/*
 * Forwards an owner's numbers to a notification badge and builds the template that holds both. The
 * widget lives on the root, while the badge, its plate sprite and its number live below it. Each
 * setter writes one of the badge's priority counters and does nothing when the badge handle is
 * empty; the badge decides which number and plate to show.
 */
#include "src/battle/presentation/widgets/ExpiryUIScript.h"

#include <string>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/ui/NotificationBadgeScript.h"

namespace {

constexpr const char* kSprites = "EnemyUI";
/// Over the enemy overlay's number (9) and the power-ups' icons.
constexpr int kPlateOrder = 12, kNumberOrder = 13;
constexpr engine::Vec2 kPlateSize{0.46f, 0.46f};
constexpr float kNumberFontSize = 0.36f;
/// A deep plate under a white number, so that the number reads whatever the plate's colour.
constexpr engine::Color kPlateTint{0.55f, 0.55f, 0.55f, 1};
constexpr engine::Color kNumberColor{1, 1, 1, 1};

}  // namespace

// Each setter changes its own counter and leaves the other three alone, so an owner that switches
// to another number must set the old one to 0.
void ExpiryUIScript::SetExpiryTurnCount(int count) {
    if (NotificationBadgeScript* badge = expiryBadge.Get()) badge->SetLowPriorityNotificationCount(count);
}

void ExpiryUIScript::SetLifeCount(int count) {
    if (NotificationBadgeScript* badge = expiryBadge.Get()) badge->SetMedPriorityNotificationCount(count);
}

void ExpiryUIScript::SetStealCount(int count) {
    if (NotificationBadgeScript* badge = expiryBadge.Get()) badge->SetGrayPriorityNotificationCount(count);
}

void ExpiryUIScript::SetHighPriorityTurnCount(int count) {
    if (NotificationBadgeScript* badge = expiryBadge.Get()) badge->SetHighPriorityNotificationCount(count);
}

// Scales the plate's object, and the number with it as its child; the widget's own scale is
// untouched.
void ExpiryUIScript::SetNotificationBadgeScale(float width, float height) {
    NotificationBadgeScript* badge = expiryBadge.Get();
    if (!badge) return;
    engine::Transform& t = badge->transform();
    t.SetLocalScale({width, height, t.LocalScale().z});
}

// Builds from the outside in: widget, plate, number, then the badge that ties them together. The
// returned root carries the ExpiryUIScript, which is where owners should look for it.
engine::GameObject* BuildExpiryUI(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("ExpiryUI", parent);
    auto* widget = root->AddComponent<ExpiryUIScript>();
    engine::GameObject* plate = engine::GameObject::Create("Badge", &root->transform());
    auto* sprite = plate->AddComponent<engine::SpriteRenderer>(kSprites, "expiryBadgeLow");
    sprite->size = kPlateSize;
    sprite->color = kPlateTint;
    sprite->sortingOrder = kPlateOrder;
    // Being a child of the plate, the number disappears with it when the badge hides its object.
    engine::GameObject* number = engine::GameObject::Create("Count", &plate->transform());
    auto* text = number->AddComponent<engine::TextRenderer>("");
    text->fontSize = kNumberFontSize;
    text->alignment = engine::TextAlign::Center;
    text->color = kNumberColor;
    // One order above the plate, so the plate never covers the digits.
    text->sortingOrder = kNumberOrder;
    // Last on its object: enabling the badge may hide the object again (no counter set yet).
    auto* badge = plate->AddComponent<NotificationBadgeScript>();
    // The badge writes its number and swaps its plate through these two handles, so both must
    // point at the parts built above.
    badge->countText = engine::Handle<engine::TextRenderer>(text);
    badge->sprite = engine::Handle<engine::SpriteRenderer>(sprite);
    badge->highPriorityNotificationSprite = engine::SpriteLibrary::SpriteId(kSprites, "expiryBadgeHigh");
    badge->medPriorityNotificationSprite = engine::SpriteLibrary::SpriteId(kSprites, "expiryBadgeMedium");
    badge->grayPriorityNotificationSprite = engine::SpriteLibrary::SpriteId(kSprites, "expiryBadgeGray");
    // The same sprite the plate was created with, so a badge showing only a turn count keeps its
    // first look.
    badge->lowPriorityNotificationSprite = engine::SpriteLibrary::SpriteId(kSprites, "expiryBadgeLow");
    // Without this handle all the widget's setters would silently do nothing.
    widget->expiryBadge = engine::Handle<NotificationBadgeScript>(badge);
    return root;
}

void RegisterExpiryUITemplate() { engine::Templates::Register(ExpiryUIScript::TemplatePath, BuildExpiryUI); }
