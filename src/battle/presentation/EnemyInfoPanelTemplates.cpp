// The enemy info panel's templates: the panel (frame, name, ability sections, effect list,
// arrows), the highlight square and the icon burst played on the tapped enemy.
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/presentation/EnemyInfoPanelController.h"
#include "src/battle/presentation/EnemyInfoPanelScript.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/battle/presentation/effects/ParticleStopComponents.h"
#include "src/foundation/ParticleBurst.h"
#include "src/ui/PulseScaleScript.h"

namespace {

constexpr const char* kUiSprites = "UI";
constexpr const char* kBattleSprites = "CoreGame";
constexpr engine::Color kNameColour{1, 0.92f, 0.7f, 1};
constexpr engine::Vec2 kFrameFlashSize{1.2f, 1.2f};
constexpr BurstLook kIconBurst{"Sparkle", {1, 0.95f, 0.7f, 1}, {1, 0.8f, 0.3f, 0}, 1, 0.15f, 0.5f, 10};

engine::GameObject* Child(engine::Transform& parent, const char* name) {
    return engine::GameObject::Create(name, &parent);
}

engine::GameObject* Arrow(engine::Transform& parent, const char* name, float rotation, float height) {
    engine::GameObject* arrow = Child(parent, name);
    engine::SpriteRenderer* sprite =
        viewparts::SpritePart(arrow->transform(), kBattleSprites, "infoPanelArrow", {0.5f, 1.5f * height}, 1);
    sprite->transform().SetLocalRotation(rotation);
    return arrow;
}

engine::GameObject* BuildPanel(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("EnemyInfoPanel", parent);
    root->SetActive(false);
    auto* panel = root->AddComponent<Core::EnemyInfoPanelScript>();
    engine::Transform& t = root->transform();
    panel->background = viewparts::SpritePart(t, kUiSprites, "backgroundDarkBrown",
                                              {Core::EnemyInfoPanelScript::PanelWidth, 1}, 0);
    panel->background->drawMode = engine::SpriteDrawMode::Sliced;

    engine::GameObject* name = Child(t, "EnemyNameText");
    ZVText* label = ZVText::AddLabel(*name, "");
    label->skipLocalization = true;  // set from the localized name
    if (engine::TextRenderer* text = label->textComponent()) {
        text->maxWidth = Core::EnemyInfoPanelScript::PanelWidth - 0.6f;
        text->maxHeight = Core::EnemyInfoPanelScript::NameHeight;
        text->fontSizeMax = 0.45f;
        text->color = kNameColour;
        text->sortingOrder = 3;
    }
    panel->enemyNameText = label;

    engine::GameObject* group = Child(t, "AbilityInfoGroup");
    panel->abilityInfoGroup = group->handle();
    panel->shortAbilityParent = Child(group->transform(), "ShortAbilityParent")->handle();
    group->SetActive(false);

    engine::GameObject* buffs = Child(t, "BuffParent");
    panel->buffParent = buffs->handle();
    panel->buffListItemContainer = Child(buffs->transform(), "BuffListItemContainer")->handle();
    buffs->SetActive(false);
    engine::GameObject* spacer = Child(t, "BottomSpacer");
    panel->bottomSpacer = spacer->handle();
    spacer->SetActive(false);

    // The arrow sprite points up: the top arrow points up at an enemy above the panel.
    panel->topArrow = Arrow(t, "TopArrow", 0, panel->arrowHeight)->handle();
    panel->bottomArrow = Arrow(t, "BottomArrow", 180, panel->arrowHeight)->handle();
    root->SetActive(true);
    panel->LiftRenderers();
    return root;
}

engine::GameObject* BuildSquareSelect(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("SquareSelect", parent);
    root->AddComponent<PulseScaleScript>();
    engine::SpriteRenderer* sprite = viewparts::SpritePart(root->transform(), kBattleSprites, "squareSelect", {1, 1}, 5);
    sprite->sortingLayer = Core::EnemyInfoPanelScript::SortingLayer - 1;
    return root;
}

// Made asleep, so nothing plays at a battle's start: a seeded battle's end must not depend on
// the panel (a burst played at creation changed one). Each time the controller wakes it, the
// sparkles burst and a frame flashes about the enemy and frays away (FrameFXPSScript).
engine::GameObject* BuildIconBurst(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("InfoPanelIconPS", parent);
    root->SetActive(false);
    engine::GameObject* sparkles = BuildParticleBurst(kIconBurst, true, &root->transform());
    engine::GameObject* frame = Child(root->transform(), "FrameFX");
    auto* mesh = frame->AddComponent<engine::MeshRenderer>();
    mesh->mesh = engine::Mesh::Quad(kFrameFlashSize);
    mesh->sortingLayer = Core::EnemyInfoPanelScript::SortingLayer - 1;
    mesh->sortingOrder = 6;  // over the highlight square
    engine::MaterialPropertyBlock block;
    block.SetTexture(engine::MeshRenderer::kMainTexture, engine::SpriteLibrary::Key(kBattleSprites, "frameFlash"));
    mesh->SetPropertyBlock(block);
    auto* flash = root->AddComponent<FrameFXPSScript>();
    flash->meshFX = engine::Handle<engine::MeshRenderer>(mesh);
    flash->pS = sparkles->handle();
    return root;
}

}  // namespace

void RegisterEnemyInfoPanelTemplates() {
    engine::Templates::Register(Core::EnemyInfoPanelScript::TemplatePath, BuildPanel);
    engine::Templates::Register(EnemyInfoPanelController::SquareSelectPath, BuildSquareSelect);
    engine::Templates::Register(EnemyInfoPanelController::InfoPanelIconPSPath, BuildIconBurst);
}
