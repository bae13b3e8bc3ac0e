#pragma once
// Test helper: a player's run of the game on the developer server, with the guild's calls and
// the taps on its panels.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Clickable.h"
#include "src/model/guild/GuildController.h"
#include "src/model/guild/GuildModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelScript.h"
#include "tests/tools/devserver/GameClient.h"

namespace testsupport {

class GuildPlayer : public GameClient {
public:
    using GameClient::GameClient;

    GuildModel& Guilds() { return *GuildModel::instance(); }
    /// Founds a guild and waits for it; its code.
    std::string CreateGuild() {
        std::optional<int> error;
        GuildController::GuildCreate(std::nullopt, "Oakheart", "We plant trees", std::nullopt, "ANY", "defaultGuildIcon_0",
                                     0, std::numeric_limits<double>::infinity(),
                                     [&](const ZVErrorCode& e, std::shared_ptr<Guild>) { error = e.errorVal; });
        EXPECT_TRUE(StepUntil([&] { return error.has_value(); }));
        EXPECT_EQ(error, 200);
        return Guilds().HasGuild() ? Guilds().MyGuild()->Code : std::string();
    }
    /// Joins the open guild `code` and waits for the answer.
    void Join(const std::string& code) {
        std::optional<int> error;
        GuildController::GuildJoin(code, "", [&](const ZVErrorCode& e, std::shared_ptr<Guild>) { error = e.errorVal; });
        EXPECT_TRUE(StepUntil([&] { return error.has_value(); }));
        EXPECT_EQ(error, 200);
    }
    /// The front-most open panel of class T that is not closing, or null.
    template <class T>
    static T* Front() {
        T* found = nullptr;
        for (PanelScript* panel : PanelModel::instance()->GetAllPanels(true))
            if (auto* typed = dynamic_cast<T*>(panel); typed && !typed->IsDestroyRequested()) found = typed;
        return found;
    }
    /// A tap on `item`, and the frames of its answer.
    void Tap(engine::Clickable& item) {
        EXPECT_TRUE(item.Click()) << item.Name();
        StepUntil([] { return false; }, 20);
    }
};

}  // namespace testsupport
