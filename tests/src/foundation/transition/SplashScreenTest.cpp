/*
 * Follows the splash screen from the loading scene to the first menu, then checks how a second one
 * replaces the first and how its picture is chosen. The start-up test steps the engine frame by
 * frame and reads the progress bar, the active scene and the game state in between. Handles serve
 * to see when a splash screen has been destroyed, because they turn false with their object. The
 * picture test works on a temporary resource root and on the stored index in the preferences.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "src/composition/GameRegistrations.h"
#include "src/app/GDPR.h"
#include "src/app/GameParameterTags.h"
#include "src/foundation/ZVConst.h"
#include "tests/src/foundation/transition/TransitionFixture.h"
#include "tests/support/TempFolder.h"

namespace transitiontest {
namespace {

class Splash : public TransitionTest {
protected:
    // The folder is a member, so it exists before this body runs, and the destructor body resets
    // the path before the folder goes.
    Splash() { engine::DataFolder::SetPath(data.Path()); }
    ~Splash() override { engine::DataFolder::SetPath({}); }

    static SplashScreen* MakeSplash() {
        engine::GameObject* go = engine::Templates::Instantiate("Moulds/SplashScreen");
        EXPECT_NE(go, nullptr);
        // The expectation above does not leave the function, so a missing object has to be handled
        // here as well.
        return go ? go->GetComponent<SplashScreen>() : nullptr;
    }
    // The fill is drawn through its horizontal scale, so 0 is an empty bar and 1 a full one.
    static float Progress(const SplashScreen& splash) { return splash.loadingBarFill->transform().LocalScale().x; }

    testsupport::TempFolder data;
};

TEST_F(Splash, CoversStartUpFromTheFirstSceneToTheFirstMenu) {
    // The first scene holds the spine and the splash screen; the play scene its own camera.
    engine.scenes().Register(std::string(GameParameterTags::LoadingSceneTag), [] {
        RegisterGame();  // what the start-up installs before the spine wakes
        engine::GameObject::Create("GameController")->AddComponent<GameController>();
        engine::Templates::Instantiate("Moulds/SplashScreen");
    });
    engine.scenes().Register(std::string(GameParameterTags::PlaySceneTag),
                             [] { engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>(); });
    engine::Preferences::Default().SetInt(std::string(GDPR::kPrivacyAcceptedKey), 1);  // not a first start
    GameController::isGameLoaded() = false;
    engine.scenes().LoadScene(std::string(GameParameterTags::LoadingSceneTag));
    // LoadScene only asks for the scene; carrying it out here makes the splash screen available
    // before the first frame runs.
    engine.scenes().ProcessPendingLoad(engine.world());

    engine::Handle<SplashScreen> splash(SplashScreen::splash());
    ASSERT_TRUE(splash);
    EXPECT_FALSE(splash->loadingBar->ActiveSelf());
    EXPECT_EQ(Progress(*splash), 0);

    // Starts at a value the bar cannot show, so reading 1 later also proves that the handler ran.
    float progressWhenLoaded = -1;
    auto loaded = GameController::instance()->GameLoadedDelegate.Subscribe([&] {
        EXPECT_TRUE(splash) << "still up when the game has loaded";
        if (splash) progressWhenLoaded = Progress(*splash);
    });
    engine.Step();  // shows the bar at half and asks for the play scene
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->loadingBar->ActiveSelf());
    EXPECT_EQ(Progress(*splash), 0.5f);
    EXPECT_EQ(engine.scenes().ActiveScene(), GameParameterTags::PlaySceneTag);
    EXPECT_TRUE(splash) << "kept over the scene load";

    engine.Step();  // loads the game and reaches the menu
    EXPECT_EQ(GameController::gameState(), GameState::Menu);
    EXPECT_EQ(progressWhenLoaded, 1);
    EXPECT_FALSE(splash);
    EXPECT_EQ(SplashScreen::splash(), nullptr);

    // A splash screen goes at a Menu state, never at another one.
    engine::Handle<SplashScreen> late(MakeSplash());
    // A step in another state has to leave the splash screen up; only then does its removal after
    // the change to Menu mean anything.
    GameController::instance()->ChangeGameState(GameState::CoreGame);
    engine.Step();
    EXPECT_TRUE(late);
    GameController::instance()->ChangeGameState(GameState::Menu);
    engine.Step();
    EXPECT_FALSE(late);
}

TEST_F(Splash, ASecondSplashScreenReplacesTheFirst) {
    engine::Handle<SplashScreen> first(MakeSplash());
    SplashScreen* second = MakeSplash();
    // The replaced splash screen is gone once this frame has run, while the static pointer already
    // refers to the second one.
    engine.Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(SplashScreen::splash(), second);
    EXPECT_TRUE(log.Contains("[SplashScreen] Awake => no GameController"));
}

/// A resource folder holding the first `count` splash pictures.
class PictureFolder {
public:
    // The old root is saved in the initializer list, before the body points Resources at the
    // temporary folder.
    explicit PictureFolder(int count) : root_(engine::Resources::Root()) {
        std::filesystem::create_directories(folder_ / "Sprites/Images/Loading");
        for (int i = 0; i < count; ++i)
            std::ofstream(folder_ / ("Sprites/Images/Loading/loadingScreen" + std::to_string(i) + ".png")) << "png";
        engine::Resources::SetRoot(folder_.Path());
    }
    // Runs before the members are destroyed, so Resources no longer points at the folder when it
    // goes.
    ~PictureFolder() { engine::Resources::SetRoot(root_); }

private:
    testsupport::TempFolder folder_;
    std::filesystem::path root_;
};

TEST_F(Splash, CyclesThroughThePicturesThatExist) {
    struct Case {
        int pictures;       // how many exist
        int index;          // the preference before the call
        const char* shown;  // the picture afterwards
        int next;           // the preference afterwards
        bool logged;
    };
    // The stored index moves on without looking whether that picture exists: with two pictures,
    // index 1 stores 2. The fourth case starts from exactly that state, where the load fails, the
    // picture stays and the index is left at 2.
    const Case cases[] = {
        {2, 0, "loadingScreen0", 1, false},
        {2, 1, "loadingScreen1", 2, false},
        {3, 2, "loadingScreen2", 0, false},  // the third is followed by the first
        {2, 2, "loadingScreen0", 2, true},   // no third picture: nothing changes
        {3, -4, "loadingScreen0", -4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pictures << " pictures, index " << c.index);
        PictureFolder pictures(c.pictures);
        // A new splash screen per case starts again with the template's own picture, which is why
        // the failing cases expect "loadingScreen0".
        SplashScreen* splash = MakeSplash();
        engine::Preferences& prefs = engine::Preferences::Default();
        // Cleared after the splash screen is made, so only messages from the cycling itself are
        // searched.
        log.messages.clear();
        prefs.SetInt(ZVConst::PLAYER_PREF_LOADING_SCREEN_INDEX, c.index);
        splash->CycleSplashImage();
        EXPECT_EQ(splash->splashImage->SpriteName(), c.shown);
        // The fallback 99 matches no expected index, so a lost preference would fail the check.
        EXPECT_EQ(prefs.GetInt(ZVConst::PLAYER_PREF_LOADING_SCREEN_INDEX, 99), c.next);
        EXPECT_EQ(log.Contains("Failed to load loading image: Images/Loading/loadingScreen" + std::to_string(c.index)),
                  c.logged);
    }
}

}  // namespace
}  // namespace transitiontest
