// The stage reference made from each mode's stage record: what every reader of a battle's
// stage takes, so each field must come from the record's own field.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "src/model/CampaignStageInfo.h"
#include "src/model/DungeonStageInfo.h"
#include "src/model/GauntletNodeInfo.h"
#include "src/model/GeneralizedEventStageInfo.h"
#include "src/model/StageRef.h"
#include "src/model/TournamentStageInfo.h"

namespace {

// Sets a reference built from a mode's record beside the value written out by hand, with the
// answers expected from CampaignKey and HasIndex.
struct Case {
    std::string name;
    StageRef made;
    StageRef expected;
    std::optional<CampaignStageKey> campaignKey;
    bool hasIndex;
};

TEST(StageRef, EachModesRecordGivesItsFieldsAndTheEmptyValueForWhatTheModeLacks) {
    CampaignStageInfo campaign;
    campaign.StageId = "Area02Heroic04";
    // Area 2, difficulty 1 and stage 4 all differ, so a swapped index shows up in the comparison.
    campaign.StageKey = {2, 1, 4};
    AreaInfo area{"Area02", {}};
    DungeonStageInfo dungeon;
    dungeon.DungeonId = "Crypt";
    dungeon.StageIndex = 6;
    dungeon.StageId = "Dungeon01Stage06";
    // The stage name is passed to the constructor; the IDs and indices are set afterwards, each
    // with its own value.
    GeneralizedEvents::GeneralizedEventStageInfo event("Frost03", 1, "", "", {});
    event.EventID = "frost";
    event.ChapterIndex = 2;
    event.ChapterID = "f2";
    event.StageIndex = 3;
    GauntletStageNodeInfo node;
    node.ID = "n7";
    node.Stage = "Area01Stage05";
    TournamentStageInfo tournament;
    tournament.StageId = "Cup01";

    using Mode = StageRef::Mode;
    // Campaign is tried with and without its area, since a null area must leave just the area name
    // empty and keep the indices. The 12 passed for the dungeon ends up as the last number of the
    // reference.
    const Case cases[] = {
        {"campaign", StageRef::Campaign(campaign, &area),
         {Mode::Campaign, "Area02Heroic04", "Area02", 2, 1, 4, "", 0}, CampaignStageKey{2, 1, 4}, true},
        {"campaign without its area", StageRef::Campaign(campaign, nullptr),
         {Mode::Campaign, "Area02Heroic04", "", 2, 1, 4, "", 0}, CampaignStageKey{2, 1, 4}, true},
        {"dungeon", StageRef::Dungeon(dungeon, 12), {Mode::Dungeon, "Dungeon01Stage06", "Crypt", 0, 0, 6, "", 12},
         std::nullopt, true},
        {"event", StageRef::Event(event), {Mode::Event, "Frost03", "frost", 2, 0, 3, "f2", 0}, std::nullopt, true},
        {"gauntlet", StageRef::Gauntlet(node), {Mode::Gauntlet, "Area01Stage05", "n7", 0, 0, 0, "", 0}, std::nullopt,
         false},
        {"tournament", StageRef::Tournament(tournament), {Mode::Tournament, "Cup01", "", 0, 0, 0, "", 0},
         std::nullopt, false},
        {"a design alone", StageRef::Design("Area00Stage03"), {Mode::None, "Area00Stage03", "", 0, 0, 0, "", 0},
         std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.made, c.expected) << c.made.ToString();
        // A campaign reference alone yields a key; for the other modes the result is empty, not a
        // key of zeros.
        EXPECT_EQ(c.made.CampaignKey(), c.campaignKey);
        // Gauntlet, tournament and design references store index 0 but report having none, so
        // callers must ask HasIndex before using the number.
        EXPECT_EQ(c.made.HasIndex(), c.hasIndex);
    }
}

}  // namespace
