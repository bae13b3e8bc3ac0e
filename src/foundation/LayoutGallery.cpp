/*
 * Builds a demonstration page wholly in code. Small helpers make the recurring pieces (rectangles,
 * tiles, captions, particle systems), and BuildGallery stacks the sections from top to bottom on
 * one canvas, then passes the root to BuildVisualsRow for the last ones. Objects whose components
 * depend on fields or on each other are assembled inactive and switched on once everything is set.
 * References between objects are stored as engine handles, so a target can be destroyed without
 * leaving a dangling pointer.
 */
#include "src/foundation/LayoutGallery.h"

#include <cmath>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/time/Time.h"
#include "src/foundation/ParticleScripts.h"
#include "src/foundation/RectTransformResizer.h"
#include "src/foundation/UIAdjusters.h"
#include "src/foundation/UILayoutGroups.h"
#include "src/foundation/UILocationInfo.h"
#include "src/foundation/VisualMasks.h"
#include "src/foundation/VisualRenderers.h"
#include "src/foundation/VisualScripts.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

constexpr const char* kGalleryCollection = "Gallery";

// Makes a child of `parent` with a rectangle of `size`. The caller sets anchors, pivot and
// position through the returned reference, which must not be kept beyond the object's life.
RectTransform& Element(const std::string& name, GameObject& parent, Vec2 size = {100, 100}) {
    RectTransform& rect = RectTransform::On(*GameObject::Create(name, &parent.transform()));
    rect.SetSizeDelta(size);
    return rect;
}

// A placeholder tile that keeps its sprite the size of its rectangle.
RectTransform& Tile(const std::string& name, GameObject& parent) {
    RectTransform& rect = Element(name, parent);
    // The tile's name doubles as its sprite name, so a new tile name also asks the collection for
    // a new sprite. The size of 1 by 1 is only a start, since the adjuster sets the real one.
    rect.gameObject().AddComponent<engine::SpriteRenderer>(kGalleryCollection, name)->size = {1, 1};
    rect.gameObject().AddComponent<UI::SpriteRectTransformAdjuster>();
    return rect;
}

// Adds a centred caption at `at` in the parent's local space. Every caption object is named
// "Label", so a caller that needs to tell one apart has to rename it.
engine::TextRenderer* Label(const std::string& text, GameObject& parent, Vec2 at, float fontSize = 36) {
    GameObject* object = GameObject::Create("Label", &parent.transform());
    object->transform().SetLocalPosition({at.x, at.y, -1});
    auto* label = object->AddComponent<engine::TextRenderer>(text);
    label->fontSize = fontSize;
    label->alignment = engine::TextAlign::Center;
    return label;
}

// Lights the toon mesh with a slow additive pulse, so its flash colour shows.
class GalleryFlash : public engine::Component {
protected:
    void Update() override {
        float t = float(engine::Time::Current().GameTime());
        // The sine runs from -1 to 1, so the glow runs from 0 to 0.4 and starts at 0.2; a full
        // cycle takes 2π/3, about 2.1 of game time.
        float glow = 0.2f * (std::sin(t * 3) + 1);
        // Looked up on each update, so the pulse simply stops if the toon mesh is removed.
        if (auto* toon = GetComponent<ToonMesh>()) toon->SetColor({glow, glow, glow, 1}, true);
    }
};

// Makes a particle system with the settings the samples share; callers change only what differs.
// At 16 particles a second living 1.2 seconds, about 19 are alive at once, each travelling about
// 108 units at speed 90.
engine::ParticleSystem* Particles(const std::string& name, GameObject& parent, Vec2 at, engine::Color start) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    object->transform().SetLocalPosition({at.x, at.y, -1});
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->spriteCollection = kGalleryCollection;
    system->spriteName = "Particle";
    system->emissionRate = 16;
    system->startLifetime = 1.2f;
    system->startSpeed = 90;
    system->startSize = 22;
    system->colorStart = start;
    // Ends on the start colour with zero alpha, so particles fade out without changing hue.
    system->colorEnd = start.WithAlpha(0);
    return system;
}

// Masks, meshes, particles, visibility, placement and sizing to the camera, in one row
// below the scroll list and over the whole view.
void BuildVisualsRow(GameObject& root) {
    // Shared by the whole row: samples sit at this height and their captions 110 below it, at
    // -760.
    constexpr float kRowY = -650;
    constexpr float kRowLabelSize = 26;
    GameObject* row = GameObject::Create("Visuals", &root.transform());

    // A sprite cut by a round mask (drawn whole while the sprites are placeholders).
    GameObject* masked = GameObject::Create("Masked", &row->transform());
    // Kept inactive until the sprite and the mask's texture name are both in place.
    masked->SetActive(false);
    masked->transform().SetLocalPosition({-420, kRowY, -1});
    masked->AddComponent<engine::SpriteRenderer>(kGalleryCollection, "Masked")->size = {120, 120};
    masked->AddComponent<SpriteMaskScript>()->maskTexture = "Masks/Round";
    masked->SetActive(true);
    Label("SpriteMaskScript", *row, {-420, kRowY - 110}, kRowLabelSize);

    // A toon mesh: a hexagon of flat colours, pulsing white; its visibility named below it.
    GameObject* toonObject = GameObject::Create("ToonMesh", &row->transform());
    toonObject->transform().SetLocalPosition({-190, kRowY, -1});
    auto* mesh = toonObject->AddComponent<engine::MeshRenderer>();
    // Vertex 0 is the hub of the fan; the loop adds the rim as vertices 1 to 6. Colours are pushed
    // along with vertices because both lists must stay the same length.
    mesh->mesh.vertices.push_back({0, 0});
    mesh->mesh.colors.push_back({0.9f, 0.6f, 0.2f, 1});
    for (int i = 0; i < 6; ++i) {
        // 1.0471976 is π/3, or 60 degrees, so six steps close the circle at radius 70.
        float a = float(i) * 1.0471976f;
        mesh->mesh.vertices.push_back({70 * std::cos(a), 70 * std::sin(a)});
        mesh->mesh.colors.push_back(i % 2 ? engine::Color{0.3f, 0.4f, 0.8f, 1} : engine::Color{0.2f, 0.7f, 0.4f, 1});
        // The modulo joins the last rim vertex to the first: i = 0 gives 0, 1, 2 and i = 5 gives
        // 0, 6, 1.
        mesh->mesh.triangles.insert(mesh->mesh.triangles.end(), {0, 1 + i, 1 + (i + 1) % 6});
    }
    toonObject->AddComponent<ToonMesh>();
    toonObject->AddComponent<GalleryFlash>();
    engine::TextRenderer* seenText = Label("ToonMesh", *row, {-190, kRowY - 110}, kRowLabelSize);
    // Gives this caption its own name, as its text changes at run time.
    seenText->gameObject().SetName("Seen");
    auto* listener = toonObject->AddComponent<RendererVisibilityListener>();
    // The callbacks capture a handle rather than the pointer: the caption is a separate object and
    // may be gone when the mesh's visibility changes, in which case they do nothing.
    engine::Handle<engine::TextRenderer> seenHandle(seenText);
    listener->onBecomeVisible = [seenHandle] {
        if (auto* t = seenHandle.Get()) t->text = "ToonMesh: seen";
    };
    listener->onBecomeInvisible = [seenHandle] {
        if (auto* t = seenHandle.Get()) t->text = "ToonMesh: unseen";
    };

    // A cloud with its bloom, and a main system whose seed two children copy side by side.
    GameObject* cloud = GameObject::Create("Cloud", &row->transform());
    cloud->SetActive(false);
    engine::ParticleSystem* cloudMain = Particles("CloudMain", *cloud, {40, kRowY}, {1, 1, 1, 0.8f});
    // The bloom is a child of the main system at offset zero, so it stays centred on it and moves
    // with it.
    engine::ParticleSystem* bloom = Particles("CloudBloom", cloudMain->gameObject(), {0, 0}, {1, 0.8f, 0.3f, 0.4f});
    bloom->startSize = 30;
    auto* cloudScript = cloud->AddComponent<CloudScript>();
    // Both handles must be filled before the cloud is activated below.
    cloudScript->cloudMain = engine::Handle<engine::ParticleSystem>(cloudMain);
    cloudScript->cloudBloom = engine::Handle<engine::ParticleSystem>(bloom);
    cloud->SetActive(true);
    Label("CloudScript", *row, {40, kRowY - 110}, kRowLabelSize);

    GameObject* twins = GameObject::Create("Twins", &row->transform());
    twins->SetActive(false);
    // The twins share every setting but colour and place, so a copied seed shows as the same
    // pattern twice, 160 units apart. Their caption stands midway, at 340.
    engine::ParticleSystem* twinMain = Particles("TwinMain", *twins, {260, kRowY}, {0.4f, 0.9f, 1, 1});
    auto* copy = twins->AddComponent<CopyRandomSeed>();
    copy->mainPS = engine::Handle<engine::ParticleSystem>(twinMain);
    copy->childPS.push_back(engine::Handle<engine::ParticleSystem>(Particles("TwinCopy", *twins, {420, kRowY}, {1, 0.5f, 0.9f, 1})));
    twins->SetActive(true);
    Label("CopyRandomSeed", *row, {340, kRowY - 110}, kRowLabelSize);

    // A badge held at the top right of the safe area.
    GameObject* badge = GameObject::Create("LocatedBadge", &root.transform());
    badge->SetActive(false);
    badge->AddComponent<engine::SpriteRenderer>(kGalleryCollection, "Badge")->size = {90, 90};
    auto* location = badge->AddComponent<UILocationInfo>();
    location->Pos_IN = {0.85f, 0.93f};
    location->targetCamera = engine::Handle<engine::Camera>(engine::Camera::Main());
    badge->SetActive(true);

    // The safe area's outline, sized by the resizer in world units: its parent undoes the
    // canvas scale (taken when built).
    GameObject* world = GameObject::Create("WorldUnits", &root.transform());
    // A canvas scale of 0.01 gives the child a scale of 100, and the two multiply to 1. The canvas
    // must therefore be on the root before this runs, and its x and y scales must not be zero.
    engine::Vec3 canvasScale = root.transform().LocalScale();
    world->transform().SetLocalScale({1 / canvasScale.x, 1 / canvasScale.y, 1});
    GameObject* frame = GameObject::Create("SafeFrame", &world->transform());
    frame->transform().SetLocalPosition({0, 0, 1});
    RectTransform::On(*frame);
    auto* outline = frame->AddComponent<engine::SpriteRenderer>(kGalleryCollection, "SafeFrame");
    outline->color = {1, 1, 1, 0.12f};
    // Ordered below the default, and nearly transparent, so that an outline spanning the view does
    // not cover the other samples.
    outline->sortingOrder = -1;
    frame->AddComponent<UI::SpriteRectTransformAdjuster>();
    frame->AddComponent<RectTransformResizer>()->SetTargetCamera(engine::Camera::Main());
}

// Builds the page under `parent` and returns its root. Section positions are offsets from the
// page, running from the top caption at 900 down to the flashing text at -860, so resizing one
// section means moving its neighbours and captions too.
GameObject* BuildGallery(engine::Transform* parent) {
    GameObject* root = GameObject::Create("LayoutGallery", parent);
    root->AddComponent<engine::Canvas>();
    RectTransform& page = RectTransform::On(*root);

    // A table of six tiles across the top, cells keeping a 1:1 aspect.
    RectTransform& table = Element("Table", *root, {1000, 340});
    table.SetAnchoredPosition({0, 700});
    auto* grid = table.gameObject().AddComponent<UI::TableLayoutGroup>();
    grid->constraintCount = 3;
    grid->padding = {10, 10, 10, 10};
    grid->spacing = {20, 20};
    grid->m_RowSizing = UI::TableLayoutGroup::RowSizeType::Aspect;
    grid->m_Aspect = 0.5f;
    for (int i = 0; i < 6; ++i) Tile("Table" + std::to_string(i), table.gameObject());
    Label("TableLayoutGroup", *root, {0, 900});

    // Four equal slots with padding.
    RectTransform& strip = Element("Strip", *root, {1000, 160});
    strip.SetAnchoredPosition({0, 380});
    strip.gameObject().AddComponent<UI::SpaceChildrenLayoutContainer>()->padding = 12;
    for (int i = 0; i < 4; ++i) Tile("Slot" + std::to_string(i), strip.gameObject());
    Label("SpaceChildrenLayoutContainer", *root, {0, 490});

    // A row of buttons that pulse while they are pressable.
    RectTransform& row = Element("Buttons", *root, {1000, 160});
    row.SetAnchoredPosition({0, 120});
    auto* buttons = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    buttons->spacing = 30;
    buttons->padding = {20, 20, 10, 10};
    for (int i = 0; i < 3; ++i) {
        RectTransform& button = Tile("Button" + std::to_string(i), row.gameObject());
        button.gameObject().AddComponent<engine::Clickable>();
        auto* pulse = button.gameObject().AddComponent<ScalePulseAnimationScript>();
        pulse->scaleMin = 0.9f;
        pulse->scaleMax = 1.0f;
        pulse->scaleSpeed = 3;
        // Start offsets of 0, 1 and 2 put the three buttons out of step. The x and y offsets must
        // match, or a button would stretch instead of scaling evenly.
        pulse->xScaleOffsetStartTime = pulse->yScaleOffsetStartTime = float(i);
        pulse->zAxis = false;
    }
    Label("HorizontalLayoutGroup + Clickable", *root, {0, 230});

    // A masked scroll list of ten rows with an indicator.
    RectTransform& view = Element("ScrollView", *root, {800, 420});
    // With a height of 420 the view spans -80 to -500, which leaves room for its caption at -40
    // and the visuals row below.
    view.SetAnchoredPosition({0, -290});
    view.gameObject().AddComponent<engine::RectMask>();
    auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    RectTransform& content = Element("Content", view.gameObject(), {0, 0});
    // Anchored along the view's top edge with a zero size delta, the content is as wide as the
    // view. The pivot at its top makes it grow downwards when the fitter changes its height.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    auto* list = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    list->spacing = 16;
    list->padding = {16, 16, 16, 16};
    // Rows keep their preferred 110 instead of being stretched. Ten rows, nine gaps of 16 and two
    // paddings of 16 come to 1276, so about 856 lies outside the 420 high view and can be scrolled
    // to.
    list->childForceExpandHeight = false;
    content.gameObject().AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) {
        RectTransform& item = Tile("Row" + std::to_string(i), content.gameObject());
        item.gameObject().AddComponent<engine::LayoutElement>()->preferredHeight = 110;
        item.gameObject().AddComponent<engine::Clickable>();
    }
    scroll->content = engine::Handle<RectTransform>(&content);
    // A child of the view and not of the content, so the list's scrolling does not carry it along.
    GameObject* indicator = GameObject::Create("Indicator", &view.transform());
    indicator->AddComponent<engine::SpriteRenderer>(kGalleryCollection, "Indicator")->size = {20, 80};
    auto* follow = view.gameObject().AddComponent<ScrollIndicatorScript>();
    follow->scrollListIndicator = indicator->handle();
    // At 170 the indicator's 80 high sprite reaches 210, exactly half the view's height; its right
    // edge at 380 stays within the half width of 400.
    follow->indicatorTopPos = {370, 170, -1};  // inside the mask
    follow->indicatorBotPos = {370, -170, -1};
    follow->scrollRect = engine::Handle<engine::ScrollRect>(scroll);
    Label("ScrollRect + RectMask + ScrollIndicatorScript", *root, {0, -40});

    GameObject* flashing = GameObject::Create("Flashing", &page.transform());
    flashing->transform().SetLocalPosition({0, -860, -1});
    auto* text = flashing->AddComponent<engine::TextRenderer>("FlashingText");
    text->fontSize = 48;
    text->alignment = engine::TextAlign::Center;
    flashing->AddComponent<FlashingText>()->minFlashAlpha = 0.2f;

    BuildVisualsRow(*root);
    return root;
}

}  // namespace

// Has to run before the template path is asked for.
void RegisterLayoutGalleryTemplates() { engine::Templates::Register(std::string(kLayoutGalleryTemplate), BuildGallery); }
