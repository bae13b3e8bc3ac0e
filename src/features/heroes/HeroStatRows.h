#pragma once
// Two small rows of the stat displays' family: a name and value row of the battle result
// screen, and one hero's row in the player profile's statistics (portrait, name and the
// number of main-campaign stages the hero completed).

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SpriteRenderer;
}
class HeroData;
class ZVText;

class EndGameStatsListItem : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> background;  ///< sliced
    engine::Handle<ZVText> statNameText;
    engine::Handle<ZVText> statValueText;

    /// Shows the two texts (each localized when it is an id) and the background only when
    /// `enableBackground`.
    void Init(const std::string& statName, const std::string& statValue, bool enableBackground);
};

class HeroCampaignStatsListItem : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> heroIcon;
    engine::Handle<ZVText> statNameText;
    engine::Handle<ZVText> statValueText;

    /// The hero's portrait ("iconHero" + skin id, no fallback), its name and its campaign
    /// stage completions (0 without any).
    void Init(const HeroData& heroData);
};
