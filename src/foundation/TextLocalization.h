#pragma once
// How the layers below the app turn text ids into the current language: through the localization
// (LocalizationModel, src/app), which sits above them and installs itself here when its code
// is linked in. Without it, an id reads as itself and labels keep their fonts.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "src/foundation/LocalizationLanguages.h"

namespace engine {
class TextRenderer;
}

struct TextLocalization {
    /// The text of `id` in the current language; `hideError` silences the log before the texts are in.
    std::string (*localizedString)(std::string_view id, bool hideError);
    /// True once the current language's texts are in.
    bool (*isInit)();
    /// Gives a label the current language's font for its material and preset.
    void (*setFont)(engine::TextRenderer* text, FontMaterialType fontMaterial, std::string_view fontMaterialPreset);
    /// The language change event of the live localization, created as a singleton on first
    /// use; null while the game is quitting.
    engine::Event<Language>* (*languageChanged)();
    /// The language the texts are in.
    Language (*currentLanguage)();

    /// The installed localization, or null.
    static const TextLocalization* installed() { return installed_; }
    static void Install(const TextLocalization* localization) { installed_ = localization; }

    /// The text of `id` (the id itself without a localization).
    static std::string Text(std::string_view id, bool hideError = false) {
        return installed_ ? installed_->localizedString(id, hideError) : std::string(id);
    }

    /// The current language (English without a localization).
    static Language CurrentLanguage() { return installed_ ? installed_->currentLanguage() : Language::English; }

private:
    static inline const TextLocalization* installed_ = nullptr;
};
