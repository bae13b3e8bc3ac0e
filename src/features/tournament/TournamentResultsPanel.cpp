/*
 * Plays the result of a claimed tournament as one timed show and then leads to the reward screen.
 * Init stores the result, hides the animated parts, sets the bar to the points held before, and
 * starts Sequence as its last step. Sequence does not wait for the animations themselves: it
 * starts each one and sleeps for a constant from the header, so those constants must cover the
 * real lengths. The same stored result feeds Continue, whose button stays hidden until Sequence
 * ends.
 */
#include "src/features/tournament/TournamentResultsPanel.h"

#include <algorithm>

#include "engine/ui/Clickable.h"
#include "src/features/store/StorePanels.h"
#include "src/features/tournament/animations/TournamentResultAnimations.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/ZVText.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/RewardPanelRequest.h"
#include "src/ui/TournamentTexts.h"

// The inner max keeps the upper bound from falling below 0, which std::clamp requires. With a
// maximum of 4 and 5 icons, a streak of 6 gives 4 and a streak of -2 gives 0.
int TournamentResultsPanel::ClampedStreak(int streak, int numStreakIcons) {
    return std::clamp(streak, 0, std::max(0, std::min(ServerVarsModel::TournamentMaxStreak, numStreakIcons)));
}

void TournamentResultsPanel::Init(const TournamentClaimResult& result) {
    // Sequence and Continue read this copy long after Init has returned, so they must not use the
    // argument.
    result_ = result;
    if (streakText) streakText->SetText(TournamentTexts::GetLocalizedStreakLabel(result.prevTier, result.streak >= 0));
    // Zero base points count as no gain and get the low pitch too.
    AudioManager::PlaySoundWithDifferentPitch(
        SoundEnum::LevelUp, result.basePoints < 1 ? NO_GAIN_POINTS_PITCH_SHIFT : GAIN_POINTS_PITCH_SHIFT, AudioGroup::SFX, VOLUME);
    if (continueButton) {
        continueClicked_ = continueButton->onClick.Subscribe([this] { Continue(); });
        continueButton->gameObject().SetActive(false);
    }
    if (tapToContinueGo) tapToContinueGo->SetActive(false);
    if (tournamentRankAnimation) tournamentRankAnimation->Hide();
    if (tournamentStreakAnimation) tournamentStreakAnimation->Hide();
    if (tournamentTierBarAnimation) {
        if (const TournamentTierPointsInfo* info =
                TournamentModel::instance() ? TournamentModel::instance()->Design().GetTournamentTierPointsInfo(result.prevTier)
                                            : nullptr)
            tournamentTierBarAnimation->SetBar(*info, result.prevPoints);
        tournamentTierBarAnimation->Hide();
    }
    // Without a streak animation the count is 0, so both streaks become 0 and Sequence skips the
    // streak steps together with their waits.
    const int icons = tournamentStreakAnimation ? tournamentStreakAnimation->NumStreakIcons() : 0;
    prevStreak_ = ClampedStreak(result.prevStreak, icons);
    streak_ = ClampedStreak(result.streak, icons);
    StartRoutine(Sequence(this));
}

// With points but no streak the waits add up to 0.05 + 1 + 0.6 + 0.5 + 0.5 + 2 + 1 = 5.65 seconds;
// a streak adds 1 + 0.6 + 0.5 = 2.1. A missing part is skipped but its wait still runs.
engine::Routine TournamentResultsPanel::Sequence(TournamentResultsPanel* panel) {
    const TournamentClaimResult& r = panel->result_;
    TournamentRankAnimation* rank = panel->tournamentRankAnimation.Get();
    TournamentStreakAnimation* streak = panel->tournamentStreakAnimation.Get();
    TournamentTierBarAnimation* bar = panel->tournamentTierBarAnimation.Get();
    co_await engine::WaitSeconds(START_DELAY);
    if (rank) rank->RevealBanner(RANK_ICON_TIME, RANK_BANNER_TIME, RANK_TEXT_TIME, r.rank, r.bannerIconName);
    co_await engine::WaitSeconds(TOTAL_RANK_ANIM_TIME);
    if (panel->streak_ >= 1) {
        if (streak) streak->RevealTopTenStreak(panel->prevStreak_, panel->streak_, STREAK_ANIM_TIME);
        co_await engine::WaitSeconds(TOTAL_STREAK_ANIM_TIME);
    }
    if (rank) rank->Flash();
    if (bar) bar->Reveal();
    if (bar && rank) bar->PlayBaseRewardPointsTrail(rank->RankTextPosition(), BASE_POINTS_TRAIL_TIME);
    co_await engine::WaitSeconds(BASE_POINTS_TRAIL_TIME);
    // Base points of 30 with a multiplier of 2 show 30 first and 60 at the end; -20 with 2 shows
    // -40 both times.
    const int total = r.basePoints * r.multiplier;
    // A loss is shown as its total: a multiplier of a loss would read as a gain.
    if (bar) bar->RevealBaseRewardPointsText(r.basePoints < 0 ? total : r.basePoints);
    co_await engine::WaitSeconds(BASE_POINTS_TIME);
    if (panel->streak_ >= 1) {
        if (streak) streak->Flash();
        if (bar && streak) bar->PlayPointsMultiplierTrail(streak->GetStreakIconPosition(panel->streak_), MULTIPLIER_TRAIL_TIME);
        co_await engine::WaitSeconds(MULTIPLIER_TRAIL_TIME);
        if (bar) bar->RevealPointsMultiplierText(r.multiplier);
        co_await engine::WaitSeconds(BASE_POINT_TIME);
    }
    if (bar) bar->RevealTotalPointsText(total);
    co_await engine::WaitSeconds(TOTAL_POINTS_TIME);
    if (total != 0 && bar) {
        // Runs on the bar's own component beside this routine; the wait below gives it time to
        // finish. A total of 0 skips both.
        bar->StartRoutine(TournamentTierBarAnimation::AnimTierBarRoutine(bar, r.prevTier, r.tier, r.prevPoints, r.points));
        co_await engine::WaitSeconds(TOTAL_BAR_FILL_TIME);
    }
    co_await engine::WaitSeconds(TAP_TO_CONTINUE_WAIT_TIME);
    if (panel->continueButton) panel->continueButton->gameObject().SetActive(true);
    if (panel->tapToContinueGo) panel->tapToContinueGo->SetActive(true);
}

// Either list alone is enough to open the reward screen; with both empty the panel just closes.
// The lists are read before the panel is destroyed.
void TournamentResultsPanel::Continue() {
    PlayTapSound();
    if (!result_.rewards.empty() || !result_.levelUpRewards.empty())
        StorePanels::CreateRewardPanel(RewardPanelRequest{.rewards = result_.rewards, .playerLevelUpRewards = result_.levelUpRewards});
    DestroyPanel();
}
