#pragma once
// The outcome of a finished tournament, played once its rewards are claimed: the rank banner,
// the top-ten streak, the base points (times the streak's multiplier) flying into the tier bar
// and the bar moving across the tiers they reach. Continue, shown once it has all played, opens
// the reward screen with what was granted.

#include <vector>

#include "engine/core/Event.h"
#include "src/model/TournamentModel.h"
#include "src/ui/PanelScript.h"

class TournamentRankAnimation;
class TournamentStreakAnimation;
class TournamentTierBarAnimation;

class TournamentResultsPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/TournamentResultsPanel";

    // The timetable, in seconds.
    static constexpr float START_DELAY = 0.05f;
    static constexpr float RANK_ICON_TIME = 0.5f, RANK_BANNER_TIME = 0.7f, RANK_TEXT_TIME = 1.0f;
    static constexpr float TOTAL_RANK_ANIM_TIME = 1.0f;
    static constexpr float STREAK_ANIM_TIME = 0.2f, TOTAL_STREAK_ANIM_TIME = 1.0f;
    static constexpr float BASE_POINTS_TRAIL_TIME = 0.6f, BASE_POINTS_TIME = 0.5f;
    static constexpr float MULTIPLIER_TRAIL_TIME = 0.6f, BASE_POINT_TIME = 0.5f, TOTAL_POINTS_TIME = 0.5f;
    static constexpr float TOTAL_BAR_FILL_TIME = 2.0f, TAP_TO_CONTINUE_WAIT_TIME = 1.0f;
    static constexpr float VOLUME = 0.6f, GAIN_POINTS_PITCH_SHIFT = 1.1f, NO_GAIN_POINTS_PITCH_SHIFT = 0.55f;

    // ---- set by the template ----
    engine::Handle<ZVText> streakText;
    engine::Handle<engine::Clickable> continueButton;
    engine::Handle<engine::GameObject> tapToContinueGo;
    engine::Handle<TournamentRankAnimation> tournamentRankAnimation;
    engine::Handle<TournamentStreakAnimation> tournamentStreakAnimation;
    engine::Handle<TournamentTierBarAnimation> tournamentTierBarAnimation;

    /// Ranks and tiers 0-based; starts the sequence.
    void Init(const TournamentClaimResult& result);
    /// Streaks shown, 0 .. min(TournamentMaxStreak, the icons); a losing streak shows none.
    static int ClampedStreak(int streak, int numStreakIcons);

private:
    static engine::Routine Sequence(TournamentResultsPanel* panel);
    void Continue();

    TournamentClaimResult result_;
    int prevStreak_ = 0, streak_ = 0;
    engine::Subscription continueClicked_;
};
