/*
 * Fills labels with the text of their localization key. LocalizedZVText refreshes itself when the
 * game has loaded and at each language change, through subscriptions it takes on waking;
 * LocalizedUIText writes its text once, on waking, and does not follow later changes.
 */
#include "src/foundation/LocalizedText.h"

#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/TextLocalization.h"
#include "src/foundation/ZVText.h"

void LocalizedZVText::Awake() {
    // Held as a handle, so a refresh after the label is gone does nothing.
    text_ = engine::Handle<ZVText>(gameObject().GetComponent<ZVText>());
    if (GameSpine* spine = GameSpine::current())
        gameLoaded_ = spine->GameLoadedDelegate.Subscribe([this] { Refresh(); });
    const TextLocalization* localization = TextLocalization::installed();
    if (engine::Event<Language>* changed = localization ? localization->languageChanged() : nullptr)
        languageChanged_ = changed->Subscribe([this](Language) { Refresh(); });
    // A label that wakes after loading cannot count on the loaded event, so it fills itself now.
    if (GameSpine::isGameLoaded()) Refresh();
}

void LocalizedZVText::OnDestroy() {
    if (GameSpine::isGameQuitting()) return;
    gameLoaded_.Reset();
    languageChanged_.Reset();
}

void LocalizedZVText::SetLocalizationString(std::string_view key) {
    LocalizationKey = std::string(key);
    Refresh();
}

void LocalizedZVText::Refresh() {
    // The label shows what it is handed as it is: the text is already in the current language.
    if (ZVText* text = text_.Get()) {
        text->skipLocalization = true;
        // An empty key clears the label without a lookup.
        text->SetText(LocalizationKey.empty() ? std::string() : TextLocalization::Text(LocalizationKey));
    }
}

void LocalizedUIText::Awake() {
    if (auto* text = gameObject().GetComponent<engine::TextRenderer>())
        text->text = LocalizationKey.empty() ? std::string() : TextLocalization::Text(LocalizationKey);
}
