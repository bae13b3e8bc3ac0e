/*
 * Builds a battle-free picture of an enemy in two stages. The template supplies a root holding the
 * preview component and a child holding the enemy view; Init then stores the kind and fills that
 * view with it. From there the skin is chosen, the view is set up, a mesh is attached for kinds
 * tagged "Mesh", and a routine plays the idle for one frame before stopping the player. The path
 * and lookup methods only read the view, so they give empty results when its handle is empty.
 */
#include "src/battle/presentation/views/EnemyPreviewScript.h"

#include "engine/app/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/widgets/BlobAnimationScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameType.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"

namespace {

/// The mesh sits just in front of the animation.
constexpr engine::Vec3 kMeshOffset{0, 0, -0.1f};
/// Mesh scales under the player (whose own scale is EnemyView::SPRITE_SCALE): the absorber's
/// blob and the rotating block fill about a cell.
constexpr engine::Vec3 kAbsorberMeshScale{200, 200, 1};
constexpr engine::Vec3 kRotatingShapedMeshScale{175, 175, 1};
constexpr std::string_view kAbsorber = "Absorber";
constexpr std::string_view kRotatingShaped = "RotatingShaped";

// The view sits on a child of the preview's object, and its handle is wired here because every
// later step reaches the view through enemyMovraSprite. No kind is known yet, so the template
// itself shows none.
engine::GameObject* BuildEnemyPreview(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("EnemyPreview", parent);
    auto* preview = root->AddComponent<EnemyPreviewScript>();
    engine::GameObject* view = engine::GameObject::Create("EnemyView", &root->transform());
    preview->enemyMovraSprite = engine::Handle<EnemyView>(view->AddComponent<EnemyView>());
    return root;
}

}  // namespace

EnemyPreviewScript* EnemyPreviewScript::CreateEnemyVisual(const EnemyBaseInfo& enemy) {
    // The template registers itself on first use, so callers need no set-up call before asking for
    // a preview.
    if (!engine::Templates::Contains(kTemplate)) RegisterTemplates();
    engine::GameObject* object = engine::Templates::Instantiate(kTemplate);
    EnemyPreviewScript* preview = object ? object->GetComponent<EnemyPreviewScript>() : nullptr;
    if (!preview) {
        ZVDebug::LogError(std::string("[EnemyPreviewScript] The template ") + kTemplate + " makes no preview");
        // An instance without the preview component would otherwise stay in the scene with nobody
        // holding it.
        if (object) engine::Destroy(object);
        return nullptr;
    }
    preview->Init(enemy);
    return preview;
}

void EnemyPreviewScript::RegisterTemplates() { engine::Templates::Register(kTemplate, BuildEnemyPreview); }

std::string EnemyPreviewScript::AnimationPath() const { return enemyMovraSprite ? enemyMovraSprite->AnimationPath() : ""; }
std::string EnemyPreviewScript::FlagsPath() const { return enemyMovraSprite ? enemyMovraSprite->FlagsPath() : ""; }
std::string EnemyPreviewScript::SheetPath() const { return enemyMovraSprite ? enemyMovraSprite->SheetPath() : ""; }

// SheetPath() is the pattern: group fills {0} and sheetName fills {1}.
std::string EnemyPreviewScript::LookupTextureSheetByName(std::string_view group, std::string_view sheetName) const {
    return ZVTool::Format(SheetPath(), group, sheetName);
}
std::string EnemyPreviewScript::LookupBytesFileByName(std::string_view name) const {
    return ZVTool::Format(AnimationPath(), name);
}
std::string EnemyPreviewScript::LookupAnimationFlagsByName(std::string_view name) const {
    return ZVTool::Format(FlagsPath(), name);
}

void EnemyPreviewScript::Init(const EnemyBaseInfo& enemy) {
    // The kind is copied into the preview, so the caller's object need not outlive this call.
    enemyBaseInfo = enemy;
    UpdateVisuals();
}

void EnemyPreviewScript::UpdateVisuals() {
    EnemyView* view = enemyMovraSprite.Get();
    // Without a view or a kind there is nothing to draw, and AttachMesh below relies on this check
    // when it dereferences enemyBaseInfo.
    if (!view || !enemyBaseInfo) return;
    const EnemyBaseInfo& kind = *enemyBaseInfo;
    const auto tags = kind.Tags();
    shownSkin_ = kind.Skin();
    // Scenery skins exist per palette and variant: a skin "Rock" with a draw of 2 becomes the
    // palette's name, then "Rock", then "2". Other kinds keep their plain skin.
    if (tags.contains("Scenery"))
        shownSkin_ = ZVTool::GetEnumString(SceneryPalette::Grassland) + shownSkin_ +
                     std::to_string(engine::Engine::Current().cosmeticRandom().Range(1, kSceneryVariants + 1));
    view->Init(kind, shownSkin_);
    // The mesh hangs under the view's player, so this follows view->Init.
    if (tags.contains("Mesh")) AttachMesh();
    StartRoutine(PlayOneFrame(this));
}

engine::Routine EnemyPreviewScript::PlayOneFrame(EnemyPreviewScript* self) {
    EnemyView* view = self->enemyMovraSprite.Get();
    if (!view) co_return;
    view->PlayAnimation(EnemyAnimation::Idle, EnemyView::PlayType::Loop, 0, -1, false, 1);
    // The idle gets one frame to reach the player before the stop; stopping at once would freeze
    // the player before the idle shows.
    co_await engine::WaitFrames(1);
    if (MovraSprite* player = view->Sprite()) player->Stop();
}

void EnemyPreviewScript::AttachMesh() {
    MovraSprite* player = enemyMovraSprite ? enemyMovraSprite->Sprite() : nullptr;
    if (!player) return;
    const EnemyBaseInfo& kind = *enemyBaseInfo;
    // The mesh is looked up by the kind's own skin, not by shownSkin_, so a scenery variant's name
    // never enters this path.
    const std::string path = EnemyScript::MeshTemplatePath(kind.Skin());
    if (!engine::Templates::Contains(path)) {
        ZVDebug::LogWarning("[EnemyPreviewScript] No enemy mesh template " + path + "; the preview shows the animation only", this);
        return;
    }
    // As a child of the player, the mesh takes its offset and scale in the player's space, which
    // is why the scales above are so large.
    engine::GameObject* mesh = engine::Templates::Instantiate(path, &player->transform());
    if (!mesh) return;
    mesh->transform().SetLocalPosition(kMeshOffset);
    mesh->SetLayerRecursively(ZVConst::LAYER_HUD);
    // Only these two base types get a scale here; other mesh kinds keep the one from their
    // template.
    if (kind.BaseType() == kAbsorber) {
        mesh->transform().SetLocalScale(kAbsorberMeshScale);
        // The preview is still: the blob neither wobbles nor sheds particles.
        if (auto* blob = mesh->GetComponent<BlobAnimationScript>()) blob->SetEnabled(false);
        for (engine::ParticleSystem* particles : mesh->GetComponentsInChildren<engine::ParticleSystem>(true))
            particles->emissionRate = 0;
    } else if (kind.BaseType() == kRotatingShaped) {
        mesh->transform().SetLocalScale(kRotatingShapedMeshScale);
    }
}
