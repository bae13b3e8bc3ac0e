#pragma once
// The fixtures' start of a battle from a parameter dictionary written as a mode's starter
// writes it: the stage reference that starter makes from its stage record, here made from the
// record's keys in the dictionary, and the seed.

#include <cstdint>
#include <string>

#include "src/app/GameParameterTags.h"
#include "src/battle/controller/BattleParameters.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/GameType.h"

namespace testsupport {

inline BattleParameters BattleParametersOf(engine::Dictionary values, uint64_t seed = 0) {
    using Tags = GameParameterTags;
    const auto text = [&](std::string_view key) { return ZVTool::GetValueOrDefault<std::string>(key, values, ""); };
    const auto number = [&](std::string_view key) { return ZVTool::GetValueOrDefault<int>(key, values, 0); };
    StageRef stage = StageRef::Design(text(Tags::StageIDTag));
    switch (ZVTool::GetValueOrDefault(Tags::GameTypeTag, values, GameType::None)) {
        case GameType::Dungeon:
            stage.mode = StageRef::Mode::Dungeon;
            stage.area = text(Tags::DungeonIdTag);
            stage.index = number(Tags::StageIndexTag);
            stage.day = number(Tags::DungeonDayTag);
            break;
        case GameType::GeneralizedEvent:
            stage.mode = StageRef::Mode::Event;
            stage.area = text(Tags::EventID);
            stage.areaIndex = number(Tags::ChapterIndex);
            stage.chapter = text(Tags::ChapterID);
            stage.index = number(Tags::StageIndexTag);
            break;
        case GameType::Gauntlet:
            stage.mode = StageRef::Mode::Gauntlet;
            stage.area = text("id");
            break;
        case GameType::Tournament:
            stage.mode = StageRef::Mode::Tournament;
            break;
        default:
            // A campaign battle (its keys, missing ones 0), or another mode's battle of a
            // campaign stage (the developer's).
            if (ZVTool::GetValueOrDefault(Tags::GameTypeTag, values, GameType::None) == GameType::MainGame ||
                values.Contains(Tags::AreaIndexTag)) {
                stage.mode = StageRef::Mode::Campaign;
                stage.area = text(Tags::AreaIDTag);
                stage.areaIndex = number(Tags::AreaIndexTag);
                stage.difficulty = number(Tags::DifficultyIndexTag);
                stage.index = number(Tags::StageIndexTag);
            }
            break;
    }
    return {.stage = std::move(stage), .seed = seed, .values = std::move(values)};
}

}  // namespace testsupport
