#pragma once
// The design as a host that reads the documents has it: the game's built-in documents, read
// through DocumentDesign, on a clock of the test's choosing.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "src/foundation/InfoDocs.h"
#include "src/rules/DocumentDesign.h"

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

}  // namespace rulecases
