#pragma once
// Test fixture of the objectives, the inbox and the story dialogs: the real game in the menus
// on the built-in data, with helpers that raise the player's level, hand a battle's end to the
// game as a battle would and restart the program on the same data folder.

#include <string>

#include "engine/core/Value.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/features/events/dialogs/DialogModel.h"
#include "src/features/events/dialogs/DialogSystemController.h"
#include "src/features/events/inbox/InboxModel.h"
#include "src/features/events/objectives/ObjectiveModel.h"
#include "src/model/PlayerModel.h"
#include "tests/src/features/heroes/HeroScreenFixture.h"

namespace eventstest {

class EventsTest : public testsupport::HeroScreenTest {
protected:
    Objectives::ObjectiveModel& Objectives() { return *Objectives::ObjectiveModel::instance(); }
    Inbox::InboxModel& Inbox() { return *Inbox::InboxModel::instance(); }
    Dialog::DialogModel& Dialogs() { return *Dialog::DialogModel::instance(); }
    Dialog::DialogSystemController& DialogController() { return *Dialogs().SystemController(); }
    PlayerModel& Player() { return *PlayerModel::instance(); }

    /// A battle of `gameType` handed back to the game with `result`, as the battle's end does.
    void EndBattle(const char* gameType, const char* result) {
        engine::Dictionary parameters;
        parameters.Set("gameType", gameType);
        parameters.Set("result", result);
        CoreGameController::instance()->Events().OnGameComplete.Invoke(parameters);
    }
    /// The objective's refresh (0.2 s) and the model's reply have run.
    void Settle() { Frames(30); }
};

}  // namespace eventstest
