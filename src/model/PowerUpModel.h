#pragma once
// The design data of the power-up kinds, from the "PowerUps" document (JSON, id -> kind),
// read once when the singleton is created. The battle creates a power-up from its record:
// the component class is BaseType followed by "PowerUpScript".
//
// A "PowerUps" document that is not a JSON object is fatal to the run, reported as an
// exception to the engine log; the model then stays without kinds.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/core/Value.h"
#include "src/foundation/Singleton.h"

/// One power-up kind.
class PowerUpBaseInfo {
public:
    /// The kind of the "PowerUps" entry `id`: "BaseType" and "Icon" default to "None",
    /// "ExpiryTurnCount" to 3 (negative: never expires), "Width" and "Height" to 1, "Data" to
    /// no parameters.
    static PowerUpBaseInfo FromDocument(std::string_view id, const engine::Dictionary& record);

    const std::string& PowerUpID() const { return powerUpID_; }
    const std::string& BaseType() const { return baseType_; }
    /// The sprite name.
    const std::string& Icon() const { return icon_; }
    int ExpiryTurnCount() const { return expiryTurnCount_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// A fresh copy of the kind's tuning values on every call.
    engine::Dictionary Data() const { return data_; }

private:
    std::string powerUpID_;
    std::string baseType_;
    std::string icon_;
    int expiryTurnCount_ = 3;
    int width_ = 1;
    int height_ = 1;
    engine::Dictionary data_;
};

class PowerUpModel : public Singleton<PowerUpModel> {
public:
    static constexpr std::string_view PowerUpsDocument = "PowerUps";

    /// Reads "PowerUps".
    PowerUpModel();

    /// Adds the kinds of a "PowerUps" text; fails when it is not a JSON object.
    engine::Result<void> ParsePowerUps(std::string_view text);

    const std::map<std::string, PowerUpBaseInfo, std::less<>>& AllPowerUpBaseInfo() const {
        return allPowerUpBaseInfo_;
    }
    /// The kind's record, or null with the error "Does not contain this powerUp: <id>".
    const PowerUpBaseInfo* GetPowerUpInfo(std::string_view id) const;

private:
    std::map<std::string, PowerUpBaseInfo, std::less<>> allPowerUpBaseInfo_;
};
