/*
 * Adds a self-test button to a running battle and keeps its caption up to date. Update drives
 * everything: it waits for the battle, makes the button once the HUD exists, and after a
 * successful start reads the test script's counts each frame. The object outlives scene changes,
 * so it also has to notice the end of the battle and destroy itself.
 */
#include "src/devtools/editor/EditorBattleTools.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/BannerParts.h"
#include "src/devtools/BattleSelfTest.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVText.h"

namespace StageEditor {

namespace {

// Right of the shot's damage box, above the top bar, where a test battle shows nothing.
constexpr engine::Vec3 kButtonPosition{3.1f, 8.5f, -1};
constexpr engine::Vec2 kButtonSize{3.9f, 0.8f};
// The label uses the next order, 21, so that it is drawn over the button's sprite.
constexpr int kOrder = 20;

}  // namespace

EditorBattleTools* EditorBattleTools::Create() {
    engine::GameObject* root = engine::GameObject::Create("EditorBattleTools");
    root->DontDestroyOnLoad();
    return root->AddComponent<EditorBattleTools>();
}

void EditorBattleTools::Update() {
    CoreGameController* battle = InstanceManager::GetInstance<CoreGameController>();
    if (!battle || !StageScript::Of(battle)) {
        // Gone after it ran: the tools go with it.
        if (sawBattle_) engine::Destroy(gameObject());
        return;
    }
    sawBattle_ = true;
    // Tried again each frame while there is no button, as the HUD may not exist yet.
    if (!button_) MakeButton();
    if (!started_) return;
    const engine::GameObject* host = engine::GameObject::Find("BattleSelfTest");
    const TestScriptComponent* component = host ? host->GetComponent<TestScriptComponent>() : nullptr;
    const CoreGameTestScript* script = component ? component->Script() : nullptr;
    // The script is looked up anew each frame; while it is not there, the last caption stays.
    if (!script) return;
    const int done = script->Passed() + script->Failed();
    const int all = CoreGameTestScript::kPasses * 9;
    SetCaption(script->Finished() ? "Self-test: " + std::to_string(script->Passed()) + " passed, " +
                                        std::to_string(script->Failed()) + " failed"
                                  : "Self-test " + std::to_string(done) + "/" + std::to_string(all));
}

void EditorBattleTools::OnDestroy() {
    // The click action captures this object, so it is dropped first. The button is a child of the
    // HUD and not of this object, so it must be destroyed separately.
    click_ = {};
    if (engine::GameObject* button = button_.Get()) engine::Destroy(button);
}

void EditorBattleTools::MakeButton() {
    engine::GameObject* hud = engine::GameObject::Find("HUD");
    if (!hud) return;
    engine::GameObject* button = engine::GameObject::Create(kButtonName, &hud->transform());
    button->transform().SetLocalPosition(kButtonPosition);
    auto* look = button->AddComponent<engine::SpriteRenderer>("UI", "buttonOrange");
    look->size = kButtonSize;
    look->sortingOrder = kOrder;
    button->AddComponent<engine::BoxCollider2D>(kButtonSize);
    engine::Clickable* clickable = button->AddComponent<engine::Clickable>();
    ZVText* label = bannerparts::Label(button->transform(), "Text", {0, 0.05f, -0.01f}, 0.26f, kOrder + 1);
    label->skipLocalization = true;
    // Done after the label is added, so that the label gets the HUD's layer too.
    button->SetLayerRecursively(hud->Layer());
    button_ = engine::Handle<engine::GameObject>(button);
    label_ = engine::Handle<ZVText>(label);
    click_ = clickable->onClick.Subscribe([this] { StartSelfTest(); });
    // A button made anew takes over the last caption, so a message set earlier is not lost.
    SetCaption(caption_.empty() ? "Self-test" : caption_);
}

bool EditorBattleTools::StartSelfTest() {
    if (started_) return false;
    std::string problem;
    const ScriptableTestButton start{.className = std::string(CoreGameTestScript::kTestClassName), .functionName = "Start"};
    if (!TestButtonRegistry::OfRun().Run(start, {}, problem)) {
        SetCaption("Not run: " + problem);
        return false;
    }
    // Set only after the registry accepted the run, so a refused start can be tried again with
    // another tap. Once it is set, further calls return false and leave the caption alone.
    started_ = true;
    SetCaption("Self-test started");
    return true;
}

void EditorBattleTools::SetCaption(std::string text) {
    // The text is stored even without a label, and MakeButton shows it later.
    caption_ = std::move(text);
    if (ZVText* label = label_.Get()) label->SetText(caption_);
}

}  // namespace StageEditor
