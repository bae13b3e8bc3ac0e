#pragma once
// The sinks of the analytics hub. The external analytics service of this build is the log:
// ExternalAnalyticsController writes every design, resource and progression event it would
// forward as one debug-level line ("[Analytics] ...", not echoed by default), with the ids as
// the service takes them ("." become ":" in design ids), and a purchase's store event with its
// amount in minor units (the receipt only by its size); nothing leaves the machine. EngineAnalyticsController
// listens to the hub as the engine's service would and sends nothing. The hub owns both, made
// when it is and listening until it goes.

#include <string>

#include "engine/core/Event.h"

class AnalyticsController;

class ExternalAnalyticsController {
public:
    explicit ExternalAnalyticsController(AnalyticsController& hub);

    /// The custom user id given to the service at the game's load (a player id of more than 5
    /// characters), or empty.
    const std::string& CustomUserId() const { return customUserId_; }
    /// A purchase's amount as the service takes it, in minor units: the decimal price × 100
    /// rounded to the nearest whole number, halves to even (0.995 gives 100, 1.985 gives 198).
    static int AmountInMinorUnits(double price);

private:
    void OnGameLoaded();

    std::string customUserId_;
    engine::Subscription gameLoaded_, design_, source_, sink_, progression_, purchase_;
};

class EngineAnalyticsController {
public:
    explicit EngineAnalyticsController(AnalyticsController& hub);

private:
    engine::Subscription design_, progression_;
};
