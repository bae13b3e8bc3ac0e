/*
 * Builds the pieces that hero panels share, such as the sheet with its close buttons, labels,
 * portraits, shard icons and tags, and offers small helpers for hero data. The builders create
 * child objects under a given parent, place them around its centre and return handles, so the
 * calling panel keeps what it wants to change later. Other helpers turn records into ids and back,
 * pass on hero changes, and show a portrait or an effect when its resource exists. The functions
 * keep no state between calls; an effect's handle is held by the caller.
 */
#include "src/features/heroes/HeroPanelParts.h"

#include <algorithm>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/model/PlayerModel.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/ui/PanelParts.h"
#include "src/ui/PanelScript.h"
#include "src/features/heroes/HeroShardVisuals.h"
#include "src/features/heroes/HeroTagListItem.h"

namespace heroparts {

namespace {
constexpr float kSheetPadding = 0.4f;
constexpr float kTitleHeight = 1.2f;
constexpr float kSmallCloseSize = 1;
// A portrait of size 2 gets a frame of 2.24, which shows 0.12 on each side.
constexpr float kFrameMargin = 1.12f;  // the frame's size over the portrait's
// Labels never shrink below what a 540 x 960 screen shows readably (12 pixels).
constexpr float kMinReadablePoints = 2.5f;
}  // namespace

// Fills in the panel's own handles for the screen, body, title and close buttons, and returns the
// body for the caller to build on. The dark screen serves as the big close button, so a tap
// outside the body closes through the same kind of control as the small button.
engine::RectTransform& BuildSheet(engine::GameObject& root, PanelScript& panel, engine::Vec2 size) {
    panel.bigCloseButton = engine::Handle<engine::Clickable>(panelparts::DarkScreen(root, panel.darkScreen));
    engine::RectTransform& body = panelparts::Element("Panel", root, size);
    panelparts::Sprite(body, "panelBackground");
    // The body takes the taps that miss its buttons, so that they do not reach the dark screen.
    body.gameObject().AddComponent<engine::Clickable>()->interactable = false;
    panel.panelGO = body.gameObject().handle();
    panel.panelSizeCollider = engine::Handle<engine::RectTransform>(&body);

    // On a sheet 10 high the title's centre lies at 5 - 0.4 - 0.6 = 4.
    const float titleY = size.y / 2 - kSheetPadding - kTitleHeight / 2;
    // The width leaves out the padding and the close button's size on both sides, though the
    // button sits on the right alone, so the title stays centred and clear of it. A sheet 10 wide
    // leaves 10 - 2 * 1.4 = 7.2.
    panel.title = Label(body.gameObject(), "Title", {size.x - 2 * (kSheetPadding + kSmallCloseSize), kTitleHeight}, 0,
                        titleY, kTitlePoints);
    // Half its size in from both edges, the button fits flush into the top right corner.
    panelparts::Button close =
        panelparts::MakeButton("SmallCloseButton", body.gameObject(), {kSmallCloseSize, kSmallCloseSize},
                               size.x / 2 - kSmallCloseSize / 2, size.y / 2 - kSmallCloseSize / 2, "buttonClose");
    // Set before the text, so that the X is taken as it stands and not looked up as a text key.
    close.caption->skipLocalization = true;
    close.caption->SetText("X");
    panel.smallCloseButton = engine::Handle<engine::Clickable>(close.clickable);
    return body;
}

engine::Handle<ZVText> Label(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y,
                             float points) {
    engine::RectTransform& rect = panelparts::Element(name, parent, size, x, y);
    // A label of 3.5 points may shrink to 2.5. One asked for at 2 gets 2 as both limits, so the
    // lower limit cannot exceed the upper one.
    return engine::Handle<ZVText>(panelparts::Label(rect, std::min(points, kMinReadablePoints), points));
}

engine::Handle<engine::SpriteRenderer> Sprite(engine::GameObject& parent, const char* name, std::string_view sprite,
                                              engine::Vec2 size, float x, float y) {
    engine::RectTransform& rect = panelparts::Element(name, parent, size, x, y);
    return engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(rect, sprite));
}

// Splits the button into a caption above and a cost below. The caption covers -0.05 to 0.55 and
// the cost -0.55 to -0.05, so they touch without overlapping, and the button needs a height of
// about 1.1 to hold both. The cost label is handed back through the reference, overwriting what
// the handle held.
panelparts::Button CostButton(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y,
                              std::string_view sprite, float costWidth, engine::Handle<ZVText>& cost) {
    panelparts::Button button = panelparts::MakeButton(name, parent, size, x, y, sprite);
    button.caption->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 0.25f});
    button.caption->SetHeight(0.6f);
    cost = Label(button.clickable->gameObject(), "CostText", {costWidth, 0.5f}, 0, -0.3f, 3.5f);
    return button;
}

// The position applies to the frame; the portrait is its child at the centre and moves with it.
// The result is the portrait's renderer, showing the default icon until the caller sets another. A
// caller that does not need the frame's renderer passes null.
engine::Handle<engine::SpriteRenderer> Portrait(engine::GameObject& parent, float size, float x, float y,
                                                engine::Handle<engine::SpriteRenderer>* frame) {
    engine::RectTransform& border =
        panelparts::Element("PortraitFrame", parent, {size * kFrameMargin, size * kFrameMargin}, x, y);
    engine::SpriteRenderer* frameSprite = panelparts::Sprite(border, "frameWhite");
    if (frame) *frame = engine::Handle<engine::SpriteRenderer>(frameSprite);
    engine::RectTransform& rect = panelparts::Element("Portrait", border.gameObject(), {size, size});
    auto* portrait = rect.gameObject().AddComponent<engine::SpriteRenderer>(kHeroIconCollection, kDefaultHeroIcon);
    portrait->size = {size, size};
    return engine::Handle<engine::SpriteRenderer>(portrait);
}

// The common border and the default icon are starting values. The visuals script receives both
// renderers, so it can change them for a particular hero. The portrait takes 0.7 of the icon's
// size, which leaves the border visible around it.
engine::Handle<HeroShardVisualsScript> ShardIcon(engine::GameObject& parent, float size, float x, float y) {
    engine::RectTransform& shard = panelparts::Element("HeroShard", parent, {size, size}, x, y);
    engine::SpriteRenderer* border = shard.gameObject().AddComponent<engine::SpriteRenderer>(
        HeroShardVisualsScript::kHudCollection, HeroShardVisualsScript::BorderName(HeroData::RarityEnum::Common));
    border->size = {size, size};
    engine::RectTransform& portrait = panelparts::Element("Portrait", shard.gameObject(), {size * 0.7f, size * 0.7f});
    auto* image = portrait.gameObject().AddComponent<engine::SpriteRenderer>(HeroShardVisualsScript::kHeroIconCollection,
                                                                             kDefaultHeroIcon);
    image->size = portrait.SizeDelta();
    auto* visuals = shard.gameObject().AddComponent<HeroShardVisualsScript>();
    visuals->shardBorder = engine::Handle<engine::SpriteRenderer>(border);
    visuals->heroImage = engine::Handle<engine::SpriteRenderer>(image);
    return engine::Handle<HeroShardVisualsScript>(visuals);
}

namespace {

// A tag's parts on `chip`: its icon of `iconSize` at `iconAt`, its name in `nameBox` at `nameAt`.
engine::Handle<HeroTagListItem> TagParts(engine::RectTransform& chip, float iconSize, engine::Vec2 iconAt,
                                         engine::Vec2 nameBox, engine::Vec2 nameAt) {
    auto* tag = chip.gameObject().AddComponent<HeroTagListItem>();
    engine::RectTransform& icon = panelparts::Element("Icon", chip.gameObject(), {iconSize, iconSize}, iconAt.x, iconAt.y);
    auto* sprite = icon.gameObject().AddComponent<engine::SpriteRenderer>(HeroTagListItem::kTagCollection, "");
    sprite->size = icon.SizeDelta();
    tag->heroTagSprite = engine::Handle<engine::SpriteRenderer>(sprite);
    tag->heroTagNameText = Label(chip.gameObject(), "Name", nameBox, nameAt.x, nameAt.y, 3);
    return engine::Handle<HeroTagListItem>(tag);
}

}  // namespace

// The icon is a square as high as the chip at its left end, and the name takes the rest. For a
// chip of 3 by 0.6 the icon's centre is at -1.2, covering -1.5 to -0.9, and the name is 2.4 wide
// around 0.3, covering -0.9 to 1.5. The chip must be wider than it is high, or no width is left
// for the name.
engine::Handle<HeroTagListItem> TagChip(engine::GameObject& parent, engine::Vec2 size, float x, float y) {
    engine::RectTransform& chip = panelparts::Element("TagChip", parent, size, x, y);
    return TagParts(chip, size.y, {(size.y - size.x) / 2, 0}, {size.x - size.y, size.y}, {size.y / 2, 0});
}

// Puts the name above the icon. With an icon of 1 the chip is 1.4 high: the icon covers -0.7 to
// 0.3 and the name 0.3 to 0.7, which fills the chip exactly.
engine::Handle<HeroTagListItem> TagColumn(engine::GameObject& parent, float iconSize, float width, float x, float y) {
    constexpr float kNameHeight = 0.4f;
    engine::RectTransform& chip = panelparts::Element("TagChip", parent, {width, iconSize + kNameHeight}, x, y);
    return TagParts(chip, iconSize, {0, -kNameHeight / 2}, {width, kNameHeight}, {0, iconSize / 2});
}

// Accepts an empty handle, so callers can switch optional parts without testing them first.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Without a player model the level counts as 0.
int PlayerLevel() {
    const PlayerModel* player = PlayerModel::instance();
    return player ? player->Level() : 0;
}

// Null records are left out, so a position in the result can differ from the position in the
// input.
std::vector<std::string> HeroIDs(const std::vector<HeroData*>& heroes) {
    std::vector<std::string> ids;
    for (const HeroData* hero : heroes)
        if (hero) ids.push_back(hero->id());
    return ids;
}

// Calls back for changes of level, runes, rank, stars and skills; unlike the hero grid it does not
// follow shard changes. Without a hero model the result is empty and no callback will come.
std::vector<engine::Subscription> FollowHeroChanges(std::function<void(const HeroData&)> changed) {
    std::vector<engine::Subscription> subscriptions;
    HeroModel* model = HeroModel::instance();
    if (!model) return subscriptions;
    // Captures the callback by value, because the parameter is gone once this function returns
    // while the subscriptions live on.
    auto forward = [changed](HeroData& hero) { changed(hero); };
    subscriptions.push_back(model->HeroXPLevelChangedDelegate.Subscribe(forward));
    subscriptions.push_back(model->HeroRuneChangedDelegate.Subscribe(forward));
    subscriptions.push_back(model->HeroRankChangedDelegate.Subscribe(forward));
    subscriptions.push_back(model->HeroStarsChangedDelegate.Subscribe(forward));
    // The skill event passes a second argument, which this adapter drops to fit the callback.
    subscriptions.push_back(
        model->HeroSkillChangedDelegate.Subscribe([changed](HeroData& hero, const HeroSkillData&) { changed(hero); }));
    return subscriptions;
}

// The way back from HeroIDs, in the same order. Ids the model does not know are dropped, and
// without a model the result is empty.
std::vector<HeroData*> HeroRecords(const std::vector<std::string>& heroIDs) {
    std::vector<HeroData*> heroes;
    HeroModel* model = HeroModel::instance();
    for (const std::string& id : heroIDs)
        if (HeroData* hero = model ? model->GetHeroData(id) : nullptr) heroes.push_back(hero);
    return heroes;
}

// Checks the library first, so a hero without an icon of its own shows the fallback, which may
// come from another collection. The result tells the caller which of the two is showing.
bool ShowPortrait(engine::SpriteRenderer& portrait, const std::string& iconName, std::string_view fallbackCollection,
                  std::string_view fallback) {
    const bool exists = engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(kHeroIconCollection, iconName));
    if (exists)
        portrait.SetSprite(kHeroIconCollection, iconName);
    else
        portrait.SetSprite(std::string(fallbackCollection), std::string(fallback));
    return exists;
}

// Creates the effect on the first call and stores it in the caller's handle; later calls replay
// that object. The template, parent and scale therefore count at creation and are ignored
// afterwards. If the template is missing or cannot be instantiated, the handle stays empty and the
// next call tries again.
void PlayEffect(engine::Handle<engine::GameObject>& effect, const char* templatePath, engine::Transform& parent,
                engine::Vec3 localScale) {
    if (!effect) {
        if (!engine::Templates::Contains(templatePath)) return;
        engine::GameObject* made = engine::Templates::Instantiate(templatePath, &parent);
        if (!made) return;
        // Slightly in front of the parent's own graphics, as a smaller z is nearer to the camera.
        made->transform().SetLocalPosition({0, 0, -0.1f});
        made->transform().SetLocalScale(localScale);
        effect = made->handle();
    }
    effect->SetActive(true);
    if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
}

}  // namespace heroparts
