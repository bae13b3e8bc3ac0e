/*
 * Draws the current tournament from TournamentModel: a status line, the player's own section with
 * its button, and one list that holds both the ranks and the reward bands, of which the selected
 * tab shows one kind. Awake subscribes to the model and starts its polling; Init builds the bands
 * and does the first full refresh. Later, tournament updates go through RefreshMetadata, board
 * updates through RefreshLeaderboard, and the second tick through RefreshStatus. The last seen
 * rank is kept while the panel is hidden, so a new place can be animated when the screen opens.
 * Ranks count from 0 here and from 1 on screen, and a negative rank means none.
 */
#include "src/features/tournament/TournamentLeaderboardPanel.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/LocalizationModel.h"
#include "src/features/tournament/TournamentPanels.h"
#include "src/features/tournament/animations/TournamentLeaderBoardAnimationScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/PlayerText.h"
#include "src/foundation/ScreenTransition.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVDisplayConst.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/TournamentModel.h"
#include "src/model/TournamentRequests.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/TournamentTexts.h"

namespace {

// Odd and even refer to the index from 0, so the row shown as rank 1 takes the even colour.
constexpr engine::Color kOddRowColour{0.92f, 0.88f, 0.81f, 1}, kEvenRowColour{0.96f, 0.92f, 0.86f, 1},
    kPlayerRowColour{0.99f, 0.98f, 0.96f, 1}, kDefaultTextColour{0.47f, 0.29f, 0.22f, 1},
    kPlayerTextColour{1, 0.58f, 0.18f, 1};
constexpr engine::Color kActiveTabTextColour{0.47f, 0.29f, 0.22f, 1}, kInactiveTabTextColour{0.44f, 0.38f, 0.33f, 1};
constexpr const char* kStreakIcon = "iconTournamentTop10";

// Looked up at each use and not stored, so every user of Model and Current has to expect null.
TournamentModel* Model() { return TournamentModel::instance(); }
TournamentData* Current() { return Model() ? Model()->CurrentTournamentData() : nullptr; }
std::string PlayerId() { return TournamentRequests::Get().playerId(); }

void SetShown(const engine::Handle<engine::Clickable>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

/// A band's ranks as shown, from 1: "4-10", or one rank.
std::string RankRange(int minRank, int maxRank) {
    return minRank == maxRank ? std::to_string(minRank + 1) : std::to_string(minRank + 1) + "-" + std::to_string(maxRank + 1);
}

// A type without an inline sprite gives an empty view, which the band's Init takes as the sign to
// leave the item out.
std::string_view InlineSprite(ItemType type) {
    switch (type) {
        case ItemType::Diamond: return ZVDisplayConst::TEXT_SPRITE_DIAMOND;
        case ItemType::Gold: return ZVDisplayConst::TEXT_SPRITE_GOLD;
        case ItemType::TournamentToken: return ZVDisplayConst::TEXT_SPRITE_TOURNAMENT_TOKEN;
        default: return {};
    }
}

const TournamentRewardInfo* BandOfRank(int rank) {
    const TournamentModel* model = Model();
    const TournamentStageInfo* stage = model ? model->CurrentStageInfo() : nullptr;
    if (!stage) return nullptr;
    // Both ends belong to the band, and the first match wins: a band from 3 to 9 holds ranks 3 and
    // 9. The result points into the stage's own list, which lets RefreshLeaderboard compare by
    // address, but it must not outlive that list.
    for (const TournamentRewardInfo& band : stage->RewardInfoList)
        if (band.MinRank <= rank && rank <= band.MaxRank) return &band;
    return nullptr;
}

}  // namespace

// ---- a row and a band ------------------------------------------------------------------------

void TournamentLeaderboardListItem::Display(const TournamentLeaderboardEntryData& entry, int rank, bool isCurrentPlayer) {
    playerId = entry.PlayerId;
    // The first three ranks wear gold, silver and bronze.
    static constexpr const char* kMedals[] = {"iconTournamentPlaceGold", "iconTournamentPlaceSilver",
                                              "iconTournamentPlaceBronze"};
    // Also guards the index into kMedals, which has three entries.
    const bool medal = rank >= 0 && rank < 3;
    if (rankIconSprite) {
        // Rows are reused for other ranks, so the icon has to be switched off as well as on.
        rankIconSprite->gameObject().SetActive(medal);
        if (medal) rankIconSprite->SetSprite("UI", kMedals[rank]);
    }
    const engine::Color ink = isCurrentPlayer ? kPlayerTextColour : kDefaultTextColour;
    if (rankText) {
        rankText->SetText(std::to_string(rank + 1));
        // A medal's number is white even for the current player, whose name and score still take
        // the player's colour.
        rankText->SetColour(medal ? engine::Color::White() : ink);
    }
    // A name is what its player typed: shown as written, never read as an id or for tags.
    if (nameText) {
        PlayerText::Show(*nameText, entry.PlayerName);
        nameText->SetColour(ink);
    }
    if (scoreText) {
        scoreText->SetText(ZVTool::FormatLargeNumber(entry.PlayerScore));
        scoreText->SetColour(ink);
    }
    if (backgroundSprite)
        backgroundSprite->color = isCurrentPlayer ? kPlayerRowColour : rank % 2 ? kOddRowColour : kEvenRowColour;
}

void TournamentRewardListItem::Init(const TournamentRewardInfo& band, int position) {
    // Stored before SetVisuals below, which picks the stripe's colour from it.
    index = position;
    if (rankText) rankText->SetText(RankRange(band.MinRank, band.MaxRank));
    if (pointsText) pointsText->SetText(std::string(ZVDisplayConst::TEXT_SPRITE_TOURNAMENT_POINTS) + band.PointsText());
    std::string rewards;
    for (const Item& item : band.Rewards) {
        const std::string_view sprite = InlineSprite(item.itemType);
        if (sprite.empty()) continue;
        // The gap goes only between items that are shown, so a skipped first item leaves no space
        // at the front.
        if (!rewards.empty()) rewards += "  ";
        rewards += std::string(sprite) + std::to_string(item.amount);
    }
    if (rewardsText) rewardsText->SetText(rewards);
    // Starts unmarked; RefreshLeaderboard later marks the band that holds the player's rank.
    SetVisuals(false);
}

void TournamentRewardListItem::SetVisuals(bool isCurrentPlayer) {
    // Each call sets every colour in both cases, so the mark leaves the old band when the player's
    // rank moves to another.
    const engine::Color ink = isCurrentPlayer ? kPlayerTextColour : kDefaultTextColour;
    if (rankText) rankText->SetColour(ink);
    if (pointsText) pointsText->SetColour(ink);
    if (rewardsText) rewardsText->SetColour(ink);
    if (backgroundSprite)
        backgroundSprite->color = isCurrentPlayer ? kPlayerRowColour : index % 2 ? kOddRowColour : kEvenRowColour;
}

// ---- the panel -------------------------------------------------------------------------------

int TournamentLeaderboardPanel::CurrentPlayerRank() {
    const TournamentModel* model = Model();
    const TournamentData* data = Current();
    // Locked tournaments count as no rank even if tournament data is present.
    return model && model->AreTournamentsUnlocked && data ? data->GetRank(PlayerId()) : -1;
}

int TournamentLeaderboardPanel::PredictedStreak(int streak, int rank, int tier) {
    TournamentModel* model = Model();
    const TournamentTierSettingsInfo* settings = model ? model->Design().GetTournamentTierSettingsInfo(tier) : nullptr;
    // A positive streak counts wins, a negative one losses, and a change of direction starts again
    // from 0. A winning rank turns 2 into 3 and -3 into 1; a losing rank turns -2 into -3 and 2
    // into -1; a rank between the two limits gives 0. Without settings or a rank the streak passes
    // through and is only clamped.
    if (settings && rank >= 0) {
        if (rank <= settings->MaxWinStreakRank)
            streak = std::max(streak, 0) + 1;
        else if (rank >= settings->MinLoseStreakRank)
            streak = std::min(streak, 0) - 1;
        else
            streak = 0;
    }
    // Clamped after the step, so a win at the maximum streak stays at the maximum.
    return std::clamp(streak, -ServerVarsModel::TournamentMaxStreak, ServerVarsModel::TournamentMaxStreak);
}

std::string TournamentLeaderboardPanel::PointsLine(bool finalized, int points, int bandPoints, int predictedStreak) {
    const std::string sprite(ZVDisplayConst::TEXT_SPRITE_TOURNAMENT_POINTS);
    if (!finalized) return sprite + std::to_string(points);
    // The streak's length multiplies the band's points, but 0 and 1 both count as 1. A band of 20
    // gives 60 at a streak of 3 and 20 at 0; a band of -10 at a streak of -2 gives -20.
    const int gain = bandPoints * std::max(std::abs(predictedStreak) < 2 ? 1 : std::abs(predictedStreak), 1);
    // The total stops at 0 while the brackets show the full change: 15 points and a gain of -20
    // read "0 (15 - 20)". The sign is written apart from the number, hence the absolute value.
    return sprite + std::to_string(std::max(points + gain, 0)) + " (" + std::to_string(points) + " " +
           (gain < 0 ? "-" : "+") + " " + std::to_string(std::abs(gain)) + ")";
}

void TournamentLeaderboardPanel::Awake() {
    PanelScript::Awake();
    TournamentModel* model = Model();
    if (!model) return;
    // The handlers capture this, so their subscriptions are kept in the panel and dropped in
    // OnDestroy.
    subscriptions.push_back(model->TournamentUpdated.Subscribe([this] { RefreshMetadata(); }));
    subscriptions.push_back(model->LeaderboardUpdated.Subscribe([this] { RefreshLeaderboard(); }));
    // The player's name stands in a row of the board, so a rename needs the rows filled again.
    if (PlayerModel* player = PlayerModel::instance())
        subscriptions.push_back(player->PlayerNameChangedDelegate.Subscribe([this](const std::string&) { RefreshLeaderboard(); }));
    if (battleButton)
        subscriptions.push_back(battleButton->onClick.Subscribe([this] {
            PlayTapSound();
            BattleButtonClicked();
        }));
    if (claimButton)
        subscriptions.push_back(claimButton->onClick.Subscribe([this] {
            PlayTapSound();
            ClaimButtonClicked();
        }));
    if (leaderboardTabButton)
        subscriptions.push_back(leaderboardTabButton->onClick.Subscribe([this] { SwitchTab(LEADERBOARD_TAB); }));
    if (rewardsTabButton) subscriptions.push_back(rewardsTabButton->onClick.Subscribe([this] { SwitchTab(REWARDS_TAB); }));
    // The stage is looked up at the click, so the info panel shows the one current then; without a
    // stage nothing opens.
    if (infoButton)
        subscriptions.push_back(infoButton->onClick.Subscribe([] {
            if (const TournamentStageInfo* stage = Model() ? Model()->CurrentStageInfo() : nullptr)
                TournamentPanels::CreateTournamentInfoPanel(*stage);
        }));
    // Only the status line has a countdown, so the tick refreshes that alone and leaves the rows
    // untouched.
    if (ZVTime* time = ZVTime::instance()) secondTick = time->GlobalUISecondTick.Subscribe([this] { RefreshStatus(); });
    // Polling lasts as long as the panel exists, also while it is hidden; OnDestroy turns it off.
    model->SetLeaderboardOnPoll(true);
    // The first baseline: without it, the first board refresh would have no earlier rank to
    // compare with.
    oldCurrentPlayerVisualIndex = CurrentPlayerRank();
}

void TournamentLeaderboardPanel::OnDisable() {
    // Hidden, as for a battle: the rank seen now is what a change is measured from.
    oldCurrentPlayerVisualIndex = CurrentPlayerRank();
    PanelScript::OnDisable();
}

void TournamentLeaderboardPanel::OnDestroy() {
    // The subscriptions go before the base class tears the panel down, so no event reaches a
    // half-destroyed panel.
    subscriptions.clear();
    secondTick = {};
    screenOpen = {};
    if (TournamentModel* model = Model(); model && !GameSpine::isGameQuitting()) model->SetLeaderboardOnPoll(false);
    PanelScript::OnDestroy();
}

void TournamentLeaderboardPanel::Init() {
    const TournamentModel* model = Model();
    if (!model || !model->AreTournamentsUnlocked) {
        ZVDebug::LogError(
            "TournamentLeaderboardPanel can't operate when tournaments are locked.  This should not have been called.  "
            "Fix the problem.  Closing...");
        DestroyPanel();
        return;
    }
    const TournamentStageInfo* stage = model->CurrentStageInfo();
    if (title) title->SetText(stage ? TournamentTexts::GetLocalizedTournamentName(*stage) : std::string("TOURNAMENT_BUTTON_TITLE"));
    // Tiers are stored from 0 and shown from 1, so tier 0 reads as 1.
    if (tierText) tierText->SetText(stage ? LocalizationModel::GetFormattedString("TIER", stage->TournamentTier + 1) : "");
    // The id ends in the type's enum string, so a new tournament type needs a localized text under
    // the matching id.
    if (typeDescriptionText && stage) typeDescriptionText->SetText("TOURNAMENT_TYPE_DESC_" + ZVTool::GetEnumString(stage->Type));
    // Adds to bands without clearing it, so Init is meant to run once per panel.
    if (stage && rowParent)
        for (size_t i = 0; i < stage->RewardInfoList.size(); ++i) {
            engine::GameObject* made = engine::Templates::Instantiate(TournamentRewardListItem::kTemplate, &rowParent->transform());
            auto* band = made ? made->GetComponent<TournamentRewardListItem>() : nullptr;
            if (!band) continue;
            made->SetLayerRecursively(rowParent->Layer());
            band->Init(stage->RewardInfoList[i], int(i));
            // The order matters, because RefreshLeaderboard pairs bands[i] with the stage's i-th
            // reward band.
            bands.emplace_back(band);
        }
    const TournamentData* data = Current();
    // There is no board to show before registration, so the panel then opens on the rewards.
    tab = !data || data->State() == TournamentState::NotRegistered ? REWARDS_TAB : LEADERBOARD_TAB;
    // Has to run before the SwitchTab below: it sets leaderboardTabShown, without which SwitchTab
    // falls back to the rewards.
    RefreshMetadata();
    RefreshLeaderboard();
    SwitchTab(tab);
}

void TournamentLeaderboardPanel::SwitchTab(int newTab) {
    // A request for the board while its tab is hidden ends on the rewards, so callers need not
    // check first.
    tab = newTab == LEADERBOARD_TAB && leaderboardTabShown ? LEADERBOARD_TAB : REWARDS_TAB;
    if (leaderboardTabSprite) leaderboardTabSprite->SetSprite("UI", tab == LEADERBOARD_TAB ? "bgPaperTabSelected" : "bgPaperTab");
    if (rewardsTabSprite) rewardsTabSprite->SetSprite("UI", tab == REWARDS_TAB ? "bgPaperTabSelected" : "bgPaperTab");
    if (leaderboardTabText) leaderboardTabText->SetColour(tab == LEADERBOARD_TAB ? kActiveTabTextColour : kInactiveTabTextColour);
    if (rewardsTabText) rewardsTabText->SetColour(tab == REWARDS_TAB ? kActiveTabTextColour : kInactiveTabTextColour);
    ShowRowsOfTab();
}

void TournamentLeaderboardPanel::ShowRowsOfTab() {
    // The pool may hold more rows than the board. With 50 rows and 30 entries, rows 30 to 49 stay
    // hidden even on the board's tab.
    const size_t boardLength = Current() ? Current()->Leaderboard().size() : 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i]) rows[i]->gameObject().SetActive(tab == LEADERBOARD_TAB && i < boardLength);
    for (const auto& band : bands)
        if (band) band->gameObject().SetActive(tab == REWARDS_TAB);
}

void TournamentLeaderboardPanel::RefreshMetadata() {
    RefreshStatus();
    const TournamentData* data = Current();
    const bool boardTab = data && data->State() != TournamentState::NotRegistered;
    SetShown(leaderboardTabButton, boardTab);
    // Switches only when the board's tab newly appears. Later updates leave the choice alone, so a
    // player reading the rewards is not pulled away. The flag is set before the call because
    // SwitchTab reads it.
    if (boardTab && !leaderboardTabShown) {
        leaderboardTabShown = true;
        SwitchTab(LEADERBOARD_TAB);
    }
    leaderboardTabShown = boardTab;
    // With its tab gone the board cannot stay selected, for example when the model no longer has a
    // tournament.
    if (!boardTab) SwitchTab(REWARDS_TAB);
    RefreshPlayerSection();
    RefreshButtons();
}

void TournamentLeaderboardPanel::RefreshStatus() {
    if (!statusText) return;
    const TournamentModel* model = Model();
    const TournamentData* data = Current();
    // Without a running or unlocked tournament the line counts down to the next one, or shows zero
    // when there is no model.
    if (!model || !data || !model->AreTournamentsUnlocked) {
        statusText->SetText(LocalizationModel::GetFormattedString(
            "TOURNAMENT_STATUS_NoTournament", ZVTool::ShowTimeSpan(model ? model->TimeToNextTournament() : TimeSpan::zero())));
        return;
    }
    // The id ends in the state's enum string, so each state needs its own text, and the cases
    // below must pass the arguments that text expects.
    const std::string id = "TOURNAMENT_STATUS_" + ZVTool::GetEnumString(data->State());
    const DateTimeOffset now = ZVTime::CurrentTimeUTC();
    switch (data->State()) {
        case TournamentState::NotRegistered:
            // Before registration the time shown runs to the reset, not to the tournament's end.
            statusText->SetText(LocalizationModel::GetFormattedString(id, ZVTool::ShowTimeSpan(ZVTime::GetRemainingTimeUntilReset())));
            break;
        case TournamentState::Ongoing:
            statusText->SetText(LocalizationModel::GetFormattedString(id, ZVTool::ShowTimeSpan(data->EndTime() - now)));
            break;
        case TournamentState::Finalizing:
            // The line break is the first argument and the time the second, unlike the other
            // states. The time includes the server's grace period after the end.
            statusText->SetText(LocalizationModel::GetFormattedString(
                id, "\n", ZVTool::ShowTimeSpan(data->EndTimeWithServerGracePeriod() - now)));
            break;
        // The remaining states have no countdown, so the plain id is set without arguments.
        default: statusText->SetText(id); break;
    }
}

void TournamentLeaderboardPanel::RefreshPlayerSection() {
    const TournamentModel* model = Model();
    const TournamentData* data = Current();
    if (!model) return;
    const int rank = CurrentPlayerRank();
    const bool finalized = data && data->State() == TournamentState::Finalized;
    const int tier = model->CurrentStageInfo() ? model->CurrentStageInfo()->TournamentTier : 0;
    // Only a finalized tournament adds its own result to the streak; before that the stored streak
    // is shown, held within the same limits.
    const int streak = finalized ? PredictedStreak(model->WinLossStreak, rank, tier)
                                 : std::clamp(model->WinLossStreak, -ServerVarsModel::TournamentMaxStreak,
                                              ServerVarsModel::TournamentMaxStreak);
    // A losing streak or none hides the section; its icons count wins only.
    if (streakSection) streakSection->SetActive(streak >= 1);
    if (streakText) streakText->SetText(TournamentTexts::GetLocalizedStreakLabel(tier, streak >= 0));
    for (size_t i = 0; i < streakIconSprites.size(); ++i) {
        engine::SpriteRenderer* icon = streakIconSprites[i].Get();
        if (!icon) continue;
        // A streak of 3 lights the first three icons and hides the rest. A streak longer than the
        // list lights them all.
        const bool shown = int(i) < streak;
        icon->gameObject().SetActive(shown);
        if (shown) icon->SetSprite(icon->Collection(), kStreakIcon);
    }
    if (rankText)
        rankText->SetText(rank < 0 || !data || data->State() == TournamentState::NotRegistered
                              ? std::string("--")
                              : LocalizationModel::GetFormattedString("RANK", rank + 1));
    if (scoreText)
        scoreText->SetText(LocalizationModel::GetFormattedString(
            "TOURNAMENT_PREVIOUS_BEST", ZVTool::FormatLargeNumber(data ? data->GetScore(PlayerId()) : 0)));
    // The band's points are passed on only once the ranking is final. A rank outside all bands
    // then counts as a gain of 0, so 120 points read "120 (120 + 0)".
    const TournamentRewardInfo* band = finalized ? BandOfRank(rank) : nullptr;
    if (pointsText) pointsText->SetText(PointsLine(finalized, model->Points, band ? band->Points : 0, streak));
}

void TournamentLeaderboardPanel::RefreshButtons() {
    const TournamentData* data = Current();
    if (buttonSection) buttonSection->SetActive(data != nullptr);
    if (!data) return;
    // In these three states the player is offered an attempt; in the others the claim button takes
    // its place, so one of the two is visible.
    const bool playable = data->State() == TournamentState::NotRegistered || data->State() == TournamentState::Waiting ||
                          data->State() == TournamentState::Ongoing;
    SetShown(battleButton, playable);
    SetShown(claimButton, !playable);
    if (playable) {
        const PlayerModel* player = PlayerModel::instance();
        const int cost = ServerVarsModel::TournamentAttemptPurchaseCost;
        const bool tokens = player && player->TournamentAttemptTokens() >= cost;
        // Free attempts come first. Only when none remain does the button show a price, in tokens
        // if the player has enough and otherwise in diamonds, with the same number for both.
        if (battleButtonSprite) battleButtonSprite->SetSprite("UI", data->AttemptsRemaining > 0 ? "buttonOrangeCurrency" : "buttonGreenCurrency");
        if (battleButtonText)
            battleButtonText->SetText(
                data->AttemptsRemaining > 0
                    ? LocalizationModel::GetFormattedString("TOURNAMENT_FREE_ATTEMPTS", data->AttemptsRemaining)
                    : std::string(tokens ? ZVDisplayConst::TEXT_SPRITE_ATTEMPTS : ZVDisplayConst::TEXT_SPRITE_DIAMOND) +
                          std::to_string(cost));
    } else if (claimButtonSprite) {
        // The disabled look does not block the click: ClaimButtonClicked answers it with an alert
        // that explains the wait.
        claimButtonSprite->SetSprite("UI", data->State() == TournamentState::Finalized ? "buttonGreen" : "buttonDisabled");
    }
}

void TournamentLeaderboardPanel::RefreshLeaderboard() {
    const TournamentModel* model = Model();
    const TournamentData* data = Current();
    // The animation is cleared before the rows are filled again, as it works on these same rows.
    // The next line also drops a rank change still waiting for the screen to open.
    if (leaderBoardAnimator) leaderBoardAnimator->CleanUp();
    screenOpen = {};
    if (model && data && model->AreTournamentsUnlocked && data->State() != TournamentState::NotRegistered && rowParent) {
        const auto& board = data->Leaderboard();
        // The pool only grows: a shorter board hides the rows beyond it.
        while (rows.size() < board.size()) {
            engine::GameObject* made = engine::Templates::Instantiate(TournamentLeaderboardListItem::kTemplate, &rowParent->transform());
            auto* row = made ? made->GetComponent<TournamentLeaderboardListItem>() : nullptr;
            // Leaves the loop when no row can be made; the size would not grow and the loop would
            // not end.
            if (!row) break;
            made->SetLayerRecursively(rowParent->Layer());
            rows.emplace_back(row);
        }
        const std::string me = PlayerId();
        // Both limits are needed, since the pool can be shorter than the board when making a row
        // failed.
        for (size_t i = 0; i < board.size() && i < rows.size(); ++i)
            if (rows[i]) rows[i]->Display(*board[i], int(i), board[i]->PlayerId == me);
        PrepareRankChange(std::min(board.size(), rows.size()));
    }
    const int rank = CurrentPlayerRank();
    const TournamentRewardInfo* mine = rank >= 0 ? BandOfRank(rank) : nullptr;
    const TournamentStageInfo* stage = model ? model->CurrentStageInfo() : nullptr;
    // Compared by address, which works because BandOfRank returns a pointer into this same list.
    // Without a rank or a stage no band is marked.
    for (size_t i = 0; i < bands.size(); ++i)
        if (bands[i]) bands[i]->SetVisuals(stage && i < stage->RewardInfoList.size() && mine == &stage->RewardInfoList[i]);
    // Runs after the pool has grown, so new rows follow the selected tab too.
    ShowRowsOfTab();
    RefreshPlayerSection();
}

void TournamentLeaderboardPanel::PrepareRankChange(size_t boardLength) {
    // In the menu with the screen open, a refresh stops here, so a polled update does not move the
    // player from the rewards tab.
    if (GameSpine::gameState() == GameState::Menu && !TransitionAnimation::IsScreenClosed()) return;
    SwitchTab(LEADERBOARD_TAB);
    const int rank = CurrentPlayerRank();
    TransitionAnimation* transition = TransitionAnimation::instance();
    // A move needs two known ranks that differ; without an earlier rank there is no place to start
    // from.
    if (rank < 0 || oldCurrentPlayerVisualIndex < 0 || rank == oldCurrentPlayerVisualIndex || !leaderBoardAnimator || !transition)
        return;
    // Hands over only the rows in use. boardLength must not exceed the pool's size, which the
    // caller ensures by passing the smaller of the two.
    const std::vector<engine::Handle<TournamentLeaderboardListItem>> active(rows.begin(), rows.begin() + std::ptrdiff_t(boardLength));
    leaderBoardAnimator->Init(rank, oldCurrentPlayerVisualIndex, active);
    if (!leaderBoardAnimator->IsInit()) return;
    // Waits until the screen opens so the move can be seen, and then plays it once. A board
    // refresh before that cancels it.
    screenOpen = transition->OnScreenOpen.Subscribe([this] {
        screenOpen = {};
        if (leaderBoardAnimator) leaderBoardAnimator->PlayNewRankAnimation();
    });
}

void TournamentLeaderboardPanel::BattleButtonClicked() {
    TournamentModel* model = Model();
    const TournamentData* data = Current();
    const TournamentStageInfo* stage = model ? model->CurrentStageInfo() : nullptr;
    if (!model || !data || !stage) return;
    // With a free attempt left the stage panel opens at once and no currency is checked.
    if (data->AttemptsRemaining > 0) {
        TournamentPanels::CreateTournamentStagePanel(*stage);
        return;
    }
    const PlayerModel* player = PlayerModel::instance();
    const int diamonds = player ? player->Diamond() : 0;
    const std::optional<TournamentAttemptPurchaseType> type =
        TournamentModel::AffordablePurchase(diamonds, player ? player->TournamentAttemptTokens() : 0);
    // No type means that neither currency covers the cost. The panel is given the missing
    // diamonds, without counting tokens: a cost of 50 with 20 diamonds gives 30.
    if (!type) {
        AlertPanels::CreateNotEnoughHCPanel(ServerVarsModel::TournamentAttemptPurchaseCost - diamonds);
        return;
    }
    const int blocker = ScreenBlocker::Add(0, true);
    // The callback holds the blocker's id but not the panel, so it can run after the panel has
    // closed. It lifts the blocker whatever the result, and reads the stage again because it may
    // have changed while the request was out.
    model->PurchaseAttempt(*type, [blocker](bool ok) {
        ScreenBlocker::Remove(blocker);
        const TournamentModel* tournaments = Model();
        if (ok && tournaments && tournaments->CurrentStageInfo())
            TournamentPanels::CreateTournamentStagePanel(*tournaments->CurrentStageInfo());
    });
}

void TournamentLeaderboardPanel::ClaimButtonClicked() {
    TournamentModel* model = Model();
    const TournamentData* data = Current();
    if (!model || !data) return;
    // The button is also shown before the ranking is final, so the claim is refused here with an
    // explanation.
    if (data->State() != TournamentState::Finalized) {
        AlertPanels::CreateAlertPanel(
            DialogRequest{.title = "TOURNAMENT_CLAIM_FINALIZING_TITLE", .description = "TOURNAMENT_CLAIM_FINALIZING_DESC"});
        return;
    }
    const int blocker = ScreenBlocker::Add(0, true);
    const bool sent = model->ClaimRewards(
        [blocker, self = engine::Handle<TournamentLeaderboardPanel>(this)](const std::optional<TournamentClaimResult>& result) {
            ScreenBlocker::Remove(blocker);
            // Without a result the panel stays open and the player can press again.
            if (!result) return;
            TournamentPanels::CreateTournamentResultsPanel(*result);
            if (TournamentLeaderboardPanel* panel = self.Get()) panel->DestroyPanel();
        });
    // If nothing was sent, the blocker is lifted here, as it has no time limit of its own.
    if (!sent) ScreenBlocker::Remove(blocker);
}
