// The world map's layout on the main page: the area strip along the top (a horizontal scroll
// view over a map content drawn in map units, MAP_HEIGHT tall, scaled to the strip), the
// difficulty toggle over its right corner, the stage list below and the progress bar along
// the bottom. Every part is named, so tests and the campaign autoplay find them.

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/presentation/MovraSprite.h"
#include "src/features/campaign/StageCapResetPanel.h"
#include "src/features/campaign/StageRequirementsPanel.h"
#include "src/features/campaign/StageRewardsPanel.h"
#include "src/features/store/BaseStageListItem.h"
#include "src/features/campaign/StageListAnimationScript.h"
#include "src/features/campaign/StageListItem.h"
#include "src/features/campaign/StageProgressionUI.h"
#include "src/features/campaign/WorldMapPanel.h"
#include "src/features/campaign/WorldSwitchScripts.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuPages.h"
#include "src/ui/UnlockRevealAnimations.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;

// Page measures, world units.
constexpr float kStripHeight = 5.6f;
// Reserved at the page's bottom: the stage list ends at this height, and the progress bar and the
// go-to-latest button take their positions from it, so changing it moves all three.
constexpr float kProgressHeight = 2.1f;
// The area art and banners in map units (the content is MAP_HEIGHT tall).
constexpr Vec2 kAreaArt{4.6f, 6.2f};
// Banner layout below is worked out from this size. It is 0.4 wider than the area art, so a banner
// centred on its picture sticks out 0.2 on each side.
constexpr Vec2 kBanner{5.0f, 3.6f};
// The number of areas built, whatever the model holds. Raising it also needs another picture,
// since BuildArea asks for the sprites "mapArea0" to "mapArea5" by slot index.
constexpr int kAreaSlots = 6;
constexpr engine::Color kNormalLand{0.55f, 0.78f, 0.42f, 1}, kHeroicLand{0.72f, 0.45f, 0.42f, 1};

// For plain objects without a RectTransform, such as the star bar's fill: the sprite's size is
// given here by hand instead of coming from a rect.
engine::SpriteRenderer* SpriteOn(GameObject& object, const char* name, Vec2 size) {
    auto* sprite = object.AddComponent<engine::SpriteRenderer>(panelparts::kSpriteCollection, name);
    sprite->size = size;
    return sprite;
}

// A label whose text is shown exactly as set. The banner uses it for the area number and the star
// count, while the area's name goes through the plain label.
ZVText* RawLabel(RectTransform& rect, float minPoints, float maxPoints) {
    ZVText* label = panelparts::Label(rect, minPoints, maxPoints);
    label->skipLocalization = true;
    return label;
}

// Centre of area i in map units from the content's left edge. The integer division counts the
// islands already passed: with 3 areas per island, area 4 gives 4 / 3 = 1, so it sits at 5 area
// widths plus 1 island gap. The + 1 leaves one area width before area 0, and an AreasPerIsland of
// 0 means no gaps instead of a division by zero.
float AreaX(int i) {
    const float gap = ServerVarsModel::AreasPerIsland > 0 ? float(i / ServerVarsModel::AreasPerIsland) : 0;
    return ServerVarsModel::ScrollWidthPerArea * (float(i) + 1) + ServerVarsModel::ScrollWidthPerIslandGap * gap;
}

// Builds under the area's picture, so offsets count from the centre of the art. The banner's
// centre lands at -3.1 - 1.8 + 0.6 = -4.3 and its top edge at -2.5, which overlaps the bottom of
// the art (-3.1) by 0.6.
void BuildBanner(GameObject& area, AreaParts& parts) {
    RectTransform& banner = Element("Banner", area, kBanner, 0, -kAreaArt.y / 2 - kBanner.y / 2 + 0.6f);
    parts.areaBannerGO = banner.gameObject().handle();
    RectTransform& glow = Element("Glow", banner.gameObject(), kBanner + Vec2{0.6f, 0.6f});
    parts.areaBannerBackGlow = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(glow, "bgMapAreaBannerGlowNormal"));
    RectTransform& frame = Element("Frame", banner.gameObject(), kBanner);
    parts.areaBannerFrame = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(frame, "bgMapAreaBannerBackNormal"));
    RectTransform& ribbon = Element("Ribbon", frame.gameObject(), {kBanner.x + 0.6f, 1.3f}, 0, 0.7f);
    parts.areaBannerRibbon = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(ribbon, "bgMapAreaBannerNormal"));
    // Number and name share the ribbon without overlapping: the number spans x -2.4 to -1.2, and
    // the name, 3.4 wide around 0.5, runs from -1.2 to 2.2.
    RectTransform& number = Element("AreaNumber", ribbon.gameObject(), {1.2f, 1.1f}, -kBanner.x / 2 + 0.7f, 0);
    parts.areaBannerAreaNameText = engine::Handle<ZVText>(RawLabel(number, 6, 9));
    RectTransform& name = Element("AreaName", ribbon.gameObject(), {kBanner.x - 1.6f, 1.1f}, 0.5f, 0);
    parts.areaBannerAreaNumText = engine::Handle<ZVText>(panelparts::Label(name, 5, 8));
    RectTransform& enemy = Element("EnemyIcon", frame.gameObject(), {1.4f, 1.4f}, -1.4f, -0.75f);
    parts.areaBannerEnemyIcon = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(enemy, "enemyIconSwordsman"));
    // Takes the same spot as the enemy icon, because a banner shows either the boss or the lock.
    // Both exist from the start, so whoever shows one has to hide the other.
    RectTransform& locked = Element("LockedIcon", frame.gameObject(), {1.2f, 1.2f}, -1.4f, -0.75f);
    parts.areaBannerLockedIcon = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(locked, "iconLock"));
    // The star sits between the boss and the count, each box clear of the next.
    RectTransform& star = Element("Star", frame.gameObject(), {0.9f, 0.9f}, -0.25f, -0.75f);
    panelparts::Sprite(star, "iconStar");
    // The row in numbers: the icon spans x -2.1 to -0.7, the star -0.7 to 0.2 and this text 0.25
    // to 2.45, just inside the frame's right edge at 2.5. Widening one box means moving its
    // neighbours.
    RectTransform& stars = Element("StarText", frame.gameObject(), {2.2f, 1}, 1.35f, -0.75f);
    parts.areaBannerStarText = engine::Handle<ZVText>(RawLabel(stars, 5, 7));

    RectTransform& top = Element("TopSection", area, {kBanner.x, 1.2f}, 0, kAreaArt.y / 2 + 0.9f);
    parts.areaBannerTopSectionGO = top.gameObject().handle();
    // The bar's back belongs to the star bar: the selected area's upper part shows neither.
    RectTransform& back = Element("StarBarBack", top.gameObject(), {kBanner.x, 1.2f});
    parts.starBarBack = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(back, "barBackground"));
    // The holder's origin lies on the fill's left end (x = -2.3) and the fill is shifted back by
    // the same 2.3, which centres it on the bar's back. Scaling the holder horizontally therefore
    // shortens the bar toward its left end instead of its middle.
    GameObject* bar = GameObject::Create("StarProgress", &top.transform());
    bar->transform().SetLocalPosition({-kBanner.x / 2 + 0.2f, 0, 2 * panelparts::kFrontZ});
    GameObject* fill = GameObject::Create("Fill", &bar->transform());
    fill->transform().SetLocalPosition({kBanner.x / 2 - 0.2f, 0, 0});
    SpriteOn(*fill, "barFillOrange", {kBanner.x - 0.4f, 0.8f});
    parts.starProgressGO = bar->handle();
}

/// An opening area's looks: soft gold motes while it gathers light, a bright burst as it opens.
constexpr BurstLook kAreaGatherLook{"Sparkle", {1, 0.95f, 0.7f, 0.9f}, {1, 0.85f, 0.4f, 0}, 0.6f, 0.35f, 0.8f, 24};
constexpr BurstLook kAreaBurstLook{"RewardSpark", {1, 1, 0.9f, 1}, {1, 0.8f, 0.3f, 0}, 4.5f, 0.45f, 0.7f, 40};

// Builds slot i and appends its handles to the map. Slots have to be built in ascending order from
// 0, since a slot's place in map.areas is its area index.
void BuildArea(GameObject& content, int i, WorldMapPanel& map) {
    AreaParts parts;
    RectTransform& area = Element(("Area" + std::to_string(i)).c_str(), content, {kAreaArt.x + 0.8f, WorldMapPanel::MAP_HEIGHT},
                                  AreaX(i), 0);
    // Anchored to the content's left middle, so x is a distance from the left edge and does not
    // depend on the content's width. The position is set again afterwards because it is measured
    // from the anchors.
    area.SetAnchors({0, 0.5f}, {0, 0.5f});
    area.SetAnchoredPosition({AreaX(i), 0});
    // 0.7 larger than the art in both directions and centred on it, so a rim of 0.35 shows around
    // the picture.
    RectTransform& highlight = Element("Highlight", area.gameObject(), kAreaArt + Vec2{0.7f, 0.7f}, 0, 1.2f);
    panelparts::Sprite(highlight, "frameOrange");
    parts.areaSelectedHighlight = highlight.gameObject().handle();
    RectTransform& art = Element("AreaArt", area.gameObject(), kAreaArt, 0, 1.2f);
    parts.areaSprites = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(art, ("mapArea" + std::to_string(i)).c_str()));
    // The tap area is 14 units tall and not just the size of the picture, so the banner below and
    // the star bar above react to taps as well.
    RectTransform& button = Element(("AreaButton" + std::to_string(i)).c_str(), area.gameObject(), {kAreaArt.x, WorldMapPanel::MAP_HEIGHT - 1});
    button.transform().SetLocalPosition({0, 0, 5 * panelparts::kFrontZ});
    parts.AreaButton = engine::Handle<engine::Clickable>(button.gameObject().AddComponent<engine::Clickable>());
    BuildBanner(art.gameObject(), parts);
    map.areas.push_back(parts);
}

// The strip: water behind, the scrolling map content with its scenery and areas in front.
void BuildStrip(GameObject& root, Vec2 page, WorldMapPanel& map) {
    // The strip fills the page's width and touches its top edge; its centre is half a strip height
    // below that edge.
    const Vec2 size{page.x, kStripHeight};
    RectTransform& view = Element("WorldScroll", root, size, 0, page.y / 2 - kStripHeight / 2);
    view.gameObject().AddComponent<engine::RectMask>();
    view.gameObject().AddComponent<engine::Clickable>()->interactable = false;  // drags find the view
    auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    map.worldScrollRect = engine::Handle<engine::ScrollRect>(scroll);

    auto* visuals = view.gameObject().AddComponent<WorldSwitchVisualsScript>();
    RectTransform& water1 = Element("Water1", view.gameObject(), size);
    visuals->backgroundCol1 = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(water1, "bgMapWater"));
    RectTransform& water2 = Element("Water2", water1.gameObject(), {size.x, size.y * 0.45f}, 0, -size.y * 0.275f);
    visuals->backgroundCol2 = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(water2, "bgMapWaterDeep"));

    // Page units per map unit: 5.6 / 15 = 0.373. Dividing by it turns a page width into map units,
    // so a page 11.2 wide gives a content 30 wide.
    const float scale = kStripHeight / WorldMapPanel::MAP_HEIGHT;
    RectTransform& content = Element("Content", view.gameObject(), {size.x / scale, WorldMapPanel::MAP_HEIGHT});
    content.transform().SetLocalPosition({0, 0, 2 * panelparts::kFrontZ});
    // Anchor and pivot both sit at the left middle, so position 0 lines up the content's left edge
    // with the view's and the strip starts at its first area.
    content.SetAnchors({0, 0.5f}, {0, 0.5f});
    content.SetPivot({0, 0.5f});
    content.SetAnchoredPosition({0, 0});
    map.ContentTransform = engine::Handle<RectTransform>(&content);
    map.areaRectLayoutElement = engine::Handle<engine::LayoutElement>(content.gameObject().AddComponent<engine::LayoutElement>());
    scroll->content = engine::Handle<RectTransform>(&content);

    GameObject* scenery = GameObject::Create("WorldVisuals", &content.transform());
    visuals->worldVisualsContainer = scenery->handle();
    WorldStyle normal{.worldId = "Normal", .landColor = kNormalLand, .backgroundCol1 = {0.36f, 0.66f, 0.86f, 1},
                      .backgroundCol2 = {0.24f, 0.5f, 0.74f, 1}};
    WorldStyle heroic{.worldId = "Heroic", .landColor = kHeroicLand, .backgroundCol1 = {0.42f, 0.28f, 0.4f, 1},
                      .backgroundCol2 = {0.3f, 0.16f, 0.26f, 1}};
    // Goes through pointers so that each scenery object is added to the style itself. This has to
    // happen before worldStyles is filled, because that list takes copies. Each piece is 60 wide
    // and centred on x = 30, so it starts at the holder's origin and covers 0 to 60.
    for (WorldStyle* style : {&normal, &heroic}) {
        RectTransform& piece = Element(("Scenery" + style->worldId).c_str(), *scenery, {60, WorldMapPanel::MAP_HEIGHT}, 30, 0);
        panelparts::Sprite(piece, ("mapScenery" + style->worldId).c_str());
        style->objects.push_back(piece.gameObject().handle());
    }
    visuals->worldStyles = {normal, heroic};
    for (int i = 0; i < kAreaSlots; ++i) {
        BuildArea(content.gameObject(), i, map);
        // BuildArea has just appended this slot, so back() is area i, and the visuals' list keeps
        // the same index order as map.areas.
        visuals->areas.push_back(map.areas.back().areaSprites);
    }
    map.worldSwitchVisualsScript = engine::Handle<WorldSwitchVisualsScript>(visuals);

    // The unlock of an area: light gathering on its picture, then a burst.
    GameObject* unlock = GameObject::Create("AreaUnlockedFX", &content.transform());
    auto* fx = unlock->AddComponent<AreaUnlockedAnimation>();
    GameObject* gather = BuildSteadyParticles(kAreaGatherLook, &unlock->transform());
    // Both effects are switched off as soon as they are built, so nothing plays on the map until
    // an unlock turns them on.
    gather->SetActive(false);
    fx->implodePS = engine::Handle<engine::ParticleSystem>(gather->GetComponent<engine::ParticleSystem>());
    GameObject* burst = BuildParticleBurst(kAreaBurstLook, true, &unlock->transform());
    burst->SetActive(false);
    fx->explodePS = engine::Handle<engine::ParticleSystem>(burst->GetComponent<engine::ParticleSystem>());
    map.areaUnlockedAnimation = engine::Handle<AreaUnlockedAnimation>(fx);
}

void BuildToggle(GameObject& root, Vec2 page, WorldMapPanel& map) {
    const Vec2 size{3.0f, 1.2f};
    // Keeps 0.15 from the page's right edge and hangs 0.1 below the strip.
    RectTransform& toggle = Element("DifficultyToggle", root, size, page.x / 2 - size.x / 2 - 0.15f,
                                    page.y / 2 - kStripHeight - size.y / 2 - 0.1f);
    toggle.transform().SetLocalPosition({0, 0, 10 * panelparts::kFrontZ});
    map.difficultyToggleButton = engine::Handle<engine::Clickable>(toggle.gameObject().AddComponent<engine::Clickable>());
    map.difficultyToggleBannerSprite =
        engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(toggle, "bgMapModeBannerNormal"));
    auto* button = toggle.gameObject().AddComponent<WorldSwitchButtonScript>();
    // The pairs hold the addresses of the button's two handles, so the write through movra fills
    // the members themselves. Front and back share one place near the left end, x = -1.0, and the
    // text box starts to the right of it at -0.6.
    for (auto [name, movra] : {std::pair{"Front", &button->frontMovra}, std::pair{"Back", &button->backMovra}}) {
        GameObject* holder = GameObject::Create(name, &toggle.transform());
        holder->transform().SetLocalPosition({-size.x / 2 + 0.5f, 0, panelparts::kFrontZ});
        *movra = engine::Handle<MovraSprite>(holder->AddComponent<MovraSprite>());
    }
    map.worldSwitchButtonScript = engine::Handle<WorldSwitchButtonScript>(button);
    RectTransform& text = Element("Text", toggle.gameObject(), {size.x - 1, size.y - 0.3f}, 0.4f, 0);
    map.difficultyToggleText = engine::Handle<ZVText>(panelparts::Label(text, 3, 4.5f));
}

void BuildStageList(GameObject& root, Vec2 page, WorldMapPanel& map) {
    // The 1.5 below the strip makes room for the difficulty toggle, which needs 1.3 (a gap of 0.1
    // and its height of 1.2). On a page 20 tall the list runs from 2.9 down to -7.9, which is 10.8
    // high around -2.5. The page must be taller than 5.6 + 1.5 + 2.1 = 9.2, or no height is left
    // for the list.
    const float top = page.y / 2 - kStripHeight - 1.5f;
    const float bottom = -page.y / 2 + kProgressHeight;
    const Vec2 size{page.x, top - bottom};
    RectTransform& view = Element("StageScroll", root, size, 0, (top + bottom) / 2);
    const panelparts::ScrollColumn list = panelparts::BuildScrollColumn(view, "StageList", 0.2f, 0.2f, 0.4f);
    map.stageScrollRect = engine::Handle<engine::ScrollRect>(list.scroll);
    RectTransform& content = *list.content;
    content.SetAnchoredPosition({0, 0});
    map.stageListContainer = engine::Handle<RectTransform>(&content);
    // An empty element that is in the column before any row exists. With height 0 it adds none of
    // its own; the unlock animation opens its gap by raising the layout element's height.
    RectTransform& filler = Element("Filler", content.gameObject(), {size.x, 0});
    auto* element = filler.gameObject().AddComponent<engine::LayoutElement>();
    element->minHeight = 0;
    map.stageListFillerLayoutElement = engine::Handle<engine::LayoutElement>(element);
    map.stageListItem = StageListItem::kTemplate;
}

}  // namespace

// The panel component comes first because the builders write their handles into it. The page size
// has to be final here: all positions are computed from it once.
void BuildWorldMap(GameObject& page, Vec2 size) {
    RectTransform& root = Element("WorldMap", page, size);
    auto* map = root.gameObject().AddComponent<WorldMapPanel>();
    BuildStrip(root.gameObject(), size, *map);
    BuildToggle(root.gameObject(), size, *map);
    BuildStageList(root.gameObject(), size, *map);
    map->stageProgressionUI = engine::Handle<StageProgressionUI>(
        StageProgressionUI::Build(root.gameObject(), size.x - 0.4f, 0, -size.y / 2 + kProgressHeight / 2 - 0.2f));
    // Lies over the lower right corner of the stage list: its bottom edge is 0.15 above the list's
    // end and its right edge 0.3 from the page's.
    const panelparts::Button latest =
        panelparts::MakeButton("GoToLastStageButton", root.gameObject(), {2, 0.9f}, size.x / 2 - 1.3f, -size.y / 2 + kProgressHeight + 0.6f,
                               "buttonArrow");
    map->goToLastStageButton = engine::Handle<engine::Clickable>(latest.clickable);
    auto* menu = root.gameObject().AddComponent<WorldMenu>();
    menu->worldMapPanel = engine::Handle<WorldMapPanel>(map);
}

// Looks the map up anew on each call and keeps no pointer. The result is null while there is no
// tab menu, while its pages are not set, or when the main page's object is gone. Passing true
// includes inactive children, so the map is also found while it is hidden behind another tab.
WorldMapPanel* WorldMenu::MapOfTabMenu() {
    TabMenu* menu = TabMenu::instance();
    if (!menu || !menu->pages) return nullptr;
    GameObject* page = menu->pages->pages[size_t(Tab::Main)].Get();
    return page ? page->GetComponentInChildren<WorldMapPanel>(true) : nullptr;
}

// Creates nothing in the scene. It has to run before the first row, preview or panel is made from
// its template; BuildStageList only stores the row template's name for later.
void RegisterWorldMapTemplates() {
    RegisterStageRowTemplates();
    RegisterStageProgressionTemplates();
    StageListItem::RegisterTemplate();
    RegisterStageCapResetPanelTemplate();
    RegisterStageRequirementsPanelTemplate();
    RegisterStageRewardsPanelTemplate();
}
