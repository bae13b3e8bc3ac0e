/*
 * Parses the design key into the type and takes over the parameters.
 */
#include "src/battle/board/GameConditionInfo.h"

#include "src/foundation/DictionaryReaders.h"

GameConditionInfo::GameConditionInfo(std::string_view key, engine::Dictionary data)
    : type_(ZVTool::GetEnum<GameConditionType>(key)), data_(std::move(data)) {}
