/*
 * Builds the two opening banners and the counter line in code, fills them for the stage and plays
 * their entrance and exit. Each registered builder returns an active object with its parts bound;
 * Init then sets the texts and icons and starts AnimateIn. AnimateIn schedules AnimateOut, whose
 * closing scale tween removes the object. The visible parts hang under one container, so scaling
 * that container opens and closes the whole banner. Parts are held as handles and looked up before
 * use, since the banner can go away while a tween or callback is pending.
 */
#include "src/battle/presentation/GameBanner.h"

#include <string>

#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/GameCondition.h"
#include "src/battle/presentation/BannerParts.h"
#include "src/model/GauntletStageEffect.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"

namespace {

// As an additive colour it drives every channel to full, which leaves only the sprite's shape in
// white.
constexpr engine::Color kWhite{1, 1, 1, 1};
/// Black with full alpha: an additive colour that adds nothing.
constexpr engine::Color kNoLight{0, 0, 0, 1};

// Gives null for a sprite that is gone, so callers can test it like the plain object handles.
engine::GameObject* ObjectOf(const engine::Handle<engine::SpriteRenderer>& sprite) {
    return sprite ? &sprite->gameObject() : nullptr;
}

}  // namespace

// ---- the shared animation ------------------------------------------------------------------

void GameBanner::Awake() {
    // Runs when the builder activates the finished root, so the handles are already set. At scale
    // zero the container hides everything below it, whatever the children's own scales are.
    if (engine::GameObject* container = intermediateContainerGo.Get()) container->transform().SetLocalScale({0, 0, 0});
    for (const auto* sprite : {&headerIcon, &headerBackgroundSprite, &contentBackgroundSprite})
        if (engine::SpriteRenderer* look = sprite->Get()) look->addColor = kWhite;
}

// All tweens start together but end apart: icon, text, content and container after 0.8 s, the
// header background after 1.1 s. A child's scale multiplies with the container's, so the content's
// opening width factor of 7 starts out as 7 x 0 = 0.
void GameBanner::AnimateIn() {
    ZVTool::FadeAdditiveColor(headerIcon.Get(), kWhite, kNoLight, ANIMATION_TIME);
    ZVTool::FadeAdditiveColor(contentBackgroundSprite.Get(), kWhite, kNoLight, ANIMATION_TIME);
    ZVTool::FadeAdditiveColor(headerBackgroundSprite.Get(), kWhite, kNoLight, ANIMATION_CONDITION_BANNER_TIME);
    if (engine::GameObject* header = ObjectOf(headerBackgroundSprite))
        ZVTool::Scale(header, {0, 0, 0}, {HEADER_SCALE, HEADER_SCALE, HEADER_SCALE}, ANIMATION_CONDITION_BANNER_TIME,
                      engine::Ease::OutBack);
    // The text is a sibling of the header background, not its child, so it does not inherit that
    // scale and needs its own tween to the same 1.1.
    if (ZVText* text = headerText.Get())
        ZVTool::Scale(&text->gameObject(), {1, 1, 1}, {HEADER_SCALE, HEADER_SCALE, HEADER_SCALE}, ANIMATION_TIME,
                      engine::Ease::OutElastic);
    if (engine::GameObject* content = ObjectOf(contentBackgroundSprite))
        ZVTool::Scale(content, openingStretchScale, {1, 1, 1}, ANIMATION_TIME);
    if (engine::GameObject* container = intermediateContainerGo.Get())
        ZVTool::Scale(container, {0, 0, 0}, {1, 1, 1}, ANIMATION_TIME, engine::Ease::OutBack);
    // The wait counts from the start of the entrance, so the slower header background rests for
    // 2.3 - 1.1 = 1.2 s. The lambda holds a handle instead of the bare pointer: if the banner was
    // destroyed meanwhile, nothing is called.
    ZVTool::ScheduleCallback(
        ANIMATION_TIME + DISPLAY_TIME,
        [self = engine::Handle<GameBanner>(this)] {
            if (GameBanner* banner = self.Get()) banner->AnimateOut();
        },
        this);
}

// Whitening and stretching take 0.25 s, the first half of the container's 0.5 s shrink, so the
// banner is a white streak before it vanishes. InBack swells the container slightly before
// shrinking it.
void GameBanner::AnimateOut() {
    for (const auto* sprite : {&headerIcon, &headerBackgroundSprite, &contentBackgroundSprite})
        ZVTool::FadeAdditiveColor(sprite->Get(), kNoLight, kWhite, EXIT_TIME_HALF);
    if (engine::GameObject* content = ObjectOf(contentBackgroundSprite))
        ZVTool::ScaleTo(content, wideStretchScale, EXIT_TIME_HALF);
    // Captures the object's handle by value, because it may run after this method has returned,
    // when the object may already be destroyed.
    auto remove = [banner = gameObject().handle()] {
        if (engine::GameObject* object = banner.Get()) engine::Destroy(object);
    };
    // The shrink ends last, so it carries the removal. Without a container there is no tween to
    // wait for and the banner is removed at once.
    if (engine::GameObject* container = intermediateContainerGo.Get())
        ZVTool::ScaleTo(container, {0, 0, 0}, EXIT_TIME, engine::Ease::InBack, {}, remove);
    else
        remove();
}

// The container's tween is the one that carries the removal callback, so it must not run on once
// the banner is being destroyed.
void GameBanner::OnDestroy() {
    if (GameController::isGameQuitting()) return;
    if (engine::GameObject* container = intermediateContainerGo.Get()) ZVTool::StopAnimation(container);
}

// ---- the banners -----------------------------------------------------------------------------

void GameConditionBannerCounterItem::Display(std::string_view iconId, int count) {
    // For an id "Foo" the sprite asked for is "enemyIconFoo"; the fallback replaces the whole
    // name, prefix included.
    const std::string icon = "enemyIcon" + std::string(iconId);
    const bool known = engine::SpriteLibrary::Exists(engine::SpriteLibrary::Key(IconCollection, icon), "GameConditionBanner");
    if (engine::SpriteRenderer* look = itemIcon.Get())
        look->SetSprite(IconCollection, known ? icon : std::string(FallbackEnemyIcon));
    if (ZVText* text = counterText.Get()) text->SetText(LocalizationModel::GetFormattedString("MULTIPLIER", count));
}

// A null condition fails the cast as well, so it removes the banner just like a condition of
// another kind.
void GameConditionBanner::Init(const GameCondition* gameCondition) {
    const auto* defeat = dynamic_cast<const DefeatEnemiesCondition*>(gameCondition);
    if (!defeat) {
        engine::Destroy(&gameObject());
        return;
    }
    const std::string enemyId = defeat->GetEnemyId();
    // The object stays alive here, because its timed removal is only set in motion by AnimateIn.
    if (enemyId.empty()) return;  // several kinds or none: nothing to show
    if (ZVText* text = headerText.Get()) text->SetText("DESTROY");
    engine::Transform* container = contentContainer ? &contentContainer->transform() : nullptr;
    engine::GameObject* line = engine::Templates::Instantiate(GameConditionBannerCounterItem::TemplatePath, container);
    // The line and its children take the container's layer, so they share it whatever layer the
    // template gave them.
    if (line && container) line->SetLayerRecursively(container->gameObject().Layer());
    if (auto* item = line ? line->GetComponent<GameConditionBannerCounterItem>() : nullptr)
        item->Display(enemyId, defeat->EnemiesKillRequirement);
    // Comes last so that the banner opens with its content in place; the counter line sits below
    // the scaled container and grows with it.
    AnimateIn();
}

void GauntletBanner::Init(const GauntletStageEffect* gauntletStageEffect) {
    if (!gauntletStageEffect) {
        engine::Destroy(&gameObject());
        return;
    }
    if (ZVText* text = headerText.Get()) text->SetText(gauntletStageEffect->EffectName);
    if (ZVText* text = gauntletStageEffectDescriptionText.Get()) text->SetText(gauntletStageEffect->EffectDescription);
    // The template gives this sprite an empty name, so the icon is chosen only here.
    if (engine::SpriteRenderer* icon = headerIcon.Get())
        icon->SetSprite(IconCollection, "stageEffectIcon" + ZVTool::GetEnumString(gauntletStageEffect->CurrentEffectType));
    AnimateIn();
}

// ---- templates -------------------------------------------------------------------------------

namespace {

constexpr engine::Vec2 kHeaderSize{6.4f, 1.6f}, kContentSize{5.6f, 1.5f};
constexpr float kHeaderY = 0.75f, kContentY = -0.6f;

/// The banner's common tree: root, the scaled container, header (background, icon, text) and
/// the content background; the banner component is added to the root and given its parts.
template <class T>
T* BuildBanner(engine::Transform* parent, const char* name) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    root->SetActive(false);  // the component takes its parts as it wakes
    engine::GameObject* container = engine::GameObject::Create("IntermediateContainer", &root->transform());
    engine::Transform& c = container->transform();
    // From here on each part lies 0.01 nearer in z and has a higher last number: content
    // background 1, header 2, icon 3, text 4. Keep both in step, or the header could cover its own
    // icon and text.
    engine::SpriteRenderer* content =
        bannerparts::Sprite(c, "ContentBackground", {"UI", "panelBackground"}, kContentSize, {0, kContentY, 0}, 1);
    engine::SpriteRenderer* header =
        bannerparts::Sprite(c, "HeaderBackground", {"HUD", "bannerHeader"}, kHeaderSize, {0, kHeaderY, -0.01f}, 2);
    engine::SpriteRenderer* icon =
        bannerparts::Sprite(c, "HeaderIcon", {"HUD", ""}, {0.9f, 0.9f}, {-2.3f, kHeaderY + 0.1f, -0.02f}, 3);
    ZVText* text = bannerparts::Label(c, "HeaderText", {0.3f, kHeaderY + 0.12f, -0.03f}, 0.5f, 4);
    T* banner = root->AddComponent<T>();
    banner->intermediateContainerGo = container->handle();
    banner->headerIcon = engine::Handle<engine::SpriteRenderer>(icon);
    banner->headerBackgroundSprite = engine::Handle<engine::SpriteRenderer>(header);
    banner->contentBackgroundSprite = engine::Handle<engine::SpriteRenderer>(content);
    banner->headerText = engine::Handle<ZVText>(text);
    // The root is still inactive, so the calling builder can bind further parts; it must then
    // activate the root itself.
    return banner;
}

engine::GameObject* BuildConditionBanner(engine::Transform* parent) {
    auto* banner = BuildBanner<GameConditionBanner>(parent, "GameConditionBanner");
    // Hangs below the scaled container rather than the root, so lines added later open and close
    // with the banner. Its z of -0.02 puts them in front of the content background at 0.
    engine::GameObject* lines = engine::GameObject::Create("ContentContainer", &banner->intermediateContainerGo->transform());
    lines->transform().SetLocalPosition({0, kContentY, -0.02f});
    banner->contentContainer = lines->handle();
    // The header names no icon of its own: the enemy's is in the counter line.
    if (engine::SpriteRenderer* icon = banner->headerIcon.Get()) icon->SetSprite("UI", "iconCoreEnemySkillMeleeAttack");
    banner->gameObject().SetActive(true);
    return &banner->gameObject();
}

engine::GameObject* BuildGauntletBanner(engine::Transform* parent) {
    auto* banner = BuildBanner<GauntletBanner>(parent, "GauntletBanner");
    banner->gauntletStageEffectDescriptionText = engine::Handle<ZVText>(
        bannerparts::Label(banner->intermediateContainerGo->transform(), "Description", {0, kContentY, -0.02f}, 0.3f, 4));
    banner->gameObject().SetActive(true);
    return &banner->gameObject();
}

engine::GameObject* BuildCounterItem(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("GameConditionBannerCounterItem", parent);
    root->SetActive(false);
    // The icon, 1.2 wide and centred at -0.7, reaches from -1.3 to -0.1, which leaves the right
    // side to the count at 0.6. Its sprite name stays empty until Display sets it.
    engine::SpriteRenderer* icon = bannerparts::Sprite(root->transform(), "ItemIcon",
                                                       {GameConditionBannerCounterItem::IconCollection, ""},
                                                       {1.2f, 1.2f}, {-0.7f, 0, 0}, 3);
    ZVText* count = bannerparts::Label(root->transform(), "CounterText", {0.6f, 0, -0.01f}, 0.55f, 4);
    count->skipLocalization = true;  // the item formats its localized text itself
    auto* item = root->AddComponent<GameConditionBannerCounterItem>();
    item->itemIcon = engine::Handle<engine::SpriteRenderer>(icon);
    item->counterText = engine::Handle<ZVText>(count);
    root->SetActive(true);
    return root;
}

}  // namespace

// The condition banner's Init instantiates the counter line by path, so the third registration is
// needed for the first banner to show its content.
void RegisterGameBannerTemplates() {
    engine::Templates::Register(GameConditionBanner::TemplatePath, BuildConditionBanner);
    engine::Templates::Register(GauntletBanner::TemplatePath, BuildGauntletBanner);
    engine::Templates::Register(GameConditionBannerCounterItem::TemplatePath, BuildCounterItem);
}
