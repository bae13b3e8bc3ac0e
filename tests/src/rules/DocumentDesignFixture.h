#pragma once
// The design as a host that reads the documents has it: the game's built-in documents, read
// through DocumentDesign, on a clock of the test's choosing.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "src/foundation/InfoDocs.h"
#include "src/foundation/ZVTime.h"
#include "src/model/ServerVarsModel.h"
#include "src/rules/DocumentDesign.h"
#include "tests/src/rules/RulebookCases.h"

namespace rulecases {

/// The built-in documents read at `clock`, with `variables` over the documents' own. Needs
/// the game's resources (a NetRun).
inline DocumentDesign BuiltInDesign(DocumentDesign::Clock clock, engine::Dictionary variables = {}) {
    DocumentDesign design(
        [](std::string_view name) -> std::optional<std::string> {
            std::string text = InfoDocs::LoadAsText(name);
            if (text.empty()) return std::nullopt;
            return text;
        },
        std::move(clock), std::move(variables));
    std::string problem;
    EXPECT_TRUE(design.Read(problem)) << problem;
    return design;
}

/// The game's time now moved on to the cases' dungeon day (kDungeonDay of the schedule's week),
/// the same time of day. Needs the game's server variables (a NetRun).
inline DateTimeOffset OnTheDungeonDay() {
    const DateTimeOffset now = ZVTime::CurrentTimeUTC();
    const auto day = std::chrono::floor<std::chrono::days>(
        (now - std::chrono::hours(ServerVarsModel::DailyResetTime)).ClockTime());
    const int weekday = int((std::chrono::weekday(day).c_encoding() + 6) % 7);
    return now + std::chrono::days((kDungeonDay - weekday + 7) % 7);
}

}  // namespace rulecases
