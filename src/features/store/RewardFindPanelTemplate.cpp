// The finder's templates, in world units: a sheet with the progress section under its title,
// the recommended banner and a scrolling column of rows; the "all" banner and the spacer
// that a rebuild places between the groups.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/features/store/ChestStageListItem.h"
#include "src/features/store/StoreStageListItem.h"
#include "src/features/store/RewardFindPanel.h"
#include "src/features/store/RewardInfoSection.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroShardVisuals.h"
#include "src/features/heroes/RuneWidgets.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;

// Positions are measured from the centre of the sheet, so y runs from 8 at its top to -8 at its
// bottom. The parts stack without overlap: the section covers 6.6 to 4.0, the banner 3.85 to 3.05,
// the list 2.9 to -7.6. Changing one height or y means moving its neighbours too.
constexpr Vec2 kSheet{9.8f, 16};
constexpr float kSectionY = 5.3f, kSectionHeight = 2.6f;
// Offsets inside a section, which is 9 wide. The icon covers x -4.15 to -2.05 and the bar -1.6 to
// 3.6, so the texts centred on kTextX stay clear of the icon.
constexpr float kIconSize = 2.1f, kIconX = -3.1f;
constexpr Vec2 kBar{5.2f, 0.55f};
constexpr float kTextX = 1.0f;
constexpr Vec2 kBannerSize{7.35f, 0.8f};
constexpr float kBannerY = 3.45f;
constexpr float kListTop = 2.9f, kListBottom = -7.6f;
constexpr float kStarSize = 0.45f;

// The progress bar of a section: its background, its fill and its "owned/required".
void BuildBar(GameObject& section, RewardInfoSection& info) {
    // Both sections use this bar. The handles are stored in the base class, where Init hides the
    // whole container and SetFindProgressBar writes the count and the fill.
    RectTransform& bar = Element("Bar", section, kBar, kTextX, -0.45f);
    panelparts::Sprite(bar, "bar");
    info.barContainerGo = Handle<GameObject>(&bar.gameObject());
    // The fill and the count are siblings under the bar: progress changes the fill's x scale, and
    // a label placed under the fill would be squeezed with it.
    GameObject* fill = GameObject::Create("Fill", &bar.transform());
    fill->transform().SetLocalPosition({0, 0, panelparts::kFrontZ});
    auto* sprite = fill->AddComponent<engine::SpriteRenderer>(panelparts::kSpriteCollection, "barFillGreen");
    sprite->size = kBar;
    info.barProgressSprite = Handle<engine::SpriteRenderer>(sprite);
    RectTransform& label = Element("Count", bar.gameObject(), kBar);
    // Two steps to the front, so the count is drawn over the fill, which stands one step before
    // the background.
    label.transform().SetLocalPosition({0, 0, 2 * panelparts::kFrontZ});
    info.countText = Handle<ZVText>(panelparts::Label(label, 2, 3));
}

// Both sections are built at this same spot, so showing them together would draw one over the
// other; the panel has to leave just the fitting one active.
RectTransform& Section(GameObject& body, const char* name) {
    RectTransform& section = Element(name, body, {kSheet.x - 0.8f, kSectionHeight}, 0, kSectionY);
    panelparts::Sprite(section, "backgroundDarkBrown");
    return section;
}

void BuildShardSection(GameObject& body, RewardFindPanel& panel) {
    RectTransform& rect = Section(body, "ShardInfoSection");
    auto* section = rect.gameObject().AddComponent<ShardInfoSection>();
    section->shardIcon = heroparts::ShardIcon(rect.gameObject(), kIconSize, kIconX, 0);
    section->heroNameText = heroparts::Label(rect.gameObject(), "HeroName", {kBar.x, 0.8f}, kTextX, 0.55f, 4.5f);
    // Five stars in a row centred under the icon: the offsets -2 to 2 times 0.45 around -3.1 give
    // x from -4.0 to -2.2. They are stored from left to right, the order in which RefreshData
    // hands them on.
    for (int i = 0; i < 5; ++i) {
        RectTransform& star = Element("Star", rect.gameObject(), {kStarSize, kStarSize},
                                      kIconX + (float(i) - 2) * kStarSize, -kIconSize / 2 - 0.05f);
        panelparts::Sprite(star, "iconStar");
        section->stars.emplace_back(&star.gameObject());
    }
    BuildBar(rect.gameObject(), *section);
    panel.shardInfoSection = Handle<ShardInfoSection>(section);
}

void BuildRuneSection(GameObject& body, RewardFindPanel& panel) {
    RectTransform& rect = Section(body, "RuneInfoSection");
    auto* section = rect.gameObject().AddComponent<RuneInfoSection>();
    section->runeBaseUISetter = Handle<RuneBaseUISetter>(RuneBaseUISetter::Build(rect.gameObject(), kIconSize, kIconX, 0));
    section->runeNameText = heroparts::Label(rect.gameObject(), "RuneName", {kBar.x, 0.7f}, kTextX, 0.75f, 4.5f);
    section->runeRarityText = heroparts::Label(rect.gameObject(), "RuneRarity", {kBar.x, 0.5f}, kTextX, 0.2f, 3);
    BuildBar(rect.gameObject(), *section);
    panel.runeInfoSection = Handle<RuneInfoSection>(section);
}

// Shared by the fixed banner of the sheet and the banner template, so both look alike. The caller
// gives the object its size; the title is left for RewardFindBanner::Init.
RewardFindBanner* BuildBannerParts(GameObject& object) {
    auto* banner = object.AddComponent<RewardFindBanner>();
    RectTransform& rect = RectTransform::On(object);
    panelparts::Sprite(rect, "bannerStage");
    RectTransform& label = Element("Title", object, kBannerSize);
    banner->titleText = Handle<ZVText>(panelparts::Label(label, 2.5f, 4));
    return banner;
}

// The parent is ignored and the panel is made without one. Its handles are linked while the root
// is still inactive.
GameObject* BuildPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("RewardFindPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<RewardFindPanel>();
    RectTransform& body = heroparts::BuildSheet(*root, *panel, kSheet);
    BuildShardSection(body.gameObject(), *panel);
    BuildRuneSection(body.gameObject(), *panel);

    RectTransform& banner = Element("RecommendedBanner", body.gameObject(), kBannerSize, 0, kBannerY);
    panel->recommendedBanner = Handle<RewardFindBanner>(BuildBannerParts(banner.gameObject()));

    // The height is 2.9 + 7.6 = 10.5, centred on -2.35, the middle between the list's two edges.
    RectTransform& view = Element("StageList", body.gameObject(), {kSheet.x - 0.6f, kListTop - kListBottom}, 0,
                                  (kListTop + kListBottom) / 2);
    const panelparts::ScrollColumn column = panelparts::BuildScrollColumn(view, "Content", 0.15f, 0.1f, 0.3f);
    panel->stageListContainer = Handle<RectTransform>(column.content);
    // Hung on the view and not on the scrolled content, so the message neither scrolls nor takes a
    // place among the rows.
    panel->noRewardFoundText = heroparts::Label(view.gameObject(), "NoRewardFound", {kSheet.x - 1.6f, 2}, 0, 1, 4);
    return root;
}

GameObject* BuildBanner(engine::Transform* parent) {
    GameObject* root = GameObject::Create("RewardFindBanner", parent);
    RectTransform::On(*root).SetSizeDelta(kBannerSize);
    BuildBannerParts(*root);
    return root;
}

// An empty object with just a size: the column gives it 0.3 of height, which makes the gap between
// the groups.
GameObject* BuildSpacer(engine::Transform* parent) {
    GameObject* root = GameObject::Create("RewardFindSpacer", parent);
    RectTransform::On(*root).SetSizeDelta({kBannerSize.x, 0.3f});
    return root;
}

}  // namespace

// The chest and deal rows are registered here as well, since the store owns them. The stage rows
// of the other modes get their template names through RewardFindRows.
void RegisterRewardFindTemplates() {
    engine::Templates::Register(RewardFindPanel::kTemplate, BuildPanel);
    engine::Templates::Register(RewardFindPanel::kBannerTemplate, BuildBanner);
    engine::Templates::Register(RewardFindPanel::kSpacerTemplate, BuildSpacer);
    ChestStageListItem::RegisterTemplate();
    StoreStageListItem::RegisterTemplate();
}
