/*
 * Drives a text renderer on the same object: it keeps the localization id in cachedText and writes
 * the translated text into the renderer. Changes of text, enabling, the game-loaded event and a
 * language change all lead to RefreshText, which does nothing until its conditions hold, so an
 * early call is made good by a later one. The setters pass straight to the renderer and do nothing
 * when there is none. The rolling reveal is a routine that changes only how many characters are
 * visible, not the text.
 */
#include "src/foundation/ZVText.h"

#include <algorithm>

#include "engine/render/TextStyle.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/TextLocalization.h"

namespace {
// The label defaults: a 5 x 1 box, auto-sized between 2 and 4 points, centred.
constexpr float kDefaultWidth = 5, kDefaultHeight = 1;
// Given in points; ToWorld converts them, as the renderer's font sizes are in world units.
constexpr float kDefaultMinPoints = 2, kDefaultMaxPoints = 4;
constexpr int kFullOpacity = 255;

float ToWorld(float points) { return points * ZVText::kWorldUnitsPerPoint; }
}  // namespace

// The renderer is added before the ZVText, so the new component can find it and take templateText
// as its localization id.
ZVText* ZVText::AddLabel(engine::GameObject& object, std::string_view templateText) {
    auto* component = object.AddComponent<engine::TextRenderer>(std::string(templateText));
    component->maxWidth = kDefaultWidth;
    component->maxHeight = kDefaultHeight;
    component->autoSize = true;
    component->fontSizeMin = ToWorld(kDefaultMinPoints);
    component->fontSizeMax = ToWorld(kDefaultMaxPoints);
    component->alignment = engine::TextAlign::Center;
    return object.AddComponent<ZVText>();
}

void ZVText::RegisterFonts() {
    // Walks the enumeration's name table, so a new ZVFont member is registered without an edit
    // here; one that needs CJK glyphs must also join the test below.
    for (const auto& member : EnumTableOf<ZVFont>().Members()) {
        const auto font = static_cast<ZVFont>(member.value);
        // The Chinese, Japanese and Korean faces need the CJK family's glyphs.
        const bool cjk = font == ZVFont::Yuanti || font == ZVFont::KoreanAdobeGothic || font == ZVFont::ShipporiMincho;
        engine::FontLibrary::RegisterFont(std::string(FONT_PATH) + member.name,
                                          {member.name, cjk ? engine::FontFamily::NotoSansCJK
                                                            : engine::FontFamily::DejaVuSans});
    }
}

// ---- life cycle ------------------------------------------------------------------------

void ZVText::Awake() {
    if (engine::TextRenderer* component = textComponent()) {
        // Set first, as the value to fall back on when the font name matches no member.
        cachedFontMaterial = FontMaterialType::None;
        ZVTool::TryGetEnum(component->fontName, cachedFontMaterial);
        // The text typed in a template is its localization id.
        if (!cachedText) cachedText = component->text;
    }
    // Localization may not be ready when this object wakes, and RefreshText then returns early;
    // this event repeats the attempt. The handler captures this, so OnDestroy releases the
    // subscription.
    if (GameSpine* spine = GameSpine::current())
        gameLoadedSubscription_ = spine->GameLoadedDelegate.Subscribe([this] { RefreshText(); });
}

void ZVText::Start() {
    const TextLocalization* localization = TextLocalization::installed();
    // With no localization installed the event is null, and the label does not follow language
    // changes.
    if (engine::Event<Language>* languageChanged = localization ? localization->languageChanged() : nullptr)
        languageChangedSubscription_ = languageChanged->Subscribe([this](Language) { RefreshText(); });
}

// RefreshText skips inactive objects, so a text set or a language changed in the meantime is
// caught up with here.
void ZVText::OnEnable() { RefreshText(); }

void ZVText::OnDestroy() {
    if (GameSpine::isGameQuitting()) return;
    gameLoadedSubscription_.Reset();
    languageChangedSubscription_.Reset();
    StopRoutine(rollingTextRoutine);
}

// ---- the text --------------------------------------------------------------------------

engine::TextRenderer* ZVText::textComponent() {
    // Looked up on first use and kept as a handle. Once destruction is requested no new lookup
    // starts, but a handle already held is still used.
    if (!textComponent_ && !IsDestroyRequested()) textComponent_ = engine::Handle<engine::TextRenderer>(GetComponent<engine::TextRenderer>());
    return textComponent_.Get();
}

// Replaces the renderer found by lookup; the text is not rewritten until the next refresh.
void ZVText::SetTextComponent(engine::TextRenderer* component) {
    textComponent_ = engine::Handle<engine::TextRenderer>(component);
}

std::string ZVText::text() const {
    const engine::TextRenderer* component = textComponent();
    return component ? component->text : std::string();
}

void ZVText::SetText(std::optional<std::string> textString) {
    // An absent text and an empty one count as different here, though both display as nothing.
    if (textString == cachedText) return;
    // Stored before the refresh, so the text is kept even when RefreshText returns early.
    cachedText = std::move(textString);
    RefreshText();
}

void ZVText::RefreshText() {
    if (!IsActiveAndEnabled()) return;
    engine::TextRenderer* component = textComponent();
    if (!component || component->fontMaterial.empty()) return;
    const TextLocalization* localization = TextLocalization::installed();
    // System texts may appear before localization is ready; other texts wait for it.
    if (!systemText && !(localization && localization->isInit())) return;
    // The material's name carries the preset (outline, underlay) into the new font.
    if (localization) localization->setFont(component, cachedFontMaterial, component->fontMaterial);
    const std::string id = cachedText.value_or(std::string());
    // With skipLocalization the cached string is displayed literally instead of serving as an id.
    component->text = skipLocalization ? id : TextLocalization::Text(id, systemText);
}

// Empties the renderer only; cachedText stays, so the next RefreshText brings the text back.
void ZVText::ClearText() {
    if (engine::TextRenderer* component = textComponent()) component->text.clear();
}

// ---- pass-throughs -----------------------------------------------------------------------

void ZVText::SetColour(engine::Color colour) {
    if (auto* c = textComponent()) c->color = colour;
}
engine::Color ZVText::GetColour() const {
    const auto* c = textComponent();
    // Without a renderer the getters answer with neutral values: white, zero or an empty string.
    return c ? c->color : engine::Color::White();
}
float ZVText::GetRenderedHeight() const {
    const auto* c = textComponent();
    return c ? c->RenderedHeight() : 0;
}
float ZVText::GetRenderedWidth() const {
    const auto* c = textComponent();
    return c ? c->RenderedWidth() : 0;
}
void ZVText::SetLineSpacing(float lineSpace) {
    if (auto* c = textComponent()) c->lineSpacing = lineSpace;
}
int ZVText::GetLineCount(std::string_view iString) const {
    const auto* c = textComponent();
    return c ? c->LineCount(iString) : 0;
}
std::string ZVText::GetFontName() const {
    const auto* c = textComponent();
    return c ? c->fontName : std::string();
}
void ZVText::SetAutoSizingOption(bool shouldAutoSize) {
    if (auto* c = textComponent()) c->autoSize = shouldAutoSize;
}
void ZVText::SetMinFontSize(float iSize) {
    // The font-size setters take points, while the renderer's fields hold world units.
    if (auto* c = textComponent()) c->fontSizeMin = ToWorld(iSize);
}
void ZVText::SetMaxFontSize(float iSize) {
    if (auto* c = textComponent()) c->fontSizeMax = ToWorld(iSize);
}
void ZVText::SetFontSize(float iSize) {
    if (auto* c = textComponent()) c->fontSize = ToWorld(iSize);
}
void ZVText::SetTextAlignmentOptions(engine::TextAlign iAlign) {
    if (auto* c = textComponent()) c->alignment = iAlign;
}
void ZVText::EnableVertexGradient(bool enable) {
    if (auto* c = textComponent()) c->enableVertexGradient = enable;
}
void ZVText::SetVertexColors(engine::Color topLeft, engine::Color topRight, engine::Color bottomLeft,
                             engine::Color bottomRight) {
    SetGradient({topLeft, topRight, bottomLeft, bottomRight});
}
void ZVText::SetGradient(const engine::VertexGradient& grad) {
    if (auto* c = textComponent()) c->colorGradient = grad;
}
void ZVText::SetFontMaterial(const std::string& sharedMaterial) {
    // RefreshText returns early while this name is empty.
    if (auto* c = textComponent()) c->fontMaterial = sharedMaterial;
}

void ZVText::SetFadeGradient(engine::Color topLeft, engine::Color topRight, engine::Color bottomLeft,
                             engine::Color bottomRight, float lerpAmount) {
    // Clamped so that a channel cannot overshoot 1 or move away from white.
    const float t = std::clamp(lerpAmount, 0.0f, 1.0f);
    auto towardWhite = [t](engine::Color c) {
        auto move = [t](float channel) { return channel + (1 - channel) * t; };
        return engine::Color{move(c.r), move(c.g), move(c.b), move(c.a)};
    };
    SetVertexColors(towardWhite(topLeft), towardWhite(topRight), towardWhite(bottomLeft), towardWhite(bottomRight));
}

void ZVText::SetHeight(float height) {
    if (auto* c = textComponent()) c->maxHeight = height;
}
void ZVText::SetWidth(float width) {
    if (auto* c = textComponent()) c->maxWidth = width;
}

// ---- the reveal ----------------------------------------------------------------------------

void ZVText::BeginRollingText(std::optional<std::string> textString) {
    // The text must be in place before the routine starts, because RollText counts its characters.
    SetText(std::move(textString));
    IsRolling = true;
    rollingTextRoutine = StartRoutine(RollText());
}

// Shows one more character per frame. With three characters it hides all, waits a frame, then
// shows 1, 2 and 3 with a frame between them.
engine::Routine ZVText::RollText() {
    engine::TextRenderer* component = textComponent();
    // Counted once, so a text set during the roll does not change the number of steps.
    const int count = component ? component->CharacterCount() : 0;
    UpdateText(0);
    co_await engine::WaitFrames(1);
    for (int shown = 1; shown <= count; ++shown) {
        if (engine::TextRenderer* c = textComponent()) c->visibleCharacters = shown;
        if (shown < count) co_await engine::WaitFrames(1);
    }
    // -1 lifts the limit; leaving it at count would cut off a longer text set later.
    if (component) component->visibleCharacters = -1;
    IsRolling = false;
}

void ZVText::FinishRollEarly() {
    if (!IsRolling) return;
    // Stopped before the full text is shown, so the routine cannot lower the visible count again.
    StopRoutine(rollingTextRoutine);
    UpdateText(kFullOpacity);
    IsRolling = false;
}

// Alpha acts as a switch, not a degree: 1 and 255 both show the whole text, while 0 or less hides
// it.
void ZVText::UpdateText(int alpha) {
    if (auto* c = textComponent()) c->visibleCharacters = alpha > 0 ? -1 : 0;
}
