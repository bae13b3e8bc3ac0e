#include "src/model/TournamentState.h"

#include <array>
#include <string>
#include <utility>

#include "src/foundation/ZVDebug.h"

TournamentState GetTournamentStateFromServerString(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, TournamentState>, 5> kWords{{
        {"not_registered", TournamentState::NotRegistered},
        {"awaiting_players", TournamentState::Waiting},
        {"ongoing", TournamentState::Ongoing},
        {"finalizing", TournamentState::Finalizing},
        {"finalized", TournamentState::Finalized},
    }};
    for (const auto& [serverWord, state] : kWords)
        if (serverWord == word) return state;
    ZVDebug::LogError("Can't determine the tournament state for " + std::string(word) +
                      " as a matching client tournament state does not exist.");
    return TournamentState::NotRegistered;
}
