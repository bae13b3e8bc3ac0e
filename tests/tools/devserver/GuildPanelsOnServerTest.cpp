// The guild's panels against the developer server, tapped as players tap them: an officer's
// actions from a member's profile.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/features/guild/GuildInfoPanel.h"
#include "src/features/guild/GuildPanels.h"
#include "src/features/heroes/PlayerInfoPanelGuildActions.h"
#include "src/features/heroes/PlayerInfoPanelScript.h"
#include "src/model/guild/GuildController.h"
#include "src/model/guild/GuildModel.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/PanelModel.h"
#include "tests/support/TempFolder.h"
#include "tests/tools/devserver/GuildPlayer.h"
#include "tests/tools/devserver/ServerFolder.h"
#include "tools/devserver/DevServer.h"

namespace {

// Adds to the scripted player the two views the test compares: a mate's profile reached by taps
// alone, and the role this run's own guild list gives a member.
class Player : public testsupport::GuildPlayer {
public:
    using GuildPlayer::GuildPlayer;

    /// Taps the member rows of the own guild's details until one opens the profile of someone
    /// other than the player; that profile.
    PlayerInfoPanelScript* OpenGuildMateProfile() {
        // Each call opens another details panel. The condition below never holds, so the wait runs
        // all its 20 frames before the rows are read.
        GuildInfoPanel* info = GuildPanels::CreateGuildInfoPanel(Guilds().MyGuildShared(), false);
        StepUntil([] { return false; }, 20);
        for (const auto& row : info->Rows()) {
            Tap(*row->button);
            PlayerInfoPanelScript* profile = Front<PlayerInfoPanelScript>();
            if (profile && !profile->IsUsersOwnAccount()) return profile;
            // The player's own row opens a profile too. It is closed before the next tap, so that
            // Front does not find it again in place of a mate's. With no other member the loop
            // runs out and the result is null.
            if (profile) profile->DestroyPanel();
        }
        return nullptr;
    }
    // Reads the client's copy of the guild, so a change on the server shows here only once that
    // copy has followed. It dereferences the guild, so the player must be in one. A code missing
    // from the list gives kNoGuildRole, which is how the test sees a kick.
    GuildRole RoleOf(const std::string& code) {
        for (const GuildMember& member : Guilds().MyGuild()->GuildMembers)
            if (member.PlayerCode == code) return member.Role;
        return kNoGuildRole;
    }
};

// The folders outlive the runs played on them, so the leader can leave and come back on the same
// data.
class GuildPanelsOnServer : public testing::Test, protected testsupport::StartedServer {
protected:
    GuildPanelsOnServer() : StartedServer(true) {}
    testsupport::TempFolder leaderFolder, memberFolder;
};

TEST_F(GuildPanelsOnServer, TheLeaderPromotesDemotesAndRemovesAMemberFromHisProfileAndAStaleRoleIsRefused) {
    ASSERT_TRUE(started);
    std::string guildCode, memberCode;
    {
        // The block ends the leader's run before the member's begins, since runs share the
        // process's engine state.
        Player leader(leaderFolder, server.Root());
        guildCode = leader.CreateGuild();
    }
    {
        Player member(memberFolder, server.Root());
        ASSERT_EQ(member.Join(guildCode), 200);
        memberCode = member.Code();
    }
    Player leader(leaderFolder, server.Root());
    // HasGuild comes first because RoleOf needs a guild to read.
    ASSERT_TRUE(leader.StepUntil([&] { return leader.Guilds().HasGuild() && leader.RoleOf(memberCode) == GuildRole::Member; }));

    // Promote, then demote: each answer closes the profile and the guild's list follows.
    struct Step {
        const char* action;
        GuildRole before, after;
    };
    // The second step undoes the first (Member to Elder and back), so the part after the loop
    // starts from Member again.
    for (const Step& step : {Step{"promote", GuildRole::Member, GuildRole::Elder}, Step{"demote", GuildRole::Elder, GuildRole::Member}}) {
        SCOPED_TRACE(step.action);
        // A handle, not a bare pointer: the panel may be destroyed while frames run, and the
        // handle then tests false.
        engine::Handle<PlayerInfoPanelScript> profile(leader.OpenGuildMateProfile());
        ASSERT_TRUE(profile);
        PlayerInfoPanelGuildActions& actions = *profile->playerinfoGuildActions;
        ASSERT_TRUE(actions.gameObject().ActiveInHierarchy());
        // Demoting is offered only above Member: hidden in the promote step, shown in the demote
        // step.
        EXPECT_EQ(actions.demoteButton->gameObject().ActiveSelf(), step.before != GuildRole::Member);
        leader.Tap(std::string(step.action) == "promote" ? *actions.promoteButton : *actions.demoteButton);
        ASSERT_TRUE(leader.StepUntil([&] { return !profile || profile->IsDestroyRequested(); })) << "the answer closes it";
        ASSERT_TRUE(leader.StepUntil([&] { return leader.RoleOf(memberCode) == step.after; }));
        EXPECT_EQ(leader.Front<AlertPanelScript>(), nullptr);
        for (PanelScript* panel : PanelModel::instance()->GetAllPanels(true)) panel->DestroyPanel();
        leader.StepUntil([] { return false; }, 20);
    }

    // Another officer promoted the member meanwhile: the profile's promotion is refused.
    engine::Handle<PlayerInfoPanelScript> stale(leader.OpenGuildMateProfile());
    ASSERT_TRUE(stale);
    std::optional<int> elsewhere;
    // Sent straight through the controller, so the open profile is not what asks. Its answer must
    // be 200 before the tap, or the tap would be the first promotion and succeed.
    GuildController::GuildPromoteMember(memberCode, GuildRole::Member, GuildRole::Elder,
                                        [&](const ZVErrorCode& e, std::optional<GuildMember>) { elsewhere = e.errorVal; });
    ASSERT_TRUE(leader.StepUntil([&] { return elsewhere.has_value(); }));
    ASSERT_EQ(elsewhere, 200);
    leader.Tap(*stale->playerinfoGuildActions->promoteButton);
    ASSERT_TRUE(leader.StepUntil([&] { return leader.Front<AlertPanelScript>() != nullptr; })) << "the error panel";
    EXPECT_TRUE(stale && !stale->IsDestroyRequested()) << "the profile stays";
    // Still Elder: the refused tap did not raise the role a second time.
    EXPECT_EQ(leader.RoleOf(memberCode), GuildRole::Elder);

    // The kick from a fresh profile removes him.
    for (PanelScript* panel : PanelModel::instance()->GetAllPanels(true)) panel->DestroyPanel();
    leader.StepUntil([] { return false; }, 20);
    engine::Handle<PlayerInfoPanelScript> fresh(leader.OpenGuildMateProfile());
    ASSERT_TRUE(fresh);
    leader.Tap(*fresh->playerinfoGuildActions->kickButton);
    ASSERT_TRUE(leader.StepUntil([&] { return leader.RoleOf(memberCode) == kNoGuildRole; }));
    // Either state counts as closed, as a requested destruction may not have been carried out yet.
    EXPECT_TRUE(!fresh || fresh->IsDestroyRequested());
}

}  // namespace
