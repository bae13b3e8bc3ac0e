#pragma once
// A power-up as the origin of a damage, a heal or an effect. The record keeps the power-up's
// design id and base type besides the handle, so that a buff still tells which kind laid it
// once the power-up has left the board.

#include <string>

#include "engine/scene/Object.h"
#include "src/battle/board/Source.h"

class PowerUpScript;

class PowerUpSource final : public Source {
public:
    explicit PowerUpSource(::PowerUpScript* powerUp);
    ::SourceType SourceType() const override { return ::SourceType::PowerUp; }

    /// The power-up; null once it is gone.
    const engine::Handle<::PowerUpScript> PowerUpScript;
    /// Its design id ("PowerUpCask", ...) and base type ("Cask", ...).
    const std::string PowerUpID;
    const std::string BaseType;
};
