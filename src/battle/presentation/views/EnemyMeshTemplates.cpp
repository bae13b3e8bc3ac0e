#include "src/battle/presentation/views/EnemyMeshTemplates.h"

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "engine/render/MeshRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/widgets/EnemyViewMotions.h"
#include "src/foundation/VisualRenderers.h"

namespace {

struct CoreLook {
    std::string_view skin;
    int points;
    float radius;  ///< of the tips, in cells
    float notch;   ///< the notches' radius over the tips'
    engine::Color lit, shade;
    bool spins;
};

// Over the body the crystal's sheet draws (which leaves its centre to this core).
constexpr CoreLook kCores[] = {
    {"CrystalCube", 4, 0.2f, 0.45f, {0.93f, 0.99f, 1, 1}, {0.55f, 0.85f, 0.95f, 1}, false},
    {"CrystalStar", 4, 0.22f, 0.4f, {1, 0.9f, 0.98f, 1}, {0.85f, 0.55f, 0.9f, 1}, true},
};
constexpr int kCoreSortingOrder = 1;  // over the body's animation, which draws at 0

/// A star of flat facets: each point a lit half and a shaded half, so that the core reads as
/// cut stone as it turns. Every facet has vertices of its own, for flat colours.
engine::Mesh FacetedStar(const CoreLook& look) {
    engine::Mesh mesh;
    const int corners = look.points * 2;
    auto corner = [&](int i) {
        const float angle = std::numbers::pi_v<float> / 2 + float(i) * std::numbers::pi_v<float> / float(look.points);
        const float r = i % 2 == 0 ? look.radius : look.radius * look.notch;
        return engine::Vec3{r * std::cos(angle), r * std::sin(angle), 0};
    };
    for (int i = 0; i < corners; ++i) {
        const engine::Color colour = i % 2 == 0 ? look.lit : look.shade;
        const int first = int(mesh.vertices.size());
        for (const engine::Vec3& v : {engine::Vec3{}, corner(i), corner((i + 1) % corners)}) {
            mesh.vertices.push_back(v);
            mesh.colors.push_back(colour);
        }
        mesh.triangles.insert(mesh.triangles.end(), {first, first + 1, first + 2});
    }
    return mesh;
}

engine::GameObject* BuildCore(const CoreLook& look, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(std::string(look.skin), parent);
    engine::GameObject* core = engine::GameObject::Create("Core", &root->transform());
    auto* renderer = core->AddComponent<engine::MeshRenderer>();
    renderer->mesh = FacetedStar(look);
    renderer->sortingOrder = kCoreSortingOrder;
    core->AddComponent<ToonMesh>();
    if (look.spins) root->AddComponent<EnemyMeshRotateScript>()->rotationTransform = core->handle();
    return root;
}

}  // namespace

void RegisterEnemyMeshTemplates() {
    for (const CoreLook& look : kCores)
        engine::Templates::Register(EnemyScript::MeshTemplatePath(look.skin),
                                    [&look](engine::Transform* parent) { return BuildCore(look, parent); });
}
