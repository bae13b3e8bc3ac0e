#pragma once
// A season track's tier rewards name the season's featured hero by a placeholder: the shards
// under "HeroShards" keyed "FeaturedHero" go to whichever hero the season features.

#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace FeaturedHeroReward {

inline constexpr std::string_view HeroShards = "HeroShards";
inline constexpr std::string_view FeaturedHero = "FeaturedHero";

/// Moves the "FeaturedHero" amount under "HeroShards" onto `featuredHero`, added to what that
/// hero already has there; no change without such an entry.
void GiveTo(engine::Dictionary& rewards, const std::string& featuredHero);

}  // namespace FeaturedHeroReward
