// The timed events' entry and map, laid out on the Event page (10.8 by 16.5 units). The entry is
// the common event card over the event's banner, with the preview overlay in front. The map,
// from the top: the back button, the chapter's number, the countdown and the hero limits; the
// chapter's picture between the previous and next buttons; its title and description in their
// border; what the chapter asks of the team; the limited reward's progress; the stage list,
// which the preview overlay covers before the event starts.

#include "src/features/events/GeneralizedEventTemplates.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/features/events/GeneralizedEventMap.h"
#include "src/features/events/GeneralizedEventMenuListItem.h"
#include "src/features/events/GeneralizedEventStageListItem.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/features/store/RewardItemScript.h"
#include "src/foundation/ZVText.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/PanelParts.h"
#include "src/ui/SubMenuParts.h"
#include "src/ui/TimerDisplay.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroTagListItem.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;
using submenuparts::kPage;
using submenuparts::Text;

// Heights are measured from the page's centre, so the top edge of a 16.5 high page is 8.25 and the
// bottom edge -8.25.
constexpr float kTop = kPage.y / 2;
constexpr Vec2 kCard{10.2f, 2.8f};
constexpr Vec2 kBanner{10.4f, 3.66f};
constexpr float kBannerY = kTop - 2.95f;
constexpr Vec2 kTextBorder{10.4f, 2.3f};
// Each band hangs from the one above, so changing one height moves all below it. With the banner
// at 8.25 - 2.95 = 5.3, the border's centre is 5.3 - 1.83 - 1.15 - 0.1 = 2.22.
constexpr float kTextBorderY = kBannerY - kBanner.y / 2 - kTextBorder.y / 2 - 0.1f;
constexpr float kRequirementY = kTextBorderY - kTextBorder.y / 2 - 0.45f;
constexpr float kRewardY = kRequirementY - 0.95f;
// Continuing down: the requirements lie at 0.62, the reward at -0.33 and the list's top at -0.98.
constexpr float kListTop = kRewardY - 0.65f;
constexpr float kListBottom = -kTop + 0.15f;
// The list takes what is left: from -0.98 down to -8.1 is 7.12 high, centred at -4.54. Taller
// bands above shrink it, and the height must stay positive.
constexpr Vec2 kList{10.4f, kListTop - kListBottom};
constexpr float kListY = (kListTop + kListBottom) / 2;
constexpr float kStar = 0.42f;
constexpr Vec2 kBar{5.6f, 0.45f};

// Stretches the picture over the rect. The size is copied once, so the rect must have its final
// size before this call, and a later resize does not reach the sprite.
engine::SpriteRenderer* EventSprite(RectTransform& rect, const char* name) {
    auto* sprite = rect.gameObject().AddComponent<engine::SpriteRenderer>(kEventSpriteCollection, name);
    sprite->size = rect.SizeDelta();
    return sprite;
}

/// A countdown: the timer icon and its value, under `parent` at (x, y).
engine::Handle<TimerDisplay> Countdown(GameObject& parent, const char* name, Vec2 size, float x, float y, float points) {
    GameObject& timer = Element(name, parent, size, x, y).gameObject();
    // A square of the timer's height is set aside at the left for the icon. For a size of 3.2 by
    // 0.7 the icon is 0.56 wide and centred at -1.25.
    panelparts::Sprite(Element("Icon", timer, {size.y * 0.8f, size.y * 0.8f}, -size.x / 2 + size.y / 2, 0), "iconTimer");
    auto* countdown = timer.AddComponent<TimerDisplay>();
    // The value fills the rest: in the same example it is 2.5 wide and centred at 0.35, so it runs
    // from -0.9 to the right edge at 1.6.
    countdown->timeText = Text(timer, "Value", {size.x - size.y, size.y}, size.y / 2, 0, points);
    return engine::Handle<TimerDisplay>(countdown);
}

// ---- the entry ----

/// The card's own picture becomes the event's banner, under a shade that keeps the texts
/// legible, between the picture and the card's parts; the preview overlay stands in front.
void DressEntry(GameObject& root, GeneralizedEventMenuListItem& entry) {
    // The renderer is looked up and not added: on a root without one, the entry's banner handle
    // stays empty.
    if (auto* picture = root.GetComponent<engine::SpriteRenderer>()) {
        picture->SetSprite(kEventSpriteCollection, "");
        entry.bannerSpriteRenderer = engine::Handle<engine::SpriteRenderer>(picture);
    }
    // Covers the left part of the card, from -4.95 to 1.45, and leaves the picture clear on the
    // right.
    RectTransform& shade = Element("TextShade", root, {6.4f, kCard.y - 0.3f}, -1.75f, 0);
    shade.transform().SetLocalPosition({-1.75f, 0, panelparts::kFrontZ / 2});
    panelparts::Sprite(shade, "blockerDim")->color = {0, 0, 0, 0.45f};

    RectTransform& preview = Element("PreviewOverlay", root, kCard);
    // Depth grows in steps of kFrontZ: the shade is at half a step, and the overlay at three, in
    // front of them both.
    preview.transform().SetLocalPosition({0, 0, 3 * panelparts::kFrontZ});
    EventSprite(preview, "eventPreviewVeil")->color.a = 0.8f;
    entry.previewStatusText = Text(preview.gameObject(), "PreviewStatus", {3.6f, 0.7f}, 3.0f, 0.45f, 4);
    entry.previewTimerDisplay = Countdown(preview.gameObject(), "PreviewTimer", {3.2f, 0.7f}, 3.0f, -0.45f, 3.4f);
    // Hidden by default; the handle stored next is how the entry can show it.
    preview.gameObject().SetActive(false);
    entry.previewOverlay = preview.gameObject().handle();
}

// The common builder makes the card and takes DressEntry as the step that adds this event's parts.
GameObject* BuildEntry(engine::Transform* parent) {
    return submenuparts::BuildEntry<GeneralizedEventMenuListItem>(parent, "GeneralizedEventMenuListItem", DressEntry);
}

// ---- the map ----

constexpr float kHeaderY = kTop - 0.6f;

// All three parts sit at kHeaderY, the height BuildSubMenu also gives to the page builder, so the
// header stays on one line.
void BuildHeader(GameObject& root, GeneralizedEventMap& map) {
    map.chapterNumberText = Text(root, "ChapterNumber", {3.2f, 0.9f}, -1.2f, kHeaderY, 5);
    map.timerDisplay = Countdown(root, "EventTimer", {2.9f, 0.7f}, 2.1f, kHeaderY, 3.4f);
    map.heroLimitButton = submenuparts::HeroLimitButton(root, kHeaderY);
}

// Returns two handles through its last parameters: the holder, for showing or hiding the button as
// a whole, and the clickable inside it, for its clicks.
void BuildChapterButton(GameObject& banner, const char* name, float x, const char* arrow,
                        engine::Handle<engine::GameObject>& holder, engine::Handle<engine::Clickable>& button) {
    GameObject& object = Element(name, banner, {1, 1.2f}, x, 0).gameObject();
    object.transform().SetLocalPosition({x, 0, 2 * panelparts::kFrontZ});
    const panelparts::Button made = panelparts::MakeButton("Button", object, {0.9f, 1.1f}, 0, 0, "buttonBlue");
    // The arrow is a literal sign and not a text key, so localization is switched off before it is
    // set.
    made.caption->skipLocalization = true;
    made.caption->SetText(arrow);
    holder = object.handle();
    button = engine::Handle<engine::Clickable>(made.clickable);
}

void BuildChapterArt(GameObject& root, GeneralizedEventMap& map) {
    RectTransform& banner = Element("ChapterBanner", root, kBanner, 0, kBannerY);
    map.bannerSpriteRenderer = engine::Handle<engine::SpriteRenderer>(EventSprite(banner, "eventChapter_LegendaryHeroEvent_0"));
    // The buttons stand at -4.5 and 4.5. Being 0.9 wide, they end 0.25 inside the banner's edges.
    BuildChapterButton(banner.gameObject(), "PrevChapter", -kBanner.x / 2 + 0.7f, "<", map.prevChapterGO, map.prevChapterButton);
    BuildChapterButton(banner.gameObject(), "NextChapter", kBanner.x / 2 - 0.7f, ">", map.nextChapterGO, map.nextChapterButton);

    RectTransform& border = Element("ChapterTexts", root, kTextBorder, 0, kTextBorderY);
    map.textBorderSpriteRenderer = engine::Handle<engine::SpriteRenderer>(EventSprite(border, "eventTextBorder"));
    map.chapterTitleText = Text(border.gameObject(), "ChapterTitle", {9.4f, 0.7f}, 0, 0.6f, 4.6f);
    map.chapterDescriptionText = Text(border.gameObject(), "ChapterDescription", {9.4f, 1.2f}, 0, -0.3f, 3.2f);
}

// Two blocks share one line, each 5.1 wide and centred 2.6 from the middle, which leaves a gap of
// 0.1 between them. Each is hidden at the end, so the map can show either one alone.
void BuildRequirements(GameObject& root, GeneralizedEventMap& map) {
    GameObject& stars = Element("HeroStarRequirement", root, {5.1f, 0.8f}, -2.6f, kRequirementY).gameObject();
    map.heroStarRequirementContainerGo = stars.handle();
    map.heroStarRequirementText = Text(stars, "Text", {3.2f, 0.7f}, -0.9f, 0, 3.2f);
    for (int i = 0; i < ServerVarsModel::HeroMaxStars; ++i) {
        // Stars start right of the text, which ends at 0.7, and step by 0.44: 0.95, 1.39, 1.83 and
        // so on.
        RectTransform& star = Element(("Star" + std::to_string(i)).c_str(), stars, {kStar, kStar}, 0.95f + float(i) * (kStar + 0.02f), 0);
        panelparts::Sprite(star, "iconStar");
        map.heroStarRequirementGOs.push_back(star.gameObject().handle());
    }
    stars.SetActive(false);

    GameObject& tag = Element("HeroTagRequirement", root, {5.1f, 0.8f}, 2.6f, kRequirementY).gameObject();
    map.heroTagRequirementContainerGo = tag.handle();
    map.heroTagListItem = heroparts::TagChip(tag, {0.7f, 0.7f}, -2.1f, 0);
    // The requirement's text names the tag: the chip shows its icon alone.
    if (ZVText* name = map.heroTagListItem->heroTagNameText.Get()) name->gameObject().SetActive(false);
    // Cleared after the text is hidden, since the handle is what finds it. With the handle empty,
    // the chip has no name text to fill or show again.
    map.heroTagListItem->heroTagNameText = {};
    // Starts at -1.65, just right of the chip, which ends at -1.75, and reaches the block's right
    // edge at 2.55.
    map.heroTagText = Text(tag, "Text", {4.2f, 0.7f}, 0.45f, 0, 3.2f);
    tag.SetActive(false);
}

void BuildLimitedReward(GameObject& root, GeneralizedEventMap& map) {
    GameObject& block = Element("LimitedReward", root, {kPage.x - 0.4f, 1.0f}, 0, kRewardY).gameObject();
    map.rewardContainer = block.handle();
    // This is a text key, so unlike the arrows of the chapter buttons it keeps localization on.
    Text(block, "Label", {2.8f, 0.7f}, -3.6f, 0, 3.2f)->SetText("GENERALIZED_EVENT_LIMITED_REWARD");
    // A missing tile costs only the tile: its handle stays empty while the label and the bar are
    // still built.
    if (GameObject* tile = engine::Templates::Instantiate(MainQuestRewardPanelScript::kTileTemplate, &block.transform())) {
        if (auto* rect = tile->GetComponent<RectTransform>(); rect && rect->SizeDelta().x > 0) {
            // Brings the tile to a width of 0.95 whatever its own is: one 1.9 wide gets a scale of
            // 0.5. A width of 0 is skipped, as it cannot be divided by.
            const float scale = 0.95f / rect->SizeDelta().x;
            tile->transform().SetLocalScale({scale, scale, 1});
        }
        RectTransform::On(*tile).SetAnchoredPosition({-1.7f, 0});
        tile->transform().SetLocalPosition({-1.7f, 0, panelparts::kFrontZ});
        map.rewardItemScript = engine::Handle<RewardItemScript>(tile->GetComponent<RewardItemScript>());
    }
    // The bar spans -1.0 to 4.6, clear of the tile, whose right edge is at about -1.2. The map
    // gets its fill and its text separately.
    const submenuparts::ProgressBar bar = submenuparts::BuildProgressBar(block, kBar, 1.8f, 0);
    map.rewardProgressBar = bar.fill;
    map.rewardProgressText = bar.text;
    block.SetActive(false);
}

void BuildStageList(GameObject& root, GeneralizedEventMap& map) {
    RectTransform& view = Element("StageList", root, kList, 0, kListY);
    panelparts::Sprite(view, "backgroundDarkBrown");
    const panelparts::ScrollColumn list = panelparts::BuildScrollColumn(view, "Stages", 0.2f, 0.2f, 0.2f);
    // The handle is to the scrolling content and not to the view, so that rows put under it move
    // with the scroll.
    map.stageListContainer = list.content->gameObject().handle();
    // The map receives the template's name and no object; it must be the name that
    // RegisterTemplate registers, or no row can be made from it.
    map.generalizedEventStageListItem = GeneralizedEventStageListItem::kTemplate;

    // Has the list's size and position but is a sibling under the root, so it covers the list
    // without scrolling with it.
    RectTransform& preview = Element("PreviewOverlay", root, kList, 0, kListY);
    preview.transform().SetLocalPosition({0, kListY, 4 * panelparts::kFrontZ});
    EventSprite(preview, "eventPreviewVeil");
    map.previewUnlockText = Text(preview.gameObject(), "UnlocksIn", {8, 0.9f}, 0, -0.6f, 5);
    map.previewTimer = Countdown(preview.gameObject(), "PreviewTimer", {3.6f, 0.9f}, 0, -1.6f, 4.6f);
    preview.gameObject().SetActive(false);
    map.eventPreviewOverlay = preview.gameObject().handle();
}

GameObject* BuildSubMenu(engine::Transform* parent) {
    GameObject& root = submenuparts::BuildPage(parent, "GeneralizedEventSubMenu", kHeaderY);
    auto* map = root.AddComponent<GeneralizedEventMap>();
    BuildHeader(root, *map);
    BuildChapterArt(root, *map);
    BuildRequirements(root, *map);
    BuildLimitedReward(root, *map);
    BuildStageList(root, *map);
    // Comes last, when all the builders have stored their handles in the map.
    root.SetActive(true);
    return &root;
}

}  // namespace

// Hands over the builder functions under their names. The stage row is registered here too,
// because the map's list refers to it by name.
void RegisterGeneralizedEventTemplates() {
    engine::Templates::Register(GeneralizedEventMenuListItem::kTemplate, BuildEntry);
    engine::Templates::Register(GeneralizedEventMenuListItem::kSubMenuTemplate, BuildSubMenu);
    GeneralizedEventStageListItem::RegisterTemplate();
}
