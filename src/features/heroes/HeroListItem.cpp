/*
 * Builds the hero card's object tree and draws a hero's state into it. BuildCard creates the
 * sprites, labels and tap area and stores handles to them in the component; the drawing methods
 * work through those handles and skip a part whose handle is empty. Init comes first, because it
 * stores the hero id and the transition flag that later UpdateView calls rely on. UpdateView then
 * looks the hero up in the model and sets the lock, unlock offer, level, badge, shard bar and stat
 * from that record.
 */
#include "src/features/heroes/HeroListItem.h"

// Index: drawing, buttons and switches, the template.

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroShardVisuals.h"
#include "src/features/heroes/HeroUISetters.h"

namespace {

// An opaque grey, used as the portrait's colour while the hero is locked; SetActive puts white
// back for an owned one.
constexpr engine::Color kLockedPortrait{0.45f, 0.45f, 0.45f, 1};

/// The localized name, followed by " (<id>)" while the server asks for hero ids in panels.
std::string NameOf(const HeroData& hero) {
    // With the switch on, a hero named Ann with id h7 reads "Ann (h7)"; with it off, just "Ann".
    return ServerVarsModel::ShowHeroIdInPanel ? hero.LocalizedName() + " (" + hero.id() + ")" : hero.LocalizedName();
}

}  // namespace

// ---- drawing ------------------------------------------------------------------------------

HeroData* HeroListItem::GetHeroData() const {
    // An empty id never reaches the model, so a card without a hero gives null, as does a missing
    // model.
    HeroModel* model = heroID.empty() ? nullptr : HeroModel::instance();
    return model ? model->GetHeroData(heroID) : nullptr;
}

void HeroListItem::Init(const HeroData* heroData, HeroSortingType sortingType,
                        const std::set<std::string, std::less<>>& highlightTags, Look look) {
    // Stored before anything is drawn, because UpdateView below finds the hero through this id and
    // compares its argument with it.
    heroID = heroData ? heroData->id() : std::string();
    // Kept in the card because UpdateView has no parameter for it: later redraws stay in the same
    // mode until the next Init.
    inTransition = look.isListItemInTransition;
    // Returning early also avoids UpdateView, which would log an error since an empty id has no
    // hero.
    if (!heroData) {
        if (heroName) heroName->SetText("");
        SetToDefault();
        SetHighlightActive(false);
        return;
    }
    if (heroName) HeroUISetters::ShowPlain(*heroName, NameOf(*heroData));
    if (heroIcon)
        heroparts::ShowPortrait(*heroIcon, heroData->IconID(), HeroShardVisualsScript::kHeroIconCollection, kDefaultIcon);
    // One shared tag is enough. With the default empty set nothing matches, so a highlight left
    // from an earlier hero is switched off.
    bool tagged = false;
    for (const std::string& tag : heroData->GetTags()) tagged = tagged || highlightTags.contains(tag);
    SetHighlightActive(tagged);
    SetRarity(heroData->Rarity());
    // From here the record comes from the model, not from heroData. A hero the model does not hold
    // gets its name, portrait and frame, but UpdateView then logs an error and draws nothing more.
    UpdateView(heroID, sortingType, look.hideUpgradeButtons);
}

void HeroListItem::UpdateView(std::string_view id, HeroSortingType sortingType, bool hideUpgradeButtons) {
    const HeroData* hero = GetHeroData();
    // The same message covers two cases: the model has no record for the card, or the caller means
    // another hero. Either way the card stays as it was.
    if (!hero || id != heroID) {
        engine::Log::Error("Trying to update a hero list item that is different from the id passed in");
        return;
    }
    const bool unlocked = hero->IsUnlocked();
    // This is the card's own SetActive, which changes the lock and the portrait's colour and
    // leaves the card's object switched on.
    SetActive(unlocked);
    SetHeroUnlockAvailableUI(*hero, !unlocked);
    if (levelText) {
        levelText->gameObject().SetActive(unlocked && !inTransition);
        HeroUISetters::SetLevelText(hero, levelText.Get());
    }
    if (notificationBadgeScript) {
        notificationBadgeScript->gameObject().SetActive(!hideUpgradeButtons);
        if (!hideUpgradeButtons) HeroUISetters::SetNotificationBadgeInfo(notificationBadgeScript.Get(), hero, nullptr);
    }
    // Cleared on every redraw; DrawStat fills it again further down unless the card is in
    // transition.
    if (statText) HeroUISetters::ShowPlain(*statText, "");  // a card in transition shows no statistic
    if (heroName) HeroUISetters::ShowPlain(*heroName, NameOf(*hero));
    // A card in transition stops here, so its shard section and the visibility of its name stay as
    // they were.
    if (inTransition) return;
    DrawProgress(*hero, sortingType);
    // Undoes an earlier ShowHeroName(false). A caller that wants the name hidden has to hide it
    // again after each redraw outside a transition.
    ShowHeroName(true);
}

void HeroListItem::SetHeroUnlockAvailableUI(const HeroData& hero, bool setPossibleActive) {
    const HeroModel* model = HeroModel::instance();
    // Reaching the requirement exactly counts: with 30 shards needed, 30 is enough and 29 is not.
    // Without a model this is false, and the return further down then protects the model calls
    // that follow it.
    const bool enoughShards = model && hero.shards() >= model->GetShardsRequirementForHero(hero);
    const bool offered = enoughShards && setPossibleActive;
    const bool legendary = hero.Rarity() == HeroData::RarityEnum::Legendary;
    // At most one glow shows: the gold one for a legendary hero, the other for the remaining
    // rarities, and neither when nothing is offered.
    heroparts::SetActive(heroUnlockablePS, offered && !legendary);
    heroparts::SetActive(legendaryHeroUnlockablePS, offered && legendary);
    heroparts::SetActive(unlockButtonWithCostContainer, offered);
    if (heroAllUI) {
        // Only z changes: -0.5 while the unlock is offered, otherwise 0. Both cases are written,
        // so a reused card goes back to its normal depth.
        const engine::Vec3 at = heroAllUI->transform().LocalPosition();
        heroAllUI->transform().SetLocalPosition({at.x, at.y, offered ? glowingUIPosition : originalUIPosition});
    }
    // Below the requirement the whole button is already switched off, so its texts and sprite need
    // no update.
    if (!enoughShards) return;
    // The cost picks one of two layouts. At 0 gold the single large text shows on the free sprite;
    // at 500 the small text shows above a line with the coin tag and 500, on the cost sprite.
    const int gold = model->GetAddStarGoldRequirements(hero);
    if (unlockText) unlockText->gameObject().SetActive(gold < 1);
    if (unlockTextSmall) unlockTextSmall->gameObject().SetActive(gold >= 1);
    if (unlockCostText) {
        unlockCostText->gameObject().SetActive(gold >= 1);
        if (gold >= 1) HeroUISetters::ShowPlain(*unlockCostText, "<sprite=1>" + std::to_string(gold));
    }
    // Keeps the renderer's present collection and changes only the sprite's name, so both button
    // sprites have to be in that collection.
    if (unlockButtonSprite)
        unlockButtonSprite->SetSprite(unlockButtonSprite->Collection(), gold < 1 ? kUnlockFreeSprite : kUnlockCostSprite);
}

void HeroListItem::DrawProgress(const HeroData& hero, HeroSortingType sortingType) {
    if (shardSection) shardSection->SetActive(true);
    HeroUISetters::DisplayShardProgress(&hero, shardProgress.Get(), shardText.Get());
    DrawStat(hero, sortingType);
}

// The sort type picks the figure, so the card shows the value the list is ordered by. Other sort
// types leave the label blank.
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
    // An empty std::function would throw when called, so it is refused here. Each accepted call
    // adds a subscription and replaces none. The lambda holds a bare pointer to the card, which is
    // why the subscription is stored in the card itself.
    if (!button || !callback) return;
    listeners.push_back(button->onClick.Subscribe([this, callback = std::move(callback)] { callback(*this); }));
}

void HeroListItem::SetActive(bool isActive) {
    if (lockedOverlay) lockedOverlay->SetActive(!isActive);
    // The colour is written in both cases, so a card reused for an owned hero loses the grey.
    if (heroIcon) heroIcon->color = isActive ? engine::Color::White() : kLockedPortrait;
}

void HeroListItem::SetButtonActive(bool active) {
    // Off, the card takes no taps at all: they reach what lies under it (a team card's own).
    if (button) button->SetEnabled(active);
}

void HeroListItem::SetHighlightActive(bool isActive) {
    heroparts::SetActive(highlight, isActive);
    // White when off, so the stat text and icon drop the tint as soon as a card is redrawn for a
    // hero without a wanted tag.
    const engine::Color tint = isActive ? kHighlightColour : engine::Color::White();
    if (statText) statText->SetColour(tint);
    if (damageIcon) damageIcon->color = tint;
}

// Works on whatever spriteDisplays holds. The template enters the portrait's frame there; another
// sprite that should follow the rarity has to be added to the same list.
void HeroListItem::SetRarity(HeroData::RarityEnum rarity) { RaritySpriteDisplay::SetAll(spriteDisplays, rarity); }

// Changes the sprite alone; the portrait's colour and the stored hero id stay.
void HeroListItem::SetToDefault() {
    if (heroIcon) heroIcon->SetSprite(HeroShardVisualsScript::kHeroIconCollection, kDefaultIcon);
}

// Clears the badge's high priority mark but leaves its object switched on, unlike the
// hideUpgradeButtons argument of UpdateView, which switches the object off.
void HeroListItem::HideUpgradeButtons() {
    if (notificationBadgeScript) notificationBadgeScript->SetHighPriorityNotification(false);
}

// Lasts until the next UpdateView, which sets the label's visibility again from ownership and the
// transition flag.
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

// The builders derive sizes and offsets from these values, so resizing the card or portrait moves
// the parts placed against its edges.
constexpr Vec2 kCard{2.4f, 3.1f};
constexpr float kPortrait = 1.9f;
constexpr Vec2 kBar{2.0f, 0.32f};
constexpr Vec2 kUnlockButton{2.0f, 0.62f};
constexpr const char* kUnlockId = "HERO_CARD_UNLOCK";
// The name stands on the card's pale foot: dark ink, as on the other pale rows.
constexpr engine::Color kNameInk{0.22f, 0.16f, 0.12f, 1};

// Adds the coloured fill as a child of the bar, one step in front of it and at the bar's full
// size. The renderer is returned so that the card can keep it as shardProgress.
engine::SpriteRenderer* BarFill(GameObject& bar, const char* sprite) {
    GameObject* fill = GameObject::Create("Fill", &bar.transform());
    fill->transform().SetLocalPosition({0, 0, panelparts::kFrontZ});
    auto* renderer = fill->AddComponent<engine::SpriteRenderer>(panelparts::kSpriteCollection, sprite);
    renderer->size = kBar;
    return renderer;
}

void BuildShardBar(GameObject& root, HeroListItem& card) {
    engine::RectTransform& bar = Element("ShardBar", root, kBar, 0, -kCard.y / 2 + 0.3f);
    panelparts::Sprite(bar, "bar");
    // The section is the bar object itself, parent of both the fill and the text.
    card.shardSection = engine::Handle<GameObject>(&bar.gameObject());
    card.shardProgress = engine::Handle<engine::SpriteRenderer>(BarFill(bar.gameObject(), "barFillBlue"));
    engine::RectTransform& text = Element("ShardText", bar.gameObject(), kBar, 0, 0);
    // Two steps forward, because the fill already lies one step in front of the bar and would
    // otherwise share the text's depth.
    text.transform().SetLocalPosition({0, 0, 2 * panelparts::kFrontZ});
    card.shardText = engine::Handle<ZVText>(Label(text, 1.8f, 2.4f));
}

void BuildPortrait(GameObject& root, HeroListItem& card) {
    engine::RectTransform& frame = Element("Frame", root, {kPortrait + 0.2f, kPortrait + 0.2f}, 0, 0.35f);
    card.spriteDisplays.push_back(
        {engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(frame, "HeroShardBorderCommon")), "HeroShardBorder"});
    engine::RectTransform& icon = Element("Portrait", frame.gameObject(), {kPortrait, kPortrait});
    // Created directly because the portrait comes from the hero icon collection, while the fill
    // above uses the panels' common one. It starts with the default icon until Init sets a hero.
    auto* portrait = icon.gameObject().AddComponent<engine::SpriteRenderer>(HeroShardVisualsScript::kHeroIconCollection,
                                                                            HeroListItem::kDefaultIcon);
    portrait->size = {kPortrait, kPortrait};
    card.heroIcon = engine::Handle<engine::SpriteRenderer>(portrait);
    engine::RectTransform& lock = Element("Locked", frame.gameObject(), {0.8f, 0.8f}, 0, 0);
    // The lock, level and stat are children of the frame and are set two steps forward to stay
    // readable over the portrait.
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

/// The glows behind the card (the legendary one gold) and the unlock button over its foot.
void BuildUnlockButton(GameObject& back, HeroListItem& card) {
    // Both glows measure 2.7 by 3.4 against the card's 2.4 by 3.1, so a rim of 0.15 shows on each
    // side. The negative z puts them behind the background they belong to.
    engine::RectTransform& glow = Element("UnlockGlow", back, kCard + Vec2{0.3f, 0.3f});
    glow.transform().SetLocalPosition({0, 0, -panelparts::kFrontZ * 3});
    panelparts::Sprite(glow, "frameOrange");
    card.heroUnlockablePS = engine::Handle<GameObject>(&glow.gameObject());
    engine::RectTransform& gold = Element("LegendaryUnlockGlow", back, kCard + Vec2{0.3f, 0.3f});
    gold.transform().SetLocalPosition({0, 0, -panelparts::kFrontZ * 3});
    panelparts::Sprite(gold, "frameGold");
    card.legendaryHeroUnlockablePS = engine::Handle<GameObject>(&gold.gameObject());
    // The button's look only: a tap anywhere on the card opens the hero, where it is unlocked.
    engine::RectTransform& unlock = Element("UnlockButton", back, kUnlockButton, 0, -kCard.y / 2 + 0.3f);
    unlock.transform().SetLocalPosition({0, -kCard.y / 2 + 0.3f, 3 * panelparts::kFrontZ});
    card.unlockButtonWithCostContainer = engine::Handle<GameObject>(&unlock.gameObject());
    card.unlockButtonSprite = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(unlock, HeroListItem::kUnlockFreeSprite));
    engine::RectTransform& free = Element("UnlockText", unlock.gameObject(), kUnlockButton);
    card.unlockText = engine::Handle<ZVText>(Label(free, 2, 3));
    // Both unlock labels get their text once, here. Drawing only switches which of them is
    // visible.
    card.unlockText->SetText(kUnlockId);
    // The small text and the cost form two lines, at y 0.14 and -0.14, within the button's height
    // of 0.62. They take the place of the large text when there is a cost.
    engine::RectTransform& small = Element("UnlockSmall", unlock.gameObject(), {kUnlockButton.x, 0.3f}, 0, 0.14f);
    card.unlockTextSmall = engine::Handle<ZVText>(Label(small, 1.6f, 2.2f));
    card.unlockTextSmall->SetText(kUnlockId);
    engine::RectTransform& cost = Element("UnlockCost", unlock.gameObject(), {kUnlockButton.x, 0.3f}, 0, -0.14f);
    card.unlockCostText = engine::Handle<ZVText>(Label(cost, 1.6f, 2.2f));
}

GameObject* BuildCard(engine::Transform* parent) {
    GameObject* root = GameObject::Create("HeroListItem", parent);
    // Held inactive while it is put together, so the card first becomes active with its handles
    // filled in.
    root->SetActive(false);
    engine::RectTransform::On(*root).SetSizeDelta(kCard);
    auto* card = root->AddComponent<HeroListItem>();
    // The tap area sits on the root, so it covers the whole card, and SetButtonActive turns off
    // this one component.
    card->button = engine::Handle<engine::Clickable>(root->AddComponent<engine::Clickable>());
    engine::RectTransform& back = Element("Background", *root, kCard);
    panelparts::Sprite(back, "backgroundCharCard");
    // A child of the root rather than of the background, so it does not move when the unlock offer
    // shifts the background's z.
    engine::RectTransform& glow = Element("Highlight", *root, kCard + Vec2{0.15f, 0.15f});
    glow.transform().SetLocalPosition({0, 0, panelparts::kFrontZ / 2});
    panelparts::Sprite(glow, "frameGreen");
    card->highlight = engine::Handle<GameObject>(&glow.gameObject());
    BuildPortrait(back.gameObject(), *card);
    // At y -1.55 + 0.72 = -0.83 the name's centre is 0.42 above the shard bar's at -1.25. Their
    // half heights add up to 0.36, which leaves a gap of 0.06.
    engine::RectTransform& name = Element("Name", back.gameObject(), {kCard.x - 0.2f, 0.4f}, 0, -kCard.y / 2 + 0.72f);
    card->heroName = engine::Handle<ZVText>(Label(name, 2, 3));
    card->heroName->SetColour(kNameInk);
    BuildShardBar(back.gameObject(), *card);
    BuildUnlockButton(back.gameObject(), *card);
    // The background is the parent of the portrait, name, shard bar, glows and unlock button, so
    // moving this one object shifts them together.
    card->heroAllUI = engine::Handle<GameObject>(&back.gameObject());
    root->SetActive(true);
    return root;
}

}  // namespace

// Ties the template name to BuildCard, so the handles that the drawing code uses are set up in one
// place for every card made from it.
void RegisterHeroListItemTemplate() { engine::Templates::Register(HeroListItem::kTemplate, BuildCard); }
