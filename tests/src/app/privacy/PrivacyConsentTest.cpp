/*
 * Follows the privacy consent from the stored preference through the panel to the start of the
 * game. Most tests begin a run without consent, step frames and tap the panel's buttons, then read
 * the game mode: Offline means initialization has not run, Online that it has. The answer lives in
 * the preferences inside the fixture's data folder, which outlasts a single run, so a second run
 * in the same test sees what the first one stored.
 */
#include <string>
#include <vector>

#include "engine/storage/DevicePreferences.h"
#include "engine/storage/Preferences.h"
#include "src/composition/GameRegistrations.h"
#include "src/app/GDPR.h"
#include "src/app/GameParameterTags.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/ZVText.h"
#include "tests/src/app/privacy/PrivacyFixture.h"
#include "tests/support/LogCapture.h"

namespace privacytest {
namespace {

using Consent = PrivacyTest;

// A missing label gives a marker text, so the comparison fails readably instead of going through
// an empty handle.
std::string Shown(const engine::Handle<ZVText>& label) { return label ? label->text() : "<no label>"; }

// The preference as stored on disk, read past the in-memory copy.
int StoredConsent() {
    // A new Preferences object loads the file itself. The default of -1 tells a key that was never
    // written from a stored 0.
    return engine::Preferences(engine::DataFolder::File(engine::Preferences::kFileName)).GetInt(GDPR::kPrivacyAcceptedKey, -1);
}

TEST_F(Consent, OnlyTheInteger1CountsAsAccepted) {
    engine::DevicePreferences preferences;  // the device's preferences, as an engine holds them
    // The lambdas capture nothing, so they convert to the plain function pointer held here.
    struct Case {
        const char* name;
        void (*store)(engine::Preferences&);
        bool accepted;
    } cases[] = {
        {"missing", [](engine::Preferences& p) { p.DeleteKey(GDPR::kPrivacyAcceptedKey); }, false},
        {"1", [](engine::Preferences& p) { p.SetInt(GDPR::kPrivacyAcceptedKey, 1); }, true},
        {"0", [](engine::Preferences& p) { p.SetInt(GDPR::kPrivacyAcceptedKey, 0); }, false},
        {"2", [](engine::Preferences& p) { p.SetInt(GDPR::kPrivacyAcceptedKey, 2); }, false},
        {"-1", [](engine::Preferences& p) { p.SetInt(GDPR::kPrivacyAcceptedKey, -1); }, false},
        {"the text \"1\"", [](engine::Preferences& p) { p.SetString(GDPR::kPrivacyAcceptedKey, "1"); }, false},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same key, so the order of the cases does not matter. The last
        // one shows that a stored text is not converted to a number.
        c.store(engine::Preferences::Default());
        EXPECT_EQ(GDPR::IsPrivacyStatementAccepted(), c.accepted) << c.name;
    }
}

TEST_F(Consent, AFirstStartShowsThePanelOverTheSplashScreenAndStartUpWaits) {
    Start();
    EXPECT_EQ(GameController::gameMode(), GameMode::Offline) << "initialization has not run";
    Frames(1);
    GDPRPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject().ActiveInHierarchy());
    ASSERT_EQ(All<SplashScreen>().size(), 1u) << "the first scene's, or one made for the wait";
    SplashScreen* splash = SplashScreen::splash();
    ASSERT_NE(splash, nullptr);
    // Only the container is switched off; the splash screen object stays and shows its picture
    // again after the answer.
    EXPECT_FALSE(splash->splashContainer->ActiveSelf()) << "the splash picture is hidden meanwhile";
    EXPECT_LT(panel->transform().Position().z, splash->transform().Position().z) << "nearer the camera";

    // The system strings show before the localization model exists.
    EXPECT_EQ(Shown(panel->titleText), "Your Privacy");
    EXPECT_EQ(Shown(panel->yesButtonText), "Accept");
    EXPECT_EQ(Shown(panel->noButtonText), "Privacy Policy");
    EXPECT_TRUE(Shown(panel->descText).starts_with("To play Brackenfall")) << Shown(panel->descText);
    // The layout put the buttons side by side inside the body, below the description.
    auto rectOf = [](const engine::Component& c) { return c.gameObject().GetComponent<engine::RectTransform>()->WorldRect(); };
    engine::Rect body = panel->mainContainer->WorldRect();
    engine::Rect yes = rectOf(*panel->yesButton), no = rectOf(*panel->noButton), desc = rectOf(*panel->descText);
    // The small tolerance absorbs float rounding where the edges touch.
    EXPECT_LT(no.x + no.width, yes.x + 1e-4f) << "the policy button left of the accept button";
    // World y grows upwards, so the button's top edge may at most reach the description's bottom
    // edge.
    EXPECT_LE(yes.y + yes.height, desc.y + 1e-4f);
    // Both sides must lie inside the body, and the width must be positive, because a collapsed
    // rectangle would pass the edge checks.
    for (engine::Rect r : {yes, no, desc}) {
        EXPECT_GE(r.x, body.x - 1e-4f);
        EXPECT_LE(r.x + r.width, body.x + body.width + 1e-4f);
        EXPECT_GE(r.y, body.y - 1e-4f);
        EXPECT_GT(r.width, 0);
    }

    Frames(30);
    // Comparing the pointer also shows that the panel was not closed and made again in the
    // meantime.
    EXPECT_EQ(Panel(), panel) << "the panel stays until the player answers";
    EXPECT_EQ(GameController::gameMode(), GameMode::Offline);
    EXPECT_EQ(GameController::gameState(), GameState::Init);
    EXPECT_FALSE(GameController::isGameLoaded());
    EXPECT_EQ(Engine().scenes().ActiveScene(), GameParameterTags::LoadingSceneTag);
}

TEST_F(Consent, AcceptingStoresTheConsentAtOnceAndStartUpBeginsOneFrameLater) {
    Start();
    Frames(1);
    ASSERT_NE(Panel(), nullptr);
    // The handle turns false once the splash screen is destroyed, so it can be tested safely at
    // the end, where a plain pointer could not.
    engine::Handle<SplashScreen> splash(SplashScreen::splash());

    Tap(*Panel()->yesButton);  // the click lands in the second of the tap's frames
    EXPECT_EQ(StoredConsent(), 1) << "written to disk, not only kept in memory";
    EXPECT_EQ(Panel(), nullptr) << "the panel is gone";
    ASSERT_TRUE(splash);
    EXPECT_EQ(All<SplashScreen>().size(), 1u) << "no second splash screen";
    EXPECT_TRUE(splash->splashContainer->ActiveSelf()) << "the picture is back";
    EXPECT_TRUE(splash->GDPRaccepted);
    EXPECT_EQ(GameController::gameMode(), GameMode::Offline) << "the consent is seen in this frame, start-up waits one";

    // Start-up takes three frames from here: the first initializes in the loading scene, the
    // second switches to the play scene, and the third reaches the menu.
    Engine().Step();
    EXPECT_EQ(GameController::gameMode(), GameMode::Online) << "initialization ran";
    EXPECT_EQ(Engine().scenes().ActiveScene(), GameParameterTags::LoadingSceneTag);
    Engine().Step();
    EXPECT_EQ(Engine().scenes().ActiveScene(), GameParameterTags::PlaySceneTag);
    Engine().Step();
    EXPECT_EQ(GameController::gameState(), GameState::Menu);
    EXPECT_FALSE(splash) << "the splash screen goes at the first menu";
}

TEST_F(Consent, APlayerWhoAcceptedBeforeNeverSeesThePanelAndStartUpBeginsInTheFirstFrame) {
    Start();
    Frames(1);
    ASSERT_NE(Panel(), nullptr);
    // The consent is given through the button, so the second start depends on what the game itself
    // wrote.
    Tap(*Panel()->yesButton);
    Frames(3);
    ASSERT_EQ(GameController::gameState(), GameState::Menu);
    // The engine goes but the data folder stays, and with it the stored consent.
    run.reset();

    Start();  // a new engine's spine starts offline
    EXPECT_EQ(GameController::gameMode(), GameMode::Online) << "initialized as the first scene loaded";
    // With initialization done while the scene loaded, the play scene comes after one frame and
    // the menu after two, one frame sooner than after a tap on the accept button.
    Engine().Step();
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(Engine().scenes().ActiveScene(), GameParameterTags::PlaySceneTag);
    Engine().Step();
    EXPECT_EQ(GameController::gameState(), GameState::Menu);
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(Consent, ThePolicyButtonOpensOnlyAnHttpsLinkAndLeavesThePanelOpen) {
    // The link is a static that outlives the run, so the built-in value is kept here and put back
    // after the cases.
    const std::string builtIn = ServerVarsModel::PrivacyPolicyLink;
    Start();
    Frames(1);
    GDPRPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    struct Case {
        std::string link;
        bool refused;
    } cases[] = {
        {builtIn, false},
        {"http://www.zelvanecorp.example/privacy-policy", true},
        {"file:///etc/passwd", true},
        {"https://www.zelvanecorp.example/privacy policy", true},
    };
    for (const Case& c : cases) {
        ServerVarsModel::PrivacyPolicyLink = c.link;
        // Emptied before each tap, so the list compared below holds this tap's link alone.
        engine::Links::ClearRequested();
        testsupport::LogCapture capture;
        Tap(*panel->noButton);
        // A refused link is listed as requested too, so only the log line tells a refusal from an
        // opened link.
        EXPECT_EQ(engine::Links::Requested(), std::vector<std::string>{c.link});
        EXPECT_EQ(capture.Contains("Refused to open a link that is not an https address"), c.refused) << c.link;
        EXPECT_EQ(Panel(), panel) << c.link;
        EXPECT_FALSE(GDPR::IsPrivacyStatementAccepted()) << c.link;
    }
    ServerVarsModel::PrivacyPolicyLink = builtIn;

    Tap(*panel->yesButton);
    EXPECT_TRUE(GDPR::IsPrivacyStatementAccepted()) << "the player can still accept after reading the policy";
}

TEST_F(Consent, ADevelopmentStartInAnotherSceneInitializesAtOnceWithoutConsent) {
    Start();  // the engine and the catalogue, with the consent wait of the first scene
    // This scene creates its GameController directly, with no consent wait in front of it.
    Engine().scenes().Register("Sandbox", [] {
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        RegisterGame();  // what the start-up installs before the spine wakes
        engine::GameObject::Create("GameController")->AddComponent<GameController>();
    });
    Engine().scenes().LoadScene("Sandbox");
    // LoadScene only queues the scene. Processing the load here makes the spine wake at once, so
    // the mode is checked before any frame has run.
    Engine().scenes().ProcessPendingLoad(Engine().world());
    EXPECT_EQ(GameController::gameMode(), GameMode::Online);
    Frames(3);
    EXPECT_TRUE(GameController::isGameLoaded());
    EXPECT_EQ(Panel(), nullptr);
    // The game has loaded, yet no consent was stored on the way.
    EXPECT_FALSE(GDPR::IsPrivacyStatementAccepted());
}

}  // namespace
}  // namespace privacytest
