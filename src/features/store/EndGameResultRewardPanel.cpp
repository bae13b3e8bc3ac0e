/*
 * Takes the player from the end of a battle through the result banner to the reward screen or the
 * exit. Init runs first, at creation, and fills the statistics; ShowResult follows once the
 * content exists, and DisplayContent copies that content into members before the banner starts.
 * The banner's callback ends in DoneBannerAnim, which brings up the continue button.
 * ContinueButtonHandler then reaches NormalFlow, either directly or after the gauntlet stamina
 * cards, and the continued flag lets that happen once. The spinner, banner and stamina callbacks
 * hold a Handle to the panel and do nothing once it is gone.
 */
#include "src/features/store/EndGameResultRewardPanel.h"

#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreStatsModel.h"
#include "src/battle/presentation/VictoryScreenScript.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/features/store/GauntletStaminaEndGameDisplay.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/foundation/TweenHelpers.h"
#include "src/ui/PanelModel.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroStatRows.h"
#include "src/features/store/StorePanels.h"

namespace {

/// The statistics of the battle just played, which stay readable after it.
const CoreStatsModel* PlayedBattleStats() {
    // Null when there is no battle controller, so callers must check the result before using it.
    const CoreGameController* battle = CoreGameController::instance();
    return battle ? battle->Machinery().Stats() : nullptr;
}

/// Transparent black: the background could not be sampled.
bool IsClear(engine::Color c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f; }

}  // namespace

void EndGameResultRewardPanel::Init(ResultEnum result) {
    gameResult = result;
    // The button and its hint stay hidden until DoneBannerAnim, so the player cannot continue
    // before the content has been copied in.
    if (continueButton) continueButton->gameObject().SetActive(false);
    heroparts::SetActive(tapToContinue, false);
    // The handle is kept so that DisplayContent can stop the call: content that arrives within the
    // 2 s means the spinner never appears.
    spinnerCall = ZVTool::ScheduleCallback(
        kSpinnerDelaySeconds, [self = engine::Handle<EndGameResultRewardPanel>(this)] {
            if (self) heroparts::SetActive(self->spinner, true);
        },
        &gameObject());
    ShowStatistics();
    if (statsButton && statsButton->ActiveInHierarchy() && statsButtonUi)
        statsClick = statsButtonUi->onClick.Subscribe([] {
            // The statistics are looked up again at each click instead of capturing a pointer
            // here, because the battle controller may have gone by then.
            if (const CoreStatsModel* stats = PlayedBattleStats()) stats->CreateStatsPanel();
        });
}

// ---- statistics -------------------------------------------------------------------------------

void EndGameResultRewardPanel::ShowStatistics() {
    // Both boxes are hidden first so that the early return below, taken without a battle or a
    // total, leaves no empty frame on screen.
    heroparts::SetActive(statsContainer, false);
    heroparts::SetActive(individualStatsContainer, false);
    const CoreStatsModel* stats = PlayedBattleStats();
    const std::optional<StatsItem> total = stats ? stats->GetTotalDamageStatItem() : std::nullopt;
    if (!total) return;
    if (totalDamageStatsListItem) totalDamageStatsListItem->Init(total->name, total->valueStr, true);
    if (individualStatsContainer && statsRowTemplate) {
        // As many rows as the box holds, the largest shares first: the statistics panel lists
        // every share, and more rows would run over the buttons below the box.
        const auto* box = individualStatsContainer->GetComponent<engine::RectTransform>();
        const auto* column = individualStatsContainer->GetComponent<engine::VerticalLayoutGroup>();
        // Height still free in the box. With a box of 100, rows of 30 and a spacing of 5 it runs
        // 100, 65, 30, -5: the third row fits exactly and the fourth is refused. Without a
        // RectTransform the room is 0, so a row of any height is refused.
        float room = box ? box->SizeDelta().y : 0;
        for (const StatsItem& item : stats->GetIndividualDamageStatList()) {
            EndGameStatsListItem* row = statsRowTemplate(*individualStatsContainer);
            if (!row) continue;
            const float height = engine::RectTransform::On(row->gameObject()).SizeDelta().y;
            // A row has to be built before its height can be read, so the one that does not fit is
            // destroyed again. The loop stops there instead of trying the next item, which keeps a
            // smaller share from appearing while a larger one is left out.
            if (height > room) {
                engine::Destroy(&row->gameObject());
                break;
            }
            room -= height + (column ? column->spacing : 0);
            row->Init(item.name, item.valueStr, true);
            row->gameObject().SetActive(true);
        }
    }
    TintStatisticsBackground();
    heroparts::SetActive(statsContainer, true);
    heroparts::SetActive(individualStatsContainer, true);
}

void EndGameResultRewardPanel::TintStatisticsBackground() {
    const StageScript* stage = board.Get();
    if (!stage || !statsBG) return;
    const engine::Color pixel = stage->GetBackgroundPixelColor(kBackgroundSampleX, kBackgroundSampleY);
    if (IsClear(pixel)) return;
    statsBG->color = {pixel.r * kStatsBackgroundShade, pixel.g * kStatsBackgroundShade,
                      pixel.b * kStatsBackgroundShade, statsBG->color.a};
}

// ---- content ----------------------------------------------------------------------------------

void EndGameResultRewardPanel::ShowResult(const EndGameResultContent& content) {
    // The two branches differ only in the banner they start; both go through DisplayContent first.
    if (content.gameType == ::GameType::Tournament)
        DisplayContentTournament(content);
    else
        DisplayContentStandard(content);
}

// Must run before a banner starts, because the content is only a reference here, while the
// continue button and NormalFlow need its values much later.
void EndGameResultRewardPanel::DisplayContent(const EndGameResultContent& content) {
    AudioManager::StopMusic(kMusicFadeSeconds);
    gameType = content.gameType;
    board = content.board;
    // Rewards are appended to the list, whereas the level-up rewards below replace what was held.
    itemRewardList.insert(itemRewardList.end(), content.allRewards.begin(), content.allRewards.end());
    playerLevelUpRewards = content.playerLevelUpRewards;
    retryButtonDelegate = content.retryButtonDelegate;
    exitToMenuButtonDelegate = content.exitToMenuButtonDelegate;
    overrideChestOpen = content.overrideChestOpen;
    gauntletStaminaHeroes = content.gauntletStaminaHeroes;
    prependChestAnimation = content.prependChestAnimation;
    if (continueButton) continueClick = continueButton->onClick.Subscribe([this] { ContinueButtonHandler(); });
    // Stopping the call covers content that arrives before the spinner is due, and hiding the
    // spinner covers content that arrives after it. Both are needed, since either can happen.
    engine::RoutineScheduler::Current().Stop(spinnerCall);
    heroparts::SetActive(spinner, false);
}

void EndGameResultRewardPanel::DisplayContentStandard(const EndGameResultContent& content) {
    DisplayContent(content);
    VictoryScreenScript* screen = victoryScreenScript.Get();
    if (screen)
        screen->InitStandard(gameResult, content.previousStarCount, content.newStarCount, content.stageName,
                             [self = engine::Handle<EndGameResultRewardPanel>(this)] {
                                 if (self) self->DoneBannerAnim();
                             });
    // A result the victory screen has no banner for never ends its opening: continue at once.
    if (!screen || !screen->IsShowing()) DoneBannerAnim();
}

void EndGameResultRewardPanel::DisplayContentTournament(const EndGameResultContent& content) {
    DisplayContent(content);
    VictoryScreenScript* screen = victoryScreenScript.Get();
    // With no victory screen nothing would ever call back, and the player would be left without a
    // continue button.
    if (!screen) {
        DoneBannerAnim();
        return;
    }
    screen->InitTournament(content.previousHighScore, content.newScore,
                           [self = engine::Handle<EndGameResultRewardPanel>(this)] {
                               if (self) self->DoneBannerAnim();
                           });
}

// Calling this twice does no harm, as it only sets the same states again. DisplayContentStandard
// relies on that, since its fallback and the banner's callback can both lead here.
void EndGameResultRewardPanel::DoneBannerAnim() {
    if (continueButton) {
        continueButton->gameObject().SetActive(true);
        continueButton->interactable = true;
    }
    heroparts::SetActive(tapToContinue, true);
}

bool EndGameResultRewardPanel::IsContinueShown() const {
    // Looks at the whole hierarchy, so the answer is also false while a parent of the button is
    // hidden.
    return continueButton && continueButton->gameObject().ActiveInHierarchy();
}

// ---- continue ---------------------------------------------------------------------------------

void EndGameResultRewardPanel::ContinueButtonHandler() {
    if (continued) return;
    // A gauntlet battle that cost stamina counts it down on the hero cards first.
    if (gameType == ::GameType::Gauntlet && !gauntletStaminaHeroes.empty()) {
        // Created on the first tap and reused by later ones, since the display's state decides
        // what each tap means.
        if (!staminaDisplay) {
            engine::GameObject* cards = engine::GameObject::Create("GauntletStaminaCards", &transform());
            cards->SetLayerRecursively(gameObject().Layer());
            staminaDisplay = engine::Handle<GauntletStaminaEndGameDisplay>(cards->AddComponent<GauntletStaminaEndGameDisplay>());
        }
        GauntletStaminaEndGameDisplay& display = *staminaDisplay;
        // The first tap starts the count-down, a tap while it waits to decrement does so at once,
        // and a tap while it waits to exit ends it. Taps during the reveal or after the exit fall
        // to the default and are ignored. The continued flag stays false throughout, so that these
        // taps still get this far.
        switch (display.AnimationState) {
        case GauntletStaminaEndGameAnimationState::NotActive:
            PlayTapSound();
            if (victoryScreenScript) victoryScreenScript->gameObject().SetActive(false);
            display.Init(gauntletStaminaHeroes, [self = engine::Handle<EndGameResultRewardPanel>(this)] {
                if (!self || self->continued) return;
                // Set before NormalFlow so that a tap arriving from here on returns at the top of
                // ContinueButtonHandler.
                self->continued = true;
                self->NormalFlow();
            });
            return;
        case GauntletStaminaEndGameAnimationState::WaitingToDecrementStamina: display.DecrementGauntletStamina(); return;
        case GauntletStaminaEndGameAnimationState::WaitingToExit: display.Exit(); return;
        default: return;
        }
    }
    continued = true;
    PlayTapSound();
    NormalFlow();
}

void EndGameResultRewardPanel::NormalFlow() {
    // Continue is taken: its hint must not show through the panels that follow.
    heroparts::SetActive(tapToContinue, false);
    PanelModel* panels = PanelModel::instance();
    // The exit action below runs when there are no rewards, no panel model, or no reward panel
    // could be made. Once the reward panel exists it holds both delegates, so running the exit
    // here as well would leave the battle under it. Level-up rewards alone do not open the panel,
    // as only itemRewardList is tested.
    if (!itemRewardList.empty() && panels &&
        StorePanels::CreateRewardPanel({.rewards = itemRewardList,
                                   .retryButtonDelegate = retryButtonDelegate,
                                   .exitToMenuButtonDelegate = exitToMenuButtonDelegate,
                                   .overrideChestOpen = overrideChestOpen,
                                   .prependChestAnimation = prependChestAnimation,
                                   .shouldFlyItems = true,
                                   .playerLevelUpRewards = playerLevelUpRewards}))
        return;
    // Calling an empty std::function throws, so content without an exit action has to be tested
    // for.
    if (exitToMenuButtonDelegate) exitToMenuButtonDelegate();
}

void EndGameResultRewardPanel::OnDestroy() {
    statsClick.Reset();
    PanelScript::OnDestroy();
}
