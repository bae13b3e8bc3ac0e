/*
 * Runs the panel where the player picks how many battles of one campaign, dungeon or event stage
 * to fight automatically. One of three Inits records the game type and its stage, and most later
 * steps branch on that type. An option tap stores its index and goes through RefreshAutoBattle to
 * RefreshWith, which caps the option at what the player can pay for and redraws the labels and the
 * main button. That button opens the stage's own panel, sends the battles, or offers what is
 * lacking. The reply shows the rewards and refreshes the counts.
 */
#include "src/features/heroes/AutoBattlePanelScript.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleStarters.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/DungeonModel.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/MainCampaignModel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/PlayerModel.h"
#include "src/foundation/ServerResponse.h"
#include "src/ui/OptionsController.h"
#include "src/ui/PanelModel.h"
#include "src/ui/RewardPanelRequest.h"
#include "src/ui/UiPanelIds.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/ItemDisplayScript.h"
#include "src/ui/AlertPanels.h"
#include "src/features/heroes/HeroPanels.h"
#include "src/features/heroes/StageModeHooks.h"
#include "src/ui/StorePopupPanels.h"

namespace {

// Inline sprite tags, placed in front of a number in the button's cost text.
constexpr const char* kEnergySprite = "<sprite=8>";
constexpr const char* kDungeonAttemptSprite = "<sprite=17>";
constexpr const char* kTimeStoneSprite = "<sprite=16>";
constexpr engine::Vec2 kRewardTileSize{2.5f, 2.2f};  // wide enough for a hero's name to read

// Player, energy and time stones.
const TopPlayerBarDisplayOptions& CampaignDisplay() {
    // Built on first use and then shared by later campaign panels.
    static const TopPlayerBarDisplayOptions options(
        TopPlayerBarDisplayRequest{.player = true, .energy = true, .timeStones = true});
    return options;
}

// Player, time stones and tower tokens.
const TopPlayerBarDisplayOptions& DungeonDisplay() {
    static const TopPlayerBarDisplayOptions options(
        TopPlayerBarDisplayRequest{.player = true, .timeStones = true, .dungeonTokens = true});
    return options;
}

// When unlocked, time stones neither limit the number of battles nor appear in the cost, and no
// refill of them is offered.
bool InfinityStone(const PlayerModel& player) { return player.IsInfinityStoneUnlocked(); }

// The daily cap's reset, refreshing the counts as it closes.
void OpenStageCapResetPanel(const CampaignStageInfo& stage, engine::Handle<AutoBattlePanelScript> autoBattle) {
    // Does nothing when no such hook is installed. The closing callback holds a handle instead of
    // a pointer, because this panel may be gone by the time the other one closes.
    if (const auto open = StageModeHooks::Installed().stageCapResetPanel)
        open(stage.StageKey, [autoBattle] {
            if (AutoBattlePanelScript* panel = autoBattle.Get()) panel->RefreshAutoBattle();
        });
}
// The energy refill, refreshing the counts as it closes.
void OpenEnergyBoostPanel(engine::Handle<AutoBattlePanelScript> autoBattle) {
    StorePopupPanels::CreateEnergyBoostPanelScript([autoBattle] {
        if (AutoBattlePanelScript* panel = autoBattle.Get()) panel->RefreshAutoBattle();
    });
}
// The panel refreshes the counts when the time-stone refill closes.
void OpenTimeStoneBoostPanel(engine::Handle<AutoBattlePanelScript> autoBattle) {
    StorePopupPanels::CreateTimeStoneBoostPanelScript([autoBattle] {
        if (AutoBattlePanelScript* panel = autoBattle.Get()) panel->RefreshAutoBattle();
    });
}
// The event's energy refill, refreshing the counts as it closes.
void OpenEventEnergyBoostPanel(const GeneralizedEvents::GeneralizedEventStageInfo& stage,
                               engine::Handle<AutoBattlePanelScript> autoBattle) {
    const auto open = StageModeHooks::Installed().eventEnergyBoostPanel;
    if (const GeneralizedEventModel* events = GeneralizedEventModel::instance(); events && open)
        open(*events, &stage, [autoBattle] {
            if (AutoBattlePanelScript* panel = autoBattle.Get()) panel->RefreshAutoBattle();
        });
}
void OpenStagePanel(const CampaignStageKey& stageKey) {
    MainCampaignModel* campaign = MainCampaignModel::instance();
    CampaignStageInfo* stage = campaign ? campaign->GetStageInfo(stageKey) : nullptr;
    // A key the campaign does not know, or a missing hook, opens nothing.
    if (const auto open = StageModeHooks::Installed().campaignStagePanel; stage && open) open(*stage);
}
void ShowRewards(const std::vector<Item>& rewards, const std::vector<Item>& levelUpRewards) {
    PanelModel* panels = PanelModel::instance();
    // An empty reward list opens no screen, even if there are level-up rewards.
    if (!panels || rewards.empty()) return;
    PanelRegistry::OfRun().Open(UiPanelIds::kRewardScreen, {.rewards = rewards,
                                                           .prependChestAnimation = true,
                                                           .shouldFlyItems = true,
                                                           .playerLevelUpRewards = levelUpRewards});
}

}  // namespace

void AutoBattlePanelScript::Awake() {
    PanelScript::Awake();
    if (GameController* spine = GameController::instance())
        subscriptions.push_back(spine->GameStateChangedDelegate.Subscribe([this](GameState state) {
            // Energy, attempts or time stones may have been spent in a battle, so the counts are
            // taken again on return to the menu. This can arrive before any Init:
            // RefreshAutoBattle then finds no stage and returns.
            if (state == GameState::Menu) RefreshAutoBattle();
        }));
    if (PlayerModel* player = PlayerModel::instance())
        subscriptions.push_back(player->InfinityStoneAcquired.Subscribe([this] { RefreshAutoBattle(); }));
}

void AutoBattlePanelScript::OnDestroy() {
    PanelScript::OnDestroy();
    if (GameController::isGameQuitting()) return;
    // Takes back the option that Init added, so the currencies of this panel do not stay on the
    // top bar after it closes.
    TopPlayerBarScript::RemoveHUDDisplayOption(barDisplayID);
    subscriptions.clear();
    eventEndCallback.Cancel();
}

// Looked up on each call, so that attempts and stars come from the model's present record. Null
// when the campaign model or the key is missing; the dungeon and event Inits set no key.
CampaignStageInfo* AutoBattlePanelScript::Stage() const {
    MainCampaignModel* campaign = MainCampaignModel::instance();
    return campaign && stageKey ? campaign->GetStageInfo(*stageKey) : nullptr;
}

engine::Clickable* AutoBattlePanelScript::GetAutoBattleButton() const { return autoBattleButton.Get(); }

// ---- set-up ---------------------------------------------------------------------------------

void AutoBattlePanelScript::Init(const CampaignStageKey& key) {
    // Set first, because the option click below reads the game type and the stage to choose its
    // table and limits.
    gameType = GameType::MainGame;
    stageKey = key;
    const CampaignStageInfo* stage = Stage();
    // The key counts from zero and the name from one: area 0, stage 4 is shown as 1 and 5.
    std::string name = LocalizationModel::GetFormattedString("STAGE_NAME", key.AreaIndex + 1, key.StageIndex + 1);
    // Appended, not joined to a temporary: GCC's -O3 warns of a bogus copy bound on the joined form.
    if (key.DifficultyIndex > 0)
        name.append(" ").append(LocalizationModel::GetLocalizedString("HEROIC_STAGE_NAME_SUFFIX"));
    if (title) HeroUISetters::ShowPlain(*title, name);
    // The first-time rewards are listed only while the stage has no star.
    if (stage) SetUpRewards(stage->Rewards, stage->FarmRewards, stage->StageData.StarsReceived < 1);
    const OptionsController* options = OptionsController::instance();
    // Restores the last chosen option through the same path as a tap, which also draws the counts,
    // so the stage must be known by now. Without an options controller, option 1 is taken.
    AutoBattleAttemptsButtonClicked(options ? options->CampaignAutoBattleDefaultIndex : 1);
    barDisplayID = TopPlayerBarScript::AddHUDDisplayOption(CampaignDisplay());
    CommonSetUp();
}

void AutoBattlePanelScript::Init(const DungeonStageInfo& stage) {
    gameType = GameType::Dungeon;
    dungeonStageInfo = stage;
    if (title) HeroUISetters::ShowPlain(*title, DungeonModel::GetLocalizedStageName(stage));
    const DungeonModel* dungeons = DungeonModel::instance();
    // With no dungeon model the stage counts as not complete, and its first-time rewards are
    // listed.
    SetUpRewards(stage.Rewards, stage.FarmRewards, !dungeons || !dungeons->IsStageComplete(stage));
    const OptionsController* options = OptionsController::instance();
    AutoBattleAttemptsButtonClicked(options ? options->DungeonAutoBattleDefaultIndex : 1);
    barDisplayID = TopPlayerBarScript::AddHUDDisplayOption(DungeonDisplay());
    CommonSetUp();
}

void AutoBattlePanelScript::Init(EventStagePtr stage) {
    gameType = GameType::GeneralizedEvent;
    generalizedEventStageInfo = std::move(stage);
    const GeneralizedEventModel* events = GeneralizedEventModel::instance();
    // Leaves before CommonSetUp, so a panel without a stage or event model has no working buttons.
    if (!generalizedEventStageInfo || !events) {
        ZVDebug::LogError("The auto-battle panel was opened for no event stage");
        return;
    }
    // May be null for an event the model does not know: the panel still opens, but without an end
    // timer.
    const GeneralizedEventModel::EventPtr event = events->GetEventInfo(generalizedEventStageInfo->EventID);
    if (title) HeroUISetters::ShowPlain(*title, events->GetLocalizedStageName(*generalizedEventStageInfo));
    SetUpGeneralizedEventRewards(*generalizedEventStageInfo);
    const OptionsController* options = OptionsController::instance();
    AutoBattleAttemptsButtonClicked(options ? options->GeneralizedEventAutoBattleDefaultIndex : 1);
    const auto topBar = StageModeHooks::Installed().eventTopBar;
    barDisplayID = TopPlayerBarScript::AddHUDDisplayOption(topBar ? topBar(event.get(), true) : TopPlayerBarDisplayOptions());
    // The panel closes itself when the event ends. The handle turns the callback into a no-op if
    // the panel was closed earlier.
    if (event)
        eventEndCallback.Replace(event->EventEndTime(), [self = engine::Handle<AutoBattlePanelScript>(this)] {
            if (AutoBattlePanelScript* panel = self.Get()) panel->DestroyPanel();
        });
    CommonSetUp();
}

// Shared last step of the three Inits. Subscriptions are added without dropping earlier ones, so a
// panel must be initialised once: after a second call each tap would act twice.
void AutoBattlePanelScript::CommonSetUp() {
    if (rewardsLabel) rewardsLabel->SetText("POSSIBLE_REWARDS");
    for (size_t i = 0; i < autoBattleAttemptsButtons.size(); ++i)
        if (engine::Clickable* option = autoBattleAttemptsButtons[i].Get())
            subscriptions.push_back(option->onClick.Subscribe([this, i] { AutoBattleAttemptsButtonClicked(int(i)); }));
    if (autoBattleButton) subscriptions.push_back(autoBattleButton->onClick.Subscribe([this] { AutoButtonClicked(); }));
}

// Rebuilds the tiles from nothing, so it can be called again when the rewards on offer change. The
// order is first-time, limited, then farm rewards.
void AutoBattlePanelScript::SetUpRewards(const std::vector<Item>& rewards, const std::vector<Item>& farmRewards,
                                         bool giveFirstTimeRewards, const std::vector<Item>& limitedRewards) {
    for (const engine::Handle<ItemDisplayScript>& tile : itemScripts)
        if (tile) engine::Destroy(&tile->gameObject());
    itemScripts.clear();
    if (giveFirstTimeRewards)
        for (const Item& item : rewards) CreateEntry(item);
    for (const Item& item : limitedRewards) CreateEntry(item);
    for (const Item& item : farmRewards) CreateEntry(item);
}

void AutoBattlePanelScript::SetUpGeneralizedEventRewards(const GeneralizedEvents::GeneralizedEventStageInfo& stage) {
    std::vector<Item> limited;
    // The limited reward gets a tile only while the event still has it to give.
    if (stage.LimitedReward && stage.IsLimitedRewardRemaining()) limited.push_back(*stage.LimitedReward);
    SetUpRewards(stage.Rewards(), stage.FarmRewards, !stage.GeneralizedEventStageData().StageCompleted, limited);
}

// First-time, limited and farm tiles look alike: the reward tiles have no frames to tell them.
void AutoBattlePanelScript::CreateEntry(const Item& item) {
    if (!rewardsParentTransform) return;
    ItemDisplayScript* tile = ItemDisplayScript::Build(*rewardsParentTransform, "RewardItem", kRewardTileSize, 0, 0);
    tile->Init(item, false);
    // Made after the panel was placed: drawn through the panel's camera like the rest of it.
    tile->gameObject().SetLayerRecursively(rewardsParentTransform->Layer());
    itemScripts.emplace_back(tile);
}

// ---- options and counts ---------------------------------------------------------------------

const int* AutoBattlePanelScript::OptionTable() const {
    // The number of battles behind each option, by mode; campaign stages above difficulty 0 have
    // their own table. The limit methods read the last entry as the ceiling, so it must be the
    // table's largest.
    if (gameType == GameType::Dungeon) return dungeonAutoBattleAttemptsDefine;
    if (gameType == GameType::GeneralizedEvent) return generalizedEventAutoBattleAttemptsDefine;
    return stageKey && stageKey->DifficultyIndex > 0 ? campaignHeroicAutoBattleAttemptsDefine
                                                     : campaignAutoBattleAttemptsDefine;
}

// The most battles the player can pay for now, whichever option is chosen. Suppose the last option
// is 30, energy is 65 at 6 a battle, and there are 8 time stones: energy allows 10 and the stones
// 8. On a higher difficulty with a daily cap of 10 and 7 attempts made, 3 are left, so the result
// is 3.
int AutoBattlePanelScript::MaxBattles() const {
    const PlayerModel* player = PlayerModel::instance();
    const CampaignStageInfo* stage = Stage();
    if (!player || !stage) return 0;
    const int desired = OptionTable()[kOptionCount - 1];
    // The test avoids a division by zero: a stage with no energy cost yields 0 battles.
    int battles = std::min(desired, stage->Energy > 0 ? player->Energy() / stage->Energy : 0);
    if (!InfinityStone(*player)) battles = std::min(battles, player->TimeStones());
    if (stageKey->DifficultyIndex > 0)
        battles = std::min(battles, ServerVarsModel::StageDailyCap - stage->StageData.StageDailyAttempts);
    // Attempts beyond the daily cap would make the count negative; it is held at 0.
    return std::max(0, battles);
}

// The same limit for a dungeon stage, without energy: each battle takes one attempt, and the
// attempts are counted for the whole dungeon, not for the stage.
int AutoBattlePanelScript::MaxDungeonBattles() const {
    const PlayerModel* player = PlayerModel::instance();
    const DungeonModel* dungeons = DungeonModel::instance();
    if (!player || !dungeons || !dungeonStageInfo) return 0;
    int battles = std::min(OptionTable()[kOptionCount - 1],
                           dungeons->GetRemainingAttemptsInDungeon(dungeonStageInfo->DungeonId));
    if (!InfinityStone(*player)) battles = std::min(battles, player->TimeStones());
    return std::max(0, battles);
}

int AutoBattlePanelScript::MaxGeneralizedEventBattles() const {
    const PlayerModel* player = PlayerModel::instance();
    const GeneralizedEventModel* events = GeneralizedEventModel::instance();
    if (!player || !events || !generalizedEventStageInfo) return 0;
    const int cost = generalizedEventStageInfo->Energy;
    // Event battles are paid from the energy the event model names for this stage, where campaign
    // battles read the player's own.
    const int energy = events->GetAppropriateEventEnergyAmount(generalizedEventStageInfo.get());
    int battles = std::min(OptionTable()[kOptionCount - 1], cost > 0 ? energy / cost : 0);
    if (!InfinityStone(*player)) battles = std::min(battles, player->TimeStones());
    return std::max(0, battles);
}

// Serves both the option taps and the Inits, which pass a stored index. The clamp keeps an index
// outside the tables from being read: -1 becomes 0, the option that is off.
void AutoBattlePanelScript::AutoBattleAttemptsButtonClicked(int buttonIndex) {
    PlayTapSound();
    autoBattleAttemptsIndex = std::clamp(buttonIndex, 0, kOptionCount - 1);
    for (size_t i = 0; i < autoBattleAttemptsSelectedSprite.size(); ++i)
        if (engine::GameObject* look = autoBattleAttemptsSelectedSprite[i].Get())
            look->SetActive(int(i) == autoBattleAttemptsIndex);
    // The conditional yields a reference to one of three stored defaults and assigns to it, so
    // each mode remembers its own last option.
    if (OptionsController* options = OptionsController::instance())
        (gameType == GameType::Dungeon             ? options->DungeonAutoBattleDefaultIndex
         : gameType == GameType::GeneralizedEvent ? options->GeneralizedEventAutoBattleDefaultIndex
                                                   : options->CampaignAutoBattleDefaultIndex) = autoBattleAttemptsIndex;
    RefreshAutoBattle();
}

// Gathers the limit, the currency tag and the price of one battle for the mode, then lets
// RefreshWith draw them. It reads the models afresh each time, so any change of energy, stones or
// attempts can be answered by calling it.
void AutoBattlePanelScript::RefreshAutoBattle() {
    if (gameType == GameType::Dungeon) {
        // The price is 1 because a dungeon battle costs one attempt.
        if (dungeonStageInfo) RefreshWith(MaxDungeonBattles(), kDungeonAttemptSprite, 1, {});
        return;
    }
    if (gameType == GameType::GeneralizedEvent) {
        const GeneralizedEventModel* events = GeneralizedEventModel::instance();
        if (!generalizedEventStageInfo || !events) return;
        const GeneralizedEventModel::EventPtr event = events->GetEventInfo(generalizedEventStageInfo->EventID);
        // Any temporary string behind this pointer lives until the end of the statement;
        // RefreshWith formats it at once and does not keep the pointer.
        RefreshWith(MaxGeneralizedEventBattles(), events->GetEnergyTextSprite(event.get()).c_str(),
                    generalizedEventStageInfo->Energy, {});
        return;
    }
    const CampaignStageInfo* stage = Stage();
    if (!stage) return;
    std::string suffix;
    // Attempts left today out of the cap: with a cap of 10 and 3 made, the button ends in [7/10].
    if (stageKey->DifficultyIndex > 0)
        suffix = ZVTool::Format(" [{0}/{1}]", ServerVarsModel::StageDailyCap - stage->StageData.StageDailyAttempts,
                                ServerVarsModel::StageDailyCap);
    RefreshWith(MaxBattles(), kEnergySprite, stage->Energy, suffix);
}

void AutoBattlePanelScript::RefreshWith(int max, const char* energySprite, int energyPerBattle,
                                        std::string buttonSuffix) {
    const PlayerModel* player = PlayerModel::instance();
    if (!player) return;
    const int* table = OptionTable();
    // The target is what the option promises and autoBattleAttempts what can be paid for: option
    // 10 with a limit of 4 gives 10 and 4. AutoButtonClicked sends the second, and
    // OpenWhatIsLacking compares time stones with the first.
    targetAutoBattleAttempts = table[autoBattleAttemptsIndex];
    autoBattleAttempts = std::min(targetAutoBattleAttempts, max);

    for (size_t i = 0; i < autoBattleAttemptsTexts.size() && i < size_t(kOptionCount); ++i) {
        ZVText* label = autoBattleAttemptsTexts[i].Get();
        if (!label) continue;
        // The first option means no automatic battles. The others shrink to the limit, so 10 reads
        // x4 when 4 can be paid for, but with a limit of 0 it keeps its full x10 and does not read
        // x0.
        if (i == 0) label->SetText("OFF");
        else HeroUISetters::ShowPlain(*label, ZVTool::Format("x{0}", max >= 1 ? std::min(table[i], max) : table[i]));
    }
    std::string buttonLabel;
    const char* sprite = nullptr;
    std::string cost;
    // With the option off, the button offers an ordinary battle at the price of one.
    if (autoBattleAttemptsIndex == 0) {
        buttonLabel = LocalizationModel::GetLocalizedString("BATTLE");
        sprite = "buttonOrangeCurrency";
        cost = ZVTool::Format("{0} {1}", energySprite, energyPerBattle);
    } else {
        buttonLabel = LocalizationModel::GetLocalizedString("AUTO_BATTLE");
        sprite = "buttonGreenCurrency";
        // When not even one battle can be paid for, the price of the whole option is shown, so the
        // player sees what it takes. At 6 energy a battle, option 10 costs 24 with a limit of 4,
        // and 60 with a limit of 0.
        const int n = max >= 1 ? autoBattleAttempts : targetAutoBattleAttempts;
        const std::string energy = ZVTool::Format("{0} {1}", energySprite, energyPerBattle * n);
        // Each automatic battle takes one time stone, so the stone price equals the number of
        // battles.
        cost = InfinityStone(*player) ? energy : ZVTool::Format("{0} {1} ", kTimeStoneSprite, n) + energy;
    }
    buttonLabel += buttonSuffix;
    if (autoBattleButtonText) HeroUISetters::ShowPlain(*autoBattleButtonText, buttonLabel);
    if (autoBattleButtonSprite) autoBattleButtonSprite->SetSprite(panelparts::kSpriteCollection, sprite);
    if (autoBattleButtonCostText) HeroUISetters::ShowPlain(*autoBattleButtonCostText, cost);
}

// ---- the main button ------------------------------------------------------------------------

void AutoBattlePanelScript::AutoButtonClicked() {
    PlayTapSound();
    // The button acts on autoBattleAttempts, which must match what the player owns at the moment
    // of the tap.
    RefreshAutoBattle();
    DungeonModel* dungeons = DungeonModel::instance();
    // Tested before the option is looked at, since an ordinary dungeon battle needs an attempt as
    // much as an automatic one does.
    if (gameType == GameType::Dungeon && dungeons && dungeonStageInfo &&
        dungeons->GetRemainingAttemptsInDungeon(dungeonStageInfo->DungeonId) < 1) {
        engine::Handle<AutoBattlePanelScript> self(this);
        if (const auto open = StageModeHooks::Installed().dungeonNoAttemptsPanel)
            open(*dungeons, dungeonStageInfo->DungeonId, [self] {
                if (AutoBattlePanelScript* panel = self.Get()) panel->RefreshAutoBattle();
            });
        return;
    }
    // Option off: the stage's own panel opens and no battle is sent from here.
    if (autoBattleAttemptsIndex == 0) {
        PanelModel* panels = PanelModel::instance();
        const auto openDungeonStage = StageModeHooks::Installed().dungeonStagePanel;
        if (gameType == GameType::Dungeon && dungeonStageInfo && panels) {
            if (openDungeonStage) openDungeonStage(*dungeonStageInfo);
        } else if (gameType == GameType::GeneralizedEvent && generalizedEventStageInfo && panels) {
            // An event stage must pass the model's check first; dungeon and campaign stages open
            // without one here.
            const GeneralizedEventModel* events = GeneralizedEventModel::instance();
            if (events && events->CheckEventStagePlayable(generalizedEventStageInfo.get(), true))
                HeroPanels::CreateGeneralizedEventStagePanel(generalizedEventStageInfo);
        } else if (stageKey)
            OpenStagePanel(*stageKey);
        return;
    }
    // A partly affordable option still runs: option 10 with a limit of 4 sends 4 battles. Only a
    // count of 0 goes on to the refills.
    if (autoBattleAttempts > 0) return DoAutoBattle(autoBattleAttempts);
    OpenWhatIsLacking();
}

void AutoBattlePanelScript::OpenWhatIsLacking() {
    if (gameType == GameType::Dungeon) {
        // Attempts remain, so the time stones are what lacks.
        AlertPanels::CreateAlertPanel({.title = "NO_TIME_STONES_TITLE", .description = "NO_TIME_STONES_DESC"});
        return;
    }
    const PlayerModel* player = PlayerModel::instance();
    if (gameType == GameType::GeneralizedEvent) {
        if (!generalizedEventStageInfo || !player) return;
        // Stones are compared with the whole option, not with one battle, and before energy: 3
        // stones against an option of 10 open the stone refill even if the energy is 0 as well.
        if (!InfinityStone(*player) && player->TimeStones() < targetAutoBattleAttempts)
            OpenTimeStoneBoostPanel(engine::Handle<AutoBattlePanelScript>(this));
        else
            OpenEventEnergyBoostPanel(*generalizedEventStageInfo, engine::Handle<AutoBattlePanelScript>(this));
        return;
    }
    const CampaignStageInfo* stage = Stage();
    if (!stage || !player) return;
    // The daily cap comes first, because neither stones nor energy would allow another battle once
    // it is reached.
    if (stageKey->DifficultyIndex > 0 && stage->StageData.StageDailyAttempts >= ServerVarsModel::StageDailyCap)
        OpenStageCapResetPanel(*stage, engine::Handle<AutoBattlePanelScript>(this));
    else if (!InfinityStone(*player) && player->TimeStones() < targetAutoBattleAttempts)
        OpenTimeStoneBoostPanel(engine::Handle<AutoBattlePanelScript>(this));
    else
        OpenEnergyBoostPanel(engine::Handle<AutoBattlePanelScript>(this));
}

void AutoBattlePanelScript::DoAutoBattle(int attempts) {
    // Blocks input while the request is under way, so a second tap cannot send it again.
    // OnAutoBattleReply lifts the blocker by this id; a refused event stage and an unsupported
    // mode get no reply, so those branches lift it themselves.
    screenBlockerId = ScreenBlocker::Add(0, true);
    engine::Handle<AutoBattlePanelScript> self(this);
    // Holds a handle, as the answer may come after the panel was closed; it is then dropped
    // without showing rewards.
    auto reply = [self](const ServerResponse& response, const std::vector<Item>& rewards, const std::vector<Item>& levelUps) {
        if (AutoBattlePanelScript* panel = self.Get()) panel->OnAutoBattleReply(response, rewards, levelUps);
    };
    if (gameType == GameType::Dungeon && dungeonStageInfo) {
        BattleStarters::StartDungeonAutoBattleStage(*dungeonStageInfo, attempts, std::move(reply));
        return;
    }
    GeneralizedEventModel* events = GeneralizedEventModel::instance();
    if (gameType == GameType::GeneralizedEvent && generalizedEventStageInfo && events) {
        // A stage the model refuses sends nothing and never answers: its alert shows instead.
        const bool playable = events->CheckEventStagePlayable(generalizedEventStageInfo.get(), false);
        if (const auto start = StageModeHooks::Installed().startEventAutoBattle)
            start(*events, generalizedEventStageInfo, attempts, std::move(reply));
        if (!playable) ScreenBlocker::Remove(screenBlockerId);
        return;
    }
    // What is neither a dungeon nor an event stage must be a campaign stage the model knows.
    if (!stageKey || !Stage()) {
        ZVDebug::LogError("Trying to auto-battle an unsupported game mode.  How did you get in this situation?");
        ScreenBlocker::Remove(screenBlockerId);
        return;
    }
    BattleStarters::StartAutoBattleStage(*stageKey, attempts, std::move(reply));
}

void AutoBattlePanelScript::OnAutoBattleReply(const ServerResponse& response, const std::vector<Item>& rewards,
                                              const std::vector<Item>& levelUpRewards) {
    // Lifted before anything is opened, so the error or reward screen can take taps.
    ScreenBlocker::Remove(screenBlockerId);
    PanelModel* panels = PanelModel::instance();
    // On failure the error is shown, while the tiles and counts stay as they were.
    if (!response.IsSuccess()) {
        if (panels) AlertPanels::CreateErrorPanel(response.ErrorCode(), DialogRequest{});
        return;
    }
    ShowRewards(rewards, levelUpRewards);
    // The battles have used up energy, attempts or stones, so the limit and labels are worked out
    // again.
    RefreshAutoBattle();
    GeneralizedEventModel* events = GeneralizedEventModel::instance();
    if (gameType == GameType::GeneralizedEvent && generalizedEventStageInfo && events) {
        // The model must take in the rewards before the tiles are rebuilt, because the rebuild
        // asks it whether the limited reward remains and whether the stage is completed.
        events->UpdatePotentialLimitedRewardInfo(generalizedEventStageInfo->Key(), rewards);
        SetUpGeneralizedEventRewards(*generalizedEventStageInfo);
    }
}
