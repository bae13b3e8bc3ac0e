#pragma once
// Components over a renderer on the same object: a toon mesh's flash colours, and actions
// run when a camera starts or stops seeing the renderer.

#include <functional>

#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

/// Sets the additive and subtractive colours of the mesh renderer on its object.
class ToonMesh : public engine::Component {
public:
    static constexpr const char* SHADER_PROPERTY_ADDITIVE_COLOUR_NAME = engine::MeshRenderer::kAdditiveColor;
    static constexpr const char* SHADER_PROPERTY_SUBTRACTIVE_COLOUR_NAME = engine::MeshRenderer::kSubtractiveColor;

    engine::Handle<engine::MeshRenderer> meshRenderer;
    engine::MaterialPropertyBlock materialPropertyBlock;
    /// The material's "_WhiteColor" when the component was created (clear without one).
    engine::Color DefaultColor = engine::Color::Clear();

    /// Sets "_WhiteColor" (additive) or "_SubtractiveColor" to `colour` in the renderer's
    /// own properties.
    void SetColor(engine::Color colour, bool isAdditive);

protected:
    void Awake() override;
};

/// Runs onBecomeVisible / onBecomeInvisible as the renderer on its object comes into and
/// goes out of every camera's view.
class RendererVisibilityListener : public engine::Component {
public:
    std::function<void()> onBecomeVisible, onBecomeInvisible;

    /// The render component on this object, looked up once.
    engine::RenderComponent* Renderer();
    bool IsVisible() { return Renderer() && Renderer()->IsVisible(); }

protected:
    void Awake() override;

private:
    engine::Handle<engine::RenderComponent> _renderer;
    bool looked_ = false;
    engine::Subscription shown_, hidden_;
    engine::Renderer::VisibilityWatch watch_;  // the events come headless too
};
