/*
 * Gives the scene manager one builder per scene name, and each builder creates its objects in
 * code. The loading scene gets a camera and the spine; the play scene gets its own camera, a title
 * and the singleton helper.
 */
#include "src/app/GameScenes.h"

#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "src/app/GameController.h"
#include "src/app/GameModel.h"
#include "src/app/GameParameterTags.h"
#include "src/foundation/InstanceManagerHelper.h"

namespace {
// Portrait at 1080 x 1920 shows 9.6 units above and below the centre.
constexpr float kOrthographicSize = 9.6f;

void AddMainCamera() {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetLocalPosition({0, 0, -10});
    // At 1920 pixels high the view spans 19.2 units, so one unit covers 100 pixels and a width of
    // 1080 shows 10.8 units.
    go->AddComponent<engine::Camera>()->orthographicSize = kOrthographicSize;
}

// The menus come with the panel framework; until then the play scene shows the game's name.
void AddTitle() {
    auto* title = engine::GameObject::Create("Title")->AddComponent<engine::TextRenderer>(GameModel::gameName);
    title->fontSize = 1.4f;
    title->alignment = engine::TextAlign::Center;
}
}  // namespace

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.Register(std::string(GameParameterTags::LoadingSceneTag), [] {
        AddMainCamera();
        // The play scene's builder adds no GameController, so this scene has to come first.
        engine::GameObject::Create("GameController")->AddComponent<GameController>();
    });
    scenes.Register(std::string(GameParameterTags::PlaySceneTag), [] {
        AddMainCamera();
        AddTitle();
        engine::GameObject::Create("InstanceManagerHelper")->AddComponent<InstanceManagerHelper>();
    });
    scenes.Register(std::string(GameParameterTags::EmptySceneTag), [] {});
}
