#pragma once
// One win or lose condition of a stage design: its type, parsed from the condition's key in
// the design, and its parameters. The battle's condition checker builds the live condition
// from this record; the record itself never changes after loading.

#include <string_view>
#include <vector>

#include "engine/core/Value.h"
#include "src/foundation/ZVEnum.h"

ZV_ENUM(GameConditionType, int, None = 0, DefeatEnemies = 1, CollectCollectibles = 2, DefeatWaves = 3,
        TurnElapsed = 4, TakeDamage = 5, HeroesDie = 6, Tournament = 7)

class GameConditionInfo {
public:
    /// The parameter key of the conditions that count something.
    static constexpr std::string_view CountKey = "Count";

    /// A condition named by its design key; a key that is no GameConditionType name logs
    /// "Failed to convert <key> to GameConditionType" and gives the type None.
    GameConditionInfo(std::string_view key, engine::Dictionary data);
    GameConditionInfo(GameConditionType type, engine::Dictionary data) : type_(type), data_(std::move(data)) {}

    GameConditionType Type() const { return type_; }
    /// A fresh copy of the condition's parameters.
    engine::Dictionary GameConditionData() const { return data_; }

private:
    GameConditionType type_;
    engine::Dictionary data_;
};

using GameConditionInfos = std::vector<GameConditionInfo>;
