#pragma once
// The tournament's rules, from the leaderboard's info button: how the stage scores (the board
// clear, each turn survived in a survival stage, the kill combos and their multipliers, the
// targeted enemy of a hunt) and on which days tournaments start. Static once filled; the OK
// button, the small close button and a tap beside it close it.

#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

struct TournamentStageInfo;
class ZVText;

class TournamentInfoPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/TournamentInfoPanel";
    static constexpr const char* TITLE_LOCALIZATION_KEY = "TOURNAMENT_INFO_TITLE";
    static constexpr const char* SCORING_BODY_LOCALIZATION_KEY = "TOURNAMENT_INFO_SCORING_BODY";
    static constexpr const char* SCHEDULE_BODY_LOCALIZATION_KEY = "TOURNAMENT_INFO_SCHEDULE_BODY";
    static constexpr const char* SURVIVING_TURN_LOCALIZATION_KEY = "TOURNAMENT_INFO_SURVIVING_TURN_POINTS";
    static constexpr const char* DESTROYING_ENEMY_LOCALIZATION_KEY = "TOURNAMENT_INFO_DESTROYING_ENEMY";
    static constexpr const char* ENEMY_NAME_PREFIX_LOCALIZATION_KEY = "ENEMY_NAME_";
    /// The second combo step the scoring names: this many times the first's kills.
    static constexpr int INTERVAL_DIFFERENCE = 2;
    static constexpr const char* FLOAT_FORMAT_STRING = "{0:0.##}";

    // ---- set by the template ----
    engine::Handle<ZVText> scoringBody;
    engine::Handle<ZVText> scheduleBody;

    /// The title, the stage's scoring and the start days.
    void Init(const TournamentStageInfo& tournamentStageInfo);
};
