/*
 * Builds the speech bubble and the speaker's portrait from code and forwards the dialogue's calls
 * to their parts. RegisterTemplates ties each builder to its template path and has to run before
 * either template is asked for. The builders fill the component's handles, and the methods
 * afterwards reach the parts only through them, skipping a part that is gone. Typing state lives
 * in the label, not in the bubble, so IsRolling and FinishRollEarly both defer to it. Draw orders
 * are offsets from one base: portrait 58, tail 59, background 60, words 61, prompt 62.
 */
#include "src/battle/presentation/views/DialogSpeechBubble.h"

#include <utility>

#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"

namespace {

/// The bubble's size in world units, and the text area inside its margins.
constexpr engine::Vec2 kBubbleSize{5.6f, 1.8f};
// Taken off on both sides of the text; it also sets how far the prompt's centre stays from the
// corner.
constexpr engine::Vec2 kTextMargin{0.35f, 0.25f};
constexpr engine::Vec2 kTailSize{0.6f, 0.45f};
constexpr engine::Vec2 kPromptSize{0.36f, 0.36f};
/// The bubble draws over the dialogue's dimmed screen and its portraits.
constexpr int kBubbleOrder = 60;
constexpr engine::Color kTextColour{0.22f, 0.15f, 0.1f, 1};
constexpr engine::Vec2 kPortraitSize{2.4f, 2.4f};
/// The arrows are drawn pointing up; the tail and the prompt point down.
constexpr float kPointDown = 180;

// Returns the rectangle so that the caller can place it or take a handle to it in the same
// expression.
engine::RectTransform& Rect(engine::GameObject& object, engine::Vec2 size) {
    engine::RectTransform& rect = engine::RectTransform::On(object);
    rect.SetSizeDelta(size);
    return rect;
}

// The size is set explicitly, so the picture fills the given area whatever its own dimensions. The
// renderer is returned for settings only some callers need, such as the sliced background.
engine::SpriteRenderer* Picture(engine::GameObject& object, const char* collection, const char* name,
                                engine::Vec2 size, int order) {
    auto* sprite = object.AddComponent<engine::SpriteRenderer>(collection, name);
    sprite->size = size;
    sprite->sortingOrder = order;
    return sprite;
}

engine::GameObject* BuildSpeechBubble(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("DialogSpeechBubble", parent);
    Rect(*root, kBubbleSize);
    auto* bubble = root->AddComponent<DialogSpeechBubble>();

    engine::GameObject* background = engine::GameObject::Create("Background", &root->transform());
    bubble->backgroundTransform = engine::Handle<engine::RectTransform>(&Rect(*background, kBubbleSize));
    // Sliced drawing stretches the middle of the picture and keeps its corners undistorted at the
    // bubble's wide shape.
    Picture(*background, "UI", "popupBackground", kBubbleSize, kBubbleOrder)->drawMode = engine::SpriteDrawMode::Sliced;

    // The tail hangs from the bubble's lower edge towards the speaker below it.
    engine::GameObject* tail = engine::GameObject::Create("Tail", &root->transform());
    engine::RectTransform& tailRect = Rect(*tail, kTailSize);
    // Measured from the bubble's centre: x is -1.4 and y is -(1.8 + 0.45) / 2 + 0.05 = -1.075. The
    // tail's top edge is then at -0.85, 0.05 inside the bubble's lower edge at -0.9, so no gap
    // shows; its lower draw order hides the overlap. The x is only a starting place, which
    // PositionTail replaces.
    tailRect.SetAnchoredPosition({-kBubbleSize.x / 4, -(kBubbleSize.y + kTailSize.y) / 2 + 0.05f});
    tail->transform().SetLocalRotation(kPointDown);
    bubble->tail = engine::Handle<engine::SpriteRenderer>(Picture(*tail, "UI", "speechTailBeige", kTailSize, kBubbleOrder - 1));
    // Sits on the tail's own object, so mirroring it leaves the bubble and its text alone.
    bubble->tailRectTransformAdjuster =
        engine::Handle<UI::SpriteRectTransformAdjuster>(tail->AddComponent<UI::SpriteRectTransformAdjuster>());

    engine::GameObject* text = engine::GameObject::Create("Text", &root->transform());
    // The margin comes off twice per axis: 5.6 - 0.7 = 4.9 wide and 1.8 - 0.5 = 1.3 high.
    const engine::Vec2 area{kBubbleSize.x - 2 * kTextMargin.x, kBubbleSize.y - 2 * kTextMargin.y};
    bubble->textTransform = engine::Handle<engine::RectTransform>(&Rect(*text, area));
    ZVText* label = ZVText::AddLabel(*text, "");
    // The label keeps a width and height of its own for wrapping, so they are set to match the
    // rectangle; SetHeight later changes both together for the same reason.
    label->SetWidth(area.x);
    label->SetHeight(area.y);
    label->SetColour(kTextColour);
    if (engine::TextRenderer* words = label->textComponent()) words->sortingOrder = kBubbleOrder + 1;
    bubble->rollingText = engine::Handle<ZVText>(label);

    engine::GameObject* prompt = engine::GameObject::Create("PromptToClick", &root->transform());
    // In the lower right corner: (2.8 - 0.35, -0.9 + 0.25) = (2.45, -0.65) from the centre.
    Rect(*prompt, kPromptSize)
        .SetAnchoredPosition({kBubbleSize.x / 2 - kTextMargin.x, -kBubbleSize.y / 2 + kTextMargin.y});
    prompt->transform().SetLocalRotation(kPointDown);
    Picture(*prompt, "UI", "speechPromptOrange", kPromptSize, kBubbleOrder + 2);
    // Stays hidden until BlinkPromptIcon, so no tap is invited before a line has been shown.
    prompt->SetActive(false);
    bubble->promptToClickIcon = prompt->handle();
    return root;
}

engine::GameObject* BuildCharacter(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("DialogSystemCharacter", parent);
    auto* character = root->AddComponent<DialogSystemCharacter>();
    // The handle shares its name with the engine's type, hence the qualified
    // `engine::RectTransform` here.
    character->RectTransform = engine::Handle<engine::RectTransform>(&Rect(*root, kPortraitSize));
    // No picture until the dialogue names its speaker (LoadSprite).
    auto* portrait = root->AddComponent<engine::SpriteRenderer>();
    portrait->size = kPortraitSize;
    // Behind the bubble and its tail, so the tail can overlap the portrait.
    portrait->sortingOrder = kBubbleOrder - 2;
    character->characterSprite = engine::Handle<engine::SpriteRenderer>(portrait);
    return root;
}

/// Sets the layer of `object` and of its active descendants.
void SetLayerOfActive(engine::GameObject& object, int layer) {
    // The object passed in gets the layer even if it is inactive itself; only its children are
    // tested.
    object.SetLayer(layer);
    // An inactive child is skipped with everything below it, including descendants that are
    // switched on themselves.
    for (engine::Transform* child : object.transform().Children())
        if (child->gameObject().ActiveSelf()) SetLayerOfActive(child->gameObject(), layer);
}

}  // namespace

// ---- the bubble ----------------------------------------------------------------------------

bool DialogSpeechBubble::IsRolling() const { return rollingText && rollingText->IsRolling; }

// The prompt goes first, so it is not on show while the new line types. An absent text is handed
// on to the label as it is.
void DialogSpeechBubble::BeginRollingText(std::optional<std::string> text) {
    if (engine::GameObject* prompt = promptToClickIcon.Get()) prompt->SetActive(false);
    if (ZVText* label = rollingText.Get()) label->BeginRollingText(std::move(text));
}

void DialogSpeechBubble::FinishRollEarly() {
    if (ZVText* label = rollingText.Get()) label->FinishRollEarly();
}

void DialogSpeechBubble::ClearText() {
    if (ZVText* label = rollingText.Get()) label->ClearText();
}

// Only switches the icon on; it stays until the next BeginRollingText hides it.
void DialogSpeechBubble::BlinkPromptIcon() {
    if (engine::GameObject* prompt = promptToClickIcon.Get()) prompt->SetActive(true);
}

void DialogSpeechBubble::SetHeight(float height) {
    // Axis 1 is the vertical one, so the width is left alone.
    if (engine::RectTransform* area = textTransform.Get()) area->SetSizeWithCurrentAnchors(1, height);
    // The label fits and wraps its words within the area.
    if (ZVText* label = rollingText.Get()) label->SetHeight(height);
}

void DialogSpeechBubble::SetMinTextSize(float fontSize) {
    if (ZVText* label = rollingText.Get()) label->SetMinFontSize(fontSize);
}

void DialogSpeechBubble::SetMaxTextSize(float fontSize) {
    if (ZVText* label = rollingText.Get()) label->SetMaxFontSize(fontSize);
}

engine::Rect DialogSpeechBubble::GetSize() const {
    const engine::RectTransform* background = backgroundTransform.Get();
    // Without a background the caller gets a default rectangle, not an error.
    return background ? background->LocalRect() : engine::Rect{};
}

void DialogSpeechBubble::PositionTail(const DialogSystemCharacter& character, bool flip) {
    engine::SpriteRenderer* tailSprite = tail.Get();
    const engine::RectTransform* portrait = character.RectTransform.Get();
    // With either part missing the tail keeps both its place and its mirroring.
    if (!tailSprite || !portrait) return;
    // The portrait's width in world units, so a scaled dialogue screen keeps the tail's place.
    const float quarter = portrait->WorldRect().width / 4;
    const engine::Vec3 centre = character.transform().Position();
    // The whole position is read and only x replaced, in world space, because the bubble and the
    // portrait need not share a parent.
    engine::Vec3 position = tailSprite->transform().Position();
    position.x = centre.x + (flip ? quarter : -quarter);
    tailSprite->transform().SetPosition(position);
    if (UI::SpriteRectTransformAdjuster* adjuster = tailRectTransformAdjuster.Get()) adjuster->FlipSprite(flip, false);
}

void DialogSpeechBubble::UpdateLayer(int layer) {
    SetLayerOfActive(gameObject(), layer);
    // The walk above passes over the prompt while it is hidden. Without this call it would keep
    // its old layer and appear on that one when BlinkPromptIcon shows it.
    if (engine::GameObject* prompt = promptToClickIcon.Get()) prompt->SetLayerRecursively(layer);
}

void DialogSpeechBubble::RegisterTemplates() {
    engine::Templates::Register(kTemplate, BuildSpeechBubble);
    engine::Templates::Register(DialogSystemCharacter::kTemplate, BuildCharacter);
}

// ---- the portrait --------------------------------------------------------------------------

void DialogSystemCharacter::LoadSprite(const std::string& spriteID) {
    // The ID is appended unchanged, so "7" asks for the sprite "dialogue7".
    if (engine::SpriteRenderer* sprite = characterSprite.Get())
        sprite->SetSprite(kSpriteCollection, DIALOG_SPRITE_PREFIX + spriteID);
}
