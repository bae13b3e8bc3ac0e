#pragma once
// The hero team editor: a scrolling grid of hero cards (unlocked heroes, then the locked ones in
// a second grid), the row of the current team's positions, three team buttons and two arrows
// that switch teams, a sort button, an information button and the team's damage, HP and power.
// Tapping puts heroes into positions, replaces them and swaps positions; every change goes
// straight into the Team records the caller handed over (whose OnTeamUpdated tells the rest of
// the game). It has no factory of its own: its opener instantiates the template through
// PanelModel::CreatePanelAs and calls Init once (OpenForPlayer, from the player's profile).
//
// Selection states: nothing selected; a grid hero selected (NONE for a locked hero, USE for an
// unlocked hero while the team is full); a team hero selected for swapping (SWAP). A completed
// action, a team switch, a sort, an information tap and a scroll past scrollMinValue clear it.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "src/foundation/ZVEnum.h"
#include "src/model/HeroData.h"
#include "src/ui/PanelScript.h"
#include "src/features/heroes/SelectedHeroOrigin.h"

namespace engine {
class Clickable;
class GameObject;
class RectTransform;
class ScrollRect;
class SpriteRenderer;
}  // namespace engine
class HeroListItem;
class Team;
class TeamListItem;
class ZVText;

class HeroTeamSelectScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/HeroTeamSelectPanel";
    static constexpr int kTeamButtons = 3;
    static constexpr engine::Color kChosenTeamText{1, 1, 1, 1};
    static constexpr engine::Color kOtherTeamText{0.6117647f, 0.3647059f, 0.20784314f, 1};
    static constexpr engine::Color kChosenTeamSprite{1, 1, 1, 1};
    static constexpr engine::Color kOtherTeamSprite{1, 1, 1, 0.5f};

    /// What the selected hero waits for.
    ZV_NESTED_ENUM(SelectedAction, int, NONE = 0, USE = 1, SWAP = 2, HELD = 3)

    /// The selection: a hero of the grid or of a team position, and what it waits for.
    struct SelectedHero {
        static constexpr int NO_TEAM_INDEX = -1;
        static constexpr int NO_TEAM_POS_INDEX = -1;
        int TeamIndex = NO_TEAM_INDEX;
        int TeamPositionIndex = NO_TEAM_POS_INDEX;
        std::string HeroID;  ///< empty without a hero
        SelectedAction CurrentAction = SelectedAction::NONE;
        SelectedHeroOrigin CurrentHeroOrigin = SelectedHeroOrigin::None;

        bool IsEmpty() const { return HeroID.empty(); }
        void SetSelectedHero(const HeroData* heroData, int teamIndex, int teamPosIndex, SelectedAction selectedAction,
                             SelectedHeroOrigin currentHeroOrigin);
        /// No hero, NONE, both indices -1; the origin stays.
        void Reset();
    };

    // ---- set by the template ----
    engine::Handle<engine::RectTransform> contentRectTransform;
    engine::Handle<engine::GameObject> heroGrid;
    engine::Handle<engine::GameObject> heroGridLocked;
    engine::Handle<engine::GameObject> heroSelector;  ///< the selection overlay
    engine::Handle<ZVText> heroSelectorName;
    engine::Handle<engine::Clickable> HeroInfoButton;
    engine::Handle<engine::Clickable> TeamRemoveButton;
    std::vector<engine::Handle<engine::GameObject>> emptyHeroListItems;
    int heroesListItemsPerGridRow = 4;
    engine::Handle<engine::Clickable> leftArrow;
    engine::Handle<engine::Clickable> rightArrow;
    std::array<engine::Handle<engine::Clickable>, kTeamButtons> teamSelectButton;
    std::array<engine::Handle<ZVText>, kTeamButtons> teamSelectButtonText;
    std::array<engine::Handle<engine::SpriteRenderer>, kTeamButtons> teamSelectButtonSprite;
    engine::Handle<engine::ScrollRect> HeroScrollRect;
    std::vector<engine::Handle<TeamListItem>> TeamListItems;
    engine::Handle<ZVText> teamDamageText;
    engine::Handle<ZVText> teamHPText;
    engine::Handle<ZVText> teamPowerLevelText;
    engine::Handle<engine::Clickable> SortButton;
    engine::Handle<ZVText> SortByText;
    engine::Handle<ZVText> SortButtonCategoryText;
    engine::Handle<engine::GameObject> RuneInventoryButton;
    engine::Handle<ZVText> LockedText;
    HeroSortingType sortingType = HeroSortingType::Level;

    using TeamPtr = std::shared_ptr<Team>;

    /// The editor over the player's own teams (up to the three buttons; the others hide) and
    /// every hero, opened through the panel registry from its template. Null when it cannot be made.
    static HeroTeamSelectScript* OpenForPlayer();

    /// Once: the teams, the cards of the available and the locked heroes, the team row of
    /// `selectedTeamIndex`; `infoButtonPressedAction` (may be empty) replaces the hero panel.
    virtual void Init(int selectedTeamIndex, std::vector<TeamPtr> teams, const std::vector<HeroData*>& availableHeroes,
                      const std::vector<HeroData*>& lockedHeroes, std::function<void(HeroData&)> infoButtonPressedAction,
                      const std::set<std::string, std::less<>>& highLightHeroesTags, bool isTeamSelectMode);
    /// Adds cards (a hero with one keeps it) and asks for a redraw.
    void InitHeroItems(const std::vector<HeroData*>& availableHeroes, const std::vector<HeroData*>& lockedHeroes);
    virtual void HeroItemPressedHandler(HeroListItem& card);
    virtual void HeroMenuTeamListItemPressed(TeamListItem& position);
    virtual void InfoButtonHandler();
    virtual void HeroUseButtonHandler();
    virtual void TeamSwapButtonHandler();
    virtual void SortButtonClickedHandler();
    virtual void ChangeTeamHandler(int index);
    /// Empties the selected team position; a grid hero or no selection removes nothing.
    void TeamRemoveHeroHandler();
    /// Redraws the card and the positions of one hero.
    void UpdateHero(const HeroData& heroData);
    /// Binds the card and the positions of the hero to a new record of it.
    void ReplaceHeroData(const HeroData& heroData);
    /// Asks for a redraw at the end of the frame.
    void RefreshHeroMenu() { refreshThisFrame = true; }
    /// Sends the teams to be kept for the player after an edit.
    static void SendTeams();
    /// Redraws the team row now.
    void RefreshTeamMenu();
    void SetTeamSwapActive(bool isActive);

    Team* CurrentSelectedTeam() const { return currentSelectedTeam.get(); }
    const std::vector<TeamPtr>& CurrentReferencedTeams() const { return referencedTeams; }
    const SelectedHero& Selection() const { return selectedHero; }
    int CurrentTeamIndex() const { return currentTeamIndex; }
    /// The card of a hero, or null.
    HeroListItem* CardOf(const std::string& heroID) const;
    /// The heroes in display order.
    const std::vector<std::string>& SortedHeroIDs() const { return allSortedHeros; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void AddCard(HeroData* hero, bool unlocked);
    void RedrawGrid();
    void FillTeamRow(const TeamPtr& team, int teamIndex);
    void RedrawStats();
    void ColourTeamButtons(int index);
    void Deselect();
    void PlaceSelector(engine::Transform& on);
    /// The remove button takes taps only while a team position's hero is selected.
    void RefreshRemoveButton();
    /// How many teams the arrows go round: those handed to the editor, at most
    /// MaxTeamsOfHeroes, and at least one.
    int SwitchableTeams() const;
    void ShowCard(const std::string& heroID, bool shown);
    float ScrollPosition() const;
    HeroData* Hero(const std::string& heroID) const;

    std::vector<std::string> allSortedHeros;
    std::map<std::string, engine::Handle<HeroListItem>> allHeroListItemDict;
    bool refreshThisFrame = false;
    TeamPtr currentSelectedTeam;
    std::vector<TeamPtr> referencedTeams;
    bool isInit = false;
    int currentTeamIndex = 0;
    float selectedVerticalPosition = 0;
    float scrollMinValue = 0.025f;
    int maxTeamCount = kTeamButtons;
    bool isTeamSelectMode = false;
    std::set<std::string, std::less<>> highlightHeroes;
    SelectedHero selectedHero;
    std::function<void(HeroData&)> infoAction;
    std::vector<engine::Subscription> subscriptions;
};

/// The team editor's template (HeroTeamSelectTemplate.cpp).
void RegisterHeroTeamSelectTemplate();
