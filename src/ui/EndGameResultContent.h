#pragma once
// What the battle's end hands the end-of-battle panel (src/features/store/EndGameResultRewardPanel):
// the battle fills it and shows it through the panel's EndGameResultDisplay, so it never
// includes the feature's panel.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "src/foundation/GameType.h"
#include "src/model/Item.h"

class StageScript;

/// A hero of a gauntlet battle's team, for the stamina count-down: its portrait's skin id and
/// the uuid its stamina is kept by.
struct GauntletStaminaHero {
    std::string skinId;
    std::string uuid;
};

/// What the battle's end shows on the panel and binds to it.
struct EndGameResultContent {
    ::GameType gameType = ::GameType::None;
    int previousStarCount = 0;
    int newStarCount = 0;
    int previousHighScore = 0;  ///< tournaments
    int newScore = 0;           ///< tournaments
    std::vector<Item> allRewards;
    std::vector<Item> playerLevelUpRewards;
    std::function<void()> retryButtonDelegate;
    std::function<void()> exitToMenuButtonDelegate;
    bool overrideChestOpen = false;
    bool prependChestAnimation = true;
    std::string stageName;  ///< campaign stages; localized
    engine::Handle<StageScript> board;  ///< the ended battle's board, whose colour the statistics take
    /// Gauntlet battles that cost stamina (all but one retired before any shot or skill): the
    /// team's heroes in slot order, fallen ones included.
    std::vector<GauntletStaminaHero> gauntletStaminaHeroes;
};

/// The end-of-battle panel as the battle sees it: the panel that BattlePanelIds::kEndGameResult
/// opens shows the content once the battle's result has come.
class EndGameResultDisplay {
public:
    /// The tournament's score banner for a tournament, else the result banner with the stars.
    virtual void ShowResult(const EndGameResultContent& content) = 0;

protected:
    ~EndGameResultDisplay() = default;
};
