// TeamSelectPanel's factories, one per mode: each makes the panel, fills in what its mode
// shows and checks, and ends in the common set-up. The registry's factory and the template's
// registration are here too.
//
// The dungeon's schedule and bonus and the tournament's state and attempts live in models that
// do not hold them yet: each factory uses what its model has and says where a part waits for it.

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/model/DungeonModel.h"
#include "src/model/DungeonStageInfo.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/GeneralizedEventStageInfo.h"
#include "src/model/GauntletModel.h"
#include "src/model/GauntletNodeInfo.h"
#include "src/model/TournamentModel.h"
#include "src/model/TournamentStageInfo.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/PlayerModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/StorePopupPanels.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/ui/AlertPanels.h"
#include "src/features/heroes/StageModeHooks.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/ui/TournamentTexts.h"

namespace {
// The cost sprites are rich-text tags written straight before a count, so the dungeon and
// tournament cost text comes out as "<sprite=17>1".
constexpr const char* kEnergyCostSprite = "<sprite=17>";
constexpr const char* kStaminaCostSprite = "<sprite=24>";
constexpr const char* kOneAttempt = "1";
}  // namespace

// Only opens the template: no mode is chosen and InitPanelCommon is not run here. A usable panel
// for a mode comes from the TeamSelectPanel factories below, which do both.
TeamSelectPanel* HeroPanels::CreateTeamSelectPanel() {
    return PanelModel::Open<TeamSelectPanel>(TeamSelectPanel::kTemplate);
}

namespace {
// The cost text is an optional part of the template, so a panel without it is left as it is.
void ShowCost(TeamSelectPanel& panel, const std::string& cost) {
    if (panel.selectButtonEnergyText) panel.selectButtonEnergyText->SetText(cost);
}
/// Whether the player has the energy a campaign stage's start costs; when not, the refill
/// opens, as the auto-battle's does.
bool EnergyOrBoost(int cost) {
    // A missing player model counts as too little energy. With a cost of 6, 6 energy passes and 5
    // opens the refill. Nothing is deducted here.
    const PlayerModel* player = PlayerModel::instance();
    if (player && player->Energy() >= cost) return true;
    // The answer stays false even though the refill opens, because the popup's outcome is not
    // waited for. A later call reads the energy again.
    StorePopupPanels::CreateEnergyBoostPanelScript({});
    return false;
}
/// The requirement chip shows only by the requirement rules of the dungeon, event and
/// gauntlet records, which their models do not hold yet.
void HideRequirementChip(TeamSelectPanel& panel) {
    if (panel.heroRequirementButton) panel.heroRequirementButton->gameObject().SetActive(false);
}
}  // namespace

// stageInfo and stageData are borrowed for the length of this call. Whatever is needed after it
// has to be copied into the panel or the set-up.
TeamSelectPanel* TeamSelectPanel::CreateCampaignPanel(std::shared_ptr<Team> team, HeroList availableHeroes,
                                                      const CampaignStageInfo& stageInfo,
                                                      const CampaignStageData& stageData, TeamAction onTeamSelect) {
    TeamSelectPanel* panel = CreatePanel(PanelMode::Campaign);
    if (!panel) return nullptr;
    panel->stageID = stageInfo.StageId;
    panel->ClaimTopBar(TopPlayerBarDisplayOptions(TopPlayerBarDisplayRequest{.energy = true}));
    // The area and stage indexes count from zero while the sign counts from one: AreaIndex 0 with
    // StageIndex 4 reads "1 - 5".
    panel->ShowSign(ZVTool::Format("{0} - {1}", stageInfo.StageKey.AreaIndex + 1, stageInfo.StageKey.StageIndex + 1),
                    stageData.StarsReceived);
    // The cost text is blanked in this mode. The stage's energy still counts, through the
    // playability check in the set-up.
    ShowCost(*panel, "");
    HideRequirementChip(*panel);
    // Kept in a variable, unlike the set-ups passed directly, so that the first-time rewards can
    // be added before it is handed over. The check captures the energy cost by value, since it can
    // run after stageInfo is gone.
    CommonSetUp setUp{.team = std::move(team),
                      .availableHeroes = std::move(availableHeroes),
                      .enemies = StageEnemies(stageInfo.StageId),
                      .farmedRewards = stageInfo.FarmRewards,
                      .playabilityCheck = [cost = stageInfo.Energy] { return EnergyOrBoost(cost); },
                      .onTeamSelect = std::move(onTeamSelect),
                      .baseLevel = stageInfo.BaseLevel};
    // The first-time rewards are offered until the stage has a star: with 0 stars they are set,
    // from 1 star on they stay unset. The farmed rewards are passed either way.
    if (stageData.StarsReceived < 1) setUp.initialRewards = stageInfo.Rewards;
    panel->InitPanelCommon(std::move(setUp));
    // CreateTeamPreset opens a panel in this same mode but does not make this call, so the
    // tutorial is tied to this factory and not to PanelMode::Campaign.
    panel->TryLaunchHeroSwapTutorial();
    return panel;
}

TeamSelectPanel* TeamSelectPanel::CreateDungeonPanel(std::shared_ptr<Team> team, HeroList availableHeroes,
                                                     const DungeonStageInfo& dungeonStageInfo, TeamAction onTeamSelect) {
    TeamSelectPanel* panel = CreatePanel(PanelMode::Dungeon);
    if (!panel) return nullptr;
    // In this mode stageID holds the dungeon's id, while the enemies are looked up by the StageId
    // of the same record. Code that reads stageID must take the panel's mode into account.
    panel->stageID = dungeonStageInfo.DungeonId;
    panel->ClaimTopBar(TopPlayerBarDisplayOptions::NoDisplay());
    ShowCost(*panel, std::string(kEnergyCostSprite) + kOneAttempt);
    // The tag of the day's bonus heroes and its banner wait for the panel's tag chip to be
    // connected to the dungeon schedule; the attempt check is the dungeon model's.
    HideRequirementChip(*panel);
    panel->InitPanelCommon(CommonSetUp{.team = std::move(team),
                                       .availableHeroes = std::move(availableHeroes),
                                       .enemies = StageEnemies(dungeonStageInfo.StageId),
                                       .playabilityCheck =
                                           [dungeonId = dungeonStageInfo.DungeonId, index = dungeonStageInfo.StageIndex] {
                                               // The check captures just the dungeon id and the
                                               // stage index and asks the model for the record each
                                               // time it runs, so it does not depend on the
                                               // borrowed dungeonStageInfo and sees the model's
                                               // present state. Without a model the stage is not
                                               // playable.
                                               const DungeonModel* dungeons = DungeonModel::instance();
                                               return dungeons &&
                                                      dungeons->IsStagePlayable(
                                                          dungeons->GetDungeonStageInfo(dungeonId, index, false));
                                           },
                                       .onTeamSelect = std::move(onTeamSelect),
                                       .baseLevel = dungeonStageInfo.BaseLevel});
    return panel;
}

// This factory leaves stageID unset. Its check captures nothing and asks TournamentModel when it
// runs, so tournamentStageInfo is not needed once the call returns.
TeamSelectPanel* TeamSelectPanel::CreateTournamentPanel(std::shared_ptr<Team> team, HeroList availableHeroes,
                                                        const TournamentStageInfo& tournamentStageInfo,
                                                        TeamAction onTeamSelect) {
    TeamSelectPanel* panel = CreatePanel(PanelMode::Tournament);
    if (!panel) return nullptr;
    panel->ClaimTopBar(TopPlayerBarDisplayOptions::NoDisplay());
    panel->ShowSign(TournamentTexts::GetLocalizedCurrentTournamentName(), std::nullopt);
    ShowCost(*panel, std::string(kEnergyCostSprite) + kOneAttempt);
    // The grid and the list are alternative reward views, so one is switched off as the other is
    // switched on.
    heroparts::SetActive(panel->rewardsGridGo, false);
    heroparts::SetActive(panel->rewardsListGo, true);
    // The rank bands are listed in rewardsListGo by the tournament's factory.
    panel->InitPanelCommon(CommonSetUp{.team = std::move(team),
                                       .availableHeroes = std::move(availableHeroes),
                                       .enemies = StageEnemies(tournamentStageInfo.StageId),
                                       .playabilityCheck = [] { return TournamentModel::CanPlayAttempt(); },
                                       .onTeamSelect = std::move(onTeamSelect),
                                       .baseLevel = tournamentStageInfo.BaseLevel});
    return panel;
}

namespace {

using GeneralizedEvents::GeneralizedEventChapterInfo;
using GeneralizedEvents::GeneralizedEventStageInfo;


/// The chapter's star requirement: every placed hero has the stars. Empty slots meet it.
bool MeetsEventStars(const TeamSelectPanel::HeroList& slots, const GeneralizedEventChapterInfo& chapter) {
    // With a minimum of 4, slots holding 5 stars, nothing and 4 stars pass, while 5 and 3 stars
    // fail. A team with no heroes at all also passes, so this test alone does not prove that
    // anyone was placed.
    return !chapter.HasHeroStarRequirement() || std::all_of(slots.begin(), slots.end(), [&chapter](const HeroData* hero) {
        return !hero || hero->stars() >= chapter.HeroStarsMin;
    });
}
/// The stage's lent hero sits in some slot.
bool PlacesSpecialHero(const TeamSelectPanel::HeroList& slots, const GeneralizedEventStageInfo& stage) {
    // A stage without a lent hero passes at once. That test has to come first, because
    // SpecialHeroID is dereferenced in the search and has a value only for stages that lend a
    // hero. When one is lent, empty slots do not count as a match.
    return !stage.HasSpecialHero() || std::any_of(slots.begin(), slots.end(), [&stage](const HeroData* hero) {
        return hero && hero->id() == *stage.SpecialHeroID;
    });
}

}  // namespace

TeamSelectPanel* TeamSelectPanel::CreateGeneralizedEventPanel(std::shared_ptr<Team> team, HeroList availableHeroes,
                                                              HeroList requiredHeroes,
                                                              std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo> stageInfo,
                                                              TeamAction onTeamSelect) {
    const GeneralizedEventModel* events = GeneralizedEventModel::instance();
    // Each lookup passes a null on to the next, so the single chapter test below covers a missing
    // model, a null stageInfo, an unknown event and an unknown chapter.
    const GeneralizedEventModel::EventPtr event = events && stageInfo ? events->GetEventInfo(stageInfo->EventID) : nullptr;
    const GeneralizedEventModel::ChapterPtr chapter = event ? event->GetChapterInfo(stageInfo->ChapterIndex) : nullptr;
    // Tested before CreatePanel, so a failure leaves no half-built panel on screen. Past this
    // point events, stageInfo, event and chapter are all non-null, and the code below uses them
    // without further tests.
    if (!chapter) {
        ZVDebug::LogError("The team selection was opened for an event stage whose event or chapter is unknown");
        return nullptr;
    }
    TeamSelectPanel* panel = CreatePanel(PanelMode::GeneralizedEvent);
    if (!panel) return nullptr;
    // The callbacks below hold this handle and not the raw pointer, since they can run after the
    // panel is destroyed. Each one tests it before use.
    engine::Handle<TeamSelectPanel> self(panel);
    // The hook may not be installed; the default top bar options are used then.
    const auto topBar = StageModeHooks::Installed().eventTopBar;
    panel->ClaimTopBar(topBar ? topBar(event.get(), false) : TopPlayerBarDisplayOptions());
    // Read again near the end to decide on the first-time rewards. The lambdas therefore copy
    // stageInfo and do not move it, which keeps the stage and this reference valid until then.
    const GeneralizedEvents::GeneralizedEventStageData& progress = stageInfo->GeneralizedEventStageData();
    // A bonus stage passes no star count at all, which is different from passing 0 for an ordinary
    // stage that has not been won yet.
    panel->ShowSign(events->GetLocalizedStageName(*stageInfo),
                    stageInfo->IsBonusStage ? std::nullopt : std::optional<int>(progress.StarsReceived));
    ShowCost(*panel, events->GetEnergyTextSprite(event.get()) + std::to_string(stageInfo->Energy));
    // An event's battles end with the event: a panel still open then closes without saving.
    panel->eventEndCallback.Replace(event->EventEndTime(), [self] {
        // The end time can arrive after the player has left the panel; the handle is empty then
        // and nothing happens.
        if (self) self->DestroyPanel();
    });

    // One flag covers the three kinds of requirement and decides on both the button and its label.
    // A new kind has to be added here, in the check and in ShowEventRequirements.
    const bool hasRequirement =
        chapter->HasHeroStarRequirement() || chapter->HasHeroTagRequirement() || stageInfo->HasSpecialHero();
    if (panel->heroRequirementButton) {
        panel->heroRequirementButton->gameObject().SetActive(hasRequirement);
        // The subscription is stored in the panel so that it lasts as long as the panel does. The
        // lambda shares chapter and stageInfo, which keeps them alive for a later click.
        panel->subscriptions.push_back(panel->heroRequirementButton->onClick.Subscribe([self, chapter, stageInfo] {
            if (self) self->ShowEventRequirements(*chapter, *stageInfo);
        }));
    }
    if (hasRequirement && panel->requirementsLabelText) panel->requirementsLabelText->SetText("REQUIREMENTS");
    // Heroes below the minimum stay in the list and are only recorded as unusable. With a minimum
    // of 4, a hero of 3 stars is recorded and one of 4 is not.
    if (chapter->HasHeroStarRequirement())
        for (const HeroData* hero : availableHeroes)
            if (hero && hero->stars() < chapter->HeroStarsMin) panel->unusableHeroUuids.insert(hero->uuid());
    if (chapter->HasHeroTagRequirement()) {
        // The tag rule asks for a number of tagged heroes, not for a whole team of them. Untagged
        // heroes therefore stay usable, and the tagged ones are recorded as priority heroes
        // instead.
        panel->heroTagRequirement = HeroTagRequirement{
            .RequiredTag = chapter->HeroTag,
            .RequiredCount = chapter->HeroRequirement,
            .LocalizedRequiredTag = LocalizationModel::GetLocalizedString("HERO_TAG_" + chapter->HeroTag)};
        for (const HeroData* hero : availableHeroes)
            if (hero && hero->GetTagsSet().contains(chapter->HeroTag)) {
                panel->priorityHeroUuids.insert(hero->uuid());
                panel->priorityHeroIds.insert(hero->id());
            }
        panel->SetUpHeroTagRequirementPriorityHeroes(genericBannerColour);
    }

    // Built here but run later, so it looks up the model and the slots afresh on each run. The
    // captured event, chapter and stageInfo keep their records alive until then.
    auto check = [self, event, chapter, stageInfo] {
        const GeneralizedEventModel* model = GeneralizedEventModel::instance();
        if (!self || !model) return false;
        const HeroList slots = self->SlotHeroes();
        // With HeroRequirement at 3, two tagged heroes in the slots fail and three pass.
        const bool tagsMet = !chapter->HasHeroTagRequirement() ||
                             self->GetHeroesWithRequiredTagCount() >= chapter->HeroRequirement;
        // The team is tested before the energy, so that a player whose team cannot start is shown
        // the requirements and is not sent to the energy step first.
        if (!MeetsEventStars(slots, *chapter) || !tagsMet || !PlacesSpecialHero(slots, *stageInfo)) {
            self->ShowEventRequirements(*chapter, *stageInfo);
            return false;
        }
        // Without this hook the check fails, so an event battle can be started from the panel only
        // when the hook is installed.
        const auto energyOrBoost = StageModeHooks::Installed().eventEnergyOrBoost;
        return energyOrBoost && energyOrBoost(*model, event.get(), stageInfo.get());
    };
    // The hero list is moved away here, so the loops above that read it must stay before this
    // point. stageInfo is still needed below and is not moved.
    CommonSetUp setUp{.team = std::move(team),
                      .availableHeroes = std::move(availableHeroes),
                      .enemies = StageEnemies(stageInfo->StageId()),
                      .farmedRewards = stageInfo->FarmRewards,
                      .playabilityCheck = std::move(check),
                      .onTeamSelect = std::move(onTeamSelect),
                      .baseLevel = stageInfo->BaseLevel(),
                      .requiredHeroes = std::move(requiredHeroes)};
    // Events go by the StageCompleted flag here, whereas the campaign goes by the stars received.
    if (!progress.StageCompleted) setUp.initialRewards = stageInfo->Rewards();
    // The limited reward is dereferenced only after the first test has shown that the stage has
    // one. It is left out once none remains.
    if (stageInfo->LimitedReward && stageInfo->IsLimitedRewardRemaining())
        setUp.limitedRewards = std::vector<Item>{*stageInfo->LimitedReward};
    panel->InitPanelCommon(std::move(setUp));
    return panel;
}

// Reached from the requirement button and from a failed check. It applies the same tests as the
// check, so the ticks in the list agree with the reason a start was refused; change the two
// together.
void TeamSelectPanel::ShowEventRequirements(const GeneralizedEventChapterInfo& chapter,
                                            const GeneralizedEventStageInfo& stage) {
    // The rows are a snapshot of the slots at this moment and do not follow later changes to the
    // team.
    const HeroList slots = SlotHeroes();
    std::vector<std::pair<std::string, bool>> rows;
    auto row = [&rows](const std::string& line, bool met) { rows.emplace_back(line, met); };
    if (chapter.HasHeroStarRequirement())
        row(LocalizationModel::GetFormattedString(REQUIREMENT_STARS_LOCALIZATION_KEY, chapter.HeroStarsMin),
            MeetsEventStars(slots, chapter));
    if (stage.HasSpecialHero())
        row(LocalizationModel::GetFormattedString(REQUIREMENT_HERO_ID_LOCALIZATION_KEY,
                                                  HeroUISetters::GetHeroLocalizedNameByHeroId(*stage.SpecialHeroID)),
            PlacesSpecialHero(slots, stage));
    if (chapter.HasHeroTagRequirement())
        row(LocalizationModel::GetFormattedString(REQUIREMENT_HERO_TAG_COUNT_LOCALIZATION_KEY, chapter.HeroRequirement,
                                                  chapter.HeroTag),
            GetHeroesWithRequiredTagCount() >= chapter.HeroRequirement);
    // Without the hook nothing opens, and a failed check then refuses the start with no
    // explanation on screen.
    if (const auto open = StageModeHooks::Installed().stageRequirementsPanel)
        open(rows, LocalizationModel::GetLocalizedString(EVENT_REQUIREMENT_TITLE_LOCALIZATION_KEY),
             LocalizationModel::GetLocalizedString(EVENT_REQUIREMENT_DESC_LOCALIZATION_KEY), "");
}

TeamSelectPanel* HeroPanels::CreateGeneralizedEventStagePanel(std::shared_ptr<GeneralizedEventStageInfo> stageInfo) {
    GeneralizedEventModel* events = GeneralizedEventModel::instance();
    if (!events || !stageInfo) return nullptr;
    // The capped copies and the lent hero live as long as the panel's start action.
    const std::vector<GeneralizedEventModel::HeroPtr> offered = events->GetUnlockedHeroesForGeneralizedEvents(*stageInfo);
    // The second part is the lent hero and may be null. Only the team is essential for opening the
    // panel.
    std::pair<std::shared_ptr<Team>, GeneralizedEventModel::HeroPtr> teamAndLent =
        events->GetGeneralizedEventTeam(offered, *stageInfo);
    if (!teamAndLent.first) return nullptr;
    // HeroList holds plain pointers, so these lists own nothing. The owners are offered and
    // teamAndLent.second, and the start action has to carry copies of both.
    TeamSelectPanel::HeroList available;
    for (const GeneralizedEventModel::HeroPtr& hero : offered) available.push_back(hero.get());
    TeamSelectPanel::HeroList required;
    if (teamAndLent.second) required.push_back(teamAndLent.second.get());
    // offered and lent are not used in the body. They are captured for ownership alone, and
    // dropping them would leave the panel's hero pointers dangling.
    auto start = [stageInfo, offered, lent = teamAndLent.second](Team& selected) {
        const GeneralizedEventModel* model = GeneralizedEventModel::instance();
        GameController* spine = GameController::instance();
        // The stage is tested again at the moment of starting, because time has passed since the
        // panel opened and the event's state may have changed.
        if (model && spine && model->CheckEventStagePlayable(stageInfo.get(), true))
            BattleStarters::StartGeneralizedEvent(*spine, stageInfo, selected);
    };
    // stageInfo can be moved here because the start action, built above, already holds its own
    // copy.
    return TeamSelectPanel::CreateGeneralizedEventPanel(std::move(teamAndLent.first), std::move(available),
                                                        std::move(required), std::move(stageInfo), std::move(start));
}

namespace {

/// Whether the slot heroes meet the node's requirements: every placed hero has the stars and
/// the tag, and the named hero is among them. Empty slots meet the all-heroes rules.
bool MeetsGauntletRequirements(const TeamSelectPanel::HeroList& slots, const GauntletStageNodeInfo& node) {
    // Starts as true when the node names no hero. When it does name one, a team of empty slots
    // fails, although it would pass the star and tag rules.
    bool namedHeroPlaced = node.HeroID.empty();
    for (const HeroData* hero : slots) {
        if (!hero) continue;
        // A minimum of 0 means no star rule. With a minimum of 3, slots of 4 stars, nothing and 2
        // stars fail at the third slot.
        if (node.MinHeroStars > 0 && hero->stars() < node.MinHeroStars) return false;
        if (!node.HeroTag.empty() && !hero->GetTagsSet().contains(node.HeroTag)) return false;
        namedHeroPlaced = namedHeroPlaced || hero->id() == node.HeroID;
    }
    return namedHeroPlaced;
}

}  // namespace

TeamSelectPanel* TeamSelectPanel::CreateGauntletPanel(std::shared_ptr<Team> team, HeroList availableHeroes,
                                                      const GauntletStageNodeInfo& gauntletStageNodeInfo,
                                                      TeamAction onTeamSelect) {
    TeamSelectPanel* panel = CreatePanel(PanelMode::Gauntlet);
    if (!panel) return nullptr;
    GauntletModel* gauntlet = GauntletModel::instance();
    panel->heroSortingTypes.push_back(HeroSortingType::Stamina);
    panel->ClaimTopBar(TopPlayerBarDisplayOptions::NoDisplay());
    std::string sign = GauntletModel::GetLocalizedGauntletNodeName(gauntletStageNodeInfo, false);
    // The effect's name is looked up by a key made from the enum's own name, so renaming an enum
    // value also changes the key that the texts must contain.
    if (gauntletStageNodeInfo.HasStageEffect)
        sign += " - " + LocalizationModel::GetLocalizedString(
                            "GAUNTLET_STAGE_EFFECT_NAME_" + ZVTool::GetEnumString(gauntletStageNodeInfo.StageEffect));
    panel->ShowSign(sign, std::nullopt);
    ShowCost(*panel, std::string(kStaminaCostSprite) + kOneAttempt);
    const bool hasRequirement = !gauntletStageNodeInfo.HeroTag.empty() || gauntletStageNodeInfo.MinHeroStars > 0 ||
                                !gauntletStageNodeInfo.HeroID.empty();
    if (panel->heroRequirementButton) panel->heroRequirementButton->gameObject().SetActive(hasRequirement);
    if (hasRequirement && panel->requirementsLabelText) panel->requirementsLabelText->SetText("GAUNTLET_REQUIREMENTS");

    // Only heroes that meet the node's stars and tag with stamina left may fight; the others
    // are listed locked. The tavern's recruits that the node allows are offered in their own
    // section, and a hero the node names in the required one.
    std::erase(availableHeroes, nullptr);
    // Copied after the nulls are removed but before the node's filter, so it still includes the
    // heroes that the node rules out. availableHeroes itself is rebuilt further down with just
    // those that may fight.
    panel->allUnlockedGauntletHeroes = availableHeroes;
    // Declared outside the model branch so that the check can capture it. The panel's tavern lists
    // hold plain pointers, and that capture keeps the recruits alive.
    std::vector<GauntletModel::HeroPtr> tavern;
    if (gauntlet) {
        std::vector<GauntletModel::HeroPtr> offered;
        // The model works on shared pointers, so each hero is wrapped in one that has no owner. It
        // points at the hero but never deletes it, and the caller's heroes must outlive the
        // panel's use of them.
        for (HeroData* hero : availableHeroes)
            offered.push_back(std::shared_ptr<HeroData>(std::shared_ptr<HeroData>{}, hero));  // not owned
        gauntlet->RemoveHeroesThatDontMatchTheRequirements(gauntletStageNodeInfo, offered);
        tavern = gauntlet->GetTavernHeroes();
        const std::vector<GauntletModel::HeroPtr> allowed = gauntlet->GetAllowedTavernHeroes(gauntletStageNodeInfo);
        const std::string& named = gauntletStageNodeInfo.HeroID;
        TeamSelectPanel::HeroList priority;
        if (!named.empty()) {
            if (panel->priorityHeroesBannerSprite) panel->priorityHeroesBannerSprite->gameObject().SetActive(true);
            // This callback takes the raw panel, as the delegate it listens to is a member of that
            // same panel.
            panel->reactions.push_back(
                panel->TeamChangedDelegate.Subscribe([panel](HeroData*, bool) { panel->UpdateGauntletPriorityHeroText(); }));
            for (const GauntletModel::HeroPtr& hero : allowed)
                if (hero && hero->id() == named) priority.push_back(hero.get());
            // No null test is needed on the hero, because the nulls were erased before offered was
            // filled.
            auto own = std::find_if(offered.begin(), offered.end(),
                                    [&named](const GauntletModel::HeroPtr& hero) { return hero->id() == named; });
            // The player's own copy moves from the ordinary list to the priority one, so it is not
            // listed twice. The pointer is read before the erase, which invalidates the iterator.
            if (own != offered.end()) {
                priority.push_back(own->get());
                offered.erase(own);
            }
            if (priority.empty() && panel->noPriorityHeroesText) {
                panel->noPriorityHeroesText->gameObject().SetActive(true);
                panel->noPriorityHeroesText->SetText("GAUNTLET_NO_REQUIRED_HEROES");
            }
            heroparts::SetActive(panel->priorityHeroesContainer, !priority.empty());
            panel->gauntletPriorityHeroes = priority;
            panel->gauntletRequiredHeroId = named;
            // Called once by hand after the list and the id are stored, since the subscription
            // above runs only when the team changes.
            panel->UpdateGauntletPriorityHeroText();
        }
        auto isPriority = [&priority](const HeroData* hero) {
            return std::find(priority.begin(), priority.end(), hero) != priority.end();
        };
        // The recruits end up in separate groups. With A, B and C in the tavern, A and B allowed
        // and A the named hero, A is in the priority list, B goes here and C goes to the locked
        // list.
        for (const GauntletModel::HeroPtr& hero : allowed)
            if (hero && !isPriority(hero.get()) && (named.empty() || hero->id() != named))
                panel->gauntletAllowedTavernHeroes.push_back(hero.get());
        for (const GauntletModel::HeroPtr& hero : tavern) {
            const bool isAllowed = std::find(allowed.begin(), allowed.end(), hero) != allowed.end();
            if (hero && !isAllowed && !isPriority(hero.get())) panel->gauntletLockedTavernHeroes.push_back(hero.get());
        }
        // The list is refilled with plain pointers from the filtered wrappers. The wrappers end
        // with this block, but the heroes do not, as the wrappers never owned them.
        availableHeroes.clear();
        for (const GauntletModel::HeroPtr& hero : offered) availableHeroes.push_back(hero.get());
    }
    // A copy, because the check outlives this call and the node was passed by reference.
    const GauntletStageNodeInfo node = gauntletStageNodeInfo;
    engine::Handle<TeamSelectPanel> self(panel);
    // tavern is captured for ownership and is not read in the body. The tests stop at the first
    // failure, so the player sees one alert at a time: requirements, then missing heroes, then
    // stamina.
    auto check = [self, node, tavern] {
        if (!self) return false;
        const HeroList slots = self->SlotHeroes();
        if (!MeetsGauntletRequirements(slots, node)) {
            self->ShowAlert("GAUNTLET_REQUIREMENT_TITLE");
            return false;
        }
        // An incomplete team is refused only while there is someone left to add. With 5 usable
        // heroes, 3 placed and a slot open, the alert shows; with 2 usable and both placed, the
        // team passes.
        const int filled = int(std::count_if(slots.begin(), slots.end(), [](const HeroData* hero) { return hero != nullptr; }));
        if (filled < self->CountUsableHeroes() && !self->HeroSlotsFilled()) {
            self->ShowAlert(MISSING_HEROES_LOCALIZATION_KEY);
            return false;
        }
        const GauntletModel* model = GauntletModel::instance();
        // Stamina is read when the check runs, not when the panel opens, and one hero below 1 is
        // enough to refuse the team. Without a model this test is skipped.
        const bool tired = model && std::any_of(slots.begin(), slots.end(), [model](const HeroData* hero) {
            return hero && model->GetHeroStamina(hero->uuid()) < 1;
        });
        if (tired) {
            AlertPanels::CreateAlertPanel(DialogRequest{.title = INSUFFICIENT_STAMINA_TITLE, .description = Error_14006});
            return false;
        }
        return true;
    };
    panel->InitPanelCommon(CommonSetUp{.team = std::move(team),
                                       .availableHeroes = std::move(availableHeroes),
                                       .enemies = StageEnemies(gauntletStageNodeInfo.Stage),
                                       .farmedRewards = gauntletStageNodeInfo.Rewards.GetRewardList(),
                                       .playabilityCheck = std::move(check),
                                       .onTeamSelect = std::move(onTeamSelect),
                                       .baseLevel = gauntletStageNodeInfo.BaseLevel});
    return panel;
}

// Reuses the campaign mode for choosing a team without a battle, so it passes no enemies, rewards
// or playability check and sets no stageID. It is also the one factory here that supplies an
// action for the back button.
TeamSelectPanel* TeamSelectPanel::CreateTeamPreset(std::shared_ptr<Team> team, HeroList availableHeroes,
                                                   TeamAction onTeamSelect, TeamAction onBackButtonClicked) {
    TeamSelectPanel* panel = CreatePanel(PanelMode::Campaign);
    if (!panel) return nullptr;
    panel->InitPanelCommon(CommonSetUp{.team = std::move(team),
                                       .availableHeroes = std::move(availableHeroes),
                                       .onTeamSelect = std::move(onTeamSelect),
                                       .baseLevel = 1,
                                       .delayPanelDestruction = false,
                                       .onBackButtonClicked = std::move(onBackButtonClicked)});
    // The flag is set before the text, so that "Select Team" is taken as it stands and not looked
    // up as an id, as the requirement labels above are.
    if (panel->selectButtonText) {
        panel->selectButtonText->skipLocalization = true;  // a literal, not a localization id
        panel->selectButtonText->SetText("Select Team");
    }
    return panel;
}
