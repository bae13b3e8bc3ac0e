#pragma once
// Two components that show one localization id in a scene, for templates that only need a
// fixed text: LocalizedZVText keeps its label up to date (when the game has loaded and when the
// language changes), LocalizedUIText sets the plain text beside it once when it is created.
// The key is set by the template; an empty key shows an empty text.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class TextRenderer;
}
class ZVText;

class LocalizedZVText : public engine::Component {
public:
    std::string LocalizationKey;

    /// Sets the key and shows its text at once.
    void SetLocalizationString(std::string_view key);
    /// The label beside it shows the key's text in the current language; nothing without one.
    void Refresh();

protected:
    /// Subscribes the refresh and refreshes at once when the game has already loaded.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<ZVText> text_;  // looked up once
    engine::Subscription gameLoaded_;
    engine::Subscription languageChanged_;
};

class LocalizedUIText : public engine::Component {
public:
    std::string LocalizationKey;

protected:
    void Awake() override;
};
