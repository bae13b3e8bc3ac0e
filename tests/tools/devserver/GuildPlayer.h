#pragma once
// Test helper: a player's run of the game on the developer server, with the guild's model and
// the taps on its panels.

#include <gtest/gtest.h>

#include "engine/ui/Clickable.h"
#include "src/model/guild/GuildModel.h"
#include "tests/tools/devserver/GameClient.h"

namespace testsupport {

class GuildPlayer : public GameClient {
public:
    using GameClient::GameClient;

    GuildModel& Guilds() { return *GuildModel::instance(); }
    /// A tap on `item`, and the frames of its answer.
    void Tap(engine::Clickable& item) {
        EXPECT_TRUE(item.Click()) << item.Name();
        StepUntil([] { return false; }, 20);
    }
};

}  // namespace testsupport
