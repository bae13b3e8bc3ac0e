/*
 * Brings the stage records of the different game modes into one common reference, which can then
 * give back a campaign key or a line of text. Each factory fills only the fields its mode has, and
 * the rest keep the defaults of StageRef's declaration. The designated initialisers must follow
 * the order in which the fields are declared there.
 */
#include "src/model/StageRef.h"

#include "src/model/CampaignStageInfo.h"
#include "src/model/DungeonStageInfo.h"
#include "src/model/GauntletNodeInfo.h"
#include "src/model/GeneralizedEventStageInfo.h"
#include "src/model/TournamentStageInfo.h"

// The area may be null: the reference then has an empty area id but still carries the area index
// from the stage's key.
StageRef StageRef::Campaign(const CampaignStageInfo& stage, const AreaInfo* area) {
    return {.mode = Mode::Campaign,
            .id = stage.StageId,
            .area = area ? area->AreaID : std::string(),
            .areaIndex = stage.StageKey.AreaIndex,
            .difficulty = stage.StageKey.DifficultyIndex,
            .index = stage.StageKey.StageIndex};
}

StageRef StageRef::Dungeon(const DungeonStageInfo& stage, int day) {
    return {.mode = Mode::Dungeon, .id = stage.StageId, .area = stage.DungeonId, .index = stage.StageIndex, .day = day};
}

// The area field holds the event's id here, while the chapter gives both areaIndex and chapter.
StageRef StageRef::Event(const GeneralizedEvents::GeneralizedEventStageInfo& stage) {
    return {.mode = Mode::Event,
            .id = stage.StageId(),
            .area = stage.EventID,
            .areaIndex = stage.ChapterIndex,
            .index = stage.StageIndex,
            .chapter = stage.ChapterID};
}

// The area field holds the node's own id, which tells apart two nodes that play the same stage.
StageRef StageRef::Gauntlet(const GauntletStageNodeInfo& node) {
    return {.mode = Mode::Gauntlet, .id = node.Stage, .area = node.ID};
}

StageRef StageRef::Tournament(const TournamentStageInfo& stage) { return {.mode = Mode::Tournament, .id = stage.StageId}; }

// Sets the id alone, for a design that is named without a mode's record; the mode keeps its
// declared default.
StageRef StageRef::Design(std::string id) { return {.id = std::move(id)}; }

std::optional<CampaignStageKey> StageRef::CampaignKey() const {
    // Other modes use the same index fields with other meanings, such as an event's chapter in
    // areaIndex, so without this test they would yield a plausible but false campaign key.
    if (mode != Mode::Campaign) return std::nullopt;
    return CampaignStageKey{areaIndex, difficulty, index};
}

std::string StageRef::ToString() const {
    // Indexed by the numeric value of Mode, so the names must stay in the enumeration's order and
    // grow with it.
    static constexpr const char* kModes[] = {"None", "Campaign", "Dungeon", "Event", "Gauntlet", "Tournament"};
    // Area index 0, difficulty 2 and index 4 with id "S1" and area "A1" give "Campaign S1
    // A1/0/2/4". The day and chapter are not printed, so dungeon references that differ only by
    // day read the same.
    return std::string(kModes[int(mode)]) + " " + id + " " + area + "/" + std::to_string(areaIndex) + "/" +
           std::to_string(difficulty) + "/" + std::to_string(index);
}
