#pragma once
// One hero card of the team selection's hero list: the portrait in its rarity frame, the
// level, a stat line that follows the list's sorting (cyan where a dungeon bonus raises it),
// stars when sorting by stars, the mark of a hero in the team or of a second leader, the mark
// of the hero that first won the stage, and the leader-bonus chip. Taps go to the panel's
// action, which decides by the card's State what the tap does.
//
// The panel makes the cards once and only moves them between parents when it sorts; a card
// redraws itself when the hero model reports a change of its hero. It names its hero by id
// and reads the record from the hero model when it draws.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/ZVEnum.h"
#include "src/model/HeroData.h"
#include "src/ui/OptionsController.h"
#include "src/features/heroes/RaritySpriteDisplay.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class HeroTagListItem;
class ZVText;

class TeamSelectHeroItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/TeamSelectHeroItem";
    static constexpr int kStarCount = 6;
    static constexpr engine::Color kUsableColour{1, 1, 1, 1};
    static constexpr engine::Color kGreyedColour{0.5f, 0.5f, 0.5f, 1};

    ZV_NESTED_ENUM(State, int, Available = 0, Active = 1, Locked = 2, LockedDuplicate = 3)
    /// The states whose hero can be in the team.
    static constexpr std::array UsableStates{State::Available, State::Active};

    // ---- set by the template ----
    engine::Handle<engine::SpriteRenderer> heroSprite;
    engine::Handle<engine::Clickable> button;
    std::array<engine::Handle<engine::SpriteRenderer>, kStarCount> stars;
    engine::Handle<ZVText> levelText;
    engine::Handle<ZVText> nameText;  ///< its parent object is the name line
    engine::Handle<ZVText> statsText;
    engine::Handle<engine::GameObject> statsContainer;
    engine::Handle<engine::GameObject> selectedSpriteGo;
    engine::Handle<engine::GameObject> preventDuplicateSpriteGo;
    std::vector<RaritySpriteDisplay> spriteDisplays;
    engine::Handle<engine::GameObject> stageCompletionIconContainer;
    engine::Handle<engine::GameObject> leaderBonusContainerGo;
    engine::Handle<HeroTagListItem> leaderBonusHeroTagListItem;

    /// The sorting location, then SetHero, then SetState.
    void Init(HeroSortingLocation location, const HeroData* hero, State state);
    /// Shows the hero (null: the default portrait and a Common frame only).
    void SetHero(const HeroData* hero);
    /// SetHero of the card's own hero.
    void Refresh();
    /// The portrait's tint and the two marks of the state.
    void SetState(State state);
    void SetRarity(HeroData::RarityEnum rarity);
    /// The completion mark shows exactly when the hero first won `stageID`.
    void SetStageCompletionIcon(const std::string& stageID);
    /// One more tap handler: the tap sound, then `action` with the card.
    void SetButtonAction(std::function<void(TeamSelectHeroItem&)> action);
    engine::Clickable* GetOnClickButton() const { return button.Get(); }
    /// The leader-bonus chip of `bonusTag` (empty: hidden).
    void SetLeaderBonus(const std::string& bonusTag);
    /// The dungeon bonus the stat line uses from the next SetHero; draws nothing now.
    void SetBonusActive(bool isActive, float hpMult, float dmgMult);

    /// The card's hero in the model, or null.
    HeroData* Hero() const;
    const std::string& HeroID() const { return heroID; }
    State CurrentState() const { return currentState; }
    bool IsBonusActive() const { return isBonusActive; }

protected:
    void Awake() override;

private:
    /// The stat line of the sorting type; also shows or hides its container and the name.
    std::string StatLine(const HeroData& hero, HeroSortingType sortingType);
    void OnHeroChanged(const HeroData& changed);

    std::string heroID;
    std::string heroUuid;  // a tavern recruit may share its id with one of the player's heroes
    State currentState = State::Available;
    bool isBonusActive = false;
    float bonusHPMult = 1;
    float bonusDMGMult = 1;
    HeroSortingLocation heroSortingLocation = HeroSortingLocation::TeamSelectGeneral;
    std::vector<engine::Subscription> subscriptions;
};
