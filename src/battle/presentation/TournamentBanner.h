#pragma once
// The score banner of a tournament battle's result: the tournament's name, the battle's score
// in large digits, and under it either a new-best line or the best score that still stands.

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/ZVText.h"

class TournamentBanner : public engine::Component {
public:
    engine::Handle<ZVText> tournamentNameText;
    engine::Handle<ZVText> scoreText;
    engine::Handle<ZVText> bestScoreText;

    /// Fills the banner: the current tournament's name, `newScore`, and "TOURNAMENT_NEW_BEST"
    /// when it beats `previousHighScore`, else "TOURNAMENT_PREVIOUS_BEST" with that score.
    void Init(int previousHighScore, int newScore);
};
