#pragma once
// The stage a battle is played on, as one value: the mode's starter makes it from the mode's
// stage record, the battle's parameters carry it (BattleParameters.h), the session keeps it
// (BattleState::Stage), and the set-up, the result, the rewards and the save read it there.
// No reader parses a stage from the parameter dictionary or picks a default of its own: a
// field the mode does not have holds its empty value ("" or 0), which is also what the end
// parameters hand back for it.

#include <optional>
#include <string>

#include "src/model/CampaignStageKey.h"

struct AreaInfo;
class CampaignStageInfo;
struct DungeonStageInfo;
class GauntletStageNodeInfo;
struct TournamentStageInfo;
namespace GeneralizedEvents {
class GeneralizedEventStageInfo;
}

struct StageRef {
    /// Whose stage it is; a stage named by its design alone (practice, a developer's battle of
    /// a stage outside the campaign, a test's board) is None.
    enum class Mode { None, Campaign, Dungeon, Event, Gauntlet, Tournament };

    Mode mode = Mode::None;
    /// The stage design's id ("Area01Stage09").
    std::string id;
    /// The area's id (campaign), the dungeon's id (dungeon), the event's id (event) or the
    /// node's id (gauntlet).
    std::string area;
    /// The area (campaign) or the chapter (event), from 0.
    int areaIndex = 0;
    /// The campaign's difficulty, from 0 (Normal).
    int difficulty = 0;
    /// The stage's place in its area, dungeon or chapter, from 0.
    int index = 0;
    /// The chapter's id (event).
    std::string chapter;
    /// The dungeon day the battle began on (dungeon).
    int day = 0;

    /// A campaign stage; `area` null for a caller that knows the stage alone (its area id
    /// then stays empty).
    static StageRef Campaign(const CampaignStageInfo& stage, const AreaInfo* area);
    static StageRef Dungeon(const DungeonStageInfo& stage, int day);
    static StageRef Event(const GeneralizedEvents::GeneralizedEventStageInfo& stage);
    static StageRef Gauntlet(const GauntletStageNodeInfo& node);
    static StageRef Tournament(const TournamentStageInfo& stage);
    /// A stage named by its design id alone.
    static StageRef Design(std::string id);

    /// The campaign key of a campaign stage; nothing for another mode's.
    std::optional<CampaignStageKey> CampaignKey() const;
    /// Whether the stage has a place in an area, dungeon or chapter (`index` means something).
    bool HasIndex() const { return mode == Mode::Campaign || mode == Mode::Dungeon || mode == Mode::Event; }
    /// "mode id area/areaIndex/difficulty/index" for log lines.
    std::string ToString() const;

    friend bool operator==(const StageRef&, const StageRef&) = default;
};
