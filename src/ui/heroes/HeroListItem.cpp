/*
 * Shows one hero as a card and builds the template that card comes from. Init keeps the hero's id
 * rather than its pointer, draws the name, portrait, highlight and frame, and hands over to
 * UpdateView for what depends on the hero's state: lock, level, badge, shards and stat. UpdateView
 * looks the hero up again by that id, so it can be called alone to refresh a card. BuildCard makes
 * the objects and fills the handles that the drawing methods read; parts the drawing code finds
 * unset are mostly just skipped.
 */
#include "src/ui/heroes/HeroListItem.h"

// Index: drawing, buttons and switches, the template.

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelParts.h"
#include "src/ui/heroes/HeroShardVisuals.h"
#include "src/ui/heroes/HeroUISetters.h"

namespace {

// Tint of a locked hero's portrait: darker, but with alpha 1, so that the card's background does
// not show through it.
constexpr engine::Color kLockedPortrait{0.45f, 0.45f, 0.45f, 1};

}  // namespace

// ---- drawing ------------------------------------------------------------------------------

HeroData* HeroListItem::GetHeroData() const {
    // An empty id, as left by Init without a hero, never reaches the model. Null also comes back
    // when there is no model, so callers have to test the result.
    HeroModel* model = heroID.empty() ? nullptr : HeroModel::instance();
    return model ? model->GetHeroData(heroID) : nullptr;
}

void HeroListItem::Init(const HeroData* heroData, HeroSortingType sortingType, bool hideUpgradeButtons,
                        const std::set<std::string, std::less<>>& highlightTags, bool isListItemInTransition) {
    // The id and the transition flag have to be stored before UpdateView runs: it finds the hero
    // by the first and decides by the second whether level and progress are drawn.
    heroID = heroData ? heroData->id() : std::string();
    inTransition = isListItemInTransition;
    // Without a hero the card gets a blank name and the default icon, and returns early:
    // UpdateView would find no hero for the empty id and log an error.
    if (!heroData) {
        if (heroName) heroName->SetText("");
        if (heroIcon) heroIcon->SetSprite(HeroShardVisualsScript::kHeroIconCollection, kDefaultIcon);
        if (highlight) highlight->SetActive(false);
        return;
    }
    if (heroName) HeroUISetters::ShowPlain(*heroName, heroData->LocalizedName());
    if (heroIcon) {
        const std::string icon = heroData->IconID();
        // An icon id without a sprite in the collection falls back to the default icon.
        const bool exists = engine::SpriteLibrary::Exists(
            engine::SpriteLibrary::Key(HeroShardVisualsScript::kHeroIconCollection, icon), "HeroListItem");
        heroIcon->SetSprite(HeroShardVisualsScript::kHeroIconCollection, exists ? icon : kDefaultIcon);
    }
    if (highlight) {
        // One shared tag is enough. With hero tags A and B and B highlighted, `tagged` goes false,
        // then true, and stays true; an empty highlight set leaves it false.
        bool tagged = false;
        for (const std::string& tag : heroData->GetTags()) tagged = tagged || highlightTags.contains(tag);
        highlight->SetActive(tagged);
    }
    if (rarityFrame)
        rarityFrame->SetSprite(HeroShardVisualsScript::kHudCollection,
                               HeroShardVisualsScript::BorderName(heroData->Rarity()));
    UpdateView(heroID, sortingType, hideUpgradeButtons);
}

void HeroListItem::UpdateView(std::string_view id, HeroSortingType sortingType, bool hideUpgradeButtons) {
    // The hero comes from heroID, and the `id` argument only serves as a check that the caller
    // means this card. A mismatch changes nothing on the card.
    const HeroData* hero = GetHeroData();
    if (!hero || id != heroID) {
        engine::Log::Error("Trying to update a hero list item that is different from the id passed in");
        return;
    }
    // Needs no null test: GetHeroData returned a hero, which it can only do through an existing
    // model.
    const HeroModel* model = HeroModel::instance();
    const bool unlocked = hero->IsUnlocked();
    // This is the card's own SetActive, which changes the locked look. It does not switch the game
    // object off.
    SetActive(unlocked);
    if (unlockPossibleGO) unlockPossibleGO->SetActive(!unlocked && model->CanBeUnlocked(*hero));
    if (levelText) {
        // A locked hero shows no level, and a card in transition hides it too. SetLevelText is
        // called even while the text is hidden.
        levelText->gameObject().SetActive(unlocked && !inTransition);
        HeroUISetters::SetLevelText(hero, levelText.Get());
    }
    if (notificationBadgeScript) {
        notificationBadgeScript->gameObject().SetActive(!hideUpgradeButtons);
        if (!hideUpgradeButtons) HeroUISetters::SetNotificationBadgeInfo(notificationBadgeScript.Get(), hero, nullptr);
    }
    // During a transition the shard bar and the stat keep what they last showed.
    if (!inTransition) DrawProgress(*hero, sortingType);
    if (heroName) HeroUISetters::ShowPlain(*heroName, hero->LocalizedName());
}

void HeroListItem::DrawProgress(const HeroData& hero, HeroSortingType sortingType) {
    if (shardSection) shardSection->SetActive(true);
    HeroUISetters::DisplayShardProgress(&hero, shardProgress.Get(), shardText.Get());
    DrawStat(hero, sortingType);
}

// One text serves every sort order and shows the number the list is sorted by. Orders without a
// case here blank it, so that a card drawn again under another order does not keep the old number.
void HeroListItem::DrawStat(const HeroData& hero, HeroSortingType sortingType) {
    if (!statText) return;
    switch (sortingType) {
        case HeroSortingType::PowerLevel: HeroUISetters::DisplayPowerLevel(&hero, statText.Get()); break;
        case HeroSortingType::Damage: HeroUISetters::DisplayDamage(&hero, statText.Get()); break;
        case HeroSortingType::HP: HeroUISetters::DisplayHp(&hero, statText.Get()); break;
        default: HeroUISetters::ShowPlain(*statText, ""); break;
    }
}

// ---- buttons and switches -----------------------------------------------------------------

void HeroListItem::AddListener(std::function<void(HeroListItem&)> callback) {
    // An empty callback is refused here, because calling an empty std::function on a tap would
    // throw.
    if (!button || !callback) return;
    // Adds to the earlier listeners instead of replacing them: registering the same callback twice
    // runs it twice per tap.
    listeners.push_back(button->onClick.Subscribe([this, callback = std::move(callback)] { callback(*this); }));
}

// Changes the look only; taps are governed by SetButtonActive. UpdateView calls this with the
// hero's unlocked state, so a value set by hand lasts until the next update.
void HeroListItem::SetActive(bool isActive) {
    if (lockedOverlay) lockedOverlay->SetActive(!isActive);
    if (heroIcon) heroIcon->color = isActive ? engine::Color::White() : kLockedPortrait;
}

void HeroListItem::SetButtonActive(bool active) {
    if (button) button->interactable = active;
}

// Holds until the next UpdateView, which decides the level's visibility anew; call it after that.
void HeroListItem::ShowHeroLevel(bool show) {
    if (levelText) levelText->gameObject().SetActive(show);
}

void HeroListItem::ShowHeroName(bool show) {
    if (heroName) heroName->gameObject().SetActive(show);
}

// ---- the template -------------------------------------------------------------------------

namespace {

using engine::GameObject;
using engine::Vec2;
using panelparts::Element;
using panelparts::Label;

// Positions below are measured from the card's centre, so its edges lie at y = 1.55 and -1.55.
constexpr Vec2 kCard{2.4f, 3.1f};
constexpr float kPortrait = 1.9f;
constexpr Vec2 kBar{2.0f, 0.32f};

engine::SpriteRenderer* BarFill(GameObject& bar, const char* sprite) {
    GameObject* fill = GameObject::Create("Fill", &bar.transform());
    fill->transform().SetLocalPosition({0, 0, panelparts::kFrontZ});
    auto* renderer = fill->AddComponent<engine::SpriteRenderer>(panelparts::kSpriteCollection, sprite);
    renderer->size = kBar;
    return renderer;
}

void BuildShardBar(GameObject& root, HeroListItem& card) {
    // The bar's centre is at -1.55 + 0.3 = -1.25 and its lower edge at -1.41, which leaves 0.14 to
    // the card's edge.
    engine::RectTransform& bar = Element("ShardBar", root, kBar, 0, -kCard.y / 2 + 0.3f);
    panelparts::Sprite(bar, "bar");
    card.shardSection = engine::Handle<GameObject>(&bar.gameObject());
    card.shardProgress = engine::Handle<engine::SpriteRenderer>(BarFill(bar.gameObject(), "barFillBlue"));
    engine::RectTransform& text = Element("ShardText", bar.gameObject(), kBar, 0, 0);
    // The fill lies at one kFrontZ, so the text needs two to stay readable in front of it.
    text.transform().SetLocalPosition({0, 0, 2 * panelparts::kFrontZ});
    card.shardText = engine::Handle<ZVText>(Label(text, 1.8f, 2.4f));
}

void BuildPortrait(GameObject& root, HeroListItem& card) {
    engine::RectTransform& frame = Element("Frame", root, {kPortrait + 0.2f, kPortrait + 0.2f}, 0, 0.35f);
    card.rarityFrame = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(frame, "HeroShardBorderCommon"));
    engine::RectTransform& icon = Element("Portrait", frame.gameObject(), {kPortrait, kPortrait});
    auto* portrait = icon.gameObject().AddComponent<engine::SpriteRenderer>(HeroShardVisualsScript::kHeroIconCollection,
                                                                            HeroListItem::kDefaultIcon);
    portrait->size = {kPortrait, kPortrait};
    card.heroIcon = engine::Handle<engine::SpriteRenderer>(portrait);
    engine::RectTransform& lock = Element("Locked", frame.gameObject(), {0.8f, 0.8f}, 0, 0);
    // Lock, level and stat share this depth in front of the portrait without covering each other:
    // the lock reaches 0.4 up and down from the centre, while the two texts start 0.475 away from
    // it.
    lock.transform().SetLocalPosition({0, 0, 2 * panelparts::kFrontZ});
    panelparts::Sprite(lock, "iconLock");
    card.lockedOverlay = engine::Handle<GameObject>(&lock.gameObject());
    engine::RectTransform& level = Element("Level", frame.gameObject(), {kPortrait, 0.45f}, 0, -kPortrait / 2 + 0.25f);
    level.transform().SetLocalPosition({0, 0, 2 * panelparts::kFrontZ});
    card.levelText = engine::Handle<ZVText>(Label(level, 2, 3));
    engine::RectTransform& stat = Element("Stat", frame.gameObject(), {kPortrait, 0.45f}, 0, kPortrait / 2 - 0.25f);
    stat.transform().SetLocalPosition({0, 0, 2 * panelparts::kFrontZ});
    card.statText = engine::Handle<ZVText>(Label(stat, 2, 3));
}

GameObject* BuildCard(engine::Transform* parent) {
    GameObject* root = GameObject::Create("HeroListItem", parent);
    // Inactive until the handles are filled, so that no component wakes on a half-built card.
    root->SetActive(false);
    engine::RectTransform::On(*root).SetSizeDelta(kCard);
    auto* card = root->AddComponent<HeroListItem>();
    card->button = engine::Handle<engine::Clickable>(root->AddComponent<engine::Clickable>());
    engine::RectTransform& back = Element("Background", *root, kCard);
    panelparts::Sprite(back, "backgroundCharCard");
    // 0.15 larger than the card in both directions, so a rim of 0.075 shows past each edge.
    engine::RectTransform& glow = Element("Highlight", *root, kCard + Vec2{0.15f, 0.15f});
    glow.transform().SetLocalPosition({0, 0, panelparts::kFrontZ / 2});
    panelparts::Sprite(glow, "frameGreen");
    card->highlight = engine::Handle<GameObject>(&glow.gameObject());
    BuildPortrait(back.gameObject(), *card);
    // The centre is at -1.55 + 0.72 = -0.83 and the lower edge at -1.03, just above the shard
    // bar's top at -1.09. Moving one means checking the other.
    engine::RectTransform& name = Element("Name", back.gameObject(), {kCard.x - 0.2f, 0.4f}, 0, -kCard.y / 2 + 0.72f);
    card->heroName = engine::Handle<ZVText>(Label(name, 2, 3));
    BuildShardBar(back.gameObject(), *card);
    engine::RectTransform& unlock = Element("UnlockPossible", back.gameObject(), kCard);
    panelparts::Sprite(unlock, "frameOrange");
    card->unlockPossibleGO = engine::Handle<GameObject>(&unlock.gameObject());
    root->SetActive(true);
    return root;
}

}  // namespace

// Has to run before a card is instantiated by kTemplate.
void RegisterHeroListItemTemplate() { engine::Templates::Register(HeroListItem::kTemplate, BuildCard); }
