/*
 * Draws one hero card and keeps it up to date. SetHero stores the hero's id and uuid and draws
 * from the record it is given; Refresh looks the record up again by both and goes through SetHero,
 * which is how hero changes and the panel's sorting redraw the card. The sorting location and the
 * bonus fields are state that a draw reads, so they have to be set before the draw that should
 * show them. SetState works apart from this and touches just the tint and the marks.
 */
#include "src/features/heroes/TeamSelectHeroItem.h"

// Index: set-up and hero events; drawing the hero; state, marks and taps.

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/model/AchievementModel.h"
#include "src/model/FormulasModel.h"
#include "src/model/GauntletModel.h"
#include "src/features/heroes/TeamHeroLookup.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/TeamSelectSlot.h"

namespace {

constexpr double kShortThreshold = 10;

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ---- set-up and hero events ---------------------------------------------------------------

void TeamSelectHeroItem::Awake() {
    // This assignment replaces the whole list, so it has to come before SetButtonAction, which
    // appends to it.
    subscriptions = heroparts::FollowHeroChanges([this](const HeroData& hero) { OnHeroChanged(hero); });
}

void TeamSelectHeroItem::OnHeroChanged(const HeroData& changed) {
    // The empty id of a card without a hero matches no change. The test is by id alone, but
    // Refresh then finds the card's own record by uuid as well.
    if (!heroID.empty() && changed.id() == heroID) Refresh();
}

void TeamSelectHeroItem::Init(HeroSortingLocation location, const HeroData* hero, State state) {
    // Set ahead of SetHero, which asks the options for the sorting type of this location.
    heroSortingLocation = location;
    SetHero(hero);
    SetState(state);
}

HeroData* TeamSelectHeroItem::Hero() const {
    return FindTeamHero(heroID, heroUuid);
}

void TeamSelectHeroItem::Refresh() { SetHero(Hero()); }

// ---- drawing the hero ---------------------------------------------------------------------

void TeamSelectHeroItem::SetHero(const HeroData* hero) {
    heroID = hero ? hero->id() : std::string();
    heroUuid = hero ? hero->uuid() : std::string();
    // Also false when there is no portrait sprite. Without an own portrait the frame falls back to
    // Common, whatever the hero's rarity.
    const bool ownPortrait = heroSprite && heroparts::ShowPortrait(*heroSprite, hero ? hero->IconID() : std::string(),
                                                                   heroparts::kHeroIconCollection,
                                                                   heroparts::kDefaultHeroIcon);
    if (!hero || !ownPortrait) SetRarity(HeroData::RarityEnum::Common);
    if (!hero) return;
    // Hidden first, because StatLine switches the name line on again when sorting by name; the
    // other way round it would never show.
    if (nameText) nameText->transform().Parent()->gameObject().SetActive(false);
    if (levelText) HeroUISetters::ShowPlain(*levelText, std::to_string(hero->level()));
    const OptionsController* options = OptionsController::instance();
    const HeroSortingType sorting =
        options ? options->GetLastHeroSortingType(heroSortingLocation) : HeroSortingType::Level;
    // Called even without a stats text, since StatLine also shows or hides the container and the
    // name line.
    const std::string line = StatLine(*hero, sorting);
    if (statsText) HeroUISetters::ShowPlain(*statsText, line);
    if (ownPortrait) SetRarity(hero->Rarity());
    // With 3 stars, indices 0 to 2 are shown and the rest hidden; under another sorting type they
    // are all hidden.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->gameObject().SetActive(sorting == HeroSortingType::Star && int(i) < hero->stars());
}

std::string TeamSelectHeroItem::StatLine(const HeroData& hero, HeroSortingType sortingType) {
    const std::string prefix = isBonusActive ? "<color=#00FFFF>" : "<color=#FFFFFF>";
    switch (sortingType) {
        case HeroSortingType::Level:
        case HeroSortingType::Rarity: SetShown(statsContainer, false); return {};
        case HeroSortingType::Star:
        // The container is shown with an empty text; for Star, SetHero lights the star sprites
        // itself.
        case HeroSortingType::Shards: SetShown(statsContainer, true); return {};
        case HeroSortingType::PowerLevel:
            SetShown(statsContainer, true);
            return "<sprite=18> " + ZVTool::GetShortStringHeroDamage(
                                        FormulasModel::GetPowerLevel(hero, bonusDMGMult, bonusHPMult), kShortThreshold);
        case HeroSortingType::Damage:
            SetShown(statsContainer, true);
            // The multiplier applies whether or not the bonus is active, and the flag picks just
            // the colour: 200 damage at 1.5 is shown from 300.
            return "<sprite=14> " + prefix +
                   ZVTool::GetShortStringHeroDamage(hero.GetHeroDamage() * bonusDMGMult, kShortThreshold) + "</color>";
        case HeroSortingType::HP:
            SetShown(statsContainer, true);
            return "<sprite=13> " + prefix +
                   ZVTool::GetShortStringHeroHP(hero.GetMaxHP() * bonusHPMult, kShortThreshold) + "</color>";
        case HeroSortingType::Name:
            SetShown(statsContainer, false);
            if (nameText) {
                HeroUISetters::ShowPlain(*nameText, HeroUISetters::GetHeroLocalizedName(hero));
                nameText->transform().Parent()->gameObject().SetActive(true);
            }
            return {};
        case HeroSortingType::Stamina: {
            SetShown(statsContainer, true);
            const GauntletModel* gauntlet = GauntletModel::instance();
            // Read by uuid; without a gauntlet model it shows 0.
            const int stamina = gauntlet ? gauntlet->GetHeroStamina(hero.uuid()) : 0;
            return ZVTool::Format("{0}{1}{2}{3}", "<sprite=24>", prefix, stamina, "</color>");
        }
    }
    return {};
}

void TeamSelectHeroItem::SetRarity(HeroData::RarityEnum rarity) { RaritySpriteDisplay::SetAll(spriteDisplays, rarity); }

// ---- state, marks and taps ----------------------------------------------------------------

void TeamSelectHeroItem::SetState(State state) {
    currentState = state;
    // Available alone keeps the full colour. Active and LockedDuplicate are greyed with a mark
    // each, and Locked is greyed with none.
    if (heroSprite) heroSprite->color = state == State::Available ? kUsableColour : kGreyedColour;
    SetShown(selectedSpriteGo, state == State::Active);
    SetShown(preventDuplicateSpriteGo, state == State::LockedDuplicate);
}

void TeamSelectHeroItem::SetStageCompletionIcon(const std::string& stageID) {
    const AchievementModel* achievements = AchievementModel::instance();
    // Uses the stored id, so the hero has to be set first.
    SetShown(stageCompletionIconContainer, achievements && achievements->CheckStageCompletion(stageID, heroID));
}

void TeamSelectHeroItem::SetButtonAction(std::function<void(TeamSelectHeroItem&)> action) {
    // Without a button or an action nothing is subscribed. Repeated calls add handlers and do not
    // replace the earlier one.
    if (!button || !action) return;
    subscriptions.push_back(button->onClick.Subscribe([this, action = std::move(action)] {
        AudioManager::PlayOneSound(SoundEnum::TapButton1, AudioGroup::SFX, 1);
        action(*this);
    }));
}

void TeamSelectHeroItem::SetLeaderBonus(const std::string& bonusTag) {
    // The last argument tells whether the card's hero is still found in the model.
    TeamSelectSlotRow::ShowLeaderBonus(leaderBonusContainerGo.Get(), leaderBonusHeroTagListItem.Get(), bonusTag,
                                       Hero() != nullptr);
}

void TeamSelectHeroItem::SetBonusActive(bool isActive, float hpMult, float dmgMult) {
    isBonusActive = isActive;
    bonusHPMult = hpMult;
    bonusDMGMult = dmgMult;
}
