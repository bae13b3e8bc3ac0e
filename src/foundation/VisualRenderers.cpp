/*
 * Drives a mesh's flash colours and forwards a renderer's visibility events to assignable actions.
 * Both components find their renderer on their own object in Awake and do nothing when there is
 * none.
 */
#include "src/foundation/VisualRenderers.h"

#include "engine/scene/GameObject.h"

void ToonMesh::Awake() {
    if (!meshRenderer) meshRenderer = engine::Handle<engine::MeshRenderer>(gameObject().GetComponent<engine::MeshRenderer>());
    engine::MeshRenderer* mesh = meshRenderer.Get();
    // Without a mesh, a material or that property, DefaultColor keeps its earlier value.
    if (mesh && mesh->sharedMaterial)
        DefaultColor = mesh->sharedMaterial->properties.GetColor(SHADER_PROPERTY_ADDITIVE_COLOUR_NAME).value_or(DefaultColor);
}

void ToonMesh::SetColor(engine::Color colour, bool isAdditive) {
    engine::MeshRenderer* mesh = meshRenderer.Get();
    if (!mesh) return;
    // The block is kept between calls, so setting one colour leaves the other as last set.
    materialPropertyBlock.SetColor(isAdditive ? SHADER_PROPERTY_ADDITIVE_COLOUR_NAME : SHADER_PROPERTY_SUBTRACTIVE_COLOUR_NAME,
                                   colour);
    mesh->SetPropertyBlock(materialPropertyBlock);
}

engine::RenderComponent* RendererVisibilityListener::Renderer() {
    // The flag also remembers a failed lookup, so a renderer added after the first call is not
    // found.
    if (!looked_) {
        _renderer = engine::Handle<engine::RenderComponent>(gameObject().GetComponent<engine::RenderComponent>());
        looked_ = true;
    }
    return _renderer.Get();
}

void RendererVisibilityListener::Awake() {
    engine::RenderComponent* renderer = Renderer();
    if (!renderer) return;
    if (engine::Renderer::HasCurrent()) watch_ = engine::Renderer::Current().WatchVisibility();
    // The action is tested when the event fires, so it can be assigned or replaced after Awake.
    shown_ = renderer->onBecameVisible.Subscribe([this] {
        if (onBecomeVisible) onBecomeVisible();
    });
    hidden_ = renderer->onBecameInvisible.Subscribe([this] {
        if (onBecomeInvisible) onBecomeInvisible();
    });
}
