/*
 * Builds the start-up screen as a tree of game objects, then drives it until the game state first
 * becomes Menu. The builder, registered as a template, stores handles to the parts in the
 * component before it activates the root, so Awake can already use them. Awake subscribes to the
 * game's state changes and takes over the run-wide slot from any earlier splash. The display
 * methods reach the parts through the handles and skip one that is empty. The index of the next
 * picture is kept in the preferences, not in the component.
 */
#include "src/app/SplashScreen.h"

#include <string>

#include "engine/render/SpriteLibrary.h"
#include "engine/scene/World.h"
#include "engine/resources/Templates.h"
#include "engine/storage/Preferences.h"
#include "src/app/GameController.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"

namespace {
// In front of the board and the menus, behind the panels (from -30), so the privacy panel
// shows over the splash screen.
constexpr float kSplashZ = -20;
// The picture is larger than any screen the cameras fit; the bar sits near the bottom.
constexpr engine::Vec2 kPictureSize{14, 26};
// Smaller z is nearer the viewer here, so -0.1 puts the bar just in front of the picture.
constexpr engine::Vec3 kBarPosition{0, -7, -0.1f};
constexpr engine::Vec2 kBarSize{6, 0.5f};
// Smaller than the frame: a full fill leaves a margin of 0.1 at each end and 0.08 above and below.
constexpr engine::Vec2 kFillSize{5.8f, 0.34f};
constexpr const char* kBarCollection = "UI";

std::string PictureName(int index) { return std::string(SplashScreen::LOADING_SCREEN) + std::to_string(index); }
// The pictures' folder (ZVConst::LOADING_PATH without its final '/') is their sprite collection.
std::string PictureCollection() {
    std::string_view folder = ZVConst::LOADING_PATH;
    // Drops one character unchecked, so LOADING_PATH must not be empty and must end with the '/'.
    folder.remove_suffix(1);
    return std::string(folder);
}

engine::SpriteRenderer* AddSprite(engine::GameObject& go, const std::string& collection, const std::string& name,
                                  engine::Vec2 size) {
    auto* sprite = go.AddComponent<engine::SpriteRenderer>(collection, name);
    sprite->size = size;
    return sprite;
}

engine::GameObject* BuildSplashScreen(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("SplashScreen", parent);
    root->transform().SetLocalPosition({0, 0, kSplashZ});
    // Inactive while it is put together, so the component wakes with its parts in place.
    root->SetActive(false);

    engine::GameObject* container = engine::GameObject::Create("SplashContainer", &root->transform());
    engine::GameObject* picture = engine::GameObject::Create("SplashImage", &container->transform());
    auto* image = AddSprite(*picture, PictureCollection(), PictureName(0), kPictureSize);

    // A child of the root, not of the container, so DisableSplash hides the picture without
    // touching the bar.
    engine::GameObject* bar = engine::GameObject::Create("LoadingBar", &root->transform());
    bar->transform().SetLocalPosition(kBarPosition);
    AddSprite(*bar, kBarCollection, "loadingBarFrame", kBarSize);
    // The fill's pivot is the bar's left end, so scaling it by the progress grows it rightwards.
    engine::GameObject* fill = engine::GameObject::Create("LoadingBarFill", &bar->transform());
    fill->transform().SetLocalPosition({-kFillSize.x / 2, 0, -0.1f});
    engine::GameObject* fillImage = engine::GameObject::Create("FillImage", &fill->transform());
    // Half a width right of the pivot, which cancels the pivot's own offset at full scale. At
    // progress 0.5 the image is 2.9 wide and spans -2.9 to 0 in the bar.
    fillImage->transform().SetLocalPosition({kFillSize.x / 2, 0, 0});
    AddSprite(*fillImage, kBarCollection, "loadingBarFill", kFillSize);

    auto* splash = root->AddComponent<SplashScreen>();
    splash->splashImage = engine::Handle<engine::SpriteRenderer>(image);
    splash->splashContainer = container->handle();
    splash->loadingBar = bar->handle();
    splash->loadingBarFill = fill->handle();
    root->SetActive(true);
    return root;
}
}  // namespace

void RegisterSplashTemplates() { engine::Templates::Register(std::string(SplashScreen::TemplatePath), BuildSplashScreen); }

// ---- life ----------------------------------------------------------------------------------

void SplashScreen::Awake() {
    if (GameController* spine = GameController::instance()) {
        gameStateSubscription_ = spine->GameStateChangedDelegate.Subscribe([this](GameState state) {
            if (state != GameState::Menu) return;
            gameStateSubscription_.Reset();  // the first Menu only
            engine::Destroy(&gameObject());
        });
    } else {
        ZVDebug::LogError("[SplashScreen] Awake => no GameController: the splash screen stays until destroyed", this);
    }
    // The handle still names the previous splash here, so this must come before the next line
    // overwrites it.
    if (SplashScreen* current = splash(); current && current != this) engine::Destroy(&current->gameObject());
    LiveSplash() = engine::Handle<SplashScreen>(this);
    EnableLoadingBar(false);
    SetLoadingBarProgress(0);
    gameObject().DontDestroyOnLoad();
}

void SplashScreen::OnDestroy() {
    gameStateSubscription_.Reset();
    // A replaced splash may be torn down after its successor has registered; the comparison keeps
    // it from clearing the successor's handle.
    if (LiveSplash().Get() == this) LiveSplash() = {};
}

// ---- what it shows -------------------------------------------------------------------------

void SplashScreen::EnableLoadingBar(bool isEnabled) {
    if (loadingBar) loadingBar->SetActive(isEnabled);
}

void SplashScreen::SetLoadingBarProgress(float progress) {
    // The value is not clamped: above 1 the fill would stretch past its place in the frame.
    if (loadingBarFill) loadingBarFill->transform().SetLocalScale({progress, 1, 1});
}

void SplashScreen::DisableSplash() {
    if (splashContainer) splashContainer->SetActive(false);
}

void SplashScreen::GDPRAccepted() {
    GDPRaccepted = true;
    if (splashContainer) splashContainer->SetActive(true);
}

void SplashScreen::CycleSplashImage() {
    engine::Preferences& prefs = engine::Preferences::Default();
    // With nothing stored yet, the sequence starts at picture 0.
    int index = prefs.GetInt(ZVConst::PLAYER_PREF_LOADING_SCREEN_INDEX, 0);
    const std::string collection = PictureCollection();
    const std::string name = PictureName(index);
    const std::string path = engine::SpriteLibrary::Key(collection, name);  // LOADING_PATH + name
    if (!engine::SpriteLibrary::Exists(path, Name())) {
        ZVDebug::LogError("Failed to load loading image: " + path, this);
        return;
    }
    if (splashImage) splashImage->SetSprite(collection, name);
    // Stored only after the picture was found, and wrapped so that the last index is followed by
    // 0.
    prefs.SetInt(ZVConst::PLAYER_PREF_LOADING_SCREEN_INDEX, (index + 1) % ZVConst::NUM_LOADING_SCREEN_IMAGES);
}
