/*
 * Shows one hero in full and runs the upgrades started from there. InitPanel stores ids, and from
 * then on each redraw looks the hero up again through Hero() and passes it to one handler per
 * section. Model events and finished upgrades lead back to RefreshData through
 * RestartDelayedRefreshRoutine, so the button handlers change no widgets themselves. Star and rank
 * upgrades go to the server; their replies reach the panel through a handle, because it may be
 * closed by then. The two glow routines are owned by their sections, which stop the old one before
 * starting another.
 */
#include "src/features/heroes/HeroInfoPanel.h"

// Index: life, drawing (header, level, shards, rank, stats), buttons, glow.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/InputBlocker.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/presentation/ZVAnimText.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVToolScreen.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"
#include "src/foundation/ServerResponse.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PulseScaleScript.h"
#include "src/ui/StarAnimationScript.h"
#include "src/ui/TopPlayerBarScript.h"
#include "src/features/heroes/DustShardPanel.h"
#include "src/features/heroes/HeroStatsPanel.h"
#include "src/features/heroes/PotionsPanel.h"
#include "src/features/heroes/BottomHeroList.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroShardVisuals.h"
#include "src/features/heroes/HeroSkillInfoListItem.h"
#include "src/features/heroes/HeroTagListItem.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/RuneDisplayForHeroInfoPanel.h"
#include "src/ui/AlertPanels.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

using SV = ServerVarsModel;
constexpr const char* kButtons = "UI";
constexpr engine::Color kPriceShort{1, 0, 0, 1};

void SetButtonSprite(engine::SpriteRenderer* sprite, const char* name) {
    // A null sprite is skipped, so callers can pass the result of a handle's Get() untested.
    if (sprite) sprite->SetSprite(kButtons, name);
}

int PlayerGold() {
    const PlayerModel* player = PlayerModel::instance();
    // Without a player model the gold counts as 0, so any price above 0 is drawn in red.
    return player ? player->Gold() : 0;
}

// The price beside its coin icon (the text renderer draws no inline sprites), white when the
// gold reaches it and red otherwise.
void ShowPrice(ZVText& text, int price) {
    HeroUISetters::ShowPlain(text, ZVTool::FormatLargeNumber(price));
    // Exactly enough gold counts as enough: with 1000 gold a price of 1000 is white and 1001 is
    // red.
    text.SetColour(PlayerGold() >= price ? engine::Color::White() : kPriceShort);
}

template <class T>
std::vector<T*> Pointers(const std::vector<engine::Handle<T>>& handles) {
    std::vector<T*> out;
    // A dead handle is kept as a null entry, so that position n of the result is still widget n.
    // Dropping it would shift the later widgets onto the wrong values.
    for (const auto& handle : handles) out.push_back(handle.Get());
    return out;
}

}  // namespace

// ---- life ---------------------------------------------------------------------------------

void HeroInfoPanel::Awake() {
    PanelScript::Awake();
    BindButtons();
    SubscribeModelEvents();
    TopPlayerBarDisplayRequest slots{.player = true, .gold = true, .diamond = true};
    const PlayerModel* player = PlayerModel::instance();
    // Whether dust is shown is decided once, as the panel wakes; unlocking it later does not
    // change the bar of a panel already open.
    slots.shardDust = player && player->IsShardDustUnlocked();
    topBarDisplayOptionsId = TopPlayerBarScript::AddHUDDisplayOption(TopPlayerBarDisplayOptions(slots));
}

void HeroInfoPanel::OnDestroy() {
    // Ended before the rest is taken down, so that model events and buttons no longer reach the
    // panel.
    subscriptions.clear();
    TopPlayerBarScript::RemoveHUDDisplayOption(topBarDisplayOptionsId);
    PanelScript::OnDestroy();
}

void HeroInfoPanel::BindButtons() {
    // A button the template did not set is skipped. The subscription joins the model ones in the
    // same list, so OnDestroy ends them together.
    auto bind = [this](const engine::Handle<engine::Clickable>& button, void (HeroInfoPanel::*handler)()) {
        if (button) subscriptions.push_back(button->onClick.Subscribe([this, handler] { (this->*handler)(); }));
    };
    bind(addRankButton, &HeroInfoPanel::AddRankOrEquipAll);
    bind(useXpPotionButton, &HeroInfoPanel::UseXPPotion);
    bind(addStarButton, &HeroInfoPanel::AddStar);
    bind(getShardsButton, &HeroInfoPanel::GetShardsButtonHandler);
    bind(statsDisplayButton, &HeroInfoPanel::OpenStatsPanel);
}

void HeroInfoPanel::SubscribeModelEvents() {
    HeroModel* model = HeroModel::instance();
    if (model) {
        // heroID is read when the event arrives, not when the lambda is made. After InitPanel
        // switches to another hero the same subscriptions follow the new one.
        auto mine = [this](HeroData& hero) {
            if (hero.id() == heroID) RestartDelayedRefreshRoutine();
        };
        for (HeroModel::HeroEvent* event :
             {&model->HeroShardChangedDelegate, &model->HeroStarsChangedDelegate, &model->HeroRankChangedDelegate,
              &model->HeroRuneChangedDelegate, &model->HeroXPLevelChangedDelegate})
            subscriptions.push_back(event->Subscribe(mine));
        // This delegate also passes the skill, so it needs a wrapper to drop that argument before
        // the shared filter runs.
        subscriptions.push_back(
            model->HeroSkillChangedDelegate.Subscribe([mine](HeroData& hero, const HeroSkillData&) { mine(hero); }));
    }
    // Takes whatever arguments a delegate sends. Runes, scrolls, potions and gold belong to no
    // single hero but decide what can be upgraded, so any change asks for a redraw.
    auto any = [this](auto&&...) { RestartDelayedRefreshRoutine(); };
    if (RuneModel* runes = RuneModel::instance()) subscriptions.push_back(runes->RuneChangeDelegate.Subscribe(any));
    if (ScrollModel* scrolls = ScrollModel::instance())
        subscriptions.push_back(scrolls->ScrollChangeDelegate.Subscribe(any));
    if (PotionModel* potions = PotionModel::instance())
        subscriptions.push_back(potions->PotionAmountChangedDelegate.Subscribe(any));
    if (PlayerModel* player = PlayerModel::instance())
        subscriptions.push_back(player->GoldChangedDelegate.Subscribe(any));
    if (PanelModel* panels = PanelModel::instance()) {
        auto potionsPanel = [this](PanelScript* panel) {
            // Other kinds of panel fail the cast and leave the strip where it is.
            if (dynamic_cast<PotionsPanel*>(panel)) MoveBottomHeroListZ();
        };
        subscriptions.push_back(panels->OnPanelCreated.Subscribe(potionsPanel));
        subscriptions.push_back(panels->OnPanelDestroyed.Subscribe(potionsPanel));
    }
}

// A frame after a potions panel opens or closes, the strip goes 1 in front of the topmost
// panel, so that it stays usable above the potions panel.
void HeroInfoPanel::MoveBottomHeroListZ() {
    // The panel is passed as an argument and not captured: a coroutine copies its parameters into
    // its own frame, while the captures would die with this temporary lambda at the first wait.
    StartRoutine([](HeroInfoPanel* panel) -> engine::Routine {
        co_await engine::WaitFrames(1);
        PanelModel* panels = PanelModel::instance();
        // Tested after the wait, because the strip may have been destroyed during that frame.
        if (!panels || !panel->bottomHeroList) co_return;
        // The list has to be brought up to date before the depth is read from it, as a panel has
        // just come or gone.
        panels->RefreshPanelList();
        engine::Transform& strip = panel->bottomHeroList->transform();
        const engine::Vec3 at = strip.Position();
        // Only the depth changes; x and y are written back as they were.
        strip.SetPosition({at.x, at.y, panels->GetCurrentPanelZ() - PanelModel::kPanelStepZ - 1});
    }(this));
}

void HeroInfoPanel::InitPanel(const std::string& id, const std::vector<HeroData*>& heroes, SelectedHeroOrigin origin) {
    heroOrigin = origin;
    // Set before RefreshData, because the rank section uses it for the number of rune slots to
    // show and to test.
    totalRunes = SV::RunesPerRank;
    // The browsing list is replaced, not extended, so InitPanel can be called again to show
    // another hero in the same panel.
    allHeroes.clear();
    for (const HeroData* hero : heroes)
        if (hero) allHeroes.push_back(hero->id());
    heroID = id;
    HeroData* hero = Hero();
    // With an unknown id the panel keeps what it drew before, although heroID and the browsing
    // list have already changed.
    if (!hero) return;
    RefreshData();
    // Follows RefreshData, which only refreshes rows that exist already; the rows for this hero
    // are created here.
    RebuildSkillRows(*hero);
}

std::vector<HeroData*> HeroInfoPanel::AllHeroes() const {
    std::vector<HeroData*> heroes;
    // Keeps the order of the stored ids and leaves out those the model no longer knows, so the
    // result can be shorter than allHeroes but holds no null.
    if (HeroModel* model = HeroModel::instance())
        for (const std::string& id : allHeroes)
            if (HeroData* hero = model->GetHeroData(id)) heroes.push_back(hero);
    return heroes;
}

HeroData* HeroInfoPanel::Hero() const {
    HeroModel* model = HeroModel::instance();
    // An empty id means that InitPanel has not run yet, and no lookup is made for it.
    return model && !heroID.empty() ? model->GetHeroData(heroID) : nullptr;
}

void HeroInfoPanel::RebuildSkillRows(const HeroData& hero) {
    // A row may already be gone, so each handle is tested. The list is cleared before the new rows
    // are added, so that it holds rows of one hero only.
    for (const auto& row : heroSkillInfoListItems)
        if (row) engine::Destroy(&row->gameObject());
    heroSkillInfoListItems.clear();
    if (!heroSkillListGO) return;
    for (HeroSkillInfoListItem* row :
         HeroUISetters::GenerateSkillInfoListItems(heroSkillListGO->transform(), HeroSkillInfoListItem::kTemplate, hero, true))
        heroSkillInfoListItems.emplace_back(row);
}

std::vector<HeroSkillInfoListItem*> HeroInfoPanel::SkillRows() const { return Pointers(heroSkillInfoListItems); }

// ---- drawing ------------------------------------------------------------------------------

void HeroInfoPanel::HandleTipDisplay(const std::optional<TipInfo>& tipInfo) {
    // At most one pointer exists: the old one goes first, and calling this without a tip simply
    // removes it.
    if (engine::GameObject* old = tipPointer.Get()) engine::Destroy(old);
    tipPointer = {};
    if (!tipInfo) return;
    // What the player uses for the tip: the star button shows in the shards' place when a
    // star can be added; the skills are pointed at by their title.
    const auto objectOf = [](const auto& handle) -> engine::GameObject* {
        return handle ? &handle->gameObject() : nullptr;
    };
    engine::GameObject* section = nullptr;
    switch (tipInfo->tipType) {
        case TipType::AddStar: section = objectOf(addStarButton); break;
        case TipType::FindShard: section = shardContainer.Get(); break;
        case TipType::AddRank:
        case TipType::EquipRune:
        case TipType::FindRune: section = addRankButtonGO.Get(); break;
        case TipType::UpgradeSkill: section = objectOf(skillTitleText); break;
        case TipType::Train: section = objectOf(useXpPotionButton); break;
    }
    // The tip has no widget here, or the template did not set it; then there is no pointer at all.
    if (!section) return;
    // Beside the section's left edge, pointing right at it, in front of what it shows.
    const auto* box = section->GetComponent<engine::RectTransform>();
    // A section without a RectTransform is treated as an empty rectangle, which puts the pointer
    // next to the section's own origin.
    const engine::Rect area = box ? box->LocalRect() : engine::Rect{};
    // The pointer's centre lies half its size left of the section's left edge, so its right side
    // touches that edge, at half the section's height.
    engine::Handle<engine::SpriteRenderer> arrow =
        heroparts::Sprite(*section, "TipPointer", kTipPointerSprite, {kTipPointerSize, kTipPointerSize},
                          area.x - kTipPointerSize / 2, area.Center().y);
    if (!arrow) return;
    engine::GameObject& pointer = arrow->gameObject();
    engine::Vec3 at = pointer.transform().LocalPosition();
    pointer.transform().SetLocalPosition({at.x, at.y, at.z - 1});
    pointer.transform().SetLocalRotation(-90);  // the arrow is drawn pointing up
    pointer.SetLayerRecursively(section->Layer());  // drawn by the camera that draws the panel
    pointer.AddComponent<PulseScaleScript>()->StartPulse();
    tipPointer = pointer.handle();
}

void HeroInfoPanel::RefreshData() {
    HeroData* hero = Hero();
    if (!hero) {
        engine::Log::Error("Hero Data is null");
        return;
    }
    // The handlers below get a reference and do not test for null again. Since the hero was found
    // through HeroModel, they also use that model without a test.
    DrawHeader(*hero);
    XPProgressUIHandler(*hero);
    ShardProgressHandler(*hero);
    if (skillTitleText) skillTitleText->SetText("PRIMARY_SKILL");
    for (const auto& row : heroSkillInfoListItems)
        if (row) row->Refresh();
    RankDisplayHandler(*hero);
    StatsDisplayHandler(*hero);
    BottomStripHandler(*hero);
}

// The strip flips through the heroes of the browsing list in the same state as this one,
// except those that could be unlocked now.
void HeroInfoPanel::BottomStripHandler(const HeroData& hero) {
    if (!bottomHeroList) return;
    const HeroModel* model = HeroModel::instance();
    std::vector<HeroData*> heroes = AllHeroes();
    std::vector<const HeroData*> shown;
    // Viewing a locked hero leaves out unlocked ones and locked ones that could be unlocked now.
    // The model pointer needs no test here: without a model AllHeroes returns an empty list and
    // the loop body never runs.
    for (const HeroData* other : heroes)
        if (other->IsUnlocked() == hero.IsUnlocked() && !model->CanBeUnlocked(*other)) shown.push_back(other);
    bottomHeroList->Display(shown, &hero);
    // The strip receives the whole browsing list here, not only the heroes it shows.
    bottomHeroList->SetupFromHeroInfoPanel(*this, heroes, heroOrigin);
}

void HeroInfoPanel::DrawHeader(const HeroData& hero) {
    if (heroName) HeroUISetters::ShowPlain(*heroName, SV::ShowHeroIdInPanel ? hero.id() : hero.LocalizedName());
    if (heroIconSprite) {
        const std::string icon = hero.IconID();
        // Checked first, so that a hero without an icon in the collection gets the default
        // picture.
        const bool exists = engine::SpriteLibrary::Exists(
            engine::SpriteLibrary::Key(HeroShardVisualsScript::kHeroIconCollection, icon), "HeroInfoPanel");
        if (exists)
            heroIconSprite->SetSprite(HeroShardVisualsScript::kHeroIconCollection, icon);
        else
            heroIconSprite->SetSprite(kButtons, "iconDefault");
    }
    if (heroShardSprite) heroShardSprite->Init(hero);
    const engine::Color tint = HeroUISetters::RarityTintColors.at(hero.Rarity());
    for (const auto& sprite : raritySpriteTints)
        if (sprite) sprite->color = tint;
    // The text key is made from the number of the rarity: a value of 3 gives HERO_RARITY_3. A new
    // rarity therefore needs a text under its own number.
    if (heroRarityText) heroRarityText->SetText("HERO_RARITY_" + std::to_string(int(hero.Rarity())));
}

void HeroInfoPanel::XPProgressUIHandler(const HeroData& hero) {
    // Each redraw stops the old glow before it decides on a new one. Otherwise every refresh would
    // leave one more routine writing to the same sprite.
    StopGlow(xpGlow, useXpPotionButtonSprite.Get());
    HeroUISetters::DisplayLevelProgress(&hero, XPProgress.Get(), XPProgressText.Get(), levelText.Get(),
                                        {.displayNotMaxedProgressText = true,
                                         .isSmallBar = false,
                                         .colourLevelText = true,
                                         .newLineLevelText = true});
    if (useXpPotionButtonText) useXpPotionButtonText->SetText("TRAIN");
    const bool unlocked = hero.IsUnlocked();
    if (levelText) levelText->gameObject().SetActive(unlocked);
    if (levelLockedIcon) levelLockedIcon->SetActive(!unlocked);
    if (useXpPotionButton) useXpPotionButton->interactable = unlocked;
    // Must come after DisplayLevelProgress, because the locked text replaces what that call wrote
    // into the progress label.
    if (!unlocked) {
        if (XPProgressText) HeroUISetters::ShowId(*XPProgressText, "HERO_LOCKED");
        SetButtonSprite(useXpPotionButtonSprite.Get(), "buttonDisabled");
        return;
    }
    const bool canLevel = HeroModel::instance()->CanLevelUp(hero, true);
    // The wooden sprite only says that no level can be gained now. An unlocked hero's button stays
    // usable and still opens the potions panel.
    SetButtonSprite(useXpPotionButtonSprite.Get(), canLevel ? "buttonOrange" : "buttonWood");
    if (canLevel && useXpPotionButtonSprite) xpGlow = GlowButtonSprite(*useXpPotionButtonSprite);
    if (useXpPotionButtonNotificationBadgeScript)
        useXpPotionButtonNotificationBadgeScript->SetHighPriorityNotification(canLevel);
}

void HeroInfoPanel::ShardProgressHandler(const HeroData& hero) {
    StopGlow(starGlow, addStarButtonSprite.Get());
    HeroUISetters::DisplayShardProgress(&hero, shardProgress.Get(), shardText.Get());
    const HeroModel* model = HeroModel::instance();
    const bool belowMax = hero.stars() < SV::HeroMaxStars;
    // Gold is left out on purpose of this test's result: it is shown by the price. If 20 shards
    // are needed, an unlocked hero below the star cap passes with 20 and fails with 19; at the cap
    // no number of shards is enough.
    const bool canStarUp = hero.IsUnlocked() && belowMax && hero.shards() >= model->GetShardsRequirementForHero(hero);
    if (addStarButton) {
        addStarButton->interactable = canStarUp;
        // The add-star button and the shard section with its find button take turns in the same
        // place, so the three visibility calls must keep using opposite values of canStarUp.
        addStarButton->gameObject().SetActive(canStarUp);
    }
    if (shardContainer) shardContainer->SetActive(!canStarUp);
    if (getShardsButton) {
        getShardsButton->gameObject().SetActive(!canStarUp);
        getShardsButton->interactable = !canStarUp;
    }
    SetButtonSprite(addStarButtonSprite.Get(), canStarUp ? "buttonOrangeCurrency" : "buttonCurrencyDisabled");
    if (!canStarUp) SetButtonSprite(getShardsButtonSprite.Get(), "buttonLighterBlue");
    if (canStarUp && addStarButtonSprite) starGlow = GlowButtonSprite(*addStarButtonSprite);
    if (starUpButtonNotificationBadgeScript) starUpButtonNotificationBadgeScript->SetHighPriorityNotification(canStarUp);
    // The price turns red when gold is short, while the button stays lit: canStarUp looks at
    // shards and stars only.
    if (addStarGoldText) ShowPrice(*addStarGoldText, model->GetAddStarGoldRequirements(hero));
    if (addStarText) addStarText->SetText("ADD_STAR");
    // The caption has to follow the same star limit as GetShardsButtonHandler, which opens the
    // dust panel at the cap and the shard finder below it.
    if (findShardsText) findShardsText->SetText(belowMax ? "FIND_SHARDS" : "DUST_SHARD_BUTTON_TEXT");
}

bool HeroInfoPanel::AllRuneSlotsFilled(const HeroData& hero) const {
    // Goes by totalRunes and not by the number of widgets, so a slot without a widget must be
    // filled too. One empty slot is enough to return false.
    for (int slot = 0; slot < totalRunes; ++slot)
        if (!hero.IsRuneSlotFilled(slot)) return false;
    return true;  // with no rune slots in use every slot counts as filled
}

void HeroInfoPanel::RankDisplayHandler(HeroData& hero) {
    const bool unlocked = hero.IsUnlocked();
    if (addRankButtonGO) addRankButtonGO->SetActive(unlocked);
    if (addRankButtonLockedGO) addRankButtonLockedGO->SetActive(!unlocked);
    if (!unlocked && addRankHeroLockeText) addRankHeroLockeText->SetText("HERO_UNLOCK_REQUIRED");
    // The section's title carries the rank, so that a rank-up shows where it was made.
    if (rankText)
        HeroUISetters::ShowPlain(*rankText, LocalizationModel::GetFormattedString(
                                                "HERO_RANK_TITLE", HeroData::GetDisplayableRank(hero.rank())));
    const HeroModel* model = HeroModel::instance();
    // Empty slots pulse only when CanUpgradeAnything finds nothing to do for this hero, so they do
    // not compete with an upgrade that is ready.
    const bool pulseEmptySlots = !model->CanUpgradeAnything(hero, true);
    for (int slot = 0; slot < int(runeDisplayItems.size()); ++slot) {
        RuneDisplayForHeroInfoPanel* widget = runeDisplayItems[size_t(slot)].Get();
        if (!widget) continue;
        // Widgets beyond the slots in use are hidden and not initialised: with 6 slots and 8
        // widgets, those at index 6 and 7 are switched off.
        widget->gameObject().SetActive(slot < totalRunes);
        if (slot >= totalRunes) continue;
        widget->Init(slot, hero, nullptr);
        widget->PulseFindIcon(!hero.IsRuneSlotFilled(slot) && pulseEmptySlots);
    }
    const bool allSlotsFilled = AllRuneSlotsFilled(hero);
    if (addRankText) addRankText->SetText("ADD_RANK");
    // Ready means full slots and a high enough level. Gold is not part of it, so a player short of
    // gold still sees the badge and the lit button, with the price in red.
    const bool ready = allSlotsFilled && hero.level() >= model->GetAddRankHeroLevelRequirement(hero.id());
    CostHelper(model->GetAddRankGoldRequirements(hero.id()), !ready);
    if (rankUpButtonNotificationBadgeScript) rankUpButtonNotificationBadgeScript->SetHighPriorityNotification(ready);
}

void HeroInfoPanel::CostHelper(int cost, bool disabled) {
    // A free rank-up hides the whole price section and uses the plain sprites, which differ from
    // the currency ones used below.
    if (cost < 1) {
        if (addRankCostSectionGO) addRankCostSectionGO->SetActive(false);
        SetButtonSprite(addRankButtonSprite.Get(), disabled ? "buttonDisabled" : "buttonOrange");
        return;
    }
    if (addRankCostSectionGO) addRankCostSectionGO->SetActive(true);
    SetButtonSprite(addRankButtonSprite.Get(), disabled ? "buttonCurrencyDisabled" : "buttonOrangeCurrency");
    if (!addRankGoldText) return;
    // While something else is missing the price stays white, even if gold is short. Only a rank-up
    // that is otherwise ready uses the red: a cost of 500 with 300 gold is white when disabled and
    // red when not.
    if (disabled) {
        HeroUISetters::ShowPlain(*addRankGoldText, ZVTool::FormatLargeNumber(cost));
        addRankGoldText->SetColour(engine::Color::White());
    } else {
        ShowPrice(*addRankGoldText, cost);
    }
}

void HeroInfoPanel::StatsDisplayHandler(const HeroData& hero) {
    std::vector<HeroTagListItem*> chips = Pointers(heroTagListUI);
    HeroUISetters::SetTagDisplay(&hero, chips);
    // The two lists of text widgets are passed in parallel, heading and value, so their order in
    // the template has to match.
    HeroUISetters::SetDisplayMainStats(hero.GetClassType(), FormulasModel::GetPowerLevel(hero), hero.GetMaxHP(),
                                       hero.GetHeroDamage(), hero.GetBallCount(), Pointers(statsHeader),
                                       Pointers(statsDescription));
}

// ---- buttons ------------------------------------------------------------------------------

void HeroInfoPanel::ShowUpgradeRefused(const char* description) {
    AlertPanels::CreateAlertPanel(DialogRequest{.title = "ERROR", .description = description});
}

// The old damage and health have to be read before the request is sent, because by now the hero
// already has its new values and the gain could no longer be worked out.
void HeroInfoPanel::CelebrateUpgrade(engine::Handle<engine::GameObject>& effect, const Celebration& celebration,
                                     engine::Clickable& button, float oldDamage, float oldHp) {
    heroparts::PlayEffect(effect, celebration.effectTemplate, button.transform());
    AudioManager::PlayOneSound(SoundEnum::UpgradeHero, AudioGroup::SFX, 1);
    // The place is worked out now and copied into the callback, so the text appears where the
    // button was at the moment of the upgrade.
    const engine::Vec3 at = button.transform().Position() + engine::Vec3{0, celebration.textRise, 0};
    ZVTool::ScheduleCallback(
        celebration.textDelay,
        [this, at, oldDamage, oldHp] {
            // The hero is looked up again after the delay. If it is gone the text is left out, but
            // the redraw is still asked for.
            if (const HeroData* hero = Hero()) ZVAnimText::GenerateHpAndDamageIncrease(at, oldDamage, oldHp, *hero);
            RestartDelayedRefreshRoutine();
        },
        this);
}

void HeroInfoPanel::PlayStarUpAnimation() {
    // Over the whole screen, in front of the panel; its burst goes off over the add-star button.
    engine::GameObject* made = engine::Templates::Instantiate(StarAnimationScript::kTemplate, &transform());
    if (!made) return;
    const engine::Camera* hud = ZVTool::GetHUDCamera();
    // Without a HUD camera the effect is centred on x 0 and y 0.
    const engine::Vec3 eye = hud ? hud->transform().Position() : engine::Vec3{};
    made->transform().SetPosition({eye.x, eye.y, kStarUpAnimationZ});
    made->SetLayerRecursively(gameObject().Layer());  // drawn by the panel's camera
    if (auto* effect = made->GetComponent<StarAnimationScript>(); effect && addStarButton)
        effect->SetStarImplodeAnimation(addStarButton->transform().Position());
    // Activated last, when position, layer and the target of the burst are set.
    made->SetActive(true);
}

void HeroInfoPanel::AddStar() {
    HeroData* hero = Hero();
    HeroModel* model = HeroModel::instance();
    if (!hero || !model) return;
    // Exactly enough gold passes. With too little nothing is sent and no message appears; only the
    // redraw at the end takes place.
    if (PlayerGold() >= model->GetAddStarGoldRequirements(hero->id())) {
        // An owned hero's star is added when the server accepts it (an unlock at once); the
        // reply may come after the panel has gone: the handle tells.
        const float oldDamage = hero->GetHeroDamage(), oldHp = hero->GetMaxHP();
        const int oldStars = hero->stars();
        const int blocker = ScreenBlocker::Add(0, false);
        const bool done = model->AddStarServer(
            *hero, 0, [this] { PlayStarUpAnimation(); },
            [blocker, panel = engine::Handle<HeroInfoPanel>(this), heroID = hero->id(), oldStars, oldDamage, oldHp] {
                ScreenBlocker::Remove(blocker);
                const HeroModel* heroes = HeroModel::instance();
                const HeroData* upgraded = heroes ? heroes->GetHeroData(heroID) : nullptr;
                // The upgrade is celebrated only if the star count has really grown: going from 3
                // to 4 shows it, a count still at 3 shows nothing.
                if (HeroInfoPanel* self = panel.Get(); self && self->addStarButton && upgraded &&
                                                       upgraded->stars() > oldStars)
                    self->CelebrateUpgrade(self->newAddStarPS, kStarUp, *self->addStarButton, oldDamage, oldHp);
            },
            [](const ServerResponse& reply) {
                if (!reply.IsSuccess()) AlertPanels::CreateErrorPanel(reply.ErrorCode(), {});
            });
        // A request that was refused on the spot gives the blocker back here, so that input does
        // not stay locked behind the alert.
        if (!done) {
            ScreenBlocker::Remove(blocker);
            ShowUpgradeRefused("HERO_STAR_UP_FAILED");
        }
    }
    RestartDelayedRefreshRoutine();
}

void HeroInfoPanel::AddRankOrEquipAll() {
    HeroData* hero = Hero();
    HeroModel* model = HeroModel::instance();
    PanelModel* panels = PanelModel::instance();
    if (!hero || !model || !panels) return;
    const bool allSlotsFilled = AllRuneSlotsFilled(*hero);
    const int levelNeeded = model->GetAddRankHeroLevelRequirement(hero->id());
    // The same conditions as `ready` in RankDisplayHandler. They are tested again because the
    // button can be tapped in its disabled look too.
    if (!allSlotsFilled || hero->level() < levelNeeded) {
        PlayTapSound();
        const std::string description =
            allSlotsFilled ? LocalizationModel::GetFormattedString("ADD_RANK_HERO_LEVEL", levelNeeded) : "ADD_RANK_RUNES_MISSING";
        AlertPanels::CreateAlertPanel(DialogRequest{
            .title = allSlotsFilled ? "ADD_RANK_HERO_LEVEL_TITLE" : "ADD_RANK_RUNES_MISSING_TITLE",
            .description = description,
            .makePanelNotExitable = true});
        return;
    }
    // Ends without a dialog; the red price on the button is what tells the player.
    if (PlayerGold() < model->GetAddRankGoldRequirements(hero->id())) return;
    // The rank is applied when the server accepts it; a refusal leaves the models as they were.
    // The reply may come after the panel has gone: the handle tells.
    const float oldDamage = hero->GetHeroDamage(), oldHp = hero->GetMaxHP();
    const bool sent = model->AddRankServer(*hero, 0, [panel = engine::Handle<HeroInfoPanel>(this), oldDamage,
                                                      oldHp](const ServerResponse& reply) {
        if (!reply.IsSuccess()) {
            AlertPanels::CreateErrorPanel(reply.ErrorCode(), {});
            return;
        }
        // A closed panel skips the celebration, but the error above is still shown, since it needs
        // no panel.
        if (HeroInfoPanel* self = panel.Get(); self && self->addRankButton)
            self->CelebrateUpgrade(self->newAddRankPS, kRankUp, *self->addRankButton, oldDamage, oldHp);
    });
    // Nothing was sent, so the alert stands in for the reply and the tap sound is left out.
    if (!sent) {
        ShowUpgradeRefused("HERO_RANK_UP_FAILED");
        return;
    }
    PlayTapSound();
}

void HeroInfoPanel::UseXPPotion() {
    PlayTapSound();
    const HeroData* hero = Hero();
    if (hero) HeroPanels::CreatePotionsPanel(*hero);
}

// At the star cap the shards can only become dust; below it the finder lists where they drop.
void HeroInfoPanel::GetShardsButtonHandler() {
    PlayTapSound();
    const HeroData* hero = Hero();
    PanelModel* panels = PanelModel::instance();
    const HeroModel* heroes = HeroModel::instance();
    if (!hero || !panels) return;
    // Uses the same limit as the caption set in ShardProgressHandler.
    if (hero->stars() >= SV::HeroMaxStars)
        HeroPanels::CreateDustShardPanel(*hero);
    else if (heroes)
        PanelRegistry::OfRun().Open(HeroPanels::kRewardFindPanel,
                                    {.itemType = ItemType::Shard,
                                     .id = hero->id(),
                                     .numRequired = heroes->GetShardsRequirementForHero(*hero)});
}

void HeroInfoPanel::OpenStatsPanel() {
    const HeroData* hero = Hero();
    if (hero) HeroPanels::CreateHeroStatsPanel(*hero);
}

// ---- glow ---------------------------------------------------------------------------------

engine::RoutineHandle HeroInfoPanel::GlowButtonSprite(engine::SpriteRenderer& buttonSprite) {
    // The sprite's handle is passed as an argument and so copied into the routine's frame. The
    // sprite can be destroyed during a wait, which is why the fade loop tests it before each step.
    return StartRoutine([](engine::Handle<engine::SpriteRenderer> sprite) -> engine::Routine {
        // One full cycle lasts about two seconds: half a second of fading in, half a second held,
        // the same again for fading out. The loop has no end of its own and runs until StopGlow.
        for (bool fadeIn = true;; fadeIn = !fadeIn) {
            for (double t = 0; t < 0.5 && sprite; t += engine::Time::Current().DeltaTime()) {
                // Runs from 0 towards 1 over the half second: a quarter of a second in, f is 0.5
                // and the colour is halfway.
                const float f = float(t / 0.5);
                sprite->addColor = engine::Color::Lerp(fadeIn ? engine::Color::Black() : COLOR_ADD_STAR_FADE,
                                                       fadeIn ? COLOR_ADD_STAR_FADE : engine::Color::Black(), f);
                co_await engine::WaitFrames(1);
            }
            co_await engine::WaitSeconds(0.5);
        }
    }(engine::Handle<engine::SpriteRenderer>(&buttonSprite)));
}

void HeroInfoPanel::StopGlow(engine::RoutineHandle& glow, engine::SpriteRenderer* sprite) {
    StopRoutine(glow);
    glow = {};
    // The routine can be stopped in the middle of a fade, so the added colour is set back to
    // black, which adds nothing to the sprite.
    if (sprite) sprite->addColor = engine::Color::Black();
}
