// The label component: translation, refresh triggers, fonts per language and the reveal.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextStyle.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/scene/GameObject.h"
#include "src/composition/GameRegistrations.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/LocalizedText.h"
#include "src/foundation/ZVText.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Color;

// Gives each test an engine, the text fixture as resource root and a data folder of its own. The
// locale, the paths and the game's static flags belong to the whole process, so the destructor
// puts them back for the tests that follow.
class ZVTextTest : public testing::Test {
protected:
    ZVTextTest() {
        const char* locale = std::getenv("LC_ALL");
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        // The optional keeps an unset variable apart from an empty one, so the destructor knows
        // whether to set or unset it.
        savedLocale_ = locale ? std::optional<std::string>(locale) : std::nullopt;
        ::setenv("LC_ALL", "en_GB.UTF-8", 1);
        engine::Resources::SetRoot(std::string(TEST_FIXTURE_DIR) + "/TextFixture");
        engine::DataFolder::SetPath(folder_.Path());
        ZVText::RegisterFonts();
        engine::FontLibrary::RegisterMaterial("Font/Baloo_Underlay", "Baloo_Underlay");
        engine::FontLibrary::RegisterMaterial("Font/ShipporiMincho_Underlay", "ShipporiMincho_Underlay");
        // Loads the system texts only; the ordinary ones wait for InitLocalization, which lets a
        // test look at labels in the time between the two.
        LocalizationModel::LoadSystemLocalizations();
    }
    ~ZVTextTest() override {
        // Stays raised while the world and the instances are taken down, so code that runs during
        // their removal sees a quitting game. It is lowered only after both are gone.
        GameController::isGameQuitting() = true;
        // Clears the world by hand because engine_ itself is destroyed after this body, when the
        // quitting flag is already down again.
        engine_.world().Clear();
        InstanceManager::Reset();
        GameController::isGameQuitting() = false;
        GameController::isGameLoaded() = false;
        GameController::gameState() = GameState::Init;
        LocalizationModel::currentLanguage() = Language::English;
        engine::Resources::SetRoot(previousRoot_);
        engine::DataFolder::SetPath({});
        if (savedLocale_) ::setenv("LC_ALL", savedLocale_->c_str(), 1);
        else ::unsetenv("LC_ALL");
    }

    /// The localization model with the current language's documents read.
    void InitLocalization() {
        // A fatal assertion leaves only the function it stands in, so on failure Init is skipped
        // but the calling test carries on.
        ASSERT_NE(LocalizationModel::instance(), nullptr);
        LocalizationModel::Init();
    }
    // Returns an active label that has done its first refresh. The font name must be one
    // registered under "Font/", since the lookup result is dereferenced directly.
    ZVText* AddLabel(const std::string& templateText, const std::string& fontName = "Montserrat") {
        engine::GameObject* object = engine::GameObject::Create("Label");
        // The template's text component comes first, with its font; the label reads both.
        object->SetActive(false);
        ZVText* label = ZVText::AddLabel(*object, templateText);
        label->textComponent()->SetFont(*engine::FontLibrary::FindFont("Font/" + fontName));
        object->SetActive(true);
        return label;
    }
    // Reads the renderer's text, which is what the player would see; the label's cachedText holds
    // the id instead.
    static std::string Shown(const ZVText* label) { return label->textComponent()->text; }
    void Frames(int n) { engine_.RunFrames(n); }

    engine::Engine engine_;
    testsupport::TempFolder folder_;
    // Default member initializers run before the constructor body, so this still holds the root
    // from before SetRoot.
    std::filesystem::path previousRoot_ = engine::Resources::Root();
    std::optional<std::string> savedLocale_;
};

// The id and the shown text are kept apart: cachedText stays "GREETING" while the renderer and
// text() give "Hello".
TEST_F(ZVTextTest, TemplateTextIsTheIdAndIsShownTranslated) {
    InitLocalization();
    ZVText* label = AddLabel("GREETING");
    EXPECT_EQ(label->cachedText, "GREETING");
    EXPECT_EQ(Shown(label), "Hello");
    EXPECT_EQ(label->text(), "Hello");
    label->SetText("NO_SUCH_ID");
    EXPECT_EQ(Shown(label), "NO_SUCH_ID") << "a missing translation shows the id";
}

TEST_F(ZVTextTest, AnUnchangedIdDoesNoWorkAndClearTextHoldsUntilTheNextRefresh) {
    InitLocalization();
    ZVText* label = AddLabel("GREETING");
    label->SetText("NAME");
    ASSERT_EQ(Shown(label), "Name");
    // Written behind the label's back: a second refresh would put "Name" back, so finding
    // "touched" shows that SetText stopped at the unchanged id.
    label->textComponent()->text = "touched";
    label->SetText("NAME");
    EXPECT_EQ(Shown(label), "touched") << "the same id refreshed again";

    label->ClearText();
    label->SetText("NAME");
    EXPECT_EQ(Shown(label), "") << "ClearText keeps the cached id, so the same id shows nothing";
    // Enabling refreshes without comparing ids, so the cached "NAME" is translated again although
    // it never changed.
    label->gameObject().SetActive(false);
    label->gameObject().SetActive(true);
    EXPECT_EQ(Shown(label), "Name") << "enabling refreshes";

    label->SetText(std::string());
    EXPECT_EQ(Shown(label), "") << "an empty id is a change from null and shows empty";
}

TEST_F(ZVTextTest, SkipLocalizationShowsTheTextVerbatim) {
    InitLocalization();
    ZVText* label = AddLabel("");
    // Set after the label became active, which is early enough here because its template text was
    // empty and the flag matters from the next SetText on.
    label->skipLocalization = true;
    // "GREETING" is the telling entry: it has a translation, so seeing the raw id proves that the
    // lookup was skipped.
    for (const char* raw : {"GREETING", "12,345", "Player One"}) {
        label->SetText(raw);
        EXPECT_EQ(Shown(label), raw);
    }
}

// Follows two labels through start-up. The system label can translate from the texts loaded in the
// fixture's constructor, while the ordinary one keeps its template text until the game has loaded.
TEST_F(ZVTextTest, SystemTextShowsBeforeLocalizationIsReadyAndOrdinaryTextWaitsForTheGameToLoad) {
    testsupport::LogCapture capture;
    // A development start (not "LoadingScene"): the spine initializes at once.
    RegisterGame();  // what the start-up installs before the spine wakes
    engine::GameObject::Create("Spine")->AddComponent<GameController>();
    ASSERT_NE(LocalizationModel::instance(), nullptr);  // a member of the settings save
    // Guards the premise of the test: with localization already initialized, the ordinary label
    // would translate at once and the waiting would go unseen.
    ASSERT_FALSE(LocalizationModel::IsInit());

    engine::GameObject* object = engine::GameObject::Create("System");
    // Inactive until systemText is set, because the first refresh comes with activation and would
    // otherwise treat the label as an ordinary one.
    object->SetActive(false);
    ZVText* system = ZVText::AddLabel(*object, "GDPR_TITLE");
    system->systemText = true;
    object->SetActive(true);
    ZVText* ordinary = AddLabel("GREETING");

    EXPECT_EQ(Shown(system), "Privacy");
    EXPECT_EQ(Shown(ordinary), "GREETING") << "stays as its template text";
    EXPECT_TRUE(capture.OfLevel(engine::LogLevel::Error).empty()) << "skipped refreshes log nothing";

    // Gives the spine time to finish loading; the assertion after it separates a game that did not
    // load from a label that did not refresh.
    Frames(3);
    ASSERT_TRUE(GameController::isGameLoaded());
    EXPECT_EQ(Shown(ordinary), "Hello") << "refreshed when the game loaded";
}

// Compares three labels over two language changes: one with a plain font, one with a font material
// preset and one disabled after its first refresh. The cases build on each other, so Japanese is
// entered from German, not from English.
TEST_F(ZVTextTest, ALanguageChangeRetranslatesEnabledLabelsAndSwitchesTheirFont) {
    InitLocalization();
    ZVText* plain = AddLabel("GREETING");
    ZVText* baloo = AddLabel("GREETING", "Baloo");
    // Set after activation, so the label takes it over on its first frame; cachedFontMaterial is
    // therefore checked only after Frames(1).
    baloo->textComponent()->fontMaterial = "Baloo_Underlay";
    ZVText* hidden = AddLabel("GREETING");
    hidden->gameObject().SetActive(false);
    Frames(1);  // the labels subscribe to the language change on their first frame
    EXPECT_EQ(baloo->cachedFontMaterial, FontMaterialType::Baloo);
    EXPECT_EQ(baloo->textComponent()->fontMaterial, "Baloo_Underlay");
    EXPECT_FLOAT_EQ(plain->textComponent()->lineSpacing, -5);

    // The font name and the font family are checked separately because German keeps the name
    // "Montserrat" but draws with another family and line spacing.
    struct Case {
        Language language;
        std::string text, plainFont, balooFont, balooMaterial;
        engine::FontFamily family;
        float lineSpacing;
    } cases[] = {
        {Language::German, "Hallo", "Montserrat", "Baloo", "Baloo_Underlay", engine::FontFamily::DejaVuSans, -13},
        // no Japanese texts: the English ones stand in
        {Language::Japanese, "Hello", "ShipporiMincho", "ShipporiMincho", "ShipporiMincho_Underlay",
         engine::FontFamily::NotoSansCJK, -10},
    };
    for (const Case& c : cases) {
        // The order matters: Init reads the documents of the current language, and the delegate
        // makes the labels translate from them. Invoking it before Init would refresh them with
        // the previous language's texts.
        LocalizationModel::currentLanguage() = c.language;
        LocalizationModel::Init();
        LocalizationModel::instance()->LanguageChangedDelegate.Invoke(c.language);
        EXPECT_EQ(Shown(plain), c.text);
        EXPECT_EQ(plain->GetFontName(), c.plainFont);
        EXPECT_EQ(plain->textComponent()->font, c.family);
        EXPECT_FLOAT_EQ(plain->textComponent()->lineSpacing, c.lineSpacing);
        EXPECT_EQ(baloo->GetFontName(), c.balooFont);
        // The font part of the material name follows the language while the "_Underlay" part
        // stays, as in "Baloo_Underlay" becoming "ShipporiMincho_Underlay".
        EXPECT_EQ(baloo->textComponent()->fontMaterial, c.balooMaterial) << "the preset survives the font change";
        // German is the case that tells, since an enabled label shows "Hallo" there; in Japanese
        // both would read "Hello".
        EXPECT_EQ(Shown(hidden), "Hello") << "a disabled label is not refreshed";
    }
}

// The renderer receives the whole translated text at once, and the reveal only raises
// visibleCharacters, one per frame, from 0.
TEST_F(ZVTextTest, RevealShowsOneCharacterPerFrame) {
    InitLocalization();
    ZVText* label = AddLabel("");
    label->BeginRollingText("GREETING");
    EXPECT_EQ(Shown(label), "Hello");
    EXPECT_TRUE(label->IsRolling);
    EXPECT_EQ(label->textComponent()->visibleCharacters, 0);
    for (int shown = 1; shown <= 5; ++shown) {
        Frames(1);
        // "Hello" has five characters, so the count runs 1, 2, 3, 4 and then -1, which stands for
        // no limit, instead of 5.
        EXPECT_EQ(label->textComponent()->visibleCharacters, shown == 5 ? -1 : shown) << shown;
    }
    EXPECT_FALSE(label->IsRolling);
}

TEST_F(ZVTextTest, FinishRollEarlyShowsEverythingDuringARevealAndNothingAfterIt) {
    InitLocalization();
    ZVText* label = AddLabel("");
    label->BeginRollingText("GREETING");
    Frames(2);
    ASSERT_EQ(label->textComponent()->visibleCharacters, 2);
    label->FinishRollEarly();
    EXPECT_FALSE(label->IsRolling);
    EXPECT_EQ(label->textComponent()->visibleCharacters, -1);
    Frames(3);
    EXPECT_EQ(label->textComponent()->visibleCharacters, -1) << "the stopped reveal went on";

    // Limits the text to no characters after the reveal is over. If FinishRollEarly still acted,
    // the value would become -1, so the 0 shows that it leaves a finished label alone.
    label->UpdateText(0);
    label->FinishRollEarly();
    EXPECT_EQ(label->textComponent()->visibleCharacters, 0) << "after the reveal FinishRollEarly does nothing";
}

TEST_F(ZVTextTest, FadeGradientMovesEveryCornerTowardWhite) {
    ZVText* label = AddLabel("");
    const Color dark{0, 0.5f, 1, 0};
    struct Case {
        float lerp;
        Color expected;
    } cases[] = {{0, dark}, {0.5f, {0.5f, 0.75f, 1, 0.5f}}, {1, Color::White()}, {3, Color::White()}, {-2, dark}};
    for (const Case& c : cases) {
        label->SetFadeGradient(dark, dark, dark, dark, c.lerp);
        const auto& g = label->textComponent()->colorGradient;
        // Blue is 1 in both dark and white, so it could not tell one factor from another and is
        // not compared.
        for (Color corner : {g.topLeft, g.topRight, g.bottomLeft, g.bottomRight}) {
            EXPECT_FLOAT_EQ(corner.r, c.expected.r) << c.lerp;
            EXPECT_FLOAT_EQ(corner.g, c.expected.g) << c.lerp;
            EXPECT_FLOAT_EQ(corner.a, c.expected.a) << c.lerp;
        }
    }
}

TEST_F(ZVTextTest, SetLocalizedTextFormatsAppendsAndSetsTheLanguagesFont) {
    InitLocalization();
    // A bare text component without a ZVText, so the font name checked below must have been set by
    // SetLocalizedText itself.
    engine::TextRenderer* text = engine::GameObject::Create("Plain")->AddComponent<engine::TextRenderer>();
    LocalizationModel::SetLocalizedText("GREETING", text);
    EXPECT_EQ(text->text, "Hello");
    EXPECT_EQ(text->fontName, "Montserrat");
    // The arguments are ids too, so "TEN" is translated to "ten" before it goes into the pattern.
    // The first flag appends to the existing text; the second ends the piece with a newline when
    // true and with a tab when false.
    LocalizationModel::SetLocalizedText("LEVEL", "TEN", text, true, true);
    LocalizationModel::SetLocalizedText("LEVEL", "NAME", text, true, false);
    EXPECT_EQ(text->text, "HelloLevel ten\nLevel Name\t");
    // Without the flags the text is replaced, so nothing of the appended lines remains.
    LocalizationModel::SetLocalizedText("COUNT", "TEN", "NAME", text);
    EXPECT_EQ(text->text, "ten of Name");
    LocalizationModel::SetLocalizedText("GREETING", nullptr);  // no component: nothing to do

    ZVText* label = AddLabel("");
    LocalizationModel::SetLocalizedTextWithColon("NAME", "GREETING", label);
    EXPECT_EQ(Shown(label), "Name: Hello");
}

}  // namespace

namespace {

// Contrasts two components that take the same key: LocalizedZVText drives a label that follows
// language changes, while LocalizedUIText fills a plain text component once.
TEST_F(ZVTextTest, ALocalizedLabelFollowsTheLanguageAndAPlainTextIsSetOnce) {
    InitLocalization();
    // Raised by hand, since no spine runs in this test; with the game marked as loaded, both
    // components show their text on activation.
    GameController::isGameLoaded() = true;
    engine::GameObject* object = engine::GameObject::Create("Localized");
    // Both objects stay inactive until their keys are set, because activation is the moment at
    // which the key is used.
    object->SetActive(false);
    ZVText* label = ZVText::AddLabel(*object, "");
    auto* localized = object->AddComponent<LocalizedZVText>();
    localized->LocalizationKey = "GREETING";
    engine::GameObject* plainObject = engine::GameObject::Create("Plain");
    plainObject->SetActive(false);
    auto* plain = plainObject->AddComponent<engine::TextRenderer>();
    plainObject->AddComponent<LocalizedUIText>()->LocalizationKey = "GREETING";
    object->SetActive(true);
    plainObject->SetActive(true);
    EXPECT_EQ(Shown(label), "Hello") << "the game had loaded: shown at once";
    EXPECT_EQ(plain->text, "Hello");

    LocalizationModel::currentLanguage() = Language::German;
    LocalizationModel::Init();
    LocalizationModel::instance()->LanguageChangedDelegate.Invoke(Language::German);
    EXPECT_EQ(Shown(label), "Hallo") << "a language change refreshes the label";
    EXPECT_EQ(plain->text, "Hello") << "the plain text was set once";

    // Shows the fallback for a missing id through this component as well; the empty key after it
    // clears the label.
    localized->SetLocalizationString("NO_SUCH_ID");
    EXPECT_EQ(Shown(label), "NO_SUCH_ID");
    localized->SetLocalizationString("");
    EXPECT_EQ(Shown(label), "");
}

}  // namespace
