#pragma once
// How a stage is offered in a game mode: the design it plays, the enemies' base level, the
// sceneries of its ordinary and boss waves and its rewards. These are the common bases of
// the modes' own records (campaign, dungeon, event and tournament stages, their keys and
// their saved progress), which add their fields; the bases hold values and nothing else.
// A mode starting a battle hands the four values on as the battle parameters "StageID",
// "enemyBaseLevel", "MainTheme" and "CastleTheme".

#include <cstdint>
#include <string>
#include <vector>

#include "src/model/Item.h"

class StageInfo {
public:
    /// The five values in this order; an empty theme leaves the scenery to chance.
    StageInfo(std::string stageId, int32_t baseLevel, std::string mainTheme, std::string castleTheme,
              std::vector<Item> rewards)
        : stageId_(std::move(stageId)),
          baseLevel_(baseLevel),
          mainTheme_(std::move(mainTheme)),
          castleTheme_(std::move(castleTheme)),
          rewards_(std::move(rewards)) {}
    virtual ~StageInfo() = default;

    /// The id of the stage design to play.
    const std::string& StageId() const { return stageId_; }
    /// The enemy base level of the stage.
    int32_t BaseLevel() const { return baseLevel_; }
    /// A SceneryPalette name for ordinary waves, or empty.
    const std::string& MainTheme() const { return mainTheme_; }
    /// A SceneryPalette name for boss waves, or empty.
    const std::string& CastleTheme() const { return castleTheme_; }
    const std::vector<Item>& Rewards() const { return rewards_; }

private:
    std::string stageId_;
    int32_t baseLevel_;
    std::string mainTheme_;
    std::string castleTheme_;
    std::vector<Item> rewards_;
};

/// Base of the value keys that name a stage within a mode.
class StageKey {
public:
    virtual ~StageKey() = default;
};

/// Base of a stage's saved progress record.
class StageData {
public:
    virtual ~StageData() = default;
};
