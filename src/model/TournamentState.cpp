/*
 * Translates between the server's words and the client's enums, one direction for each type:
 * tournament states from word to enum, purchase types from enum to word. A value without a match
 * is logged and replaced by a fallback, so the caller cannot tell a fallback from a real answer by
 * the result alone.
 */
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
    // The comparison is exact: "Ongoing" with a capital matches no row and takes the fallback.
    for (const auto& [serverWord, state] : kWords)
        if (serverWord == word) return state;
    ZVDebug::LogError("Can't determine the tournament state for " + std::string(word) +
                      " as a matching client tournament state does not exist.");
    return TournamentState::NotRegistered;
}

std::string_view GetServerStringFromPurchaseType(TournamentAttemptPurchaseType type) {
    switch (type) {
        case TournamentAttemptPurchaseType::Ad: return "ad";
        case TournamentAttemptPurchaseType::TournamentAttemptTokens: return "tournament_attempt_tokens";
        case TournamentAttemptPurchaseType::HardCurrency: return "hard_currency";
    }
    // Reached only by a value outside the three cases, such as one cast from 7.
    ZVDebug::LogError("Can't determine the attempt purchase type for " + std::to_string(int(type)) +
                      " as a matching client attempt purchase type does not exist.");
    return "hard_currency";
}
