/*
 * Sets up a figure, puts a hero on it, draws it and answers its skill button. SetHero drops the
 * old view and passes the request to ApplyHero, at once or one frame later; ApplyHero stores the
 * hero's id, uuid and bonus factors, and the drawing methods look the hero up again through Hero()
 * instead of keeping a pointer. Hero model events come in at OnHeroChanged and redraw the stats
 * with the stored factors. Init has to run before touches or resets, since it links the figure to
 * its row and slot.
 */
#include "src/features/heroes/TeamSelectSlotItem.h"

#include "src/features/heroes/DungeonBonusFrame.h"

// Index: set-up and hero events; setting a hero; drawing; the skill button. The touches are
// in TeamSelectSlotTouch.cpp.

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/battle/presentation/HeroView.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVToolGeometry.h"
#include "src/model/GauntletModel.h"
#include "src/features/heroes/TeamHeroLookup.h"
#include "src/model/HeroModel.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelModel.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/TeamSelectSlot.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

constexpr const char* kWhite = "<color=#FFFFFF>";
constexpr const char* kCyan = "<color=#00FFFF>";
constexpr float kViewFlashSeconds = 0.65f;
constexpr float kPortraitFlashSeconds = 0.5f;
constexpr engine::Color kNoAdditive{0, 0, 0, 1};

// A part that is unset or destroyed is skipped, so callers need no check of their own.
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void HideObjectOf(const engine::Handle<T>& part) {
    if (part) part->gameObject().SetActive(false);
}

/// The colour of a stat line: white without a bonus, cyan with one.
const char* BonusColour(float mult) { return engine::Approximately(mult, 1) ? kWhite : kCyan; }

}  // namespace

// ---- set-up and hero events ---------------------------------------------------------------

void TeamSelectSlotItem::Awake() {
    thisCollider = engine::Handle<engine::BoxCollider2D>(GetComponent<engine::BoxCollider2D>());
    if (skillButton) subscriptions.push_back(skillButton->onClick.Subscribe([this] { OnSkillButton(); }));
}

void TeamSelectSlotItem::Init(TeamSelectSlotRow& row, TeamSelectSlot& initialSlot, bool gauntlet) {
    teamSelectScript = engine::Handle<TeamSelectSlotRow>(&row);
    currentSlot = engine::Handle<TeamSelectSlot>(&initialSlot);
    // The link goes both ways: the row finds figures through their slots, and SwapWith starts from
    // currentSlot, so the two must always name each other.
    initialSlot.SetSlotItem(this);
    isGauntlet = gauntlet;
    SetShown(gauntletStaminaContainer, false);
    HideObjectOf(skillIcon);
    HideObjectOf(levelText);
    HideObjectOf(statsText);
    HideObjectOf(heroPortraitIcon);
    HideObjectOf(notificationBadge);
    HideObjectOf(upgradeAvailableText);
    SetShown(dungeonBonusFrame, false);
    SetShown(leaderBonusContainerGo, false);
    RefreshHeroView();  // the empty look until the panel's first SetHero
    for (engine::Subscription& followed : heroparts::FollowHeroChanges([this](const HeroData& hero) { OnHeroChanged(hero); }))
        subscriptions.push_back(std::move(followed));
}

void TeamSelectSlotItem::OnHeroChanged(const HeroData& changed) {
    // The match is by id alone, so a change to another hero sharing the id also gets through.
    // RefreshStats reads the figure's own hero through Hero() and ignores the one passed in, so
    // that costs only a redraw.
    if (!heroID.empty() && changed.id() == heroID) RefreshStats();
}

HeroData* TeamSelectSlotItem::Hero() const {
    // Looked up on each call with both keys, because the id alone need not be unique. Callers test
    // the result for null each time.
    return FindTeamHero(heroID, heroUuid);
}

// ---- setting a hero -----------------------------------------------------------------------

void TeamSelectSlotItem::SetHero(SlotHeroRequest request) {
    if (heroView) engine::Destroy(&heroView->gameObject());
    // RefreshHeroView makes a view only while this handle is null. Clearing it here lets the next
    // hero get a new view whenever Destroy takes effect.
    heroView = nullptr;
    if (!request.waitOneFrame) {
        ApplyHero(request);
        return;
    }
    // The figure and the request are parameters, not captures: a coroutine copies its parameters
    // into its own frame, while captures live in the temporary lambda, which is gone when the
    // routine resumes. request.hero is still a plain pointer, so the record has to outlive the
    // wait.
    StartRoutine([](TeamSelectSlotItem* self, SlotHeroRequest request) -> engine::Routine {
        co_await engine::WaitFrames(1);
        self->ApplyHero(request);
    }(this, std::move(request)));
}

void TeamSelectSlotItem::ApplyHero(const SlotHeroRequest& request) {
    // Keys and factors are stored before any drawing, because the methods below take the hero from
    // Hero() and the factors from the members, not from the request.
    heroID = request.hero ? request.hero->id() : std::string();
    heroUuid = request.hero ? request.hero->uuid() : std::string();
    bonusHPMult = request.hpMult;
    bonusDMGMult = request.dmgMult;
    RefreshHeroView();
    RefreshStats();
    ShowBonusFrame(request);
    if (const HeroData* hero = Hero()) {
        if (heroView) heroView->Fade(kArrivalFlash, kNoAdditive, kViewFlashSeconds, 0, true);
        ZVTool::FadeAdditiveColor(heroPortraitIcon.Get(), kArrivalFlash, kNoAdditive, kPortraitFlashSeconds);
        SetRarity(hero->Rarity());
    } else {
        SetRarity(HeroData::RarityEnum::Common);
        // Emptying a slot also puts every figure of the row back on its slot without a slide.
        ResetSlots(false);
    }
    ShowStamina();
    if (request.onComplete) request.onComplete();
}

void TeamSelectSlotItem::ShowBonusFrame(const SlotHeroRequest& request) {
    // An empty string and one of whitespace alone both count as blank, since neither has a
    // character outside the set.
    auto blank = [](const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; };
    // A factor of 1 means no bonus: factors 1.2 and 1 allow the frame, while 1 and 1 keep it
    // hidden even with a tag and a dungeon.
    const bool bonus = !engine::Approximately(bonusHPMult, 1) || !engine::Approximately(bonusDMGMult, 1);
    const bool shown = !blank(request.bonusTag) && !blank(request.dungeonId) && bonus;
    SetShown(dungeonBonusFrame, shown);
    if (DungeonBonusFrame* frame = dungeonBonusFrame ? dungeonBonusFrame->GetComponent<DungeonBonusFrame>() : nullptr;
        frame && shown)
        frame->Display(request.bonusTag, request.dungeonId);
}

void TeamSelectSlotItem::ShowStamina() {
    const HeroData* hero = Hero();
    const GauntletModel* gauntlet = GauntletModel::instance();
    // All three are needed; otherwise the container is hidden and its text is left as it was. This
    // also guards the use of hero and gauntlet below.
    const bool shown = isGauntlet && hero && gauntlet;
    SetShown(gauntletStaminaContainer, shown);
    if (shown && staminaText)
        HeroUISetters::ShowPlain(*staminaText, ZVTool::Format("{0}{1}{2}{3}", "<sprite=24>", "<color=#FFFFFF>",
                                                              gauntlet->GetHeroStamina(hero->uuid()), "</color>"));
}

// ---- drawing ------------------------------------------------------------------------------

void TeamSelectSlotItem::SetRarity(HeroData::RarityEnum rarity) { RaritySpriteDisplay::SetAll(spriteDisplays, rarity); }

void TeamSelectSlotItem::RefreshHeroView() {
    const HeroData* hero = Hero();
    // With a view already there, a repeated call refreshes only the portrait and the marks. A
    // change of hero therefore has to go through SetHero, which clears the view first.
    if (!heroView && hero && heroMovraParent) {
        engine::GameObject* object = engine::GameObject::Create("HeroView", &heroMovraParent->transform());
        object->transform().SetLocalPosition({0, 0, 0});
        object->transform().SetLocalScale({VIEW_SCALE, VIEW_SCALE, VIEW_SCALE});
        auto* view = object->AddComponent<HeroView>();
        view->Init(*hero);
        view->PlayAnimation(HeroAnimations::Idle, BaseCharacterView::PlayType::Loop);
        // Comes after Init and PlayAnimation, so that whatever they add below the object gets the
        // figure's layer too.
        ZVTool::SetLayerRecursively(object->transform(), gameObject().Layer());
        heroView = engine::Handle<HeroView>(view);
        if (heroShadow) heroShadow->SetSprite(heroShadow->Collection(), hero->HeroBaseInfo().ShadowSpriteID());
    }
    if (heroPortraitIcon)
        heroparts::ShowPortrait(*heroPortraitIcon, hero ? hero->IconID() : std::string(), heroparts::kHeroIconCollection,
                                heroparts::kDefaultHeroIcon);
    for (const engine::Handle<engine::GameObject>& part : disableWhenEmpty) SetShown(part, hero != nullptr);
    for (const engine::Handle<engine::GameObject>& mark : leaderGos) SetShown(mark, hero && hero->IsLeader());
}

void TeamSelectSlotItem::RefreshStats() {
    const HeroData* hero = Hero();
    if (!hero) return;
    if (statsText) {
        // The factor is applied for display only and the hero's record is not changed: 1000 HP
        // with a factor of 1.25 hands 1250 to the formatter and colours the line cyan; HP and
        // damage are coloured independently.
        const std::string hp = ZVTool::GetShortStringHeroHP(hero->GetMaxHP() * bonusHPMult, 10);
        const std::string damage = ZVTool::GetShortStringHeroDamage(hero->GetHeroDamage() * bonusDMGMult, 10);
        HeroUISetters::ShowPlain(*statsText, std::string("<sprite=13> ") + BonusColour(bonusHPMult) + hp + "</color>\n" +
                                                 "<sprite=14> " + BonusColour(bonusDMGMult) + damage + "</color>");
    }
    if (levelText) HeroUISetters::ShowPlain(*levelText, std::to_string(hero->level()));
    const std::vector<const HeroSkillData*> skills = hero->GetUnlockedActiveSkills();
    // Without an unlocked skill the icon keeps its sprite. OnSkillButton picks from
    // GetAllActiveSkills instead, so the skill it opens may differ from the one drawn here.
    if (skillIcon && !skills.empty()) skillIcon->SetSprite(skillIcon->Collection(), "icon" + skills.front()->SkillID());
}

// Neither ApplyHero nor OnHeroChanged calls this, so the hint keeps its state until a caller asks
// for it again.
void TeamSelectSlotItem::SetUpgradeNotification() {
    const HeroData* hero = Hero();
    HeroModel* model = HeroModel::instance();
    if (upgradeAvailableText)
        upgradeAvailableText->gameObject().SetActive(hero && model && model->CanUpgradeAnything(*hero, false));
}

void TeamSelectSlotItem::SetLeaderBonus(const std::string& bonusTag) {
    const bool hasHero = Hero() != nullptr;
    TeamSelectSlotRow::ShowLeaderBonus(leaderBonusContainerGo.Get(), leaderBonusHeroTagListItem.Get(), bonusTag, hasHero);
    if (bonusTag.empty() || !hasHero || !leaderBonusContainerRectTransform) return;
    // The chip is raised from 0.1 to 0.75 in the gauntlet or while the dungeon frame is visible.
    // ShowBonusFrame sets that visibility, so call this after the hero has been applied; with
    // waitOneFrame, that means from onComplete at the earliest.
    const bool middle = isGauntlet || (dungeonBonusFrame && dungeonBonusFrame->ActiveSelf());
    engine::RectTransform& chip = *leaderBonusContainerRectTransform;
    chip.SetAnchoredPosition({chip.AnchoredPosition().x, middle ? LEADER_BONUS_Y_POS_MIDDLE : LEADER_BONUS_Y_POS_BOTTOM});
}

// ---- the skill button ---------------------------------------------------------------------

bool TeamSelectSlotItem::UpgradesDisabled() const { return teamSelectScript && teamSelectScript->upgradesDisabled; }

void TeamSelectSlotItem::OnSkillButton() {
    // Tested before the sound, so a disabled button stays silent, while a tap on an empty figure
    // still clicks.
    if (UpgradesDisabled()) return;
    AudioManager::PlayOneSound(SoundEnum::TapButton1, AudioGroup::SFX, 1);
    HeroData* hero = Hero();
    if (!hero) return;
    const std::vector<const HeroSkillData*> skills = hero->GetAllActiveSkills();
    if (!skills.empty() && PanelModel::instance()) HeroPanels::CreateHeroSkillInfoPanel(*hero, *skills.front());
}
