#pragma once
// For a caller that logs a missing sprite in its own words: recording that it has, so that
// drawing the sprite as a placeholder adds no second line for it (SpriteLibrary logs each
// missing key once per run otherwise).

#include <string>

namespace engine {

/// Marks `key` ("collection/name") as already reported for this run. O(1).
void NoteSpriteReported(const std::string& key);

}  // namespace engine
